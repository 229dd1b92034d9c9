// The field references of the ancestor and descendants reports, as the built-in forms hold
// them and as a user may type them into a form: "<AncestorAnalysis,Blood,8,<RegNo>>" and
// the like. The first byte picks the reader: the report options read straight from the
// reference's name and arguments (which must come out within their bounds), or the whole
// text expanded for every animal of a sample database, which runs the report writers.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "pedigree_reports/ancestry_reports/ancestry_install.h"
#include "pedigree_reports/ancestry_reports/descendants_report.h"
#include "store/registers/record_register.h"

#include <memory>
#include <string>

namespace {

constexpr int kAnimalRegister = 1;

// "<Name,arg,arg>" or "Name,arg,arg": the name and the arguments, split at commas.
void Split(const std::string& text, CString& name, CStringArray& args)
{
    std::string body = text;
    if (!body.empty() && body.front() == '<')
        body.erase(0, 1);
    if (!body.empty() && body.back() == '>')
        body.pop_back();
    size_t start = 0;
    bool first = true;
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
        FuzzFault("a reference that is no ancestor report left the report changed");
    }
    CDescendantsReport descendants;
    if (descendants.ParseFieldSpec(name, args)) {
        if (descendants.m_nKind < 0 || descendants.m_nKind > 5 || descendants.m_nSortKey < 0 ||
            descendants.m_nSortKey > 3 || descendants.m_nGenerations < 1 || descendants.m_nGenerations > 30)
            FuzzFault("a descendants report reference read to options out of bounds");
    }
}

void Expand(const std::string& text)
{
    static std::unique_ptr<CMainDatabaseDoc> doc = [] {
        InstallAncestryReports();
        return MakeSampleDatabase();
    }();
    CRecordRegister& reg = doc->GetMainRegister(kAnimalRegister);
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        CString out;
        reg.ExpandRecordTemplate(out, n, text.c_str(), "", "", kExpandForMarkup);
    }
    reg.TrimLoadedRecords(TRUE);
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    int i = 0;
    // The built-in forms' texts, a few generations of each kind and sort.
    for (int code = 0; code < 24; ++code) {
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
    FuzzAddTextSeed(seeds, "extra-text", 1, "<AllAncestors,Blood,4,<RegNo> <DateOfBirth>>");
    FuzzAddTextSeed(seeds, "linechaser-32", 1, "<LinechaserInfo,Name,32,[b<Name>]>");
    FuzzAddTextSeed(seeds, "options", 0, "<ReversePedigreeCompactDeduplicated,Occurrences,30,x>");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        ReadOptions(text);
    else
        Expand(text);
    return 0;
}
