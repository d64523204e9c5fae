/*
 * Builds the texts of the debug window's Global Variables, Local Variables and All Instances
 * windows. Built-in variables are read by name through DebugReadValue in fixed groups, with
 * DebugSeparatorLine between groups. The script's own variables follow, from a CVariableList, and
 * every variable becomes one DebugVariableLine. A Local Variables text first finds its instance by
 * integer id or by object name. The instance list is a fixed header plus one right-aligned row per
 * instance, in walk order.
 */
#include "dialogs/debug_info_texts.h"

#include <initializer_list>

#include "dialogs/debug_evaluation.h"
#include "dialogs/debug_value_text.h"
#include "dialogs/integer_text.h"
#include "runtime/game.h"
#include "runtime/instance.h"
#include "runtime/instance_walks.h"

namespace qv {

namespace {

using Names = std::initializer_list<const char*>;

// Built-in variables as code on `self` (a temporary instance when null) reads them.
void AddGroup(Game& game, CInstance* self, Names names, std::string& text) {
  // A name whose read fails is skipped, so it gets no line at all.
  for (const char* name : names) {
    RValue value;
    if (DebugReadValue(game, self, name, value)) text += DebugVariableLine(name, value);
  }
}

void AddVariables(Game& game, const CVariableList& list, std::string& text) {
  // Variables appear in list order, each named by game.script.VariableName of its id.
  for (size_t i = 0; i < list.Count(); ++i) {
    const RVariable& v = list.At(i);
    text += DebugVariableLine(game.script.VariableName(v.id), v.value);
  }
}

std::string RightAligned(const std::string& s, size_t width) {
  // Pads on the left only. For example, "42" at width 6 gets four spaces in front. A string at
  // least as wide as `width` comes back unchanged.
  return std::string(s.size() < width ? width - s.size() : 0, ' ') + s;
}

CInstance* FindInstance(Game& game, const std::string& which) {
  // A text such as "100005" matches only by id, and any other text matches object names. An object
  // whose name parses as an integer therefore cannot be found by name.
  const std::optional<int32_t> id = ParseIntegerText(which);
  CInstance* found = nullptr;
  WalkAllInstances(game.runtime, [&](CInstance* inst) {
    const bool match = id ? inst->id == *id : game.data.objects.Name(inst->object_index) == which;
    if (match) found = inst;
    // Returning false on a match ends the walk, so the first match is kept. `found` stays null
    // when no instance matches.
    return !match;
  });
  return found;
}

}  // namespace

std::string DebugGlobalVariablesText(Game& game) {
  std::string text;
  AddGroup(game, nullptr,
           {"mouse_x", "mouse_y", "mouse_button", "mouse_lastbutton", "keyboard_key", "keyboard_lastkey",
            "keyboard_lastchar", "keyboard_string"},
           text);
  text += DebugSeparatorLine();
  AddGroup(game, nullptr,
           {"score", "lives", "health", "room", "room_width", "room_height", "room_speed", "room_persistent",
            "cursor_sprite"},
           text);
  text += DebugSeparatorLine();
  AddGroup(game, nullptr,
           {"working_directory", "temp_directory", "program_directory", "secure_mode", "error_occurred", "error_last"},
           text);
  text += DebugSeparatorLine();
  AddVariables(game, game.script.Globals().List(), text);
  return text;
}

std::string DebugLocalVariablesText(Game& game, const std::string& which) {
  CInstance* inst = FindInstance(game, which);
  // This text replaces the whole variable list when `which` matches nothing.
  if (!inst) return "NO SUCH INSTANCE EXISTS";
  std::string text;
  AddGroup(game, inst, {"x", "y", "direction", "speed", "hspeed", "vspeed", "friction", "gravity", "gravity_direction"},
           text);
  text += DebugSeparatorLine();
  AddGroup(game, inst,
           {"id", "object_index", "sprite_index", "image_index", "image_single", "image_speed", "image_xscale",
            "image_yscale", "mask_index", "solid", "visible", "persistent", "depth"},
           text);
  text += DebugSeparatorLine();
  AddGroup(game, inst, {"path_index", "path_position", "path_orientation", "path_scale"}, text);
  text += DebugSeparatorLine();
  AddVariables(game, inst->locals, text);
  return text;
}

std::string DebugAllInstancesText(Game& game) {
  // Column titles and a 36-underscore rule, with CR LF line ends like every other line here.
  std::string text = "Id     Object Name    Sprite Name\r\n" + std::string(36, '_') + "\r\n";
  WalkAllInstances(game.runtime, [&](CInstance* inst) {
    // Right-aligned in their fields; longer names are never cut.
    const std::string object = game.data.objects.Name(inst->object_index);
    const std::string sprite = game.data.sprites.Name(inst->sprite_index);
    // The id gets 6 columns and each name gets 14, with one space between fields. For example, id
    // 7 becomes five spaces then "7".
    text += RightAligned(std::to_string(inst->id), 6) + " " + RightAligned(object, 14) + " " +
            RightAligned(sprite, 14) + "\r\n";
  });
  return text;
}

}  // namespace qv
