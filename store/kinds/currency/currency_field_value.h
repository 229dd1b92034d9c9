// A currency field's value: the packed amount and its given word.
#pragma once

#include "store/fields/field_value.h"
#include "values/numbers/currency_value.h"

class CCurrencyFieldValue : public CFieldValue {
public:
    explicit CCurrencyFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindCurrency; }
    CFieldValue* Clone() const override { return new CCurrencyFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    BOOL IsSet() const override { return !m_bNotSet && m_amount.given != 0; }
    DWORD GetValueWord() const override { return m_amount.packed; }
    // Not set when the given word is 0.
    void SetAmount(const CurrencyValue& amount)
    {
        m_amount = amount;
        m_bNotSet = amount.given == 0;
    }
    CurrencyValue m_amount;

    int Compare(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key, int variant) const override;
    BOOL Matches(CRecordRegister* reg, const CFieldMatch& match, int variant) const override;
    CFieldSortKey* CreateSortKey(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    CFieldMatch* CreateMatch(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    // Not set: "No Value"; set: "equal to" the amount, with its given flag.
    void AddMatchFor(CMatchArray& conditions, CRecordRegister* reg) const override;
    CFieldReplace* CreateReplace(int fieldId, CRecordRegister* reg, int spare) const override;
    CString GetText(CRecordRegister* reg) const override;
    // The list patterns' text, in the colour the pattern of the amount's sign names.
    void DrawCell(CRecordRegister* reg, CWnd* list, CDC* dc, const CRect& cell, int style, COLORREF text,
                  COLORREF background) const override;
    CString GetOutputText(CRecordRegister* reg) const override;
    int Import(CRecordRegister* reg, const char* text, const char* settings, CFieldObjectArray& values) const override;
    BOOL EditValue(CRecordRegister* reg, CWnd* parent) override;
    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;
    CString GetKeyText() const override;
    CString GetXmlTypeName(CString& attribute) const override;
    CString GetXmlValue(CRecord* record, CString& attribute) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
