#pragma once
// Action lists: preparing actions at load time and running them with blocks,
// questions, else, repeat, exit and applies-to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct Game;
class CInstance;
class CAction;
class CEvent;
struct PreparedAction;
struct PreparedEvent;

// A text PrepareAction compiles: the code an action runs (a variable or code action
// turned into code), or an argument compiled as an expression.
struct ActionCodeText {
  int32_t argument = -1;  // -1: the action's code
  std::string text;
};
// In the order PrepareAction compiles them.
std::vector<ActionCodeText> ActionCodeTexts(const CAction& stored);
// Compiles an action's code and arguments; false after reporting a compile error.
bool PrepareAction(Game& game, const CAction& stored, PreparedAction& prepared);
bool PrepareEvent(Game& game, const CEvent& event);
// Runs a prepared event's actions from the first.
void RunActionList(Game& game, CInstance* self, CInstance* other, const PreparedEvent& event);
// The same from action `first` on.
void RunActionListFrom(Game& game, CInstance* self, CInstance* other, const PreparedEvent& event, size_t first);
void ExecuteAction(Game& game, CInstance* self, CInstance* other, const PreparedAction& action);
bool EvaluateQuestion(Game& game, CInstance* self, CInstance* other, const PreparedAction& action);

}  // namespace qv
