/*
 * Answers collision queries for instances: one instance against another, a point, a rectangle, an
 * ellipse or a line, and place checks that move self for the length of the test. Every test first
 * compares bounding boxes. When precise, MaskMapping takes each room pixel of the overlap back
 * into the collision mask through the instance's rounded position, origin, scales and angle, and
 * reads the mask bit there. ClampPixel and PixelRange bound the pixel loops that AnyPixel walks.
 * Queries over a selector go through ForSelected: FirstSelected keeps the first match and
 * InstancePlace the last.
 */
#include "runtime/collision_tests.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "resources/game_data.h"
#include "runtime/game.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// Room pixels to mask pixels for one instance: the inverse of what ComputeBoundingBox
// does to the mask's corners.
class MaskMapping {
 public:
  // The sprite is picked the same way InstanceMask picks it, so `s` is non-null whenever `mask_`
  // is; with no mask the defaults stay and Hit is always false.
  MaskMapping(const GameData& data, const CInstance& inst) : mask_(InstanceMask(data, inst)) {
    if (!mask_) return;
    const CSprite* s = data.sprites.Get(inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index);
    // Only the position is rounded; origin and scales stay real, so a fractional x maps exactly as
    // the nearest whole x would.
    ix_ = RoundSaturate(inst.x);
    iy_ = RoundSaturate(inst.y);
    xo_ = s->origin_x;
    yo_ = s->origin_y;
    sx_ = inst.image_xscale;
    sy_ = inst.image_yscale;
    // A sprite scaled by 0 covers no pixel.
    if (sx_ == 0 || sy_ == 0) mask_ = nullptr;
    rotated_ = inst.image_angle != 0;
    if (rotated_) {
      // The angle is in degrees; sine and cosine are only needed for rotated instances.
      const double a = kPi * inst.image_angle / 180.0;
      cos_ = std::cos(a);
      sin_ = std::sin(a);
    }
  }

  bool HasPixels() const { return mask_ != nullptr; }

  // The mask pixel under room point (px, py) is set.
  bool Hit(double px, double py) const {
    if (!mask_) return false;
    const double dx = px - ix_, dy = py - iy_;
    double mx, my;
    if (!rotated_) {
      // Unrotated: offset from the rounded position, divided by the scale, floored, then shifted
      // by the origin. Example: x=10, origin 4, scale 2, px=13 gives dx=3, 1.5, floor 1, mx=5;
      // with scale -1 it gives floor(-3) and mx=1, mirrored.
      mx = xo_ + std::floor(sx_ == 1 ? dx : dx / sx_);
      my = yo_ + std::floor(sy_ == 1 ? dy : dy / sy_);
    } else {
      // Rotated: the offset is first turned by the angle, then divided by each scale, before
      // flooring.
      mx = xo_ + std::floor((dx * cos_ - dy * sin_) / sx_);
      my = yo_ + std::floor((dx * sin_ + dy * cos_) / sy_);
    }
    // Written so that NaN fails every comparison.
    if (!(mx >= 0 && mx < mask_->width && my >= 0 && my < mask_->height)) return false;
    return mask_->Bit(int32_t(mx), int32_t(my));
  }

 private:
  const TMask* mask_;
  int32_t ix_ = 0, iy_ = 0;
  double xo_ = 0, yo_ = 0, sx_ = 1, sy_ = 1, cos_ = 1, sin_ = 0;
  bool rotated_ = false;
};

// An inclusive range of pixels, clamped so that loops over it stay in 64 bits.
struct PixelRange {
  // Both ends are included; first > last is an empty range.
  int64_t first, last;
};

// Clamping before the cast keeps the conversion defined for huge or infinite reals and leaves room
// for the ++ of the pixel loops.
int64_t ClampPixel(double v) { return int64_t(std::clamp(v, -4e15, 4e15)); }

// Pixels of [lo, hi] of the box that a span of reals [from, to] touches.
PixelRange Clip(int32_t lo, int32_t hi, double from, double to) {
  // Example: box columns 10..20 and span 12.5..30 give pixels 12..20; a span wholly outside gives
  // first > last, so nothing is walked.
  return {std::max<int64_t>(lo, ClampPixel(std::floor(from))), std::min<int64_t>(hi, ClampPixel(std::floor(to)))};
}

