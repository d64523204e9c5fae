/*
 * Turns an action function name into an id by handing FindFunctionInOrder three lookups: the
 * game's scripts, the functions of its extension packages, and the optional built-in callback.
 * FindFunctionInOrder decides which of them wins.
 */
#include "resources/action_function_lookup.h"

#include "resources/game_data.h"

namespace qv {

int32_t ResolveActionFunction(const GameData& data, const std::function<int32_t(const std::string&)>& builtin,
                              const std::string& name) {
  auto script = [&](std::string_view n) { return data.scripts.Find(n); };
  auto extension = [&](std::string_view n) { return FindExtensionFunctionId(data.extension_packages, std::string(n)); };
  // An empty callback makes every built-in lookup miss with -1.
  auto builtin_id = [&](std::string_view n) { return builtin ? builtin(std::string(n)) : -1; };
  return FindFunctionInOrder(name, script, extension, builtin_id);
}

}  // namespace qv
