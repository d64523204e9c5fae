#pragma once
// Which objects have which events (themselves or through a parent), so the main loop
// visits only the objects that react.
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

struct GameData;
class CEvent;

// The event of `object` (or its nearest ancestor that has it); nullptr when none.
// For collisions the other object's ancestors are tried too. `found_in` receives the
// object whose definition held the event.
const CEvent* FindEvent(const GameData& data, int32_t object, int32_t kind, int32_t number, int32_t* found_in);
bool HasEvent(const GameData& data, int32_t object, int32_t kind, int32_t number);

class EventIndex {
 public:
  void Build(const GameData& data);
  // Objects with event (kind, number) in increasing order; empty outside the indexed ranges.
  const std::vector<int32_t>& Objects(int32_t kind, int32_t number) const;
  const std::vector<std::pair<int32_t, int32_t>>& CollisionPairs() const { return collision_pairs_; }

  // Numbers indexed per kind: keys run to 255, the rest as far as they are numbered.
  static int32_t IndexedNumbers(int32_t kind, int32_t trigger_count);

 private:
  std::vector<std::vector<std::vector<int32_t>>> lists_;  // [kind][number]
  std::vector<std::pair<int32_t, int32_t>> collision_pairs_;
};

}  // namespace qv
