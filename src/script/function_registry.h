#pragma once
// Built-in functions, registered from tables; a function id is the registry position.
// Scripts take ids from 100000 and extension functions from 500000.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/function_ids.h"

namespace qv {

struct Game;
class RValue;
class ScriptEngine;
class ScriptInstance;

constexpr int32_t kMaxCallArguments = 16;
constexpr int32_t kAnyArgumentCount = -1;
constexpr int32_t kNoSuchFunctionArgumentCount = -100;

// What a built-in function handler gets. `result` arrives as the real 0.
struct CallContext {
  ScriptEngine& engine;
  Game* game;  // the game the engine serves (opaque here); nullptr in a bare engine
  ScriptInstance& self;
  ScriptInstance& other;
  int32_t argc;
  const RValue* args;  // argc entries
  RValue& result;
};

using BuiltinHandler = void (*)(CallContext& call);

// What code may assume of a built-in. A pure one's result depends on its arguments
// alone, and it changes and reports nothing (it may still fault): code may call it with
// its arguments read where they stand, and more than once. One that is also real gives
// a real for real arguments, so that arithmetic on it takes the real path.
enum class Purity : uint8_t { kNone, kPure, kReal };
inline constexpr Purity kPureFunction = Purity::kPure;
inline constexpr Purity kRealFunction = Purity::kReal;

// A built-in's short way for calls whose arguments all have a real path (script/exec_quick.h).
struct QuickForms;

struct FunctionSpec {
  const char* name;
  int32_t argc;  // exact count, or kAnyArgumentCount
  BuiltinHandler handler;
  Purity purity = Purity::kNone;
  const QuickForms* quick = nullptr;
};

class FunctionRegistry {
 public:
  struct Entry {
    std::string name;
    int32_t argc;
    BuiltinHandler handler;
    Purity purity;
    const QuickForms* quick = nullptr;
  };

  int32_t Register(std::string_view name, int32_t argc, BuiltinHandler handler, Purity purity = Purity::kNone);
  // Registers the whole spec, quick way included.
  int32_t Register(const FunctionSpec& spec);
  void RegisterTable(std::span<const FunctionSpec> table);
  // The first entry of that name, or -1.
  int32_t Find(std::string_view name) const;
  size_t Count() const { return entries_.size(); }
  const Entry& At(int32_t id) const { return entries_[static_cast<size_t>(id)]; }
  bool Valid(int32_t id) const { return id >= 0 && static_cast<size_t>(id) < entries_.size(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, int32_t> first_;
};

}  // namespace qv
