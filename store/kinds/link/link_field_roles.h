// The link kind's sort keys and match conditions: by a field of the linked records, and by
// the linked record number itself; and its Find + Replace rule.
#pragma once

#include "store/roles/field_match.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_sort_key.h"

class CSortKeyArray;

// Orders links by the linked records' values of one field under the secondary key, which
// the key owns. Records whose linked record has no value come after the others in both
// directions.
class CLinkSortKey : public CFieldSortKey {
    DECLARE_DYNCREATE(CLinkSortKey)
public:
    explicit CLinkSortKey(int fieldId = 0, CFieldSortKey* secondary = nullptr)
        : CFieldSortKey(fieldId), m_pSecondary(secondary)
    {
    }
    CLinkSortKey(const CLinkSortKey& other);
    CLinkSortKey& operator=(const CLinkSortKey&) = delete;
    ~CLinkSortKey() override;
    CFieldSortKey* Clone() const override { return new CLinkSortKey(*this); }
    // Field, direction and equal secondary keys.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // The same direction and secondary keys on the same field with the same options.
    BOOL HasSameOptions(const CFieldSortKey& other) const override;
    // The secondary key follows the link key's direction.
    void SetAscending(BOOL ascending) override;
    // The link kind's Field Comparison dialog: the direction and the field of the linked
    // records; on OK the key takes both.
    BOOL EditOptions(CRecordRegister* reg, CWnd* parent) override;
    // The frame, then the secondary key's element record (required).
    void Serialize(CArchive& ar) override;

    // Two linked records by their values of the secondary key's field.
    int CompareLinkedRecords(DWORD a, DWORD b, CRecordRegister* linked, int variant) const;
    void SetSecondary(CFieldSortKey* secondary);

    CFieldSortKey* m_pSecondary;
};

// Tests a field of the linked record by the condition it owns.
class CLinkMatch : public CFieldMatch {
    DECLARE_DYNCREATE(CLinkMatch)
public:
    explicit CLinkMatch(int fieldId = 0) : CFieldMatch(fieldId) { }
    CLinkMatch(const CLinkMatch& other);
    CLinkMatch& operator=(const CLinkMatch&) = delete;
    ~CLinkMatch() override;
    CFieldMatch* Clone() const override { return new CLinkMatch(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // Nothing: a condition a link meets exactly is a record-number condition.
    void SetFromValue(const CFieldValue& value) override;
    BOOL IsSpecificOn(const CFieldSortKey& key) const override;
    BOOL GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const override;
    // The condition's own text; the dialogs put the field's name before it.
    CString GetText(CRecordRegister* reg) const override;
    // The field of the linked records to test and that field's kind's controls.
    CFieldMatchEditor* CreateEditor(CRecordRegister* reg) override;
    void Serialize(CArchive& ar) override;

    // Holds a copy of the condition, in the specific mode.
    void SetCondition(const CFieldMatch& condition);
    BOOL MatchesLinkedRecord(DWORD record, CRecordRegister* linked, int variant) const;

    CFieldMatch* m_pCondition = nullptr;
};

// Orders links by the linked record number.
class CDynamicLinkSortKey : public CFieldSortKey {
    DECLARE_DYNCREATE(CDynamicLinkSortKey)
public:
    explicit CDynamicLinkSortKey(int fieldId = 0) : CFieldSortKey(fieldId) { }
    CFieldSortKey* Clone() const override { return new CDynamicLinkSortKey(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Serialize(CArchive& ar) override;
};

// A link to one record.
class CDynamicLinkMatch : public CFieldMatch {
    DECLARE_DYNCREATE(CDynamicLinkMatch)
public:
    explicit CDynamicLinkMatch(int fieldId = 0) : CFieldMatch(fieldId) { }
    CFieldMatch* Clone() const override { return new CDynamicLinkMatch(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    BOOL GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const override;
    CFieldMatchEditor* CreateEditor(CRecordRegister* reg) override;
    void Serialize(CArchive& ar) override;

    DWORD m_nRecord = 0x100000;
};

class CLinkReplace : public CFieldReplace {
    DECLARE_DYNAMIC(CLinkReplace)
public:
    explicit CLinkReplace(int fieldId = 0) : CFieldReplace(fieldId, kModeNoValue, 0) { }
    CFieldReplace* Clone() const override { return new CLinkReplace(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    // Two lists of the linked records: the record the links hold now and the one to put
    // there. The lists belong to the record lists above the store: their maker installs
    // the editor at start-up (SetLinkReplaceEditorMaker); none before.
    CFieldReplaceEditor* CreateEditor(CRecordRegister* reg, int fieldId) override;
    // A replace that leaves the link as it was answers FALSE.
    BOOL ApplyToValue(CFieldValue& value, StateChange& state) const override;

    DWORD m_nCondition = 0x100000;
    DWORD m_nReplacement = 0x100000;
};

// Makes the link kind's Find + Replace editor; allowsNoValue is FALSE for a required field.
using LinkReplaceEditorMaker = CFieldReplaceEditor* (*)(CRecordRegister* reg, int fieldId, BOOL allowsNoValue);
void SetLinkReplaceEditorMaker(LinkReplaceEditorMaker maker);

// Appends an ascending key on the link field ordered by the linked animals' names (field
// 15), the standard orders by father, mother or animal.
void AddLinkSortKey(CSortKeyArray& keys, int linkFieldId);
