#pragma once
// File filters as the games write them: "Text|*.txt|All|*.*", pairs of a description
// and patterns ("*.txt;*.log").
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};

// A description without patterns matches everything.
std::vector<FileFilter> ParseFileFilters(const std::string& filter);
// Any of the filter's patterns matches (MaskMatches: "*" and "?", letters in either case).
bool MatchesFilter(std::string_view name, const FileFilter& filter);

}  // namespace qv
