/*
 * Creates, destroys and changes instances of the current room, running their create and destroy
 * events around the list work. AddInstance takes the next id from the runtime's counter and lists
 * the instance. CreateInstance and ChangeInstance build on AddInstance, checking the object first
 * and reporting a missing one as a non-fatal runtime error. Neither destroying nor changing takes
 * an instance out of the list here: both pass it to the runtime's MarkForRemoval.
 */
#include "runtime/instance_ops.h"

#include "runtime/error_report.h"
#include "runtime/events.h"
#include "runtime/game.h"

namespace qv {

CInstance* AddInstance(Game& game, double x, double y, int32_t object) {
  GameRuntime& rt = game.runtime;
  if (!rt.current) return nullptr;
  // The counter moves only once a room is known to be current, and before the room is asked, so
  // each listed instance gets the id one past the last one handed out.
  ++rt.last_instance_id;
  return rt.current->AddInstance(game.data, rt.last_instance_id, x, y, object);
}

CInstance* CreateInstance(Game& game, double x, double y, int32_t object) {
  if (!game.data.objects.Exists(object)) {
    ReportRuntimeError(game, "Creating instance for non-existing object: " + std::to_string(object), false);
    return nullptr;
  }
  CInstance* inst = AddInstance(game, x, y, object);
  // The create event runs with the new instance as both self and other, and only after the
  // instance is listed.
  if (inst) PerformEvent(game, inst, inst, kEventCreate, 0);
  return inst;
}

void DestroyInstance(Game& game, CInstance* inst) {
  // Destroying twice, or from inside its own destroy event, must not run the event again.
  if (!inst || inst->marked || inst->destroying) return;
  inst->destroying = true;
  PerformEvent(game, inst, inst, kEventDestroy, 0);
  inst->destroying = false;
  // Marked only after the event, so the destroy event still runs on an unmarked instance; the
  // early return above keeps a second call from repeating it.
  game.runtime.MarkForRemoval(*inst);
}

void ChangeInstance(Game& game, CInstance* inst, int32_t object, bool perform_events) {
  if (!game.data.objects.Exists(object)) {
    ReportRuntimeError(game, "Asking to change into non-existing object: " + std::to_string(object), false);
    return;
  }
  if (!inst) return;
  if (perform_events) PerformEvent(game, inst, inst, kEventDestroy, 0);
  // The replacement takes the old instance's position and a fresh id. It is then assigned from the
  // old instance, and SetObjectIndex makes the requested object stick after that copy.
  CInstance* changed = AddInstance(game, inst->x, inst->y, object);
  if (!changed) return;
  changed->Assign(*inst);
  changed->SetObjectIndex(game.data, object);
  game.runtime.MarkForRemoval(*inst);
  // Filed under the id it took only now that the instance it replaces is marked.
  game.runtime.current->IdChanged(changed);
  if (perform_events) PerformEvent(game, changed, changed, kEventCreate, 0);
}

void SetSpriteChecked(Game& game, CInstance* inst, int32_t sprite) {
  if (!game.data.sprites.Exists(sprite)) {
    ReportRuntimeError(game, "Setting instance to non-existing sprite: " + std::to_string(sprite), false);
    return;
  }
  inst->SetSpriteIndex(game.data, sprite);
}

}  // namespace qv
