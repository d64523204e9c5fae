/*
 * Checks names taken from game data before they become path parts. A NUL or a drive prefix always
 * fails; otherwise the name must either be one plain name or pass a '..' check on each
 * separator-delimited component.
 */
#include "resources/safe_names.h"

namespace qv {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

bool IsSafeRelativeName(std::string_view name, bool allow_separators) {
  if (name.find('\0') != std::string_view::npos || HasDrive(name)) return false;
  if (!allow_separators) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
      if (IsSeparator(c)) return false;
    return true;
  }
  if (!name.empty() && IsSeparator(name[0])) return false;
  size_t start = 0;
  // The loop runs while start <= size so the last component is also checked, including an empty
  // one after a trailing separator; "a/../b" splits into "a", "..", "b" and fails on "..".
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace qv
