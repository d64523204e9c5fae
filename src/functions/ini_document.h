#pragma once
// The text of an ini file, read and changed as Windows does: "[section]" lines, then
// "key=value" lines; names compare ignoring case and around blanks, the first match
// wins, values lose surrounding blanks and one pair of matching quotes. A change keeps
// every other line as it was, line endings included.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class IniDocument {
 public:
  explicit IniDocument(std::string_view text);

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  bool SectionExists(std::string_view section) const;
  bool KeyExists(std::string_view section, std::string_view key) const { return Find(section, key).has_value(); }

  // Replaces the key's line, or adds one after the section's last line, or adds the
  // section at the end.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  void DeleteKey(std::string_view section, std::string_view key);
  void DeleteSection(std::string_view section);

  std::string Text() const;

 private:
  struct Line {
    std::string text;  // without its line break
    std::string end;   // "\r\n", "\n", "\r" or "" for the last line
  };
  struct SectionLines {
    size_t header;  // index of the "[section]" line
    size_t end;     // one past its last line
  };
  std::optional<SectionLines> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(const SectionLines& lines, std::string_view key) const;
  std::optional<size_t> Find(std::string_view section, std::string_view key) const;

  std::vector<Line> lines_;
};

}  // namespace qv
