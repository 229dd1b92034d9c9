/*
 * Turns an analysis id into a command that hands the list's active index and selected record to a
 * runner installed from outside. The runner is a pair of function pointers kept as file state: one
 * decides which ids get a command object, the other does the work. A count of runs in progress,
 * shared by the command objects, disables them while one is busy.
 */
#include "animals/commands/analysis_commands.h"

#include "animals/genetics_availability.h"
#include "database/document/database_doc.h"
#include "database/document/record_list_host.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

namespace {

GeneticAnalysisRunner g_runner;
int g_running = 0;

CRecordListHost* ListOf(CRecord* record)
{
    CRecordRegister* reg = record ? record->m_pRegister : nullptr;
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->FindListView(reg) : nullptr;
}

} // namespace

// The runner is copied, and the former one goes back to the caller, who can reinstall it later.
// Passing a default-constructed runner uninstalls, since both its pointers are null.
GeneticAnalysisRunner SetGeneticAnalysisRunner(const GeneticAnalysisRunner& runner)
{
    const GeneticAnalysisRunner before = g_runner;
    g_runner = runner;
    return before;
}

BOOL IsGeneticAnalysisRunning()
{
    return g_running > 0;
}

CGeneticAnalysisCommand::CGeneticAnalysisCommand(CRecord* record, UINT id)
    : CCommandObject(record, id), m_pRecord(record)
{
}

BOOL CGeneticAnalysisCommand::IsEnabled()
{
    if (!CCommandObject::IsEnabled() || !g_runner.run || g_running > 0)
        return FALSE;
    if (!GetGeneticsUnavailableText().IsEmpty())
        return FALSE;
    if (!m_pRecord || !m_pRecord->m_pRegister || m_pRecord == m_pRecord->m_pRegister->m_pPrototype)
        return FALSE;
    CRecordListHost* list = ListOf(m_pRecord);
    // Execute starts from the list's selection, not from m_pRecord, so the list itself must have a
    // selected record.
    return list && list->GetActiveIndex() && list->GetSelectedRecord() != kNoRecord;
}

void CGeneticAnalysisCommand::Execute()
{
    CRecordListHost* list = ListOf(m_pRecord);
    CRecordIndex* index = list ? list->GetActiveIndex() : nullptr;
    if (!index || !g_runner.run)
        return;
    const LONG current = list->GetSelectedRecord();
    // The destructor lowers the count on every way out of the run, an exception included;
    // otherwise the commands would stay disabled.
    struct Running {
        Running() { ++g_running; }
        ~Running() { --g_running; }
    } running;
    g_runner.run(m_nID, index, current);
}

std::unique_ptr<CCommandObject> MakeGeneticAnalysisCommand(CRecord* record, UINT id)
{
    if (id != kCmdCovarianceRelatives && id != kCmdCovarianceTraits && id != kCmdGeneFrequencyAnalysis &&
        id != kCmdGeneProbabilityAnalysis)
        return nullptr;
    if (!g_runner.offers || !g_runner.offers(id))
        return nullptr;
    return std::make_unique<CGeneticAnalysisCommand>(record, id);
}
