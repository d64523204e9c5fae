#pragma once
// Strict UTF-8: what the project files and the system's file names are checked against.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

// Decodes the character at `i` and moves `i` past it; nullopt (and `i` unmoved) on a
// malformed, overlong or surrogate sequence, or one cut off by the end.
std::optional<uint32_t> NextUtf8CodePoint(std::string_view text, size_t& i);
bool IsValidUtf8(std::string_view text);

}  // namespace qv
