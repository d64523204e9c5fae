// The game information: showing it and loading another text into it.
#include "dialogs/dialog_functions.h"
#include "dialogs/information_form.h"
#include "dialogs/information_window.h"
#include "platform/game_window.h"
#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "runtime/runtime_call.h"

namespace qv {

// Its own window is modal even when the game would go on meanwhile: the kit's windows
// all are.
void ShowGameInformation(Game& game) {
  const GameInformation& info = game.data.game_information;
  std::optional<KitRect> over_game;
  if (info.in_window) {
    const DeviceRect r = game.platform.Window().ClientRect();
    over_game = KitRect{float(r.x), float(r.y), float(r.width), float(r.height)};
  }
  InformationForm form(info, over_game);
  if (!game.platform.RunModal(form)) game.platform.NoteDialog(form.Describe());
  game.runtime.input.Clear();
}

namespace {

void ShowInfo(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { ShowGameInformation(rc.game); });
}

void LoadInfo(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    std::optional<std::string> text = HostReadFile(HostPath(StringArg(rc.call, 0)));
    if (text) rc.game.data.game_information.text = std::move(*text);
    rc.Return(text ? 1 : 0);
  });
}

constexpr FunctionSpec kInformationFunctions[] = {
    {"show_info", 0, ShowInfo},
    {"load_info", 1, LoadInfo},
    {"action_show_info", 0, ShowInfo},
};

}  // namespace

void RegisterInformationFunctions(FunctionRegistry& registry) { registry.RegisterTable(kInformationFunctions); }

}  // namespace qv
