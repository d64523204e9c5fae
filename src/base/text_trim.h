#pragma once
#include <string_view>

namespace qv {

// Without the spaces and control characters at both ends.
inline std::string_view TrimmedOfBlanks(std::string_view s) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace qv
