#pragma once
// Turns the bytes of a sound file into a sound the mixer plays: WAV and the other
// containers libsndfile reads, MP3 through libmpg123 (both resampled to the mixer's rate
// with libsoxr), MIDI kept as it is for the synthesizer. Null when no decoder takes it.
#include <cstdint>
#include <memory>
#include <span>

#include "audio/decoded_sound.h"

namespace qv {

std::shared_ptr<const DecodedSound> DecodeSound(std::span<const uint8_t> bytes, int32_t rate);

// The pieces, for the decoder that picked them and for tests. Each gives interleaved
// 16-bit frames at the file's own rate, or false.
struct RawPcm {
  int32_t rate = 0;
  int32_t channels = 0;
  std::vector<int16_t> samples;
};
bool DecodeWithSndfile(std::span<const uint8_t> bytes, RawPcm& out);
bool DecodeMp3(std::span<const uint8_t> bytes, RawPcm& out);
// Keeps at most two channels and converts to `rate`.
PcmData ToMixerFormat(RawPcm raw, int32_t rate);

// Decoders stop at this many samples (a quarter of an hour of stereo at 48 kHz), so a
// file that claims more cannot take all memory.
inline constexpr int64_t kMaxDecodedSamples = int64_t(48000) * 2 * 60 * 15;

// Whether the bytes are a standard MIDI file (or one wrapped in a RIFF MIDI container);
// `midi` gets the standard file.
bool FindMidiFile(std::span<const uint8_t> bytes, std::span<const uint8_t>& midi);
bool LooksLikeMp3(std::span<const uint8_t> bytes);

}  // namespace qv
