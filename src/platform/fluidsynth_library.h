#pragma once
// The MIDI synthesizer's functions, from its library loaded the first time music needs it.
#include <fluidsynth.h>

#include "platform/lazy_library.h"

namespace qv {

#define QV_FLUIDSYNTH_FUNCTIONS(X)                                                                                  \
  X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setint)                  \
  X(fluid_settings_setstr) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)                           \
  X(fluid_synth_get_sfont_by_id) X(fluid_synth_add_sfont) X(fluid_synth_remove_sfont) X(fluid_synth_program_reset) \
  X(fluid_synth_write_float) X(fluid_synth_get_active_voice_count) X(new_fluid_player) X(delete_fluid_player)       \
  X(fluid_player_add_mem) X(fluid_player_set_loop) X(fluid_player_set_tempo) X(fluid_player_play)                   \
  X(fluid_player_get_status) X(fluid_player_get_current_tick) X(fluid_player_get_total_ticks)                       \
  X(fluid_set_log_function)

struct FluidSynthFunctions {
  QV_FLUIDSYNTH_FUNCTIONS(QV_LIBRARY_FIELD)
};

// Null when the library or one of its functions is missing.
const FluidSynthFunctions* LoadFluidSynth();

}  // namespace qv
