// The Health, Transfer and Pictures pages: each shows the animal's fields in its controls
// and writes what the user typed back on OK; Cancel leaves the record as it was; a picture
// inside the picture folders is kept by its name within them.
#include "animals/entry/animal_other_pages.h"

#include "core/process/services.h"
#include "pictures/image_file.h"
#include "pictures/pdf_pages.h"
#include "pictures/picture_object.h"
#include "tests/animals/entry_page_fixture.h"
#include "ui/preferences/preferences.h"

#include <filesystem>

using namespace entrypages;
using vl::testing::GetText;
using vl::testing::SetText;

namespace {

// Runs the Health, Transfer and Pictures pages against a stored animal, with two contacts at hand
// for the links. A test stores its starting values through Change, then hands Edit a function that
// reads and alters the open page; Edit's last argument decides between OK, which gives 1, and
// Cancel, which gives 0. What the controls showed is copied into locals while the page is open,
// and the record is read again afterwards. The picture tests also need a folder on disk and swap
// the program's picture folder settings for their own, so they put the old ones back at the end.
class OtherPagesTest : public EntryPageTest {
protected:
    void SetUp() override
    {
        EntryPageTest::SetUp();
        m_doc->BeginChanges(0);
        // Both contacts are stored within one change and remembered by number, since a number is
        // what SetLink and the pages' choices are given.
        CRecord* vet = m_doc->m_contacts.AddRecord(nullptr, nullptr, 0, nullptr);
        m_vet = DWORD(vet->m_nRecordNumber);
        m_doc->m_contacts.ApplyRecordChange(vet);
        CRecord* other = m_doc->m_contacts.AddRecord(nullptr, nullptr, 0, nullptr);
        m_other = DWORD(other->m_nRecordNumber);
        m_doc->m_contacts.ApplyRecordChange(other);
        m_doc->CommitChanges(TRUE, nullptr);
        m_animal = Add("Tilly", kSexFemale);
    }
    // Looks the animal up by number on each call, so a check made after Change or after the sheet
    // has closed reads the record as it is stored by then.
    CRecord& Animal() { return *Animals().GetRecord(LONG(m_animal)); }
    // Gives "(not set)" for an absent field, so a test can tell a field that was removed from one
    // that holds an empty text.
    std::string Text(int fieldId)
    {
        return Animal().IsFieldNotSet(fieldId) ? "(not set)" : Animal().GetFieldText(fieldId).GetString();
    }
    // Runs the given function on a clone of the animal, then stores the clone and commits. The
    // function must write to the record it is handed and not to Animal(), which is the stored one.
    void Change(const std::function<void(CRecord&)>& change)
    {
        m_doc->BeginChanges(0);
        CRecord* clone = Animals().BeginRecordChange(LONG(m_animal));
        change(*clone);
        Animals().StoreRecord(clone);
        m_doc->CommitChanges(TRUE, nullptr);
    }

    DWORD m_vet = N, m_other = N, m_animal = N;
};

// The text fields of the Health page: each control shows its field, and what is typed
// (or emptied) there is what the field holds after OK.
TEST_F(OtherPagesTest, HealthPageExchangesItsFields)
{
    struct Row {
        int control;
        int field;
        const char* stored;
        const char* typed;
    };
    // Each typed text differs from the stored one, so a control that is shown but not written back
    // is noticed. The cause of death is typed as empty and must end up "(not set)".
    const Row rows[] = {
        {CAnimalHealthPage::IDC_VACCINATION_SUMMARY, kAnimalFieldVaccinationSummary, "FVRCP May 2023",
         "FVRCP May 2024, rabies"},
        {CAnimalHealthPage::IDC_BLOOD_TYPE, 61, "A", "AB"},
        {CAnimalHealthPage::IDC_CAUSE_OF_DEATH, 32, "Old age", ""},
        {CAnimalHealthPage::IDC_HEALTH_NOTES, 62, "Wormed in March", "Wormed in March\r\nSpayed in June"},
        {CAnimalHealthPage::IDC_WEIGHT, 33, "4.2 kg", "4.5 kg"},
    };
    Change([&](CRecord& r) {
        for (const Row& row : rows)
            r.SetTextField(row.field, row.stored);
        r.SetLink(kAnimalFieldUsualVet, m_vet);
        r.SetDate(kAnimalFieldDateOfDeath, DateValue(2024, 3, 9));
    });
    std::vector<std::string> shown;
    DWORD vetShown = N;
    ASSERT_EQ(Edit<CAnimalHealthPage>(
                  m_animal,
                  [&](CAnimalHealthPage& page) {
                      for (const Row& row : rows) {
                          // Read before typing, because SetText replaces the stored text that the
                          // test wants to see. The vet below follows the same order: first the
                          // number shown, then ClearChoice.
                          shown.push_back(GetText(&page, row.control).GetString());
                          SetText(&page, row.control, row.typed);
                      }
                      vetShown = page.m_vet.m_nRecord;
                      page.m_vet.ClearChoice();
                  },
                  true),
              1);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(shown[i], rows[i].stored) << rows[i].field;
        EXPECT_EQ(Text(rows[i].field), *rows[i].typed ? rows[i].typed : "(not set)") << rows[i].field;
    }
    EXPECT_EQ(vetShown, m_vet);
    EXPECT_TRUE(Animal().IsFieldNotSet(kAnimalFieldUsualVet));
    // The date was left alone: it comes back as it was.
    const DateValue died = Animal().GetDateOr(kAnimalFieldDateOfDeath, DateValue());
    EXPECT_EQ(died.year, 2024);
    EXPECT_EQ(died.month, 3);
    EXPECT_EQ(died.day, 9);
}

