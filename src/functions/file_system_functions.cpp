// Files and folders by name, the file search, file name parts and disk space.
#include <string>
#include <string_view>

#include "functions/file_functions.h"
#include "base/file_name_mask.h"
#include "functions/file_tables.h"
#include "functions/function_args.h"
#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "runtime/game.h"
#include "runtime/secure_mode.h"

namespace qv {

namespace {

// Games name folders with "\", and a drive with ":"; here "/" separates folders too.
constexpr const char* kPathDelimiters = "\\/:";

// Copied into a string because it is used to build error messages and paths.
std::string NameArg(CallContext& call, int i) { return std::string(StringArg(call, i)); }

// The attribute bits asked for in argument 1: the low 32 bits of the integer.
uint32_t AttributesArg(const CallContext& call) {
  // Going through uint64 keeps the low bits of a negative integer; -1 asks for every attribute.
  return static_cast<uint32_t>(static_cast<uint64_t>(Int64OrZeroArg(call, 1)));
}

void FileExists(CallContext& call) {
  // File existence is checked without WithFiles and without a secure-mode check.
  call.result.SetReal(HostFileExists(HostPath(StringArg(call, 0))) ? 1 : 0);
}

void DirectoryExists(CallContext& call) {
  call.result.SetReal(HostDirectoryExists(HostPath(StringArg(call, 0))) ? 1 : 0);
}

void FileDelete(CallContext& call) {
  WithFiles(call, [&](Game& game, FileTables&) {
    std::string name = NameArg(call, 0);
    // In secure mode a refused name is reported and no host call is made.
    if (SecureRefusesName(game, name)) return ReportFunctionError(call, "In Secure mode you cannot delete file " + name);
    HostDeleteFile(HostPath(name));
  });
}

void FileRename(CallContext& call) {
  WithFiles(call, [&](Game& game, FileTables&) {
    std::string from = NameArg(call, 0), to = NameArg(call, 1);
    // Both the source and the target names must pass the secure-mode check.
    if (SecureRefusesName(game, from) || SecureRefusesName(game, to))
      return ReportFunctionError(call, "In Secure mode you cannot rename file " + from + " into " + to);
    HostMovePath(HostPath(from), HostPath(to));
  });
}

void FileCopy(CallContext& call) {
  WithFiles(call, [&](Game& game, FileTables&) {
    std::string from = NameArg(call, 0), to = NameArg(call, 1);
    if (SecureRefusesName(game, from) || SecureRefusesName(game, to))
      return ReportFunctionError(call, "In Secure mode you cannot copy file " + from + " to " + to);
    HostCopyFile(HostPath(from), HostPath(to));
  });
}

void DirectoryCreate(CallContext& call) {
  WithFiles(call, [&](Game& game, FileTables&) {
    std::string name = NameArg(call, 0);
    if (SecureRefusesName(game, name))
      return ReportFunctionError(call, "In Secure mode you cannot create directory " + name);
    HostCreateDirectories(HostPath(name));
  });
}

// ---- the file search ----

// Plain, read-only and archived files are always found; hidden and system files and
// folders only when the attributes ask for them.
bool Wanted(uint32_t entry, uint32_t asked) {
  // Only bits that were not asked for can reject an entry. A hidden file with nothing asked gives
  // a non-zero result and is skipped; asking for hidden admits it. A hidden folder needs both bits
  // asked.
  constexpr uint32_t kOnlyWhenAsked = kAttributeHidden | kAttributeSystem | kAttributeVolume | kAttributeDirectory;
  return (entry & kOnlyWhenAsked & ~asked) == 0;
}

void NextFound(CallContext& call, FileSearch& search) {
  // Before any search, or after file_find_close, active is false, so the result is "".
  if (search.active && search.next < search.names.size()) {
    call.result.SetString(search.names[search.next++]);
  } else {
    call.result.SetString("");
  }
}

void FileFindFirst(CallContext& call) {
  // The result is set to empty first, so it stays empty if WithFiles does not run its body.
  call.result.SetString("");
  WithFiles(call, [&](Game&, FileTables& files) {
    FileSearch& search = files.search;
    // A new search drops the previous one. The whole folder is listed now, and its names are
    // handed out one per call.
    search = FileSearch{};
    std::string mask = LocalSpelling(StringArg(call, 0));
    size_t slash = mask.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : mask.substr(0, slash);
    std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
    uint32_t asked = AttributesArg(call);
    for (const FolderEntry& entry : HostListFolder(HostPath(folder)))
      if (Wanted(entry.attributes, asked) && MaskMatches(pattern, entry.name)) search.names.push_back(entry.name);
    search.active = true;
    // The first match is returned by this call itself.
    NextFound(call, search);
  });
}

void FileFindNext(CallContext& call) {
  call.result.SetString("");
  WithFiles(call, [&](Game&, FileTables& files) { NextFound(call, files.search); });
}

void FileFindClose(CallContext& call) {
  WithFiles(call, [&](Game&, FileTables& files) { files.search = FileSearch{}; });
}

void FileAttributes(CallContext& call) {
  std::optional<uint32_t> attributes = HostAttributes(HostPath(StringArg(call, 0)));
  uint32_t asked = AttributesArg(call);
  // The result is -1 when the attributes cannot be read, 1 when any asked bit is set, and 0
  // otherwise.
  call.result.SetReal(!attributes ? -1 : (*attributes & asked) != 0 ? 1 : 0);
}

// ---- file names ----

void FilenameName(CallContext& call) {
  std::string_view name = StringArg(call, 0);
  // "C:\games\a.txt" gives "a.txt"; a name with no delimiter is returned whole.
  size_t i = name.find_last_of(kPathDelimiters);
  call.result.SetString(i == std::string_view::npos ? name : name.substr(i + 1));
}

void FilenamePath(CallContext& call) {
  std::string_view name = StringArg(call, 0);
  size_t i = name.find_last_of(kPathDelimiters);
  // The path keeps its trailing delimiter: "C:\games\a.txt" gives "C:\games\".
  call.result.SetString(i == std::string_view::npos ? std::string_view() : name.substr(0, i + 1));
}

bool IsDelimiter(char c) { return std::string_view(kPathDelimiters).find(c) != std::string_view::npos; }

// The path without its trailing separator, except where that separator is all there
// is of the folder ("C:\", "\").
void FilenameDir(CallContext& call) {
  std::string_view name = StringArg(call, 0);
  size_t i = name.find_last_of(kPathDelimiters);
  if (i == std::string_view::npos) return call.result.SetString("");
  size_t length = i + 1;
  // "C:\games\a.txt" gives "C:\games". "C:\a.txt" keeps "C:\" because ':' comes before the last
  // '\'. "C:a" keeps "C:".
  if (i > 0 && name[i] != ':' && !IsDelimiter(name[i - 1])) length = i;
  call.result.SetString(name.substr(0, length));
}

// "C:" or the "\\server\share" of a network name.
void FilenameDrive(CallContext& call) {
  std::string_view name = StringArg(call, 0);
  if (name.size() >= 2 && name[1] == ':') return call.result.SetString(name.substr(0, 2));
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (name.size() >= 2 && separator(name[0]) && separator(name[1])) {
    size_t at = 2;
    int seen = 0;
    for (; at < name.size(); ++at) {
      // Stops at the second separator after the leading pair: "\\server\share\dir" gives
      // "\\server\share". With fewer separators the whole name is returned.
      if (separator(name[at]) && ++seen == 2) break;
    }
    return call.result.SetString(name.substr(0, at));
  }
  call.result.SetString("");
}

// Where the extension starts; the name's length when it has none.
size_t ExtensionStart(std::string_view name) {
  size_t i = name.find_last_of(".\\/:");
  // A dot counts only when it comes after the last separator, so "dir.x\file" has no extension;
  // the extension includes its dot.
  return i == std::string_view::npos || name[i] != '.' ? name.size() : i;
}

void FilenameExt(CallContext& call) {
  std::string_view name = StringArg(call, 0);
  call.result.SetString(name.substr(ExtensionStart(name)));
}

void FilenameChangeExt(CallContext& call) {
  std::string_view name = StringArg(call, 0);
  // The old extension, dot included, is replaced: "a.txt" with ".png" gives "a.png"; a name
  // without an extension just gets the new one appended.
  call.result.SetString(std::string(name.substr(0, ExtensionStart(name))) + std::string(StringArg(call, 1)));
}

// ---- disk space ----

// Drive letters mean nothing here: every drive is the one of the current folder.
template <bool Total>
void DiskSpaceOf(CallContext& call) {
  // The arguments are ignored, and -1 means the space could not be read.
  std::optional<DiskSpace> space = HostDiskSpace(".");
  call.result.SetReal(!space ? -1 : double(Total ? space->total_bytes : space->free_bytes));
}

constexpr FunctionSpec kFileSystemFunctions[] = {
    {"file_exists", 1, FileExists},
    {"file_delete", 1, FileDelete},
    {"file_rename", 2, FileRename},
    {"file_copy", 2, FileCopy},
    {"directory_exists", 1, DirectoryExists},
    {"directory_create", 1, DirectoryCreate},
    {"file_find_first", 2, FileFindFirst},
    {"file_find_next", 0, FileFindNext},
    {"file_find_close", 0, FileFindClose},
    {"file_attributes", 2, FileAttributes},
    {"filename_name", 1, FilenameName},
    {"filename_path", 1, FilenamePath},
    {"filename_dir", 1, FilenameDir},
    {"filename_drive", 1, FilenameDrive},
    {"filename_ext", 1, FilenameExt},
    {"filename_change_ext", 2, FilenameChangeExt},
    {"disk_free", kAnyArgumentCount, DiskSpaceOf<false>},
    {"disk_size", kAnyArgumentCount, DiskSpaceOf<true>},
};

}  // namespace

void RegisterFileSystemFunctions(FunctionRegistry& registry) { registry.RegisterTable(kFileSystemFunctions); }

}  // namespace qv
