#pragma once
// One highscore entry as the registry keeps it: score and name as byte values, each
// shifted by its position and the game id, written as two letters. Another game's id
// reads back garbage, which the check on the unused score bytes refuses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct HighscoreEntry {
  std::string name;  // Windows-1252
  int32_t score = 0;
};

constexpr size_t kHighscoreNameLimit = 240;

// Names longer than the limit are cut.
std::string EncodeHighscore(int32_t game_id, const HighscoreEntry& entry);
// nullopt for any text the encoder could not have written for this game.
std::optional<HighscoreEntry> DecodeHighscore(int32_t game_id, std::string_view stored);

}  // namespace qv
