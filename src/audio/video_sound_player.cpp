/*
 * Plays a video's soundtrack through the sound engine on a media path the player holds from
 * construction to destruction. Start decodes the file once into stereo PCM at the engine's rate,
 * then restarts playback on that path.
 */
#include "audio/video_sound_player.h"

#include "audio/decode.h"
#include "audio/sound_engine.h"
#include "platform/video_sound.h"

namespace qv {

namespace {

constexpr int32_t kVideoSoundChannels = 2;

std::shared_ptr<const DecodedSound> DecodeVideoFile(const std::string& file, int32_t rate) {
  std::optional<VideoSoundFrames> frames =
      DecodeVideoSound(file, rate, kVideoSoundChannels, kMaxDecodedSamples / kVideoSoundChannels);
  if (!frames) return nullptr;
  auto sound = std::make_shared<DecodedSound>();
  sound->pcm.channels = frames->channels;
  sound->pcm.frames = int64_t(frames->samples.size()) / frames->channels;
  sound->pcm.samples = std::move(frames->samples);
  return sound;
}

}  // namespace

VideoSoundPlayer::VideoSoundPlayer(SoundEngine& engine, std::string path)
    : engine_(engine), sound_path_(engine.NewPath(PathKind::kMedia)), file_(std::move(path)) {}

VideoSoundPlayer::~VideoSoundPlayer() { engine_.FreePath(sound_path_); }

void VideoSoundPlayer::Start() {
  if (!decoded_) {
    sound_ = DecodeVideoFile(file_, engine_.Rate());
    // Set even when decoding failed, so a silent or unreadable video is not decoded again on every
    // start.
    decoded_ = true;
  }
  if (!sound_) return;
  // Stopping first makes each Start play from the beginning instead of adding a second copy.
  engine_.Stop(sound_path_);
  engine_.Play(sound_path_, sound_, false);
}

bool VideoSoundPlayer::Playing() const { return engine_.Playing(sound_path_); }

}  // namespace qv