// Calls `hit(px, py)` on each pixel of the ranges until it returns true.
template <class F>
bool AnyPixel(PixelRange xs, PixelRange ys, F hit) {
  // Columns outer, rows inner; the first hit ends both loops.
  for (int64_t px = xs.first; px <= xs.last; ++px)
    for (int64_t py = ys.first; py <= ys.last; ++py)
      if (hit(double(px), double(py))) return true;
  return false;
}

// Box edges are whole pixels, inclusive, so a real point is in when it lies in [left, right + 1):
// with right = 20, px = 20.9 is in and 21 is not.
bool InBox(const CInstance& inst, double px, double py) {
  return inst.BoxLeft() <= px && px < double(inst.BoxRight()) + 1 && inst.BoxTop() <= py &&
         py < double(inst.BoxBottom()) + 1;
}

// The rectangle's real edges against the box's pixel edges; corners may come in either order.
bool RectangleMeetsBox(const CInstance& inst, double x1, double y1, double x2, double y2) {
  return std::min(x1, x2) < double(inst.BoxRight()) + 1 && std::max(x1, x2) >= inst.BoxLeft() &&
         std::min(y1, y2) < double(inst.BoxBottom()) + 1 && std::max(y1, y2) >= inst.BoxTop();
}

// Moves self to (x, y) for the length of `test` and puts it back with SetPosition.
template <class F>
auto AtPlace(const GameData& data, CInstance& self, double x, double y, F test) {
  // Only x and y are saved; the restore goes through SetPosition again, as the move did.
  const double old_x = self.x, old_y = self.y;
  self.SetPosition(data, x, y);
  auto result = test();
  self.SetPosition(data, old_x, old_y);
  return result;
}

bool NothingCollides(Game& game, CInstance& self, double x, double y, bool solid_only) {
  return AtPlace(game.data, self, x, y, [&] {
    bool free = true;
    WalkAllInstances(game.runtime, [&](CInstance* other) {
      // Self is never counted, since CollidesWith is false for an instance against itself;
      // returning false at the first blocking instance ends the walk.
      if ((solid_only && !other->solid) || !CollidesWith(game.data, self, *other, true)) return true;
      free = false;
      return false;
    });
    return free;
  });
}

// The first instance of the selector, not self when `notme`, that passes `test`.
template <class F>
CInstance* FirstSelected(const RuntimeCall& rc, int32_t selector, bool notme, F test) {
  CInstance* found = nullptr;
  ForSelected(rc, selector, [&](CInstance* inst) {
    // Skipped or failing instances return true to keep the walk going; a match returns false to
    // stop it.
    if ((notme && inst == rc.self) || !test(*inst)) return true;
    found = inst;
    return false;
  });
  return found;
}

}  // namespace

const TMask* InstanceMask(const GameData& data, const CInstance& inst) {
  // An instance with a mask_index uses that sprite's masks; otherwise its own sprite's.
  const CSprite* s = data.sprites.Get(inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index);
  if (!s || s->images.empty() || s->masks.empty()) return nullptr;
  size_t image = 0;
  // Separate masks follow the shown image: floor(image_index) wrapped into the image count.
  // Example: 4 images, image_index -1.5 gives floor -2, fmod -2, plus 4, image 2. A non-finite
  // index uses image 0.
  if (s->separate_masks) {
    const double count = double(s->images.size());
    const double floored = std::floor(inst.image_index);
    double wrapped = std::isfinite(floored) ? std::fmod(floored, count) : 0;
    if (wrapped < 0) wrapped += count;
    image = size_t(wrapped);
  }
  // A sprite may have fewer masks than images, and then no mask is used.
  if (image >= s->masks.size()) return nullptr;
  const TMask& m = s->masks[image];
  // A mask whose bits cannot cover width × height is treated as absent, so Bit never reads past
  // them.
  if (m.width <= 0 || m.height <= 0 || m.bits.size() < size_t(m.width) * size_t(m.height)) return nullptr;
  return &m;
}

