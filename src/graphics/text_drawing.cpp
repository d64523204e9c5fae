/*
 * Draws lines of text glyph by glyph, with a Pen that walks along the line's turned axis and keeps
 * the unscaled distance it has covered, for gradients. DrawText splits the text into lines, shifts
 * the block for vertical alignment and each line for horizontal alignment, and passes every line
 * to DrawTextLine. DrawTextLine takes the sprite path when the font has a sprite and the sheet
 * path otherwise. The sheet path fills the vertex buffer kept in the text state and makes one draw
 * call per line; the sprite path draws each glyph through the sprite drawing functions. Gradient
 * colours come per glyph from where it sits in the line's width.
 */
#include "graphics/text_drawing.h"

#include <cmath>

#include "base/numbers.h"
#include "graphics/colour.h"
#include "graphics/device.h"
#include "graphics/game_fonts.h"
#include "graphics/game_textures.h"
#include "graphics/graphics_state.h"
#include "graphics/quads.h"
#include "graphics/sprite_drawing.h"
#include "graphics/text_lines.h"
#include "graphics/text_metrics.h"
#include "runtime/game.h"

namespace qv {

namespace {

// Passed by value to each line drawer, so advancing it never moves the caller's start; y goes down
// by sin because screen y grows downward while the angle turns counter-clockwise.
struct Pen {
  double x, y;
  double cos, sin;  // of the line's angle
  double xscale;
  int64_t distance = 0;  // from the line's start, unscaled

