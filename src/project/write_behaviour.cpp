// Scripts, time lines and objects of a written project, with their events and actions.
#include <algorithm>
#include <map>

#include "project/event_names.h"
#include "project/project_writer_parts.h"
#include "project/windows_1252.h"

namespace qv {

namespace {

// Each action becomes one [[header]] entry, and fields equal to the defaults implied by the other
// fields are left out. Without a function, kind defaults to 7 ("code"), with one to 0; a kind
// outside 0..7 is written as an integer.
void WriteAction(ProjectWriter& w, TomlWriter& t, const std::string& header, const CAction& a,
                 const std::string& where) {
  static const char* const kKinds[] = {"normal", "begin", "end", "else", "exit", "repeat", "variable", "code"};
  t.ArrayTable(header);
  const bool has_function = !a.function_name.empty();
  if (a.kind != (has_function ? 0 : 7)) {
    if (a.kind >= 0 && a.kind <= 7) t.String("kind", kKinds[a.kind]);
    else t.Int("kind", a.kind);
  }
  if (has_function) t.String("function", a.function_name);
  if (!a.code.empty()) t.String("code", a.code);
  const bool runs_code = !a.code.empty() || a.kind == 6 || a.kind == 7;
  // The default execution is 1 with a function, otherwise 2 when the action runs code, otherwise
  // 0.
  if (a.execution_type != (has_function ? 1 : runs_code ? 2 : 0)) t.Int("execution", a.execution_type);
  if (a.kind == 7 && a.argument_values.empty() && !a.code.empty())
    w.Warn(where, "a code action with code but no arguments reads back with its code as argument 0");
  // A code action's code reads back from `code` as its one argument.
  const bool code_as_argument = a.kind == 7 && a.code.empty() && a.argument_values.size() == 1 &&
                                !a.argument_values[0].empty();
  // A code action with an empty code field and one non-empty argument writes that argument as
  // `code` instead of args. For example, kind 7 with args {"x = 1"} gives code = "x = 1".
  if (code_as_argument) t.String("code", a.argument_values[0]);
  else if (!a.argument_values.empty()) t.Value("args", TomlStrings(a.argument_values));
  // The copy lets trailing zero kinds be trimmed and the list be cut to the argument count: kinds
  // {1, 0, 0} for three arguments are written as [1].
  std::vector<int32_t> kinds = a.argument_kinds;
  if (kinds.size() != a.argument_values.size())
    w.Warn(where, "an action with " + std::to_string(kinds.size()) + " argument kinds for " +
                      std::to_string(a.argument_values.size()) + " arguments reads back with one kind per argument");
  while (!kinds.empty() && kinds.back() == 0) kinds.pop_back();
  if (kinds.size() > a.argument_values.size()) kinds.resize(a.argument_values.size());
  if (!kinds.empty()) t.Value("arg_kinds", TomlInts(kinds));
  // arg_count is written only when it differs from the number of values.
  if (a.argument_count != int32_t(a.argument_values.size())) t.Int("arg_count", a.argument_count);
  // -2 is written as "other", -1 (no target) is left out, and any other value becomes an object
  // reference.
  if (a.applies_to == -2) t.String("applies_to", "other");
  else if (a.applies_to != -1) t.Value("applies_to", w.Reference(Kind::kObject, a.applies_to));
  if (a.relative) t.Bool("relative", true);
  if (a.is_question) t.Bool("question", true);
  if (a.is_not) t.Bool("not", true);
  // These two flags are written only where they differ from what relative and applies_to imply.
  if (a.may_be_relative != a.relative) t.Bool("may_be_relative", a.may_be_relative);
  if (a.has_applies_to != (a.applies_to != -1)) t.Bool("has_applies_to", a.has_applies_to);
  if (a.library_id != 1) t.Int("library", a.library_id);
  if (a.action_id != 0) t.Int("id", a.action_id);
}

// `table` is the event's table ("events.step") or "" for a time-line moment, whose keys
// follow its [[moments]] line.
void WriteEventBody(ProjectWriter& w, TomlWriter& t, const std::string& table, const CEvent& event,
                    const std::string& where) {
  if (!table.empty()) t.Table(table);
  // An event whose only action equals a plain code action for its first argument is written in the
  // short form `code = ...`. The conditional keeps the comparison from reading argument 0 when
  // there is none.
  if (event.actions.size() == 1 && event.actions[0] == CodeAction(event.actions[0].argument_values.empty() ? "" : event.actions[0].argument_values[0])) {
    t.String("code", event.actions[0].argument_values[0]);
    return;
  }
  // For a moment the header is "moments.actions", so in TOML each entry attaches to the latest
  // [[moments]] entry.
  const std::string header = (table.empty() ? "moments" : table) + ".actions";
  for (size_t i = 0; i < event.actions.size(); ++i)
    WriteAction(w, t, header, event.actions[i], where + ", action " + std::to_string(i + 1));
}

void WriteTimeLine(ProjectWriter& w, const CTimeLine& timeline, const std::string& stem) {
  TomlWriter t;
  // The comment gives an empty time line's file some text.
  if (timeline.moments.empty()) t.Comment("A time line without moments.");
  for (const TimeLineMoment& m : timeline.moments) {
    t.ArrayTable("moments");
    t.Int("time", m.time);
    // A negative time is only warned about; the moment is still written.
    if (m.time < 0) w.Warn("time line " + stem, "a moment at a negative time: packing refuses it");
    WriteEventBody(w, t, "", m.event, "time line " + stem + ", moment " + std::to_string(m.time));
  }
  w.WriteToml("timelines/" + stem + ".toml", t);
}

// How events name each trigger: by its name where that finds this trigger, else by index.
std::vector<std::string> TriggerEventNames(ProjectWriter& w) {
  // A trigger is named only if its name maps back to it, with the last of a name winning, and the
  // name is valid UTF-8; otherwise its entry stays empty and events use its index. For example,
  // triggers 0 "a" and 1 "a" give names {"", "a"}.
  const ResourceArray<CTrigger>& triggers = w.data.triggers;
  std::map<std::string, int32_t> by_name;  // as the reader builds it: the last of a name wins
  for (int32_t i = 0; i < triggers.Count(); ++i)
    if (const CTrigger* tr = triggers.Get(i); tr && !tr->name.empty()) by_name[tr->name] = i;
  std::vector<std::string> names(size_t(triggers.Count()));
  for (int32_t i = 0; i < triggers.Count(); ++i) {
    const CTrigger* tr = triggers.Get(i);
    if (tr && by_name.count(tr->name) && by_name[tr->name] == i && IsValidUtf8(tr->name)) names[size_t(i)] = tr->name;
    else if (by_name.count(std::to_string(i)))
      w.Warn("trigger " + std::to_string(i), "its events cannot be named: another trigger is named '" + std::to_string(i) + "'");
  }
  return names;
}

void WriteObject(ProjectWriter& w, const CObject& o, const std::string& stem, const std::vector<std::string>& triggers) {
  TomlWriter t;
  // -1 marks an absent sprite, mask or parent, none of which is written.
  if (o.sprite != -1) t.Value("sprite", w.Reference(Kind::kSprite, o.sprite));
  if (o.mask != -1) t.Value("mask", w.Reference(Kind::kSprite, o.mask));
  if (o.parent != -1) t.Value("parent", w.Reference(Kind::kObject, o.parent));
  if (o.solid) t.Bool("solid", true);
  if (!o.visible) t.Bool("visible", false);
  if (o.depth != 0) t.Int("depth", o.depth);
  if (o.persistent) t.Bool("persistent", true);
  auto object_name = [&w](int32_t i) { return w.Stem(Kind::kObject, i); };
  auto trigger_name = [&triggers](int32_t i) {
    return i >= 0 && size_t(i) < triggers.size() ? triggers[size_t(i)] : std::string();
  };
  for (int32_t type = 0; type < kEventTypeCount; ++type)
    for (const auto& [number, event] : o.events[size_t(type)]) {
      std::string name = ProjectEventName({type, number}, object_name, trigger_name);
      // TomlKey quotes event names that are not bare keys, so the header can be passed to Table as
      // it stands.
      WriteEventBody(w, t, "events." + TomlKey(name), event, "object " + stem + ", event " + name);
    }
  w.WriteToml("objects/" + stem + ".toml", t);
}

}  // namespace

// Writes scripts, then time lines, then objects. Trigger names are worked out once before the
// objects that use them.
void WriteBehaviour(ProjectWriter& w) {
  const GameData& d = w.data;
  for (int32_t i = 0; i < d.scripts.Count(); ++i)
    if (const CScript* script = d.scripts.Get(i)) {
      const std::string& stem = w.Stem(Kind::kScript, i);
      // The reader drops one byte-order mark; code that starts with one keeps it behind a second.
      const bool starts_with_mark = script->code.rfind("\xEF\xBB\xBF", 0) == 0;
      // For example, code that begins with a byte-order mark is written with two marks, and the
      // reader's dropping of one gives back the original.
      w.WriteFile("scripts/" + stem + ".qvs", (starts_with_mark ? "\xEF\xBB\xBF" : "") + script->code);
    }
  for (int32_t i = 0; i < d.timelines.Count(); ++i)
    if (const CTimeLine* timeline = d.timelines.Get(i)) WriteTimeLine(w, *timeline, w.Stem(Kind::kTimeLine, i));
  const std::vector<std::string> triggers = TriggerEventNames(w);
  for (int32_t i = 0; i < d.objects.Count(); ++i)
    if (const CObject* object = d.objects.Get(i)) WriteObject(w, *object, w.Stem(Kind::kObject, i), triggers);
}

}  // namespace qv
