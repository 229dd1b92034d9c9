/*
 * Asks the user questions for merge fields and turns each answer into a flag value or a text.
 * AddPrompts loads a starting answer, adds the question and keeps its index; ReadAnswers later
 * fetches the answer by that index, writes the result and may store it; GetValue goes from the
 * default or remembered answer straight to the result. The derived types supply the single steps
 * and pass the answer between them in a member, so AddPrompts must come before ReadAnswers on the
 * same object and list. Settings are saved as a list whose first letter names its layout.
 */
#include "merge/sources/ask_sources.h"

#include "controls/prompts/prompt_controls.h"
#include "controls/prompts/prompt_list.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "merge/sources/field_sources.h"
#include "merge/sources/source_pages.h"
#include "merge/sources/source_strings.h"
#include "records/prompts/record_prompt.h"
#include "ui/preferences/preferences.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CAskDataSource, CMergeDataSourceBase)
IMPLEMENT_DYNAMIC(CBoolFromAskSource, CAskDataSource)
IMPLEMENT_DYNAMIC(CTextFromAskCurrencySource, CAskDataSource)
IMPLEMENT_DYNAMIC(CTextFromAskDateSource, CAskDataSource)
IMPLEMENT_DYNAMIC(CTextFromAskIntSource, CAskDataSource)
IMPLEMENT_DYNAMIC(CTextFromAskTextSource, CAskDataSource)
IMPLEMENT_DYNAMIC(CTextMultiFromAskSource, CAskDataSource)

namespace {

// The value is written only when the whole text reads as a number, so after a failure the caller's
// setting still holds its default.
BOOL ReadInt(const CString& text, int& value)
{
    int number = 0;
    if (!TextToInt32(text, &number))
        return FALSE;
    value = number;
    return TRUE;
}

// The same rule for option bits: a failure leaves them alone. Bits are taken as they come, without
// a check against the known options.
BOOL ReadOptions(const CString& text, DWORD& value)
{
    UINT number = 0;
    if (!TextToUInt32Checked(text, &number))
        return FALSE;
    value = number;
    return TRUE;
}

// The question at the index, when the list holds it.
bool HasPrompt(const CPromptList& prompts, int index)
{
    return index >= 0 && index < prompts.GetCount();
}

} // namespace

// --- The shared steps

CAskDataSource::CAskDataSource()
{
    m_bAsks = TRUE;
}

BOOL CAskDataSource::AddPrompts(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD,
                                CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id, int&,
                                CString&)
{
    // The alternate record's own question goes first, and a failure there ends the step before
    // this source adds anything. ReadAnswers keeps the same order.
    if (!AddAlternateRecordPrompt(box, dc, reg, record, prompts, outputFlags, formKey, id))
        return FALSE;
    // Having no list or not being told to ask is no failure: the step succeeds and m_nPromptIndex
    // stays as it was.
    if (!prompts || !(outputFlags & kMergeOutAskQuestions))
        return TRUE;
    const Context c{box, reg, record, outputFlags, formKey, id};
    // This has to come before AddQuestion, which hands the answer member to the prompt as its
    // starting value. FALSE says that the answer is for a question and not for a direct value.
    LoadDefaultAnswer(c, FALSE);
    // The index is the only link between the question and its answer, so the list must keep its
    // order until ReadAnswers has run. Label, help and group name are expanded for the record
    // first.
    m_nPromptIndex = AddQuestion(*prompts, ExpandQuestionText(reg, record, m_strPrompt),
                                 ExpandQuestionText(reg, record, m_strPopupHelp), GetPromptLayoutFlags(),
                                 ExpandQuestionText(reg, record, m_strGroupName));
    return TRUE;
}

