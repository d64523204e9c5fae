/*
 * Supplies DialogState's deleter and makes each game's dialog state on first request, owned by
 * game.dialogs.
 */
#include "dialogs/dialog_state.h"

#include "runtime/game.h"

namespace qv {

void DialogStateDeleter::operator()(DialogState* state) const { delete state; }

DialogState& DialogsOf(Game& game) {
  if (!game.dialogs) game.dialogs.reset(new DialogState());
  return *game.dialogs;
}

}  // namespace qv
