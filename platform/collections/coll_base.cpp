/*
 * Raises the containers' shared exceptions and keeps one process-wide total of moved array
 * elements.
 */
#include "platform/collections/coll_base.h"

#include "platform/base/exceptions.h"

#include <atomic>

void VlCollThrowInvalidArg() { AfxThrowInvalidArgException(); }

void VlCollThrowMemory() { AfxThrowMemoryException(); }

namespace {
std::atomic<long long> g_arrayElementsMoved{0};
} // namespace

long long VlArrayElementsMoved() { return g_arrayElementsMoved.load(std::memory_order_relaxed); }

// Relaxed order is enough: additions stay atomic, and no other data is published through the
// total.
void VlCountArrayElementsMoved(int count) { g_arrayElementsMoved.fetch_add(count, std::memory_order_relaxed); }
