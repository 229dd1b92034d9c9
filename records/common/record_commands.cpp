/*
 * Carries out the menu commands that lead from one record to others: showing or tagging its
 * related records, and setting, editing or visiting the record a link field names. Two static
 * tables tie a record type and command id to a relation number or a link field, and the Make
 * functions build the command object from the matching row. Related commands collect their list in
 * Prepare, which Execute runs again because the enabled test may have answered from a memo. Link
 * commands read the field when asked and, after a change, fetch the record again and refresh the
 * views.
 */
#include "records/common/record_commands.h"

#include "core/process/services.h"
#include "database/document/database_doc.h"
#include "database/indexes/selection_criteria.h"
#include "platform/windows/msgloop.h"
#include "records/common/select_record_dlg.h"
#include "records/entry/record_selector_field.h"
#include "records/listview/record_changes.h"
#include "records/listview/record_list_view.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <map>
#include <memory>

namespace {

// Record numbers run from 0 to 0xFFFFF; this value and everything above it mean no record, so the
// tests use >= and < rather than equality.
constexpr DWORD kNone = 0x100000;
constexpr const char* kSubsetIndex = "subset";

// Null gives an empty string, so ExpandTerms is not called without a text.
CString Expanded(const char* text)
{
    CString result;
    if (text)
        vl::services::ExpandTerms(text, result);
    return result;
}

// Null becomes an empty string: rows of the link table without a second index key pass nullptr
// here.
CString Copy(const char* text)
{
    return text ? CString(text) : CString();
}

// Null for a null register, and also when the register's document is of another class, so callers
// test the result before using it.
CDatabaseDoc* DocumentOf(const CRecordRegister* reg)
{
    return reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
}

CWnd* CommandParent()
{
    return AfxGetMainWnd();
}

// The range is tested before the cast, so kNone and larger values never reach IsAllocated.
BOOL IsRecordOf(const CRecordRegister* reg, DWORD n)
{
    return reg && n < kNone && reg->IsAllocated(LONG(n));
}

} // namespace

// ---- Record commands ---------------------------------------------------------------------------

CRecordCommand::CRecordCommand(CRecord* record, UINT id, int uiMode)
    : CCommandObject(record, id, uiMode), m_pRecord(record)
{
}

// ---- Related records ---------------------------------------------------------------------------

CRelatedRecordsCommand::CRelatedRecordsCommand(CRecord* record, UINT id, int relation)
    : CRecordCommand(record, id), m_nRelation(relation)
{
}

// Asks the record for the list of this relation and returns TRUE at the first related record found
// in the index. The test does not filter m_related: it may still hold the record itself, or
// numbers the index lacks. For record 7 with the list 7, 12 in its own register, 7 is skipped and
// 12 decides.
BOOL CRelatedRecordsCommand::Prepare()
{
    // The same object can be asked repeatedly, so nothing from the last call may survive a failure
    // below.
    m_related.RemoveAll();
    m_pIndex = nullptr;
    m_strCaption.Empty();
    // A record whose class does not implement CRelatedRecordsSource gives null here, which leaves
    // the command disabled.
    auto* source = dynamic_cast<CRelatedRecordsSource*>(m_pRecord);
    if (!source || !source->GetRelatedRecords(m_nRelation, m_related, m_pIndex, m_strCaption) || !m_pIndex)
        return FALSE;
    // Each related record is looked up in the index by its key (a binary search), never by
    // walking the index: a menu update asks this of every related command. The record
    // itself among its own relatives (a full sibling list holds the animal too) does not
    // count: another related record must be listed.
    const BOOL ownRegister = m_pRecord && m_pIndex->m_pRegister == m_pRecord->m_pRegister;
    for (DWORD i = 0; i < m_related.GetCount(); ++i) {
        const DWORD n = m_related.GetAt(i);
        // Numbers are unique only within a register: number 7 in another register is a different
        // record, so the comparison with the record itself needs ownRegister.
        if (n >= kNone || (ownRegister && LONG(n) == m_pRecord->m_nRecordNumber))
            continue;
        if (m_pIndex->FindRecordPosition(LONG(n), VariantCurrent) >= 0)
            return TRUE;
    }
    return FALSE;
}

