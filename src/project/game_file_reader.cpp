/*
 * Reads a game file into a GameFile without running anything. The whole file is loaded first. Then
 * the data header is searched for and its offset recorded, and ReadAll reads the head, skips the
 * graphics library and reads each resource section from the payload in turn. Each failure that is
 * caught here becomes a PackError naming the path, with the runner's message for that case.
 */
#include "project/game_file_reader.h"

#include "base/cstream.h"
#include "project/pack_error.h"
#include "resources/game_file_format.h"
#include "resources/game_file_parts.h"
#include "resources/sections.h"
#include "runner/start_up_messages.h"

namespace qv {

namespace {

void ReadAll(CStream& file, GameFile& game, const std::string& path) {
  // The version and settings check comes first, so a wrong version or unreadable settings stop the
  // read before any resource is touched.
  switch (ReadGameHead(file, game.debug_mode, game.data.settings)) {
    case GameHead::kWrongVersion: throw PackError(path, 0, msg::kWrongVersion);
    case GameHead::kBadSettings: throw PackError(path, 0, msg::kResourceDataError);
    case GameHead::kRead: break;
  }
  SkipGraphicsLibrary(file);
  CStream payload = OpenResourcePayload(file, game.data);
  // No folder: extension files stay in memory. No functions: built-in action functions
  // are not looked up, so no message about them.
  ResourceReadContext context;
  for (const ResourceSection& section : ResourceSections())
    if (!section.read(payload, game.data, context)) throw PackError(path, 0, msg::kResourceDataError);
}

}  // namespace

GameFile ReadGameFile(const std::string& path) {
  CStream file;
  try {
    file = CStream::LoadFromFile(path);
  } catch (const StreamError&) {
    throw PackError(path, 0, msg::kCannotReadGameFile);
  }
  GameFile game;
  game.file_size = file.Size();
  if (FindDataHeader(file) != HeaderSearch::kFound) throw PackError(path, 0, msg::kNotValidGameFile);
  // The search leaves the stream just past the 4-byte header, so stepping back 4 gives the
  // header's own offset.
  game.data_offset = file.Position() - 4;
  // A stream error in any section maps to the corrupted-data message, while a PackError thrown by
  // ReadAll passes through unchanged.
  try {
    ReadAll(file, game, path);
  } catch (const StreamError&) {
    throw PackError(path, 0, msg::kCorruptedGameData);
  }
  return game;
}

}  // namespace qv
