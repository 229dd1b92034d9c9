// Contact maintenance over a started main database: the cattery names a commit brings, the
// offers to make their contact the breeder or owner of the animals named with them (which
// names match, how the answers to each question and to all of them act, what a bulk change
// asks), the duplicate cattery name check and the contact link selector.
#include "animals/animal_record.h"
#include "contacts/contact_link.h"
#include "contacts/contact_prefixes.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "records/common/select_record_dlg.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/register_set.h"
#include "tests/shell/app_fixture.h"
#include "ui/messages/message_box_buttons.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr DWORD kNone = 0x100000;

struct Asked {
    std::string text;
    bool toAll; // Yes, Yes to all, No, No to all
};

std::vector<Asked> g_asked;
std::deque<int> g_answers;

int AnswerBox(const char* text, const char*, UINT style, UINT, UINT extended, UINT, const char*)
{
    const bool plainYesNo = (style & 0xF) == MB_YESNO;
    g_asked.push_back({text ? text : "", !plainYesNo && extended != 0});
    if (!g_answers.empty()) {
        const int answer = g_answers.front();
        g_answers.pop_front();
        return answer;
    }
    return plainYesNo ? IDNO : IDNOTOALL;
}

class ContactMaintenance : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        ASSERT_TRUE(Start());
        // What the start-up posted (the tip of the day) runs before the questions are ours.
        VlPumpPendingMessages(10000);
        m_oldProc = SetPromptMessageBoxProc(AnswerBox);
        g_asked.clear();
        g_answers.clear();
        m_doc = GetMainDatabaseDoc();
        ASSERT_NE(m_doc, nullptr);
        ASSERT_NE(Handler(), nullptr);
        ASSERT_NE(Animals().GetIndex("s-a-all-byname"), nullptr);
        ASSERT_NE(Animals().GetIndex("s-a-all-byrighttoleftname"), nullptr);
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_oldProc);
        StartedApp::TearDown();
    }

    CRecordRegister& Animals() { return m_doc->GetMainRegister(kRegAnimal); }
    CRecordRegister& Contacts() { return m_doc->GetMainRegister(kRegContact); }
    CContactEditHandler* Handler() { return dynamic_cast<CContactEditHandler*>(Contacts().m_pEditHandler); }

    LONG AddContact(const char* forenames, const char* surname, const char* prefixes,
                    DWORD kind = kChangeInteractive)
    {
        m_doc->BeginChanges(kind);
        CRecord* r = Contacts().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kContactFieldForenames, forenames);
        r->SetTextField(kContactFieldSurname, surname);
        if (prefixes)
            r->SetTextField(kContactFieldPrefixes, prefixes);
        const LONG n = r->m_nRecordNumber;
        Contacts().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    void ChangePrefixes(LONG contact, const char* prefixes)
    {
        m_doc->BeginChanges(kChangeInteractive);
        CRecord* clone = Contacts().BeginRecordChange(contact);
        clone->SetTextField(kContactFieldPrefixes, prefixes);
        Contacts().StoreRecord(clone);
        m_doc->CommitChanges(TRUE, nullptr);
    }
    // Animals are added in bulk, as an import would: they bring no offers of their own.
    LONG AddAnimal(const char* name, DWORD breeder = kNone, DWORD owner = kNone)
    {
        m_doc->BeginChanges(kChangeBulk);
        CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, 0);
        if (breeder != kNone)
            r->SetLink(kAnimalFieldBreeder, breeder);
        if (owner != kNone)
            r->SetLink(kAnimalFieldOwner, owner);
        const LONG n = r->m_nRecordNumber;
        Animals().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    DWORD Link(LONG animal, int field)
    {
        CFieldRef ref;
        const CFieldValue* value = Animals().GetRecordField(ref, animal, field, VariantCurrent);
        return value && value->IsSet() ? value->GetValueWord() : kNone;
    }
    std::vector<std::string> Pending()
    {
        std::vector<std::string> out;
        for (int i = 0; i < Handler()->GetPendingNames().GetSize(); ++i)
            out.emplace_back(Handler()->GetPendingNames()[i].GetString());
        return out;
    }

    CMainDatabaseDoc* m_doc = nullptr;
    PromptMessageBoxProc m_oldProc = nullptr;
};

std::string BreederQuestion(int count, const char* name, const char* contact)
{
    return "Do you want to automatically set the breeder of all vivezuds (" + std::to_string(count) +
        ") that currently have no breeder set up, but whose name starts with the vivezudy name '" + name +
        "', to be " + contact + "?";
}

