// A link field's value: the number of the linked record, 0x100000 for none.
#pragma once

#include "store/fields/field_value.h"

class CLinkFieldValue : public CFieldValue {
public:
    explicit CLinkFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindLink; }
    CFieldValue* Clone() const override { return new CLinkFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    BOOL IsSet() const override { return !m_bNotSet && m_nRecord < 0x100000; }
    DWORD GetValueWord() const override { return m_nRecord; }
    // Not set for 0x100000 (no record).
    void SetLink(DWORD record)
    {
        m_nRecord = record;
        m_bNotSet = record >= 0x100000;
    }
    DWORD m_nRecord = 0x100000;

    // The linked record's display name; options are ignored.
    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;
    // The linked record's display name; empty when the link is not set or its register
    // cannot be found.
    CString GetText(CRecordRegister* reg) const override;
    // The register the field's links point into: the document's register of the link's
    // target type; null without a document.
    CRecordRegister* GetLinkedRegister(const CRecordRegister* reg) const;

    // Links that are not set come last in both directions; two links to the same record
    // are equal; a key on a field of the linked records orders by the linked records'
    // values, any other key by record number.
    int Compare(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key, int variant) const override;
    // The bound of a range on a field of the linked records is a value of that field.
    int CompareForIndex(const CFieldValue& bound, CRecordRegister* reg, const CFieldSortKey& key,
                        int variant) const override;
    // A condition on a field of the linked record tests that record; a record-number
    // condition the link itself.
    BOOL Matches(CRecordRegister* reg, const CFieldMatch& match, int variant) const override;
    // With dynamic, by record number; else by the linked type's reference field.
    CFieldSortKey* CreateSortKey(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    CFieldMatch* CreateMatch(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    // Not set: "No Value"; set: the condition on the linked record's number.
    void AddMatchFor(CMatchArray& conditions, CRecordRegister* reg) const override;
    CFieldReplace* CreateReplace(int fieldId, CRecordRegister* reg, int spare) const override;
    // Under a key on a field of the linked records, the linked record's text of that field.
    CString GetTextForKey(CRecordRegister* reg, const CFieldSortKey* key) const override;

    // Orders two links of the field by their linked records' values of another field (the
    // linked type's reference field, or the one the user chose): links that are not set
    // come last, then links whose record has no value in that field, in both directions;
    // two links to the same record are equal; the rest follow compareValues (which orders
    // two set values ascending) in the direction asked.
    using ValueOrder = int (*)(const CFieldValue& a, const CFieldValue& b);
    int CompareByLinkedField(const CLinkFieldValue& other, CRecordRegister* reg, int linkedFieldId, int variant,
                             BOOL ascending, ValueOrder compareValues) const;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
