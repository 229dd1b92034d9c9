/*
 * Gives merge data sources and renditions their common behaviour: nested settings strings, layout
 * flags for prompts, alternate-record questions, ?Id references, remembered answers and the
 * picking of one format element. An output runs in two passes: AddAlternateRecordPrompt puts the
 * question in the prompt list and keeps its index, then ReadAlternateRecord uses that index to
 * fetch the choice, which GetAlternateRecord hands out. Remembered numbers, dates and amounts are
 * turned into text and go through RememberText, which builds the key, picks the map and marks the
 * owner modified. Building a key can itself expand references, so a load or store may fail because
 * another field has no value yet.
 */
#include "merge/merge_source.h"

#include "controls/prompts/prompt_controls.h"
#include "core/text/compact_list.h"
#include "core/text/person_names.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "records/prompts/record_prompt.h"
#include "store/fields/field_table.h"
#include "store/kinds/text/text_renditions.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/fields/field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/text/text_functions.h"

IMPLEMENT_DYNAMIC(CMergeDataSource, CObject)
IMPLEMENT_DYNAMIC(CMergeRendition, CMergeDataSource)
IMPLEMENT_DYNAMIC(CMergeDataSourceBase, CMergeDataSource)

namespace {

constexpr const char* kDefaultPrompt = "** replace with question **";

} // namespace

// --- Ids and record codes

BOOL IsMergeIdCharacter(char c, BOOL first)
{
    // Plain ASCII ranges, so accented letters are refused whatever the locale.
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // Digits count only after the first character: "a1" is an Id, "1a" is not.
    return first ? letter : (letter || (c >= '0' && c <= '9'));
}

BOOL IsValidMergeFieldId(const char* text)
{
    // The empty text is refused here because the loop below would accept it without testing
    // anything.
    if (!text || !*text)
        return FALSE;
    for (const char* p = text; *p; ++p)
        if (!IsMergeIdCharacter(*p, p == text))
            return FALSE;
    return TRUE;
}

BOOL DecodeRecordLink(int code, int* recordType, int* number)
{
    // The blocks of twenty codes in code order, each naming the register it selects.
    static const int kTypes[9] = {1, 0, 2, 3, 4, 5, 7, 8, 6};
    *recordType = 0;
    *number = 0;
    // Both results are already (0, 0) at this point, so a caller that ignores the return value
    // still gets a usable index and number.
    if (code < 0 || code >= kMergeRecordCodeCount)
        return FALSE;
    *recordType = kTypes[code / 20];
    *number = code % 20;
    // Example: code 165 lies in block 165 / 20 = 8, which selects register 6, and 165 % 20 gives
    // number 5.
    return TRUE;
}

// Any register of the document will do, since it serves only to reach the document and, through
// it, the register the code selects. Without a document, register or field table the type name
// stays empty, and code 25 gives " 6" instead of "Animal 6".
CString GetRecordLinkName(CRecordRegister* anyRegister, int code)
{
    int type = 0, n = 0;
    // The result is not tested: a code out of range is named like code 0.
    DecodeRecordLink(code, &type, &n);
    CString name;
    CRecordRegister* typeRegister =
        (anyRegister && anyRegister->m_pDocument) ? anyRegister->m_pDocument->GetRegister(type) : nullptr;
    if (typeRegister && typeRegister->m_pFieldTable)
        name = TitleCaseText(typeRegister->m_pFieldTable->m_strSingular);
    CString text;
    // Numbers are held from 0 but shown from 1.
    text.Format("%s %d", name.GetString(), n + 1);
    return text;
}

// --- The interface

CString CMergeDataSource::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    return EncodeStringList(list);
}

BOOL CMergeDataSource::SetFromSettingsString(const char* text)
{
    CStringArray list;
    // Tag and length must both match, so a list of any other shape is refused.
    return DecodeStringList(text, list, 2) && list.GetSize() == 1 && list[0] == "a";
}

// --- Renditions

CString CMergeRendition::GetSettingsString() const
{
    CStringArray list;
    list.Add("b");
    // The qualified call nests the base class's string as one element. An unqualified call would
    // come back to this override and never end.
    list.Add(CMergeDataSource::GetSettingsString());
    list.Add(UIntToText(m_nReserved));
    return EncodeStringList(list);
}

