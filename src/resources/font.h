#pragma once
// A font rendered in advance: a coverage picture holding every glyph and a table of
// where each glyph lies and how the pen moves.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CStream;

class CFont {
 public:
  static constexpr int32_t kVersion = 800;
  using GlyphTable = std::array<int32_t, 256>;

  std::string font_name;
  int32_t size = 12;
  bool bold = false;
  bool italic = false;
  int32_t first_character = 32;
  int32_t last_character = 128;
  GlyphTable glyph_x{};
  GlyphTable glyph_y{};
  GlyphTable glyph_width{};
  GlyphTable glyph_height{};
  GlyphTable glyph_shift{};
  GlyphTable glyph_offset{};
  int32_t image_width = 0;
  int32_t image_height = 0;
  std::vector<uint8_t> image;  // one coverage byte per pixel, image_width * image_height

  int32_t sprite = -1;   // the sprite of a font made from one at run time (not stored); -1 none
  int32_t texture = -1;  // made when textures are created; -1 none

  // False on a wrong version, a character range outside 0..255 or a glyph outside
  // the picture.
  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CFont&) const = default;
  // Every glyph with an area lies inside the picture; none has a negative size.
  bool GlyphsInsideImage() const;
};

}  // namespace qv
