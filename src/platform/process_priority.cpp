#include "platform/process_priority.h"

#include <sys/resource.h>

namespace qv {

void ApplyProcessPriority(int level) {
  if (level == 1) setpriority(PRIO_PROCESS, 0, -5);
  if (level == 2) setpriority(PRIO_PROCESS, 0, -10);
}

}  // namespace qv
