/*
 * Writes a whole game in the order the reading code expects: magic and version, the debug flag,
 * the settings, the helper library's name with an empty block, then the enciphered payload of
 * fillers, game id, guid and every resource section.
 */
#include "resources/game_file_writer.h"

#include "base/cstream.h"
#include "base/encipher.h"
#include "resources/game_data.h"
#include "resources/game_file_format.h"
#include "resources/game_settings.h"
#include "resources/sections.h"

namespace qv {

void WriteGameData(CStream& out, const GameData& data, const GameWriteOptions& options) {
  out.WriteInteger(kHeaderMagic);
  out.WriteInteger(kFormatVersion);
  out.WriteBoolean(options.debug_mode);
  WriteGameSettings(out, data.settings);
  out.WriteString(kGraphicsHelperLibraryName);
  out.WriteCompressed(CStream());

  CStream payload;
  // Between 0 and 16 filler words: seed 1 gives one, seed 17 gives none.
  const int32_t fillers = int32_t(options.cipher_seed % 17);
  payload.WriteInteger(fillers);
  for (int32_t i = 0; i < fillers; ++i) payload.WriteInteger(int32_t(options.cipher_seed * 2654435761u + uint32_t(i)));
  payload.WriteBoolean(false);
  payload.WriteInteger(data.game_id);
  payload.WriteBytes(data.game_guid.data(), data.game_guid.size());
  for (const ResourceSection& section : ResourceSections()) section.write(payload, data);

  WriteEnciphered(out, payload, MakeEncipherOptions(options.cipher_seed));
}

}  // namespace qv
