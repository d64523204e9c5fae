/*
 * Prepares the stored action lists of events and runs them. Preparation compiles each action's
 * code and expression arguments once, turns constant expressions into values, and stores the
 * result in runtime.prepared_events, keyed by the stored event. ListRunner walks a prepared list
 * through blocks, questions with else, repeats and exits. It returns the index of the next action,
 * or kStop to end the list, and a pending change in the runtime stops the walk at any step. Each
 * action either calls a function (built-in, script or extension) or runs code with its arguments
 * placed in the argument slots.
 */
#include "runtime/actions.h"

#include <array>

#include "resources/action.h"
#include "resources/event.h"
#include "runtime/error_report.h"
#include "runtime/game.h"
#include "runtime/instance_walks.h"
#include "runtime/prepared_action.h"
#include "script/ccode.h"

namespace qv {

namespace {

// These values match the stored action kinds. PrepareAction turns kVariable and kCode into kNormal
// actions that run compiled code.
enum ActionKind { kNormal = 0, kBeginBlock = 1, kEndBlock = 2, kElse = 3, kExit = 4, kRepeat = 5, kVariable = 6, kCode = 7 };
// For kEither, the first character of the text decides the kind; see ActionCodeTexts.
enum ArgumentKind { kExpression = 0, kString = 1, kEither = 2, kFontString = 15 };

// A sentinel that Run, Skip and the list walk return instead of a next index. Every caller checks
// for it and stops.
constexpr size_t kStop = 10000000;
// Blocks nest through recursion; a damaged game cannot nest deeper than this.
constexpr int kMaxNesting = 2000;

// On failure the prefix and the script engine's message are reported, joined by a carriage return.
// The null result makes preparation fail.
std::shared_ptr<CCode> CompileOrReport(Game& game, const std::string& text, bool expression, const std::string& prefix) {
  auto code = std::make_shared<CCode>(text, expression);
  if (code->Compile(game.script)) return code;
  ReportError(game, prefix + "\r" + game.script.Errors().Message(), true);
  return nullptr;
}

// Runs one action list for one self/other pair.
class ListRunner {
 public:
  ListRunner(Game& game, CInstance* self, CInstance* other, const PreparedEvent& event)
      : game_(game), self_(self), other_(other), actions_(event.actions) {}

  // Returns the index just after the construct that starts at i. A block, question or repeat
  // covers more than one action.
  size_t Run(size_t i) {
    if (Stopped() || i >= actions_.size()) return kStop;
    const PreparedAction& a = actions_[i];
    if (a.kind == kBeginBlock) return RunBlock(i);
    if (a.kind == kRepeat) return RunRepeat(i);
    if (a.is_question) return RunQuestion(i);
    return RunSimple(i);
  }

 private:
  struct Depth {
    // Counts one level on construction and gives it back when the scope ends, so every return path
    // restores the depth.
    explicit Depth(int& d) : d_(++d) {}
    ~Depth() { --d_; }
    int& d_;
  };

  bool Stopped() const { return game_.runtime.ChangePending(); }

  size_t RunBlock(size_t i) {
    Depth depth(depth_);
    // The check follows the increment, so the 2001st nested level stops the list.
    if (depth_ > kMaxNesting) return kStop;
    size_t j = i + 1;
    // Nested blocks consume their own end, because RunBlock returns the index past it. A block
    // with no end runs to the end of the list and returns size plus 1, which ends the caller's
    // walk.
    while (j < actions_.size() && actions_[j].kind != kEndBlock) {
      j = Run(j);
      if (j == kStop) return kStop;
    }
    return Stopped() ? kStop : j + 1;
  }

