/*
 * Resolves a bare name in code to a resource index. The first kind, in a fixed order, that has a
 * resource of that name wins; only then are trigger constant names searched. The value given is
 * the index as a real.
 */
#include "runtime/resource_names.h"

#include "resources/game_data.h"

namespace qv {

bool GameResourceNames::FindResourceConstant(std::string_view name, RValue& value) const {
  int32_t index = -1;
  // The order decides which resource wins when two kinds share a name.
  for (int32_t found : {data_.objects.Find(name), data_.sprites.Find(name), data_.sounds.Find(name),
                        data_.backgrounds.Find(name), data_.paths.Find(name), data_.fonts.Find(name),
                        data_.timelines.Find(name), data_.scripts.Find(name), data_.rooms.Find(name)}) {
    if (found >= 0) {
      index = found;
      break;
    }
  }
  if (index < 0) {
    // Triggers are matched by their constant name, and an empty constant name never matches.
    for (int32_t t = 0; t < data_.triggers.Count(); ++t) {
      const CTrigger* trigger = data_.triggers.Get(t);
      if (trigger && !trigger->constant_name.empty() && trigger->constant_name == name) {
        index = t;
        break;
      }
    }
  }
  if (index < 0) return false;
  value = RValue(double(index));
  return true;
}

}  // namespace qv
