#pragma once
// The debug window's actions, their shortcuts, and carrying them out.
#include <cstddef>

#include "platform/window_kit.h"

namespace qv {

struct Game;
class DebugSession;

enum class DebugAction {
  kNone,
  kRun,
  kPause,
  kStep,
  kStop,
  kRestart,
  kWatchAdd,
  kWatchDelete,
  kWatchChange,
  kWatchClear,
  kWatchLoad,
  kWatchSave,
  kExecute,
  kSpeed,
  kShowGlobal,
  kShowLocal,
  kShowInstances,
  kShowMessages,
};

// The action a key stands for in the debug window; kNone for any other key.
DebugAction DebugActionForKey(const KitKey& key);

// Carries out an action; `selected` is the watch picked in the list (none past its
// end). Actions that ask (expressions, code, speed, files) use the kit's dialogs.
void PerformDebugAction(Game& game, DebugSession& session, DebugAction action, size_t selected);

}  // namespace qv
