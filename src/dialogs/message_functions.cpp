// Messages, questions and input boxes, and the look they share.
#include <algorithm>
#include <cmath>

#include "base/line_breaks.h"
#include "dialogs/dialog_functions.h"
#include "dialogs/dialog_state.h"
#include "dialogs/integer_text.h"
#include "dialogs/message_form.h"
#include "runtime/error_report.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// The look is kept in the game's dialog state, so each message_* setter affects every later
// message, question and input box, not just the next one.
MessageLook& Look(const RuntimeCall& rc) { return DialogsOf(rc.game).message; }

// Numbers show as integers when integral, else with two decimals; "#" breaks lines.
std::string MessageText(const RuntimeCall& rc, int i) { return ConvertLineBreaks(ValueToText(rc.call.args[i])); }
// The caption is taken as given; an empty one hides that button in MessageForm.
std::string Caption(const RuntimeCall& rc, int i) { return std::string(StringArg(rc.call, i)); }

// Runs the dialog until it ends and returns the button chosen, 1 to 3, or 0 when cancelled; the
// game's app title is the window title wherever the look sets no caption.
int ShowButtons(const RuntimeCall& rc, const char* kind, std::string text, std::array<std::string, 3> captions) {
  MessageForm form(Look(rc), kind, rc.game.app_title, std::move(text), std::move(captions));
  RunDialog(rc.game, form);
  return form.Result();
}

void ShowMessage(CallContext& call) {
  // Only the middle button is shown, so the result can only be 2 or 0, and it is not returned to
  // the game.
  WithRuntime(call, [](RuntimeCall& rc) { ShowButtons(rc, "show_message", MessageText(rc, 0), {"", "OK", ""}); });
}
void ActionMessage(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { ShowButtons(rc, "action_message", MessageText(rc, 0), {"", "OK", ""}); });
}
void ShowQuestion(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // Yes is button 1 and No is button 3, so both No and a cancel (0) return false.
    rc.Return(ShowButtons(rc, "show_question", MessageText(rc, 0), {"Yes", "", "No"}) == 1);
  });
}
void ActionIfQuestion(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    rc.Return(ShowButtons(rc, "action_if_question", MessageText(rc, 0), {"Yes", "", "No"}) == 1);
  });
}
void ShowMessageExt(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // The button number is returned as it is: 1 to 3, or 0 when cancelled.
    rc.Return(ShowButtons(rc, "show_message_ext", MessageText(rc, 0), {Caption(rc, 1), Caption(rc, 2), Caption(rc, 3)}));
  });
}

// Returns the input line's text once the dialog has ended, converted to Windows-1252 by InputText.
std::string AskString(const RuntimeCall& rc, const char* kind, const std::string& default_text) {
  MessageForm form = MessageForm::Input(Look(rc), kind, rc.game.app_title, MessageText(rc, 0), default_text);
  RunDialog(rc.game, form);
  return form.InputText();
}

void GetString(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // The default, the second argument, goes through the same number-to-text formatting as the
    // message.
    rc.call.result.SetString(AskString(rc, "get_string", ValueToText(rc.call.args[1])));
  });
}
void GetInteger(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int64_t fallback = 0;
    // A default that cannot be rounded to a 64-bit integer becomes 0; the default is then shown in
    // the input line as integer text.
    if (!TryRoundToInt64(rc.Real(1), fallback)) fallback = 0;
    std::optional<int32_t> typed = ParseIntegerText(AskString(rc, "get_integer", std::to_string(fallback)));
    // Text that ParseIntegerText rejects, an empty answer included, returns the default instead of
    // 0.
    rc.Return(typed ? double(*typed) : double(fallback));
  });
}

