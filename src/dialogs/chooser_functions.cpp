// Menus and the colour, file and folder choosers.
#include "dialogs/colour_form.h"
#include "dialogs/dialog_functions.h"
#include "dialogs/file_chooser.h"
#include "dialogs/menu_form.h"
#include "platform/game_window.h"
#include "platform/program_path.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// `text` and `fallback` are argument indices: the first is read as the menu's text, the second as
// a real handed to MenuForm. The menu's result becomes the call's return value.
void ShowMenuAt(const RuntimeCall& rc, const char* kind, int32_t x, int32_t y, int text, int fallback) {
  MenuForm menu(kind, std::string(StringArg(rc.call, text)), x, y, rc.Real(fallback));
  RunDialog(rc.game, menu);
  rc.Return(menu.Result());
}

void ShowMenu(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int32_t x = 0, y = 0;
    rc.game.platform.Window().MousePosition(x, y);
    // show_menu opens at the mouse, so its text and fallback are arguments 0 and 1; show_menu_pos
    // takes x and y first, which moves them to 2 and 3.
    ShowMenuAt(rc, "show_menu", x, y, 0, 1);
  });
}
void ShowMenuPos(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { ShowMenuAt(rc, "show_menu_pos", rc.ClampedInt(0), rc.ClampedInt(1), 2, 3); });
}

void GetColor(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // Only the low 24 bits are offered as the starting colour; for example, 0x1FF0000 starts the
    // picker at 0xFF0000.
    ColourForm form(KitColour(rc.ClampedInt(0)) & 0xFFFFFF);
    RunDialog(rc.game, form);
    // On cancel, the call returns its argument exactly as given, not the masked starting colour.
    rc.Return(form.Chosen() ? double(form.Result()) : rc.Real(0));
  });
}

// Every file and folder chooser starts from the working directory and returns its result as a
// string, empty or not.
void Choose(const RuntimeCall& rc, const char* kind, ChooserMode mode, const std::string& caption,
            const std::string& filter, const std::string& start) {
  FileChooser chooser(kind, mode, caption, filter, start, WorkingDirectory());
  RunDialog(rc.game, chooser);
  rc.call.result.SetString(chooser.Result());
}

std::string Text(const RuntimeCall& rc, int i) { return std::string(StringArg(rc.call, i)); }

void GetOpenFilename(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    Choose(rc, "get_open_filename", ChooserMode::kOpen, "Open", Text(rc, 0), Text(rc, 1));
  });
}
void GetSaveFilename(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    Choose(rc, "get_save_filename", ChooserMode::kSave, "Save As", Text(rc, 0), Text(rc, 1));
  });
}
void GetDirectory(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // get_directory has a fixed caption and no filter; get_directory_alt takes its caption from
    // argument 0, which moves the start folder to argument 1.
    Choose(rc, "get_directory", ChooserMode::kFolder, "Select a folder", "", Text(rc, 0));
  });
}
void GetDirectoryAlt(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    Choose(rc, "get_directory_alt", ChooserMode::kFolder, Text(rc, 0), "", Text(rc, 1));
  });
}

// The number beside each name equals the count of arguments its handler reads.
constexpr FunctionSpec kChooserFunctions[] = {
    {"show_menu", 2, ShowMenu},
    {"show_menu_pos", 4, ShowMenuPos},
    {"get_color", 1, GetColor},
    {"get_open_filename", 2, GetOpenFilename},
    {"get_save_filename", 2, GetSaveFilename},
    {"get_directory", 1, GetDirectory},
    {"get_directory_alt", 2, GetDirectoryAlt},
};

}  // namespace

void RegisterChooserFunctions(FunctionRegistry& registry) { registry.RegisterTable(kChooserFunctions); }

}  // namespace qv
