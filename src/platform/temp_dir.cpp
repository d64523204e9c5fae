/*
 * Creates the per-run scratch directory, hands out unique files inside it, and removes the whole
 * tree on destruction. Init picks a base: tempdir.txt beside the executable, then the first
 * non-empty variable among temp, tmp and TMPDIR, then /tmp, and finally the working directory.
 * MakeIn claims a random name under that base with an exclusive mkdir. TempFileName reserves files
 * inside the directory by exclusive create, and it returns "" until a directory exists.
 */
#include "platform/temp_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qv {

namespace fs = std::filesystem;

namespace {

// Random names tried per directory or file before giving up; each is one of 100000 numbers.
constexpr int kNameAttempts = 1000;

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

}  // namespace

std::string TempBaseFromEnvironment(const std::string& executable_dir) {
  std::string config = executable_dir + "/tempdir.txt";
  // The config file wins even when its first line is empty; the environment is then not consulted,
  // and Init falls back to /tmp.
  if (fs::exists(config)) return FirstLine(config);
  for (const char* name : {"temp", "tmp", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "/tmp";
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  // remove_all never follows symbolic links: a link inside is removed, not its target.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

bool TempDir::Init(const std::string& executable_dir) {
  std::string base = TempBaseFromEnvironment(executable_dir);
  if (!base.empty() && MakeIn(base)) return true;
  if (MakeIn("/tmp")) return true;
  std::error_code ec;
  return MakeIn(fs::current_path(ec).string());
}

bool TempDir::MakeIn(const std::string& base) {
  std::error_code ec;
  // Errors are ignored here; the mkdir below reports a base that cannot be used.
  fs::create_directories(base, ec);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = base + "/qv_ttt_" + std::to_string(RandomBelow(100000));
    // mkdir is atomic and fails on any existing name, so a directory planted by
    // someone else is never adopted.
    if (::mkdir(name.c_str(), 0700) == 0) {
      path_ = name;
      return true;
    }
    // Any error other than a taken name, such as no permission, abandons this base at once.
    if (errno != EEXIST) return false;
  }
  return false;
}

std::string TempDir::TempFileName(const std::string& extension) {
  if (path_.empty()) return {};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = path_ + "/a" + std::to_string(RandomBelow(100000)) + extension;
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace qv
