/*
 * Fills gaps in one import record by looking up values it already holds. CompleteImportRecord is
 * the entry point: it picks the sources by the kind of the open document, gathers the links that
 * describe animals, and runs the title, registration and breed steps for each. The steps read and
 * write through ImportRecordValues, which refers to the engine's own arrays, so a completed value
 * is in the engine's record at once. Titles found in no source can wait in CImportTitleQueue,
 * where later records find them before Commit passes them to the database.
 */
#include "exchange/import/completion/lookup_completion.h"

#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "animals/entry/animal_record_page.h"
#include "database/document/database_doc.h"
#include "exchange/import/import_dlg.h"
#include "exchange/import/import_options.h"
#include "exchange/import/importing_dlg.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/lookup_records.h"
#include "lookups/lookupdb/title_record.h"
#include "store/fields/field_id_list.h"
#include "store/fields/import_lookup_tables.h"
#include "store/kinds/text/text_field_value.h"
#include "store/registers/register_types.h"

#include <algorithm>

namespace {

// Field ids, compared with m_nFieldId of the record's values. The registration ids work in pairs,
// number then body: 40 with 41, and 43 with 44.
constexpr int kRegNo = 40;
constexpr int kRegBody = 41;
constexpr int kRegNo2 = 43;
constexpr int kRegBody2 = 44;
constexpr int kCoatColour = 72;
constexpr int kVariety = 93;
// A breed lookup copies at most this many linked fields.
constexpr int kMaxBreedRequests = 20;
constexpr const char* kDefaultStyle = "Default";

} // namespace

// ---------------------------------------------------------------- the import record

int ImportRecordValues::Find(int linkFieldId, int fieldId) const
{
    // values and linkIds run in parallel: position i of one belongs to position i of the other, so
    // they must stay the same length. The first match wins; a second value of the same field and
    // link is neither read nor changed through this class.
    for (int i = 0; i < values.GetSize(); ++i) {
        const CFieldValue* v = values.GetValue(i);
        if (v && v->m_nFieldId == fieldId && linkIds[std::size_t(i)] == linkFieldId)
            return i;
    }
    return -1;
}

CString ImportRecordValues::GetText(int linkFieldId, int fieldId) const
{
    const int at = Find(linkFieldId, fieldId);
    if (at < 0)
        return CString();
    const CFieldValue* v = values.GetValue(at);
    if (!v->IsSet())
        return CString();
    // A text value gives its stored string as it is; a value of another kind is asked for its text
    // form.
    if (const auto* text = dynamic_cast<const CTextFieldValue*>(v))
        return text->m_strText;
    return v->GetText(nullptr);
}

void ImportRecordValues::SetText(int linkFieldId, int fieldId, const CString& text)
{
    // An empty text is no request to clear: callers can write back whatever they hold, and a field
    // without a result keeps what it had.
    if (text.IsEmpty())
        return;
    const int at = Find(linkFieldId, fieldId);
    if (at >= 0) {
        // A value of another kind keeps its content, and no text value is added beside it, so a
        // text written here can be dropped silently.
        if (auto* value = dynamic_cast<CTextFieldValue*>(values.GetValue(at))) {
            value->SetTextValue(text);
            value->m_bNotSet = 0;
        }
        return;
    }
    auto* value = new CTextFieldValue(fieldId);
    value->SetTextValue(text);
    value->m_bNotSet = 0;
    // Both arrays grow together; adding to only one would shift the link of every later value.
    values.Add(value);
    linkIds.push_back(linkFieldId);
}

// ---------------------------------------------------------------- the waiting titles

void CImportTitleQueue::Add(const CString& full, const CString& shortForm, const CString& style)
{
    m_titles.push_back(NewTitle{full, shortForm, style});
}

const NewTitle* CImportTitleQueue::FindFull(const CString& full) const
{
    // An empty form matches nothing, so a title queued without one form is not found by a blank.
    // The pointer returned leads into m_titles and holds only until the next Add, Commit or Clear.
    for (const NewTitle& title : m_titles)
        if (!full.IsEmpty() && title.full.CompareNoCase(full) == 0)
            return &title;
    return nullptr;
}

const NewTitle* CImportTitleQueue::FindShort(const CString& shortForm) const
{
    for (const NewTitle& title : m_titles)
        if (!shortForm.IsEmpty() && title.shortForm.CompareNoCase(shortForm) == 0)
            return &title;
    return nullptr;
}

