#pragma once
// The parts of a game file before its resource sections, read the one way by the runner
// and by the unpacker. Short data throws StreamError.
#include "base/cstream.h"

namespace qv {

struct GameData;
struct GameSettings;

enum class GameHead { kRead, kWrongVersion, kBadSettings };

// The format version, the debug flag and the settings, from just after the header.
GameHead ReadGameHead(CStream& file, bool& debug_mode, GameSettings& settings);
// The graphics helper library every file carries; nothing loads it, so it is read past.
void SkipGraphicsLibrary(CStream& file);
// Deciphers the rest and reads past its fillers to the game id and guid; the sections
// follow in the stream returned.
CStream OpenResourcePayload(CStream& file, GameData& data);

}  // namespace qv
