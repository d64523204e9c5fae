// The two reverbs share one tank per channel: eight damped feedback combs in parallel,
// then four all-pass diffusers. The music reverb sets its decay and brightness from its
// setter; the environmental reverb adds early reflections and keeps its fixed settings.
#include <algorithm>
#include <array>
#include <cmath>

#include "audio/dsp_blocks.h"
#include "audio/fx_makers.h"

namespace qv {

namespace {

// Comb and all-pass lengths in frames at 44.1 kHz; the right channel's are a little longer.
constexpr int32_t kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int32_t kAllPassLengths[4] = {556, 441, 341, 225};
constexpr int32_t kRightSpread = 23;
constexpr float kTankInput = 0.015f;
constexpr float kTankOutput = 3.0f;

class Tank {
 public:
  Tank(int32_t rate, int32_t spread) : rate_(rate) {
    const double scale = double(rate) / 44100.0;
    for (size_t i = 0; i < 8; ++i) {
      comb_length_[i] = std::max<size_t>(1, size_t((kCombLengths[i] + spread) * scale));
      combs_.emplace_back(int64_t(comb_length_[i]));
    }
    for (size_t i = 0; i < 4; ++i) {
      all_pass_length_[i] = std::max<size_t>(1, size_t((kAllPassLengths[i] + spread) * scale));
      all_passes_.emplace_back(int64_t(all_pass_length_[i]));
    }
  }

  // Decay to -60 dB in `seconds`; `damping` 0 (bright) to nearly 1 (dark).
  void Set(double seconds, float damping) {
    for (size_t i = 0; i < 8; ++i)
      feedback_[i] = float(std::pow(10.0, -3.0 * double(comb_length_[i]) / (double(rate_) * std::max(seconds, 1e-6))));
    damping_ = std::clamp(damping, 0.0f, 0.95f);
  }

  float Run(float x) {
    const float in = x * kTankInput;
    float sum = 0;
    for (size_t i = 0; i < 8; ++i) {
      const float y = combs_[i].Read(comb_length_[i]);
      filter_[i] = y + damping_ * (filter_[i] - y);
      combs_[i].Write(in + filter_[i] * feedback_[i]);
      sum += y;
    }
    for (size_t i = 0; i < 4; ++i) {
      const float delayed = all_passes_[i].Read(all_pass_length_[i]);
      all_passes_[i].Write(sum + delayed * 0.5f);
      sum = delayed - sum;
    }
    return sum * kTankOutput;
  }

 private:
  int32_t rate_;
  std::vector<DelayLine> combs_, all_passes_;
  std::array<size_t, 8> comb_length_{};
  std::array<size_t, 4> all_pass_length_{};
  std::array<float, 8> feedback_{};
  std::array<float, 8> filter_{};
  float damping_ = 0;
};

// The high frequencies decay `ratio` times as long as the rest: a short ratio is a dark room.
float DampingOfRatio(float ratio) { return 0.9f * (1 - std::clamp(ratio, 0.0f, 1.0f)); }

class WavesReverb final : public Effect {
 public:
  explicit WavesReverb(int32_t rate) : rate_(rate), left_(rate, 0), right_(rate, kRightSpread) {
    float initial[4];
    InitialValues(kEffectReverb, initial);
    Apply(initial);
  }
  // Input gain (dB), reverb mix (dB), reverb time (ms), high-frequency ratio.
  void Apply(const float* v) override {
    input_ = DecibelsToGain(v[0]);
    mix_ = DecibelsToGain(v[1]);
    seconds_ = v[2] / 1000.0;
    left_.Set(seconds_, DampingOfRatio(v[3]));
    right_.Set(seconds_, DampingOfRatio(v[3]));
  }
  void Process(float* l, float* r, int32_t n) override {
    for (int32_t i = 0; i < n; ++i) {
      const float xl = l[i] * input_, xr = r[i] * input_;
      const float mono = (xl + xr) * 0.5f;
      l[i] = xl + mix_ * left_.Run(mono);
      r[i] = xr + mix_ * right_.Run(mono);
    }
  }
  int64_t TailFrames() const override { return int64_t(seconds_ * 1.4 * rate_) + rate_ / 10; }

 private:
  int32_t rate_;
  Tank left_, right_;
  float input_ = 1, mix_ = 1;
  double seconds_ = 1;
};

// Room -1000, room HF -100, decay 1.49 s with HF ratio 0.83, reflections -2602 after
// 7 ms, reverb +200 after a further 11 ms (hundredths of a decibel).
class EnvironmentalReverb final : public Effect {
 public:
  explicit EnvironmentalReverb(int32_t rate)
      : rate_(rate), left_(rate, 0), right_(rate, kRightSpread), pre_(int64_t(rate) / 2) {
    room_ = DecibelsToGain(-10.0f);
    high_room_ = DecibelsToGain(-1.0f);
    reflections_ = DecibelsToGain(-26.02f);
    reverb_ = DecibelsToGain(2.0f);
    reflections_delay_ = size_t(0.007 * rate);
    reverb_delay_ = reflections_delay_ + size_t(0.011 * rate);
    left_.Set(1.49, DampingOfRatio(0.83f) + (1 - high_room_));
    right_.Set(1.49, DampingOfRatio(0.83f) + (1 - high_room_));
    // Four taps per channel spread over the first reflections.
    for (size_t i = 0; i < 4; ++i) {
      taps_left_[i] = reflections_delay_ + size_t(double(rate) * (0.0021 + 0.0037 * double(i)));
      taps_right_[i] = reflections_delay_ + size_t(double(rate) * (0.0029 + 0.0041 * double(i)));
    }
  }
  void Apply(const float*) override {}
  void Process(float* l, float* r, int32_t n) override {
    for (int32_t i = 0; i < n; ++i) {
      pre_.Write((l[i] + r[i]) * 0.5f);
      float early_l = 0, early_r = 0;
      for (size_t t = 0; t < 4; ++t) {
        early_l += pre_.Read(taps_left_[t]);
        early_r += pre_.Read(taps_right_[t]);
      }
      const float late_in = pre_.Read(reverb_delay_);
      l[i] += room_ * (reflections_ * early_l * 0.25f + reverb_ * left_.Run(late_in));
      r[i] += room_ * (reflections_ * early_r * 0.25f + reverb_ * right_.Run(late_in));
    }
  }
  int64_t TailFrames() const override { return int64_t(1.49 * 1.4 * rate_) + int64_t(reverb_delay_); }

 private:
  int32_t rate_;
  Tank left_, right_;
  DelayLine pre_;
  float room_, high_room_, reflections_, reverb_;
  size_t reflections_delay_, reverb_delay_;
  std::array<size_t, 4> taps_left_{}, taps_right_{};
};

}  // namespace

std::unique_ptr<Effect> MakeWavesReverb(int32_t rate) { return std::make_unique<WavesReverb>(rate); }
std::unique_ptr<Effect> MakeEnvironmentalReverb(int32_t rate) { return std::make_unique<EnvironmentalReverb>(rate); }

}  // namespace qv
