#pragma once
// The game's ten best scores, read and written one place at a time in the registry
// store: what the table window, the scripts and the drawing of the table share.
#include <cstdint>
#include <string>

#include "runtime/highscore_codec.h"

namespace qv {

class RegistryStore;
struct Game;

constexpr int kHighscorePlaces = 10;

class HighscoreTable {
 public:
  HighscoreTable(RegistryStore& store, int32_t game_id, const std::string& nobody)
      : store_(store), game_id_(game_id), nobody_(nobody) {}

  // A place outside 1..10, a missing or unreadable value: the empty entry.
  HighscoreEntry Read(int place) const;
  void Write(int place, const HighscoreEntry& entry);
  // The first place whose score is strictly lower, or -1.
  int PlaceFor(int32_t score) const;
  // Moves the entries from `place` on one place down (the last is lost) and writes the
  // entry at `place`.
  void Insert(int place, const HighscoreEntry& entry);
  // Returns the place taken, or -1.
  int Add(const HighscoreEntry& entry);
  void Clear();

 private:
  RegistryStore& store_;
  int32_t game_id_;
  const std::string& nobody_;
};

// The running game's table, with the empty-entry name the game set.
HighscoreTable HighscoresOf(Game& game);

}  // namespace qv
