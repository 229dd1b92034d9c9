// The frame that every merge data source and rendition plugs into: the settings-string
// interface, the rendition base with its reserved word, and the data-source base with the
// prompt, remember and alternate-record settings all sources share, together with the
// operations they share (references between merge fields, remembered answers, alternate
// records, format elements).
//
// The merge page box and its fields sit above this frame; the sources reach them only
// through CMergeOutputBox and CMergeReferencedField, which the box and the field fill.
#pragma once

#include "merge/merge_kinds.h"
#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"
#include "values/numbers/currency_value.h"

class CDC;
class CPromptList;
class CPropertyPage;
class CRecordRegister;
class CWnd;

// Output flags: one word handed from the form engine through the merge page box and the
// field down to the source operations.
constexpr DWORD kMergeOutAskQuestions = 0x1;   // questions are collected now (a prompt list is given)
constexpr DWORD kMergeOutAskRecords = 0x2;     // alternate-record questions are collected now
constexpr DWORD kMergeOutPreparing = 0x4;      // the preparation pass (AddPrompts)
constexpr DWORD kMergeOutAnswering = 0x8;      // the answer pass (ReadAnswers)
constexpr DWORD kMergeOutForReference = 0x10;  // the value is wanted for a reference ?Id
constexpr DWORD kMergeOutScreen = 0x20;        // the form is shown on screen
constexpr DWORD kMergeOutPrinter = 0x40;       // the form goes to a printer
constexpr DWORD kMergeOutRememberKey = 0x80;   // a remember key is being expanded

// The prompt and remember settings of a data source (m_nFlags).
constexpr DWORD kMergeRemember = 0x1;
constexpr DWORD kMergeShare = 0x2;
constexpr DWORD kMergeOptional = 0x4; // "Required" unticked
constexpr DWORD kMergeLabelAbove = 0x8;
constexpr DWORD kMergeNewColumn = 0x10;
constexpr DWORD kMergeNewRow = 0x20;
constexpr DWORD kMergeStartGroup = 0x40;
constexpr DWORD kMergeEndGroup = 0x80;
constexpr DWORD kMergeRememberBy = 0x100; // "Remember according to:"
constexpr DWORD kMergeAlternateRecord = 0x200;
constexpr DWORD kMergeWide = 0x400;
constexpr DWORD kMergeSeparator = 0x800;
constexpr DWORD kMergeGlobal = 0x1000;
constexpr DWORD kMergeYOffsetLabel = 0x2000;
constexpr DWORD kMergeHorzPlacement = 0x4000;
constexpr DWORD kMergeHorzInGroup = 0x8000;
constexpr DWORD kMergeNarrow = 0x10000;
// The answer is never remembered: whatever an answer store holds for the question is
// neither read nor replaced, even with "Remember" ticked (a card number, a password).
constexpr DWORD kMergeNeverRemember = 0x20000;

constexpr DWORD kMergeDefaultSourceFlags = 0x2004;
constexpr DWORD kMergeNoRecord = 0x100000;
// A number that may be missing is held as this; the widest limits a number may have.
constexpr int kMergeNoNumber = 1000000000;
constexpr int kMergeLowestNumber = -999999999;
constexpr int kMergeHighestNumber = 999999999;

class CMergeOutputBox;

// A merge field as a reference ?Id sees it. The merge field implements it.
class CMergeReferencedField {
public:
    virtual ~CMergeReferencedField() = default;
    // Set once the field's value has been computed in the answer pass.
    virtual BOOL IsValueResolved() const = 0;
    // The field's value text of the last computation.
    virtual CString GetValueText() const = 0;
    // The field's own Field reference.
    virtual DWORD GetFieldReference() const = 0;
    // The rendition number (0 "Flag Graphic", 1 "Text", 2 "Text (Multiline)").
    virtual int GetRenditionNumber() const = 0;
    // The value computed directly by the field's active source, for a reference: flag and
    // text receive the results (they start as 2 and empty).
    virtual BOOL GetValue(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD fieldReference,
                          DWORD outputFlags, const char* formKey, const char* id, int& flag, CString& text) = 0;
};

