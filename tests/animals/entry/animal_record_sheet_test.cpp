// The animal record sheet: the page sets the entry flags and the preference choose, the
// Breed and Genotype pages' exchange of their fields, the defaults a new animal takes, the
// name a new animal gets in GUID mode, and Cancel after changes.
#include "animals/entry/animal_compact_dlg.h"
#include "animals/entry/animal_record_sheet.h"
#include "core/crypto/checksums.h"
#include "platform/controls/control_messages.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/messages.h"
#include "tests/animals/entry/animal_entry_fixture.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>

using namespace animalentry;
using vl::testing::GetText;
using vl::testing::SetText;
using vl::testing::TypeInto;

namespace {

using P = AnimalSheetPage;

// Field numbers without a named constant here. They apply to breed records and animals alike,
// which is why the same lists of texts can fill either.
constexpr int kVariety = 93;
constexpr int kSpecies = 79;
constexpr int kTemperament = 63;
constexpr int kFaults = 49;
constexpr int kNonStandard = 421;

// Adds to the fixture the steps the program's register takes around an entry window: open a
// change, run the window over a clone or a new record, then store or drop it according to the
// result. The helpers that open a change also need their counterpart called, or the document stays
// inside it.
class AnimalSheet : public AnimalEntryTest {
protected:
    // Runs the animal's entry window as the register would; the step acts on the open sheet
    // and closes it.
    int Run(CRecord* record, BOOL isNew, DWORD flags, const std::function<void(CAnimalRecordSheet&)>& step,
            const char* expectedBox = nullptr)
    {
        // Owned here, so the window is destroyed when Run returns, before the caller stores or
        // drops the record. A window that is not the sheet fails the test and gives -1, which
        // callers treat as not confirmed.
        std::unique_ptr<CWnd> window(record->CreateEntryWindow(isNew, flags, "Vivezud Details", nullptr, 0));
        auto* sheet = dynamic_cast<CAnimalRecordSheet*>(window.get());
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return -1;
        // The script must be set up before RunEntry, which is modal: the step runs from inside
        // that call, while the sheet is open, and the call returns only after the step has closed
        // the sheet.
        VlDialogScript script;
        // These tests are about the Breed and Genotype pages: the sheet opens on the Breed page.
        script.OnDialog([&](CDialog* d) {
            auto& shown = *dynamic_cast<CAnimalRecordSheet*>(d);
            shown.SetActivePage(&shown.m_breedPage);
            step(shown);
        });
        // This box is expected and answered by the dialog script, not by the Answers queue, so it
        // does not appear in Boxes().
        if (expectedBox)
            script.AnswerMessageBox(IDOK, expectedBox);
        const int result = sheet->RunEntry();
        EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
        return result;
    }
    static void PressOK(CAnimalRecordSheet& sheet) { sheet.SendMessage(WM_COMMAND, IDOK, 0); }
    static void PressCancel(CAnimalRecordSheet& sheet) { sheet.SendMessage(WM_COMMAND, IDCANCEL, 0); }
    // Asked after an OK that should have been refused: a sheet that accepted it would no longer
    // have a visible window.
    static bool IsOpen(CAnimalRecordSheet& sheet) { return sheet.GetSafeHwnd() && sheet.IsWindowVisible(); }

    // A stored animal changed through its window as the register does, on a clone.
    int Update(CAnimalRecord* stored, DWORD flags, const std::function<void(CAnimalRecordSheet&)>& step,
               const char* expectedBox = nullptr)
    {
        // The number outlives the pointer passed in. Tests read the animal again with Stored(n)
        // after an update, since storing a clone may leave them holding the wrong object.
        const LONG n = stored->m_nRecordNumber;
        m_doc->BeginChanges(0);
        CRecord* clone = m_doc->m_animals.BeginRecordChange(n);
        EXPECT_NE(clone, nullptr);
        const int result = Run(clone, FALSE, flags, step, expectedBox);
        // Only a result of 1 stores the clone. Cancel (0) and a window of the wrong type (-1) both
        // end the change without keeping it, and the bracket is committed or dropped to match.
        if (result == 1)
            m_doc->m_animals.StoreRecord(clone);
        else
            m_doc->m_animals.EndRecordChange(clone, FALSE);
        m_doc->CommitChanges(result == 1, nullptr);
        return result;
    }
    CAnimalRecord* Stored(LONG n) { return static_cast<CAnimalRecord*>(m_doc->m_animals.GetRecord(n)); }

