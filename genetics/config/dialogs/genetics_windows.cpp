/*
 * Opens the Select Genotype window for a stored record and writes the choice back to its genotype
 * fields. Both functions find the rule set and its genes section, read the present genotype, pass
 * them to a CSelectGenotypeLauncher and write only after it reports OK. They differ in how they
 * read: an animal's genotype is repaired where possible and the user is asked, while a breed's
 * text must parse without error.
 */
#include "genetics/config/dialogs/genetics_windows.h"

#include "animals/animal_record.h"
#include "genetics/config/dialogs/select_genotype_dlg.h"
#include "genetics/rules/animal_gene_rules.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "core/text/string_helpers.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

BOOL SelectAnimalGenotype(CAnimalRecord& animal, CWnd* parent)
{
    const int sex = animal.GetSexCode();
    CString text, error;
    CAllelePairList genotype;
    const CGeneRulesSection* rules = nullptr;
    const CGeneRulesSection* genes = nullptr;
    const CString caption = ExpandedTerms("Select ~Genotype~");
    // Read leniently: what had to be repaired is listed, and the user decides whether to
    // choose from the repaired genotype.
    CStringArray problems;
    // Allowing an empty genotype lets an animal with nothing entered start from a blank choice.
    // Success alone is not enough, since both sections are used below.
    if (!GetAnimalGeneRules(animal, sex, text, genotype, &rules, &genes, nullptr, error, &problems,
                            GENE_RULES_ALLOW_EMPTY | GENE_RULES_LENIENT) ||
        !rules || !genes) {
        ErrorBoxCaption(nullptr, caption, "%s", error.GetString());
        return FALSE;
    }
    // Answering no leaves the record as it was, and the repaired genotype exists only in the local
    // list until the final write.
    if (problems.GetSize() > 0 &&
        !AskYesNoCaption(nullptr, caption, "%s",
                         (ExpandedTerms("The following problems/inconsistencies were found in the current ~genotypes~ "
                                        "for this ~animal~:\n\n- ") +
                          JoinStrings(problems, "\n - ") + "\n\n\nDo you want to continue?")
                             .GetString()))
        return FALSE;
    CSelectGenotypeLauncher launcher(parent);
    launcher.m_nSex = sex;
    launcher.m_pRuleSet = rules;
    launcher.m_pGenes = genes;
    launcher.m_genotype = genotype;
    // The result is 0 both after a cancel and when the rule set offers no selection window, which
    // the launcher has already explained to the user.
    if (!launcher.ShowSelectGenotype())
        return FALSE;
    // A copy not carried is written as "!" only when the sex does not say which copies exist.
    rules->WriteGenotypeFields(launcher.m_genotype, &animal, sex == kGeneticsEitherSex ? 2 : 0);
    return TRUE;
}

BOOL SelectBreedGenotype(CRecord& breed, int sexMode, const CString& caption, const CString& current, CWnd* parent)
{
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    // The rules are located from the fields of the record itself, so a breed record that is not
    // filled in far enough ends in the message below.
    const CGeneRulesSection* rules = configuration ? configuration->FindRulesSection(&breed) : nullptr;
    const CGeneRulesSection* genes = rules ? rules->GetGenesSection() : nullptr;
    if (!rules || !genes) {
        const CString text = "unable to determine gene rules" +
            ExpandedTerms(". You may need to set up other fields e.g. ~Breed~ fields in order for the correct "
                          "genetic rules to be located.");
        ErrorBoxCaption(nullptr, caption, "%s", text.GetString());
        return FALSE;
    }
    CAllelePairList genotype;
    // Empty text is a valid start and gives an empty list. Anything else is read strictly, and an
    // error ends the call before a window opens.
    if (!current.IsEmpty()) {
        const CString error = ParseAllelePairList(genotype, *genes, current, sexMode, 0);
        if (!error.IsEmpty()) {
            ErrorBoxCaption(nullptr, caption, "error in %s '%s' - %s", ExpandedTerms("~genotype~").GetString(),
                            current.GetString(), error.GetString());
            return FALSE;
        }
    }
    CSelectGenotypeLauncher launcher(parent);
    launcher.m_nSex = sexMode;
    launcher.m_pRuleSet = rules;
    launcher.m_pGenes = genes;
    launcher.m_genotype = genotype;
    launcher.m_strCaption = caption;
    if (launcher.ShowSelectGenotype() != 1)
        return FALSE;
    rules->WriteGenotypeFields(launcher.m_genotype, &breed, sexMode == kGeneticsEitherSex ? 2 : 0);
    return TRUE;
}
