/*
 * Runs a dialog modally. When RunModal returns false, it hands the dialog the platform's next
 * queued answer and notes the exchange, marking "(default)" when there was no answer. The text
 * helpers turn game text, which has CR or CRLF line ends in Windows-1252, into UTF-8 with LF line
 * ends for the kit and for notes.
 */
#include "base/text_encoding.h"
#include "dialogs/dialog_window.h"
#include "platform/platform.h"
#include "runtime/game.h"

namespace qv {

void RunDialog(Game& game, DialogWindow& dialog) {
  Platform& platform = game.platform;
  if (!platform.RunModal(dialog)) {
    std::optional<std::string> answer = platform.NextAnswer();
    dialog.Answer(answer);
    platform.NoteDialog("dialog " + dialog.Describe() + " -> " + dialog.AnswerTaken() + (answer ? "" : " (default)"));
  }
  game.runtime.input.Clear();
}

std::string TextForKit(const std::string& text) {
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines += '\n';
      // A CRLF pair becomes a single LF: "a\r\nb" gives "a\nb". A lone CR also becomes an LF.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += text[i];
    }
  }
  return Windows1252ToUtf8(lines);
}

std::string QuotedForNote(const std::string& text) {
  std::string out = "\"";
  for (char c : TextForKit(text)) {
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

std::string ListForNote(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "|" : "") + TextForKit(items[i]);
  return out + "]";
}

}  // namespace qv