namespace {

// What the related lists of one record gave within one command update pass: the Search and
// Tag submenus of a popup name the same lists, and each is searched once.
struct RelatedListsMemo {
    // 0 matches no real pass, because IsEnabled goes round the memo when the pass is 0.
    DWORD pass = 0;
    const CRecordRegister* reg = nullptr;
    LONG record = -1;
    std::map<int, BOOL> applies;
};

// One memo serves all commands and remembers a single record at a time; a question about another
// record, or in a new pass, empties it.
RelatedListsMemo& Memo()
{
    static RelatedListsMemo memo;
    return memo;
}

} // namespace

// Within an update pass the answer is kept by relation number, which the show and tag commands of
// a pair share. For an animal, 35012 and 35024 are both relation 0, so whichever is asked second
// does not search again. Relation numbers restart for each record type, so this key works only
// because the memo is bound to one record.
BOOL CRelatedRecordsCommand::IsEnabled()
{
    const DWORD pass = GetCommandUpdatePass();
    // Outside a pass nothing tells how long an answer stays valid, so the search is made each
    // time.
    if (pass == 0 || !m_pRecord)
        return Prepare() && CRecordCommand::IsEnabled();
    RelatedListsMemo& memo = Memo();
    // The record is recognised by register and number, not by its object, which a change replaces.
    if (memo.pass != pass || memo.reg != m_pRecord->m_pRegister || memo.record != m_pRecord->m_nRecordNumber) {
        memo.pass = pass;
        memo.reg = m_pRecord->m_pRegister;
        memo.record = m_pRecord->m_nRecordNumber;
        memo.applies.clear();
    }
    auto found = memo.applies.find(m_nRelation);
    // FALSE is remembered as well as TRUE. A hit skips Prepare and so leaves m_related and
    // m_pIndex unfilled in this object.
    if (found == memo.applies.end())
        found = memo.applies.emplace(m_nRelation, Prepare()).first;
    // The base class is asked every time, since the memo holds only the result of the list search.
    return found->second && CRecordCommand::IsEnabled();
}

// Replaces the contents of the register's subset index with the related records, then turns the
// list view, if there is one, to that index. Nothing is touched unless the document and the index
// are both there.
void CShowRelatedRecordsCommand::Execute()
{
    if (!Prepare())
        return;
    CRecordRegister* reg = m_pIndex->m_pRegister;
    CDatabaseDoc* doc = DocumentOf(reg);
    CRecordIndex* subset = reg ? reg->GetIndex(kSubsetIndex) : nullptr;
    if (!doc || !subset)
        return;
    // The search results take exactly the related records (no criteria of a search hold
    // them back), in the order and with the columns the search results keep.
    CSelectionCriteria everyRecord; // relaxed without conditions: every record matches
    everyRecord.m_nMode = CSelectionCriteria::kRelaxed;
    // Set before the inserts, so that the criteria of an earlier search are gone by the time the
    // records go in.
    subset->SetCriteria(everyRecord);
    subset->Clear();
    // Numbers that are no longer allocated are left out. Unlike the test in Prepare, this loop
    // does not skip the record itself when the list names it.
    for (DWORD i = 0; i < m_related.GetCount(); ++i)
        if (IsRecordOf(reg, m_related.GetAt(i)))
            subset->InsertRecord(LONG(m_related.GetAt(i)), VariantCurrent);
    subset->m_strSearchTitle = m_strCaption;
    // The position saved for earlier results may name a record that is not among these, so none is
    // saved.
    subset->SavePosition(LONG(kNone));
    doc->SetModifiedFlag(TRUE);
    // Stored in the register whether or not a list view is found below.
    reg->SaveActiveIndexName(kSubsetIndex);
    if (CRecordListHost* view = doc->FindListView(reg)) {
        // The index is switched first, then the row selection is dropped, because the selected
        // rows belong to the list shown before.
        view->SelectIndexQuietly(kSubsetIndex);
        view->DropRowSelection();
        // By record type, which the field table records; a type that records none by its
        // position.
        const int type = reg->m_pFieldTable && reg->m_pFieldTable->m_nRegisterIndex >= 0
                             ? reg->m_pFieldTable->m_nRegisterIndex
                             : int(reg->m_nIndex);
        doc->ShowRegisterView(type);
        view->RefreshRows();
        view->UpdateCounts();
    }
}

