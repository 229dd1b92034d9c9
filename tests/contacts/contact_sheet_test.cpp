// The contact entry sheet: the simplified or the advanced form by the preference and the
// caller's flags; a title from the chooser, the names and the Breeder box stored; the
// breeder question on every save with the box clear; the locked name fields; the advanced
// page without field formats.
#include "contacts/contact_record.h"
#include "contacts/entry/contact_sheet.h"
#include "database/document/register_parts.h"
#include "lists/items/name_only/contact_titles.h"
#include "platform/testing/testing_dialogs.h"
#include "shell/main_database_doc.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "tests/shell/app_fixture.h"
#include "tests/support/typing.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <functional>
#include <string>
#include <vector>

namespace {

struct BoxLog {
    std::vector<std::string> texts;
    int answer = IDYES;
};

BoxLog& Log()
{
    static BoxLog log;
    return log;
}

int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    Log().texts.push_back(text ? text : "");
    return Log().answer;
}

class ContactSheet : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact,
                                  {RegisterContactKind, [] { return &GetContactFieldTable(); }, AddSampleContacts});
        m_simplified = UseSimplifiedContactEntSheet;
        m_formats = MaskFieldsEnabled;
        Log() = BoxLog();
    }
    void TearDown() override
    {
        if (m_hooked)
            SetPromptMessageBoxProc(m_previousBox);
        UseSimplifiedContactEntSheet = m_simplified;
        MaskFieldsEnabled = m_formats;
        StartedApp::TearDown();
    }
    CRecordRegister& Contacts() { return GetMainDatabaseDoc()->GetMainRegister(kRegContact); }

    // Opens the entry window of a new contact, lets act work on the open sheet and presses
    // OK; a refused OK (a question answered No) is followed by Cancel. The result.
    int RunNew(DWORD flags, const std::function<void(CContactRecordSheet&)>& act, LONG* added = nullptr)
    {
        // Start-up installs the program's own boxes: the questions are answered here from
        // then on.
        if (!m_hooked) {
            m_previousBox = SetPromptMessageBoxProc(CaptureBox);
            m_hooked = true;
        }
        CMainDatabaseDoc* doc = GetMainDatabaseDoc();
        doc->BeginChanges(++m_stamp);
        CRecord* record = Contacts().AddRecord(nullptr, nullptr, 0, nullptr);
        if (added)
            *added = record->m_nRecordNumber;
        int result = 0;
        {
            std::unique_ptr<CWnd> window(record->CreateEntryWindow(TRUE, flags, "Contact", nullptr, 0));
            auto* sheet = dynamic_cast<CContactRecordSheet*>(window.get());
            EXPECT_NE(sheet, nullptr);
            if (!sheet)
                return -1;
            VlDialogScript script;
            script.OnDialog([&](CDialog*) {
                if (act)
                    act(*sheet);
                const std::size_t asked = Log().texts.size();
                sheet->SendMessage(WM_COMMAND, IDOK, 0);
                m_stayed = sheet->GetSafeHwnd() && sheet->ContinueModal();
                (void)asked;
                if (m_stayed) {
                    // Cancel after changes asks whether to throw them away: yes.
                    m_cancelledAfter = Log().texts.size();
                    Log().answer = IDYES;
                    sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
                }
            });
            result = sheet->RunEntry();
        }
        Contacts().FinishNewRecord(record, result);
        doc->CommitChanges(result != 0, nullptr);
        return result;
    }

    static std::vector<std::string> PageCaptions(CContactRecordSheet& sheet)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            CPropertyPage* page = sheet.GetPage(i);
            const char* name = page == &sheet.m_simplifiedPage ? "833"
                               : page == &sheet.m_generalPage  ? "445"
                               : page == &sheet.m_morePage     ? "832"
                               : page == &sheet.m_notesPage    ? "446"
                               : page == &sheet.m_userFieldsPage ? "447"
                               : page == &sheet.m_adminPage    ? "444"
                                                               : "?";
            captions.push_back(name);
        }
        return captions;
    }

    std::size_t m_cancelledAfter = 0;
    bool m_stayed = false;
    bool m_hooked = false;
    int m_simplified = 0;
    int m_formats = 0;
    DWORD m_stamp = 100;
    PromptMessageBoxProc m_previousBox = nullptr;
};

