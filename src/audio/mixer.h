#pragma once
// The float mixer. The game thread sends commands; the device's callback calls Mix,
// which applies them and adds every voice through its path into the master. Nothing in
// Mix allocates or waits.
#include <atomic>
#include <cstdint>
#include <vector>

#include "audio/decoded_sound.h"
#include "audio/sound_path.h"
#include "audio/spsc_queue.h"

namespace qv {

struct MixCommand {
  enum class Op : uint8_t {
    kPlay,
    kStop,     // every voice of the path
    kStopAll,  // every voice, the media-command devices' aside
    kPause,
    kResume,
    kSeek,             // the path's voice to `from`
    kVolume,           // `number` millibels, reached over `from` frames
    kPan,              // `number` millibels
    kMaster,           // `number` millibels
    kTempo,            // `values[0]`
    kEffects,          // `chain` replaces the path's chain (may be null)
    kEffectParameters, // `number` the effect flag, `values` its parameters
    kSpatial,
    kForget,  // the path is about to be freed: its voices stop, the mixer lets go of it
  };
  Op op = Op::kStop;
  SoundPath* path = nullptr;
  const PcmData* pcm = nullptr;
  StreamSource* stream = nullptr;
  EffectChain* chain = nullptr;
  int64_t from = 0;
  int64_t to = -1;  // -1: the end
  bool loop = false;
  int32_t number = 0;
  float values[12] = {};
  Spatial3D spatial;
  uint64_t seq = 0;  // set by Send
};

class Mixer {
 public:
  static constexpr int32_t kVoiceCount = 256;

  Mixer(int32_t rate, int32_t channels);

  int32_t Rate() const { return rate_; }
  int32_t Channels() const { return channels_; }

  // Game thread. False when the queue is full (nothing sent).
  bool Send(MixCommand command, uint64_t seq);
  // The sequence number of the newest command the mixer has applied.
  uint64_t Applied() const { return applied_.load(std::memory_order_acquire); }

  // Mixing thread: fills `out` with `frames` interleaved frames.
  void Mix(float* out, int32_t frames);
  // Applies the queued commands; on the mixing thread, or where Mix runs on the game thread.
  void ApplyCommands();

 private:
  struct Voice {
    SoundPath* path = nullptr;
    const PcmData* pcm = nullptr;
    StreamSource* stream = nullptr;
    int64_t position = 0, start = 0, end = 0;  // frames; a loop goes back to `start`
    bool loop = false, paused = false, active = false;
  };

  void Apply(const MixCommand& c);
  void Play(const MixCommand& c);
  void StopVoice(Voice& v);
  template <class Match>
  void StopVoices(Match match);
  void Unlist(SoundPath* path);
  void ListPath(SoundPath* path);
  void RenderBlock(int32_t frames);
  void RenderVoice(Voice& v, int32_t frames);
  void FinishPath(SoundPath& path, int32_t frames);
  void Output(float* out, int32_t frames);

  int32_t rate_, channels_;
  SpscQueue<MixCommand> queue_;
  std::atomic<uint64_t> applied_{0};
  std::vector<Voice> voices_;
  SoundPath* listed_ = nullptr;
  std::vector<float> master_left_, master_right_, scratch_left_, scratch_right_;
  double master_gain_ = 1, master_target_ = 1;
  double tempo_ = 1;
};

// Full scale stays full scale up to 0.8; above it the level bends towards 1 and never passes it.
float SoftClip(float x);

}  // namespace qv