BOOL CImportTitleQueue::Commit()
{
    const BOOL added = AddTitleRecords(m_titles);
    // The queue is emptied even when adding failed, so a second Commit does not try the same
    // titles again.
    m_titles.clear();
    return added;
}

// ---------------------------------------------------------------- titles

namespace {

// The title whose form keyField equals text: from the database (text takes its stored
// spelling) or from the titles the import is adding. The other two texts of the title are
// given back in the order full, short, style with the key's own slot left alone.
BOOL LookUpTitle(const ImportLookupSources& sources, int keyField, CString& text, CString found[3])
{
    if (text.IsEmpty())
        return FALSE;
    if (sources.titles) {
        LookupFieldRequest requests[3];
        const int fields[3] = {kTitleFull, kTitleShort, kTitleHighlightStyle};
        for (int i = 0; i < 3; ++i)
            InitLookupFieldRequest(requests[i], fields[i], nullptr);
        // The lookup works on a copy, so text changes only after a match.
        CString name = text;
        if (LookupRecordFields(*sources.titles, keyField, name, 3, requests)) {
            text = name;
            for (int i = 0; i < 3; ++i)
                found[i] = requests[i].ownText;
            return TRUE;
        }
    }
    // The waiting titles come second: a title in the database wins over one in the queue. Any key
    // other than the full form is searched as the short form.
    if (sources.newTitles) {
        const NewTitle* waiting =
            keyField == kTitleFull ? sources.newTitles->FindFull(text) : sources.newTitles->FindShort(text);
        if (waiting) {
            found[0] = waiting->full;
            found[1] = waiting->shortForm;
            found[2] = waiting->style;
            text = keyField == kTitleFull ? waiting->full : waiting->shortForm;
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace

void CompleteTitleFields(ImportRecordValues& record, int linkFieldId, const CImportOptions& options,
                         const ImportLookupSources& sources, BOOL mayAdd)
{
    // A style alone completes nothing; one of the two forms must be present as a value, even if it
    // is empty.
    if (record.Find(linkFieldId, kTitleFull) < 0 && record.Find(linkFieldId, kTitleShort) < 0)
        return;
    CString full = record.GetText(linkFieldId, kTitleFull);
    CString shortForm = record.GetText(linkFieldId, kTitleShort);
    CString style = record.GetText(linkFieldId, kTitleHighlightStyle);
    BOOL found = FALSE;
    CString title[3];
    // What the record gives goes before what is looked up: only empty texts are filled, though a
    // matched form takes its stored spelling.
    if (LookUpTitle(sources, kTitleFull, full, title)) {
        found = TRUE;
        if (shortForm.IsEmpty())
            shortForm = title[1];
        if (style.IsEmpty())
            style = title[2];
    }
    // Runs after the full form, so it also sees a short form just filled in. With "Champion" /
    // "Ch" known, a record giving only "CH" skips the first lookup and leaves here with "Champion"
    // and "Ch".
    if (LookUpTitle(sources, kTitleShort, shortForm, title)) {
        found = TRUE;
        if (full.IsEmpty())
            full = title[0];
        if (style.IsEmpty())
            style = title[2];
    }
    if (style.IsEmpty() && !full.IsEmpty())
        style = kDefaultStyle;
    record.SetText(linkFieldId, kTitleFull, full);
    record.SetText(linkFieldId, kTitleShort, shortForm);
    record.SetText(linkFieldId, kTitleHighlightStyle, style);
    // Only a title that neither form could find is queued. Once queued it is found by the next
    // record that gives it, so it is not queued again.
    if (!found && (!full.IsEmpty() || !shortForm.IsEmpty()) && options.m_bAddNewTitles && mayAdd && sources.newTitles) {
        // The queue needs both forms, so the missing one repeats the other. The record was written
        // above and does not get this copy: an unknown "Ch" is queued as "Ch" / "Ch", while this
        // record keeps its short form alone.
        if (full.IsEmpty())
            full = shortForm;
        else if (shortForm.IsEmpty())
            shortForm = full;
        sources.newTitles->Add(full, shortForm, kDefaultStyle);
    }
}

// ---------------------------------------------------------------- registrations

void CompleteRegistrationFields(ImportRecordValues& record, int linkFieldId, const CImportOptions& options,
                                const ImportLookupSources& sources)
{
    if (!options.m_bAutoDetectRegistry)
        return;
    static constexpr int kPairs[2][2] = {{kRegNo, kRegBody}, {kRegNo2, kRegBody2}};
    for (const auto& pair : kPairs) {
        CString number = record.GetText(linkFieldId, pair[0]);
        CString body = record.GetText(linkFieldId, pair[1]);
        // A body the record gives is never replaced, and its number is then left whole. Without a
        // number there is nothing to search, and the default body is not set either.
        if (!body.IsEmpty() || number.IsEmpty())
            continue;
        if (sources.registeringBodies)
            body = FindListEntryInText(number, *sources.registeringBodies);
        if (!body.IsEmpty()) {
            record.SetText(linkFieldId, pair[1], body);
            // The body is cut off only where it starts the number, ignoring case: with body "ABC",
            // "abc 123" becomes "123", while "123 ABC" stays as it is. The length test comes
            // first, so a number shorter than the body is never cut.
            if (number.GetLength() >= body.GetLength() && number.Left(body.GetLength()).CompareNoCase(body) == 0) {
                number = number.Mid(body.GetLength());
                number.Trim();
                // A number that was nothing but the body's name is left as it was given:
                // an empty text would change nothing anyway.
                record.SetText(linkFieldId, pair[0], number);
            }
        }
        // The default is a last resort, for a number in which no listed body was found or when
        // there is no list.
        if (!options.m_strDefaultRegistry.IsEmpty() && body.IsEmpty())
            record.SetText(linkFieldId, pair[1], options.m_strDefaultRegistry);
    }
}

// ---------------------------------------------------------------- breeds

void CompleteBreedFields(ImportRecordValues& record, int linkFieldId, const CImportOptions& options,
                         const ImportLookupSources& sources)
{
    if (!sources.breeds)
        return;
    CLookupDataDoc& breeds = *sources.breeds;
    const CFieldIdList& keys = breeds.GetNameFieldIds();
    BOOL anyKey = FALSE;
    for (int i = 0; i < keys.GetCount(); ++i)
        if (record.Find(linkFieldId, keys.GetAt(i)) >= 0)
            anyKey = TRUE;
    // Colour and variety stand in for a breed name only when the record has no name field at all.
    // A name field that is present but empty still counts as a key and prevents this.
    if (!anyKey) {
        CString colour = record.GetText(linkFieldId, kCoatColour);
        CString variety = record.GetText(linkFieldId, kVariety);
        // Each of the two fills the other when that one is empty. This is written to the record
        // even if no breed is found afterwards.
        if (!colour.IsEmpty() && variety.IsEmpty()) {
            variety = colour;
            record.SetText(linkFieldId, kVariety, variety);
        } else if (!variety.IsEmpty() && colour.IsEmpty()) {
            colour = variety;
            record.SetText(linkFieldId, kCoatColour, colour);
        }
        if (!options.m_strLookupTableFile.IsEmpty()) {
            const CLookupTable* table = GetImportLookupTable(options.m_strLookupTableFile);
            CString candidates[2];
            int count = 0;
            if (!variety.IsEmpty())
                candidates[count++] = variety;
            // Variety is tried before colour, and equal texts only once: a record with just the
            // colour "Red" has variety "Red" by now and gives one candidate.
            if (!colour.IsEmpty() && colour != variety)
                candidates[count++] = colour;
            BOOL placed = FALSE;
            for (int c = 0; c < count && !placed; ++c) {
                const char* mapped = table->Lookup(candidates[c]);
                if (!mapped)
                    continue;
                // The table's answer may be any of the breed's names, so each name field is tried
                // in order until one matches. No fields are requested here; the loop below fetches
                // them, starting from the name placed now.
                for (int k = 0; k < keys.GetCount() && !placed; ++k) {
                    CString name = mapped;
                    if (LookupRecordFields(breeds, keys.GetAt(k), name, 0, nullptr)) {
                        record.SetText(linkFieldId, keys.GetAt(k), name);
                        placed = TRUE;
                    }
                }
            }
        }
    }
    // The name is read afresh for each key, so a name filled in through an earlier key is looked
    // up in its turn.
    for (int k = 0; k < keys.GetCount(); ++k) {
        const int key = keys.GetAt(k);
        CString name = record.GetText(linkFieldId, key);
        if (name.IsEmpty())
            continue;
        CFieldIdList handled;
        // The key counts as handled, so the lookup does not request the field it searches by.
        handled.Add(key);
        std::vector<LookupFieldRequest> requests;
        const int count = std::min(CollectMissingLookupFields(breeds, requests, handled), kMaxBreedRequests);
        if (!LookupRecordFields(breeds, key, name, count, requests.data()))
            continue;
        record.SetText(linkFieldId, key, name);
        // Only empty fields are filled: values from the reader, and those set through an earlier
        // key, stay.
        for (int r = 0; r < count; ++r)
            if (record.GetText(linkFieldId, requests[std::size_t(r)].fieldId).IsEmpty())
                record.SetText(linkFieldId, requests[std::size_t(r)].fieldId, requests[std::size_t(r)].ownText);
    }
}

// ---------------------------------------------------------------- the engine's record

void CompleteImportRecord(CImportingDlg& engine)
{
    CImportDlg* owner = engine.m_pOwner;
    if (!owner || !owner->m_pOptions || !engine.m_pDoc || !engine.m_pRegister)
        return;
    // An import into the breed or the title database completes its records from that
    // database itself: a breed named by one of its names takes the others (a colour alone,
    // through the colour table, the breed it stands for), a title given in one form the
    // other and its style. A title database adds no titles to itself this way: its records
    // are the titles.
    // The document's kind is told through its runtime class (a walk of a few pointers; the
    // engine asks for every record).
    ImportRecordValues own{engine.m_values, engine.m_linkIds};
    if (auto* breeds = DYNAMIC_DOWNCAST(CBreedDatabaseDoc, engine.m_pDoc)) {
        ImportLookupSources sources;
        sources.breeds = breeds;
        CompleteBreedFields(own, 0, *owner->m_pOptions, sources);
        return;
    }
    if (auto* titles = DYNAMIC_DOWNCAST(CTitleDatabaseDoc, engine.m_pDoc)) {
        ImportLookupSources sources;
        sources.titles = titles;
        CompleteTitleFields(own, 0, *owner->m_pOptions, sources, FALSE);
        return;
    }
    // Without the breed database and without registration numbers to look through, only a
    // title can be completed: a record that gives no title has nothing to complete.
    if (!g_breedDatabase && !owner->m_pOptions->m_bAutoDetectRegistry) {
        bool titled = false;
        for (int i = 0; i < engine.m_values.GetSize() && !titled; ++i) {
            const int id = engine.m_values.GetValue(i)->m_nFieldId;
            titled = id == kTitleFull || id == kTitleShort;
        }
        if (!titled)
            return;
    }
    CRecordRegister* animals = GetRegisterOfType(engine.m_pDoc, kAnimalRegisterPosition);
    if (!animals)
        return;
    // The links are gathered before anything is completed, because SetText appends to
    // engine.m_linkIds and would upset a loop still running over it. For an animal import with
    // link ids 0, 0, 7, 7, 9, where 7 and 9 lead to animals, the list is 0, 7, 9.
    std::vector<int> links;
    if (engine.m_pRegister == animals)
        links.push_back(0);
    for (int link : engine.m_linkIds)
        if (link != 0 && std::find(links.begin(), links.end(), link) == links.end() &&
            engine.GetLinkedRegister(link) == animals)
            links.push_back(link);
    if (links.empty())
        return;
    const CImportOptions& options = *owner->m_pOptions;
    // The registering bodies are read only when numbers are looked through for them.
    CStringArray bodies;
    if (options.m_bAutoDetectRegistry)
        GetRegisteringBodyNames(animals, bodies);
    ImportLookupSources sources;
    sources.titles = g_titleDatabase;
    sources.breeds = g_breedDatabase;
    // Points to the local list, which outlives the calls below; it is empty when detection is off,
    // and the registration step then returns before using it.
    sources.registeringBodies = &bodies;
    // The queue belongs to the import dialog, not to this call, so titles queued for one record or
    // link are there for the next.
    sources.newTitles = &owner->m_newTitles;
    ImportRecordValues record{engine.m_values, engine.m_linkIds};
    for (int link : links) {
        CompleteTitleFields(record, link, options, sources, TRUE);
        CompleteRegistrationFields(record, link, options, sources);
        CompleteBreedFields(record, link, options, sources);
    }
}
