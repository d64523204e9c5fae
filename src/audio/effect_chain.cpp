/*
 * Maps each effect flag to its table of parameter ranges, checks caller values against that table,
 * and builds a chain holding one effect per set flag, in kEffectChainOrder. MakeEffect creates an
 * effect and, where a table exists, applies the table's initial values so the effect starts from
 * its defaults. The chain runs its effects in place, one after another, on the same buffers. It
 * keeps tail_frames_ as the sum of their tails, measured again after construction and after each
 * Apply. Distortion and environmental reverb have no table, so they keep their fixed settings.
 */
#include <algorithm>
#include <cmath>

#include "audio/effect.h"
#include "audio/fx_makers.h"

namespace qv {

namespace {

// wet-dry mix, depth, feedback, frequency, waveform, delay, phase
constexpr ParameterRange kChorus[] = {{0, 100, 50, false}, {0, 100, 10, false}, {-99, 99, 25, false},
                                      {0, 10, 1.1f, false}, {0, 1, 1, true},    {0, 20, 16, false},
                                      {0, 4, 3, true}};
// Same order as the chorus: wet-dry mix, depth, feedback, frequency, waveform, delay, phase.
constexpr ParameterRange kFlanger[] = {{0, 100, 50, false}, {0, 100, 100, false}, {-99, 99, -50, false},
                                       {0, 10, 0.25f, false}, {0, 1, 1, true},    {0, 4, 2, false},
                                       {0, 4, 2, true}};
// wet-dry mix, feedback, left delay, right delay, pan delay
constexpr ParameterRange kEcho[] = {
    {0, 100, 50, false}, {0, 100, 50, false}, {1, 2000, 500, false}, {1, 2000, 500, false}, {0, 1, 0, true}};
// rate, wave shape
constexpr ParameterRange kGargle[] = {{1, 1000, 20, true}, {0, 1, 0, true}};
// input gain, reverb mix, reverb time, high-frequency ratio
constexpr ParameterRange kReverb[] = {
    {-96, 0, 0, false}, {-96, 0, 0, false}, {0.001f, 3000, 1000, false}, {0.001f, 0.999f, 0.001f, false}};
// gain, attack, release, threshold, ratio, pre-delay
constexpr ParameterRange kCompressor[] = {{-60, 60, 0, false},  {0.01f, 500, 10, false}, {50, 3000, 200, false},
                                          {-60, 0, -20, false}, {1, 100, 3, false},      {0, 4, 4, false}};
// centre, bandwidth, gain
constexpr ParameterRange kEqualizer[] = {{80, 16000, 8000, false}, {1, 36, 12, false}, {-15, 15, 0, false}};

}  // namespace

// An empty span means the flag has no settable parameters; this covers distortion, environmental
// reverb and unknown flags.
std::span<const ParameterRange> EffectParameterRanges(int32_t flag) {
  switch (flag) {
    case kEffectChorus: return kChorus;
    case kEffectEcho: return kEcho;
    case kEffectFlanger: return kFlanger;
    case kEffectGargle: return kGargle;
    case kEffectReverb: return kReverb;
    case kEffectCompressor: return kCompressor;
    case kEffectEqualizer: return kEqualizer;
    default: return {};
  }
}

// The count must match the table exactly, while out may be longer. Whole-number entries are
// rounded before the range check. For example, a chorus waveform of 0.6 becomes 1 and passes, but
// 1.6 becomes 2 and fails against max 1. On failure, out may already hold some written entries.
bool PrepareEffectParameters(int32_t flag, std::span<const double> given, std::span<float> out) {
  const std::span<const ParameterRange> ranges = EffectParameterRanges(flag);
  if (ranges.empty() || given.size() != ranges.size() || out.size() < ranges.size()) return false;
  for (size_t i = 0; i < ranges.size(); ++i) {
    const double v = given[i];
    if (!std::isfinite(v)) return false;
    const float f = ranges[i].whole ? float(std::nearbyint(v)) : float(v);
    // Written as a negated test so that any value not inside [min, max] fails.
    if (!(f >= ranges[i].min && f <= ranges[i].max)) return false;
    out[i] = f;
  }
  return true;
}

// kinds_ and effects_ stay parallel, index for index, which is how Apply finds the effect for a
// flag.
EffectChain::EffectChain(int32_t flags, int32_t rate) {
  for (int32_t kind : kEffectChainOrder) {
    if (!(flags & kind)) continue;
    kinds_.push_back(kind);
    effects_.push_back(MakeEffect(kind, rate));
  }
  // Measured after MakeEffect has applied each effect's initial values.
  MeasureTail();
}

// Each effect works in place, so the output of one is the input of the next.
void EffectChain::Process(float* left, float* right, int32_t frames) {
  for (auto& e : effects_) e->Process(left, right, frames);
}

// values must hold as many floats as that effect reads, normally the output of
// PrepareEffectParameters. Only the first effect of that kind is updated. Returns false if the
// flag is not in the chain.
bool EffectChain::Apply(int32_t flag, const float* values) {
  for (size_t i = 0; i < kinds_.size(); ++i) {
    if (kinds_[i] != flag) continue;
    effects_[i]->Apply(values);
    // Delay and feedback settings change how long an effect rings, so the total is summed again.
    MeasureTail();
    return true;
  }
  return false;
}

// Tails add up: an echo feeding a reverb needs both to die away.
void EffectChain::MeasureTail() {
  tail_frames_ = 0;
  for (auto& e : effects_) tail_frames_ += e->TailFrames();
}

}  // namespace qv

namespace qv {

namespace {

// Returns null for a flag with no maker.
std::unique_ptr<Effect> MakeEffectOfKind(int32_t flag, int32_t rate) {
  switch (flag) {
    case kEffectChorus: return MakeChorus(rate);
    case kEffectEcho: return MakeEcho(rate);
    case kEffectFlanger: return MakeFlanger(rate);
    case kEffectGargle: return MakeGargle(rate);
    case kEffectReverb: return MakeWavesReverb(rate);
    case kEffectCompressor: return MakeCompressor(rate);
    case kEffectEqualizer: return MakeEqualizer(rate);
    case kEffectDistortion: return MakeDistortion(rate);
    case kEffectEnvironmentalReverb: return MakeEnvironmentalReverb(rate);
    default: return nullptr;
  }
}

}  // namespace

std::unique_ptr<Effect> MakeEffect(int32_t flag, int32_t rate) {
  std::unique_ptr<Effect> effect = MakeEffectOfKind(flag, rate);
  const std::span<const ParameterRange> ranges = EffectParameterRanges(flag);
  if (effect && !ranges.empty()) {
    std::vector<float> initial;
    // For a chorus, this yields 50, 10, 25, 1.1, 1, 16, 3.
    for (const ParameterRange& range : ranges) initial.push_back(range.initial);
    effect->Apply(initial.data());
  }
  return effect;
}

}  // namespace qv