// Accepts two forms: "b" with three elements, and "a" with two, which carries no reserved word and
// leaves it 0.
BOOL CMergeRendition::SetFromSettingsString(const char* text)
{
    // Cleared before any test, so a failed load leaves 0 and not the previous word.
    m_nReserved = 0;
    CStringArray list;
    if (!DecodeStringList(text, list, 4))
        return FALSE;
    const INT_PTR n = list.GetSize();
    const bool a = n == 2 && list[0] == "a";
    const bool b = n == 3 && list[0] == "b";
    if (!a && !b)
        return FALSE;
    if (!CMergeDataSource::SetFromSettingsString(list[1]))
        return FALSE;
    if (b) {
        UINT word = 0;
        // Parsed into a local first, so that a malformed number never reaches the member.
        if (!TextToUInt32Checked(list[2], &word))
            return FALSE;
        m_nReserved = word;
    }
    return TRUE;
}

// --- The data-source base

CMergeDataSourceBase::CMergeDataSourceBase()
{
    SetDefaults();
}

// Resets only what the settings string carries. The capabilities set by constructors and the
// run-time state of an output keep their values. A new persistent setting has to be added here and
// in CopyFrom, IsEqual and both settings-string methods.
void CMergeDataSourceBase::SetDefaults()
{
    m_nFlags = kMergeDefaultSourceFlags;
    m_strPrompt = kDefaultPrompt;
    m_strPopupHelp.Empty();
    m_strRememberKey.Empty();
    m_strGroupName.Empty();
    m_strFormatElement.Empty();
    m_nAlternateRecord = 0;
    m_strListBy.Empty();
}

// Capabilities, prompt indexes, the chosen record and the busy count are not copied; they belong
// to the target object.
void CMergeDataSourceBase::CopyFrom(const CMergeDataSourceBase& other)
{
    m_nFlags = other.m_nFlags;
    m_strPrompt = other.m_strPrompt;
    m_strPopupHelp = other.m_strPopupHelp;
    m_strRememberKey = other.m_strRememberKey;
    m_strGroupName = other.m_strGroupName;
    m_strFormatElement = other.m_strFormatElement;
    m_nAlternateRecord = other.m_nAlternateRecord;
    m_strListBy = other.m_strListBy;
}

// Compares the same eight settings that CopyFrom copies, so two sources can be equal while their
// run-time state differs. Text comparison is case-sensitive.
BOOL CMergeDataSourceBase::IsEqual(const CMergeDataSourceBase& other) const
{
    return m_nFlags == other.m_nFlags && m_strPrompt == other.m_strPrompt && m_strPopupHelp == other.m_strPopupHelp &&
           m_strRememberKey == other.m_strRememberKey && m_strGroupName == other.m_strGroupName &&
           m_strFormatElement == other.m_strFormatElement && m_nAlternateRecord == other.m_nAlternateRecord &&
           m_strListBy == other.m_strListBy;
}

// The order of the elements is the stored format. SetFromSettingsString reads them by position, so
// both must change together, under a new tag if older strings are still to load.
CString CMergeDataSourceBase::GetSettingsString() const
{
    CStringArray list;
    list.Add("b");
    list.Add(CMergeDataSource::GetSettingsString());
    list.Add(UIntToText(m_nFlags));
    list.Add(m_strPrompt);
    list.Add(m_strPopupHelp);
    list.Add(m_strRememberKey);
    list.Add(m_strGroupName);
    list.Add(m_strFormatElement);
    list.Add(IntToText(m_nAlternateRecord));
    list.Add(m_strListBy);
    return EncodeStringList(list);
}

// On FALSE the object may hold a mixture: a bad record code, for instance, is found only after the
// flags and the texts before it have been replaced. Callers that need the old settings after a
// failure must keep a copy.
BOOL CMergeDataSourceBase::SetFromSettingsString(const char* text)
{
    // Form "a" relies on this too: it has no popup help, which therefore stays empty.
    SetDefaults();
    CStringArray list;
    if (!DecodeStringList(text, list, 11))
        return FALSE;
    const INT_PTR n = list.GetSize();
    const bool a = n == 9 && list[0] == "a";
    const bool b = n == 10 && list[0] == "b";
    if (!a && !b)
        return FALSE;
    if (!CMergeDataSource::SetFromSettingsString(list[1]))
        return FALSE;
    UINT flags = 0;
    if (!TextToUInt32Checked(list[2], &flags))
        return FALSE;
    m_nFlags = flags;
    // A running index lets one sequence serve both forms. After the prompt, "b" reads popup help
    // at 4 and the record code at 8, while "a" has no popup help and finds the code at 7.
    int i = 3;
    m_strPrompt = list[i++];
    if (b)
        m_strPopupHelp = list[i++];
    m_strRememberKey = list[i++];
    m_strGroupName = list[i++];
    m_strFormatElement = list[i++];
    int code = 0;
    // The range is checked here so that a loaded code always lies in one of the blocks
    // DecodeRecordLink knows.
    if (!TextToInt32(list[i++], &code) || code < 0 || code >= kMergeRecordCodeCount)
        return FALSE;
    m_nAlternateRecord = code;
    m_strListBy = list[i];
    return TRUE;
}

