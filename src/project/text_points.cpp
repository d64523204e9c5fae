#include "project/text_points.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace qv {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte index of a point, or npos when the file is shorter.
size_t IndexOf(std::string_view file, TextPoint point) {
  size_t i = 0;
  for (int line = 1; line < point.line; ++line) {
    i = file.find('\n', i);
    if (i == std::string_view::npos) return i;
    ++i;
  }
  for (int column = 1; column < point.column && i < file.size(); ++column) {
    ++i;
    while (i < file.size() && IsContinuationByte(file[i])) ++i;
  }
  return i;
}

size_t Utf8Length(uint32_t code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4; }

// Bytes an escape sequence at `r` (the backslash) decodes to, and its raw length.
void Escape(std::string_view file, size_t r, size_t& raw, size_t& decoded) {
  char c = r + 1 < file.size() ? file[r + 1] : '\0';
  size_t digits = c == 'u' ? 4 : c == 'U' ? 8 : c == 'x' ? 2 : 0;
  if (digits == 0) {
    raw = 2;
    decoded = 1;
    return;
  }
  std::string hex(file.substr(r + 2, digits));
  raw = 2 + hex.size();
  decoded = Utf8Length(uint32_t(std::strtoul(hex.c_str(), nullptr, 16)));
}

// A backslash ending a line of a """ string: the raw length up to the next character
// that is not white space, or 0 when the backslash is not followed by a line end.
size_t LineContinuation(std::string_view file, size_t r) {
  size_t i = r + 1;
  while (i < file.size() && (file[i] == ' ' || file[i] == '\t')) ++i;
  if (i >= file.size() || (file[i] != '\n' && file[i] != '\r')) return 0;
  while (i < file.size() && (file[i] == ' ' || file[i] == '\t' || file[i] == '\n' || file[i] == '\r')) ++i;
  return i - r;
}

}  // namespace

TextPoint PointInText(std::string_view text, size_t offset) {
  TextPoint p;
  size_t end = offset < text.size() ? offset : text.size();
  for (size_t i = 0; i < end; ++i) {
    char c = text[i];
    if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++p.line;
      p.column = 1;
    } else if (c != '\r' && !IsContinuationByte(c)) {
      ++p.column;
    }
  }
  return p;
}

TextPoint PointInTomlString(std::string_view file, TextPoint start, size_t offset) {
  size_t i = IndexOf(file, start);
  if (i >= file.size() || (file[i] != '"' && file[i] != '\'')) return start;
  const char quote = file[i];
  const bool multi = file.substr(i, 3) == std::string(3, quote);
  const bool basic = quote == '"';
  size_t r = i + (multi ? 3 : 1);
  if (multi) {
    if (file.substr(r, 1) == "\n") r += 1;
    else if (file.substr(r, 2) == "\r\n") r += 2;
  }
  size_t d = 0;
  while (r < file.size()) {
    size_t raw = 1, decoded = 1;
    if (file[r] == quote) {
      if (!multi) break;
      size_t run = 0;
      while (r + run < file.size() && file[r + run] == quote) ++run;
      // Fewer than three quotes are text; so are up to two before the closing three.
      if (run == 3) break;
    } else if (basic && file[r] == '\\') {
      size_t continuation = multi ? LineContinuation(file, r) : 0;
      if (continuation > 0) {
        raw = continuation;
        decoded = 0;
      } else {
        Escape(file, r, raw, decoded);
      }
    } else if (file.substr(r, 2) == "\r\n") {
      raw = 2;
    } else {
      while (r + raw < file.size() && IsContinuationByte(file[r + raw])) ++raw;
      decoded = raw;
    }
    if (offset < d + decoded) break;
    d += decoded;
    r += raw;
  }
  return PointInText(file, r);
}

}  // namespace qv
