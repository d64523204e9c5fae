#pragma once
// The sound of a video file, decoded whole and converted to 16-bit frames at the rate and
// channel count the mixer asks for. Damaged data ends the sound early instead of failing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct VideoSoundFrames {
  int32_t channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

// `path` is a host path. Nothing when the file cannot be opened, has no sound stream the
// decoders read, or gives no frames. Decoding stops after `most_frames` frames.
std::optional<VideoSoundFrames> DecodeVideoSound(const std::string& path, int32_t rate, int32_t channels,
                                                 int64_t most_frames);

}  // namespace qv
