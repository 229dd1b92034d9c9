// Find + Replace, Change Case and Transfer Field: one field changed over a scope of records
// in one change transaction. A change that would empty a required field or make a record
// agree with another on every unique field is refused (the user may go on without that
// record or cancel the run); a cancelled run is rolled back whole.
#include "core/containers/token_store.h"
#include "core/desktop/machine_checks.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "store/roles/field_replace.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "ui/windows/picture_progress_wnd.h"
#include "values/terms_service.h"
#include "values/text/text_utilities.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// A record the store refused keeps its old values; the user is told which and why.
void ReportRefusedRecord(CRecordRegister& reg, CRecord* rec, const CException& e)
{
    // The title is read before the discard, and rec is not touched again after it. The message box
    // comes last, when the record is already back to its stored values.
    const CString name = rec->GetTitle();
    reg.DiscardRecordChange(rec);
    ErrorBox(nullptr, 0, "Unable to change record '%s': %s", name.GetString(), e.GetMessageText().GetString());
}

// The wording that tells the three operations apart inside the shared run. summaryKey goes to
// InfoBox as the key of the closing summary; cancelled is shown under no key.
struct BulkTexts {
    const char* progress;
    bool findReplace; // the questions name the Find+Replace operation
    const char* cancelled;
    const char* summaryKey;
};

constexpr BulkTexts kFindReplaceTexts = {"Finding + Replacing...", true, "Find+Replace operation cancelled.",
                                         "FindReplaceSummaryMsg"};
constexpr BulkTexts kChangeCaseTexts = {"Changing Case...", false, "Change case operation cancelled.",
                                        "ChangeCaseSummaryMsg"};
constexpr BulkTexts kTransferTexts = {"Transferring Field...", false, "Field transfer operation cancelled.",
                                      "FieldTransferSummaryMsg"};

// Above this many changed records the commit's index work takes long enough for a wait
// window; on a machine the system reports as slow, above the smaller number.
constexpr int kIndexWaitThreshold = 1000;
constexpr int kSlowMachineIndexWaitThreshold = 200;

// A missing value object and one that is present but not set both count as no value, so what
// PeekField returns can be passed straight in, null included.
BOOL HasValue(const CFieldValue* value)
{
    return value && value->IsSet();
}

// A field name means the change would leave that required field empty; a null fieldName means the
// record would clash on the unique fields. TRUE lets the run go on without this record, FALSE ends
// the whole run.
BOOL AskToGoOnWithoutRecord(const BulkTexts& texts, const CString& title, const CString* fieldName)
{
    if (fieldName) {
        if (texts.findReplace)
            return AskYesNo(nullptr, 0,
                            "Unable to change record '%s' because the %s field is a non-null field, and this "
                            "Find+Replace operation would leave it undefined.\n\nClick Yes if you want to continue "
                            "the Find+Replace operation, in which case this record won't be changed.\n\nClick No to "
                            "cancel the whole Find+Replace operation.",
                            title.GetString(), fieldName->GetString());
        return AskYesNo(nullptr, 0,
                        "Unable to change record '%s' because the %s field is a non-null field, and this operation "
                        "would leave it undefined.\n\nClick Yes if you want to continue the operation, in which case "
                        "this record won't be changed.\n\nClick No to cancel the whole operation.",
                        title.GetString(), fieldName->GetString());
    }
    if (texts.findReplace)
        return AskYesNo(nullptr, 0,
                        "Unable to change record '%s' because this Find+Replace operation would result in the record "
                        "being no longer unique.\n\nClick Yes if you want to continue this Find+Replace operation, in "
                        "which case this record won't be changed.\n\nClick No to cancel the whole Find+Replace "
                        "operation.",
                        title.GetString());
    return AskYesNo(nullptr, 0,
                    "Unable to change record '%s' because this operation would result in the record being no longer "
                    "unique.\n\nClick Yes if you want to continue this operation, in which case this record won't be "
                    "changed.\n\nClick No to cancel the whole operation.",
                    title.GetString());
}

