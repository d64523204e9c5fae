/*
 * A message box with up to three buttons and optionally an input line. Arrange loads the fonts and
 * computes the Layout from the text size, the button sizes and the look. Frame routes keys to
 * Typed and KeyDown before drawing. A click, a key or Answer ends the box through Close with a
 * button number, where 0 means cancel. The input is edited as UTF-8 and read back as Windows-1252
 * by InputText.
 */
#include "dialogs/message_form.h"

#include <algorithm>
#include <cctype>

#include "base/text_encoding.h"

namespace qv {

namespace {

constexpr float kMargin = 16;
constexpr float kGap = 12;
constexpr float kWrapWidth = 400;
constexpr KitColour kPlainBackground = 0x282828;

// Shortcut letters match in either case, and the key code is masked to its low byte: 'y' matches
// key 89.
bool SameLetter(char a, int32_t b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b & 255));
}

}  // namespace

MessageForm::MessageForm(const MessageLook& look, std::string kind, std::string title, std::string text,
                         std::array<std::string, 3> captions)
    : look_(look), kind_(std::move(kind)), title_(std::move(title)), text_(std::move(text)),
      captions_(std::move(captions)) {}

MessageForm MessageForm::Input(const MessageLook& look, std::string kind, std::string title, std::string text,
                               const std::string& default_text) {
  // Only the middle caption is given for the input form.
  MessageForm form(look, std::move(kind), std::move(title), std::move(text), {"", "OK", ""});
  form.input_visible_ = true;
  form.input_utf8_ = Windows1252ToUtf8(default_text);
  form.default_text_ = default_text;
  return form;
}

// Characters that Windows-1252 cannot hold are dropped.
std::string MessageForm::InputText() const { return Utf8ToWindows1252(input_utf8_, Unmappable::kDropped); }

// Buttons are tried in order 1 to 3, and the first visible one is chosen; with none visible,
// nothing closes.
void MessageForm::ChooseFirstVisible() {
  for (int b = 1; b <= 3; ++b)
    if (ButtonVisible(b)) return Close(b);
}

void MessageForm::Click(int button) {
  if (ButtonVisible(button)) Close(button);
}

void MessageForm::KeyDown(int32_t key, bool alt) {
  if (done_) return;
  if (key == 27) return Close(0);
  // Space stands for Enter only without an input line, where it would be typed instead.
  if (key == 13 || (key == 32 && !input_visible_)) return ChooseFirstVisible();
  // With Alt held, a key matching a caption's shortcut letter closes on that button, but not while
  // an input line is shown.
  if (!alt || input_visible_) return;
  for (int b = 1; b <= 3; ++b) {
    char shortcut = ShortcutOf(captions_[size_t(b - 1)]);
    if (shortcut && SameLetter(shortcut, key)) return Close(b);
  }
}

void MessageForm::Typed(char c) {
  // Plain typed letters also fire shortcuts when there is no input line.
  if (done_ || input_visible_) return;
  for (int b = 1; b <= 3; ++b) {
    char shortcut = ShortcutOf(captions_[size_t(b - 1)]);
    if (shortcut && SameLetter(shortcut, static_cast<unsigned char>(c))) return Close(b);
  }
}

