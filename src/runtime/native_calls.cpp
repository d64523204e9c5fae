/*
 * Keeps the table of native functions and the libraries they come from. Define reuses the library
 * of the latest entry with the same DLL name, or else loads the first place that opens. It then
 * looks up the function and either updates the entry with the same DLL and function name or
 * appends a new one. Call converts script values to native arguments using the entry's string
 * flags. Unload, Free and FreeAll close libraries and clear the handle and address of every entry
 * keyed to them, so ids stay but stop being usable. LibraryPlacesFor builds the ordered list of
 * places that Define consumes.
 */
#include "runtime/native_calls.h"

#include <algorithm>
#include <filesystem>

#include "platform/host_paths.h"
#include "platform/library_search.h"
#include "resources/extension_files.h"
#include "resources/safe_names.h"
#include "runtime/game.h"

namespace qv {

namespace {

// Only A to Z are folded, so library keys never depend on the locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string Folded(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
  return out;
}

// A leading slash counts as absolute, and so does a colon as the second character, as in a drive
// prefix.
bool IsAbsolute(std::string_view name) {
  return (!name.empty() && name[0] == '/') || (name.size() >= 2 && name[1] == ':');
}

// Each name found in the folder, matched ignoring case, is added once; an empty folder adds
// nothing, and a path already listed keeps its earlier position.
void AddFilesIn(const std::string& folder, const std::vector<std::string>& names, LibraryPlaces& places) {
  if (folder.empty()) return;
  for (const std::string& n : names) {
    std::string path = FindFileIgnoringCase(folder, n);
    if (path.empty()) continue;
    if (std::find(places.begin(), places.end(), path) == places.end()) places.push_back(path);
  }
}

}  // namespace

int32_t NativeCalls::Define(const NativeFunctionSpec& spec, const LibraryPlaces& places) {
  // Above kMaxNativeArgumentsWithStrings only real arguments are allowed; for example, 5 arguments
  // with any string flag set are refused.
  if (spec.argument_count < 0 || spec.argument_count > kMaxNativeArguments) return -1;
  if (spec.argument_count > kMaxNativeArgumentsWithStrings) {
    for (int32_t i = 0; i < spec.argument_count; ++i)
      if (spec.string_arguments[size_t(i)]) return -1;
  }
  // The library of the last entry of this DLL name, when it is still loaded.
  std::string key;
  // Only the latest entry of this DLL name decides; if its library was freed, a fresh Load runs
  // even when an older entry's library is still loaded.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (!SameIgnoringCase(it->spec.dll_name, spec.dll_name)) continue;
    if (it->handle) key = it->library;
    break;
  }
  if (key.empty()) key = Load(places);
  if (key.empty()) return -1;
  NativeLibrary handle = libraries_[key];
  NativeFunction address = FindNativeFunction(handle, spec.function_name);
  // An entry with the same DLL and function name is updated in place, so the id that scripts hold
  // stays the same.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!SameIgnoringCase(e.spec.dll_name, spec.dll_name) ||
        !SameIgnoringCase(e.spec.function_name, spec.function_name))
      continue;
    e.spec.convention = spec.convention;
    e.spec.argument_count = spec.argument_count;
    e.spec.string_arguments = spec.string_arguments;
    e.spec.string_result = spec.string_result;
    e.library = key;
    // A lookup that fails leaves no stale address behind: the entry does nothing.
    e.handle = address ? handle : nullptr;
    e.address = address;
    return address ? int32_t(i) : -1;
  }
  // With no entry to reuse, a failed lookup adds nothing, but the library it loaded stays open.
  if (!address) return -1;
  entries_.push_back({spec, key, handle, address});
  return int32_t(entries_.size() - 1);
}

// Places are tried in order; a place already loaded returns its key without opening it again. Each
// failed open overwrites load_error_.
std::string NativeCalls::Load(const LibraryPlaces& places) {
  for (const std::string& place : places) {
    std::string key = Folded(place);
    if (libraries_.count(key)) return key;
    if (NativeLibrary library = OpenNativeLibrary(place, &load_error_)) {
      libraries_[key] = library;
      return key;
    }
  }
  return {};
}

bool NativeCalls::Usable(int32_t id) const {
  return id >= 0 && id < Count() && entries_[size_t(id)].handle && entries_[size_t(id)].address;
}

