/*
 * Maps command ids to command objects for a trial mating and runs or greys them.
 * CTrialMatingRecord::OnCmdMsg is the entry: it has MakeTrialMatingCommand build an object for the
 * id, hands it to DispatchCommandObject and falls back to CRecord when that does not handle it.
 * The add command leads on to AddMatingWithSameParents, which copies the pair into a new mating.
 * The tag commands find the open list through TrialMatingListOf and work on its selection, using
 * their own record just to reach that list.
 */
#include "breeding/trial_matings/trial_mating_commands.h"

#include "animals/commands/analysis_commands.h"
#include "animals/commands/tag_relatives_dlg.h"
#include "breeding/mating_record.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "database/document/database_doc.h"
#include "database/document/record_list_host.h"
#include "platform/windows/app.h"
#include "records/common/record_commands.h"
#include "shell/record_types.h"
#include "store/kinds/link/link_field_value.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"

namespace {

// Gets from the record to its list by way of register and document. The result is null when the
// record or its register is missing or the document is not a CDatabaseDoc, so callers must test
// it.
CRecordListHost* TrialMatingListOf(CRecord* record)
{
    CRecordRegister* reg = record ? record->m_pRegister : nullptr;
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->FindListView(reg) : nullptr;
}

class CAddMatingWithSameParentsCommand : public CRecordCommand {
public:
    explicit CAddMatingWithSameParentsCommand(CTrialMatingRecord* trial)
        : CRecordCommand(trial, kCmdAddMatingWithSameParents)
    {
    }

    // A trial mating is addressed: never the register's prototype record.
    BOOL IsEnabled() override
    {
        // A negative record number is refused here as in AddMatingWithSameParents, so the command
        // is not enabled where that call would return FALSE at once.
        const CRecordRegister* reg = m_pRecord ? m_pRecord->m_pRegister : nullptr;
        return CRecordCommand::IsEnabled() && reg && m_pRecord != reg->m_pPrototype && m_pRecord->m_nRecordNumber >= 0;
    }
    void Execute() override
    {
        if (auto* trial = dynamic_cast<CTrialMatingRecord*>(m_pRecord))
            AddMatingWithSameParents(*trial, nullptr);
    }
};

// Tag Ancestors and Tag Descendants work on the trial matings chosen in the list (the
// list's record scope, starting from its selected trial mating): the relatives of each
// pair are tagged in the animal register.
class CTagTrialMatingRelativesCommand : public CTagRelativesCommand {
public:
    using CTagRelativesCommand::CTagRelativesCommand;

    BOOL IsEnabled() override
    {
        // Asks CCommandObject directly and passes over CTagRelativesCommand's own test, since the
        // list's index and selected record decide here, not the single record.
        if (!CCommandObject::IsEnabled())
            return FALSE;
        CRecordListHost* list = TrialMatingListOf(m_pRecord);
        return list && list->GetActiveIndex() && list->GetSelectedRecord() != LONG(CRecord::kNoRecord);
    }
    void Execute() override
    {
        // The list is looked up afresh, as IsEnabled keeps nothing. A non-null index implies a
        // non-null list, which the dialog's last argument relies on.
        CRecordListHost* list = TrialMatingListOf(m_pRecord);
        CRecordIndex* index = list ? list->GetActiveIndex() : nullptr;
        if (!index)
            return;
        CTagRelativesDlg dialog(m_nID == kCmdTrialMatingTagAncestors ? 1 : 0, nullptr, index,
                                list->GetSelectedRecord());
        dialog.DoModal();
    }
};

} // namespace

BOOL AddMatingWithSameParents(CTrialMatingRecord& trial, LONG* added)
{
    // Set first, so that each FALSE return leaves kNoRecord in *added.
    if (added)
        *added = LONG(CRecord::kNoRecord);
    CRecordRegister* reg = trial.m_pRegister;
    CRegisterSet* doc = reg ? reg->m_pDocument : nullptr;
    CRecordRegister* matings = doc ? GetRegisterOfType(doc, kRegMating) : nullptr;
    if (!matings || trial.m_nRecordNumber < 0)
        return FALSE;
    // The pair and nothing else: the new mating takes its own defaults for the rest.
    COwningPtrArray values;
    const struct {
        int from, to;
    } kParents[] = {{kTrialMatingFieldFather, kMatingFieldFather}, {kTrialMatingFieldMother, kMatingFieldMother}};
    for (const auto& parent : kParents) {
        const DWORD animal = trial.GetParent(parent.from);
        // A parent that is not set adds no value: with a mother alone, values holds a single link,
        // under kMatingFieldMother.
        if (animal == CRecord::kNoRecord)
            continue;
        auto* link = new CLinkFieldValue(parent.to);
        link->SetLink(animal);
        values.Add(link);
    }
    CDeferRedraw* deferral = nullptr;
    LONG number = LONG(CRecord::kNoRecord);
    const int result = matings->NewRecordBasedOn(nullptr, &values, 0, kMatingLockFather | kMatingLockMother,
                                                 AfxGetMainWnd(), &deferral, &number);
    delete deferral;
    const BOOL stored = result != 0 && number >= 0 && DWORD(number) < CRecord::kNoRecord;
    if (stored && added)
        *added = number;
    return stored;
}

std::unique_ptr<CCommandObject> MakeTrialMatingCommand(CTrialMatingRecord* trial, UINT id)
{
    if (id == kCmdAddMatingWithSameParents)
        return std::make_unique<CAddMatingWithSameParentsCommand>(trial);
    if (id == kCmdTrialMatingTagAncestors || id == kCmdTrialMatingTagDescendants)
        return std::make_unique<CTagTrialMatingRelativesCommand>(trial, id);
    // The analysis's dialog and report take the list's trial matings as they take animals:
    // the probabilities are those of each pair's prospective offspring.
    if (id == kCmdTrialMatingGeneProbability)
        return MakeGeneticAnalysisCommand(trial, id);
    // This maker and the next return raw pointers, which are wrapped at once so that ownership
    // passes to the caller. Null from the first lets the second try the id.
    if (CLinkFieldCommand* link = MakeLinkFieldCommand(trial, kRegTrialMating, id))
        return std::unique_ptr<CCommandObject>(link);
    if (CRelatedRecordsCommand* related = MakeRelatedRecordsCommand(trial, kRegTrialMating, id))
        return std::unique_ptr<CCommandObject>(related);
    return nullptr;
}

BOOL CTrialMatingRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Only these two codes build a command. It lives until the end of the block, so the object
    // carries no state over from greying an item to running it.
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        std::unique_ptr<CCommandObject> command = MakeTrialMatingCommand(this, nID);
        if (DispatchCommandObject(this, command.get(), nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CRecord::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