    // A new animal in the register, still pending, as Add Record makes it.
    CRecord* NewAnimal()
    {
        // Opens a change that stays open on return; FinishNew closes it. The record has its number
        // already but is not yet a finished animal.
        m_doc->BeginChanges(0);
        return m_doc->m_animals.AddRecord(nullptr, nullptr, 0, nullptr);
    }
    // The same flag decides both steps: true finishes the record and commits, false drops the
    // record and the bracket with it.
    void FinishNew(CRecord* record, bool keep)
    {
        m_doc->m_animals.FinishNewRecord(record, keep);
        m_doc->CommitChanges(keep, nullptr);
    }
};

// --- The page sets.

TEST_F(AnimalSheet, TheEntryFlagsAndThePreferenceChooseThePageSet)
{
    const std::vector<P> simplified = {P::General, P::Ancestors, P::Breed, P::Notes, P::UserFields, P::Admin};
    const std::vector<P> full = {P::GeneralAdvanced, P::More,     P::Ancestors, P::Breed,      P::Health, P::Genotype,
                                 P::Transfer,        P::Pictures, P::Notes,     P::UserFields, P::Admin};
    // The full set with one page taken out and the order of the others unchanged.
    const std::vector<P> fullWithoutAncestors = {P::GeneralAdvanced, P::More,     P::Breed, P::Health,     P::Genotype,
                                                 P::Transfer,        P::Pictures, P::Notes, P::UserFields, P::Admin};
    struct Case {
        const char* what;
        int preference;
        DWORD flags;
        AnimalEntryWindowKind kind;
        std::vector<P> pages;
    };
    // An explicit flag outranks the preference: ENTRY_ADVANCED gives the full pages although the
    // simplified sheet is preferred, and ENTRY_QUICK gives the compact dialog under either
    // preference. The page lists of the two compact rows are not compared, as that window has no
    // pages.
    const Case cases[] = {
        {"Update Record, simplified preferred", 1, 0, AnimalEntryWindowKind::Sheet, simplified},
        {"Update Record, full preferred", 0, 0, AnimalEntryWindowKind::Sheet, full},
        {"Advanced Data Entry", 1, ENTRY_ADVANCED, AnimalEntryWindowKind::Sheet, full},
        {"Quick Data Entry", 1, ENTRY_QUICK, AnimalEntryWindowKind::Compact, full},
        {"Quick Data Entry, full preferred", 0, ENTRY_QUICK, AnimalEntryWindowKind::Compact, full},
        {"Update Notes, simplified preferred", 1, ENTRY_NOTES, AnimalEntryWindowKind::Sheet, simplified},
        {"no Ancestors page, full", 0, ENTRY_NO_ANCESTORS, AnimalEntryWindowKind::Sheet, fullWithoutAncestors},
        {"no Ancestors page, simplified",
         1,
         ENTRY_NO_ANCESTORS,
         AnimalEntryWindowKind::Sheet,
         {P::General, P::Breed, P::Notes, P::UserFields, P::Admin}},
    };
    for (const Case& c : cases) {
        // Set before the choice is made, because the choice reads the preference and not a
        // parameter.
        UseSimplifiedAnimalEntSheet = c.preference;
        // A copy, since ChooseAnimalEntryWindow may add the simplified bit to the flags it is
        // given. GetAnimalSheetPages has to see the flags after that: with preference 1 and flags
        // 0 it is the added bit that leads to the six simplified pages.
        DWORD flags = c.flags;
        EXPECT_EQ(ChooseAnimalEntryWindow(flags), c.kind) << c.what;
        if (c.kind == AnimalEntryWindowKind::Sheet) {
            EXPECT_EQ(GetAnimalSheetPages(flags), c.pages) << c.what;
        }
        // The caller's bits stay; only the simplified bit may be added.
        EXPECT_EQ(flags & ~ENTRY_SIMPLIFIED, c.flags) << c.what;
    }
}

TEST_F(AnimalSheet, TheSheetHoldsItsPagesInOrderAndTheAnimalTypeHasAnEntryWindow)
{
    // The same choice as above, seen from the finished window: here the pages are read out of a
    // sheet made by the record itself.
    EXPECT_TRUE(m_doc->m_animals.HasEntryWindow());
    CAnimalRecord* animal = AddAnimal("Bella", 0);
    struct Case {
        int preference;
        DWORD flags;
        std::vector<const char*> pages;
    };
    // The last row uses the bit as a number, 0x1, and expects the full set without Ancestors: ten
    // pages in place of eleven.
    const Case cases[] = {
        {1, 0, {"General", "Ancestors", "Breed", "Notes", "UserFields", "Admin"}},
        {0, 0,
         {"GeneralAdvanced", "More", "Ancestors", "Breed", "Health", "Genotype", "Transfer", "Pictures", "Notes",
          "UserFields", "Admin"}},
        {1, ENTRY_ADVANCED,
         {"GeneralAdvanced", "More", "Ancestors", "Breed", "Health", "Genotype", "Transfer", "Pictures", "Notes",
          "UserFields", "Admin"}},
        {1, ENTRY_ADVANCED | 0x1,
         {"GeneralAdvanced", "More", "Breed", "Health", "Genotype", "Transfer", "Pictures", "Notes", "UserFields",
          "Admin"}},
    };
    for (const Case& c : cases) {
        UseSimplifiedAnimalEntSheet = c.preference;
        // The window is made but never run. Its pages are in place as soon as it has been created,
        // so no script is needed.
        std::unique_ptr<CWnd> window(animal->CreateEntryWindow(FALSE, c.flags, "Vivezud Details", nullptr, 0));
        auto* sheet = dynamic_cast<CAnimalRecordSheet*>(window.get());
        ASSERT_NE(sheet, nullptr);
        std::vector<const char*> kinds;
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            // Pages are told apart by address: each is a member of the sheet, so the pointer alone
            // says which one it is. A page that matches none becomes "?", which equals no expected
            // name and fails the comparison.
            CPropertyPage* page = sheet->GetPage(i);
            kinds.push_back(page == &sheet->m_generalPage           ? "General"
                                : page == &sheet->m_generalAdvancedPage ? "GeneralAdvanced"
                                : page == &sheet->m_morePage            ? "More"
                                : page == &sheet->m_ancestorsPage       ? "Ancestors"
                                : page == &sheet->m_healthPage          ? "Health"
                                : page == &sheet->m_transferPage        ? "Transfer"
                                : page == &sheet->m_picturesPage        ? "Pictures"
                                : page == &sheet->m_breedPage            ? "Breed"
                                : page == &sheet->m_genotypePage   ? "Genotype"
                                : page == &sheet->m_notesPage      ? "Notes"
                                : page == &sheet->m_userFieldsPage ? "UserFields"
                                : page == &sheet->m_adminPage      ? "Admin"
                                                                   : "?");
        }
        // Stops the test on a wrong count, because the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(kinds.size(), c.pages.size()) << c.flags;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            EXPECT_STREQ(kinds[i], c.pages[i]) << c.flags << " page " << i;
        // Every page reads the sheet's flags.
        EXPECT_EQ(sheet->m_breedPage.m_nEntryFlags & ENTRY_ADVANCED, c.flags & ENTRY_ADVANCED);
    }
}

// --- The Breed page.

TEST_F(AnimalSheet, TheBreedPageShowsAndWritesBackItsFields)
{
    // The breed record agrees with the animal in the fields they share, except that it has no
    // gestation period; the 31 shown must therefore come from the animal.
    OpenBreeds({{{kBreedFullName, "Dutch"}, {kBreedShortName, "Du"}, {kVariety, "Blue"}, {kSpecies, "Vivezud"}}});
    CAnimalRecord* animal = AddAnimal("Bella", 0,
                                      {{kBreedFullName, "Dutch"},
                                       {kBreedShortName, "Du"},
                                       {kVariety, "Blue"},
                                       {kSpecies, "Vivezud"},
                                       {kBreedGestation, "31"},
                                       {kTemperament, "Calm"}});
    const LONG n = animal->m_nRecordNumber;
    // Filled inside the step and compared after it, as the controls can be read only while the
    // sheet is open.
    std::map<int, std::string> shown;
    EXPECT_EQ(Update(animal, 0,
                     [&](CAnimalRecordSheet& sheet) {
                         CAnimalBreedPage& page = sheet.m_breedPage;
                         for (int id : {41166, 41173, 41180, 41174, 41169, 41186})
                             shown[id] = GetText(&page, id).GetString();
                         // Bella is female, so the gestation field can be edited; the next test
                         // has the male's side of this rule.
                         EXPECT_TRUE(page.GetDlgItem(41169)->IsWindowEnabled());
                         SetText(&page, 41180, "Lilac");
                         SetText(&page, 41169, "30");
                         // The blanks around the word are there on purpose: the stored text is
                         // expected as "Lively", so the page trims what it writes back.
                         SetText(&page, 41186, "  Lively ");
                         SetText(&page, 41184, "Wry tail");
                         page.CheckDlgButton(41185, BST_CHECKED);
                         PressOK(sheet);
                     }),
              1);
    EXPECT_EQ(shown[41166], "Dutch");
    EXPECT_EQ(shown[41173], "Du");
    EXPECT_EQ(shown[41180], "Blue");
    EXPECT_EQ(shown[41174], "Vivezud");
    EXPECT_EQ(shown[41169], "31");
    EXPECT_EQ(shown[41186], "Calm");
    CAnimalRecord* stored = Stored(n);
    // Five fields follow five controls: two changed texts, one trimmed, one that was unset before
    // (the faults) and the check box, stored as 1.
    EXPECT_EQ(stored->GetTextOr(kVariety, ""), CString("Lilac"));
    EXPECT_EQ(stored->GetTextOr(kBreedGestation, ""), CString("30"));
    EXPECT_EQ(stored->GetTextOr(kTemperament, ""), CString("Lively"));
    EXPECT_EQ(stored->GetTextOr(kFaults, ""), CString("Wry tail"));
    EXPECT_EQ(stored->GetIntOr(kNonStandard, 0), 1);
    // The page's advice, once per activation.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].key, "PromptAnimalBreedPage");
}