BOOL CAskDataSource::ReadAnswers(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD,
                                 CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id,
                                 int& flag, CString& text)
{
    if (!ReadAlternateRecord(box, dc, reg, record, prompts, outputFlags, formKey, id))
        return FALSE;
    // When nothing was asked, or the index does not fit this list, flag and text keep what the
    // caller put in them.
    if (!prompts || !(outputFlags & kMergeOutAskQuestions) || !HasPrompt(*prompts, m_nPromptIndex))
        return TRUE;
    ReadAnswer(*prompts);
    WriteResult(flag, text);
    const Context c{box, reg, record, outputFlags, formKey, id};
    // The result is already written by now, so a FALSE from a failed store comes with flag and
    // text set to the new answer.
    if (RemembersAnswers() && !StoreAnswer(c))
        return FALSE;
    return TRUE;
}

BOOL CAskDataSource::GetValue(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD, DWORD outputFlags,
                              const char* formKey, const char* id, int& flag, CString& text)
{
    // When the guard is not entered, the call still succeeds and leaves flag and text as the
    // caller had them. The guard lasts to the end of the method, so it covers loading the default
    // as well as writing the result.
    CMergeBusyGuard guard(*this);
    if (!guard.Entered())
        return TRUE;
    const Context c{box, reg, record, outputFlags, formKey, id};
    // No question is put here, whatever outputFlags says. TRUE marks the direct value; of the
    // types below only CTextMultiFromAskSource makes a difference between the two cases.
    LoadDefaultAnswer(c, TRUE);
    WriteResult(flag, text);
    return TRUE;
}

// --- Yes/no

CBoolFromAskSource::CBoolFromAskSource()
{
    SetDefaults();
}

void CBoolFromAskSource::SetDefaults()
{
    // The base defaults must be set first, since the next statement clears one bit of the flags
    // they leave.
    CMergeDataSourceBase::SetDefaults();
    // A yes/no question is required unless the user says otherwise.
    m_nFlags &= ~kMergeOptional;
    m_nDefaultAnswer = 0;
    m_strFalseText = "No";
    m_strTrueText = "Yes";
    m_strNotGivenText = "Don't Know";
    m_nOptions = kLeftText;
}

// Settings are copied, but not m_nAnswer, which LoadDefaultAnswer fills anew for a question or a
// value. IsEqual leaves it out as well.
void CBoolFromAskSource::CopyFrom(const CBoolFromAskSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_nDefaultAnswer = other.m_nDefaultAnswer;
    m_strFalseText = other.m_strFalseText;
    m_strTrueText = other.m_strTrueText;
    m_strNotGivenText = other.m_strNotGivenText;
    m_nOptions = other.m_nOptions;
}

BOOL CBoolFromAskSource::IsEqual(const CBoolFromAskSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_nDefaultAnswer == other.m_nDefaultAnswer &&
           m_strFalseText == other.m_strFalseText && m_strTrueText == other.m_strTrueText &&
           m_strNotGivenText == other.m_strNotGivenText && m_nOptions == other.m_nOptions;
}

// The five elements added here take indexes 2 to 6, behind the two that BeginSourceList makes.
// SetFromSettingsString reads by these indexes and asks for exactly 7, so a new element needs a
// new letter there.
CString CBoolFromAskSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("a", *this);
    list.Add(IntToText(m_nDefaultAnswer));
    list.Add(m_strFalseText);
    list.Add(m_strTrueText);
    list.Add(m_strNotGivenText);
    list.Add(UIntToText(m_nOptions));
    return EncodeStringList(list);
}

// Defaults come first, so a text that fails early leaves a usable default source. A failure
// further on leaves the elements read so far in place and defaults in the rest.
BOOL CBoolFromAskSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    if (!ReadSourceList(*this, text, list, {{"a", 7}}))
        return FALSE;
    if (!ReadInt(list[2], m_nDefaultAnswer))
        return FALSE;
    m_strFalseText = list[3];
    m_strTrueText = list[4];
    m_strNotGivenText = list[5];
    return ReadOptions(list[6], m_nOptions);
}

void CBoolFromAskSource::LoadDefaultAnswer(const Context& c, BOOL)
{
    m_nAnswer = m_nDefaultAnswer;
    int remembered = 0;
    // The FALSE asks RememberInt to read; StoreAnswer passes TRUE to write. Both must use the same
    // "bool" key, or a stored answer is not found again. The default stands unless the read
    // succeeds.
    if (RemembersAnswers() &&
        RememberInt(c.box, c.reg, c.record, FALSE, c.outputFlags, c.formKey, c.id, "bool", remembered))
        m_nAnswer = remembered;
    // Anything but no or yes is a question not answered.
    if (m_nAnswer != 0 && m_nAnswer != 1)
        m_nAnswer = 2;
}

