#pragma once
// The makers of each effect, one source file per family.
#include <cstdint>
#include <memory>

#include "audio/effect.h"

namespace qv {

std::unique_ptr<Effect> MakeChorus(int32_t rate);
std::unique_ptr<Effect> MakeFlanger(int32_t rate);
std::unique_ptr<Effect> MakeEcho(int32_t rate);
std::unique_ptr<Effect> MakeGargle(int32_t rate);
std::unique_ptr<Effect> MakeEqualizer(int32_t rate);
std::unique_ptr<Effect> MakeDistortion(int32_t rate);
std::unique_ptr<Effect> MakeCompressor(int32_t rate);
std::unique_ptr<Effect> MakeWavesReverb(int32_t rate);
std::unique_ptr<Effect> MakeEnvironmentalReverb(int32_t rate);

// Frames until a loop of `delay` frames fed back by `feedback` has died away.
int64_t FeedbackTail(int64_t delay, float feedback);

}  // namespace qv
