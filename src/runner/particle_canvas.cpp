/*
 * Connects the particle engine to a game in three ways. It gives the particle state a canvas that
 * draws through the game's graphics, installs the particle stage of the main loop, and hooks the
 * room drawing's depth callbacks to the particle systems. The canvas looks up the graphics on
 * every call, so while there are none it does nothing or answers false. That lets ConnectParticles
 * run before graphics exist and run again afterwards to add the depth hooks.
 */
#include "runner/particle_canvas.h"

#include <vector>

#include "graphics/device.h"
#include "graphics/graphics_state.h"
#include "graphics/quads.h"
#include "graphics/sprite_drawing.h"
#include "particles/connect_particles.h"
#include "particles/particle_shapes.h"
#include "particles/particle_state.h"
#include "runtime/game.h"

namespace qv {

namespace {

// Copies the particle's position, scale, angle, colour and alpha into the placement that quad
// drawing takes.
QuadPlacement Placement(const ParticleLook& look) {
  return {look.x, look.y, look.xscale, look.yscale, look.angle, look.colour, look.alpha};
}

// Particles drawn as sprites are drawn: through the game's graphics, when there are any.
class GraphicsParticleCanvas final : public ParticleCanvas {
 public:
  explicit GraphicsParticleCanvas(Game& game) : game_(game) {}

  // Returns the previous interpolation switch so the caller can put it back. Without graphics it
  // returns false and changes nothing.
  bool SetInterpolation(bool on) override {
    GraphicsState* g = game_.graphics.get();
    if (!g) return false;
    const bool was = g->switches.interpolation;
    g->switches.interpolation = on;
    ApplyRenderStates(*g);
    return was;
  }

  void SetAdditive(bool additive) override {
    GraphicsState* g = game_.graphics.get();
    if (!g) return;
    // The source factor is always source alpha. Additive drawing uses a destination factor of one
    // so colours add up; otherwise it uses ordinary alpha blending.
    g->switches.source_blend = kBlendSrcAlpha;
    g->switches.destination_blend = additive ? kBlendOne : kBlendInvSrcAlpha;
    ApplyRenderStates(*g);
  }

  int32_t SpriteImages(int32_t sprite) override {
    const CSprite* s = game_.data.sprites.Get(sprite);
    // -1 marks an unknown sprite, as distinct from a sprite with zero images.
    return s ? int32_t(s->images.size()) : -1;
  }

  void DrawSprite(int32_t sprite, int64_t subimage, const ParticleLook& look) override {
    DrawSpriteExt(game_, sprite, subimage, Placement(look));
  }

  bool MakeShapes(const std::vector<TBitmap32>& pictures) override {
    GraphicsState* g = game_.graphics.get();
    if (!g) return false;
    // A shape's id is its position in shapes_. Each call appends, so the pictures of a later call
    // get ids after those already made.
    for (const TBitmap32& picture : pictures) shapes_.push_back(g->textures.FromImage(&picture));
    return true;
  }

  void DrawShape(int32_t shape, const ParticleLook& look) override {
    GraphicsState* g = game_.graphics.get();
    // A shape id outside the textures made so far draws nothing.
    if (!g || shape < 0 || size_t(shape) >= shapes_.size()) return;
    DrawTextureExt(*g, shapes_[size_t(shape)], kShapeOrigin, kShapeOrigin, Placement(look));
  }

 private:
  Game& game_;
  std::vector<int32_t> shapes_;  // texture ids by shape
};

}  // namespace

void ConnectParticles(Game& game) {
  ParticleState& ps = Particles(game);
  // The canvas is made only on the first call, while the particle stage is made anew on each call.
  if (!ps.canvas) ps.canvas = std::make_unique<GraphicsParticleCanvas>(game);
  game.particle_stage = MakeParticleStage();
  if (!game.graphics) return;
  ParticleDepths& depths = game.graphics->particles;
  // Both callbacks hold the game by reference, so the game must outlive the graphics' particle
  // depths.
  depths.next_depth = [&game](double below) { return NextSystemDepth(Particles(game), below); };
  depths.draw_at_depth = [&game](double depth) { DrawSystemsAtDepth(Particles(game), depth); };
}

}  // namespace qv