int CBoolFromAskSource::AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                                    const CString& group)
{
    // The options are kept in their own bits and translated here; flags already carries the layout
    // bits, so these are added and not assigned.
    if (m_nOptions & kRadioButtons)
        flags |= PROMPT_YESNO_RADIO;
    if (m_nOptions & kLeftText)
        flags |= PROMPT_LEFT_TEXT;
    if (m_nOptions & kRadioRow)
        flags |= PROMPT_RADIO_ROW;
    return prompts.AddYesNoPrompt(label, hint, flags, group, m_nAnswer, m_strFalseText, m_strTrueText,
                                  m_strNotGivenText);
}

void CBoolFromAskSource::ReadAnswer(const CPromptList& prompts)
{
    m_nAnswer = GetPromptIntValue(prompts, m_nPromptIndex);
}

BOOL CBoolFromAskSource::StoreAnswer(const Context& c)
{
    return RememberInt(c.box, c.reg, c.record, TRUE, c.outputFlags, c.formKey, c.id, "bool", m_nAnswer);
}

void CBoolFromAskSource::WriteResult(int& flag, CString&) const
{
    // Only the flag is set for a yes/no question. The other sources do the reverse: they set the
    // text and leave the flag alone.
    flag = m_nAnswer;
}

// --- Amounts

CTextFromAskCurrencySource::CTextFromAskCurrencySource()
{
    SetDefaults();
}

void CTextFromAskCurrencySource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    ClearCurrencyAmount(m_DefaultAmount);
    m_strPositiveFormat = PositiveOutputCurrencyFormat;
    m_strNegativeFormat = NegativeOutputCurrencyFormat;
    m_nOptions = kAllowPositive | kShowIfZero;
}

void CTextFromAskCurrencySource::CopyFrom(const CTextFromAskCurrencySource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_DefaultAmount = other.m_DefaultAmount;
    m_strPositiveFormat = other.m_strPositiveFormat;
    m_strNegativeFormat = other.m_strNegativeFormat;
    m_nOptions = other.m_nOptions;
}

BOOL CTextFromAskCurrencySource::IsEqual(const CTextFromAskCurrencySource& other) const
{
    // The given mark is compared next to the packed amount, because an entered zero and no amount
    // at all can hold the same packed value.
    return CMergeDataSourceBase::IsEqual(other) && m_DefaultAmount.IsGiven() == other.m_DefaultAmount.IsGiven() &&
           m_DefaultAmount.packed == other.m_DefaultAmount.packed &&
           m_strPositiveFormat == other.m_strPositiveFormat && m_strNegativeFormat == other.m_strNegativeFormat &&
           m_nOptions == other.m_nOptions;
}

CString CTextFromAskCurrencySource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("a", *this);
    // The mark is saved apart from the number, so a default of zero and no default stay different
    // although both write an amount of 0.
    const bool given = m_DefaultAmount.IsGiven();
    list.Add(TriStateLetter(given ? 1 : 0));
    list.Add(given ? FormatDoubleTrimmed(m_DefaultAmount.ToDouble(), 0) : CString("0"));
    list.Add(m_strPositiveFormat);
    list.Add(m_strNegativeFormat);
    list.Add(UIntToText(m_nOptions));
    return EncodeStringList(list);
}

BOOL CTextFromAskCurrencySource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    if (!ReadSourceList(*this, text, list, {{"a", 7}}))
        return FALSE;
    int mark = 0;
    if (!TextToTriState(list[2], &mark))
        return FALSE;
    double amount = 0;
    if (!TextToDouble(list[3], &amount))
        return FALSE;
    CurrencyValue value;
    value.FromDouble(amount);
    // The saved mark overrules whatever FromDouble set, and any mark but 0 counts as given.
    value.given = mark != 0 ? 1 : 0;
    // IsEqual compares packed even for amounts not given, so a leftover number is wiped: a "not
    // given" mark with 12.5 behind it ends as 0 and equals a cleared default.
    if (!value.IsGiven())
        value.packed = 0;
    m_DefaultAmount = value;
    m_strPositiveFormat = list[4];
    m_strNegativeFormat = list[5];
    return ReadOptions(list[6], m_nOptions);
}

