/*
 * Draws the highscore table window and collects the name typed for a newly reached place. Arrange
 * builds the fonts that Frame measures and draws with, so it must run first. Frame passes each key
 * to Key, then paints the colour or picture, the ten rows and the hint. The name stays in
 * Windows-1252 in typed_ and is converted to UTF-8 only for display; Answer fills it when no
 * screen runs the window.
 */
#include "dialogs/highscore_form.h"

#include "base/text_encoding.h"
#include "dialogs/message_look.h"

namespace qv {

namespace {

constexpr int32_t kEscape = 27, kEnter = 13, kBackspace = 8;

// Place 1 starts at y 48 and each later place is 32 lower, so place 10 starts at 336, above the
// hint at 376.
float RowTop(int place) { return float(48 + 32 * (place - 1)); }

}  // namespace

HighscoreForm::HighscoreForm(const HighscoreLook& look, const HighscoreTable& table, int new_place,
                             const TBitmap32* background)
    : look_(look), table_(table), new_place_(new_place), background_(background) {}

KitWindowSpec HighscoreForm::Arrange(KitMeasure& measure) {
  font_ = KitFontOf(MessageFont{look_.font_name, look_.font_size, look_.other_colour, look_.font_style});
  hint_font_ = KitFontOf(MessageFont{"Arial", 8, look_.other_colour, 0});
  measure.LoadFont(font_);
  measure.LoadFont(hint_font_);
  KitWindowSpec spec;
  spec.caption = Windows1252ToUtf8(look_.caption);
  spec.border = look_.border;
  spec.width = 360;
  spec.height = 400;
  return spec;
}

std::string HighscoreForm::NameShown(int place) const {
  // The row being filled shows the text typed so far with a "|" as its caret, instead of the
  // stored name.
  if (place == new_place_) return typed_ + "|";
  return table_.Read(place).name;
}

void HighscoreForm::Frame(KitFrame& frame) {
  for (const KitKey& key : frame.Keys()) Key(key);
  frame.Fill({0, 0, 360, 400}, look_.back_colour);
  if (background_) frame.Picture(*background_, {0, 0, 360, 400});
  for (int place = 1; place <= kHighscorePlaces; ++place) {
    const KitColour colour = place == new_place_ ? look_.new_colour : look_.other_colour;
    const float y = RowTop(place);
    const std::string rank = std::to_string(place) + ".";
    const std::string score = std::to_string(table_.Read(place).score);
    const KitSize rank_size = frame.TextSize(rank, font_), score_size = frame.TextSize(score, font_);
    // The rank is right-aligned so that it ends at x 41; a 12-pixel-wide "1." starts at 29. The
    // score is right-aligned in the same way, ending at 337.
    frame.Label({8 + 33 - rank_size.width, y, rank_size.width, 25}, rank, font_, colour, false);
    frame.Label({48, y, 209, 25}, Windows1252ToUtf8(NameShown(place)), font_, colour, false);
    frame.Label({264 + 73 - score_size.width, y, score_size.width, 25}, score, font_, colour, false);
  }
  frame.Label({112, 376, 240, 20}, Windows1252ToUtf8(look_.escape), hint_font_, look_.other_colour, false);
}

void HighscoreForm::Key(const KitKey& key) {
  if (key.key == kEscape || key.key == kEnter) {
    done_ = true;
  } else if (new_place_ > 0 && key.key == kBackspace) {
    if (!typed_.empty()) typed_.pop_back();
  } else if (new_place_ > 0 && key.key == 0 && static_cast<unsigned char>(key.typed) >= 32) {
    typed_ += key.typed;
  }
}

void HighscoreForm::Answer(const std::optional<std::string>& answer) {
  // A missing answer leaves the name empty.
  typed_ = answer ? Utf8ToWindows1252(*answer) : std::string();
  done_ = true;
}

std::string HighscoreForm::Describe() const {
  std::string rows;
  for (int place = 1; place <= kHighscorePlaces; ++place) {
    const HighscoreEntry entry = table_.Read(place);
    // The new place's name is left blank here because AnswerTaken reports the typed name; rows are
    // joined by "|".
    rows += (place > 1 ? "|" : "") + TextForKit(place == new_place_ ? std::string() : entry.name) + " " +
            std::to_string(entry.score);
  }
  return "highscore_show [" + rows + "] new " + std::to_string(new_place_);
}

std::string HighscoreForm::AnswerTaken() const { return QuotedForNote(typed_); }

}  // namespace qv
