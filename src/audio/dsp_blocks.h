#pragma once
// Small pieces the effects are built from: a delay line, a biquad filter, a low-frequency
// oscillator and decibel conversion. Memory is taken when they are made, never later.
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/numbers.h"

namespace qv {

inline float DecibelsToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// A ring of samples whose length is a power of two, so wrapping is a mask.
class DelayLine {
 public:
  explicit DelayLine(int64_t longest_delay) {
    size_t size = 2;
    while (size < size_t(longest_delay) + 2) size <<= 1;
    buffer_.assign(size, 0.0f);
    mask_ = size - 1;
  }
  void Write(float v) {
    buffer_[write_] = v;
    write_ = (write_ + 1) & mask_;
  }
  // The sample written `delay` writes ago (1 is the newest).
  float Read(size_t delay) const { return buffer_[(write_ - delay) & mask_]; }
  // Between samples, linearly; `delay` from 1 up.
  float ReadFractional(float delay) const {
    const size_t whole = size_t(delay);
    const float frac = delay - float(whole);
    const float a = Read(whole), b = Read(whole + 1);
    return a + (b - a) * frac;
  }
  size_t Longest() const { return mask_ - 1; }

 private:
  std::vector<float> buffer_;
  size_t mask_ = 1;
  size_t write_ = 0;
};

// Direct form I, coefficients normalised by a0.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  float Run(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
  void Set(double nb0, double nb1, double nb2, double na0, double na1, double na2) {
    b0 = float(nb0 / na0);
    b1 = float(nb1 / na0);
    b2 = float(nb2 / na0);
    a1 = float(na1 / na0);
    a2 = float(na2 / na0);
  }
  // A bell around `centre` Hz, `octaves` wide, raising or cutting by `gain_db`.
  void Peaking(double rate, double centre, double octaves, double gain_db) {
    const double a = std::pow(10.0, gain_db / 40.0);
    const double w0 = 2 * kPi * std::min(centre, rate * 0.45) / rate;
    const double alpha = std::sin(w0) * std::sinh(std::log(2.0) / 2 * octaves * w0 / std::sin(w0));
    Set(1 + alpha * a, -2 * std::cos(w0), 1 - alpha * a, 1 + alpha / a, -2 * std::cos(w0), 1 - alpha / a);
  }
  // A band around `centre` Hz, `width` Hz wide, at unit gain in its middle.
  void BandPass(double rate, double centre, double width) {
    const double w0 = 2 * kPi * std::min(centre, rate * 0.45) / rate;
    const double q = centre / std::max(width, 1.0);
    const double alpha = std::sin(w0) / (2 * q);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w0), 1 - alpha);
  }
};

// A phase from 0 to 1 that wraps; shapes read it.
struct Oscillator {
  float phase = 0, step = 0;
  void SetFrequency(double hz, double rate) { step = float(hz / rate); }
  float Next() {
    const float p = phase;
    phase += step;
    if (phase >= 1) phase -= 1;
    return p;
  }
};

// -1 .. 1, starting at 0 and rising.
inline float TriangleWave(float phase) {
  const float p = phase + 0.25f;
  const float q = p >= 1 ? p - 1 : p;
  return q < 0.5f ? 4 * q - 1 : 3 - 4 * q;
}
// -1 .. 1; a parabola per half period, close enough to a sine for modulation.
inline float SineWave(float phase) {
  const float t = phase < 0.5f ? phase * 2 : phase * 2 - 1;  // 0 .. 1 within each half
  const float half = 4 * t * (1 - t);
  return phase < 0.5f ? half : -half;
}

}  // namespace qv