void CTextFromAskCurrencySource::LoadDefaultAnswer(const Context& c, BOOL)
{
    m_answer = m_DefaultAmount;
    CurrencyValue remembered;
    // Amounts are remembered under "currency", the key StoreAnswer writes. A remembered amount
    // replaces the default as a whole, its given mark included.
    if (RemembersAnswers() &&
        RememberCurrency(c.box, c.reg, c.record, FALSE, c.outputFlags, c.formKey, c.id, "currency", remembered))
        m_answer = remembered;
}

int CTextFromAskCurrencySource::AddQuestion(CPromptList& prompts, const CString& label, const CString& hint,
                                            DWORD flags, const CString& group)
{
    if (m_nOptions & kAllowPositive)
        flags |= PROMPT_ALLOW_POSITIVE;
    if (m_nOptions & kAllowNegative)
        flags |= PROMPT_ALLOW_NEGATIVE;
    return prompts.AddCurrencyPrompt(label, hint, flags, group, m_answer);
}

void CTextFromAskCurrencySource::ReadAnswer(const CPromptList& prompts)
{
    m_answer = prompts.GetCurrency(m_nPromptIndex);
}

BOOL CTextFromAskCurrencySource::StoreAnswer(const Context& c)
{
    return RememberCurrency(c.box, c.reg, c.record, TRUE, c.outputFlags, c.formKey, c.id, "currency", m_answer);
}

void CTextFromAskCurrencySource::WriteResult(int&, CString& text) const
{
    // Both parts are needed: 0.50 has no whole units but is not zero. A given zero prints only
    // with kShowIfZero, and an amount not given leaves the text empty in either case.
    const bool zero = m_answer.Units() == 0 && m_answer.Hundredths() == 0;
    if (m_answer.IsGiven() && (!zero || (m_nOptions & kShowIfZero)))
        text = m_answer.Format(m_strPositiveFormat, m_strNegativeFormat);
    else
        text.Empty();
}

// --- Dates

CTextFromAskDateSource::CTextFromAskDateSource()
{
    SetDefaults();
}

void CTextFromAskDateSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    m_DefaultDate.Clear();
    m_strDateFormat = OutputDateFormat;
}

void CTextFromAskDateSource::CopyFrom(const CTextFromAskDateSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_DefaultDate = other.m_DefaultDate;
    m_strDateFormat = other.m_strDateFormat;
}

BOOL CTextFromAskDateSource::IsEqual(const CTextFromAskDateSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_DefaultDate == other.m_DefaultDate &&
           m_strDateFormat == other.m_strDateFormat;
}

CString CTextFromAskDateSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("a", *this);
    // A year of 0 stands for no date, and day, month and year are then all written as 0.
    const bool given = m_DefaultDate.year != 0;
    list.Add(TriStateLetter(given ? 1 : 0));
    list.Add(IntToText(given ? m_DefaultDate.day : 0));
    list.Add(IntToText(given ? m_DefaultDate.month : 0));
    list.Add(IntToText(given ? m_DefaultDate.year : 0));
    list.Add(m_strDateFormat);
    return EncodeStringList(list);
}

BOOL CTextFromAskDateSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    if (!ReadSourceList(*this, text, list, {{"a", 7}}))
        return FALSE;
    int mark = 0, day = 0, month = 0, year = 0;
    // All three numbers must read even when the mark says there is no date, so an element that is
    // no number fails the whole list.
    if (!TextToTriState(list[2], &mark) || !TextToInt32(list[3], &day) || !TextToInt32(list[4], &month) ||
        !TextToInt32(list[5], &year))
        return FALSE;
    if (mark != 0) {
        DateValue date;
        // The list holds day, month, year, while Set takes year, month, day. A date that Set
        // refuses fails the read, and m_DefaultDate stays cleared from SetDefaults.
        if (!date.Set(year, month, day, TRUE))
            return FALSE;
        m_DefaultDate = date;
    } else {
        m_DefaultDate.Clear();
    }
    m_strDateFormat = list[6];
    return TRUE;
}

