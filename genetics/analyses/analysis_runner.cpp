/*
 * Joins a command id to its dialog, its analysis and the report window. Installation hands over
 * two function pointers, one telling which ids are served and one running them. A run builds the
 * dialog for the id, reads the choices back from that same object after OK, and passes them to the
 * matching analysis, whose text goes to the report.
 */
#include "genetics/analyses/analysis_runner.h"

#include "animals/commands/analysis_commands.h"
#include "core/text/lines.h"
#include "database/document/database_doc.h"
#include "forms/printing/text_display_dlg.h"
#include "genetics/analyses/analysis_dialogs.h"
#include "genetics/analyses/covariance.h"
#include "genetics/analyses/gene_frequency.h"
#include "genetics/analyses/gene_probability_analysis.h"
#include "platform/windows/msgloop.h"
#include "store/registers/record_register.h"

#include <memory>

namespace {

// Keep these ids in step with the cases of MakeDialog: an id accepted here without a case there
// gets a null dialog, and the command ends without a word.
BOOL Offers(UINT id)
{
    return id == kCmdGeneFrequencyAnalysis || id == kCmdCovarianceRelatives || id == kCmdCovarianceTraits ||
        id == kCmdGeneProbabilityAnalysis;
}

std::unique_ptr<CGeneAnalysisDlg> MakeDialog(UINT id, CRecordIndex* index, LONG current)
{
    switch (id) {
    case kCmdGeneFrequencyAnalysis:
        return std::make_unique<CGeneFrequencyAnalysisDlg>(nullptr, index, current, CRecordScope::kAutomatic);
    case kCmdCovarianceRelatives:
        return std::make_unique<CCovarianceRelativesDlg>(nullptr, index, current, CRecordScope::kAutomatic);
    case kCmdCovarianceTraits:
        // Covariance between traits opens on all records of the index, while the other three leave
        // the scope automatic.
        return std::make_unique<CCovarianceTraitsDlg>(nullptr, index, current, CRecordScope::kAllInIndex);
    case kCmdGeneProbabilityAnalysis:
        return std::make_unique<CGeneProbabilityAnalysisDlg>(nullptr, index, current, CRecordScope::kAutomatic);
    default:
        return nullptr;
    }
}

} // namespace

CString GeneticAnalysisTitle(UINT id)
{
    switch (id) {
    case kCmdGeneFrequencyAnalysis:
        return "Gene Frequency Analysis";
    case kCmdGeneProbabilityAnalysis:
        return "Gene Probability Analysis";
    case kCmdCovarianceRelatives:
        return "Covariance Analysis Between Relatives";
    case kCmdCovarianceTraits:
        return "Covariance Analysis Between Traits";
    default:
        return CString();
    }
}

// Dispatches on the dialog's real class and the id together. When they disagree no branch matches
// and the text comes back empty, as it does without a register or a genes section.
CString RunConfirmedGeneticAnalysis(UINT id, CGeneAnalysisDlg& dialog)
{
    // The dialog's own register wins; the scope's stands in when that is null.
    CRecordRegister* animals = dialog.m_pRegister ? dialog.m_pRegister : dialog.m_scope.m_pRegister;
    if (!animals || !dialog.m_pGenesSection)
        return CString();
    const CGeneRulesSection& genes = *dialog.m_pGenesSection;
    if (auto* frequency = dynamic_cast<CGeneFrequencyAnalysisDlg*>(&dialog);
        frequency && id == kCmdGeneFrequencyAnalysis)
        return DoGeneFrequencyAnalysis(genes, *animals, frequency->m_scope, frequency->m_nSex,
                                       frequency->m_nIncludeAssumed, frequency->m_nCategory, frequency->m_geneIndexes);
    // The expression stays owned by the dialog's trait and the analysis gets a bare pointer, so
    // the dialog must outlive this call.
    if (auto* relatives = dynamic_cast<CCovarianceRelativesDlg*>(&dialog); relatives && id == kCmdCovarianceRelatives)
        return CovarianceBetweenRelatives(genes, *animals, relatives->m_scope, relatives->m_nSex,
                                          relatives->m_nIncludeAssumed, relatives->m_nRelation,
                                          relatives->m_trait.polygene, relatives->m_trait.expression.get());
    if (auto* traits = dynamic_cast<CCovarianceTraitsDlg*>(&dialog); traits && id == kCmdCovarianceTraits)
        return CovarianceBetweenTraits(genes, *animals, traits->m_scope, traits->m_nSex, traits->m_nIncludeAssumed,
                                       traits->m_trait1.polygene, traits->m_trait1.expression.get(),
                                       traits->m_trait2.polygene, traits->m_trait2.expression.get());
    // Unlike the others, this analysis is given neither the genes section nor the assumed-alleles
    // choice.
    if (auto* probability = dynamic_cast<CGeneProbabilityAnalysisDlg*>(&dialog);
        probability && id == kCmdGeneProbabilityAnalysis)
        return GeneProbabilityAnalysis(*animals, probability->m_scope, probability->m_nSex, probability->m_nMode,
                                       probability->m_strPolygene, probability->m_strAllele,
                                       probability->m_nGenerations, probability->m_nOrder == 1);
    return CString();
}

void RunGeneticAnalysisCommand(UINT id, CRecordIndex* index, LONG current)
{
    std::unique_ptr<CGeneAnalysisDlg> dialog = MakeDialog(id, index, current);
    // A dialog that ended with kAnalysisDialogNoRules leaves here just as a cancelled one does.
    if (!dialog || dialog->DoModal() != IDOK)
        return;
    const CString text = RunConfirmedGeneticAnalysis(id, *dialog);
    CRecordRegister* reg = dialog->m_pRegister;
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    CString shown;
    // The analyses end their lines with a bare line feed; the report gets the Windows line ends.
    LfToCrLf(shown, text);
    CTextDisplayDlg report(doc, TDF_CLOSE, AfxGetMainWnd());
    report.SetDialogCaption(GeneticAnalysisTitle(id));
    report.SetText(shown);
    report.DoModal();
}

void InstallGeneticAnalysisRunner()
{
    GeneticAnalysisRunner runner;
    runner.offers = &Offers;
    runner.run = &RunGeneticAnalysisCommand;
    SetGeneticAnalysisRunner(runner);
}
