#pragma once
// Where a byte of code lies in the file it came from, for messages of the form
// FILE:LINE:COLUMN. Lines and columns count from 1; columns count characters.
#include <cstddef>
#include <string_view>

namespace qv {

struct TextPoint {
  int line = 1;
  int column = 1;
};

// The point of byte `offset` of `text` (clamped to its end). Lines end at LF, CR LF or
// a lone CR, as the script compiler counts them.
TextPoint PointInText(std::string_view text, size_t offset);

// The point in `file` (a TOML document) of byte `offset` of the string value that
// starts at `start` (its opening quote), after escapes, line continuations and the
// newline that may follow an opening """ are undone. An offset past the end gives the
// closing quote; a start that is not a string gives `start`.
TextPoint PointInTomlString(std::string_view file, TextPoint start, size_t offset);

}  // namespace qv
