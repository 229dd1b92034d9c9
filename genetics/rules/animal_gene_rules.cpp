/*
 * Works out one animal's genetics in the role of a mother or father. The genotype text is gathered
 * first, then the current configuration finds the rules section for the record, and the text is
 * parsed against that section into allele pairs, to which assumed alleles may be added. Each stage
 * before that last one can end the call with a reason in error; the text and section pointers are
 * handed out once all have passed.
 */
#include "genetics/rules/animal_gene_rules.h"

#include "genetics/rules/allele_pairs.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "values/terms_service.h"

BOOL GetAnimalGeneRules(const CRecord& animal, int sex, CString& genotypeText, CAllelePairList& list,
                        const CGeneRulesSection** rules, const CGeneRulesSection** genes, CAllelePairList* assumed,
                        CString& error, CStringArray* problems, int flags)
{
    if (problems)
        problems->RemoveAll();
    // A sex code of 2, which GetGeneticsSexCode gives for an unset sex, ends here. The check
    // precedes the resets below, so the caller's text, list and section pointers keep their former
    // contents.
    if (sex != 0 && sex != 1) {
        error = ExpandedTerms("cannot determine ~genotype~ when the sex is not known");
        return FALSE;
    }
    genotypeText.Empty();
    error.Empty();
    list.Clear();
    if (assumed)
        assumed->Clear();
    if (rules)
        *rules = nullptr;
    if (genes)
        *genes = nullptr;
    const CString parent = ExpandedTerms(sex == 1 ? "~father~" : "~mother~");
    const CString text = GetGenotypeFieldsText(animal);
    if (text.IsEmpty() && !(flags & GENE_RULES_ALLOW_EMPTY)) {
        error = ExpandedTerms("cannot determine ~genotype~");
        if (flags & GENE_RULES_NAME_PARENT)
            error += " of " + parent;
        return FALSE;
    }
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    // Without a current configuration the section is null too, so both cases share the message
    // below.
    const CGeneRulesSection* section =
        configuration ? configuration->FindRulesSection(const_cast<CRecord*>(&animal)) : nullptr;
    if (!section) {
        error = "unable to determine gene rules";
        if (flags & GENE_RULES_NAME_PARENT)
            error += " for " + parent;
        error += ExpandedTerms(". You may need to set up other fields e.g. ~Breed~ fields in order for the correct "
                               "genetic rules to be located.");
        return FALSE;
    }
    // A section with no genes section under it serves as its own, so genes is never null on
    // success.
    const CGeneRulesSection* base = section->GetGenesSection();
    if (!base)
        base = section;
    if (!text.IsEmpty()) {
        const int options = (flags & GENE_RULES_LENIENT) ? PAIRLIST_LENIENT : 0;
        const CString parseError = ParseAllelePairList(list, *section, text, sex, options, nullptr, problems);
        if (!parseError.IsEmpty()) {
            const CString term = ExpandedTerms("~genotype~");
            if (flags & GENE_RULES_NAME_PARENT)
                error = GeneticsMessage("error in %s %s '%s' - %s", parent.GetString(), term.GetString(),
                                        text.GetString(), parseError.GetString());
            else
                error = GeneticsMessage("error in %s '%s' - %s", term.GetString(), text.GetString(),
                                        parseError.GetString());
            return FALSE;
        }
    }
    // Runs after the parsing, so list already holds the animal's own pairs; with an empty text
    // allowed through, it starts from an empty list.
    if (flags & GENE_RULES_ASSUME)
        section->ApplyAssumedAlleles(list, sex, FALSE, assumed);
    genotypeText = text;
    if (rules)
        *rules = section;
    if (genes)
        *genes = base;
    return TRUE;
}
