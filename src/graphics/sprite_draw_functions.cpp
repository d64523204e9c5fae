// Sprites and backgrounds drawn from scripts, in all their variants.
#include <cmath>

#include "graphics/colour.h"
#include "graphics/draw_function_tables.h"
#include "graphics/game_textures.h"
#include "graphics/graphics_call.h"
#include "graphics/quads.h"
#include "graphics/sprite_drawing.h"

namespace qv {

namespace {

using G = GraphicsState;

// The sprite's texture and origin for the call, or false after reporting.
struct SpriteImage {
  int32_t texture = -1;
  double xorigin = 0, yorigin = 0;
};

bool FindSprite(const RuntimeCall& rc, SpriteImage& out) {
  const int32_t sprite = rc.ClampedInt(0);
  const CSprite* s = rc.game.data.sprites.Get(sprite);
  if (!s) {
    ReportCallError(rc, "Trying to draw non-existing sprite.");
    return false;
  }
  out.texture = SpriteTexture(rc.game, sprite, SubimageArgument(rc.self, rc.Real(1)));
  out.xorigin = s->origin_x;
  out.yorigin = s->origin_y;
  return out.texture >= 0;
}

bool FindBackground(const RuntimeCall& rc, SpriteImage& out) {
  const int32_t background = rc.ClampedInt(0);
  if (!rc.game.data.backgrounds.Exists(background)) {
    ReportCallError(rc, "Trying to draw non-existing background.");
    return false;
  }
  out.texture = BackgroundTexture(rc.game, background);
  return out.texture >= 0;
}

// Sprite functions take the subimage as their second argument; backgrounds have none.
template <bool kSprite>
bool Find(const RuntimeCall& rc, SpriteImage& out) {
  return kSprite ? FindSprite(rc, out) : FindBackground(rc, out);
}
constexpr int Offset(bool sprite) { return sprite ? 2 : 1; }

template <bool kSprite>
void Plain(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kSprite>(rc, img)) return;
    const int a = Offset(kSprite);
    QuadPlacement p{rc.Real(a), rc.Real(a + 1), 1, 1, 0, kColourWhite, 1};
    DrawTextureExt(g, img.texture, img.xorigin, img.yorigin, p);
  });
}

template <bool kSprite>
void Ext(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kSprite>(rc, img)) return;
    const int a = Offset(kSprite);
    QuadPlacement p{rc.Real(a),     rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), rc.Real(a + 4),
                    ColourArgument(rc.Real(a + 5)), rc.Real(a + 6)};
    DrawTextureExt(g, img.texture, img.xorigin, img.yorigin, p);
  });
}

template <bool kSprite>
void Part(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kSprite>(rc, img)) return;
    const int a = Offset(kSprite);
    QuadPlacement p{rc.Real(a + 4), rc.Real(a + 5), 1, 1, 0, kColourWhite, 1};
    DrawTexturePart(g, img.texture, rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), p);
  });
}

template <bool kSprite>
void PartExt(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kSprite>(rc, img)) return;
    const int a = Offset(kSprite);
    QuadPlacement p{rc.Real(a + 4), rc.Real(a + 5), rc.Real(a + 6), rc.Real(a + 7), 0,
                    ColourArgument(rc.Real(a + 8)), rc.Real(a + 9)};
    DrawTexturePart(g, img.texture, rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), p);
  });
}

template <bool kSprite>
void General(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kSprite>(rc, img)) return;
    const int a = Offset(kSprite);
    QuadPlacement p{rc.Real(a + 4), rc.Real(a + 5), rc.Real(a + 6), rc.Real(a + 7), rc.Real(a + 8),
                    kColourWhite,   rc.Real(a + 13)};
    std::array<int32_t, 4> corners = {ColourArgument(rc.Real(a + 9)), ColourArgument(rc.Real(a + 10)),
                                      ColourArgument(rc.Real(a + 11)), ColourArgument(rc.Real(a + 12))};
    DrawTexturePart(g, img.texture, rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), p, &corners);
  });
}

template <bool kSprite>
void Stretched(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kSprite>(rc, img)) return;
    const int a = Offset(kSprite);
    DrawTextureStretched(g, img.texture, rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), kColourWhite, 1);
  });
}

template <bool kSprite>
void StretchedExt(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kSprite>(rc, img)) return;
    const int a = Offset(kSprite);
    DrawTextureStretched(g, img.texture, rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3),
                         ColourArgument(rc.Real(a + 4)), rc.Real(a + 5));
  });
}

// Tiled over the whole room.
void Tiled(const RuntimeCall& rc, G& g, const SpriteImage& img, const QuadPlacement& p) {
  const RuntimeRoom* room = rc.Room();
  TileArea area{0, 0, room ? double(room->settings.width) : 0, room ? double(room->settings.height) : 0};
  DrawTextureTiled(g, img.texture, true, true, img.xorigin, img.yorigin, p, area);
}

template <bool kSprite>
void TiledPlain(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kSprite>(rc, img)) return;
    const int a = Offset(kSprite);
    Tiled(rc, g, img, {rc.Real(a), rc.Real(a + 1), 1, 1, 0, kColourWhite, 1});
  });
}

template <bool kSprite>
void TiledExt(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SpriteImage img;
    if (!Find<kSprite>(rc, img)) return;
    const int a = Offset(kSprite);
    Tiled(rc, g, img,
          {rc.Real(a), rc.Real(a + 1), rc.Real(a + 2), rc.Real(a + 3), 0, ColourArgument(rc.Real(a + 4)),
           rc.Real(a + 5)});
  });
}

constexpr FunctionSpec kSpriteDrawFunctions[] = {
    {"draw_sprite", 4, Plain<true>},
    {"draw_sprite_ext", 9, Ext<true>},
    {"draw_sprite_part", 8, Part<true>},
    {"draw_sprite_part_ext", 12, PartExt<true>},
    {"draw_sprite_general", 16, General<true>},
    {"draw_sprite_stretched", 6, Stretched<true>},
    {"draw_sprite_stretched_ext", 8, StretchedExt<true>},
    {"draw_sprite_tiled", 4, TiledPlain<true>},
    {"draw_sprite_tiled_ext", 8, TiledExt<true>},
    {"draw_background", 3, Plain<false>},
    {"draw_background_ext", 8, Ext<false>},
    {"draw_background_part", 7, Part<false>},
    {"draw_background_part_ext", 11, PartExt<false>},
    {"draw_background_general", 15, General<false>},
    {"draw_background_stretched", 5, Stretched<false>},
    {"draw_background_stretched_ext", 7, StretchedExt<false>},
    {"draw_background_tiled", 3, TiledPlain<false>},
    {"draw_background_tiled_ext", 7, TiledExt<false>},
};

}  // namespace

void RegisterSpriteDrawFunctions(FunctionRegistry& registry) { registry.RegisterTable(kSpriteDrawFunctions); }

}  // namespace qv
