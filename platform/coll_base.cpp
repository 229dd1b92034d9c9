/*
 * Turns container failures into the framework's invalid-argument and memory exceptions.
 */
#include "platform/coll_base.h"

#include "platform/exceptions.h"

void VlCollThrowInvalidArg() { AfxThrowInvalidArgException(); }

void VlCollThrowMemory() { AfxThrowMemoryException(); }
