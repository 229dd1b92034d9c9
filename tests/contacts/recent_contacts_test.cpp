// The recent e-mail addresses and web sites: the entries' form, their order and trimming,
// the contact chooser that lists only contacts with an address, and the toolbar drop-down
// whose chosen entry is mailed through one "mailto:" address and moves to the front.
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "core/process/services.h"
#include "core/text/compact_list.h"
#include "database/document/register_parts.h"
#include "platform/files/shell.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "records/common/contact_address_select_dlg.h"
#include "shell/commands/document_commands.h"
#include "shell/main_doc_settings.h"
#include "shell/recent_contacts.h"
#include "store/indexes/record_index.h"
#include "tests/shell/app_fixture.h"

#include <string>
#include <vector>

namespace {

// URLs passed to RecordOpen, in the order of the calls. SetUp empties it, so a test sees just its
// own.
std::vector<std::string> g_opened;

// Takes the place of the opener of web addresses while a RecentContacts test runs. It keeps a copy
// of the address and returns true to report success, so a test can compare exactly what would have
// been opened.
bool RecordOpen(const char* url)
{
    g_opened.emplace_back(url);
    return true;
}

TEST(RecentContactEntries, DecodeOnlyFiveTextsStartingWithA)
{
    RecentContactEntry entry;
    ASSERT_TRUE(DecodeRecentContactEntry(EncodeRecentContactEntry("Mrs", "Ann", "Baker", "ann@example.org"), entry));
    EXPECT_EQ(entry.title, CString("Mrs"));
    EXPECT_EQ(entry.forenames, CString("Ann"));
    EXPECT_EQ(entry.surname, CString("Baker"));
    EXPECT_EQ(entry.address, CString("ann@example.org"));

    // Builds a well-formed list of any length, so that the first three refused texts can fail only
    // on the number of texts or on the first of them, not on their encoding.
    auto list = [](std::initializer_list<const char*> items) {
        CStringArray texts;
        for (const char* item : items)
            texts.Add(item);
        return EncodeStringList(texts);
    };
    const CString refused[] = {
        list({"b", "Mrs", "Ann", "Baker", "ann@example.org"}),       // another layout letter
        list({"Mrs", "Ann", "Baker", "ann@example.org"}),            // four texts
        list({"a", "Mrs", "Ann", "Baker", "ann@example.org", "x"}),  // six
        CString("a5,"),                                              // not a list
        CString(""),
    };
    for (const CString& text : refused) {
        // Something is put in the entry before each try, so that the check below proves that a
        // refusal empties it. On the first pass the title and surname still hold Mrs and Baker
        // from the decoding above.
        entry.address = "left over";
        EXPECT_FALSE(DecodeRecentContactEntry(text, entry)) << text.GetString();
        EXPECT_TRUE(entry.address.IsEmpty() && entry.title.IsEmpty() && entry.surname.IsEmpty());
    }
}

TEST(RecentContactEntries, MenuTextShowsTheNameAndAddressAsWritten)
{
    RecentContactEntry entry;
    // A single ampersand in a menu text marks the access key and is not drawn, so the name must
    // come out with two. The title and forenames are empty here and leave no stray spaces before
    // the surname.
    entry.surname = "Smith & Jones";
    entry.address = "office@smith-jones.example";
    EXPECT_EQ(RecentContactMenuText(entry), CString("Smith && Jones (office@smith-jones.example)"));
    entry.title = "Dr";
    entry.forenames = "Ann";
    entry.surname = "Baker";
    entry.address = "ann@example.org";
    EXPECT_EQ(RecentContactMenuText(entry), CString("Dr Ann Baker (ann@example.org)"));
}

// Prepares an application whose database has no contacts and whose opened addresses go to
// g_opened. SetUp does not start it: each test calls StartQuietly itself, after the services and
// the contact type have been registered.
class RecentContacts : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        InstallRecentContactServices();
        // An empty database: no sample contacts.
        SetRecordTypeRegistration(kRegContact,
                                  {RegisterContactKindWithForms, [] { return &GetContactFieldTable(); }, nullptr});
        // The opener in force before is kept so that TearDown can put it back.
        m_previousOpen = VlSetOpenUrlProc(&RecordOpen);
        g_opened.clear();
    }
    void TearDown() override
    {
        // Both hooks are undone before the base class takes the application down, in the reverse
        // order of SetUp.
        VlSetOpenUrlProc(m_previousOpen);
        SetRecentContactServices(RecentContactServices());
        StartedApp::TearDown();
    }
    // Started, with the tip of the day the start-up may show out of the way.
    BOOL StartQuietly()
    {
        if (!Start())
            return FALSE;
        VlDialogScript tip;
        // The script has to exist before the messages are pumped, because a tip would open during
        // the pumping. Its Done and Errors are not looked at, since no tip need appear.
        tip.OnDialog([](CDialog* d) { d->EndDialog(IDCANCEL); });
        VlPumpPendingMessages();
        return TRUE;
    }
    CMainDatabaseDoc* Doc() { return GetMainDatabaseDoc(); }
    CRecordRegister& Contacts() { return Doc()->GetMainRegister(kRegContact); }
    // Stores one contact in a change of its own and returns its record number. A null argument
    // leaves that field unset, which is how a test makes a contact without an e-mail address; the
    // surname must be given.
    LONG AddContact(const char* title, const char* forenames, const char* surname, const char* email,
                    const char* website = nullptr)
    {
        Doc()->BeginChanges(0);
        CRecord* r = Contacts().AddRecord(nullptr, nullptr, 0, nullptr);
        if (title)
            r->SetTextField(kContactFieldTitle, title);
        if (forenames)
            r->SetTextField(kContactFieldForenames, forenames);
        r->SetTextField(kContactFieldSurname, surname);
        if (email)
            r->SetTextField(kContactFieldEmail, email);
        if (website)
            r->SetTextField(kContactFieldWebsite, website);
        // The number is taken while the record is still in hand; the pointer is not used again
        // once ApplyRecordChange has had it.
        const LONG n = r->m_nRecordNumber;
        Contacts().ApplyRecordChange(r);
        Doc()->CommitChanges(TRUE, nullptr);
        return n;
    }
    // Gives the document's own list, not a copy, so what a test does to it is what the commands
    // then work with.
    CRecentList& RecentMail() { return Doc()->GetMainSettings()->m_recentEmailAddresses; }
    // Decodes the addresses in list order. The result of the decoding is ignored: an entry that
    // does not read gives an empty text and keeps its place, so positions here match those in the
    // list.
    std::vector<std::string> Addresses(const CRecentList& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i) {
            RecentContactEntry entry;
            DecodeRecentContactEntry(list.GetAt(i), entry);
            out.emplace_back(entry.address.GetString());
        }
        return out;
    }

    VlOpenUrlProc m_previousOpen = nullptr;
};

