#pragma once
// One step of behaviour in an event: a call of a library function, a piece of code,
// or a control-flow marker (block, else, exit, repeat).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class CStream;

// What reading actions needs from the rest of the game.
struct ActionReadHooks {
  // Function id for a name, -1 when unknown. Empty: nothing resolves.
  std::function<int32_t(const std::string&)> resolve_function;
  // A message box raised while reading. May be empty.
  std::function<void(const std::string&)> show_message;
};

class CAction {
 public:
  static constexpr int32_t kVersion = 440;
  static constexpr int32_t kMaxArguments = 8;

  int32_t library_id = 0;
  int32_t action_id = 0;
  int32_t kind = 7;
  bool may_be_relative = false;
  bool is_question = false;
  bool has_applies_to = false;
  int32_t execution_type = 2;  // 0 nothing, 1 call function_name, 2 run code
  std::string function_name;
  std::string code;
  int32_t argument_count = 0;
  std::vector<int32_t> argument_kinds;       // at most kMaxArguments
  int32_t applies_to = -1;                   // -1 self, -2 other, else an object index
  bool relative = false;
  std::vector<std::string> argument_values;  // at most kMaxArguments
  bool is_not = false;                       // a question's result is negated

  int32_t function_id = -1;  // resolved from function_name when read

  // False on a wrong version or more than 8 (or fewer than 0) arguments, kinds or values.
  bool Read(CStream& s, const ActionReadHooks& hooks);
  void Write(CStream& s) const;

  bool operator==(const CAction&) const = default;
};

// The "execute code" action holding `code` as its one argument: what an event given as
// a piece of code (in a project or by event_add) stands for.
CAction CodeAction(const std::string& code);

}  // namespace qv
