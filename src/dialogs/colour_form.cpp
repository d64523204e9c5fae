/*
 * Runs get_color's dialog in a fixed 340 by 330 window. Frame draws a colour picker bound to
 * colour_ with OK and Cancel, and Enter and Escape act as shortcuts. Answer takes a typed reply in
 * place of the window. Describe gives the call with its default, and AnswerTaken gives the chosen
 * colour or "cancel".
 */
#include "dialogs/colour_form.h"

#include "dialogs/integer_text.h"

namespace qv {

namespace {

constexpr KitColour kPanel = 0xF0F0F0;

}  // namespace

KitWindowSpec ColourForm::Arrange(KitMeasure& measure) {
  measure.LoadFont(KitFont());
  KitWindowSpec spec;
  spec.caption = "Color";
  spec.width = 340;
  spec.height = 330;
  return spec;
}

void ColourForm::Frame(KitFrame& frame) {
  for (const KitKey& key : frame.Keys()) {
    // Keys are read in order, so a later key in the same frame overwrites the outcome set by an
    // earlier one.
    if (key.key == 27) Close(false);
    if (key.key == 13) Close(true);
  }
  frame.Fill({0, 0, 340, 330}, kPanel);
  frame.ColourPicker(0, {12, 12, 316, 262}, colour_);
  KitButtonLook look;
  if (frame.Button(1, {156, 290, 80, 28}, "OK", look)) Close(true);
  if (frame.Button(2, {248, 290, 80, 28}, "Cancel", look)) Close(false);
}

void ColourForm::Answer(const std::optional<std::string>& answer) {
  std::optional<int32_t> colour = answer ? ParseIntegerText(*answer) : std::nullopt;
  // The reply must parse as an integer from 0 to 0xFFFFFF; any other reply, or none at all, closes
  // as cancelled.
  if (colour && *colour >= 0 && *colour <= 0xFFFFFF) {
    colour_ = KitColour(*colour);
    Close(true);
  } else {
    Close(false);
  }
}

std::string ColourForm::Describe() const { return "get_color " + std::to_string(default_); }

std::string ColourForm::AnswerTaken() const { return chosen_ ? std::to_string(colour_) : "cancel"; }

}  // namespace qv
