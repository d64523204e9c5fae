#pragma once
// The game information window: the help text as rich text over the information's
// background colour, scrolled with the arrow and page keys; Escape closes it. Laid over
// the game window it takes the window's client area and has no frame.
#include <optional>
#include <string>

#include "dialogs/rich_text_layout.h"
#include "platform/window_kit.h"
#include "resources/game_information.h"

namespace qv {

class InformationForm final : public KitWindow {
 public:
  // `over_game`: the game window's client area when the text is laid over it.
  InformationForm(const GameInformation& info, const std::optional<KitRect>& over_game);

  KitWindowSpec Arrange(KitMeasure& measure) override;
  void Frame(KitFrame& frame) override;
  bool Done() const override { return done_; }
  void Cancel() override { done_ = true; }

  void Key(const KitKey& key);
  float Scroll() const { return scroll_; }
  // The line of a run without a screen: where it shows, its size and its text.
  std::string Describe() const;

 private:
  const GameInformation& info_;
  std::optional<KitRect> over_game_;
  RichDocument document_;
  RichLayout layout_;
  float width_ = 0, height_ = 0;
  float scroll_ = 0;
  bool done_ = false;
};

}  // namespace qv
