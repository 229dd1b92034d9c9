// The currency kind's sort key, match condition and Find + Replace rule, and the
// editors of the last two in the Field Match and Field Replace dialogs.
#pragma once

#include "controls/calculator_button.h"
#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_sort_key.h"
#include "values/numbers/currency_value.h"

class CCurrencySortKey : public CFieldSortKey {
    DECLARE_DYNCREATE(CCurrencySortKey)
public:
    explicit CCurrencySortKey(int fieldId = 0) : CFieldSortKey(fieldId) { }
    CFieldSortKey* Clone() const override { return new CCurrencySortKey(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // The base record, then marker 0x93 and version 0.
    void Serialize(CArchive& ar) override;
};

class CCurrencyMatch : public CFieldMatch {
    DECLARE_DYNCREATE(CCurrencyMatch)
public:
    explicit CCurrencyMatch(int fieldId = 0) : CFieldMatch(fieldId) { }
    CFieldMatch* Clone() const override { return new CCurrencyMatch(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    BOOL GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const override;
    CString GetText(CRecordRegister* reg) const override;
    CFieldMatchEditor* CreateEditor(CRecordRegister* reg) override;
    // The base record, then marker 0x94, version 1 (0 and 1 read), the operator byte and the
    // amount (version 1 in the currency archive form, version 0 as a packed amount).
    void Serialize(CArchive& ar) override;

    int m_nOperator = 0;
    CurrencyValue m_amount;
};

class CCurrencyReplace : public CFieldReplace {
    DECLARE_DYNAMIC(CCurrencyReplace)
public:
    // Mode "No Value", no clearing, "equal to", both amounts 0 given.
    explicit CCurrencyReplace(int fieldId = 0);
    CFieldReplace* Clone() const override { return new CCurrencyReplace(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    CFieldReplaceEditor* CreateEditor(CRecordRegister* reg, int fieldId) override;
    BOOL ApplyToValue(CFieldValue& value, StateChange& state) const override;

    int m_nOperator = 0;
    CurrencyValue m_condition;
    CurrencyValue m_replacement;
};

class CCurrencyMatchEditor : public CFieldMatchEditor {
public:
    explicit CCurrencyMatchEditor(CRecordRegister* reg);
    void LoadMatch(const CFieldMatch& match) override;
    void SaveMatch(CFieldMatch& match) const override;
    void DoDataExchange(CDataExchange* pDX, BOOL validate) override;
    void OnDestroy(CDialog* dialog) override;
    UINT GetTemplateId() const override { return 449; }

    CCurrencyMatch m_working;
    CCalculatorButton m_button;
};

class CCurrencyReplaceEditor : public CFieldReplaceEditor {
public:
    CCurrencyReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId);
    void LoadReplace(const CFieldReplace& replace) override;
    void SaveReplace(CFieldReplace& replace) const override;
    void EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls) override;
    void DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement) override;
    void OnDestroy(CDialog* dialog) override;
    UINT GetTemplateId() const override { return 450; }

    CCurrencyReplace m_working;
    CCalculatorButton m_conditionButton;
    CCalculatorButton m_replacementButton;
};
