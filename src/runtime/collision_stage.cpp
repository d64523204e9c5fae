#include "runtime/collision_stage.h"

#include <memory>
#include <vector>

#include "runtime/collision_grid.h"
#include "runtime/collision_tests.h"
#include "runtime/events.h"
#include "runtime/game.h"
#include "runtime/path_following.h"

namespace qv {

namespace {

// Below this many tests per pair of lists, testing every pair is cheaper than a grid.
constexpr size_t kGridMinimumWork = 4096;

// The grids of the object lists the stage has searched, kept for the whole stage.
class BroadPhase {
 public:
  explicit BroadPhase(RuntimeRoom& room) : room_(room), version_(room.ListsVersion()) {}

  // The grid over object list `object`, current with the list.
  CollisionGrid& For(int32_t object) {
    if (room_.ListsVersion() != version_) {
      // The lists were rebuilt: positions moved, so every grid starts again.
      grids_.clear();
      version_ = room_.ListsVersion();
    }
    if (grids_.size() <= size_t(object)) grids_.resize(size_t(object) + 1);
    std::unique_ptr<CollisionGrid>& grid = grids_[size_t(object)];
    if (!grid) {
      grid = std::make_unique<CollisionGrid>();
      grid->Build(room_.ObjectList(object));
    } else {
      grid->Sync(room_.ObjectList(object));
    }
    return *grid;
  }

 private:
  RuntimeRoom& room_;
  uint64_t version_;
  std::vector<std::unique_ptr<CollisionGrid>> grids_;  // by object; each stops watching when freed
};

void PutBack(const GameData& data, CInstance& inst) {
  inst.SetPosition(data, inst.xprevious, inst.yprevious);
  inst.SetPathPosition(inst.path_positionprevious);
}

void Collide(Game& game, CInstance& a, CInstance& b) {
  const GameData& data = game.data;
  if (a.solid || b.solid) {
    PutBack(data, a);
    PutBack(data, b);
  }
  PerformEvent(game, &a, &b, kEventCollision, b.object_index);
  PerformEvent(game, &b, &a, kEventCollision, a.object_index);
  if (game.runtime.ChangePending() || !(a.solid || b.solid)) return;
  PathStep(game, a);
  PathStep(game, b);
  a.SetPosition(data, a.x + a.hspeed, a.y + a.vspeed);
  b.SetPosition(data, b.x + b.hspeed, b.y + b.vspeed);
  if (CollidesWith(data, a, b, true)) {
    PutBack(data, a);
    PutBack(data, b);
  }
}

class Stage {
 public:
  Stage(Game& game, RuntimeRoom& room, BroadPhaseUse use) : game_(game), room_(room), broad_(room), use_(use) {}

  // Every unmarked a of list i against every b of list j (from a's own position when
  // i = j), in list order. Each walk visits at most the positions its list had when it
  // began, re-reading the list at each.
  void Pair(int32_t i, int32_t j) {
    const size_t bound_i = room_.ObjectList(i).size();
    for (size_t pa = 0; pa < bound_i; ++pa) {
      if (Stopped()) return;
      const std::vector<CInstance*>& list_i = room_.ObjectList(i);
      if (pa >= list_i.size()) return;
      CInstance* a = list_i[pa];
      // Precise tests need a mask on both sides; without one nothing can collide.
      if (a->marked || a->inactive || !InstanceMask(game_.data, *a)) continue;
      const size_t from = i == j ? pa : 0;
      if (!UseGrid(bound_i * room_.ObjectList(j).size())) {
        EveryB(*a, j, from);
      } else {
        GridB(*a, j, from);
      }
    }
  }

 private:
  bool UseGrid(size_t tests) const {
    return use_ == BroadPhaseUse::kAlways || (use_ == BroadPhaseUse::kBySize && tests >= kGridMinimumWork);
  }

  bool Stopped() const { return game_.runtime.ChangePending() || game_.runtime.current != &room_; }

  // The instance at position p of list j when it may still collide.
  CInstance* At(int32_t j, size_t p) const {
    const std::vector<CInstance*>& list = room_.ObjectList(j);
    if (p >= list.size()) return nullptr;
    CInstance* b = list[p];
    return b->marked || b->inactive ? nullptr : b;
  }

  void EveryB(CInstance& a, int32_t j, size_t from) {
    const size_t bound = room_.ObjectList(j).size();
    for (size_t p = from; p < bound; ++p) {
      if (Stopped() || a.marked) return;
      CInstance* b = At(j, p);
      if (b && CollidesWith(game_.data, a, *b, true)) Collide(game_, a, *b);
    }
  }

  // As EveryB, visiting only the positions the grid names; after any collision the
  // events may have moved anything, so the grid is asked again from the next position.
  void GridB(CInstance& a, int32_t j, size_t from) {
    const size_t bound = room_.ObjectList(j).size();
    size_t next = from;
    for (bool again = true; again;) {
      again = false;
      broad_.For(j).Query({a.BoxLeft(), a.BoxTop(), a.BoxRight(), a.BoxBottom()}, next, bound, candidates_);
      for (uint32_t p : candidates_) {
        if (Stopped() || a.marked) return;
        CInstance* b = At(j, p);
        if (!b || !CollidesWith(game_.data, a, *b, true)) continue;
        Collide(game_, a, *b);
        next = size_t(p) + 1;
        again = true;
        break;
      }
    }
  }

  Game& game_;
  RuntimeRoom& room_;
  BroadPhase broad_;
  BroadPhaseUse use_;
  std::vector<uint32_t> candidates_;
};

}  // namespace

void CollisionEvents(Game& game, BroadPhaseUse use) {
  RuntimeRoom* room = game.runtime.current;
  const auto& pairs = game.runtime.event_index.CollisionPairs();
  if (!room || pairs.empty()) return;  // most games: no broad phase to build each step
  Stage stage(game, *room, use);
  for (const auto& [i, j] : pairs) {
    if (game.runtime.ChangePending() || game.runtime.current != room) return;
    stage.Pair(i, j);
  }
}

}  // namespace qv
