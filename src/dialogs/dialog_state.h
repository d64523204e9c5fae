#pragma once
// What the dialogs keep for one game.
#include "dialogs/message_look.h"

namespace qv {

struct Game;

struct DialogState {
  MessageLook message;
};

// The game's dialog state, made when first needed.
DialogState& DialogsOf(Game& game);

}  // namespace qv
