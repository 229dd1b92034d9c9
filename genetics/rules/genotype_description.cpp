/*
 * Applies a section's rules to a genotype to obtain its description, its lethality, or the field
 * values an animal should show. The description follows "goto" rules to the section that finally
 * applies, and gathers the "say" and "carries" texts there. The record check instead uses the
 * "implies" rules of the given section, widens breed values through the breed database, and
 * compares the result with the animal's fields. Reading an animal's own genotype is separate and
 * depends on the current configuration being loaded.
 */
#include "genetics/rules/genotype_description.h"

#include "core/text/string_helpers.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genotype_condition.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/lookup_records.h"
#include "store/fields/field_id_list.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <vector>

namespace {

// "goto" chains are checked when the configuration loads, but a damaged chain must still end.
constexpr int kMaxGotoDepth = 64;

// A rule without a condition holds for every genotype.
BOOL RuleHolds(const CGeneRule& rule, const CGeneRulesSection& section, const CAllelePairList& genotype)
{
    return EvaluateGenotypeCondition(rule.condition, section, genotype);
}

// A rule text reduced to its words without "NUL", rejoined by single blanks.
CString ReducedRuleText(const CString& text)
{
    // For example, "black NUL tabby" becomes "black tabby", and a text of "NUL" alone becomes
    // empty.
    CStringArray words;
    SplitString(text, words, " ", 0);
    CStringArray kept;
    for (int i = 0; i < words.GetSize(); ++i)
        if (!words[i].IsEmpty() && words[i] != "NUL")
            kept.Add(words[i]);
    return JoinStrings(kept, " ");
}

// The section the first "goto" rule that holds leads to; none when no goto holds.
const CGeneRulesSection* FollowGoto(const CGeneRulesSection& section, const CAllelePairList& genotype)
{
    // Rule order decides: only the first "goto" that holds is followed. When null comes back, the
    // callers carry on with the rules of the present section.
    for (const auto& rule : section.m_rules)
        if (rule->kind == RULE_GOTO && RuleHolds(*rule, section, genotype)) {
            if (!section.m_pConfiguration)
                return nullptr;
            return section.m_pConfiguration->FindSection(rule->text);
        }
    return nullptr;
}

void CollectSay(const CGeneRulesSection& section, const CAllelePairList& genotype, CStringArray& texts,
                CString& reached, int depth)
{
    // The "goto" rules are tried before any other and see the whole genotype, with no gene masked
    // yet. At depth 64 they are no longer followed, and the section reached there is described by
    // its own rules.
    if (depth < kMaxGotoDepth)
        if (const CGeneRulesSection* target = FollowGoto(section, genotype)) {
            CollectSay(*target, genotype, texts, reached, depth + 1);
            return;
        }
    // Masking removes genes from this copy, so rule order matters: a "say" rule above a "masks"
    // rule still sees the gene, one below it does not. The caller's genotype stays complete for
    // the "carries" texts.
    CAllelePairList working(genotype);
    for (const auto& rule : section.m_rules) {
        // Once no gene is left, even "say" rules without a condition add nothing. The same goes
        // for a genotype that was empty from the start.
        if (working.IsEmpty())
            break;
        if (rule->kind == RULE_SAY && RuleHolds(*rule, section, working)) {
            texts.Add(ReducedRuleText(rule->text));
        } else if (rule->kind == RULE_MASKS && RuleHolds(*rule, section, working)) {
            CStringArray genes;
            SplitString(rule->text, genes, " ", 0);
            for (int i = 0; i < genes.GetSize(); ++i) {
                const int gene = section.FindGene(genes[i]);
                if (gene > 0)
                    working.RemoveGene(UINT(gene));
            }
        }
    }
    // Set only in the section where the chain ends, because a followed "goto" returns before this
    // point.
    reached = section.m_strName;
}

void CollectCarries(const CGeneRulesSection& section, const CAllelePairList& genotype, CStringArray& texts, int depth)
{
    if (depth < kMaxGotoDepth)
        if (const CGeneRulesSection* target = FollowGoto(section, genotype)) {
            CollectCarries(*target, genotype, texts, depth + 1);
            return;
        }
    // Masks play no part here: every "carries" rule is tested against the full genotype, so a gene
    // hidden from the "say" texts can still be reported as carried.
    for (const auto& rule : section.m_rules)
        if (rule->kind == RULE_CARRIES && RuleHolds(*rule, section, genotype))
            texts.Add(ReducedRuleText(rule->text));
}

struct Expectation {
    int field;
    CString text;
};

// The breed record whose key field holds value: the expectations of the value and of every
// other field of the breed database; nothing when no breed has it.
void AddBreedExpectations(int field, const CString& value, std::vector<Expectation>& out)
{
    if (!g_breedDatabase)
        return;
    // The key field counts as handled from the start, so requests are made only for the other
    // fields; its own expectation is added separately after the lookup.
    CFieldIdList handled;
    handled.Add(field);
    std::vector<LookupFieldRequest> requests;
    CollectMissingLookupFields(*g_breedDatabase, requests, handled);
    CString name = value;
    if (!LookupRecordFields(*g_breedDatabase, field, name, int(requests.size()), requests.data()))
        return;
    out.push_back({field, name});
    for (const LookupFieldRequest& request : requests)
        out.push_back({request.fieldId, request.text ? *request.text : request.ownText});
}

} // namespace