// Translates bit by bit, because the stored flags and the prompt flags are separate sets. The
// default 0x2004 holds kMergeOptional and kMergeYOffsetLabel, and so gives PROMPT_OPTIONAL and
// PROMPT_LINE_UP_LABEL. Wide and narrow are not in the table; AddAlternateRecordPrompt adds them
// for its selector.
DWORD CMergeDataSourceBase::GetPromptLayoutFlags() const
{
    static const DWORD kMap[][2] = {
        {kMergeOptional, PROMPT_OPTIONAL},         {kMergeLabelAbove, PROMPT_LABEL_ABOVE},
        {kMergeNewColumn, PROMPT_NEW_COLUMN},      {kMergeNewRow, PROMPT_NEW_LINE},
        {kMergeStartGroup, PROMPT_GROUP_START},    {kMergeEndGroup, PROMPT_GROUP_END},
        {kMergeSeparator, PROMPT_SEPARATOR},       {kMergeYOffsetLabel, PROMPT_LINE_UP_LABEL},
        {kMergeHorzPlacement, PROMPT_ROWS},        {kMergeHorzInGroup, PROMPT_GROUP_ROWS},
    };
    DWORD flags = 0;
    for (const auto& entry : kMap)
        if (m_nFlags & entry[0])
            flags |= entry[1];
    return flags;
}

CString CMergeDataSourceBase::ExpandQuestionText(CRecordRegister* reg, DWORD record, const char* text)
{
    CString expanded = text ? text : "";
    if (reg) {
        CString out;
        reg->ExpandRecordTemplate(out, LONG(record), expanded, "", "", 0);
        expanded = out;
    }
    // Runs after the template, so underscores in inserted record values become blanks as well, and
    // before the text functions, which see the blanks.
    expanded.Replace('_', ' ');
    return EvaluateTextFunctions(expanded);
}

// --- Alternate records

BOOL CMergeDataSourceBase::AddAlternateRecordPrompt(CMergeOutputBox* box, CDC*, CRecordRegister* reg, DWORD record,
                                                    CPromptList* prompts, DWORD outputFlags, const char* formKey,
                                                    const char* id)
{
    // Returning TRUE means there is nothing to ask and the output goes on. ReadAlternateRecord
    // opens with the same test, so both passes skip the same sources.
    if (!m_bReadsField || !(m_nFlags & kMergeAlternateRecord) || !prompts || !(outputFlags & kMergeOutAskRecords))
        return TRUE;
    DWORD flags = GetPromptLayoutFlags() | PROMPT_ROWS;
    // The selector starts on a new line unless the settings ask for a new column.
    if (!(m_nFlags & kMergeNewColumn))
        flags |= PROMPT_NEW_LINE;
    if (m_nFlags & kMergeWide)
        flags |= PROMPT_WIDE_SELECTOR;
    if (m_nFlags & kMergeNarrow)
        flags |= PROMPT_NARROW_SELECTOR;
    flags |= PROMPT_SELECTOR_STYLE;

    int initial = int(kMergeNoRecord);
    // A failed load, whether no answer is stored or its key cannot be built yet, just starts the
    // question with no record chosen.
    if (RemembersAnswers() && !RememberInt(box, reg, record, FALSE, outputFlags, formKey, id, "ENTNO", initial))
        initial = int(kMergeNoRecord);
    // Catches negative numbers and kMergeNoNumber, which RememberInt returns for an empty stored
    // answer: 1000000000 is above kMergeNoRecord (1048576) and becomes it.
    if (initial < 0 || initial > int(kMergeNoRecord))
        initial = int(kMergeNoRecord);

    int type = 0, n = 0;
    DecodeRecordLink(m_nAlternateRecord, &type, &n);
    CRecordRegister* typeRegister = (reg && reg->m_pDocument) ? reg->m_pDocument->GetRegister(type) : nullptr;
    if (!typeRegister)
        return TRUE;
    // The record being output can be offered as the current one only if the question is about the
    // same register; a record number means nothing in another.
    const DWORD current = (typeRegister == reg) ? record : kMergeNoRecord;

    const CString label = ExpandQuestionText(reg, record, m_strPrompt);
    const CString help = ExpandQuestionText(reg, record, m_strPopupHelp);
    const CString group = ExpandQuestionText(reg, record, m_strGroupName);
    // The index is the only link to the answer pass, so the prompt list must keep its order until
    // ReadAlternateRecord has run.
    m_nRecordPromptIndex = AddRecordPrompt(*prompts, label, help, flags, group, DWORD(initial), current, typeRegister,
                                           n, m_strListBy);
    // Forgets the choice of the previous output until the new answer is read.
    m_nAlternateRecordNo = kMergeNoRecord;
    return TRUE;
}

