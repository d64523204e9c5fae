// Effects that shape each sample as it passes: gargle (a level swung by an oscillator),
// the parametric equaliser (one bell filter) and distortion (a soft clipper between a
// low-pass filter and a band-pass filter, with fixed settings: it has no setter).
#include <algorithm>
#include <cmath>

#include "audio/dsp_blocks.h"
#include "audio/fx_makers.h"

namespace qv {

namespace {

class Gargle final : public Effect {
 public:
  explicit Gargle(int32_t rate) : rate_(rate) {}
  void Apply(const float* v) override {
    oscillator_.SetFrequency(v[0], rate_);
    square_ = v[1] >= 1;
  }
  void Process(float* l, float* r, int32_t n) override {
    for (int32_t i = 0; i < n; ++i) {
      const float p = oscillator_.Next();
      const float level = square_ ? (p < 0.5f ? 1.0f : 0.0f) : (TriangleWave(p) + 1) * 0.5f;
      l[i] *= level;
      r[i] *= level;
    }
  }
  int64_t TailFrames() const override { return 0; }

 private:
  int32_t rate_;
  Oscillator oscillator_;
  bool square_ = false;
};

class Equalizer final : public Effect {
 public:
  explicit Equalizer(int32_t rate) : rate_(rate) {}
  // Bandwidth in semitones.
  void Apply(const float* v) override {
    left_.Peaking(rate_, v[0], v[1] / 12.0, v[2]);
    right_.Peaking(rate_, v[0], v[1] / 12.0, v[2]);
  }
  void Process(float* l, float* r, int32_t n) override {
    for (int32_t i = 0; i < n; ++i) {
      l[i] = left_.Run(l[i]);
      r[i] = right_.Run(r[i]);
    }
  }
  int64_t TailFrames() const override { return rate_ / 50; }

 private:
  int32_t rate_;
  Biquad left_, right_;
};

class Distortion final : public Effect {
 public:
  // Gain -18 dB, edge 15 %, post band 2400 Hz around 2400 Hz, pre low-pass at 8000 Hz.
  explicit Distortion(int32_t rate) : rate_(rate) {
    gain_ = DecibelsToGain(-18);
    const float edge = 0.15f;
    drive_ = 2 * edge / (1 - edge);
    lowpass_ = 1 - std::exp(float(-2 * kPi * 8000 / double(rate_)));
    left_band_.BandPass(rate_, 2400, 2400);
    right_band_.BandPass(rate_, 2400, 2400);
  }
  void Apply(const float*) override {}
  void Process(float* l, float* r, int32_t n) override {
    for (int32_t i = 0; i < n; ++i) {
      left_low_ += lowpass_ * (l[i] - left_low_);
      right_low_ += lowpass_ * (r[i] - right_low_);
      l[i] = gain_ * left_band_.Run(Shape(left_low_));
      r[i] = gain_ * right_band_.Run(Shape(right_low_));
    }
  }
  int64_t TailFrames() const override { return rate_ / 50; }

 private:
  float Shape(float x) const { return (1 + drive_) * x / (1 + drive_ * std::fabs(x)); }

  int32_t rate_;
  float gain_, drive_, lowpass_;
  float left_low_ = 0, right_low_ = 0;
  Biquad left_band_, right_band_;
};

}  // namespace

std::unique_ptr<Effect> MakeGargle(int32_t rate) { return std::make_unique<Gargle>(rate); }
std::unique_ptr<Effect> MakeEqualizer(int32_t rate) { return std::make_unique<Equalizer>(rate); }
std::unique_ptr<Effect> MakeDistortion(int32_t rate) { return std::make_unique<Distortion>(rate); }

}  // namespace qv
