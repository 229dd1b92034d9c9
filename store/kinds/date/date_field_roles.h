// The date kind's sort key, match condition and Find + Replace rule, and the
// editors of the last two in the Field Match and Field Replace dialogs.
#pragma once

#include "controls/date_button.h"
#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_sort_key.h"
#include "values/dates/date_value.h"

class CDateSortKey : public CFieldSortKey {
    DECLARE_DYNCREATE(CDateSortKey)
public:
    explicit CDateSortKey(int fieldId = 0) : CFieldSortKey(fieldId) { }
    CFieldSortKey* Clone() const override { return new CDateSortKey(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // The base record, then marker 0x91 and version 0.
    void Serialize(CArchive& ar) override;
};

class CDateMatch : public CFieldMatch {
    DECLARE_DYNCREATE(CDateMatch)
public:
    explicit CDateMatch(int fieldId = 0) : CFieldMatch(fieldId) { }
    CFieldMatch* Clone() const override { return new CDateMatch(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    // Bounds that reach out to the whole year or month a partial date stands for, so that
    // no date the condition accepts lies outside them.
    BOOL GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const override;
    CString GetText(CRecordRegister* reg) const override;
    CFieldMatchEditor* CreateEditor(CRecordRegister* reg) override;
    // The base record, then marker 0x92, version 1 (0 and 1 read), the operator byte and
    // the date (version 1 in the date archive form, version 0 as year, month and day).
    void Serialize(CArchive& ar) override;

    int m_nOperator = 0;
    DateValue m_date;
};

class CDateReplace : public CFieldReplace {
    DECLARE_DYNAMIC(CDateReplace)
public:
    // Mode "No Value", no clearing, "equal to", both dates today.
    explicit CDateReplace(int fieldId = 0);
    CFieldReplace* Clone() const override { return new CDateReplace(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    CFieldReplaceEditor* CreateEditor(CRecordRegister* reg, int fieldId) override;
    BOOL ApplyToValue(CFieldValue& value, StateChange& state) const override;

    int m_nOperator = 0;
    DateValue m_condition;
    DateValue m_replacement;
};

class CDateMatchEditor : public CFieldMatchEditor {
public:
    explicit CDateMatchEditor(CRecordRegister* reg);
    void LoadMatch(const CFieldMatch& match) override;
    void SaveMatch(CFieldMatch& match) const override;
    void DoDataExchange(CDataExchange* pDX, BOOL validate) override;
    void OnDestroy(CDialog* dialog) override;
    UINT GetTemplateId() const override { return 453; }

    CDateMatch m_working;
    CDateBrowseButton m_button;
};

class CDateReplaceEditor : public CFieldReplaceEditor {
public:
    CDateReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId);
    void LoadReplace(const CFieldReplace& replace) override;
    void SaveReplace(CFieldReplace& replace) const override;
    void EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls) override;
    void DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement) override;
    void OnDestroy(CDialog* dialog) override;
    UINT GetTemplateId() const override { return 454; }

    CDateReplace m_working;
    CDateBrowseButton m_conditionButton;
    CDateBrowseButton m_replacementButton;
};