bool CollidesWith(const GameData& data, const CInstance& a, const CInstance& b, bool precise) {
  if (&a == &b || a.marked || b.marked) return false;
  // The right and bottom edges are widened in 64 bits so that +1 cannot overflow at the int32
  // limit.
  if (!(a.BoxLeft() < int64_t(b.BoxRight()) + 1 && b.BoxLeft() < int64_t(a.BoxRight()) + 1 &&
        a.BoxTop() < int64_t(b.BoxBottom()) + 1 && b.BoxTop() < int64_t(a.BoxBottom()) + 1))
    return false;
  if (!precise) return true;
  const MaskMapping ma(data, a), mb(data, b);
  if (!ma.HasPixels() || !mb.HasPixels()) return false;
  // The box test above guarantees this intersection is non-empty; only its pixels can be set in
  // both masks.
  const PixelRange xs{std::max(a.BoxLeft(), b.BoxLeft()), std::min(a.BoxRight(), b.BoxRight())};
  const PixelRange ys{std::max(a.BoxTop(), b.BoxTop()), std::min(a.BoxBottom(), b.BoxBottom())};
  return AnyPixel(xs, ys, [&](double px, double py) { return ma.Hit(px, py) && mb.Hit(px, py); });
}

bool ContainsPoint(const GameData& data, const CInstance& inst, double px, double py, bool precise) {
  if (inst.marked || !InBox(inst, px, py)) return false;
  // The precise test reads the mask at the real point itself, not at a pixel corner.
  return !precise || MaskMapping(data, inst).Hit(px, py);
}

bool OverlapsRectangle(const GameData& data, const CInstance& inst, double x1, double y1, double x2, double y2,
                       bool precise) {
  if (inst.marked || !RectangleMeetsBox(inst, x1, y1, x2, y2)) return false;
  if (!precise) return true;
  const MaskMapping m(data, inst);
  if (!m.HasPixels()) return false;
  // Only the rectangle's pixels inside the instance's box are scanned.
  return AnyPixel(Clip(inst.BoxLeft(), inst.BoxRight(), std::min(x1, x2), std::max(x1, x2)),
                  Clip(inst.BoxTop(), inst.BoxBottom(), std::min(y1, y2), std::max(y1, y2)),
                  [&](double px, double py) { return m.Hit(px, py); });
}

bool OverlapsEllipse(const GameData& data, const CInstance& inst, double x1, double y1, double x2, double y2,
                     bool precise) {
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  // With a side that rounds to zero, rx or ry would make the division below infinite or NaN, so
  // the rectangle test is used instead.
  if (RoundSaturate(right - left) == 0 || RoundSaturate(bottom - top) == 0)
    return OverlapsRectangle(data, inst, x1, y1, x2, y2, precise);
  if (inst.marked || !RectangleMeetsBox(inst, x1, y1, x2, y2)) return false;
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  const double rx = (right - left) / 2, ry = (bottom - top) / 2;
  auto inside = [&](double px, double py) {
    const double u = (px - cx) / rx, v = (py - cy) / ry;
    return u * u + v * v <= 1;
  };
  // Coarse contact: the centre's column or row passes through the box, or a box corner lies inside
  // the ellipse.
  const bool touches = (cx >= inst.BoxLeft() && cx <= inst.BoxRight()) ||
                       (cy >= inst.BoxTop() && cy <= inst.BoxBottom()) || inside(inst.BoxLeft(), inst.BoxTop()) ||
                       inside(inst.BoxRight(), inst.BoxTop()) || inside(inst.BoxLeft(), inst.BoxBottom()) ||
                       inside(inst.BoxRight(), inst.BoxBottom());
  if (!touches || !precise) return touches;
  const MaskMapping m(data, inst);
  if (!m.HasPixels()) return false;
  // Precise: a box pixel counts when its corner lies inside the ellipse and its mask bit is set.
  return AnyPixel(Clip(inst.BoxLeft(), inst.BoxRight(), left, right), Clip(inst.BoxTop(), inst.BoxBottom(), top, bottom),
                  [&](double px, double py) { return inside(px, py) && m.Hit(px, py); });
}

