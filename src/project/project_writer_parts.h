#pragma once
// What the parts of the project writer share: the folder, the file name chosen for
// every resource, and the warnings.
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "project/project.h"
#include "project/toml_writer.h"
#include "resources/game_data.h"

namespace qv {

struct ProjectWriter {
  const GameData& data;
  bool debug_mode = false;
  std::filesystem::path dir;
  // Per kind and index, the file name (without extension) of the resource; "" for an
  // empty slot. Unique in the project without regard to case.
  std::array<std::vector<std::string>, size_t(Kind::kCount)> stems;
  std::vector<std::string> warnings;

  const std::string& Stem(Kind kind, int32_t index) const;
  // A reference as the reader takes it: the file name of an existing resource, or the
  // index itself as a number.
  std::string Reference(Kind kind, int32_t index) const;
  void Warn(const std::string& where, const std::string& what) { warnings.push_back(where + ": " + what); }

  // Relative to the project folder; folders are made as needed. Throw PackError.
  void WriteFile(const std::string& relative, std::string_view bytes) const;
  void WriteToml(const std::string& relative, const TomlWriter& toml) const { WriteFile(relative, toml.Text()); }
  void WritePng(const std::string& relative, const TBitmap32& image) const;
  void WriteGrayPng(const std::string& relative, int32_t width, int32_t height, const std::vector<uint8_t>& gray) const;
  void MakeFolder(const std::string& relative) const;
  std::string PathOf(const std::string& relative) const { return (dir / relative).string(); }
};

// A name as a file name: letters, digits and '_', not starting with a digit, at most 64
// characters, and not in `taken` (compared in lower case); the chosen name is added.
std::string SafeFileStem(std::string_view name, std::set<std::string>& taken);
// A file name that keeps its extension, for files carried by the game (included files,
// extension files): unsafe characters become '_'.
std::string SafeFileName(std::string_view name, std::set<std::string>& taken);

void WriteGameToml(ProjectWriter& w, const std::string& source);
void WriteExtensionPackages(ProjectWriter& w, std::vector<std::string>& stems);
void WriteMedia(ProjectWriter& w);
void WriteFonts(ProjectWriter& w);
void WriteBehaviour(ProjectWriter& w);
void WriteRooms(ProjectWriter& w);

}  // namespace qv
