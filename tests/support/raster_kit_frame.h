/*
 * The constructor paints the whole picture in the background colour; Fill and Label then draw in
 * call order, so later calls cover earlier ones, and Label blends glyph coverage over the pixels
 * beneath. Faces are opened once per file, index and size and shared by TextSize, LoadFont and
 * Label, so measures and drawing use the same glyphs.
 */
#pragma once
// A window-kit frame that draws fills and labels into a picture with the installed fonts
// (FreeType), for golden images of what the kit windows draw; other widgets draw nothing.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/bitmap32.h"
#include "base/text_encoding.h"
#include "platform/font_rasterizer.h"
#include "platform/system_fonts.h"
#include "platform/window_kit.h"

namespace qv::test {

class RasterKitFrame final : public KitFrame {
 public:
  RasterKitFrame(int32_t width, int32_t height, KitColour back) : image(width, height) {
    std::fill(image.pixels.begin(), image.pixels.end(), Argb(back));
  }

  // The width is the pens' advance, the height one line of the face.
  KitSize TextSize(const std::string& text, const KitFont& font, float) override {
    FontRasterizer* face = Face(font);
    if (!face) return {0, 0};
    float width = 0;
    RasterGlyph glyph;
    // Text is converted to Windows-1252 so each character is one byte for Render; characters that
    // fail to render add no width, and the wrap argument is ignored.
    for (char c : Utf8ToWindows1252(text))
      if (face->Render(uint8_t(c), glyph)) width += float(glyph.advance);
    return {width, float(face->LineHeight())};
  }
  KitSize ScreenSize() override { return {float(image.width), float(image.height)}; }
  void LoadFont(const KitFont& font) override { Face(font); }
  const std::vector<KitKey>& Keys() override { return no_keys_; }

  void Fill(const KitRect& r, KitColour colour) override {
    // Rounds and clamps each edge to the picture: x = -5.4 with width 20 gives columns from 0 up
    // to round(14.6) = 15, exclusive.
    const int32_t x0 = Clip(r.x, image.width), x1 = Clip(r.x + r.width, image.width);
    const int32_t y0 = Clip(r.y, image.height), y1 = Clip(r.y + r.height, image.height);
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) image.At(x, y) = Argb(colour);
  }
  void Picture(const TBitmap32&, const KitRect&) override {}
  void Label(const KitRect& r, const std::string& text, const KitFont& font, KitColour colour, bool) override {
    FontRasterizer* face = Face(font);
    if (!face) return;
    int32_t pen = int32_t(std::lround(r.x));
    // A glyph's top is measured up from the baseline, which sits one ascent below the label's
    // rounded top edge.
    const int32_t baseline = int32_t(std::lround(r.y)) + face->Ascent();
    RasterGlyph glyph;
    for (char c : Utf8ToWindows1252(text)) {
      if (!face->Render(uint8_t(c), glyph)) continue;
      for (int32_t gy = 0; gy < glyph.height; ++gy)
        for (int32_t gx = 0; gx < glyph.width; ++gx)
          Blend(pen + glyph.left + gx, baseline - glyph.top + gy, colour,
                glyph.coverage[size_t(gy) * size_t(glyph.width) + size_t(gx)]);
      pen += glyph.advance;
    }
  }
  bool Button(int, const KitRect&, const std::string&, const KitButtonLook&) override { return false; }
  void InputLine(int, const KitRect&, std::string&, const KitFont&, KitColour, KitColour, bool) override {}
  void Memo(int, const KitRect&, const std::string&, const KitFont&, bool) override {}
  bool List(int, const KitRect&, const std::vector<std::string>&, int&) override { return false; }
  bool MenuItem(int, const KitRect&, const std::string&, const KitFont&) override { return false; }
  void Separator(const KitRect&) override {}
  void ColourPicker(int, const KitRect&, KitColour&) override {}
  void SetClipboard(const std::string&) override {}

  TBitmap32 image;

 private:
  static uint32_t Argb(KitColour c) {
    // Swaps the low and third bytes and sets full alpha: 0x123456 becomes 0xFF563412.
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
  }
  static int32_t Clip(float v, int32_t size) { return std::clamp(int32_t(std::lround(v)), 0, size); }

  void Blend(int32_t x, int32_t y, KitColour colour, uint8_t coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || coverage == 0) return;
    const uint32_t to = Argb(colour), from = image.At(x, y);
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t a = from >> shift & 0xFF, b = to >> shift & 0xFF;
      // Each colour channel mixes by coverage with rounding: from 0 to 255 at coverage 128 gives
      // (255 * 128 + 127) / 255 = 128; alpha stays 255.
      out |= ((a * (255u - coverage) + b * coverage + 127) / 255) << shift;
    }
    image.At(x, y) = out;
  }

  // An empty file is the kit's own sans face.
  FontRasterizer* Face(const KitFont& font) {
    // The key holds the requested file, so an empty file is cached under the empty name; if
    // OpenFontFile gives no face, the empty entry stays cached and later lookups return null
    // without trying again.
    auto key = std::make_tuple(font.file, font.face_index, font.pixels);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second.get();
    std::string file = font.file;
    int index = font.face_index;
    if (file.empty()) {
      const SystemFontFace sans = FindSystemFont("Arial", false, false);
      file = sans.path;
      index = sans.index;
    }
    // The face opens at the rounded size while the key keeps the float size, so 12.4 and 12 get
    // separate faces.
    return (faces_[key] = OpenFontFile(file, index, int32_t(std::lround(font.pixels)))).get();
  }

  std::map<std::tuple<std::string, int, float>, std::unique_ptr<FontRasterizer>> faces_;
  std::vector<KitKey> no_keys_;
};

}  // namespace qv::test
