#include "breeding/commands/mating_commands.h"

#include "animals/commands/analysis_commands.h"
#include "animals/commands/tag_relatives_dlg.h"
#include "breeding/litter_mates.h"
#include "breeding/mating_record.h"
#include "database/document/database_doc.h"
#include "database/document/record_list_host.h"
#include "records/common/record_commands.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"

namespace {

CRecordListHost* MatingListOf(CRecord* record)
{
    CRecordRegister* reg = record ? record->m_pRegister : nullptr;
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->FindListView(reg) : nullptr;
}

class CLitterMatesCommand : public CRecordCommand {
public:
    explicit CLitterMatesCommand(CMatingRecord* mating) : CRecordCommand(mating, kCmdMatingLitterMates) {}

    BOOL IsEnabled() override
    {
        const CRecordRegister* reg = m_pRecord ? m_pRecord->m_pRegister : nullptr;
        return CRecordCommand::IsEnabled() && reg && m_pRecord != reg->m_pPrototype && m_pRecord->m_nRecordNumber >= 0;
    }
    void Execute() override
    {
        if (auto* mating = dynamic_cast<CMatingRecord*>(m_pRecord))
            RunLitterMatesCommand(*mating, nullptr);
    }
};

// Tag Ancestors and Tag Descendants work on the matings chosen in the mating list (the
// list's record scope, starting from its selected mating): the relatives of each mating's
// pair are tagged in the animal register. Nothing to start from, nothing to do: the list
// must have a selected mating.
class CTagMatingRelativesCommand : public CTagRelativesCommand {
public:
    using CTagRelativesCommand::CTagRelativesCommand;

    BOOL IsEnabled() override
    {
        if (!CCommandObject::IsEnabled())
            return FALSE;
        CRecordListHost* list = MatingListOf(m_pRecord);
        return list && list->GetActiveIndex() && list->GetSelectedRecord() != LONG(CRecord::kNoRecord);
    }
    void Execute() override
    {
        CRecordListHost* list = MatingListOf(m_pRecord);
        CRecordIndex* index = list ? list->GetActiveIndex() : nullptr;
        if (!index)
            return;
        CTagRelativesDlg dialog(m_nID == kCmdMatingTagAncestors ? 1 : 0, nullptr, index, list->GetSelectedRecord());
        dialog.DoModal();
    }
};

} // namespace

std::unique_ptr<CCommandObject> MakeMatingCommand(CMatingRecord* mating, UINT id)
{
    if (id == kCmdMatingLitterMates)
        return std::make_unique<CLitterMatesCommand>(mating);
    if (id == kCmdMatingTagAncestors || id == kCmdMatingTagDescendants)
        return std::make_unique<CTagMatingRelativesCommand>(mating, id);
    // The analysis's dialog and report take the list's matings as they take animals: the
    // probabilities are those of each pair's prospective offspring.
    if (id == kCmdMatingGeneProbability)
        return MakeGeneticAnalysisCommand(mating, id);
    if (CLinkFieldCommand* link = MakeLinkFieldCommand(mating, kRegMating, id))
        return std::unique_ptr<CCommandObject>(link);
    if (CRelatedRecordsCommand* related = MakeRelatedRecordsCommand(mating, kRegMating, id))
        return std::unique_ptr<CCommandObject>(related);
    return nullptr;
}

BOOL CMatingRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        std::unique_ptr<CCommandObject> command = MakeMatingCommand(this, nID);
        if (DispatchCommandObject(this, command.get(), nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CRecord::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
