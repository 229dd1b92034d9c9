// The show record sheet: its simplified and full variants by the preference and the
// caller's bits, the locked-field mask on each page, the sex radios, and a record entered
// through the full sheet's pages.
#include "animals/animal_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "health/show_wizard/show_info_dlgs.h"
#include "health/shows/entry/show_sheet.h"
#include "health/shows/show_record.h"
#include "platform/testing/testing_dialogs.h"
#include "shell/main_database_doc.h"
#include "store/registers/record_register.h"
#include "tests/shell/app_fixture.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/preferences/preferences.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture for tests that drive the real sheet. RunNew takes a new record through the sheet and
// stores or drops it; tests that only look at pages or selectors create the window from the
// register's prototype and leave the register alone.
class ShowSheet : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        // The three types get nullptr where a sample function could stand, so a test has no sample
        // records to reckon with and adds what it needs.
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegShowing, {RegisterShowRecordKindWithForms, ShowFieldTable, nullptr});
        // The preference is a global that the tests overwrite. It is kept here and put back in
        // TearDown, or the next test would start with the last value set.
        m_simplified = UseSimplifiedShowingEntSheet;
    }
    void TearDown() override
    {
        UseSimplifiedShowingEntSheet = m_simplified;
        StartedApp::TearDown();
    }
    CRecordRegister& Shows() { return GetMainDatabaseDoc()->GetMainRegister(kRegShowing); }

    // Opens the entry window of a new show record with the flags, lets act work on the open
    // sheet, then presses OK (or Cancel when act says so). The result of the entry.
    int RunNew(DWORD flags, const std::function<bool(CShowRecordSheet&)>& act,
               const std::function<void(CRecord&)>& preset = nullptr, LONG* added = nullptr)
    {
        CMainDatabaseDoc* doc = GetMainDatabaseDoc();
        // A bulk change brings no follow-up offers after the record is stored, so no question
        // comes up that the dialog script does not expect.
        doc->BeginChanges(kChangeBulk);
        CRecord* record = Shows().AddRecord(nullptr, nullptr, 0, nullptr);
        // The preset fields are filled in before the entry window is created from the record, so
        // the sheet finds them there when it opens.
        if (preset)
            preset(*record);
        // The number is handed out before the entry is finished; the caller looks the stored
        // record up by it afterwards.
        if (added)
            *added = record->m_nRecordNumber;
        int result = 0;
        {
            // The window is owned by this inner block, so the sheet made from the record is
            // destroyed before FinishNewRecord gets the record.
            std::unique_ptr<CWnd> window(record->CreateEntryWindow(TRUE, flags, "Show Record", nullptr, 0));
            auto* sheet = dynamic_cast<CShowRecordSheet*>(window.get());
            EXPECT_NE(sheet, nullptr);
            if (!sheet)
                return -1;
            VlDialogScript script;
            // RunEntry is modal and returns only when the sheet closes, so the work on the open
            // sheet has to be scripted beforehand. The references captured stay good because the
            // handler runs inside that call.
            script.OnDialog([&](CDialog*) {
                const bool ok = act ? act(*sheet) : true;
                sheet->SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
                // SendMessage returns after the command has been handled. A sheet still running
                // then has refused to close, for example because OK found a field wrong; ending it
                // here lets RunEntry return, so the test can fail instead of hanging.
                if (sheet->GetSafeHwnd() && sheet->ContinueModal())
                    sheet->EndDialog(IDCANCEL);
            });
            result = sheet->RunEntry();
        }
        Shows().FinishNewRecord(record, result);
        // The same result decides both steps: nonzero commits the change, while zero passes FALSE.
        doc->CommitChanges(result != 0, nullptr);
        return result;
    }

    // Names the pages by comparing addresses with the sheet's own members, so the order and choice
    // of pages are tested whatever their captions say. A page that is no such member gives "?" and
    // fails the comparison.
    static std::vector<std::string> Pages(CShowRecordSheet& sheet)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            CPropertyPage* page = sheet.GetPage(i);
            captions.push_back(page == &sheet.m_generalPage          ? "General"
                                   : page == &sheet.m_entryPage      ? "Entry"
                                   : page == &sheet.m_showPage       ? "Show"
                                   : page == &sheet.m_classPage      ? "Class"
                                   : page == &sheet.m_resultsPage    ? "Results"
                                   : page == &sheet.m_notesPage      ? "Notes"
                                   : page == &sheet.m_userFieldsPage ? "User Fields"
                                   : page == &sheet.m_adminPage      ? "Admin"
                                                                     : "?");
        }
        return captions;
    }
    // The page's window must exist, so the page has to be active or have been active before. A
    // missing control is reported as a failure by its id and then counts as disabled, without a
    // null pointer being used.
    static bool Enabled(CWnd& page, int id)
    {
        CWnd* control = page.GetDlgItem(id);
        EXPECT_NE(control, nullptr) << id;
        return control && control->IsWindowEnabled();
    }

    int m_simplified = 1;
};

