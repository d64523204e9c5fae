#pragma once
// Errors that reach the player: shown in the error window, logged to
// "game_errors.log" and possibly ending the game, as the game's settings say.
#include <string_view>

#include "script/script_engine.h"

namespace qv {

struct Game;

void ReportError(Game& game, std::string_view message, bool fatal);
// Adds the running event, action and object (or time line) before reporting.
void ReportRuntimeError(Game& game, std::string_view message, bool fatal);
std::string RuntimeErrorText(const Game& game, std::string_view message, bool fatal);

// Connects the script engine's reports (from built-in functions) to the game.
class GameErrorReporter final : public ErrorReporter {
 public:
  explicit GameErrorReporter(Game& game) : game_(game) {}
  void ReportError(std::string_view message, bool fatal) override { ReportRuntimeError(game_, message, fatal); }
  void ReportErrorWithoutContext(std::string_view message, bool fatal) override {
    qv::ReportError(game_, message, fatal);
  }

 private:
  Game& game_;
};

}  // namespace qv
