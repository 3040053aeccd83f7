#pragma once

namespace platform {

enum class PriorityClass { Idle, Normal, High, Realtime };

// Sets the priority of the own process; a refusal of the system is ignored.
void setProcessPriority(PriorityClass priority);

} // namespace platform
