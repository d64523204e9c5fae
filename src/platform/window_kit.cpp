/*
 * Caption helpers where "&" marks the next character as the shortcut and is not shown, and "&&"
 * stands for one "&".
 */
#include "platform/window_kit.h"

namespace qv {

char ShortcutOf(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1];
    ++i;  // "&&" is a plain "&"
  }
  return 0;
}

std::string CaptionShown(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    // A lone "&" at the very end is kept, since nothing follows it.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

}  // namespace qv
