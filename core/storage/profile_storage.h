// Settings kept through the application object's profile beyond single values: long
// texts split over several entries, string lists and name-to-integer maps in one value,
// unsigned numbers as text, and the archive form of a name-to-text map with an optional
// value codec. Each operation works on the given application object, or on the current
// one (AfxGetApp) when none is given; without any, readers give their defaults and
// writers FALSE.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

class CArchive;
class CWinApp;

// Up to 80 characters: "<length>,b,<text>" ("0" for the empty text). Longer texts:
// "<length>,a,2000" with the text in pieces of 2000 under the entry "value" of the
// sections "<section>_<entry>_<i>".
CString GetProfileLongString(const char* section, const char* entry, const char* defaultValue,
                             CWinApp* app = nullptr);
BOOL WriteProfileLongString(const char* section, const char* entry, const char* value, CWinApp* app = nullptr);

// At most maxItems items are read (the first ones of a longer list).
void GetProfileStringList(const char* section, const char* entry, const CStringArray* defaultList,
                          CStringArray& list, int maxItems, CWinApp* app = nullptr);
BOOL WriteProfileStringList(const char* section, const char* entry, const CStringArray& list,
                            CWinApp* app = nullptr);

// "<count>,<name>=<value>,...": names may hold neither "," nor "=". A damaged value gives
// the default map (or an empty one), never a partial map.
void GetProfileIntMap(const char* section, const char* entry, const CMapStringToPtr* defaultMap,
                      CMapStringToPtr& map, CWinApp* app = nullptr);
BOOL WriteProfileIntMap(const char* section, const char* entry, const CMapStringToPtr& map,
                        CWinApp* app = nullptr);

UINT GetProfileUIntText(const char* section, const char* entry, UINT defaultValue, CWinApp* app = nullptr);
BOOL WriteProfileUIntText(const char* section, const char* entry, UINT value, CWinApp* app = nullptr);

// The map's archive form, each value passed through the encoder (storing) or the decoder
// (loading) when given. Loading adds to the pairs already in the map.
typedef CString (*StringMapValueCodec)(const char* value);
void SerializeStringMap(CMapStringToString& map, CArchive& ar, StringMapValueCodec encoder,
                        StringMapValueCodec decoder);

// Element-by-element copy; nothing when both are the same array.
void CopyStringArray(CStringArray& destination, const CStringArray& source);
// Replaces the destination's pairs by the source's; nothing when both are the same map.
CMapStringToPtr& CopyStringToPtrMap(CMapStringToPtr& destination, const CMapStringToPtr& source);

// The integer a name-to-integer map keeps in its pointer-sized slot.
inline int IntMapValue(void* slot) { return static_cast<int>(reinterpret_cast<std::intptr_t>(slot)); }
inline void* IntMapSlot(int value) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(value)); }
