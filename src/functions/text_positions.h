#pragma once
// Positions in strings, which count from 1, shared by the string built-ins' handlers
// and their quick ways.
#include <cstdint>
#include <string_view>

namespace qv {

// Position (from 1) of the first occurrence, 0 when absent or when the pattern is empty.
inline int64_t FirstPosition(std::string_view pattern, std::string_view s) {
  if (pattern.empty()) return 0;
  size_t at = s.find(pattern);
  return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

// The part of s from position `start`, `count` bytes long, cut at both ends.
inline std::string_view CopyOf(std::string_view s, int64_t start, int64_t count) {
  if (start < 1) start = 1;
  auto length = static_cast<int64_t>(s.size());
  if (count < 1 || start > length) return {};
  return s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

}  // namespace qv
