#pragma once
// Built-in variables: names backed by the runtime's own state, with getter and setter
// hooks. The position in the registry is the variable id (below 500).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/script_instance.h"

namespace qv {

struct Game;
class RValue;
class ScriptEngine;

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
// Gives the real the getter gives for the same access, or false where the getter gives
// anything else or leaves its value alone: lets code read the variable as a real
// without an RValue in between.
using RealVariableGetter = bool (*)(const VariableContext& context, ScriptInstance& inst, int32_t index, double& out);
// Writes a real to a field read in place, with the same consequences as its setter;
// called only for an instance of the field's host kind while a game is there.
using RealFieldSetter = void (*)(const VariableContext& context, ScriptInstance& inst, double value);

struct BuiltinVariableSpec {
  const char* name;
  VariableGetter get;
  VariableSetter set;  // nullptr: read-only
  RealVariableGetter get_real = nullptr;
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
    RealVariableGetter get_real = nullptr;
    // Set for a variable whose getter gives a real field of one kind of host instance as
    // it is (when a game is there), so that code may read the field in place.
    double ScriptInstance::* real_field = nullptr;
    int32_t field_host = 0;
    // Set for such a field whose writes of a real may skip the setter: stored as they
    // are when real_set is nullptr, else given to real_set.
    bool real_write = false;
    RealFieldSetter real_set = nullptr;

    // A getter with nothing to give (no room, an empty layer) leaves `out` alone, and `out`
    // is often a slot still holding an earlier value: such a read gives 0.
    void Read(const VariableContext& context, ScriptInstance& inst, int32_t index, RValue& out) const;
  };

  // False (and nothing added) when the registry is full.
  bool Register(std::string_view name, VariableGetter get, VariableSetter set,
                VariableScope scope = VariableScope::kGame, RealVariableGetter get_real = nullptr);
  bool RegisterTable(std::span<const BuiltinVariableSpec> table, VariableScope scope = VariableScope::kGame);
  // Marks an entry as reading a real field of the instances of a host kind as it is.
  void SetRealField(int32_t id, int32_t host_kind, double ScriptInstance::* field);
  // Marks such an entry as taking writes of a real in place (see Entry::real_write).
  void SetRealFieldWrite(int32_t id, RealFieldSetter set);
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
