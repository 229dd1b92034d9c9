/*
 * Turns typed genotype text into allele pairs and writes pairs back as text. The list reader
 * splits the text into items, tries each as an allele pair and, failing that, as a polygene value,
 * and finally sorts the list and looks for genes given twice. The sex is shared state between the
 * items: once one item shows it, the items after it are read for that sex. Errors travel back as
 * message texts, an empty text meaning success, while repairs made in lenient mode are gathered in
 * a separate message list. The formatting functions go the other way and take the symbol names
 * from the same section.
 */
#include "genetics/rules/genotype_text.h"

#include "core/text/string_helpers.h"
#include "core/text/text_buffer.h"
#include "genetics/rules/gene_definition.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/rules_section.h"

namespace {

// Any value but kGeneticsFemale gives "male", kGeneticsEitherSex included, so callers here use it
// only once the sex is known.
const char* SexWord(int sex)
{
    return sex == kGeneticsFemale ? "female" : "male";
}
const char* SexWordPlural(int sex)
{
    return sex == kGeneticsFemale ? "females" : "males";
}

// Tolerates a null list, so the parsers can report repairs without asking whether the caller wants
// them.
void AddMessageOnce(CStringArray* messages, const CString& line)
{
    if (messages && FindString(*messages, line, TRUE) < 0)
        messages->Add(line);
}

// A run-together pair ("Aa", "A?", "!b"): the first split point whose halves are a special
// allele and a real one, or two real alleles of one gene. "-" is the unknown allele here,
// whatever the caller's options say.
bool SplitRunTogether(const CGeneRulesSection& section, const CString& part, UINT& maternal, UINT& paternal,
                      CString& maternalText, CString& paternalText)
{
    // The bounds keep both halves within the longest name. With 5 characters and a longest name of
    // 3, k runs from 2 to 3, giving 2+3 and 3+2. With 7 characters it would run from 4 to 3, so
    // nothing is tried and the text is refused, as is a single character.
    const int length = part.GetLength();
    // Neither half can be longer than the longest name the section knows.
    const int longest = section.GetLongestSymbolName() > 1 ? section.GetLongestSymbolName() : 1;
    const int first = length - longest > 1 ? length - longest : 1;
    const int last = longest < length - 1 ? longest : length - 1;
    for (int k = first; k <= last; ++k) {
        const CString left = part.Left(k);
        const CString right = part.Mid(k);
        UINT a = 0, b = 0;
        // A half that is no symbol rules out this split point only; the next one may still fit.
        if (!section.LookupSymbol(left, SYMBOL_NOT_CARRIED | SYMBOL_UNKNOWN, &a).IsEmpty() ||
            !section.LookupSymbol(right, SYMBOL_NOT_CARRIED | SYMBOL_UNKNOWN, &b).IsEmpty())
            continue;
        const bool leftReal = IsRealAllele(a);
        const bool rightReal = IsRealAllele(b);
        if (!leftReal && !rightReal)
            return false;
        // With just one real allele there is no second gene to compare, so the pair is taken at
        // once. Two real alleles of different genes let the loop go on to a later split.
        if (leftReal != rightReal || section.GetSymbolGene(a) == section.GetSymbolGene(b)) {
            maternal = a;
            paternal = b;
            maternalText = left;
            paternalText = right;
            return true;
        }
    }
    return false;
}

// A pair with one copy not carried (the other real): only a sex-linked gene can lack a copy.
// A missing copy of a gene on the unshared chromosome shows the sex by the fixed codes: the
// father's copy alone a male, the mother's alone a female, whatever the sex system.
CString CheckMissingCopy(const CGeneDefinition& gene, bool maternalMissing, const CString& presentText, int sex,
                         bool knownHomogametic, int& implied)
{
    // An empty result means no objection. The texts name the missing copy and the present one, so
    // both words follow from the one flag.
    const char* missing = maternalMissing ? "maternal" : "paternal";
    const char* present = maternalMissing ? "paternal" : "maternal";
    if (gene.m_bPolygene)
        return GeneticsMessage("%s allele is a polygenic range symbol", present);
    if (gene.m_nSexLinkage == kAutosomal)
        return GeneticsMessage("%s allele missing, yet %s allele %s is not sex linked", missing, present,
                               presentText.GetString());
    if (gene.m_nSexLinkage != kUnsharedSexChromosome)
        return CString();
    // The sex is deduced only when the caller does not know it. A known sex is checked instead,
    // and the homogametic sex is refused because it has no unshared chromosome to carry the
    // allele.
    if (sex == kGeneticsEitherSex)
        implied = maternalMissing ? kGeneticsMale : kGeneticsFemale;
    else if (knownHomogametic)
        return GeneticsMessage("%s allele missing, yet the %s allele %s is known to be sex linked to the unshared sex "
                               "chromosome, yet this individual is known to be %s and %s should have 2 alleles for "
                               "this gene",
                               missing, present, presentText.GetString(), SexWord(sex), SexWordPlural(sex));
    return CString();
}

} // namespace

