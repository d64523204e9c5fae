#pragma once
// Which objects have which events (themselves or through a parent), so the main loop
// visits only the objects that react.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

struct GameData;
class CEvent;
struct PreparedEvent;

using PreparedEvents = std::unordered_map<const CEvent*, PreparedEvent>;

// An object with an event, the object whose definition holds it and its compiled
// actions (nullptr when not prepared), looked up once when the index is built.
struct IndexedHandler {
  int32_t object = -1;
  int32_t found_in = -1;
  const PreparedEvent* prepared = nullptr;
};

// The event of `object` (or its nearest ancestor that has it); nullptr when none.
// For collisions the other object's ancestors are tried too. `found_in` receives the
// object whose definition held the event.
const CEvent* FindEvent(const GameData& data, int32_t object, int32_t kind, int32_t number, int32_t* found_in);
bool HasEvent(const GameData& data, int32_t object, int32_t kind, int32_t number);

class EventIndex {
 public:
  // With `prepared`, each handler points at its event's compiled actions (entries of
  // that map are never erased, only refilled, so the pointers stay good).
  void Build(const GameData& data, const PreparedEvents* prepared = nullptr);
  // Objects with event (kind, number) in increasing order; empty outside the indexed ranges.
  const std::vector<int32_t>& Objects(int32_t kind, int32_t number) const;
  // The same objects with where their event was found.
  const std::vector<IndexedHandler>& Handlers(int32_t kind, int32_t number) const;
  // The handler of `object` for event (kind, number); nullptr when it has none or the
  // number is not indexed.
  const IndexedHandler* HandlerOf(int32_t kind, int32_t number, int32_t object) const;
  // Goes up with every build: a pass that began before a rebuild sees it changed.
  uint64_t Version() const { return version_; }
  const std::vector<std::pair<int32_t, int32_t>>& CollisionPairs() const { return collision_pairs_; }

  // Numbers indexed per kind: keys run to 255, the rest as far as they are numbered.
  static int32_t IndexedNumbers(int32_t kind, int32_t trigger_count);

 private:
  std::vector<std::vector<std::vector<int32_t>>> lists_;  // [kind][number]
  std::vector<std::vector<std::vector<IndexedHandler>>> handlers_;  // [kind][number], as lists_
  uint64_t version_ = 0;
  std::vector<std::pair<int32_t, int32_t>> collision_pairs_;
};

}  // namespace qv
