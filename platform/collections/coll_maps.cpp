/*
 * Registers the run-time classes of the named maps and serialises the text-to-text map.
 */
#include "platform/collections/coll_maps.h"

#include "platform/files/archive.h"

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToOb, CObject)

void CMapStringToString::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        CString key, value;
        for (POSITION pos = GetStartPosition(); pos;) {
            GetNextAssoc(pos, key, value);
            ar << key << value;
        }
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    // Each new key goes to the front of its chain, so two keys saved as B, A are walked as A, B
    // after loading into an empty map of equal bucket count.
    for (DWORD_PTR i = 0; i < count; ++i) {
        CString key, value;
        ar >> key;
        ar >> value;
        (*this)[key.GetString()] = value;
    }
}
