#pragma once
// A sound ready to play: 16-bit frames at the mixer's rate, or the bytes of a MIDI file
// that a synthesizer plays as it goes.
#include <cstdint>
#include <vector>

namespace qv {

struct PcmData {
  int32_t channels = 1;  // 1 or 2
  int64_t frames = 0;
  std::vector<int16_t> samples;  // interleaved
};

struct DecodedSound {
  enum class Form { kPcm, kMidi } form = Form::kPcm;
  PcmData pcm;
  std::vector<uint8_t> midi;  // the standard MIDI file

  // Milliseconds; 0 for MIDI (its length is known only by playing it).
  int64_t LengthMillis(int32_t rate) const { return form == Form::kPcm && rate > 0 ? pcm.frames * 1000 / rate : 0; }
};

}  // namespace qv
