#pragma once
// The game's help text (rich text) and how its window looks.
#include <cstdint>
#include <string>

namespace qv {

class CStream;

class GameInformation {
 public:
  static constexpr int32_t kVersion = 800;

  int32_t background_colour = 16777215;
  bool in_window = false;  // shown over the game window instead of its own
  std::string caption = "Game Information";
  int32_t left = -1;  // -1 centres
  int32_t top = -1;
  int32_t width = 600;
  int32_t height = 400;
  bool show_border = true;
  bool sizeable = true;
  bool stay_on_top = false;
  bool freeze_game = true;
  std::string text;  // rich text

  // The version, then one compressed block with the fields.
  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const GameInformation&) const = default;
};

}  // namespace qv
