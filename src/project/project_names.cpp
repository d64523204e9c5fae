// Checks over the names of a whole project: one name, one resource; no parent cycles.
#include <map>

#include "project/parent_cycles.h"
#include "project/project.h"
#include "resources/object.h"
#include "resources/trigger.h"

namespace qv {

namespace {

struct Owner {
  Kind kind;
  std::string path;
  bool named_in_game_toml;
};

// A clash involving a name from game.toml [names] is a warning: such names are an
// unpacked game's own, and games built elsewhere may share them; packing keeps them.
void Report(Project& project, bool from_names, const std::string& file, int line, const std::string& message) {
  if (from_names)
    project.Warn(file, line, message + " (a name from game.toml [names]: code reaches only one of them)");
  else
    project.Error(file, line, message);
}

// Code turns a resource name into that resource's index, so a name used by two kinds
// means only the first, and a constant of that name is never seen.
void CheckClashes(Project& project) {
  std::map<std::string, Owner> owners;
  for (size_t k = 0; k < size_t(Kind::kCount); ++k) {
    for (const ResourceFile& f : project.files[k]) {
      if (f.IsEmptySlot()) continue;
      auto [it, added] = owners.emplace(f.game_name, Owner{Kind(k), f.path, f.named_in_game_toml});
      if (!added)
        Report(project, f.named_in_game_toml || it->second.named_in_game_toml, f.path, 0,
               "the name '" + f.game_name + "' is also the " + KindName(it->second.kind) + " " + it->second.path +
                   "; every resource needs a name of its own");
    }
  }
  const SourceSpot no_spot;
  for (size_t i = 0; i < project.data.constant_names.size(); ++i) {
    const std::string& name = project.data.constant_names[i];
    auto it = owners.find(name);
    const SourceSpot& at = i < project.sources.constant_names.size() ? project.sources.constant_names[i] : no_spot;
    if (it != owners.end())
      Report(project, it->second.named_in_game_toml, at.file, at.line,
             "constant '" + name + "' has the name of the " + KindName(it->second.kind) + " " + it->second.path +
                 ", which hides it");
  }
  for (int32_t t = 0; t < project.data.triggers.Count(); ++t) {
    const CTrigger* trigger = project.data.triggers.Get(t);
    if (!trigger || trigger->constant_name.empty()) continue;
    auto it = owners.find(trigger->constant_name);
    const auto& spots = project.sources.trigger_constants;
    const SourceSpot& at = size_t(t) < spots.size() ? spots[size_t(t)] : no_spot;
    if (it != owners.end())
      Report(project, it->second.named_in_game_toml, at.file, at.line,
             "trigger constant '" + trigger->constant_name + "' has the name of the " + KindName(it->second.kind) +
                 " " + it->second.path + ", which hides it");
  }
}

// An object inheriting from itself, directly or not, would make every inherited event
// search go round for ever.
void CheckParentCycles(Project& project) {
  std::vector<int32_t> parents;
  for (int32_t i = 0; i < project.data.objects.Count(); ++i) {
    const CObject* object = project.data.objects.Get(i);
    parents.push_back(object ? object->parent : -1);
  }
  for (const std::vector<int32_t>& cycle : FindParentCycles(parents)) {
    std::string chain;
    for (int32_t i : cycle) chain += project.data.objects.Name(i) + " -> ";
    chain += project.data.objects.Name(cycle[0]);
    const SourceSpot& at = project.sources.parents[cycle[0]];
    project.Error(at.file, at.line, "'parent': a parent cycle: " + chain);
  }
}

}  // namespace

void CheckProjectNames(Project& project) {
  CheckClashes(project);
  CheckParentCycles(project);
}

}  // namespace qv
