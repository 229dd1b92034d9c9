#include "platform/coll_base.h"

#include <new>
#include <stdexcept>

void VlCollThrowInvalidArg() { throw std::out_of_range("container index or position out of range"); }

void VlCollThrowMemory() { throw std::bad_alloc(); }
