// The process and the desktop: the window's number, the priority, the application's
// title, the clipboard and web pages. Text crosses to the system as UTF-8.
#include <string>

#include "base/text_encoding.h"
#include "functions/function_args.h"
#include "functions/misc_functions.h"
#include "platform/game_window.h"
#include "runtime/game.h"

namespace qv {

namespace {

void WindowHandle(CallContext& call) {
  if (call.game) call.result.SetReal(double(call.game->platform.Window().Handle()));
}

void SetProgramPriority(CallContext& call) {
  if (!call.game) return;
  int64_t p = Int64OrZeroArg(call, 0);
  call.game->platform.SetProcessPriority(p >= -3 && p <= 3 ? int(p) : 0);
}

// The name message boxes carry; a real argument does nothing.
void SetApplicationTitle(CallContext& call) {
  if (call.game && call.args[0].IsString()) call.game->app_title = std::string(StringArg(call, 0));
}

void ClipboardHasText(CallContext& call) {
  call.result.SetReal(call.game && call.game->platform.HasClipboardText() ? 1 : 0);
}

void ClipboardGetText(CallContext& call) {
  std::string text = call.game ? Utf8ToWindows1252(call.game->platform.ClipboardText()) : std::string();
  call.result = RValue::String(text);
}

void ClipboardSetText(CallContext& call) {
  if (call.game) call.game->platform.SetClipboardText(Windows1252ToUtf8(std::string(StringArg(call, 0))));
}

void Webpage(CallContext& call) {
  if (!call.game) return;
  if (call.game->runtime.secure_mode) {
    ReportFunctionError(call, "In secure mode you cannot open webpages.");
    return;
  }
  // A target starting with "-" would read as an option of the desktop's opener.
  const std::string target(StringArg(call, 0));
  if (target.empty() || target[0] == '-' || !call.game->platform.OpenDocument(Windows1252ToUtf8(target)))
    ReportFunctionError(call, "Failed to open the webpage.");
}

constexpr FunctionSpec kDesktopFunctions[] = {
    {"window_handle", 0, WindowHandle},
    {"set_program_priority", 1, SetProgramPriority},
    {"set_application_title", 1, SetApplicationTitle},
    {"clipboard_has_text", 0, ClipboardHasText},
    {"clipboard_get_text", 0, ClipboardGetText},
    {"clipboard_set_text", 1, ClipboardSetText},
    {"action_webpage", 1, Webpage},
};

}  // namespace

void RegisterDesktopFunctions(FunctionRegistry& registry) { registry.RegisterTable(kDesktopFunctions); }

}  // namespace qv
