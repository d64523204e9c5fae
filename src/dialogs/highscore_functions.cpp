// The highscore table: its window, entries added without it, its look.
#include <cstdlib>
#include <vector>

#include "dialogs/dialog_functions.h"
#include "dialogs/dialog_state.h"
#include "dialogs/highscore_form.h"
#include "dialogs/message_form.h"
#include "platform/platform.h"
#include "runtime/highscore_table.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// Look returns a reference, so the setters below change the look kept for later calls. TableOf
// gives a table object that reads and writes its entries in the store.
HighscoreLook& Look(const RuntimeCall& rc) { return DialogsOf(rc.game).highscore; }
HighscoreTable TableOf(const RuntimeCall& rc) { return HighscoresOf(rc.game); }
std::string Text(const RuntimeCall& rc, int i) { return std::string(StringArg(rc.call, i)); }

// The window: a score that reaches a place takes it with the name typed there. Without a
// screen, that name is the next answer; a table with nothing to type takes none.
void ShowTable(const RuntimeCall& rc, int32_t score) {
  // An empty-named entry is inserted before the window opens, so the reached row is drawn at its
  // place. PlaceFor gives -1 when the score beats no place, and then nothing is inserted or
  // written.
  HighscoreTable table = TableOf(rc);
  const int place = table.PlaceFor(score);
  if (place > 0) table.Insert(place, {"", score});
  // A background whose image has no width passes null, and the form then paints only its colour.
  const CBackground* back = rc.game.data.backgrounds.Get(Look(rc).background);
  HighscoreForm form(Look(rc), table, place, back && back->image.width > 0 ? &back->image : nullptr);
  Platform& platform = rc.game.platform;
  // Without a screen, an answer is taken only when there is a place to name. If none is queued,
  // the note marks it as the default.
  if (!platform.RunModal(form)) {
    std::optional<std::string> answer;
    if (place > 0) answer = platform.NextAnswer();
    form.Answer(answer);
    platform.NoteDialog("dialog " + form.Describe() + " -> " + form.AnswerTaken() +
                        (place > 0 && !answer ? " (default)" : ""));
  }
  // Escape closes the window too, so the entry keeps whatever was typed, possibly nothing.
  if (place > 0) table.Write(place, {form.TypedName(), score});
  // Clearing the input keeps keys pressed in the window from reaching the game.
  rc.game.runtime.input.Clear();
}

void HighscoreShow(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { ShowTable(rc, rc.ClampedInt(0)); });
}
void HighscoreShowExt(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    HighscoreLook& look = Look(rc);
    look.background = rc.ClampedInt(1);
    // Any real of 0.5 or more turns the border on.
    look.border = rc.Real(2) >= 0.5;
    // Colours are masked to their low 24 bits, dropping the top byte.
    look.new_colour = KitColour(rc.ClampedInt(3)) & 0xFFFFFF;
    look.other_colour = KitColour(rc.ClampedInt(4)) & 0xFFFFFF;
    look.font_name = Text(rc, 5);
    look.font_size = rc.ClampedInt(6);
    ShowTable(rc, rc.ClampedInt(0));
  });
}
void SetBackground(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { Look(rc).background = rc.ClampedInt(0); });
}
void SetBorder(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { Look(rc).border = rc.Real(0) >= 0.5; });
}
void SetFont(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    HighscoreLook& look = Look(rc);
    look.font_name = Text(rc, 0);
    look.font_size = rc.ClampedInt(1);
    const int32_t style = rc.ClampedInt(2);
    // A style outside 0..3 is ignored, and the previous style stays.
    if (style >= 0 && style <= 3) look.font_style = style;
  });
}
void SetColors(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    Look(rc).back_colour = KitColour(rc.ClampedInt(0)) & 0xFFFFFF;
    Look(rc).new_colour = KitColour(rc.ClampedInt(1)) & 0xFFFFFF;
    Look(rc).other_colour = KitColour(rc.ClampedInt(2)) & 0xFFFFFF;
  });
}
void SetStrings(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    Look(rc).caption = Text(rc, 0);
    // The empty-entry name is kept with the runtime values, not with the look.
    rc.game.runtime.highscore_nobody = Text(rc, 1);
    Look(rc).escape = Text(rc, 2);
  });
}
void Clear(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { TableOf(rc).Clear(); });
}
void Add(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { TableOf(rc).Add({Text(rc, 0), rc.ClampedInt(1)}); });
}
void AddCurrent(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    HighscoreTable table = TableOf(rc);
    const int32_t score = rc.game.runtime.score;
    // The score must be strictly higher than place 10's; an equal score asks nothing.
    if (score <= table.Read(kHighscorePlaces).score) return;
    // "\r" breaks the prompt into two lines, and "player" is the default name.
    MessageForm form = MessageForm::Input(DialogsOf(rc.game).message, "highscore_add_current", rc.game.app_title,
                                          "You reached a place in the highscore table.\rPlease provide your name.",
                                          "player");
    RunDialog(rc.game, form);
    // Add finds the place itself.
    table.Add({form.InputText(), score});
  });
}
void Value(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(TableOf(rc).Read(rc.ClampedInt(0)).score); });
}
void Name(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.call.result.SetString(TableOf(rc).Read(rc.ClampedInt(0)).name); });
}

// "name,size,colour,bold,italic,underline,strikeout"; a blank outside quotes also
// separates.
std::vector<std::string> FontItems(const std::string& text) {
  std::vector<std::string> items(1);
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    else if (c == ',' || (c == ' ' && !quoted)) items.emplace_back();
    else items.back() += c;
  }
  return items;
}

void ActionShow(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    HighscoreLook& look = Look(rc);
    look.background = rc.ClampedInt(0);
    // Here only exactly 1 turns the border on, unlike the 0.5 threshold of highscore_set_border.
    look.border = rc.ClampedInt(1) == 1;
    look.new_colour = KitColour(rc.ClampedInt(2)) & 0xFFFFFF;
    look.other_colour = KitColour(rc.ClampedInt(3)) & 0xFFFFFF;
    std::vector<std::string> items = FontItems(Text(rc, 4));
    // Resizing to seven items gives short texts every index; missing items are empty, and an empty
    // size reads as 0 through atoi.
    items.resize(7);
    look.font_name = items[0];
    look.font_size = std::atoi(items[1].c_str());
    // Only "1" counts: item 3 sets the bold bit and item 4 the italic bit.
    look.font_style = (items[3] == "1" ? 1 : 0) | (items[4] == "1" ? 2 : 0);
    ShowTable(rc, rc.game.runtime.score);
  });
}

// Each row gives a function name, its argument count and its handler; action_highscore_clear
// shares Clear.
constexpr FunctionSpec kHighscoreFunctions[] = {
    {"highscore_show", 1, HighscoreShow},
    {"highscore_show_ext", 7, HighscoreShowExt},
    {"highscore_set_background", 1, SetBackground},
    {"highscore_set_border", 1, SetBorder},
    {"highscore_set_font", 3, SetFont},
    {"highscore_set_colors", 3, SetColors},
    {"highscore_set_strings", 3, SetStrings},
    {"highscore_clear", 0, Clear},
    {"highscore_add", 2, Add},
    {"highscore_add_current", 0, AddCurrent},
    {"highscore_value", 1, Value},
    {"highscore_name", 1, Name},
    {"action_highscore_show", 5, ActionShow},
    {"action_highscore_clear", 0, Clear},
};

}  // namespace

void RegisterHighscoreFunctions(FunctionRegistry& registry) { registry.RegisterTable(kHighscoreFunctions); }

}  // namespace qv
