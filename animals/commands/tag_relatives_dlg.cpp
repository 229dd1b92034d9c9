/*
 * Tags the ancestors or descendants of the records in a chosen scope. The command opens the
 * dialog, whose OK handler passes the choices to TagRelativesOfScope; that gathers one set of
 * relatives per subject, merges the sets in a combiner and tags the result in the animal register.
 * A subject is an animal or a mating that stands for its two parents. Tagging comes last, after
 * every subject has been searched, so a failed or cancelled run adds no tags.
 */
#include "animals/commands/tag_relatives_dlg.h"

#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "controls/combo_functions.h"
#include "database/document/database_doc.h"
#include "database/document/record_list_host.h"
#include "platform/windows/msgloop.h"
#include "store/records/record.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/cursor.h"
#include "store/fields/field_table.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"

#include <vector>

namespace {

constexpr int kMaxGenerations = 100;
constexpr LONG kWaitCursorAbove = 1000;

// The father and mother fields of the record types that name a pair of animals.
struct PairFields {
    const char* typeKey;
    int father, mother;
};
const PairFields kPairTypes[] = {{"Mating", 130, 131}, {"TrialMating", 287, 288}};

// Folds an unset, negative or too large link into kNoRecord, so that callers have a single value
// to test for.
DWORD ReadLink(CRecordRegister& reg, LONG n, int field)
{
    CFieldRef ref;
    reg.GetRecordField(ref, n, field, VariantCurrent);
    const LONG value = ref.GetIntOr(LONG(kNoRecord));
    return value < 0 || DWORD(value) > kMaxRecordNumber ? kNoRecord : DWORD(value);
}

// A one-line format of the template: its single "%s" takes the plural word.
CString FillPlural(const CString& text, const CString& plural)
{
    // This is plain replacement, not printf formatting: a text without "%s" comes back unchanged
    // and other percent signs are left alone.
    CString out = text;
    out.Replace("%s", plural.GetString());
    return out;
}

} // namespace

// Mode 1 gathers ancestors, any other value descendants. The result is FALSE only when the
// ancestor search returns a negative count; commonOnly has no effect on descendants.
BOOL CollectSubjectRelatives(CRecordRegister& listRegister, CRecordRegister& animals, LONG subject, int mode,
                             int generations, BOOL commonOnly, CRecordBitset& relatives)
{
    // Callers give either the animal or its parents, with kNoRecord in the places that do not
    // apply.
    auto ancestors = [&](DWORD animal, DWORD mother, DWORD father) {
        const int found = commonOnly
                              ? CollectCommonAncestorsInto(&animals, animal, mother, father, generations, relatives)
                              : CollectAncestorsInto(&animals, animal, mother, father, generations, relatives);
        return found >= 0;
    };
    // Registers are compared by address. If the list is the animal register, the subject is
    // already an animal's number; otherwise it numbers a record of the list, and the animals have
    // to be read from its links.
    if (&listRegister == &animals) {
        if (mode == 1)
            return ancestors(DWORD(subject), kNoRecord, kNoRecord);
        CollectDescendantsInto(&animals, DWORD(subject), 0, generations, relatives);
        return TRUE;
    }
    // A mating or trial mating: its pair.
    const PairFields* fields = &kPairTypes[1];
    // Trial mating is the fallback: a list with another type key, or with no field table, is read
    // through fields 287 and 288.
    if (listRegister.m_pFieldTable && listRegister.m_pFieldTable->m_strTypeKey.CompareNoCase("Mating") == 0)
        fields = &kPairTypes[0];
    const DWORD father = ReadLink(listRegister, subject, fields->father);
    const DWORD mother = ReadLink(listRegister, subject, fields->mother);
    if (mode == 1) {
        // A pair with neither parent entered has no ancestors to look for. It counts as success
        // with an empty set, so one incomplete record does not stop the whole run; a single known
        // parent is still searched.
        if (father == kNoRecord && mother == kNoRecord)
            return TRUE;
        return ancestors(kNoRecord, mother, father);
    }
    CRecordNumberArray children;
    CollectSiblings(children, &animals, father, mother, DateValue(), SiblingsFull);
    for (DWORD i = 0; i < children.GetCount(); ++i) {
        const DWORD child = children.GetAt(i);
        relatives.Set(LONG(child));
        // The children are themselves the first generation, hence one less here. With 3
        // generations asked for, the children are set above and their descendants are followed for
        // 2 more.
        CollectDescendantsInto(&animals, child, 0, generations - 1, relatives);
    }
    return TRUE;
}

