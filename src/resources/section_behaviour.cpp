// Sections whose records carry behaviour: extension packages, triggers, time lines
// and objects.
#include "base/cstream.h"
#include "resources/action_function_lookup.h"
#include "resources/cross_references.h"
#include "resources/extension_files.h"
#include "resources/game_data.h"
#include "resources/resource_array_io.h"
#include "resources/sections.h"

namespace qv {

namespace {

constexpr int32_t kTriggersVersion = 800;
constexpr int32_t kBehaviourVersion = 800;
// Version, name, folder, file count and block length.
constexpr size_t kMinPackageBytes = 5 * 4;

// resolve_function captures data and context by reference, so the hooks must not outlive them.
// Here they are locals, used only during one ReadResourceArray call. Names resolve against
// whatever data holds at that moment.
ActionReadHooks MakeActionReadHooks(const GameData& data, const ResourceReadContext& context) {
  ActionReadHooks hooks;
  hooks.resolve_function = [&data, &context](const std::string& name) {
    return ResolveActionFunction(data, context.find_builtin_function, name);
  };
  hooks.show_message = context.show_message;
  return hooks;
}

// Catching StreamError here turns a damaged package into the same failure, and the same message,
// as a wrong version. Files are written only when temp_dir is set, and a failed write also fails
// the read.
bool ReadOnePackage(CStream& s, CExtensionPackage& package, const ResourceReadContext& context) {
  try {
    if (!package.Read(s)) return false;
  } catch (const StreamError&) {
    return false;
  }
  return context.temp_dir.empty() || WriteExtensionPackageFiles(package, context.temp_dir);
}

}  // namespace

bool ReadExtensionPackagesSection(CStream& s, GameData& data, ResourceReadContext& context) {
  data.extension_packages.clear();
  if (s.ReadInteger() != kExtensionVersion) return false;
  // kMinPackageBytes is the smallest size one package can take, given to ReadCount with the count.
  const int32_t count = ReadCount(s, kMinPackageBytes);
  for (int32_t i = 0; i < count; ++i) {
    CExtensionPackage package;
    // Stops at the first failing package; packages already read stay in data.extension_packages.
    if (!ReadOnePackage(s, package, context)) {
      if (context.show_message) context.show_message("Error in loading extension packages.");
      return false;
    }
    data.extension_packages.push_back(std::move(package));
  }
  return true;
}

void WriteExtensionPackagesSection(CStream& s, const GameData& data) {
  s.WriteInteger(kExtensionVersion);
  s.WriteInteger(int32_t(data.extension_packages.size()));
  for (const CExtensionPackage& package : data.extension_packages) package.Write(s);
}

// Passing false means the trigger slots store no names, so every trigger reads back with an empty
// name.
bool ReadTriggersSection(CStream& s, GameData& data, ResourceReadContext&) {
  return ReadResourceArray(
      s, kTriggersVersion, data.triggers, [](CStream& block, CTrigger& t) { return t.Read(block); }, false);
}

void WriteTriggersSection(CStream& s, const GameData& data) {
  WriteResourceArray(
      s, kTriggersVersion, data.triggers, [](CStream& block, const CTrigger& t) { t.Write(block); }, false);
}

bool ReadTimeLinesSection(CStream& s, GameData& data, ResourceReadContext& context) {
  // Built once per section and shared by every record read in it.
  const ActionReadHooks hooks = MakeActionReadHooks(data, context);
  return ReadResourceArray(s, kBehaviourVersion, data.timelines,
                           [&hooks](CStream& block, CTimeLine& t) { return t.Read(block, hooks); });
}

void WriteTimeLinesSection(CStream& s, const GameData& data) {
  WriteResourceArray(s, kBehaviourVersion, data.timelines, [](CStream& block, const CTimeLine& t) { t.Write(block); });
}

bool ReadObjectsSection(CStream& s, GameData& data, ResourceReadContext& context) {
  const ActionReadHooks hooks = MakeActionReadHooks(data, context);
  if (!ReadResourceArray(s, kBehaviourVersion, data.objects,
                         [&hooks](CStream& block, CObject& o) { return o.Read(block, hooks); }))
    return false;
  // Runs only after every object slot is read, so the parent check sees the whole array.
  return ObjectParentsAcyclic(data.objects);
}

void WriteObjectsSection(CStream& s, const GameData& data) {
  WriteResourceArray(s, kBehaviourVersion, data.objects, [](CStream& block, const CObject& o) { o.Write(block); });
}

}  // namespace qv
