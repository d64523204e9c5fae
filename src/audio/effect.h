#pragma once
// The effects a sound's path can hold, in the order the chain applies them, each with
// the parameters its setter takes: the setter's ranges, starting values and which are
// whole numbers.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qv {

enum EffectFlag : int32_t {
  kEffectChorus = 1,
  kEffectEcho = 2,
  kEffectFlanger = 4,
  kEffectGargle = 8,
  kEffectReverb = 16,
  kEffectCompressor = 32,
  kEffectEqualizer = 64,
  kEffectDistortion = 128,
  kEffectEnvironmentalReverb = 256,
};

// The equalizer comes before the reverb, though its flag is larger.
inline constexpr int32_t kEffectChainOrder[] = {kEffectChorus,     kEffectEcho,       kEffectFlanger,
                                                kEffectGargle,     kEffectEqualizer,  kEffectReverb,
                                                kEffectCompressor, kEffectDistortion, kEffectEnvironmentalReverb};

struct ParameterRange {
  float min, max, initial;
  bool whole;  // rounded half to even
};

// The setter's parameters of an effect in order; empty for effects without a setter.
std::span<const ParameterRange> EffectParameterRanges(int32_t flag);
// The values as the effect takes them: whole ones rounded, the others as 32-bit floats.
// False when one is outside its range; the effect then keeps its settings.
bool PrepareEffectParameters(int32_t flag, std::span<const double> given, std::span<float> out);

class Effect {
 public:
  virtual ~Effect() = default;
  // In place, on one block of the path's two channels.
  virtual void Process(float* left, float* right, int32_t frames) = 0;
  // All the setter's values at once, already checked (see PrepareEffectParameters).
  virtual void Apply(const float* values) = 0;
  // How long the effect may still sound once its input is silent.
  virtual int64_t TailFrames() const = 0;
};

// Every effect starts with the values of its ranges (or its own fixed settings).
std::unique_ptr<Effect> MakeEffect(int32_t flag, int32_t rate);

// The effects of one path. Built where allocation is allowed; the mixer only runs it.
class EffectChain {
 public:
  // One effect per flag set, in chain order; flags outside the nine are ignored.
  EffectChain(int32_t flags, int32_t rate);

  bool Empty() const { return effects_.empty(); }
  // Effect kinds in chain order.
  const std::vector<int32_t>& Kinds() const { return kinds_; }
  void Process(float* left, float* right, int32_t frames);
  // Sets the first effect of that kind; false when the chain has none.
  bool Apply(int32_t flag, const float* values);
  int64_t TailFrames() const { return tail_frames_; }

 private:
  std::vector<int32_t> kinds_;
  std::vector<std::unique_ptr<Effect>> effects_;
  int64_t tail_frames_ = 0;
  void MeasureTail();
};

}  // namespace qv
