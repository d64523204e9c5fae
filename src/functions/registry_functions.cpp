// Values in the registry: the game's own key, or any key under a chosen root.
#include <optional>
#include <string>

#include "functions/file_functions.h"
#include "functions/file_tables.h"
#include "functions/function_args.h"
#include "runtime/game.h"

namespace qv {

namespace {

// The fixed path ends in the game id in decimal, e.g. id 42 gives a key ending in \42.
std::string GameKey(const Game& game) { return "\\Software\\Quilvane\\" + std::to_string(game.data.game_id); }

// Where a call's value lives: the game's key, or argument 0 under the chosen root
// (the value's name and value then follow one argument later).
struct Place {
  // For the _ext forms this is files.registry_root, which registry_set_root keeps between calls;
  // otherwise it is always kRootCurrentUser.
  int32_t root;
  std::string key;
  // 0 for the game's key, 1 for the _ext forms.
  int name_arg;
};

template <bool Ext>
Place PlaceOf(Game& game, FileTables& files, CallContext& call) {
  // Ext is a template argument, so each registered function takes one fixed branch here.
  if (Ext) return {files.registry_root, std::string(StringArg(call, 0)), 1};
  return {kRootCurrentUser, GameKey(game), 0};
}

template <bool Ext, bool Real>
void Write(CallContext& call) {
  WithFiles(call, [&](Game& game, FileTables& files) {
    Place place = PlaceOf<Ext>(game, files, call);
    // Secure mode blocks only writes to a chosen key; writes under the game's own key still go
    // through.
    if (Ext && game.runtime.secure_mode)
      return ReportFunctionError(call, "In Secure mode you cannot write registry entries in " + place.key);
    RegistryValue value;
    value.is_real = Real;
    // Only the field of the chosen kind is filled; the other keeps the default from RegistryValue.
    if (Real) {
      value.real = RealArg(call, place.name_arg + 1);
    } else {
      value.text = std::string(StringArg(call, place.name_arg + 1));
    }
    // For registry_write_real_ext(key, name, value), argument 0 is the key, 1 the value's name and
    // 2 the value.
    game.registry.Write(place.root, place.key, StringArg(call, place.name_arg), value);
  });
}

// Reads the value named at place.name_arg and hands body an empty optional when it is missing;
// reading is not blocked in secure mode.
template <bool Ext, class F>
void WithValue(CallContext& call, F body) {
  WithFiles(call, [&](Game& game, FileTables& files) {
    Place place = PlaceOf<Ext>(game, files, call);
    body(game.registry.Read(place.root, place.key, StringArg(call, place.name_arg)));
  });
}

// A value of the other kind reads as missing.
template <bool Ext>
void ReadString(CallContext& call) {
  // The empty string is set before the lookup, so a missing value or a real one leaves "" as the
  // result.
  call.result.SetString("");
  WithValue<Ext>(call, [&](const std::optional<RegistryValue>& value) {
    if (value && !value->is_real) call.result.SetString(value->text);
  });
}

template <bool Ext>
void ReadReal(CallContext& call) {
  WithValue<Ext>(call, [&](const std::optional<RegistryValue>& value) {
    // A missing value or a string value leaves the result unset here.
    if (value && value->is_real) call.result.SetReal(value->real);
  });
}

template <bool Ext>
void Exists(CallContext& call) {
  // A value of either kind counts as existing.
  WithValue<Ext>(call, [&](const std::optional<RegistryValue>& value) { call.result.SetReal(value ? 1 : 0); });
}

void SetRoot(CallContext& call) {
  WithFiles(call, [&](Game&, FileTables& files) {
    int32_t root = ClampedIntArg(call, 0);
    // A root outside kRootCurrentUser..kRootUsers falls back to kRootCurrentUser rather than being
    // ignored, e.g. 99 selects the current user's root.
    files.registry_root = root >= kRootCurrentUser && root <= kRootUsers ? root : kRootCurrentUser;
  });
}

// The _ext forms take one more argument than the plain forms, the key in front.
constexpr FunctionSpec kRegistryFunctions[] = {
    {"registry_write_string", 2, Write<false, false>},
    {"registry_write_real", 2, Write<false, true>},
    {"registry_read_string", 1, ReadString<false>},
    {"registry_read_real", 1, ReadReal<false>},
    {"registry_exists", 1, Exists<false>},
    {"registry_set_root", 1, SetRoot},
    {"registry_write_string_ext", 3, Write<true, false>},
    {"registry_write_real_ext", 3, Write<true, true>},
    {"registry_read_string_ext", 2, ReadString<true>},
    {"registry_read_real_ext", 2, ReadReal<true>},
    {"registry_exists_ext", 2, Exists<true>},
};

}  // namespace

void RegisterRegistryFunctions(FunctionRegistry& registry) { registry.RegisterTable(kRegistryFunctions); }

}  // namespace qv
