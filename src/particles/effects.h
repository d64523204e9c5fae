#pragma once
// The twelve ready-made effects (explosion, ring, ellipse, firework, smoke, smoke up,
// star, spark, flare, cloud, rain, snow) in two systems of their own, one below
// everything (depth 100000) and one above (depth −100000).
#include <cstdint>

namespace qv {

struct Game;

inline constexpr int32_t kEffectKindCount = 12;

// Size 0 is small, 2 large, anything else medium. Kinds outside 0 … 11 do nothing.
void CreateEffect(Game& game, bool above, int32_t kind, double x, double y, int32_t size, int32_t colour);

}  // namespace qv
