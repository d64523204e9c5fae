// Sounds read, replaced, discarded and deleted while the game runs. A sound's sample goes
// with its old data, so nothing keeps playing a sound that is no longer there.
#include <filesystem>

#include "audio/audio_functions.h"
#include "audio/connect_audio.h"
#include "platform/host_files.h"
#include "resources/sound.h"
#include "runtime/game.h"
#include "runtime/game_file_names.h"
#include "runtime/resource_call.h"
#include "script/call_arguments.h"

namespace qv {

namespace {

constexpr auto kSounds = &GameData::sounds;

// The sound of the file named by argument `name`, or null when the file cannot be read.
std::unique_ptr<CSound> SoundFromFile(RuntimeCall& rc, int name, int32_t kind, bool preload) {
  std::optional<std::string> path = GameFilePath(rc.game, rc.call.args[name].Str(), FileUse::kRead);
  if (!path) return nullptr;
  std::optional<std::string> bytes = HostReadFile(*path);
  if (!bytes) return nullptr;
  auto sound = std::make_unique<CSound>();
  const std::filesystem::path file(*path);
  sound->file_type = file.extension().string();
  sound->file_name = file.filename().string();
  sound->data.assign(bytes->begin(), bytes->end());
  sound->has_data = true;
  sound->kind = kind;
  sound->preload = preload;
  return sound;
}

// Loaded sounds marked for preloading have their sample at once; the others on first use.
void PrepareIfPreloaded(Game& game, int32_t index) {
  const CSound* sound = game.data.sounds.Get(index);
  if (sound && sound->preload) SoundSample(game, index);
}

void GetKind(CallContext& c) {
  WithResource<kSounds>(c, [](RuntimeCall& rc, CSound& s) { rc.Return(s.kind); });
}
void GetPreload(CallContext& c) {
  WithResource<kSounds>(c, [](RuntimeCall& rc, CSound& s) { rc.Return(s.preload ? 1 : 0); });
}

void Discard(CallContext& c) {
  ChangeResource<kSounds>(c, [](RuntimeCall& rc, CSound&) { DiscardSoundSample(rc.game, rc.ClampedInt(0)); });
}
void Restore(CallContext& c) {
  ChangeResource<kSounds>(c, [](RuntimeCall& rc, CSound&) { SoundSample(rc.game, rc.ClampedInt(0)); });
}

void Add(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    std::unique_ptr<CSound> sound = SoundFromFile(rc, 0, rc.ClampedInt(1), rc.Truth(2));
    if (sound) PrepareIfPreloaded(rc.game, AddResource<kSounds>(rc, "sound", std::move(sound)));
  });
}

// The sound in slot `index` becomes `sound`; its old sample stops and goes.
void ReplaceSound(RuntimeCall& rc, int32_t index, std::unique_ptr<CSound> sound) {
  DiscardSoundSample(rc.game, index);
  Retire(rc.game, rc.game.data.sounds.Replace(index, std::move(sound)));
  PrepareIfPreloaded(rc.game, index);
}

void Replace(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const int32_t index = rc.ClampedInt(0);
    if (!rc.game.data.sounds.Exists(index))
      return ReportResourceError(rc, "Trying to replace non-existing sound.");
    std::unique_ptr<CSound> sound = SoundFromFile(rc, 1, rc.ClampedInt(2), rc.Truth(3));
    if (sound) ReplaceSound(rc, index, std::move(sound));
  });
}

// action_replace_sound(sound, filename): the sound keeps its kind and preloading.
void ReplaceAction(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const int32_t index = rc.ClampedInt(0);
    const CSound* old = rc.game.data.sounds.Get(index);
    if (!old) return ReportResourceError(rc, "Trying to replace non-existing sound.");
    std::unique_ptr<CSound> sound = SoundFromFile(rc, 1, old->kind, old->preload);
    if (sound) ReplaceSound(rc, index, std::move(sound));
  });
}

void Delete(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    DiscardSoundSample(rc.game, rc.ClampedInt(0));
    DeleteResource<kSounds>(rc, "Trying to delete non-existing sound.");
  });
}

constexpr FunctionSpec kSoundResourceFunctions[] = {
    {"sound_exists", 1, ResourceExists<kSounds>},
    {"sound_get_name", 1, ResourceName<kSounds>},
    {"sound_name", 1, ResourceName<kSounds>},
    {"sound_get_kind", 1, GetKind},
    {"sound_get_preload", 1, GetPreload},
    {"sound_discard", 1, Discard},
    {"sound_restore", 1, Restore},
    {"sound_add", 3, Add},
    {"sound_replace", 4, Replace},
    {"sound_delete", 1, Delete},
    {"action_replace_sound", 2, ReplaceAction},
};

}  // namespace

void RegisterSoundResourceFunctions(FunctionRegistry& registry) { registry.RegisterTable(kSoundResourceFunctions); }

}  // namespace qv