TEST_F(OtherPagesTest, HealthPageCancelLeavesTheRecordAsItWas)
{
    Change([&](CRecord& r) { r.SetTextField(61, "B"); });
    ASSERT_EQ(Edit<CAnimalHealthPage>(
                  m_animal,
                  [&](CAnimalHealthPage& page) {
                      SetText(&page, CAnimalHealthPage::IDC_BLOOD_TYPE, "O");
                      SetText(&page, CAnimalHealthPage::IDC_WEIGHT, "3 kg");
                      // Chooses the vet the way a pick from the popup list arrives, with the
                      // contact's number in the LPARAM, so Cancel has a link to throw away as well
                      // as typed text.
                      page.m_vet.m_display.PopupAccepted(0, LPARAM(m_vet));
                  },
                  false),
              0);
    EXPECT_EQ(Text(61), "B");
    // The weight had no value before the sheet opened, so it must still be absent, while the blood
    // type goes back to a value that was there.
    EXPECT_EQ(Text(33), "(not set)");
    EXPECT_TRUE(Animal().IsFieldNotSet(kAnimalFieldUsualVet));
    // The user was asked before the changes were thrown away.
    ASSERT_FALSE(Boxes().empty());
    EXPECT_NE(Boxes().back().find("lose possibly extensive changes"), std::string::npos);
}

TEST_F(OtherPagesTest, TransferPageExchangesItsFields)
{
    Change([&](CRecord& r) {
        r.SetTextField(kAnimalFieldImportFromCountry, "France");
        r.SetLink(kAnimalFieldBoughtFrom, m_vet);
        r.SetDate(kAnimalFieldBoughtOnDate, DateValue(2022, 6, 1));
        CurrencyValue price;
        price.FromDouble(250.0);
        price.given = 1;
        r.SetCurrency(kAnimalFieldPurchasePrice, price);
    });
    std::string importShown, note;
    DWORD boughtFromShown = N;
    ASSERT_EQ(Edit<CAnimalTransferPage>(
                  m_animal,
                  [&](CAnimalTransferPage& page) {
                      importShown = GetText(&page, CAnimalTransferPage::IDC_IMPORT_FROM).GetString();
                      note = GetText(&page, CAnimalTransferPage::IDC_NOTE).GetString();
                      boughtFromShown = page.m_boughtFrom.m_nRecord;
                      SetText(&page, CAnimalTransferPage::IDC_EXPORT_TO, "Norway");
                      // The buyer is the other contact, not the one already stored as the seller,
                      // so a mix-up of the two links would show in the checks below.
                      page.m_soldTo.m_display.PopupAccepted(0, LPARAM(m_other));
                  },
                  true),
              1);
    EXPECT_EQ(importShown, "France");
    // The note speaks the user's words, not the placeholders.
    EXPECT_EQ(note.find('~'), std::string::npos) << note;
    EXPECT_NE(note.find("'Record Sale...'"), std::string::npos);
    EXPECT_EQ(boughtFromShown, m_vet);
    EXPECT_EQ(Text(kAnimalFieldImportFromCountry), "France");
    EXPECT_EQ(Text(kAnimalFieldExportToCountry), "Norway");
    EXPECT_EQ(Animal().PeekField(kAnimalFieldSoldTo)->GetValueWord(), m_other);
    EXPECT_EQ(Animal().PeekField(kAnimalFieldBoughtFrom)->GetValueWord(), m_vet);
    // Shown and written back untouched.
    EXPECT_DOUBLE_EQ(Animal().GetCurrencyOr(kAnimalFieldPurchasePrice, CurrencyValue()).ToDouble(), 250.0);
    EXPECT_EQ(Animal().GetDateOr(kAnimalFieldBoughtOnDate, DateValue()).year, 2022);
    // The sale price and date were never filled in. Their empty controls must leave the fields
    // absent and not store a zero amount or a blank date.
    EXPECT_TRUE(Animal().IsFieldNotSet(kAnimalFieldSalePrice));
    EXPECT_TRUE(Animal().IsFieldNotSet(kAnimalFieldSoldOnDate));
}