// The pair and impliedSex are assigned just before a successful return, so an error leaves both as
// the caller had them. Messages differ: a lenient repair may already have been added when a later
// check fails.
CString ParseAllelePair(CAllelePair& pair, const CGeneRulesSection& section, const char* text, int sex, int options,
                        int* impliedSex, CStringArray* messages)
{
    const CString item(text ? text : "");
    CStringArray parts;
    SplitString(item, parts, ",", SPLIT_TRIM);
    if (parts.GetSize() < 1 || parts.GetSize() > 2)
        return GeneticsMessage("allele pair '%s' must have 2 alleles given (possibly 1 for sex linked genes)",
                               item.GetString());
    const bool lenient = (options & PAIR_OPTION_LENIENT) != 0;
    const int heterogametic = section.GetHeterogameticSex();
    int implied = kGeneticsEitherSex;
    UINT maternal = 0, paternal = 0;
    CString maternalText, paternalText;

    if (parts.GetSize() == 1) {
        const CString& part = parts[0];
        UINT symbol = 0;
        // The whole text is tried as one symbol before any split, so a symbol of several letters
        // wins over a pair that happens to be spelled the same.
        const CString lookupError = section.LookupSymbol(part, 0, &symbol);
        if (!lookupError.IsEmpty()) {
            // When no split fits either, the error of the whole-text lookup is the one reported.
            if (!SplitRunTogether(section, part, maternal, paternal, maternalText, paternalText))
                return lookupError;
        } else {
            // One allele: a sex-linked gene in the sex that has one copy of it.
            const int gene = section.GetSymbolGene(symbol);
            const CGeneDefinition* definition = section.GetGene(gene);
            if (!definition)
                return "invalid allele";
            if (definition->m_bPolygene)
                return GeneticsMessage("allele '%s' is a polygenic range symbol", part.GetString());
            const CString geneName = section.GetGeneName(gene);
            if (definition->m_nSexLinkage == kAutosomal)
                return GeneticsMessage(
                    "only one allele '%s' for the '%s' gene present, yet this gene is not sex linked", part.GetString(),
                    geneName.GetString());
            if (sex == kGeneticsEitherSex) {
                // One allele of a sex-linked gene with no sex given shows the sex that has a
                // single copy.
                implied = heterogametic;
            } else if (sex != heterogametic) {
                // This is an error in lenient mode too: the homogametic sex has no copy of the
                // gene, so doubling the allele would not help.
                if (definition->m_nSexLinkage == kUnsharedSexChromosome)
                    return GeneticsMessage(
                        "allele '%s' for the '%s' gene present, yet this individual is known to be %s, "
                        "and %s are homogametic and cannot carry this gene",
                        part.GetString(), geneName.GetString(), SexWord(sex), SexWordPlural(sex));
                const CString message = GeneticsMessage(
                    "only one allele '%s' for the '%s' gene present, yet this individual is known to be %s "
                    "and %s should have 2 alleles for this gene",
                    part.GetString(), geneName.GetString(), SexWord(sex), SexWordPlural(sex));
                if (!lenient)
                    return message;
                AddMessageOnce(messages, message);
                // The repair assumes a homozygote: "A" is read again as "A,A". The part came from
                // a split at commas and so holds none itself, which means the second call takes
                // the two-allele branch and the recursion goes one level deep.
                return ParseAllelePair(pair, section, part + "," + part, sex, options, impliedSex, messages);
            }
            // Finds the copy the single allele belongs to. Where males are heterogametic, a male
            // has his shared chromosome from the mother and the unshared one from the father;
            // where females are, a female has the unshared one from the mother and the shared one
            // from the father.
            const bool toMother =
                (definition->m_nSexLinkage == kSharedSexChromosome && heterogametic == kGeneticsMale) ||
                (definition->m_nSexLinkage == kUnsharedSexChromosome && heterogametic == kGeneticsFemale);
            pair = CAllelePair();
            pair.gene = static_cast<UINT>(gene);
            pair.maternal = toMother ? symbol : kNotCarriedAllele;
            pair.paternal = toMother ? kNotCarriedAllele : symbol;
            pair.flags = PAIR_SET;
            if (impliedSex)
                *impliedSex = implied;
            return CString();
        }
    } else {
        maternalText = parts[0];
        paternalText = parts[1];
        const int flags =
            SYMBOL_NOT_CARRIED | SYMBOL_UNKNOWN | ((options & PAIR_OPTION_ANY_ALLELE) ? SYMBOL_ANY_ALLELE : 0);
        CString error = section.LookupSymbol(maternalText, flags, &maternal);
        if (!error.IsEmpty())
            return error;
        error = section.LookupSymbol(paternalText, flags, &paternal);
        if (!error.IsEmpty())
            return error;
    }

    // Each real allele must suit the copy it stands for in this sex.
    int maternalGene = 0, paternalGene = 0;
    // ValidateAllele also yields the allele's gene. The special codes skip this step and leave
    // their gene at 0, to be supplied by the other half.
    if (IsRealAllele(maternal)) {
        const CString check = section.ValidateAllele(maternal, sex, FALSE, &maternalGene);
        if (!check.IsEmpty()) {
            const CString message =
                GeneticsMessage("maternal allele %s - %s", maternalText.GetString(), check.GetString());
            if (!lenient)
                return message;
            AddMessageOnce(messages, message);
            // A refused half becomes a copy not carried, and its gene is cleared so that it has no
            // say in which gene the pair belongs to. If the paternal half of "A,a" is refused, the
            // pair goes on as "A" with no paternal copy, and must still pass CheckMissingCopy
            // below.
            maternal = kNotCarriedAllele;
            maternalGene = 0;
        }
    }
    if (IsRealAllele(paternal)) {
        const CString check = section.ValidateAllele(paternal, sex, TRUE, &paternalGene);
        if (!check.IsEmpty()) {
            const CString message =
                GeneticsMessage("paternal allele %s - %s", paternalText.GetString(), check.GetString());
            if (!lenient)
                return message;
            AddMessageOnce(messages, message);
            paternal = kNotCarriedAllele;
            paternalGene = 0;
        }
    }
    // Reached with no gene when both halves are special codes, as in "?,?", or when lenient mode
    // dropped the real ones.
    if (!maternalGene && !paternalGene)
        return "cannot identify gene";
    if (maternalGene && paternalGene && maternalGene != paternalGene)
        return "alleles not from same gene";
    const int gene = maternalGene ? maternalGene : paternalGene;
    const CGeneDefinition* definition = section.GetGene(gene);
    if (!definition)
        return "cannot identify gene";
    const bool knownHomogametic = sex != kGeneticsEitherSex && sex != heterogametic;
    if (maternal == kNotCarriedAllele || paternal == kNotCarriedAllele) {
        const CString error = CheckMissingCopy(*definition, maternal == kNotCarriedAllele,
                                               maternal == kNotCarriedAllele ? paternalText : maternalText, sex,
                                               knownHomogametic, implied);
        if (!error.IsEmpty())
            return error;
    } else {
        // Neither copy is marked as missing here. Two copies of a shared gene show the homogametic
        // sex, which is 1 - heterogametic because the two sexes are coded 0 and 1. So "A,?" for a
        // shared gene is refused for an individual known to be heterogametic; the missing copy has
        // to be given as "!".
        if (definition->m_nSexLinkage == kSharedSexChromosome)
            implied = 1 - heterogametic;
        else if (definition->m_nSexLinkage == kUnsharedSexChromosome)
            implied = heterogametic;
        if (implied != kGeneticsEitherSex && sex != kGeneticsEitherSex && implied != sex)
            return GeneticsMessage("'%s' cannot be associated with the %s sex", item.GetString(), SexWord(sex));
    }
    pair = CAllelePair();
    pair.gene = static_cast<UINT>(gene);
    pair.maternal = maternal;
    pair.paternal = paternal;
    pair.flags = PAIR_SET;
    if (impliedSex)
        *impliedSex = implied;
    return CString();
}

