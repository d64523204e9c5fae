#pragma once
// Where each glyph of a sheet actually has coverage. Where blank texels change nothing
// on screen, a glyph is drawn as just that part of its box: far fewer pixels to fill.
#include <array>
#include <cstdint>

namespace qv {

class CFont;

// In pixels from the glyph box's top-left, right and bottom excluded, with one blank
// pixel kept around the coverage so that filtering reads the same texels as for the
// whole box. A blank glyph has an empty box.
struct InkBox {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Blank() const { return left >= right || top >= bottom; }
};
using GlyphInk = std::array<InkBox, 256>;

GlyphInk MeasureInk(const CFont& font);

}  // namespace qv