// The merge page box that outputs the fields, as the sources see it. The box implements
// it; its active list is the saved fields while a form is output and the test list while
// the Merge Fields page test-prints.
class CMergeOutputBox {
public:
    virtual ~CMergeOutputBox() = default;
    // The field of the active list whose Id equals id without regard to case; null for an
    // empty or unknown Id.
    virtual CMergeReferencedField* FindActiveField(const char* id) = 0;
};

// The Id rule: non-empty, a letter or "_" first, then letters, digits and "_". It also
// decides where the name of a reference ?Id ends.
BOOL IsValidMergeFieldId(const char* text);
BOOL IsMergeIdCharacter(char c, BOOL first);

// Alternate record codes: 20 per record type. DecodeRecordLink gives the index of the
// record type's register in the document and the number 0..19; any code outside 0..179
// gives (0, 0) and FALSE.
BOOL DecodeRecordLink(int code, int* recordType, int* number);
// The record type's name in title case, a blank and number + 1 ("Animal 6" for 25).
CString GetRecordLinkName(CRecordRegister* anyRegister, int code);

// The interface: settings string and page. Its own string is the one-element list "a".
class CMergeDataSource : public CObject {
    DECLARE_DYNAMIC(CMergeDataSource)
public:
    ~CMergeDataSource() override = default;
    virtual CString GetSettingsString() const;
    virtual BOOL SetFromSettingsString(const char* text);
    // A new page that edits this object; the caller owns it.
    virtual CPropertyPage* CreatePage(CWnd* owner) = 0;
};

// The base of the three renditions: the reserved word, kept and compared with the
// settings and read by nothing else. String: "b", the interface's string, the word.
class CMergeRendition : public CMergeDataSource {
    DECLARE_DYNAMIC(CMergeRendition)
public:
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;

    void ResetRendition() { m_nReserved = 0; }
    void CopyRendition(const CMergeRendition& other) { m_nReserved = other.m_nReserved; }
    BOOL IsEqualRendition(const CMergeRendition& other) const { return m_nReserved == other.m_nReserved; }

    DWORD m_nReserved = 0;
};

// The base of the eighteen data sources.
class CMergeDataSourceBase : public CMergeDataSource {
    DECLARE_DYNAMIC(CMergeDataSourceBase)
public:
    CMergeDataSourceBase();

    // String: "b", the interface's string, flags, prompt, popup help, remember key, group
    // name, format element, alternate record code, list-by index (10 elements); "a" has no
    // popup help (9).
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;

    // Preparation for one record: alternate-record question, own question, or the value
    // when it depends on no answer. FALSE when the output must stop.
    virtual BOOL AddPrompts(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD fieldReference,
                            CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id,
                            int& flag, CString& text) = 0;
    // After the prompt dialog: the answers turned into the flag and the text. FALSE when
    // the value cannot be computed yet (a reference to a field not yet resolved) or the
    // output must stop.
    virtual BOOL ReadAnswers(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record,
                             DWORD fieldReference, CPromptList* prompts, DWORD outputFlags, const char* formKey,
                             const char* id, int& flag, CString& text) = 0;
    // The value computed directly, for a reference ?Id to the field.
    virtual BOOL GetValue(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD fieldReference,
                          DWORD outputFlags, const char* formKey, const char* id, int& flag, CString& text) = 0;
    virtual BOOL AsksQuestion() const { return m_bAsks; }
    virtual BOOL UsesAlternateRecord() const { return m_bReadsField && (m_nFlags & kMergeAlternateRecord); }

    // The persistent members: flags, the five texts, the record code and the index name.
    void SetDefaults();
    void Reset() { SetDefaults(); }
    void CopyFrom(const CMergeDataSourceBase& other);
    BOOL IsEqual(const CMergeDataSourceBase& other) const;

