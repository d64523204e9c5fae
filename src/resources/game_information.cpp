/*
 * Stores the game information as its version followed by one compressed block; Write builds the
 * block field by field and Read takes the fields back out in the same order.
 */
#include "resources/game_information.h"

#include "base/cstream.h"

namespace qv {

bool GameInformation::Read(CStream& s) {
  *this = GameInformation();
  // A version mismatch returns false with the defaults from the reset still in place.
  if (s.ReadInteger() != kVersion) return false;
  CStream block = s.ReadCompressed();
  background_colour = block.ReadInteger();
  in_window = block.ReadBoolean();
  caption = block.ReadString();
  left = block.ReadInteger();
  top = block.ReadInteger();
  width = block.ReadInteger();
  height = block.ReadInteger();
  show_border = block.ReadBoolean();
  sizeable = block.ReadBoolean();
  stay_on_top = block.ReadBoolean();
  freeze_game = block.ReadBoolean();
  CStream rich = block.ReadBlock();
  // The text is the whole raw block, taken byte for byte with no terminator or length of its own.
  text.assign(reinterpret_cast<const char*>(rich.Data()), rich.Size());
  return true;
}

void GameInformation::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  CStream block;
  block.WriteInteger(background_colour);
  block.WriteBoolean(in_window);
  block.WriteString(caption);
  block.WriteInteger(left);
  block.WriteInteger(top);
  block.WriteInteger(width);
  block.WriteInteger(height);
  block.WriteBoolean(show_border);
  block.WriteBoolean(sizeable);
  block.WriteBoolean(stay_on_top);
  block.WriteBoolean(freeze_game);
  block.WriteBlock(text.data(), text.size());
  s.WriteCompressed(block);
}

}  // namespace qv
