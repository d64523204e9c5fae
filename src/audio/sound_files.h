#pragma once
// Reading the sound files games name: their bytes, and the names turned into paths of
// this system (a game's backslashes are folder separators).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Files larger than this are not read as sounds.
inline constexpr uint64_t kMaxSoundFileBytes = uint64_t(512) << 20;

std::string SoundFilePath(std::string_view name);
// Nullopt when the file cannot be read or is too large.
std::optional<std::vector<uint8_t>> ReadSoundFile(const std::string& path);
bool SoundFileExists(const std::string& path);

}  // namespace qv
