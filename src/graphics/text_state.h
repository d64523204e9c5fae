#pragma once
// What text drawing keeps between calls: the font chosen, the alignments and the
// default font, which is made the first time a text needs it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "graphics/glyph_ink.h"

#include "platform/render_device.h"
#include "resources/font.h"

namespace qv {

enum class HAlign : int32_t { kLeft = 0, kCentre = 1, kRight = 2 };
enum class VAlign : int32_t { kTop = 0, kMiddle = 1, kBottom = 2 };

struct TextState {
  int32_t font = -1;  // a font index; one that names no font means the default font
  HAlign halign = HAlign::kLeft;
  VAlign valign = VAlign::kTop;
  std::unique_ptr<CFont> default_font;
  std::vector<DeviceVertex> vertices;  // the quads of one line, drawn at once
  std::unordered_map<int32_t, GlyphInk> ink;  // by the texture of a font's sheet
};

}  // namespace qv
