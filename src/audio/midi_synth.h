#pragma once
// MIDI files played by a software synthesizer with a General MIDI sound font. The font
// is loaded once, on the first MIDI sound, and shared by every stream.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_path.h"

namespace qv {

// Where the General MIDI sound font is installed, in the order they are tried.
extern const char* const kSoundFontFiles[];

class MidiBank {
 public:
  explicit MidiBank(std::vector<std::string> font_files);
  ~MidiBank();
  MidiBank(const MidiBank&) = delete;
  MidiBank& operator=(const MidiBank&) = delete;

  // A stream playing the file from its start; null when no sound font loads or the
  // player refuses the file. Made here, on the game thread, so the mixing thread
  // never loads anything.
  std::unique_ptr<StreamSource> MakeStream(const std::vector<uint8_t>& midi, int32_t rate, double tempo, bool loop);

 private:
  struct Font;
  bool Load();

  std::vector<std::string> font_files_;
  bool tried_ = false;
  std::unique_ptr<Font> font_;
};

}  // namespace qv
