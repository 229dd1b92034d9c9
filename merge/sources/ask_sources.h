// The data sources that ask the user when a merge form is output: each adds one question to
// the form's prompt dialog and turns the answer into the merge field's flag or text. Each
// has a default answer and may remember the last answer.
#pragma once

#include "merge/merge_source.h"
#include "platform/collections/containers.h"

// The shared part of the six: the question's texts and the run of one output.
class CAskDataSource : public CMergeDataSourceBase {
    DECLARE_DYNAMIC(CAskDataSource)
public:
    CAskDataSource();

    BOOL AddPrompts(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD fieldReference,
                    CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id, int& flag,
                    CString& text) override;
    BOOL ReadAnswers(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD fieldReference,
                     CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id, int& flag,
                     CString& text) override;
    BOOL GetValue(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD fieldReference, DWORD outputFlags,
                  const char* formKey, const char* id, int& flag, CString& text) override;

    // What each class adds to the shared steps. The answer is held in the class's own
    // kind between the steps.
    struct Context {
        CMergeOutputBox* box;
        CRecordRegister* reg;
        DWORD record;
        DWORD outputFlags;
        const char* formKey;
        const char* id;
    };
    // Prepares the default answer, replaced by the remembered one when there is one.
    virtual void LoadDefaultAnswer(const Context& c, BOOL forValue) = 0;
    // Adds the question with the answer as its default; the index it got.
    virtual int AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                            const CString& group) = 0;
    // Reads the answer of the question at m_nPromptIndex.
    virtual void ReadAnswer(const CPromptList& prompts) = 0;
    // Stores the answer under the class's word; FALSE when the key cannot be made yet.
    virtual BOOL StoreAnswer(const Context& c) = 0;
    // Writes the answer as the field's result.
    virtual void WriteResult(int& flag, CString& text) const = 0;
};

// "Ask-Flag": a yes/no question, required by default.
class CBoolFromAskSource : public CAskDataSource {
    DECLARE_DYNAMIC(CBoolFromAskSource)
public:
    static constexpr DWORD kRadioButtons = 0x10000;
    static constexpr DWORD kLeftText = 0x20000;
    static constexpr DWORD kRadioRow = 0x40000;

    CBoolFromAskSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void SetDefaults();
    void CopyFrom(const CBoolFromAskSource& other);
    BOOL IsEqual(const CBoolFromAskSource& other) const;

    void LoadDefaultAnswer(const Context& c, BOOL forValue) override;
    int AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                    const CString& group) override;
    void ReadAnswer(const CPromptList& prompts) override;
    BOOL StoreAnswer(const Context& c) override;
    void WriteResult(int& flag, CString& text) const override;

    int m_nDefaultAnswer = 0;
    CString m_strFalseText;
    CString m_strTrueText;
    CString m_strNotGivenText;
    DWORD m_nOptions = kLeftText;

    int m_nAnswer = 0;
};

// "Ask-Currency": an amount, printed by two currency patterns.
class CTextFromAskCurrencySource : public CAskDataSource {
    DECLARE_DYNAMIC(CTextFromAskCurrencySource)
public:
    static constexpr DWORD kAllowPositive = 0x1000;
    static constexpr DWORD kAllowNegative = 0x2000;
    static constexpr DWORD kShowIfZero = 0x4000;

    CTextFromAskCurrencySource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void SetDefaults();
    void CopyFrom(const CTextFromAskCurrencySource& other);
    BOOL IsEqual(const CTextFromAskCurrencySource& other) const;

    void LoadDefaultAnswer(const Context& c, BOOL forValue) override;
    int AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                    const CString& group) override;
    void ReadAnswer(const CPromptList& prompts) override;
    BOOL StoreAnswer(const Context& c) override;
    void WriteResult(int& flag, CString& text) const override;

    CurrencyValue m_DefaultAmount;
    CString m_strPositiveFormat;
    CString m_strNegativeFormat;
    DWORD m_nOptions = kAllowPositive | kShowIfZero;

    CurrencyValue m_answer;
};

