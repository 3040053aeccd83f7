/*
 * Maps the four priority classes onto Unix nice values, from 19 for Idle down to -20 for Realtime.
 */
#include "ProcessPriority.h"

#include <sys/resource.h>

namespace platform {

void setProcessPriority(PriorityClass priority)
{
    int nice = 0;
    switch (priority) {
    case PriorityClass::Idle: nice = 19; break;
    case PriorityClass::Normal: nice = 0; break;
    case PriorityClass::High: nice = -10; break;
    case PriorityClass::Realtime: nice = -20; break;
    }
    // Who 0 means the calling process.
    setpriority(PRIO_PROCESS, 0, nice);
}

} // namespace platform
