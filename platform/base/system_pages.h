// Memory inside a block taken from the system (VlAllocateWorkBlock, VlAllocateZeroedPages)
// given back without giving up the block: the pages stay mapped and read as zero when
// touched again, and until then they cost the process nothing.
#pragma once

#include <cstddef>

// The system's page size in bytes.
std::size_t VlSystemPageBytes();
// Gives back the pages of [block, block + bytes); both ends must lie on the system's page
// boundaries. Answers false when the system refused (the memory then stays in use and
// keeps what it held).
bool VlDiscardPages(void* block, std::size_t bytes);
