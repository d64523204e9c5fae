/*
 * Mixes on the audio thread: each Mix call first applies the commands the game thread queued, then
 * builds the output block by block. A block clears the buffers of listed paths and adds every
 * active, unpaused voice into its path. Each path then runs through its effect chain and its fade,
 * pan or spatial gains into the master pair. Lastly the master gain ramps and the result is
 * soft-clipped into the interleaved output. Paths stay on an intrusive list while they sound, fade
 * or ring out an effect tail.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "audio/decibels.h"
#include "audio/effect.h"

namespace qv {

namespace {

constexpr size_t kQueueCapacity = 4096;
// Maps a 16-bit sample into -1..1; -32768 becomes exactly -1.0.
constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr float kKnee = 0.8f;

// Starting a voice on a music or media path stops every voice on paths of that kind.
bool Exclusive(PathKind kind) { return kind == PathKind::kMusic || kind == PathKind::kMedia; }

// Echo and reverb tails decay into numbers so small that the processor slows down on
// them. The mixer counts them as zero, and gives the thread its own setting back (a
// headless game's scripts run on the same thread and must compute exactly).
class FlushTinyNumbers {
 public:
#if defined(__SSE__)
  FlushTinyNumbers() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040); }
  ~FlushTinyNumbers() { _mm_setcsr(saved_); }

 private:
  unsigned saved_;
#endif
};

}  // namespace

float SoftClip(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  // Infinities and huge values clip to ±1 and NaN becomes silence; the test is negated so that NaN
  // also lands here.
  if (!(a < 1e30f)) return std::isnan(x) ? 0.0f : (x < 0 ? -1.0f : 1.0f);
  // Example: x = 1.8 gives over = 5 and y = 0.8 + 0.2 * 5/6 ≈ 0.967; at the knee the curve meets y
  // = x with slope 1.
  const float over = (a - kKnee) / (1 - kKnee);
  const float y = kKnee + (1 - kKnee) * over / (1 + over);
  return x < 0 ? -y : y;
}

// Rate and channels are raised to at least 1, and every buffer is allocated here so that Mix never
// allocates.
Mixer::Mixer(int32_t rate, int32_t channels)
    : rate_(std::max(1, rate)),
      channels_(std::max(1, channels)),
      queue_(kQueueCapacity),
      voices_(kVoiceCount),
      master_left_(kMixBlock),
      master_right_(kMixBlock),
      scratch_left_(kMixBlock),
      scratch_right_(kMixBlock) {}

// The stamped number is what Applied later reports, once the mixer has run this command.
bool Mixer::Send(MixCommand command, uint64_t seq) {
  command.seq = seq;
  return queue_.Push(command);
}

void Mixer::ApplyCommands() {
  MixCommand c;
  while (queue_.Pop(c)) {
    Apply(c);
    // Release order: once Applied shows this number, the game thread sees the command's effects
    // and may free objects retired with it.
    applied_.store(c.seq, std::memory_order_release);
  }
}

void Mixer::Apply(const MixCommand& c) {
  using Op = MixCommand::Op;
  SoundPath* path = c.path;
  switch (c.op) {
    case Op::kPlay: Play(c); break;
    case Op::kStop: StopVoices([&](const Voice& v) { return v.path == path; }); break;
    // Device paths survive a stop-all, and the engine's Playing leaves stop_all_sent_ out for them
    // in the same way.
    case Op::kStopAll: StopVoices([](const Voice& v) { return v.path->kind != PathKind::kDevice; }); break;
    case Op::kPause:
    case Op::kResume:
      for (Voice& v : voices_)
        if (v.active && v.path == path) v.paused = c.op == Op::kPause;
      break;
    case Op::kSeek:
      for (Voice& v : voices_)
        if (v.active && v.path == path) v.position = std::clamp<int64_t>(c.from, 0, v.end);
      break;
    case Op::kVolume:
      path->target_millibels = c.number;
      // With no fade frames the level jumps. Example: from -1000 to 0 millibels over 48000 frames
      // gives a step of about 0.0208 millibels per frame.
      if (c.from <= 0) {
        path->millibels = c.number;
        path->fade_step = 0;
      } else {
        path->fade_step = (c.number - path->millibels) / double(c.from);
        ListPath(path);  // a fade goes on while nothing plays
      }
      break;
    case Op::kPan: path->pan = PanGains(c.number); break;
    // Only the target is set; Output slides the master gain to it across the next block.
    case Op::kMaster: master_target_ = MillibelsToGain(c.number - kMasterFullScaleMillibels); break;
    case Op::kTempo:
      tempo_ = c.values[0];
      // Stream voices follow at once, while PCM voices play the same whatever the tempo.
      for (Voice& v : voices_)
        if (v.active && v.stream) v.stream->SetTempo(tempo_);
      break;
    // Only the pointer changes hands; the engine keeps the old and new chains alive until this
    // command is applied.
    case Op::kEffects: path->chain = c.chain; break;
    case Op::kEffectParameters:
      if (path->chain) path->chain->Apply(c.number, c.values);
      break;
    case Op::kSpatial: path->spatial = SpatialGains(c.spatial); break;
    case Op::kForget:
      StopVoices([&](const Voice& v) { return v.path == path; });
      // Unlisting keeps the list from holding a path the engine is about to free, and the chain
      // pointer is dropped for the same reason.
      Unlist(path);
      path->chain = nullptr;
      break;
  }
}

void Mixer::Play(const MixCommand& c) {
  SoundPath* path = c.path;
  if (Exclusive(path->kind)) StopVoices([&](const Voice& v) { return v.path->kind == path->kind; });
  // A device path replaces only its own voice, while normal and spatial paths may layer several
  // voices.
  if (path->kind == PathKind::kDevice) StopVoices([&](const Voice& v) { return v.path == path; });
  auto free_voice = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
  // With none of the 256 voices free, or nothing to play, the command is dropped; a stream is
  // still marked released so the engine frees it.
  if (free_voice == voices_.end() || (!c.pcm && !c.stream)) {
    if (c.stream) c.stream->released.store(true, std::memory_order_release);
    return;
  }
  Voice& v = *free_voice;
  // Resetting clears the paused flag and positions left in this slot by the voice that used it
  // before.
  v = Voice{};
  v.path = path;
  v.pcm = c.pcm;
  v.stream = c.stream;
  v.loop = c.loop;
  v.active = true;
  if (c.pcm) {
    // A negative `to` means the whole sound. Example: 1000 frames, from 200, to 5000 plays frames
    // 200 to 999.
    v.end = c.to < 0 ? c.pcm->frames : std::clamp<int64_t>(c.to, 0, c.pcm->frames);
    v.start = std::clamp<int64_t>(c.from, 0, v.end);
    v.position = v.start;
  }
  if (c.stream) c.stream->SetTempo(tempo_);
  // Once this command is applied, the voice count is what Playing reads.
  path->voices.fetch_add(1, std::memory_order_acq_rel);
  path->position.store(v.position, std::memory_order_release);
}

void Mixer::StopVoice(Voice& v) {
  v.active = false;
  v.path->voices.fetch_sub(1, std::memory_order_acq_rel);
  // The engine's Collect frees streams marked released; the mixer only drops its pointer.
  if (v.stream) v.stream->released.store(true, std::memory_order_release);
  v.stream = nullptr;
}

template <class Match>
void Mixer::StopVoices(Match match) {
  for (Voice& v : voices_)
    if (v.active && match(v)) StopVoice(v);
}

// Pushes at the head, and a listed path is never pushed twice, so the list cannot form a cycle.
void Mixer::ListPath(SoundPath* path) {
  if (path->listed) return;
  path->listed = true;
  path->idle_frames = 0;
  path->next_listed = listed_;
  listed_ = path;
}

void Mixer::Unlist(SoundPath* path) {
  if (!path->listed) return;
  // Walks a pointer to each link so that the head and inner nodes unlink in the same way.
  for (SoundPath** p = &listed_; *p; p = &(*p)->next_listed) {
    if (*p == path) {
      *p = path->next_listed;
      break;
    }
  }
  path->listed = false;
  path->next_listed = nullptr;
}

void Mixer::Mix(float* out, int32_t frames) {
  FlushTinyNumbers flush;
  ApplyCommands();
  // Splits the request into blocks no longer than kMixBlock, the size of the path and master
  // buffers.
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(kMixBlock, frames - done);
    RenderBlock(n);
    Output(out + size_t(done) * size_t(channels_), n);
    done += n;
  }
}

void Mixer::RenderBlock(int32_t frames) {
  // Listed paths are cleared even with no voice, because a fading or ringing path must still feed
  // its chain silence this block.
  for (SoundPath* p = listed_; p; p = p->next_listed) {
    std::fill_n(p->left, frames, 0.0f);
    std::fill_n(p->right, frames, 0.0f);
    p->sounding = false;
  }
  for (Voice& v : voices_) {
    if (!v.active || v.paused) continue;
    // A path first heard this block joins the list here and is cleared here, since the loop above
    // did not reach it.
    if (!v.path->listed) {
      ListPath(v.path);
      std::fill_n(v.path->left, frames, 0.0f);
      std::fill_n(v.path->right, frames, 0.0f);
    }
    v.path->sounding = true;
    RenderVoice(v, frames);
  }
  std::fill_n(master_left_.data(), frames, 0.0f);
  std::fill_n(master_right_.data(), frames, 0.0f);
  for (SoundPath** p = &listed_; *p;) {
    SoundPath* path = *p;
    FinishPath(*path, frames);
    const int64_t tail = path->chain ? path->chain->TailFrames() : 0;
    // A path drops off only when silent for longer than its effect tail and not fading. Example: a
    // 24000-frame tail with 512-frame blocks leaves it listed until its 47th silent block, when
    // idle_frames reaches 24064.
    if (!path->sounding && path->idle_frames > tail && path->fade_step == 0) {
      *p = path->next_listed;
      path->listed = false;
      path->next_listed = nullptr;
    } else {
      p = &path->next_listed;
    }
  }
}

void Mixer::RenderVoice(Voice& v, int32_t frames) {
  SoundPath& path = *v.path;
  if (v.stream) {
    // Stream voices ignore position, start and end; a short count is the stream's sign that it has
    // finished.
    const int32_t got = v.stream->Render(scratch_left_.data(), scratch_right_.data(), frames);
    for (int32_t i = 0; i < got; ++i) {
      path.left[i] += scratch_left_[size_t(i)];
      path.right[i] += scratch_right_[size_t(i)];
    }
    if (got < frames) StopVoice(v);
    return;
  }
  const PcmData& pcm = *v.pcm;
  const int16_t* samples = pcm.samples.data();
  int32_t i = 0;
  while (i < frames) {
    if (v.position >= v.end) {
      // A loop of zero length would spin here forever, so it stops instead.
      if (v.loop && v.end > v.start) {
        v.position = v.start;
      } else {
        StopVoice(v);
        break;
      }
    }
    // Takes the longest run that fits both in what is left of the block and before the sound's
    // end.
    const int32_t take = int32_t(std::min<int64_t>(frames - i, v.end - v.position));
    float* __restrict left = path.left + i;
    float* __restrict right = path.right + i;
    if (pcm.channels == 1) {
      const int16_t* __restrict s = samples + v.position;
      for (int32_t k = 0; k < take; ++k) {
        const float x = float(s[k]) * kSampleScale;
        left[k] += x;
        right[k] += x;
      }
    } else {
      // Stereo samples are interleaved, two per frame.
      const int16_t* __restrict s = samples + v.position * 2;
      for (int32_t k = 0; k < take; ++k) {
        left[k] += float(s[2 * k]) * kSampleScale;
        right[k] += float(s[2 * k + 1]) * kSampleScale;
      }
    }
    i += take;
    v.position += take;
  }
  // The frame position is published after each block for the engine's Position.
  path.position.store(v.position, std::memory_order_relaxed);
  // A voice whose last frame fell exactly on the block's end stops now rather than in the next
  // block.
  if (v.active && !v.loop && v.position >= v.end) StopVoice(v);
}

void Mixer::FinishPath(SoundPath& path, int32_t frames) {
  // Idle time counts the frames rendered since the path last had an unpaused voice.
  path.idle_frames = path.sounding ? 0 : path.idle_frames + frames;
  float* l = path.left;
  float* r = path.right;
  if (path.chain) path.chain->Process(l, r, frames);
  StereoGains sides;
  double from = 1, to = 1;
  switch (path.kind) {
    case PathKind::kNormal:
    case PathKind::kSpatial: {
      const double start = path.millibels;
      if (path.fade_step != 0) {
        // A fade moves by step times frames per block and stops exactly on its target, so an
        // overshoot is pulled back.
        path.millibels += path.fade_step * frames;
        const bool reached = path.fade_step > 0 ? path.millibels >= path.target_millibels
                                                : path.millibels <= path.target_millibels;
        if (reached) {
          path.millibels = path.target_millibels;
          path.fade_step = 0;
        }
      }
      from = MillibelsToGain(start);
      to = MillibelsToGain(path.millibels);
      sides = path.kind == PathKind::kNormal ? path.pan : path.spatial;
      if (path.kind == PathKind::kSpatial)
        for (int32_t i = 0; i < frames; ++i) l[i] = r[i] = (l[i] + r[i]) * 0.5f;
      break;
    }
    // Other kinds skip fade and volume: `from` and `to` stay 1 and the sides keep their defaults.
    default: break;
  }
  // The gain slides from its value at the block's start to its value at its end.
  const float gain_l = float(from) * sides.left, gain_r = float(from) * sides.right;
  const float step_l = float((to - from) / frames) * sides.left, step_r = float((to - from) / frames) * sides.right;
  float* __restrict ml = master_left_.data();
  float* __restrict mr = master_right_.data();
  for (int32_t i = 0; i < frames; ++i) {
    // Scaling by i + 1 makes the last frame land exactly on the end gain, so the next block starts
    // where this one stopped.
    ml[i] += l[i] * (gain_l + step_l * float(i + 1));
    mr[i] += r[i] * (gain_r + step_r * float(i + 1));
  }
}

void Mixer::Output(float* out, int32_t frames) {
  const double from = master_gain_;
  const double step = (master_target_ - from) / frames;
  // The target is reached by this block's end, so a master change is spread over a single block.
  master_gain_ = master_target_;
  for (int32_t i = 0; i < frames; ++i) {
    const float g = float(from + step * (i + 1));
    const float l = SoftClip(master_left_[size_t(i)] * g);
    const float r = SoftClip(master_right_[size_t(i)] * g);
    float* o = out + size_t(i) * size_t(channels_);
    // Mono output averages the two sides.
    if (channels_ == 1) {
      o[0] = (l + r) * 0.5f;
      continue;
    }
    o[0] = l;
    o[1] = r;
    // Channels beyond the first two are filled with silence.
    for (int32_t c = 2; c < channels_; ++c) o[c] = 0;
  }
}

}  // namespace qv