TEST_F(RecentContacts, TheListKeepsNineMostRecentFirstWithoutRepeats)
{
    ASSERT_TRUE(StartQuietly());
    // Ten entries go into a list that keeps nine: breeder1 drops off the end, and 10 down to 2
    // remain.
    for (int i = 1; i <= 10; ++i) {
        const std::string address = "breeder" + std::to_string(i) + "@example.org";
        Doc()->AddRecentEmailAddress("", "", "Breeder", address.c_str());
    }
    std::vector<std::string> expected;
    for (int i = 10; i >= 2; --i)
        expected.push_back("breeder" + std::to_string(i) + "@example.org");
    EXPECT_EQ(Addresses(RecentMail()), expected);
    // The same entry again moves up rather than repeating.
    Doc()->AddRecentEmailAddress("", "", "Breeder", "breeder5@example.org");
    ASSERT_EQ(RecentMail().GetCount(), 9);
    // breeder5 leaves its old place for the front, so the count stays at nine and breeder10, which
    // was first, is now second.
    EXPECT_EQ(Addresses(RecentMail()).front(), "breeder5@example.org");
    EXPECT_EQ(Addresses(RecentMail())[1], "breeder10@example.org");
}

TEST_F(RecentContacts, TheChooserListsOnlyContactsWithAnAddressAndMailsTheChosenOne)
{
    ASSERT_TRUE(StartQuietly());
    // The command object is made anew after the contacts change below, so each one is judged
    // against the database as it then stands.
    const std::unique_ptr<CCommandObject> before = MakeDocumentCommand(*Doc(), ID_RECENT_EMAIL_ADDRESSES);
    EXPECT_FALSE(before->IsEnabled()); // nobody has an e-mail address yet
    {
        // Nobody to offer: the chooser ends before it is shown.
        CContactAddressSelectDlg dlg(IDD_SEND_MAIL_MESSAGE, nullptr);
        // The chooser takes its rows from this index, which has nothing in it until a contact with
        // an e-mail address is stored.
        dlg.m_pIndex = Contacts().FindIndex("s-c-withemailaddresses-byname");
        EXPECT_EQ(dlg.DoModal(), IDABORT);
        EXPECT_EQ(dlg.GetSelectedRecord(), CContactAddressSelectDlg::kNoRecord);
    }
    const LONG ann = AddContact("Mrs", "Ann", "Baker", "ann@example.org");
    // Clark has a web site but no e-mail address, so a chooser that listed every contact would
    // show two rows instead of one.
    AddContact(nullptr, nullptr, "Clark", nullptr, "clark.example.org");
    const std::unique_ptr<CCommandObject> after = MakeDocumentCommand(*Doc(), ID_RECENT_EMAIL_ADDRESSES);
    EXPECT_TRUE(after->IsEnabled());

    CString caption;
    // Neither -1 can come from a chooser that worked, so the checks below fail if the dialog never
    // opens or is of another class.
    int rows = -1;
    LONG shown = -1;
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            d->GetWindowText(caption);
            auto* dlg = dynamic_cast<CContactAddressSelectDlg*>(d);
            ASSERT_NE(dlg, nullptr);
            // The rows and the selection are read before OK is clicked, while the list is still on
            // the screen.
            rows = dlg->m_list.GetItemCount();
            shown = dlg->GetSelectedRecord();
            vl::testing::Click(d, IDOK);
        });
        // SendMessage returns only when the command has been handled, so the whole dialog runs
        // inside this call and the script must be ready beforehand.
        Frame()->SendMessage(WM_COMMAND, ID_RECENT_EMAIL_ADDRESSES);
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
    }
    EXPECT_EQ(caption, CString("Send Mail Message"));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(shown, ann);
    // The dot of the domain is passed on as %2e, while the at sign stays as it is.
    EXPECT_EQ(g_opened, std::vector<std::string>{"mailto:ann@example%2eorg"});
    // Mailing a contact also enters it in the recent list, with the name taken from its record.
    ASSERT_EQ(RecentMail().GetCount(), 1);
    RecentContactEntry entry;
    ASSERT_TRUE(DecodeRecentContactEntry(RecentMail().GetAt(0), entry));
    EXPECT_EQ(entry.title, CString("Mrs"));
    EXPECT_EQ(entry.surname, CString("Baker"));
}

