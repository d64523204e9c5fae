#pragma once
// The exact inverse of the game loader: what the builder writes and the tests read back.
#include <cstdint>

namespace qv {

class CStream;
struct GameData;

struct GameWriteOptions {
  bool debug_mode = false;
  uint32_t cipher_seed = 1;  // picks the cipher table and the filler words
};

// Writes the data from the magic number on (header, settings, library block, resources).
void WriteGameData(CStream& out, const GameData& data, const GameWriteOptions& options);

}  // namespace qv
