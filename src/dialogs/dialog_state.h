#pragma once
// What the dialogs keep for one game.
#include "dialogs/highscore_table.h"
#include "dialogs/message_look.h"

namespace qv {

struct Game;

struct DialogState {
  MessageLook message;
  HighscoreLook highscore;
};

// The game's dialog state, made when first needed.
DialogState& DialogsOf(Game& game);

}  // namespace qv
