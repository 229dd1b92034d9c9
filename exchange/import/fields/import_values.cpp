/*
 * Turns the text of an import field into stored values, including texts that fill several fields
 * at once. CreateImportConverter picks the value object for a layout's target. A split-name object
 * first decodes the text as plain text, then replaces that one value with a text value for each
 * part. For an animal, SplitTitledName tries the leading words against the title database through
 * FindTitle, and the words left over become the name. GetFieldIds and Import keep the same order
 * of fields, so a change to one needs the same change in the other.
 */
#include "exchange/import/fields/import_values.h"

#include "core/text/person_names.h"
#include "core/text/string_helpers.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/lookup_records.h"
#include "platform/collections/containers.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/import_lookup_tables.h"
#include "store/kinds/link/link_field_value.h"
#include "store/kinds/text/text_import.h"
#include "store/registers/record_register.h"

namespace {

// The title entry whose full (or else short) title is the candidate, ignoring case: both
// titles in the database's spelling. False when the database has none, or is not open.
bool FindTitle(const CString& candidate, CString& fullTitle, CString& shortTitle)
{
    if (!g_titleDatabase || candidate.IsEmpty())
        return false;
    // name goes in as the search text and comes back in the database's spelling, while request has
    // the paired title put into other. The second attempt therefore starts again from candidate
    // and an empty other.
    CString name = candidate, other;
    LookupFieldRequest request;
    request.fieldId = kAnimalShortTitleField;
    request.text = &other;
    if (LookupRecordFields(*g_titleDatabase, kAnimalFullTitleField, name, 1, &request)) {
        fullTitle = name;
        shortTitle = other;
        return true;
    }
    name = candidate;
    other.Empty();
    request.fieldId = kAnimalFullTitleField;
    if (LookupRecordFields(*g_titleDatabase, kAnimalShortTitleField, name, 1, &request)) {
        shortTitle = name;
        fullTitle = other;
        return true;
    }
    return false;
}

CTextFieldValue* MakeText(int fieldId, const CString& text)
{
    // An empty text leaves the value unset instead of set to an empty string, so a name without a
    // title still gives a value for each title field.
    auto* value = new CTextFieldValue(fieldId);
    if (!text.IsEmpty())
        value->SetTextValue(text);
    return value;
}

// Leading titles and the name of an animal: the number of words the titles took (0 for
// none) with both titles filled.
int SplitTitledName(const CStringArray& words, const TextImportSettings& settings, CString& fullTitle,
                    CString& shortTitle)
{
    const int n = static_cast<int>(words.GetSize());
    if (!settings.lookupTable.IsEmpty()) {
        const CLookupTable* table = GetImportLookupTable(settings.lookupTable);
        // The longest run of words is tried first, and k starts at n - 1 so that at least one word
        // is left for the name. For "Int Ch Rex", n is 3: "Int Ch" is tried, then "Int". A single
        // word is never taken as a title.
        for (int k = n - 1; k >= 1; --k)
            if (const char* candidate = table->Lookup(JoinStrings(words, " ", 0, k - 1)))
                if (FindTitle(candidate, fullTitle, shortTitle))
                    return k;
    }
    // The words as they are, then each with its final "." taken off or put on, since
    // files write "Ch." and "Ch" alike.
    CStringArray toggled;
    for (int i = 0; i < n; ++i) {
        CString word = words[i];
        ToggleTrailingChar(&word, '.');
        toggled.Add(word);
    }
    // The toggled words are tried only when no run of the words as written is a title. A run is
    // toggled as a whole: "Int. Ch" is tried again as "Int Ch.".
    for (const CStringArray* attempt : {&words, static_cast<const CStringArray*>(&toggled)})
        for (int k = n - 1; k >= 1; --k)
            if (FindTitle(JoinStrings(*attempt, " ", 0, k - 1), fullTitle, shortTitle))
                return k;
    return 0;
}

} // namespace

void CSplitNameFieldValue::GetFieldIds(CFieldIdList& ids) const
{
    ids.RemoveAll();
    if (m_nFieldId == kTitledAnimalField)
        ids.SetIds(kAnimalFullTitleField, kAnimalShortTitleField, kAnimalNameField, 0);
    else if (m_nFieldId == kFullContactNameField)
        ids.SetIds(kContactTitleField, kContactForenamesField, kContactSurnameField, 0);
    else
        ids.Add(m_nFieldId);
}

int CSplitNameFieldValue::Import(CRecordRegister* reg, const char* text, const char* settings,
                                 CFieldObjectArray& values) const
{
    CTextFieldValue::Import(reg, text, settings, values);
    if (m_nFieldId != kTitledAnimalField && m_nFieldId != kFullContactNameField)
        return static_cast<int>(values.GetSize());
    const CTextFieldValue* plain = static_cast<const CTextFieldValue*>(values.GetValue(0));
    // The text is copied out before DeleteAll, because plain points into values. A missing or
    // unset value goes on as an empty string.
    const CString input = plain && plain->IsSet() ? plain->m_strText : CString();
    values.DeleteAll();
    if (m_nFieldId == kFullContactNameField) {
        CString surname, title, forenames;
        SplitPersonName(input, &surname, &title, &forenames);
        values.Add(MakeText(kContactTitleField, title));
        values.Add(MakeText(kContactForenamesField, forenames));
        values.Add(MakeText(kContactSurnameField, surname));
        return static_cast<int>(values.GetSize());
    }
    CStringArray words;
    SplitString(input, words, " ", SPLIT_TRIM, -1, '(', ')');
    CString fullTitle, shortTitle, name = input;
    const int titleWords = SplitTitledName(words, ParseTextImportSettings(settings), fullTitle, shortTitle);
    // Without a title the name stays the input as it came; with one it is joined again from the
    // remaining words.
    if (titleWords > 0)
        name = JoinStrings(words, " ", titleWords);
    values.Add(MakeText(kAnimalFullTitleField, fullTitle));
    values.Add(MakeText(kAnimalShortTitleField, shortTitle));
    values.Add(MakeText(kAnimalNameField, name));
    return static_cast<int>(values.GetSize());
}

CFieldValue* CreateImportConverter(CRecordRegister* reg, int target, int linkSubField)
{
    // Ignoring a text needs no field table, so this is answered before the register is checked.
    if (target == kIgnoreFieldId)
        return new CIgnoreFieldValue;
    if (!reg || !reg->m_pFieldTable)
        return nullptr;
    int id = target;
    if (linkSubField) {
        // For a link, target is a field of reg and linkSubField a field of the register it leads
        // to, so reg and id both move to the linked side before the table is read.
        reg = CLinkFieldValue(target).GetLinkedRegister(reg);
        id = linkSubField;
        if (!reg || !reg->m_pFieldTable)
            return nullptr;
    }
    const CFieldTable& table = *reg->m_pFieldTable;
    if (table.m_computedNameFields.Contains(id))
        return (id == kTitledAnimalField || id == kFullContactNameField) ? new CSplitNameFieldValue(id)
                                                                         : new CTextFieldValue(id);
    return table.HasField(id) ? table.CreateFieldValue(id) : nullptr;
}
