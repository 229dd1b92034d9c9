/*
 * Passes a change in a named-item list on to the document that has to be saved. Each list's
 * OnListChanged prefers the context it is given and hands it to MarkListOwnerModified, which finds
 * the document by the object's run-time type; without a context the list's m_pOwner is marked
 * instead.
 */
#include "lists/items/doc_item_list.h"

#include "platform/docview/docview.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

IMPLEMENT_DYNAMIC(CDocItemList, CNamedItemList)
IMPLEMENT_DYNAMIC(CStandardItemList, CDocItemList)
IMPLEMENT_DYNAMIC(CRecordTypeItemList, CNamedItemList)

void MarkListOwnerModified(CObject* context)
{
    if (!context)
        return;
    // A register is not a document itself, so the flag goes to the document it belongs to; a
    // register without one marks nothing.
    if (auto* reg = dynamic_cast<CRecordRegister*>(context)) {
        if (reg->m_pDocument)
            reg->m_pDocument->SetModifiedFlag(TRUE);
        return;
    }
    if (auto* set = dynamic_cast<CRegisterSet*>(context)) {
        set->SetModifiedFlag(TRUE);
        return;
    }
    if (auto* doc = dynamic_cast<CDocument*>(context))
        doc->SetModifiedFlag(TRUE);
}

CDocItemList::CDocItemList(UINT hashSize) : CNamedItemList(hashSize)
{
}

CDocItemList::~CDocItemList() = default;

void CDocItemList::OnListChanged(CObject* context)
{
    if (context)
        MarkListOwnerModified(context);
    else if (m_pOwner)
        m_pOwner->SetModifiedFlag(TRUE);
}

CStandardItemList::CStandardItemList() : CDocItemList(103)
{
}

CStandardItemList::~CStandardItemList() = default;

CRecordTypeItemList::CRecordTypeItemList(UINT hashSize) : CNamedItemList(hashSize)
{
}

CRecordTypeItemList::~CRecordTypeItemList() = default;

void CRecordTypeItemList::OnListChanged(CObject* context)
{
    // A given context wins even when it leads to no document: the owner is not tried after it.
    if (context)
        MarkListOwnerModified(context);
    else if (m_pOwner && m_pOwner->m_pDocument)
        m_pOwner->m_pDocument->SetModifiedFlag(TRUE);
}
