#pragma once
// The number typed into get_integer's box.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

// Optional spaces, an optional sign, decimal digits, optional spaces, within 32 bits;
// nullopt for anything else (letters, an empty box, a number too large).
std::optional<int32_t> ParseIntegerText(std::string_view text);

}  // namespace qv
