#pragma once
// The resource sections of the game data, in the order they are stored. Each reader
// returns false on a wrong version or an invalid record and throws StreamError when
// the data is cut short or damaged; each writer produces what its reader reads.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

class CStream;
struct GameData;

struct ResourceReadContext {
  std::string temp_dir;  // where extension package folders are created; empty: write nothing to disk
  std::function<void(const std::string&)> show_message;                // message boxes raised while reading (may be empty)
  std::function<int32_t(const std::string&)> find_builtin_function;  // -1 when unknown (may be empty)
};

struct ResourceSection {
  bool (*read)(CStream&, GameData&, ResourceReadContext&);
  void (*write)(CStream&, const GameData&);
};

// The 16 sections in stored order.
const std::array<ResourceSection, 16>& ResourceSections();

bool ReadExtensionPackagesSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteExtensionPackagesSection(CStream& s, const GameData& data);
bool ReadTriggersSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteTriggersSection(CStream& s, const GameData& data);
bool ReadConstantsSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteConstantsSection(CStream& s, const GameData& data);
bool ReadSoundsSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteSoundsSection(CStream& s, const GameData& data);
bool ReadSpritesSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteSpritesSection(CStream& s, const GameData& data);
bool ReadBackgroundsSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteBackgroundsSection(CStream& s, const GameData& data);
bool ReadPathsSection(CStream& s, GameData& data, ResourceReadContext& context);
void WritePathsSection(CStream& s, const GameData& data);
bool ReadScriptsSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteScriptsSection(CStream& s, const GameData& data);
bool ReadFontsSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteFontsSection(CStream& s, const GameData& data);
// Action function names resolve against the scripts and extension packages already read.
bool ReadTimeLinesSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteTimeLinesSection(CStream& s, const GameData& data);
// Also false when parents form a cycle.
bool ReadObjectsSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteObjectsSection(CStream& s, const GameData& data);
// Uses the backgrounds for stretched layers; false when an instance names no existing object.
bool ReadRoomsSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteRoomsSection(CStream& s, const GameData& data);
bool ReadIncludedFilesSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteIncludedFilesSection(CStream& s, const GameData& data);
bool ReadGameInformationSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteGameInformationSection(CStream& s, const GameData& data);
bool ReadLibraryInitCodeSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteLibraryInitCodeSection(CStream& s, const GameData& data);
// False for an empty order or an entry that names no existing room.
bool ReadRoomOrderSection(CStream& s, GameData& data, ResourceReadContext& context);
void WriteRoomOrderSection(CStream& s, const GameData& data);

}  // namespace qv