// Tags the related records that are not tagged yet and reports the total. With 5 related records
// of which 3 were tagged already, 2 are tagged now and the message says 5.
void CTagRelatedRecordsCommand::Execute()
{
    if (!Prepare())
        return;
    CRecordRegister* reg = m_pIndex->m_pRegister;
    CDatabaseDoc* doc = DocumentOf(reg);
    if (!reg)
        return;
    // The user is told how many related records are tagged now, those tagged before too.
    LONG tagged = 0, related = 0;
    for (DWORD i = 0; i < m_related.GetCount(); ++i) {
        if (!IsRecordOf(reg, m_related.GetAt(i)))
            continue;
        ++related;
        // Only records whose tag really changes are counted in `tagged`, which decides below
        // whether the document becomes modified.
        if (!reg->m_tagged.IsSet(LONG(m_related.GetAt(i)))) {
            reg->SetTagged(LONG(m_related.GetAt(i)), TRUE);
            ++tagged;
        }
    }
    // When everything was tagged before, the document stays unmodified and the views are left
    // alone, but the message still appears.
    if (tagged > 0 && doc) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateViewsQuietly();
    }
    const CFieldTable* table = reg->m_pFieldTable;
    // The singular is used for exactly 1; without a field table the noun is empty.
    const CString noun = table ? (related == 1 ? table->m_strSingular : table->m_strPlural) : CString();
    InfoBox("PromptTagsAdded", 0, "%d %s tagged.", int(related), noun.GetString());
}

// The pairs of every record type. Each type numbers its relations in the order of its
// list here; a contact's commands are the contacts' own ids, never an animal's.
const std::vector<RelatedRecordsPair>& GetRelatedRecordsTable()
{
    // The lambda runs once, on the first call; later calls return the same vector, so pointers to
    // its rows stay valid.
    static const std::vector<RelatedRecordsPair> table = [] {
        std::vector<RelatedRecordsPair> rows;
        const auto add = [&rows](int type, std::initializer_list<std::pair<std::pair<UINT, UINT>, const char*>> pairs) {
            // Counts from 0 again for each record type, and the number goes to the record's
            // GetRelatedRecords. Position in a list is therefore part of the contract: "Full
            // Siblings" is the fourth animal row and so relation 3, and a row inserted above it
            // would make it 4.
            int relation = 0;
            for (const auto& [ids, text] : pairs)
                rows.push_back({type, ids.first, ids.second, text, relation++});
        };
        add(kRegAnimal,
            {{{35012, 35024}, "Direct Descendants"},
             {{35014, 35026}, "~Father~ Side Siblings"},
             {{35018, 35030}, "~Mother~ Side Siblings"},
             {{35013, 35025}, "Full Siblings"},
             {{35016, 35028}, "~Litter~ Siblings"},
             {{35019, 35031}, "Show Records"},
             {{35015, 35027}, "Vaccination Records"},
             {{35021, 35033}, "Vet Records"},
             {{35017, 35029}, "Matings"},
             {{35020, 35032}, "Trial Matings"},
             {{33001, 33002}, "Appointments/Tasks"},
             {{35011, 35023}, "Accounting Records"}});
        add(kRegContact,
            {{{33130, 33133}, "~Animals~ Owned By"},
             {{35206, 35214}, "~Animals~ Bred By"},
             {{35207, 35215}, "~Animals~ Purchased From"},
             {{35208, 35216}, "~Animals~ Sold To"},
             {{35211, 35219}, "Show Records Where This Contact Is The Class Judge"},
             {{35212, 35220}, "Vet Records Where This Contact Is The Vet"},
             {{35209, 35217}, "Vaccination Records Where This Contact Is The Vet"},
             {{33131, 33134}, "Appointments/Tasks Concerning"},
             {{35205, 35213}, "Accounting Records Concerning"}});
        add(kRegMating,
            {{{35235, 35241}, "~Children~"},
             {{35236, 35242}, "Matings With The Same ~Father~"},
             {{35237, 35243}, "Matings With The Same ~Mother~"},
             {{35238, 35244}, "Matings With The Same Parents"},
             {{35239, 35245}, "Trial Matings With The Same ~Father~"},
             {{35240, 35246}, "Trial Matings With The Same ~Mother~"}});
        add(kRegTrialMating,
            {{{35304, 35309}, "Actual Matings With The Same Parents"},
             {{35305, 35310}, "Actual Matings With The Same ~Father~"},
             {{35306, 35311}, "Actual Matings With The Same ~Mother~"},
             {{35307, 35312}, "Trial Matings With The Same ~Father~"},
             {{35308, 35313}, "Trial Matings With The Same ~Mother~"}});
        add(kRegAppt,
            {{{33106, 33108}, "Appointments/Tasks Concerning The Same ~Animal~"},
             {{33107, 33109}, "Appointments/Tasks Concerning The Same Contact"}});
        add(kRegAcct,
            {{{35000, 35002}, "Accounting Records Concerning The Same ~Animal~"},
             {{35001, 35003}, "Accounting Records Concerning The Same Contact"}});
        add(kRegJabRec,
            {{{35230, 35232}, "Vaccination Records Concerning The Same ~Animal~"},
             {{35231, 35233}, "Vaccination Records Concerning The Same Vet"}});
        add(kRegVetRec,
            {{{35314, 35316}, "Vet Records Concerning The Same ~Animal~"},
             {{35315, 35317}, "Vet Records Concerning The Same Vet"}});
        add(kRegShowing,
            {{{35249, 35255}, "Show Records Concerning The Same ~Animal~"},
             {{35252, 35258}, "Show Records Concerning The Same Judge"},
             {{35250, 35256}, "Show Records Concerning The Same ~Animal~ And Judge"},
             {{35253, 35259}, "Show Records Of The Same Show"},
             {{35254, 35260}, "Show Records Of The Same Show And Class"}});
        return rows;
    }();
    return table;
}

