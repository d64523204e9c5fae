// Extension packages of a written project: extensions/NAME.toml each, with the files
// the package carries in extensions/NAME/.
#include "project/project_writer_parts.h"
#include "resources/extension_package.h"

namespace qv {

namespace {

// Writes one function as a TOML array-of-tables entry under "files.functions", which attaches it
// to the most recent [[files]] entry, so it must be called right after that file's own keys. The
// keys external_name, convention, args and result are left out when they equal the function name,
// 0, 0 and 2 respectively.
void WriteFunction(TomlWriter& t, const CExtensionFunction& f) {
  t.ArrayTable("files.functions");
  t.String("name", f.name);
  if (f.external_name != f.name) t.String("external_name", f.external_name);
  if (f.calling_convention != 0) t.Int("convention", f.calling_convention);
  t.Int("id", f.id);
  if (f.argument_count != 0) t.Int("args", f.argument_count);
  // Trailing zero argument types are dropped. For example, {1, 2, 0, 0} is written as arg_types =
  // [1, 2], and an all-zero list writes no key at all.
  size_t used = f.argument_types.size();
  while (used > 0 && f.argument_types[used - 1] == 0) --used;
  if (used > 0) t.Value("arg_types", TomlInts(std::vector<int32_t>(f.argument_types.begin(), f.argument_types.begin() + used)));
  if (f.result_type != 2) t.Int("result", f.result_type);
}

// Writes extensions/STEM.toml plus one content file per stored package file and returns the stem
// unchanged, so the caller can list it in game.toml.
std::string WritePackage(ProjectWriter& w, const CExtensionPackage& p, const std::string& stem) {
  // Index 0 is never read, because only kinds 1 to 4 are looked up here; any other kind is written
  // as a plain integer.
  static const char* const kKinds[] = {"", "dll", "script", "not_stored", "other"};
  TomlWriter t;
  t.String("name", p.name);
  t.String("folder", p.folder_name);
  t.Int("seed", p.seed);
  // The set is per package, because content files live in the package's own extensions/STEM/
  // folder.
  std::set<std::string> taken;
  for (const CExtensionFile& file : p.files) {
    t.ArrayTable("files");
    t.String("name", file.file_name);
    if (file.kind >= 1 && file.kind <= 4) t.String("kind", kKinds[file.kind]);
    else t.Int("kind", file.kind);
    // Files of kind kExtensionNotStored carry no content file and get no content key.
    if (file.kind != kExtensionNotStored) {
      std::string content = "extensions/" + stem + "/" + SafeFileName(file.file_name, taken);
      w.WriteFile(content, std::string_view(reinterpret_cast<const char*>(file.content.data()), file.content.size()));
      t.String("content", content);
    }
    if (!file.initialization_function.empty()) t.String("init", file.initialization_function);
    if (!file.finalization_function.empty()) t.String("final", file.finalization_function);
    for (const CExtensionFunction& f : file.functions) WriteFunction(t, f);
    for (const CExtensionConstant& c : file.constants) {
      t.ArrayTable("files.constants");
      t.String("name", c.name);
      t.String("value", c.value);
    }
  }
  w.WriteToml("extensions/" + stem + ".toml", t);
  return stem;
}

}  // namespace

void WriteExtensionPackages(ProjectWriter& w, std::vector<std::string>& stems) {
  // This set is separate from the resource stems, so a package may share a stem with a sprite; two
  // packages with the same name become NAME and NAME_2.
  std::set<std::string> taken;
  for (const CExtensionPackage& p : w.data.extension_packages)
    stems.push_back(WritePackage(w, p, SafeFileStem(p.name, taken)));
}

}  // namespace qv
