/*
 * Compiles every piece of a project's code on a throwaway Game whose platform shows nothing and
 * has no clock, collecting located errors into the project. CheckProjectCode moves the project's
 * data into the Game, connects the script engine and runs a CodeChecker; the data moves back when
 * the function returns, also by an exception. Run walks the resources in the runner's order, so
 * constants and script names are known before code that uses them compiles. All steps share the
 * one ScriptEngine, whose error recorder each failed compile reads to place the error in its
 * source file.
 */
#include "project/code_check.h"

#include <fstream>
#include <iterator>
#include <map>

#include "platform/platform.h"
#include "project/project.h"
#include "project/text_points.h"
#include "resources/action_function_lookup.h"
#include "runner/builtins.h"
#include "runtime/actions.h"
#include "runtime/extension_calls.h"
#include "runtime/game.h"
#include "script/ccode.h"
#include "script/constant_definition.h"

namespace qv {

namespace {

// A platform for a game that is only compiled: it shows nothing and no time passes.
class SilentPlatform final : public Platform {
 public:
  bool IsHeadless() const override { return true; }
  void ShowMessage(const std::string&, const std::string&) override {}
  void GetScreenSize(int& width, int& height) override {
    width = 1024;
    height = 768;
  }
  void ShowLoadWindow(const LoadWindowLayout&) override {}
  void UpdateLoadWindow(int, const std::string&) override {}
  void HideLoadWindow() override {}
  bool ShowErrorWindow(std::string&, const std::string&, bool) override { return false; }
  void PumpEvents() override {}
  int64_t MicroTime() override { return 0; }
  void SleepMicros(int64_t) override {}
  LocalDateTime LocalNow() override { return {}; }
  int64_t CalendarMicros() override { return 0; }
  void AllowScreenSaver(bool) override {}
  void SetProcessPriority(int) override {}
};

// Constant values run at start; one that loops for ever must not hang the pack.
constexpr int64_t kConstantStepLimit = 10000000;

// Holds references into one Project and Game for a single Run; data_ aliases game.data, so the
// checker must not outlive that Game.
class CodeChecker {
 public:
  CodeChecker(Project& project, Game& game) : project_(project), game_(game), data_(game.data) {}

  void Run() {
    CheckBuiltinNames();
    // The runner's order: extension packages, constants, triggers, scripts, time lines, objects; creation
    // code and library code run later, when every script is known.
    CheckExtensions();
    CheckConstants();
    CheckTriggers();
    CheckScripts();
    CheckTimeLines();
    CheckObjects();
    CheckRooms();
    CheckLibraryCode();
  }

