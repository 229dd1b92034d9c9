// Removal of records: one record with its index entries, back-references and
// the links of the records that refer to it; one record with the user's
// questions; a scope of records; every record of a register. Removal takes
// effect at once and is never part of a change transaction.
#include "platform/windows/cursor.h"
#include "platform/windows/msgloop.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/registers/link_takeover.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "ui/windows/picture_progress_wnd.h"
#include "values/terms_service.h"

#include <memory>
#include <vector>

namespace {

// "A", "A and B", "A, B and C".
CString JoinWithAnd(const std::vector<CString>& items)
{
    CString out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
    return out;
}

CString Expanded(const CString& text)
{
    CString out;
    ExpandTerms(text.GetString(), out, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    return out;
}

} // namespace

BOOL CRecordRegister::IsRemovalBlocked() const
{
    // A removal inside an open change transaction could not be rolled back whole
    // (the transaction-start copies of the records it touches would bring back
    // links to a record that is gone), so it is refused there.
    return m_bInChanges || (m_pDocument && m_pDocument->m_bInChanges);
}

int CRecordRegister::DeleteRecord(CRecord* record, DWORD replacement)
{
    if (!record || record->m_pRegister != this || IsRemovalBlocked())
        return 0;
    const LONG n = record->m_nRecordNumber;
    if (PeekRecord(n) != record)
        return 0;
    CDeferRedraw redraw(m_pDocument);
    if (m_pEditHandler)
        m_pEditHandler->OnBeforeRecordRemoved(n);
    std::unique_ptr<CWaitCursor> wait;
    if (record->m_nBackRefs > 100)
        wait = std::make_unique<CWaitCursor>();
    if (m_pDocument)
        m_pDocument->BeginIndexUpdate();
    NotifyIndexes(n, m_reindexPending.IsSet(n) ? SelectorIndexes : AllIndexes, IndexRemove, VariantCurrent);
    record->UpdateLinkBackReferences(CRecord::kBackRefRemove);
    record->MarkReferrersForReindex();
    if (m_pDocument)
        m_pDocument->RemovePendingIndexEntries();
    else
        RemovePendingFromIndexes(nullptr);
    record->RelinkReferrers(replacement);
    // The record is out of the re-index set: its number may be handed out again
    // before the pending records are re-inserted.
    if (m_reindexPending.IsSet(n))
        m_reindexPending.Reset(n);
    PlaceRecord(2, n, nullptr);
    FreeRecordNumber(n);
    m_bModified = 1;
    if (m_pDocument)
        m_pDocument->SetModifiedFlag();
    delete record;
    if (m_pDocument)
        m_pDocument->EndIndexUpdate();
    else
        ReinsertPendingIntoIndexes(nullptr);
    if (m_pEditHandler)
        m_pEditHandler->OnRecordRemoved(n);
    if (m_pDocument)
        m_pDocument->ForgetNavigationPoints(int(m_nIndex), n);
    return 1;
}

int CRecordRegister::DeleteRecordByNumber(LONG n, DWORD replacement)
{
    if (!IsAllocated(n))
        return 0;
    return DeleteRecord(GetRecord(n), replacement);
}

BOOL CRecordRegister::RemoveRecordWithLinks(CWnd* parent, CDeferRedraw** guard, LONG n, CRecordChooser* chooser)
{
    if (guard)
        *guard = nullptr;
    if (!IsAllocated(n))
        return FALSE;
    if (IsRemovalBlocked()) {
        ErrorBox(nullptr, 0, "%s", "Records cannot be deleted while changes are being made.");
        return FALSE;
    }
    const CString type = m_pFieldTable ? Expanded(m_pFieldTable->m_strSingular) : CString("record");
    CString name;
    GetRecordName(name, n);
    if (!WarnYesNoDefaultNo(nullptr, 0, "Are you sure you want to remove the %s '%s' permanently?", type.GetString(),
                            name.GetString()))
        return FALSE;

    DWORD replacement = CRecord::kNoRecord;
    CRecord* record = GetRecord(n);
    if (!record)
        return FALSE;
    std::map<int, DWORD> groups;
    record->CountBackReferencesByKind(groups);
    if (!groups.empty()) {
        CString text = name + " is linked to ";
        std::vector<CString> entries;
        std::vector<CString> associated;
        DWORD links = 0;
        for (const auto& [key, count] : groups) {
            const CRecordRegister* reg = m_pDocument ? m_pDocument->GetRegister(key / 64) : nullptr;
            if (!reg && key / 64 == m_nIndex)
                reg = this;
            const CFieldTable* table = reg ? reg->m_pFieldTable : nullptr;
            const int linkType = key % 64;
            const CString noun =
                table ? Expanded(count == 1 ? table->m_strSingular : table->m_strPlural) : CString("records");
            CString entry;
            if (table && table->IsCascadeLink(linkType)) {
                entry.Format("%d %s", int(count), noun.GetString());
                associated.push_back(noun);
            } else {
                const CString linkName = table ? Expanded(table->GetLinkName(linkType)) : CString();
                entry.Format("%d %s as '%s'", int(count), noun.GetString(), linkName.GetString());
                links += count;
            }
            entries.push_back(entry);
        }
        text += JoinWithAnd(entries) + ".\n";
        const CString associatedList = JoinWithAnd(associated);
        const char* thisLinks = links == 1 ? "this link" : "these links";
        const char* aLink = links == 1 ? "a link" : "links";
        if (m_allocated.GetCount() == 1) {
            text += "By deleting this " + type + " ";
            if (links > 0) {
                text += CString(thisLinks) + " will be removed";
                if (!associated.empty())
                    text += ", and ";
            }
            if (!associated.empty())
                text += "the " + associatedList + " will be deleted";
            text += ".\n\nAre you sure you want to do this?";
            if (!WarnYesNoDefaultNo(nullptr, 0, "%s", text.GetString()))
                return FALSE;
        } else {
            text += CString("Do you wish to replace ") + thisLinks + " with " + aLink + " to another " + type +
                    "?\n\n(e.g. you might want to do this if you have created "
                    "duplicate " +
                    type + " entries by mistake, and you're in the process of deleting one)";
            const int answer = WarnYesNoCancelDefaultCancelCaption(nullptr, nullptr, "%s", text.GetString());
            if (answer == IDYES) {
                CString prompt;
                prompt.Format("Please select the %s that is to replace existing links "
                              "to %s '%s'.",
                              type.GetString(), type.GetString(), name.GetString());
                LONG chosen = -1;
                if (!chooser || !chooser->ChooseReplacement(parent, *this, n, "Replace Link", prompt, &chosen) ||
                    chosen < 0 || chosen == n || !IsAllocated(chosen))
                    return FALSE;
                // A link the replacement could not hold would be dropped as the record goes:
                // the choice is refused with its reason instead, and everything stays.
                CString why;
                if (!CLinkTakeover(*this, n).Accepts(chosen, &why)) {
                    ErrorBox(nullptr, 0, "%s\n\nNothing has been deleted.", why.GetString());
                    return FALSE;
                }
                replacement = DWORD(chosen);
            } else if (answer == IDNO) {
                text = "You are about to:\n- delete the " + type + " '" + name + "'";
                if (!associated.empty())
                    text += "\n- delete the associated " + associatedList;
                text += "\n- delete all ";
                if (!associated.empty())
                    text += "other ";
                text += "links to this " + type + ".\n\nAre you absolutely sure you want to do this?";
                if (!WarnYesNoDefaultNo(nullptr, 0, "%s", text.GetString()))
                    return FALSE;
            } else {
                return FALSE;
            }
        }
    }
    if (guard)
        *guard = new CDeferRedraw(m_pDocument);
    DeleteRecordByNumber(n, replacement);
    if (m_pDocument)
        m_pDocument->SetModifiedFlag();
    return TRUE;
}

void CRecordRegister::ConfirmDeleteAssociated(CString& text)
{
    std::vector<CString> plurals;
    const int count = m_pDocument ? m_pDocument->GetRegisterCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CRecordRegister* reg = m_pDocument->GetRegister(i);
        if (i == m_nIndex || !reg || !reg->m_pFieldTable)
            continue;
        for (const CFieldTable::LinkDef& link : reg->m_pFieldTable->GetLinks())
            if (link.targetRegister == GetTypeNumberOfRegister(this) && (link.flags & kLinkFlagCascade)) {
                plurals.push_back(Expanded(reg->m_pFieldTable->m_strPlural));
                break;
            }
    }
    if (!plurals.empty())
        text += "\nAssociated " + JoinWithAnd(plurals) + " will also be automatically deleted.";
    text += "\nAre you *absolutely* sure you want to do this?";
}

