/*
 * Loads the FluidSynth library named by QV_SONAME_FLUIDSYNTH through LoadLibraryFunctions, filling
 * FluidSynthFunctions with one bound pointer for each function in QV_FLUIDSYNTH_FUNCTIONS.
 */
#include "platform/fluidsynth_library.h"

namespace qv {

const FluidSynthFunctions* LoadFluidSynth() {
  return LoadLibraryFunctions<FluidSynthFunctions>(QV_SONAME_FLUIDSYNTH,
                                                   [](LazyLibrary& library, FluidSynthFunctions& functions) {
                                                     return true QV_FLUIDSYNTH_FUNCTIONS(QV_LIBRARY_BIND);
                                                   });
}

}  // namespace qv
