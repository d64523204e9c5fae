#pragma once
// The highscore table window: ten rows of place, name and score; the row just reached
// takes the name as it is typed. Escape or Enter closes it.
#include <optional>
#include <string>

#include "base/bitmap32.h"
#include "dialogs/dialog_window.h"
#include "dialogs/highscore_look.h"
#include "runtime/highscore_table.h"

namespace qv {

class HighscoreForm final : public DialogWindow {
 public:
  // `new_place` -1: nothing to type. `background` may be null.
  HighscoreForm(const HighscoreLook& look, const HighscoreTable& table, int new_place, const TBitmap32* background);

  KitWindowSpec Arrange(KitMeasure& measure) override;
  void Frame(KitFrame& frame) override;
  bool Done() const override { return done_; }
  void Cancel() override { done_ = true; }
  void Answer(const std::optional<std::string>& answer) override;
  std::string Describe() const override;
  std::string AnswerTaken() const override;

  void Key(const KitKey& key);
  // Windows-1252.
  const std::string& TypedName() const { return typed_; }
  // The text the row of `place` shows.
  std::string NameShown(int place) const;

 private:
  const HighscoreLook& look_;
  const HighscoreTable& table_;
  int new_place_;
  const TBitmap32* background_;
  std::string typed_;
  bool done_ = false;
  KitFont font_, hint_font_;
};

}  // namespace qv
