// The field references of the ancestor and descendants reports and of the genetics analyses'
// forms, as the built-in forms hold them and as a user may type them into a form:
// "<AncestorAnalysis,Blood,8,<RegNo>>", "<GeneInheritanceProbabilities,4,1,a b,A,2>" and the
// like. The first byte picks the reader: the report options read straight from the
// reference's name and arguments (which must come out within their bounds), or the whole
// text expanded for every animal of a sample database, which runs the report writers (the
// genetics ones with a small configuration current).
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "animals/genetics_form_texts.h"
#include "genetics/analyses/gene_probability_forms.h"
#include "genetics/analyses/genetics_reports_install.h"
#include "genetics/analyses/polygenic_familial.h"
#include "genetics/rules/current_genetics.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "pedigree_reports/ancestry_reports/ancestry_install.h"
#include "pedigree_reports/ancestry_reports/descendants_report.h"
#include "store/registers/record_register.h"
#include "tests/genetics/genetics_text_reader.h"

#include <memory>
#include <string>

namespace {

constexpr int kAnimalRegister = 1;

// Genes of every category the forms name, with polygenes for the familial analysis.
const char kGenetics[] = "[genes Fuzz]\n"
                         "gene A A:30%,a\n"
                         "colourgene C C,c\n"
                         "X-link C\n"
                         "breedgene R R,r\n"
                         "diseasegene D D:5%,d\n"
                         "polygene Weight places=1 default=15 ranges=0,small,10,large,30\n"
                         "colourpolygene Shade places=0 ranges=0,light,5,dark,10\n"
                         "[rules Any]\nbaseon Fuzz\nusefor all\n";

// "<Name,arg,arg>" or "Name,arg,arg": the name and the arguments, split at commas.
void Split(const std::string& text, CString& name, CStringArray& args)
{
    // Only the outermost brackets go: "<AncestorAnalysis,Blood,8,<RegNo>>" gives the name
    // AncestorAnalysis and the arguments Blood, 8 and <RegNo>. The two ends are tested separately,
    // so a half-typed reference is split too. Commas inside a nested reference also split.
    std::string body = text;
    if (!body.empty() && body.front() == '<')
        body.erase(0, 1);
    if (!body.empty() && body.back() == '>')
        body.pop_back();
    size_t start = 0;
    bool first = true;
    // The test includes the end of the text so that a trailing comma yields an empty last
    // argument: "a," gives the name a and one empty argument. An empty text gives an empty name
    // and no arguments.
    while (start <= body.size()) {
        const size_t comma = body.find(',', start);
        const std::string part = body.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (first)
            name = part.c_str();
        else
            args.Add(part.c_str());
        first = false;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

// Offers the same name and arguments to four readers in turn, each with a new object. A reader may
// refuse them, but whatever it accepts must lie within the bounds tested here.
void ReadOptions(const std::string& text)
{
    CString name;
    CStringArray args;
    Split(text, name, args);
    CAncestorReport ancestors;
    if (ancestors.ParseFieldSpec(name, args)) {
        if (ancestors.m_nKind < 0 || ancestors.m_nKind > 3 || ancestors.m_nSortKey < 0 || ancestors.m_nSortKey > 5 ||
            ancestors.m_nGenerations < 2 || ancestors.m_nGenerations > 32)
            FuzzFault("an ancestor report reference read to options out of bounds");
    } else if (ancestors.m_nKind != 0 || ancestors.m_nGenerations != 2 || !ancestors.m_strExtra.IsEmpty()) {
        // A refused reference must leave a new report at its defaults: kind 0, two generations and
        // no extra text.
        FuzzFault("a reference that is no ancestor report left the report changed");
    }
    CDescendantsReport descendants;
    if (descendants.ParseFieldSpec(name, args)) {
        if (descendants.m_nKind < 0 || descendants.m_nKind > 5 || descendants.m_nSortKey < 0 ||
            descendants.m_nSortKey > 3 || descendants.m_nGenerations < 1 || descendants.m_nGenerations > 30)
            FuzzFault("a descendants report reference read to options out of bounds");
    }
    CGeneInheritanceParams genes;
    if (GetGeneInheritanceProbabilities(genes, name, args)) {
        // The two comparisons of == results tie a number to its text: category 0 must come with a
        // category text, and any other category without one. Category 0 with "a b" passes, while
        // category 0 with an empty text is a fault, and so is category 3 with "a b". The selection
        // and the allele names are paired in the same way.
        if (genes.m_nGenerations < 1 || genes.m_nGenerations > 16 || genes.m_nSecond < 1 || genes.m_nSecond > 3 ||
            genes.m_nCategory < 0 || genes.m_nCategory > 7 || genes.m_nSelection < 0 || genes.m_nSelection > 4 ||
            genes.m_nMeasure < 1 || genes.m_nMeasure > 4 ||
            (genes.m_nCategory == 0) == genes.m_strCategoryText.IsEmpty() ||
            (genes.m_nSelection == 0) == genes.m_strAlleleNames.IsEmpty())
            FuzzFault("a gene inheritance reference read to arguments out of bounds");
    }
    CPolygenicFamilialParams family;
    if (GetPolygenicFamilialAnalysis(family, name, args)) {
        // The category and its text are paired as in the gene inheritance check above.
        if (family.m_nRelation < 1 || family.m_nRelation > 5 || family.m_nCategory < 0 || family.m_nCategory > 7 ||
            (family.m_nCategory == 0) == family.m_strCategoryText.IsEmpty())
            FuzzFault("a polygenic familial reference read to arguments out of bounds");
    }
}

void Expand(const std::string& text)
{
    // Built at the first expansion and kept for the rest of the run, so later inputs share one
    // database and one configuration. The report writers are installed and the configuration made
    // current before any text is expanded.
    static std::unique_ptr<CMainDatabaseDoc> doc = [] {
        InstallAncestryReports();
        InstallGeneticsReports();
        auto configuration = std::make_unique<CGeneticsConfiguration>();
        // A configuration that does not read is itself a fault, as the genetics writers would
        // otherwise run without the genes the references name.
        if (!ReadGeneticsText(*configuration, kGenetics).IsEmpty())
            FuzzFault("the fuzz genetics configuration does not read");
        // release() gives up the pointer, so the configuration is not deleted when this function
        // ends and stays current for later inputs.
        SetCurrentGeneticsConfiguration(configuration.release());
        return MakeSampleDatabase();
    }();
    CRecordRegister& reg = doc->GetMainRegister(kAnimalRegister);
    // Walks the record numbers in use; the search goes on from n + 1 so that the same record is
    // not found again, and the loop ends once the result reaches kNumberCount.
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        CString out;
        // The expanded text is dropped, since only the running of the writers matters. The text is
        // passed as a C string, so a zero byte in the input ends it.
        reg.ExpandRecordTemplate(out, n, text.c_str(), "", "", kExpandForMarkup);
    }
    // The database outlives the input, so the records loaded for it are trimmed each time and do
    // not pile up over a long run.
    reg.TrimLoadedRecords(TRUE);
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    int i = 0;
    // The built-in forms' texts, a few generations of each kind and sort.
    for (int code = 0; code < 24; ++code) {
        // Each code takes three values of i: code 0 gives ancestors-0, ancestors-1 and
        // descendants-2, and code 1 starts at ancestors-3. As i % 2 picks the reader, the two
        // generation counts of a code go to different readers, and the descendants texts change
        // reader from one code to the next.
        for (int generations : {2, 4}) {
            const CString text = BuildAncestorsFormText("<FullTitledName>", 0, code, generations, nullptr);
            const std::string name = "ancestors-" + std::to_string(i);
            FuzzAddTextSeed(seeds, name.c_str(), BYTE(i % 2), text);
            ++i;
        }
        const CString text = BuildDescendantsFormText("<FullTitledName>", 1, code, 3, nullptr);
        const std::string name = "descendants-" + std::to_string(i);
        FuzzAddTextSeed(seeds, name.c_str(), BYTE(i % 2), text);
        ++i;
    }
    // The genetics forms' texts, every entry of both.
    for (int index = 0; index < kGeneProbabilityEntryCount; ++index) {
        // The parity of the index sets both the last argument and the reader: even entries are
        // built with 8 and go to ReadOptions, odd ones are built with 3 and are expanded.
        const CString text = BuildGeneProbabilitiesFormText("<FullTitledName>", 0, index, index % 2 ? 3 : 8);
        const std::string name = "gene-probabilities-" + std::to_string(index);
        FuzzAddTextSeed(seeds, name.c_str(), BYTE(index % 2), text);
    }
    for (int index = 0; index < kPolygenicFamilialEntryCount; ++index) {
        const CString text = BuildPolygenicFamilialFormText("<FullTitledName>", 1, index);
        const std::string name = "polygenic-familial-" + std::to_string(index);
        FuzzAddTextSeed(seeds, name.c_str(), BYTE(index % 2), text);
    }
    // These references are written by hand for cases beyond the forms. The first two name genes
    // and polygenes that kGenetics defines, such as A, Weight and Shade, so the names can be found
    // when the text is expanded. Others carry nested references as their last argument, or the
    // counts 32 and 30, the highest that ReadOptions lets through for the two kinds of report.
    FuzzAddTextSeed(seeds, "gene-names", 1, "<GeneInheritanceProbabilities,4,1,A Weight,a C,2>");
    FuzzAddTextSeed(seeds, "polygene-names", 1, "<PolygenicFamilialAnalysis,2,Weight Shade>");
    FuzzAddTextSeed(seeds, "extra-text", 1, "<AllAncestors,Blood,4,<RegNo> <DateOfBirth>>");
    FuzzAddTextSeed(seeds, "linechaser-32", 1, "<LinechaserInfo,Name,32,[b<Name>]>");
    FuzzAddTextSeed(seeds, "options", 0, "<ReversePedigreeCompactDeduplicated,Occurrences,30,x>");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    // An empty input has no byte to pick the reader, and size - 1 below would wrap round to a huge
    // length.
    if (size == 0)
        return 0;
    // The input has no terminating zero, so the text is made from its length. It may contain zero
    // bytes.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Only the lowest bit counts: any even first byte reads the options, any odd one expands the
    // text.
    if (data[0] % 2 == 0)
        ReadOptions(text);
    else
        Expand(text);
    return 0;
}
