// The genetics configuration language: genotype texts for each sex, a gene's parameter
// text, polygene values, rule conditions, "selectgenotype" lines and whole configurations.
// The first byte picks the reader, the second the section and the sex where one is needed;
// the rest is the text. A genotype that reads is written and must read to the same pairs.
#include "fuzz/fuzz_support.h"

#include "core/text/string_helpers.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/config/selector_actions.h"
#include "genetics/config/selector_elements.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_condition.h"
#include "genetics/rules/genotype_text.h"
#include "tests/genetics/genetics_text_reader.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The numeric values are part of the input format: the entry function takes the first input byte
// modulo kReaderCount, so a byte of 8 selects kPolygeneValue. Renumbering a reader changes what
// stored inputs exercise, and kReaderCount has to stay one past the last reader.
enum Reader : BYTE {
    kGenotype = 0,
    kGeneParameters = 1,
    kPolygeneValue = 2,
    kCondition = 3,
    kSelectorLine = 4,
    kConfiguration = 5,
    kReaderCount = 6,
};

// The order matters: PickSection numbers the sections through these files in sequence, so moving
// or inserting a name shifts the section that a given choice byte reaches.
const char* const kFiles[] = {"two_genes.txt",     "linked_pair.txt", "sex_linked_xy.txt",
                              "sex_linked_zw.txt", "polygene.txt",    "select_genotype.txt"};

std::string TestConfigurationText(const char* file)
{
    return ReadGeneticsTestFile(std::string(VELLORY_GENETICS_TEST_DATA) + "/" + file);
}

// The test configurations, read once; the fuzzer's texts are read against their sections.
std::vector<std::unique_ptr<CGeneticsConfiguration>>& Configurations()
{
    // The lambda runs on the first call only; later calls return the same vector. The
    // configurations stay alive with it, which keeps the section references given out by
    // PickSection valid between inputs.
    static std::vector<std::unique_ptr<CGeneticsConfiguration>> configurations = [] {
        std::vector<std::unique_ptr<CGeneticsConfiguration>> loaded;
        for (const char* file : kFiles) {
            auto configuration = std::make_unique<CGeneticsConfiguration>();
            const CString error = ReadGeneticsText(*configuration, TestConfigurationText(file).c_str());
            if (!error.IsEmpty())
                FuzzFault("a test configuration does not read");
            loaded.push_back(std::move(configuration));
        }
        return loaded;
    }();
    return configurations;
}

// Lays the sections of all the configurations end to end and takes the choice modulo their number:
// with 7 sections, a choice of 9 gives index 2. At least one section must exist, or the modulo
// divides by zero. Callers pass four bits, so sections past the sixteenth are out of reach.
const CGeneRulesSection& PickSection(BYTE choice)
{
    std::vector<const CGeneRulesSection*> sections;
    for (const auto& configuration : Configurations())
        for (int i = 0; i < configuration->GetSectionCount(); ++i)
            sections.push_back(configuration->GetSection(i));
    return *sections[choice % sections.size()];
}

// Compares position by position, so the same pairs in another order count as different. The sizes
// come first because the loop indexes both lists by the count of the first.
void CheckSamePairs(const CAllelePairList& a, const CAllelePairList& b, const char* what)
{
    if (a.GetSize() != b.GetSize())
        FuzzFault(what);
    for (int i = 0; i < a.GetSize(); ++i) {
        const CAllelePair& x = a[i];
        const CAllelePair& y = b[i];
        if (x.gene != y.gene || x.maternal != y.maternal || x.paternal != y.paternal || x.flags != y.flags)
            FuzzFault(what);
    }
}

void FuzzGenotype(const CGeneRulesSection& section, int sex, int options, const std::string& text)
{
    CAllelePairList list;
    CStringArray messages;
    int implied = 2;
    // An empty string means success throughout these readers. Text that is refused is an ordinary
    // outcome for random input and ends the run without a fault; the round trip binds only text
    // that was accepted.
    if (!ParseAllelePairList(list, section, text.c_str(), sex, options, &implied, &messages).IsEmpty())
        return;
    // Every copy written out, no range symbol for a value: the text says all the list holds.
    const int bits = FORMAT_NO_RANGE_SYMBOL | FORMAT_NOT_CARRIED | FORMAT_UNKNOWN_QUERY;
    // Formatting comes before the early return below, so lenient and any-allele lists are written
    // out too, even though their text is not compared.
    const CString written = FormatGenotype(list, section, bits);
    // Repairs depend on the order of the items, which writing changes; and the any-allele
    // code of a pattern reads back as "-" only between commas.
    if (options & (PAIRLIST_LENIENT | PAIRLIST_ANY_ALLELE))
        return;
    CAllelePairList again;
    // The second reading must use the same section, sex and options as the first, or a difference
    // could come from the settings and not from the writing.
    if (!ParseAllelePairList(again, section, written, sex, options).IsEmpty())
        FuzzFault("a genotype written does not read again");
    // Values are written to their places, so they come back rounded; written again they stay.
    if (FormatGenotype(again, section, bits) != written)
        FuzzFault("a genotype written, read and written again changed");
    CheckSamePairs(list, again, "a genotype written reads to other pairs");
}

