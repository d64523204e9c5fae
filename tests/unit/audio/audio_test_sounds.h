#pragma once
// Sounds made by the tests themselves: constant levels and sines as mixer input, and
// WAV and MIDI files as bytes.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/decoded_sound.h"
#include "base/numbers.h"

namespace qv::test {

inline std::shared_ptr<const DecodedSound> ConstantSound(double level, int64_t frames, int32_t channels = 1) {
  auto s = std::make_shared<DecodedSound>();
  s->pcm.channels = channels;
  s->pcm.frames = frames;
  s->pcm.samples.assign(size_t(frames * channels), int16_t(std::lrint(level * 32768)));
  return s;
}

inline std::vector<int16_t> SineSamples(double freq, double amplitude, int32_t rate, int64_t frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i)
    out[size_t(i)] = int16_t(std::lrint(amplitude * 32767 * std::sin(2 * kPi * freq * double(i) / rate)));
  return out;
}

inline void PutLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A 16-bit PCM WAV file of interleaved samples.
inline std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples, int32_t rate, int32_t channels) {
  std::vector<uint8_t> b;
  const uint32_t data = uint32_t(samples.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  PutLe(b, 36 + data, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);
  PutLe(b, uint32_t(channels), 2);
  PutLe(b, uint32_t(rate), 4);
  PutLe(b, uint32_t(rate * channels * 2), 4);
  PutLe(b, uint32_t(channels * 2), 2);
  PutLe(b, 16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  PutLe(b, data, 4);
  for (int16_t s : samples) PutLe(b, uint32_t(uint16_t(s)), 2);
  return b;
}

// A one-track MIDI file: `notes` quarter notes of middle C upwards at 120 beats a minute
// (half a second each).
inline std::vector<uint8_t> MidiFile(int notes) {
  std::vector<uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xC0, 0x00};
  for (int i = 0; i < notes; ++i) {
    const uint8_t note = uint8_t(60 + 2 * i);
    track.insert(track.end(), {0x00, 0x90, note, 100, 0x60, 0x80, note, 0x00});
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
  for (int shift : {24, 16, 8, 0}) b.push_back(uint8_t(track.size() >> shift));
  b.insert(b.end(), track.begin(), track.end());
  return b;
}

}  // namespace qv::test