BOOL TagRelativesOfScope(CRecordScope& scope, CRecordRegister& animals, int mode, int generations, BOOL commonOnly,
                         int which, CProgressWnd* progress, TagCounts& counts)
{
    // Cleared first, so that a caller who gets FALSE finds empty counts and not those of an
    // earlier run.
    counts = TagCounts();
    CRecordRegister* listRegister = scope.m_pRegister ? scope.m_pRegister : &animals;
    // The subjects in ascending record number.
    CRecordBitset subjects;
    // Passing the numbers through a bit set sorts them and drops repeats: a scope that yields 7,
    // 3, 7 is worked through as 3, 7, and the combiner gets record 7 only once. Numbers outside
    // the set's range are skipped.
    for (LONG n = scope.First(); n != CRecordScope::kNoRecord; n = scope.Next())
        if (n >= 0 && n < CRecordBitset::kNumberCount)
            subjects.Set(n);

    CRelativesCombiner combiner(which);
    int done = 0;
    for (LONG n = subjects.FindNext(0); n < CRecordBitset::kNumberCount; n = subjects.FindNext(n + 1)) {
        CRecordBitset relatives;
        // The set is new for each subject, because the combiner must be given one subject's
        // relatives at a time.
        if (!CollectSubjectRelatives(*listRegister, animals, n, mode, generations, commonOnly, relatives)) {
            CString name;
            listRegister->GetRecordName(name, n);
            // The progress window is ended before the modal message appears. It is optional:
            // without one the run goes on in the same way but cannot be cancelled.
            if (progress)
                progress->End();
            ErrorBox(nullptr, 0,
                     "Error(s) detected in the ancestors for %s. Possibly there are circularities in the ancestors, "
                     "or the number of ancestors found exceeded an internal limit.",
                     name.GetString());
            return FALSE;
        }
        combiner.Add(relatives);
        // The counter has not been raised yet, so this happens after the 1st, 101st and 201st
        // subject and so on, not on each pass.
        if (done % 100 == 0)
            listRegister->TrimLoadedRecords(FALSE);
        ++done;
        if (progress) {
            progress->SetPos(done);
            progress->PumpMessages();
            // Stopping part way would tag the relatives of only some of the subjects,
            // which is not what was asked: a cancelled run tags nothing.
            if (progress->m_bCancelled)
                return FALSE;
        }
    }
    if (progress)
        progress->End();
    CRecordBitset& result = combiner.GetResult();
    std::unique_ptr<CWaitCursor> wait;
    // A wait cursor appears only for more than 1000 animals. The pointer outside the block keeps
    // it alive until the function returns, so that it covers the tagging.
    if (result.CountBits() > kWaitCursorAbove)
        wait = std::make_unique<CWaitCursor>();
    counts = TagRecordSet(animals, result);
    return TRUE;
}

CTagRelativesDlg::CTagRelativesDlg(int mode, CWnd* parent, CRecordIndex* index, LONG current)
    : CRecordScopeDlg(mode == 1 ? IDD_TAG_ANCESTORS : IDD_TAG_DESCENDANTS, parent, index, current,
                      CRecordScope::kDefault),
      m_nMode(mode)
{
}

BOOL CTagRelativesDlg::OnInitDialog()
{
    const BOOL result = CRecordScopeDlg::OnInitDialog();
    const CString plural = m_pRegister && m_pRegister->m_pFieldTable ? m_pRegister->m_pFieldTable->m_strPlural
                                                                     : CString();
    // Both templates are served by this loop, so an id that the current one lacks is simply passed
    // over. The base class has to initialise first, as the controls' texts are read here.
    for (int id : {IDC_SUBJECTS_TEXT, IDC_GENERATIONS_TEXT, IDC_SHARED_BY_TWO, IDC_SHARED_BY_ALL}) {
        if (CWnd* control = GetDlgItem(id)) {
            CString text;
            control->GetWindowText(text);
            control->SetWindowText(FillPlural(text, plural));
        }
    }
    return result;
}

void CTagRelativesDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordScopeDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GENERATIONS, m_nGenerations);
    SetSpinRange(pDX, IDC_GENERATIONS, 1, kMaxGenerations);
    DDV_MinMaxInt(pDX, m_nGenerations, 1, kMaxGenerations);
    // The radio group gives the zero-based position of the chosen button, and that number goes
    // unchanged to the combiner as its rule.
    DDX_Radio(pDX, IDC_ALL_LOCATED, m_nWhich);
    // Exchanging data with a control that the template lacks would fail, so its presence is tested
    // first. Without it m_nCommonOnly keeps the value it had.
    if (GetDlgItem(IDC_ALL_ANCESTORS))
        DDX_Radio(pDX, IDC_ALL_ANCESTORS, m_nCommonOnly);
}

void CTagRelativesDlg::OnOK()
{
    // Each early return in this method skips the base class's OnOK, so the dialog stays open and
    // the user can change the choices or try again.
    if (!UpdateData(TRUE))
        return;
    CRegisterSet* doc = m_pRegister ? m_pRegister->m_pDocument : nullptr;
    CRecordRegister* animals = GetRegisterOfType(doc, kAnimalRegisterPosition);
    if (!animals)
        return;
    if (!animals->OfferUntagAll())
        return;
    CProgressWnd progress;
    progress.Begin(this, IDI_PROGRESS, nullptr, "Tagging...", PWO_BAR | PWO_SMOOTH | PWO_ICON | PWO_CANCEL);
    progress.SetRange(0, int(m_scope.GetCount()));
    TagCounts counts;
    if (!TagRelativesOfScope(m_scope, *animals, m_nMode, m_nGenerations, m_nCommonOnly, m_nWhich, &progress,
                             counts)) {
        // A cancelled run returns with the progress window still open, while the error path has
        // already ended it. This call covers the first case and is a second End in the other.
        progress.End();
        return;
    }
    doc->UpdateViewsQuietly();
    const CFieldTable* table = animals->m_pFieldTable;
    m_strSummary = FormatTaggedSummary(counts, table ? table->m_strSingular.GetString() : "",
                                       table ? table->m_strPlural.GetString() : "");
    CString caption;
    GetWindowText(caption);
    // The summary is passed as an argument to "%s" and not as the format itself, so a percent sign
    // in a type's name cannot be taken for a placeholder.
    InfoBoxCaption(m_nMode == 1 ? "TaggedAncestorsMsg" : "TaggedDescendantsMsg", caption, "%s",
                   m_strSummary.GetString());
    CRecordScopeDlg::OnOK();
}

CTagRelativesCommand::CTagRelativesCommand(CRecord* record, UINT id) : CCommandObject(record, id), m_pRecord(record)
{
}

namespace {

CRecordListHost* ListOf(CRecord* record)
{
    CRecordRegister* reg = record ? record->m_pRegister : nullptr;
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->FindListView(reg) : nullptr;
}

} // namespace

BOOL CTagRelativesCommand::IsEnabled()
{
    if (!CCommandObject::IsEnabled() || !m_pRecord || !m_pRecord->m_pRegister ||
        m_pRecord == m_pRecord->m_pRegister->m_pPrototype)
        return FALSE;
    CRecordListHost* list = ListOf(m_pRecord);
    // No selected record is asked of the list, only an index: Execute takes the current record's
    // number from m_pRecord.
    return list && list->GetActiveIndex() != nullptr;
}

void CTagRelativesCommand::Execute()
{
    CRecordListHost* list = ListOf(m_pRecord);
    CRecordIndex* index = list ? list->GetActiveIndex() : nullptr;
    if (!index)
        return;
    // The factory lets only the two tag ids through, so an id other than the ancestors' means
    // descendants, mode 0.
    CTagRelativesDlg dialog(m_nID == kCmdTagAncestors ? 1 : 0, AfxGetMainWnd(), index, m_pRecord->m_nRecordNumber);
    dialog.DoModal();
}

std::unique_ptr<CCommandObject> MakeTagRelativesCommand(CRecord* record, UINT id)
{
    if (id != kCmdTagAncestors && id != kCmdTagDescendants)
        return nullptr;
    return std::make_unique<CTagRelativesCommand>(record, id);
}