TEST_F(AnimalSheet, AMalesGestationPeriodIsEmptyDisabledAndRemoved)
{
    CAnimalRecord* buck = AddAnimal("Buck", 1, {{kBreedGestation, "31"}});
    // The animal is male (sex 1) but has a stored gestation period, which the page must neither
    // show nor keep.
    const LONG n = buck->m_nRecordNumber;
    EXPECT_EQ(Update(buck, 0,
                     [&](CAnimalRecordSheet& sheet) {
                         EXPECT_EQ(GetText(&sheet.m_breedPage, 41169), CString(""));
                         EXPECT_FALSE(sheet.m_breedPage.GetDlgItem(41169)->IsWindowEnabled());
                         PressOK(sheet);
                     }),
              1);
    // The field has to be gone altogether. An empty text would still count as a set field and
    // would not pass here.
    EXPECT_TRUE(Stored(n)->IsFieldNotSet(kBreedGestation));
}

// Looking at a male's Breed page is not a change of the user's, though the page drops the
// gestation period stored on him: Cancel asks nothing and leaves the stored male as he was.
TEST_F(AnimalSheet, CancelAfterLookingAtAMalesBreedPageAsksNothing)
{
    CAnimalRecord* buck = AddAnimal("Buck", 1, {{kBreedGestation, "16"}});
    const LONG n = buck->m_nRecordNumber;
    Boxes().clear();
    // Should the question come up after all, this Yes would close the sheet, so the test would end
    // normally and the loop below would report the box instead of the run hanging on an open
    // window.
    Answers() = {IDYES};
    EXPECT_EQ(Update(buck, 0, [&](CAnimalRecordSheet& sheet) { PressCancel(sheet); }), 0);
    for (const Box& box : Boxes())
        EXPECT_EQ(box.text.find("lose possibly extensive changes"), std::string::npos) << box.text;
    // The page dropped the period on the clone alone. The result is 0, so the clone is not stored
    // and the register's record still has 16.
    EXPECT_EQ(Stored(n)->GetTextOr(kBreedGestation, ""), CString("16"));
}

TEST_F(AnimalSheet, AGestationPeriodOutOfRangeKeepsTheUserOnThePage)
{
    CAnimalRecord* doe = AddAnimal("Doe", 0, {{kBreedGestation, "31"}});
    const LONG n = doe->m_nRecordNumber;
    // One value just past the upper limit, 1001 against 1000, and one that is no number at all.
    // The two have messages of their own.
    const std::pair<const char*, const char*> cases[] = {{"1001", "Please enter a number between 0 and 1000."},
                                                         {"soon", "Please enter a whole number."}};
    for (const auto& [typed, message] : cases) {
        Boxes().clear();
        bool stayed = false;
        EXPECT_EQ(Update(
                      Stored(n), 0,
                      [&](CAnimalRecordSheet& sheet) {
                          // The step goes on after the refused OK: it notes that the sheet is
                          // still open, puts a valid number back and then cancels with Yes, so
                          // that the modal run can end. That is why the result is 0 and the stored
                          // period is unchanged.
                          SetText(&sheet.m_breedPage, 41169, typed);
                          PressOK(sheet);
                          stayed = IsOpen(sheet);
                          SetText(&sheet.m_breedPage, 41169, "31");
                          Answers() = {IDYES};
                          PressCancel(sheet);
                      },
                      message),
                  0)
            << typed;
        EXPECT_TRUE(stayed) << typed;
        EXPECT_EQ(Stored(n)->GetTextOr(kBreedGestation, ""), CString("31")) << typed;
    }
}

TEST_F(AnimalSheet, ANewAnimalTakesTheDefaultGestationAndTheDefaultBreed)
{
    // Dutch brings its own gestation period and a genotype, Rex neither. The cases below depend on
    // that difference.
    OpenBreeds({{{kBreedFullName, "Dutch"},
                 {kBreedShortName, "Du"},
                 {kSpecies, "Vivezud"},
                 {kBreedGestation, "31"},
                 {kBreedCoatColourGenotype, "aa"}},
                {{kBreedFullName, "Rex"}, {kBreedShortName, "Rx"}, {kSpecies, "Vivezud"}}});
    struct Case {
        const char* what;
        const char* defaultBreed;
        const char* gestationShown;
        const char* species;
    };
    // The default breed's period wins over the preference. With Dutch the page shows 31; without a
    // breed, or with Rex, who has none, it shows the 16 set in SetUp.
    const Case cases[] = {
        {"no default breed", nullptr, "16", ""},
        {"default breed Dutch", "Dutch", "31", "Vivezud"},
        // The default breed leaves the gestation period unset: the preference fills it.
        {"default breed Rex", "Rex", "16", "Vivezud"},
    };
    for (const Case& c : cases) {
        // kNoRecord means no default breed. It is set in each case, so a default from the case
        // before cannot carry over.
        g_breedDatabase->SetDefaultRecord(c.defaultBreed
                                              ? FindLookupRecord(*g_breedDatabase, kBreedFullName, c.defaultBreed)
                                              : CLookupDataDoc::kNoRecord);
        CRecord* record = NewAnimal();
        record->SetTextField(kAnimalFieldName, "Kit");
        std::string gestation, fullBreed;
        const int result = Run(record, TRUE, 0, [&](CAnimalRecordSheet& sheet) {
            gestation = GetText(&sheet.m_breedPage, 41169).GetString();
            fullBreed = GetText(&sheet.m_breedPage, 41166).GetString();
            PressOK(sheet);
        });
        EXPECT_EQ(result, 1) << c.what;
        EXPECT_EQ(gestation, c.gestationShown) << c.what;
        EXPECT_EQ(fullBreed, c.defaultBreed ? c.defaultBreed : "") << c.what;
        // Read from the record after OK. The species was never typed, so a value here shows that
        // the default breed's fields were really written to the animal and not just displayed.
        EXPECT_EQ(record->GetTextOr(kSpecies, ""), CString(c.species)) << c.what;
        // The breed's genotype comes too.
        EXPECT_EQ(record->GetTextOr(kBreedCoatColourGenotype, ""),
                  CString(c.defaultBreed && std::strcmp(c.defaultBreed, "Dutch") == 0 ? "aa" : ""))
            << c.what;
        // Dropped in each case, which also closes the change NewAnimal opened before the next one
        // is begun.
        FinishNew(record, false);
    }
}

