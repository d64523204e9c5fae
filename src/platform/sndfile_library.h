#pragma once
// The sound-file reader's functions, from its library loaded the first time a sound needs it.
#include <sndfile.h>

#include "platform/lazy_library.h"

namespace qv {

#define QV_SNDFILE_FUNCTIONS(X) X(sf_open_virtual) X(sf_readf_short) X(sf_close)

struct SndfileFunctions {
  QV_SNDFILE_FUNCTIONS(QV_LIBRARY_FIELD)
};

// Null when the library or one of its functions is missing.
const SndfileFunctions* LoadSndfile();

}  // namespace qv
