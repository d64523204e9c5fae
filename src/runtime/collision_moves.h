#pragma once
// Moves that go up to contact, out of contact or bounce off, and the changes of every
// instance under a point. "All" means every instance stops or bounces self, otherwise
// only solid ones do.
#include <cstdint>

namespace qv {

struct Game;
class CInstance;

// Step by step in direction `dir` (degrees) while the place ahead is free; at most
// Round(maxdist) steps, 1000 when maxdist is not positive. A self that starts in a
// collision stays.
void MoveContact(Game& game, CInstance& self, double dir, double maxdist, bool all);
// Step by step in direction `dir` until the place is free, at most as many steps.
void MoveOutside(Game& game, CInstance& self, double dir, double maxdist, bool all);
// Back to the previous position when in a collision, then a new direction or speed.
void Bounce(Game& game, CInstance& self, bool advanced, bool all);

// The instances of the instance list whose precise shape contains the point, taken
// before the first change, are destroyed or changed into `object`.
void PositionDestroy(Game& game, double x, double y);
void PositionChange(Game& game, double x, double y, int32_t object, bool perform_events);

}  // namespace qv