// Tests only this section's own rules and follows no "goto", unlike the text collectors.
BOOL IsLethalGenotype(const CGeneRulesSection& section, const CAllelePairList& genotype)
{
    for (const auto& rule : section.m_rules)
        if (rule->kind == RULE_LETHAL && RuleHolds(*rule, section, genotype))
            return TRUE;
    return FALSE;
}

void CollectSayTexts(const CGeneRulesSection& section, const CAllelePairList& genotype, CStringArray& texts,
                     CString& reachedSection)
{
    CollectSay(section, genotype, texts, reachedSection, 0);
}

void CollectCarriesTexts(const CGeneRulesSection& section, const CAllelePairList& genotype, CStringArray& texts)
{
    CollectCarries(section, genotype, texts, 0);
}

CString DescribeGenotype(const CGeneRulesSection& section, const CAllelePairList& genotype, int mode,
                         CString* reachedSection)
{
    // Mode 0 gives the phenotype, 2 the carried part and 1 both. With the texts "Black" and, as
    // carried, "Blue" and "Chocolate", mode 1 gives "Black", the expanded " ~carrying~ " and "Blue
    // + Chocolate".
    if (mode < 0 || mode > 2)
        return CString();
    CString phenotype;
    CString carried;
    if (mode == 0 || mode == 1) {
        CString scratch;
        CStringArray texts;
        // The reached section is reported only in modes 0 and 1; mode 2 leaves the caller's string
        // untouched.
        CollectSayTexts(section, genotype, texts, reachedSection ? *reachedSection : scratch);
        phenotype = JoinStrings(texts, " ");
    }
    if (mode == 1 || mode == 2) {
        CStringArray texts;
        CollectCarriesTexts(section, genotype, texts);
        carried = JoinStrings(texts, " + ");
    }
    if (mode == 0)
        return phenotype;
    if (mode == 2)
        return carried;
    if (phenotype.IsEmpty() && carried.IsEmpty())
        return CString();
    if (phenotype.IsEmpty())
        return ExpandedTerms("~carries~ ") + carried;
    if (carried.IsEmpty())
        return phenotype;
    return phenotype + ExpandedTerms(" ~carrying~ ") + carried;
}