TEST_F(ContactSheet, TheFormFollowsThePreferenceAndTheCallersFlags)
{
    ASSERT_TRUE(Start());
    const struct {
        int simplified;
        DWORD flags;
        std::vector<std::string> templates;
    } cases[] = {
        {1, 0, {"833", "446", "447", "444"}},
        {0, 0, {"445", "832", "446", "447", "444"}},
        {1, 0x1000000, {"445", "832", "446", "447", "444"}},
        {1, 0x4000000, {"445", "832", "446", "447", "444"}},
        {0, 0x2000000, {"833", "446", "447", "444"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        UseSimplifiedContactEntSheet = c.simplified;
        CRecord* prototype = Contacts().m_pPrototype;
        ASSERT_NE(prototype, nullptr);
        std::unique_ptr<CWnd> window(prototype->CreateEntryWindow(TRUE, c.flags, "Contact", nullptr, 0));
        auto* sheet = dynamic_cast<CContactRecordSheet*>(window.get());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(PageCaptions(*sheet), c.templates);
    }
}

// The advanced sheet: a title chosen from the list, the names typed, Breeder and Yourself
// ticked; the contact is stored with them and no question is asked.
TEST_F(ContactSheet, ATitleFromTheChooserAndTheNamesAreStored)
{
    ASSERT_TRUE(Start());
    UseSimplifiedContactEntSheet = 0;
    MaskFieldsEnabled = 0;
    int titles = 0;
    LONG added = -1;
    CWnd* yourself = nullptr;
    CString yourselfText;
    ASSERT_EQ(RunNew(0,
                     [&](CContactRecordSheet& sheet) {
                         CContactGeneralPage& page = sheet.m_generalPage;
                         titles = int(page.m_titleChooser.GetBox()->SendMessage(CB_GETCOUNT, 0, 0));
                         page.m_titleChooser.SelectName("Mrs");
                         page.SetDlgItemText(kContactForenames, "Mary");
                         page.SetDlgItemText(kContactSurname, "Smith");
                         page.CheckDlgButton(kContactIsBreeder, BST_CHECKED);
                         yourself = page.GetDlgItem(kContactIsYourself);
                         if (yourself) {
                             yourself->GetWindowText(yourselfText);
                             page.CheckDlgButton(kContactIsYourself, BST_CHECKED);
                         }
                     },
                     &added),
              1);
    EXPECT_EQ(titles, 21);
    // "Yourself?" marks the contact as the user's own: the owner's details come from it.
    ASSERT_NE(yourself, nullptr);
    EXPECT_STREQ(yourselfText, "Yourself?");
    EXPECT_EQ(Contacts().GetRecord(added)->GetIntOr(kContactFieldIsUserContact, -1), 1);
    CRecordIndex* own = Contacts().GetIndex(kOwnerContactsIndex);
    ASSERT_NE(own, nullptr);
    bool listed = false;
    for (LONG p = 0; p < own->GetCount(); ++p)
        listed = listed || LONG(own->GetAt(p)) == added;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(Log().texts.empty());
    CRecord* stored = Contacts().GetRecord(added);
    EXPECT_STREQ(stored->GetTextOr(kContactFieldTitle, "").GetString(), "Mrs");
    EXPECT_STREQ(stored->GetTextOr(kContactFieldForenames, "").GetString(), "Mary");
    EXPECT_STREQ(stored->GetTextOr(kContactFieldSurname, "").GetString(), "Smith");
    EXPECT_EQ(stored->GetIntOr(kContactFieldIsBreeder, -1), 1);
}

// With the Breeder box clear the question comes; No keeps the sheet open and stores
// A new contact typed in with the keyboard alone on the simplified sheet (the shipped
// form): the title left as it is (Tab past it and its list's button), then each field, Tab,
// the next field as the page reads, down to the address, then the Breeder box beside it
// ticked with Space. Each text lands in its own field; the roles
// beside the phone, email and country took the Tab from each, and the address was lost.
TEST_F(ContactSheet, FieldsTypedOneAfterAnotherWithTabLandInTheirFields)
{
    ASSERT_TRUE(Start());
    // What start-up shows on the way (the tip of the day) comes and goes first.
    VlPumpPendingMessages();
    UseSimplifiedContactEntSheet = 1;
    MaskFieldsEnabled = 0;
    LONG added = -1;
    int opensOn = 0;
    ASSERT_EQ(RunNew(
                  0,
                  [&](CContactRecordSheet& sheet) {
                      // The window manager makes the new window the active one.
                      VlSendWindowActivation(&sheet);
                      VlPumpPendingMessages();
                      opensOn = vl::testing::FocusId(&sheet.m_simplifiedPage);
                      vl::testing::TypeKeys(&sheet,
                                            "\t\tAnn\tHartley\tHartfield\t12\t5550101\tann\tEngland\t"
                                            "1 Mill Lane\t ");
                  },
                  &added),
              1);
    EXPECT_EQ(opensOn, kContactTitleChooser);
    CRecord* stored = Contacts().GetRecord(added);
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->GetTextOr(kContactFieldForenames, "").GetString(), "Ann");
    EXPECT_STREQ(stored->GetTextOr(kContactFieldSurname, "").GetString(), "Hartley");
    EXPECT_STREQ(stored->GetTextOr(kContactFieldPrefixes, "").GetString(), "Hartfield");
    EXPECT_STREQ(stored->GetTextOr(kContactFieldPhone, "").GetString(), "5550101");
    EXPECT_STREQ(stored->GetTextOr(kContactFieldEmail, "").GetString(), "ann");
    EXPECT_STREQ(stored->GetTextOr(kContactFieldCountry, "").GetString(), "England");
    EXPECT_STREQ(stored->GetTextOr(kContactFieldAddress, "").GetString(), "1 Mill Lane");
    EXPECT_EQ(stored->GetIntOr(kContactFieldIsBreeder, 0), 1);
    EXPECT_EQ(stored->GetIntOr(kContactFieldIsVet, 0), 0);
    EXPECT_TRUE(Log().texts.empty()) << Log().texts.front();
}

// nothing, Yes stores the contact.
TEST_F(ContactSheet, TheBreederQuestion)
{
    ASSERT_TRUE(Start());
    UseSimplifiedContactEntSheet = 1;
    const LONG before = Contacts().m_allocated.GetCount();
    Log().answer = IDNO;
    EXPECT_EQ(RunNew(0, [](CContactRecordSheet& sheet) { sheet.m_simplifiedPage.SetDlgItemText(kContactSurname, "Vet"); }),
              0);
    ASSERT_EQ(m_cancelledAfter, 1u) << "the one question, then Cancel: " << (Log().texts.empty() ? "" : Log().texts.back());
    EXPECT_EQ(Log().texts[0], std::string(ExpandedTerms(kContactBreederQuestion).GetString()));
    EXPECT_EQ(Contacts().m_allocated.GetCount(), before);
    Log() = BoxLog();
    Log().answer = IDYES;
    EXPECT_EQ(RunNew(0, [](CContactRecordSheet& sheet) { sheet.m_simplifiedPage.SetDlgItemText(kContactSurname, "Vet"); }),
              1);
    ASSERT_GE(Log().texts.size(), 1u);
    EXPECT_EQ(Log().texts[0], std::string(ExpandedTerms(kContactBreederQuestion).GetString()));
    for (std::size_t i = 1; i < Log().texts.size(); ++i)
        ADD_FAILURE() << Log().texts[i];
    EXPECT_EQ(Contacts().m_allocated.GetCount(), before + 1);
}

// Creation flag 0x1 fixes the names; without field formats the advanced page hides the
// format rows and its phone row stands level with the e-mail row.
TEST_F(ContactSheet, LockedNamesAndThePageWithoutFormats)
{
    ASSERT_TRUE(Start());
    MaskFieldsEnabled = 0;
    std::vector<BOOL> enabled;
    bool formatShown = true, phoneButtonShown = true;
    int phoneTop = -1, emailTop = -2;
    RunNew(0x1000000 | kContactLockNames, [&](CContactRecordSheet& sheet) {
        CContactGeneralPage& page = sheet.m_generalPage;
        for (int id : {kContactTitleChooser, kContactForenames, kContactSurname, kContactTitlesButton, kContactPhone})
            enabled.push_back(page.GetDlgItem(id)->IsWindowEnabled());
        formatShown = page.GetDlgItem(kContactPhoneFormat)->IsWindowVisible();
        phoneButtonShown = page.GetDlgItem(kContactPhoneFormatsButton)->IsWindowVisible();
        CRect phone, email;
        page.GetDlgItem(kContactPhone)->GetWindowRect(&phone);
        page.GetDlgItem(kContactEmail)->GetWindowRect(&email);
        phoneTop = phone.top;
        emailTop = email.top;
        page.SetDlgItemText(kContactSurname, "Locked");
        page.CheckDlgButton(kContactIsBreeder, BST_CHECKED);
    });
    EXPECT_EQ(enabled, (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE, TRUE}));
    EXPECT_FALSE(formatShown);
    EXPECT_FALSE(phoneButtonShown);
    EXPECT_EQ(phoneTop, emailTop);
}

