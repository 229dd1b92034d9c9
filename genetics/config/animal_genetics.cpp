/*
 * Answers questions about one animal's genetics by evaluating its genotype fields under the
 * current genetics configuration. The text functions return the assumed genotype or the phenotype,
 * or an explanation in its place, while the two checks put their findings into a list of problems.
 * Most paths go through GetAnimalGeneRules, which yields the allele pairs and the section they
 * must be read with. The check against the parents also predicts the possible offspring and
 * compares the animal with them. Sex code 2 stands for a sex that is not set and stops the
 * evaluation in the text functions and that check.
 */
#include "genetics/config/animal_genetics.h"

#include "animals/animal_record.h"
#include "genetics/rules/allele_pairs.h"
#include "genetics/rules/animal_gene_rules.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_description.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/mating_prediction.h"
#include "genetics/rules/rules_section.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <algorithm>
#include <vector>

namespace {

// Translates the animal side's flag bits one by one into those of the rules, as the two sets are
// separate constants. A bit without a line here is dropped, so a new flag needs its own.
int RulesFlags(int animalFlags)
{
    int flags = 0;
    if (animalFlags & kGeneRulesNameParent)
        flags |= GENE_RULES_NAME_PARENT;
    if (animalFlags & kGeneRulesAssume)
        flags |= GENE_RULES_ASSUME;
    if (animalFlags & kGeneRulesAllowEmpty)
        flags |= GENE_RULES_ALLOW_EMPTY;
    if (animalFlags & kGeneRulesLenient)
        flags |= GENE_RULES_LENIENT;
    return flags;
}

// Loads the parent's record to read its genotype fields. A parent that cannot be loaded gives the
// same empty text as one without a genotype.
CString ParentGenotypeText(const CAnimalRecord& animal, int field)
{
    const CRecord* parent =
        LoadGeneticsAnimal(animal.m_pRegister, DWORD(animal.IsFieldNotSet(field) ? LONG(kNoAnimal)
                                                                                  : animal.GetIntOr(field, LONG(kNoAnimal))));
    return parent ? GetGenotypeFieldsText(*parent) : CString();
}

// A field that is not set and a negative number both become kNoAnimal, so callers have a single
// value to test for.
DWORD ParentNumber(const CAnimalRecord& animal, int field)
{
    if (animal.IsFieldNotSet(field))
        return kNoAnimal;
    const LONG n = animal.GetIntOr(field, LONG(kNoAnimal));
    return n < 0 ? kNoAnimal : DWORD(n);
}

} // namespace

// The optional outputs are emptied before the evaluation, so after a failure they hold no text
// from an earlier call and the reason is in error. The section pointer is used only after success,
// since both lists are formatted by its genes.
BOOL AnimalGeneRulesTexts(const CAnimalRecord& animal, int sex, CString& genotype, CString* formatted,
                          CString* assumed, CString& error, int flags)
{
    CAllelePairList list;
    CAllelePairList assumedList;
    const CGeneRulesSection* genes = nullptr;
    if (formatted)
        formatted->Empty();
    if (assumed)
        assumed->Empty();
    if (!GetAnimalGeneRules(animal, sex, genotype, list, nullptr, &genes, &assumedList, error, nullptr,
                            RulesFlags(flags)))
        return FALSE;
    if (formatted)
        *formatted = FormatGenotype(list, *genes, 0);
    if (assumed)
        *assumed = FormatGenotype(assumedList, *genes, 0);
    return TRUE;
}

// An empty text means that genetics is unavailable or the preference for showing assumed genotypes
// is off. Other obstacles are returned as text where the genotype would stand, so the result is
// meant for display and not for parsing.
CString AnimalAssumedGenotypeText(const CAnimalRecord& animal)
{
    if (!GetCurrentGeneticsUnavailableText().IsEmpty() || DisplayAssumedGenotypes == 0)
        return CString();
    const int sex = animal.GetSexCode();
    if (sex == 2)
        return "unavailable - sex not specified";
    CString genotype, assumed, error;
    if (!AnimalGeneRulesTexts(animal, sex, genotype, nullptr, &assumed, error, kGeneRulesAssume | kGeneRulesAllowEmpty))
        return error;
    return assumed;
}