TEST_F(ShowSheet, TheVariantFollowsThePreferenceAndTheCallersBits)
{
    ASSERT_TRUE(Start());
    using V = std::vector<std::string>;
    const V simplified = {"General", "Results", "Notes", "User Fields", "Admin"};
    const V full = {"Entry", "Show", "Class", "Results", "Notes", "User Fields", "Admin"};
    // With no flags the preference decides. The bits 0x1000000 and 0x4000000 each bring the full
    // sheet although the preference is 1, and 0x2000000 brings the simplified one although it is
    // 0. The last row shows that the lock mask alone does not change the variant.
    const struct {
        int preference;
        DWORD flags;
        V pages;
    } cases[] = {
        {1, 0, simplified},         {0, 0, full},
        {1, 0x1000000, full},       {1, 0x4000000, full},
        {0, 0x2000000, simplified}, {1, kShowLockShowAndClass, simplified},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Set before the window is created, since the pages are read straight from the new object,
        // without running the sheet.
        UseSimplifiedShowingEntSheet = c.preference;
        std::unique_ptr<CWnd> window(Shows().m_pPrototype->CreateEntryWindow(TRUE, c.flags, "Show", nullptr, 0));
        auto* sheet = dynamic_cast<CShowRecordSheet*>(window.get());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(Pages(*sheet), c.pages);
    }
}

// Every contact field of the show pages and of the Show Info and Class Info dialogs is
// chosen through the selector class that the contact record type names for its links.
TEST_F(ShowSheet, TheContactFieldsUseTheContactTypesSelector)
{
    ASSERT_TRUE(Start());
    // The expected class is read from the contact field table, so the test still holds if the
    // contact type names another selector class.
    const CRuntimeClass* contactSelector = GetContactFieldTable().m_pRecordSelectorClass;
    ASSERT_NE(contactSelector, nullptr);
    // The bit 0x1000000 asks for the full sheet. The General page is a member of the sheet in that
    // variant too, although it is not among its pages, so one sheet gives access to the selectors
    // of both variants.
    std::unique_ptr<CWnd> window(Shows().m_pPrototype->CreateEntryWindow(TRUE, 0x1000000, "Show", nullptr, 0));
    auto* sheet = dynamic_cast<CShowRecordSheet*>(window.get());
    ASSERT_NE(sheet, nullptr);
    CRecordRegister* contacts = &GetMainDatabaseDoc()->GetMainRegister(kRegContact);
    // The two dialogs are only constructed, not shown; their selectors must have the right class
    // from then on.
    CShowInfoDlg showInfo(nullptr, contacts);
    CClassInfoDlg classInfo(nullptr, contacts);
    const struct {
        const char* where;
        CRecordSelectorField& selector;
    } cases[] = {
        {"General judge", sheet->m_generalPage.m_judge},
        {"General BIS judge", sheet->m_generalPage.m_bisJudge},
        {"Show manager", sheet->m_showPage.m_showManager},
        {"Show organising body", sheet->m_showPage.m_organisingBody},
        {"Show BIS judge", sheet->m_showPage.m_bisJudge},
        {"Class judge", sheet->m_classPage.m_judge},
        {"Show Info manager", showInfo.m_manager},
        {"Show Info organising body", showInfo.m_organisingBody},
        {"Show Info BIS judge", showInfo.m_bisJudge},
        {"Class Info judge", classInfo.m_judge},
    };
    // IsKindOf also accepts classes derived from the contact selector.
    for (const auto& c : cases)
        EXPECT_TRUE(c.selector.IsKindOf(contactSelector)) << c.where;
    // The counter-check: a selector for another record type must fail the same test, which shows
    // that the checks above can tell them apart.
    EXPECT_FALSE(sheet->m_generalPage.m_animal.IsKindOf(contactSelector)) << "the animal has its own";
}

