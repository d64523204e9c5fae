/*
 * Plays screen transitions between two captured pictures. PrepareTransition draws the current
 * screen into one owned surface, then leaves a second owned surface as the render target, so the
 * drawing that follows lands there. RunTransition resets the target and shows steps + 1 frames as
 * t goes from 0 to 1, drawn by BuiltinFrame or by a script's function. CancelTransition then frees
 * both surfaces and sets the kind to -1. Surfaces are held as an id plus a serial, so a freed and
 * reused id is never touched.
 */
#include "graphics/transitions.h"

#include <algorithm>
#include <cmath>

#include "base/function_ids.h"
#include "base/numbers.h"
#include "graphics/colour.h"
#include "graphics/device.h"
#include "graphics/graphics_state.h"
#include "graphics/quads.h"
#include "graphics/screen_drawing.h"
#include "graphics/surfaces.h"
#include "platform/game_window.h"
#include "runtime/error_report.h"
#include "runtime/game.h"
#include "runtime/instance.h"

namespace qv {

namespace {

// The game may free the transition's surfaces and reuse their ids; those are not ours.
const RSurface* Owned(const GraphicsState& g, const OwnedSurface& o) {
  // A surface counts as ours only while its id exists and still carries the serial recorded when
  // it was made.
  const RSurface* s = FindSurface(g, o.id);
  return s && s->serial == o.serial ? s : nullptr;
}

OwnedSurface MakeOwned(GraphicsState& g, int32_t w, int32_t h) {
  const int32_t id = CreateSurface(g, w, h);
  if (id < 0) return {};
  // The serial is read right after creation, so a later surface that reuses this id will not match
  // it.
  return {id, FindSurface(g, id)->serial};
}

void FreeOwned(GraphicsState& g, OwnedSurface& o) {
  // Frees the surface only while it is still ours, but resets o in either case.
  if (Owned(g, o)) FreeSurface(g, o.id);
  o = {};
}

int32_t R(double v) { return RoundSaturate(v); }

// One frame of a built-in kind, drawn with the two pictures at the time t in [0, 1].
class BuiltinFrame {
 public:
  BuiltinFrame(GraphicsState& g, int32_t old_texture, int32_t new_texture, int32_t steps)
      : g_(g), old_(old_texture), new_(new_texture), steps_(steps),
        w_(g.switches.used_w), h_(g.switches.used_h) {}

  // Kinds 1 to 19 come in groups of four directions plus the centre and two zooms. Kind 20 fades
  // the new picture in over the old. Kind 21 fades the old picture out to black, then the new one
  // in from black, switching at t = 0.5. Any other kind draws nothing.
  void Draw(int32_t kind, double t) {
    switch (kind) {
      case 1: case 2: case 3: case 4: Reveal(kind - 1, t); break;
      case 5: Centre(t); break;
      case 6: case 7: case 8: case 9: Slide(kind - 6, t); break;
      case 10: case 11: case 12: case 13: Interlaced(kind - 10, t); break;
      case 14: case 15: case 16: case 17: Push(kind - 14, t); break;
      case 18: case 19: Zoom(kind == 19, t); break;
      case 20: Picture(old_, 0, 0); Picture(new_, 0, 0, 1, 0, t); break;
      case 21:
        g_.device.Clear(0xFF000000u);
        // E.g. at t = 0.75 the new picture is drawn at alpha 0.5, and at t = 0.25 the old one is
        // drawn at alpha 0.5.
        if (t > 0.5) Picture(new_, 0, 0, 1, 0, 2 * t - 1);
        else Picture(old_, 0, 0, 1, 0, 1 - 2 * t);
        break;
      default: break;
    }
  }

 private:
  // Right, left, down, up: the directions of the slides and pushes in kind order.
  static constexpr int kDx[4] = {1, -1, 0, 0};
  static constexpr int kDy[4] = {0, 0, 1, -1};

  void Picture(int32_t texture, double x, double y, double scale = 1, double angle = 0, double alpha = 1) {
    DrawTextureExt(g_, texture, 0, 0, {x, y, scale, scale, angle, kColourWhite, alpha});
  }
  // Draws a region of the texture at that same screen position, so the revealed pieces line up
  // with the full picture.
  void Part(int32_t texture, double left, double top, double width, double height) {
    DrawTexturePart(g_, texture, left, top, width, height, {left, top, 1, 1, 0, kColourWhite, 1});
  }

