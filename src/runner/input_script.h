#pragma once
// The text of --input and --record: one input event a line, "STEP EVENT ARGUMENTS",
// where the events of STEP k are seen by the game's k-th step. `#` starts a comment
// line; a `seed N` line gives the random seed the recorded run used.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.h"

namespace qv {

struct ScriptedEvent {
  int64_t step = 1;
  InputEvent event;
};

struct InputScript {
  bool has_seed = false;
  int64_t seed = 0;
  std::vector<ScriptedEvent> events;  // by step; within a step in the order of the lines
};

// False with "NAME:LINE: what is wrong" in `error` when a line is malformed.
bool ParseInputScript(std::string_view text, const std::string& name, InputScript& script, std::string& error);

// Writes events as lines of the same text.
class InputScriptWriter {
 public:
  InputScriptWriter();
  static std::string SeedLine(int64_t seed);
  // The lines of one event, without newlines: none for what the text cannot say (focus,
  // a quit request) or what a replay makes again (the characters typed by backspace,
  // tab, enter and escape, which their key-downs give); a button preceded by a move
  // when the mouse is elsewhere than the last line put it.
  std::vector<std::string> Lines(int64_t step, const InputEvent& event);

 private:
  std::string KeyText(int32_t key) const;

  std::map<int32_t, std::string> key_names_;  // the first vk_ name of each code
  int32_t mouse_x_ = 0, mouse_y_ = 0;
};

}  // namespace qv
