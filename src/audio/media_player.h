#pragma once
// The multimedia player of kind-3 sounds: one file at a time, played at full level
// through the mixer; a file no decoder takes plays as silence.
#include <memory>
#include <string>

#include "audio/decoded_sound.h"

namespace qv {

class SoundEngine;
struct SoundPath;

class MediaPlayer {
 public:
  explicit MediaPlayer(SoundEngine& engine);

  // Stops what plays, then plays the file from its start when it exists.
  void Play(const std::string& file, bool loop);
  // Only when the player's file is this one.
  void Stop(const std::string& file);
  bool Playing(const std::string& file) const;
  void Close();

 private:
  SoundEngine& engine_;
  SoundPath* path_;
  std::string file_;  // the player's file
  std::shared_ptr<const DecodedSound> sound_;
  std::string decoded_file_;  // whose bytes `sound_` holds
};

}  // namespace qv
