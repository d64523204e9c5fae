/*
 * Suggests a known name for a misspelt one. NearestName gives nothing for an exact match. It first
 * looks for a candidate whose folded form (case, '_' and '-' dropped, "color" as "colour") equals
 * the name's, then for the closest folded form at most two edits away. DidYouMean turns the result
 * into a message suffix.
 */
#include "project/near_names.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

// Lower case without separators, "color" spelt "colour": the spellings people mix up.
std::string Folded(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '_' && c != '-') out += char(std::tolower(static_cast<unsigned char>(c)));
  // Inserts 'u' after "colo": "bgcolor" becomes "bgcolour". The search resumes at at+6, just past
  // the lengthened word.
  for (size_t at = out.find("color"); at != std::string::npos; at = out.find("color", at + 6)) out.insert(at + 4, "u");
  return out;
}

// Edits (insert, delete, replace, swap of neighbours) from a to b.
size_t EditDistance(std::string_view a, std::string_view b) {
  // Full (a+1)x(b+1) table. Swapping two neighbouring letters counts as one edit, so "hieght" is
  // one edit from "height".
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> NearestName(std::string_view name, const std::vector<std::string>& candidates) {
  // Names are short; anything longer is not a typo of one.
  if (name.empty() || name.size() > 200) return std::nullopt;
  if (std::find(candidates.begin(), candidates.end(), name) != candidates.end()) return std::nullopt;
  std::string folded = Folded(name);
  for (const std::string& c : candidates)
    if (Folded(c) == folded) return c;
  std::optional<std::string> best;
  // The start value 3 admits only distances 0 to 2, and strict < keeps the first of equally near
  // candidates.
  size_t best_distance = 3;
  for (const std::string& c : candidates) {
    // Long candidates are skipped, which bounds the table size together with the check on `name`.
    if (c.size() > 200) continue;
    size_t distance = EditDistance(folded, Folded(c));
    // The distance must also be below the name's length, so "x" never suggests "y" (1 edit, 1
    // letter).
    if (distance < best_distance && distance < folded.size()) {
      best_distance = distance;
      best = c;
    }
  }
  return best;
}

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
  std::optional<std::string> near = NearestName(name, candidates);
  return near ? " (did you mean '" + *near + "'?)" : std::string();
}

}  // namespace qv
