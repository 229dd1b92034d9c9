/*
 * Turns rows of sample texts into records. Each row fills a new record through its setters, and
 * the unique check then decides whether that record is applied or cancelled in favour of changing
 * the record it clashes with. A cell is first expanded for terms, then handled as a link, a name,
 * an address or by the field's kind. A link cell may itself add a contact or animal, and that
 * record is applied before the row's own.
 */
#include "store/changes/records_from_texts.h"

#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "platform/collections/coll_arrays.h"
#include "store/changes/equal_values_criteria.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/dates/date_value.h"
#include "values/dates/time_of_day.h"
#include "values/numbers/currency_value.h"
#include "values/terms_service.h"
#include "store/registers/register_types.h"

namespace {

// Null until SetLookedUpFieldFiller is called, so it is tested before each use.
LookedUpFieldFiller g_lookedUpFieldFiller = nullptr;

// A term whose value names another term is expanded again; a name the sample terms lack
// is the vocabulary's ("~Animal~"); a placeholder that nothing answers stays as it is, so
// the rounds are bounded rather than run until no "~" is left.
CString ExpandSampleText(const char* text, const CMapStringToString* terms)
{
    CString current = text ? text : "";
    for (int round = 0; round < 8 && current.Find('~') >= 0; ++round) {
        CString next;
        // The vocabulary is offered only together with sample terms; when terms is null, both
        // sources are null.
        ExpandTerms(current.GetString(), next, terms, terms ? &TermDictionary() : nullptr, '~', '~',
                    static_cast<const char*>(nullptr));
        // A round that changed nothing would repeat itself, so the remaining rounds are skipped.
        if (next == current)
            break;
        current = next;
    }
    return current;
}

// The record number of the first record that matches, through the unique index when the
// register has one, else by walking the records.
LONG FindMatching(CRecordRegister& reg, const CEqualValuesCriteria& criteria)
{
    if (CRecordIndex* index = reg.GetIndex("d-uniq")) {
        const LONG position = index->Search(criteria, 0, -1, 0, VariantCurrent);
        // The search answers a position in the index, which GetAt turns into the record number; a
        // negative position means no match.
        return position >= 0 ? LONG(index->GetAt(position)) : -1;
    }
    // The walk goes up by record number, so of several matching records the lowest number is
    // answered.
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1))
        if (CRecord* record = reg.GetRecord(n); record && criteria.Matches(*record, VariantCurrent))
            return n;
    return -1;
}

// An empty text leaves the value as constructed, not set, so the condition asks for a field
// without a value.
void AddTextCondition(CEqualValuesCriteria& criteria, int fieldId, const CString& text)
{
    CTextFieldValue value(fieldId);
    if (!text.IsEmpty())
        value.SetTextValue(text);
    criteria.AddEqualCondition(value);
}

// A new record with a few texts set, confirmed in the open transaction.
LONG AddNamedRecord(CRecordRegister& reg, std::initializer_list<std::pair<int, const CString*>> texts)
{
    CRecord* record = reg.AddRecord(nullptr, nullptr, 0, nullptr);
    if (!record)
        return LONG(CRecord::kNoRecord);
    for (const auto& [id, text] : texts)
        record->SetText(id, text->GetString());
    // Made now, like a row's own record: a parent named before its row comes keeps this
    // creation stamp when the row fills it in.
    record->StampEntered();
    // The number is read before the change is applied, so the record is not touched once the
    // register has taken it.
    const LONG n = record->m_nRecordNumber;
    reg.ApplyRecordChange(record);
    return n;
}

// Turns a comma-separated address into lines joined by CR LF, where a backslash before a comma
// keeps it as a comma. "Flat 2\, Rear, York" becomes the two lines "Flat 2, Rear" and "York"; the
// trim removes the blank that followed the separating comma.
CString AddressLines(const CString& text)
{
    CString t = text;
    // Escaped commas are hidden behind a control character first, otherwise the next replacement
    // would break the line at them too.
    t.Replace("\\,", "\x01");
    t.Replace(",", "\n");
    t.Replace("\x01", ",");
    CStringArray lines;
    SplitStringAtChar(t.GetString(), lines, '\n', SPLIT_KEEP_EMPTY, -1, '(', ')');
    TrimStringArray(&lines);
    return JoinStrings(lines, "\r\n");
}

