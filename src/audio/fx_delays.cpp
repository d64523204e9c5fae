// Effects made of delay lines: chorus and flanger (a delay swept by an oscillator) and
// echo (a fixed delay per channel, crossing over with the pan delay).
#include <algorithm>
#include <cmath>

#include "audio/dsp_blocks.h"
#include "audio/fx_makers.h"

namespace qv {

namespace {

// Chorus and flanger share this class and differ only in longest_ms, which sizes the delay lines.
class ModulatedDelay final : public Effect {
 public:
  // Twice the longest delay, plus slack, because the sweep reaches base * (1 + depth) and depth is
  // at most 1. A chorus at 48000 Hz gets 20 * 2 * 48 + 4 = 1924 frames.
  ModulatedDelay(int32_t rate, float longest_ms)
      : rate_(rate),
        left_(int64_t(longest_ms * 2 * float(rate) / 1000) + 4),
        right_(int64_t(longest_ms * 2 * float(rate) / 1000) + 4) {}

  void Apply(const float* v) override {
    // Percentages become fractions; feedback may be negative, down to -0.99.
    wet_ = v[0] / 100;
    depth_ = v[1] / 100;
    feedback_ = v[2] / 100;
    oscillator_.SetFrequency(v[3], rate_);
    sine_ = v[4] >= 1;
    base_ = v[5] * float(rate_) / 1000;
    // Phase settings 0 to 4 give offsets -0.5, -0.25, 0, 0.25, 0.5 of a cycle; negative ones wrap,
    // so 0 gives 0.5 and 1 gives 0.75.
    right_offset_ = (v[6] - 2) * 0.25f;  // -180, -90, 0, 90, 180 degrees
    if (right_offset_ < 0) right_offset_ += 1;
    // Zero frames leaves the oscillator where it is and only recomputes the delays, so new
    // settings hold from the next stretch's start.
    Advance(0, float(left_.Longest() - 1));
  }

  // The delays follow the oscillator at the ends of short stretches and slide between.
  void Process(float* l, float* r, int32_t n) override {
    const float dry = 1 - wet_;
    const float longest = float(left_.Longest() - 1);
    for (int32_t start = 0; start < n; start += kStretch) {
      const int32_t end = std::min(n, start + kStretch);
      const float count = float(end - start);
      const float dl0 = delay_left_, dr0 = delay_right_;
      // The delays for the end of this stretch are computed first; dl0 and dr0 hold the values
      // from the previous end.
      Advance(end - start, longest);
      const float step_l = (delay_left_ - dl0) / count, step_r = (delay_right_ - dr0) / count;
      // The first frame already takes one step, so the last frame lands exactly on the new delay.
      float dl = dl0, dr = dr0;
      for (int32_t i = start; i < end; ++i) {
        dl += step_l;
        dr += step_r;
        // Reading before writing is why the delays are clamped to at least 1 frame.
        const float yl = left_.ReadFractional(dl), yr = right_.ReadFractional(dr);
        left_.Write(l[i] + feedback_ * yl);
        right_.Write(r[i] + feedback_ * yr);
        l[i] = l[i] * dry + yl * wet_;
        r[i] = r[i] * dry + yr * wet_;
      }
    }
  }

  // base_ * 2 is the longest delay the sweep can reach. Negative feedback repeats too, hence the
  // absolute value.
  int64_t TailFrames() const override { return FeedbackTail(int64_t(base_ * 2) + 1, std::fabs(feedback_)); }

 private:
  static constexpr int32_t kStretch = 16;

  // Moves the oscillator on by `frames` and sets the delays it asks for then.
  void Advance(int32_t frames, float longest) {
    oscillator_.phase += oscillator_.step * float(frames);
    // Keeps the phase in [0, 1).
    oscillator_.phase -= std::floor(oscillator_.phase);
    const float pl = oscillator_.phase;
    float pr = pl + right_offset_;
    if (pr >= 1) pr -= 1;
    const float ml = sine_ ? SineWave(pl) : TriangleWave(pl);
    const float mr = sine_ ? SineWave(pr) : TriangleWave(pr);
    // Clamped between 1 frame and what the line holds.
    delay_left_ = std::clamp(base_ * (1 + depth_ * ml), 1.0f, longest);
    delay_right_ = std::clamp(base_ * (1 + depth_ * mr), 1.0f, longest);
  }