// With quiet set, each explanation of why there is no phenotype becomes an empty text. Otherwise
// the caller gets the explanation as the result and cannot tell it from a phenotype.
CString AnimalPhenotypeText(const CAnimalRecord& animal, int mode, BOOL quiet)
{
    const CString unavailable = GetCurrentGeneticsUnavailableText();
    if (!unavailable.IsEmpty())
        return quiet ? CString() : unavailable;
    const int sex = animal.GetSexCode();
    if (sex == 2)
        return quiet ? CString() : CString("unavailable - sex not specified");
    CString genotype, error;
    CAllelePairList list;
    const CGeneRulesSection* rules = nullptr;
    if (!GetAnimalGeneRules(animal, sex, genotype, list, &rules, nullptr, nullptr, error, nullptr,
                            GENE_RULES_ASSUME | GENE_RULES_ALLOW_EMPTY))
        return quiet ? CString() : error;
    // The modes count from 1 here and from 0 in DescribeGenotype, so mode 3 is passed on as 2.
    // Because this test follows the evaluation, a genotype error is reported even for a mode out
    // of range.
    if (mode < 1 || mode > 3)
        return CString();
    // The words come from the rules section the animal's fields chose: a genes section
    // holds no "say" or "carries" rules of its own.
    return DescribeGenotype(*rules, list, mode - 1);
}

// Returns 0 for the XY system, 1 for any other, and 2 when no configuration is loaded or no
// section fits the animal.
int AnimalSexSystem(const CAnimalRecord& animal)
{
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    if (!configuration)
        return 2;
    const CGeneRulesSection* section = configuration->FindRulesSection(const_cast<CAnimalRecord*>(&animal));
    if (!section)
        return 2;
    return section->m_nSexSystem == kSexSystemXY ? 0 : 1;
}

// Both lists are emptied first, so they describe this call alone. Without a section there is
// nothing to check against, and that becomes the one problem reported.
void CheckAnimalAgainstGenetics(CAnimalRecord& animal, CStringArray& problems, CStringArray* consistent)
{
    problems.RemoveAll();
    if (consistent)
        consistent->RemoveAll();
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    const CGeneRulesSection* section = configuration ? configuration->FindRulesSection(&animal) : nullptr;
    if (!section) {
        problems.Add("Eunable to determine gene rules");
        return;
    }
    CheckRecordAgainstGenetics(*section, GetGenotypeFieldsText(animal), animal, animal.GetSexCode(), problems,
                               consistent);
}

