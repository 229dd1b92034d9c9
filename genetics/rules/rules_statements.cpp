// The statements of one section, read in families in a fixed order of passes (not in the
// order of the text): what one statement may refer to depends on the passes before it, so
// the base's tables come first, then the applicability, the sex system, the genes, their
// linkage, the descriptions, the rules and the Select Genotype elements. Within a pass the
// lines are taken in text order; the first error ends the parse.
#include "core/text/string_helpers.h"
#include "genetics/config/selector_elements.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_condition.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "values/numbers/decimal_value.h"
#include "values/terms_service.h"
#include "values/text/text_utilities.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// One statement cut into words. StartsWith compares the whole first word, ignoring case, so 'link'
// does not take a line that begins with 'linked'. The number may be negative, which marks a line
// of the extension file, and goes only into error texts.
struct StatementLine {
    int number = 0;
    CStringArray words;
    bool handled = false;
    CString Location() const { return FormatGeneticsErrorLocation(number); }
    int Count() const { return words.GetSize(); }
    bool StartsWith(const char* keyword) const { return words.GetSize() > 0 && words[0].CompareNoCase(keyword) == 0; }
};

// The category goes into the gene's m_nCategory, which WriteGenotypeFields compares with field ids
// to choose the field the gene's pairs are written to.
struct GeneKeyword {
    const char* word;
    int category;
    bool polygene;
};

// Several spellings lead to the same category. The order of the entries does not matter, because
// StartsWith needs the whole word to agree: 'gene' does not catch a longer word that begins with
// it.
const GeneKeyword kGeneKeywords[] = {
    {"gene", kGenotypeCategory, false},
    {"polygene", kGenotypeCategory, true},
    {"coatcolourgene", kCoatColourGenotypeCategory, false},
    {"coatcolorgene", kCoatColourGenotypeCategory, false},
    {"colourgene", kCoatColourGenotypeCategory, false},
    {"colorgene", kCoatColourGenotypeCategory, false},
    {"coatcolourpolygene", kCoatColourGenotypeCategory, true},
    {"coatcolorpolygene", kCoatColourGenotypeCategory, true},
    {"colourpolygene", kCoatColourGenotypeCategory, true},
    {"colorpolygene", kCoatColourGenotypeCategory, true},
    {"coatpatterngene", kCoatPatternGenotypeCategory, false},
    {"patterngene", kCoatPatternGenotypeCategory, false},
    {"coatpatternpolygene", kCoatPatternGenotypeCategory, true},
    {"patternpolygene", kCoatPatternGenotypeCategory, true},
    {"eyecolourgene", kEyeColourGenotypeCategory, false},
    {"eyecolorgene", kEyeColourGenotypeCategory, false},
    {"eyecolourpolygene", kEyeColourGenotypeCategory, true},
    {"eyecolorpolygene", kEyeColourGenotypeCategory, true},
    {"defectgene", kDiseaseGenotypeCategory, false},
    {"diseasegene", kDiseaseGenotypeCategory, false},
    {"defectpolygene", kDiseaseGenotypeCategory, true},
    {"diseasepolygene", kDiseaseGenotypeCategory, true},
    {"breedgene", kBreedGenotypeCategory, false},
    {"breedpolygene", kBreedGenotypeCategory, true},
};

const GeneKeyword* FindGeneKeyword(const StatementLine& line)
{
    for (const GeneKeyword& keyword : kGeneKeywords)
        if (line.StartsWith(keyword.word))
            return &keyword;
    return nullptr;
}

// A description may itself hold references; expanding stops after this many in one word,
// so that a description that names itself cannot grow a word without end.
constexpr int kMaxReferencesPerWord = 64;

// One pass: every line the pass takes, in text order; handle answers an error text.
CString RunPass(std::vector<StatementLine>& lines, const std::function<bool(const StatementLine&)>& takes,
                const std::function<CString(StatementLine&)>& handle)
{
    // Lines are only marked in the loop and erased after it, since erasing inside would invalidate
    // the iteration. A failing line is not marked; the callers return its error at once, so the
    // rest of the work list no longer matters.
    CString error;
    for (StatementLine& line : lines) {
        if (line.handled || !takes(line))
            continue;
        error = handle(line);
        if (!error.IsEmpty())
            break;
        line.handled = true;
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const StatementLine& l) { return l.handled; }),
                lines.end());
    return error;
}

