// What the animal list's genetic analysis commands do once chosen: the analysis's dialog,
// the analysis over the records chosen there, and its report in a read-only text window with
// Copy and Print. Installed as the animals' runner by the genetics' start-up.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CGeneAnalysisDlg;
class CRecordIndex;

// The report title of an analysis command ("Gene Frequency Analysis" ...), empty for an id
// that is none.
CString GeneticAnalysisTitle(UINT id);
// Runs the analysis the dialog (confirmed with OK) was opened for; its report text.
CString RunConfirmedGeneticAnalysis(UINT id, CGeneAnalysisDlg& dialog);
// The whole command: the dialog (Cancel shows nothing), the analysis and its report.
void RunGeneticAnalysisCommand(UINT id, CRecordIndex* index, LONG current);
void InstallGeneticAnalysisRunner();