TEST_F(AnimalSheet, ChoosingAStandardBreedReplacesTheBreedFieldsAndKeepsGivenGenotypes)
{
    // Dutch has no variety but has two genotypes; the animal below has a variety and one of those
    // genotypes. That covers a field to be emptied, one to be kept and one to be filled.
    OpenBreeds({{{kBreedFullName, "Dutch"},
                 {kBreedShortName, "Du"},
                 {kSpecies, "Vivezud"},
                 {kBreedGestation, "31"},
                 {kBreedCoatColourGenotype, "aa"},
                 {kBreedCoatPatternGenotype, "Du du"}}});
    CAnimalRecord* animal = AddAnimal(
        "Bella", 0,
        {{kBreedFullName, "Rex"}, {kVariety, "Castor"}, {kSpecies, "Hare"}, {kBreedCoatColourGenotype, "AA"}});
    const LONG n = animal->m_nRecordNumber;
    const LONG dutch = LONG(FindLookupRecord(*g_breedDatabase, kBreedFullName, "Dutch"));
    std::map<int, std::string> shown;
    EXPECT_EQ(Update(animal, 0,
                     [&](CAnimalRecordSheet& sheet) {
                         // Calls the selector's handler with the record number directly, so no
                         // selection list has to be opened and answered.
                         sheet.m_breedPage.m_breedSelect.OnRecordChosen(dutch);
                         for (int id : {41166, 41173, 41180, 41174, 41169})
                             shown[id] = GetText(&sheet.m_breedPage, id).GetString();
                         PressOK(sheet);
                     }),
              1);
    EXPECT_EQ(shown[41166], "Dutch");
    EXPECT_EQ(shown[41173], "Du");
    EXPECT_EQ(shown[41180], "");
    EXPECT_EQ(shown[41174], "Vivezud");
    EXPECT_EQ(shown[41169], "31");
    CAnimalRecord* stored = Stored(n);
    EXPECT_EQ(stored->GetTextOr(kBreedFullName, ""), CString("Dutch"));
    // The variety belongs to the old breed. Dutch gives none, so Castor is removed and not left
    // beside the new breed name.
    EXPECT_TRUE(stored->IsFieldNotSet(kVariety));
    EXPECT_EQ(stored->GetTextOr(kSpecies, ""), CString("Vivezud"));
    // The two genotype rules side by side: AA was given for the animal and stays although Dutch
    // says aa, while the coat pattern was unset and is taken from the breed as "Du du".
    EXPECT_EQ(stored->GetTextOr(kBreedCoatColourGenotype, ""), CString("AA"));
    EXPECT_EQ(stored->GetTextOr(kBreedCoatPatternGenotype, ""), CString("Du du"));
    // The choice is remembered as the last breed selected, a preference that TearDown puts back.
    EXPECT_EQ(LastBreedSel, dutch);
}

// --- The Genotype page.

TEST_F(AnimalSheet, WithoutAGeneticsConfigurationTheGeneticsCommandsSaySo)
{
    CAnimalRecord* animal = AddAnimal("Bella", 0, {{kBreedCoatColourGenotype, "aa"}});
    // The page is built over the record without a sheet or a window. The commands can be called on
    // it like this and answer through the recorded message box.
    CAnimalGenotypePage page(animal);
    struct Case {
        const char* what;
        void (CAnimalGenotypePage::*command)();
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {"Select Genotype", &CAnimalGenotypePage::OnSelectGenotype, "Select Genotype",
         "The Genetics configuration file has not been selected, or contains an error."},
        {"Configure Genetics", &CAnimalGenotypePage::OnConfigureGenetics, "Configure Genetics",
         "Configure Genetics is not available yet in this version of the program."},
    };
    for (const Case& c : cases) {
        Boxes().clear();
        (page.*c.command)();
        ASSERT_EQ(Boxes().size(), 1u) << c.what;
        EXPECT_EQ(Boxes()[0].caption, c.caption) << c.what;
        // rfind from position 0 finds the text only at the very start, so this is a test for a
        // beginning: the box may go on after the words given here.
        EXPECT_EQ(Boxes()[0].text.rfind(c.text, 0), 0u) << Boxes()[0].text;
    }
    // Neither command may touch the record when it has nothing to work with.
    EXPECT_EQ(animal->GetTextOr(kBreedCoatColourGenotype, ""), CString("aa"));
}

TEST_F(AnimalSheet, TheGenotypePageShowsAndWritesBackTheSixGenotypes)
{
    const FieldTexts genotypes = {{kBreedBreedGenotype, "bb"},       {kBreedCoatColourGenotype, "aa"},
                                  {kBreedCoatPatternGenotype, "Du"}, {kBreedEyeColourGenotype, "Ee"},
                                  {kBreedOtherGenotype, "Rr"},       {kBreedDiseaseGenotype, "n"}};
    CAnimalRecord* animal = AddAnimal("Bella", 0, genotypes);
    const LONG n = animal->m_nRecordNumber;
    std::map<int, std::string> shown;
    std::string phenotype;
    std::map<int, bool> enabled;
    // ENTRY_ADVANCED is needed because SetUp prefers the simplified sheet, and that one has no
    // Genotype page.
    EXPECT_EQ(Update(animal, ENTRY_ADVANCED,
                     [&](CAnimalRecordSheet& sheet) {
                         sheet.SetActivePage(&sheet.m_genotypePage);
                         // Lets the messages queued by the page change be handled before the
                         // controls are read; the same is done again after typing, before the
                         // phenotype is read.
                         VlPumpPendingMessages();
                         CAnimalGenotypePage& page = sheet.m_genotypePage;
                         for (int id : {41156, 41158, 41160, 41165, 41172, 41161})
                             shown[id] = GetText(&page, id).GetString();
                         for (int id : {41214, 41215, 41216, 41217, 41218, 41219})
                             enabled[id] = page.GetDlgItem(id)->IsWindowEnabled() != FALSE;
                         TypeInto(&page, 41158, "AA");
                         // Emptying the control must remove the field, which is checked below with
                         // IsFieldNotSet.
                         SetText(&page, 41161, "");
                         VlPumpPendingMessages();
                         phenotype = GetText(&page, CAnimalGenotypePage::IDC_PHENOTYPE).GetString();
                         PressOK(sheet);
                     }),
              1);
    EXPECT_EQ(shown[41156], "bb");
    EXPECT_EQ(shown[41158], "aa");
    EXPECT_EQ(shown[41160], "Du");
    EXPECT_EQ(shown[41165], "Ee");
    EXPECT_EQ(shown[41172], "Rr");
    EXPECT_EQ(shown[41161], "n");
    // Without a genetics configuration only Configure Genetics can be used, and the
    // phenotype display says why there is no phenotype.
    EXPECT_TRUE(enabled[41214]);
    // Just the first of the six buttons works without a configuration; the other five are expected
    // to be disabled.
    for (int id : {41215, 41216, 41217, 41218, 41219})
        EXPECT_FALSE(enabled[id]) << id;
    EXPECT_EQ(phenotype.rfind("Computed phenotype:\r\nThe Genetics configuration file has not been selected", 0), 0u)
        << phenotype;
    CAnimalRecord* stored = Stored(n);
    EXPECT_EQ(stored->GetTextOr(kBreedCoatColourGenotype, ""), CString("AA"));
    EXPECT_TRUE(stored->IsFieldNotSet(kBreedDiseaseGenotype));
    // A genotype the user did not touch passes through the page unchanged.
    EXPECT_EQ(stored->GetTextOr(kBreedOtherGenotype, ""), CString("Rr"));
}

