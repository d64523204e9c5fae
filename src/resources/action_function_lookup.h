#pragma once
// Function ids of action function names, resolved while the actions are read.
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

struct GameData;

inline constexpr int32_t kScriptFunctionBase = 100000;
inline constexpr int32_t kExtensionFunctionBase = 500000;

// A script of that name (kScriptFunctionBase + index), else an extension function
// (kExtensionFunctionBase + its id), else a built-in function through `builtin`
// (may be empty), else -1.
int32_t ResolveActionFunction(const GameData& data, const std::function<int32_t(const std::string&)>& builtin,
                              const std::string& name);

}  // namespace qv
