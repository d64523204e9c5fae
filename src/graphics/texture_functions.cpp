// Textures as numbers the games can pass to the primitive functions.
#include <cmath>

#include "graphics/device.h"
#include "graphics/draw_function_tables.h"
#include "graphics/game_textures.h"
#include "graphics/graphics_call.h"

namespace qv {

namespace {

using G = GraphicsState;

void SpriteGetTexture(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G&) {
    const int32_t sprite = rc.ClampedInt(0);
    if (!rc.game.data.sprites.Exists(sprite)) {
      ReportCallError(rc, "Trying to get texture from non-existing sprite.");
      return;
    }
    // The subimage is rounded to nearest; a negative one means the calling instance's current
    // image rounded down, or 0 when the call has no instance.
    double sub = std::nearbyint(rc.Real(1));
    if (sub < 0) sub = rc.self ? std::floor(rc.self->image_index) : 0;
    // NaN and infinities become 0; finite values are clamped to ±9e15 first so the cast to int64_t
    // stays in range.
    const int64_t subimage = std::isfinite(sub) ? int64_t(std::clamp(sub, -9e15, 9e15)) : 0;
    // A sprite without images has no texture.
    rc.Return(SpriteTexture(rc.game, sprite, subimage));
  });
}

void BackgroundGetTexture(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G&) {
    const int32_t background = rc.ClampedInt(0);
    if (!rc.game.data.backgrounds.Exists(background)) {
      ReportCallError(rc, "Trying to get texture from non-existing background.");
      return;
    }
    rc.Return(BackgroundTexture(rc.game, background));
  });
}

void TextureExists(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.textures.Exists(rc.ClampedInt(0)) ? 1 : 0); });
}

void TextureGetWidth(CallContext& call) {
  // The fraction of the power-of-two texture that the image fills, or 1 for an id with no texture;
  // the height getter below works the same way.
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.textures.WidthFraction(rc.ClampedInt(0))); });
}

void TextureGetHeight(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.textures.HeightFraction(rc.ClampedInt(0))); });
}

void TextureSetInterpolation(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Each of these switches reapplies the render states at once, so the very next draw already
    // uses the new setting.
    g.switches.interpolation = rc.Truth(0);
    ApplyRenderStates(g);
  });
}

void TextureSetBlending(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    g.switches.texture_blending = rc.Truth(0);
    ApplyRenderStates(g);
  });
}

void TextureSetRepeat(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    g.switches.texture_repeat = rc.Truth(0);
    ApplyRenderStates(g);
  });
}

// Textures always live in GL memory; preloading and priorities have nothing to do.
void TextureNothing(CallContext&) {}

// Each entry gives the script name, the argument count and the handler; texture_preload and
// texture_set_priority accept their arguments and do nothing.
constexpr FunctionSpec kTextureFunctions[] = {
    {"sprite_get_texture", 2, SpriteGetTexture},
    {"background_get_texture", 1, BackgroundGetTexture},
    {"texture_exists", 1, TextureExists},
    {"texture_get_width", 1, TextureGetWidth},
    {"texture_get_height", 1, TextureGetHeight},
    {"texture_set_interpolation", 1, TextureSetInterpolation},
    {"texture_set_blending", 1, TextureSetBlending},
    {"texture_set_repeat", 1, TextureSetRepeat},
    {"texture_preload", 1, TextureNothing},
    {"texture_set_priority", 2, TextureNothing},
};

}  // namespace

// Adds every entry of the table above to the registry.
void RegisterTextureFunctions(FunctionRegistry& registry) { registry.RegisterTable(kTextureFunctions); }

}  // namespace qv
