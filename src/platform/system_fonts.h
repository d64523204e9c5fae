#pragma once
// Finding the font file of a family name, as games name them ("Arial", "Courier New"):
// the system's font matcher picks the closest installed face, metric-compatible ones
// first. The same answer serves the glyph sheets and the dialog windows.
#include <string>

namespace qv {

struct SystemFontFace {
  std::string path;         // empty: nothing installed matches, not even a fallback
  int index = 0;            // face index inside a collection file
  bool embolden = false;    // bold was asked for but the face found is not bold
  bool slant = false;       // italic was asked for but the face found is upright
};

// `family` is UTF-8. An unknown family gives the default sans face.
SystemFontFace FindSystemFont(const std::string& family, bool bold, bool italic);

}  // namespace qv
