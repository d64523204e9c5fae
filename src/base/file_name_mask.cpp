/*
 * Matches a file name against a Windows-style mask. Wildcards walks mask and name together, folds
 * ASCII letters to lower case and remembers only the last star, which is enough for "*" and "?".
 * MaskMatches tries that match first, then tries the mask again without a trailing ".*" for names
 * that have no dot.
 */
#include "base/file_name_mask.h"

namespace qv {

namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The usual backtracking match: after a "*" fails further on, it takes one more character.
bool Wildcards(std::string_view mask, std::string_view name) {
  size_t m = 0, n = 0;
  // star is the mask index of the last "*" seen and star_name the name index it started at; while
  // star is npos, any mismatch fails the match outright.
  size_t star = std::string_view::npos, star_name = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && Fold(mask[m]) == Fold(name[n])))) {
      ++m, ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      star_name = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

bool MaskMatches(std::string_view mask, std::string_view name) {
  if (mask == "*.*") return true;
  if (Wildcards(mask, name)) return true;
  // For example, "readme.*" fails against "readme" because "." must match literally, but the
  // stripped mask "readme" then matches it.
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
    return Wildcards(mask.substr(0, mask.size() - 2), name);
  return false;
}

}  // namespace qv
