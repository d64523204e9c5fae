/*
 * Maps keys to debug actions through a fixed binding table, and carries the actions out. Stepping
 * actions go straight to the session's DebugStepping. Execute, speed and show-local first prompt
 * through an input MessageForm. Every watch action falls through to Watches, which edits the
 * session's watch list and may read or write a text file picked with FileChooser. Apart from
 * saving or a cancelled load, it then asks the session to update.
 */
#include "dialogs/debug_actions.h"

#include <optional>
#include <string>

#include "dialogs/debug_session.h"
#include "dialogs/dialog_state.h"
#include "dialogs/file_chooser.h"
#include "dialogs/message_form.h"
#include "platform/host_files.h"
#include "platform/program_path.h"
#include "runtime/game.h"

namespace qv {

namespace {

constexpr int32_t kDeleteKey = 46, kF4 = 115;
constexpr const char* kTextFiles = "Text Files|*.txt|All Files|*.*";

struct KeyBinding {
  int32_t key;
  bool ctrl, alt;
  DebugAction action;
};

// A binding matches only when both ctrl and alt equal the key's state exactly, so Ctrl+Alt+S steps
// while Ctrl+S saves the watches.
constexpr KeyBinding kBindings[] = {
    {'R', true, true, DebugAction::kRun},       {'P', true, true, DebugAction::kPause},
    {'S', true, true, DebugAction::kStep},      {kF4, false, true, DebugAction::kStop},
    {'N', true, true, DebugAction::kRestart},   {'A', true, false, DebugAction::kWatchAdd},
    {kDeleteKey, false, false, DebugAction::kWatchDelete}, {'H', true, false, DebugAction::kWatchChange},
    {'C', true, false, DebugAction::kWatchClear}, {'L', true, false, DebugAction::kWatchLoad},
    {'S', true, false, DebugAction::kWatchSave}, {'E', true, false, DebugAction::kExecute},
};

// The text typed into an input box, or nullopt when it was cancelled.
std::optional<std::string> Ask(Game& game, const char* caption, const char* prompt, const std::string& start) {
  MessageForm form = MessageForm::Input(DialogsOf(game).message, "debug", caption, prompt, start);
  RunDialog(game, form);
  // Only result 1 counts as confirmed; any other result is a cancel.
  if (form.Result() != 1) return std::nullopt;
  return form.InputText();
}

std::string ChooseFile(Game& game, ChooserMode mode) {
  FileChooser chooser("debug_watches", mode, mode == ChooserMode::kOpen ? "Open" : "Save As", kTextFiles, "",
                      WorkingDirectory());
  RunDialog(game, chooser);
  std::string file = chooser.Result();
  // The default extension, for a name typed without one.
  if (!file.empty() && file.find('.', file.find_last_of('/') + 1) == std::string::npos) file += ".txt";
  return file;
}

void Watches(Game& game, DebugSession& session, DebugAction action, size_t selected) {
  DebugWatchList& watches = session.Watches();
  // A selection past the end, such as size_t(-1) from the form, means no watch; only Change is
  // guarded by it here.
  const bool on_watch = selected < watches.Watches().size();
  if (action == DebugAction::kWatchAdd) {
    if (auto text = Ask(game, "Provide an expression.", "Please type in the expression", "")) watches.Add(*text);
  } else if (action == DebugAction::kWatchChange && on_watch) {
    const std::string now = watches.Watches()[selected].expression;
    if (auto text = Ask(game, "Provide an expression.", "Please type in the expression", now))
      watches.Change(selected, *text);
  } else if (action == DebugAction::kWatchDelete) {
    watches.Delete(selected);
  } else if (action == DebugAction::kWatchClear) {
    watches.Clear();
  } else if (action == DebugAction::kWatchLoad) {
    const std::string file = ChooseFile(game, ChooserMode::kOpen);
    if (file.empty()) return;
    // A file that cannot be read leaves the list as it was, but the session is still updated.
    if (std::optional<std::string> text = HostReadFile(file)) watches.AddLines(*text);
  } else if (action == DebugAction::kWatchSave) {
    const std::string file = ChooseFile(game, ChooserMode::kSave);
    if (!file.empty()) HostWriteFileAtomically(file, watches.Lines());
    // Saving does not change the list, so the update is skipped.
    return;
  }
  session.Update(game);
}

}  // namespace

DebugAction DebugActionForKey(const KitKey& key) {
  // Key 0 means no key and never reaches the table.
  if (key.key == 0) return DebugAction::kNone;
  for (const KeyBinding& b : kBindings)
    if (b.key == key.key && b.ctrl == key.ctrl && b.alt == key.alt) return b.action;
  return DebugAction::kNone;
}

void PerformDebugAction(Game& game, DebugSession& session, DebugAction action, size_t selected) {
  DebugStepping& stepping = session.Stepping();
  switch (action) {
    case DebugAction::kNone: return;
    case DebugAction::kRun: stepping.Run(game); return;
    case DebugAction::kPause: stepping.Pause(game); return;
    case DebugAction::kStep: stepping.Step(game); return;
    case DebugAction::kStop: stepping.Stop(game); return;
    case DebugAction::kRestart: stepping.Restart(game); return;
    case DebugAction::kExecute:
      if (auto code = Ask(game, "Execute some code.", "Please type in the code", session.RememberedCode()))
        session.ExecuteCode(game, *code);
      return;
    case DebugAction::kSpeed: {
      // With no current room, the prompt starts at 0.
      const int32_t speed = game.runtime.current ? game.runtime.current->settings.speed : 0;
      if (auto text = Ask(game, "Changing Game Speed.", "Please provide the new speed", std::to_string(speed)))
        session.SetSpeed(game, *text);
      return;
    }
    case DebugAction::kShowGlobal: session.Show(game, DebugInfoWindow::Kind::kGlobals); return;
    case DebugAction::kShowInstances: session.Show(game, DebugInfoWindow::Kind::kInstances); return;
    case DebugAction::kShowMessages: session.Show(game, DebugInfoWindow::Kind::kMessages); return;
    case DebugAction::kShowLocal:
      if (auto which = Ask(game, "Showing Local Variables.", "Please provide the instance id or object name.", ""))
        session.ShowLocals(game, *which);
      return;
    // The six watch actions are the only enum values not handled above.
    default: Watches(game, session, action, selected); return;
  }
}

}  // namespace qv
