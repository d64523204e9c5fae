#pragma once
// The per-run scratch directory. Names keep the "qv_ttt_" + number form, but the
// directory is created atomically with mode 0700 and never adopted from someone else.
#include <cstdint>
#include <random>
#include <string>

namespace qv {

class TempDir {
 public:
  TempDir() = default;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();  // removes the tree this process created

  // Picks the base directory and creates the directory; false when every base failed.
  bool Init(const std::string& executable_dir);
  // Creates a fresh uniquely named directory under `base` (with missing parents).
  bool MakeIn(const std::string& base);
  // Creates a new empty file with a unique name and the given extension; "" on failure.
  std::string TempFileName(const std::string& extension);

  const std::string& Path() const { return path_; }
  bool Exists() const { return !path_.empty(); }

 private:
  uint32_t RandomBelow(uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(rng_); }

  std::string path_;
  std::mt19937 rng_{std::random_device{}()};
};

// Base directory candidates in the order they are tried.
std::string TempBaseFromEnvironment(const std::string& executable_dir);

}  // namespace qv