// The frame shared by the three operations: change gives whether the record was changed;
// required lists the required fields the change involves, in the order they are checked.
int RunBulkEdit(CRecordRegister& reg, CWnd* parent, const CRecordNumberArray& scope, const BulkTexts& texts,
                const std::function<BOOL(CRecord&)>& change, const std::vector<int>& required, BOOL uniqueCheck)
{
    // May be null: the transaction is then opened and closed on this register alone instead of on
    // the whole set.
    CRegisterSet* doc = reg.m_pDocument;
    const DWORD count = scope.GetCount();
    CProgressWnd progress;
    progress.Begin(parent, 1505, nullptr, texts.progress, 0x5E);
    progress.SetRange(0, int(count));
    progress.SetSubTextFmt("%s", "0 records changed");

    std::vector<CString> requiredNames;
    for (int id : required)
        requiredNames.push_back(reg.GetFieldName(id));
    // The check is made only when the operation touches a unique field and the register has its
    // "d-uniq" index; otherwise no record is tested for clashes.
    const BOOL unique = uniqueCheck && reg.GetIndex("d-uniq") != nullptr;

    BOOL cancelled = FALSE;
    int changed = 0;
    if (doc)
        doc->BeginChanges(0);
    else
        reg.BeginChanges(0);
    {
        // Lives until the inner block closes, so it spans the edits, the commit and the view
        // update, but has ended before the closing message boxes wait for the user.
        CDeferRedraw redraw(doc);
        for (DWORD i = 0; i < count && !cancelled; ++i) {
            const LONG n = LONG(scope.GetAt(i));
            // A number freed since the scope was chosen is passed over.
            CRecord* rec = reg.IsAllocated(n) ? reg.BeginRecordChange(n) : nullptr;
            if (rec) {
                // The title is taken before the change, so a question names the record as the user
                // knows it even when the edit alters a field the title is made from. It is fetched
                // only when a question can arise.
                CString title;
                if (!required.empty() || unique)
                    title = rec->GetTitle();
                // From here kept decides how the record ends: TRUE leads to StoreRecord, FALSE to
                // DiscardRecordChange. A change that did nothing answers FALSE and so skips every
                // check.
                BOOL kept = change(*rec);
                // Tests the values as they stand after the change. The first required field
                // without a value clears kept and so ends the loop, which means at most one
                // question for each record.
                for (std::size_t k = 0; kept && k < required.size(); ++k) {
                    if (HasValue(rec->PeekField(required[k])))
                        continue;
                    kept = FALSE;
                    // Yes leaves cancelled FALSE: this record is discarded below and the loop
                    // takes the next one. No also discards it, then stops the loop and later rolls
                    // back the records stored so far.
                    cancelled = !AskToGoOnWithoutRecord(texts, title, &requiredNames[k]);
                }
                if (kept && !cancelled && unique) {
                    // The rule every stored record obeys: no other record may agree with
                    // this one on all unique fields, a field without a value agreeing
                    // with another without one.
                    CString clash;
                    rec->CheckUniqueFields(clash, nullptr);
                    // An empty clash text means that no other record agrees with this one.
                    if (!clash.IsEmpty()) {
                        kept = FALSE;
                        cancelled = !AskToGoOnWithoutRecord(texts, title, nullptr);
                    }
                }
                if (kept && !cancelled) {
                    // A refusal by the store is met here, after the checks above have passed.
                    // ReportRefusedRecord makes the discard itself, so these paths must not reach
                    // the one in the else branch as well.
                    try {
                        reg.StoreRecord(rec);
                    } catch (CTextTooLongException& e) {
                        // The record keeps its old values; the run goes on without it.
                        kept = FALSE;
                        ReportRefusedRecord(reg, rec, e);
                    } catch (CRecordRefusedException& e) {
                        kept = FALSE;
                        ReportRefusedRecord(reg, rec, e);
                    }
                } else {
                    reg.DiscardRecordChange(rec);
                }
                // Tested again because a refused store clears kept; only records really stored are
                // counted.
                if (kept && !cancelled) {
                    ++changed;
                    if (changed == 1)
                        progress.SetSubTextFmt("%s", "1 record changed");
                    else
                        progress.SetSubTextFmt("%d records changed", changed);
                }
            }
            // Counts places in the scope, not changed records: it runs after the 100th, 200th and
            // so on, when the current record has already been stored or discarded.
            if ((i + 1) % 100 == 0)
                reg.TrimLoadedRecords(FALSE);
            progress.SetPos(int(i + 1));
            // Lets a click on Cancel be handled between two records. The record just stored is
            // still inside the transaction, so the rollback takes it back too.
            progress.PumpMessages();
            if (progress.m_bCancelled)
                break;
        }
        const BOOL progressCancelled = progress.m_bCancelled;
        progress.End();
        // The wait window shows the program's progress picture behind its text.
        std::unique_ptr<CPictureProgressWnd> wait;
        // The limit itself shows no window: 1000 changes pass without one and 1001 bring it up, or
        // 200 and 201 on a slow machine. A cancelled run is measured in the same way.
        if (changed > (IsSlowMachine() ? kSlowMachineIndexWaitThreshold : kIndexWaitThreshold)) {
            wait = std::make_unique<CPictureProgressWnd>();
            wait->Begin(nullptr, 103, nullptr, "Please wait - updating indexes...", 8);
        }
        // A run that changed nothing is closed without a commit but is not a cancelled one: it
        // goes on to report "0 records were changed." and returns 0.
        const BOOL commit = !cancelled && !progressCancelled && changed >= 1;
        if (doc)
            doc->CommitChanges(commit, nullptr);
        else
            for (int phase = 0; phase <= 5; ++phase)
                reg.CommitChanges(commit, phase, nullptr);
        // Joined only after the commit decision, so that one flag covers both a No to a question
        // and the progress window's Cancel.
        cancelled = cancelled || progressCancelled;
        if (doc)
            doc->UpdateViewsQuietly();
        if (wait)
            wait->End();
    }
    if (cancelled) {
        InfoBox(nullptr, 0, "%s", texts.cancelled);
        // Minus one marks a cancelled run, as 0 is a proper result for a run that found nothing to
        // change.
        return -1;
    }
    if (changed == 1)
        InfoBox(texts.summaryKey, 0, "%s", "1 record was changed.");
    else
        InfoBox(texts.summaryKey, 0, "%d records were changed.", changed);
    return changed;
}