CString Words(const StatementLine& line, int first, int last = -1)
{
    return JoinStrings(line.words, " ", first, last);
}

} // namespace

// m_bGenesSection, m_strName and m_pConfiguration must be set before the call: the first decides
// which statements are allowed, the last finds the base. Each pass takes its lines out of work, so
// pass 10 sees just those that no pass claimed. An error does not undo what earlier lines have put
// into the tables, so a section that failed to parse may be partly filled.
CString CGeneRulesSection::ParseGeneRulesSection(const CStringArray& lines, const std::vector<int>& lineNumbers)
{
    // Comments go ("#" to the end of the line, a line that begins with one entirely), the
    // lines are trimmed and cut into words at blanks; blanks between double quotes do not
    // cut, and the quotes stay in the word.
    CStringArray texts;
    texts.Copy(lines);
    CUIntArray numbers;
    // A line without a number gets 0. Negative numbers pass through UINT and come back by the cast
    // to int below: -12 is stored as 4294967284 and read as -12 again.
    for (int i = 0; i < texts.GetSize(); ++i)
        numbers.Add(UINT(std::size_t(i) < lineNumbers.size() ? lineNumbers[std::size_t(i)] : 0));
    StripFromCharacter(texts, '#', &numbers);
    TrimStringArray(&texts);
    std::vector<StatementLine> work;
    for (int i = 0; i < texts.GetSize(); ++i) {
        StatementLine line;
        line.number = static_cast<int>(numbers[i]);
        SplitString(texts[i], line.words, " ", 0, -1, '"', '"');
        if (line.Count() > 0)
            work.push_back(std::move(line));
    }

    // Pass 1: the base section, whose tables this section starts from.
    bool based = false;
    // This pass must come first because CopyTablesFrom clears the tables it fills; genes or rules
    // of this section read earlier would be lost.
    CString error = RunPass(
        work, [](const StatementLine& line) { return line.StartsWith("baseon"); },
        [&](StatementLine& line) -> CString {
            if (based)
                return GeneticsMessage("%s, multiple 'baseon's not permitted", line.Location().GetString());
            based = true;
            if (line.Count() != 2)
                return GeneticsMessage("%s, 'baseon' statement requires 1 argument", line.Location().GetString());
            m_strBaseName = line.words[1];
            const CGeneRulesSection* base = m_pConfiguration ? m_pConfiguration->FindSection(m_strBaseName) : nullptr;
            // A base has to be known to the configuration already. Naming the section itself is
            // refused, as CopyTablesFrom would empty the tables it is about to read.
            if (!base || base == this)
                return GeneticsMessage("%s, baseon '%s' not known", line.Location().GetString(),
                                       m_strBaseName.GetString());
            // Lets a chain go from rules sections to genes sections but not back, so the base of a
            // genes section is one too and GetGenesSection can stop at the first it meets.
            if (m_bGenesSection && !base->m_bGenesSection)
                return GeneticsMessage("%s, genes section cannot be based on a rules section",
                                       line.Location().GetString());
            CopyTablesFrom(*base);
            return CString();
        });
    if (!error.IsEmpty())
        return error;
    // A rules section may not define genes, so without a base it would have no gene or symbol
    // names for its rules to use.
    if (!m_bGenesSection && !based)
        return GeneticsMessage("rules section '%s' has no base set defined", m_strName.GetString());

    // Pass 2: the animals the section serves.
    error = RunPass(
        work, [](const StatementLine& line) { return line.StartsWith("usefor"); },
        [&](StatementLine& line) -> CString {
            // The words are joined again and cut at commas, so blanks around '=' and ',' do not
            // matter. 'usefor a=x*, b=y' gives one condition with two tests that must both hold; a
            // second usefor line adds an alternative.
            CString text = Words(line, 1);
            text.Trim();
            if (text.CompareNoCase("all") == 0) {
                m_bUseforAll = TRUE;
                return CString();
            }
            const CString syntax = GeneticsMessage("%s, syntax error in 'usefor' line", line.Location().GetString());
            CStringArray items;
            SplitString(text, items, ",", SPLIT_TRIM);
            if (items.IsEmpty())
                return syntax;
            auto condition = std::make_unique<CUseforCondition>();
            for (int i = 0; i < items.GetSize(); ++i) {
                const int equals = items[i].Find('=');
                if (equals < 0)
                    return syntax;
                CString field = items[i].Left(equals);
                CString value = items[i].Mid(equals + 1);
                field.Trim();
                value.Trim();
                const int fieldId = GetPhenotypeFieldId(field);
                // A '*' alone would accept any set value and so choose nothing, which is why it is
                // refused like an empty value or an unknown field.
                if (value.IsEmpty() || value == "*" || fieldId == 0)
                    return syntax;
                condition->m_fieldIds.push_back(fieldId);
                condition->m_patterns.Add(value);
            }
            // Reached only when all items were read, so no half-built condition can enter m_usefor
            // and match too many animals.
            m_usefor.push_back(std::move(condition));
            return CString();
        });
    if (!error.IsEmpty())
        return error;

    // Pass 3: the sex system, before any gene of this section is defined.
    error = RunPass(
        work, [](const StatementLine& line) { return line.StartsWith("sexsystem"); },
        [&](StatementLine& line) -> CString {
            if (!m_bGenesSection)
                return GeneticsMessage("%s, sex system may only be defined for a genes section, not a rules section",
                                       line.Location().GetString());
            if (line.Count() != 2)
                return GeneticsMessage("%s, sex system should have 1 argument, not %d", line.Location().GetString(),
                                       line.Count() - 1);
            int system = 0;
            if (line.words[1].CompareNoCase("xy") == 0)
                system = kSexSystemXY;
            else if (line.words[1].CompareNoCase("zw") == 0)
                system = kSexSystemZW;
            else
                return GeneticsMessage("%s, unknown sex system '%s'", line.Location().GetString(),
                                       line.words[1].GetString());
            // Genes taken over from the base count as well, so a section based on one with genes
            // can repeat the inherited system but not change it. ValidateAllele and
            // IsAlleleCopyCarried read m_nSexSystem to tell which parent a copy comes from, so one
            // system has to hold for all genes of the section.
            if (system != m_nSexSystem && GetGeneCount() > 0)
                return GeneticsMessage("%s, sex system may not be changed once genes have been defined",
                                       line.Location().GetString());
            m_nSexSystem = system;
            return CString();
        });
    if (!error.IsEmpty())
        return error;

    // Pass 4: genes and polygenes with their alleles, range symbols and parameters.
    error = RunPass(
        work, [](const StatementLine& line) { return FindGeneKeyword(line) != nullptr; },
        [&](StatementLine& line) -> CString {
            const GeneKeyword& keyword = *FindGeneKeyword(line);
            if (!m_bGenesSection)
                return GeneticsMessage("%s, genes may only be defined for a genes section, not a rules section",
                                       line.Location().GetString());
            if (line.Count() < 3)
                return GeneticsMessage("%s, gene specification should have 2 or more arguments, not %d",
                                       line.Location().GetString(), line.Count() - 1);
            const CString& name = line.words[1];
            if (!IsValidGeneticsName(name))
                return GeneticsMessage("%s, invalid gene name '%s'", line.Location().GetString(), name.GetString());
            // Names copied from the base are in the index too, so an inherited gene cannot be
            // defined again.
            if (FindGene(name))
                return GeneticsMessage("%s, duplicate gene name '%s'", line.Location().GetString(), name.GetString());
            auto definition = std::make_unique<CGeneDefinition>();
            definition->m_nCategory = keyword.category;
            definition->m_bPolygene = keyword.polygene;
            // The gene enters the table before its parameters are read, so its m_nIndex is already
            // set when ParseParameters runs. The pointer stays good while the table grows, as the
            // table holds the definitions by unique_ptr.
            CGeneDefinition* gene = GetGene(AddGene(name, std::move(definition)));
            const CString parameters = gene->ParseParameters(*this, Words(line, 2));
            if (!parameters.IsEmpty())
                return GeneticsMessage("%s, %s", line.Location().GetString(), parameters.GetString());
            return CString();
        });
    if (!error.IsEmpty())
        return error;
    // All symbols exist now and no allele pair has been read yet; pass 7 is the first to read one.
    // The call is made for rules sections too, over the symbols copied from the base.
    SetPairSeparatorBits();

    // Pass 5: genes on one chromosome, with the crossover probability between neighbours.
    error = RunPass(
        work, [](const StatementLine& line) { return line.StartsWith("link"); },
        [&](StatementLine& line) -> CString {
            if (!m_bGenesSection)
                return GeneticsMessage("%s, gene linkage may only be defined for a genes section, not a rules section",
                                       line.Location().GetString());
            if (line.Count() != 4 && line.Count() != 5)
                return GeneticsMessage("%s, linkage specification should have 3 or 4 arguments, not %d",
                                       line.Location().GetString(), line.Count() - 1);
            int genes[2] = {0, 0};
            for (int k = 0; k < 2; ++k) {
                const CString& name = line.words[k + 1];
                genes[k] = FindGene(name);
                if (!genes[k])
                    return GeneticsMessage("%s, unknown gene '%s'", line.Location().GetString(), name.GetString());
                if (GetGene(genes[k])->m_bPolygene)
                    return GeneticsMessage("%s, gene '%s' is polygenic and may not be linked to other genes",
                                           line.Location().GetString(), name.GetString());
            }
            double crossovers[2] = {0, 0};
            for (int k = 0; k < line.Count() - 3; ++k) {
                // The decimal reader takes a text without a number as 0; a crossover must be
                // a number.
                const CString& word = line.words[3 + k];
                DecimalValue percentage(5);
                if (std::strchr("-.0123456789", word[0]) == nullptr || !percentage.Parse(word))
                    return GeneticsMessage("%s, invalid crossover probability '%s'", line.Location().GetString(),
                                           line.words[3 + k].GetString());
                crossovers[k] = percentage.ToDouble() / 100;
            }
            // A single probability serves for both values. The texts are in percent: 'link a b 10'
            // stores 0.1 twice, and 'link a b 10 12.5' stores 0.1 and 0.125.
            if (line.Count() == 4)
                crossovers[1] = crossovers[0];
            // The link is directed: the first gene is given the second one's index and the
            // crossovers, while the second is only marked as a target.
            GetGene(genes[0])->SetLinkedGene(genes[1], crossovers[0], crossovers[1]);
            GetGene(genes[1])->m_bLinkTarget = TRUE;
            return CString();
        });
    if (!error.IsEmpty())
        return error;

    // Pass 6: genes on the sex chromosomes.
    const CString sharedKeyword = CString(GetSexChromosomeName(FALSE)) + "-link";
    // The two keywords are 'X-link' and 'Y-link' under either sex system, so under 'zw' the X word
    // still means the shared chromosome.
    const CString unsharedKeyword = CString(GetSexChromosomeName(TRUE)) + "-link";
    error = RunPass(
        work,
        [&](const StatementLine& line) { return line.StartsWith(sharedKeyword) || line.StartsWith(unsharedKeyword); },
        [&](StatementLine& line) -> CString {
            if (!m_bGenesSection)
                return GeneticsMessage("%s, sex linkage may only be defined for a genes section, not a rules section",
                                       line.Location().GetString());
            if (line.Count() < 2)
                return GeneticsMessage("%s, sex linkage specification requires 1 or more gene names",
                                       line.Location().GetString());
            const int linkage = line.StartsWith(sharedKeyword) ? kSharedSexChromosome : kUnsharedSexChromosome;
            for (int k = 1; k < line.Count(); ++k) {
                const int gene = FindGene(line.words[k]);
                if (!gene)
                    return GeneticsMessage("%s, unknown gene '%s'", line.Location().GetString(),
                                           line.words[k].GetString());
                if (GetGene(gene)->m_bPolygene)
                    return GeneticsMessage("%s, gene '%s' is polygenic and may not be sex linked",
                                           line.Location().GetString(), line.words[k].GetString());
                GetGene(gene)->m_nSexLinkage = linkage;
            }
            return CString();
        });
    if (!error.IsEmpty())
        return error;
    // Can be checked only now, as links and sex linkage are read in different passes and a line of
    // either kind may make two genes disagree. A gene whose m_nLinkedGene is 0 gets null from
    // GetGene and passes. More than one statement is involved, so the text names the genes and no
    // line.
    for (int i = 1; i <= GetGeneCount(); ++i) {
        const CGeneDefinition* gene = GetGene(i);
        const CGeneDefinition* linked = GetGene(gene->m_nLinkedGene);
        if (!gene->m_bPolygene && linked && gene->m_nSexLinkage != linked->m_nSexLinkage)
            return GeneticsMessage("genes %s and %s are linked, but have different sex linkage",
                                   GetGeneName(i).GetString(), GetGeneName(gene->m_nLinkedGene).GetString());
    }

    // Pass 7: descriptions of genes, symbols and genotypes.
    error = RunPass(
        work, [](const StatementLine& line) { return line.StartsWith("describe"); },
        [&](StatementLine& line) -> CString {
            if (line.Count() < 4)
                return GeneticsMessage("%s, 'describe' line should have at least 4 arguments, not %d",
                                       line.Location().GetString(), line.Count() - 1);
            const CString& selector = line.words[1];
            const CString& name = line.words[2];
            const CString text = Words(line, 3);
            if (selector.CompareNoCase("gene") == 0) {
                const int gene = FindGene(name);
                if (!gene)
                    return GeneticsMessage("%s, unknown gene %s", line.Location().GetString(), name.GetString());
                // Replaces an earlier text, an inherited one included; the base section keeps its
                // own copy unchanged.
                m_geneDescriptions[gene] = text;
            } else if (selector.CompareNoCase("allele") == 0 || selector.CompareNoCase("range") == 0) {
                UINT symbol = 0;
                const CString lookup = LookupSymbol(name, 0, &symbol);
                if (!lookup.IsEmpty())
                    return GeneticsMessage("%s, %s", line.Location().GetString(), lookup.GetString());
                m_symbolDescriptions[int(symbol)] = text;
            } else if (selector.CompareNoCase("genotype") == 0) {
                CAllelePair pair;
                int sex = kGeneticsEitherSex;
                const CString read = ParseAllelePair(pair, *this, name, kGeneticsEitherSex, 0, &sex);
                if (!read.IsEmpty())
                    return GeneticsMessage("%s, %s", line.Location().GetString(), read.GetString());
                // The three arrays share one index and must grow together. The new entry goes
                // behind those of the base, and FindGenotypeDescription takes the first that
                // equals the pair.
                m_descriptionPairs.push_back(pair);
                m_descriptionTexts.Add(text);
                m_descriptionSexes.push_back(sex);
            } else {
                return GeneticsMessage("%s, 'describe' line has unknown selector '%s'", line.Location().GetString(),
                                       selector.GetString());
            }
            return CString();
        });
    if (!error.IsEmpty())
        return error;

    // Description references ("@g" gene, "@a"/"@r" symbol, "@t" allele pair, then the name
    // and "@") in the lines that are left: rules, selector and test mating lines.
    for (StatementLine& line : work)
        for (int w = 0; w < line.Count(); ++w)
            line.words[w] = ReplaceDescriptionReferences(line.words[w]);

    // Pass 8: rules. The first word of a line that is a rule keyword decides.
    error = RunPass(
        work,
        [](const StatementLine& line) {
            // The keyword stands behind the condition, so it can be anywhere in the line and the
            // first word is not enough to recognise a rule.
            for (int k = 0; k < line.Count(); ++k)
                if (FindRuleKeyword(line.words[k]))
                    return true;
            return false;
        },
        [&](StatementLine& line) -> CString { return ParseRuleLine(line.words, line.Location()); });
    if (!error.IsEmpty())
        return error;

    // Pass 9: the elements of the Select Genotype pages.
    error = RunPass(
        work, [](const StatementLine& line) { return line.StartsWith("selectgenotype"); },
        [&](StatementLine& line) -> CString {
            CStringArray words;
            words.Copy(line.words);
            return ParseSelectGenotypeLine(*this, words, line.Location());
        });
    if (!error.IsEmpty())
        return error;

    // Pass 10: test matings are for the configuration's author; anything else is unknown.
    for (const StatementLine& line : work)
        if (!line.StartsWith("testmating"))
            return GeneticsMessage("%s, unknown control line", line.Location().GetString());

    // Comes last because it needs the final links and sex linkage of all genes. A rules section
    // runs it too, since CopyTablesFrom does not bring the base's linkage groups along.
    return BuildLinkageGroups();
}

