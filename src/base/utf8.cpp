/*
 * Decodes UTF-8 one character at a time with full checks on form, range and surrogates;
 * IsValidUtf8 just runs the decoder until the text ends or a character fails.
 */
#include "base/utf8.h"

namespace qv {

std::optional<uint32_t> NextUtf8CodePoint(std::string_view s, size_t& i) {
  const uint8_t b = uint8_t(s[i]);
  const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  // The check fails when fewer than extra+1 bytes remain; `i` must already be below s.size(),
  // because s[i] is read first.
  if (extra < 0 || s.size() - i <= size_t(extra)) return std::nullopt;
  uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= extra; ++k) {
    const uint8_t c = uint8_t(s[i + size_t(k)]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = cp << 6 | (c & 0x3F);
  }
  static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // kMin rejects overlong forms; for example, 0xC0 0x80 decodes to 0, which is below 0x80.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  // `i` moves only on success, so a caller can report the exact offset of the bad byte.
  i += size_t(extra) + 1;
  return cp;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();)
    if (!NextUtf8CodePoint(text, i)) return false;
  return true;
}

}  // namespace qv
