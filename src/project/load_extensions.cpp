// Extension packages of a project: game.toml lists them in order (extensions = [...]),
// each described by extensions/NAME.toml, with the files it carries in extensions/NAME/
// (or wherever a file's `content` says).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "project/pack_error.h"
#include "project/project.h"
#include "project/toml_table.h"
#include "resources/extension_package.h"
#include "resources/extension_script_file.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// A string kind must be one of the four names. An unknown name is reported and treated as other so
// loading goes on. A kind that is not a string is taken as a number.
int32_t FileKind(Project& project, const TomlTable& t) {
  static const std::map<std::string, int32_t> kinds = {
      {"dll", kExtensionDll}, {"script", kExtensionScript}, {"not_stored", kExtensionNotStored}, {"other", kExtensionOther}};
  if (!t.Has("kind") || !t.IsString("kind")) return t.Int32("kind", kExtensionOther);
  auto it = kinds.find(t.String("kind"));
  if (it != kinds.end()) return it->second;
  project.Error(t.File(), t.Line("kind"), "'kind': a file's kind is \"dll\", \"script\", \"not_stored\" or \"other\"");
  return kExtensionOther;
}

// A function without an id takes one after every id given in the project.
constexpr int32_t kNoId = -1;

// Reads one function. A missing id stays kNoId until NumberExtensionFunctions gives it one. A
// given id outside 0 to kMaxExtensionFunctionId is reported, and the numbering skips it. The
// result type defaults to 2.
CExtensionFunction LoadFunction(Project& project, const TomlTable& t) {
  t.CheckKeys({"name", "external_name", "convention", "id", "args", "arg_types", "result"}, project.errors);
  CExtensionFunction f;
  f.name = t.String("name");
  f.external_name = t.String("external_name", f.name);
  f.calling_convention = t.Int32("convention", 0);
  f.id = t.Int32("id", kNoId);
  if (t.Has("id") && (f.id < 0 || f.id > kMaxExtensionFunctionId))
    project.Error(t.File(), t.Line("id"), "'id': an id lies between 0 and 1000000");
  f.argument_count = t.Int32("args", 0);
  std::vector<int64_t> types = t.Ints("arg_types");
  // Types beyond the fixed array are reported, and the loop bound below drops them.
  if (types.size() > f.argument_types.size())
    project.Error(t.File(), t.Line("arg_types"), "'arg_types': at most 17 argument types");
  for (size_t i = 0; i < types.size() && i < f.argument_types.size(); ++i) {
    // An out-of-range type is reported but still narrowed to int32_t, so loading continues.
    if (types[i] < INT32_MIN || types[i] > INT32_MAX)
      project.Error(t.File(), t.Line("arg_types"), "'arg_types': value out of the 32-bit range");
    f.argument_types[i] = int32_t(types[i]);
  }
  f.result_type = t.Int32("result", 2);
  return f;
}

CExtensionFile LoadFile(Project& project, const TomlTable& t, const std::string& stem) {
  t.CheckKeys({"name", "kind", "content", "init", "final", "functions", "constants"}, project.errors);
  CExtensionFile file;
  file.file_name = t.String("name");
  file.kind = FileKind(project, t);
  file.initialization_function = t.String("init");
  file.finalization_function = t.String("final");
  for (const TomlTable& f : t.Tables("functions")) file.functions.push_back(LoadFunction(project, f));
  for (const TomlTable& c : t.Tables("constants")) {
    c.CheckKeys({"name", "value"}, project.errors);
    file.constants.push_back({c.String("name"), c.String("value")});
  }
  if (file.kind == kExtensionNotStored) {
    if (t.Has("content"))
      project.Error(t.File(), t.Line("content"), "'content': a file that is not stored has no content");
    return file;
  }
  // Without 'content', the file is looked for in extensions/STEM/NAME, where NAME is the file's
  // name.
  const std::string content = t.String("content", "extensions/" + stem + "/" + file.file_name);
  if (!fs::is_regular_file(project.PathOf(content))) {
    // A missing content file is reported at 'content' if given, else at 'name'. The file is still
    // kept, with empty content.
    project.Error(t.File(), t.Line(t.Has("content") ? "content" : "name"), "no content file '" + content + "'");
    return file;
  }
  // Recorded as a path the project uses.
  project.used_paths.insert(content);
  std::ifstream in(project.PathOf(content), std::ios::binary);
  if (!in) t.Fail("content", "cannot read '" + content + "'");
  file.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Script functions take their code from the file, as when a game is read.
  if (file.kind == kExtensionScript) SplitScriptFile(file.content, file.functions);
  return file;
}

// Gives the functions without an id the next free ones, in order, and refuses an id
// given twice: ids tell the functions apart in every package.
void NumberExtensionFunctions(Project& project) {
  // Maps each valid given id to the first function that had it, so a duplicate message can name
  // both functions.
  std::map<int32_t, std::string> taken;
  int32_t next = 0;
  for (CExtensionPackage& package : project.data.extension_packages)
    for (CExtensionFile& file : package.files)
      for (CExtensionFunction& f : file.functions) {
        // Ids outside the range were reported where they were read.
        if (f.id < 0 || f.id > kMaxExtensionFunctionId) continue;
        auto [it, added] = taken.emplace(f.id, f.name);
        if (!added)
          project.errors.push_back("extension packages: functions " + it->second + " and " + f.name + " have the same id " +
                                   std::to_string(f.id));
        // After this pass, next is one above the highest valid given id. For example, given ids 3
        // and 7 make numbering start at 8, even though 0 to 2 are free.
        next = std::max(next, f.id + 1);
      }
  // The second pass goes in the same package, file and function order and gives each remaining
  // kNoId function the next consecutive id.
  for (CExtensionPackage& package : project.data.extension_packages)
    for (CExtensionFile& file : package.files)
      for (CExtensionFunction& f : file.functions) {
        if (f.id != kNoId) continue;
        // Past the limit the function is reported but still receives the id, so every function
        // ends up with one.
        if (next > kMaxExtensionFunctionId)
          project.errors.push_back("extension packages: no id is left for function " + f.name + " (ids end at " +
                                   std::to_string(kMaxExtensionFunctionId) + ")");
        f.id = next++;
      }
}

}  // namespace

void LoadExtensionPackages(Project& project, const TomlTable& game) {
  // Packages load in the listed order. That order sets their place in extension_packages and so
  // the order in which ids are handed out.
  for (const std::string& stem : game.Strings("extensions")) {
    std::string path = project.PathOf("extensions/" + stem + ".toml");
    // An empty stem, a stem containing a slash or backslash, or a missing file is reported and
    // skipped, so each package file is a direct child of extensions/.
    if (stem.empty() || stem.find_first_of("/\\") != std::string::npos || !fs::is_regular_file(path)) {
      project.Error(game.File(), game.Line("extensions"),
                    "'extensions': no extension package file extensions/" + stem + ".toml");
      continue;
    }
    project.used_paths.insert("extensions/" + stem + ".toml");
    TomlTable t = TomlTable::ParseFile(path);
    t.CheckKeys({"name", "folder", "seed", "files"}, project.errors);
    CExtensionPackage package;
    package.name = t.String("name", stem);
    package.folder_name = t.String("folder");
    package.seed = t.Int32("seed", 1);
    for (const TomlTable& f : t.Tables("files")) package.files.push_back(LoadFile(project, f, stem));
    project.data.extension_packages.push_back(std::move(package));
  }
  // Numbering waits until all packages are read, because new ids must lie above every id given in
  // every package.
  NumberExtensionFunctions(project);
}

}  // namespace qv
