#pragma once
// Room transitions: the old room's last picture and the new room's first, drawn into
// two surfaces and blended over `transition_steps` frames by one of the built-in kinds
// or by a script.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct Game;
struct GraphicsState;

inline constexpr int32_t kBuiltinTransitionCount = 21;
inline constexpr int32_t kTransitionKindLimit = 1000000;

// A surface the transition made, told apart from a later surface under the same id.
struct OwnedSurface {
  int32_t id = -1;
  uint64_t serial = 0;
};

struct DefinedTransition {
  int32_t function = -1;  // a function id; -1 for none
  std::string name;
};

struct TransitionState {
  int32_t kind = -1;  // the prepared kind; -1 for none
  OwnedSurface old_picture, new_picture;
  std::vector<DefinedTransition> defined;  // by kind
};

bool TransitionExists(const GraphicsState& g, int32_t kind);
// Resolves `name` as a call does (script, extension function, built-in).
void DefineTransition(Game& game, int32_t kind, const std::string& name);

// Before the old room is left: its picture into one surface, and a second surface made
// the target, so that the new room's first drawing lands in it.
void PrepareTransition(Game& game, int32_t kind);
// After that drawing: the transition's frames presented, or that drawing alone.
void RunTransition(Game& game);
// When the new room is not drawn after all: back to the back buffer, surfaces freed.
void CancelTransition(Game& game);

}  // namespace qv
