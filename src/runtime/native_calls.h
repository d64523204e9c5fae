#pragma once
// The table of native functions a game defined, by external_define or through its
// extension packages. Entries are never removed (an entry's index is the id scripts
// hold); libraries are loaded once each, in one table keyed by the case-folded path
// they were loaded from, so freeing one frees it once and clears every entry using it.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native_library.h"
#include "script/rvalue.h"

namespace qv {

struct Game;

inline constexpr int32_t kMaxNativeArgumentsWithStrings = 4;

struct NativeFunctionSpec {
  std::string dll_name;       // as the game gave it
  std::string function_name;  // the exported name
  int32_t convention = 0;     // 0 cdecl, 1 stdcall: kept, but Linux has one C convention
  int32_t argument_count = 0;
  std::array<bool, 17> string_arguments{};
  bool string_result = false;
};

// Places a library may be loaded from, tried in order: paths of existing files, then
// bare names for the system's library path.
using LibraryPlaces = std::vector<std::string>;

class NativeCalls {
 public:
  NativeCalls() = default;
  NativeCalls(const NativeCalls&) = delete;
  NativeCalls& operator=(const NativeCalls&) = delete;
  ~NativeCalls() { FreeAll(); }

  // The entry's index, or -1: too many arguments, strings beyond 4 arguments, no place
  // that loads, or no such function. A failed lookup adds no entry, and an entry it
  // would have reused is left unusable.
  int32_t Define(const NativeFunctionSpec& spec, const LibraryPlaces& places);
  // The real 0 when the id names no usable entry or the argument count differs.
  RValue Call(int32_t id, const RValue* args, int32_t count) const;
  // Frees the libraries of the entries of that DLL name (ignoring case) once each.
  void Free(std::string_view dll_name);
  void FreeAll();

  int32_t Count() const { return int32_t(entries_.size()); }
  bool Usable(int32_t id) const;
  size_t LoadedLibraries() const { return libraries_.size(); }
  // Why the last library could not be loaded, in the system's words.
  const std::string& LoadError() const { return load_error_; }

 private:
  struct Entry {
    NativeFunctionSpec spec;
    std::string library;  // key into libraries_
    NativeLibrary handle = nullptr;  // null after the library was freed
    NativeFunction address = nullptr;
  };
  // The key of the first place that loads (loading it when new); "" when none does.
  std::string Load(const LibraryPlaces& places);
  void Unload(std::string key);

  std::vector<Entry> entries_;
  std::map<std::string, NativeLibrary> libraries_;
  std::string load_error_;
};

// Where a library name of the game may be found: for "x.dll", x.so, libx.so (and x.dll)
// in the game's folder, then in `own_folder` (an extension package's), the folders the
// extension packages unpacked to and the temporary folder, then x.so and libx.so on the
// system's library path. Empty when the name is refused: a ".." part, or an absolute
// path not given by a script or given in secure mode.
LibraryPlaces LibraryPlacesFor(const Game& game, std::string_view name, bool given_by_script,
                               const std::string& own_folder = {});

}  // namespace qv
