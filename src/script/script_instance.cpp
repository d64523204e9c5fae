#include "script/script_instance.h"

#include "script/variable_list.h"

namespace qv {

ScriptInstance::ScriptInstance(int32_t host_kind, CVariableList* known_locals)
    : known_locals_(known_locals),
      known_variables_(known_locals ? &known_locals->HintedInPlace() : &kNoHintedVariables),
      host_kind_(host_kind) {}

ScriptInstance::ScriptInstance(const ScriptInstance& other) noexcept
    : known_variables_(&kNoHintedVariables), host_kind_(other.host_kind_) {}

}  // namespace qv