// The record type must match as well as the id: 35012 finds a row for kRegAnimal and null for
// kRegContact. `tag` may be null, and it is written only when a row is found.
const RelatedRecordsPair* FindRelatedRecordsPair(int recordType, UINT id, BOOL* tag)
{
    for (const RelatedRecordsPair& pair : GetRelatedRecordsTable()) {
        if (pair.recordType != recordType || (pair.showId != id && pair.tagId != id))
            continue;
        if (tag)
            *tag = pair.tagId == id;
        return &pair;
    }
    return nullptr;
}

// Gives a new command object that nothing here keeps, or null when the id is not a related records
// command of this record type.
CRelatedRecordsCommand* MakeRelatedRecordsCommand(CRecord* record, int recordType, UINT id)
{
    BOOL tag = FALSE;
    const RelatedRecordsPair* pair = FindRelatedRecordsPair(recordType, id, &tag);
    if (!pair)
        return nullptr;
    if (tag)
        return new CTagRelatedRecordsCommand(record, id, pair->relation);
    return new CShowRelatedRecordsCommand(record, id, pair->relation);
}

// ---- Link fields -------------------------------------------------------------------------------

CLinkFieldCommand::CLinkFieldCommand(CRecord* record, UINT id, int action, int linkedRegister, const char* nameTerm,
                                     const char* titleTerm, DWORD param1, DWORD param2, const char* indexKey,
                                     const char* secondIndexKey, int fieldId)
    : CRecordCommand(record, id), m_nAction(action), m_strName(Expanded(nameTerm)), m_strTitleName(Expanded(titleTerm)),
      m_nParam1(param1), m_nParam2(param2), m_strIndexKey(Copy(indexKey)), m_strSecondIndexKey(Copy(secondIndexKey)),
      m_nFieldId(fieldId)
{
    // The linked register is looked up through the record's own document, so every step of that
    // chain must exist first.
    if (record && record->m_pRegister && record->m_pRegister->m_pDocument)
        m_pLinkedRegister = record->m_pRegister->m_pDocument->GetRegister(linkedRegister);
}

// Reads the field at each call, so it follows a changed link. An unset or absent field gives
// kNone; callers also treat any larger value as no link.
DWORD CLinkFieldCommand::GetLinkedRecord() const
{
    if (!m_pRecord)
        return kNone;
    const CFieldValue* value = m_pRecord->PeekField(m_nFieldId);
    if (!value || !value->IsSet())
        return kNone;
    return value->GetValueWord();
}

BOOL CLinkFieldCommand::IsEnabled()
{
    if (!CRecordCommand::IsEnabled() || !m_pRecord || !m_pRecord->m_pRegister || !m_pLinkedRegister)
        return FALSE;
    // No link command applies to the register's prototype, not even setting a link.
    if (m_pRecord == m_pRecord->m_pRegister->m_pPrototype)
        return FALSE;
    // Setting stays possible with an empty link, since that is how the first link is made; the
    // other two actions need a record to open or go to.
    if (m_nAction != SetOrChange && GetLinkedRecord() >= kNone)
        return FALSE;
    return TRUE;
}

