#pragma once
// The resampler's functions, from its library (and the threading runtime it pulls in)
// loaded the first time a sound is resampled.
#include <soxr.h>

#include "platform/lazy_library.h"

namespace qv {

#define QV_SOXR_FUNCTIONS(X) X(soxr_io_spec) X(soxr_quality_spec) X(soxr_create) X(soxr_process) X(soxr_delete)

struct SoxrFunctions {
  QV_SOXR_FUNCTIONS(QV_LIBRARY_FIELD)
};

// Null when the library or one of its functions is missing (said once on standard error).
const SoxrFunctions* LoadSoxr();

}  // namespace qv