  size_t RunSimple(size_t i) {
    // Records the action being run in runtime.event.action.
    game_.runtime.event.action = int32_t(i);
    const PreparedAction& a = actions_[i];
    // Exit ends the whole list, not just the block, because kStop passes up through every caller.
    if (a.kind == kExit) return kStop;
    // With no target, or self, the action runs for self. For other, the roles swap so that self
    // becomes its other. For an object, it runs for each instance of its family, with this list's
    // other.
    if (!a.has_applies_to || a.applies_to == sel::kSelf) {
      ExecuteAction(game_, self_, other_, a);
    } else if (a.applies_to == sel::kOther) {
      ExecuteAction(game_, other_, self_, a);
    } else {
      ForFamily(a.applies_to, [&](CInstance* inst) {
        ExecuteAction(game_, inst, other_, a);
        // Returning true keeps the walk going over the remaining instances.
        return true;
      });
    }
    return Stopped() ? kStop : i + 1;
  }

  size_t RunQuestion(size_t i) {
    Depth depth(depth_);
    if (depth_ > kMaxNesting) return kStop;
    game_.runtime.event.action = int32_t(i);
    const PreparedAction& a = actions_[i];
    bool result;
    if (!a.has_applies_to || a.applies_to == sel::kSelf) {
      result = EvaluateQuestion(game_, self_, other_, a);
    } else if (a.applies_to == sel::kOther) {
      result = EvaluateQuestion(game_, other_, self_, a);
    } else {
      result = true;  // an object without instances answers yes
      ForFamily(a.applies_to, [&](CInstance* inst) {
        if (!EvaluateQuestion(game_, inst, other_, a)) result = false;
        // The walk stops at the first no, so the answer is the AND over the instances.
        return result;
      });
    }
    if (Stopped()) return kStop;
    // Yes runs the next action, and no skips it; a following else takes the other branch. For
    // question, A, else, B: a yes runs A, lands on else and skips B, and a no skips A and runs B.
    size_t next = result ? Run(i + 1) : Skip(i + 1);
    if (next < actions_.size() && actions_[next].kind == kElse) next = result ? Skip(next + 1) : Run(next + 1);
    return next;
  }

  size_t RunRepeat(size_t i) {
    Depth depth(depth_);
    if (depth_ > kMaxNesting) return kStop;
    game_.runtime.event.action = int32_t(i);
    const PreparedArgument& count_arg = actions_[i].arguments[0];
    // The count is the constant or, for a non-constant argument, its code evaluated for self and
    // other.
    RValue count = count_arg.constant;
    if (!count_arg.is_constant && count_arg.code) game_.script.ExecuteForValue(*self_, *other_, *count_arg.code, count);
    int64_t times = 0;
    // times stays 0 when the count is not a real or TryRoundToInt64 fails, so the repeated action
    // is only skipped.
    if (count.IsReal()) TryRoundToInt64(count.Real(), times);
    for (int64_t n = 0; n < times; ++n) {
      if (Run(i + 1) == kStop || Stopped()) return kStop;
    }
    // After the repetitions, Skip finds the index past the repeated action, which may be a whole
    // block.
    return Skip(i + 1);
  }

  // Mirrors Run without executing anything. A block skips to past its end, while a question or a
  // repeat skips itself and the action it governs.
  size_t Skip(size_t i) {
    if (i >= actions_.size()) return kStop;
    Depth depth(depth_);
    if (depth_ > kMaxNesting) return kStop;
    const PreparedAction& a = actions_[i];
    if (a.kind == kBeginBlock) {
      size_t j = i + 1;
      while (j < actions_.size() && actions_[j].kind != kEndBlock) {
        j = Skip(j);
        if (j == kStop) return kStop;
      }
      return j + 1;
    }
    if (a.is_question || a.kind == kRepeat) return Skip(i + 1);
    return i + 1;
  }

  // Visits the unmarked instances of an object's family; `f` returns false to stop.
  template <class F>
  void ForFamily(int32_t object, F f) {
    // An object id that does not exist visits no instances.
    if (!game_.data.objects.Exists(object)) return;
    // Stopped is checked before each instance, so a pending change ends the walk.
    WalkInstances<InstanceList::kFamily>(game_.runtime, object, [&](CInstance* inst) { return !Stopped() && f(inst); });
  }

