#pragma once
// The message window: text, up to three buttons numbered 1 to 3 (an empty caption hides
// its button) and, for input boxes, an input line. Its keys, layout and results.
#include <array>
#include <cstdint>
#include <string>

#include "dialogs/dialog_window.h"
#include "dialogs/message_look.h"

namespace qv {

class MessageForm final : public DialogWindow {
 public:
  // A message with buttons. `kind` names the dialog in notes; `title` is the window's
  // title where the look sets no caption.
  MessageForm(const MessageLook& look, std::string kind, std::string title, std::string text,
              std::array<std::string, 3> captions);
  // An input box: one button "OK" and the input line holding `default_text`.
  static MessageForm Input(const MessageLook& look, std::string kind, std::string title, std::string text,
                           const std::string& default_text);

  KitWindowSpec Arrange(KitMeasure& measure) override;
  void Frame(KitFrame& frame) override;
  bool Done() const override { return done_; }
  void Cancel() override { Close(0); }
  void Answer(const std::optional<std::string>& answer) override;
  std::string Describe() const override;
  std::string AnswerTaken() const override;

  // Keys as the window sees them before its widgets do.
  void KeyDown(int32_t key, bool alt);
  void Typed(char c);
  // A click on a button; hidden buttons take none.
  void Click(int button);
  bool ButtonVisible(int button) const { return button >= 1 && button <= 3 && !captions_[size_t(button - 1)].empty(); }

  // The button chosen, 0 when cancelled.
  int Result() const { return result_; }
  // The input line's text in Windows-1252 (characters it lacks dropped).
  std::string InputText() const;
  // As typed: UTF-8.
  void SetInputUtf8(std::string text) { input_utf8_ = std::move(text); }

  struct Layout {
    KitSize client;
    KitRect text, input;
    std::array<KitRect, 3> buttons;
  };
  const Layout& Placed() const { return layout_; }

 private:
  void Close(int result) {
    result_ = result;
    done_ = true;
  }
  void ChooseFirstVisible();

  const MessageLook& look_;
  std::string kind_, title_, text_;
  std::array<std::string, 3> captions_;
  bool input_visible_ = false;
  std::string input_utf8_;
  std::string default_text_;
  int result_ = 0;
  bool done_ = false;
  bool focus_input_ = true;
  KitFont text_font_, button_font_, input_font_;
  Layout layout_;
};

}  // namespace qv