void CTextFromAskDateSource::LoadDefaultAnswer(const Context& c, BOOL)
{
    m_answer = m_DefaultDate;
    DateValue remembered;
    if (RemembersAnswers() &&
        RememberDate(c.box, c.reg, c.record, FALSE, c.outputFlags, c.formKey, c.id, "date", remembered))
        m_answer = remembered;
}

int CTextFromAskDateSource::AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                                        const CString& group)
{
    return prompts.AddDatePrompt(label, hint, flags, group, m_answer);
}

void CTextFromAskDateSource::ReadAnswer(const CPromptList& prompts)
{
    m_answer = prompts.GetDate(m_nPromptIndex);
}

BOOL CTextFromAskDateSource::StoreAnswer(const Context& c)
{
    return RememberDate(c.box, c.reg, c.record, TRUE, c.outputFlags, c.formKey, c.id, "date", m_answer);
}

void CTextFromAskDateSource::WriteResult(int&, CString& text) const
{
    // Today is taken afresh on each call and handed to Format together with the answer. A date not
    // given is passed on too; there is no separate case for it here.
    DateValue today;
    today.SetToday();
    text = m_answer.Format(m_strDateFormat, today);
}

// --- Counts

CTextFromAskIntSource::CTextFromAskIntSource()
{
    SetDefaults();
}

void CTextFromAskIntSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    m_nDefaultNumber = kMergeNoNumber;
    m_nMinimum = kMergeLowestNumber;
    m_nMaximum = kMergeHighestNumber;
    m_nMinDigits = 0;
}

void CTextFromAskIntSource::CopyFrom(const CTextFromAskIntSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_nDefaultNumber = other.m_nDefaultNumber;
    m_nMinimum = other.m_nMinimum;
    m_nMaximum = other.m_nMaximum;
    m_nMinDigits = other.m_nMinDigits;
}

BOOL CTextFromAskIntSource::IsEqual(const CTextFromAskIntSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_nDefaultNumber == other.m_nDefaultNumber &&
           m_nMinimum == other.m_nMinimum && m_nMaximum == other.m_nMaximum && m_nMinDigits == other.m_nMinDigits;
}

CString CTextFromAskIntSource::GetSettingsString() const
{
    // Layout "b" ends with the digits at index 5, giving 6 elements. Layout "a" is still read but
    // no longer written.
    CStringArray list = BeginSourceList("b", *this);
    list.Add(IntToText(m_nDefaultNumber));
    list.Add(IntToText(m_nMinimum));
    list.Add(IntToText(m_nMaximum));
    list.Add(IntToText(m_nMinDigits));
    return EncodeStringList(list);
}

BOOL CTextFromAskIntSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    CString letter;
    if (!ReadSourceList(*this, text, list, {{"b", 6}, {"a", 5}}, &letter))
        return FALSE;
    if (!ReadInt(list[2], m_nDefaultNumber) || !ReadInt(list[3], m_nMinimum) || !ReadInt(list[4], m_nMaximum))
        return FALSE;
    // An "a" list has only 5 elements, so the letter is tested before index 5 is touched;
    // m_nMinDigits then keeps the 0 from SetDefaults.
    return letter == "a" || ReadInt(list[5], m_nMinDigits);
}

void CTextFromAskIntSource::LoadDefaultAnswer(const Context& c, BOOL)
{
    m_nAnswer = m_nDefaultNumber;
    int remembered = kMergeNoNumber;
    if (RemembersAnswers() &&
        RememberInt(c.box, c.reg, c.record, FALSE, c.outputFlags, c.formKey, c.id, "int", remembered))
        m_nAnswer = remembered;
}

