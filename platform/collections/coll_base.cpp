#include "platform/collections/coll_base.h"

#include "platform/base/exceptions.h"

void VlCollThrowInvalidArg() { AfxThrowInvalidArgException(); }

void VlCollThrowMemory() { AfxThrowMemoryException(); }