TEST_F(OtherPagesTest, TransferPageEmptiedFieldsAreRemoved)
{
    Change([&](CRecord& r) {
        r.SetTextField(kAnimalFieldExportToCountry, "Spain");
        r.SetDate(kAnimalFieldSoldOnDate, DateValue(2023, 1, 15));
        r.SetLink(kAnimalFieldSoldTo, m_other);
    });
    ASSERT_EQ(Edit<CAnimalTransferPage>(
                  m_animal,
                  [&](CAnimalTransferPage& page) {
                      // A text, a date and a link are emptied here, the first two by an empty edit
                      // and the link by ClearChoice. In each case OK must remove the field.
                      SetText(&page, CAnimalTransferPage::IDC_EXPORT_TO, "");
                      SetText(&page, CAnimalTransferPage::IDC_SOLD_ON, "");
                      page.m_soldTo.ClearChoice();
                  },
                  true),
              1);
    EXPECT_TRUE(Animal().IsFieldNotSet(kAnimalFieldExportToCountry));
    EXPECT_TRUE(Animal().IsFieldNotSet(kAnimalFieldSoldOnDate));
    EXPECT_TRUE(Animal().IsFieldNotSet(kAnimalFieldSoldTo));
}

TEST_F(OtherPagesTest, TransferPageCancelLeavesTheRecordAsItWas)
{
    Change([&](CRecord& r) { r.SetTextField(kAnimalFieldImportFromCountry, "Spain"); });
    ASSERT_EQ(Edit<CAnimalTransferPage>(
                  m_animal,
                  [&](CAnimalTransferPage& page) {
                      // Three kinds of change to be dropped: a stored text emptied, an absent text
                      // filled in and a link chosen.
                      SetText(&page, CAnimalTransferPage::IDC_IMPORT_FROM, "");
                      SetText(&page, CAnimalTransferPage::IDC_EXPORT_TO, "Norway");
                      page.m_boughtFrom.m_display.PopupAccepted(0, LPARAM(m_vet));
                  },
                  false),
              0);
    EXPECT_EQ(Text(kAnimalFieldImportFromCountry), "Spain");
    EXPECT_EQ(Text(kAnimalFieldExportToCountry), "(not set)");
    EXPECT_TRUE(Animal().IsFieldNotSet(kAnimalFieldBoughtFrom));
}

// Adds a picture folder with one real image, cats/tilly.png, and makes it the program's default
// picture folder for the length of a test. Both the preference and the search hook are global, so
// whatever SetUp replaces, TearDown must restore.
class PicturesPageTest : public OtherPagesTest {
protected:
    void SetUp() override
    {
        OtherPagesTest::SetUp();
        // The environment variable has to be set before the tests run: getenv gives null for a
        // missing one, and a path cannot be made from null.
        m_folder = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "animal_pictures";
        std::filesystem::create_directories(m_folder / "cats");
        m_previousFolder = DefaultPictureFolder;
        DefaultPictureFolder = m_folder.string().c_str();
        // The lambda asks for the folders each time it is called, so it follows the preference set
        // just above. The hook that was there before is returned and kept for TearDown.
        m_previousHook = vl::services::SetPictureSearchFoldersHook([] { return GetPictureSearchFolders(); });
        CImageFile image;
        image.Create(40, 30, 24);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, and by
        // this point both old settings have been saved, so they are restored correctly.
        ASSERT_TRUE(image.Save((m_folder / "cats" / "tilly.png").string().c_str(), CImageFile::PNG));
    }
    void TearDown() override
    {
        vl::services::SetPictureSearchFoldersHook(m_previousHook);
        DefaultPictureFolder = m_previousFolder;
        OtherPagesTest::TearDown();
    }
    std::filesystem::path m_folder;
    CString m_previousFolder;
    vl::services::PictureSearchFoldersHook m_previousHook = nullptr;
};