// The lowest bit of the choice decides the kind of gene: the seed choice 0x10 gives an ordinary
// gene, 0x11 a polygene. The section is built afresh for each input, so no parameters carry over.
void FuzzGeneParameters(BYTE choice, const std::string& text)
{
    CGeneRulesSection section;
    section.m_bGenesSection = TRUE;
    auto definition = std::make_unique<CGeneDefinition>();
    definition->m_bPolygene = (choice & 1) != 0;
    // The section takes ownership of the definition, so the pointer used from here on is fetched
    // back through the index that AddGene returns.
    CGeneDefinition* gene = section.GetGene(section.AddGene("G", std::move(definition)));
    if (gene->ParseParameters(section, text.c_str()).IsEmpty())
        (void)gene->GetDefaultsText(section);
}

// Reads, writes, reads and writes one value again, then compares the two texts and the flags.
// Comparing texts allows for a number that is rounded when first written.
void FuzzPolygeneValue(const CGeneRulesSection& section, BOOL ranges, const std::string& text)
{
    CAllelePair entry;
    if (!ParsePolygeneValue(entry, section, text.c_str(), ranges).IsEmpty())
        return;
    const CString written = FormatPolygeneEntry(entry, section, FORMAT_NO_RANGE_SYMBOL);
    CAllelePair again;
    if (!ParsePolygeneValue(again, section, written, ranges).IsEmpty())
        FuzzFault("a polygene value written does not read again");
    if (FormatPolygeneEntry(again, section, FORMAT_NO_RANGE_SYMBOL) != written || again.flags != entry.flags)
        FuzzFault("a polygene value written reads to another");
}

void FuzzCondition(const CGeneRulesSection& section, const std::string& text)
{
    CGenotypeConditionContext context;
    context.section = &section;
    context.sex = 2;
    context.options = PAIRLIST_ANY_ALLELE | PAIRLIST_RANGES;
    ExpressionNode* root = nullptr;
    const CString error = ParseGenotypeCondition(text.c_str(), root, context);
    // Ownership is taken before the error is looked at, so a tree left in root by a failed parse
    // is freed as well; a null root does no harm.
    std::unique_ptr<ExpressionNode> condition(root);
    if (!error.IsEmpty())
        return;
    std::unique_ptr<ExpressionNode> copy(CopyConditionTree(condition.get()));
    for (const char* genotype : {"BbDd", "bb dd", "Weight=7", "O", "Oo Aa"}) {
        CAllelePairList list;
        // The left side guards the right: a genotype that does not read in this section is
        // skipped, and both trees are evaluated only on a list that parsed.
        if (ParseAllelePairList(list, section, genotype, 2, PAIRLIST_RANGES).IsEmpty() &&
            EvaluateGenotypeCondition(condition.get(), section, list) !=
                EvaluateGenotypeCondition(copy.get(), section, list))
            FuzzFault("a copy of a condition tests otherwise");
    }
}

// Works on a section of its own with the base's tables copied in, because parsing adds an element
// to the selector and the shared test configurations must stay unchanged for later inputs.
void FuzzSelectorLine(const CGeneRulesSection& base, const std::string& text)
{
    CGeneRulesSection section;
    section.m_bGenesSection = TRUE;
    section.CopyTablesFrom(base);
    CStringArray words;
    SplitString(text.c_str(), words, " ", 0, -1, '"', '"');
    // The keyword is put in front here, so the input text starts with what follows it, as the
    // "menu items=..." seed does.
    words.InsertAt(0, "selectgenotype");
    if (!ParseSelectGenotypeLine(section, words, "line 1").IsEmpty())
        return;
    // The clone is not compared with anything; making and destroying it is the exercise. Calling
    // back() relies on a successful parse having added an element.
    std::unique_ptr<CGenotypeSelectorElement> copy(section.m_selector.back()->CloneElement());
    if (auto* button = dynamic_cast<CSelectorButtonElement*>(section.m_selector.back().get())) {
        CAllelePairList genotype;
        ParseAllelePairList(genotype, section, "BbDd", 2, 0);
        // The copy has to be taken before Execute, which is given both the earlier genotype and
        // the list to work on.
        const CAllelePairList snapshot(genotype);
        button->m_onClick.Execute(section, snapshot, genotype);
    }
}

} // namespace

