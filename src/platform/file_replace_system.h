#pragma once

namespace melovia::platform {

// Makes the core's safe replace create, flush and hand over files with the system's own
// calls (exclusive create, fsync or FlushFileBuffers, owner and group). Call once at start.
void installFileReplaceSystem();

} // namespace melovia::platform
