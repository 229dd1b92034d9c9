/*
 * Turns a stored field value into a merge result, either a flag or a text. AddPrompts, ReadAnswers
 * and GetValue decide when and from which record the value is computed, then call the derived
 * class's ReadFieldValue. That method resolves the packed field reference through
 * FindReferencedValue, or for text sources through ReadFieldText and PrepareFieldText, and
 * converts what it finds by the source's own settings. When nothing is found, flag and text mostly
 * keep what the caller put in them, so callers must initialise them. Settings travel as an encoded
 * list that starts with a format letter; reading one resets the source to its defaults first.
 */
#include "merge/sources/field_sources.h"

#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "merge/sources/source_pages.h"
#include "merge/sources/source_strings.h"
#include "store/fields/field_table.h"
#include "store/fields/text_conversion_option.h"
#include "store/fields/field_value.h"
#include "store/kinds/currency/currency_field_value.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/preferences/preferences.h"

#include <algorithm>

// MFC run-time class data, one line for each DECLARE_DYNAMIC in the header. The second argument
// must be the direct base class, because IsKindOf walks that chain. DYNAMIC gives type tests but
// no creation by class name.
IMPLEMENT_DYNAMIC(CFieldDataSource, CMergeDataSourceBase)
IMPLEMENT_DYNAMIC(CBoolFromBoolFieldSource, CFieldDataSource)
IMPLEMENT_DYNAMIC(CBoolFromTextFieldSource, CFieldDataSource)
IMPLEMENT_DYNAMIC(CTextFromBoolFieldSource, CFieldDataSource)
IMPLEMENT_DYNAMIC(CTextFromCurrencyFieldSource, CFieldDataSource)
IMPLEMENT_DYNAMIC(CTextFromDateFieldSource, CFieldDataSource)
IMPLEMENT_DYNAMIC(CTextFromIntFieldSource, CFieldDataSource)
IMPLEMENT_DYNAMIC(CTextFromTextFieldSource, CFieldDataSource)
IMPLEMENT_DYNAMIC(CTextFromTextMultiFieldSource, CFieldDataSource)
IMPLEMENT_DYNAMIC(CTextMultiFromTextMultiFieldSource, CFieldDataSource)

namespace {

bool IsKind(const CFieldValue* value, FieldKind kind)
{
    // The null test comes first, so callers can pass ref.m_pValue unchecked. A true result also
    // covers the dereferences and the static_cast that follow in the callers.
    return value && value->GetKind() == kind;
}

} // namespace

// Searches the false words before the true words, so a word present in both lists gives 0. With
// the default lists of CBoolFromTextFieldSource, "no" gives 0, "YES" gives 1 and "maybe" gives -1.
int MatchFlagWords(const char* text, const char* falseWords, const char* trueWords)
{
    CStringArray words;
    // The brackets protect commas inside them: "Y,Yes (a,b)" splits into "Y" and "Yes (a,b)", not
    // into three words.
    SplitStringAtChar(falseWords, words, ',', SPLIT_TRIM, -1, '(', ')');
    if (FindString(words, text, FALSE) >= 0)
        return 0;
    // Starts the second search from an empty array, so that a false word can't be found again and
    // reported as a true one.
    words.RemoveAll();
    SplitStringAtChar(trueWords, words, ',', SPLIT_TRIM, -1, '(', ')');
    if (FindString(words, text, FALSE) >= 0)
        return 1;
    return -1;
}

// --- The shared part

CFieldDataSource::CFieldDataSource()
{
    // Set in the shared constructor so that the derived sources needn't do it themselves.
    m_bReadsField = TRUE;
}

