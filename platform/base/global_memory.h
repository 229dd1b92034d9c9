// Global memory blocks: heap blocks reached through a handle that knows its size, locked
// to get at the bytes. The printer settings and the clipboard travel in them.
#pragma once

#include "platform/base/types.h"

#include <cstddef>

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Null when the memory cannot be had. A block of size 0 is a valid handle with no bytes.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The bytes, or null for a null or foreign handle and for a block of size 0.
void* GlobalLock(HGLOBAL block);
// FALSE when the block is no longer locked.
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Null on success, else the handle.
HGLOBAL GlobalFree(HGLOBAL block);
