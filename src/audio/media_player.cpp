/*
 * Plays one file at a time on a single media path taken from the engine, and keeps the last
 * decoded sound so that replaying the same file skips reading and decoding. Stop and Playing act
 * only for the file last played.
 */
#include "audio/media_player.h"

#include "audio/decode.h"
#include "audio/sound_engine.h"
#include "audio/sound_files.h"

namespace qv {

MediaPlayer::MediaPlayer(SoundEngine& engine) : engine_(engine), path_(engine.NewPath(PathKind::kMedia)) {}

void MediaPlayer::Play(const std::string& file, bool loop) {
  const std::string path = SoundFilePath(file);
  if (!SoundFileExists(path)) return;
  if (engine_.Playing(path_)) engine_.Stop(path_);
  file_ = file;
  // A failed read or decode leaves `sound_` null, so the next Play of that file reads it again.
  if (decoded_file_ != path || !sound_) {
    std::optional<std::vector<uint8_t>> bytes = ReadSoundFile(path);
    sound_ = bytes ? DecodeSound(*bytes, engine_.Rate()) : nullptr;
    decoded_file_ = path;
  }
  if (sound_) engine_.Play(path_, sound_, loop);
}

void MediaPlayer::Stop(const std::string& file) {
  if (file == file_) engine_.Stop(path_);
}

bool MediaPlayer::Playing(const std::string& file) const { return file == file_ && engine_.Playing(path_); }

void MediaPlayer::Close() {
  engine_.Stop(path_);
  file_.clear();
}

}  // namespace qv
