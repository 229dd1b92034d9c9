// Memory the program has freed, handed back to the system: the C library keeps freed
// blocks for reuse and gives little of it back by itself, so after a large release the
// program asks it to return what is free. And the resident memory of the process, for
// the checks and benchmarks that watch it. And large working blocks taken straight from
// the system in large pages.
#pragma once

#include <cstddef>

// The C library heap's settings for the whole run, made once by the program's entry
// before its first window. The heap grows in one large step and that room is asked for in
// the system's large pages, where it offers them, until free memory is first returned: a
// start-up otherwise faults in every fresh 4 KB page of the heap one at a time, which on a
// virtual machine costs more than the work done in them. Blocks below 32 MB come from the
// heap, and it keeps up to 64 MB free at its end rather than returning and re-faulting it
// at every large free (the largest figures the library's own adaptive thresholds would
// reach). Calling it again does nothing. Returns whether the growing room is held in large
// pages.
bool VlSetUpProgramHeap();
// While held (a PDF document open), blocks up to 32 MB come from the heap and it keeps up
// to 64 MB free; when the last hold ends, the settings of the run come back and the free
// memory is returned to the system.
void VlHoldLargeHeapBlocks(bool hold);
// Returns the free memory of the C library's heap to the system (the pages stay
// mapped and read as zero when taken again). After VlSetUpProgramHeap the first return
// also ends the large pages of the heap's room: what was returned is taken again in small
// pages, as many as are touched, not a whole large page at the touch of one byte.
void VlReturnFreeHeapToSystem();
// The process's resident memory in bytes; 0 when it cannot be read.
std::size_t VlResidentMemoryBytes();

// A large working block (a sort's entries, a build's key store) of at least `bytes`
// bytes, zero when first read; null when the memory cannot be had. Blocks of 2 MB and
// more are mapped from the system, and given back to it when freed; their whole large
// pages are asked for in the system's large pages where it offers them (a fresh block is
// otherwise faulted in one small page at a time, and on a virtual machine that costs more
// than the work done on the block), the part after the last whole one in small pages.
// `VlFreeWorkBlock` takes the same size back.
void* VlAllocateWorkBlock(std::size_t bytes);
void VlFreeWorkBlock(void* block, std::size_t bytes);

// A block of `bytes` that reads as zero, taken from the system as fresh pages that cost
// nothing until first touched: for large working arrays of which a task uses a few
// scattered entries (a pedigree walk's marks by record). Null when the memory cannot be
// had. `VlFreeZeroedPages` takes the same size back.
void* VlAllocateZeroedPages(std::size_t bytes);
void VlFreeZeroedPages(void* block, std::size_t bytes);
