#include "lookups/lookupdb/lookup_records.h"

#include "controls/item_boxes.h"
#include "controls/word_list_edit.h"
#include "core/text/person_names.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "records/entry/record_field_exchange.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_identifiers.h"
#include "store/fields/field_modes.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <memory>

IMPLEMENT_DYNAMIC(CLookupRecord, CRecord)

CLookupDataDoc* CLookupRecord::GetLookupDocument() const
{
    if (!m_pRegister)
        return nullptr;
    return dynamic_cast<CLookupDataDoc*>(m_pRegister->m_pDocument);
}

void CLookupRecord::MarkUserDefined()
{
    CLookupDataDoc* doc = GetLookupDocument();
    if (doc && doc->m_bAddingStandardRecords)
        return;
    // The change rule keeps the value from before the first change of an open edit.
    SetFlagField(kLookupUserDefinedField, 1);
}

void CLookupRecord::OnAdded(DWORD stamp)
{
    CRecord::OnAdded(stamp);
    MarkUserDefined();
}

void CLookupRecord::OnStored(DWORD stamp)
{
    CRecord::OnStored(stamp);
    MarkUserDefined();
}

void InitLookupFieldRequest(LookupFieldRequest& request, int fieldId, const LookupFieldEntry* entry)
{
    request.fieldId = fieldId;
    request.entry = entry;
    request.text = &request.ownText;
    request.number = &request.ownNumber;
    request.ownText.Empty();
    request.secondText.Empty();
}

int CollectMissingLookupFields(const CLookupDataDoc& doc, std::vector<LookupFieldRequest>& out,
                               const CFieldIdList& handled)
{
    out.clear();
    if (!doc.m_pLookupTable)
        return 0;
    int rows = 0;
    for (const LookupFieldEntry* row = doc.m_pLookupTable; row->fieldId != 0; ++row)
        if (!handled.Contains(int(row->fieldId)))
            ++rows;
    // Reserved first: the requests point at their own members.
    out.resize(std::size_t(rows));
    int made = 0;
    for (const LookupFieldEntry* row = doc.m_pLookupTable; row->fieldId != 0; ++row)
        if (!handled.Contains(int(row->fieldId)))
            InitLookupFieldRequest(out[std::size_t(made++)], int(row->fieldId), row);
    return made;
}

CString LookupIndexKey(int fieldId)
{
    return CString("d-") + GetFieldIdentifier(fieldId);
}

DWORD FindLookupRecord(CLookupDataDoc& doc, int fieldId, const char* text)
{
    CRecordIndex* index = doc.m_register.GetIndex(LookupIndexKey(fieldId));
    if (!index || !text)
        return CLookupDataDoc::kNoRecord;
    CSelectionCriteria criteria;
    auto* match = new CTextMatch(fieldId);
    match->m_nMode = kModeSpecific;
    match->m_strPattern = text;
    match->m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
    criteria.AddCondition(match);
    const LONG p = index->Search(criteria, 0, -1, 0, 0);
    if (p < 0)
        return CLookupDataDoc::kNoRecord;
    return index->GetAt(p);
}

namespace {

BOOL FillRequests(CLookupDataDoc& doc, DWORD n, int count, LookupFieldRequest* requests)
{
    CRecord* record = doc.m_register.GetRecord(LONG(n));
    if (!record)
        return FALSE;
    const CFieldIdList& textFields = doc.m_register.m_pFieldTable->GetGroupFields(GroupText);
    for (int i = 0; i < count; ++i) {
        LookupFieldRequest& request = requests[i];
        const CFieldValue* value = record->PeekField(request.fieldId);
        const BOOL set = value && value->IsSet();
        if (textFields.Contains(request.fieldId)) {
            if (request.text)
                *request.text = set ? record->GetFieldText(request.fieldId) : CString();
        } else if (request.number) {
            *request.number = set ? (value->GetValueWord() ? 1 : 0) : 0;
        }
    }
    return TRUE;
}

} // namespace

BOOL LookupRecordFields(CLookupDataDoc& doc, int nameFieldId, CString& name, int count, LookupFieldRequest* requests)
{
    if (name.IsEmpty())
        return FALSE;
    const DWORD n = FindLookupRecord(doc, nameFieldId, name);
    if (n == CLookupDataDoc::kNoRecord)
        return FALSE;
    CRecord* record = doc.m_register.GetRecord(LONG(n));
    if (!record)
        return FALSE;
    name = record->GetFieldText(nameFieldId);
    return FillRequests(doc, n, count, requests);
}

BOOL LookupRecordFieldsByName(CLookupDataDoc& doc, int nameFieldId, const char* name, int count,
                              LookupFieldRequest* requests)
{
    CString copy = name ? name : "";
    return LookupRecordFields(doc, nameFieldId, copy, count, requests);
}

