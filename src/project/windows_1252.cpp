/*
 * Converts between single-byte Windows-1252 text and UTF-8. Bytes below 0x80 and from 0xA0 up
 * equal their code points, and bytes 0x80..0x9F go through kHighControls, so every byte has
 * exactly one code point. Utf8ToWindows1252 searches the same table in reverse, so it gives back
 * the bytes that Windows1252ToUtf8 started from.
 */
#include "project/windows_1252.h"

#include <array>
#include <cstdint>

namespace qv {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<uint16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// For example, 0x80 maps to U+20AC, and 0xE9 maps to U+00E9.
uint32_t CodePointOf(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte; }

// Forms of one to three bytes are enough, since every code point from CodePointOf is below
// 0x10000.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | cp >> 6);
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xE0 | cp >> 12);
    out += char(0x80 | (cp >> 6 & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  // The reserve is only a first guess; the string grows if more bytes need two or three bytes
  // each.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) AppendUtf8(out, CodePointOf(uint8_t(c)));
  return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // The loop has no increment of its own, so it relies on this call to move i past each
    // character.
    std::optional<uint32_t> cp = NextUtf8CodePoint(text, i);
    if (!cp) return std::nullopt;
    if (*cp < 0x80 || (*cp >= 0xA0 && *cp <= 0xFF)) {
      out += char(*cp);
      continue;
    }
    // The index of the match gives the byte: U+20AC is found at k = 0 and becomes 0x80, and U+0081
    // becomes 0x81.
    size_t k = 0;
    while (k < kHighControls.size() && kHighControls[k] != *cp) ++k;
    // A character such as U+0100, which is in neither range nor the table, makes the whole text
    // unconvertible.
    if (k == kHighControls.size()) return std::nullopt;
    out += char(0x80 + k);
  }
  return out;
}

}  // namespace qv
