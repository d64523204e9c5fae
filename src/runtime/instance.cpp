/*
 * Implements an instance's setters and keeps its derived state consistent. Setting sprite, mask,
 * scale or angle recomputes the bounding box at once. Direction and speed, and hspeed and vspeed,
 * are two views of one motion, and each setter recomputes the other pair. The box comes from the
 * mask sprite (or the sprite when the mask is negative): its bbox, origin and scales, turned when
 * the angle is non-zero. While a BoxWatcher is attached, ComputeBoundingBox compares the old and
 * new box and reports a change.
 */
#include "runtime/instance.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "resources/game_data.h"

namespace qv {

namespace {

// Within 0.0001 of an integer counts as that integer, so 90-degree motion stays exact.
double Snap(double v) {
  // Example: cos(90°) * 4 gives about 2.4e-16, which becomes exactly 0.
  double r = std::nearbyint(v);
  return std::fabs(v - r) < 0.0001 ? r : v;
}

}  // namespace

double MotionDirection(double h, double v) {
  double d;
  if (h == 0) {
    d = v > 0 ? 270 : v < 0 ? 90 : 0;
  } else {
    const double a = std::atan2(v, h) * 180.0 / kPi;
    // Screen y grows downward, so the angle is negated. h=1, v=-1 gives atan2 = -45, so 45; h=1,
    // v=1 gives 360 - 45 = 315.
    d = a > 0 ? 360 - a : -a;
  }
  d = Snap(d);
  // Wraps into [0, 360). Example: h=1, v=1e-6 gives about 359.99994, snapped to 360, wrapped to 0.
  // A non-finite result is passed through unchanged.
  return std::isfinite(d) ? d - 360.0 * std::floor(d / 360.0) : d;
}

// Assigning a default instance also clears any box watcher. SetObjectIndex computes the box at the
// default position, so it is computed again once x and y are set.
void CInstance::Create(const GameData& data, int32_t new_id, double new_x, double new_y, int32_t object) {
  *this = CInstance();
  SetObjectIndex(data, object);
  x = new_x;
  y = new_y;
  id = new_id;
  alarm.fill(-1);
  xstart = xprevious = x;
  ystart = yprevious = y;
  ComputeBoundingBox(data);
}

// Watcher and slot stay this object's own, so the collision stage never hears of this instance
// under the source's slot.
void CInstance::Assign(const CInstance& other) {
  if (this == &other) return;
  BoxWatcher* watcher = box_watcher;
  uint32_t slot = box_watch_slot;
  *this = other;
  box_watcher = watcher;
  box_watch_slot = slot;
}

void CInstance::SetObjectIndex(const GameData& data, int32_t object) {
  object_index = object;
  const CObject* o = data.objects.Get(object);
  // For an object that does not exist, only object_index changes; sprite, depth and flags keep
  // their values.
  if (!o) return;
  SetSpriteIndex(data, o->sprite);
  mask_index = o->mask;
  depth = o->depth;
  solid = o->solid;
  visible = o->visible;
  persistent = o->persistent;
  ComputeBoundingBox(data);
}

void CInstance::SetSpriteIndex(const GameData& data, int32_t sprite) {
  sprite_index = sprite;
  // Example: image_index 5.7 on a sprite with 3 images resets to 0.
  if (Floor(image_index) >= ImageNumber(data)) image_index = 0;
  ComputeBoundingBox(data);
}

void CInstance::SetMaskIndex(const GameData& data, int32_t mask) {
  // Equal values return early, so no box is recomputed and no watcher is told.
  if (mask == mask_index) return;
  mask_index = mask;
  ComputeBoundingBox(data);
}

void CInstance::SetImageXScale(const GameData& data, double v) {
  if (v == image_xscale) return;
  image_xscale = v;
  ComputeBoundingBox(data);
}

void CInstance::SetImageYScale(const GameData& data, double v) {
  if (v == image_yscale) return;
  image_yscale = v;
  ComputeBoundingBox(data);
}

void CInstance::SetImageAngle(const GameData& data, double v) {
  if (v == image_angle) return;
  image_angle = v;
  ComputeBoundingBox(data);
}

void CInstance::SetDirection(double d) {
  if (d == direction) return;
  // The comparison happens before wrapping: -90 is stored as 270, 450 as 90.
  direction = std::isfinite(d) ? d - 360.0 * std::floor(d / 360.0) : d;
  MotionFromPolar();
}

void CInstance::SetSpeed(double s) {
  if (s == speed) return;
  speed = s;
  MotionFromPolar();
}

void CInstance::SetHspeed(double v) {
  if (v == hspeed) return;
  hspeed = v;
  MotionFromComponents();
}

void CInstance::SetVspeed(double v) {
  if (v == vspeed) return;
  vspeed = v;
  MotionFromComponents();
}

void CInstance::SetSpeedComponents(double h, double v) {
  hspeed = h;
  vspeed = v;
  MotionFromComponents();
}

void CInstance::MotionAdd(double amount, double dir) {
  // Sine is subtracted because y grows downward. Example: from rest, MotionAdd(2, 90) gives vspeed
  // -2, direction 90, speed 2.
  SetSpeedComponents(hspeed + std::cos(dir * kPi / 180.0) * amount, vspeed - std::sin(dir * kPi / 180.0) * amount);
}

void CInstance::MotionFromPolar() {
  // Example: direction 90, speed 3 gives hspeed exactly 0 and vspeed -3.
  hspeed = Snap(std::cos(kPi * direction / 180.0) * speed);
  vspeed = Snap(-std::sin(kPi * direction / 180.0) * speed);
}

void CInstance::MotionFromComponents() {
  direction = MotionDirection(hspeed, vspeed);
  speed = Snap(std::sqrt(hspeed * hspeed + vspeed * vspeed));
}

int32_t CInstance::ImageNumber(const GameData& data) const {
  const CSprite* s = data.sprites.Get(sprite_index);
  return s ? int32_t(s->images.size()) : 0;
}

void CInstance::SetPathPosition(double v) { path_position = std::clamp(v, 0.0, 1.0); }

bool CInstance::Maskless(const GameData& data) const {
  return !data.sprites.Exists(sprite_index) && !data.sprites.Exists(mask_index);
}

void CInstance::ComputeBoundingBox(const GameData& data) {
  if (!box_watcher) {
    ComputeBoxFields(data);
    return;
  }
  // Brings a box left stale by an earlier move up to date first, so the comparison starts from the
  // box a reader would have seen.
  FreshBox();
  const int32_t l = box_left_, t = box_top_, r = box_right_, b = box_bottom_;
  ComputeBoxFields(data);
  if (l != box_left_ || t != box_top_ || r != box_right_ || b != box_bottom_) box_watcher->BoxChanged(*this);
}

void CInstance::ComputeBoxFields(const GameData& data) const {
  box_stale_ = false;
  const CSprite* m = data.sprites.Get(mask_index >= 0 ? mask_index : sprite_index);
  if (!m) {
    // All four at kNoBox is what HasNoBoxAnywhere looks for.
    box_left_ = box_top_ = box_right_ = box_bottom_ = kNoBox;
    return;
  }
  if (image_angle != 0) return ComputeTurnedBox(*m);
  const double l = m->bbox_left, t = m->bbox_top, r = m->bbox_right, b = m->bbox_bottom;
  const double xo = m->origin_x, yo = m->origin_y;
  box_left_ = RoundSaturate(x + (l - xo) * image_xscale);
  // Example: bbox 0..15, origin 8, x=100. Scale 1 gives 92..107. Scale -1 gives 108 and 91, which
  // are swapped to 91..108.
  box_right_ = RoundSaturate(x + (r - xo + 1) * image_xscale - 1);
  if (box_right_ < box_left_) std::swap(box_left_, box_right_);
  box_top_ = RoundSaturate(y + (t - yo) * image_yscale);
  box_bottom_ = RoundSaturate(y + (b - yo + 1) * image_yscale - 1);
  if (box_bottom_ < box_top_) std::swap(box_top_, box_bottom_);
}

void CInstance::ComputeTurnedBox(const CSprite& mask) const {
  const double l = mask.bbox_left, t = mask.bbox_top, r = mask.bbox_right, b = mask.bbox_bottom;
  const double xo = mask.origin_x, yo = mask.origin_y;
  // The corner offsets from the origin, before turning.
  const double x0 = (std::min(l, r) - xo) * image_xscale, x1 = (std::max(l, r) - xo + 1) * image_xscale - 1;
  const double y0 = (std::min(t, b) - yo) * image_yscale, y1 = (std::max(t, b) - yo + 1) * image_yscale - 1;
  if (image_angle != box_angle) {
    const double a = kPi * image_angle / 180.0;
    box_angle = image_angle;
    box_cos = std::cos(a);
    box_sin = std::sin(a);
  }
  const double c = box_cos, s = box_sin;
  // x' = x·c + y·s and y' = -x·s + y·c; taking each term's min or max separately gives the
  // extremes over the four corners. Example: at 90° with offsets -8..7, the box is x-8..x+7 by
  // y-7..y+8.
  box_left_ = RoundSaturate(x + std::min(x0 * c, x1 * c) + std::min(y0 * s, y1 * s));
  box_right_ = RoundSaturate(x + std::max(x0 * c, x1 * c) + std::max(y0 * s, y1 * s));
  box_top_ = RoundSaturate(y + std::min(-x0 * s, -x1 * s) + std::min(y0 * c, y1 * c));
  box_bottom_ = RoundSaturate(y + std::max(-x0 * s, -x1 * s) + std::max(y0 * c, y1 * c));
}

}  // namespace qv