// Setting and editing report whether something changed, and only then is the record shown again.
// Going to the linked record changes nothing here and returns directly.
void CLinkFieldCommand::Execute()
{
    if (!m_pRecord || !m_pRecord->m_pRegister || !m_pLinkedRegister)
        return;
    // A change replaces the record object: keep where it lives, not the object.
    CRecordRegister* const reg = m_pRecord->m_pRegister;
    const LONG n = m_pRecord->m_nRecordNumber;
    BOOL changed = FALSE;
    switch (m_nAction) {
    case SetOrChange:
        changed = SetOrChangeLink();
        break;
    case Details:
        changed = ShowLinkedDetails();
        break;
    case GoTo: {
        const DWORD linked = GetLinkedRecord();
        // IsEnabled tests only that the link holds a number in range, so whether that record still
        // exists is checked here.
        if (IsRecordOf(m_pLinkedRegister, linked) && m_pLinkedRegister->m_pDocument)
            m_pLinkedRegister->m_pDocument->GoToRecord(int(m_pLinkedRegister->m_nIndex), nullptr, LONG(linked));
        return;
    }
    default:
        return;
    }
    if (!changed)
        return;
    // The old pointer may refer to a replaced object, so the record is fetched by number, or set
    // to null when the number is no longer allocated.
    m_pRecord = reg->IsAllocated(n) ? reg->GetRecord(n) : nullptr;
    ShowRecordAgain(reg, n);
}

// Lets the user pick the record to link to and stores the choice through a clone of the record.
// Once BeginChanges has run, CommitChanges must close the bracket on the way out: with FALSE after
// a cancel or a refusal, with TRUE otherwise. The result is TRUE only when the clone was stored.
BOOL CLinkFieldCommand::SetOrChangeLink()
{
    CRecordRegister* reg = m_pRecord->m_pRegister;
    CRegisterSet* doc = reg->m_pDocument;
    if (!doc)
        return FALSE;
    const LONG n = m_pRecord->m_nRecordNumber;
    // Opened before the dialog, so whatever is changed in this document while the dialog is up
    // falls inside the same bracket.
    doc->BeginChanges(0);
    CSelectRecordDlg dialog(kSelectRecordTemplate, CommandParent(), m_pLinkedRegister, m_strName, 3, m_nParam1,
                            m_nParam2, "Click here to select", m_strIndexKey, m_strSecondIndexKey);
    // The dialog starts from the present link, or from kNone when there is none.
    dialog.m_nSelectedRecord = GetLinkedRecord();
    // A parent link never offers the record itself or one of its descendants: no chain
    // of links may lead back to the record. Descendants come through every link to the
    // record's own kind (a female's son links to her as his mother, yet cannot be her
    // father).
    if (m_pLinkedRegister == reg && reg->m_pFieldTable && reg->m_pFieldTable->FindLinkByField(m_nFieldId))
        dialog.m_pSelector->ExcludeRecordAndDescendants(DWORD(n), reg->GetOwnLinkFieldIds());
    if (dialog.DoModal() != IDOK) {
        doc->CommitChanges(FALSE, nullptr);
        return FALSE;
    }
    // Destroyed when the function is left, by return or by exception, and so after CommitChanges
    // has closed the bracket.
    CDeferRedraw deferral(doc);
    // The link is set on the clone, not on m_pRecord; a null clone stores nothing and the method
    // returns FALSE.
    CRecord* clone = reg->BeginRecordChange(n);
    BOOL stored = FALSE;
    if (clone) {
        clone->SetLink(m_nFieldId, dialog.m_nSelectedRecord);
        clone->StampLastUpdated();
        try {
            reg->EndRecordChange(clone, TRUE);
        } catch (...) {
            // Refused by the store (a chain that would lead back to the record, say): the
            // record keeps its link and the change bracket closes without it.
            reg->DiscardRecordChange(clone);
            doc->CommitChanges(FALSE, nullptr);
            // Passed on to the caller, which also keeps Execute from going on to show the record
            // again.
            throw;
        }
        stored = TRUE;
    }
    doc->CommitChanges(TRUE, nullptr);
    return stored;
}