TEST_F(PicturesPageTest, APathInsideThePictureFoldersIsKeptRelativeToThem)
{
    const std::string inside = (m_folder / "cats" / "tilly.png").string();
    struct Row {
        std::string typed;
        const char* stored;
    };
    // One row for each picture, matched by index to kEditIds and kFieldIds. The full path inside
    // the folder loses the folder part, the path outside it is kept whole, a name that is already
    // relative stays as typed, and an empty edit leaves no field. A higher kPictureCount needs
    // more rows, since a missing one would have a null stored text.
    const Row rows[CAnimalPicturesPage::kPictureCount] = {
        {inside, "cats/tilly.png"},
        {"/srv/elsewhere/rex.png", "/srv/elsewhere/rex.png"},
        {"cats/tilly.png", "cats/tilly.png"},
        {"", "(not set)"},
    };
    ASSERT_EQ(Edit<CAnimalPicturesPage>(
                  m_animal,
                  [&](CAnimalPicturesPage& page) {
                      for (int i = 0; i < CAnimalPicturesPage::kPictureCount; ++i)
                          SetText(&page, CAnimalPicturesPage::kEditIds[i], rows[i].typed.c_str());
                  },
                  true),
              1);
    for (int i = 0; i < CAnimalPicturesPage::kPictureCount; ++i)
        EXPECT_EQ(Text(CAnimalPicturesPage::kFieldIds[i]), rows[i].stored) << i;
}

TEST_F(PicturesPageTest, EachEditKeepsItsPreviewUpToDate)
{
    Change([&](CRecord& r) { r.SetTextField(kAnimalFieldPicture1, "cats/tilly.png"); });
    // The last two start as the opposite of what is expected, so the test fails if the function
    // given to Edit never reaches them.
    bool loadedAtStart[2] = {}, afterTyping = false, afterEmptying = true;
    std::string fourth, overPreview;
    ASSERT_EQ(Edit<CAnimalPicturesPage>(
                  m_animal,
                  [&](CAnimalPicturesPage& page) {
                      loadedAtStart[0] = page.m_previews[0].m_picture.IsLoaded();
                      loadedAtStart[1] = page.m_previews[1].m_picture.IsLoaded();
                      // The preview is looked at straight after the edit changes, with no OK in
                      // between, so it has to follow the typing itself.
                      SetText(&page, CAnimalPicturesPage::kEditIds[1], "cats/tilly.png");
                      afterTyping = page.m_previews[1].m_picture.IsLoaded();
                      SetText(&page, CAnimalPicturesPage::kEditIds[0], "");
                      afterEmptying = page.m_previews[0].m_picture.IsLoaded();
                      CString name;
                      // The fourth picture has no file, and its preview shows the picture's
                      // number, 4, as its text.
                      page.m_previews[3].GetWindowText(name);
                      fourth = name.GetString();
                      overPreview = GetText(&page, CAnimalPicturesPage::kPreviewIds[0]).GetString();
                  },
                  false),
              0);
    EXPECT_TRUE(loadedAtStart[0]);
    EXPECT_FALSE(loadedAtStart[1]);
    EXPECT_TRUE(afterTyping);
    EXPECT_FALSE(afterEmptying);
    EXPECT_EQ(fourth, "4");
    // The sheet was cancelled: the emptied name is still there.
    EXPECT_EQ(Text(kAnimalFieldPicture1), "cats/tilly.png");
    // The field's name goes to the label above the edit, never over the preview.
    EXPECT_EQ(overPreview, "");
}

// A PDF named as a picture shows its first page (one of 72 x 72 points: an inch square) in
// the previews, whether stored with the record or typed.
TEST_F(PicturesPageTest, APdfShowsItsFirstPage)
{
    if (FindPdfRenderer().IsEmpty())
        GTEST_SKIP() << "pdftoppm is not installed (scripts/install-deps installs poppler-utils)";
    // Found from this source file's own path: two steps up from
    // tests/animals/animal_other_pages_test.cpp is tests, and the PDF lies in data/pictures below
    // it.
    const std::filesystem::path pdf =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "pictures" / "left-half-red.pdf";
    // TearDown leaves the folder on disk, so a copy from an earlier run may still be there;
    // without overwrite_existing, copy_file would throw on it.
    std::filesystem::copy_file(pdf, m_folder / "cats" / "papers.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    Change([&](CRecord& r) { r.SetTextField(kAnimalFieldPicture1, "cats/papers.pdf"); });
    bool loaded[2] = {};
    double inches[2] = {};
    ASSERT_EQ(Edit<CAnimalPicturesPage>(
                  m_animal,
                  [&](CAnimalPicturesPage& page) {
                      // The first picture comes from the record and the second is typed here, so
                      // the loop below covers both ways to a preview.
                      SetText(&page, CAnimalPicturesPage::kEditIds[1], "cats/papers.pdf");
                      for (int i = 0; i < 2; ++i) {
                          loaded[i] = page.m_previews[i].m_picture.IsLoaded();
                          inches[i] = page.m_previews[i].m_picture.GetWidthInches();
                      }
                  },
                  false),
              0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(loaded[i]) << i;
        // 72 points at 72 to the inch make 1.0; the margin accepts 0.95 to 1.05, which leaves room
        // for a page drawn in whole pixels.
        EXPECT_NEAR(inches[i], 1.0, 0.05) << i;
    }
}

} // namespace
