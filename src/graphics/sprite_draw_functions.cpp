// Sprites, backgrounds and surfaces drawn from scripts, in all their variants.
#include <cmath>

#include "graphics/colour.h"
#include "graphics/draw_function_tables.h"
#include "graphics/game_textures.h"
#include "graphics/graphics_call.h"
#include "graphics/quads.h"
#include "graphics/sprite_drawing.h"
#include "graphics/surfaces.h"

namespace qv {

namespace {

using G = GraphicsState;

// The sprite's texture and origin for the call, or false after reporting.
struct SpriteImage {
  // Stays -1 until a lookup finds a texture; a negative value makes Find report failure and the
  // caller draw nothing.
  int32_t texture = -1;
  // Only sprites fill these in; backgrounds and surfaces keep 0, so they are placed by their
  // top-left corner.
  double xorigin = 0, yorigin = 0;
};

// Fails with a reported error when the sprite index is unknown, but fails silently when the sprite
// exists and yields no texture for the subimage.
bool FindSprite(const RuntimeCall& rc, SpriteImage& out) {
  const int32_t sprite = rc.ClampedInt(0);
  const CSprite* s = rc.game.data.sprites.Get(sprite);
  if (!s) {
    ReportCallError(rc, "Trying to draw non-existing sprite.");
    return false;
  }
  // Argument 1 is the subimage; SubimageArgument turns a negative value into self's current image.
  out.texture = SpriteTexture(rc.game, sprite, SubimageArgument(rc.self, rc.Real(1)));
  out.xorigin = s->origin_x;
  out.yorigin = s->origin_y;
  // A negative texture, for example an out-of-range subimage with no texture, skips the draw
  // without an error message.
  return out.texture >= 0;
}

bool FindBackground(const RuntimeCall& rc, SpriteImage& out) {
  const int32_t background = rc.ClampedInt(0);
  if (!rc.game.data.backgrounds.Exists(background)) {
    ReportCallError(rc, "Trying to draw non-existing background.");
    return false;
  }
  // Like sprites, a negative texture makes the call draw nothing without reporting.
  out.texture = BackgroundTexture(rc.game, background);
  return out.texture >= 0;
}

// A surface draws as a background of its size with its texture.
bool FindSurfaceImage(const RuntimeCall& rc, SpriteImage& out) {
  // With no graphics state there is nothing to look up, so this case reports the same error as an
  // unknown surface id.
  const RSurface* s = rc.game.graphics ? FindSurface(*rc.game.graphics, rc.ClampedInt(0)) : nullptr;
  if (!s) {
    ReportCallError(rc, "Trying to use non-existing surface.");
    return false;
  }
  out.texture = s->texture;
  // Succeeds whatever texture the surface holds, unlike the sprite and background lookups, which
  // check it.
  return true;
}

enum class Image { kSprite, kBackground, kSurface };

// Sprite functions take the subimage as their second argument; the others have none.
template <Image kKind>
bool Find(const RuntimeCall& rc, SpriteImage& out) {
  if constexpr (kKind == Image::kSprite) return FindSprite(rc, out);
  if constexpr (kKind == Image::kBackground) return FindBackground(rc, out);
  return FindSurfaceImage(rc, out);
}
// Index of the first argument after the image; for example draw_sprite(sprite, subimage, x, y)
// puts x at 2, while draw_background(background, x, y) puts x at 1.
constexpr int Offset(Image kind) { return kind == Image::kSprite ? 2 : 1; }

template <Image kKind>
void Plain(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kKind>(rc, img)) return;
    const int a = Offset(kKind);
    // Only the position comes from the arguments; the rest is a unit-scale, unrotated, white,
    // fully opaque placement.
    QuadPlacement p{rc.Real(a), rc.Real(a + 1), 1, 1, 0, kColourWhite, 1};
    DrawTextureExt(g, img.texture, img.xorigin, img.yorigin, p);
  });
}

template <Image kKind>
void Ext(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kKind>(rc, img)) return;
    const int a = Offset(kKind);
    // Seven arguments follow the image: position, two scales, rotation, colour and alpha, matching
    // the counts 9 and 8 in the table.
    QuadPlacement p{rc.Real(a),     rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), rc.Real(a + 4),
                    ColourArgument(rc.Real(a + 5)), rc.Real(a + 6)};
    DrawTextureExt(g, img.texture, img.xorigin, img.yorigin, p);
  });
}

template <Image kKind>
void Part(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kKind>(rc, img)) return;
    const int a = Offset(kKind);
    // Arguments a to a + 3 select the part of the texture and a + 4, a + 5 place it, hence the
    // reordering.
    QuadPlacement p{rc.Real(a + 4), rc.Real(a + 5), 1, 1, 0, kColourWhite, 1};
    DrawTexturePart(g, img.texture, rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), p);
  });
}

template <Image kKind>
void PartExt(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kKind>(rc, img)) return;
    const int a = Offset(kKind);
    // The rotation stays 0 here; scales, colour and alpha come after the part and position
    // arguments.
    QuadPlacement p{rc.Real(a + 4), rc.Real(a + 5), rc.Real(a + 6), rc.Real(a + 7), 0,
                    ColourArgument(rc.Real(a + 8)), rc.Real(a + 9)};
    DrawTexturePart(g, img.texture, rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), p);
  });
}

