/*
 * The game thread's side of the mixer: every request becomes a MixCommand stamped with a rising
 * sequence number. Objects the mixer may still read wait in a retired list until Applied passes
 * the command that let go of them. Paths, their effect chains and their decoded sounds are owned
 * here through PathRecord. MIDI streams are owned here too, and are freed once the mixer marks
 * them released. Playing answers from the numbers of the last play and stop sent, so a change
 * shows as soon as its command is sent.
 */
#include "audio/sound_engine.h"

#include <algorithm>
#include <thread>

#include "audio/effect.h"
#include "audio/midi_synth.h"

namespace qv {

namespace {

// Bounds a wait for room in a full queue, should the device have stopped calling.
constexpr int kFullQueueYields = 1000000;

bool Exclusive(PathKind kind) { return kind == PathKind::kMusic || kind == PathKind::kMedia; }

}  // namespace

SoundEngine::SoundEngine(int32_t rate, int32_t channels, MidiBank* bank) : mixer_(rate, channels), bank_(bank) {}

SoundEngine::~SoundEngine() = default;

SoundEngine::PathRecord* SoundEngine::Find(const SoundPath* path) {
  for (PathRecord& r : paths_)
    if (r.path.get() == path) return &r;
  return nullptr;
}

uint64_t SoundEngine::Send(MixCommand command) {
  // Each send first frees what the mixer has finished with, so retired objects do not pile up.
  Collect();
  const uint64_t seq = ++next_seq_;
  if (mixer_.Send(command, seq)) return seq;
  // Without a mixing thread nothing drains the queue, so the pending commands are applied here to
  // make room.
  if (!threaded_) {
    mixer_.ApplyCommands();  // the mixer runs on this thread, so it may be asked directly
    mixer_.Send(command, seq);
    return seq;
  }
  // A threaded mixer drains the queue itself, so the game thread yields until there is room, up to
  // the bound above.
  for (int i = 0; i < kFullQueueYields && !mixer_.Send(command, seq); ++i) std::this_thread::yield();
  return seq;
}

void SoundEngine::Retire(uint64_t seq, std::shared_ptr<void> object) {
  if (object) retired_.push_back({seq, std::move(object)});
}

void SoundEngine::Collect() {
  const uint64_t applied = mixer_.Applied();
  // Anything retired with a command the mixer has applied can no longer be read by it.
  std::erase_if(retired_, [&](const Retired& r) { return r.seq <= applied; });
  std::erase_if(streams_, [](const std::unique_ptr<StreamSource>& s) {
    return s->released.load(std::memory_order_acquire);
  });
}

SoundPath* SoundEngine::NewPath(PathKind kind) {
  paths_.push_back({std::make_unique<SoundPath>(kind), nullptr, nullptr});
  return paths_.back().path.get();
}

void SoundEngine::FreePath(SoundPath* path) {
  auto it = std::find_if(paths_.begin(), paths_.end(), [&](const PathRecord& r) { return r.path.get() == path; });
  if (it == paths_.end()) return;
  MixCommand c;
  c.op = MixCommand::Op::kForget;
  c.path = path;
  const uint64_t seq = Send(c);
  // The path, its chain and its sound are all kept until kForget is applied, since the mixer may
  // render them until then.
  Retire(seq, std::shared_ptr<SoundPath>(std::move(it->path)));
  Retire(seq, std::shared_ptr<EffectChain>(std::move(it->chain)));
  Retire(seq, std::const_pointer_cast<DecodedSound>(it->sound));
  paths_.erase(it);
}

void SoundEngine::Play(SoundPath* path, const std::shared_ptr<const DecodedSound>& sound, bool loop, int64_t from,
                       int64_t to) {
  PathRecord* record = Find(path);
  if (!record || !sound) return;
  if (record->sound != sound) {
    // Voices of the sound before may still read it until they are stopped.
    if (record->sound) {
      Stop(path);
      // Retired under next_seq_, the number the Stop just above took, so the old sound lives until
      // that stop is applied.
      Retire(next_seq_, std::const_pointer_cast<DecodedSound>(record->sound));
    }
    record->sound = sound;
  }
  MixCommand c;
  c.op = MixCommand::Op::kPlay;
  c.path = path;
  c.loop = loop;
  c.from = from;
  c.to = to;
  // PCM voices read the decoded samples in place, while MIDI gets a fresh stream on each play,
  // starting at the current tempo.
  if (sound->form == DecodedSound::Form::kPcm) {
    c.pcm = &sound->pcm;
  } else {
    // Without a bank or a font the stream is null, and the mixer drops a play that has neither PCM
    // nor a stream.
    std::unique_ptr<StreamSource> stream = bank_ ? bank_->MakeStream(sound->midi, Rate(), tempo_, loop) : nullptr;
    c.stream = stream.get();
    if (stream) streams_.push_back(std::move(stream));
  }
  const uint64_t seq = Send(c);
  path->play_sent = seq;
  // The mixer stops the other paths of an exclusive kind when this play is applied, so those paths
  // are marked stopped under the same number.
  if (Exclusive(path->kind)) {
    for (PathRecord& r : paths_)
      if (r.path->kind == path->kind && r.path.get() != path) r.path->stop_sent = seq;
  }
}

uint64_t SoundEngine::SendOn(MixCommand::Op op, SoundPath* path, int32_t number, int64_t from) {
  MixCommand c;
  c.op = op;
  c.path = path;
  c.number = number;
  c.from = from;
  return Send(c);
}

void SoundEngine::Stop(SoundPath* path) { path->stop_sent = SendOn(MixCommand::Op::kStop, path); }
void SoundEngine::StopAll() { stop_all_sent_ = SendOn(MixCommand::Op::kStopAll, nullptr); }
void SoundEngine::Pause(SoundPath* path) { SendOn(MixCommand::Op::kPause, path); }
void SoundEngine::Resume(SoundPath* path) { SendOn(MixCommand::Op::kResume, path); }
void SoundEngine::Seek(SoundPath* path, int64_t frame) { SendOn(MixCommand::Op::kSeek, path, 0, frame); }

bool SoundEngine::Playing(const SoundPath* path) const {
  const uint64_t applied = mixer_.Applied();
  // Device paths ignore stop-all, as the mixer does.
  const uint64_t stop = std::max(path->stop_sent, path->kind == PathKind::kDevice ? 0 : stop_all_sent_);
  // Example: with play sent as 10 and applied 8, this reads true at once; with stop sent as 12 and
  // applied 11 it reads false; once all are applied, the voice count decides.
  if (path->play_sent > applied && path->play_sent > stop) return true;
  if (stop > applied) return false;
  return path->voices.load(std::memory_order_acquire) > 0;
}

int64_t SoundEngine::Position(const SoundPath* path) const { return path->position.load(std::memory_order_acquire); }

void SoundEngine::SetVolume(SoundPath* path, int32_t millibels, int32_t fade_millis) {
  // Fade time becomes frames: 500 ms at 44100 Hz is 22050 frames.
  SendOn(MixCommand::Op::kVolume, path, millibels, fade_millis > 0 ? int64_t(fade_millis) * Rate() / 1000 : 0);
}
void SoundEngine::SetPan(SoundPath* path, int32_t millibels) { SendOn(MixCommand::Op::kPan, path, millibels); }
void SoundEngine::SetMaster(int32_t millibels) { SendOn(MixCommand::Op::kMaster, nullptr, millibels); }

void SoundEngine::SetTempo(double tempo) {
  // Kept here so that MIDI streams made later also start at this tempo.
  tempo_ = tempo;
  MixCommand c;
  c.op = MixCommand::Op::kTempo;
  c.values[0] = float(tempo);
  Send(c);
}

void SoundEngine::SetEffects(SoundPath* path, int32_t flags) {
  PathRecord* record = Find(path);
  if (!record) return;
  std::unique_ptr<EffectChain> chain;
  // Flags of 0, or flags that build no effect, leave the path with no chain.
  if (flags != 0) {
    chain = std::make_unique<EffectChain>(flags, Rate());
    if (chain->Empty()) chain.reset();
  }
  MixCommand c;
  c.op = MixCommand::Op::kEffects;
  c.path = path;
  c.chain = chain.get();
  const uint64_t seq = Send(c);
  // The old chain stays alive until the mixer has switched to the new one.
  Retire(seq, std::shared_ptr<EffectChain>(std::move(record->chain)));
  record->chain = std::move(chain);
}

bool SoundEngine::SetEffectParameters(SoundPath* path, int32_t flag, std::span<const float> values) {
  PathRecord* record = Find(path);
  if (!record || !record->chain) return false;
  const std::vector<int32_t>& kinds = record->chain->Kinds();
  // Parameters for an effect that is not in the chain are refused.
  if (std::find(kinds.begin(), kinds.end(), flag) == kinds.end()) return false;
  MixCommand c;
  c.op = MixCommand::Op::kEffectParameters;
  c.path = path;
  c.number = flag;
  // Values beyond the command's 12 slots are dropped.
  std::copy_n(values.begin(), std::min(values.size(), std::size(c.values)), c.values);
  Send(c);
  return true;
}

void SoundEngine::SetSpatial(SoundPath* path, const Spatial3D& spatial) {
  MixCommand c;
  c.op = MixCommand::Op::kSpatial;
  c.path = path;
  c.spatial = spatial;
  Send(c);
}

}  // namespace qv