// Looks for '@', a letter and a name up to the next '@', and puts the description in its place. A
// reference that cannot be resolved stays as it is written and is no error. The result is still
// one word, so blanks or a rule keyword in a description do not cut the statement when
// ParseRuleLine looks for its keyword.
CString CGeneRulesSection::ReplaceDescriptionReferences(const CString& source) const
{
    CString word = source;
    int replacements = 0;
    // A reference needs at least a letter and one more character after the '@'. When fewer are
    // left the loop can end, since a later '@' has still less behind it.
    for (int at = word.Find('@'); at >= 0 && word.GetLength() - at - 1 >= 2; at = word.Find('@', at + 1)) {
        const char letter = word[at + 1];
        if (letter != 'g' && letter != 'a' && letter != 'r' && letter != 't')
            continue;
        const int close = word.Find('@', at + 2);
        // With no further '@' in the word, no later reference can start or end, so the search
        // stops instead of going on.
        if (close < 0)
            break;
        const CString name = word.Mid(at + 2, close - at - 2);
        if (name.IsEmpty())
            continue;
        CString description;
        bool found = false;
        if (letter == 'g') {
            const int gene = FindGene(name);
            found = gene != 0;
            description = GetGeneDescription(gene);
        } else if (letter == 'a' || letter == 'r') {
            UINT symbol = 0;
            found = LookupSymbol(name, 0, &symbol).IsEmpty();
            description = found ? GetSymbolDescription(symbol) : CString();
        } else {
            CAllelePair pair;
            found = ParseAllelePair(pair, *this, name, kGeneticsEitherSex, 0).IsEmpty() &&
                FindGenotypeDescription(pair, &description, nullptr);
        }
        if (!found)
            continue;
        // For '@gB@x' at is 0 and close is 3; with the description 'brown' the word becomes
        // 'brownx'. A gene or symbol that exists but has no description is replaced by nothing.
        word = word.Left(at) + description + word.Mid(close + 1);
        // The search goes on inside the inserted text, so a gene B described as 'x @gB@' would add
        // another 'x ' in each round; the count ends this after 64.
        if (++replacements >= kMaxReferencesPerWord)
            break;
    }
    return word;
}

