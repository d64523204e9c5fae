#pragma once
// One live copy of an object in the current room.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "resources/event_kinds.h"
#include "script/script_instance.h"
#include "script/variable_list.h"

namespace qv {

struct GameData;
class CSprite;
class CInstance;

// Told when an instance's bounding box changes: the collision stage keeps its broad
// phase current through it while events move instances.
class BoxWatcher {
 public:
  virtual void BoxChanged(CInstance& inst) = 0;

 protected:
  ~BoxWatcher() = default;
};

class CInstance final : public ScriptInstance {
 public:
  static constexpr int kAlarmCount = kAlarmEventCount;
  static constexpr int32_t kNoBox = -100000;
  static constexpr int32_t kHostKind = 1;

  CInstance() : ScriptInstance(kHostKind, &locals) {}
  // The copies are whole instances of their own, naming their own lists.
  CInstance(const CInstance& other) : CInstance() { *this = other; }
  CInstance(CInstance&& other) noexcept : CInstance() { *this = std::move(other); }
  CInstance& operator=(const CInstance&) = default;
  CInstance& operator=(CInstance&&) noexcept = default;

  // ScriptInstance
  int32_t Id() const override { return id; }
  int32_t ObjectIndex() const override { return object_index; }
  CVariableList& Locals() override { return locals; }
  bool IsMarked() const override { return marked; }

  void Create(const GameData& data, int32_t new_id, double new_x, double new_y, int32_t object);
  // Copies every field, the variables included, but not the box watcher.
  void Assign(const CInstance& other);

  void SetObjectIndex(const GameData& data, int32_t object);
  void SetSpriteIndex(const GameData& data, int32_t sprite);
  void SetMaskIndex(const GameData& data, int32_t mask);
  void SetImageXScale(const GameData& data, double v);
  void SetImageYScale(const GameData& data, double v);
  void SetImageAngle(const GameData& data, double v);
  // Inline: the motion pass calls it for every instance, most of which stay where they are.
  void SetPosition(const GameData& data, double new_x, double new_y) {
    if (new_x == x && new_y == y) return;
    x = new_x;
    y = new_y;
    if (HasNoBoxAnywhere()) return;
    if (box_watcher) {
      ComputeBoundingBox(data);
      return;
    }
    box_stale_ = true;
    box_data_ = &data;
  }
  void SetDirection(double d);
  void SetSpeed(double s);
  void SetHspeed(double v);
  void SetVspeed(double v);
  // Sets both components and works out direction and speed from them.
  void SetSpeedComponents(double h, double v);
  void MotionAdd(double amount, double dir);
  int32_t GetAlarm(int32_t i) const { return i >= 0 && i < kAlarmCount ? alarm[size_t(i)] : -1; }
  void SetAlarm(int32_t i, int32_t v) {
    if (i >= 0 && i < kAlarmCount) alarm[size_t(i)] = v;
  }
  int32_t ImageNumber(const GameData& data) const;
  void SetPathPosition(double v);
  void SetPathPositionPrevious(double v) { path_positionprevious = std::clamp(v, 0.0, 1.0); }
  void ComputeBoundingBox(const GameData& data);
  // Neither sprite nor mask names a sprite: tests use the position instead of the box.
  bool Maskless(const GameData& data) const;
  // Asks for the lines an event's first reads land on (position and the variables'
  // list), ahead of the event. The variables' own line is another step, asked for once
  // this one has arrived.
  void PrefetchForEvent() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&locals);
  }
  // Neither sprite nor mask is set and the box says so: no position gives another box,
  // so moving needs no new one (nor tells a watcher anything).
  bool HasNoBoxAnywhere() const {
    return (sprite_index & mask_index) < 0 && box_left_ == kNoBox && box_top_ == kNoBox && box_right_ == kNoBox &&
           box_bottom_ == kNoBox;
  }
  // The bounding box. A move leaves it to be worked out when it is next asked for, from
  // the same fields it would have been worked out from then: anything else that changes
  // the box (sprite, mask, scale, angle, a sprite's own change, leaving the room) works
  // it out at once.
  int32_t BoxLeft() const { return FreshBox().box_left_; }
  int32_t BoxTop() const { return FreshBox().box_top_; }
  int32_t BoxRight() const { return FreshBox().box_right_; }
  int32_t BoxBottom() const { return FreshBox().box_bottom_; }
  const CInstance& FreshBox() const {
    if (box_stale_) ComputeBoxFields(*box_data_);
    return *this;
  }
  // A saved game's box, as it was saved.
  void RestoreBox(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    box_left_ = left, box_right_ = right, box_top_ = top, box_bottom_ = bottom;
    box_stale_ = false;
  }

  // What the passes over thousands of instances read each step comes first, in about
  // three cache lines (walks and position; motion and previous position; box,
  // animation, depth and the variables), so a pass touches few lines of each instance.
  int32_t id = 0;
  int32_t object_index = -1;
  int32_t sprite_index = -1;
  int32_t mask_index = -1;
  int32_t path_index = -1;
  bool marked = false;
  bool inactive = false;
  bool visible = true;
  bool solid = false;
  bool persistent = false;
  // Set while the destroy event runs, so a destroy inside it does not recurse.
  bool destroying = false;
  double x = 0, y = 0;

  double hspeed = 0, vspeed = 0;
  double xprevious = 0, yprevious = 0;
  double friction = 0;
  double gravity = 0;
  double path_position = 0;
  double path_positionprevious = 0;

 private:
  mutable int32_t box_left_ = kNoBox, box_top_ = kNoBox, box_right_ = kNoBox, box_bottom_ = kNoBox;
  mutable bool box_stale_ = false;
  const GameData* box_data_ = nullptr;  // of the move that left the box stale

 public:
  double image_index = 0;
  double image_speed = 1;
  double depth = 0;
  CVariableList locals;

  std::array<int32_t, kAlarmCount> alarm{};
  double image_xscale = 1;
  double image_yscale = 1;
  double image_angle = 0;
  double image_alpha = 1;
  int32_t image_blend = 16777215;
  double xstart = 0, ystart = 0;
  double direction = 0;
  double speed = 0;
  double gravity_direction = 270;
  double path_speed = 0;
  double path_scale = 1;
  double path_orientation = 0;
  int32_t path_endaction = 0;
  double path_xstart = 0, path_ystart = 0;
  int32_t timeline_index = -1;
  double timeline_position = 0;
  double timeline_speed = 1;
  bool timeline_running = false;
  bool timeline_loop = false;
  std::string creation_code;
  // Set only while the collision stage runs; the slot is the watcher's own number.
  BoxWatcher* box_watcher = nullptr;
  uint32_t box_watch_slot = 0;
  // The cosine and sine of the angle the box was last turned by, kept for the moves
  // that follow.
  mutable double box_angle = 0, box_cos = 1, box_sin = 0;

 private:
  void ComputeBoxFields(const GameData& data) const;
  void ComputeTurnedBox(const CSprite& mask) const;
  void MotionFromPolar();
  void MotionFromComponents();
};

// The direction of a motion by (h, v) in 0..360, as speed components give it; within
// 0.0001 of a whole degree counts as that degree, so 90-degree motion stays exact.
double MotionDirection(double h, double v);

// The game's instance behind a script instance; nullptr for any other kind.
inline CInstance* AsGameInstance(ScriptInstance& s) {
  return s.HostKind() == CInstance::kHostKind ? static_cast<CInstance*>(&s) : nullptr;
}

}  // namespace qv
