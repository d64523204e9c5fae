#pragma once
// Starting and stopping a game's sound system, preparing its sounds, and the sound,
// CD and media-command functions of the scripts.
#include <cstdint>

namespace qv {

struct Game;
class FunctionRegistry;

// The "Preparing sounds" step of start-up: the sound device, the master volume at 1 and
// every sound marked for preloading. Without a sound device it says so once and goes on.
bool PrepareSounds(Game& game);
// Stops the device, closes the --audio-out file and removes the sounds' temporary files.
void ShutdownSounds(Game& game);
// The sample of a sound resource, prepared on first use; -1 when it has none.
int32_t SoundSample(Game& game, int32_t sound);
// Frees a sound's sample (it is prepared again on its next use).
void DiscardSoundSample(Game& game, int32_t sound);
void RegisterAudioFunctions(FunctionRegistry& registry);

}  // namespace qv
