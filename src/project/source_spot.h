#pragma once
#include <string>

namespace qv {

// Where a text of a project starts: a TOML string value (its opening quote) or a whole
// file such as a script.
struct SourceSpot {
  std::string file;
  int line = 0;  // 0: unknown
  int column = 0;
  bool toml = false;
};

}  // namespace qv