TEST_F(AnimalSheet, SetToBreedDefaultTakesTheDefaultsForTheAnimalsSex)
{
    const FieldTexts anySex = {{kBreedFullName, "Dutch"},
                               {kBreedShortName, "Du"},
                               {kBreedCoatColourGenotype, "aa"},
                               {kBreedBreedGenotype, "Du Du"}};
    // For a sex-specific breed the male's genotypes are read from 466 and 474 and the female's
    // from 467. The general colour genotype is given as "ignored", so that using it by mistake
    // would show in the result.
    FieldTexts bySex = {{kBreedFullName, "Satin"},
                        {kBreedShortName, "Sa"},
                        {466, "XY"},
                        {467, "XX"},
                        {474, "B-"},
                        {kBreedCoatColourGenotype, "ignored"}};
    OpenBreeds({anySex, bySex, {{kBreedFullName, "Rex"}, {kBreedShortName, "Rx"}}});
    // The sex-specific flag is a flag field.
    {
        // OpenBreeds writes its fields as text, so the flag is set afterwards through an ordinary
        // change of the stored breed record. Without it Satin would be treated like Dutch, and its
        // general genotypes used.
        CRecord* satin = FindBreed("Satin");
        ASSERT_NE(satin, nullptr);
        g_breedDatabase->BeginChanges(0);
        CRecord* clone = g_breedDatabase->m_register.BeginRecordChange(satin->m_nRecordNumber);
        clone->SetFlagField(465, 1);
        g_breedDatabase->m_register.StoreRecord(clone);
        g_breedDatabase->CommitChanges(TRUE, nullptr);
    }
    struct Case {
        const char* what;
        const char* breed;
        LONG sex;
        const char* breedGenotype;  // 464 afterwards, null when not set
        const char* colourGenotype; // 73 afterwards
        const char* box;            // the box shown, if any
    };
    // Where defaults are looked up, both genotypes are replaced, also by nothing: the Satin female
    // gets XX and loses her old colour, since no colour is given for females. Rex has no defaults,
    // so both are removed and a box says so. In the cases where no lookup is possible (sex
    // unknown, breed not in the database, no breed) the old values stay.
    const Case cases[] = {
        {"any sex", "Dutch", 0, "Du Du", "aa", nullptr},
        {"male of a sex-specific breed", "Satin", 1, "XY", "B-", nullptr},
        {"female of a sex-specific breed", "Satin", 0, "XX", nullptr, nullptr},
        {"unknown sex of a sex-specific breed", "Satin", -1, "old", "old",
         "Genotypes for full breed desc. 'Satin' are specified separately for each sex"},
        {"no defaults", "Rex", 0, nullptr, nullptr, "No genotypes were located in the breed database"},
        {"unknown breed", "Lop", 0, "old", "old", "Cannot locate an entry in the breed database"},
        {"no breed", "", 0, "old", "old", "You need to specify the full breed desc. of this vivezud"},
    };
    for (const Case& c : cases) {
        Boxes().clear();
        // Starting from "old" in both fields tells three results apart: replaced, removed and left
        // alone.
        FieldTexts texts = {{kBreedBreedGenotype, "old"}, {kBreedCoatColourGenotype, "old"}};
        // An empty name stands for an animal whose breed field is not set at all, so no text is
        // written for it.
        if (*c.breed)
            texts.push_back({kBreedFullName, c.breed});
        CAnimalRecord* animal = AddAnimal("Kit", c.sex, texts);
        CAnimalGenotypePage page(animal);
        page.OnSetToBreedDefault();
        auto text = [&](int id) {
            return animal->IsFieldNotSet(id) ? std::string("<none>")
                                             : std::string(animal->GetTextOr(id, "").GetString());
        };
        EXPECT_EQ(text(kBreedBreedGenotype), c.breedGenotype ? c.breedGenotype : "<none>") << c.what;
        EXPECT_EQ(text(kBreedCoatColourGenotype), c.colourGenotype ? c.colourGenotype : "<none>") << c.what;
        ASSERT_EQ(Boxes().size(), c.box ? 1u : 0u) << c.what;
        if (c.box) {
            EXPECT_EQ(Boxes()[0].text.rfind(c.box, 0), 0u) << Boxes()[0].text;
        }
    }
}

TEST_F(AnimalSheet, SaveAsBreedDefaultWritesTheGenotypesIntoTheBreedRecord)
{
    // The breed begins with aa as its colour default; the table below follows that one record from
    // case to case.
    OpenBreeds({{{kBreedFullName, "Dutch"},
                 {kBreedShortName, "Du"},
                 {kBreedCoatColourGenotype, "aa"},
                 {kBreedBreedGenotype, "Du Du"}}});
    struct Case {
        const char* what;
        FieldTexts genotypes;
        int answer;
        const char* colourAfter; // the breed's default 73 afterwards
        std::size_t boxes;
    };
    // The order of the rows matters, since the breed record is not reset between them. The first
    // changes aa to AA without asking, the second asks and on No leaves that AA, the third asks
    // again and on Yes clears it.
    const Case cases[] = {
        {"genotypes given", {{kBreedCoatColourGenotype, "AA"}}, IDYES, "AA", 0},
        {"none given, kept on No", {}, IDNO, "AA", 1},
        {"none given, cleared on Yes", {}, IDYES, "", 1},
    };
    for (const Case& c : cases) {
        Boxes().clear();
        // Replaces the queue, so the answer the first case never needs does not reach the second.
        Answers() = {c.answer};
        FieldTexts texts = c.genotypes;
        texts.push_back({kBreedFullName, "Dutch"});
        CAnimalRecord* animal = AddAnimal("Kit", 0, texts);
        CAnimalGenotypePage page(animal);
        page.OnSaveAsBreedDefault();
        // Looked up again after the command, so the check reads what the register holds now.
        CRecord* dutch = FindBreed("Dutch");
        ASSERT_NE(dutch, nullptr);
        EXPECT_EQ(dutch->GetTextOr(kBreedCoatColourGenotype, ""), CString(c.colourAfter)) << c.what;
        EXPECT_EQ(Boxes().size(), c.boxes) << c.what;
    }
}

// --- The name in GUID mode.