  Game& game_;
  CInstance* self_;
  CInstance* other_;
  const std::vector<PreparedAction>& actions_;
  int depth_ = 0;
};

// Evaluates the arguments into `out` (constants copied, expressions run).
void EvaluateArguments(Game& game, CInstance* self, CInstance* other, const PreparedAction& a, RValue* out) {
  // At most eight arguments are evaluated, even into CallActionFunction's 16-slot array. Later
  // slots keep their default values.
  for (int32_t i = 0; i < a.argument_count && i < 8; ++i) {
    const PreparedArgument& arg = a.arguments[size_t(i)];
    // Arguments left without code, such as string arguments, pass their stored constant.
    if (arg.is_constant || !arg.code) {
      out[i] = arg.constant;
    } else {
      game.script.ExecuteForValue(*self, *other, *arg.code, out[i]);
    }
  }
}

// Calls a function with the action's arguments; `result` receives its value.
void CallActionFunction(Game& game, CInstance* self, CInstance* other, const PreparedAction& a, RValue& result) {
  ScriptEngine& engine = game.script;
  std::array<RValue, 16> args;
  EvaluateArguments(game, self, other, a, args.data());
  int32_t id = a.function_id;
  // Ids at or above kFirstExtensionFunctionId go to extensions, with that base taken off. Next,
  // ids at or above kFirstScriptFunctionId go to scripts. Only ids the function registry accepts
  // go to built-ins; any other id does nothing.
  if (id >= kFirstExtensionFunctionId) {
    CallContext call{engine, &game, *self, *other, a.argument_count, args.data(), result};
    if (!engine.CallExtension(id - kFirstExtensionFunctionId, call)) {
      ReportRuntimeError(game, engine.Errors().HasError() ? engine.Errors().Message() : "Extension function failed.", false);
      // The error flag is cleared after reporting, so a later check does not see this failure
      // again.
      engine.Errors().ClearFlag();
    }
  } else if (id >= kFirstScriptFunctionId) {
    if (!engine.ScriptCall(id - kFirstScriptFunctionId, *self, *other, result, args.data(), a.argument_count))
      ReportRuntimeError(game, engine.Errors().Message(), false);
  } else if (engine.Functions().Valid(id)) {
    const FunctionRegistry::Entry& f = engine.Functions().At(id);
    // Handlers may read every argument they declare; missing ones are the real 0.
    int32_t argc = f.argc >= 0 ? std::min(f.argc, kMaxCallArguments) : a.argument_count;
    CallContext call{engine, &game, *self, *other, argc, args.data(), result};
    f.handler(call);
  }
}

// Runs an action's code with the argument slots as they stand, then puts back the
// caller's `count` saved slots and relative flag.
[[gnu::always_inline]] inline bool RunCodeAndRestore(Game& game, CInstance* self, CInstance* other,
                                                     const PreparedAction& a, RValue& result, RValue* saved, int count,
                                                     bool relative) {
  ScriptEngine& engine = game.script;
  // An action with no compiled code counts as a success.
  bool ok = !a.code || engine.Execute(*self, *other, *a.code, result);
  if (!ok) [[unlikely]]
    ReportRuntimeError(game, engine.Errors().Message(), false);
  // The slots and the relative flag come back even when the code fails.
  engine.RestoreArguments(saved, count);
  game.runtime.argument_relative = relative;
  return ok;
}

// Kept apart so that code without arguments does not pay for the room of the slots.
[[gnu::noinline]] bool RunActionCodeWithArguments(Game& game, CInstance* self, CInstance* other,
                                                  const PreparedAction& a, RValue& result) {
  ScriptEngine& engine = game.script;
  // Only the slots in use are saved, so restoring puts back exactly those.
  const int in_use = engine.ArgumentsInUse();
  const bool saved_relative = game.runtime.argument_relative;
  std::array<RValue, ScriptEngine::kArgumentSlots> saved;
  for (int i = 0; i < in_use; ++i) saved[size_t(i)] = engine.Argument(i);
  std::array<RValue, 8> args;
  EvaluateArguments(game, self, other, a, args.data());
  // The evaluated arguments are written only after all of them are computed, so an argument's code
  // still sees the caller's slots.
  for (int32_t i = 0; i < a.argument_count && i < 8; ++i) engine.SetArgument(i, args[size_t(i)]);
  return RunCodeAndRestore(game, self, other, a, result, saved.data(), in_use, saved_relative);
}

// Code actions see their arguments as argument0..; the caller's slots come back after.
[[gnu::always_inline]] inline bool RunActionCode(Game& game, CInstance* self, CInstance* other, const PreparedAction& a,
                                                 RValue& result) {
  // Only the slots in use hold anything: an event run from the main loop saves none.
  if (game.script.ArgumentsInUse() == 0 && a.argument_count == 0)
    return RunCodeAndRestore(game, self, other, a, result, nullptr, 0, game.runtime.argument_relative);
  return RunActionCodeWithArguments(game, self, other, a, result);
}

// The list from action `i` on.
[[gnu::noinline]] void WalkActionList(Game& game, CInstance* self, CInstance* other, const PreparedEvent& event,
                                      size_t i) {
  ListRunner runner(game, self, other, event);
  while (i < event.actions.size()) {
    i = runner.Run(i);
    if (i == kStop) return;
  }
}

// Inline into the callers that run one action, as every event of the main loop does.
[[gnu::always_inline]] inline bool RunAction(Game& game, CInstance* self, CInstance* other, const PreparedAction& a,
                                             RValue& result) {
  // Without both instances nothing runs and the answer is false, so a question then answers with
  // its is_not.
  if (!self || !other) return false;
  // The relative flag applies only when the action allows it.
  game.runtime.argument_relative = a.may_be_relative && a.relative;
  // Execution type 1 calls a function and type 2 runs code. Any other type does nothing and
  // reports false.
  if (a.execution_type == 1) {
    if (a.function_id < 0) return false;  // never located: the action does nothing
    CallActionFunction(game, self, other, a, result);
    return true;
  }
  if (a.execution_type == 2) return RunActionCode(game, self, other, a, result);
  return false;
}

}  // namespace

// Lists the pieces to compile: the code as argument -1, then each expression argument by its
// index. A variable action with arguments "x" and "5" becomes the code "x += 5" when relative and
// "x = 5" otherwise. That code is kept only for execution type 2.
std::vector<ActionCodeText> ActionCodeTexts(const CAction& stored) {
  auto arg_text = [&](int32_t i) {
    return size_t(i) < stored.argument_values.size() ? stored.argument_values[size_t(i)] : std::string();
  };
  std::vector<ActionCodeText> out;
  int32_t argument_count = std::min<int32_t>(stored.argument_count, CAction::kMaxArguments);
  std::string code = stored.code;
  if (stored.kind == kVariable) {
    code = arg_text(0) + (stored.relative ? " += " : " = ") + arg_text(1);
    argument_count = 0;
  } else if (stored.kind == kCode) {
    code = arg_text(0);
    argument_count = 0;
  }
  if (stored.execution_type == 2) out.push_back({-1, code});
  for (int32_t i = 0; i < argument_count; ++i) {
    std::string text = arg_text(i);
    int32_t kind = size_t(i) < stored.argument_kinds.size() ? stored.argument_kinds[size_t(i)] : kExpression;
    // Text starting with a quote, such as 'hi', is compiled as an expression. Text such as hi
    // stays a string.
    if (kind == kEither) kind = !text.empty() && (text[0] == '\'' || text[0] == '"') ? kExpression : kString;
    // String and font-string arguments are not compiled; they keep the constants PrepareAction
    // stored.
    if (kind != kString && kind != kFontString) out.push_back({i, text});
  }
  return out;
}

bool PrepareAction(Game& game, const CAction& stored, PreparedAction& p) {
  p.kind = stored.kind;
  p.may_be_relative = stored.may_be_relative;
  p.is_question = stored.is_question;
  p.has_applies_to = stored.has_applies_to;
  p.relative = stored.relative;
  p.is_not = stored.is_not;
  p.execution_type = stored.execution_type;
  p.function_id = stored.function_id;
  p.applies_to = stored.applies_to;
  p.argument_count = std::min<int32_t>(stored.argument_count, CAction::kMaxArguments);
  // Variable and code actions keep no arguments; their argument text went into their code.
  if (p.kind == kVariable || p.kind == kCode) {
    p.kind = kNormal;
    p.argument_count = 0;
  }
  // Arguments not compiled are string constants.
  for (int32_t i = 0; i < p.argument_count; ++i)
    p.arguments[size_t(i)].constant =
        RValue::String(size_t(i) < stored.argument_values.size() ? stored.argument_values[size_t(i)] : std::string());
  // Code is compiled as statements, and arguments are compiled as expressions.
  for (const ActionCodeText& piece : ActionCodeTexts(stored)) {
    if (piece.argument < 0) {
      p.code = CompileOrReport(game, piece.text, false, "COMPILATION ERROR in code action");
      if (!p.code) return false;
      continue;
    }
    PreparedArgument& arg = p.arguments[size_t(piece.argument)];
    auto compiled =
        CompileOrReport(game, piece.text, true, "COMPILATION ERROR in argument " + std::to_string(piece.argument));
    if (!compiled) return false;
    // A constant expression is stored as its value, so running the action needs no evaluation.
    if (compiled->Kind() == CCode::kConstantExpression) {
      arg.constant = compiled->Constant();
    } else {
      arg.is_constant = false;
      arg.code = std::move(compiled);
    }
  }
  return true;
}

bool PrepareEvent(Game& game, const CEvent& event) {
  PreparedEvent prepared;
  prepared.actions.resize(event.actions.size());
  for (size_t i = 0; i < event.actions.size(); ++i) {
    // runtime.event.action tracks the action being prepared.
    game.runtime.event.action = int32_t(i);
    // The first failing action abandons the event, and nothing is stored for it.
    if (!PrepareAction(game, event.actions[i], prepared.actions[i])) return false;
  }
  // The key is the stored event's address, so the stored event must stay where it is while the
  // prepared one is used.
  game.runtime.prepared_events[&event] = std::move(prepared);
  return true;
}

void RunActionList(Game& game, CInstance* self, CInstance* other, const PreparedEvent& event) {
  // Most events are one action for self: run it as the list would, without walking it.
  if (event.actions.size() != 1) return WalkActionList(game, self, other, event, 0);
  const PreparedAction& a = event.actions.front();
  if (a.kind != kNormal || a.is_question || (a.has_applies_to && a.applies_to != sel::kSelf))
    return WalkActionList(game, self, other, event, 0);
  // A pending change runs nothing, as the walk would do.
  if (game.runtime.ChangePending()) return;
  game.runtime.event.action = 0;
  RValue result;
  RunAction(game, self, other, a, result);
  // The code may have added actions to this very event; the list goes on with them.
  if (!game.runtime.ChangePending() && event.actions.size() > 1) WalkActionList(game, self, other, event, 1);
}

// Starts part-way through the list, with fresh nesting depth.
void RunActionListFrom(Game& game, CInstance* self, CInstance* other, const PreparedEvent& event, size_t first) {
  WalkActionList(game, self, other, event, first);
}

void ExecuteAction(Game& game, CInstance* self, CInstance* other, const PreparedAction& action) {
  RValue result;
  RunAction(game, self, other, action, result);
}

bool EvaluateQuestion(Game& game, CInstance* self, CInstance* other, const PreparedAction& action) {
  RValue result;
  // An action that ran nothing answers is_not: true only for a negated question.
  if (!RunAction(game, self, other, action, result)) return action.is_not;
  // Only a real of 0.5 or more is a yes: 0.5 answers yes, 0.49 answers no, and a string answers
  // no.
  bool yes = result.IsReal() && result.Real() >= 0.5;
  return action.is_not ? !yes : yes;
}

}  // namespace qv
