/*
 * Supplies a merge field's flag or text by expanding a template for one record in two passes and
 * handing the result to TakeEvaluatedText, which the flag source overrides to match word lists. A
 * dialog run calls AddPrompts, then ReadAnswers, which may switch to the alternate record before
 * evaluating; GetValue evaluates directly for the record it is given. Flag and text are in-out:
 * where no value results, they keep what the caller put in them. Settings are saved as a
 * positional string list, so writer and reader must agree on order and count.
 */
#include "merge/sources/custom_sources.h"

#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "merge/sources/field_sources.h"
#include "merge/sources/source_pages.h"
#include "merge/sources/source_strings.h"

IMPLEMENT_DYNAMIC(CCustomDataSource, CMergeDataSourceBase)
IMPLEMENT_DYNAMIC(CBoolFromCustomSource, CCustomDataSource)
IMPLEMENT_DYNAMIC(CTextFromCustomSource, CCustomDataSource)
IMPLEMENT_DYNAMIC(CTextMultiFromCustomSource, CCustomDataSource)

namespace {

constexpr const char* kDefaultCustomText = "<replace with custom text>";

int CountWords(const char* words)
{
    CStringArray items;
    SplitStringAtChar(words, items, ',', SPLIT_TRIM, -1, '(', ')');
    return int(items.GetSize());
}

} // namespace

// MatchFlagWords decides first, so the empty-list rules apply only to a text found in neither
// list. With false words "N,No" and no true words, "maybe" gives 1. With both lists empty an
// unmatched text gives 0, because the false list is tested first.
int ReadCustomFlag(const char* text, const char* falseWords, const char* trueWords)
{
    const int match = MatchFlagWords(text, falseWords, trueWords);
    if (match >= 0)
        return match;
    if (CountWords(falseWords) == 0)
        return 0;
    if (CountWords(trueWords) == 0)
        return 1;
    return -1;
}

// --- The shared part

CCustomDataSource::CCustomDataSource()
{
    m_bReadsField = TRUE;
    m_strCustomText = kDefaultCustomText;
}

// Only the choice of an alternate record can need a question here; the custom text is not
// evaluated until ReadAnswers or GetValue.
BOOL CCustomDataSource::AddPrompts(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD,
                                   CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id,
                                   int&, CString&)
{
    return AddAlternateRecordPrompt(box, dc, reg, record, prompts, outputFlags, formKey, id);
}

BOOL CCustomDataSource::ReadAnswers(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD,
                                    CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id,
                                    int& flag, CString& text)
{
    if (!ReadAlternateRecord(box, dc, reg, record, prompts, outputFlags, formKey, id))
        return FALSE;
    // Without the ask flag this step succeeds without evaluating, leaving flag and text untouched.
    if (!(outputFlags & kMergeOutAskQuestions))
        return TRUE;
    // Register and record number must be switched together, since the number is only meaningful
    // within its own register. If no alternate is available, the step still succeeds but writes no
    // value.
    if (m_nFlags & kMergeAlternateRecord) {
        CRecordRegister* alternateReg = nullptr;
        DWORD alternate = kMergeNoRecord;
        if (!GetAlternateRecord(reg, &alternateReg, &alternate))
            return TRUE;
        reg = alternateReg;
        record = alternate;
    }
    return EvaluateCustomText(box, reg, record, outputFlags, formKey, id, flag, text);
}

BOOL CCustomDataSource::GetValue(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD, DWORD outputFlags,
                                 const char* formKey, const char* id, int& flag, CString& text)
{
    // The text may refer to other merge fields, whose evaluation can lead back to this source. The
    // guard ends such a circle: the inner call returns TRUE with flag and text unchanged.
    CMergeBusyGuard guard(*this);
    if (!guard.Entered())
        return TRUE;
    // The result is dropped on purpose of the return value: GetValue reports TRUE even when a
    // referred field has no value yet, and flag and text then stay as they were.
    EvaluateCustomText(box, reg, record, outputFlags, formKey, id, flag, text);
    return TRUE;
}

