// The integer kind's sort key, match condition and Find + Replace rule, and the
// editors of the last two in the Field Match and Field Replace dialogs.
#pragma once

#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_sort_key.h"

class CIntSortKey : public CFieldSortKey {
    DECLARE_DYNCREATE(CIntSortKey)
public:
    explicit CIntSortKey(int fieldId = 0) : CFieldSortKey(fieldId) { }
    CFieldSortKey* Clone() const override { return new CIntSortKey(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // The base record, then marker 0xA2 and version 0.
    void Serialize(CArchive& ar) override;
};

class CIntMatch : public CFieldMatch {
    DECLARE_DYNCREATE(CIntMatch)
public:
    explicit CIntMatch(int fieldId = 0) : CFieldMatch(fieldId) { }
    CFieldMatch* Clone() const override { return new CIntMatch(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    BOOL GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const override;
    CString GetText(CRecordRegister* reg) const override;
    CFieldMatchEditor* CreateEditor(CRecordRegister* reg) override;
    // The base record, then marker 0xA3, version 0, the operator byte and the operand (32
    // bits).
    void Serialize(CArchive& ar) override;

    int m_nOperator = 0;
    int m_nOperand = 0;
};

class CIntReplace : public CFieldReplace {
    DECLARE_DYNAMIC(CIntReplace)
public:
    explicit CIntReplace(int fieldId = 0) : CFieldReplace(fieldId, kModeNoValue, 0) { }
    CFieldReplace* Clone() const override { return new CIntReplace(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    CFieldReplaceEditor* CreateEditor(CRecordRegister* reg, int fieldId) override;
    // A replace that leaves the value as it was (the same number, or no number given to a
    // value without one) answers FALSE.
    BOOL ApplyToValue(CFieldValue& value, StateChange& state) const override;

    int m_nOperator = 0;
    int m_nOperand = 0;
    int m_nReplacement = 0;
};

class CIntMatchEditor : public CFieldMatchEditor {
public:
    explicit CIntMatchEditor(CRecordRegister* reg);
    void LoadMatch(const CFieldMatch& match) override;
    void SaveMatch(CFieldMatch& match) const override;
    BOOL OnInitDialog(CDialog* dialog) override;
    void DoDataExchange(CDataExchange* pDX, BOOL validate) override;
    UINT GetTemplateId() const override { return 551; }

    CIntMatch m_working;
};

class CIntReplaceEditor : public CFieldReplaceEditor {
public:
    CIntReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId);
    void LoadReplace(const CFieldReplace& replace) override;
    void SaveReplace(CFieldReplace& replace) const override;
    BOOL OnInitDialog(CDialog* dialog) override;
    void EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls) override;
    void DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement) override;
    UINT GetTemplateId() const override { return 552; }

    CIntReplace m_working;
};
