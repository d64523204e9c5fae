#pragma once
// Glyphs of an installed font as anti-aliased coverage: the face FindSystemFont picks
// for a family, at a point size taken at 96 dots per inch, with bold and italic
// synthesised when the face found lacks them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

struct RasterGlyph {
  int32_t left = 0;     // columns from the pen to the bitmap's first column (may be negative)
  int32_t top = 0;      // rows from the baseline up to the bitmap's first row
  int32_t width = 0;    // the black box; 0 for a blank glyph such as the space
  int32_t height = 0;
  int32_t advance = 0;  // whole pixels the pen moves after the glyph
  std::vector<uint8_t> coverage;  // width × height bytes, rows top to bottom, 0 … 255
};

class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  // The line as the system's text layout sees it: rows above the baseline, and the
  // whole height of a line (above plus below the baseline).
  virtual int32_t Ascent() const = 0;
  virtual int32_t LineHeight() const = 0;
  // `character` is a byte of Windows-1252 text. A character the face lacks gives the
  // face's own missing-glyph shape; false only when FreeType fails.
  virtual bool Render(uint8_t character, RasterGlyph& out) = 0;
};

// `family` is UTF-8 (an unknown one gives the default sans face). Null when no face is
// installed at all or the size is outside 1 … kMostFontPixels pixels.
std::unique_ptr<FontRasterizer> OpenSystemFont(const std::string& family, int32_t points, bool bold, bool italic);

// A face of a font file (as FindSystemFont names it) at a height in pixels, as the window
// kit's fonts are given. Null when the file cannot be read or the size is out of range.
std::unique_ptr<FontRasterizer> OpenFontFile(const std::string& path, int face_index, int32_t pixels);

// Larger glyphs would make sheets no texture can hold.
inline constexpr int32_t kMostFontPixels = 2048;

}  // namespace qv
