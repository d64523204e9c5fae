/*
 * Binds each function named in QV_SOXR_FUNCTIONS from the resampler library through the shared
 * lazy loader.
 */
#include "platform/soxr_library.h"

namespace qv {

const SoxrFunctions* LoadSoxr() {
  return LoadLibraryFunctions<SoxrFunctions>(QV_SONAME_SOXR, [](LazyLibrary& library, SoxrFunctions& functions) {
    return true QV_SOXR_FUNCTIONS(QV_LIBRARY_BIND);
  });
}

}  // namespace qv
