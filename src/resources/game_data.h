/*
 * Gathers every part of a loaded game into one aggregate: the settings, the ids, the extension
 * packages, the constants, each resource kind in its own indexed array, the included files, the
 * help information and the room order.
 */
#pragma once
// Everything read from a game's data: the settings and every resource section.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/background.h"
#include "resources/data_file.h"
#include "resources/extension_package.h"
#include "resources/font.h"
#include "resources/game_information.h"
#include "resources/game_settings.h"
#include "resources/object.h"
#include "resources/path.h"
#include "resources/resource_array.h"
#include "resources/room.h"
#include "resources/script.h"
#include "resources/sound.h"
#include "resources/sprite.h"
#include "resources/timeline.h"
#include "resources/trigger.h"

namespace qv {

struct GameData {
  GameSettings settings;
  int32_t game_id = 0;
  // Sixteen raw bytes, filled directly by the payload reader.
  std::array<uint8_t, 16> game_guid{};
  std::vector<CExtensionPackage> extension_packages;
  ResourceArray<CTrigger> triggers;  // names unused; a trigger has its own name field
  std::vector<std::string> constant_names;
  std::vector<std::string> constant_values;
  ResourceArray<CSound> sounds;
  ResourceArray<CSprite> sprites;
  ResourceArray<CBackground> backgrounds;
  ResourceArray<CPath> paths;
  ResourceArray<CScript> scripts;
  ResourceArray<CFont> fonts;
  ResourceArray<CTimeLine> timelines;
  ResourceArray<CObject> objects;
  ResourceArray<CRoom> rooms;
  int32_t last_instance_id = 100000;
  int32_t last_tile_id = 10000000;
  // Held through unique_ptr, so a GameData can be moved but not copied.
  std::vector<std::unique_ptr<CDataFile>> included_files;
  GameInformation game_information;
  std::vector<std::string> library_init_code;
  std::vector<int32_t> room_order;
};

}  // namespace qv
