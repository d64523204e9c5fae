#pragma once
// Creating, destroying and changing instances, with their events.
#include <cstdint>

namespace qv {

struct Game;
class CInstance;

// Lists a new instance in the current room with the next id; no event runs.
CInstance* AddInstance(Game& game, double x, double y, int32_t object);
// AddInstance plus the create event; reports a missing object. nullptr when none was made.
CInstance* CreateInstance(Game& game, double x, double y, int32_t object);
void DestroyInstance(Game& game, CInstance* inst);
// A missing object is reported even without an instance.
void ChangeInstance(Game& game, CInstance* inst, int32_t object, bool perform_events);
void SetSpriteChecked(Game& game, CInstance* inst, int32_t sprite);

}  // namespace qv