// The choice byte: the section in its low four bits, the sex in the next two (3 reads as 2),
// the options of a genotype in the top two.
void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    for (const char* file : kFiles) {
        const std::string text = TestConfigurationText(file);
        FuzzAddTextSeed(seeds, file, kConfiguration, CString(text.c_str()));
    }
    // Puts the choice byte in front of the text, where the entry function expects it.
    // Configuration seeds above go in without one, since that reader consumes none.
    const auto add = [&seeds](const char* name, BYTE reader, BYTE choice, const char* text) {
        FuzzAddTextSeed(seeds, name, reader, CString(char(choice)) + text);
    };
    add("genotype", kGenotype, 0x21, "Bb;D,d  B,?");
    add("sex-linked", kGenotype, 0x23, "O Aa");
    add("zw", kGenotype, 0x14, "O,o Aa");
    add("lenient", kGenotype, 0x83, "O,o O Aa Aa");
    // 0x65 splits into section 5, sex 2 and option index 1, which is PAIRLIST_RANGES, so that
    // "1-5" can be read as a range.
    add("ranges", kGenotype, 0x65, "Weight=1-5 Length=10.5 M");
    add("gene", kGeneParameters, 0x10, "A:25,a,A2:-");
    add("polygene", kGeneParameters, 0x11, "places=1 default=2 ranges=0,S,10,L,20");
    add("value", kPolygeneValue, 0x85, "Length=10.5-12");
    add("condition", kCondition, 0x21, "(Black and not d,d) or Bb");
    add("selector", kSelectorLine, 0x26, "menu items=\"Dark:BB DD|Pale:bb if D,D or Dd;~W\"");
    add("choices", kSelectorLine, 0x26, "genes flags=lugs choices=Dark*:BB;Bb|Pale:bb");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    FuzzInput in(data, size);
    const BYTE reader = in.Byte() % kReaderCount;
    const BYTE choice = reader == kConfiguration ? 0 : in.Byte();
    const std::string text = in.Rest();
    switch (reader) {
    case kGenotype: {
        // Indexed by the top two bits of a byte, so the index runs from 0 to 3 and the table must
        // keep four entries.
        static const int kOptions[] = {0, PAIRLIST_RANGES, PAIRLIST_LENIENT, PAIRLIST_ANY_ALLELE};
        const int sex = (choice >> 4) & 3;
        FuzzGenotype(PickSection(choice & 0x0F), sex > 2 ? 2 : sex, kOptions[choice >> 6], text);
        break;
    }
    case kGeneParameters:
        FuzzGeneParameters(choice, text);
        break;
    case kPolygeneValue:
        // Here the top bit alone switches ranges on, and the sex bits are ignored: the seed's 0x85
        // means section 5 with ranges.
        FuzzPolygeneValue(PickSection(choice & 0x0F), (choice & 0x80) != 0, text);
        break;
    case kCondition:
        FuzzCondition(PickSection(choice & 0x0F), text);
        break;
    case kSelectorLine:
        FuzzSelectorLine(PickSection(choice & 0x0F), text);
        break;
    // Only kConfiguration arrives here, as the modulo above rules out larger values.
    default: {
        // A whole configuration, through the program's own loader (without the files).
        CStringArray lines;
        SplitGeneticsTextLines(text.data(), text.size(), lines);
        // Runs parallel to the lines and counts from 1: three lines get the numbers 1, 2 and 3.
        std::vector<int> numbers(std::size_t(lines.GetSize()));
        for (std::size_t i = 0; i < numbers.size(); ++i)
            numbers[i] = int(i) + 1;
        CGeneticsConfiguration configuration;
        ParseGeneticsConfiguration(configuration, lines, numbers, FALSE);
        break;
    }
    }
    return 0;
}