TEST_F(AnimalSheet, AGuidNameIsTheNameTheIdentifierAndTheChecksum)
{
    GUID guid;
    // Sixteen counting bytes make the order visible. The name shows them in groups of four with
    // the last byte of a group first: 0, 1, 2, 3 comes out as 03020100 and 4, 5, 6, 7 as 07060504.
    // There are no dashes inside the 32 digits, unlike the usual way of writing a GUID.
    const BYTE bytes[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::memcpy(&guid, bytes, sizeof(guid));
    // The checksums worked out separately (CRC-32 from 0, no final inversion).
    EXPECT_EQ(MakeGuidAnimalName("Bella", guid), CString("Bella-03020100070605040b0a09080f0e0d0c-9dda7f88"));
    // An empty name keeps the dash before the identifier, so the layout of the rest is the same.
    EXPECT_EQ(MakeGuidAnimalName("", guid), CString("-03020100070605040b0a09080f0e0d0c-3dd80e07"));
}

TEST_F(AnimalSheet, InGuidModeANewAnimalsNameIsCompletedAndAnUpdateLeavesItAlone)
{
    UseAnimalNameGUIDMode = 1;
    // The typed name, 32 digits of identifier and 8 of checksum, all in lower case. The groups
    // give the parts checked below.
    const std::regex pattern("Bella-([0-9a-f]{32})-([0-9a-f]{8})");
    std::set<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        CRecord* record = NewAnimal();
        record->SetTextField(kAnimalFieldName, "Bella");
        EXPECT_EQ(Run(record, TRUE, 0, [](CAnimalRecordSheet& sheet) { PressOK(sheet); }), 1);
        const std::string name = record->GetTextOr(kAnimalFieldName, "").GetString();
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(name, parts, pattern)) << name;
        // The checksum covers everything before its own dash. For Bella the whole name has 47
        // characters; without the last 9, a dash and eight digits, 38 remain: "Bella-" and the
        // identifier.
        const std::string head = name.substr(0, name.size() - 9);
        // Eight digits and the terminating zero. The %08x keeps leading zeros, without which a
        // small checksum would not match the pattern's fixed width.
        char crc[9];
        std::snprintf(crc, sizeof(crc), "%08x", unsigned(Crc32Update(head.data(), DWORD(head.size()))));
        EXPECT_EQ(parts[2].str(), crc);
        seen.insert(parts[1].str());
        // Kept, so the second Bella is added while the first is already stored; both were typed
        // with the same name.
        FinishNew(record, true);
    }
    // A set drops duplicates, so two entries mean that two different identifiers were made.
    EXPECT_EQ(seen.size(), 2u);

    CAnimalRecord* old = AddAnimal("Old Timer", 0);
    const LONG n = old->m_nRecordNumber;
    // GUID mode is still on here. The name stays as it is because the window is opened over an
    // existing animal, not a new one.
    EXPECT_EQ(Update(old, 0, [](CAnimalRecordSheet& sheet) { PressOK(sheet); }), 1);
    EXPECT_EQ(Stored(n)->GetTextOr(kAnimalFieldName, ""), CString("Old Timer"));

    // Without the Ancestors page the name is left as typed.
    CRecord* record = NewAnimal();
    record->SetTextField(kAnimalFieldName, "Plain");
    EXPECT_EQ(Run(record, TRUE, ENTRY_NO_ANCESTORS, [](CAnimalRecordSheet& sheet) { PressOK(sheet); }), 1);
    EXPECT_EQ(record->GetTextOr(kAnimalFieldName, ""), CString("Plain"));
    FinishNew(record, false);
}

// Uses no fixture, as it needs neither a document nor the breed database.
TEST(PlatformGuid, EachIdentifierIsNewAndMarkedAsRandom)
{
    GUID a{}, b{};
    ASSERT_TRUE(VlCreateGuid(&a));
    ASSERT_TRUE(VlCreateGuid(&b));
    EXPECT_NE(std::memcmp(&a, &b, sizeof(GUID)), 0);
    for (const GUID& g : {a, b}) {
        // The top four bits of Data3 hold the version, 4 for a random GUID, and the top two bits
        // of Data4[0] the variant, binary 10. For example 0x4A1C >> 12 is 4 and 0xB3 >> 6 is 2.
        EXPECT_EQ(g.Data3 >> 12, 4);
        EXPECT_EQ(g.Data4[0] >> 6, 2);
    }
}

// --- Cancel after changes.

TEST_F(AnimalSheet, CancelAfterChangesOnEitherPageAsksAndRestoresTheAnimal)
{
    const FieldTexts texts = {{kVariety, "Blue"}, {kBreedCoatColourGenotype, "aa"}, {kTemperament, "Calm"}};
    CAnimalRecord* animal = AddAnimal("Bella", 0, texts);
    const LONG n = animal->m_nRecordNumber;
    // A control of 0 means that nothing is typed, and closed says whether the first Cancel is
    // expected to end the sheet.
    struct Case {
        const char* what;
        bool genotypePage;
        int control;
        int answer; // to the question whether to lose the changes
        bool closed;
    };
    const Case cases[] = {
        {"Breed page, confirmed", false, 41180, IDYES, true},
        {"Genotype page, confirmed", true, 41158, IDYES, true},
        {"Breed page, kept open", false, 41186, IDNO, false},
        // Filling the pages and computing the phenotype are not changes of the user's.
        {"Genotype page, nothing typed", true, 0, IDYES, true},
        {"Breed page, nothing typed, default gestation shown", false, 0, IDYES, true},
    };
    for (const Case& c : cases) {
        Boxes().clear();
        // Stored(n) is read anew for each case, and ENTRY_ADVANCED gives a sheet that has both
        // pages.
        Update(Stored(n), ENTRY_ADVANCED, [&](CAnimalRecordSheet& sheet) {
            CAnimalRecordPage* page = c.genotypePage ? static_cast<CAnimalRecordPage*>(&sheet.m_genotypePage)
                                                     : static_cast<CAnimalRecordPage*>(&sheet.m_breedPage);
            sheet.SetActivePage(page);
            VlPumpPendingMessages();
            if (c.control)
                TypeInto(page, c.control, "Changed");
            VlPumpPendingMessages();
            // Going to a page can show its advice. Clearing here, after the messages have been
            // handled, leaves only the boxes that Cancel brings up to be counted.
            Boxes().clear();
            Answers() = {c.answer};
            PressCancel(sheet);
            // After a No the sheet is still running, so a second Cancel with Yes is needed to end
            // the modal call.
            if (!c.closed) {
                Answers() = {IDYES};
                PressCancel(sheet);
            }
        });
        // Kept open by No, the sheet asks again at the second Cancel.
        ASSERT_EQ(Boxes().size(), !c.control ? 0u : c.closed ? 1u : 2u) << c.what;
        for (const Box& box : Boxes())
            EXPECT_EQ(box.text, "You are about to lose possibly extensive changes.\n\nAre you sure you want to cancel?")
                << c.what;
        // The register's animal must still have its three texts, whichever page was edited: the
        // changes were made to the clone, which is dropped.
        CAnimalRecord* stored = Stored(n);
        EXPECT_EQ(stored->GetTextOr(kVariety, ""), CString("Blue")) << c.what;
        EXPECT_EQ(stored->GetTextOr(kBreedCoatColourGenotype, ""), CString("aa")) << c.what;
        EXPECT_EQ(stored->GetTextOr(kTemperament, ""), CString("Calm")) << c.what;
    }
}

