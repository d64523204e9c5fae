#pragma once
// The game thread's side of the mixer: paths and their voices, volumes, effects and 3D
// places, sent as commands. It knows at once what it has asked for, so a sound just
// started counts as playing before the mixer has run, and it frees what the mixer used
// only after the mixer has let go of it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "audio/decoded_sound.h"
#include "audio/mixer.h"
#include "audio/sound_path.h"
#include "audio/spatial.h"

namespace qv {

class EffectChain;
class MidiBank;

class SoundEngine {
 public:
  // `bank` plays MIDI sounds (may be null: they are then silent).
  SoundEngine(int32_t rate, int32_t channels, MidiBank* bank);
  ~SoundEngine();
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  Mixer& GetMixer() { return mixer_; }
  int32_t Rate() const { return mixer_.Rate(); }
  // Whether Mix runs on a thread of its own; otherwise on this one, between calls.
  void SetThreaded(bool threaded) { threaded_ = threaded; }

  SoundPath* NewPath(PathKind kind);
  // Its voices stop; it is freed once the mixer has let go of it.
  void FreePath(SoundPath* path);

  // Frames `from` up to `to` (-1: the end); a loop repeats that stretch.
  void Play(SoundPath* path, const std::shared_ptr<const DecodedSound>& sound, bool loop, int64_t from = 0,
            int64_t to = -1);
  void Stop(SoundPath* path);
  // Every path's voices but the media-command devices'.
  void StopAll();
  void Pause(SoundPath* path);
  void Resume(SoundPath* path);
  void Seek(SoundPath* path, int64_t frame);
  bool Playing(const SoundPath* path) const;
  // Whether the mixer has started the path's newest play.
  bool Started(const SoundPath* path) const { return path->play_sent <= mixer_.Applied(); }
  // Frame of the path's newest voice, as far as the mixer has played it.
  int64_t Position(const SoundPath* path) const;

  void SetVolume(SoundPath* path, int32_t millibels, int32_t fade_millis);
  void SetPan(SoundPath* path, int32_t millibels);
  void SetMaster(int32_t millibels);
  void SetTempo(double tempo);
  double Tempo() const { return tempo_; }
  // A new chain of the flagged effects, each at its starting values; 0 removes them all.
  void SetEffects(SoundPath* path, int32_t flags);
  // The first effect of that kind in the path's chain takes the values (checked by
  // PrepareEffectParameters); false when the chain has none.
  bool SetEffectParameters(SoundPath* path, int32_t flag, std::span<const float> values);
  void SetSpatial(SoundPath* path, const Spatial3D& spatial);

  // Frees what the mixer no longer uses.
  void Collect();

 private:
  struct PathRecord {
    std::unique_ptr<SoundPath> path;
    std::unique_ptr<EffectChain> chain;
    std::shared_ptr<const DecodedSound> sound;  // what its voices read
  };
  struct Retired {
    uint64_t seq;
    std::shared_ptr<void> object;
  };

  PathRecord* Find(const SoundPath* path);
  uint64_t Send(MixCommand command);
  uint64_t SendOn(MixCommand::Op op, SoundPath* path, int32_t number = 0, int64_t from = 0);
  void Retire(uint64_t seq, std::shared_ptr<void> object);

  Mixer mixer_;
  MidiBank* bank_;
  bool threaded_ = false;
  uint64_t next_seq_ = 0;
  uint64_t stop_all_sent_ = 0;
  double tempo_ = 1;
  std::vector<PathRecord> paths_;
  std::vector<Retired> retired_;
  std::vector<std::unique_ptr<StreamSource>> streams_;
};

}  // namespace qv
