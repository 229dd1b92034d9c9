// Where menus and accelerator tables find their stored bytes: the program's resources.
#include "platform/resources/resources.h"

#include <cstddef>

namespace {
// Leaves data null and size 0 when the resource is not found. On success data points at the locked
// resource itself, so callers get no copy and have nothing to free.
bool Find(LPCSTR name, LPCSTR type, const void*& data, std::size_t& size)
{
    data = nullptr, size = 0;
    HRSRC res = FindResource(nullptr, name, type);
    if (!res)
        return false;
    HGLOBAL global = LoadResource(nullptr, res);
    data = global ? LockResource(global) : nullptr;
    size = SizeofResource(nullptr, res);
    // Success depends on the pointer alone; size is passed on as reported for the reader to check.
    return data != nullptr;
}
} // namespace

bool VlLoadMenuResourceBytes(LPCSTR name, const void*& data, std::size_t& size)
{
    return Find(name, RT_MENU, data, size);
}

bool VlLoadAcceleratorResourceBytes(LPCSTR name, const void*& data, std::size_t& size)
{
    return Find(name, RT_ACCELERATOR, data, size);
}