RValue NativeCalls::Call(int32_t id, const RValue* args, int32_t count) const {
  if (!Usable(id)) return RValue();
  const Entry& e = entries_[size_t(id)];
  // The count must equal the defined argument count exactly; anything else gives the real 0.
  if (e.spec.argument_count != count || count > kMaxNativeArguments) return RValue();
  // The texts outlive the call, since the native arguments only point into them.
  std::array<std::string, kMaxNativeArguments> texts;
  std::array<NativeArgument, kMaxNativeArguments> natives;
  for (int32_t i = 0; i < count; ++i) {
    NativeArgument& a = natives[size_t(i)];
    if (e.spec.string_arguments[size_t(i)]) {
      // A copy ends in a zero byte; the function sees the text up to its first NUL.
      texts[size_t(i)] = std::string(args[i].Str());
      a.type = NativeType::kString;
      a.text = texts[size_t(i)].c_str();
    } else {
      a.real = args[i].Real();
    }
  }
  NativeResult result;
  NativeType result_type = e.spec.string_result ? NativeType::kString : NativeType::kReal;
  // A failed call gives the real 0, the same as an unusable id.
  if (!CallNativeFunction(e.address, std::span(natives.data(), size_t(count)), result_type, result)) return RValue();
  return e.spec.string_result ? RValue::String(result.text) : RValue(result.real);
}

void NativeCalls::Unload(std::string key) {
  auto it = libraries_.find(key);
  if (it == libraries_.end()) return;
  CloseNativeLibrary(it->second);
  libraries_.erase(it);
  // Entries are kept so that ids stay valid; clearing the handle and address makes Usable false
  // for them.
  for (Entry& e : entries_) {
    if (e.library != key) continue;
    e.handle = nullptr;
    e.address = nullptr;
  }
}

void NativeCalls::Free(std::string_view dll_name) {
  // Keys are gathered before unloading. A library shared by several entries is listed more than
  // once, and the later Unload calls find no key and return.
  std::vector<std::string> keys;
  for (const Entry& e : entries_)
    if (e.handle && SameIgnoringCase(e.spec.dll_name, dll_name)) keys.push_back(e.library);
  for (const std::string& key : keys) Unload(key);
}

void NativeCalls::FreeAll() {
  // Each Unload erases the first key, so the loop ends once the map is empty.
  while (!libraries_.empty()) {
    const std::string key = libraries_.begin()->first;  // a copy: Unload erases the map's own
    Unload(key);
  }
}

LibraryPlaces LibraryPlacesFor(const Game& game, std::string_view given, bool given_by_script,
                               const std::string& own_folder) {
  std::string name(given);
  // Backslashes become slashes, so Windows-style names split into folder and file.
  std::replace(name.begin(), name.end(), '\\', '/');
  LibraryPlaces places;
  if (name.empty()) return places;
  if (IsAbsolute(name)) {
    // Only a script outside secure mode may name a library anywhere.
    if (!given_by_script || game.runtime.secure_mode || !IsSafeRelativeName(name.substr(1), true)) return places;
    std::filesystem::path path(name);
    AddFilesIn(path.parent_path().string(), LibraryFileNames(path.filename().string()), places);
    return places;
  }
  // Relative names that are refused, such as names with a ".." part, give no places at all.
  if (!IsSafeRelativeName(name, true)) return places;
  const std::vector<std::string> names = LibraryFileNames(name);
  AddFilesIn(FolderOfFile(game.executable), names, places);
  AddFilesIn(own_folder, names, places);
  if (game.temp.Exists()) {
    for (const CExtensionPackage& package : game.data.extension_packages) {
      if (IsSafeRelativeName(package.folder_name, true))
        AddFilesIn(ExtensionPackageDirectory(game.temp.Path(), package.folder_name), names, places);
    }
    AddFilesIn(game.temp.Path(), names, places);
  }
  // The system's folders, for a plain file name only.
  if (name.find('/') == std::string::npos) {
    // At most the first two names are added bare for the system loader; the given name itself is
    // skipped unless it is the only one.
    for (size_t i = 0; i < names.size() && i < 2; ++i)
      if (names[i] != name || names.size() == 1) places.push_back(names[i]);
  }
  return places;
}

}  // namespace qv