template <Image kKind>
void General(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kKind>(rc, img)) return;
    const int a = Offset(kKind);
    // The single colour stays white because the four corner colours passed below tint the quad;
    // alpha is the last argument at a + 13, so draw_sprite_general needs 16 arguments.
    QuadPlacement p{rc.Real(a + 4), rc.Real(a + 5), rc.Real(a + 6), rc.Real(a + 7), rc.Real(a + 8),
                    kColourWhite,   rc.Real(a + 13)};
    std::array<int32_t, 4> corners = {ColourArgument(rc.Real(a + 9)), ColourArgument(rc.Real(a + 10)),
                                      ColourArgument(rc.Real(a + 11)), ColourArgument(rc.Real(a + 12))};
    DrawTexturePart(g, img.texture, rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), p, &corners);
  });
}

template <Image kKind>
void Stretched(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kKind>(rc, img)) return;
    const int a = Offset(kKind);
    // The four arguments after the image give the destination rectangle for DrawTextureStretched;
    // the colour is white and alpha 1.
    DrawTextureStretched(g, img.texture, rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), kColourWhite, 1);
  });
}

template <Image kKind>
void StretchedExt(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kKind>(rc, img)) return;
    const int a = Offset(kKind);
    DrawTextureStretched(g, img.texture, rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3),
                         ColourArgument(rc.Real(a + 4)), rc.Real(a + 5));
  });
}

// Tiled over the whole room.
void Tiled(const RuntimeCall& rc, G& g, const SpriteImage& img, const QuadPlacement& p) {
  const RuntimeRoom* room = rc.Room();
  // Without a current room the area is 0 by 0.
  TileArea area{0, 0, room ? double(room->settings.width) : 0, room ? double(room->settings.height) : 0};
  DrawTextureTiled(g, img.texture, true, true, img.xorigin, img.yorigin, p, area);
}

template <Image kKind>
void TiledPlain(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kKind>(rc, img)) return;
    const int a = Offset(kKind);
    // The image's origin is passed along with the placement, so the tiling follows the given
    // position.
    Tiled(rc, g, img, {rc.Real(a), rc.Real(a + 1), 1, 1, 0, kColourWhite, 1});
  });
}

template <Image kKind>
void TiledExt(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kKind>(rc, img)) return;
    const int a = Offset(kKind);
    // The fifth field is 0, so the ext form takes scales, colour and alpha but no rotation.
    Tiled(rc, g, img,
          {rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), 0, ColourArgument(rc.Real(a + 4)),
           rc.Real(a + 5)});
  });
}

// Each count is the number of script arguments; a sprite entry has one more than its background or
// surface twin because of the subimage.
constexpr FunctionSpec kSpriteDrawFunctions[] = {
    {"draw_sprite", 4, Plain<Image::kSprite>},
    {"draw_sprite_ext", 9, Ext<Image::kSprite>},
    {"draw_sprite_part", 8, Part<Image::kSprite>},
    {"draw_sprite_part_ext", 12, PartExt<Image::kSprite>},
    {"draw_sprite_general", 16, General<Image::kSprite>},
    {"draw_sprite_stretched", 6, Stretched<Image::kSprite>},
    {"draw_sprite_stretched_ext", 8, StretchedExt<Image::kSprite>},
    {"draw_sprite_tiled", 4, TiledPlain<Image::kSprite>},
    {"draw_sprite_tiled_ext", 8, TiledExt<Image::kSprite>},
    {"draw_background", 3, Plain<Image::kBackground>},
    {"draw_background_ext", 8, Ext<Image::kBackground>},
    {"draw_background_part", 7, Part<Image::kBackground>},
    {"draw_background_part_ext", 11, PartExt<Image::kBackground>},
    {"draw_background_general", 15, General<Image::kBackground>},
    {"draw_background_stretched", 5, Stretched<Image::kBackground>},
    {"draw_background_stretched_ext", 7, StretchedExt<Image::kBackground>},
    {"draw_background_tiled", 3, TiledPlain<Image::kBackground>},
    {"draw_background_tiled_ext", 7, TiledExt<Image::kBackground>},
    {"draw_surface", 3, Plain<Image::kSurface>},
    {"draw_surface_ext", 8, Ext<Image::kSurface>},
    {"draw_surface_part", 7, Part<Image::kSurface>},
    {"draw_surface_part_ext", 11, PartExt<Image::kSurface>},
    {"draw_surface_general", 15, General<Image::kSurface>},
    {"draw_surface_stretched", 5, Stretched<Image::kSurface>},
    {"draw_surface_stretched_ext", 7, StretchedExt<Image::kSurface>},
    {"draw_surface_tiled", 3, TiledPlain<Image::kSurface>},
    {"draw_surface_tiled_ext", 7, TiledExt<Image::kSurface>},
};

}  // namespace

// Registers all 27 entries of the table.
void RegisterSpriteDrawFunctions(FunctionRegistry& registry) { registry.RegisterTable(kSpriteDrawFunctions); }

}  // namespace qv
