// The time kind's sort key, match condition and Find + Replace rule, and the
// editors of the last two in the Field Match and Field Replace dialogs.
#pragma once

#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_sort_key.h"

class CTimeSortKey : public CFieldSortKey {
    DECLARE_DYNCREATE(CTimeSortKey)
public:
    explicit CTimeSortKey(int fieldId = 0) : CFieldSortKey(fieldId) { }
    CFieldSortKey* Clone() const override { return new CTimeSortKey(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // The base record, then marker 0x9D and version 0.
    void Serialize(CArchive& ar) override;
};

class CTimeMatch : public CFieldMatch {
    DECLARE_DYNCREATE(CTimeMatch)
public:
    explicit CTimeMatch(int fieldId = 0) : CFieldMatch(fieldId) { }
    CFieldMatch* Clone() const override { return new CTimeMatch(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    BOOL GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const override;
    CString GetText(CRecordRegister* reg) const override;
    CFieldMatchEditor* CreateEditor(CRecordRegister* reg) override;
    // The base record, then marker 0x9E, version 0, the operator byte and the time word.
    void Serialize(CArchive& ar) override;

    int m_nOperator = 0;
    int m_nTime = -1;
};

class CTimeReplace : public CFieldReplace {
    DECLARE_DYNAMIC(CTimeReplace)
public:
    // Mode "No Value", no clearing, "equal to", both times now.
    explicit CTimeReplace(int fieldId = 0);
    CFieldReplace* Clone() const override { return new CTimeReplace(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    CFieldReplaceEditor* CreateEditor(CRecordRegister* reg, int fieldId) override;
    BOOL ApplyToValue(CFieldValue& value, StateChange& state) const override;

    int m_nOperator = 0;
    int m_nCondition = -1;
    int m_nNewTime = -1;
};

class CTimeMatchEditor : public CFieldMatchEditor {
public:
    explicit CTimeMatchEditor(CRecordRegister* reg);
    void LoadMatch(const CFieldMatch& match) override;
    void SaveMatch(CFieldMatch& match) const override;
    void DoDataExchange(CDataExchange* pDX, BOOL validate) override;
    UINT GetTemplateId() const override { return 648; }

    CTimeMatch m_working;
};

class CTimeReplaceEditor : public CFieldReplaceEditor {
public:
    CTimeReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId);
    void LoadReplace(const CFieldReplace& replace) override;
    void SaveReplace(CFieldReplace& replace) const override;
    void EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls) override;
    void DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement) override;
    UINT GetTemplateId() const override { return 649; }

    CTimeReplace m_working;
};