// On an error the list may hold the items read so far and impliedSex stays at kGeneticsEitherSex,
// so the returned text must be checked before either is used.
CString ParseAllelePairList(CAllelePairList& list, const CGeneRulesSection& section, const char* text, int sex,
                            int options, int* impliedSex, CStringArray* messages)
{
    if (messages)
        messages->RemoveAll();
    list.Clear();
    if (impliedSex)
        *impliedSex = kGeneticsEitherSex;
    CStringArray items;
    SplitString(text ? text : "", items, " ;", 0);
    if (items.IsEmpty())
        return "allele pair list empty";
    const bool lenient = (options & PAIRLIST_LENIENT) != 0;
    const int pairOptions =
        ((options & PAIRLIST_ANY_ALLELE) ? PAIR_OPTION_ANY_ALLELE : 0) | (lenient ? PAIR_OPTION_LENIENT : 0);
    // The order of the items matters: the sex one item shows binds those after it, while the items
    // before it are not read again.
    int current = sex;
    for (int i = 0; i < items.GetSize(); ++i) {
        CAllelePair pair;
        // Repairs are collected per item and passed on only if the item is accepted as a pair. An
        // item that turns out to be a polygene value leaves no lines behind from the failed
        // attempt.
        CStringArray lines;
        int implied = kGeneticsEitherSex;
        const CString error = ParseAllelePair(pair, section, items[i], current, pairOptions, &implied, &lines);
        if (error.IsEmpty()) {
            if (implied != kGeneticsEitherSex)
                current = implied;
            // If the polygene reading fails too, the caller gets the error of the allele pair
            // reading, even for an item that was meant as a value.
            for (int k = 0; k < lines.GetSize(); ++k)
                AddMessageOnce(messages, lines[k]);
        } else if (!ParsePolygeneValue(pair, section, items[i], (options & PAIRLIST_RANGES) != 0).IsEmpty()) {
            return error;
        }
        list.Add(pair);
    }
    // Sorting puts entries of one gene side by side, so comparing neighbours finds the duplicates.
    list.Sort();
    for (int i = 1; i < list.GetSize();) {
        if (list[i].gene != list[i - 1].gene) {
            ++i;
            continue;
        }
        if (!lenient)
            return "alleles/traits multiply defined";
        AddMessageOnce(messages,
                       GeneticsMessage("Alleles for gene '%s' are multiply defined",
                                       section.GetGeneName(int(list[i].gene)).GetString()));
        // The index stays put after a removal, because the next entry has moved into this place
        // and may be of the same gene. Three entries for one gene thus shrink to the one sorted
        // first, with a single message.
        list.RemoveAt(i);
    }
    if (impliedSex)
        *impliedSex = current;
    return CString();
}

