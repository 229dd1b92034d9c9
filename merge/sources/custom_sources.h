// The data sources that take a merge field's value from a custom text: a template evaluated
// for the record being output (or for an alternate record chosen at output time) that may
// name fields of the record, refer to other merge fields by "?" and their Id, and use the
// text functions. The flag source reads the text as yes or no through two word lists.
#pragma once

#include "merge/merge_source.h"

class CCustomDataSource : public CMergeDataSourceBase {
    DECLARE_DYNAMIC(CCustomDataSource)
public:
    CCustomDataSource();

    BOOL AddPrompts(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD fieldReference,
                    CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id, int& flag,
                    CString& text) override;
    BOOL ReadAnswers(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD fieldReference,
                     CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id, int& flag,
                     CString& text) override;
    BOOL GetValue(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD fieldReference, DWORD outputFlags,
                  const char* formKey, const char* id, int& flag, CString& text) override;

    // Evaluates the custom text for the record; FALSE, with nothing written, when a merge
    // field it refers to has no value yet.
    BOOL EvaluateCustomText(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD outputFlags,
                            const char* formKey, const char* id, int& flag, CString& text);
    // The class's use of the evaluated text: the text sources print it as it is.
    virtual void TakeEvaluatedText(const CString& evaluated, int&, CString& text) { text = evaluated; }

    CString m_strCustomText;

protected:
    // What the two text sources share: the custom text alone after the base, form "a".
    void SetTextDefaults();
    CString GetTextSettings() const;
    BOOL ReadTextSettings(const char* text);
};

class CBoolFromCustomSource : public CCustomDataSource {
    DECLARE_DYNAMIC(CBoolFromCustomSource)
public:
    CBoolFromCustomSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void TakeEvaluatedText(const CString& evaluated, int& flag, CString& text) override;
    void SetDefaults();
    void CopyFrom(const CBoolFromCustomSource& other);
    BOOL IsEqual(const CBoolFromCustomSource& other) const;

    CString m_strFalseWords;
    CString m_strTrueWords;
};

class CTextFromCustomSource : public CCustomDataSource {
    DECLARE_DYNAMIC(CTextFromCustomSource)
public:
    CTextFromCustomSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void SetDefaults() { SetTextDefaults(); }
    void CopyFrom(const CTextFromCustomSource& other)
    {
        CMergeDataSourceBase::CopyFrom(other);
        m_strCustomText = other.m_strCustomText;
    }
    BOOL IsEqual(const CTextFromCustomSource& other) const
    {
        return CMergeDataSourceBase::IsEqual(other) && m_strCustomText == other.m_strCustomText;
    }
};

class CTextMultiFromCustomSource : public CCustomDataSource {
    DECLARE_DYNAMIC(CTextMultiFromCustomSource)
public:
    CTextMultiFromCustomSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void SetDefaults() { SetTextDefaults(); }
    void CopyFrom(const CTextMultiFromCustomSource& other)
    {
        CMergeDataSourceBase::CopyFrom(other);
        m_strCustomText = other.m_strCustomText;
    }
    BOOL IsEqual(const CTextMultiFromCustomSource& other) const
    {
        return CMergeDataSourceBase::IsEqual(other) && m_strCustomText == other.m_strCustomText;
    }
};

// The flag a custom text means by the two word lists: 0 false, 1 true, -1 not given. A
// word in both lists is false; with one list empty, whatever is not in the other counts
// as the empty list's meaning.
int ReadCustomFlag(const char* text, const char* falseWords, const char* trueWords);