BOOL UpdateLookupRecord(CLookupDataDoc& doc, int nameFieldId, const char* name, int count,
                        const LookupFieldRequest* requests)
{
    const DWORD n = FindLookupRecord(doc, nameFieldId, name);
    if (n == CLookupDataDoc::kNoRecord)
        return FALSE;
    const CFieldIdList& textFields = doc.m_register.m_pFieldTable->GetGroupFields(GroupText);
    doc.BeginChanges(0);
    BOOL result = FALSE;
    if (CRecord* record = doc.m_register.BeginRecordChange(LONG(n))) {
        for (int i = 0; i < count; ++i) {
            const LookupFieldRequest& request = requests[i];
            if (textFields.Contains(request.fieldId)) {
                record->SetText(request.fieldId, request.text ? LPCSTR(*request.text) : "");
            } else {
                const LONG value = request.number ? *request.number : 0;
                if (value == 2)
                    record->SetFlag(request.fieldId, 2, 2);
                else
                    record->SetFlagField(request.fieldId, value ? 1 : 0);
            }
        }
        doc.m_register.EndRecordChange(record, TRUE);
        result = TRUE;
    }
    doc.CommitChanges(result);
    return result;
}

BOOL AddLookupRecord(CLookupDataDoc& doc, int count, const LookupFieldRequest* requests)
{
    doc.BeginChanges(0);
    BOOL result = FALSE;
    if (CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr)) {
        for (int i = 0; i < count; ++i)
            record->SetText(requests[i].fieldId, requests[i].text ? LPCSTR(*requests[i].text) : "");
        doc.m_register.FinishNewRecord(record, TRUE);
        result = TRUE;
    }
    doc.CommitChanges(result);
    return result;
}

BOOL IsLookupNameField(const CLookupDataDoc& doc, int fieldId)
{
    if (!doc.m_pLookupTable || fieldId == 0)
        return FALSE;
    for (const LookupFieldEntry* row = doc.m_pLookupTable; row->fieldId != 0; ++row)
        if (int(row->fieldId) == fieldId)
            return (row->flags & kLookupNameField) != 0;
    return FALSE;
}

void ReadLookupFieldRequests(int count, LookupFieldRequest* requests, const CRecord& record)
{
    for (int i = 0; i < count; ++i)
        if (requests[i].text)
            *requests[i].text = record.GetTextOr(requests[i].fieldId, "");
}

void ApplyLookupFieldRequests(int count, const LookupFieldRequest* requests, CRecord* record, CWnd* dialog)
{
    for (int i = 0; i < count; ++i) {
        const CString text = requests[i].text ? *requests[i].text : CString();
        if (record)
            record->SetText(requests[i].fieldId, text);
        if (dialog && requests[i].entry)
            if (CWnd* control = dialog->GetDlgItem(int(requests[i].entry->controlId)))
                control->SetWindowText(text);
    }
}

namespace {

// The rows whose flags meet mask, with their positions in the table.
template <typename Visit> void ForEachLookupRow(const CLookupDataDoc& doc, DWORD mask, Visit visit)
{
    if (!doc.m_pLookupTable)
        return;
    int position = 0;
    for (const LookupFieldEntry* row = doc.m_pLookupTable; row->fieldId != 0; ++row, ++position)
        if (row->flags & mask)
            visit(*row, position);
}

CItemComboBox* ComboAt(const LookupPageControls& controls, int position)
{
    return controls.combos && position < controls.count ? &controls.combos[position] : nullptr;
}

CWordListEdit* EditAt(const LookupPageControls& controls, const LookupFieldEntry& row, int position)
{
    return (row.flags & kLookupWordList) && controls.edits && position < controls.count ? &controls.edits[position]
                                                                                        : nullptr;
}

} // namespace

void MarkLookupPageFields(const CLookupDataDoc& doc, DWORD mask, CRecordFieldExchange& exchange)
{
    ForEachLookupRow(doc, mask, [&](const LookupFieldEntry& row, int) { exchange.MarkFieldOnPage(int(row.fieldId)); });
}

void PrepareLookupControls(const CLookupDataDoc& doc, DWORD mask, CRecordFieldExchange& exchange, CWnd* page,
                           const LookupPageControls& controls)
{
    ForEachLookupRow(doc, mask, [&](const LookupFieldEntry& row, int position) {
        if (row.flags & kLookupValueList)
            exchange.MarkComboField(page, int(row.controlId), int(row.fieldId));
        else
            exchange.MarkTextField(page, int(row.controlId), int(row.fieldId), EditAt(controls, row, position),
                                   nullptr);
    });
}

void InitLookupControls(const CLookupDataDoc& doc, DWORD mask, CRecordFieldExchange& exchange, CWnd* page,
                        const LookupPageControls& controls)
{
    ForEachLookupRow(doc, mask, [&](const LookupFieldEntry& row, int position) {
        if (row.flags & kLookupValueList)
            exchange.LabelComboField(page, int(row.controlId), int(row.fieldId));
        else
            exchange.LabelTextField(page, int(row.controlId), int(row.fieldId), EditAt(controls, row, position),
                                    nullptr);
    });
}

