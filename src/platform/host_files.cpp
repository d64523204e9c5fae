/*
 * Answers the file questions games ask (attributes, existence, delete, move, copy, listing, disk
 * space, read, write) with POSIX calls and std::filesystem on paths already in host form.
 * AttributesOf builds the attribute bits from a stat result, an access check and the leading-dot
 * rule, and both HostAttributes and HostListFolder use it. HostFileExists and HostDirectoryExists
 * guard most other operations, so a folder is never unlinked, copied or written to as a file.
 * Moves try a kernel no-replace rename first, then a checked rename, then copy-then-unlink. Writes
 * go to a temporary sibling file that is renamed into place.
 */
#include "platform/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host_paths.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// Exactly one of directory, archive or system is set, chosen by file type; read-only and hidden
// are added on their own. For example, a writable regular file ".profile" gives archive plus
// hidden, 32 + 2 = 34.
uint32_t AttributesOf(const struct stat& info, const std::string& path, std::string_view name) {
  uint32_t bits = 0;
  if (S_ISDIR(info.st_mode)) {
    bits |= kAttributeDirectory;
  } else if (S_ISREG(info.st_mode)) {
    bits |= kAttributeArchive;
  } else {
    bits |= kAttributeSystem;
  }
  // access tests whether this process may write the path, following links, so read-only reflects
  // this process's permission and not only the mode bits.
  if (::access(path.c_str(), W_OK) != 0) bits |= kAttributeReadOnly;
  // The "." and ".." entries that HostListFolder reports get the directory bit but are not hidden.
  if (name.size() > 0 && name[0] == '.' && name != "." && name != "..") bits |= kAttributeHidden;
  return bits;
}

// Trailing slashes go first, so "a/b/" gives "b". The loop keeps at least one character, so "/"
// stays "/", and a name with no slash comes back whole.
std::string_view LastElement(const std::string& path) {
  std::string_view p = path;
  while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
  size_t slash = p.find_last_of('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

std::optional<std::string> RealPath(const std::string& path) {
  // With a null buffer, realpath allocates the result with malloc, hence the free after copying.
  // nullopt when any part of the path cannot be resolved.
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return std::nullopt;
  std::string out = real;
  std::free(real);
  return out;
}

bool Inside(const std::string& path, const std::string& folder) {
  // The path must be strictly longer than folder plus slash, so the folder itself is not inside,
  // and "/ab" is not inside "/a". For the root the prefix stays "/" rather than "//".
  std::string prefix = folder == "/" ? folder : folder + "/";
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

// Names equal ignoring case fall back to their bytes, so the order is total.
bool CaseOrder(const FolderEntry& a, const FolderEntry& b) {
  if (SameIgnoringCase(a.name, b.name)) return a.name < b.name;
  // Otherwise compared byte by byte after folding ASCII letters, so "alpha" sorts before "Zeta"
  // even though 'Z' comes before 'a' in byte order.
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      [](char x, char y) { return FoldCase(x) < FoldCase(y); });
}

}  // namespace

std::optional<uint32_t> HostAttributes(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link reports its target's attributes and a dangling link gives
  // nullopt. The hidden bit still comes from the name as written.
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  return AttributesOf(info, path, LastElement(path));
}

bool HostFileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool HostDirectoryExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool HostDeleteFile(const std::string& path) {
  struct stat info {};
  // lstat rather than stat: a symbolic link, even one to a folder or a dangling one, is itself
  // unlinked rather than refused.
  if (path.empty() || ::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}

bool HostMovePath(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return false;
  // RENAME_NOREPLACE lets the kernel refuse in one step when `to` exists. Its EEXIST then fails
  // the errno test below.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS) {
    // A file system that cannot refuse the replacement itself.
    struct stat info {};
    // lstat makes even a dangling link at `to` count as existing. The check and the rename here
    // are two separate steps.
    if (::lstat(to.c_str(), &info) == 0) return false;
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
  }
  // Only something that is not a folder is copied across file systems, so moving a folder to
  // another file system fails.
  if (errno != EXDEV || !HostFileExists(from)) return false;
  // Another file system: a copy, then the original goes.
  if (HostAttributes(to) || !HostCopyFile(from, to)) return false;
  return ::unlink(from.c_str()) == 0;
}

bool HostCopyFile(const std::string& from, const std::string& to) {
  // A folder at `to` is refused; an existing file there is overwritten, unlike with HostMovePath.
  if (!HostFileExists(from) || HostDirectoryExists(to)) return false;
  std::error_code ec;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool HostCreateDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // The error is ignored and success is judged by the result: a folder already there counts as
  // success, a file of that name as failure.
  fs::create_directories(path, ec);
  return HostDirectoryExists(path);
}

std::vector<FolderEntry> HostListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::string base = folder.empty() ? "." : folder;
  std::optional<std::string> real_folder = RealPath(base);
  // The folder is resolved first because links inside it are judged against its real path. A
  // folder that cannot be resolved lists nothing.
  DIR* dir = real_folder ? ::opendir(base.c_str()) : nullptr;
  if (!dir) return entries;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    // At the root "." and ".." are dropped. Elsewhere they are kept and get the directory bit.
    if ((name == "." || name == "..") && *real_folder == "/") continue;
    // Avoids a doubled slash: base "/tmp/" and name "x" give "/tmp/x".
    std::string path = base + (base.back() == '/' ? "" : "/") + name;
    struct stat info {};
    // Entries that vanish between readdir and lstat are skipped.
    if (::lstat(path.c_str(), &info) != 0) continue;
    if (S_ISLNK(info.st_mode)) {
      std::optional<std::string> target = RealPath(path);
      // A link is kept only when its target lies strictly below the folder's real path. stat then
      // replaces the link's own info with its target's, so the attributes describe what it leads
      // to.
      if (!target || !Inside(*target, *real_folder) || ::stat(path.c_str(), &info) != 0) continue;
    }
    entries.push_back({name, AttributesOf(info, path, name)});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), CaseOrder);
  return entries;
}