// Keeps the order of ids, which becomes the order of the checks and so decides which field a
// question names. Without a field table the list is empty and nothing is required.
std::vector<int> RequiredAmong(const CRecordRegister& reg, std::initializer_list<int> ids)
{
    std::vector<int> required;
    for (int id : ids)
        if (reg.m_pFieldTable && reg.m_pFieldTable->m_requiredFields.Contains(id))
            required.push_back(id);
    return required;
}

BOOL IsUnique(const CRecordRegister& reg, int id)
{
    return reg.m_pFieldTable && reg.m_pFieldTable->m_uniqueFields.Contains(id);
}

} // namespace

int CRecordRegister::FindReplaceRecords(CWnd* parent, const CRecordNumberArray& scope, const CFieldReplace& rule)
{
    const int f = rule.m_nFieldId;
    // A link that names its record by a role (a sire's place wants a male) takes only a
    // record that can fill it, as the link's own selector offers only those.
    const CFieldTable::LinkDef* link = m_pFieldTable ? m_pFieldTable->FindLinkByField(f) : nullptr;
    // Null when the field is no link; the role check in change is then skipped, as it is when the
    // link has no roles.
    CRecordRegister* linked = link ? GetRegisterOfType(m_pDocument, link->targetRegister) : nullptr;
    const DWORD roles = link ? m_pFieldTable->GetLinkRoles(f) : 0;
    auto change = [&](CRecord& rec) -> BOOL {
        // A record without a value in the field is passed over, except in NoValue mode with
        // m_bClear off, the one case in which ApplyReplace also gets to see empty fields.
        if (!(rule.m_nMode == CFieldReplace::NoValue && !rule.m_bClear) && !HasValue(rec.PeekField(f)))
            return FALSE;
        CFieldValue* value = rec.GetFieldForChange(f);
        if (!value || !value->ApplyReplace(rule))
            return FALSE;
        if (!linked || !roles || !value->IsSet() || value->GetKind() != FieldKindLink)
            return TRUE;
        // The kind test just above is what permits this cast.
        const LONG target = LONG(static_cast<const CLinkFieldValue*>(value)->m_nRecord);
        const CRecord* named = linked->IsAllocated(target) ? linked->GetRecord(target) : nullptr;
        CString why;
        if (!named || named->CanTakeLinkRole(roles, &why))
            return TRUE;
        // Unlike the questions of RunBulkEdit, this refusal offers no way to cancel: the user is
        // told, FALSE makes the run discard the record, and the next one follows.
        CString name;
        linked->GetRecordName(name, target);
        const CString noun =
            linked->m_pFieldTable ? ExpandedTerms(linked->m_pFieldTable->m_strSingular) : CString("record");
        ErrorBox(nullptr, 0, "Unable to change record '%s': the %s '%s' cannot be its %s: %s.", rec.GetTitle().GetString(),
                 noun.GetString(), name.GetString(), GetFieldName(f).GetString(), why.GetString());
        return FALSE;
    };
    const int result =
        RunBulkEdit(*this, parent, scope, kFindReplaceTexts, change, RequiredAmong(*this, {f}), IsUnique(*this, f));
    // The rule is remembered even when the run was cancelled. Clone finishes before reset deletes
    // the old rule, so rule may itself be the one held in m_pLastReplace.
    m_pLastReplace.reset(rule.Clone());
    return result;
}

