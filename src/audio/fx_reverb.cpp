// The two reverbs share one tank: eight damped feedback combs in parallel, then four
// all-pass diffusers per side. The music reverb sets its decay and brightness from its
// setter; the environmental reverb adds early reflections and keeps its fixed settings.
#include <algorithm>
#include <array>
#include <cmath>

#include "audio/dsp_blocks.h"
#include "audio/fx_makers.h"
#include "audio/sound_path.h"

namespace qv {

namespace {

// Comb and all-pass lengths in frames at 44.1 kHz; the right channel's are a little longer.
constexpr int32_t kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int32_t kAllPassLengths[4] = {556, 441, 341, 225};
constexpr int32_t kRightSpread = 23;
constexpr float kTankInput = 0.015f;
constexpr float kTankOutput = 3.0f;

// Eight damped combs take the mono input; both sides hear all eight (the right side with
// every other one turned over, so the sides differ) through four all-passes of their own.
// Every ring is exactly as long as its delay.
class Tank {
 public:
  explicit Tank(int32_t rate) : rate_(rate) {
    const double scale = double(rate) / 44100.0;
    for (size_t i = 0; i < 8; ++i) combs_[i].ring.assign(std::max<size_t>(1, size_t(kCombLengths[i] * scale)), 0);
    for (size_t side = 0; side < 2; ++side)
      for (size_t i = 0; i < 4; ++i)
        all_passes_[side][i].ring.assign(
            std::max<size_t>(1, size_t((kAllPassLengths[i] + int32_t(side) * kRightSpread) * scale)), 0);
  }

  // Decay to -60 dB in `seconds`; `damping` 0 (bright) to nearly 1 (dark).
  void Set(double seconds, float damping) {
    for (Comb& c : combs_)
      c.feedback = float(std::pow(10.0, -3.0 * double(c.ring.size()) / (double(rate_) * std::max(seconds, 1e-6))));
    damping_ = std::clamp(damping, 0.0f, 0.95f);
  }

  // The tank's answer to `in` on each side; at most kMixBlock frames.
  void Run(const float* in, float* left, float* right, int32_t n) {
    const float damping = damping_;
    for (int32_t i = 0; i < n; ++i) {
      const float x = in[i] * kTankInput;
      float sum = 0, turned = 0;
      for (size_t k = 0; k < 8; ++k) {
        Comb& c = combs_[k];
        const float y = c.ring[c.at];
        c.filter = y + damping * (c.filter - y);
        c.ring[c.at] = x + c.filter * c.feedback;
        if (++c.at == c.ring.size()) c.at = 0;
        sum += y;
        turned += (k & 1) ? -y : y;
      }
      left[i] = sum;
      right[i] = turned;
    }
    Diffuse(all_passes_[0], left, n);
    Diffuse(all_passes_[1], right, n);
  }

 private:
  struct Comb {
    std::vector<float> ring;
    size_t at = 0;
    float filter = 0, feedback = 0;
  };
  struct AllPass {
    std::vector<float> ring;
    size_t at = 0;
  };

  static void Diffuse(std::array<AllPass, 4>& chain, float* io, int32_t n) {
    for (AllPass& a : chain) {
      float* ring = a.ring.data();
      const size_t size = a.ring.size();
      size_t at = a.at;
      for (int32_t i = 0; i < n; ++i) {
        const float delayed = ring[at];
        ring[at] = io[i] + delayed * 0.5f;
        io[i] = delayed - io[i];
        if (++at == size) at = 0;
      }
      a.at = at;
    }
    for (int32_t i = 0; i < n; ++i) io[i] *= kTankOutput;
  }

