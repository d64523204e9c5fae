#pragma once
// The games' line-break convention for text they draw or show: "#" starts a new line,
// "\#" is a "#" itself.
#include <string>
#include <string_view>

namespace qv {

// Each "#" becomes a carriage return, unless the character before it in `text` is a
// backslash: then that backslash gives way to the "#".
inline std::string ConvertLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '#') {
      out += text[i];
    } else if (i > 0 && text[i - 1] == '\\') {
      out.back() = '#';
    } else {
      out += '\r';
    }
  }
  return out;
}

}  // namespace qv