BOOL CMergeDataSourceBase::ReadAlternateRecord(CMergeOutputBox* box, CDC*, CRecordRegister* reg, DWORD record,
                                               CPromptList* prompts, DWORD outputFlags, const char* formKey,
                                               const char* id)
{
    if (!m_bReadsField || !(m_nFlags & kMergeAlternateRecord) || !prompts || !(outputFlags & kMergeOutAskRecords))
        return TRUE;
    // An index outside the list counts as no record chosen.
    if (m_nRecordPromptIndex < 0 || m_nRecordPromptIndex >= prompts->GetCount())
        m_nAlternateRecordNo = kMergeNoRecord;
    else
        m_nAlternateRecordNo = GetPromptRecord(*prompts, m_nRecordPromptIndex);
    if (RemembersAnswers()) {
        int chosen = int(m_nAlternateRecordNo);
        // "No record" is stored too, as 1048576, and loads back as no choice. FALSE here means
        // that the remember key refers to a field without a value yet.
        if (!RememberInt(box, reg, record, TRUE, outputFlags, formKey, id, "ENTNO", chosen))
            return FALSE;
    }
    return TRUE;
}

// Both results are set even when FALSE is returned: the register may be valid while the record is
// still kMergeNoRecord.
BOOL CMergeDataSourceBase::GetAlternateRecord(CRecordRegister* reg, CRecordRegister** typeRegister,
                                              DWORD* record) const
{
    int type = 0, n = 0;
    DecodeRecordLink(m_nAlternateRecord, &type, &n);
    *typeRegister = (reg && reg->m_pDocument) ? reg->m_pDocument->GetRegister(type) : nullptr;
    *record = m_nAlternateRecordNo;
    return *typeRegister && m_nAlternateRecordNo != kMergeNoRecord;
}

// --- References between merge fields

BOOL CMergeDataSourceBase::ExpandMergeFieldReferences(CMergeOutputBox* box, CRecordRegister* reg, DWORD record,
                                                      DWORD outputFlags, const char* formKey, const char* id,
                                                      const char* text, CString& result)
{
    result.Empty();
    if (!text || !*text)
        return TRUE;
    // Text without a "?" needs no scan and is returned unchanged.
    if (!strchr(text, '?')) {
        result = text;
        return TRUE;
    }
    std::string out;
    out.reserve(2000);
    const char* p = text;
    while (*p) {
        if (*p != '?') {
            out += *p++;
            continue;
        }
        ++p; // the "?" opens a reference
        bool special = false;
        if (*p == '$') {
            special = true;
            ++p;
        }
        std::string name;
        // An empty name tells the rule that this is the first character. In "5?3" the digit cannot
        // open a name, so the name stays empty and the text comes out as "5?3".
        while (*p && IsMergeIdCharacter(*p, name.empty()))
            name += *p++;
        // The character that closed the name is read again as ordinary text.
        if (special) {
            const CString n(name.c_str());
            if (n.CompareNoCase("print") == 0) {
                out += (outputFlags & kMergeOutPrinter) ? "1" : "0";
                continue;
            }
            if (n.CompareNoCase("display") == 0) {
                out += (outputFlags & kMergeOutScreen) ? "1" : "0";
                continue;
            }
        }
        CMergeReferencedField* field = (!special && !name.empty() && box) ? box->FindActiveField(name.c_str()) : nullptr;
        // A "?" that names no active field is ordinary text: "Why?" keeps its mark, and an unknown
        // ?Id is written back with it.
        if (!field) {
            out += '?';
            out += name;
            continue;
        }
        // In these two cases the value must be the one already computed from the answers, so
        // nothing is computed here. FALSE lets the caller try again once the field is resolved,
        // and the partial result is dropped.
        if (outputFlags & (kMergeOutAnswering | kMergeOutRememberKey)) {
            if (!field->IsValueResolved()) {
                result.Empty();
                return FALSE;
            }
            out += field->GetValueText().GetString();
            continue;
        }
        // 2 stands for no flag yet. The result of GetValue is not tested, so a source that sets
        // nothing adds "0" for a flag graphic and nothing for a text.
        int flag = 2;
        CString value;
        field->GetValue(box, reg, record, field->GetFieldReference(), outputFlags | kMergeOutForReference, formKey, id,
                        flag, value);
        if (field->GetRenditionNumber() == kMergeFlagGraphic)
            out += (flag == 1) ? "1" : "0";
        else
            out += value.GetString();
    }
    result = out.c_str();
    return TRUE;
}