BOOL CRecordRegister::DeleteRecords(CWnd* parent, CDeferRedraw** guard, const CRecordNumberArray& scope,
                                    CRecordChooser* chooser)
{
    if (guard)
        *guard = nullptr;
    const DWORD count = scope.GetCount();
    if (count == 0)
        return FALSE;
    if (count == 1)
        return RemoveRecordWithLinks(parent, guard, LONG(scope.GetAt(0)), chooser);
    if (IsRemovalBlocked()) {
        ErrorBox(nullptr, 0, "%s", "Records cannot be deleted while changes are being made.");
        return FALSE;
    }
    CString text;
    text.Format("You are about to delete the details of %d %s in the current database.", int(count),
                m_pFieldTable ? Expanded(m_pFieldTable->m_strPlural).GetString() : "records");
    ConfirmDeleteAssociated(text);
    if (!WarnYesNoDefaultNo(nullptr, 0, "%s", text.GetString()))
        return FALSE;
    // The question's box leaves a hole in the main window; it is repainted before the
    // lists stop repainting.
    if (CWnd* main = AfxGetMainWnd())
        main->UpdateWindow();
    if (guard)
        *guard = new CDeferRedraw(m_pDocument);
    // The program's progress picture stands behind the text, as in the other long runs.
    CPictureProgressWnd progress;
    progress.Begin(parent, 1505, nullptr, "Deleting Records...", 0x5C);
    progress.SetRange(0, int(count));
    BOOL deleted = FALSE;
    for (DWORD i = 0; i < count; ++i) {
        // A cascade may already have taken a later record of the scope.
        if (DeleteRecordByNumber(LONG(scope.GetAt(i)), CRecord::kNoRecord))
            deleted = TRUE;
        if ((i + 1) % 100 == 0)
            TrimLoadedRecords(FALSE);
        progress.SetPos(int(i + 1));
    }
    progress.End();
    if (m_pDocument)
        m_pDocument->SetModifiedFlag();
    return deleted;
}