// Looks for a link definition of the field first and falls back to the register assigned to the
// field's link slot. Null for a register without field table or document.
CRecordRegister* CFieldDataSource::GetLinkedRegister(CRecordRegister* reg, int linkFieldId)
{
    if (!reg || !reg->m_pFieldTable || !reg->m_pDocument)
        return nullptr;
    const CFieldTable& table = *reg->m_pFieldTable;
    int target = -1;
    if (const CFieldTable::LinkDef* link = table.FindLinkByField(linkFieldId))
        target = link->targetRegister;
    // Also reached when a link definition exists but its target register is negative. If the slot
    // gives nothing either, GetRegister is asked for a negative number.
    if (target < 0) {
        const int slot = table.GetLinkSlot(linkFieldId);
        if (slot >= 0)
            target = table.GetSlotLinkedRegister(slot);
    }
    return reg->m_pDocument->GetRegister(target);
}

// The three output pointers are written just before the TRUE return, so a caller's initial values
// survive a failure. TRUE doesn't mean that the value is set: callers must still test IsSet, and
// the kind too, before they use it.
BOOL CFieldDataSource::FindReferencedValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, CFieldRef& ref,
                                           CRecordRegister** valueReg, DWORD* valueRecord, int* valueField)
{
    // The comparison with kMergeNoRecord stands before the cast to LONG, so the "no record" number
    // never reaches IsAllocated.
    if (!reg || !reg->m_pFieldTable || record >= kMergeNoRecord || !reg->IsAllocated(LONG(record)))
        return FALSE;
    // Example: reference 5123 is 5 * 1024 + 3, so link is 3 and field is 5: field 5 of the record
    // that link field 3 points to. Reference 5120 has link 0 and means field 5 of the record
    // itself.
    const int link = MergeReferenceLink(fieldReference);
    const int field = MergeReferenceField(fieldReference);
    CRecordRegister* target = reg;
    DWORD targetRecord = record;
    if (link) {
        if (!reg->m_pFieldTable->HasField(link) || reg->m_pFieldTable->GetFieldKind(link) != FieldKindLink)
            return FALSE;
        // The link value gets a CFieldRef of its own, so ref isn't touched until the final field
        // is read.
        CFieldRef linkValue;
        const CFieldValue* value = reg->GetRecordField(linkValue, LONG(record), link, 0);
        if (!value || !value->IsSet())
            return FALSE;
        // The link's value is a record number in the linked register. It gets the same checks as
        // the starting record, because a link can be set and still name a record that isn't
        // allocated.
        targetRecord = value->GetValueWord();
        target = GetLinkedRegister(reg, link);
        if (!target || !target->m_pFieldTable || targetRecord >= kMergeNoRecord ||
            !target->IsAllocated(LONG(targetRecord)))
            return FALSE;
    }
    // The field id belongs to the type of the target register, which may differ from reg's type
    // once a link has been followed, so it's looked up in the target's table.
    if (!target->m_pFieldTable->HasField(field))
        return FALSE;
    if (!target->GetRecordField(ref, LONG(targetRecord), field, 0))
        return FALSE;
    *valueReg = target;
    *valueRecord = targetRecord;
    *valueField = field;
    return TRUE;
}

// Computes the value at once unless an alternate record is in use. In that case the record isn't
// known until the user has answered, and ReadAnswers does the computation.
BOOL CFieldDataSource::AddPrompts(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record,
                                  DWORD fieldReference, CPromptList* prompts, DWORD outputFlags, const char* formKey,
                                  const char* id, int& flag, CString& text)
{
    if (!AddAlternateRecordPrompt(box, dc, reg, record, prompts, outputFlags, formKey, id))
        return FALSE;
    if (!UsesAlternateRecord())
        ReadFieldValue(reg, record, fieldReference, flag, text);
    return TRUE;
}

// Second half of AddPrompts: computes the value for sources that use an alternate record. For the
// others the result from AddPrompts stays as it is.
BOOL CFieldDataSource::ReadAnswers(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record,
                                   DWORD fieldReference, CPromptList* prompts, DWORD outputFlags, const char* formKey,
                                   const char* id, int& flag, CString& text)
{
    if (!ReadAlternateRecord(box, dc, reg, record, prompts, outputFlags, formKey, id))
        return FALSE;
    // Without questions there is no answer to read, which counts as success and leaves flag and
    // text alone.
    if (!(outputFlags & kMergeOutAskQuestions))
        return TRUE;
    CRecordRegister* alternateReg = nullptr;
    DWORD alternate = kMergeNoRecord;
    // The field reference stays the same; just the register and record it's applied to are
    // exchanged for the chosen ones. If no alternate record can be had, flag and text keep their
    // values and the call still succeeds.
    if (UsesAlternateRecord() && GetAlternateRecord(reg, &alternateReg, &alternate))
        ReadFieldValue(alternateReg, alternate, fieldReference, flag, text);
    return TRUE;
}