// An allele with a copy not carried gives "A" by default and "A!" with FORMAT_NOT_CARRIED, or
// "A,!" if the gene needs a separator.
CString FormatAllelePair(const CAllelePair& pair, const CGeneRulesSection& section, int formatBits)
{
    if (IsPolygeneEntry(pair))
        return FormatPolygeneEntry(pair, section, formatBits);
    CString text;
    bool first = true;
    for (UINT code : {pair.maternal, pair.paternal}) {
        if (code == kNotCarriedAllele && !(formatBits & FORMAT_NOT_CARRIED))
            continue;
        // The separator depends on a copy having been written already, so a left-out maternal copy
        // does not leave a leading comma.
        if (!first && section.IsPairSeparatorNeeded(int(pair.gene)))
            text += ',';
        text += section.GetSymbolName(code, (formatBits & FORMAT_UNKNOWN_QUERY) ? 1 : 0);
        first = false;
    }
    return text;
}

// The sort is done on the caller's own list, so indexes into it taken earlier may no longer fit.
// An empty list gives an empty text.
CString FormatGenotype(CAllelePairList& list, const CGeneRulesSection& section, int formatBits)
{
    list.Sort();
    CTextBuffer text;
    for (int i = 0; i < list.GetSize(); ++i) {
        if (i > 0)
            text.AppendText(" ");
        text.AppendText(FormatAllelePair(list[i], section, formatBits));
    }
    return CString(text.GetText());
}
