#pragma once
// Files and folders as the games' file functions see them. Every path here is already
// a host path (platform/host_paths.h); the Windows notions games rely on (attribute
// bits, a move that never replaces) are made from what this system has.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The Windows attribute bits. Read-only: this process may not write it; hidden: the name
// starts with a dot; system: neither a plain file nor a folder (devices, sockets, pipes);
// archive: a plain file.
enum HostAttribute : uint32_t {
  kAttributeReadOnly = 1,
  kAttributeHidden = 2,
  kAttributeSystem = 4,
  kAttributeVolume = 8,
  kAttributeDirectory = 16,
  kAttributeArchive = 32,
};

// nullopt when nothing of that name exists; symbolic links are followed.
std::optional<uint32_t> HostAttributes(const std::string& path);
bool HostFileExists(const std::string& path);  // exists and is not a folder
bool HostDirectoryExists(const std::string& path);
bool HostDeleteFile(const std::string& path);  // never a folder
// Renames or moves a file or folder; fails when `to` exists, as a Windows move does.
bool HostMovePath(const std::string& from, const std::string& to);
bool HostCopyFile(const std::string& from, const std::string& to);  // replaces `to`
bool HostCreateDirectories(const std::string& path);  // with missing parents

struct FolderEntry {
  std::string name;
  uint32_t attributes = 0;
};
// The entries of `folder` ("." and ".." too, except at the root) sorted ignoring case.
// A symbolic link is listed only when it leads to something inside the folder, so a
// search never wanders out of the folder it was asked about.
std::vector<FolderEntry> HostListFolder(const std::string& folder);

struct DiskSpace {
  int64_t free_bytes = 0;   // what this process may still use
  int64_t total_bytes = 0;
};
std::optional<DiskSpace> HostDiskSpace(const std::string& path);

std::optional<std::string> HostReadFile(const std::string& path);
// Writes through a temporary file in the same folder renamed over `path` at the end,
// so `path` holds either the old or the new contents, never a part. `flush` also waits
// until the disk has the bytes (saves); files rewritten often (ini) skip that wait.
bool HostWriteFileAtomically(const std::string& path, std::string_view bytes, bool flush = false);

}  // namespace qv
