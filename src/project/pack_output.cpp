/*
 * Checks the output and runner paths before packing, and writes the result. OutputProblem compares
 * resolved paths component by component. RunnerProblem checks in turn that the file exists, is
 * readable, has an ELF header and exec bits, and holds the marker text. WriteOutput reports the
 * system's reason for any failure.
 */
#include "project/pack_output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qv {

namespace fs = std::filesystem;

namespace {

// Resolves symlinks and ".." where the path exists; on any error it falls back to a lexical normal
// form of the absolute path.
fs::path Resolved(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  fs::path resolved = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : resolved;
}

// Compares path components, not characters: "/p/game" lies within "/p", but "/p2" does not.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  auto o = outer.begin(), i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

std::string SystemReason() { return std::strerror(errno); }

}  // namespace

std::string OutputProblem(const std::string& project_dir, const std::string& output) {
  fs::path project = Resolved(project_dir), out = Resolved(output);
  // An output outside the project needs no further checks.
  if (!IsWithin(out, project)) return {};
  if (out == project) return "the output " + output + " is the project folder itself";
  std::error_code ec;
  if (fs::is_regular_file(out, ec))
    return "the output " + output + " is a file of the project; writing it would overwrite it";
  return "the output " + output + " lies inside the project folder " + project_dir +
         ", where the next pack would read it; write it elsewhere";
}

std::string RunnerProblem(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return "--runner " + path + ": no such file";
  if (!fs::is_regular_file(path, ec)) return "--runner " + path + ": not a file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "--runner " + path + ": cannot read it: " + SystemReason();
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file must start with the four ELF magic bytes.
  if (bytes.rfind("\x7f" "ELF", 0) != 0) return "--runner " + path + ": not a runner (not an executable program)";
  fs::perms perms = fs::status(path, ec).permissions();
  if ((perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) == fs::perms::none)
    return "--runner " + path + ": not executable";
  // Spelt backwards, so that qvpack does not hold the text and pass for a runner itself.
  std::string marker = " nurvq :egasU";
  std::reverse(marker.begin(), marker.end());
  // The marker is searched anywhere in the file's bytes.
  if (bytes.find(marker) == std::string::npos) return "--runner " + path + ": a program, but not qvrun";
  return {};
}

std::string WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes, bool executable) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot write " + path + ": " + SystemReason();
  // An empty vector writes nothing and counts as written. An fclose error replaces the reason only
  // when the write had succeeded, so the first failure is the one reported.
  bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::string reason = written ? "" : SystemReason();
  if (std::fclose(file) != 0 && written) {
    written = false;
    reason = SystemReason();
  }
  if (!written) return "cannot write " + path + ": " + reason;
  std::error_code ec;
  // Mode 0755 is set only for executables, and a failure here is reported apart from write
  // failures.
  if (executable) fs::permissions(path, fs::perms(0755), ec);
  if (ec) return "cannot make " + path + " executable: " + ec.message();
  return {};
}

}  // namespace qv
