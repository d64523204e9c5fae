/*
 * Draws the debug window each frame from kRows and the session's watches. Button presses and
 * shortcut keys are only queued in actions_, for the owner to drain with TakeActions. The grid is
 * rebuilt from GridRows every frame, and its picked row is kept in selected_. The status line
 * shows three of the session's texts.
 */
#include "dialogs/debug_form.h"

#include "dialogs/debug_session.h"
#include "dialogs/dialog_window.h"

namespace qv {

namespace {

constexpr float kWidth = 276, kHeight = 400;
constexpr float kRow = 24, kButtonHeight = 22, kStatusHeight = 18;

struct ButtonSpec {
  const char* caption;
  DebugAction action;
};

// The tool bar's buttons, then the menus' actions as rows of buttons.
constexpr ButtonSpec kRows[][5] = {
    {{"&Run", DebugAction::kRun},
     {"&Pause", DebugAction::kPause},
     {"&Step", DebugAction::kStep},
     {"R&estart", DebugAction::kRestart},
     {"Stop", DebugAction::kStop}},
    {{"&Add", DebugAction::kWatchAdd},
     {"C&hange", DebugAction::kWatchChange},
     {"&Delete", DebugAction::kWatchDelete},
     {"&Clear", DebugAction::kWatchClear}},
    {{"&Load ...", DebugAction::kWatchLoad},
     {"Sa&ve ...", DebugAction::kWatchSave},
     {"&Execute ...", DebugAction::kExecute},
     {"&Speed ...", DebugAction::kSpeed}},
    {{"&Global", DebugAction::kShowGlobal},
     {"&Local ...", DebugAction::kShowLocal},
     {"&Instances", DebugAction::kShowInstances},
     {"&Messages", DebugAction::kShowMessages}},
};

}  // namespace

KitWindowSpec DebugForm::Arrange(KitMeasure& measure) {
  measure.LoadFont(KitFont());
  KitWindowSpec spec;
  spec.caption = "Debug Information";
  spec.width = int32_t(kWidth);
  spec.height = int32_t(kHeight);
  spec.x = 0;
  spec.y = 0;
  return spec;
}

std::vector<std::string> DebugForm::GridRows() const {
  std::vector<std::string> rows{"Expression\tValue"};
  for (const DebugWatch& w : session_.Watches().Watches())
    rows.push_back(TextForKit(w.expression) + "\t" + TextForKit(w.value));
  rows.push_back("\t");
  return rows;
}

// Row 0 is the header, rows 1 to n are the watches and row n+1 is the empty row. For example, with
// 2 watches, row 3 adds a watch, while rows 1 and 2 change theirs.
void DebugForm::Activate(int row) {
  const int watches = int(session_.Watches().Watches().size());
  if (row == watches + 1) {
    Press(DebugAction::kWatchAdd);
  } else if (row >= 1 && row <= watches) {
    // selected_ is set before Press, so SelectedWatch already reports this row when the queued
    // action runs.
    selected_ = row;
    Press(DebugAction::kWatchChange);
  }
}

void DebugForm::Frame(KitFrame& frame) {
  for (const KitKey& key : frame.Keys()) {
    const DebugAction action = DebugActionForKey(key);
    if (action != DebugAction::kNone) Press(action);
  }
  const KitButtonLook look;
  // Button ids run on from 1 across all rows (1 to 17), so none repeats, and the grid uses 100.
  int id = 1;
  float y = 0;
  for (const auto& row : kRows) {
    int count = 0;
    while (count < 5 && row[count].caption) ++count;
    // Each row shares the full width evenly, less 2 for a gap: five buttons get 55.2 each and four
    // get 69.
    const float width = kWidth / float(count);
    for (int i = 0; i < count; ++i, ++id) {
      if (frame.Button(id, {float(i) * width, y, width - 2, kButtonHeight}, row[i].caption, look))
        Press(row[i].action);
    }
    y += kRow;
  }
  // The grid fills from below the last button row (y = 96) down to the status line at 382.
  const float grid_bottom = kHeight - kStatusHeight;
  const std::vector<std::string> rows = GridRows();
  int picked = selected_;
  if (frame.List(100, {0, y, kWidth, grid_bottom - y}, rows, picked)) Activate(picked);
  // A pick of 0 or below, such as the header, leaves the selection unchanged.
  if (picked > 0) selected_ = picked;
  const KitFont font;
  const DebugSession& s = session_;
  frame.Label({2, grid_bottom, 58, kStatusHeight}, s.FpsText(), font, 0, false);
  frame.Label({62, grid_bottom, 58, kStatusHeight}, s.InstanceCountText(), font, 0, false);
  frame.Label({122, grid_bottom, kWidth - 122, kStatusHeight}, s.MouseText(), font, 0, false);
}

}  // namespace qv