TEST_F(RecentContacts, TheChooserOffersTheContactOfTheLatestEntryWhileItIsListed)
{
    ASSERT_TRUE(StartQuietly());
    const LONG ann = AddContact(nullptr, "Ann", "Baker", "ann@example.org");
    const LONG zed = AddContact(nullptr, "Zed", "Young", "zed@example.org");
    // Opens the chooser, notes which record it has selected and cancels, so that asking does not
    // itself add an entry and alter the next answer.
    auto offered = [&] {
        LONG shown = -1;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            shown = static_cast<CContactAddressSelectDlg*>(d)->GetSelectedRecord();
            vl::testing::Click(d, IDCANCEL);
        });
        Doc()->ChooseContactToMail();
        return shown;
    };
    // Baker sorts before Young, so Ann is the first row; an offer of Zed can therefore only come
    // from the recent entry.
    EXPECT_EQ(offered(), ann); // no entry: the first row
    Doc()->AddRecentEmailAddress("", "Zed", "Young", "zed@example.org");
    EXPECT_EQ(Doc()->FindContactByName("", "Zed", "Young"), zed);
    EXPECT_EQ(offered(), zed);
    // The contact renamed: nobody in particular is offered.
    Doc()->BeginChanges(0);
    // An existing contact is changed through the record that BeginRecordChange returns, and
    // StoreRecord puts it in place. The recent entry is not touched and still says Young.
    CRecord* clone = Contacts().BeginRecordChange(zed);
    clone->SetTextField(kContactFieldSurname, "Younger");
    Contacts().StoreRecord(clone);
    Doc()->CommitChanges(TRUE, nullptr);
    // No contact bears the entry's name any more, so the lookup no longer gives zed and the
    // chooser falls back to its first row.
    EXPECT_EQ(Doc()->FindContactByName("", "Zed", "Young"), LONG(0x100000));
    EXPECT_EQ(offered(), ann);
    EXPECT_TRUE(g_opened.empty()); // Cancel mails nobody
}