void CRecordRegister::DeleteAllRecords()
{
    if (IsRemovalBlocked())
        return;
    CDeferRedraw redraw(m_pDocument);
    LONG remaining = m_allocated.GetCount();
    if (remaining <= 0)
        return;
    if (m_pDocument)
        m_pDocument->BeginIndexUpdate();
    // The records that refer to this register's records leave the other registers'
    // indexes under the keys they have now, before any of their links changes: a
    // referrer removed after its link was cleared would be looked for under the new key,
    // stay listed under the old one and be listed a second time when re-inserted.
    for (LONG n = m_allocated.FindNext(0); remaining > 0 && n < CRecordBitset::kNumberCount;
         n = m_allocated.FindNext(n + 1)) {
        --remaining;
        CRecord* record = GetRecord(n);
        if (!record)
            continue;
        record->UpdateLinkBackReferences(CRecord::kBackRefRemove);
        record->MarkReferrersForReindex();
    }
    if (m_pDocument)
        m_pDocument->RemovePendingIndexEntries();
    else
        RemovePendingFromIndexes(nullptr);
    remaining = m_allocated.GetCount();
    for (LONG n = m_allocated.FindNext(0); remaining > 0 && n < CRecordBitset::kNumberCount;
         n = m_allocated.FindNext(n + 1)) {
        --remaining;
        if (CRecord* record = GetRecord(n))
            record->RelinkReferrers(CRecord::kNoRecord);
    }
    for (const auto& index : m_indexes)
        index->Clear();
    m_allocated.Clear(TRUE);
    m_tagged.Clear(TRUE);
    // Nothing of this register is left to re-insert.
    m_reindexPending.Clear(TRUE);
    m_reindexDone.Clear(TRUE);
    DiscardClusters();
    m_bModified = 1;
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag();
        m_pDocument->EndIndexUpdate();
    }
    if (m_pEditHandler)
        m_pEditHandler->OnAllRecordsRemoved();
    if (m_pDocument)
        m_pDocument->ForgetRegisterNavigationPoints(int(m_nIndex));
}
