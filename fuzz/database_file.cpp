// The main database file: its header, then the body with the document's item lists, every
// register (records, indexes, searches, item lists) and the body's tail. Read as the
// program reads a database file, through an archive with the running checksum, and again
// with the stored sums fixed up where they disagree. A file that reads is then made ready
// as an opened database is: its built-in contents and standard indexes.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "database/document/register_parts.h"
#include "designer/views/form_export.h"
#include "forms/types/form_lists.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "merge/merge_page_box.h"
#include "platform/files/archive.h"
#include "shell/file_header.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The file Export Form writes for a form of the animals: one document form, alone.
FuzzBytes ExportedForm(const char* name, CFormBox* box)
{
    CDocumentForm form;
    box->m_props.SetFullPage();
    form.AddBox(box);
    const std::string path = FuzzTempFolder() + "/exported-form.hdf";
    std::filesystem::remove(path);
    if (!WriteFormExportFile(path.c_str(), 1, 0, name, form.GetSettingsString(), 7))
        return {};
    std::ifstream in(path, std::ios::binary);
    return FuzzBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    auto empty = MakeEmptyDatabase();
    seeds.push_back({"empty.hdf", FuzzSave([&](CArchive& ar) { empty->SerializeFile(ar); })});
    auto sample = MakeSampleDatabase();
    seeds.push_back({"sample.hdf", FuzzSave([&](CArchive& ar) { sample->SerializeFile(ar); })});
    // The accounting settings with a VAT number, numbering off and VAT on.
    sample->m_accounting.vatNumber = "GB 123 4567 89";
    sample->m_accounting.autoNumber = FALSE;
    sample->m_accounting.nextNumber = 731;
    sample->m_accounting.flag = TRUE;
    seeds.push_back({"vat-number.hdf", FuzzSave([&](CArchive& ar) { sample->SerializeFile(ar); })});
    // A VAT number long enough for the archive's word length.
    sample->m_accounting.vatNumber = CString('7', 300);
    seeds.push_back({"long-vat-number.hdf", FuzzSave([&](CArchive& ar) { sample->SerializeFile(ar); })});
    sample->m_accounting.Reset();
    // Every list filled as a new database has it, with a name of the user's own in the
    // vaccination types and the placings.
    auto filled = MakeEmptyDatabase();
    filled->AddBuiltInContents();
    filled->m_pVaccinationTypes->SetAt("Myxomatosis - strain B", "a1,1,a", 59);
    filled->m_pPlacings->SetAt("1st (equal)", "a1,1,a", -1);
    seeds.push_back({"filled-lists.hdf", FuzzSave([&](CArchive& ar) { filled->SerializeFile(ar); })});
    sample->m_bHasStoredTerms = TRUE;
    sample->m_dwBodyFlags = CDatabaseDoc::kBodyFlagNoLists;
    seeds.push_back({"terms-no-lists.hdf", FuzzSave([&](CArchive& ar) { sample->SerializeFile(ar); })});
    // Exported forms: a merge page and a text box (the registers' form lists made as the
    // program's start-up makes them).
    SetFormListFactory(MakeRegisterFormList);
    RegisterMergePageBoxKind();
    RegisterTextBoxKind();
    auto* note = new CTextBox("Note");
    note->m_text.m_strText = "<Name> & <DateOfBirth>";
    const std::pair<const char*, FuzzBytes> exported[] = {
        {"exported-merge-form.hdf", ExportedForm("Litter Registration", new CMergePageBox)},
        {"exported-text-form.hdf", ExportedForm("Note & Name", note)},
    };
    for (const auto& [name, bytes] : exported) {
        if (bytes.empty())
            FuzzFault("Export Form wrote no file");
        seeds.push_back({name, bytes});
    }
    auto reader = MakeEmptyDatabase();
    for (const FuzzSeed& seed : seeds)
        FuzzSeedMustRead(seed, [&](CArchive& ar) { reader->SerializeFile(ar); });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    // One document reads every input, as the program's one document opens file after file
    // (a new document costs more than most reads).
    static auto doc = MakeEmptyDatabase();
    const FuzzRead read = FuzzLoadFixingSums(data, size, [&](CArchive& ar) { doc->SerializeFile(ar); });
    if (read == FuzzRead::Read)
        FuzzGuard("making the read database ready", [&] {
            doc->AddBuiltInContents();
            doc->CreateStandardIndexes();
        });
    return 0;
}