BOOL CCustomDataSource::EvaluateCustomText(CMergeOutputBox* box, CRecordRegister* reg, DWORD record,
                                           DWORD outputFlags, const char* formKey, const char* id, int& flag,
                                           CString& text)
{
    CString expanded;
    if (!ExpandMergeFieldReferences(box, reg, record, outputFlags, formKey, id, m_strCustomText, expanded))
        return FALSE;
    // The second pass works on the output of the first, so values inserted for merge field
    // references go through it too.
    TakeEvaluatedText(ExpandQuestionText(reg, record, expanded), flag, text);
    return TRUE;
}

// --- Flag

CBoolFromCustomSource::CBoolFromCustomSource()
{
    SetDefaults();
}

void CBoolFromCustomSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    m_strCustomText = kDefaultCustomText;
    m_strFalseWords = "N,No,False,F";
    m_strTrueWords = "Y,Yes,True,T";
}

// A setting added to this class must also be handled in SetDefaults, IsEqual and both settings
// string methods, or it will be lost in copies, comparisons or saving.
void CBoolFromCustomSource::CopyFrom(const CBoolFromCustomSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_strCustomText = other.m_strCustomText;
    m_strFalseWords = other.m_strFalseWords;
    m_strTrueWords = other.m_strTrueWords;
}

BOOL CBoolFromCustomSource::IsEqual(const CBoolFromCustomSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_strCustomText == other.m_strCustomText &&
           m_strFalseWords == other.m_strFalseWords && m_strTrueWords == other.m_strTrueWords;
}

CString CBoolFromCustomSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("a", *this);
    list.Add(m_strCustomText);
    list.Add(m_strFalseWords);
    list.Add(m_strTrueWords);
    return EncodeStringList(list);
}

BOOL CBoolFromCustomSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    // Form "a" has five entries: two from BeginSourceList, then the custom text and the two word
    // lists at 2, 3 and 4. Defaults are set beforehand, so these three texts hold them if reading
    // fails.
    if (!ReadSourceList(*this, text, list, {{"a", 5}}))
        return FALSE;
    m_strCustomText = list[2];
    m_strFalseWords = list[3];
    m_strTrueWords = list[4];
    return TRUE;
}

void CBoolFromCustomSource::TakeEvaluatedText(const CString& evaluated, int& flag, CString&)
{
    // Empty text must be caught before the word lists, where an empty list could turn it into a
    // definite yes or no. Like an unrecognised word (-1), it leaves the flag alone.
    if (evaluated.IsEmpty())
        return;
    const int value = ReadCustomFlag(evaluated, m_strFalseWords, m_strTrueWords);
    if (value >= 0)
        flag = value;
}

// --- Texts

void CCustomDataSource::SetTextDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    m_strCustomText = kDefaultCustomText;
}

CString CCustomDataSource::GetTextSettings() const
{
    CStringArray list = BeginSourceList("a", *this);
    list.Add(m_strCustomText);
    return EncodeStringList(list);
}

BOOL CCustomDataSource::ReadTextSettings(const char* text)
{
    SetTextDefaults();
    CStringArray list;
    // Three entries here: the two leading ones and the custom text at index 2.
    if (!ReadSourceList(*this, text, list, {{"a", 3}}))
        return FALSE;
    m_strCustomText = list[2];
    return TRUE;
}

CTextFromCustomSource::CTextFromCustomSource()
{
    SetDefaults();
}

CString CTextFromCustomSource::GetSettingsString() const
{
    return GetTextSettings();
}

BOOL CTextFromCustomSource::SetFromSettingsString(const char* text)
{
    return ReadTextSettings(text);
}

CTextMultiFromCustomSource::CTextMultiFromCustomSource()
{
    SetDefaults();
}

CString CTextMultiFromCustomSource::GetSettingsString() const
{
    return GetTextSettings();
}

BOOL CTextMultiFromCustomSource::SetFromSettingsString(const char* text)
{
    return ReadTextSettings(text);
}

// --- Pages

CPropertyPage* CBoolFromCustomSource::CreatePage(CWnd*)
{
    // Each call allocates a new page bound to this source; nothing here keeps or deletes it.
    return new CBoolFromCustomPage(this);
}
CPropertyPage* CTextFromCustomSource::CreatePage(CWnd*)
{
    return new CTextFromCustomPage(this);
}
CPropertyPage* CTextMultiFromCustomSource::CreatePage(CWnd*)
{
    return new CTextMultiFromCustomPage(this);
}
