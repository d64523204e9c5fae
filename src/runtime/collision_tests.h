#pragma once
// Whether an instance overlaps another instance, a point, a rectangle, an ellipse or a
// line: its bounding box first and, when precise, the set pixels of its collision mask
// under its position, scales and angle. Every test is false for a marked instance.
#include <cstdint>

namespace qv {

struct Game;
struct GameData;
struct RuntimeCall;
class CInstance;
class TMask;

// The mask sub-image the instance collides with; nullptr when it has none.
const TMask* InstanceMask(const GameData& data, const CInstance& inst);

// Different, unmarked instances whose boxes overlap; when precise, both need a mask and
// some pixel must be set in both.
bool CollidesWith(const GameData& data, const CInstance& a, const CInstance& b, bool precise);
bool ContainsPoint(const GameData& data, const CInstance& inst, double px, double py, bool precise);
// Rectangles, ellipses and lines are given by two corners (or ends) in any order.
bool OverlapsRectangle(const GameData& data, const CInstance& inst, double x1, double y1, double x2, double y2,
                       bool precise);
// The ellipse inscribed in the rectangle.
bool OverlapsEllipse(const GameData& data, const CInstance& inst, double x1, double y1, double x2, double y2,
                     bool precise);
bool OverlapsLine(const GameData& data, const CInstance& inst, double x1, double y1, double x2, double y2,
                  bool precise);

// Checks with self moved to (x, y) for the test and put back afterwards; always precise.
// No solid instance collides with self there.
bool PlaceFree(Game& game, CInstance& self, double x, double y);
// No instance at all collides with self there.
bool PlaceEmpty(Game& game, CInstance& self, double x, double y);
// The last instance the selector gives that collides with self at (x, y); nullptr when none.
CInstance* InstancePlace(const RuntimeCall& rc, CInstance& self, double x, double y, int32_t selector);
inline bool PlaceMeeting(const RuntimeCall& rc, CInstance& self, double x, double y, int32_t selector) {
  return InstancePlace(rc, self, x, y, selector) != nullptr;
}

// The first unmarked instance the selector gives (never the caller's self when `notme`)
// that overlaps the shape; nullptr when none.
CInstance* CollisionPoint(const RuntimeCall& rc, double x, double y, int32_t selector, bool precise, bool notme);
CInstance* CollisionRectangle(const RuntimeCall& rc, double x1, double y1, double x2, double y2, int32_t selector,
                              bool precise, bool notme);
CInstance* CollisionEllipse(const RuntimeCall& rc, double x1, double y1, double x2, double y2, int32_t selector,
                            bool precise, bool notme);
CInstance* CollisionLine(const RuntimeCall& rc, double x1, double y1, double x2, double y2, int32_t selector,
                         bool precise, bool notme);

}  // namespace qv
