#pragma once
// The run-time copy of a room: its definition's settings, its instances in the lists
// every pass walks, and its tiles.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/room.h"
#include "runtime/instance.h"
#include "runtime/instance_id_index.h"

namespace qv {

struct GameData;

class RuntimeRoom {
 public:
  RuntimeRoom(const GameData& data, int32_t index);

  int32_t index;
  std::string name;
  CRoom settings;  // caption, size, speed, colours, layers, views, tiles; instances unused

  // Creates and lists an instance (no event runs); the id counter lives in the caller.
  CInstance* AddInstance(const GameData& data, int32_t id, double x, double y, int32_t object);
  // Frees the marked instances and rebuilds the object lists when any went. `marks` is
  // the game's count of instances marked so far: while it stays the same, and no
  // instance came back from the inactive list or a saved game, none can be marked.
  void RemoveMarked(const GameData& data, uint64_t marks);
  // Moves instances between the active and inactive lists as their flags say.
  void ApplyActivation(const GameData& data);
  void RebuildLists(const GameData& data);
  // The lists built by walking the active instances at these positions (each once).
  void RebuildLists(const GameData& data, const std::vector<uint32_t>& order);
  // A room read from a saved game: these instances replace any it had.
  void RestoreInstances(const GameData& data, std::vector<std::unique_ptr<CInstance>> active,
                        std::vector<std::unique_ptr<CInstance>> inactive);
  // Stable sort by depth, highest first, when out of order. Only looked at when this
  // room's list changed or `depth_writes` (the game's count of depth writes) moved
  // since the last look: otherwise the order cannot have changed.
  void SortByDepth(uint64_t depth_writes);

  // Indexed access; nullptr out of range.
  CInstance* InstanceAt(size_t i) const { return i < instances_.size() ? instances_[i].get() : nullptr; }
  size_t InstanceCount() const { return instances_.size(); }
  const std::vector<std::unique_ptr<CInstance>>& Instances() const { return instances_; }
  CInstance* InactiveAt(size_t i) const { return i < inactive_.size() ? inactive_[i].get() : nullptr; }
  size_t InactiveCount() const { return inactive_.size(); }
  // Every pass reads these once per instance: inline, with the empty list out of range.
  const std::vector<CInstance*>& ObjectList(int32_t object) const { return ListOf(object_lists_, object); }
  const std::vector<CInstance*>& FamilyList(int32_t object) const { return ListOf(family_lists_, object); }
  // The first unmarked instance with this id, as a walk of the list would find it.
  CInstance* FindActive(int32_t id) const { return IdsUnique() ? by_id_.Find(id) : WalkFor(id); }
  // True while no two unmarked instances share an id: FindActive's answer is then the
  // only unmarked instance with its id.
  bool IdsUnique() const {
    if (!by_id_.Ready()) by_id_.Build(instances_);
    return by_id_.Unique();
  }
  // To be called when a listed instance's id changed (it was given another's state).
  void IdChanged(CInstance* inst) { by_id_.Refile(inst); }
  // Changes whenever the object and family lists are rebuilt (not when one is appended to).
  uint64_t ListsVersion() const { return lists_version_; }
  // Changes whenever the object and family lists themselves move (as more objects
  // come), so that a reference to one stays good while it holds still.
  uint64_t ListsMoved() const { return lists_moved_; }
  // True when no listed instance is marked or inactive: a walk of any list then visits
  // every entry, so counting or indexing one needs no walk. `marks` as for RemoveMarked.
  bool ListsAllLive(uint64_t marks) const {
    if (live_.marks != marks || live_.version != lists_version_ || live_.count != instances_.size())
      CheckAllLive(marks);
    return live_.all;
  }

 private:
  static const std::vector<CInstance*>& NoInstances();
  static const std::vector<CInstance*>& ListOf(const std::vector<std::vector<CInstance*>>& lists, int32_t object) {
    // Measured in bytes: counting the lists would divide by their size on every read.
    const size_t bytes = size_t(reinterpret_cast<const char*>(std::to_address(lists.cend())) -
                                reinterpret_cast<const char*>(lists.data()));
    if (size_t(static_cast<uint32_t>(object)) * sizeof(lists[0]) >= bytes) return NoInstances();
    return lists[size_t(object)];
  }
  // The family lists an object's instances go in (its own and its ancestors').
  struct AncestorChain {
    int32_t object = -1;
    std::vector<std::vector<CInstance*>*> lists;
  };
  void GrowLists(const GameData& data);
  void ListInstance(const GameData& data, CInstance* inst);
  void ListWithChain(const GameData& data, CInstance* inst, AncestorChain& chain);
  // What rebuilding the lists gives while they follow the instances' order: the marked
  // instances of these objects leave their lists, the rest stay as they are.
  void DropMarkedFromLists(const GameData& data, std::vector<int32_t>& objects);
  void CheckAllLive(uint64_t marks) const;
  CInstance* WalkFor(int32_t id) const;

  std::vector<std::unique_ptr<CInstance>> instances_;
  std::vector<std::unique_ptr<CInstance>> inactive_;
  std::vector<std::vector<CInstance*>> object_lists_;
  std::vector<std::vector<CInstance*>> family_lists_;
  uint64_t lists_version_ = 0;
  uint64_t lists_moved_ = 0;
  bool order_unsure_ = true;
  // Each list holds its instances in the order of instances_ (not so once sorted by depth).
  bool lists_follow_order_ = true;
  uint64_t depth_writes_seen_ = 0;
  static constexpr uint64_t kMarksUnseen = ~uint64_t{0};
  uint64_t marks_seen_ = kMarksUnseen;
  // What CheckAllLive found, and when: no flag can change while no instance is marked,
  // added or moved between the active and inactive lists (which rebuilds the lists).
  struct LiveCheck {
    uint64_t marks = kMarksUnseen;
    uint64_t version = 0;
    size_t count = 0;
    bool all = false;
  };
  mutable LiveCheck live_;
  // Built on the first lookup after instances left the list.
  mutable InstanceIdIndex by_id_;
};

// Calls `f` on each object from `object` up its parent chain (stops at a missing parent).
template <class F>
void ForEachAncestor(const GameData& data, int32_t object, F f);

}  // namespace qv

#include "resources/game_data.h"

namespace qv {

template <class F>
void ForEachAncestor(const GameData& data, int32_t object, F f) {
  // Parents form no cycle (checked when the game is read), but the depth is bounded anyway.
  for (int guard = 0; guard <= data.objects.Count() && data.objects.Exists(object); ++guard) {
    f(object);
    object = data.objects.Get(object)->parent;
  }
}

}  // namespace qv
