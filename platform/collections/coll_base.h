// What the arrays, lists and maps share: the POSITION handle used to walk lists and
// maps, the error paths every container takes on a bad index or a failed allocation,
// and the key hashing that fixes the order in which maps are walked.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// An opaque place in a list or a map; null means "no element" (the end of a walk).
typedef struct __POSITION* POSITION;

// A bad index, a bad count or a null position: the container is left as it was and the
// caller gets the invalid-argument exception instead of memory being overwritten.
[[noreturn]] void VlCollThrowInvalidArg();
// A size that cannot be represented or allocated.
[[noreturn]] void VlCollThrowMemory();

// The elements the arrays of this process have moved, all together since the start: into
// larger blocks as they grew, and along as elements were inserted or removed before them.
// It is the work the arrays cost beyond the elements themselves, which a caller can weigh
// against the elements it added: filling an array with the default step moves fewer than
// three for each.
long long VlArrayElementsMoved();
void VlCountArrayElementsMoved(int count);

// Hash of a text key: h = h * 33 + byte over the Windows-1252 bytes, unsigned 32-bit,
// starting at 0. Stored map files are written in bucket order, so this must not change.
inline UINT VlHashText(const char* text, std::size_t length)
{
    UINT h = 0;
    for (std::size_t i = 0; i < length; ++i)
        h = (h << 5) + h + static_cast<BYTE>(text[i]);
    return h;
}

// Key hashing used by CMap. Integers and pointers drop their low four bits (pointers are
// aligned, and small integer ids then share buckets in runs of 16); texts use VlHashText.
// A map of another key type specialises HashKey for its argument type.
template <typename ARG_KEY> inline UINT HashKey(ARG_KEY key)
{
    using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
    if constexpr (std::is_pointer_v<K>) {
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(key) >> 4);
    } else {
        static_assert(std::is_integral_v<K> || std::is_enum_v<K>, "HashKey needs a specialisation for this key type");
        // Keys of 32 bits or less hash as their 32-bit pattern, so -1 is 0x0FFFFFFF.
        if constexpr (sizeof(K) <= 4)
            return static_cast<std::uint32_t>(key) >> 4;
        else
            return static_cast<UINT>(static_cast<std::uint64_t>(key) >> 4);
    }
}
template <> inline UINT HashKey<const char*>(const char* key) { return key ? VlHashText(key, std::strlen(key)) : 0; }
template <> inline UINT HashKey<char*>(char* key) { return HashKey<const char*>(key); }
template <> inline UINT HashKey<const CString&>(const CString& key)
{
    return VlHashText(key.GetString(), static_cast<std::size_t>(key.GetLength()));
}
template <> inline UINT HashKey<CString>(CString key) { return HashKey<const CString&>(key); }

// Element equality used by CList::Find and CMap key lookup; exact, byte by byte for texts.
template <typename TYPE, typename ARG_TYPE> inline bool CompareElements(const TYPE* element, const ARG_TYPE* key)
{
    return *element == *key;
}
template <> inline bool CompareElements<CString, const char*>(const CString* element, const char* const* key)
{
    return element->Compare(*key ? *key : "") == 0;
}