void CheckRecordAgainstGenetics(const CGeneRulesSection& section, const char* genotypeText, CRecord& animal, int sex,
                                CStringArray& problems, CStringArray* verified)
{
    problems.RemoveAll();
    if (verified)
        verified->RemoveAll();
    // The genotype is read against the section that holds the genes, while the rules come from the
    // section passed in. Without a separate genes section, one section serves for both.
    const CGeneRulesSection* genes = section.GetGenesSection();
    if (!genes)
        genes = &section;
    CAllelePairList list;
    if (genotypeText && *genotypeText) {
        const CString error = ParseAllelePairList(list, *genes, genotypeText, sex, 0);
        if (!error.IsEmpty()) {
            // An unreadable genotype ends the check with this single problem and an empty verified
            // list. Every problem text starts with "E".
            problems.Add("E" + error);
            return;
        }
    }
    // This must come before the rules are tested, so that their conditions see the assumed alleles
    // as well. An empty genotype text is no error and starts from an empty list.
    section.ApplyAssumedAlleles(list, sex, FALSE);

    std::vector<Expectation> expectations;
    for (const auto& rule : section.m_rules) {
        if (rule->kind != RULE_IMPLIES || !RuleHolds(*rule, section, list))
            continue;
        // A value for a breed name field stands for a whole breed record, so one rule can yield
        // expectations for several fields. If the database has no such breed, the rule yields
        // none.
        if (g_breedDatabase && IsLookupNameField(*g_breedDatabase, rule->fieldId))
            AddBreedExpectations(rule->fieldId, rule->text, expectations);
        else
            expectations.push_back({rule->fieldId, rule->text});
    }
    // Empty expectations go, and of several for one field only the last stays, in its place.
    std::vector<Expectation> kept;
    // Of 72 "Black", 66 "" and 72 "Blue", only 72 "Blue" is kept. An empty later text does not
    // displace an earlier one: 72 "Black" followed by 72 "" keeps "Black".
    for (std::size_t i = 0; i < expectations.size(); ++i) {
        if (expectations[i].text.IsEmpty())
            continue;
        bool later = false;
        for (std::size_t j = i + 1; j < expectations.size() && !later; ++j)
            later = expectations[j].field == expectations[i].field && !expectations[j].text.IsEmpty();
        if (!later)
            kept.push_back(expectations[i]);
    }
    for (const Expectation& expected : kept) {
        const CString name = animal.m_pRegister ? animal.m_pRegister->GetFieldName(expected.field) : CString();
        // A field that is not set is treated as empty text, so it is reported as empty instead of
        // as a differing value.
        const CString current = animal.IsFieldNotSet(expected.field) ? CString() : animal.GetTextOr(expected.field, "");
        if (current.CompareNoCase(expected.text) == 0) {
            if (verified)
                verified->Add(name);
        } else if (current.IsEmpty()) {
            problems.Add(GeneticsMessage("E%s field is empty, but the genetics configuration suggests it should be '%s'",
                                         name.GetString(), expected.text.GetString()));
        } else {
            problems.Add(GeneticsMessage("E%s field is '%s', but the genetics configuration suggests it should be '%s'",
                                         name.GetString(), current.GetString(), expected.text.GetString()));
        }
    }
}

// Returns FALSE when the animal does not qualify or its genotype cannot be read. The sex is
// written only on success, but the genotype may already have been cleared or partly filled, so
// callers must not use it after FALSE.
BOOL GetAnimalGenotype(const CGeneRulesSection& genesSection, CRecordRegister& animals, DWORD record, int sexFilter,
                       BOOL applyAssumed, CAllelePairList& genotype, int& sex)
{
    CRecord* animal = LoadGeneticsAnimal(&animals, record);
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    if (!animal || !configuration)
        return FALSE;
    const CGeneRulesSection* section = configuration->FindRulesSection(animal);
    // The sections are compared by address, so genesSection must be the object held by the current
    // configuration; an equal copy would turn every animal away.
    if (!section || section->GetGenesSection() != &genesSection)
        return FALSE;
    const CString text = GetGenotypeFieldsText(*animal);
    const int own = GetGeneticsSexCode(*animal);
    // Patterns are read for a definite sex, so an animal whose code is neither female (0) nor male
    // (1) is left out even when the filter accepts either sex (2).
    if (text.IsEmpty() || (own != 0 && own != 1))
        return FALSE;
    if (sexFilter != 2 && sexFilter != own)
        return FALSE;
    genotype.Clear();
    if (!ParseAllelePairList(genotype, genesSection, text, own, 0).IsEmpty())
        return FALSE;
    if (applyAssumed)
        genesSection.ApplyAssumedAlleles(genotype, own, FALSE);
    sex = own;
    return TRUE;
}