 private:
  // Reads each file once and caches its bytes by path; a file that cannot be opened is cached as
  // empty. The returned reference stays valid because std::map nodes do not move when others are
  // inserted.
  const std::string& FileText(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    return files_[path] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // An error at byte `offset` of `text`, which starts at `spot`.
  void ErrorAt(const SourceSpot& spot, const std::string& text, size_t offset, const std::string& message) {
    // Code that came from a TOML string is located by mapping the offset through the file's text
    // from the string's line and column; other code counts lines and columns within the code text
    // itself.
    TextPoint at = spot.toml ? PointInTomlString(FileText(spot.file), {spot.line, spot.column}, offset)
                             : PointInText(text, offset);
    project_.errors.push_back(Located(spot.file, at.line, at.column, message));
  }

  // Compiles as the runner does; on failure adds an error at the compiler's position.
  bool Compile(const std::string& text, bool expression, const SourceSpot& spot, const std::string& where) {
    CCode code(text, expression);
    if (code.Compile(game_.script)) return true;
    CompileError(text, spot, where);
    return false;
  }

  void CompileError(const std::string& text, const SourceSpot& spot, const std::string& where) {
    const CodeErrorRecorder& errors = game_.script.Errors();
    // The recorder's position is turned into an offset by subtracting one, e.g. position 5 becomes
    // offset 4; zero or below maps to the start of the text.
    size_t offset = errors.Position() > 0 ? size_t(errors.Position() - 1) : 0;
    ErrorAt(spot, text, offset, where + ": " + errors.Reason());
  }

  void CheckBuiltinNames() {
    ScriptEngine& engine = game_.script;
    for (size_t k = 0; k < size_t(Kind::kCount); ++k) {
      for (const ResourceFile& f : project_.files[k]) {
        if (f.IsEmptySlot()) continue;
        const std::string& name = f.game_name;
        // Functions and variables report a miss with a negative index and constants with a false
        // result; the first table that knows the name decides which kind the message names.
        const char* what = engine.Functions().Find(name) >= 0   ? "function"
                           : engine.Variables().Find(name) >= 0 ? "variable"
                           : engine.Constants().Find(name)      ? "constant"
                                                                : nullptr;
        if (!what) continue;
        const std::string message = "'" + name + "' is the name of a built-in " + what +
                                    ", which code could no longer reach";
        // An unpacked game's own name (game.toml [names]) is kept as the game has it.
        if (f.named_in_game_toml)
          project_.Warn(f.path, 0, message + " (a name from game.toml [names])");
        else
          project_.Error(f.path, 0, message + "; rename the " + KindName(Kind(k)));
      }
    }
  }

  // Constants of extension packages are defined (failures left out, as the runner
  // does); script functions must compile.
  void CheckExtensions() {
    // The step limit is set only while extension constants are defined, so a looping value stops,
    // and is reset to -1 before anything else runs.
    game_.script.SetStepLimit(kConstantStepLimit);
    DefineExtensionConstants(game_);
    game_.script.SetStepLimit(-1);
    for (const CExtensionPackage& package : data_.extension_packages)
      for (const CExtensionFile& file : package.files) {
        if (file.kind != kExtensionScript) continue;
        for (const CExtensionFunction& f : file.functions)
          if (!f.code.empty())
            Compile(f.code, false, SourceSpot{file.file_name},
                    "extension package " + package.name + ", function " + f.name);
      }
  }

  void CheckConstants() {
    const CodeSources& sources = project_.sources;
    // One bare instance serves as the context in which every constant's value is evaluated.
    CInstance temporary;
    temporary.Create(data_, 0, 0, 0, -1);
    for (size_t i = 0; i < data_.constant_names.size(); ++i) {
      const std::string& name = data_.constant_names[i];
      // Source lists shorter than the constant list give an empty value or a default spot instead
      // of reading out of range.
      const std::string& value = i < data_.constant_values.size() ? data_.constant_values[i] : std::string();
      SourceSpot name_spot = i < sources.constant_names.size() ? sources.constant_names[i] : SourceSpot{};
      SourceSpot value_spot = i < sources.constant_values.size() ? sources.constant_values[i] : SourceSpot{};
      std::string where = "constant " + name;
      // A value that does not compile is reported once here and is not also evaluated.
      if (!Compile(value, true, value_spot, where)) continue;
      game_.script.SetStepLimit(kConstantStepLimit);
      std::string message;
      bool defined = DefineConstant(game_.script, temporary, name, value, message);
      game_.script.SetStepLimit(-1);
      if (defined) continue;
      // The runner's message, and why the value failed when it did.
      const bool bad_name = message.rfind("Constant name", 0) == 0;
      if (!bad_name && game_.script.Errors().HasError()) message += " (" + game_.script.Errors().Reason() + ")";
      const SourceSpot& spot = bad_name ? name_spot : value_spot;
      project_.errors.push_back(Located(spot.file, spot.line, spot.column, where + ": " + message));
    }
  }

  void CheckTriggers() {
    for (int32_t t = 0; t < data_.triggers.Count(); ++t) {
      const CTrigger* trigger = data_.triggers.Get(t);
      // Empty trigger slots give null and are skipped; each condition compiles as an expression.
      if (!trigger) continue;
      SourceSpot spot = size_t(t) < project_.sources.trigger_conditions.size()
                            ? project_.sources.trigger_conditions[size_t(t)]
                            : SourceSpot{};
      Compile(trigger->condition, true, spot, "trigger " + trigger->name + ", condition");
    }
  }

  void CheckScripts() {
    // As at run time, every script is known by name before the first is compiled.
    std::vector<ScriptEntry>& scripts = game_.script.Scripts();
    // The engine's list is rebuilt in index order so entry i matches data_.scripts index i; an
    // empty slot keeps a nameless entry without code so later indices do not shift.
    scripts.clear();
    for (int32_t i = 0; i < data_.scripts.Count(); ++i) {
      const CScript* script = data_.scripts.Get(i);
      ScriptEntry entry;
      if (script) {
        entry.name = data_.scripts.Name(i);
        // Only the CCode objects are made here; none compiles until every name is entered, so a
        // script may call one that comes after it.
        entry.code = std::make_unique<CCode>(script->code, false);
      }
      scripts.push_back(std::move(entry));
    }
    const auto& files = project_.Files(Kind::kScript);
    for (int32_t i = 0; i < data_.scripts.Count(); ++i) {
      ScriptEntry& entry = scripts[size_t(i)];
      if (!entry.code || entry.code->Compile(game_.script)) continue;
      SourceSpot spot{size_t(i) < files.size() ? files[size_t(i)].path : entry.name, 1, 1, false};
      CompileError(data_.scripts.Get(i)->code, spot, "script " + entry.name);
    }
  }

  // The code pieces of an event's actions, each located where the project wrote it.
  void CheckEvent(const CEvent& event, const EventSource* source, const std::string& owner) {
    std::string where = owner + ", " + (source ? source->name : std::string("an event"));
    for (size_t i = 0; i < event.actions.size(); ++i) {
      const CAction& action = event.actions[i];
      const ActionSource* from = source && i < source->actions.size() ? &source->actions[i] : nullptr;
      // Actions whose source has event_code set leave the action number out of the message; others
      // count actions from 1.
      std::string action_where = where + (from && from->event_code ? "" : ", action " + std::to_string(i + 1));
      SourceSpot table = from ? from->table : SourceSpot{};
      // Execution type 1 calls a function by name; ResolveActionFunction gives a negative value
      // when it finds none, using the lambda to look up built-ins in the engine.
      if (action.execution_type == 1) {
        auto builtin = [this](const std::string& name) { return game_.script.Functions().Find(name); };
        if (ResolveActionFunction(data_, builtin, action.function_name) < 0)
          project_.errors.push_back(Located(table.file, table.line, 0,
                                            action_where + ": Failed to locate action function " + action.function_name));
      }
      for (const ActionCodeText& piece : ActionCodeTexts(action)) {
        // A piece with an argument index compiles as an expression; one with a negative index is
        // the action's own code and compiles as statements.
        CCode code(piece.text, piece.argument >= 0);
        if (code.Compile(game_.script)) continue;
        if (piece.argument >= 0) {
          // An argument's error points at that argument's own spot, or at the action's table entry
          // when no spot exists for it.
          SourceSpot spot = from && size_t(piece.argument) < from->args.size() ? from->args[size_t(piece.argument)] : table;
          CompileError(piece.text, spot, action_where + ", argument " + std::to_string(piece.argument));
        } else {
          ActionCodeError(action, from, piece.text, action_where);
        }
      }
    }
  }

  // A variable action's code is "ARG0 = ARG1"; an error inside either points there.
  void ActionCodeError(const CAction& action, const ActionSource* from, const std::string& text,
                       const std::string& where) {
    SourceSpot table = from ? from->table : SourceSpot{};
    // Without a source entry there is no better spot than the default one.
    if (!from) return CompileError(text, table, where);
    // For kind 7 the error goes to the first argument's spot, or to the table entry when there is
    // none.
    if (action.kind == 7) return CompileError(text, from->args.empty() ? table : from->args[0], where);
    // Kinds other than 6 go to the code's own spot; kind 6 with fewer than two argument spots goes
    // to the table entry.
    if (action.kind != 6 || from->args.size() < 2) return CompileError(text, action.kind == 6 ? table : from->code, where);
    // Between the two arguments lie 3 bytes, or 4 when relative: with argument 0 "x" and a
    // relative action, left is 1 and right is 5, so offset 7 is byte 2 of argument 1.
    const size_t left = action.argument_values[0].size();
    const size_t right = left + (action.relative ? 4 : 3);
    const CodeErrorRecorder& errors = game_.script.Errors();
    size_t offset = errors.Position() > 0 ? size_t(errors.Position() - 1) : 0;
    const std::string message = where + ": " + errors.Reason();
    // Offsets before left stay in argument 0, offsets from right on are shifted into argument 1,
    // and offsets in between give only the table line.
    if (offset < left) ErrorAt(from->args[0], action.argument_values[0], offset, message);
    else if (offset >= right) ErrorAt(from->args[1], action.argument_values[1], offset - right, message);
    else project_.errors.push_back(Located(table.file, table.line, 0, message));
  }

  void CheckTimeLines() {
    for (int32_t t = 0; t < data_.timelines.Count(); ++t) {
      const CTimeLine* timeline = data_.timelines.Get(t);
      if (!timeline) continue;
      for (size_t m = 0; m < timeline->moments.size(); ++m) {
        // Moment sources are keyed by time line index and moment position; a moment without one is
        // checked with no source and its errors get a default spot.
        auto it = project_.sources.moments.find({t, m});
        CheckEvent(timeline->moments[m].event, it == project_.sources.moments.end() ? nullptr : &it->second,
                   "time line " + data_.timelines.Name(t));
      }
    }
  }

  void CheckObjects() {
    for (int32_t o = 0; o < data_.objects.Count(); ++o) {
      const CObject* object = data_.objects.Get(o);
      if (!object) continue;
      for (int32_t type = 0; type < kEventTypeCount; ++type) {
        // Each event type maps event numbers to events; each event's source is looked up by
        // object, type and number.
        for (const auto& [number, event] : object->events[size_t(type)]) {
          auto it = project_.sources.object_events.find({o, type, number});
          CheckEvent(event, it == project_.sources.object_events.end() ? nullptr : &it->second,
                     "object " + data_.objects.Name(o));
        }
      }
    }
  }

  void CheckRooms() {
    for (int32_t r = 0; r < data_.rooms.Count(); ++r) {
      const CRoom* room = data_.rooms.Get(r);
      if (!room) continue;
      const std::string name = "room " + data_.rooms.Name(r);
      // Room and instance creation code compiles as statements, and only when non-empty.
      if (!room->creation_code.empty()) Compile(room->creation_code, false, project_.sources.room_code[r], name + ", creation code");
      for (size_t i = 0; i < room->instances.size(); ++i) {
        const RoomInstance& instance = room->instances[i];
        if (instance.creation_code.empty()) continue;
        Compile(instance.creation_code, false, project_.sources.instance_code[{r, i}],
                name + ", instance " + std::to_string(instance.id) + ", creation code");
      }
    }
  }

  void CheckLibraryCode() {
    const auto& spots = project_.sources.library_init_code;
    for (size_t i = 0; i < data_.library_init_code.size(); ++i) {
      const std::string& text = data_.library_init_code[i];
      if (text.empty()) continue;
      Compile(text, false, i < spots.size() ? spots[i] : SourceSpot{},
              "library initialisation code " + std::to_string(i + 1));
    }
  }

  Project& project_;
  Game& game_;
  GameData& data_;
  // File contents cached by FileText for mapping TOML positions.
  std::map<std::string, std::string> files_;
};

}  // namespace

void CheckProjectCode(Project& project) {
  SilentPlatform platform;
  Game game(platform, RunOptions{});
  // The data is moved, not copied, so the project holds none of it until GiveBack's destructor
  // moves it back as this function ends.
  game.data = std::move(project.data);
  struct GiveBack {
    Project& project;
    Game& game;
    ~GiveBack() { project.data = std::move(game.data); }
  } give_back{project, game};
  ConnectScriptEngine(game);
  // Errors of constant values are returned to the checker, never shown or logged.
  game.script.SetErrorReporter(nullptr);
  // Debug output is set to null as well, like the error reporter above.
  game.script.SetDebugOutput(nullptr);
  CodeChecker(project, game).Run();
}

}  // namespace qv
