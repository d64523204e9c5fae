/*
 * Holds an ini file as a list of lines, each keeping its own line break, so a change touches only
 * the lines it means to. A section is found by scanning for its header and runs up to the next
 * header. Keys are looked up only inside that range, and the first matching header and key win.
 * Text() joins the lines back exactly, so an unchanged document gives back the text it was made
 * from, byte for byte.
 */
#include "functions/ini_document.h"

#include "platform/host_paths.h"

namespace qv {

namespace {

// The break given to every line this class adds, and to a last line that had none.
constexpr const char* kNewLine = "\r\n";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The name of a "[name]" line; nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  // Blanks before the bracket are allowed. Text after the closing bracket is ignored: "[a]x" names
  // "a". With no closing bracket the rest of the line is the name: "[ab" gives "ab".
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  size_t close = line.find(']');
  return Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

bool KeyIs(std::string_view line, std::string_view key) {
  size_t equals = line.find('=');
  // The key is the part before the first '=', so "a = b=c" has key "a". A line without '=' never
  // matches.
  return equals != std::string_view::npos && SameIgnoringCase(Trim(line.substr(0, equals)), Trim(key));
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    // A single \r, a single \n and the pair \r\n each end a line. \n\r counts as two breaks, with
    // an empty line between them.
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      // The last line keeps an empty end. A text that ends in a break adds no empty line after it.
      lines_.push_back({std::string(text.substr(at)), ""});
      break;
    }
    size_t after = end + 1;
    if (text[end] == '\r' && after < text.size() && text[after] == '\n') ++after;
    lines_.push_back({std::string(text.substr(at, end - at)), std::string(text.substr(end, after - end))});
    at = after;
  }
}

std::optional<IniDocument::SectionLines> IniDocument::FindSection(std::string_view section) const {
  // Lines before the first header belong to no section and are never searched. Of two sections
  // with the same name only the first is ever found.
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::string_view> name = SectionName(lines_[i].text);
    if (!name || !SameIgnoringCase(*name, Trim(section))) continue;
    size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end].text)) ++end;
    return SectionLines{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const SectionLines& lines, std::string_view key) const {
  for (size_t i = lines.header + 1; i < lines.end; ++i)
    if (KeyIs(lines_[i].text, key)) return i;
  return std::nullopt;
}

std::optional<size_t> IniDocument::Find(std::string_view section, std::string_view key) const {
  std::optional<SectionLines> lines = FindSection(section);
  return lines ? FindKey(*lines, key) : std::nullopt;
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
  std::optional<size_t> line = Find(section, key);
  if (!line) return std::nullopt;
  std::string_view text = lines_[*line].text;
  // The value is everything after the first '=', so "k = a=b" reads "a=b".
  std::string_view value = Trim(text.substr(text.find('=') + 1));
  // Only one pair of quotes is removed, so ""x"" reads "x". A lone quote, or a mismatched pair
  // such as "x', stays as written.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

bool IniDocument::SectionExists(std::string_view section) const { return FindSection(section).has_value(); }

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  // The key is trimmed, but the value is written exactly as given, so reading it back may lose
  // blanks and quotes.
  std::string text = std::string(Trim(key)) + "=" + std::string(value);
  std::optional<SectionLines> lines = FindSection(section);
  // An existing line is replaced in place and keeps its line break. Blanks that were around its
  // '=' are lost.
  if (std::optional<size_t> line = lines ? FindKey(*lines, key) : std::nullopt) {
    lines_[*line].text = std::move(text);
    return;
  }
  // A missing line break at the end comes first, so the new lines start lines of their own.
  auto end_last_line = [&] {
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = kNewLine;
  };
  if (lines) {
    size_t after = lines->end;
    while (after > lines->header + 1 && Trim(lines_[after - 1].text).empty()) --after;
    // Only a line inserted at the very end can follow a line with no break.
    if (after == lines_.size()) end_last_line();
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after), Line{std::move(text), kNewLine});
    return;
  }
  end_last_line();
  // The new header uses the trimmed name, which lookups also compare.
  lines_.push_back({"[" + std::string(Trim(section)) + "]", kNewLine});
  lines_.push_back({std::move(text), kNewLine});
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  // Only the first matching line goes. A later duplicate of the key in the same section then
  // becomes the one found.
  if (std::optional<size_t> line = Find(section, key)) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
}

void IniDocument::DeleteSection(std::string_view section) {
  // The header goes together with every line up to the next header, blanks and comments included.
  // A later section with the same name stays.
  if (std::optional<SectionLines> lines = FindSection(section))
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(lines->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(lines->end));
}

std::string IniDocument::Text() const {
  std::string out;
  for (const Line& line : lines_) out += line.text + line.end;
  return out;
}

}  // namespace qv