TEST_F(RecentContacts, WithNoEntriesTheDropDownOpensTheChooser)
{
    ASSERT_TRUE(StartQuietly());
    AddContact(nullptr, "Ann", "Baker", "ann@example.org");
    CString caption;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        d->GetWindowText(caption);
        vl::testing::Click(d, IDCANCEL);
    });
    Frame()->SendMessage(WM_COMMAND, ID_RECENT_EMAIL_MENU);
    // Without this check a menu opened in place of the chooser would show up only as an empty
    // caption.
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(caption, CString("Send Mail Message"));
}

TEST_F(RecentContacts, ChoosingTheThirdItemMailsItAndMovesItToTheFront)
{
    ASSERT_TRUE(StartQuietly());
    AddContact(nullptr, "Ann", "Baker", "ann@example.org");
    CRecentList& recent = RecentMail();
    // The list is filled directly because AddRecentEmailAddress could not put in an entry that
    // does not read. Index 0 is the most recent, so items are added from newest to oldest.
    recent.m_items.RemoveAll();
    // Most recent first: Smith & Jones, an entry that does not read, Baker, Clark.
    recent.m_items.Add(EncodeRecentContactEntry("", "", "Smith & Jones", "office@example.org"));
    // Two texts without the leading layout letter, a form that DecodeRecentContactEntry refuses.
    CStringArray old;
    old.Add("Old");
    old.Add("old@example.org");
    recent.m_items.Add(EncodeStringList(old));
    recent.m_items.Add(EncodeRecentContactEntry("", "Ann", "Baker", "ann@example.org"));
    recent.m_items.Add(EncodeRecentContactEntry("", "", "Clark", "clark@example.org"));

    CMainFrame* frame = Frame();
    frame->ShowWindow(SW_SHOWNORMAL);
    VlPumpPendingMessages();
    // No button is pressed here, so the rectangle for the drop-down is set by hand before the
    // command is sent.
    frame->m_rectDropDown = CRect(100, 40, 140, 70);
    // The menu holds up the SendMessage below until it closes, so the keys have to come from a
    // timer that fires while it is open. With nothing selected at first, three Downs go to Smith &
    // Jones, Baker and Clark, and Return chooses Clark.
    frame->SetTimer(77, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        VlSendKeyToMenu(VK_DOWN);
        VlSendKeyToMenu(VK_DOWN);
        VlSendKeyToMenu(VK_DOWN);
        VlSendKeyToMenu(VK_RETURN);
    });
    frame->SendMessage(WM_COMMAND, ID_RECENT_EMAIL_MENU);
    // The timer repeats every 20 milliseconds, so it is stopped as soon as the menu has closed,
    // before its keys can reach anything else.
    frame->KillTimer(77);
    // The entry that does not read has no item: the third item is Clark.
    EXPECT_EQ(g_opened, std::vector<std::string>{"mailto:clark@example%2eorg"});
    // Clark goes from fourth place to first and the others keep their order. The entry that does
    // not read stays in the list, seen here as the empty text.
    EXPECT_EQ(Addresses(RecentMail()),
              (std::vector<std::string>{"clark@example.org", "office@example.org", "", "ann@example.org"}));
}

} // namespace
