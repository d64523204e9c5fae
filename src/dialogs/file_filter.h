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
// "*" and "?" wildcards, letters in either case; "*.*" matches names without a dot too.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);
bool MatchesFilter(std::string_view name, const FileFilter& filter);

}  // namespace qv
