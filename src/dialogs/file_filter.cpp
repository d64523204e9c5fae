/*
 * Turns a game's filter string into description and pattern pairs and tests a file name against
 * one pair. ParseFileFilters splits on "|" into alternating descriptions and pattern lists, then
 * splits each list on ";". MatchesFilter hands each pattern to MaskMatches until one fits.
 */
#include "dialogs/file_filter.h"

#include "base/file_name_mask.h"

namespace qv {

namespace {

// Empty parts are kept, so "a||b" gives three parts; the result is never empty, and "" gives one
// empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

std::vector<FileFilter> ParseFileFilters(const std::string& filter) {
  std::vector<FileFilter> filters;
  if (filter.empty()) return filters;
  std::vector<std::string> parts = Split(filter, '|');
  // For example, "Text|*.txt;*.log|All" gives Text with two patterns and All with none.
  for (size_t i = 0; i < parts.size(); i += 2) {
    FileFilter f;
    f.description = parts[i];
    // With an odd count of parts, the last description has no pattern list, so it matches every
    // name.
    if (i + 1 < parts.size())
      for (std::string& p : Split(parts[i + 1], ';'))
        if (!p.empty()) f.patterns.push_back(std::move(p));
    filters.push_back(std::move(f));
  }
  return filters;
}

bool MatchesFilter(std::string_view name, const FileFilter& filter) {
  if (filter.patterns.empty()) return true;
  for (const std::string& p : filter.patterns)
    if (MaskMatches(p, name)) return true;
  return false;
}

}  // namespace qv
