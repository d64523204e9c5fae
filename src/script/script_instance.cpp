#include "script/script_instance.h"

#include <type_traits>

#include "script/variable_list.h"

namespace qv {

// A list and its first member, the record, then stand at one address.
static_assert(std::is_standard_layout_v<CVariableList>);

const HintedVariables ScriptInstance::kNoVariables{nullptr, 0};

ScriptInstance::ScriptInstance(int32_t host_kind, CVariableList* known_locals)
    : known_variables_(known_locals ? &known_locals->hinted_ : &kNoVariables),
      host_kind_(host_kind) {}

ScriptInstance::ScriptInstance(const ScriptInstance& other) noexcept
    : known_variables_(&kNoVariables), host_kind_(other.host_kind_) {}

}  // namespace qv
