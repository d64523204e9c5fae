/*
 * Implements the section readers and writers that need no action resolution, and builds the table
 * of all sixteen sections. The six media arrays share one version and the ResourceArray framing
 * through ReadPlainArray. Constants, included files and library init code each have their own
 * counted layout. Later readers depend on arrays filled by earlier ones: time lines and objects
 * resolve functions against scripts and packages, rooms use backgrounds and objects, and the room
 * order uses rooms. Callers therefore have to run the readers in table order.
 */
#include "resources/sections.h"

#include "base/cstream.h"
#include "resources/game_data.h"
#include "resources/resource_array_io.h"

namespace qv {

namespace {

constexpr int32_t kMediaVersion = 800;
constexpr int32_t kConstantsVersion = 800;
constexpr int32_t kIncludedFilesVersion = 800;
constexpr int32_t kLibraryInitCodeVersion = 500;

// Sections whose record reader needs nothing but the stream.
template <class T>
bool ReadPlainArray(CStream& s, ResourceArray<T>& array) {
  // Sounds, sprites, backgrounds, paths, scripts and fonts all share kMediaVersion, so a change to
  // one of them changes the version they all expect.
  return ReadResourceArray(s, kMediaVersion, array, [](CStream& block, T& item) { return item.Read(block); });
}

template <class T>
void WritePlainArray(CStream& s, const ResourceArray<T>& array) {
  WriteResourceArray(s, kMediaVersion, array, [](CStream& block, const T& item) { item.Write(block); });
}

}  // namespace

bool ReadConstantsSection(CStream& s, GameData& data, ResourceReadContext&) {
  data.constant_names.clear();
  data.constant_values.clear();
  if (s.ReadInteger() != kConstantsVersion) return false;
  // Each entry is two strings (name, then value), so at least 8 bytes per entry.
  const int32_t count = ReadCount(s, 2 * 4);
  for (int32_t i = 0; i < count; ++i) {
    data.constant_names.push_back(s.ReadString());
    data.constant_values.push_back(s.ReadString());
  }
  return true;
}

void WriteConstantsSection(CStream& s, const GameData& data) {
  s.WriteInteger(kConstantsVersion);
  s.WriteInteger(int32_t(data.constant_names.size()));
  for (size_t i = 0; i < data.constant_names.size(); ++i) {
    s.WriteString(data.constant_names[i]);
    // Missing values are padded with empty strings, so the written count (the number of names)
    // always matches the pairs that follow; values beyond the last name are not written.
    s.WriteString(i < data.constant_values.size() ? data.constant_values[i] : std::string());
  }
}

bool ReadSoundsSection(CStream& s, GameData& data, ResourceReadContext&) { return ReadPlainArray(s, data.sounds); }
void WriteSoundsSection(CStream& s, const GameData& data) { WritePlainArray(s, data.sounds); }
bool ReadSpritesSection(CStream& s, GameData& data, ResourceReadContext&) { return ReadPlainArray(s, data.sprites); }
void WriteSpritesSection(CStream& s, const GameData& data) { WritePlainArray(s, data.sprites); }
bool ReadBackgroundsSection(CStream& s, GameData& data, ResourceReadContext&) {
  return ReadPlainArray(s, data.backgrounds);
}
void WriteBackgroundsSection(CStream& s, const GameData& data) { WritePlainArray(s, data.backgrounds); }
bool ReadPathsSection(CStream& s, GameData& data, ResourceReadContext&) { return ReadPlainArray(s, data.paths); }
void WritePathsSection(CStream& s, const GameData& data) { WritePlainArray(s, data.paths); }
bool ReadScriptsSection(CStream& s, GameData& data, ResourceReadContext&) { return ReadPlainArray(s, data.scripts); }
void WriteScriptsSection(CStream& s, const GameData& data) { WritePlainArray(s, data.scripts); }
bool ReadFontsSection(CStream& s, GameData& data, ResourceReadContext&) { return ReadPlainArray(s, data.fonts); }
void WriteFontsSection(CStream& s, const GameData& data) { WritePlainArray(s, data.fonts); }

// Each file sits in its own compressed block with no exists flag and no name, unlike the
// ResourceArray framing.
bool ReadIncludedFilesSection(CStream& s, GameData& data, ResourceReadContext&) {
  data.included_files.clear();
  if (s.ReadInteger() != kIncludedFilesVersion) return false;
  const int32_t count = ReadCount(s, 4);
  for (int32_t i = 0; i < count; ++i) {
    CStream block = s.ReadCompressed();
    auto file = std::make_unique<CDataFile>();
    if (!file->Read(block)) return false;
    data.included_files.push_back(std::move(file));
  }
  return true;
}

void WriteIncludedFilesSection(CStream& s, const GameData& data) {
  s.WriteInteger(kIncludedFilesVersion);
  int32_t count = 0;
  // Null entries are counted out first so the stored count matches the blocks written. For
  // example, {file, null, file} writes a count of 2 and two blocks, and reading them back gives
  // two entries with positions shifted.
  for (const auto& file : data.included_files) count += file ? 1 : 0;
  s.WriteInteger(count);
  for (const auto& file : data.included_files) {
    if (!file) continue;
    CStream block;
    file->Write(block);
    s.WriteCompressed(block);
  }
}

bool ReadGameInformationSection(CStream& s, GameData& data, ResourceReadContext&) {
  return data.game_information.Read(s);
}

void WriteGameInformationSection(CStream& s, const GameData& data) { data.game_information.Write(s); }

bool ReadLibraryInitCodeSection(CStream& s, GameData& data, ResourceReadContext&) {
  data.library_init_code.clear();
  if (s.ReadInteger() != kLibraryInitCodeVersion) return false;
  // Each entry is one string, so ReadCount gets a 4-byte minimum per entry.
  data.library_init_code.resize(size_t(ReadCount(s, 4)));
  for (std::string& code : data.library_init_code) code = s.ReadString();
  return true;
}

void WriteLibraryInitCodeSection(CStream& s, const GameData& data) {
  s.WriteInteger(kLibraryInitCodeVersion);
  s.WriteInteger(int32_t(data.library_init_code.size()));
  for (const std::string& code : data.library_init_code) s.WriteString(code);
}

// The table order is the stored order, so readers and writers both run in this sequence. Moving an
// entry changes the file layout and can break the dependencies between readers.
const std::array<ResourceSection, 16>& ResourceSections() {
  static constexpr std::array<ResourceSection, 16> kSections = {{
      {ReadExtensionPackagesSection, WriteExtensionPackagesSection},
      {ReadTriggersSection, WriteTriggersSection},
      {ReadConstantsSection, WriteConstantsSection},
      {ReadSoundsSection, WriteSoundsSection},
      {ReadSpritesSection, WriteSpritesSection},
      {ReadBackgroundsSection, WriteBackgroundsSection},
      {ReadPathsSection, WritePathsSection},
      {ReadScriptsSection, WriteScriptsSection},
      {ReadFontsSection, WriteFontsSection},
      {ReadTimeLinesSection, WriteTimeLinesSection},
      {ReadObjectsSection, WriteObjectsSection},
      {ReadRoomsSection, WriteRoomsSection},
      {ReadIncludedFilesSection, WriteIncludedFilesSection},
      {ReadGameInformationSection, WriteGameInformationSection},
      {ReadLibraryInitCodeSection, WriteLibraryInitCodeSection},
      {ReadRoomOrderSection, WriteRoomOrderSection},
  }};
  return kSections;
}

}  // namespace qv
