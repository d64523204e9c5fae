#pragma once
// What the interpreter knows of instances: an id, an object, a list of own variables,
// and a world that finds instances for qualified access and `with`.
#include <cstddef>
#include <cstdint>

namespace qv {

class CVariableList;
struct HintedVariables;

// Instance selectors, as values of script expressions.
namespace sel {
constexpr int32_t kSelf = -1;
constexpr int32_t kOther = -2;
constexpr int32_t kAll = -3;
constexpr int32_t kNoone = -4;
constexpr int32_t kGlobal = -5;
constexpr int32_t kUnqualified = -6;
constexpr int32_t kLocal = -7;
constexpr int32_t kFirstInstanceId = 100000;
}  // namespace sel

class ScriptInstance {
 public:
  // Lets the host tell its own instances from others without this interface naming them.
  // A host may also name the list Locals() gives for the instance's whole life.
  explicit ScriptInstance(int32_t host_kind = 0, CVariableList* known_locals = nullptr);
  // A copy keeps its own list: the other's is another instance's.
  ScriptInstance(const ScriptInstance& other) noexcept;
  ScriptInstance& operator=(const ScriptInstance& other) noexcept {
    host_kind_ = other.host_kind_;
    return *this;
  }
  virtual ~ScriptInstance() = default;
  int32_t HostKind() const { return host_kind_; }
  virtual int32_t Id() const = 0;
  virtual int32_t ObjectIndex() const = 0;
  virtual CVariableList& Locals() = 0;
  // Locals() without a virtual call, for the interpreter's common reads; nullptr when
  // the host did not name it.
  CVariableList* KnownLocals() const {
    return known_variables_ == &kNoVariables
               ? nullptr
               : reinterpret_cast<CVariableList*>(const_cast<HintedVariables*>(known_variables_));
  }
  // Where the variables of that list stand, as it keeps it; none (which no hint finds)
  // when the host did not name it. Never nullptr.
  const HintedVariables* KnownVariables() const { return known_variables_; }
  // Instances destroyed during a step stay listed until its end, marked.
  virtual bool IsMarked() const { return false; }

 private:
  // What no hint finds, for an instance whose host names no list.
  static const HintedVariables kNoVariables;

  // The list's own record of where its variables stand, which starts the list, so that
  // one word names both. First: a host's own fields may then begin in the padding after
  // the kind.
  const HintedVariables* known_variables_;
  int32_t host_kind_;
};

class InstanceWorld {
 public:
  virtual ~InstanceWorld() = default;
  // The instance with this id when it exists and is not marked.
  virtual ScriptInstance* FindById(int32_t id) = 0;
  // The list of `all` (kAll) or of an object index with its descendants: its current
  // length and its entries by position (marked ones included; nullptr beyond the end).
  virtual size_t ListLength(int32_t selector) = 0;
  virtual ScriptInstance* ListAt(int32_t selector, size_t position) = 0;

  // The first unmarked instance of a list, or nullptr. A host may walk its own lists.
  virtual ScriptInstance* FirstOf(int32_t selector) {
    size_t n = ListLength(selector);
    for (size_t i = 0; i < n; ++i) {
      ScriptInstance* inst = ListAt(selector, i);
      if (inst && !inst->IsMarked()) return inst;
    }
    return nullptr;
  }
};

}  // namespace qv