int CTextFromAskIntSource::AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                                       const CString& group)
{
    // The limits act through the prompt alone. A default or remembered number that reaches
    // WriteResult by way of GetValue is not compared with them in between.
    return prompts.AddNumberPrompt(label, hint, flags, group, m_nAnswer, m_nMinimum, m_nMaximum);
}

void CTextFromAskIntSource::ReadAnswer(const CPromptList& prompts)
{
    m_nAnswer = prompts.GetNumber(m_nPromptIndex);
}

BOOL CTextFromAskIntSource::StoreAnswer(const Context& c)
{
    return RememberInt(c.box, c.reg, c.record, TRUE, c.outputFlags, c.formKey, c.id, "int", m_nAnswer);
}

void CTextFromAskIntSource::WriteResult(int&, CString& text) const
{
    text.Empty();
    if (m_nAnswer != kMergeNoNumber)
        text = FormatMergeCount(m_nAnswer, m_nMinDigits);
    // This looks at the text, not the number. With m_nMinDigits at 3 an unanswered question prints
    // as a zero formatted to 3 digits; with 0 it stays empty.
    if (text.IsEmpty() && m_nMinDigits > 0)
        text = FormatMergeCount(0, m_nMinDigits);
}

// --- One line of text

CTextFromAskTextSource::CTextFromAskTextSource()
{
    SetDefaults();
}

void CTextFromAskTextSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    m_strDefaultText.Empty();
    m_nWidth = 20;
    m_nMaxChars = 255;
    m_nMinChars = 0;
    m_nOptions = 0;
    m_Entries.RemoveAll();
}

void CTextFromAskTextSource::CopyFrom(const CTextFromAskTextSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_strDefaultText = other.m_strDefaultText;
    m_nWidth = other.m_nWidth;
    m_nMaxChars = other.m_nMaxChars;
    m_nMinChars = other.m_nMinChars;
    m_nOptions = other.m_nOptions;
    m_Entries.Copy(other.m_Entries);
}

BOOL CTextFromAskTextSource::IsEqual(const CTextFromAskTextSource& other) const
{
    // The sizes are compared before the loop, so one index serves both arrays. The order counts:
    // the same entries in another order are not equal.
    if (!CMergeDataSourceBase::IsEqual(other) || m_strDefaultText != other.m_strDefaultText ||
        m_nWidth != other.m_nWidth || m_nMaxChars != other.m_nMaxChars || m_nMinChars != other.m_nMinChars ||
        m_nOptions != other.m_nOptions || m_Entries.GetSize() != other.m_Entries.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_Entries.GetSize(); ++i)
        if (m_Entries[i] != other.m_Entries[i])
            return FALSE;
    return TRUE;
}

CString CTextFromAskTextSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("d", *this);
    list.Add(m_strDefaultText);
    list.Add(IntToText(m_nWidth));
    list.Add(IntToText(m_nMaxChars));
    list.Add(IntToText(m_nMinChars));
    list.Add(UIntToText(m_nOptions));
    // The entries are encoded as a list of their own inside one element, so the outer list has 8
    // elements however many entries there are.
    list.Add(EncodeStringList(m_Entries));
    return EncodeStringList(list);
}

BOOL CTextFromAskTextSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    CString letter;
    // All four layouts start with text, width and maximum at 2 to 4. "a" stops there, "b" has the
    // options at 5, "c" has the minimum at 5 and the options at 6, and "d" adds the entries at 7.
    // Index 5 thus changes its meaning with the letter, and what a layout lacks keeps its default.
    if (!ReadSourceList(*this, text, list, {{"d", 8}, {"a", 5}, {"b", 6}, {"c", 7}}, &letter))
        return FALSE;
    m_strDefaultText = list[2];
    if (!ReadInt(list[3], m_nWidth) || !ReadInt(list[4], m_nMaxChars))
        return FALSE;
    if (letter == "b")
        return ReadOptions(list[5], m_nOptions);
    if (letter == "c")
        return ReadInt(list[5], m_nMinChars) && ReadOptions(list[6], m_nOptions);
    if (letter == "d") {
        if (!ReadInt(list[5], m_nMinChars) || !ReadOptions(list[6], m_nOptions))
            return FALSE;
        CStringArray entries;
        // Decoding may take one entry more than kMaxEntries, so that a list which is too long
        // shows by its size and is refused. It goes into a local array first, leaving m_Entries
        // empty on failure.
        if (!DecodeStringList(list[7], entries, kMaxEntries + 1) || entries.GetSize() > kMaxEntries)
            return FALSE;
        m_Entries.Copy(entries);
    }
    return TRUE;
}