// --- Remembered answers

BOOL CMergeDataSourceBase::MakeRememberKey(CMergeOutputBox* box, CRecordRegister* reg, DWORD record,
                                           DWORD outputFlags, const char* formKey, const char* id, const char* name,
                                           CString& key)
{
    // For name "int", form key "F" and Id "Age" the key is "gizmo_int_unshared_F_Age", or
    // "gizmo_int_shared_Age" when shared, which lets every form with that Id use one answer.
    // Changing the spelling would leave answers already stored under the old keys unfound.
    key = "gizmo_";
    key += (name && *name) ? name : "text";
    if (m_nFlags & kMergeShare) {
        key += "_shared_";
    } else {
        key += "_unshared_";
        key += formKey ? formKey : "";
        key += "_";
    }
    key += id ? id : "";
    if (m_nFlags & kMergeRememberBy) {
        CString expanded;
        // References are expanded before ExpandQuestionText, which turns "_" into a blank and
        // would cut ?First_Name down to ?First. The added flag makes an unresolved field fail, so
        // no answer is filed under an incomplete key.
        if (!ExpandMergeFieldReferences(box, reg, record, outputFlags | kMergeOutRememberKey, formKey, id,
                                        m_strRememberKey, expanded))
            return FALSE;
        key += "_";
        key += ExpandQuestionText(reg, record, expanded);
    }
    return TRUE;
}

namespace {

// The map that keeps the answers: the database's for "Global", else the record type's.
CMapStringToString* RememberMap(CRecordRegister* reg, DWORD flags)
{
    // The pointer returned leads into the register or the document, which keep ownership. Null
    // means there is nowhere to remember.
    if (!reg)
        return nullptr;
    if (flags & kMergeGlobal) {
        auto* doc = dynamic_cast<CDatabaseDoc*>(reg->m_pDocument);
        return doc ? &doc->m_namedTexts : nullptr;
    }
    return &reg->m_settings;
}

void MarkRememberChanged(CRecordRegister* reg, DWORD flags)
{
    // A global answer lives in the document, so the register itself has not changed.
    if (!(flags & kMergeGlobal))
        reg->m_bModified = TRUE;
    if (reg->m_pDocument)
        reg->m_pDocument->SetModifiedFlag(TRUE);
}

} // namespace

BOOL CMergeDataSourceBase::RememberText(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, BOOL store,
                                        DWORD outputFlags, const char* formKey, const char* id, const char* name,
                                        CString& value)
{
    // A question marked "do not remember" leaves every store alone: nothing is read from
    // it and nothing written to it.
    if (m_nFlags & kMergeNeverRemember)
        return store ? TRUE : FALSE;
    CMapStringToString* map = RememberMap(reg, m_nFlags);
    // Without a map a store counts as done and a load as not found, so the output is not stopped.
    if (!map)
        return store ? TRUE : FALSE;
    CString key;
    if (!MakeRememberKey(box, reg, record, outputFlags, formKey, id, (name && *name) ? name : "text", key))
        return FALSE;
    CString stored;
    const BOOL found = map->Lookup(key, stored);
    if (store) {
        // Writing only on a change keeps a repeated answer from marking the document modified. The
        // test of found matters for an empty answer: stored is empty as well when the key is
        // missing, and the entry would otherwise never be made.
        if (!found || stored != value) {
            map->SetAt(key, value);
            MarkRememberChanged(reg, m_nFlags);
        }
        return TRUE;
    }
    // When nothing is found the value is left alone, so a default set by the caller survives.
    if (found)
        value = stored;
    return found;
}

