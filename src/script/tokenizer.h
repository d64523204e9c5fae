#pragma once
// Cuts code text into tokens. The only place where characters are looked at.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct RToken1 {
  int32_t kind = 0;
  std::string text;
  int32_t pos = 0;  // 1-based index of the first character
};

struct TokenizeError {
  int32_t pos = 0;
  const char* message = "";
};

// The token list ends with the end token. On failure `error` holds the message and position.
bool Tokenize(std::string_view code, std::vector<RToken1>& tokens, TokenizeError& error);

// The value of a number token's text: decimal (any number of "." taken, only the first
// counts) or hexadecimal after "$". Decimal literals give the double nearest to the
// written digits. Throws ScriptFault for a literal beyond the range of doubles.
double NumberValue(std::string_view text);

}  // namespace qv
