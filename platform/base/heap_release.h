// Memory the program has freed, handed back to the system: the C library keeps freed
// blocks for reuse and gives little of it back by itself, so after a large release the
// program asks it to return what is free. And the resident memory of the process, for
// the checks and benchmarks that watch it.
#pragma once

#include <cstddef>

// Returns the free memory of the C library's heap to the system (the pages stay
// mapped and read as zero when taken again).
void VlReturnFreeHeapToSystem();
// The process's resident memory in bytes; 0 when it cannot be read.
std::size_t VlResidentMemoryBytes();