// The first keyword divides the line: for the words 'a b means c d' at is 2, the condition is 'a
// b' and the argument 'c d'. The words must hold a keyword, which the filter of pass 8 has
// checked; otherwise the index would run past the end.
CString CGeneRulesSection::ParseRuleLine(const CStringArray& words, const CString& location)
{
    int at = 0;
    while (at < words.GetSize() && !FindRuleKeyword(words[at]))
        ++at;
    const int kind = FindRuleKeyword(words[at]);
    const char* keyword = GetRuleKeyword(kind);
    if (kind == RULE_LETHAL && !m_bGenesSection)
        return GeneticsMessage("%s, '%s' rule may only be given for a genes section, not a rules section",
                               location.GetString(), keyword);
    if ((kind == RULE_SAY || kind == RULE_CARRIES) && m_bGenesSection)
        return GeneticsMessage("%s, '%s' rule may only be given for a rules section, not a genes section",
                               location.GetString(), keyword);
    const bool assumed = kind == RULE_ASSUMED || kind == RULE_ASSUMED_IF_FEMALE || kind == RULE_ASSUMED_IF_MALE;
    const int sex = kind == RULE_ASSUMED_IF_FEMALE ? kGeneticsFemale
        : kind == RULE_ASSUMED_IF_MALE             ? kGeneticsMale
                                                   : kGeneticsEitherSex;
    const CString condition = at > 0 ? JoinStrings(words, " ", 0, at - 1) : CString();
    CString argument = JoinStrings(words, " ", at + 1);
    argument.Trim();

    auto rule = std::make_unique<CGeneRule>();
    rule->kind = kind;
    // The word 'always' leaves both condition and alleles null. For the assumed kinds this gives a
    // rule without pairs, which is why the code that applies them tests alleles for null.
    if (condition.CompareNoCase("always") != 0) {
        if (condition.IsEmpty())
            return GeneticsMessage("%s, missing expression for '%s' line", location.GetString(), keyword);
        CString read;
        // For the assumed kinds the words before the keyword are not a test but the pairs to
        // assume.
        if (assumed) {
            rule->alleles = std::make_unique<CAllelePairList>();
            read = ParseAllelePairList(*rule->alleles, *this, condition, sex, 0);
        } else {
            CGenotypeConditionContext context;
            context.section = this;
            context.sex = kGeneticsEitherSex;
            context.options = PAIRLIST_ANY_ALLELE | PAIRLIST_RANGES;
            // The tree goes straight into the rule, whose destructor deletes it, so the error
            // return below needs no cleaning up of its own.
            read = ParseGenotypeCondition(condition, rule->condition, context);
            rule->meansDepth = GetConditionMeansDepth(rule->condition);
        }
        if (!read.IsEmpty())
            return GeneticsMessage("%s, invalid expression '%s' on '%s' line - %s", location.GetString(),
                                   condition.GetString(), keyword, read.GetString());
    }

    switch (kind) {
    case RULE_SAY:
    case RULE_CARRIES:
        // The expansion comes before the test for an empty argument that these two kinds share
        // with 'means' and 'goto'. Those two skip it: their text is a name, and FindMeansRule
        // compares it exactly.
        argument = ExpandedTerms(argument);
        [[fallthrough]];
    case RULE_MEANS:
    case RULE_GOTO:
        if (argument.IsEmpty())
            return GeneticsMessage("%s, '%s' rule requires text argument", location.GetString(), keyword);
        rule->text = argument;
        break;
    case RULE_MASKS: {
        CStringArray genes;
        SplitString(argument, genes, " ", 0);
        // The names are only checked here; the rule keeps the text, not the gene indexes.
        bool valid = !genes.IsEmpty();
        for (int i = 0; valid && i < genes.GetSize(); ++i)
            valid = FindGene(genes[i]) != 0;
        if (!valid)
            return GeneticsMessage("%s, '%s' rule requires names of one or more valid genes", location.GetString(),
                                   keyword);
        rule->text = argument;
        break;
    }
    case RULE_IMPLIES: {
        // The first blank parts field and value: 'f long hair' gives the field 'f' and the value
        // 'long hair'. The argument is trimmed, so a field name alone has no blank and is refused
        // here.
        const int blank = argument.Find(' ');
        if (blank < 0)
            return GeneticsMessage("%s, '%s' rule requires field name", location.GetString(), keyword);
        const CString field = argument.Left(blank);
        const int fieldId = GetPhenotypeFieldId(field);
        if (!fieldId)
            return GeneticsMessage("%s, '%s' rule - unknown field '%s'", location.GetString(), keyword,
                                   field.GetString());
        CString value = argument.Mid(blank + 1);
        value.Trim();
        if (value.IsEmpty())
            return GeneticsMessage("%s, '%s' rule requires text argument", location.GetString(), keyword);
        rule->text = value;
        rule->fieldId = fieldId;
        break;
    }
    // The remaining kinds need nothing after the keyword; what they state was read in front of it.
    default:
        break;
    }
    // The rule joins the table only when complete, behind the rules copied from the base and those
    // of earlier lines. While its condition was read, FindMeansRule could find only these, so a
    // 'means' name is not visible to its own condition or to rules above it.
    m_rules.push_back(std::move(rule));
    return CString();
}
