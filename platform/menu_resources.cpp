// Where menus and accelerator tables find their stored bytes. The program's resources
// are compiled in by the resource layer; until it offers its look-up, no menu resource
// is found and LoadMenu/LoadAccelerators answer FALSE/null.
#include "platform/types.h"

#include <cstddef>

bool VlLoadMenuResourceBytes(LPCSTR, const void*& data, std::size_t& size)
{
    data = nullptr, size = 0;
    return false;
}

bool VlLoadAcceleratorResourceBytes(LPCSTR, const void*& data, std::size_t& size)
{
    data = nullptr, size = 0;
    return false;
}
