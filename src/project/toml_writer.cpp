/*
 * Formats values as TOML text that TomlTable reads back to the same bytes and numbers. The free
 * functions return formatted values. TomlWriter appends comment lines, table headers and key =
 * value lines to one string in call order, so a table's keys must be written after its header.
 * Text that is not UTF-8 is written as its Windows-1252 reading inside { windows_1252 = ... },
 * which TomlTable::String and Strings turn back into bytes.
 */
#include "project/toml_writer.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "project/windows_1252.h"

namespace qv {

namespace {

void AppendEscape(std::string& out, uint32_t cp) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(cp));
  out += buffer;
}

// `bytes` is valid UTF-8. A multi-line string keeps its line feeds as they are.
std::string Quote(std::string_view bytes, bool multi_line) {
  // A TOML reader drops the newline that follows an opening """, so text that begins with a line
  // feed keeps its own.
  std::string out = multi_line ? "\"\"\"\n" : "\"";
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t c = uint8_t(bytes[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      // Three quotes in a row, or one against the closing quotes, would end the string.
      bool escape = !multi_line || i + 1 == bytes.size() || bytes[i + 1] == '"';
      // In a multi-line string, `a""b` is written `a\""b`: the first quote is escaped because a
      // quote follows it. A quote at the very end is escaped so that it cannot merge with the
      // closing """.
      out += escape ? "\\\"" : "\"";
    } else if (c == '\n') {
      out += multi_line ? "\n" : "\\n";
    } else if (c == '\r') {
      // A CR is always escaped, so a CR LF in the text stays two bytes rather than being read as a
      // line ending.
      out += "\\r";
    } else if (c == '\t') {
      // TOML allows a raw tab inside basic strings.
      out += '\t';
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscape(out, c);
    } else if (c == 0xC2 && i + 1 < bytes.size() && uint8_t(bytes[i + 1]) < 0xA0) {
      // U+0080..U+009F: invisible controls, clearer escaped.
      AppendEscape(out, uint8_t(bytes[i + 1]));
      ++i;
    } else {
      out += char(c);
    }
  }
  out += multi_line ? "\"\"\"" : "\"";
  return out;
}

// Only ASCII letters, digits, '_' and '-' may stand unquoted; an empty key needs quotes.
bool IsBareKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace

std::string TomlKey(std::string_view key) {
  if (IsBareKey(key)) return std::string(key);
  // A key that is not UTF-8 is written quoted as its Windows-1252 reading.
  if (!IsValidUtf8(key)) return Quote(Windows1252ToUtf8(key), false);
  return Quote(key, false);
}

std::string TomlString(std::string_view bytes) {
  // The recursion happens at most once, because Windows1252ToUtf8 always returns valid UTF-8.
  if (!IsValidUtf8(bytes)) return "{ windows_1252 = " + TomlString(Windows1252ToUtf8(bytes)) + " }";
  // Only a line feed selects the multi-line form; text with a lone CR stays on one line with the
  // CR escaped.
  return Quote(bytes, bytes.find('\n') != std::string_view::npos);
}

std::string TomlReal(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Whole numbers below 1e15 are written as integers, so 3.0 becomes "3", which TomlTable::Real
  // accepts. -0.0 is kept out of this branch so its sign survives: it becomes "-0" and then
  // "-0.0".
  if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value)))
    return std::to_string(int64_t(value));
  char buffer[64];
  // to_chars without a format gives the shortest text that parses back to the same double.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  // This keeps the value a float. For example, 1e15 prints as "1000000000000000" and becomes
  // "1000000000000000.0", while "1e+20" already has an 'e'.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// This is the inverse of TomlTable::Colour, with red taken from the low byte and written first:
// 0x0080FF becomes "\"#FF8000\"", quotes included.
std::string TomlColour(int32_t bgr) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\"#%02X%02X%02X\"", unsigned(bgr & 0xFF), unsigned(bgr >> 8 & 0xFF),
                unsigned(bgr >> 16 & 0xFF));
  return buffer;
}

std::string TomlStrings(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + TomlString(items[i]);
  return out + "]";
}

std::string TomlInts(const std::vector<int32_t>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + std::to_string(items[i]);
  return out + "]";
}

// An empty list gives "{}" rather than "{  }".
std::string TomlInlineTable(const std::vector<std::pair<std::string, std::string>>& fields) {
  if (fields.empty()) return "{}";
  std::string out = "{ ";
  for (size_t i = 0; i < fields.size(); ++i) out += (i ? ", " : "") + TomlKey(fields[i].first) + " = " + fields[i].second;
  return out + " }";
}

// Each line gets a "# " prefix, and empty lines become a bare "#". A trailing newline yields a
// final "#", so "a\n" writes "# a\n#\n".
void TomlWriter::Comment(std::string_view text) {
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    text_ += line.empty() ? "#\n" : "# " + std::string(line) + "\n";
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

// The header is written as given, not run through TomlKey, so callers quote its parts themselves.
// The blank line is left out at the start of the text.
void TomlWriter::Table(std::string_view header) {
  if (!text_.empty()) text_ += "\n";
  text_ += "[" + std::string(header) + "]\n";
}

void TomlWriter::ArrayTable(std::string_view header) {
  if (!text_.empty()) text_ += "\n";
  text_ += "[[" + std::string(header) + "]]\n";
}

void TomlWriter::Value(std::string_view key, std::string_view formatted) {
  text_ += TomlKey(key) + " = " + std::string(formatted) + "\n";
}

}  // namespace qv