BOOL CMergeDataSourceBase::RememberInt(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, BOOL store,
                                       DWORD outputFlags, const char* formKey, const char* id, const char* name,
                                       int& value)
{
    const char* word = (name && *name) ? name : "int";
    CString text;
    if (store) {
        // A missing number is stored as empty text. Loading can then tell a question answered with
        // nothing (TRUE, kMergeNoNumber) from one never answered (FALSE).
        if (value != kMergeNoNumber)
            text = IntToText(value);
        return RememberText(box, reg, record, TRUE, outputFlags, formKey, id, word, text);
    }
    if (!RememberText(box, reg, record, FALSE, outputFlags, formKey, id, word, text))
        return FALSE;
    int number = 0;
    // The limits stop at 999999999, one short of kMergeNoNumber, so a stored number can never be
    // taken for the missing one. Unreadable text also counts as missing.
    if (text.IsEmpty() || !TextToInt32(text, &number) || number < kMergeLowestNumber || number > kMergeHighestNumber)
        value = kMergeNoNumber;
    else
        value = number;
    return TRUE;
}

namespace {

// Storing and loading share this fixed format, so a remembered date does not depend on how dates
// are displayed.
constexpr const char* kStoredDateFormat = "dd/mm/yyyy";

} // namespace

BOOL CMergeDataSourceBase::RememberDate(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, BOOL store,
                                        DWORD outputFlags, const char* formKey, const char* id, const char* name,
                                        DateValue& value)
{
    const char* word = (name && *name) ? name : "date";
    CString text;
    if (store) {
        if (value.IsGiven())
            text = value.Format(kStoredDateFormat);
        return RememberText(box, reg, record, TRUE, outputFlags, formKey, id, word, text);
    }
    if (!RememberText(box, reg, record, FALSE, outputFlags, formKey, id, word, text))
        return FALSE;
    DateValue date;
    // Parsed into a local, so the caller's value ends up either a complete date or cleared. Both
    // cases return TRUE, because an answer was found.
    if (text.IsEmpty() || !date.Parse(text, kStoredDateFormat, TRUE))
        value.Clear();
    else
        value = date;
    return TRUE;
}

BOOL CMergeDataSourceBase::RememberCurrency(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, BOOL store,
                                            DWORD outputFlags, const char* formKey, const char* id, const char* name,
                                            CurrencyValue& value)
{
    const char* word = (name && *name) ? name : "currency";
    CString text;
    if (store) {
        // An amount that is not given is stored as empty text, which loads back as a cleared
        // amount.
        if (value.IsGiven())
            text = value.Format("X.Y", "-X.Y");
        return RememberText(box, reg, record, TRUE, outputFlags, formKey, id, word, text);
    }
    if (!RememberText(box, reg, record, FALSE, outputFlags, formKey, id, word, text))
        return FALSE;
    CurrencyValue amount;
    if (text.IsEmpty() || !amount.Parse(text, "X.Y", "-X.Y")) {
        ClearCurrencyAmount(value);
    } else {
        value = amount;
        // Marks the amount as given after the copy, whatever Parse left in that member.
        value.given = 1;
    }
    return TRUE;
}

// --- Format elements

void CMergeDataSourceBase::ApplyFormatElement(CString& result, const char* text, CRecordRegister* reg, DWORD record,
                                              int fieldId, const char* elementName, const char* separator)
{
    // The whole text is the result from the start, so each early return below leaves it complete.
    result = text ? text : "";
    if (!elementName || !*elementName || !reg || !reg->m_pPrototype)
        return;
    const int maskFieldId = reg->m_pPrototype->GetMaskFieldId(fieldId);
    if (maskFieldId <= 0)
        return;
    CFieldRef ref;
    const CFieldValue* mask = reg->GetRecordField(ref, LONG(record), maskFieldId, 0);
    // The kind is tested before the cast below, which does no check of its own.
    if (!mask || !mask->IsSet() || mask->GetKind() != FieldKindText)
        return;
    const CString& formatName = static_cast<const CTextFieldValue*>(mask)->m_strText;
    if (formatName.IsEmpty())
        return;
    CString element;
    // The extracted part goes into a separate string, since result is also the input; on failure
    // the whole text stays. Only a null separator becomes ", ", while an empty one is passed on as
    // it is.
    if (GetTextRenditionServices().ExtractFormatElement(*reg, maskFieldId, formatName, result, elementName,
                                                        separator ? separator : ", ", element))
        result = element;
}
