// Raw memory from the C run-time heap. A failed allocation raises the out-of-memory
// exception, so no caller ever has to test for a null block; a size of 0 gives null.
#pragma once

#include <cstddef>

void* AllocOrThrow(std::size_t size);
void* AllocZeroedOrThrow(std::size_t size);
// Size 0 frees the block and gives null; on failure the old block stays allocated and
// unchanged before the exception leaves.
void* ReallocOrThrow(void* block, std::size_t size);
// count bytes of source into a new block of size bytes, or size bytes when count is -1.
void* AllocCopyOrThrow(const void* source, std::size_t size, long long count);
