// The project writer's frame: the folder, the file names of the resources, and the
// parts written in turn.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "project/pack_error.h"
#include "project/png_files.h"
#include "project/project_writer.h"
#include "project/project_writer_parts.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Lookups use the lowercased name, so names that differ only in case never share a file name.
bool IsTaken(const std::string& candidate, const std::set<std::string>& taken) {
  return taken.count(Lower(candidate)) > 0;
}

// `base` plus the first of "", "_2", "_3", ... that is not taken.
std::string Unique(const std::string& base, const std::string& extension, std::set<std::string>& taken) {
  std::string candidate = base + extension;
  for (int n = 2; IsTaken(candidate, taken); ++n) candidate = base + "_" + std::to_string(n) + extension;
  taken.insert(Lower(candidate));
  return candidate;
}

// Only ASCII letters, digits and underscore count, so bytes of multibyte UTF-8 characters are
// never passed on as they stand.
bool IsPlain(unsigned char c) { return c < 0x80 && (std::isalnum(c) || c == '_'); }

template <class T>
void ChooseStems(const ResourceArray<T>& array, std::vector<std::string>& stems, std::set<std::string>& taken) {
  // Empty slots get an empty stem, which keeps each stem at its resource's index and marks the
  // slot as empty for Stem and WriteOrderAndNames.
  for (int32_t i = 0; i < array.Count(); ++i)
    stems.push_back(array.Exists(i) ? SafeFileStem(array.Name(i), taken) : std::string());
}

void ChooseAllStems(ProjectWriter& w) {
  // One set covers all kinds, filled in this order, so when a sprite and an object share a name,
  // the sprite keeps it and the object gets a suffix.
  std::set<std::string> taken;
  const GameData& d = w.data;
  auto& s = w.stems;
  ChooseStems(d.sprites, s[size_t(Kind::kSprite)], taken);
  ChooseStems(d.backgrounds, s[size_t(Kind::kBackground)], taken);
  ChooseStems(d.sounds, s[size_t(Kind::kSound)], taken);
  ChooseStems(d.paths, s[size_t(Kind::kPath)], taken);
  ChooseStems(d.scripts, s[size_t(Kind::kScript)], taken);
  ChooseStems(d.fonts, s[size_t(Kind::kFont)], taken);
  ChooseStems(d.timelines, s[size_t(Kind::kTimeLine)], taken);
  ChooseStems(d.objects, s[size_t(Kind::kObject)], taken);
  ChooseStems(d.rooms, s[size_t(Kind::kRoom)], taken);
}

// Fails if the path exists but is not a folder or is not empty, and otherwise creates it. Errors
// from the existence checks are treated as "not there".
void RequireNewFolder(const fs::path& dir) {
  std::error_code ec;
  if (fs::exists(dir, ec)) {
    if (!fs::is_directory(dir, ec)) throw PackError(dir.string(), 0, "exists and is not a folder");
    if (!fs::is_empty(dir, ec)) throw PackError(dir.string(), 0, "exists and is not empty; unpack writes into a new or empty folder");
  }
  fs::create_directories(dir, ec);
  if (ec) throw PackError(dir.string(), 0, "cannot create the folder: " + ec.message());
}

}  // namespace

// For example, "3 lives!" becomes "_3_lives_". The base is cut to 64 characters before uniqueness
// is applied, so a suffix can make the stem longer.
std::string SafeFileStem(std::string_view name, std::set<std::string>& taken) {
  std::string base;
  for (char c : name) base += IsPlain(static_cast<unsigned char>(c)) ? c : '_';
  if (base.empty() || std::isdigit(static_cast<unsigned char>(base[0]))) base = "_" + base;
  if (base.size() > 64) base.resize(64);
  return Unique(base, "", taken);
}

std::string SafeFileName(std::string_view name, std::set<std::string>& taken) {
  std::string base;
  for (char c : name) base += IsPlain(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
  // A leading underscore is added to names that would be hidden or empty, so the first character
  // is never '.'.
  if (base.empty() || base[0] == '.') base = "_" + base;
  if (base.size() > 96) base.resize(96);
  size_t dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) return Unique(base, "", taken);
  // Uniqueness is applied to the part before the last dot. For example, a second "a.png" becomes
  // "a_2.png".
  return Unique(base.substr(0, dot), base.substr(dot), taken);
}

// Out-of-range or negative indexes return a static empty string, so the returned reference always
// stays valid.
const std::string& ProjectWriter::Stem(Kind kind, int32_t index) const {
  static const std::string none;
  const auto& list = stems[size_t(kind)];
  return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : none;
}

std::string ProjectWriter::Reference(Kind kind, int32_t index) const {
  const std::string& stem = Stem(kind, index);
  // An index without a stem is written as a bare number. For example, empty slot 3 gives 3, while
  // a stem gives a quoted string.
  return stem.empty() ? std::to_string(index) : TomlString(stem);
}

void ProjectWriter::MakeFolder(const std::string& relative) const {
  std::error_code ec;
  fs::create_directories(dir / relative, ec);
  if (ec) throw PackError(PathOf(relative), 0, "cannot create the folder: " + ec.message());
}

void ProjectWriter::WritePng(const std::string& relative, const TBitmap32& image) const {
  MakeFolder(fs::path(relative).parent_path().string());
  SavePng(PathOf(relative), image);
}

void ProjectWriter::WriteGrayPng(const std::string& relative, int32_t width, int32_t height,
                                 const std::vector<uint8_t>& gray) const {
  MakeFolder(fs::path(relative).parent_path().string());
  SaveGrayPng(PathOf(relative), width, height, gray);
}

void ProjectWriter::WriteFile(const std::string& relative, std::string_view bytes) const {
  fs::path path = dir / relative;
  MakeFolder(fs::path(relative).parent_path().string());
  // errno is cleared so that a failure can report the system error, or "error" when none was set.
  // An empty byte range still creates an empty file.
  errno = 0;
  std::ofstream out(path, std::ios::binary);
  if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (!out) throw PackError(path.string(), 0, std::string("cannot write: ") + (errno ? std::strerror(errno) : "error"));
}

ProjectWriteResult WriteProject(const GameData& data, bool debug_mode, const std::string& dir,
                                const std::string& source) {
  // The two empty members start out as the stems and the warnings.
  ProjectWriter w{data, debug_mode, fs::path(dir), {}, {}};
  RequireNewFolder(w.dir);
  // Stems must be chosen before any part is written, because every part names files and references
  // through w.stems.
  ChooseAllStems(w);
  WriteGameToml(w, source);
  WriteMedia(w);
  WriteFonts(w);
  WriteBehaviour(w);
  WriteRooms(w);
  return ProjectWriteResult{std::move(w.warnings)};
}

}  // namespace qv