// Opens the linked record for editing under a caption that names its role: the title "Breeder" and
// a record titled "Rex" give "Breeder of Rex". FALSE when the link leads to no existing record or
// the edit changed nothing.
BOOL CLinkFieldCommand::ShowLinkedDetails()
{
    const DWORD linked = GetLinkedRecord();
    if (!IsRecordOf(m_pLinkedRegister, linked))
        return FALSE;
    CString caption;
    caption.Format("%s of %s", m_strTitleName.GetString(), m_pRecord->GetTitle().GetString());
    // EditRecord can hand back a redraw deferral through this pointer. It is deleted here once the
    // edit is over; deleting null does nothing.
    CDeferRedraw* deferral = nullptr;
    const BOOL changed = m_pLinkedRegister->EditRecord(LONG(linked), 0, CommandParent(), &deferral, caption);
    delete deferral;
    return changed;
}

void CLinkFieldCommand::ShowRecordAgain(CRecordRegister* reg, LONG n)
{
    CDatabaseDoc* doc = DocumentOf(reg);
    if (!doc)
        return;
    // The list is moved to the record only when its register is the active one; otherwise just the
    // general update below takes place.
    if (doc->GetActiveRegisterIndex() == int(reg->m_nIndex))
        if (auto* view = dynamic_cast<CRecordListView*>(doc->FindListView(reg)))
            if (CRecordIndex* active = view->GetActiveIndex())
                view->ShowChangedRecord(n, FormatNotInIndexMessage(*reg, active, FALSE));
    doc->UpdateViewsQuietly();
}

// Matings and trial matings reuse the animals' command ids for ~father~ and ~mother~, and only the
// field differs: 27, 130 and 287 for ~father~, 28, 131 and 288 for ~mother~. An id alone therefore
// does not identify a row.
const std::vector<LinkFieldCommandIds>& GetLinkFieldCommandTable()
{
    static const std::vector<LinkFieldCommandIds> table = {
        {kRegAnimal, 35318, 35319, 35320, "~father~", "~Father~", kRegAnimal, 1, 2, "d-a-male-byname", nullptr, 27},
        {kRegAnimal, 35321, 35322, 35323, "~mother~", "~Mother~", kRegAnimal, 2, 2, "d-a-female-byname", nullptr, 28},
        {kRegAnimal, 35324, 35325, 35326, "breeder", "Breeder", kRegContact, 1, 0, "d-uniq", "d-c-breeders", 25},
        {kRegAnimal, 35327, 35328, 35329, "owner", "Owner", kRegContact, 0, 0, "d-uniq", nullptr, 24},
        {kRegMating, 35318, 35319, 35320, "~father~", "~Father~", kRegAnimal, 1, 2, "d-a-male-byname", nullptr, 130},
        {kRegMating, 35321, 35322, 35323, "~mother~", "~Mother~", kRegAnimal, 2, 2, "d-a-female-byname", nullptr, 131},
        {kRegTrialMating, 35318, 35319, 35320, "~father~", "~Father~", kRegAnimal, 1, 2, "d-a-male-byname", nullptr,
         287},
        {kRegTrialMating, 35321, 35322, 35323, "~mother~", "~Mother~", kRegAnimal, 2, 2, "d-a-female-byname", nullptr,
         288},
    };
    return table;
}

// Compares the record type before the ids, because of the shared ids. For kRegMating, 35322 passes
// over the animal rows and ends at the row with field 131; for kRegContact it gives null.
CLinkFieldCommand* MakeLinkFieldCommand(CRecord* record, int recordType, UINT id)
{
    for (const LinkFieldCommandIds& link : GetLinkFieldCommandTable()) {
        if (link.recordType != recordType)
            continue;
        // -1 means that this row does not hold the id; the search then goes on, since one record
        // type can have several rows.
        int action = -1;
        if (id == link.setId)
            action = CLinkFieldCommand::SetOrChange;
        else if (id == link.detailsId)
            action = CLinkFieldCommand::Details;
        else if (id == link.goToId)
            action = CLinkFieldCommand::GoTo;
        if (action >= 0)
            return new CLinkFieldCommand(record, id, action, link.linkedType, link.nameTerm, link.titleTerm,
                                         link.param1, link.param2, link.indexKey, link.secondIndexKey, link.fieldId);
    }
    return nullptr;
}
