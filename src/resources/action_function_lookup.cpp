#include "resources/action_function_lookup.h"

#include "resources/game_data.h"

namespace qv {

int32_t ResolveActionFunction(const GameData& data, const std::function<int32_t(const std::string&)>& builtin,
                              const std::string& name) {
  const int32_t script = data.scripts.Find(name);
  if (script >= 0) return kScriptFunctionBase + script;
  const int32_t extension = FindExtensionFunctionId(data.extension_packages, name);
  if (extension >= 0) return kExtensionFunctionBase + extension;
  if (builtin) {
    const int32_t id = builtin(name);
    if (id >= 0) return id;
  }
  return -1;
}

}  // namespace qv
