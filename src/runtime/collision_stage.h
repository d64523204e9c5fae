#pragma once
// The collision stage of a step: collision events for every pair of overlapping
// instances whose objects react to each other, with solid instances put back.

namespace qv {

struct Game;

// How the stage finds the pairs to test. The events and their order never depend on
// it; the choice exists so that tests can compare the two ways.
enum class BroadPhaseUse { kBySize, kAlways, kNever };

void CollisionEvents(Game& game, BroadPhaseUse use = BroadPhaseUse::kBySize);

}  // namespace qv
