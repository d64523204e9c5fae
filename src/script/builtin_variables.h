#pragma once
// Built-in variables: names backed by the runtime's own state, with getter and setter
// hooks. The position in the registry is the variable id (below 500).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

struct Game;
class RValue;
class ScriptEngine;
class ScriptInstance;

// What every getter and setter gets besides the instance: the engine and the game it
// serves (opaque here; nullptr in a bare engine).
struct VariableContext {
  ScriptEngine& engine;
  Game* game;
};

// A getter fills `out` for the instance the access resolved to and the combined index.
using VariableGetter = void (*)(const VariableContext& context, ScriptInstance& inst, int32_t index, RValue& out);
// A setter answers whether the assignment happened.
using VariableSetter = bool (*)(const VariableContext& context, ScriptInstance& inst, int32_t index, const RValue& value);

struct BuiltinVariableSpec {
  const char* name;
  VariableGetter get;
  VariableSetter set;  // nullptr: read-only
};

// Whether a variable belongs to each instance (x, alarm) or to the whole game (score).
enum class VariableScope { kGame, kInstance };

class BuiltinVariableRegistry {
 public:
  static constexpr size_t kCapacity = 500;
  struct Entry {
    std::string name;
    VariableGetter get;
    VariableSetter set;
    VariableScope scope = VariableScope::kGame;
  };

  // False (and nothing added) when the registry is full.
  bool Register(std::string_view name, VariableGetter get, VariableSetter set,
                VariableScope scope = VariableScope::kGame);
  bool RegisterTable(std::span<const BuiltinVariableSpec> table, VariableScope scope = VariableScope::kGame);
  // The id of the first entry with that name, or -1.
  int32_t Find(std::string_view name) const;
  size_t Count() const { return entries_.size(); }
  bool Valid(int32_t id) const { return id >= 0 && static_cast<size_t>(id) < entries_.size(); }
  const Entry& At(int32_t id) const { return entries_[static_cast<size_t>(id)]; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, int32_t> first_;
};

}  // namespace qv