// Reads from the record passed in and doesn't look at the alternate record settings. The guard
// stops a source from re-entering its own computation: a nested call returns TRUE with flag and
// text unchanged, so a circular reference ends instead of recursing.
BOOL CFieldDataSource::GetValue(CMergeOutputBox*, CRecordRegister* reg, DWORD record, DWORD fieldReference, DWORD,
                                const char*, const char*, int& flag, CString& text)
{
    CMergeBusyGuard guard(*this);
    if (guard.Entered())
        ReadFieldValue(reg, record, fieldReference, flag, text);
    return TRUE;
}

// --- Flag fields

CString CBoolFromBoolFieldSource::GetSettingsString() const
{
    return EncodeStringList(BeginSourceList("a", *this));
}

BOOL CBoolFromBoolFieldSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    // The number beside the letter is the list length that belongs to that format. BeginSourceList
    // supplies the first two entries, so a source without settings of its own has 2 and one with
    // three has 5.
    return ReadSourceList(*this, text, list, {{"a", 2}});
}

void CBoolFromBoolFieldSource::ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag,
                                              CString&)
{
    CFieldRef ref;
    CRecordRegister* valueReg = nullptr;
    DWORD valueRecord = 0;
    int field = 0;
    if (!FindReferencedValue(reg, record, fieldReference, ref, &valueReg, &valueRecord, &field))
        return;
    // The stored word is passed on as it is, not reduced to 0 or 1. A field of another kind, or
    // one not set, leaves flag alone.
    if (IsKind(ref.m_pValue, FieldKindFlag) && ref.m_pValue->IsSet())
        flag = int(ref.m_pValue->GetValueWord());
}

CTextFromBoolFieldSource::CTextFromBoolFieldSource()
{
    // The strings have no initialisers in the class, so a new source would have three empty texts
    // without this call.
    SetDefaults();
}

// A setting added to this class has to be added here, in CopyFrom, in IsEqual and in both settings
// string methods, or it gets lost on copying or saving. The same goes for the other sources with
// settings.
void CTextFromBoolFieldSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    m_strFalseText = "N";
    m_strTrueText = "Y";
    m_strNotGiven.Empty();
}

void CTextFromBoolFieldSource::CopyFrom(const CTextFromBoolFieldSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_strFalseText = other.m_strFalseText;
    m_strTrueText = other.m_strTrueText;
    m_strNotGiven = other.m_strNotGiven;
}

BOOL CTextFromBoolFieldSource::IsEqual(const CTextFromBoolFieldSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_strFalseText == other.m_strFalseText &&
           m_strTrueText == other.m_strTrueText && m_strNotGiven == other.m_strNotGiven;
}

// The order of the Add calls fixes the indexes that SetFromSettingsString reads: the false text is
// entry 2, the true text 3 and the not-given text 4.
CString CTextFromBoolFieldSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("a", *this);
    list.Add(m_strFalseText);
    list.Add(m_strTrueText);
    list.Add(m_strNotGiven);
    return EncodeStringList(list);
}

BOOL CTextFromBoolFieldSource::SetFromSettingsString(const char* text)
{
    // Comes before the read, so after a rejected string this class's own texts are the defaults
    // and not leftovers of earlier settings.
    SetDefaults();
    CStringArray list;
    if (!ReadSourceList(*this, text, list, {{"a", 5}}))
        return FALSE;
    m_strFalseText = list[2];
    m_strTrueText = list[3];
    m_strNotGiven = list[4];
    return TRUE;
}