// Each field's tip says what the field is for, in the words of the program's vocabulary:
// on the simplified page and on the advanced one.
TEST_F(ContactSheet, TheFieldsTipsSayWhatEachFieldIsFor)
{
    ASSERT_TRUE(Start());
    MaskFieldsEnabled = 0;
    const auto tip = [](CRecordPage& page, int id) {
        return std::string(page.m_hints.GetHintById(&page, id).GetString());
    };
    std::vector<std::string> simplified, advanced;
    for (int form : {0x2000000, 0x1000000}) {
        RunNew(form, [&](CContactRecordSheet& sheet) {
            if (form == 0x2000000) {
                CContactSimplifiedPage& page = sheet.m_simplifiedPage;
                for (int id : {kContactSurname, kContactIsBreeder, kContactJudgeOf, kContactPrefixNo})
                    simplified.push_back(tip(page, id));
            } else {
                CContactGeneralPage& page = sheet.m_generalPage;
                for (int id : {kContactForenames, kContactEmailAlt, kContactIsVet, kContactIsOther})
                    advanced.push_back(tip(page, id));
            }
            sheet.GetActivePage()->SetDlgItemText(kContactSurname, "Tipped");
            sheet.GetActivePage()->CheckDlgButton(kContactIsBreeder, BST_CHECKED);
        });
    }
    // The Part's words through the vocabulary in use (the started program's).
    const auto words = [](const char* text) { return std::string(ExpandedTerms(text).GetString()); };
    EXPECT_EQ(simplified,
              (std::vector<std::string>{
                  words("This field should be used for the person's ~surname~, or, if the contact record refers to "
                        "an ~organisation~, the ~organisation~ name."),
                  "If you know someone is a breeder, you should tick this box. By doing so, they will be included in "
                  "the list of contacts that is displayed when you select the breeder of a vivezud.",
                  "For a contact that is a judge, this field should be used to list those breeds the judge is "
                  "accredited for.",
                  "This should be used for any number or registration code associated with the vivezudy.",
              }));
    EXPECT_EQ(advanced,
              (std::vector<std::string>{
                  words("Enter the person's ~forenames~ or initials here. If the contact record refers to an "
                        "~organisation~, leave this empty."),
                  "This is for any 2nd or alternate email address you may have for this contact.",
                  "If you know someone is a vet, you should tick this box. By doing so, they will be included in the "
                  "list of vets that is displayed when you are entering veterinary records, vaccination records, or "
                  "when specifying the usual vet for a vivezud.",
                  "This is an unused attribute which you can choose to use for whatever you like. Note that on the "
                  "User Fields tab there are further fields for your own use.",
              }));
}