    // --- Shared operations of the sources.
    // The prompt-control flags of the layout settings.
    DWORD GetPromptLayoutFlags() const;
    BOOL AddAlternateRecordPrompt(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record,
                                  CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id);
    BOOL ReadAlternateRecord(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record,
                             CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id);
    // The register of the alternate record's type and the chosen record; TRUE when one
    // was chosen.
    BOOL GetAlternateRecord(CRecordRegister* reg, CRecordRegister** typeRegister, DWORD* record) const;
    // A text with its references ?Id and ?$name replaced. FALSE only when, in the answer
    // pass or while a remember key is expanded, a referenced field has no value yet.
    static BOOL ExpandMergeFieldReferences(CMergeOutputBox* box, CRecordRegister* reg, DWORD record,
                                           DWORD outputFlags, const char* formKey, const char* id, const char* text,
                                           CString& result);
    // A text of the source (label, hint, group name, default answer) expanded for the
    // record being output: record template, "_" as blanks, text functions.
    static CString ExpandQuestionText(CRecordRegister* reg, DWORD record, const char* text);
    // Remembered answers: store (TRUE) or load (FALSE) under the key the settings make.
    // Loading answers whether an answer was found; storing fails only when the remember
    // key's own references cannot be resolved yet.
    BOOL RememberText(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, BOOL store, DWORD outputFlags,
                      const char* formKey, const char* id, const char* name, CString& value);
    BOOL RememberInt(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, BOOL store, DWORD outputFlags,
                     const char* formKey, const char* id, const char* name, int& value);
    BOOL RememberDate(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, BOOL store, DWORD outputFlags,
                      const char* formKey, const char* id, const char* name, DateValue& value);
    BOOL RememberCurrency(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, BOOL store,
                          DWORD outputFlags, const char* formKey, const char* id, const char* name,
                          CurrencyValue& value);
    // The key an answer is remembered under; FALSE when its references cannot be resolved.
    BOOL MakeRememberKey(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD outputFlags,
                         const char* formKey, const char* id, const char* name, CString& key);
    // Whether answers are remembered at all: "Remember" ticked and the question not marked
    // "do not remember".
    BOOL RemembersAnswers() const { return (m_nFlags & kMergeRemember) && !(m_nFlags & kMergeNeverRemember); }
    // The text with only the named element of the field's Format item kept; unchanged
    // when no element is chosen or the record's Format item does not know it.
    static void ApplyFormatElement(CString& result, const char* text, CRecordRegister* reg, DWORD record,
                                   int fieldId, const char* elementName, const char* separator);

    // Capabilities, set by the constructors only.
    BOOL m_bAsks = FALSE;
    BOOL m_bReadsField = FALSE;
    BOOL m_bHasFormatElement = FALSE;

    DWORD m_nFlags = kMergeDefaultSourceFlags;
    CString m_strPrompt;
    CString m_strPopupHelp;
    CString m_strRememberKey;
    CString m_strGroupName;
    CString m_strFormatElement;
    int m_nAlternateRecord = 0;
    CString m_strListBy;

    // Run-time state of one output.
    int m_nPromptIndex = -1;
    int m_nRecordPromptIndex = -1;
    DWORD m_nAlternateRecordNo = kMergeNoRecord;
    int m_nBusy = 0;
};

// Raises a source's re-entry guard for a scope; Entered() is false when the source was
// already busy (a chain of references that came back to it).
class CMergeBusyGuard {
public:
    explicit CMergeBusyGuard(CMergeDataSourceBase& source) : m_source(source), m_bEntered(source.m_nBusy == 0)
    {
        ++m_source.m_nBusy;
    }
    ~CMergeBusyGuard() { --m_source.m_nBusy; }
    CMergeBusyGuard(const CMergeBusyGuard&) = delete;
    CMergeBusyGuard& operator=(const CMergeBusyGuard&) = delete;
    BOOL Entered() const { return m_bEntered; }

private:
    CMergeDataSourceBase& m_source;
    BOOL m_bEntered;
};
