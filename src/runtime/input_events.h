#pragma once
// The window handlers: the platform's input channel turned into the game's input state.
#include "platform/input_event.h"

namespace qv {

struct Game;
struct InputState;

// What one key, text or mouse event does to the input state; other events do nothing.
void ApplyInputEvent(InputState& input, const InputEvent& event);
// Lets the window run and takes every queued event: input goes to the input state, the
// close button and a quit request reach the game. Runs between steps (and inside the
// waiting functions), so a step sees its input from its first stage on.
void ProcessWindowMessages(Game& game);

}  // namespace qv
