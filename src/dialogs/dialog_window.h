#pragma once
// A dialog: a modal window of the kit that can also be answered without a screen, from
// the run's answer list, and tell in one line what it showed.
#include <optional>
#include <string>
#include <vector>

#include "platform/window_kit.h"

namespace qv {

struct Game;

class DialogWindow : public KitWindow {
 public:
  // Takes an answer from the list; nullopt (the list has run out) is the cancel result.
  virtual void Answer(const std::optional<std::string>& answer) = 0;
  // What the dialog shows: its kind, text and choices, for the line of a headless run.
  virtual std::string Describe() const = 0;
  // The result taken, as an answer line would give it.
  virtual std::string AnswerTaken() const = 0;
};

// Shows the dialog modally, or without a screen answers it from the list and notes it.
// Clears the game's input afterwards, so the key that closed it does not reach the game.
void RunDialog(Game& game, DialogWindow& dialog);

// Text for a note line: Windows-1252 made UTF-8, in quotes, line breaks as "\n".
std::string QuotedForNote(const std::string& text);
// Choices for a note line: "[a|b|c]".
std::string ListForNote(const std::vector<std::string>& items);
// Windows-1252 text made UTF-8 for the kit, each line break (CR, LF or CR LF) one "\n".
std::string TextForKit(const std::string& text);

}  // namespace qv
