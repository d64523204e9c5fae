/*
 * Binds each function named in QV_SNDFILE_FUNCTIONS from the sound-file library through the shared
 * lazy loader.
 */
#include "platform/sndfile_library.h"

namespace qv {

const SndfileFunctions* LoadSndfile() {
  return LoadLibraryFunctions<SndfileFunctions>(
      QV_SONAME_SNDFILE,
      [](LazyLibrary& library, SndfileFunctions& functions) { return true QV_SNDFILE_FUNCTIONS(QV_LIBRARY_BIND); });
}

}  // namespace qv
