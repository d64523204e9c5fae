#pragma once
// The debug window itself, "Debug Information": the stepping and watch buttons, the
// watch grid and the status line. It only records what was asked; the view carries the
// actions out after the frame, since they may open dialogs or run the game.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/debug_actions.h"
#include "platform/window_kit.h"

namespace qv {

class DebugSession;

class DebugForm final : public KitWindow {
 public:
  explicit DebugForm(const DebugSession& session) : session_(session) {}

  KitWindowSpec Arrange(KitMeasure& measure) override;
  void Frame(KitFrame& frame) override;
  bool Done() const override { return hidden_; }
  // The close box: a paused game is stopped; a running one goes on without the window.
  void Cancel() override { closed_ = true; }

  // Rows as the grid shows them: the header, a row per watch, the empty row that adds.
  std::vector<std::string> GridRows() const;
  // A row of the grid activated: the empty row adds a watch, a watch row changes it.
  void Activate(int row);
  void Press(DebugAction action) { actions_.push_back(action); }
  // The watch selected in the grid; past the watches when none is.
  size_t SelectedWatch() const { return selected_ > 0 ? size_t(selected_ - 1) : size_t(-1); }
  void Select(int row) { selected_ = row; }

  std::vector<DebugAction> TakeActions() { return std::move(actions_); }
  bool TakeClosed() {
    const bool closed = closed_;
    closed_ = false;
    return closed;
  }
  void Hide() { hidden_ = true; }

 private:
  const DebugSession& session_;
  std::vector<DebugAction> actions_;
  int selected_ = 1;
  bool closed_ = false, hidden_ = false;
};

}  // namespace qv
