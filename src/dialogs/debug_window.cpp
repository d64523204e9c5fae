/*
 * Puts the debug session on screen. OpenDebugWindow makes a session and a panel for its form, and
 * only on success installs the session, with a KitDebugView, as the game's debug monitor. Each
 * Serve refreshes the mouse text at most every 50 ms and serves the main panel. It then opens
 * panels for information windows the session added since, serves them, and finally handles
 * closing, form actions and save requests.
 */
#include "dialogs/debug_window.h"

#include <memory>
#include <vector>

#include "dialogs/debug_form.h"
#include "dialogs/debug_info_form.h"
#include "dialogs/debug_session.h"
#include "dialogs/dialog_window.h"
#include "dialogs/file_chooser.h"
#include "platform/host_files.h"
#include "platform/platform.h"
#include "platform/program_path.h"
#include "runtime/game.h"

namespace qv {

namespace {

constexpr int64_t kMouseMicros = 50000;

// The debug window and its text windows, each a panel of the kit.
class KitDebugView final : public DebugView {
 public:
  KitDebugView(DebugSession& session, std::unique_ptr<DebugForm> form, std::unique_ptr<KitPanel> panel)
      : session_(session), form_(std::move(form)), panel_(std::move(panel)) {}

  void Serve(Game& game) override {
    const int64_t now = game.platform.MicroTime();
    // The second test handles a clock that went backwards, which would otherwise delay the update
    // indefinitely.
    if (now - last_mouse_ >= kMouseMicros || now < last_mouse_) {
      session_.UpdateMouse(game);
      last_mouse_ = now;
    }
    panel_->Serve();
    OpenNewInfoWindows(game);
    for (Info& info : infos_) info.panel->Serve();
    // After the frames: actions may open dialogs, run code or end the game.
    if (form_->TakeClosed()) {
      // Closing a paused game's debug window stops the game; otherwise the window is only hidden.
      if (game.runtime.running && game.runtime.paused) session_.Stepping().Stop(game);
      else form_->Hide();
    }
    for (DebugAction action : form_->TakeActions()) PerformDebugAction(game, session_, action, form_->SelectedWatch());
    for (Info& info : infos_)
      if (info.form->TakeSaveRequest()) SaveText(game, info.form->Window().text);
  }

 private:
  struct Info {
    std::unique_ptr<DebugInfoForm> form;
    std::unique_ptr<KitPanel> panel;
  };

  void OpenNewInfoWindows(Game& game) {
    auto& windows = session_.InfoWindows();
    while (infos_.size() < windows.size()) {
      // Forms pair with windows by index, which works because the session only ever appends
      // windows. When a panel fails to open, the next Serve tries again.
      auto form = std::make_unique<DebugInfoForm>(windows[infos_.size()]);
      std::unique_ptr<KitPanel> panel = game.platform.OpenPanel(*form);
      if (!panel) return;
      infos_.push_back({std::move(form), std::move(panel)});
    }
  }

  static void SaveText(Game& game, const std::string& text) {
    FileChooser chooser("debug_information", ChooserMode::kSave, "Save As", "Text Files|*.txt|All Files|*.*", "",
                        WorkingDirectory());
    RunDialog(game, chooser);
    // An empty result means the dialog was cancelled, and nothing is written.
    if (!chooser.Result().empty()) HostWriteFileAtomically(chooser.Result(), text);
  }

  DebugSession& session_;
  std::unique_ptr<DebugForm> form_;
  std::unique_ptr<KitPanel> panel_;
  std::vector<Info> infos_;  // one per information window, in the session's order
  int64_t last_mouse_ = 0;
};

}  // namespace

void OpenDebugWindow(Game& game) {
  if (!game.debug_mode) return;
  auto session = std::make_unique<DebugSession>(game);
  auto form = std::make_unique<DebugForm>(*session);
  std::unique_ptr<KitPanel> panel = game.platform.OpenPanel(*form);
  // Without a panel the session is dropped here, its destructor removes the message sink, and the
  // game gets no monitor.
  if (!panel) return;
  session->SetView(std::make_unique<KitDebugView>(*session, std::move(form), std::move(panel)));
  game.debug_monitor = std::move(session);
}

}  // namespace qv