std::string OwnerQuestion(int count, const char* name, const char* contact)
{
    return "Do you want to automatically set the owner of all vivezuds (" + std::to_string(count) +
        ") that currently have no owner set up, but whose name uses the vivezudy name '" + name +
        "' as an affix, to be " + contact + "?";
}

// The names a commit brings: of a changed contact those its field did not hold (without
// regard to case), of a new one all of them, in the order written.
TEST_F(ContactMaintenance, TheCatteryNamesACommitBrings)
{
    const LONG sunny = AddContact("Ann", "Hale", "Sunny");
    const struct {
        const char* before; // null: a new contact
        const char* after;
        std::vector<std::string> pending;
    } cases[] = {
        {nullptr, "Sunny, Moon (Hill, Vale)", {"Sunny", "Moon (Hill, Vale)"}},
        {nullptr, " , ,", {}},
        {"Sunny", "sunny, Moon", {"Moon"}},
        {"Sunny, Moon", "Moon, Sunny", {}},
        {"Sunny", "", {}},
        {"", "Vale,  Hill ", {"Vale", "Hill"}},
        {"Moon (Hill, Vale)", "Moon (Hill), Vale", {"Moon (Hill)", "Vale"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        if (c.before) {
            m_doc->BeginChanges(kChangeBulk);
            CRecord* set = Contacts().BeginRecordChange(sunny);
            set->SetTextField(kContactFieldPrefixes, c.before);
            Contacts().StoreRecord(set);
            m_doc->CommitChanges(TRUE, nullptr);
        }
        m_doc->BeginChanges(kChangeInteractive);
        if (c.before) {
            CRecord* clone = Contacts().BeginRecordChange(sunny);
            clone->SetTextField(kContactFieldPrefixes, c.after);
            Contacts().StoreRecord(clone);
        } else {
            CRecord* r = Contacts().AddRecord(nullptr, nullptr, 0, nullptr);
            r->SetTextField(kContactFieldSurname, "New");
            r->SetTextField(kContactFieldPrefixes, c.after);
            Contacts().ApplyRecordChange(r);
        }
        Handler()->CollectNewCatteryNames(Contacts().m_addedRecords, Contacts().m_changedRecords);
        EXPECT_EQ(Pending(), c.pending);
        // Rolled back, and the next commit starts with nothing noted.
        m_doc->CommitChanges(FALSE, nullptr);
        m_doc->BeginChanges(kChangeInteractive);
        m_doc->CommitChanges(TRUE, nullptr);
        EXPECT_TRUE(Pending().empty());
    }
}

// Which animals each phase finds for the cattery name Sunny, and what Yes to both
// questions sets.
TEST_F(ContactMaintenance, ABreederAndAnOwnerFromTheCatteryNameInTheirNames)
{
    const LONG other = AddContact("Bo", "Other", nullptr);
    struct Case {
        const char* name;
        DWORD breeder, owner; // set before
        bool breederSet, ownerSet;
    };
    const Case cases[] = {
        {"Sunny's Fred", kNone, kNone, true, false},
        {"SUNNY Fred", kNone, kNone, true, false},
        {"Sunnyside Fred", kNone, kNone, false, false},
        {"Sunny", kNone, kNone, false, false},
        {"Fred of Sunny", kNone, kNone, false, true},
        {"Fred von sunny", kNone, kNone, false, true},
        {"Fred of Sunnyside", kNone, kNone, false, false},
        {"Fred ofSunny", kNone, kNone, false, false},
        {"Sunny Fred of Sunny", kNone, kNone, true, true},
        {"Sunny Bo", DWORD(other), kNone, false, false},
        {"Bo of Sunny", kNone, DWORD(other), false, false},
    };
    std::vector<LONG> animals;
    for (const Case& c : cases)
        animals.push_back(AddAnimal(c.name, c.breeder, c.owner));
    g_answers = {IDYES, IDYES};
    const LONG sunny = AddContact("Ann", "Hale", "Sunny");
    ASSERT_EQ(g_asked.size(), 2u);
    EXPECT_EQ(g_asked[0].text, BreederQuestion(3, "Sunny", "Ann Hale"));
    EXPECT_EQ(g_asked[1].text, OwnerQuestion(3, "Sunny", "Ann Hale"));
    EXPECT_FALSE(g_asked[0].toAll) << "one name: plain Yes/No questions";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const DWORD breeder = cases[i].breederSet ? DWORD(sunny) : cases[i].breeder;
        const DWORD owner = cases[i].ownerSet ? DWORD(sunny) : cases[i].owner;
        EXPECT_EQ(Link(animals[i], kAnimalFieldBreeder), breeder);
        EXPECT_EQ(Link(animals[i], kAnimalFieldOwner), owner);
    }
    // The animals' changes were committed with the contact: nothing is left open.
    EXPECT_FALSE(m_doc->m_bInChanges);
    EXPECT_EQ(Animals().m_editedRecords.GetCount(), 0);

    // Asked again for a name the contact gains later, and answered No: nothing changes.
    const LONG vale = AddAnimal("Vale Tom");
    g_asked.clear();
    g_answers = {IDNO};
    ChangePrefixes(sunny, "sunny, Vale");
    ASSERT_EQ(g_asked.size(), 1u) << "no owner is named with Vale";
    EXPECT_EQ(g_asked[0].text, BreederQuestion(1, "Vale", "Ann Hale"));
    EXPECT_EQ(Link(vale, kAnimalFieldBreeder), kNone);
}

// Several names: every question but the last offers Yes to all and No to all, which act
// for the rest of their phase only; the owner phase asks afresh.
TEST_F(ContactMaintenance, YesToAllAndNoToAllLastForOnePhase)
{
    struct Case {
        const char* label;
        std::vector<int> answers;
        std::vector<std::string> asked; // B: breeder, O: owner, with the name
        std::vector<bool> breederSet, ownerSet; // Alpha, Beta, Gamma
    };
    const Case cases[] = {
        {"no to all, then no and yes to all", {IDNOTOALL, IDNO, IDYESTOALL}, {"B Alpha", "O Alpha", "O Beta"},
         {false, false, false}, {false, true, true}},
        {"yes to all, then yes, no, no", {IDYESTOALL, IDYES, IDNO, IDNO}, {"B Alpha", "O Alpha", "O Beta", "O Gamma"},
         {true, true, true}, {true, false, false}},
        {"no, no, yes, then no to all", {IDNO, IDNO, IDYES, IDNOTOALL},
         {"B Alpha", "B Beta", "B Gamma", "O Alpha"}, {false, false, true}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::map<std::string, std::pair<LONG, LONG>> animals;
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            animals[name] = {AddAnimal((std::string(name) + " Rex").c_str()),
                             AddAnimal((std::string("Rex of ") + name).c_str())};
        g_asked.clear();
        g_answers = std::deque<int>(c.answers.begin(), c.answers.end());
        const LONG contact = AddContact("Cy", "Dunn", "Alpha, Beta, Gamma");
        std::vector<std::string> asked;
        for (const Asked& a : g_asked) {
            const bool breeder = a.text.find("breeder") != std::string::npos;
            for (const char* name : {"Alpha", "Beta", "Gamma"})
                if (a.text.find("'" + std::string(name) + "'") != std::string::npos)
                    asked.push_back(std::string(breeder ? "B " : "O ") + name);
            // The last name's question is a plain Yes/No one.
            EXPECT_EQ(a.toAll, a.text.find("'Gamma'") == std::string::npos) << a.text;
        }
        EXPECT_EQ(asked, c.asked);
        int i = 0;
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(Link(animals[name].first, kAnimalFieldBreeder), c.breederSet[i] ? DWORD(contact) : kNone);
            EXPECT_EQ(Link(animals[name].second, kAnimalFieldOwner), c.ownerSet[i] ? DWORD(contact) : kNone);
            ++i;
        }
        // Clean slate for the next case: the animals named again.
        m_doc->BeginChanges(kChangeBulk);
        for (auto& [name, pair] : animals)
            for (LONG n : {pair.first, pair.second}) {
                CRecord* clone = Animals().BeginRecordChange(n);
                clone->SetTextField(kAnimalFieldName, "Used");
                Animals().StoreRecord(clone);
            }
        m_doc->CommitChanges(TRUE, nullptr);
    }
}

// The same name twice in a commit: once its animals have their breeder, the second entry
// finds none and asks nothing; answered No, the second entry asks again.
TEST_F(ContactMaintenance, ANameTwiceInOneCommit)
{
    const struct {
        int firstAnswer;
        std::size_t breederQuestions;
    } cases[] = {{IDYES, 1}, {IDNO, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstAnswer);
        const LONG fred = AddAnimal("Zarno Fred");
        g_asked.clear();
        g_answers = {c.firstAnswer, IDNO};
        const LONG contact = AddContact("Ed", "Marsh", "Zarno, zarno");
        std::size_t breederQuestions = 0;
        for (const Asked& a : g_asked)
            breederQuestions += a.text.find("breeder") != std::string::npos;
        EXPECT_EQ(breederQuestions, c.breederQuestions);
        EXPECT_EQ(Link(fred, kAnimalFieldBreeder), c.firstAnswer == IDYES ? DWORD(contact) : kNone);
    }
}

// Bulk changes (imports, sample data, wizards) ask nothing and change no animal; a later
// interactive commit that changes something else of the contact asks nothing either.
TEST_F(ContactMaintenance, BulkChangesAskNothing)
{
    const LONG fred = AddAnimal("Zarno Fred");
    const LONG tom = AddAnimal("Tom of Zarno");
    const LONG contact = AddContact("Ed", "Marsh", "Zarno", kChangeBulk);
    EXPECT_TRUE(g_asked.empty());
    EXPECT_TRUE(Pending().empty());
    m_doc->BeginChanges(kChangeInteractive);
    CRecord* clone = Contacts().BeginRecordChange(contact);
    clone->SetTextField(kContactFieldForenames, "Edward");
    Contacts().StoreRecord(clone);
    m_doc->CommitChanges(TRUE, nullptr);
    EXPECT_TRUE(g_asked.empty());
    EXPECT_EQ(Link(fred, kAnimalFieldBreeder), kNone);
    EXPECT_EQ(Link(tom, kAnimalFieldOwner), kNone);
}

// A per cent sign or a tilde in a name is shown as written.
TEST_F(ContactMaintenance, NamesAreShownAsWritten)
{
    AddAnimal("100%s Fred");
    AddAnimal("Tom of ~Animal~");
    g_answers = {IDNO, IDNO, IDNO, IDNO};
    AddContact("Al %d", "Pe%sry", "100%s, ~Animal~");
    ASSERT_EQ(g_asked.size(), 2u);
    EXPECT_EQ(g_asked[0].text, BreederQuestion(1, "100%s", "Al %d Pe%sry"));
    EXPECT_EQ(g_asked[1].text, OwnerQuestion(1, "~Animal~", "Al %d Pe%sry"));
}

TEST_F(ContactMaintenance, DuplicateCatteryNamesAreFoundAndReported)
{
    const LONG first = AddContact("Ann", "Hale", "Sunny", kChangeBulk);
    const LONG second = AddContact("Bo", "Lund", "sunny, Moon", kChangeBulk);
    AddContact("Cy", "Dunn", "Moon (Hill, Vale), Moon", kChangeBulk);
    AddContact("Di", "Reed", "Vale, Vale", kChangeBulk);
    AddContact("Ed", "Marsh", nullptr, kChangeBulk);
    // The later of two contacts is found by the name.
    EXPECT_EQ(Handler()->FindContactByPrefix("SUNNY"), DWORD(second));
    EXPECT_NE(Handler()->FindContactByPrefix("Sunny"), DWORD(first));

    RecordCheckList checks;
    Handler()->ListChecks(checks);
    ASSERT_EQ(checks.flags, std::vector<DWORD>{0x10});
    EXPECT_STREQ(checks.labels[0].GetString(), "Detect duplicate vivezudy names in contact records");

    CStringArray problems;
    EXPECT_TRUE(Handler()->RunCheck(nullptr, 0x10, problems));
    std::vector<std::string> lines;
    for (int i = 0; i < problems.GetSize(); ++i)
        lines.emplace_back(problems[i].GetString());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "E'Bo Lund' and 'Ann Hale' both have the same vivezudy name 'sunny'",
                         "E'Cy Dunn' and 'Bo Lund' both have the same vivezudy name 'Moon'",
                         "E'Di Reed' and 'Di Reed' both have the same vivezudy name 'Vale'",
                     }));
    // Not chosen: nothing reported, and the progress moves on by every contact at once.
    problems.RemoveAll();
    CProgressWnd progress;
    EXPECT_TRUE(Handler()->RunCheck(&progress, 0x20, problems));
    EXPECT_EQ(problems.GetSize(), 0);
    EXPECT_EQ(progress.m_nPos, int(Contacts().m_allocated.GetCount()));
    // Cancelled: the check stops at its first contact.
    progress.m_nPos = 0;
    progress.m_bCancelled = TRUE;
    EXPECT_FALSE(Handler()->RunCheck(&progress, 0x10, problems));
    EXPECT_EQ(progress.m_nPos, 1);
    EXPECT_EQ(problems.GetSize(), 0);
}

