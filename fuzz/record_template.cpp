// Record templates read once (CRecordTemplate), as reports and forms hold them: the text of
// a template with field references ("<Name> by <FatherName>", "[e, - Reg: ,<RegNo>]",
// "<FatherOwnerName,cnv=1>", nested and escaped references). The first byte picks the
// register (its value modulo the nine) and whether the values go into markup; the rest is the
// template. Filled for every record of a sample database's register and for no record, a
// template read once must give exactly what the one-off expansion gives.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "pedigree_reports/breedings/breedings_report.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/records/record_bitset.h"
#include "store/records/record_template.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <memory>
#include <string>

namespace {

constexpr LONG kNoRecordNumber = 0x100000;

void Compare(CRecordRegister& reg, LONG n, const CRecordTemplate& once, const std::string& text, int flag)
{
    CString expanded;
    reg.ExpandRecordTemplate(expanded, n, text.c_str(), "", "", flag);
    if (once.Expanded(n, flag).View() != expanded.View())
        FuzzFault("a template read once filled differently from its one-off expansion");
}

void Fill(int which, int flag, const std::string& text)
{
    static std::unique_ptr<CMainDatabaseDoc> doc = MakeSampleDatabase();
    CRecordRegister& reg = doc->GetMainRegister(which);
    const CRecordTemplate once(&reg, text.c_str());
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1))
        Compare(reg, n, once, text, flag);
    Compare(reg, kNoRecordNumber, once, text, flag);
    reg.TrimLoadedRecords(TRUE);
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    // Every record type's own name templates.
    const std::unique_ptr<CMainDatabaseDoc> empty = MakeEmptyDatabase();
    for (int which = 0; which < kRegisterCount; ++which) {
        const CFieldTable* table = empty->GetMainRegister(which).m_pFieldTable;
        if (!table)
            continue;
        const std::string key = RecordTypeKey(which);
        FuzzAddTextSeed(seeds, ("title-" + key).c_str(), BYTE(which), table->m_strTitleTemplate);
        if (!table->m_strLongNameTemplate.IsEmpty())
            FuzzAddTextSeed(seeds, ("long-name-" + key).c_str(), BYTE(which + kRegisterCount),
                            table->m_strLongNameTemplate);
    }
    // The breedings report's details of parents and children.
    FuzzAddTextSeed(seeds, "breedings-parent", kRegAnimal, ExpandedTerms(CBreedingsReport::kDefaultParentTemplate));
    FuzzAddTextSeed(seeds, "breedings-child", kRegAnimal, ExpandedTerms(CBreedingsReport::kDefaultChildTemplate));
    // Links to the parents and on to their owners, options, conversions, nesting, escapes.
    FuzzAddTextSeed(seeds, "links", kRegAnimal,
                    "<Name> by <FatherName> out of <MotherName>, bred by <FatherOwnerName,cnv=1>");
    FuzzAddTextSeed(seeds, "self", kRegAnimal, "<Father..Name> #<RecordID> <@Name> <$LicencedUserFullName>");
    FuzzAddTextSeed(seeds, "nested", kRegAnimal + kRegisterCount, "<<ShortTitledName>> \\<Name> <Name,(a,b),name");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int which = data[0] % kRegisterCount;
    const int flag = (data[0] / kRegisterCount) % 2 ? kExpandForMarkup : 0;
    Fill(which, flag, text);
    return 0;
}
