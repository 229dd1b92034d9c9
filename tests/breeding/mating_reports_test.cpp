// A mating in its register and in the ancestry reports: a damaged entry raises the database
// error while the other matings still read; the pair's ancestor and descendants reports
// (the descendants of the litter born on the mating's date of birth only); the titles of the
// mating's built-in ancestors and descendants forms.
#include "animals/animal_report_fields.h"
#include "pedigree_reports/ancestry_reports/ancestry_install.h"
#include "store/records/record_cluster.h"
#include "core/storage/database_exception.h"
#include "tests/breeding/mating_fixture.h"
#include "values/terms_service.h"

#include <string>

namespace matings {
namespace {

class MatingReportsTest : public MatingTest {
protected:
    void SetUp() override
    {
        MatingTest::SetUp();
        m_reports = SetAnimalReportHooks(AnimalReportHooks{});
        SetAnimalReportHooks(m_reports);
        m_formTexts = SetAnimalFormTextHooks(AnimalFormTextHooks{});
        SetAnimalFormTextHooks(m_formTexts);
        InstallAncestryReports();
    }
    void TearDown() override
    {
        SetAnimalReportHooks(m_reports);
        SetAnimalFormTextHooks(m_formTexts);
        MatingTest::TearDown();
    }
    AnimalReportHooks m_reports;
    AnimalFormTextHooks m_formTexts;
};

TEST_F(MatingReportsTest, ADamagedEntryRaisesTheDatabaseErrorAndTheOtherMatingsStillRead)
{
    const DWORD sire = AddAnimal("Elderflower Jack", kSexMale);
    const DWORD dam = AddAnimal("Thistle Down", kSexFemale);
    const char* tags[] = {"first", "second", "third"};
    DWORD numbers[3];
    for (int i = 0; i < 3; ++i)
        numbers[i] = AddMating(sire, dam, [&](CRecord& r) {
            r.SetTextField(kMatingFieldTag, tags[i]);
            r.SetDate(kMatingFieldStartDate, DateValue(2025, 3, i + 1));
        });
    ASSERT_EQ(numbers[0], 0u);
    ASSERT_EQ(numbers[2], 2u);
    struct Case {
        const char* what;
        BYTE layoutByte;
    };
    // The second byte of an entry names its layout: 5 is none that was ever written, and
    // the bytes after it are then no entry at all.
    for (const Case& c : {Case{"an unknown layout", 0x05}, Case{"a layout above every known one", 0xFF}}) {
        Matings().PackChangedClusters();
        CRecordCluster* cluster = Matings().GetCluster(0);
        ASSERT_NE(cluster, nullptr);
        BYTE& layout = cluster->m_buffer.m_pData[cluster->m_offsets[3] + 1];
        const BYTE kept = layout;
        layout = c.layoutByte;
        // The records go back to their bytes, to be read from them again.
        cluster->Unload();
        try {
            Matings().GetRecord(1);
            ADD_FAILURE() << c.what;
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, kClusterDamaged) << c.what;
            EXPECT_EQ(e.m_nSubCode, kClusterSubcodeEntryFields) << c.what;
        }
        for (int i : {0, 2}) {
            CRecord* r = Matings().GetRecord(LONG(numbers[i]));
            ASSERT_NE(r, nullptr) << c.what;
            EXPECT_STREQ(r->GetTextOr(kMatingFieldTag, "").GetString(), tags[i]) << c.what;
            EXPECT_EQ(r->GetDateOr(kMatingFieldStartDate, DateValue()).Compare(DateValue(2025, 3, i + 1)), 0);
        }
        // Mended bytes read again once the damaged record is let go.
        layout = kept;
        cluster->Unload();
        EXPECT_STREQ(Matings().GetRecord(1)->GetTextOr(kMatingFieldTag, "").GetString(), "second") << c.what;
    }
}

TEST_F(MatingReportsTest, TheDescendantsOfAMatingAreThoseOfItsLitter)
{
    const DWORD grandsire = AddAnimal("Oakwood Duke", kSexMale);
    const DWORD sire = AddAnimal("Elderflower Jack", kSexMale, grandsire);
    const DWORD dam = AddAnimal("Thistle Down", kSexFemale);
    AddAnimal("Acorn", kSexMale, sire, dam, DateValue(2025, 4, 10));
    AddAnimal("Hazel", kSexFemale, sire, dam, DateValue(2025, 4, 10));
    AddAnimal("Rowan", kSexMale, sire, dam, DateValue(2024, 1, 5));
    const DWORD litter = AddMating(sire, dam, [](CRecord& r) {
        r.SetDate(kMatingFieldStartDate, DateValue(2025, 3, 1));
        r.SetDate(kMatingFieldDateOfBirth, DateValue(2025, 4, 10));
    });
    const DWORD unborn = AddMating(sire, dam, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, DateValue(2025, 9, 1)); });
    struct Case {
        DWORD mating;
        bool acorn, rowan;
    };
    for (const Case& c : {Case{litter, true, false}, Case{unborn, true, true}}) {
        const std::string text = Field(c.mating, "Descendants");
        EXPECT_EQ(text.find("Acorn") != std::string::npos, c.acorn) << text;
        EXPECT_EQ(text.find("Hazel") != std::string::npos, c.acorn) << text;
        EXPECT_EQ(text.find("Rowan") != std::string::npos, c.rowan) << text;
    }
    // The pair's ancestors: the father's father is among them.
    EXPECT_NE(Field(litter, "AllAncestors").find("Oakwood Duke"), std::string::npos);
}

TEST_F(MatingReportsTest, TheBuiltInAncestryFormsAreTitledWithThePair)
{
    CRecord* prototype = Matings().m_pPrototype;
    ASSERT_NE(prototype, nullptr);
    const std::string pair = "<FatherShortTitledName> x <MotherShortTitledName>";
    const std::string ancestors = prototype->GetAncestorsFormText(0, 0, 4, 0).GetString();
    EXPECT_EQ(ancestors.rfind(pair + " - ", 0), 0u) << ancestors;
    EXPECT_NE(ancestors.find("4"), std::string::npos) << ancestors;
    const std::string descendants = prototype->GetDescendantsFormText(0, 0, 2, 0).GetString();
    const std::string born = std::string("[:e:, ") + ExpandedTerms("~DOB~").GetString() + " :<DateOfBirth>]";
    EXPECT_EQ(descendants.rfind(pair + born + " - ", 0), 0u) << descendants;
    // A form's own generations replace the caller's.
    EXPECT_NE(prototype->GetAncestorsFormText(0, 0, 4, 6).Find("6"), -1);
}

} // namespace
} // namespace matings
