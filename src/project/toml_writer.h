#pragma once
// Project files as the builder writes them: TOML values that the project reader reads
// back to the very same bytes and numbers, and tables a line at a time.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

std::string TomlKey(std::string_view key);
// Every byte kept: escapes where TOML needs them, a multi-line string when the text has
// line breaks, and { windows_1252 = "..." } when the bytes are not UTF-8.
std::string TomlString(std::string_view bytes);
// The shortest text that reads back as the same double; whole numbers without a point.
std::string TomlReal(double value);
std::string TomlColour(int32_t bgr);  // "#RRGGBB"
std::string TomlStrings(const std::vector<std::string>& items);
std::string TomlInts(const std::vector<int32_t>& items);
// `fields` hold formatted values.
std::string TomlInlineTable(const std::vector<std::pair<std::string, std::string>>& fields);

class TomlWriter {
 public:
  void Comment(std::string_view text);  // one "# " line per line of text
  void Table(std::string_view header);  // a blank line, then [header]
  void ArrayTable(std::string_view header);
  void Value(std::string_view key, std::string_view formatted);
  void String(std::string_view key, std::string_view bytes) { Value(key, TomlString(bytes)); }
  void Int(std::string_view key, int64_t value) { Value(key, std::to_string(value)); }
  void Bool(std::string_view key, bool value) { Value(key, value ? "true" : "false"); }
  void Real(std::string_view key, double value) { Value(key, TomlReal(value)); }
  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }

 private:
  std::string text_;
};

}  // namespace qv