  // From the left, the right, the top, the bottom.
  void Reveal(int direction, double t) {
    Picture(old_, 0, 0);
    // The revealed band grows with t; e.g. a width of 640 at t = 0.25 shows 160 columns of the new
    // picture, at the left edge for direction 0 and at the right edge for direction 1.
    const int32_t w = R(w_ * t), h = R(h_ * t);
    switch (direction) {
      case 0: Part(new_, 0, 0, w, h_); break;
      case 1: Part(new_, w_ - w, 0, w, h_); break;
      case 2: Part(new_, 0, 0, w_, h); break;
      default: Part(new_, 0, h_ - h, w_, h); break;
    }
  }

  void Centre(double t) {
    Picture(old_, 0, 0);
    // A centred rectangle t times the screen's size; e.g. 640×480 at t = 0.5 reveals 320×240 from
    // (160, 120).
    Part(new_, R((w_ - w_ * t) * 0.5), R((h_ - h_ * t) * 0.5), R(w_ * t), R(h_ * t));
  }

  void Slide(int direction, double t) {
    Picture(old_, 0, 0);
    // The new picture starts one screen away against the direction and reaches 0 at t = 1; e.g.
    // direction 0 with width 640 at t = 0.5 puts it at x = -320.
    Picture(new_, kDx[direction] * (R(w_ * t) - w_), kDy[direction] * (R(h_ * t) - h_));
  }

  void Push(int direction, double t) {
    // The old picture moves the same distance in the same direction, so the two stay edge to edge.
    Picture(old_, kDx[direction] * R(w_ * t), kDy[direction] * R(h_ * t));
    Picture(new_, kDx[direction] * (R(w_ * t) - w_), kDy[direction] * (R(h_ * t) - h_));
  }

  // Stripes of the new picture over a reveal in the same direction.
  void Interlaced(int direction, double t) {
    // k counts the steps done out of n. In the first half only stripes appear; in the second half
    // a reveal grows under them. E.g. n = 10 and t = 0.8 give k = 8 and a reveal at (8 - 5) / 5 =
    // 0.6. With n = 1, k is 0 or n, so the division by a half of 0 is never reached.
    const int32_t n = steps_, k = R(n * t), half = n / 2;
    if (k == n) {
      Picture(new_, 0, 0);
      return;
    }
    if (half < k) Reveal(direction, double(k - half) / half);
    else Picture(old_, 0, 0);
    const bool forward = direction == 0 || direction == 2, across = direction < 2;
    // Stripe i starts at 2i/n of the screen and is 1/n wide, so stripes fill every other slice;
    // forward directions show the stripes i ≤ k, the others those with i ≥ half - k.
    for (int32_t i = 0; i <= half; ++i) {
      if (forward ? i > k : i < half - k) continue;
      if (across) {
        const double left = R(double(w_) / n * 2 * i);
        Part(new_, left, 0, R(double(w_) / n), h_);
      } else {
        const double top = R(double(h_) / n * 2 * i);
        Part(new_, 0, top, w_, R(double(h_) / n));
      }
    }
  }

  // The new picture grows from the centre while it turns.
  void Zoom(bool backwards, double t) {
    // The angle is 2π√t, so the turn is fast at first and slows down; the offsets below keep the
    // turned, scaled picture's middle at the screen's middle.
    double a = 2 * kPi * std::sqrt(t);
    if (backwards) a = -a;
    Picture(old_, 0, 0);
    const double x = w_ / 2.0 - h_ * std::sin(a) * t / 2 - w_ * std::cos(a) * t / 2;
    const double y = h_ / 2.0 - h_ * std::cos(a) * t / 2 + w_ * std::sin(a) * t / 2;
    Picture(new_, x, y, t, a * 180 / kPi);
  }

