/*
 * Wraps the game's screen in a layer that passes every call on to the inner screen except
 * ShowGameInformation, which opens the game-information dialog. AddDialogsToScreen replaces
 * game.screen with this wrapper, which takes ownership of the previous screen. Forwarding
 * dereferences the inner screen without a check, so it must not be null.
 */
#include "runner/screen_with_dialogs.h"

#include <memory>

#include "dialogs/information_window.h"
#include "runtime/game.h"

namespace qv {

namespace {

class ScreenWithDialogs final : public Screen {
 public:
  explicit ScreenWithDialogs(std::unique_ptr<Screen> inner) : inner_(std::move(inner)) {}

  void SizeForRoom(Game& game) override { inner_->SizeForRoom(game); }
  void Draw(Game& game) override { inner_->Draw(game); }
  void Present(Game& game) override { inner_->Present(game); }
  void PrepareTransition(Game& game) override { inner_->PrepareTransition(game); }
  void RunTransition(Game& game) override { inner_->RunTransition(game); }
  void CancelTransition(Game& game) override { inner_->CancelTransition(game); }
  void TakeScreenshot(Game& game) override { inner_->TakeScreenshot(game); }
  void ToggleFullScreen(Game& game) override { inner_->ToggleFullScreen(game); }
  // The qv:: qualifier reaches the free function; unqualified, the name would find this member and
  // call itself.
  void ShowGameInformation(Game& game) override { qv::ShowGameInformation(game); }
  void UpdateMouse(Game& game) override { inner_->UpdateMouse(game); }

 private:
  std::unique_ptr<Screen> inner_;
};

}  // namespace

void AddDialogsToScreen(Game& game) {
  // Each call adds one more layer around whatever screen is current.
  game.screen = std::make_unique<ScreenWithDialogs>(std::move(game.screen));
}

}  // namespace qv
