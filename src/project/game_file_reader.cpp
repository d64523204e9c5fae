#include "project/game_file_reader.h"

#include "base/cstream.h"
#include "base/encipher.h"
#include "project/pack_error.h"
#include "resources/game_file_format.h"
#include "resources/sections.h"
#include "runner/start_up_messages.h"

namespace qv {

namespace {

void ReadAll(CStream& file, GameFile& game, const std::string& path) {
  if (file.ReadInteger() != kFormatVersion) throw PackError(path, 0, msg::kWrongVersion);
  game.debug_mode = file.ReadBoolean();
  if (!ReadGameSettings(file, game.data.settings)) throw PackError(path, 0, msg::kResourceDataError);
  file.ReadString();  // the graphics helper library, never used here
  const int32_t library_length = file.ReadInteger();
  if (library_length < 0) throw StreamError("negative library block length");
  file.Skip(size_t(library_length));

  CStream payload = ReadEnciphered(file);
  const int32_t fillers = payload.ReadInteger();
  if (fillers < 0) throw StreamError("negative filler count");
  payload.Skip(size_t(fillers) * 4);
  payload.Skip(4);
  game.data.game_id = payload.ReadInteger();
  payload.ReadBytes(game.data.game_guid.data(), game.data.game_guid.size());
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
  game.data_offset = file.Position() - 4;
  try {
    ReadAll(file, game, path);
  } catch (const StreamError&) {
    throw PackError(path, 0, msg::kCorruptedGameData);
  }
  return game;
}

}  // namespace qv
