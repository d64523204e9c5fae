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
};

// Code turns a resource name into that resource's index, so a name used by two kinds
// means only the first, and a constant of that name is never seen.
void CheckClashes(Project& project) {
  std::map<std::string, Owner> owners;
  for (size_t k = 0; k < size_t(Kind::kCount); ++k) {
    for (const ResourceFile& f : project.files[k]) {
      auto [it, added] = owners.emplace(f.name, Owner{Kind(k), f.path});
      if (!added)
        project.Error(f.path, 0, "the name '" + f.name + "' is also the " + KindName(it->second.kind) + " " +
                                     it->second.path + "; every resource needs a name of its own");
    }
  }
  const SourceSpot no_spot;
  for (size_t i = 0; i < project.data.constant_names.size(); ++i) {
    const std::string& name = project.data.constant_names[i];
    auto it = owners.find(name);
    const SourceSpot& at = i < project.sources.constant_names.size() ? project.sources.constant_names[i] : no_spot;
    if (it != owners.end())
      project.Error(at.file, at.line, "constant '" + name + "' has the name of the " + KindName(it->second.kind) + " " +
                                          it->second.path + ", which hides it");
  }
  for (int32_t t = 0; t < project.data.triggers.Count(); ++t) {
    const CTrigger* trigger = project.data.triggers.Get(t);
    if (!trigger || trigger->constant_name.empty()) continue;
    auto it = owners.find(trigger->constant_name);
    const auto& spots = project.sources.trigger_constants;
    const SourceSpot& at = size_t(t) < spots.size() ? spots[size_t(t)] : no_spot;
    if (it != owners.end())
      project.Error(at.file, at.line, "trigger constant '" + trigger->constant_name + "' has the name of the " +
                                    KindName(it->second.kind) + " " + it->second.path + ", which hides it");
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