// "Ask-Date": a date, printed by a date format.
class CTextFromAskDateSource : public CAskDataSource {
    DECLARE_DYNAMIC(CTextFromAskDateSource)
public:
    CTextFromAskDateSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void SetDefaults();
    void CopyFrom(const CTextFromAskDateSource& other);
    BOOL IsEqual(const CTextFromAskDateSource& other) const;

    void LoadDefaultAnswer(const Context& c, BOOL forValue) override;
    int AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                    const CString& group) override;
    void ReadAnswer(const CPromptList& prompts) override;
    BOOL StoreAnswer(const Context& c) override;
    void WriteResult(int& flag, CString& text) const override;

    DateValue m_DefaultDate;
    CString m_strDateFormat;

    DateValue m_answer;
};

// "Ask-Count": a whole number between limits, zero-padded to the minimum digits.
class CTextFromAskIntSource : public CAskDataSource {
    DECLARE_DYNAMIC(CTextFromAskIntSource)
public:
    CTextFromAskIntSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void SetDefaults();
    void CopyFrom(const CTextFromAskIntSource& other);
    BOOL IsEqual(const CTextFromAskIntSource& other) const;

    void LoadDefaultAnswer(const Context& c, BOOL forValue) override;
    int AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                    const CString& group) override;
    void ReadAnswer(const CPromptList& prompts) override;
    BOOL StoreAnswer(const Context& c) override;
    void WriteResult(int& flag, CString& text) const override;

    int m_nDefaultNumber = kMergeNoNumber;
    int m_nMinimum = kMergeLowestNumber;
    int m_nMaximum = kMergeHighestNumber;
    int m_nMinDigits = 0;

    int m_nAnswer = kMergeNoNumber;
};

// "Ask-Text" as one line: typed, or chosen from a selector list.
class CTextFromAskTextSource : public CAskDataSource {
    DECLARE_DYNAMIC(CTextFromAskTextSource)
public:
    static constexpr DWORD kNumeric = 0x1000;
    static constexpr DWORD kSelectorList = 0x2000;
    static constexpr DWORD kForceSelection = 0x4000;
    static constexpr DWORD kSortList = 0x8000;
    static constexpr DWORD kRadioButtons = 0x10000;
    static constexpr DWORD kRadioRow = 0x20000;
    // The most selector entries a settings string may bring.
    static constexpr int kMaxEntries = 10000;

    CTextFromAskTextSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void SetDefaults();
    void CopyFrom(const CTextFromAskTextSource& other);
    BOOL IsEqual(const CTextFromAskTextSource& other) const;

    void LoadDefaultAnswer(const Context& c, BOOL forValue) override;
    int AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                    const CString& group) override;
    void ReadAnswer(const CPromptList& prompts) override;
    BOOL StoreAnswer(const Context& c) override;
    void WriteResult(int& flag, CString& text) const override;

    // The items and values of the selector list: each entry trimmed, split at its first
    // ";" into item and value (both trimmed), or taken whole for both.
    void GetSelectorItems(CStringArray& items, CStringArray& values) const;

    CString m_strDefaultText;
    int m_nWidth = 20;
    int m_nMaxChars = 255;
    int m_nMinChars = 0;
    DWORD m_nOptions = 0;
    CStringArray m_Entries;

    CString m_strAnswer;
};

// "Ask-Text" as several lines.
class CTextMultiFromAskSource : public CAskDataSource {
    DECLARE_DYNAMIC(CTextMultiFromAskSource)
public:
    CTextMultiFromAskSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void SetDefaults();
    void CopyFrom(const CTextMultiFromAskSource& other);
    BOOL IsEqual(const CTextMultiFromAskSource& other) const;

    void LoadDefaultAnswer(const Context& c, BOOL forValue) override;
    int AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                    const CString& group) override;
    void ReadAnswer(const CPromptList& prompts) override;
    BOOL StoreAnswer(const Context& c) override;
    void WriteResult(int& flag, CString& text) const override;

    CString m_strDefaultText;
    int m_nWidth = 20;
    int m_nHeight = 2;
    int m_nMaxChars = 255;
    int m_nMaxLines = 20;

    CString m_strAnswer;
};