// --- Cancel, the keyboard focus, and the parents a window makes.

class AnimalEntryWindows : public AnimalSheet {
protected:
    // Runs the window the flags choose over a new animal, as Add Record does; the step acts
    // on the open window and ends it. TRUE when it ended with OK.
    int RunNew(DWORD flags, const std::function<void(CDialog&)>& step)
    {
        // The record is added before the window exists and finished after it is gone. FinishNew
        // below must run whatever the window returned, as it closes the change opened here.
        CRecord* record = NewAnimal();
        int result = 0;
        {
            std::unique_ptr<CWnd> window(record->CreateEntryWindow(TRUE, flags, "New Vivezud", nullptr, 0));
            // Cast to the common entry window and not to the sheet, because ENTRY_QUICK gives the
            // compact dialog.
            auto* entry = dynamic_cast<CRecordEntryWindow*>(window.get());
            EXPECT_NE(entry, nullptr);
            VlDialogScript script;
            script.OnDialog([&](CDialog* d) {
                step(*d);
                // A step that leaves the window open would keep RunEntry from returning. The
                // failure is noted and the window ended, so that the remaining cases can still
                // run.
                if (d->GetSafeHwnd() && d->ContinueModal()) {
                    ADD_FAILURE() << "the window stayed open";
                    d->EndDialog(IDCANCEL);
                }
            });
            result = entry ? entry->RunEntry() : 0;
            EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
        }
        FinishNew(record, result != 0);
        return result;
    }
    static void Cancel(CDialog& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); }
    // Asks whether the modal loop is to go on, which works for the compact dialog as well as for
    // the sheet.
    static bool StillOpen(CDialog& d) { return d.GetSafeHwnd() && d.ContinueModal(); }
    LONG CountAnimals() { return m_doc->m_animals.m_allocated.GetCount(); }
    // Walks the allocated numbers upwards and gives the first animal with this name, or -1. The
    // loop ends when FindNext answers with 0x100000 or more.
    LONG FindAnimal(const char* name)
    {
        CRecordRegister& reg = m_doc->m_animals;
        for (LONG n = reg.m_allocated.FindNext(0); n < 0x100000; n = reg.m_allocated.FindNext(n + 1))
            if (reg.GetRecord(n)->GetTextOr(kAnimalFieldName, "") == name)
                return n;
        return -1;
    }
    static constexpr const char* kCancelQuestion =
        "You are about to lose possibly extensive changes.\n\nAre you sure you want to cancel?";
};

// The three windows a new animal opens in, as the list commands open them.
struct WindowCase {
    const char* what;
    DWORD flags;
};
// Flags of 0 open the simplified sheet only because SetUp turned that preference on.
const WindowCase kNewAnimalWindows[] = {
    {"compact entry dialog", ENTRY_QUICK},
    {"simplified sheet", 0},
    {"advanced sheet", ENTRY_ADVANCED},
};

TEST_F(AnimalEntryWindows, CancelOnAnUntouchedWindowClosesAtOnce)
{
    for (const WindowCase& c : kNewAnimalWindows) {
        Boxes().clear();
        // Cancel is handed over as the step itself, so nothing at all happens between opening and
        // cancelling. Filling in the defaults of a new animal must therefore not count as a
        // change.
        EXPECT_EQ(RunNew(c.flags, Cancel), 0) << c.what;
        EXPECT_TRUE(Boxes().empty()) << c.what << ": " << (Boxes().empty() ? "" : Boxes()[0].text);
    }
    // The pending animals were dropped along with their windows.
    EXPECT_EQ(CountAnimals(), 0);
}

// Cancel asks the cancel question and nothing else: what was typed is neither written,
// nor checked, nor compared with the breed database.
TEST_F(AnimalEntryWindows, CancelAfterTypingOnlyAsksTheCancelQuestion)
{
    // The database holds a breed, but not the one typed below. With both update preferences on, a
    // window that compared the breed on Cancel would have something to ask about.
    OpenBreeds({{{kBreedFullName, "Satin"}, {kBreedShortName, "Sa"}}});
    UpdateBreedDatabaseDuringAnimalEntry = 1;
    UpdateBreedDatabaseListsDuringAnimalEntry = 1;
    struct Case {
        const char* what;
        DWORD flags;
        std::function<void(CDialog&)> type;
    };
    // Each row leaves behind something that OK would have to deal with: a count that cannot be
    // read as a number, an unknown breed, and a bare name.
    const Case cases[] = {
        {"a count that is no number", ENTRY_ADVANCED,
         [](CDialog& d) {
             auto& sheet = dynamic_cast<CAnimalRecordSheet&>(d);
             sheet.SetActivePage(&sheet.m_userFieldsPage);
             TypeInto(&sheet.m_userFieldsPage, CRecordUserFieldsPage::IDC_FIRST_COUNT, "12abc");
         }},
        {"a breed the breed database lacks", 0,
         [](CDialog& d) {
             auto& sheet = dynamic_cast<CAnimalRecordSheet&>(d);
             sheet.SetActivePage(&sheet.m_breedPage);
             TypeInto(&sheet.m_breedPage, 41166, "Moonbeam");
         }},
        {"a name in the compact dialog", ENTRY_QUICK,
         [](CDialog& d) { TypeInto(&d, CAnimalEntCompactDlg_Vl::IDC_NAME, "Nova"); }},
    };
    for (const Case& c : cases) {
        bool stayed = false;
        EXPECT_EQ(RunNew(c.flags,
                         [&](CDialog& d) {
                             c.type(d);
                             // Drops the boxes shown while the page was opened and typed into, so
                             // the two counted below both come from Cancel.
                             Boxes().clear();
                             // No first, to see that the window stays, then Yes to end it. The
                             // queue is set again before the second Cancel, so the answer does not
                             // depend on how many boxes the first one showed.
                             Answers() = {IDNO};
                             Cancel(d);
                             stayed = StillOpen(d);
                             Answers() = {IDYES};
                             Cancel(d);
                         }),
                  0)
            << c.what;
        EXPECT_TRUE(stayed) << c.what << ": No keeps the window open";
        // Exactly one question per Cancel; a third box would mean that the typed data was checked
        // or compared after all.
        ASSERT_EQ(Boxes().size(), 2u) << c.what << ": " << (Boxes().empty() ? "" : Boxes()[0].text);
        for (const Box& box : Boxes())
            EXPECT_EQ(box.text, kCancelQuestion) << c.what;
    }
    EXPECT_EQ(FindBreed("Moonbeam"), nullptr) << "the breed database is not written";
    EXPECT_EQ(CountAnimals(), 0);
}

