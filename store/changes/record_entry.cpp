// New records through their entry windows, and the edit of an existing record through
// its window: the interactive ends of the change cycle.
#include "core/desktop/shared_drawing.h"
#include "store/changes/record_entry_window.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/message_functions.h"
#include "values/text/text_utilities.h"

#include <memory>

namespace {

// Runs the entry window the record makes; 0 when it makes none. *changed receives the
// window's own changed flag.
int RunEntryWindow(CRecord* record, BOOL isNew, DWORD options, const CString& title, CWnd* parent,
                   BOOL* changed = nullptr)
{
    if (changed)
        *changed = FALSE;
    std::unique_ptr<CWnd> window(record->CreateEntryWindow(isNew, options, title, parent, 0));
    auto* entry = dynamic_cast<CRecordEntryWindow*>(window.get());
    if (!entry)
        return 0;
    const int result = entry->RunEntry();
    if (changed)
        *changed = result && entry->IsEntryChanged();
    return result;
}

void Merged(CIdList& list)
{
    list.Merge(FALSE);
}

} // namespace

void CRecordRegister::ApplyRecordChange(CRecord* record)
{
    CheckStorable(*record, nullptr);
    CDeferRedraw guard(m_pDocument);
    if (m_pDocument)
        ++m_pDocument->m_nStoredRecords;
    record->OnAdded(m_nChangeStamp);
    const LONG n = record->m_nRecordNumber;
    Merged(m_newRecords);
    m_newRecords.Remove(DWORD(n));
    m_addedRecords.Add(DWORD(n));
    m_lastAdded.Add(DWORD(n));
    NotifyIndexes(n, SelectorIndexes, IndexInsert, VariantCurrent);
    m_bModified = 1;
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
    if (m_pEditHandler)
        m_pEditHandler->OnRecordAdded(n);
}

void CRecordRegister::CancelNewRecord(CRecord* record)
{
    CDeferRedraw guard(m_pDocument);
    const LONG n = record->m_nRecordNumber;
    Merged(m_newRecords);
    m_newRecords.Remove(DWORD(n));
    PlaceRecord(2, n, record);
    FreeRecordNumber(n);
    delete record;
}

void CRecordRegister::FinishNewRecord(CRecord* record, BOOL keep)
{
    if (!keep) {
        CancelNewRecord(record);
        return;
    }
    try {
        CheckStorable(*record, nullptr);
    } catch (...) {
        // Refused before anything changed: the record is still only provisional and
        // goes, as a cancelled one does.
        CancelNewRecord(record);
        throw;
    }
    ApplyRecordChange(record);
}

int CRecordRegister::NewRecordBasedOn(const CRecord* templ, const COwningPtrArray* values, DWORD flags, DWORD options,
                                      CWnd* parent, CDeferRedraw** guard, LONG* number)
{
    if (number)
        *number = LONG(kNoRecord);
    if (m_pDocument)
        m_pDocument->BeginChanges(0);
    CString error;
    CRecord* record = AddRecord(templ, values, flags, &error);
    int result = 0;
    LONG n = LONG(kNoRecord);
    const char* singular = m_pFieldTable ? m_pFieldTable->m_strSingular.GetString() : "";
    if (!record) {
        ErrorBoxCaption(nullptr, nullptr, "Unable to add new %s: %s", singular, error.GetString());
    } else {
        n = record->m_nRecordNumber;
        CString title;
        title.Format("New %s", singular);
        // Title case for the caption's own words only: the copied record's name stays as it
        // was written ("McAllister" is no "Mcallister"), and "(based on" reads as one phrase,
        // never "(based On".
        title = TitleCaseText(title);
        if (templ && templ->m_pRegister) {
            CString basedOn;
            templ->m_pRegister->GetRecordName(basedOn, templ->m_nRecordNumber);
            title += " (based on ";
            title += basedOn;
            title += ")";
        }
        bool provisional = true;
        try {
            result = RunEntryWindow(record, TRUE, options, title, parent);
            if (guard && !*guard)
                *guard = new CDeferRedraw(m_pDocument);
            provisional = false;
            FinishNewRecord(record, result);
        } catch (...) {
            if (provisional)
                CancelNewRecord(record);
            // A refused record (a text too long to keep, say) takes back everything the
            // command began: the new record and the transaction.
            if (m_pDocument)
                m_pDocument->CommitChanges(FALSE, nullptr);
            throw;
        }
    }
    if (m_pDocument)
        m_pDocument->CommitChanges(result != 0, nullptr);
    if (result) {
        if (m_pDocument)
            m_pDocument->SetModifiedFlag(TRUE);
        if (number)
            *number = n;
    }
    return result;
}

int CRecordRegister::NewRecordFromValues(const COwningPtrArray* values, DWORD flags, DWORD options, CWnd* parent,
                                         CDeferRedraw** guard, LONG* number)
{
    if (number)
        *number = LONG(kNoRecord);
    CString error;
    CRecord* record = AddRecord(nullptr, values, flags, &error);
    if (record)
        return NewRecordDialog(record, options, parent, guard, number);
    ErrorBoxCaption(nullptr, nullptr, "Unable to add new %s: %s",
                    m_pFieldTable ? m_pFieldTable->m_strSingular.GetString() : "", error.GetString());
    return 0;
}

int CRecordRegister::NewRecordDialog(CRecord* record, DWORD options, CWnd* parent, CDeferRedraw** guard, LONG* number)
{
    if (number)
        *number = LONG(kNoRecord);
    const LONG n = record->m_nRecordNumber;
    CString title;
    title.Format("New %s", m_pFieldTable ? m_pFieldTable->m_strSingular.GetString() : "");
    const int result = RunEntryWindow(record, TRUE, options, TitleCaseText(title), parent);
    if (guard && !*guard)
        *guard = new CDeferRedraw(m_pDocument);
    FinishNewRecord(record, result);
    if (result && number)
        *number = n;
    return result;
}

BOOL CRecordRegister::EditRecord(LONG n, DWORD options, CWnd* parent, CDeferRedraw** guard, const char* titleSuffix)
{
    if (m_pDocument)
        m_pDocument->BeginChanges(0);
    CRecord* clone = BeginRecordChange(n);
    CString title;
    title.Format("%s Details", m_pFieldTable ? m_pFieldTable->m_strSingular.GetString() : "");
    if (titleSuffix && *titleSuffix) {
        title += " - ";
        title += titleSuffix;
    }
    BOOL keep = FALSE;
    try {
        std::unique_ptr<CWnd> window(clone->CreateEntryWindow(FALSE, options, TitleCaseText(title), parent, 0));
        if (auto* entry = dynamic_cast<CRecordEntryWindow*>(window.get())) {
            keep = entry->RunEntry() && entry->IsEntryChanged();
        } else {
            RefusalBeep();
        }
        window.reset();
        if (guard && !*guard)
            *guard = new CDeferRedraw(m_pDocument);
        EndRecordChange(clone, keep);
    } catch (...) {
        // A refused change (a text too long to keep, say) takes back everything the
        // command began: the record's edit and the transaction.
        Merged(m_editedRecords);
        if (m_editedRecords.Find(DWORD(n)) >= 0 && PeekRecord(n) == clone)
            DiscardRecordChange(clone);
        if (m_pDocument)
            m_pDocument->CommitChanges(FALSE, nullptr);
        throw;
    }
    const LONG pending = m_pDocument ? m_pDocument->CountPendingRecords() : 0;
    if (m_pDocument)
        m_pDocument->CommitChanges(pending > 0, nullptr);
    if (keep && m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
    return pending > 0;
}