  int32_t rate_;
  std::array<Comb, 8> combs_;
  std::array<std::array<AllPass, 4>, 2> all_passes_;
  float damping_ = 0;
};

// Runs `body(from, count)` over stretches of at most one mixing block.
template <class F>
void InBlocks(int32_t n, F body) {
  for (int32_t from = 0; from < n; from += kMixBlock) body(from, std::min(kMixBlock, n - from));
}

// The high frequencies decay `ratio` times as long as the rest: a short ratio is a dark room.
float DampingOfRatio(float ratio) { return 0.9f * (1 - std::clamp(ratio, 0.0f, 1.0f)); }

class WavesReverb final : public Effect {
 public:
  explicit WavesReverb(int32_t rate) : rate_(rate), tank_(rate) {}
  // Input gain (dB), reverb mix (dB), reverb time (ms), high-frequency ratio.
  void Apply(const float* v) override {
    input_ = DecibelsToGain(v[0]);
    mix_ = DecibelsToGain(v[1]);
    seconds_ = v[2] / 1000.0;
    tank_.Set(seconds_, DampingOfRatio(v[3]));
  }
  void Process(float* l, float* r, int32_t n) override {
    InBlocks(n, [&](int32_t from, int32_t count) {
      float* bl = l + from;
      float* br = r + from;
      for (int32_t i = 0; i < count; ++i) {
        bl[i] *= input_;
        br[i] *= input_;
        mono_[i] = (bl[i] + br[i]) * 0.5f;
      }
      tank_.Run(mono_, wet_left_, wet_right_, count);
      for (int32_t i = 0; i < count; ++i) {
        bl[i] += mix_ * wet_left_[i];
        br[i] += mix_ * wet_right_[i];
      }
    });
  }
  int64_t TailFrames() const override { return int64_t(seconds_ * 1.4 * rate_) + rate_ / 10; }

 private:
  int32_t rate_;
  Tank tank_;
  float input_ = 1, mix_ = 1;
  double seconds_ = 1;
  float mono_[kMixBlock], wet_left_[kMixBlock], wet_right_[kMixBlock];
};

// Room -1000, room HF -100, decay 1.49 s with HF ratio 0.83, reflections -2602 after
// 7 ms, reverb +200 after a further 11 ms (hundredths of a decibel).
class EnvironmentalReverb final : public Effect {
 public:
  explicit EnvironmentalReverb(int32_t rate)
      : rate_(rate), tank_(rate), pre_(int64_t(rate) / 2) {
    room_ = DecibelsToGain(-10.0f);
    high_room_ = DecibelsToGain(-1.0f);
    reflections_ = DecibelsToGain(-26.02f);
    reverb_ = DecibelsToGain(2.0f);
    reflections_delay_ = size_t(0.007 * rate);
    reverb_delay_ = reflections_delay_ + size_t(0.011 * rate);
    tank_.Set(1.49, DampingOfRatio(0.83f) + (1 - high_room_));
    // Four taps per channel spread over the first reflections.
    for (size_t i = 0; i < 4; ++i) {
      taps_left_[i] = reflections_delay_ + size_t(double(rate) * (0.0021 + 0.0037 * double(i)));
      taps_right_[i] = reflections_delay_ + size_t(double(rate) * (0.0029 + 0.0041 * double(i)));
    }
  }
  void Apply(const float*) override {}
  void Process(float* l, float* r, int32_t n) override {
    InBlocks(n, [&](int32_t from, int32_t count) {
      float* bl = l + from;
      float* br = r + from;
      for (int32_t i = 0; i < count; ++i) {
        pre_.Write((bl[i] + br[i]) * 0.5f);
        float early_l = 0, early_r = 0;
        for (size_t t = 0; t < 4; ++t) {
          early_l += pre_.Read(taps_left_[t]);
          early_r += pre_.Read(taps_right_[t]);
        }
        late_in_[i] = pre_.Read(reverb_delay_);
        bl[i] += room_ * reflections_ * early_l * 0.25f;
        br[i] += room_ * reflections_ * early_r * 0.25f;
      }
      tank_.Run(late_in_, late_left_, late_right_, count);
      for (int32_t i = 0; i < count; ++i) {
        bl[i] += room_ * reverb_ * late_left_[i];
        br[i] += room_ * reverb_ * late_right_[i];
      }
    });
  }
  int64_t TailFrames() const override { return int64_t(1.49 * 1.4 * rate_) + int64_t(reverb_delay_); }

 private:
  int32_t rate_;
  Tank tank_;
  DelayLine pre_;
  float room_, high_room_, reflections_, reverb_;
  size_t reflections_delay_, reverb_delay_;
  std::array<size_t, 4> taps_left_{}, taps_right_{};
  float late_in_[kMixBlock], late_left_[kMixBlock], late_right_[kMixBlock];
};

}  // namespace

std::unique_ptr<Effect> MakeWavesReverb(int32_t rate) { return std::make_unique<WavesReverb>(rate); }
std::unique_ptr<Effect> MakeEnvironmentalReverb(int32_t rate) { return std::make_unique<EnvironmentalReverb>(rate); }

}  // namespace qv
