// The genetic analysis commands of the animal list (Tools > Advanced): gene frequencies, gene
// probabilities and the covariance between relatives or between traits over a set of
// animals. The analyses and their dialogs belong to the genetics, which sits above the
// animals and installs the runner once at start-up; without it, or while no genetics
// configuration is loaded, the commands are grey.
#pragma once

#include "ui/commands/command_object.h"

#include <memory>

class CRecord;
class CRecordIndex;

constexpr UINT kCmdCovarianceRelatives = 35285;
constexpr UINT kCmdCovarianceTraits = 35286;
constexpr UINT kCmdGeneFrequencyAnalysis = 35288;
constexpr UINT kCmdGeneProbabilityAnalysis = 35289;

// Opens the analysis's dialog over the list's index with the current record and, after OK,
// runs it and shows its report. Which commands the runner offers: the ids it answers TRUE for.
struct GeneticAnalysisRunner {
    BOOL (*offers)(UINT id) = nullptr;
    void (*run)(UINT id, CRecordIndex* index, LONG current) = nullptr;
};
// Installed once at start-up by the genetics; returns the runner in force before.
GeneticAnalysisRunner SetGeneticAnalysisRunner(const GeneticAnalysisRunner& runner);

// Whether an analysis is running now: the commands are grey meanwhile, so that none starts
// while the progress window of another lets the menus work.
BOOL IsGeneticAnalysisRunning();

class CGeneticAnalysisCommand : public CCommandObject {
public:
    CGeneticAnalysisCommand(CRecord* record, UINT id);
    // Genetics available, a real animal, its register's list with a selected record, no
    // analysis running.
    BOOL IsEnabled() override;
    void Execute() override;

    CRecord* m_pRecord;
};

// The command object of an analysis id the runner offers; null otherwise.
std::unique_ptr<CCommandObject> MakeGeneticAnalysisCommand(CRecord* record, UINT id);
