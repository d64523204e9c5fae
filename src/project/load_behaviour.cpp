// Scripts, time lines and objects of a project, with their events and actions.
#include <fstream>
#include <iterator>
#include <map>

#include "project/event_names.h"
#include "project/near_names.h"
#include "project/pack_error.h"
#include "project/project.h"
#include "project/toml_table.h"
#include "resources/object.h"
#include "resources/script.h"
#include "resources/timeline.h"

namespace qv {

namespace {

// Reads the bytes in binary mode, with no newline translation, so script text is kept exactly. An
// unreadable file stops the whole load with a PackError.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError(path, 0, "cannot read the file");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Editors may start a UTF-8 file with a byte-order mark; it is not part of the code.
std::string WithoutByteOrderMark(std::string text) {
  // rfind from position 0 only tests whether the text begins with the three marker bytes, so the
  // same bytes later in the text are kept.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

// Without 'kind', an action naming a function is normal (0) and any other action is a code action
// (7). A string kind must be one of the listed names, while a number is taken as written.
int32_t ActionKind(const TomlTable& t) {
  static const std::map<std::string, int32_t> kinds = {{"normal", 0}, {"begin", 1},    {"end", 2},
                                                       {"else", 3},   {"exit", 4},     {"repeat", 5},
                                                       {"variable", 6}, {"code", 7}};
  if (!t.Has("kind")) return t.Has("function") ? 0 : 7;
  if (t.IsString("kind")) {
    auto it = kinds.find(t.String("kind"));
    if (it == kinds.end()) t.Fail("kind", "not an action kind (normal, begin, end, else, exit, repeat, variable, code)");
    return it->second;
  }
  return t.Int32("kind", 0);
}

// Builds one action from its table and records in `source` where the table, its code and each
// argument stand, so messages can point at file and line. Keys are checked first, so unknown keys
// are reported into project.errors along with everything else.
qv::CAction LoadAction(Project& project, const TomlTable& t, ActionSource& source) {
  t.CheckKeys({"kind", "function", "code", "execution", "args", "arg_kinds", "arg_count", "applies_to", "relative",
               "question", "not", "may_be_relative", "has_applies_to", "library", "id"},
              project.errors);
  qv::CAction a;
  a.kind = ActionKind(t);
  a.library_id = t.Int32("library", 1);
  a.action_id = t.Int32("id", 0);
  a.function_name = t.String("function");
  a.code = t.String("code");
  source.table = {t.File(), t.Line(), 0, true};
  source.code = t.Spot("code");
  // Variable and code actions run the code they are turned into.
  bool runs_code = !a.code.empty() || a.kind == 6 || a.kind == 7;
  // Default execution type: 1 when a function is named, else 2 when the action runs code, else 0.
  // Example: kind 6 with no function and no code gives 2.
  a.execution_type = t.Int32("execution", !a.function_name.empty() ? 1 : runs_code ? 2 : 0);
  a.argument_values = t.Strings("args");
  for (size_t i = 0; i < a.argument_values.size(); ++i) source.args.push_back(t.ElementSpot("args", i));
  // A code action carries its code as argument 0, as the editor stores it.
  if (a.kind == 7 && a.argument_values.empty() && !a.code.empty()) {
    a.argument_values.push_back(a.code);
    a.code.clear();
    // The code's spot becomes the only argument spot, so source.args stays one-to-one with
    // argument_values after the move.
    source.args = {source.code};
  }
  if (a.argument_values.size() > size_t(qv::CAction::kMaxArguments)) t.Fail("args", "at most 8 arguments");
  for (int64_t k : t.Ints("arg_kinds")) a.argument_kinds.push_back(int32_t(k));
  if (a.argument_kinds.size() > a.argument_values.size()) t.Fail("arg_kinds", "more kinds than arguments");
  // Missing kinds are padded with 0, so there is one kind per argument text; for example 3
  // arguments with arg_kinds [1] become [1, 0, 0].
  a.argument_kinds.resize(a.argument_values.size(), 0);
  // Games may store fewer arguments in use than argument texts.
  a.argument_count = t.Int32("arg_count", int32_t(a.argument_values.size()));
  // An out-of-range count is reported but not fatal: it falls back to the number of argument
  // texts, and loading goes on.
  if (a.argument_count < 0 || a.argument_count > qv::CAction::kMaxArguments) {
    project.Error(t.File(), t.Line("arg_count"), "'arg_count': from 0 to 8");
    a.argument_count = int32_t(a.argument_values.size());
  }
  // "self", "other", an object's name, or an object index as a number.
  std::string applies = !t.Has("applies_to") || t.IsString("applies_to") ? t.String("applies_to", "self") : "";
  // A non-string applies_to leaves `applies` empty here, so it is neither self (-1) nor other (-2)
  // and goes to Reference. has_applies_to then defaults to true, as it does for "other" and names.
  a.applies_to = applies == "self" ? -1 : applies == "other" ? -2 : project.Reference(Kind::kObject, t, "applies_to");
  a.relative = t.Bool("relative", false);
  a.is_question = t.Bool("question", false);
  a.is_not = t.Bool("not", false);
  // may_be_relative defaults to the value of relative, so a relative action needs no second key.
  a.may_be_relative = t.Bool("may_be_relative", a.relative);
  a.has_applies_to = t.Bool("has_applies_to", applies != "self");
  return a;
}

// An event holds code, which becomes one code action, or a list of actions.
qv::CEvent LoadEventBody(Project& project, const TomlTable& t, EventSource& source) {
  qv::CEvent event;
  // Having both keys is an error; having neither leaves the event with no actions.
  if (t.Has("code") && t.Has("actions")) t.Fail("actions", "an event has code or actions, not both");
  if (t.Has("code")) {
    event.actions.push_back(qv::CodeAction(t.String("code")));
    // The one code action gets the code's spot for its table, its code and its single argument.
    source.actions.push_back({t.Spot("code"), t.Spot("code"), {t.Spot("code")}, true});
  }
  for (const TomlTable& action : t.Tables("actions")) {
    source.actions.emplace_back();
    event.actions.push_back(LoadAction(project, action, source.actions.back()));
  }
  return event;
}

qv::CEvent LoadEvent(Project& project, const TomlTable& t, EventSource& source) {
  // Only object events check their keys here. Moments also carry 'time', so LoadTimeLine checks
  // them itself.
  t.CheckKeys({"code", "actions"}, project.errors);
  return LoadEventBody(project, t, source);
}

std::unique_ptr<qv::CTimeLine> LoadTimeLine(Project& project, const ResourceFile& file, int32_t index) {
  TomlTable t = TomlTable::ParseFile(file.path);
  t.CheckKeys({"moments"}, project.errors);
  auto timeline = std::make_unique<qv::CTimeLine>();
  for (const TomlTable& m : t.Tables("moments")) {
    m.CheckKeys({"time", "code", "actions"}, project.errors);
    qv::TimeLineMoment moment;
    moment.time = m.Int32("time", 0);
    // A time of 0 is allowed; only negative times are refused.
    if (moment.time < 0) m.Fail("time", "a moment's time is a step count, 0 or more");
    // The key is the time line's index and the moment's position before push_back, which is its
    // index in moments.
    EventSource& source = project.sources.moments[{index, timeline->moments.size()}];
    source.name = "moment " + std::to_string(moment.time);
    moment.event = LoadEventBody(project, m, source);
    timeline->moments.push_back(std::move(moment));
  }
  return timeline;
}

std::unique_ptr<qv::CObject> LoadObject(Project& project, const ResourceFile& file, int32_t index) {
  TomlTable t = TomlTable::ParseFile(file.path);
  t.CheckKeys({"sprite", "mask", "parent", "solid", "visible", "depth", "persistent", "events"}, project.errors);
  auto object = std::make_unique<qv::CObject>();
  object->sprite = project.Reference(Kind::kSprite, t, "sprite");
  object->mask = project.Reference(Kind::kSprite, t, "mask");
  object->parent = project.Reference(Kind::kObject, t, "parent");
  // The parent's spot is kept only when the reference resolved to an index of 0 or more.
  if (object->parent >= 0) project.sources.parents[index] = t.Spot("parent");
  object->solid = t.Bool("solid", false);
  object->visible = t.Bool("visible", true);
  object->depth = t.Int32("depth", 0);
  object->persistent = t.Bool("persistent", false);
  std::optional<TomlTable> events = t.Table("events");
  if (!events) return object;
  // Lookups for ParseEventName. Object names resolve through the project, and trigger names
  // resolve through trigger_indices, which must already hold the triggers from game.toml. Both
  // return -1 when unknown.
  auto object_index = [&](const std::string& name) { return project.IndexOf(Kind::kObject, name); };
  auto trigger_index = [&](const std::string& name) {
    auto it = project.trigger_indices.find(name);
    return it == project.trigger_indices.end() ? -1 : it->second;
  };
  auto add_event = [&](const std::string& name, const TomlTable& holder, const std::string& key) {
    std::string error;
    std::optional<EventId> id = ParseEventName(name, object_index, trigger_index, error);
    if (!id) {
      // Only collision names get a suggestion: the text after "collision." (10 characters) is
      // matched against the object names.
      if (name.rfind("collision.", 0) == 0) error += DidYouMean(name.substr(10), project.Names(Kind::kObject));
      project.Error(holder.File(), holder.Line(key), "'" + key + "': " + error);
      return;
    }
    // Keyed by object index, event type and number. The fresh EventSource and the assignment to
    // events replace an earlier event with the same id.
    EventSource& source = project.sources.object_events[{index, id->type, id->number}];
    source = EventSource{"event " + name, {}};
    object->events[size_t(id->type)][id->number] = LoadEvent(project, *holder.Table(key), source);
  };
  for (const std::string& name : events->Keys()) {
    std::optional<TomlTable> body = events->Table(name);
    // Dotted names like keyboard.left are nested tables in TOML.
    std::string unused;
    // A key that is not an event name itself but holds a non-empty table without code or actions
    // is taken as a group. For example, 'keyboard' holding 'left' becomes the event
    // "keyboard.left". Any other key is read as an event, and add_event reports a bad name.
    if (!ParseEventName(name, object_index, trigger_index, unused) && body && !body->Keys().empty() &&
        !body->Has("code") && !body->Has("actions")) {
      for (const std::string& sub : body->Keys()) add_event(name + "." + sub, *body, sub);
      continue;
    }
    add_event(name, *events, name);
  }
  return object;
}

}  // namespace

// Scripts, then time lines, then objects are loaded, each kind in the project's file order. An
// empty slot adds a null entry so later indices stay in place. Count() taken before Add is the
// index the new resource receives.
void LoadBehaviour(Project& project) {
  qv::GameData& data = project.data;
  for (const ResourceFile& f : project.Files(Kind::kScript)) {
    std::unique_ptr<qv::CScript> script;
    if (!f.IsEmptySlot()) {
      script = std::make_unique<qv::CScript>();
      script->code = WithoutByteOrderMark(ReadText(f.path));
    }
    data.scripts.Add(f.game_name, std::move(script));
  }
  for (const ResourceFile& f : project.Files(Kind::kTimeLine))
    data.timelines.Add(f.game_name, f.IsEmptySlot() ? nullptr : LoadTimeLine(project, f, data.timelines.Count()));
  for (const ResourceFile& f : project.Files(Kind::kObject))
    data.objects.Add(f.game_name, f.IsEmptySlot() ? nullptr : LoadObject(project, f, data.objects.Count()));
}

}  // namespace qv
