#pragma once
// Function ids and the one order in which a function name is looked up: a script of
// that name hides an extension function, which hides a built-in. The compiler and the
// reading of actions both resolve names through FindFunctionInOrder.
#include <cstdint>
#include <string_view>

namespace qv {

// Built-ins take ids from 0, scripts from here, extension functions from the next.
inline constexpr int32_t kFirstScriptFunctionId = 100000;
inline constexpr int32_t kFirstExtensionFunctionId = 500000;

// Each finder returns an index within its kind or -1.
template <class FindScript, class FindExtension, class FindBuiltin>
int32_t FindFunctionInOrder(std::string_view name, const FindScript& script, const FindExtension& extension,
                            const FindBuiltin& builtin) {
  if (const int32_t s = script(name); s >= 0) return kFirstScriptFunctionId + s;
  if (const int32_t e = extension(name); e >= 0) return kFirstExtensionFunctionId + e;
  return builtin(name);
}

}  // namespace qv