  // Where a glyph with this offset has its top-left corner.
  Point2 GlyphCorner(int32_t offset) const { return {x + offset * xscale * cos, y - offset * xscale * sin}; }
  // The position moves by the scaled shift, while `distance` stays unscaled so it can be measured
  // against TextLineWidth.
  void Advance(int32_t shift) {
    x += shift * cos * xscale;
    y -= shift * sin * xscale;
    distance += shift;
  }
};

// The corner colours of a glyph: the line's gradient sampled at its left and right edge.
std::array<int32_t, 4> GlyphColours(const TextColours& colours, int64_t line_width, int64_t from, int32_t shift) {
  const std::array<int32_t, 4>& c = colours.corners;
  double left = 0, right = 0;
  if (line_width > 0) {
    left = double(from) / double(line_width);
    right = double(from + shift) / double(line_width);
  }
  return {MergeColour(c[0], c[1], left), MergeColour(c[0], c[1], right), MergeColour(c[3], c[2], right),
          MergeColour(c[3], c[2], left)};
}

bool InRange(const CFont& font, uint8_t ch) { return font.first_character <= ch && ch <= font.last_character; }

// Whether a texel of alpha 0 leaves the target as it was under the current blending.
bool BlankTexelsChangeNothing(const RenderStates& s) {
  // Without blending, a texel of alpha 0 still overwrites. With blending, a source factor of
  // source alpha, or its saturated form, weighs such a texel by 0, and a destination factor of one
  // minus source alpha, or one, keeps the target whole.
  if (!s.alpha_blend) return false;
  if (s.source_blend == kBlendBothSrcAlpha) return true;
  const bool no_source = s.source_blend == kBlendSrcAlpha || s.source_blend == kBlendSrcAlphaSat;
  const bool whole_target = s.destination_blend == kBlendInvSrcAlpha || s.destination_blend == kBlendOne;
  return no_source && whole_target;
}

// All glyphs of a sheet font share its texture, so the line is one batch of quads. When
// blank texels change nothing, each glyph covers only its inked part, and a blank one
// nothing: the picture is the same, with fewer pixels to fill.
void DrawSheetLine(GraphicsState& g, const CFont& font, std::string_view line, Pen pen, const TextTransform& t,
                   const TextColours& colours) {
  const RTexture* texture = g.textures.Get(font.texture);
  if (!texture) return;
  SetTextureAddressingClamp(g);
  // Trimming needs an ink table for this font's texture and blending that ignores blank texels;
  // otherwise `ink` stays null and every glyph keeps its full box.
  const auto found = g.text.ink.find(font.texture);
  const GlyphInk* ink =
      found != g.text.ink.end() && BlankTexelsChangeNothing(g.device.States()) ? &found->second : nullptr;
  // The width is measured only for gradients, since only GlyphColours uses it.
  const int64_t width = colours.gradient ? TextLineWidth(font, line) : 0;
  // Without a gradient all four corners keep this one colour, converted once per line.
  const uint32_t plain = ToDeviceColour(colours.corners[0], colours.alpha);
  std::array<uint32_t, 4> corner_colours = {plain, plain, plain, plain};
  const double tw = texture->tex_width, th = texture->tex_height;
  const float z = float(g.draw.depth);
  // The vector lives in the text state and is cleared for each line, so its storage is reused
  // across lines and calls.
  std::vector<DeviceVertex>& vertices = g.text.vertices;
  vertices.clear();
  for (char byte : line) {
    const uint8_t ch = uint8_t(byte);
    const int32_t shift = GlyphShift(font, ch);
    // Corner colours spread over the whole box, so a gradient keeps it.
    InkBox part{0, 0, font.glyph_width[ch], font.glyph_height[ch]};
    // Even under a gradient, a glyph with no ink takes its blank part, so it is dropped below.
    if (ink && (!colours.gradient || (*ink)[ch].Blank())) part = (*ink)[ch];
    // A character out of range or without ink adds no quad, but the pen still advances by its
    // shift.
    if (InRange(font, ch) && !part.Blank()) {
      const Point2 at = pen.GlyphCorner(font.glyph_offset[ch]);
      const QuadPlacement q{at.x, at.y, t.xscale, t.yscale, t.angle, colours.corners[0], colours.alpha};
      if (colours.gradient) {
        const std::array<int32_t, 4> c = GlyphColours(colours, width, pen.distance, shift);
        for (size_t i = 0; i < 4; ++i) corner_colours[i] = ToDeviceColour(c[i], colours.alpha);
      }
      // Texture coordinates are the glyph's place on the sheet plus the part's offset, over the
      // texture size; e.g. u = 64 with part.left 2 on a 256-wide texture starts at 66/256.
      const double u = font.glyph_x[ch], v = font.glyph_y[ch];
      AppendQuad(vertices, z, corner_colours, PartCorners(q, part.left, part.top, part.right, part.bottom),
                 (u + part.left) / tw, (v + part.top) / th, (u + part.right) / tw, (v + part.bottom) / th);
    }
    pen.Advance(shift);
  }
  // A line that produced no quads makes no draw call.
  if (vertices.empty()) return;
  g.device.Draw(PrimitiveKind::kTriangleList, vertices.data(), int32_t(vertices.size()),
                g.textures.DeviceOf(font.texture));
}

// Glyphs of a sprite font are the sprite's subimages, drawn as the sprite functions do.
void DrawSpriteLine(Game& game, const CFont& font, std::string_view line, Pen pen, const TextTransform& t,
                    const TextColours& colours) {
  const CSprite* sprite = game.data.sprites.Get(font.sprite);
  if (!sprite) return;
  const int64_t width = colours.gradient ? TextLineWidth(font, line) : 0;
  for (char byte : line) {
    const uint8_t ch = uint8_t(byte);
    const int32_t shift = GlyphShift(font, ch);
    if (InRange(font, ch)) {
      const Point2 at = pen.GlyphCorner(font.glyph_offset[ch]);
      const QuadPlacement q{at.x, at.y, t.xscale, t.yscale, t.angle, colours.corners[0], colours.alpha};
      // The subimage counts from the font's first character; with first 32, 'A' (65) is subimage
      // 33.
      const int64_t subimage = ch - font.first_character;
      if (colours.gradient) {
        const std::array<int32_t, 4> c = GlyphColours(colours, width, pen.distance, shift);
        // A gradient needs a colour per corner, so the whole subimage goes through DrawTexturePart
        // with them; otherwise DrawSpriteExt draws it in q's single colour.
        DrawTexturePart(*game.graphics, SpriteTexture(game, font.sprite, subimage), 0, 0, sprite->width,
                        sprite->height, q, &c);
      } else {
        DrawSpriteExt(game, font.sprite, subimage, q);
      }
    }
    pen.Advance(shift);
  }
}

int64_t AlignShift(HAlign align, int64_t width) {
  if (align == HAlign::kCentre) return -(width / 2);
  if (align == HAlign::kRight) return -width;
  return 0;
}

double AlignShiftScaled(HAlign align, double scaled_width) {
  // nearbyint uses the current rounding mode; under the default mode a scaled width of 101 gives
  // 50.5, which rounds to 50, so the shift is -50.
  if (align == HAlign::kCentre) return -std::nearbyint(scaled_width / 2);
  if (align == HAlign::kRight) return -std::nearbyint(scaled_width);
  return 0;
}

}  // namespace

TextColours PlainTextColours(const GraphicsState& g) {
  // The drawing colour is kept as a device colour and turned back into a game colour; all corners
  // match and the gradient stays off.
  const int32_t c = FromDeviceColour(g.draw.colour);
  return {{c, c, c, c}, false, g.draw.alpha};
}

void DrawTextLine(Game& game, const CFont& font, std::string_view line, double x, double y,
                  const TextTransform& transform, const TextColours& colours) {
  // The angle comes in degrees and is turned into radians for cos and sin.
  const double a = transform.angle * kPi / 180;
  const Pen pen{x, y, std::cos(a), std::sin(a), transform.xscale};
  if (font.sprite >= 0) DrawSpriteLine(game, font, line, pen, transform, colours);
  else DrawSheetLine(*game.graphics, font, line, pen, transform, colours);
}

void DrawText(Game& game, double x, double y, std::string_view text, int32_t sep, int32_t wrap_width,
              const TextTransform* transform, const TextColours& colours) {
  const TextState& state = game.graphics->text;
  const CFont& font = CurrentFont(game);
  const std::vector<std::string> lines = SplitTextLines(font, text, wrap_width);
  // A negative sep means the font's line height, e.g. 16 for a 16-high font; zero or more is used
  // as given.
  const int64_t distance = sep < 0 ? LineHeight(font) : sep;
  const int64_t count = int64_t(lines.size());
  if (!transform) {
    if (state.valign == VAlign::kMiddle) y -= double((count * distance) / 2);
    if (state.valign == VAlign::kBottom) y -= double(count * distance);
    for (const std::string& line : lines) {
      DrawTextLine(game, font, line, x + double(AlignShift(state.halign, TextLineWidth(font, line))), y, TextTransform{},
                   colours);
      y += double(distance);
    }
    return;
  }
  // Lines step perpendicular to the text: at angle 0 the step is (0, yscale × distance), and at 90
  // degrees it is (yscale × distance, 0), to the right of text that runs upward.
  const double a = transform->angle * kPi / 180, s = std::sin(a), c = std::cos(a);
  const double step_x = s * transform->yscale * double(distance), step_y = c * transform->yscale * double(distance);
  const double lines_through = state.valign == VAlign::kMiddle ? double(count) / 2
                               : state.valign == VAlign::kBottom ? double(count)
                                                                  : 0;
  x -= std::nearbyint(lines_through * step_x);
  y -= std::nearbyint(lines_through * step_y);
  for (const std::string& line : lines) {
    const double o = AlignShiftScaled(state.halign, transform->xscale * double(TextLineWidth(font, line)));
    DrawTextLine(game, font, line, x + c * o, y - s * o, *transform, colours);
    x += step_x;
    y += step_y;
  }
}

}  // namespace qv
