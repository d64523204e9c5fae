// The compressor: a peak follower over both channels sets a gain that pulls the level
// above the threshold down by the ratio; the signal itself is delayed by the pre-delay,
// so the gain acts a little before the peak arrives.
#include <algorithm>
#include <cmath>

#include "audio/dsp_blocks.h"
#include "audio/fx_makers.h"

namespace qv {

namespace {

// The gain is worked out once per this many frames and slid between.
constexpr int32_t kGainStride = 16;

class Compressor final : public Effect {
 public:
  explicit Compressor(int32_t rate) : rate_(rate), left_(rate / 250 + 2), right_(rate / 250 + 2) {}

  void Apply(const float* v) override {
    makeup_db_ = v[0];
    attack_ = Coefficient(v[1]);
    release_ = Coefficient(v[2]);
    threshold_db_ = v[3];
    slope_ = 1 - 1 / v[4];
    delay_ = size_t(std::lround(v[5] * float(rate_) / 1000));
  }

  void Process(float* l, float* r, int32_t n) override {
    for (int32_t start = 0; start < n; start += kGainStride) {
      const int32_t end = std::min(n, start + kGainStride);
      for (int32_t i = start; i < end; ++i) {
        const float peak = std::max(std::fabs(l[i]), std::fabs(r[i]));
        const float k = peak > envelope_ ? attack_ : release_;
        envelope_ = peak + k * (envelope_ - peak);
      }
      const float over = 20 * std::log10(envelope_ + 1e-9f) - threshold_db_;
      const float target = DecibelsToGain(makeup_db_ - (over > 0 ? over * slope_ : 0));
      const float step = (target - gain_) / float(end - start);
      for (int32_t i = start; i < end; ++i) {
        gain_ += step;
        left_.Write(l[i]);
        right_.Write(r[i]);
        l[i] = left_.Read(delay_ + 1) * gain_;
        r[i] = right_.Read(delay_ + 1) * gain_;
      }
    }
  }

  int64_t TailFrames() const override { return int64_t(delay_) + 1; }

 private:
  float Coefficient(float millis) const { return std::exp(-1.0f / std::max(1.0f, millis * float(rate_) / 1000)); }

  int32_t rate_;
  DelayLine left_, right_;
  float makeup_db_ = 0, attack_ = 0, release_ = 0, threshold_db_ = 0, slope_ = 0;
  size_t delay_ = 0;
  float envelope_ = 0, gain_ = 1;
};

}  // namespace

std::unique_ptr<Effect> MakeCompressor(int32_t rate) { return std::make_unique<Compressor>(rate); }

}  // namespace qv
