#pragma once
// The state of a running game beyond its resources: rooms, instances, the pending
// change, the event being run, score and the rest of the game-wide values.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/event_index.h"
#include "runtime/input_state.h"
#include "runtime/motion_state.h"
#include "runtime/prepared_action.h"
#include "runtime/runtime_room.h"

namespace qv {

class CCode;
class CEvent;

// Pending room change codes; a room index (0 or more) means go to that room.
enum PendingChange : int32_t {
  kNoChange = -1,
  kEndGame = -100,
  kRestartGame = -200,
  kLoadGame = -300,
  kErrorEnd = -400,
};

// The event being run, as scripts see it through event_type and friends.
struct EventContext {
  int32_t type = -1;
  int32_t number = -1;
  int32_t object = -1;
  int32_t action = -1;
};

inline constexpr int32_t kTimeLineEventType = 100000;

struct GameRuntime {
  // Rooms: one slot per room index; persistent rooms keep theirs between visits.
  std::vector<std::unique_ptr<RuntimeRoom>> rooms;
  RuntimeRoom* current = nullptr;
  int32_t room = -1;
  std::vector<std::unique_ptr<CInstance>> kept_instances;
  int32_t last_instance_id = 100000;
  int32_t last_tile_id = 10000000;
  // Goes up with every write of an instance's depth: rooms re-check their order then.
  uint64_t depth_writes = 0;
  // Instances marked for removal so far: a room with none newly marked skips looking.
  // Every mark goes through MarkForRemoval, so that none is missed.
  uint64_t instance_marks = 0;
  void MarkForRemoval(CInstance& inst) {
    inst.marked = true;
    ++instance_marks;
  }

  int32_t pending_change = kNoChange;
  bool running = false;
  bool paused = false;
  int32_t fps = 0;
  int64_t step_counter = 0;
  bool automatic_draw = true;
  std::string load_file_name;
  int32_t transition_kind = 0;
  int32_t transition_steps = 80;

  int32_t score = 0;
  int32_t lives = -1;
  double health = 100;
  bool show_score = true, show_lives = false, show_health = false;
  bool score_shown_set = false;
  std::string caption_score = "Score: ", caption_lives = "Lives: ", caption_health = "Health: ";
  std::string highscore_nobody = "<nobody>";  // an empty place's name
  int32_t cursor_sprite = -1;
  int32_t mouse_x = 0, mouse_y = 0;  // in room coordinates, for this step
  int32_t view_current = 0;
  bool secure_mode = false;

  EventContext event;
  bool argument_relative = false;

  EventIndex event_index;
  // What the resource functions replaced or deleted while code that may still point
  // into it runs; freed when the next step begins.
  std::vector<std::shared_ptr<void>> retired;
  // Compiled actions per event, made when the game is prepared.
  std::unordered_map<const CEvent*, PreparedEvent> prepared_events;
  std::vector<std::shared_ptr<CCode>> trigger_conditions;  // by trigger index

  InputState input;
  // The first step that sees an event taken now: the coming one between steps, the
  // next one while a step runs.
  int64_t input_step = 1;
  MotionState motion;

  // Error reporting.
  bool aborting = false;
  bool error_log_written = false;
  std::string error_memo;  // every entry the error window has shown this run

  bool ChangePending() const { return pending_change != kNoChange; }
};

}  // namespace qv