void CTextFromBoolFieldSource::ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int&,
                                              CString& text)
{
    CFieldRef ref;
    CRecordRegister* valueReg = nullptr;
    DWORD valueRecord = 0;
    int field = 0;
    if (!FindReferencedValue(reg, record, fieldReference, ref, &valueReg, &valueRecord, &field))
        return;
    if (!IsKind(ref.m_pValue, FieldKindFlag))
        return;
    // A flag field without a value is a result of its own here and gives m_strNotGiven, while a
    // missing field or one of another kind returned above with text untouched. For a set flag, any
    // word but 0 counts as true.
    if (!ref.m_pValue->IsSet())
        text = m_strNotGiven;
    else
        text = ref.m_pValue->GetValueWord() != 0 ? m_strTrueText : m_strFalseText;
}

// --- Text fields

namespace {

// The text a text-field source starts from: the field's text, the name of the record a
// link field points to, or (field 0, link 0, where the source allows it) the record's own
// name. *ownName tells the last case. FALSE when nothing was found.
BOOL ReadFieldText(CRecordRegister* reg, DWORD record, DWORD fieldReference, BOOL namesLinks, CString& text,
                   BOOL* ownName, CRecordRegister** valueReg, DWORD* valueRecord, int* valueField)
{
    *ownName = FALSE;
    // With namesLinks FALSE, reference 0 isn't special and goes on to FindReferencedValue as field
    // 0.
    if (namesLinks && fieldReference == 0) {
        if (!reg || record >= kMergeNoRecord || !reg->IsAllocated(LONG(record)))
            return FALSE;
        reg->GetRecordName(text, LONG(record));
        *ownName = TRUE;
        *valueReg = reg;
        *valueRecord = record;
        *valueField = 0;
        return TRUE;
    }
    CFieldRef ref;
    if (!CFieldDataSource::FindReferencedValue(reg, record, fieldReference, ref, valueReg, valueRecord, valueField))
        return FALSE;
    const CFieldValue* value = ref.m_pValue;
    if (!value || !value->IsSet())
        return FALSE;
    // The lookup uses *valueReg and *valueField, not reg and the reference, because the link field
    // found may itself lie in a linked record. If link 3 leads to a record whose field 5 is a
    // link, the text is the name of the record that field 5 points to.
    if (value->GetKind() == FieldKindLink) {
        // The two multiline sources pass FALSE and so get nothing from a link field.
        if (!namesLinks)
            return FALSE;
        CRecordRegister* linked = CFieldDataSource::GetLinkedRegister(*valueReg, *valueField);
        const DWORD n = value->GetValueWord();
        if (!linked || n >= kMergeNoRecord || !linked->IsAllocated(LONG(n)))
            return FALSE;
        linked->GetRecordName(text, LONG(n));
        return TRUE;
    }
    // Text fields hand over their stored string directly. Other kinds are turned into text by the
    // value itself, with the register it came from, which can be the linked one.
    if (value->GetKind() == FieldKindText)
        text = static_cast<const CTextFieldValue*>(value)->m_strText;
    else
        text = value->GetText(*valueReg);
    return TRUE;
}

// Underscores as blanks, then the chosen format element.
CString PrepareFieldText(const CMergeDataSourceBase& source, const CString& raw, BOOL keepUnderscores,
                         CRecordRegister* valueReg, DWORD valueRecord, int valueField, const char* separator)
{
    CString text = raw;
    // Done before the format element is applied, so the element works on "red wine" and not on
    // "red_wine".
    if (!keepUnderscores)
        text.Replace('_', ' ');
    CString result;
    // The separator is ", " for sources that produce one line and a line break for those that work
    // on multiline text. The register, record and field are those the value was found in, not
    // those the caller started from.
    CMergeDataSourceBase::ApplyFormatElement(result, text, valueReg, valueRecord, valueField,
                                             source.m_strFormatElement, separator);
    return result;
}

} // namespace

CBoolFromTextFieldSource::CBoolFromTextFieldSource()
{
    // Set by the sources that run their text through PrepareFieldText, which applies
    // m_strFormatElement.
    m_bHasFormatElement = TRUE;
    SetDefaults();
}

void CBoolFromTextFieldSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    // Comma-separated, as MatchFlagWords splits them. Case needn't be covered, since the
    // comparison ignores it.
    m_strFalseWords = "N,No,False,F";
    m_strTrueWords = "Y,Yes,True,T";
}

void CBoolFromTextFieldSource::CopyFrom(const CBoolFromTextFieldSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_strFalseWords = other.m_strFalseWords;
    m_strTrueWords = other.m_strTrueWords;
}

BOOL CBoolFromTextFieldSource::IsEqual(const CBoolFromTextFieldSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_strFalseWords == other.m_strFalseWords &&
           m_strTrueWords == other.m_strTrueWords;
}

CString CBoolFromTextFieldSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("a", *this);
    list.Add(m_strFalseWords);
    list.Add(m_strTrueWords);
    return EncodeStringList(list);
}

BOOL CBoolFromTextFieldSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    if (!ReadSourceList(*this, text, list, {{"a", 4}}))
        return FALSE;
    m_strFalseWords = list[2];
    m_strTrueWords = list[3];
    return TRUE;
}

// Result in three steps: fetch the raw text, apply the format element, then look the outcome up in
// the word lists. The words must therefore match the formatted text, not the stored one.
void CBoolFromTextFieldSource::ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag,
                                              CString&)
{
    CString raw;
    BOOL ownName = FALSE;
    CRecordRegister* valueReg = nullptr;
    DWORD valueRecord = 0;
    int valueField = 0;
    if (!ReadFieldText(reg, record, fieldReference, TRUE, raw, &ownName, &valueReg, &valueRecord, &valueField))
        return;
    const CString text = PrepareFieldText(*this, raw, FALSE, valueReg, valueRecord, valueField, ", ");
    // Leaves before the lookup, so an empty text can't match an empty entry in one of the lists.
    if (text.IsEmpty())
        return;
    const int match = MatchFlagWords(text, m_strFalseWords, m_strTrueWords);
    // A text found in neither list gives -1, which must not reach flag; the caller's value stays.
    if (match >= 0)
        flag = match;
}

CTextFromTextFieldSource::CTextFromTextFieldSource()
{
    m_bHasFormatElement = TRUE;
}

CString CTextFromTextFieldSource::GetSettingsString() const
{
    return EncodeStringList(BeginSourceList("b", *this));
}

BOOL CTextFromTextFieldSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    // Format "b" is the one GetSettingsString writes. Format "a" is read as well and has a third
    // entry, from which this method takes nothing.
    return ReadSourceList(*this, text, list, {{"b", 2}, {"a", 3}});
}

void CTextFromTextFieldSource::ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int&,
                                              CString& text)
{
    CString raw;
    BOOL ownName = FALSE;
    CRecordRegister* valueReg = nullptr;
    DWORD valueRecord = 0;
    int valueField = 0;
    if (!ReadFieldText(reg, record, fieldReference, TRUE, raw, &ownName, &valueReg, &valueRecord, &valueField))
        return;
    // ownName is passed as keepUnderscores: the record's own name keeps its underscores, while
    // field texts and names of linked records get blanks.
    text = PrepareFieldText(*this, raw, ownName, valueReg, valueRecord, valueField, ", ");
}

CTextFromTextMultiFieldSource::CTextFromTextMultiFieldSource()
{
    m_bHasFormatElement = TRUE;
    SetDefaults();
}

void CTextFromTextMultiFieldSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    m_strJoinText = ",";
}

void CTextFromTextMultiFieldSource::CopyFrom(const CTextFromTextMultiFieldSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_strJoinText = other.m_strJoinText;
}

BOOL CTextFromTextMultiFieldSource::IsEqual(const CTextFromTextMultiFieldSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_strJoinText == other.m_strJoinText;
}

CString CTextFromTextMultiFieldSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("b", *this);
    list.Add(m_strJoinText);
    return EncodeStringList(list);
}

BOOL CTextFromTextMultiFieldSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    CString letter;
    if (!ReadSourceList(*this, text, list, {{"b", 3}, {"a", 4}}, &letter))
        return FALSE;
    // The join text is the last entry in both formats, but "a" has one more entry before it: index
    // 3 of four there, index 2 of three in "b". The letter has to be asked for to tell them apart.
    m_strJoinText = list[letter == "a" ? 3 : 2];
    return TRUE;
}

void CTextFromTextMultiFieldSource::ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int&,
                                                   CString& text)
{
    CString raw;
    BOOL ownName = FALSE;
    CRecordRegister* valueReg = nullptr;
    DWORD valueRecord = 0;
    int valueField = 0;
    if (!ReadFieldText(reg, record, fieldReference, FALSE, raw, &ownName, &valueReg, &valueRecord, &valueField))
        return;
    // The line break as separator keeps the lines apart through the format element, so
    // JoinTextLines can still find them. With the default join text, the lines "red" and "blue"
    // become "red,blue".
    const CString lines = PrepareFieldText(*this, raw, FALSE, valueReg, valueRecord, valueField, "\n");
    text = JoinTextLines(lines, m_strJoinText);
}

CTextMultiFromTextMultiFieldSource::CTextMultiFromTextMultiFieldSource()
{
    m_bHasFormatElement = TRUE;
}

CString CTextMultiFromTextMultiFieldSource::GetSettingsString() const
{
    return EncodeStringList(BeginSourceList("b", *this));
}

BOOL CTextMultiFromTextMultiFieldSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    return ReadSourceList(*this, text, list, {{"b", 2}, {"a", 3}});
}

void CTextMultiFromTextMultiFieldSource::ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference,
                                                        int&, CString& text)
{
    CString raw;
    BOOL ownName = FALSE;
    CRecordRegister* valueReg = nullptr;
    DWORD valueRecord = 0;
    int valueField = 0;
    if (!ReadFieldText(reg, record, fieldReference, FALSE, raw, &ownName, &valueReg, &valueRecord, &valueField))
        return;
    // Same path as the joined variant without the last step, so the line breaks stay in the
    // result.
    text = PrepareFieldText(*this, raw, FALSE, valueReg, valueRecord, valueField, "\n");
}

// --- Dates, amounts and counts

CTextFromDateFieldSource::CTextFromDateFieldSource()
{
    SetDefaults();
}

void CTextFromDateFieldSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    // Copies the value that OutputDateFormat has at this moment. A later change to it doesn't
    // reach this source until SetDefaults runs again.
    m_strDateFormat = OutputDateFormat;
}

void CTextFromDateFieldSource::CopyFrom(const CTextFromDateFieldSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_strDateFormat = other.m_strDateFormat;
}

BOOL CTextFromDateFieldSource::IsEqual(const CTextFromDateFieldSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_strDateFormat == other.m_strDateFormat;
}

CString CTextFromDateFieldSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("a", *this);
    list.Add(m_strDateFormat);
    return EncodeStringList(list);
}

BOOL CTextFromDateFieldSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    if (!ReadSourceList(*this, text, list, {{"a", 3}}))
        return FALSE;
    m_strDateFormat = list[2];
    return TRUE;
}

// Leaves text alone if the field is missing, isn't a date or isn't set.
void CTextFromDateFieldSource::ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int&,
                                              CString& text)
{
    CFieldRef ref;
    CRecordRegister* valueReg = nullptr;
    DWORD valueRecord = 0;
    int field = 0;
    if (!FindReferencedValue(reg, record, fieldReference, ref, &valueReg, &valueRecord, &field))
        return;
    if (!IsKind(ref.m_pValue, FieldKindDate) || !ref.m_pValue->IsSet())
        return;
    // Format takes the current day beside the pattern. It's fetched on each call, so the day isn't
    // carried over from an earlier output.
    DateValue today;
    today.SetToday();
    text = static_cast<const CDateFieldValue*>(ref.m_pValue)->m_date.Format(m_strDateFormat, today);
}

CTextFromCurrencyFieldSource::CTextFromCurrencyFieldSource()
{
    SetDefaults();
}

void CTextFromCurrencyFieldSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    m_strPositiveFormat = PositiveOutputCurrencyFormat;
    m_strNegativeFormat = NegativeOutputCurrencyFormat;
    // Amounts of zero are printed unless this bit is cleared.
    m_nCurrencyFlags = kShowIfZero;
}

void CTextFromCurrencyFieldSource::CopyFrom(const CTextFromCurrencyFieldSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_strPositiveFormat = other.m_strPositiveFormat;
    m_strNegativeFormat = other.m_strNegativeFormat;
    m_nCurrencyFlags = other.m_nCurrencyFlags;
}

BOOL CTextFromCurrencyFieldSource::IsEqual(const CTextFromCurrencyFieldSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_strPositiveFormat == other.m_strPositiveFormat &&
           m_strNegativeFormat == other.m_strNegativeFormat && m_nCurrencyFlags == other.m_nCurrencyFlags;
}

CString CTextFromCurrencyFieldSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("a", *this);
    list.Add(m_strPositiveFormat);
    list.Add(m_strNegativeFormat);
    // Written as an unsigned decimal: kShowIfZero alone, 0x1000, becomes "4096".
    list.Add(UIntToText(m_nCurrencyFlags));
    return EncodeStringList(list);
}

BOOL CTextFromCurrencyFieldSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    if (!ReadSourceList(*this, text, list, {{"a", 5}}))
        return FALSE;
    m_strPositiveFormat = list[2];
    m_strNegativeFormat = list[3];
    // Parsed into a local first, so a failed conversion leaves m_nCurrencyFlags at its default.
    // The two formats have been taken from the list by then.
    UINT flags = 0;
    if (!TextToUInt32Checked(list[4], &flags))
        return FALSE;
    m_nCurrencyFlags = flags;
    return TRUE;
}

void CTextFromCurrencyFieldSource::ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int&,
                                                  CString& text)
{
    CFieldRef ref;
    CRecordRegister* valueReg = nullptr;
    DWORD valueRecord = 0;
    int field = 0;
    if (!FindReferencedValue(reg, record, fieldReference, ref, &valueReg, &valueRecord, &field))
        return;
    // Only a currency field of the type it is read from holds an amount: any other field,
    // of the record or of a linked record, gives nothing rather than its bytes read as one.
    if (!IsKind(ref.m_pValue, FieldKindCurrency) ||
        valueReg->m_pFieldTable->GetFieldKind(field) != FieldKindCurrency)
        return;
    // A reference into the value that ref gives access to, so it must not be used beyond ref's
    // lifetime. The cast relies on the kind test above.
    const CurrencyValue& amount = static_cast<const CCurrencyFieldValue*>(ref.m_pValue)->m_amount;
    // Both parts have to be 0: an amount of 0.05 has 0 units but 5 hundredths and isn't zero.
    const bool zero = amount.Units() == 0 && amount.Hundredths() == 0;
    // Three conditions: the field is set, the amount itself is given, and it's either not zero or
    // zeros are to be shown. A zero amount with the bit cleared counts as not given.
    const bool given = ref.m_pValue->IsSet() && amount.IsGiven() && (!zero || (m_nCurrencyFlags & kShowIfZero));
    // Unlike the date and text sources, this one clears text when a currency field has no amount
    // to show, so a text set by the caller doesn't survive. It does survive the early returns
    // above.
    if (given)
        text = amount.Format(m_strPositiveFormat, m_strNegativeFormat);
    else
        text.Empty();
}

CString CTextFromIntFieldSource::GetSettingsString() const
{
    CStringArray list = BeginSourceList("b", *this);
    list.Add(IntToText(m_nMinDigits));
    return EncodeStringList(list);
}

void CTextFromIntFieldSource::SetDefaults()
{
    CMergeDataSourceBase::SetDefaults();
    // The class has no constructor; the initialiser in the header gives a new source the same 0.
    m_nMinDigits = 0;
}