// Runs once on a new record and, after a unique clash, again on the existing one. Cells are taken
// in column order, and the special columns are dealt with before the switch on the field's kind.
void ApplyRowTexts(CRecordRegister& reg, CRecord& rec, const CMapStringToString* terms, const DWORD* fieldIds,
                   int columns, const char* const* row)
{
    const CFieldTable* table = reg.m_pFieldTable;
    for (int i = 0; i < columns; ++i) {
        const int f = int(fieldIds[i]);
        // Only the raw cell is tested here; a cell whose terms expand to nothing still goes on to
        // the code below.
        if (f == 0 || !row[i] || !*row[i])
            continue;
        const CString t = ExpandSampleText(row[i], terms);
        if (const CFieldTable::LinkDef* link = table ? table->FindLinkByField(f) : nullptr) {
            // A link to the row's own type uses the register at hand and needs no document. For
            // another type the cell is skipped when there is no document or no such register.
            CRecordRegister* target =
                link->targetRegister == GetTypeNumberOfRegister(&reg)
                    ? &reg
                    : (reg.m_pDocument ? GetRegisterOfType(reg.m_pDocument, link->targetRegister) : nullptr);
            if (!target)
                continue;
            LONG number = LONG(CRecord::kNoRecord);
            if (link->targetRegister == kContactsRegister)
                number = FindOrAddContactByName(*target, t.GetString());
            else if (link->targetRegister == kAnimalsRegister)
                number = FindOrAddAnimalByName(*target, t.GetString());
            else
                continue;
            // A name that yields no record, such as a contact without a surname, passes kNoRecord
            // on to the link.
            rec.SetLink(f, DWORD(number));
            continue;
        }
        // This column stands for three fields. Empty parts are passed on as well, so on an update
        // they replace the title or forename held before.
        if (f == kFieldContactFullName) {
            CString title, forename, surname;
            SplitContactFullName(t.GetString(), &title, &forename, &surname);
            rec.SetText(kFieldContactTitle, title.GetString());
            rec.SetText(kFieldContactForename, forename.GetString());
            rec.SetText(kFieldContactSurname, surname.GetString());
            continue;
        }
        if (f == kFieldContactAddress) {
            rec.SetText(f, AddressLines(t).GetString());
            continue;
        }
        // Without a table the kind is FieldKindNone and the cell is ignored. In the parsed kinds,
        // a text that does not parse leaves the field as it was.
        switch (table ? table->GetFieldKind(f) : FieldKindNone) {
        case FieldKindText:
            // The text is set before the filler runs. As columns go from first to last, a later
            // column can still override a field the filler has set.
            rec.SetText(f, t.GetString());
            // A breed or a title brings the fields its lookup database keeps for it.
            if (!t.IsEmpty() && (f == kFieldBreedName || f == kFieldAnimalTitle) && g_lookedUpFieldFiller)
                g_lookedUpFieldFiller(rec, f, t);
            break;
        case FieldKindFlag: {
            int value = 0;
            if (TextToTriState(t.GetString(), &value))
                rec.SetFlag(f, value, 2);
            break;
        }
        case FieldKindDate: {
            DateValue date;
            if (date.Parse(t.GetString(), "dd/mm/yyyy", FALSE))
                rec.SetDate(f, date);
            break;
        }
        case FieldKindCurrency: {
            CurrencyValue amount;
            if (amount.Parse(t.GetString(), "X.Y", "-X.Y"))
                rec.SetCurrency(f, amount);
            break;
        }
        case FieldKindTime: {
            TimeOfDay time;
            if (time.Parse(t.GetString()))
                rec.SetTime(f, time.minutes);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

// A later call replaces the earlier filler, and null switches the lookup off.
void SetLookedUpFieldFiller(LookedUpFieldFiller filler)
{
    g_lookedUpFieldFiller = filler;
}

// In "Dr^Jo^Bloggs" the separators are at 2 and 5, so the parts are Left(2), Mid(3, 2) and Mid(6).
// Further separators stay in the surname. A null or empty text empties each out argument that is
// given.
void SplitContactFullName(const char* text, CString* title, CString* forename, CString* surname)
{
    CString parts[3];
    if (text && *text) {
        const CString all = text;
        const int first = all.Find('^');
        const int second = first >= 0 ? all.Find('^', first + 1) : -1;
        if (first >= 0 && second >= 0) {
            parts[0] = all.Left(first);
            parts[1] = all.Mid(first + 1, second - first - 1);
            parts[2] = all.Mid(second + 1);
        } else {
            // Without the two separators the whole text is taken as the surname.
            parts[2] = all;
        }
    }
    if (title)
        *title = parts[0];
    if (forename)
        *forename = parts[1];
    if (surname)
        *surname = parts[2];
}

// All three parts must match, so "Dr^Jo^Bloggs" and "^Jo^Bloggs" are two different contacts.
LONG FindOrAddContactByName(CRecordRegister& reg, const char* text)
{
    CString title, forename, surname;
    SplitContactFullName(text, &title, &forename, &surname);
    if (surname.IsEmpty())
        return LONG(CRecord::kNoRecord);
    CEqualValuesCriteria criteria;
    AddTextCondition(criteria, kFieldContactTitle, title);
    AddTextCondition(criteria, kFieldContactForename, forename);
    AddTextCondition(criteria, kFieldContactSurname, surname);
    const LONG found = FindMatching(reg, criteria);
    if (found >= 0)
        return found;
    return AddNamedRecord(
        reg, {{kFieldContactTitle, &title}, {kFieldContactForename, &forename}, {kFieldContactSurname, &surname}});
}

// Matches on the name alone, so animals that share a name are not told apart and the first one
// found is used.
LONG FindOrAddAnimalByName(CRecordRegister& reg, const char* name)
{
    if (!name || !*name)
        return LONG(CRecord::kNoRecord);
    const CString text = name;
    CEqualValuesCriteria criteria;
    AddTextCondition(criteria, kFieldAnimalName, text);
    const LONG found = FindMatching(reg, criteria);
    if (found >= 0)
        return found;
    return AddNamedRecord(reg, {{kFieldAnimalName, &text}});
}

void AddRecordFromFieldTexts(CRecordRegister& reg, const CMapStringToString* terms, const DWORD* fieldIds, int columns,
                             const char* const* texts, int rows)
{
    if (!fieldIds || !texts || columns <= 0 || rows <= 0)
        return;
    for (int r = 0; r < rows; ++r) {
        // With 4 columns, row 2 starts at texts[8]. The factors are widened before the
        // multiplication so that it is not done in int.
        const char* const* row = texts + std::size_t(r) * std::size_t(columns);
        CRecord* rec = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        if (!rec)
            return;
        ApplyRowTexts(reg, *rec, terms, fieldIds, columns, row);
        LONG existing = LONG(CRecord::kNoRecord);
        CString message;
        // The check has to follow the texts, since it judges the values the row has just set. An
        // empty message means no clash.
        rec->CheckUniqueFields(message, &existing);
        if (message.IsEmpty()) {
            rec->StampEntered();
            reg.ApplyRecordChange(rec);
            continue;
        }
        // The new record is given up before the existing one is opened; contacts or animals that
        // its links added are not taken back here.
        reg.CancelNewRecord(rec);
        // A clash that names no usable record ends the whole load, not just this row. The range is
        // tested before the number is used to ask the register.
        if (existing < 0 || DWORD(existing) >= CRecord::kNoRecord || !reg.IsAllocated(existing))
            return;
        rec = reg.BeginRecordChange(existing);
        if (!rec)
            return;
        // Empty cells are skipped again, so the existing record keeps its values where the row
        // says nothing.
        ApplyRowTexts(reg, *rec, terms, fieldIds, columns, row);
        rec->StampLastUpdated();
        reg.StoreRecord(rec);
    }
}
