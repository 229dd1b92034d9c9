#include "contacts/contact_link.h"

IMPLEMENT_DYNCREATE(CContactLink, CRecordSelectorField)

void CContactLink::Init(CWnd* dialog, int controlId, CRecordRegister* reg, DWORD selectorFlags, DWORD newRecordValue,
                        DWORD entryFlags, const char* noneText, const char* indexKey, const char* secondIndexKey)
{
    CRecordSelectorField::Init(dialog, controlId, reg, selectorFlags, newRecordValue, entryFlags, noneText, indexKey,
                               secondIndexKey);
}

void CContactLink::AfterInit(CWnd* dialog, int controlId)
{
    CRecordSelectorField::AfterInit(dialog, controlId);
}
