#include "genetics/config/dialogs/genetics_windows.h"

#include "animals/animal_record.h"
#include "genetics/config/dialogs/select_genotype_dlg.h"
#include "genetics/rules/animal_gene_rules.h"
#include "genetics/rules/rules_section.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

BOOL SelectAnimalGenotype(CAnimalRecord& animal, CWnd* parent)
{
    const int sex = animal.GetSexCode();
    CString text, error;
    CAllelePairList genotype;
    const CGeneRulesSection* rules = nullptr;
    const CGeneRulesSection* genes = nullptr;
    if (!GetAnimalGeneRules(animal, sex, text, genotype, &rules, &genes, nullptr, error, nullptr,
                            GENE_RULES_ALLOW_EMPTY) ||
        !rules || !genes) {
        ErrorBoxCaption(nullptr, ExpandedTerms("Select ~Genotype~"), "%s", error.GetString());
        return FALSE;
    }
    CSelectGenotypeLauncher launcher(parent);
    launcher.m_nSex = sex;
    launcher.m_pRuleSet = rules;
    launcher.m_pGenes = genes;
    launcher.m_genotype = genotype;
    if (!launcher.ShowSelectGenotype())
        return FALSE;
    // A copy not carried is written as "!" only when the sex does not say which copies exist.
    rules->WriteGenotypeFields(launcher.m_genotype, &animal, sex == kGeneticsEitherSex ? 2 : 0);
    return TRUE;
}