// The mask 0xFFFFF on the full sheet: every show and class field locked but the kind and
// the status; the animal free.
TEST_F(ShowSheet, TheFullSheetLockedToAShowAndClass)
{
    ASSERT_TRUE(Start());
    // Filled while the sheet is open and compared after it has closed, so a failed expectation
    // cannot leave the modal loop early.
    std::vector<bool> show, cls, entry;
    bool selectorsLocked = false, animalFree = false;
    RunNew(0x1000000 | kShowLockShowAndClass, [&](CShowRecordSheet& sheet) {
        // A property page gets its window when it is first activated, and GetDlgItem finds no
        // controls before that; each page is therefore made active before it is asked.
        sheet.SetActivePage(&sheet.m_showPage);
        CShowRecordShowPage& s = sheet.m_showPage;
        for (int id :
             {IDC_SHOW_NAME, IDC_SHOW_DATE, IDC_SHOW_LOCATION, IDC_SHOW_CLOSING_DATE, IDC_SHOW_KIND, IDC_SHOW_STATUS})
            show.push_back(Enabled(s, id));
        // The record selectors are asked for their own enabled state, not looked up by control id
        // like the plain fields.
        selectorsLocked = !s.m_showManager.m_bEnabled && !s.m_organisingBody.m_bEnabled && !s.m_bisJudge.m_bEnabled;
        sheet.SetActivePage(&sheet.m_classPage);
        CShowRecordClassPage& c = sheet.m_classPage;
        for (int id :
             std::initializer_list<int>{IDC_SHOW_CLASS_NAME, IDC_SHOW_CLASS_NUMBER, IDC_SHOW_NUMBER_ENTERED,
                                        IDC_SHOW_NUMBER_SHOWN, IDC_SHOW_SPONSOR, IDC_SHOW_SEX, IDC_SHOW_SEX + 1,
                                        IDC_SHOW_SEX + 2, IDC_SHOW_TYPE, IDC_SHOW_CLASS_TYPES})
            cls.push_back(Enabled(c, id));
        // Joined to the result from the Show page, so one flag stands for all four contact
        // selectors.
        selectorsLocked = selectorsLocked && !c.m_judge.m_bEnabled;
        sheet.SetActivePage(&sheet.m_entryPage);
        animalFree = sheet.m_entryPage.m_animal.m_bEnabled != FALSE;
        for (int id : {IDC_SHOW_ENTRY_FEE, IDC_SHOW_ENTERED_ON, IDC_SHOW_CATALOGUE_NUMBER})
            entry.push_back(Enabled(sheet.m_entryPage, id));
        // Returning false presses Cancel, so the record, which has no animal or show name, does
        // not have to pass the checks on OK.
        return false;
    });
    // In the order of the ids above: name, date, location and closing date are locked, kind and
    // status stay free.
    EXPECT_EQ(show, (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_EQ(cls, std::vector<bool>(10, false));
    EXPECT_EQ(entry, std::vector<bool>(3, true));
    EXPECT_TRUE(selectorsLocked);
    EXPECT_TRUE(animalFree);
}

// Single bits lock single fields; the simplified page takes them too.
TEST_F(ShowSheet, SingleBitsOnTheSimplifiedPage)
{
    ASSERT_TRUE(Start());
    UseSimplifiedShowingEntSheet = 1;
    // Each row gives the locks and the state expected of every field, so a bit that locks too much
    // fails as well. For instance, the show name and class number bits turn off only the first and
    // fourth entries and leave both judges and the animal free.
    const struct {
        DWORD bits;
        std::vector<bool> enabled; // name, date, class, class no., sex, type, kind, status
        bool judge, bisJudge, animal;
    } cases[] = {
        {0, {true, true, true, true, true, true, true, true}, true, true, true},
        {kShowLockShowAndClass, {false, false, false, false, false, false, true, true}, false, false, true},
        {kShowLockShowName | kShowLockClassNumber,
         {false, true, true, false, true, true, true, true},
         true,
         true,
         true},
        {kShowLockSex | kShowLockJudge | kShowLockAnimal,
         {true, true, true, true, false, true, true, true},
         false,
         true,
         false},
        {kShowLockType | kShowLockBISJudge, {true, true, true, true, true, false, true, true}, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        std::vector<bool> enabled;
        bool judge = false, bisJudge = false, animal = false;
        RunNew(c.bits, [&](CShowRecordSheet& sheet) {
            CShowRecordGeneralPage& g = sheet.m_generalPage;
            // The ids must stay in the order of the enabled column in the table, because the two
            // lists are compared place by place.
            for (int id : {IDC_SHOW_NAME, IDC_SHOW_DATE, IDC_SHOW_CLASS_NAME, IDC_SHOW_CLASS_NUMBER, IDC_SHOW_SEX,
                           IDC_SHOW_TYPE, IDC_SHOW_KIND, IDC_SHOW_STATUS})
                enabled.push_back(Enabled(g, id));
            judge = g.m_judge.m_bEnabled != FALSE;
            bisJudge = g.m_bisJudge.m_bEnabled != FALSE;
            animal = g.m_animal.m_bEnabled != FALSE;
            return false;
        });
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(judge, c.judge);
        EXPECT_EQ(bisJudge, c.bisJudge);
        EXPECT_EQ(animal, c.animal);
    }
}

// A record without a sex shows "Both"; the first button stores No (females).
TEST_F(ShowSheet, TheSexRadiosAndTheFieldsAreStored)
{
    ASSERT_TRUE(Start());
    UseSimplifiedShowingEntSheet = 1;
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    // The animal is stored in a change of its own, committed before RunNew begins the next one, so
    // the show record can link to an animal already in the register.
    doc->BeginChanges(kChangeBulk);
    CRecord* animal = doc->GetMainRegister(kRegAnimal).AddRecord(nullptr, nullptr, 0, nullptr);
    animal->SetTextField(kAnimalFieldName, "Bramble");
    const LONG animalNumber = animal->m_nRecordNumber;
    doc->GetMainRegister(kRegAnimal).ApplyRecordChange(animal);
    doc->CommitChanges(TRUE, nullptr);

    // Both start with the opposite of what is expected, so the test fails if the callback never
    // runs.
    UINT both = 0, first = 1;
    LONG added = -1;
    const int result = RunNew(
        0,
        [&](CShowRecordSheet& sheet) {
            CShowRecordGeneralPage& g = sheet.m_generalPage;
            // The radios are read before any is pressed; they show how a record without a sex is
            // presented.
            first = g.IsDlgButtonChecked(IDC_SHOW_SEX);
            both = g.IsDlgButtonChecked(IDC_SHOW_SEX + 2);
            // Checks the first of the three radios and clears the others, as a click would.
            g.CheckRadioButton(IDC_SHOW_SEX, IDC_SHOW_SEX + 2, IDC_SHOW_SEX);
            // The spaces are there to be trimmed: the stored name must be "Spring Show".
            g.SetDlgItemText(IDC_SHOW_NAME, "  Spring Show ");
            // Day and month are both at most 12, so the text is a valid date in either order; the
            // test asks only that a date was stored.
            g.SetDlgItemText(IDC_SHOW_DATE, "04/05/2024");
            g.SetDlgItemText(IDC_SHOW_CLASS_NAME, "Open");
            g.SetDlgItemText(IDC_SHOW_CLASS_NUMBER, "12");
            return true;
        },
        [&](CRecord& r) { r.SetLink(kShowFieldAnimal, DWORD(animalNumber)); }, &added);
    EXPECT_EQ(both, UINT(BST_CHECKED));
    EXPECT_EQ(first, UINT(BST_UNCHECKED));
    // If OK was refused, the last message box shown is printed with the failure and tells why.
    ASSERT_EQ(result, 1) << (boxes.empty() ? "" : boxes.back());
    const CRecord* stored = Shows().GetRecord(added);
    ASSERT_NE(stored, nullptr);
    // The first button stores 0, which could be confused with a field left empty. The field must
    // count as set, and the default of -1 must not come back.
    EXPECT_FALSE(stored->IsFieldNotSet(kShowFieldSex));
    EXPECT_EQ(stored->GetIntOr(kShowFieldSex, -1), 0);
    EXPECT_EQ(stored->GetTextOr(kShowFieldShowName, ""), "Spring Show");
    EXPECT_EQ(stored->GetTextOr(kShowFieldClassName, ""), "Open");
    EXPECT_EQ(stored->GetTextOr(kShowFieldClassNumber, ""), "12");
    EXPECT_TRUE(stored->GetDateOr(kShowFieldShowDate, DateValue()).IsGiven());
}

// The General page's button tells where the other fields are, in the program's own name.
TEST_F(ShowSheet, WantMoreFields)
{
    ASSERT_TRUE(Start());
    const std::string text = ShowMoreFieldsText().GetString();
    // The placeholder for the program's name must have been replaced in the finished text.
    EXPECT_EQ(text.find("~AppName~"), std::string::npos);
    EXPECT_NE(text.find("However, Vellory supports many other fields in its Show Records"), std::string::npos);
    UseSimplifiedShowingEntSheet = 1;
    // The window comes from the prototype, so no record is added and no change has to be begun or
    // committed.
    std::unique_ptr<CWnd> window(Shows().m_pPrototype->CreateEntryWindow(TRUE, 0, "Show", nullptr, 0));
    auto* sheet = dynamic_cast<CShowRecordSheet*>(window.get());
    ASSERT_NE(sheet, nullptr);
    std::string shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        // The click opens a message box inside this call, and SendMessage returns only when a
        // handler below has closed it. The Cancel on the next line therefore reaches a sheet with
        // nothing open above it.
        sheet->m_generalPage.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SHOW_MORE_FIELDS, BN_CLICKED), 0);
        sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    // The first run's tip of the day may come up while the sheet is open: passed by.
    for (int i = 0; i < 2; ++i)
        script.OnDialog([&](CDialog* d) {
            // Only a message box sets the text; another dialog, such as the tip, is closed and
            // leaves it as it was. The box may thus come first or second.
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d))
                shown = box->m_strText.GetString();
            d->EndDialog(IDOK);
        });
    sheet->RunEntry();
    EXPECT_EQ(shown, text);
}

} // namespace
