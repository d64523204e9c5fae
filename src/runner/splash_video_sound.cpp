/*
 * Adapts the sound engine's video sound player to the SplashSound interface used for splash
 * videos, and gives none when the game has no sound engine.
 */
#include "runner/splash_video_sound.h"

#include "audio/audio_state.h"
#include "audio/video_sound_player.h"
#include "runtime/game.h"

namespace qv {

namespace {

class EngineSplashSound final : public SplashSound {
 public:
  // The player is built for the path as the object is made; Start only starts it.
  EngineSplashSound(SoundEngine& engine, const std::string& path) : player_(engine, path) {}
  void Start() override { player_.Start(); }

 private:
  VideoSoundPlayer player_;
};

}  // namespace

std::unique_ptr<SplashSound> MakeSplashVideoSound(Game& game, const std::string& path) {
  // Null is returned when either the audio state or its engine is missing.
  if (!game.audio || !game.audio->engine) return nullptr;
  return std::make_unique<EngineSplashSound>(*game.audio->engine, path);
}

}  // namespace qv
