/*
 * Registers the run-time class information of the named lists and serialises the text list; the
 * count goes first because the loading loop has no other end mark.
 */
#include "platform/collections/coll_lists.h"

#include "platform/files/archive.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

void CStringList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (const CNode* node = m_pNodeHead; node; node = node->pNext)
            ar << node->data;
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        CString text;
        ar >> text;
        AddTail(text);
    }
}