// A contact entered twice is merged by deleting the copy: Yes to removing it, Yes to
// replacing its links, and the Replace Link window (the chooser the record lists hand to the
// deletion) offers every other contact; the animals the copy was breeder and owner of now
// name the contact chosen, and the copy is gone. Cancelling the window deletes nothing.
TEST_F(ContactMaintenance, ADuplicateDeletedHandsItsLinksToTheContactChosen)
{
    const LONG kept = AddContact("Maren", "Tolliver", nullptr);
    const LONG copy = AddContact("Maren", "Toliver", nullptr);
    const LONG ember = AddAnimal("Ember of Hollybrook", DWORD(copy), DWORD(copy));
    const LONG other = AddAnimal("Wrenna", DWORD(kept), kNone);

    struct Seen {
        std::string caption, prompt;
        LONG preselected = kNone;
        bool copyLeftOut = false;
    };
    auto remove = [&](int button, Seen& seen) {
        VlModalDialogHook before = VlSetModalDialogHook([&](CDialog* d) {
            auto* picker = dynamic_cast<CRecordPickerDlg*>(d);
            if (!picker) {
                d->EndDialog(IDCANCEL);
                return;
            }
            seen.caption = VlShownText(d);
            seen.prompt = vl::testing::GetText(d, IDC_PICK_RECORD_PROMPT).GetString();
            seen.preselected = picker->m_list.m_nSelectedRecord;
            seen.copyLeftOut = picker->m_list.IsExcluded(copy) != FALSE;
            vl::testing::Click(d, button);
        });
        g_asked.clear();
        g_answers = {IDYES, IDYES};
        CReplacementRecordChooser chooser;
        CDeferRedraw* guard = nullptr;
        const BOOL removed = Contacts().RemoveRecordWithLinks(nullptr, &guard, copy, &chooser);
        delete guard;
        VlSetModalDialogHook(before);
        return removed;
    };

    Seen cancelled;
    EXPECT_FALSE(remove(IDCANCEL, cancelled));
    EXPECT_TRUE(Contacts().IsAllocated(copy));
    EXPECT_EQ(Link(ember, kAnimalFieldOwner), DWORD(copy));

    Seen chosen;
    EXPECT_TRUE(remove(IDOK, chosen));
    ASSERT_EQ(g_asked.size(), 2u);
    EXPECT_NE(g_asked[0].text.find("Are you sure you want to remove the contact"), std::string::npos)
        << g_asked[0].text;
    EXPECT_NE(g_asked[1].text.find("Do you wish to replace these links with links to another contact?"),
              std::string::npos)
        << g_asked[1].text;
    EXPECT_EQ(chosen.caption, "Replace Link");
    EXPECT_EQ(chosen.prompt.rfind("Please select the contact that is to replace existing links to contact '", 0), 0u)
        << chosen.prompt;
    EXPECT_TRUE(chosen.copyLeftOut) << "the contact being deleted cannot be chosen";
    EXPECT_EQ(chosen.preselected, kept);
    EXPECT_FALSE(Contacts().IsAllocated(copy));
    EXPECT_EQ(Link(ember, kAnimalFieldBreeder), DWORD(kept));
    EXPECT_EQ(Link(ember, kAnimalFieldOwner), DWORD(kept));
    EXPECT_EQ(Link(other, kAnimalFieldBreeder), DWORD(kept));
}

// The contact link selector is what a dialog that chooses a contact makes.
TEST_F(ContactMaintenance, AContactIsChosenThroughTheContactLink)
{
    CSelectRecordDlg dialog(0, nullptr, &Contacts(), "contact", 0, 0, 0, nullptr, nullptr, nullptr);
    EXPECT_NE(dynamic_cast<CContactLink*>(dialog.m_pSelector.get()), nullptr);
    CSelectRecordDlg animals(0, nullptr, &Animals(), "animal", 0, 0, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(dynamic_cast<CContactLink*>(animals.m_pSelector.get()), nullptr);
}

} // namespace
