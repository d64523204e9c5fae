#pragma once
// The sample table: one entry per prepared sound, by kind (0 normal, 1 background music,
// 2 3D, 3 multimedia), with the operations the sound functions use.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/decoded_sound.h"
#include "audio/media_player.h"
#include "audio/spatial.h"

namespace qv {

class SoundEngine;
struct SoundPath;

enum SampleKind : int32_t { kSampleNormal = 0, kSampleMusic = 1, kSample3D = 2, kSampleMultimedia = 3 };

class SoundSamples {
 public:
  explicit SoundSamples(SoundEngine& engine);
  ~SoundSamples();

  // The first unused entry, or a new one at the end.
  int32_t NewSample(int32_t kind);
  // -1 when no decoder takes the bytes (a kind-3 sample only keeps a file name, so
  // it is never made from memory).
  int32_t LoadSampleFromMemory(std::span<const uint8_t> bytes, int32_t kind);
  // -1 when the file does not exist; a file no decoder takes becomes a kind-3 sample.
  int32_t LoadSampleFromFile(const std::string& name, int32_t kind);
  void FreeSample(int32_t index);
  void FreeAllSamples();
  // -1 for an unused entry.
  int32_t Kind(int32_t index) const;

  void PlaySample(int32_t index, bool loop);
  void StopSample(int32_t index);
  void StopAllSamples();
  bool SampleIsPlaying(int32_t index) const;

  void SetSampleVolume(int32_t index, int32_t fade_millis, double volume);
  void SetSamplePan(int32_t index, double pan);
  void SetSampleEffects(int32_t index, int32_t flags);
  // The setter's values in order, not yet rounded or checked; nothing happens when one is
  // out of range or the chain has no such effect.
  void SetEffectParameters(int32_t index, int32_t flag, std::span<const double> values);
  void Set3DPosition(int32_t index, double x, double y, double z);
  void Set3DVelocity(int32_t index, double x, double y, double z);
  void Set3DDistance(int32_t index, double min_distance, double max_distance);
  void Set3DCone(int32_t index, double x, double y, double z, double inside, double outside, double outside_volume);

  void SetGlobalVolume(double volume);
  void SetTempo(double tempo);
  // Where sample files with a relative name are looked for.
  void SetSearchDirectory(const std::string& directory) { search_directory_ = directory; }

 private:
  struct Sample {
    bool used = false;
    int32_t kind = 0;
    SoundPath* path = nullptr;  // kinds 0 to 2
    std::shared_ptr<const DecodedSound> sound;
    std::string file_name;  // kind 3
    Spatial3D spatial;
  };

  Sample* Used(int32_t index);
  const Sample* Used(int32_t index) const;
  // Kinds 0 and 2: the sample's own path, which its voices go through.
  SoundPath* OwnPath(int32_t index);
  void Place(Sample& s);
  void ReleasePath(Sample& s);

  SoundEngine& engine_;
  MediaPlayer media_;
  std::vector<Sample> samples_;
  std::string search_directory_;
};

}  // namespace qv
