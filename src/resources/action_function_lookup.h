#pragma once
// Function ids of action function names, resolved while the actions are read.
#include <cstdint>
#include <functional>
#include <string>

#include "base/function_ids.h"

namespace qv {

struct GameData;

// The id of a function name in the one lookup order (base/function_ids.h), with the
// scripts and extension functions of `data` and the built-ins through `builtin`
// (may be empty); -1 when none has that name.
int32_t ResolveActionFunction(const GameData& data, const std::function<int32_t(const std::string&)>& builtin,
                              const std::string& name);

}  // namespace qv