std::optional<DiskSpace> HostDiskSpace(const std::string& path) {
  struct statvfs info {};
  if (::statvfs(path.empty() ? "." : path.c_str(), &info) != 0) return std::nullopt;
  // Free space uses f_bavail, the blocks an unprivileged process may use. Both counts are scaled
  // by the fragment size f_frsize.
  auto bytes = [&](uint64_t blocks) {
    uint64_t size = info.f_frsize;
    // Clamps instead of overflowing: with 4096-byte fragments, any count above INT64_MAX / 4096
    // (about 2.25e15 blocks) reports INT64_MAX.
    if (size != 0 && blocks > uint64_t(INT64_MAX) / size) return INT64_MAX;
    return static_cast<int64_t>(blocks * size);
  };
  return DiskSpace{bytes(info.f_bavail), bytes(info.f_blocks)};
}

std::optional<std::string> HostReadFile(const std::string& path) {
  if (!HostFileExists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool HostWriteFileAtomically(const std::string& path, std::string_view bytes, bool flush) {
  if (path.empty() || HostDirectoryExists(path)) return false;
  fs::path target(path);
  // The temporary file sits in the same folder as `path`, so the final rename stays on one file
  // system and replaces the file in one step.
  std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  // mkstemp replaces the six Xs with a unique suffix. With no folder part, "save.dat" gives
  // "./.save.dat." followed by that suffix.
  std::string temp = folder + "/." + target.filename().string() + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // umask can only be read by setting it, so it is set to 0 and restored at once. A mask of 022
  // makes a new file 0666 & ~022 = 0644.
  struct stat old {};
  // mkstemp makes the file private; keep the old file's mode, or make an ordinary one.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask));
  bool ok = true;
  // Repeats until every byte is written. write may take fewer bytes than asked and is retried
  // after a signal interruption; a return of 0 or any other error ends the loop as a failure.
  for (size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += size_t(n);
  }
  if (ok && flush) ok = ::fsync(fd) == 0;
  // close runs even after a failed write, and its own failure also fails the whole write.
  ok = ::close(fd) == 0 && ok;
  // On any failure, including a failed rename, the temporary file is removed and `path` keeps its
  // old contents.
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

}  // namespace qv