  GraphicsState& g_;
  int32_t old_, new_, steps_;
  int32_t w_, h_;
};

// A script's frame: it gets both surfaces, the size and the time, on a fresh instance.
void DefinedFrame(Game& game, const DefinedTransition& d, double t) {
  const GraphicsState& g = *game.graphics;
  const TransitionState& ts = g.transition;
  ScriptEngine& engine = game.script;
  // One temporary instance serves as both self and other for the call.
  CInstance temp;
  // The five arguments are the old and new surface ids, the used width and height, and t.
  RValue args[5] = {RValue(double(ts.old_picture.id)), RValue(double(ts.new_picture.id)),
                    RValue(double(g.switches.used_w)), RValue(double(g.switches.used_h)), RValue(t)};
  RValue result;
  bool ok = true;
  // The id ranges tell extension functions from scripts, and the range's offset is removed before
  // the call; an id below both ranges runs nothing and counts as success.
  if (d.function >= kFirstExtensionFunctionId) {
    CallContext call{engine, &game, temp, temp, 5, args, result};
    ok = engine.CallExtension(d.function - kFirstExtensionFunctionId, call);
  } else if (d.function >= kFirstScriptFunctionId) {
    ok = engine.ScriptCall(d.function - kFirstScriptFunctionId, temp, temp, result, args, 5);
  }
  // A failed call is reported with the function's name and the engine's message; the run goes on
  // with the next frame.
  if (!ok) ReportError(game, "ERROR in transition function " + d.name + "\r" + engine.Errors().Message(), false);
}

const DefinedTransition* Defined(const GraphicsState& g, int32_t kind) {
  const auto& table = g.transition.defined;
  // A slot whose function is negative is an unused slot left by a resize.
  if (kind < 0 || size_t(kind) >= table.size() || table[size_t(kind)].function < 0) return nullptr;
  return &table[size_t(kind)];
}

}  // namespace

bool TransitionExists(const GraphicsState& g, int32_t kind) {
  return (kind >= 1 && kind <= kBuiltinTransitionCount) || Defined(g, kind);
}

void DefineTransition(Game& game, int32_t kind, const std::string& name) {
  // Kinds start at 1 and stay below kTransitionKindLimit. A kind in the built-in range can be
  // defined too; RunTransition then uses the script, because it checks Defined first.
  if (!game.graphics || kind < 1 || kind >= kTransitionKindLimit) return;
  const int32_t function = game.script.FindFunction(name);
  if (function < 0) return;
  auto& table = game.graphics->transition.defined;
  // Grows by 1000 slots past the kind, so defining kinds in rising order does not resize the table
  // each time.
  if (size_t(kind) >= table.size()) table.resize(size_t(kind) + 1000);
  table[size_t(kind)] = {function, name};
}

void PrepareTransition(Game& game, int32_t kind) {
  if (!game.graphics) return;
  GraphicsState& g = *game.graphics;
  TransitionState& ts = g.transition;
  ts.kind = kind;
  // The kind is stored even when it does not exist, so that RunTransition sees it and cancels.
  if (!TransitionExists(g, kind)) return;
  const int32_t w = g.switches.used_w, h = g.switches.used_h;
  ts.old_picture = MakeOwned(g, w, h);
  if (!SetSurfaceTarget(g, ts.old_picture.id)) {
    CancelTransition(game);
    return;
  }
  GameRuntime& rt = game.runtime;
  // DrawScreen sees no pending change while it draws the old picture; the stored value is put back
  // afterwards.
  const int32_t pending = rt.pending_change;
  rt.pending_change = kNoChange;
  DrawScreen(game);
  rt.pending_change = pending;
  ts.new_picture = MakeOwned(g, w, h);
  // On success the target stays on new_picture, so the next screen drawing goes into it until
  // RunTransition resets the target.
  if (!SetSurfaceTarget(g, ts.new_picture.id)) CancelTransition(game);
}

void RunTransition(Game& game) {
  if (!game.graphics) return;
  GraphicsState& g = *game.graphics;
  TransitionState& ts = g.transition;
  const RSurface* old_picture = Owned(g, ts.old_picture);
  const RSurface* new_picture = Owned(g, ts.new_picture);
  // A missing kind or picture still ends with a presented frame, after both surfaces have been
  // freed.
  if (!TransitionExists(g, ts.kind) || !old_picture || !new_picture) {
    CancelTransition(game);
    PresentFrame(g);
    return;
  }
  ResetSurfaceTarget(g);
  // At least one step, so the division never has a zero divisor; e.g. 4 steps draw t = 0, 0.25,
  // 0.5, 0.75 and 1.
  const int32_t steps = std::max(1, game.runtime.transition_steps);
  const DefinedTransition* defined = Defined(g, ts.kind);
  // Copied: a script that defines kinds while it runs may move the table.
  const DefinedTransition script = defined ? *defined : DefinedTransition{};
  BuiltinFrame builtin(g, old_picture->texture, new_picture->texture, steps);
  for (int32_t s = 0; s <= steps; ++s) {
    const double t = double(s) / steps;
    if (defined) DefinedFrame(game, script, t);
    else builtin.Draw(ts.kind, t);
    // Each frame waits for the vertical blank before it is presented, so the run lasts about steps
    // + 1 screen refreshes.
    g.window.WaitVerticalBlank();
    PresentFrame(g);
  }
  CancelTransition(game);
}

void CancelTransition(Game& game) {
  if (!game.graphics) return;
  GraphicsState& g = *game.graphics;
  TransitionState& ts = g.transition;
  FreeOwned(g, ts.old_picture);
  FreeOwned(g, ts.new_picture);
  ts.kind = -1;
}

}  // namespace qv
