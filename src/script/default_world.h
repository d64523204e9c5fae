/*
 * A world holding one default instance with its own locals and no objects; lookup and listing
 * reach that instance only through its fixed id or the all selector.
 */
#pragma once
// The world of `--eval`: one instance, no objects.
#include "script/script_instance.h"
#include "script/variable_list.h"

namespace qv {

class DefaultInstance : public ScriptInstance {
 public:
  static constexpr int32_t kId = 100001;
  DefaultInstance() : ScriptInstance(0, &locals_) {}
  int32_t Id() const override { return kId; }
  int32_t ObjectIndex() const override { return -1; }
  CVariableList& Locals() override { return locals_; }

 private:
  CVariableList locals_;
};

class SingleInstanceWorld : public InstanceWorld {
 public:
  ScriptInstance& Instance() { return instance_; }
  ScriptInstance* FindById(int32_t id) override { return id == instance_.Id() ? &instance_ : nullptr; }
  // Any other selector gives an empty list, since there are no objects.
  size_t ListLength(int32_t selector) override { return selector == sel::kAll ? 1 : 0; }
  ScriptInstance* ListAt(int32_t selector, size_t position) override {
    return selector == sel::kAll && position == 0 ? &instance_ : nullptr;
  }

 private:
  DefaultInstance instance_;
};

}  // namespace qv
