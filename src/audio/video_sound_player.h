#pragma once
// The sound of a splash video, on a path of its own at full level: decoded whole when it
// first starts, played from its beginning at every start, stopped when the player goes.
#include <memory>
#include <string>

#include "audio/decoded_sound.h"

namespace qv {

class SoundEngine;
struct SoundPath;

class VideoSoundPlayer {
 public:
  // `path` is the video's host path.
  VideoSoundPlayer(SoundEngine& engine, std::string path);
  ~VideoSoundPlayer();
  VideoSoundPlayer(const VideoSoundPlayer&) = delete;
  VideoSoundPlayer& operator=(const VideoSoundPlayer&) = delete;

  // A video without sound plays nothing.
  void Start();
  bool Playing() const;

 private:
  SoundEngine& engine_;
  SoundPath* sound_path_;
  std::string file_;
  bool decoded_ = false;
  std::shared_ptr<const DecodedSound> sound_;
};

}  // namespace qv
