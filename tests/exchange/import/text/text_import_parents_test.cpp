// A text file import that names an animal's sire and dam by name: the new animal's
// pedigree and inbreeding read as the entry sheet leaves them for the same two parents,
// at once and after the database is saved and opened again.
#include "animals/animal_services.h"
#include "database/document/register_parts.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/text/text_import_dlg.h"
#include "pedigree/coefficient_result.h"
#include "pedigree/linkage_table.h"
#include "store/records/record_bitset.h"
#include "tests/exchange/import/import_fixture.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace importtest;

namespace {

class TextImportParents : public ImportTest {
protected:
    void SetUp() override
    {
        InstallImportLayoutLists();
        ImportTest::SetUp();
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "text-import-parents";
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        // The inbreeding preferences as the program ships them: ten generations, method 4.
        m_savedGenerations = InbreedingGens;
        m_savedMethod = InbreedingOptimization;
        InbreedingGens = 10;
        InbreedingOptimization = 4;
    }
    void TearDown() override
    {
        InbreedingGens = m_savedGenerations;
        InbreedingOptimization = m_savedMethod;
        ImportTest::TearDown();
    }
    CImportLayoutList& Layouts()
    {
        return dynamic_cast<CImportLayoutList&>(
            CRegisterItemLists::Of(Animals()).GetList(CRegisterItemLists::ImportLayouts));
    }
    static CString Field(int target, int linkField = 0)
    {
        CString text;
        text.Format("+;%d;%d;1;1;0,,", target, linkField);
        return text;
    }
    fs::path m_root;
    int m_savedGenerations = 0, m_savedMethod = 0;
};

struct Pedigree {
    LONG father = N, mother = N;
    double inbreeding = -1;
    int ancestors = -1, common = -1;
};

Pedigree ReadPedigree(CRecordRegister& reg, DWORD animal)
{
    Pedigree p;
    CLinkageTable* table = GetAnimalLinkageTable(&reg);
    if (!table)
        return p;
    p.father = LONG(table->GetFather(animal));
    p.mother = LONG(table->GetMother(animal));
    CCoefficientResult result;
    if (ComputeAnimalInbreeding(&reg, animal, InbreedingGens, InbreedingOptimization, result))
        p.inbreeding = result.m_coefficient;
    CRecordBitset all, common;
    p.ancestors = CollectAncestorsInto(&reg, animal, N, N, InbreedingGens, all);
    p.common = CollectCommonAncestorsInto(&reg, animal, N, N, InbreedingGens, common);
    return p;
}

// The file gives Ember Three by Sam out of Daisy Chain, at the program's own depth of ten
// generations. Sam's sire Birch and Daisy's dam Clover are both out of Aster, three
// generations above Ember Three: the one path through her runs Sam, Birch, Aster, Clover,
// Daisy, two steps on each side, so it gives (1/2)^(2+2+1) (1 + F of Aster). Aster is by
// Pike out of Quince, both by Rowan: F of Aster = (1/2)^(1+1+1) = 1/8. So F = 1/32 x 9/8 =
// 9/256. The ancestors are Sam, Daisy, Birch, Clover, Aster, Pike, Quince and Rowan; the
// last four stand on both sides.
TEST_F(TextImportParents, ParentsNamedInTheFileGiveTheSheetsPedigreeAndInbreeding)
{
    auto add = [&](const char* name, LONG sex, DWORD father, DWORD mother) {
        return AddAnimal(name, [&](CRecord& r) {
            r.SetFlagField(kAnimalFieldSex, sex);
            if (father != N)
                r.SetLink(kAnimalFieldFather, father);
            if (mother != N)
                r.SetLink(kAnimalFieldMother, mother);
        });
    };
    const DWORD rowan = add("Rowan", kSexMale, N, N);
    const DWORD pike = add("Pike", kSexMale, rowan, N);
    const DWORD quince = add("Quince", kSexFemale, rowan, N);
    const DWORD aster = add("Aster", kSexFemale, pike, quince);
    const DWORD birch = add("Birch", kSexMale, N, aster);
    const DWORD clover = add("Clover", kSexFemale, N, aster);
    const DWORD daisy = add("Daisy Chain", kSexFemale, N, clover);
    const DWORD sam = add("Sam", kSexMale, birch, N);
    CImportLayout layout;
    layout.m_importFields.Add(Field(kAnimalFieldName));
    layout.m_importFields.Add(Field(kAnimalFieldFather, kAnimalFieldName));
    layout.m_importFields.Add(Field(kAnimalFieldMother, kAnimalFieldName));
    Layouts().SetAt("Parents by name", layout.GetSettingsString(), layout.m_nPicture);

    auto dialog = std::make_unique<CTextImportDlg>(m_doc.get(), IDD_IMPORT_TEXT, kRegAnimals, nullptr);
    dialog->m_options.m_strLayoutName = "Parents by name";
    dialog->m_options.m_strFileName = "data/pedigree/dam_named_by_text_import.csv";
    dialog->m_options.m_bFromClipboard = 0;
    dialog->m_bModeless = TRUE;
    dialog->m_bShowSummary = 0;
    dialog->m_bWarnAddAll = 0;
    ASSERT_TRUE(dialog->Create(IDD_IMPORT_TEXT, nullptr));
    dialog->RunImport();
    EXPECT_EQ(dialog->m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    dialog->DestroyWindow();
    EXPECT_EQ(Count(Animals()), 9) << "the parents are found, not made";
    const LONG ember = Find(Animals(), kAnimalFieldName, "Ember Three");
    ASSERT_NE(ember, N);
    EXPECT_EQ(Link(Animals(), ember, kAnimalFieldFather), LONG(sam));
    EXPECT_EQ(Link(Animals(), ember, kAnimalFieldMother), LONG(daisy));

    const std::string path = (m_root / "imported.vdb").string();
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    CImportTestDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    for (CRecordRegister* reg : {&Animals(), &reopened.m_animals}) {
        SCOPED_TRACE(reg == &Animals() ? "at once" : "after the database was saved and opened again");
        const Pedigree p = ReadPedigree(*reg, DWORD(ember));
        EXPECT_EQ(p.father, LONG(sam));
        EXPECT_EQ(p.mother, LONG(daisy));
        EXPECT_DOUBLE_EQ(p.inbreeding, 9.0 / 256);
        EXPECT_EQ(p.ancestors, 8);
        EXPECT_EQ(p.common, 4);
    }
}

} // namespace
