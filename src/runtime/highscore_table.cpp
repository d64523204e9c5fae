/*
 * Keeps the game's ten highscore places as separate string values under one key per game id. Every
 * call reads or writes them through the registry store, with no cache. Insert moves entries down
 * from the bottom up, and Add finds the place by reading the places from the top.
 */
#include "runtime/highscore_table.h"

#include "platform/registry_store.h"
#include "runtime/game.h"

namespace qv {

namespace {

std::string KeyOf(int32_t game_id) { return "\\Software\\Quilvane\\Scores\\" + std::to_string(game_id); }
std::string NameOf(int place) { return "Rank" + std::to_string(place); }

}  // namespace

HighscoreEntry HighscoreTable::Read(int place) const {
  if (place >= 1 && place <= kHighscorePlaces) {
    std::optional<RegistryValue> value = store_.Read(kRootCurrentUser, KeyOf(game_id_), NameOf(place));
    // A real value, or text that fails to decode, reads as an empty place.
    if (value && !value->is_real) {
      if (std::optional<HighscoreEntry> entry = DecodeHighscore(game_id_, value->text)) return *entry;
    }
  }
  return {nobody_, 0};
}

void HighscoreTable::Write(int place, const HighscoreEntry& entry) {
  if (place < 1 || place > kHighscorePlaces) return;
  RegistryValue value;
  value.text = EncodeHighscore(game_id_, entry);
  store_.Write(kRootCurrentUser, KeyOf(game_id_), NameOf(place), value);
}

int HighscoreTable::PlaceFor(int32_t score) const {
  // Ties go below the existing entry. With 100 and 80 at places 1 and 2, a new 80 takes place 3.
  for (int place = 1; place <= kHighscorePlaces; ++place)
    if (Read(place).score < score) return place;
  return -1;
}

void HighscoreTable::Insert(int place, const HighscoreEntry& entry) {
  // Going from place 9 toward `place` reads each entry before its own place is overwritten. The
  // old entry at place 10 is lost.
  for (int p = kHighscorePlaces - 1; p >= place; --p) Write(p + 1, Read(p));
  Write(place, entry);
}

int HighscoreTable::Add(const HighscoreEntry& entry) {
  const int place = PlaceFor(entry.score);
  if (place > 0) Insert(place, entry);
  return place;
}

void HighscoreTable::Clear() {
  for (int place = 1; place <= kHighscorePlaces; ++place) Write(place, {nobody_, 0});
}

HighscoreTable HighscoresOf(Game& game) {
  // The table holds references to the game's store and to its empty-entry name, so it must not
  // outlive the game. A later change of that name shows up in its reads.
  return HighscoreTable(game.registry, game.data.game_id, game.runtime.highscore_nobody);
}

}  // namespace qv