void CTextFromAskTextSource::GetSelectorItems(CStringArray& items, CStringArray& values) const
{
    items.RemoveAll();
    values.RemoveAll();
    for (INT_PTR i = 0; i < m_Entries.GetSize(); ++i) {
        CString entry = m_Entries[i];
        entry.Trim();
        // The first semicolon splits shown item from value: "Red; R" gives "Red" and "R", and
        // "A;B;C" gives "A" and "B;C". Without one the entry serves as both, so items and values
        // stay the same length.
        const int semicolon = entry.Find(';');
        if (semicolon < 0) {
            items.Add(entry);
            values.Add(entry);
            continue;
        }
        CString item = entry.Left(semicolon);
        CString value = entry.Mid(semicolon + 1);
        item.Trim();
        value.Trim();
        items.Add(item);
        values.Add(value);
    }
}

void CTextFromAskTextSource::LoadDefaultAnswer(const Context& c, BOOL)
{
    // Here the default is expanded for a direct value as well as for a question. A remembered
    // answer replaces it as it was stored, without being expanded again.
    m_strAnswer = ExpandQuestionText(c.reg, c.record, m_strDefaultText);
    CString remembered;
    if (RemembersAnswers() &&
        RememberText(c.box, c.reg, c.record, FALSE, c.outputFlags, c.formKey, c.id, "text", remembered))
        m_strAnswer = remembered;
}

int CTextFromAskTextSource::AddQuestion(CPromptList& prompts, const CString& label, const CString& hint, DWORD flags,
                                        const CString& group)
{
    // The two forms use different options: digits only and the character limits belong to free
    // text, while the list options, the items and their values belong to the choice prompt.
    if (!(m_nOptions & kSelectorList)) {
        if (m_nOptions & kNumeric)
            flags |= PROMPT_DIGITS_ONLY;
        return prompts.AddTextPrompt(label, hint, flags, group, m_strAnswer, m_nWidth, m_nMinChars, m_nMaxChars);
    }
    if (m_nOptions & kForceSelection)
        flags |= PROMPT_CHOICE_LIST;
    if (m_nOptions & kSortList)
        flags |= PROMPT_CHOICE_SORTED;
    if (m_nOptions & kRadioButtons)
        flags |= PROMPT_CHOICE_RADIO;
    if (m_nOptions & kRadioRow)
        flags |= PROMPT_RADIO_ROW;
    CStringArray items, values;
    GetSelectorItems(items, values);
    return prompts.AddChoicePrompt(label, hint, flags, group, items, &values, m_strAnswer, m_nWidth);
}

void CTextFromAskTextSource::ReadAnswer(const CPromptList& prompts)
{
    // The test must match the one in AddQuestion, since each kind of prompt is read by its own
    // call. The options must therefore not change between asking and reading.
    m_strAnswer = (m_nOptions & kSelectorList) ? prompts.GetChoiceText(m_nPromptIndex) : prompts.GetText(m_nPromptIndex);
}

BOOL CTextFromAskTextSource::StoreAnswer(const Context& c)
{
    return RememberText(c.box, c.reg, c.record, TRUE, c.outputFlags, c.formKey, c.id, "text", m_strAnswer);
}

void CTextFromAskTextSource::WriteResult(int&, CString& text) const
{
    text = m_strAnswer;
}

// --- Several lines

CTextMultiFromAskSource::CTextMultiFromAskSource()
{
    SetDefaults();
}

void CTextMultiFromAskSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    m_strDefaultText.Empty();
    m_nWidth = 20;
    m_nHeight = 2;
    m_nMaxChars = 255;
    m_nMaxLines = 20;
}