  int32_t rate_;
  DelayLine left_, right_;
  Oscillator oscillator_;
  float wet_ = 0, depth_ = 0, feedback_ = 0, base_ = 1, right_offset_ = 0;
  float delay_left_ = 1, delay_right_ = 1;
  bool sine_ = true;
};

class Echo final : public Effect {
 public:
  // Two seconds per side covers the largest setting of 2000 ms.
  explicit Echo(int32_t rate) : rate_(rate), left_(int64_t(rate) * 2 + 2), right_(int64_t(rate) * 2 + 2) {}

  void Apply(const float* v) override {
    wet_ = v[0] / 100;
    feedback_ = v[1] / 100;
    // 500 ms at 44100 Hz rounds to 22050 frames; the minimum is 1 frame.
    left_delay_ = std::max<size_t>(1, size_t(std::lround(v[2] * float(rate_) / 1000)));
    right_delay_ = std::max<size_t>(1, size_t(std::lround(v[3] * float(rate_) / 1000)));
    cross_ = v[4] >= 1;
  }

  void Process(float* l, float* r, int32_t n) override {
    const float dry = 1 - wet_;
    // With crossing, each side is fed back from the other side's output, so the repeats alternate
    // between sides.
    if (cross_) {
      for (int32_t i = 0; i < n; ++i) {
        const float yl = left_.Read(left_delay_), yr = right_.Read(right_delay_);
        left_.Write(l[i] + feedback_ * yr);
        right_.Write(r[i] + feedback_ * yl);
        l[i] = l[i] * dry + yl * wet_;
        r[i] = r[i] * dry + yr * wet_;
      }
      return;
    }
    Channel(left_, left_delay_, l, n, dry);
    Channel(right_, right_delay_, r, n, dry);
  }

  // The longer of the two delays sets the tail.
  int64_t TailFrames() const override {
    return FeedbackTail(int64_t(std::max(left_delay_, right_delay_)), feedback_);
  }

 private:
  // Without the crossing, each side is a delay of its own.
  void Channel(DelayLine& line, size_t delay, float* io, int32_t n, float dry) {
    for (int32_t i = 0; i < n; ++i) {
      const float y = line.Read(delay);
      line.Write(io[i] + feedback_ * y);
      io[i] = io[i] * dry + y * wet_;
    }
  }

  int32_t rate_;
  DelayLine left_, right_;
  float wet_ = 0, feedback_ = 0;
  size_t left_delay_ = 1, right_delay_ = 1;
  bool cross_ = false;
};

}  // namespace

// The repeat count is ceil(ln 1e-4 / ln feedback). For feedback 0.5 this gives ceil(13.3) = 14
// repeats, so the tail is delay * 15.
int64_t FeedbackTail(int64_t delay, float feedback) {
  // Repeats until they fall 80 dB under the input; a long feedback is cut at 200 repeats.
  if (feedback <= 0.0001f) return delay;
  const double repeats = std::min(200.0, std::ceil(std::log(1e-4) / std::log(double(feedback))));
  return delay * int64_t(repeats + 1);
}

// The chorus sweeps delays up to 20 ms and the flanger up to 4 ms.
std::unique_ptr<Effect> MakeChorus(int32_t rate) { return std::make_unique<ModulatedDelay>(rate, 20); }
std::unique_ptr<Effect> MakeFlanger(int32_t rate) { return std::make_unique<ModulatedDelay>(rate, 4); }
std::unique_ptr<Effect> MakeEcho(int32_t rate) { return std::make_unique<Echo>(rate); }

}  // namespace qv
