// Tells the layer's per-process state apart from what a forked child inherits.
// A child starts with no windows, no queue and no bus of its own; each module
// compares the epoch it was set up in with the current one and starts afresh.
#pragma once

#include <cstdint>

namespace platform::detail {

// Changes in a forked child (and never otherwise).
uint64_t ProcessEpoch();
// This process's id, kept up to date across fork.
uint32_t OwnPid();

}  // namespace platform::detail
