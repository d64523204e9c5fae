/*
 * Reads the parts of a game file that precede the resource sections, in file order: ReadGameHead,
 * then SkipGraphicsLibrary, then OpenResourcePayload, each starting where the previous one left
 * the stream. The order mirrors WriteGameData.
 */
#include "resources/game_file_parts.h"

#include "base/encipher.h"
#include "resources/game_data.h"
#include "resources/game_file_format.h"
#include "resources/game_settings.h"

namespace qv {

GameHead ReadGameHead(CStream& file, bool& debug_mode, GameSettings& settings) {
  if (file.ReadInteger() != kFormatVersion) return GameHead::kWrongVersion;
  debug_mode = file.ReadBoolean();
  return ReadGameSettings(file, settings) ? GameHead::kRead : GameHead::kBadSettings;
}

void SkipGraphicsLibrary(CStream& file) {
  file.ReadString();
  // A negative length is refused before the cast, which would otherwise turn it into a huge skip.
  const int32_t library_length = file.ReadInteger();
  if (library_length < 0) throw StreamError("negative library block length");
  file.Skip(size_t(library_length));
}

CStream OpenResourcePayload(CStream& file, GameData& data) {
  CStream payload = ReadEnciphered(file);
  const int32_t fillers = payload.ReadInteger();
  if (fillers < 0) throw StreamError("negative filler count");
  // Each filler is one four-byte word whose value is never read.
  payload.Skip(size_t(fillers) * 4);
  payload.Skip(4);  // reserved flag, never used
  data.game_id = payload.ReadInteger();
  payload.ReadBytes(data.game_guid.data(), data.game_guid.size());
  return payload;
}

}  // namespace qv