void CTextFromIntFieldSource::CopyFrom(const CTextFromIntFieldSource& other)
{
    CMergeDataSourceBase::CopyFrom(other);
    m_nMinDigits = other.m_nMinDigits;
}

BOOL CTextFromIntFieldSource::IsEqual(const CTextFromIntFieldSource& other) const
{
    return CMergeDataSourceBase::IsEqual(other) && m_nMinDigits == other.m_nMinDigits;
}

BOOL CTextFromIntFieldSource::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    CString letter;
    if (!ReadSourceList(*this, text, list, {{"b", 3}, {"a", 2}}, &letter))
        return FALSE;
    // Format "a" has two entries, so entry 2 may be read for "b" alone. With "a" the digit count
    // stays at the 0 from SetDefaults.
    if (letter == "b") {
        int digits = 0;
        if (!TextToInt32(list[2], &digits))
            return FALSE;
        // Stored without a range check, so a value such as 25 or -4 is kept and written back as it
        // is. FormatMergeCount limits it at the time of use.
        m_nMinDigits = digits;
    }
    return TRUE;
}

// A count zero-padded to the digit count; counts outside 0..10 digits (a damaged string)
// pad to nothing or to the most the page offers.
CString FormatMergeCount(int value, int minDigits)
{
    // Examples: value 7 gives "007" with minDigits 3, "7" with -4, which is raised to 0, and ten
    // digits with 25, which is lowered to 10.
    return IntToTextPadded(value, std::clamp(minDigits, 0, 10));
}

void CTextFromIntFieldSource::ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int&,
                                             CString& text)
{
    CFieldRef ref;
    CRecordRegister* valueReg = nullptr;
    DWORD valueRecord = 0;
    int field = 0;
    // The lookup must come first in the condition, since ref holds no usable value until it has
    // succeeded. Both number kinds are accepted, and the stored word is read as a signed int.
    if (FindReferencedValue(reg, record, fieldReference, ref, &valueReg, &valueRecord, &field) &&
        (IsKind(ref.m_pValue, FieldKindInt) || IsKind(ref.m_pValue, FieldKindCount)) && ref.m_pValue->IsSet())
        text = FormatMergeCount(int(ref.m_pValue->GetValueWord()), m_nMinDigits);
    // A missing or unset number becomes zeros when a minimum is set: with 3 digits the text is
    // "000". This looks at the caller's text too, so a text that was already there is kept, and
    // with a minimum of 0 an empty one stays empty.
    if (text.IsEmpty() && m_nMinDigits > 0)
        text = FormatMergeCount(0, m_nMinDigits);
}

// --- Pages

CPropertyPage* CBoolFromBoolFieldSource::CreatePage(CWnd*)
{
    // Each CreatePage makes a new page for this source and leaves the owner window unused. The
    // source keeps no pointer to the page, so it can't release it; that is up to whoever receives
    // it.
    return new CBoolFromBoolFieldPage(this);
}
CPropertyPage* CBoolFromTextFieldSource::CreatePage(CWnd*)
{
    return new CBoolFromTextFieldPage(this);
}
CPropertyPage* CTextFromBoolFieldSource::CreatePage(CWnd*)
{
    return new CTextFromBoolFieldPage(this);
}
CPropertyPage* CTextFromCurrencyFieldSource::CreatePage(CWnd*)
{
    return new CTextFromCurrencyFieldPage(this);
}
CPropertyPage* CTextFromDateFieldSource::CreatePage(CWnd*)
{
    return new CTextFromDateFieldPage(this);
}
CPropertyPage* CTextFromIntFieldSource::CreatePage(CWnd*)
{
    return new CTextFromIntFieldPage(this);
}
CPropertyPage* CTextFromTextFieldSource::CreatePage(CWnd*)
{
    return new CTextFromTextFieldPage(this);
}
CPropertyPage* CTextFromTextMultiFieldSource::CreatePage(CWnd*)
{
    return new CTextFromTextMultiFieldPage(this);
}
CPropertyPage* CTextMultiFromTextMultiFieldSource::CreatePage(CWnd*)
{
    return new CTextMultiFromTextMultiFieldPage(this);
}