bool OverlapsLine(const GameData& data, const CInstance& inst, double x1, double y1, double x2, double y2,
                  bool precise) {
  if (inst.marked || !RectangleMeetsBox(inst, x1, y1, x2, y2)) return false;
  // Axis-aligned lines are tested as zero-width rectangles, which also keeps the slope below from
  // dividing by zero.
  if (x1 == x2 || y1 == y2) return OverlapsRectangle(data, inst, x1, y1, x2, y2, precise);
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
  const MaskMapping m(data, inst);
  // The mapping is built either way but read only when precise.
  if (precise && !m.HasPixels()) return false;
  // Walk the longer axis from its lower end; u is that axis, v the other.
  const bool along_x = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
  double u0 = along_x ? x1 : y1, v0 = along_x ? y1 : x1, u1 = along_x ? x2 : y2, v1 = along_x ? y2 : x2;
  if (u1 < u0) {
    std::swap(u0, u1);
    std::swap(v0, v1);
  }
  // Stepping along the longer axis keeps |slope| at most 1, so consecutive points are at most one
  // pixel apart on either axis.
  const double slope = (v1 - v0) / (u1 - u0);
  const double box_lo = along_x ? inst.BoxLeft() : inst.BoxTop();
  const double box_hi = along_x ? inst.BoxRight() : inst.BoxBottom();
  // Steps before the box or past it cannot hit; skipping them keeps long lines cheap.
  const int64_t first = std::max<int64_t>(0, ClampPixel(std::floor(box_lo - 1 - u0)));
  const int64_t last = std::min(ClampPixel(std::floor(u1 - u0)), ClampPixel(std::floor(box_hi + 1 - u0)));
  for (int64_t t = first; t <= last; ++t) {
    const double u = u0 + double(t), v = v0 + double(t) * slope;
    const double px = along_x ? u : v, py = along_x ? v : u;
    // Each step point must lie in the box and, when precise, on a set mask pixel.
    if (InBox(inst, px, py) && (!precise || m.Hit(px, py))) return true;
  }
  return false;
}

// Only solid instances block.
bool PlaceFree(Game& game, CInstance& self, double x, double y) { return NothingCollides(game, self, x, y, true); }

// Every instance blocks, solid or not.
bool PlaceEmpty(Game& game, CInstance& self, double x, double y) { return NothingCollides(game, self, x, y, false); }

CInstance* InstancePlace(const RuntimeCall& rc, CInstance& self, double x, double y, int32_t selector) {
  return AtPlace(rc.game.data, self, x, y, [&] {
    CInstance* last = nullptr;
    ForSelected(rc, selector, [&](CInstance* inst) {
      // The callback never stops the walk, so a later colliding instance replaces an earlier one
      // and the last is returned.
      if (CollidesWith(rc.game.data, self, *inst, true)) last = inst;
      return true;
    });
    return last;
  });
}

CInstance* CollisionPoint(const RuntimeCall& rc, double x, double y, int32_t selector, bool precise, bool notme) {
  return FirstSelected(rc, selector, notme,
                       [&](const CInstance& i) { return ContainsPoint(rc.game.data, i, x, y, precise); });
}

CInstance* CollisionRectangle(const RuntimeCall& rc, double x1, double y1, double x2, double y2, int32_t selector,
                              bool precise, bool notme) {
  return FirstSelected(rc, selector, notme, [&](const CInstance& i) {
    return OverlapsRectangle(rc.game.data, i, x1, y1, x2, y2, precise);
  });
}

CInstance* CollisionEllipse(const RuntimeCall& rc, double x1, double y1, double x2, double y2, int32_t selector,
                            bool precise, bool notme) {
  return FirstSelected(rc, selector, notme, [&](const CInstance& i) {
    return OverlapsEllipse(rc.game.data, i, x1, y1, x2, y2, precise);
  });
}

CInstance* CollisionLine(const RuntimeCall& rc, double x1, double y1, double x2, double y2, int32_t selector,
                         bool precise, bool notme) {
  return FirstSelected(rc, selector, notme,
                       [&](const CInstance& i) { return OverlapsLine(rc.game.data, i, x1, y1, x2, y2, precise); });
}

}  // namespace qv