TEST_F(AnimalEntryWindows, EachWindowOpensWithTheKeyboardOnTheName)
{
    for (const WindowCase& c : kNewAnimalWindows) {
        int focus = 0;
        std::string typed;
        RunNew(c.flags, [&](CDialog& d) {
            auto* sheet = dynamic_cast<CAnimalRecordSheet*>(&d);
            // In a sheet the name is on the active page, while the compact dialog holds it
            // directly. The page is taken as the window opened it: choosing one here would move
            // the focus under test.
            CWnd* page = sheet ? static_cast<CWnd*>(sheet->GetActivePage()) : &d;
            focus = vl::testing::FocusId(page);
            // Typing goes where the focus is, as the user's keys would.
            for (const char* key : {"R", "u", "f", "u", "s"})
                if (CWnd* focused = CWnd::GetFocus())
                    VlSendKey(focused, 0, key);
            // The same control number serves the compact dialog and the sheets' first page, so one
            // read covers the three windows.
            typed = GetText(page, CAnimalEntCompactDlg_Vl::IDC_NAME).GetString();
            // The typed name is a change, so Cancel will ask; Yes lets the window close.
            Answers() = {IDYES};
            Cancel(d);
        });
        EXPECT_EQ(focus, CAnimalEntCompactDlg_Vl::IDC_NAME) << c.what;
        EXPECT_EQ(typed, "Rufus") << c.what;
    }
}

// A parent made with a slot's or a selector's "*" button has the sex its place needs,
// and goes again when the window it was made for is cancelled.
TEST_F(AnimalEntryWindows, ANewParentHasItsPlacesSexAndGoesWithACancelledWindow)
{
    struct Case {
        const char* what;
        DWORD flags;
        bool confirm;
    };
    // The two cancelled cases come first and must leave the register as it was. The confirmed one
    // runs last and leaves two animals behind.
    const Case cases[] = {
        {"mother slot of the Ancestors page, sheet cancelled", 0, false},
        {"father selector of the compact dialog, dialog cancelled", ENTRY_QUICK, false},
        {"mother slot of the Ancestors page, sheet confirmed", 0, true},
    };
    for (const Case& c : cases) {
        // Counted per case, so the checks compare with the state at its start and not with an
        // empty register.
        const LONG before = CountAnimals();
        // In this table ENTRY_QUICK goes with the father selector and the sheet with the mother
        // slot, so the flag also tells which sex and name to expect.
        const bool father = (c.flags & ENTRY_QUICK) != 0;
        // Starting values that no good run ends with: -2 is neither a sex nor the -1 for an unset
        // one, and the buttons begin as enabled. If the parent's window never opened, the checks
        // below would fail.
        LONG sex = -2;
        BOOL sexButtonsEnabled = TRUE;
        DWORD made = 0x100000;
        LONG n = -1;
        VlDialogScript script;
        // Handles the first window, the new animal's own. The second handler below is for the
        // parent's window, which opens while this one is still running.
        script.OnDialog([&](CDialog* d) {
            CRecordSelectorField* selector = nullptr;
            if (auto* sheet = dynamic_cast<CAnimalRecordSheet*>(d)) {
                sheet->SetActivePage(&sheet->m_ancestorsPage);
                // Slot 1 is the mother's place.
                selector = &sheet->m_ancestorsPage.m_slots[1];
            } else {
                selector = &dynamic_cast<CAnimalEntCompactDlg_Vl&>(*d).m_father;
            }
            // Does not return until the parent's window has been run and closed by the second
            // handler. After that the selector holds the new parent's number, kept here for
            // comparison with the stored link.
            selector->AddNew();
            made = selector->m_nRecord;
            // Two answers are ready for whatever the way out asks, be it OK or Cancel.
            Answers() = {IDYES, IDYES};
            if (c.confirm) {
                auto& sheet = dynamic_cast<CAnimalRecordSheet&>(*d);
                sheet.SetActivePage(&sheet.m_generalPage);
                // The new animal gets a name of its own before OK, which also keeps it apart from
                // the parent when animals are looked up by name.
                TypeInto(&sheet.m_generalPage, 39016, "Nova");
                d->SendMessage(WM_COMMAND, IDOK, 0);
            }
            else
                Cancel(*d);
            if (StillOpen(*d)) {
                ADD_FAILURE() << c.what << ": the window stayed open; boxes: " << Boxes().size()
                              << (Boxes().empty() ? "" : " last: " + Boxes().back().text);
                d->EndDialog(IDCANCEL);
            }
        });
        script.OnDialog([&](CDialog* d) {
            auto& parent = dynamic_cast<CAnimalRecordSheet&>(*d);
            // Reads the sex from the record before anything is typed, so it is the value the place
            // gave and not a choice made in the window. A missing or unset field is noted as -1.
            const CFieldValue* value = parent.m_pRecord->PeekField(kAnimalFieldSex);
            sex = value && value->IsSet() ? LONG(value->GetValueWord()) : -1;
            CWnd* female = parent.m_generalPage.GetDlgItem(39014);
            // The sex is fixed by the slot, so the female button must be disabled; a control that
            // cannot be found also gives false here.
            sexButtonsEnabled = female && female->IsWindowEnabled();
            TypeInto(&parent.m_generalPage, 39016, father ? "Sire" : "Dam");
            parent.SendMessage(WM_COMMAND, IDOK, 0);
        });
        // Runs the whole command, including its own change and the window the flags choose. The
        // number of the new animal comes back in n, which is used below only when the entry was
        // confirmed.
        const int result = m_doc->m_animals.NewRecordBasedOn(nullptr, nullptr, 0, c.flags, nullptr, nullptr, &n);
        EXPECT_TRUE(script.Errors().empty()) << c.what << ": " << (script.Errors().empty() ? "" : script.Errors()[0]);
        EXPECT_EQ(sex, father ? 1 : 0) << c.what;
        EXPECT_FALSE(sexButtonsEnabled) << c.what << ": the place gives the sex";
        EXPECT_EQ(result, c.confirm ? 1 : 0) << c.what;
        const LONG parent = FindAnimal(father ? "Sire" : "Dam");
        if (c.confirm) {
            // Two more: the animal and the mother made from its slot.
            EXPECT_EQ(CountAnimals(), before + 2) << c.what;
            ASSERT_GE(parent, 0) << c.what;
            // The parent found by name is the record the slot was given, and the stored animal's
            // mother link leads to that same number.
            EXPECT_EQ(DWORD(parent), made);
            EXPECT_EQ(Stored(n)->PeekField(kAnimalFieldMother)->GetValueWord(), made) << c.what;
            EXPECT_EQ(Stored(parent)->PeekField(kAnimalFieldSex)->GetValueWord(), 0u) << c.what;
        } else {
            // Confirming the parent's own window is not enough to keep it: it was made inside the
            // outer change and goes when that is dropped.
            EXPECT_EQ(CountAnimals(), before) << c.what << ": the parent made for it went with it";
            EXPECT_EQ(parent, -1) << c.what;
        }
    }
}

} // namespace