void CTextMultiFromAskSource::CopyFrom(const CTextMultiFromAskSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_strDefaultText = other.m_strDefaultText;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nMaxChars = other.m_nMaxChars;
    m_nMaxLines = other.m_nMaxLines;
}

BOOL CTextMultiFromAskSource::IsEqual(const CTextMultiFromAskSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_strDefaultText == other.m_strDefaultText &&
           m_nWidth == other.m_nWidth && m_nHeight == other.m_nHeight && m_nMaxChars == other.m_nMaxChars &&
           m_nMaxLines == other.m_nMaxLines;
}

CString CTextMultiFromAskSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("a", *this);
    list.Add(m_strDefaultText);
    list.Add(IntToText(m_nWidth));
    list.Add(IntToText(m_nHeight));
    list.Add(IntToText(m_nMaxChars));
    list.Add(IntToText(m_nMaxLines));
    return EncodeStringList(list);
}

BOOL CTextMultiFromAskSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    if (!ReadSourceList(*this, text, list, {{"a", 7}}))
        return FALSE;
    m_strDefaultText = list[2];
    // Reading stops at the first bad number. If the height fails, the new text and width are
    // already in, while height and both limits keep 2, 255 and 20.
    return ReadInt(list[3], m_nWidth) && ReadInt(list[4], m_nHeight) && ReadInt(list[5], m_nMaxChars) &&
           ReadInt(list[6], m_nMaxLines);
}

void CTextMultiFromAskSource::LoadDefaultAnswer(const Context& c, BOOL forValue)
{
    // The question offers the default expanded for the record; a reference takes it as
    // it stands.
    m_strAnswer = forValue ? m_strDefaultText : ExpandQuestionText(c.reg, c.record, m_strDefaultText);
    CString remembered;
    // The remembered text wins over either form of the default. Its key "multitext" differs from
    // the "text" of the one-line source, and StoreAnswer must use the same one.
    if (RemembersAnswers() &&
        RememberText(c.box, c.reg, c.record, FALSE, c.outputFlags, c.formKey, c.id, "multitext", remembered))
        m_strAnswer = remembered;
}

int CTextMultiFromAskSource::AddQuestion(CPromptList& prompts, const CString& label, const CString& hint,
                                         DWORD flags, const CString& group)
{
    return prompts.AddMultiLineTextPrompt(label, hint, flags, group, m_strAnswer, m_nWidth, m_nHeight, m_nMaxChars,
                                          m_nMaxLines);
}

void CTextMultiFromAskSource::ReadAnswer(const CPromptList& prompts)
{
    m_strAnswer = prompts.GetText(m_nPromptIndex);
}

BOOL CTextMultiFromAskSource::StoreAnswer(const Context& c)
{
    return RememberText(c.box, c.reg, c.record, TRUE, c.outputFlags, c.formKey, c.id, "multitext", m_strAnswer);
}

void CTextMultiFromAskSource::WriteResult(int&, CString& text) const
{
    text = m_strAnswer;
}

// --- Pages

CPropertyPage* CBoolFromAskSource::CreatePage(CWnd*)
{
    // Each call makes a new page and hands it to the caller. The page is given this source itself
    // and not a copy, so the source has to stay alive while its page is in use; the same goes for
    // the pages below.
    return new CBoolFromAskPage(this);
}
CPropertyPage* CTextFromAskCurrencySource::CreatePage(CWnd*)
{
    return new CTextFromAskCurrencyPage(this);
}
CPropertyPage* CTextFromAskDateSource::CreatePage(CWnd*)
{
    return new CTextFromAskDatePage(this);
}
CPropertyPage* CTextFromAskIntSource::CreatePage(CWnd*)
{
    return new CTextFromAskIntPage(this);
}
CPropertyPage* CTextFromAskTextSource::CreatePage(CWnd*)
{
    return new CTextFromAskTextPage(this);
}
CPropertyPage* CTextMultiFromAskSource::CreatePage(CWnd*)
{
    return new CTextMultiFromAskPage(this);
}
