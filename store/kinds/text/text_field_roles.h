// The text kind's sort key, match condition and Find + Replace rule, and the
// editors of the last two in the Field Match and Field Replace dialogs.
#pragma once

#include "store/kinds/text/text_field_rules.h"
#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_sort_key.h"

class CTextSortKey : public CFieldSortKey {
    DECLARE_DYNCREATE(CTextSortKey)
public:
    explicit CTextSortKey(int fieldId = 0, DWORD flags = 0) : CFieldSortKey(fieldId), m_nFlags(flags) { }
    CFieldSortKey* Clone() const override { return new CTextSortKey(*this); }
    // Field id, direction and comparison flags.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // The direction and the suffix flag: an index of a text field serves exact and left
    // match ranges, never right match ones.
    BOOL HasSameOptions(const CFieldSortKey& other) const override;
    void Serialize(CArchive& ar) override;

    // How two texts order under this key, its direction applied; empty texts last in both
    // directions.
    int CompareTexts(const CString& a, const CString& b) const;

    // TEXT_KEY_PREFIX and TEXT_KEY_FROM_END.
    DWORD m_nFlags;

private:
    int ApplyKeyDirection(bool emptyA, bool emptyB, int ascendingResult) const;
};

class CTextMatch : public CFieldMatch {
    DECLARE_DYNCREATE(CTextMatch)
public:
    explicit CTextMatch(int fieldId = 0) : CFieldMatch(fieldId) { }
    CFieldMatch* Clone() const override { return new CTextMatch(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    // Exact and left or right match ignoring case narrow to a range; a case-sensitive
    // test, "match anywhere" and the other modes do not.
    BOOL GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const override;
    // "'Smith', left match, ignore case".
    CString GetText(CRecordRegister* reg) const override;
    CFieldMatchEditor* CreateEditor(CRecordRegister* reg) override;
    void Serialize(CArchive& ar) override;

    CString m_strPattern;
    DWORD m_nFlags = TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE;
};

class CTextReplace : public CFieldReplace {
    DECLARE_DYNAMIC(CTextReplace)
public:
    explicit CTextReplace(int fieldId = 0) : CFieldReplace(fieldId, kModeNoValue, 0) { }
    CFieldReplace* Clone() const override { return new CTextReplace(*this); }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void SetFromValue(const CFieldValue& value) override;
    CFieldReplaceEditor* CreateEditor(CRecordRegister* reg, int fieldId) override;
    BOOL ApplyToValue(CFieldValue& value, StateChange& state) const override;

    // Applies the rule to a value given its not-set flag and text: TRUE when the
    // text changed; state says what the not-set flag must become.
    BOOL Apply(BOOL notSet, CString& text, StateChange& state) const;

    TextReplaceRule GetRule() const;
    void SetRule(const TextReplaceRule& rule);

    DWORD m_nMatchFlags = TEXT_MATCH_IGNORE_CASE;
    CString m_strMatchText;
    int m_bReplacePart = 0;
    CString m_strReplacementText;
    int m_bAllOccurrences = 0;
    CString m_strOverwriteText;
};

class CTextMatchEditor : public CFieldMatchEditor {
public:
    explicit CTextMatchEditor(CRecordRegister* reg);
    void LoadMatch(const CFieldMatch& match) override;
    void SaveMatch(CFieldMatch& match) const override;
    void DoDataExchange(CDataExchange* pDX, BOOL validate) override;
    UINT GetTemplateId() const override { return 632; }

    CTextMatch m_working;
};

class CTextReplaceEditor : public CFieldReplaceEditor {
public:
    CTextReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId);
    void LoadReplace(const CFieldReplace& replace) override;
    void SaveReplace(CFieldReplace& replace) const override;
    void EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls) override;
    void DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement) override;
    UINT GetTemplateId() const override { return 633; }
    // A click that changes which controls apply has the dialog refresh them; never handled.
    BOOL OnWindowMessage(CDialog* dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    CTextReplace m_working;
    int m_nBusy = 0;
};
