#pragma once
// What the game thread and the mixer share: a path per sample (its voices go through it
// and take its volume, pan, effects and 3D place), and streams synthesized as they play.
#include <atomic>
#include <cstdint>

#include "audio/spatial.h"

namespace qv {

class EffectChain;

// Frames the mixer works on at once at most.
inline constexpr int32_t kMixBlock = 256;

enum class PathKind : uint8_t {
  kNormal,   // own stereo path: volume, pan and effects; plays overlap
  kMusic,    // background music: straight to the master; a new one stops the one before
  kSpatial,  // own 3D path: volume, effects and its place; plays overlap
  kMedia,    // the multimedia player: one file at a time, at full level
  kDevice,   // a media-command device: one play at a time on each
};

// Played as it is made (a MIDI file through a synthesizer).
class StreamSource {
 public:
  virtual ~StreamSource() = default;
  // Writes up to `frames` frames into the two channels; fewer once it has ended.
  virtual int32_t Render(float* left, float* right, int32_t frames) = 0;
  // A multiple of the stream's own tempo.
  virtual void SetTempo(double tempo) = 0;
  // Set by the mixer once no voice plays it; the game thread may then free it.
  std::atomic<bool> released{false};
};

struct SoundPath {
  explicit SoundPath(PathKind k) : kind(k) {}

  const PathKind kind;

  // The game thread's own bookkeeping of the commands it sent for this path.
  uint64_t play_sent = 0;  // sequence number of the newest play
  uint64_t stop_sent = 0;  // of the newest stop

  // Written by the mixer, read by the game thread.
  std::atomic<int32_t> voices{0};    // playing or paused
  std::atomic<int64_t> position{0};  // frame of its newest voice

  // Only the mixer touches the rest.
  float left[kMixBlock] = {};
  float right[kMixBlock] = {};
  double millibels = 0;         // volume now
  double target_millibels = 0;  // where a fade ends
  double fade_step = 0;         // per frame
  StereoGains pan;
  StereoGains spatial;
  EffectChain* chain = nullptr;
  int64_t idle_frames = 0;  // since its last voice, for effect tails
  bool listed = false;
  bool sounding = false;  // a voice played into it this block
  SoundPath* next_listed = nullptr;
};

}  // namespace qv
