/*
 * Renders glyphs of a font face with FreeType into 8-bit coverage bitmaps. OpenSystemFont turns a
 * point size into pixels and asks FindSystemFont for a face; OpenFontFile takes a file and face
 * index directly. Both reach OpenFace, which checks the size and opens a FreeTypeRasterizer. Open
 * sets the pixel size and measures the line once. Render then loads each byte's glyph as an
 * outline, applies the synthetic slant and bold the face found asks for, and copies the bitmap row
 * by row.
 */
#include "platform/font_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>

#include "base/numbers.h"
#include "base/text_encoding.h"
#include "platform/system_fonts.h"

namespace qv {

namespace {

// Points to pixels at 96 dots per inch, rounded as the system's own conversion does.
int64_t PointsToPixels(int32_t points) { return (int64_t(points) * 96 + 36) / 72; }

class FreeTypeRasterizer final : public FontRasterizer {
 public:
  ~FreeTypeRasterizer() override {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  // Each step needs the one before it; on a failure the destructor frees whatever was made.
  bool Open(const SystemFontFace& found, int32_t pixels) {
    if (FT_Init_FreeType(&library_) != 0) return false;
    if (FT_New_Face(library_, found.path.c_str(), found.index, &face_) != 0) return false;
    if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixels)) != 0) return false;
    embolden_ = found.embolden;
    slant_ = found.slant;
    MeasureLine(pixels);
    return true;
  }

  int32_t Ascent() const override { return ascent_; }
  int32_t LineHeight() const override { return line_height_; }

  bool Render(uint8_t character, RasterGlyph& out) override {
    out = RasterGlyph{};
    const FT_UInt index = FT_Get_Char_Index(face_, Windows1252CodePoint(character));
    // Outlines only, because the synthetic slant and bold below work on outlines.
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    if (slant_) FT_GlyphSlot_Oblique(slot);
    if (embolden_) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    // The advance is in 64ths of a pixel, and adding 32 rounds to nearest: 600 gives 632 >> 6 = 9
    // (9.375 rounded).
    out.advance = int32_t((slot->advance.x + 32) >> 6);
    const FT_Bitmap& b = slot->bitmap;
    // A blank glyph such as the space ends here with only its advance.
    if (b.width == 0 || b.rows == 0 || b.buffer == nullptr) return true;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = int32_t(b.width);
    out.height = int32_t(b.rows);
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    for (int32_t y = 0; y < out.height; ++y) {
      // A negative pitch stores the rows bottom up.
      const int32_t stored_row = b.pitch >= 0 ? y : out.height - 1 - y;
      const unsigned char* row = b.buffer + ptrdiff_t(stored_row) * std::abs(b.pitch);
      uint8_t* to = &out.coverage[size_t(y) * size_t(out.width)];
      for (int32_t x = 0; x < out.width; ++x)
        to[x] = b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
    }
    return true;
  }

 private:
  // The line height of the system's layout: the face's Windows ascent and descent when it
  // has them, else its typographic ones; the whole height rounded once, so the parts add up.
  void MeasureLine(int32_t pixels) {
    double above = face_->ascender, below = -face_->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      above = os2->usWinAscent;
      below = os2->usWinDescent;
    }
    const double units = face_->units_per_EM > 0 ? face_->units_per_EM : 1;
    // For example, 2048 units per em with a Windows ascent of 1854 and descent of 434 at 16 pixels
    // gives a height of round(17.875) = 18 and an ascent of 18 - round(3.39) = 15.
    line_height_ = std::max(1, RoundSaturate((above + below) * pixels / units));
    ascent_ = line_height_ - RoundSaturate(below * pixels / units);
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  bool embolden_ = false, slant_ = false;
  int32_t ascent_ = 0, line_height_ = 1;
};

std::unique_ptr<FontRasterizer> OpenFace(const SystemFontFace& face, int64_t pixels) {
  // An empty path (no face found) or a size out of range gives null before FreeType is touched.
  if (face.path.empty() || pixels < 1 || pixels > kMostFontPixels) return nullptr;
  auto rasterizer = std::make_unique<FreeTypeRasterizer>();
  if (!rasterizer->Open(face, int32_t(pixels))) return nullptr;
  return rasterizer;
}

}  // namespace

std::unique_ptr<FontRasterizer> OpenSystemFont(const std::string& family, int32_t points, bool bold, bool italic) {
  // 12 points gives (1152 + 36) / 72 = 16 pixels; zero or negative points give less than 1 and are
  // refused.
  const int64_t pixels = PointsToPixels(points);
  if (pixels < 1 || pixels > kMostFontPixels) return nullptr;  // before asking the matcher
  return OpenFace(FindSystemFont(family, bold, italic), pixels);
}

std::unique_ptr<FontRasterizer> OpenFontFile(const std::string& path, int face_index, int32_t pixels) {
  SystemFontFace face;
  face.path = path;
  face.index = face_index;
  return OpenFace(face, pixels);
}

}  // namespace qv
