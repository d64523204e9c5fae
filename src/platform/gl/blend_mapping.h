#pragma once
// The device's blend factors in terms every blend unit has. Two of the device's values
// have no counterpart as a single factor: "both source alpha" sets the source and the
// destination at once, so the pair is mapped together. A value the device does not know
// falls back to the device's defaults (source one, destination zero).
#include <cstdint>
#include <utility>

#include "platform/render_device.h"

namespace qv {

enum class GenericFactor {
  kZero, kOne, kSrcColour, kInvSrcColour, kSrcAlpha, kInvSrcAlpha,
  kDestAlpha, kInvDestAlpha, kDestColour, kInvDestColour, kSrcAlphaSat,
};

inline std::pair<GenericFactor, GenericFactor> MapBlendFactors(int32_t source, int32_t destination) {
  if (source == kBlendBothSrcAlpha) return {GenericFactor::kSrcAlpha, GenericFactor::kInvSrcAlpha};
  if (source == kBlendBothInvSrcAlpha) return {GenericFactor::kInvSrcAlpha, GenericFactor::kSrcAlpha};
  auto one = [](int32_t f, GenericFactor fallback) {
    if (f < kBlendZero || f > kBlendSrcAlphaSat) return fallback;
    return GenericFactor(f - kBlendZero);
  };
  return {one(source, GenericFactor::kOne), one(destination, GenericFactor::kZero)};
}

}  // namespace qv
