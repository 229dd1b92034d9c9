#include "lookups/lookupdb/standard_records.h"

#include "controls/item_select_dlg.h"
#include "core/text/sorting.h"
#include "database/indexes/selection_criteria.h"
#include "lookups/lookupdb/lookup_records.h"
#include "store/fields/field_modes.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The fields the title table's three columns fill: full title, short title, highlight style.
constexpr int kStandardTitleFields[3] = {82, 83, 84};
// Said when the options dialog is confirmed with no option chosen.
constexpr const char* kChooseAnOption = "Please choose at least one of the options in the list, or click Cancel.";

const char* Cell(const StandardBreedRow& row, int column)
{
    switch (column) {
    case 0:
        return row.option;
    case 1:
        return row.fullName;
    case 2:
        return row.shortName;
    case 3:
        return row.group;
    case 4:
        return row.coatColour;
    case 5:
        return row.coatPattern;
    case 6:
        return row.eyeColour;
    case 7:
        return row.furType;
    case 8:
        return row.gestation;
    case 9:
        return row.species;
    case 10:
        return row.variety;
    default:
        return "";
    }
}

// The option part of a first-column text: what comes before "*".
CString OptionOf(const char* text)
{
    const char* star = std::strchr(text, '*');
    return star ? CString(text, int(star - text)) : CString(text);
}

} // namespace

CStandardTableSet::CStandardTableSet(const int* fieldIds, int fieldCount, std::size_t rowCount)
    : m_pFieldIds(fieldIds), m_nFieldCount(fieldCount), m_nRows(rowCount)
{
}

CStandardBreedSet::CStandardBreedSet(const StandardBreedRow* rows, std::size_t count)
    : CStandardTableSet(kStandardBreedFields, kFieldCount, count), m_pRows(rows)
{
    m_strInstructions =
        "Please select from the following breeds. Your selection will determine the initial contents of the breed list "
        "within the program. NOTE: if your breed is not included, or you want to extend this list, simply select "
        "Breeds from the Configure menu once you have completed the installation process.";
}

CStandardBreedSet::CStandardBreedSet() : CStandardBreedSet(GetStandardBreedRows(), GetStandardBreedRowCount())
{
}

const char* CStandardBreedSet::RawCell(std::size_t row, int column) const
{
    return row < GetTotalRowCount() ? Cell(m_pRows[row], column) : nullptr;
}

CString CStandardTableSet::GetCellText(std::size_t row, int column) const
{
    if (row >= m_nRows || column < 0 || column > m_nFieldCount)
        return CString();
    const char* text = RawCell(row, column);
    if (!text)
        return CString();
    if (std::strchr(text, '~'))
        return ExpandedTerms(text);
    return CString(text);
}

void CStandardTableSet::BuildOptions()
{
    if (m_options.GetSize() != 0)
        return;
    for (auto& list : m_specialLists)
        list.clear();
    CStringArray names;
    for (std::size_t r = 0; r < m_nRows; ++r) {
        const char* first = RawCell(r, 0);
        if (!first)
            first = "";
        names.Add(OptionOf(first));
        if (const char* star = std::strchr(first, '*')) {
            std::string marks(star + 1);
            std::size_t start = 0;
            int depth = 0;
            for (std::size_t i = 0; i <= marks.size(); ++i) {
                const char c = i < marks.size() ? marks[i] : ':';
                if (c == '(')
                    ++depth;
                else if (c == ')' && depth > 0)
                    --depth;
                else if (c == ':' && depth == 0) {
                    const std::string piece = marks.substr(start, i - start);
                    char* end = nullptr;
                    const long n = std::strtol(piece.c_str(), &end, 10);
                    if (!piece.empty() && end && *end == '\0' && n >= 1 && n <= kSpecialLists)
                        m_specialLists[n - 1].push_back(r);
                    start = i + 1;
                }
            }
        }
    }
    m_options.Copy(names);
    SortStringArray(&m_options, FALSE);
    // Remove names that differ only in letter case from the one before.
    CStringArray distinct;
    for (int i = 0; i < m_options.GetSize(); ++i)
        if (distinct.GetSize() == 0 || distinct[distinct.GetSize() - 1].CompareNoCase(m_options[i]) != 0)
            distinct.Add(m_options[i]);
    m_options.Copy(distinct);
    m_optionRowCounts.assign(std::size_t(m_options.GetSize()), 0);
    m_rowOptions.assign(m_nRows, -1);
    for (std::size_t r = 0; r < m_nRows; ++r) {
        for (int o = 0; o < m_options.GetSize(); ++o) {
            if (m_options[o].CompareNoCase(names[int(r)]) == 0) {
                m_rowOptions[r] = o;
                ++m_optionRowCounts[std::size_t(o)];
                break;
            }
        }
    }
}