int CRecordRegister::ChangeCaseRecords(CWnd* parent, const CRecordNumberArray& scope, int fieldId, int mode)
{
    // Field and mode are stored before the run, so they stay remembered whatever its outcome.
    m_nChangeCaseField = fieldId;
    m_nChangeCaseMode = mode;
    auto change = [&](CRecord& rec) -> BOOL {
        const CFieldValue* value = rec.PeekField(fieldId);
        if (!HasValue(value) || value->GetKind() != FieldKindText)
            return FALSE;
        // A copy, because the comparison below needs the old text next to the new one.
        const CString text = static_cast<const CTextFieldValue*>(value)->m_strText;
        CString changed = ChangeCase(text.GetString(), unsigned(mode));
        // Blanks at both ends go as well, so a text whose case is already right but which ends in
        // a space still counts as changed.
        changed.Trim();
        if (changed == text)
            return FALSE;
        // A text of blanks alone is cleared rather than stored as an empty string; for a required
        // field this leads to the question in RunBulkEdit.
        if (changed.IsEmpty())
            rec.ClearField(fieldId);
        else
            rec.SetTextFieldString(fieldId, changed);
        return TRUE;
    };
    return RunBulkEdit(*this, parent, scope, kChangeCaseTexts, change, RequiredAmong(*this, {fieldId}),
                       IsUnique(*this, fieldId));
}

int CRecordRegister::TransferFieldRecords(CWnd* parent, const CRecordNumberArray& scope, int source, int destination,
                                          BOOL copy, BOOL always)
{
    const BOOL sourceRequired = m_pFieldTable && m_pFieldTable->m_requiredFields.Contains(source);
    auto change = [&](CRecord& rec) -> BOOL {
        const CFieldValue* s = rec.PeekField(source);
        const CFieldValue* d = rec.PeekField(destination);
        // Without always, a record whose destination is filled is left entirely alone, its source
        // included.
        if (!always && HasValue(d))
            return FALSE;
        BOOL kept = FALSE;
        if (!HasValue(s)) {
            // An empty source is transferred too: it empties the destination. This is reached with
            // a filled destination only when always is set; with both empty nothing changes.
            if (HasValue(d)) {
                rec.ClearField(destination);
                kept = TRUE;
            }
        } else if (!(HasValue(d) && d->IsEqual(*s))) {
            // Cloned before the destination is opened for change, so the copying does not depend
            // on a pointer into a record that is being altered.
            std::unique_ptr<CFieldValue> copyOfSource(s->Clone());
            if (CFieldValue* target = rec.GetFieldForChange(destination);
                target && target->GetKind() == copyOfSource->GetKind()) {
                target->CopyValue(*copyOfSource);
                kept = TRUE;
            }
        }
        // A required source is never cleared, not even by a transfer.
        if (!copy && !sourceRequired && HasValue(rec.PeekField(source))) {
            // A move also clears a source whose value the destination already held, and that alone
            // makes the record count as changed.
            rec.ClearField(source);
            kept = TRUE;
        }
        return kept;
    };
    // A copy leaves the source as it was, so a unique source matters only for a move; the
    // destination matters for both.
    const BOOL unique = IsUnique(*this, destination) || (!copy && IsUnique(*this, source));
    // The source comes first, so when both fields are required and both end up empty, the question
    // names the source.
    return RunBulkEdit(*this, parent, scope, kTransferTexts, change, RequiredAmong(*this, {source, destination}),
                       unique);
}