KitWindowSpec MessageForm::Arrange(KitMeasure& measure) {
  text_font_ = KitFontOf(look_.text_font);
  button_font_ = KitFontOf(look_.button_font);
  input_font_ = KitFontOf(look_.input_font);
  measure.LoadFont(input_font_);
  // Text wraps at the look's width less both margins, or at 400 when no width is set; it is never
  // below 1.
  const float wrap = look_.width > 0 ? std::max(1.0f, float(look_.width) - 2 * kMargin) : kWrapWidth;
  const KitSize text = measure.TextSize(TextForKit(text_), text_font_, wrap);

  KitSize button{0, 0};
  int shown = 0;
  for (int b = 1; b <= 3; ++b) {
    if (!ButtonVisible(b)) continue;
    ++shown;
    // With button images, every button takes the first image's size, whatever its caption.
    if (!look_.button_images.empty()) {
      button = {float(look_.button_images[0].width), float(look_.button_images[0].height)};
      continue;
    }
    KitSize caption = measure.TextSize(CaptionShown(TextForKit(captions_[size_t(b - 1)])), button_font_);
    // Buttons are at least 80 by 26, or the widest caption plus 24 by its height plus 10.
    button.width = std::max({button.width, 80.0f, caption.width + 24});
    button.height = std::max({button.height, 26.0f, caption.height + 10});
  }
  // Two 80-wide buttons give 2 * 80 + 12 = 172.
  const float row_width = shown ? float(shown) * button.width + float(shown - 1) * kGap : 0;
  const float input_height = input_font_.pixels + 12;

  float content = std::max(text.width, row_width);
  if (input_visible_) content = std::max(content, 260.0f);
  Layout& l = layout_;
  // A width or height set in the look replaces the computed one, and a computed width is at least
  // 160.
  l.client.width = look_.width > 0 ? float(look_.width) : std::max(160.0f, content + 2 * kMargin);
  float height = kMargin + text.height + kMargin;
  if (input_visible_) height += kGap + input_height;
  if (shown) height += kGap + button.height;
  l.client.height = look_.height > 0 ? float(look_.height) : height;

  l.text = {kMargin, kMargin, l.client.width - 2 * kMargin, text.height};
  l.input = {kMargin, kMargin + text.height + kGap, l.client.width - 2 * kMargin, input_height};
  float x = (l.client.width - row_width) / 2;
  // The button row is centred and sits on the bottom margin.
  const float y = l.client.height - kMargin - button.height;
  for (int b = 1; b <= 3; ++b) {
    if (!ButtonVisible(b)) {
      l.buttons[size_t(b - 1)] = {};
      continue;
    }
    l.buttons[size_t(b - 1)] = {x, y, button.width, button.height};
    x += button.width + kGap;
  }

  KitWindowSpec spec;
  spec.caption = Windows1252ToUtf8(look_.caption.empty() ? title_ : look_.caption);
  spec.border = look_.show_caption;
  spec.x = look_.x;
  spec.y = look_.y;
  spec.width = int32_t(l.client.width + 0.5f);
  spec.height = int32_t(l.client.height + 0.5f);
  // Alpha is given as 0..255 and passed on as 0..1.
  spec.alpha = float(look_.alpha) / 255.0f;
  return spec;
}

void MessageForm::Frame(KitFrame& frame) {
  for (const KitKey& key : frame.Keys()) {
    if (key.key == 0) Typed(key.typed);
    else KeyDown(key.key, key.alt);
  }
  // Closed by a key: the input line must not take it too (Escape would undo the typing).
  if (done_) return;
  const Layout& l = layout_;
  const KitRect whole{0, 0, l.client.width, l.client.height};
  if (look_.background) frame.Picture(*look_.background, whole);
  else frame.Fill(whole, kPlainBackground);
  frame.Label(l.text, TextForKit(text_), text_font_, look_.text_font.colour, true);
  if (input_visible_) {
    frame.InputLine(0, l.input, input_utf8_, input_font_, look_.input_font.colour, look_.input_colour, focus_input_);
    // The input line takes the focus on the first frame only.
    focus_input_ = false;
  }
  KitButtonLook button;
  const std::vector<TBitmap32>& images = look_.button_images;
  if (!images.empty()) {
    // Normal, over and pressed images; with fewer images the last one is reused, so a single image
    // serves all three.
    button.normal = &images[0];
    button.over = &images[std::min<size_t>(1, images.size() - 1)];
    button.pressed = &images[std::min<size_t>(2, images.size() - 1)];
  }
  button.font = button_font_;
  button.text_colour = look_.button_font.colour;
  button.over_colour = look_.mouse_colour;
  for (int b = 1; b <= 3; ++b) {
    if (!ButtonVisible(b)) continue;
    if (frame.Button(b, l.buttons[size_t(b - 1)], TextForKit(captions_[size_t(b - 1)]), button)) Click(b);
  }
}

void MessageForm::Answer(const std::optional<std::string>& answer) {
  // No answer, or the word "cancel", closes with 0.
  if (!answer || *answer == "cancel") return Close(0);
  if (input_visible_) {
    // With an input line, the answer is taken as the UTF-8 text and the first visible button
    // closes the box.
    input_utf8_ = *answer;
    return ChooseFirstVisible();
  }
  const std::string& a = *answer;
  // Only "1" to "3" naming a visible button is taken; anything else cancels.
  if (a.size() == 1 && a[0] >= '1' && a[0] <= '3' && ButtonVisible(a[0] - '0')) return Close(a[0] - '0');
  Close(0);
}

std::string MessageForm::Describe() const {
  std::string line = kind_ + " " + QuotedForNote(text_);
  if (input_visible_) return line + " " + QuotedForNote(default_text_);
  return line + " " + ListForNote({captions_.begin(), captions_.end()});
}

std::string MessageForm::AnswerTaken() const {
  if (input_visible_) return QuotedForNote(InputText());
  // A result of 0 is reported as "cancel".
  return result_ ? std::to_string(result_) : "cancel";
}

}  // namespace qv