void MessageBackground(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const CBackground* back = rc.game.data.backgrounds.Get(rc.ClampedInt(0));
    // An unknown index reports a non-fatal error (the false flag) and leaves the look unchanged.
    if (!back) return rc.call.engine.ReportError("Trying to set a non-existing message background", false);
    Look(rc).background = back->image;
  });
}
void MessageButton(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const CSprite* sprite = rc.game.data.sprites.Get(rc.ClampedInt(0));
    if (!sprite) return rc.call.engine.ReportError("Trying to set a non-existing message button", false);
    // Takes all of the sprite's images; the look uses them in the order normal, mouse over,
    // pressed.
    Look(rc).button_images = sprite->images;
  });
}

// Shared by the three font setters, whose arguments are name, size, colour and style in that
// order. The colour is masked to 24 bits, and style bit 0 means bold and bit 1 italic.
void SetFont(const RuntimeCall& rc, MessageFont& font) {
  font.name = std::string(StringArg(rc.call, 0));
  font.size = rc.ClampedInt(1);
  font.colour = KitColour(rc.ClampedInt(2)) & 0xFFFFFF;
  font.style = rc.ClampedInt(3);
}
void MessageTextFont(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { SetFont(rc, Look(rc).text_font); });
}
void MessageButtonFont(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { SetFont(rc, Look(rc).button_font); });
}
void MessageInputFont(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { SetFont(rc, Look(rc).input_font); });
}
void MessageMouseColor(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { Look(rc).mouse_colour = KitColour(rc.ClampedInt(0)) & 0xFFFFFF; });
}
void MessageInputColor(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { Look(rc).input_colour = KitColour(rc.ClampedInt(0)) & 0xFFFFFF; });
}
void MessageAlpha(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const double scaled = rc.Real(0) * 255;
    // The argument is a fraction scaled to 0 to 255: NaN gives 0, and values outside the range
    // clamp, so 2 gives 255 and -1 gives 0.
    Look(rc).alpha = std::isnan(scaled) ? 0 : std::clamp(RoundSaturate(scaled), 0, 255);
  });
}
void MessagePosition(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // -1 in either coordinate centres the window on that axis.
    Look(rc).x = rc.ClampedInt(0);
    Look(rc).y = rc.ClampedInt(1);
  });
}
void MessageSize(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // -1 in either dimension sizes the window to what the text needs.
    Look(rc).width = rc.ClampedInt(0);
    Look(rc).height = rc.ClampedInt(1);
  });
}
void MessageCaption(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // The caption is stored even when it is switched off, so turning it on later only needs the
    // flag.
    Look(rc).show_caption = rc.Truth(0);
    Look(rc).caption = std::string(StringArg(rc.call, 1));
  });
}

void ShowError(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { ReportRuntimeError(rc.game, ValueToText(rc.call.args[0]), rc.Truth(1)); });
}

// Each entry gives the name, the argument count and the handler. The action_ entries behave like
// show_message and show_question and differ only in the kind they pass on.
constexpr FunctionSpec kMessageFunctions[] = {
    {"show_message", 1, ShowMessage},
    {"show_message_ext", 4, ShowMessageExt},
    {"show_question", 1, ShowQuestion},
    {"get_integer", 2, GetInteger},
    {"get_string", 2, GetString},
    {"message_background", 1, MessageBackground},
    {"message_button", 1, MessageButton},
    {"message_text_font", 4, MessageTextFont},
    {"message_button_font", 4, MessageButtonFont},
    {"message_input_font", 4, MessageInputFont},
    {"message_mouse_color", 1, MessageMouseColor},
    {"message_input_color", 1, MessageInputColor},
    {"message_alpha", 1, MessageAlpha},
    {"message_position", 2, MessagePosition},
    {"message_size", 2, MessageSize},
    {"message_caption", 2, MessageCaption},
    {"show_error", 2, ShowError},
    {"action_message", 1, ActionMessage},
    {"action_if_question", 1, ActionIfQuestion},
};

}  // namespace

// This is the only function in the file that is visible outside it.
void RegisterMessageFunctions(FunctionRegistry& registry) { registry.RegisterTable(kMessageFunctions); }

}  // namespace qv
