#include "runner/version.h"

namespace qv {

const char* VersionString() { return "0.1.0"; }

}  // namespace qv
