#include "platform/process_priority.h"

#include <sys/resource.h>

namespace qv {

// Maps levels -3 to 3 to nice values 19 down to -15. For example, level 2 gives -10, and an
// unknown level such as 7 gives 0.
int NiceValueOf(int level) {
  switch (level) {
    case -3: return 19;
    case -2: return 10;
    case -1: return 5;
    case 1: return -5;
    case 2: return -10;
    case 3: return -15;
    default: return 0;
  }
}

void ApplyProcessPriority(int level) { setpriority(PRIO_PROCESS, 0, NiceValueOf(level)); }

}  // namespace qv
