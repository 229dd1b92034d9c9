// The three levels of named-item lists. Document lists belong to a database (they are
// saved in its body) and record-type lists to a register (saved with it); a change made
// through either marks the owning database modified. Standard lists are the document
// lists of the main database that come with built-in contents.
#pragma once

#include "lists/items/named_item_list.h"

class CRecordRegister;
class CRegisterSet;

// Marks modified the database a list's steps were given as their context: the database
// document itself, or a register of it.
void MarkListOwnerModified(CObject* context);

class CDocItemList : public CNamedItemList {
    DECLARE_DYNAMIC(CDocItemList)
public:
    explicit CDocItemList(UINT hashSize = 103);
    ~CDocItemList() override;

    // A change through the list's steps marks the document modified: the context given,
    // or the owner when there is none.
    void OnListChanged(CObject* context) override;

    // Set by the document that adds the list.
    CRegisterSet* m_pOwner = nullptr;
};

class CStandardItemList : public CDocItemList {
    DECLARE_DYNAMIC(CStandardItemList)
public:
    CStandardItemList();
    ~CStandardItemList() override;

    DWORD m_dwFlags = 0;
};

class CRecordTypeItemList : public CNamedItemList {
    DECLARE_DYNAMIC(CRecordTypeItemList)
public:
    explicit CRecordTypeItemList(UINT hashSize = 103);
    ~CRecordTypeItemList() override;

    // A change marks the document of the register given as the context (or of the
    // owner) modified.
    void OnListChanged(CObject* context) override;

    CRecordRegister* m_pOwner = nullptr;
};
