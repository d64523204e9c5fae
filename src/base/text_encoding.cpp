/*
 * Converts between single-byte Windows-1252 text and UTF-8. Bytes 0x80 to 0x9F go through
 * kHighControls, and every other byte is the code point of equal value. Decoding writes one to
 * three UTF-8 bytes per source byte. Encoding reads each UTF-8 sequence by its lead byte, then
 * maps the code point back by range or by a linear search of the same table.
 */
#include "base/text_encoding.h"

#include <cstdint>

namespace qv {

namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

uint32_t Windows1252CodePoint(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte; }

std::string Windows1252ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    uint32_t cp = Windows1252CodePoint(c);
    // NUL bytes are left out of the UTF-8 text entirely.
    if (cp == 0) continue;
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string Utf8ToWindows1252(const std::string& utf8, Unmappable unmappable) {
  std::string out;
  size_t i = 0;
  const size_t n = utf8.size();
  while (i < n) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte alone; a stray continuation byte, or a byte of 0xF8 and
    // above, gives 0 and so counts as invalid.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    uint32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length > 0 && i + length <= n;
    for (size_t k = 1; valid && k < length; ++k) {
      unsigned char c = static_cast<unsigned char>(utf8[i + k]);
      valid = (c >> 6) == 0x2;
      cp = (cp << 6) | (c & 0x3F);
    }
    // An invalid sequence consumes only its lead byte, so the bytes after it are each tried again
    // as a lead.
    if (!valid) {
      if (unmappable == Unmappable::kQuestionMark) out += '?';
      ++i;
      continue;
    }
    i += length;
    int byte = -1;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      byte = int(cp);
    } else {
      for (uint32_t k = 0; k < 32; ++k)
        if (kHighControls[k] == cp && cp != 0xFFFD) byte = int(0x80 + k);
    }
    if (byte >= 0) out += char(byte);
    else if (unmappable == Unmappable::kQuestionMark) out += '?';
  }
  return out;
}

}  // namespace qv
