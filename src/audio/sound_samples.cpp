/*
 * Keeps the sample table behind the sound functions. Normal, music and 3D entries each own an
 * engine path and a decoded sound, while multimedia entries keep only a file name that the media
 * player plays. Operations that take an index do nothing, or return -1 or false, for a negative,
 * past-the-end or freed index. Freed entries are reset and reused by the next NewSample, and their
 * paths go back to the engine. Volume, pan, effect and 3D settings are converted here and sent to
 * the engine on the sample's path.
 */
#include "audio/sound_samples.h"

#include <algorithm>
#include <cmath>

#include "audio/decibels.h"
#include "audio/decode.h"
#include "audio/effect.h"
#include "audio/sound_engine.h"
#include "audio/sound_files.h"

namespace qv {

namespace {

// Kind 0 and any unknown kind both map to kNormal.
PathKind PathKindOf(int32_t kind) {
  switch (kind) {
    case kSampleMusic: return PathKind::kMusic;
    case kSample3D: return PathKind::kSpatial;
    default: return PathKind::kNormal;
  }
}

// Only kinds 0 to 2 are decoded and get an engine path; kind 3 and unknown kinds get neither.
bool Sounding(int32_t kind) { return kind == kSampleNormal || kind == kSampleMusic || kind == kSample3D; }

}  // namespace

SoundSamples::SoundSamples(SoundEngine& engine) : engine_(engine), media_(engine) {}

SoundSamples::~SoundSamples() = default;

// Callers rely on this null for every bounds and freed-entry check.
SoundSamples::Sample* SoundSamples::Used(int32_t index) {
  if (index < 0 || size_t(index) >= samples_.size() || !samples_[size_t(index)].used) return nullptr;
  return &samples_[size_t(index)];
}

const SoundSamples::Sample* SoundSamples::Used(int32_t index) const {
  return const_cast<SoundSamples*>(this)->Used(index);
}

SoundPath* SoundSamples::OwnPath(int32_t index) {
  Sample* s = Used(index);
  return s && (s->kind == kSampleNormal || s->kind == kSample3D) ? s->path : nullptr;
}

int32_t SoundSamples::NewSample(int32_t kind) {
  auto it = std::find_if(samples_.begin(), samples_.end(), [](const Sample& s) { return !s.used; });
  // Growing the vector can move entries, so any Sample pointer or reference taken before NewSample
  // must be fetched again afterwards.
  if (it == samples_.end()) it = samples_.insert(samples_.end(), Sample{});
  *it = Sample{};
  it->used = true;
  it->kind = kind;
  if (Sounding(kind)) it->path = engine_.NewPath(PathKindOf(kind));
  return int32_t(it - samples_.begin());
}

void SoundSamples::ReleasePath(Sample& s) {
  if (s.path) engine_.FreePath(s.path);
  s.path = nullptr;
}

int32_t SoundSamples::LoadSampleFromMemory(std::span<const uint8_t> bytes, int32_t kind) {
  if (!Sounding(kind)) return -1;
  std::shared_ptr<const DecodedSound> sound = DecodeSound(bytes, engine_.Rate());
  if (!sound) return -1;
  const int32_t index = NewSample(kind);
  samples_[size_t(index)].sound = std::move(sound);
  return index;
}

int32_t SoundSamples::LoadSampleFromFile(const std::string& name, int32_t kind) {
  std::string path = SoundFilePath(name);
  // A relative name is tried under the search directory first, for sounding kinds only. For
  // example, "snd\a.wav" with directory "data" gives "data/snd/a.wav", and if that file is missing
  // the name is tried as given.
  if (!search_directory_.empty() && !path.empty() && path[0] != '/' && Sounding(kind))
    if (const std::string found = SoundFilePath(search_directory_) + "/" + path; SoundFileExists(found)) path = found;
  if (!SoundFileExists(path)) return -1;
  const int32_t index = NewSample(kind);
  Sample& s = samples_[size_t(index)];
  if (Sounding(kind)) {
    std::optional<std::vector<uint8_t>> bytes = ReadSoundFile(path);
    s.sound = bytes ? DecodeSound(*bytes, engine_.Rate()) : nullptr;
    if (s.sound) return index;
    // A file that exists but that no decoder takes keeps its slot: its path goes back to the
    // engine and it becomes a kind 3 sample played by name.
    ReleasePath(s);
    s.kind = kSampleMultimedia;
  }
  // The name as the caller gave it is stored, not the path found through the search directory.
  if (s.kind == kSampleMultimedia) s.file_name = name;
  return index;
}

void SoundSamples::FreeSample(int32_t index) {
  Sample* s = Used(index);
  if (!s) return;
  // A multimedia sample is stopped by name in the media player before the entry is reset; other
  // samples lose their path through FreePath, which stops its voices.
  if (s->kind == kSampleMultimedia) media_.Stop(s->file_name);
  ReleasePath(*s);
  *s = Sample{};
}

void SoundSamples::FreeAllSamples() {
  // Visits every entry, and FreeSample skips the unused ones; the table keeps its size, and all
  // entries become free for reuse.
  for (size_t i = 0; i < samples_.size(); ++i) FreeSample(int32_t(i));
  media_.Close();
}

int32_t SoundSamples::Kind(int32_t index) const {
  const Sample* s = Used(index);
  return s ? s->kind : -1;
}

void SoundSamples::PlaySample(int32_t index, bool loop) {
  Sample* s = Used(index);
  if (!s) return;
  if (s->kind == kSampleMultimedia) media_.Play(s->file_name, loop);
  else if (s->path) engine_.Play(s->path, s->sound, loop);
}

void SoundSamples::StopSample(int32_t index) {
  Sample* s = Used(index);
  if (!s) return;
  if (s->kind == kSampleMultimedia) media_.Stop(s->file_name);
  else if (s->path) engine_.Stop(s->path);
}

void SoundSamples::StopAllSamples() {
  engine_.StopAll();
}

bool SoundSamples::SampleIsPlaying(int32_t index) const {
  const Sample* s = Used(index);
  if (!s) return false;
  if (s->kind == kSampleMultimedia) return media_.Playing(s->file_name);
  return s->path && engine_.Playing(s->path);
}

void SoundSamples::SetSampleVolume(int32_t index, int32_t fade_millis, double volume) {
  // OwnPath is null for music samples, so their volume is never changed here.
  if (SoundPath* path = OwnPath(index)) engine_.SetVolume(path, SampleVolumeMillibels(volume), fade_millis);
}

// A 3D path takes no pan.
void SoundSamples::SetSamplePan(int32_t index, double pan) {
  Sample* s = Used(index);
  if (s && s->kind == kSampleNormal && s->path) engine_.SetPan(s->path, PanMillibels(pan));
}

void SoundSamples::SetSampleEffects(int32_t index, int32_t flags) {
  if (SoundPath* path = OwnPath(index)) engine_.SetEffects(path, flags);
}

void SoundSamples::SetEffectParameters(int32_t index, int32_t flag, std::span<const double> values) {
  SoundPath* path = OwnPath(index);
  float prepared[12];
  // The values are checked and converted into `prepared` first; only when that succeeds does the
  // engine receive one float for each value given.
  if (path && PrepareEffectParameters(flag, values, prepared))
    engine_.SetEffectParameters(path, flag, std::span<const float>(prepared, values.size()));
}

// The whole stored 3D description is resent, so each setter changes one part and the rest keeps
// its earlier values.
void SoundSamples::Place(Sample& s) { engine_.SetSpatial(s.path, s.spatial); }

void SoundSamples::Set3DPosition(int32_t index, double x, double y, double z) {
  Sample* s = Used(index);
  if (!s || s->kind != kSample3D || !s->path) return;
  s->spatial.position = {x, y, z};
  Place(*s);
}

void SoundSamples::Set3DVelocity(int32_t index, double x, double y, double z) {
  Sample* s = Used(index);
  if (!s || s->kind != kSample3D || !s->path) return;
  s->spatial.velocity = {x, y, z};
  Place(*s);
}

void SoundSamples::Set3DDistance(int32_t index, double min_distance, double max_distance) {
  Sample* s = Used(index);
  if (!s || s->kind != kSample3D || !s->path) return;
  // A negative minimum distance becomes 0, while the maximum is passed on as given.
  s->spatial.min_distance = std::max(0.0, min_distance);
  s->spatial.max_distance = max_distance;
  Place(*s);
}

void SoundSamples::Set3DCone(int32_t index, double x, double y, double z, double inside, double outside,
                             double outside_volume) {
  Sample* s = Used(index);
  if (!s || s->kind != kSample3D || !s->path) return;
  s->spatial.cone_orientation = {x, y, z};
  s->spatial.inside_angle = RoundSaturate(inside);
  s->spatial.outside_angle = RoundSaturate(outside);
  // An outside volume from 0 to 1 becomes millibels below full level: 1 gives 0, 0.5 gives -5000
  // and 0 gives -10000.
  s->spatial.outside_millibels = RoundSaturate(outside_volume * 10000 - 10000);
  Place(*s);
}

void SoundSamples::SetGlobalVolume(double volume) { engine_.SetMaster(GlobalVolumeMillibels(volume)); }

void SoundSamples::SetTempo(double tempo) {
  // NaN becomes the slowest tempo, 0.01; other values are clamped to 0.01 through 100, so 250
  // becomes 100.
  engine_.SetTempo(std::isnan(tempo) ? 0.01 : std::clamp(tempo, 0.01, 100.0));
}

}  // namespace qv