// Tabbing into one of the lists of what a contact judges, breeds, manages or belongs to
// leaves its text as it is, nothing selected: a key typed next adds to the list instead of
// replacing it. On the simplified page and on the More page alike.
TEST_F(ContactSheet, TheListsTakeTheFocusWithNothingSelected)
{
    ASSERT_TRUE(Start());
    VlPumpPendingMessages();
    MaskFieldsEnabled = 0;
    struct Seen {
        int focus = 0;
        DWORD start = 1, end = 0;
    };
    const auto tabInto = [](CPropertySheet& sheet, CWnd& page, int before, int list) {
        page.SetDlgItemText(list, "Persians\r\nSiamese");
        VlSendWindowActivation(&sheet);
        VlPumpPendingMessages();
        static_cast<CDialog&>(page).GotoDlgCtrl(page.GetDlgItem(before));
        vl::testing::TypeKeys(&sheet, "\t");
        Seen seen;
        seen.focus = vl::testing::FocusId(&page);
        page.GetDlgItem(list)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&seen.start),
                                           reinterpret_cast<LPARAM>(&seen.end));
        return seen;
    };
    Seen simplified, more;
    RunNew(0x2000000, [&](CContactRecordSheet& sheet) {
        simplified = tabInto(sheet, sheet.m_simplifiedPage, kContactIsVet, kContactJudgeOf);
        sheet.m_simplifiedPage.SetDlgItemText(kContactSurname, "Lister");
        sheet.m_simplifiedPage.CheckDlgButton(kContactIsBreeder, BST_CHECKED);
    });
    RunNew(0x1000000, [&](CContactRecordSheet& sheet) {
        sheet.m_generalPage.SetDlgItemText(kContactSurname, "Lister");
        sheet.m_generalPage.CheckDlgButton(kContactIsBreeder, BST_CHECKED);
        sheet.SetActivePage(&sheet.m_morePage);
        more = tabInto(sheet, sheet.m_morePage, kContactJudgeOf, kContactBreederOf);
    });
    EXPECT_EQ(simplified.focus, kContactJudgeOf);
    EXPECT_EQ(simplified.start, simplified.end) << "selected " << simplified.start << " to " << simplified.end;
    EXPECT_EQ(more.focus, kContactBreederOf);
    EXPECT_EQ(more.start, more.end) << "selected " << more.start << " to " << more.end;
}

} // namespace
