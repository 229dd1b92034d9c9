// The flag kind's sort key, match condition and Find + Replace rule, and the
// editors of the last two in the Field Match and Field Replace dialogs.
#pragma once

#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_sort_key.h"

// Ascending, 0 before 1.
class CFlagSortKey : public CFieldSortKey {
    // Run-time creation through this macro needs a constructor without arguments, which the
    // default fieldId of 0 below supplies.
    DECLARE_DYNCREATE(CFlagSortKey)
public:
    explicit CFlagSortKey(int fieldId = 0) : CFieldSortKey(fieldId) { }
    // Each call makes a new object through the copy constructor, so a member added to this class
    // is copied without a change here.
    CFieldSortKey* Clone() const override { return new CFlagSortKey(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Serialize(CArchive& ar) override;
};

// Final because CFlagFieldValue::Matches compares the runtime class with this one exactly before
// its static cast; a condition of a derived class would match no value there.
class CFlagMatch final : public CFieldMatch {
    DECLARE_DYNCREATE(CFlagMatch)
public:
    explicit CFlagMatch(int fieldId = 0) : CFieldMatch(fieldId) { }
    CFieldMatch* Clone() const override { return new CFlagMatch(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    BOOL GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const override;
    // The field's word for the value; "Don't Care" for the 2 of older files.
    CString GetText(CRecordRegister* reg) const override;
    CFieldMatchEditor* CreateEditor(CRecordRegister* reg) override;
    // A value above 2 read from a file is damage.
    void Serialize(CArchive& ar) override;

    // CFlagFieldValue::Matches compares this whole number with a flag reduced to 0 or 1, so a 2
    // that reaches that comparison equals neither.
    int m_nValue = 0;
};

// Unlike the sort key and the condition, this class can be tested for its type but not created
// from it, and it overrides no Serialize.
class CFlagReplace : public CFieldReplace {
    DECLARE_DYNAMIC(CFlagReplace)
public:
    // A new rule starts in the no-value mode; CFlagFieldValue::CreateReplace calls SetFromValue
    // straight afterwards to fit it to a value.
    explicit CFlagReplace(int fieldId = 0) : CFieldReplace(fieldId, kModeNoValue, 0) { }
    CFieldReplace* Clone() const override { return new CFlagReplace(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    CFieldReplaceEditor* CreateEditor(CRecordRegister* reg, int fieldId) override;
    BOOL ApplyToValue(CFieldValue& value, StateChange& state) const override;

    int m_nCondition = 0;
    int m_nReplacement = 0;
};

class CFlagMatchEditor : public CFieldMatchEditor {
public:
    CFlagMatchEditor(CRecordRegister* reg);
    void LoadMatch(const CFieldMatch& match) override;
    void SaveMatch(CFieldMatch& match) const override;
    BOOL OnInitDialog(CDialog* dialog) override;
    void DoDataExchange(CDataExchange* pDX, BOOL validate) override;
    UINT GetTemplateId() const override { return 413; }

    // Held by value, so the editor has a condition of its own beside the ones LoadMatch and
    // SaveMatch are handed.
    CFlagMatch m_working;
};

class CFlagReplaceEditor : public CFieldReplaceEditor {
public:
    CFlagReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId);
    void LoadReplace(const CFieldReplace& replace) override;
    void SaveReplace(CFieldReplace& replace) const override;
    BOOL OnInitDialog(CDialog* dialog) override;
    // The condition and the replacement are switched separately, just as DoDataExchange validates
    // them separately.
    void EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls) override;
    void DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement) override;
    UINT GetTemplateId() const override { return 414; }

    CFlagReplace m_working;
};
