#pragma once
// The game's ten best scores, read and written one place at a time in the registry
// store, and the look of the table window, kept for the rest of the game.
#include <cstdint>
#include <string>

#include "dialogs/highscore_codec.h"
#include "platform/window_kit.h"

namespace qv {

class RegistryStore;

constexpr int kHighscorePlaces = 10;

struct HighscoreLook {
  int32_t background = -1;
  KitColour back_colour = 15793151;
  KitColour new_colour = 255;
  KitColour other_colour = 0;
  std::string font_name = "Times New Roman";
  int32_t font_size = 12;
  int32_t font_style = 0;  // bit 0 bold, bit 1 italic
  bool border = true;
  std::string caption = "Top Ten Players";
  std::string nobody = "<nobody>";
  std::string escape = "press <Escape> to close";
};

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

}  // namespace qv