// Findings are added to the list, which is not emptied here, so they can follow those of another
// check. A prediction given by the caller is filled in place of the local one and stays available
// afterwards, but the early returns leave it as it came. Texts begin with E where the check cannot
// go on or fails, and with W for a suggestion.
void CheckAnimalAgainstParents(CAnimalRecord& animal, int force, CStringArray& problems, CMatingPrediction* given)
{
    CMatingPrediction local;
    CMatingPrediction& prediction = given ? *given : local;
    const DWORD mother = ParentNumber(animal, kAnimalFieldMother);
    const DWORD father = ParentNumber(animal, kAnimalFieldFather);
    const int sex = animal.GetSexCode();
    // Without force, an animal that lacks its genotype, its sex, a parent or a parent's genotype
    // is passed over in silence. With force the check goes ahead, and what is lacking can show up
    // as a problem.
    if (!force) {
        if (GetGenotypeFieldsText(animal).IsEmpty() || mother == kNoAnimal ||
            ParentGenotypeText(animal, kAnimalFieldMother).IsEmpty() || father == kNoAnimal ||
            ParentGenotypeText(animal, kAnimalFieldFather).IsEmpty() || sex == 2)
            return;
    }
    if (sex == 2) {
        problems.Add(ExpandedTerms("Ecannot verify ~genotype~ because the sex has not been set"));
        return;
    }
    CString genotype, error;
    CAllelePairList own;
    const CGeneRulesSection* genes = nullptr;
    if (!GetAnimalGeneRules(animal, sex, genotype, own, nullptr, &genes, nullptr, error, nullptr,
                            GENE_RULES_ASSUME | GENE_RULES_ALLOW_EMPTY)) {
        problems.Add("E" + error);
        return;
    }
    const CString reason = CheckParentsGeneRules(animal.m_pRegister, mother, father, prediction);
    if (!reason.IsEmpty()) {
        problems.Add("Eunable to determine genetic makeup of offspring that could be obtained from parents - " +
                     reason);
        return;
    }
    // The pointers are compared, so both sides must come from the very same section. Allele and
    // gene numbers from different sections could not be matched below.
    if (genes != prediction.m_pSection) {
        problems.Add(ExpandedTerms("Ethe parents appear to use different genetic rules to those of this ~animal~"));
        return;
    }
    if (prediction.GetOutcomeCount() == 0) {
        problems.Add(ExpandedTerms("Ecould not determine any possible ~genotypes~ resulting from the parents"));
        return;
    }
    const int bits = MATCH_UNKNOWN_IN_PATTERN | MATCH_SKIP_MISSING_GENES | MATCH_SKIP_POLYGENES;
    bool matched = false;
    // One matching outcome is enough, and the search stops there.
    for (int i = 0; i < prediction.GetOutcomeCount() && !matched; ++i)
        matched = MatchGenotype(own, prediction.GetOutcome(i).genotype, bits) != FALSE;
    if (!matched) {
        problems.Add(ExpandedTerms("Ethe ~genotype~ of this ~animal~ does not match any of the possible ~genotypes~ "
                                   "that can arise according to the parent ~genotypes~"));
        return;
    }
    // An allele the animal leaves open that every possible offspring fills in the same way.
    for (int p = 0; p < own.GetSize(); ++p) {
        const CAllelePair& pair = own[p];
        if (IsPolygeneEntry(pair))
            continue;
        // Exactly one side may be open. Pairs with both alleles known need no suggestion, and
        // pairs with both unknown give no known allele to start from.
        const bool firstUnknown = pair.maternal == kUnknownAllele && IsRealAllele(pair.paternal);
        const bool secondUnknown = pair.paternal == kUnknownAllele && IsRealAllele(pair.maternal);
        if (!firstUnknown && !secondUnknown)
            continue;
        const UINT known = firstUnknown ? pair.paternal : pair.maternal;
        std::vector<UINT> others;
        bool everyOutcome = true;
        for (int i = 0; i < prediction.GetOutcomeCount() && everyOutcome; ++i) {
            const CAllelePair* q = prediction.GetOutcome(i).genotype.FindPair(pair.gene);
            if (!q) {
                everyOutcome = false;
                break;
            }
            // Collects the partner of the known allele, whichever side it is on in the outcome.
            // With A known, outcomes A/b and b/A both give b, so b is suggested; A/b and A/A give
            // b and A, so nothing is. An outcome without A adds nothing.
            if (q->maternal == known)
                others.push_back(q->paternal);
            else if (q->paternal == known)
                others.push_back(q->maternal);
        }
        if (!everyOutcome)
            continue;
        // Sorting comes first because std::unique removes only neighbouring duplicates.
        std::sort(others.begin(), others.end());
        others.erase(std::unique(others.begin(), others.end()), others.end());
        if (others.size() != 1 || !IsRealAllele(others.front()))
            continue;
        // The copy keeps the gene and the known allele, and just the open side is replaced. The
        // animal's own record is not changed, as the filled pair serves the message alone.
        CAllelePair filled = pair;
        (firstUnknown ? filled.maternal : filled.paternal) = others.front();
        const CGeneRulesSection& section = *prediction.m_pSection;
        problems.Add(GeneticsMessage("Wthe %s of the parents suggest that %s should be replaced with %s",
                                     ExpandedTerms("~genotypes~").GetString(),
                                     FormatAllelePair(pair, section, 0).GetString(),
                                     FormatAllelePair(filled, section, 0).GetString()));
    }
}