void ExchangeLookupControls(CLookupDataDoc& doc, DWORD mask, CRecordFieldExchange& exchange, CDataExchange* pDX,
                            const LookupPageControls& controls)
{
    ForEachLookupRow(doc, mask, [&](const LookupFieldEntry& row, int position) {
        if (row.flags & kLookupValueList) {
            if (CItemComboBox* combo = ComboAt(controls, position))
                exchange.ExchangeComboField(pDX, int(row.controlId), int(row.fieldId), *combo, &doc, nullptr);
        } else {
            exchange.ExchangeTextField(pDX, int(row.controlId), int(row.fieldId), EditAt(controls, row, position),
                                       nullptr);
        }
    });
}

void ShowLookupFields(const CLookupDataDoc& doc, DWORD mask, CWnd* dialog, const CRecord& record)
{
    if (!dialog)
        return;
    ForEachLookupRow(doc, mask, [&](const LookupFieldEntry& row, int) {
        if (CWnd* control = dialog->GetDlgItem(int(row.controlId)))
            control->SetWindowText(record.GetTextOr(int(row.fieldId), ""));
    });
}

void StoreLookupFields(const CLookupDataDoc& doc, DWORD mask, CWnd* dialog, CRecord& record)
{
    if (!dialog)
        return;
    ForEachLookupRow(doc, mask, [&](const LookupFieldEntry& row, int) {
        if (CWnd* control = dialog->GetDlgItem(int(row.controlId))) {
            CString text;
            control->GetWindowText(text);
            record.SetText(int(row.fieldId), text);
        }
    });
}

void ResetLookupCombos(const CLookupDataDoc& doc, DWORD mask, const LookupPageControls& controls)
{
    ForEachLookupRow(doc, mask, [&](const LookupFieldEntry& row, int position) {
        if (row.flags & kLookupValueList)
            if (CItemComboBox* combo = ComboAt(controls, position); combo && combo->GetSafeHwnd())
                combo->ResetContent();
    });
}

void FillLookupCombos(CLookupDataDoc& doc, DWORD mask, CRecordFieldExchange& exchange,
                      const LookupPageControls& controls)
{
    ForEachLookupRow(doc, mask, [&](const LookupFieldEntry& row, int position) {
        if (row.flags & kLookupValueList)
            if (CItemComboBox* combo = ComboAt(controls, position); combo && combo->GetSafeHwnd())
                exchange.RefillComboField(int(row.fieldId), *combo, &doc);
    });
}

BOOL UpdateLookupIndexes(const CLookupRecord& type, CRecordRegister& reg, int sort1, int sort2, int sort3,
                         const CColumnDefList& columns)
{
    const CFieldTable& table = *reg.m_pFieldTable;
    // No conditions under relaxed matching: every record.
    CSelectionCriteria every;
    every.m_nMode = CSelectionCriteria::kRelaxed;
    if (CRecordIndex* selector = reg.GetIndex("")) {
        // The user configures the selector list's columns; they are kept once it has some.
        if (selector->m_columns.GetSize() == 0)
            selector->m_columns = columns;
    } else {
        CSortOrder order;
        for (int field : {sort1, sort2, sort3})
            if (field != 0)
                order.AddFieldKey(reg, field, TRUE);
        const CString name = TitleCaseText(table.m_strPlural) + " Index";
        reg.AddIndex(std::make_unique<CRecordIndex>("", name, &reg, order, every, FALSE, FALSE, -1, &columns), 0);
    }
    if (!reg.GetIndex(kUniqueFieldsIndex))
        reg.CreateUniqueFieldsIndex(CColumnDefList());
    BOOL created = FALSE;
    BOOL told = FALSE;
    const CFieldIdList& indexed = table.m_sortFields;
    for (int i = 0; i < indexed.GetCount(); ++i) {
        const int field = indexed.GetAt(i);
        CColumnDefList fieldColumns;
        fieldColumns.Add(CColumnDef(field));
        type.AddDefaultColumns(&reg, fieldColumns);
        for (int c = 0; c < table.m_columnFields.GetCount(); ++c) {
            const int column = table.m_columnFields.GetAt(c);
            if (fieldColumns.FindField(column) < 0)
                fieldColumns.Add(CColumnDef(column));
        }
        const CString key = LookupIndexKey(field);
        if (CRecordIndex* index = reg.GetIndex(key)) {
            index->m_columns = fieldColumns;
            // Whether an index is offered in the manager's sort list is not kept in the
            // file: a per-field index read back is offered again.
            index->m_bStandard = TRUE;
            continue;
        }
        if (!told && reg.m_allocated.CountBits() > 500) {
            told = TRUE;
            InfoBox(nullptr, 0, "%s",
                    "About to update indexes - this may take a few minutes.\n\nClick OK to continue.");
        }
        CSortOrder order;
        order.AddFieldKey(reg, field, TRUE);
        reg.AddIndex(std::make_unique<CRecordIndex>(key, reg.GetFieldName(field), &reg, order, every, FALSE, TRUE, -1,
                                                    &fieldColumns),
                     0);
        created = TRUE;
    }
    return created;
}
