/*
 * Turns game sound names into paths of this system by replacing backslashes with slashes, checks
 * that a path names a regular file, and reads such a file whole into memory unless it is past the
 * size cap.
 */
#include "audio/sound_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace qv {

std::string SoundFilePath(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool SoundFileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::optional<std::vector<uint8_t>> ReadSoundFile(const std::string& path) {
  if (!SoundFileExists(path)) return std::nullopt;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxSoundFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  // A short read keeps only the bytes actually read, rather than failing or leaving zeroed bytes
  // at the end.
  bytes.resize(size_t(in.gcount()));
  return bytes;
}

}  // namespace qv