LONG CStandardTableSet::GetOptionRowCount(int option) const
{
    if (option < 0 || std::size_t(option) >= m_optionRowCounts.size())
        return 0;
    return m_optionRowCounts[std::size_t(option)];
}

std::vector<int> CStandardTableSet::GetOptionIndexes() const
{
    std::vector<int> indexes;
    for (int c = 0; c < m_chosen.GetSize(); ++c)
        for (int o = 0; o < m_options.GetSize(); ++o)
            if (m_options[o].CompareNoCase(m_chosen[c]) == 0) {
                indexes.push_back(o);
                break;
            }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

BOOL CStandardTableSet::ChooseOptions(CLookupDataDoc* doc)
{
    BuildOptions();
    m_chosen.RemoveAll();
    if (m_options.GetSize() == 1) {
        m_chosen.Add(m_options[0]);
        return TRUE;
    }
    for (;;) {
        CItemSelectDlg dlg(IDD_SELECT_OPTIONS, nullptr);
        CString caption;
        caption.Format("Select Options - %s Database", doc ? doc->m_strTitleSingular.GetString() : "");
        dlg.m_strCaption = caption;
        for (int o = 0; o < m_options.GetSize(); ++o) {
            CString item;
            item.Format("%s (%ld)", m_options[o].GetString(), long(GetOptionRowCount(o)));
            dlg.m_saItems.Add(item);
        }
        dlg.m_bPlain = TRUE;
        dlg.m_strPrompt = m_strInstructions;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        // OK with nothing chosen would leave the database as empty as Cancel does, without
        // a word: the user is told and chooses again.
        if (dlg.m_aSelectedIndexes.GetSize() == 0) {
            ErrorBox(nullptr, 0, "%s", kChooseAnOption);
            continue;
        }
        LONG total = 0;
        for (int i = 0; i < dlg.m_aSelectedIndexes.GetSize(); ++i) {
            const int o = dlg.m_aSelectedIndexes[i];
            if (o < 0 || o >= m_options.GetSize())
                continue;
            m_chosen.Add(m_options[o]);
            total += GetOptionRowCount(o);
        }
        if (total >= kLargeChoice && doc) {
            CString question;
            question.Format("This will add %d records to the %s database, which could take a very long time. "
                            "Generally it is better to only add a subset of the possible %s when %s the %s "
                            "database.\n\nClick Yes to change your selection.\n\nClick No to continue.",
                            int(total), doc->m_strSingular.GetString(), doc->m_strPlural.GetString(),
                            ExpandedTerms("~initialising~").GetString(), doc->m_strSingular.GetString());
            if (AskYesNo(nullptr, 0, "%s", question.GetString())) {
                m_chosen.RemoveAll();
                continue;
            }
        }
        return m_chosen.GetSize() != 0;
    }
}

LONG CStandardTableSet::CountRows(CLookupDataDoc* /*doc*/)
{
    BuildOptions();
    const std::vector<int> chosen = GetOptionIndexes();
    LONG count = 0;
    for (int o : chosen)
        count += GetOptionRowCount(o);
    return count;
}

DWORD CStandardTableSet::FindRowRecord(std::size_t row, CLookupDataDoc& doc) const
{
    CRecordIndex* index = doc.m_register.GetIndex(kUniqueFieldsIndex);
    if (!index || row >= m_nRows)
        return CLookupDataDoc::kNoRecord;
    const CFieldIdList& unique = doc.m_register.m_pFieldTable->m_uniqueFields;
    CSelectionCriteria criteria;
    criteria.m_nMode = CSelectionCriteria::kRestrictive;
    std::vector<int> filled;
    for (int c = 0; c < m_nFieldCount; ++c) {
        const int field = m_pFieldIds[c];
        if (!unique.Contains(field))
            continue;
        filled.push_back(field);
        auto* match = new CTextMatch(field);
        const CString text = GetCellText(row, c + 1);
        if (text.IsEmpty()) {
            match->m_nMode = kModeNoValue;
        } else {
            match->m_nMode = kModeSpecific;
            match->m_strPattern = text;
            match->m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
        }
        criteria.AddCondition(match);
    }
    for (int i = 0; i < unique.GetCount(); ++i) {
        if (std::find(filled.begin(), filled.end(), unique.GetAt(i)) != filled.end())
            continue;
        auto* match = new CTextMatch(unique.GetAt(i));
        match->m_nMode = kModeNoValue;
        criteria.AddCondition(match);
    }
    const LONG p = index->Search(criteria, 0, -1, 0, 0);
    return p < 0 ? CLookupDataDoc::kNoRecord : index->GetAt(p);
}

BOOL CStandardTableSet::StoreRow(std::size_t row, CLookupDataDoc& doc, DWORD& n) const
{
    CRecordRegister& reg = doc.m_register;
    CString reason;
    const BOOL isNew = n == CLookupDataDoc::kNoRecord;
    CRecord* record = isNew ? reg.AddRecord(nullptr, nullptr, 0, &reason) : reg.BeginRecordChange(LONG(n));
    if (!record) {
        ErrorBoxCaption(nullptr, nullptr, "Unable to add %s/%s record: %s", ExpandedTerms("~breed~").GetString(),
                        ExpandedTerms("~animaltitle~").GetString(), reason.GetString());
        return FALSE;
    }
    for (int c = 0; c < m_nFieldCount; ++c)
        record->SetText(m_pFieldIds[c], GetCellText(row, c + 1));
    if (isNew) {
        n = DWORD(record->m_nRecordNumber);
        reg.ApplyRecordChange(record);
    } else {
        reg.StoreRecord(record);
    }
    return TRUE;
}

std::vector<std::size_t> CStandardTableSet::GetSpecialListRows(int n)
{
    if (n < 1 || n > kSpecialLists)
        return {};
    BuildOptions();
    return m_specialLists[n - 1];
}

void CStandardTableSet::FillSpecialValues(CLookupDataDoc& doc, CStringArray& values, int fieldId)
{
    BuildOptions();
    for (int p = 0; p < values.GetSize() && p < kSpecialLists; ++p) {
        if (!values[p].IsEmpty())
            continue;
        for (std::size_t row : m_specialLists[p]) {
            const DWORD n = FindRowRecord(row, doc);
            if (n == CLookupDataDoc::kNoRecord)
                continue;
            CRecord* record = doc.m_register.GetRecord(LONG(n));
            const CString text = record ? record->GetTextOr(fieldId, "") : CString();
            if (!text.IsEmpty()) {
                values[p] = text;
                break;
            }
        }
    }
}

BOOL CStandardTableSet::AddSpecialRecords(CLookupDataDoc& doc, CStringArray& values, int fieldId,
                                          CStringArray& messages)
{
    BuildOptions();
    BOOL added = FALSE;
    for (int p = 0; p < values.GetSize() && p < kSpecialLists; ++p) {
        if (!values[p].IsEmpty() || m_specialLists[p].empty())
            continue;
        DWORD n = CLookupDataDoc::kNoRecord;
        if (!StoreRow(m_specialLists[p].front(), doc, n))
            continue;
        added = TRUE;
        CRecord* record = doc.m_register.GetRecord(LONG(n));
        const CString text = record ? record->GetTextOr(fieldId, "") : CString();
        if (!text.IsEmpty()) {
            values[p] = text;
            CString message;
            message.Format("%s: '%s'", doc.m_strTitleSingular.GetString(), text.GetString());
            messages.Add(message);
        }
        // The new record may serve the lists still empty.
        FillSpecialValues(doc, values, fieldId);
    }
    return added;
}

BOOL CStandardTableSet::AddRecords(CLookupDataDoc* doc)
{
    if (!doc)
        return FALSE;
    BuildOptions();
    m_nSkipped = 0;
    const std::vector<int> chosen = GetOptionIndexes();
    for (std::size_t r = 0; r < m_nRows; ++r) {
        if (!std::binary_search(chosen.begin(), chosen.end(), m_rowOptions[r]))
            continue;
        DWORD n = FindRowRecord(r, *doc);
        BOOL skip = FALSE;
        if (n != CLookupDataDoc::kNoRecord) {
            // A record the user added or changed keeps the user's texts.
            CRecord* existing = doc->m_register.GetRecord(LONG(n));
            const CFieldValue* flag = existing ? existing->PeekField(kLookupUserDefinedField) : nullptr;
            skip = flag && flag->IsSet() && flag->GetValueWord() != 0;
        }
        if (skip) {
            ++m_nSkipped;
        } else if (!StoreRow(r, *doc, n)) {
            return FALSE;
        }
        if (r % 100 == 1)
            doc->m_register.TrimLoadedRecords(FALSE);
        ++doc->m_nDone;
        doc->StepProgress();
    }
    return TRUE;
}

// --- The standard titles.

CStandardTitleSet::CStandardTitleSet(const StandardTitleRow* rows, std::size_t count)
    : CStandardTableSet(kStandardTitleFields, 3, count), m_pRows(rows)
{
    m_strInstructions = "selectormsg";
}

CStandardTitleSet::CStandardTitleSet() : CStandardTitleSet(GetStandardTitleRows(), GetStandardTitleRowCount())
{
}

const char* CStandardTitleSet::RawCell(std::size_t row, int column) const
{
    if (row >= GetTotalRowCount())
        return nullptr;
    const StandardTitleRow& r = m_pRows[row];
    switch (column) {
    case 0:
        return r.option;
    case 1:
        return r.fullTitle;
    case 2:
        return r.shortTitle;
    case 3:
        return r.style;
    default:
        return nullptr;
    }
}
