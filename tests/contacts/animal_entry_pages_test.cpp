// The animal entry pages and the compact entry dialog over a main database with contacts:
// each page's fields shown and written back, the breeder and owner read from the cattery
// names in the name as it is typed, the automatic name, the registering body found in a
// registration number, and the questions asked on OK.
#include "animals/animal_record.h"
#include "animals/contact_prefix_lookup.h"
#include "animals/entry/animal_compact_dlg.h"
#include "animals/entry/animal_general_pages.h"
#include "contacts/contact_prefixes.h"
#include "contacts/contact_record.h"
#include "controls/date_button.h"
#include "database/document/register_parts.h"
#include "lists/items/named_item_list.h"
#include "platform/controls/control_messages.h"
#include "platform/testing/testing_dialogs.h"
#include "records/entry/record_sheet.h"
#include "store/records/record.h"
#include "tests/shell/app_fixture.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"
#include "ui/preferences/preferences.h"

#include <deque>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Drives the animal entry pages and the compact dialog in their own modal loops and checks what
// they show and what reaches the database. The fixture starts the program, sends its message boxes
// to a recorder with queued answers and fixes the preferences the cases depend on. Tests store
// contacts and animals through change cycles, then hand a step to a runner, which opens the
// window, performs the step in it and keeps or drops the record by the result. Answers must be
// queued before the step raises the question. kNone is what lookups and selectors hold when there
// is no record.
constexpr DWORD kNone = 0x100000;

// The questions in the order they were asked. An empty list proves that nothing was asked; a test
// with several runs clears it between them so that the indexes start at 0 again.
std::vector<std::string> g_asked;
// Answers are used up from the front, one for each box. With {IDNO, IDYES} the first question gets
// No and the second Yes.
std::deque<int> g_answers;

// Takes the place of the message box: it notes the text and returns at once, so no real box waits
// for a click. Queued answers go first; after that a Yes/No question gets No and other boxes get
// OK. An unexpected question that needs a Yes therefore leaves the window open, which the runners
// report.
int AnswerBox(const char* text, const char*, UINT style, UINT, UINT, UINT, const char*)
{
    // A std::string must not be made from a null pointer, so a box without text is noted as an
    // empty one.
    g_asked.push_back(text ? text : "");
    if (!g_answers.empty()) {
        const int answer = g_answers.front();
        g_answers.pop_front();
        return answer;
    }
    // The low four bits of the style hold the set of buttons, the rest the icon and other options.
    // MB_YESNO | MB_ICONQUESTION is 0x24, which masks to 4, MB_YESNO; MB_YESNOCANCEL is 3 and so
    // gets IDOK.
    return (style & 0xF) == MB_YESNO ? IDNO : IDOK;
}

// A record sheet around a single page, so a page can be tested without the other pages of the full
// sheet.
template <class Page> class CPageSheet : public CRecordSheet {
public:
    CPageSheet(CRecord* record, BOOL isNew, DWORD flags) : CRecordSheet(record, isNew, flags, "Animal", nullptr)
    {
        AddRecordPage(&m_page);
    }
    // The base class is constructed before this member, so m_pRecord can be passed on here; the
    // constructor's body, which adds the page, runs after both.
    Page m_page{m_pRecord};
};

// Takes a window instead of an id, for the controls the tests reach only as a neighbour of another
// one. A null window reads as an empty string.
std::string WindowText(CWnd* window)
{
    CString text;
    if (window)
        window->GetWindowText(text);
    return text.GetString();
}

// A control that is not there reads as an empty string, the same as an empty box.
std::string Text(CWnd* window, int id)
{
    CString text;
    if (CWnd* control = window->GetDlgItem(id))
        control->GetWindowText(text);
    return text.GetString();
}

// Shared ground for the page tests and, through a derived class, the compact dialog's. It owns the
// saved preferences and hooks, which are global and would otherwise leak from one test into the
// next.
class AnimalEntryPages : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        // The setter returns the hooks that were in place, so setting empty ones both clears the
        // field for the program's own hooks, installed next, and yields the old ones for TearDown.
        m_oldHooks = SetContactPrefixHooks(ContactPrefixHooks{});
        InstallContactPrefixHooks();
        g_asked.clear();
        g_answers.clear();
        // The preferences are kept before they are changed. MinGenGap is kept too though it is not
        // set here, because the generation gap test changes it.
        m_nextAutoName = NextAutoName;
        m_assumeOwner = AssumeBreederIsOwnerWhenAutoSettingBreeder;
        m_autoDetect = AutoDetectRegistry;
        m_guidMode = UseAnimalNameGUIDMode;
        m_minGenGap = MinGenGap;
        NextAutoName = "A0001";
        AssumeBreederIsOwnerWhenAutoSettingBreeder = 1;
        AutoDetectRegistry = 1;
        UseAnimalNameGUIDMode = 0;
        ASSERT_TRUE(Start());
        // What the start-up posted (the tip of the day) runs now, under the fixture's answers.
        // The pump stops as soon as the queue is empty; the long limit only keeps a slow,
        // loaded machine from leaving the tip for a page's own loop to show.
        VlPumpPendingMessages(10000);
        // The program's start-up installs its own way of asking; the questions come here.
        m_oldProc = SetPromptMessageBoxProc(AnswerBox);
        // The main document is fetched after Start() has succeeded; the helpers below use it
        // without checking for null.
        m_doc = GetMainDatabaseDoc();
        ASSERT_NE(m_doc, nullptr);
    }
    // Puts the global state back while the started program is still there, and leaves the
    // fixture's own TearDown for last.
    void TearDown() override
    {
        NextAutoName = m_nextAutoName;
        AssumeBreederIsOwnerWhenAutoSettingBreeder = m_assumeOwner;
        AutoDetectRegistry = m_autoDetect;
        UseAnimalNameGUIDMode = m_guidMode;
        MinGenGap = m_minGenGap;
        // The generation gap test stores a standing answer under this key. Left there, it would
        // silence the question for later tests in the same process.
        GetMessagePromptAnswers().RemoveKey("WarnOnGenGapError");
        SetPromptMessageBoxProc(m_oldProc);
        SetContactPrefixHooks(m_oldHooks);
        StartedApp::TearDown();
    }

    CRecordRegister& Animals() { return m_doc->GetMainRegister(kRegAnimal); }
    CRecordRegister& Contacts() { return m_doc->GetMainRegister(kRegContact); }

    // Adds a contact in a change cycle of its own and returns its number, which the tests compare
    // with links and selectors. Null prefixes leave the field not set, which is not the same as
    // writing an empty text.
    LONG AddContact(const char* surname, const char* prefixes)
    {
        m_doc->BeginChanges(++m_stamp);
        CRecord* r = Contacts().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kContactFieldSurname, surname);
        if (prefixes)
            r->SetTextField(kContactFieldPrefixes, prefixes);
        // The number is copied before the record is handed back to the register, so r is not
        // needed after that.
        const LONG n = r->m_nRecordNumber;
        Contacts().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // Works like AddContact, for an animal. Without a date of birth the field is left not set;
    // other fields need a second change cycle on the returned number.
    LONG AddAnimal(const char* name, LONG sex, const DateValue& born = DateValue())
    {
        m_doc->BeginChanges(++m_stamp);
        CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, sex);
        if (born.IsGiven())
            r->SetDate(kAnimalFieldDateOfBirth, born);
        const LONG n = r->m_nRecordNumber;
        Animals().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // The list ends up with just the given names, whatever it held before, so a registration
    // number can match only the bodies a test names.
    void SetRegisteringBodies(std::initializer_list<const char*> names)
    {
        CNamedItemList* list = m_doc->m_pRegisteringBodies;
        ASSERT_NE(list, nullptr);
        list->RemoveAll();
        for (const char* name : names)
            list->SetAt(name, "a1,1,a", -1);
    }

    // Runs the page on a new animal (its sex set, so that OK asks nothing about it) or on
    // a stored one; the step acts in the running sheet and ends it. TRUE when it ended OK.
    template <class Page>
    int RunPage(LONG stored, DWORD flags, const std::function<void(CPageSheet<Page>&, Page&)>& step,
                const std::function<void(CRecord*)>& prepare = nullptr)
    {
        // A page run is one change cycle, from here to CommitChanges below. Helpers such as
        // AddContact open and commit cycles of their own, so the tests call them before the run
        // and not from a step.
        m_doc->BeginChanges(++m_stamp);
        // A negative number asks for a new animal. Record numbers start at 0 or above, so -1
        // cannot mean a stored one.
        const BOOL isNew = stored < 0;
        CRecord* record =
            isNew ? Animals().AddRecord(nullptr, nullptr, 0, nullptr) : Animals().BeginRecordChange(stored);
        // Comes before prepare, so that a test can take the sex away again, as the one about an
        // unknown sex does.
        if (isNew)
            record->SetFlagField(kAnimalFieldSex, kSexMale);
        if (prepare)
            prepare(record);
        int result = 0;
        {
            // The inner block destroys the sheet and its page before the record they point to is
            // stored, finished or discarded.
            CPageSheet<Page> sheet(record, isNew, flags);
            // The script has to exist before RunEntry, which does not return until the sheet has
            // closed; the step runs from inside that loop.
            VlDialogScript script;
            script.OnDialog([&](CDialog*) {
                step(sheet, sheet.m_page);
                // Every step ends the sheet; one that stayed open is a failure, not a hang.
                if (sheet.GetSafeHwnd() && sheet.ContinueModal()) {
                    ADD_FAILURE() << "the sheet stayed open; last question: "
                                  << (g_asked.empty() ? std::string("none") : g_asked.back());
                    sheet.EndDialog(IDCANCEL);
                }
            });
            // Nonzero means the sheet ended with OK. This one value decides below whether the
            // record is kept and whether the cycle is committed as a change.
            result = sheet.RunEntry();
            EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
        }
        // Copied while record is still valid: the calls below take the record over, and for a
        // cancelled one there may be nothing left to read.
        m_lastRecord = record->m_nRecordNumber;
        // A new record is finished with the result, OK or not. A stored one was edited as a clone,
        // so OK stores the clone and Cancel discards it, leaving the stored record as it was.
        if (isNew)
            Animals().FinishNewRecord(record, result);
        else if (result)
            Animals().StoreRecord(record);
        else
            Animals().DiscardRecordChange(record);
        m_doc->CommitChanges(result != 0, nullptr);
        return result;
    }
    // Looks the record up again by its number, so a test sees what the register holds and not the
    // copy the page worked on. Of use only after a run that ended OK.
    CRecord* Last() { return Animals().GetRecord(m_lastRecord); }

    CMainDatabaseDoc* m_doc = nullptr;
    // Raised before each change cycle, so no two cycles of a test share a stamp; the first one
    // gets 501.
    DWORD m_stamp = 500;
    LONG m_lastRecord = -1;
    ContactPrefixHooks m_oldHooks{};
    PromptMessageBoxProc m_oldProc = nullptr;
    CString m_nextAutoName;
    int m_assumeOwner = 1;
    int m_autoDetect = 1;
    int m_guidMode = 0;
    int m_minGenGap = 0;
};

// --- The cattery-name index of the contacts.

TEST_F(AnimalEntryPages, CatteryNamesFindTheirContactsAndFollowChangesToThem)
{
    const LONG hartley = AddContact("Hartley", "Bramblewood, Van Dyke");
    // The list is made awkward on purpose: a leading blank, a comma inside brackets that must not
    // split the name, and an empty entry between two commas. Two names should come out, \"Silver
    // Lake (UK, Kent)\" and \"Lomax\".
    const LONG lomax = AddContact("Lomax", " Silver Lake (UK, Kent) , ,Lomax");
    AddContact("Vogel", nullptr);
    CRecordRegister* contacts = &Contacts();
    struct Case {
        const char* text;
        LONG contact;
    };
    // A name has to match as a whole, in upper or lower case, so \"Van\" and \"Silver Lake\" find
    // nothing. \"Lomax\" is found because it stands among that contact's cattery names; \"Vogel\"
    // is a surname alone and is not.
    const Case cases[] = {
        {"Bramblewood", hartley},
        {"bramblewood", hartley},
        {"VAN DYKE", hartley},
        {"Silver Lake (UK, Kent)", lomax},
        {"Lomax", lomax},
        {"Silver Lake", -1},
        {"Van", -1},
        {"", -1},
        {"Vogel", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindContactByPrefix(contacts, c.text), c.contact < 0 ? kNone : DWORD(c.contact)) << c.text;
    EXPECT_EQ(GetMaxPrefixBlanks(contacts), 3) << "\"Silver Lake (UK, Kent)\" holds three blanks";

    // A contact's names changed through the change cycle: the index follows at once.
    m_doc->BeginChanges(++m_stamp);
    // The change is made on a clone and counts when it is stored. The new text replaces the whole
    // list, so \"Bramblewood\" must vanish as well as \"Hartley Hall\" appear.
    CRecord* clone = Contacts().BeginRecordChange(hartley);
    clone->SetTextField(kContactFieldPrefixes, "Hartley Hall");
    Contacts().StoreRecord(clone);
    m_doc->CommitChanges(TRUE, nullptr);
    EXPECT_EQ(FindContactByPrefix(contacts, "Bramblewood"), kNone);
    EXPECT_EQ(FindContactByPrefix(contacts, "hartley hall"), DWORD(hartley));
    // A new contact's names count as soon as it is added.
    const LONG vet = AddContact("Brook", "Brookside");
    EXPECT_EQ(FindContactByPrefix(contacts, "Brookside"), DWORD(vet));
    // Removed with its contact.
    ASSERT_TRUE(Contacts().DeleteRecordByNumber(lomax, kNone));
    EXPECT_EQ(FindContactByPrefix(contacts, "Lomax"), kNone);
    // With Lomax gone, the names left are \"Hartley Hall\" and \"Brookside\", so the maximum has
    // to fall from three to one. An index that only ever raised it would still say 3.
    EXPECT_EQ(GetMaxPrefixBlanks(contacts), 1);
}

// --- The General page.

TEST_F(AnimalEntryPages, TheGeneralPageShowsEachFieldAndWritesBackWhatIsTyped)
{
    // Both the stored and the typed body must be in the list for the chooser to be able to select
    // them.
    SetRegisteringBodies({"NVCC", "IVRA"});
    struct Field {
        int control;
        int field;
        const char* stored;
        const char* typed;
    };
    // Each row gives a control, the record field behind it, the text put in the record and the
    // text typed over it. The two texts differ in each row, so a field that is not written back
    // shows up.
    const Field fields[] = {
        {animalpage::kName, kAnimalFieldName, "Bramble Lad", "Bramble Lord"},
        {animalpage::kCage, 36, "Run 4", "Run 5"},
        {animalpage::kRegNo, kAnimalFieldRegNo, "XY 000006", "XY 000007"},
        {animalpage::kStudBook, 46, "SB-12", "SB-13"},
        {animalpage::kPoints, 419, "25", "30"},
        {animalpage::kWeight, 33, "4.5kg", "4.7kg"},
        {animalpage::kLegs, 416, "3", "4"},
        {animalpage::kGCNumber, 417, "GC-9", "GC-10"},
        {animalpage::kTattoo, kAnimalFieldTattoo, "T-17", "T-18"},
        {animalpage::kWins, 418, "Best in Show", "Best of Breed"},
        {animalpage::kShortTitle, kAnimalFieldShortTitle, "Ch", "GrCh"},
        {animalpage::kFullTitle, kAnimalFieldFullTitle, "Champion", "Grand Champion"},
        {animalpage::kRegBody, kAnimalFieldRegBody, "NVCC", "IVRA"},
    };
    const LONG stored = AddAnimal("Bramble Lad", kSexMale, DateValue(2019, 4, 2));
    // AddAnimal fills just the name, sex and birth date; this second cycle puts the table's texts
    // in the stored record.
    m_doc->BeginChanges(++m_stamp);
    CRecord* clone = Animals().BeginRecordChange(stored);
    for (const Field& f : fields)
        clone->SetTextField(f.field, f.stored);
    // Clears the title highlight style, to see that the page shows it as Default and does not
    // write that word back.
    clone->ClearField(84);
    Animals().StoreRecord(clone);
    m_doc->CommitChanges(TRUE, nullptr);

    std::vector<std::string> shown;
    std::string born, female, male, highlight;
    const int ok = RunPage<CAnimalGeneralPage>(stored, 0, [&](auto& sheet, CAnimalGeneralPage& page) {
        for (const Field& f : fields)
            shown.push_back(Text(&page, f.control));
        born = Text(&page, animalpage::kDateOfBirth);
        highlight = page.m_highlightChooser.GetSelectedName().GetString();
        female = Text(&page, animalpage::kFemale);
        // The male button is reached as the window after the female one, so this also depends on
        // the order in which the page creates its buttons.
        male = WindowText(page.GetDlgItem(animalpage::kFemale)->GetWindow(GW_HWNDNEXT));
        // The registering body is a chooser and takes a selection instead of text. Its row is
        // last, so it is selected after the registration number has changed.
        for (const Field& f : fields)
            if (f.control == animalpage::kRegBody)
                page.m_regBodyChooser.SelectName(f.typed);
            else
                page.SetDlgItemText(f.control, f.typed);
        // The date is typed in the format the program uses for entry, so the test holds whatever
        // that format is.
        page.SetDlgItemText(animalpage::kDateOfBirth, DateValue(2020, 5, 6).Format(GetDataEntryDateFormat()));
        // The range given here covers the female button alone, so the call checks it without
        // clearing the male one. The next line does that, or both would be checked when the page
        // is read.
        page.CheckRadioButton(animalpage::kFemale, animalpage::kFemale, animalpage::kFemale);
        page.GetDlgItem(animalpage::kFemale)->GetWindow(GW_HWNDNEXT)->SendMessage(BM_SETCHECK, 0, 0);
        // Sent, not posted: the page has been checked and its fields written to the record by the
        // time the step returns.
        sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(ok, 1);
    // The sizes have to agree before the loop below uses the same index for both.
    ASSERT_EQ(shown.size(), std::size(fields));
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], fields[i].stored) << "control " << fields[i].control;
    EXPECT_EQ(born, DateValue(2019, 4, 2).Format(GetDataEntryDateFormat()).GetString());
    EXPECT_EQ(highlight, "Default") << "a title highlight style that is not set shows as Default";
    EXPECT_EQ(female, "&Female");
    // Fetched anew, because the page worked on a clone that took the place of the earlier record
    // when it was stored.
    CRecord* saved = Animals().GetRecord(stored);
    for (const Field& f : fields)
        EXPECT_EQ(std::string(saved->GetTextOr(f.field, "").GetString()), f.typed) << "field " << f.field;
    EXPECT_EQ(saved->GetDateOr(kAnimalFieldDateOfBirth, DateValue()), DateValue(2020, 5, 6));
    EXPECT_EQ(saved->PeekField(kAnimalFieldSex)->GetValueWord(), DWORD(kSexFemale));
    EXPECT_TRUE(saved->IsFieldNotSet(84)) << "Default left as it was stays not set";
    EXPECT_TRUE(g_asked.empty());
}

TEST_F(AnimalEntryPages, TypingANameSetsBreederAndOwnerFromItsCatteryNames)
{
    const LONG hartley = AddContact("Hartley", "Bramblewood");
    const LONG lomax = AddContact("Lomax", "Silver Lake");
    struct Case {
        const char* typed;
        int assumeOwner;
        DWORD flags;
        LONG breeder;
        LONG owner;
    };
    // A cattery name in front gives the breeder, one after \"of\" the owner. Without the latter
    // the breeder is taken as owner too, unless that preference is off, as in the third row. A
    // possessive \"'s\" is passed over, and a name of one word sets nothing. The two flags each
    // switch off one half and leave the other working.
    const Case cases[] = {
        {"Bramblewood Rex of Silver Lake", 1, 0, hartley, lomax},
        {"Bramblewood's Rex", 1, 0, hartley, hartley},
        {"Bramblewood's Rex", 0, 0, hartley, -1},
        {"Bramblewood", 1, 0, -1, -1},
        {"Rex of Silver Lake", 1, 0, -1, lomax},
        {"Bramblewood Rex of Silver Lake", 1, ENTRY_NO_AUTO_BREEDER, -1, lomax},
        {"Bramblewood Rex of Silver Lake", 1, ENTRY_NO_AUTO_OWNER, hartley, -1},
    };
    // The runs end with Cancel, so no animal is stored and the cases do not affect each other.
    for (const Case& c : cases) {
        AssumeBreederIsOwnerWhenAutoSettingBreeder = c.assumeOwner;
        DWORD breeder = 0, owner = 0;
        RunPage<CAnimalGeneralPage>(-1, c.flags, [&](auto& sheet, CAnimalGeneralPage& page) {
            // Types the name as a user would, since the breeder and owner are set in answer to
            // typing. The pump then lets posted work finish before the selectors are read.
            vl::testing::TypeInto(&page, animalpage::kName, c.typed);
            VlPumpPendingMessages();
            breeder = page.m_breeder.m_nRecord;
            owner = page.m_owner.m_nRecord;
            sheet.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(breeder, c.breeder < 0 ? kNone : DWORD(c.breeder)) << c.typed << " flags " << c.flags;
        EXPECT_EQ(owner, c.owner < 0 ? kNone : DWORD(c.owner)) << c.typed << " flags " << c.flags;
    }
}

TEST_F(AnimalEntryPages, ABreederChosenByTheUserStaysUntilTheButtonAsksForTheName)
{
    const LONG hartley = AddContact("Hartley", "Bramblewood");
    const LONG vogel = AddContact("Vogel", "Rheinau");
    DWORD afterTyping = 0, afterButton = 0;
    RunPage<CAnimalGeneralPage>(-1, 0, [&](auto& sheet, CAnimalGeneralPage& page) {
        // The user picks Vogel as breeder (as the selector's list does), then types.
        page.m_breeder.m_display.PopupAccepted(0, LPARAM(vogel));
        vl::testing::TypeInto(&page, animalpage::kName, "Bramblewood Star");
        // The name's cattery belongs to Hartley, so a page that forgot the user's choice would
        // hold him here.
        afterTyping = page.m_breeder.m_nRecord;
        // Pressing the button is an explicit request to read the name, so it overrides the choice
        // made by hand.
        vl::testing::Click(&page, animalpage::kSetFromName);
        afterButton = page.m_breeder.m_nRecord;
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(afterTyping, DWORD(vogel));
    EXPECT_EQ(afterButton, DWORD(hartley));
}

TEST_F(AnimalEntryPages, TheStoredBreederWinsOnLoadAndEditingTheNameReplacesIt)
{
    const LONG hartley = AddContact("Hartley", "Bramblewood");
    const LONG vogel = AddContact("Vogel", "Rheinau");
    const LONG stored = AddAnimal("Bramblewood Star", kSexFemale);
    m_doc->BeginChanges(++m_stamp);
    CRecord* clone = Animals().BeginRecordChange(stored);
    // The record's links name Vogel though the animal's name points to Hartley, so it shows which
    // of the two the page follows.
    clone->SetLink(kAnimalFieldBreeder, DWORD(vogel));
    clone->SetLink(kAnimalFieldOwner, DWORD(vogel));
    Animals().StoreRecord(clone);
    m_doc->CommitChanges(TRUE, nullptr);
    DWORD loadedBreeder = 0, loadedOwner = 0, editedBreeder = 0;
    RunPage<CAnimalGeneralPage>(stored, 0, [&](auto& sheet, CAnimalGeneralPage& page) {
        // Gives work posted during loading the chance to run, so that a late change of breeder
        // would be caught here.
        VlPumpPendingMessages();
        loadedBreeder = page.m_breeder.m_nRecord;
        loadedOwner = page.m_owner.m_nRecord;
        // A change of the text counts as an edit once the page is loaded. The new name still
        // begins with \"Bramblewood\", which leads to Hartley.
        page.SetDlgItemText(animalpage::kName, "Bramblewood Starlight");
        editedBreeder = page.m_breeder.m_nRecord;
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(loadedBreeder, DWORD(vogel));
    EXPECT_EQ(loadedOwner, DWORD(vogel));
    EXPECT_EQ(editedBreeder, DWORD(hartley)) << "a breeder loaded from the record was not chosen by hand";
}

TEST_F(AnimalEntryPages, OpeningAStoredAnimalChangesNothingSoCancelAsksNothing)
{
    // The contact matches the animal's name, and the animal has no breeder stored. If loading were
    // taken for typing, Hartley would be set and the record would look changed.
    AddContact("Hartley", "Bramblewood");
    const LONG stored = AddAnimal("Bramblewood Star", kSexFemale);
    DWORD breeder = 0, owner = 0;
    const int result = RunPage<CAnimalGeneralPage>(stored, 0, [&](auto& sheet, CAnimalGeneralPage& page) {
        VlPumpPendingMessages();
        breeder = page.m_breeder.m_nRecord;
        owner = page.m_owner.m_nRecord;
        // Goes through the Cancel command, unlike EndDialog, because the question that command may
        // ask is what is tested. Should it ask, the default No keeps the sheet open and the run
        // fails.
        sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(breeder, kNone) << "the name the page was filled with is not the user typing it";
    EXPECT_EQ(owner, kNone);
    EXPECT_TRUE(g_asked.empty()) << (g_asked.empty() ? "" : g_asked[0]);
}

TEST_F(AnimalEntryPages, ABreederChosenWhileTheNameIsEmptyStartsTheName)
{
    // Two cattery names, the first with a bracketed part: the name should start with the first one
    // in full, brackets included, and a blank to type on from.
    const LONG hartley = AddContact("Hartley", "Bramblewood (Kent), Oakleigh");
    std::string emptyName, namedAlready;
    RunPage<CAnimalGeneralPage>(-1, 0, [&](auto& sheet, CAnimalGeneralPage& page) {
        page.m_breeder.m_display.PopupAccepted(0, LPARAM(hartley));
        VlPumpPendingMessages();
        emptyName = Text(&page, animalpage::kName);
        page.SetDlgItemText(animalpage::kName, "Rex");
        // The choice is cleared so that picking Hartley again is a fresh choice. This time the
        // name holds \"Rex\" and has to be left alone.
        page.m_breeder.ClearChoice();
        page.m_breeder.m_display.PopupAccepted(0, LPARAM(hartley));
        VlPumpPendingMessages();
        namedAlready = Text(&page, animalpage::kName);
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(emptyName, "Bramblewood (Kent) ");
    EXPECT_EQ(namedAlready, "Rex");
}

TEST_F(AnimalEntryPages, AutoNamesCountOnAndPassOverNamesAlreadyTakenAfterWrapping)
{
    struct Case {
        const char* next;
        std::vector<const char*> taken;
        const char* named;
        const char* following;
    };
    // The count carries from right to left and keeps the kind and number of characters: in \"Az9\"
    // the 9 turns to 0, the z to a, and the A moves on to B, which gives \"Ba0\".
    const std::vector<Case> cases = {
        {"A0009", {}, "A0009", "A0010"},
        {"Az9", {}, "Az9", "Ba0"},
        // Z99 wraps to A00; both are taken by earlier animals.
        {"Z99", {"Z99", "A00"}, "A01", "A02"},
    };
    // Unlike most runs here, these end with OK, so the animals named by earlier cases stay in the
    // register. Their names are chosen not to collide with the later cases.
    for (const Case& c : cases) {
        for (const char* name : c.taken)
            AddAnimal(name, kSexMale);
        // Set after the taken names are stored and right before the run, as the page reads and
        // moves on this same global.
        NextAutoName = c.next;
        std::string named;
        RunPage<CAnimalGeneralPage>(-1, 0, [&](auto& sheet, CAnimalGeneralPage& page) {
            vl::testing::Click(&page, animalpage::kAuto);
            named = Text(&page, animalpage::kName);
            sheet.SendMessage(WM_COMMAND, IDOK, 0);
            // A name the unique check refuses keeps the sheet open.
            if (sheet.GetSafeHwnd() && sheet.ContinueModal())
                sheet.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(named, c.named) << c.next;
        // Checked after the sheet has closed. In the last case the counter has to stand past the
        // name given, at \"A02\", and not one step after \"Z99\".
        EXPECT_EQ(std::string(NextAutoName.GetString()), c.following) << c.next;
        EXPECT_TRUE(g_asked.empty()) << (g_asked.empty() ? "" : g_asked[0]);
        g_asked.clear();
    }
}

TEST_F(AnimalEntryPages, ARegistrationNumberTypedChoosesItsBodyButALoadedOneDoesNot)
{
    // \"ab1234\" begins with \"AB\" when case is ignored, while \"XAB1\" does not fit it. The
    // record is stored with \"XAB1\" all the same, so a search made on loading would visibly
    // replace it.
    SetRegisteringBodies({"AB", "XAB1"});
    const LONG stored = AddAnimal("Copper Beech", kSexMale);
    m_doc->BeginChanges(++m_stamp);
    CRecord* clone = Animals().BeginRecordChange(stored);
    clone->SetTextField(kAnimalFieldRegNo, "ab1234");
    clone->SetTextField(kAnimalFieldRegBody, "XAB1");
    Animals().StoreRecord(clone);
    m_doc->CommitChanges(TRUE, nullptr);
    std::string loaded, typed;
    RunPage<CAnimalGeneralPage>(stored, 0, [&](auto& sheet, CAnimalGeneralPage& page) {
        loaded = page.m_regBodyChooser.GetSelectedName().GetString();
        // The typed number is the same as the loaded one, which shows that it is the typing that
        // starts the search, not a different value.
        vl::testing::TypeInto(&page, animalpage::kRegNo, "ab1234");
        typed = page.m_regBodyChooser.GetSelectedName().GetString();
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(loaded, "XAB1") << "filling the page is not the user typing a number";
    EXPECT_EQ(typed, "AB");
}

TEST_F(AnimalEntryPages, OkAsksAboutAnUnknownSexAndGenerationGaps)
{
    // No to the sex question keeps the page open; Yes lets it close.
    g_answers = {IDNO, IDYES};
    int closedAfter = 0;
    const int ok = RunPage<CAnimalGeneralPage>(
        -1, 0,
        [&](auto& sheet, CAnimalGeneralPage& page) {
            page.SetDlgItemText(animalpage::kName, "Nameless Sex");
            sheet.SendMessage(WM_COMMAND, IDOK, 0);
            // Read between the two OK commands: the first is answered No, so the sheet has to be
            // still running for the second to reach it.
            closedAfter = sheet.GetSafeHwnd() && sheet.ContinueModal() ? 0 : 1;
            sheet.SendMessage(WM_COMMAND, IDOK, 0);
        },
        [](CRecord* record) { record->ClearField(kAnimalFieldSex); });
    EXPECT_EQ(closedAfter, 0);
    EXPECT_EQ(ok, 1);
    // One question for each OK. A page that remembered the first answer, or asked twice in one go,
    // would give another count.
    ASSERT_EQ(g_asked.size(), 2u);
    EXPECT_NE(g_asked[0].find("You have not specified the sex of this"), std::string::npos);

    // A father born a month before the youngster, with at least six months wanted between
    // the generations: a generation gap. Shown and answered No, it keeps the page open;
    // switched off, it never does.
    MinGenGap = 6;
    // The dates are 1 January and 1 February 2020, one month apart where six are wanted. The
    // father is stored before the run because the new animal links to him by number.
    const LONG father = AddAnimal("Old Tom", kSexMale, DateValue(2020, 1, 1));
    // Used by both runs below, so that they differ in the stored answer alone.
    auto young = [&](CRecord* record) {
        record->SetDate(kAnimalFieldDateOfBirth, DateValue(2020, 2, 1));
        record->SetLink(kAnimalFieldFather, DWORD(father));
    };
    g_asked.clear();
    g_answers = {IDNO};
    bool stayed = false;
    RunPage<CAnimalGeneralPage>(
        -1, 0,
        [&](auto& sheet, CAnimalGeneralPage& page) {
            page.SetDlgItemText(animalpage::kName, "Young Tom");
            sheet.SendMessage(WM_COMMAND, IDOK, 0);
            // Taken before EndDialog, which would make the sheet look closed by the OK.
            stayed = sheet.GetSafeHwnd() && sheet.ContinueModal();
            sheet.EndDialog(IDCANCEL);
        },
        young);
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(g_asked.empty());
    EXPECT_NE(g_asked[0].find("Do you want to continue?"), std::string::npos);

    // Stores a standing answer for this question, as if the user had chosen not to be asked again.
    // IDNO is 7, so the value kept is -8, held in the map as a pointer.
    GetMessagePromptAnswers().SetAt("WarnOnGenGapError", reinterpret_cast<void*>(INT_PTR(-(IDNO + 1))));
    g_asked.clear();
    // No answer is queued here. If the question still came up, the default No would keep the sheet
    // open and the run would report it.
    const int switchedOff = RunPage<CAnimalGeneralPage>(
        -1, 0,
        [&](auto& sheet, CAnimalGeneralPage& page) {
            page.SetDlgItemText(animalpage::kName, "Young Tom");
            sheet.SendMessage(WM_COMMAND, IDOK, 0);
        },
        young);
    EXPECT_EQ(switchedOff, 1);
}

TEST_F(AnimalEntryPages, CancelAfterChangesOnEachPageAsksBeforeThrowingThemAway)
{
    const LONG stored = AddAnimal("Willow Wren", kSexFemale);
    // The first argument is there for its type alone: it names the page class, so one body can be
    // run for three pages without making a page beforehand.
    auto check = [&](auto pageTag, int control, const char* typed) {
        using Page = typename decltype(pageTag)::type;
        g_asked.clear();
        // One No for the first Cancel. The Yes is queued in the step before the second Cancel,
        // once the sheet has been seen to stay open.
        g_answers = {IDNO};
        bool stayed = false;
        const int result = RunPage<Page>(stored, 0, [&](auto& sheet, Page& page) {
            vl::testing::TypeInto(&page, control, typed);
            sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
            stayed = sheet.GetSafeHwnd() && sheet.ContinueModal();
            g_answers = {IDYES};
            sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(stayed) << control;
        EXPECT_EQ(result, 0);
        EXPECT_EQ(g_asked.size(), 2u) << control;
        // Name and tattoo are two of the fields typed into; both must read as they did before the
        // run. As the runs throw their changes away, the three checks can share one stored animal.
        EXPECT_EQ(std::string(Animals().GetRecord(stored)->GetTextOr(kAnimalFieldName, "").GetString()), "Willow Wren");
        EXPECT_TRUE(Animals().GetRecord(stored)->IsFieldNotSet(kAnimalFieldTattoo));
    };
    check(std::type_identity<CAnimalGeneralPage>{}, animalpage::kName, "Willow Warbler");
    check(std::type_identity<CAnimalGeneralAdvancedPage>{}, animalpage::kPetName, "Wren");
    check(std::type_identity<CAnimalMorePage>{}, animalpage::kTattoo, "T-1");
}

// --- The General page of the full sheet and the More page.

TEST_F(AnimalEntryPages, TheAdvancedGeneralPageExchangesItsFields)
{
    // These contacts have no cattery names, so the names typed below cannot lead to them; the
    // links change only through the selectors.
    const LONG breeder2 = AddContact("Hartley", nullptr);
    const LONG owner3 = AddContact("Lomax", nullptr);
    struct Field {
        int control;
        int field;
        const char* stored;
        const char* typed;
    };
    // The links and the additional titles are left out of the table, as they are checked for being
    // set and cleared and not for a replaced text.
    const Field fields[] = {
        {animalpage::kName, kAnimalFieldName, "Ember Queen", "Ember Princess"},
        {animalpage::kSuffix, kAnimalFieldNameSuffix, "Jr", "II"},
        {animalpage::kPetName, 16, "Emmy", "Em"},
        {animalpage::kStudBook, 46, "SB-1", "SB-2"},
        {animalpage::kCage, 36, "Pen 2", "Pen 3"},
        {animalpage::kShortTitle, kAnimalFieldShortTitle, "Ch", "Pr"},
        {animalpage::kFullTitle, kAnimalFieldFullTitle, "Champion", "Premier"},
    };
    const LONG stored = AddAnimal("Ember Queen", kSexFemale);
    m_doc->BeginChanges(++m_stamp);
    CRecord* clone = Animals().BeginRecordChange(stored);
    for (const Field& f : fields)
        clone->SetTextField(f.field, f.stored);
    clone->SetTextField(85, "Best in Show 2019");
    clone->SetLink(kAnimalFieldAdditionalBreeder2, DWORD(breeder2));
    Animals().StoreRecord(clone);
    m_doc->CommitChanges(TRUE, nullptr);
    std::vector<std::string> shown;
    DWORD shownBreeder2 = 0;
    std::string titles;
    RunPage<CAnimalGeneralAdvancedPage>(stored, 0, [&](auto& sheet, CAnimalGeneralAdvancedPage& page) {
        for (const Field& f : fields)
            shown.push_back(Text(&page, f.control));
        shownBreeder2 = page.m_breeder2.m_nRecord;
        titles = Text(&page, animalpage::kAdditionalTitles);
        for (const Field& f : fields)
            page.SetDlgItemText(f.control, f.typed);
        // Three kinds of change in one run: a link that was empty is set, one that was set is
        // cleared, and a text is emptied.
        page.m_owner3.m_display.PopupAccepted(0, LPARAM(owner3));
        page.m_breeder2.ClearChoice();
        page.SetDlgItemText(animalpage::kAdditionalTitles, "");
        sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], fields[i].stored) << "control " << fields[i].control;
    EXPECT_EQ(shownBreeder2, DWORD(breeder2));
    EXPECT_EQ(titles, "Best in Show 2019");
    CRecord* saved = Animals().GetRecord(stored);
    for (const Field& f : fields)
        EXPECT_EQ(std::string(saved->GetTextOr(f.field, "").GetString()), f.typed) << "field " << f.field;
    // A cleared selector has to leave the field not set, not a link holding the number for no
    // record. The emptied titles box is held to the same rule below.
    EXPECT_TRUE(saved->IsFieldNotSet(kAnimalFieldAdditionalBreeder2));
    EXPECT_EQ(saved->PeekField(kAnimalFieldAdditionalOwner3)->GetValueWord(), DWORD(owner3));
    EXPECT_TRUE(saved->IsFieldNotSet(85));
}

TEST_F(AnimalEntryPages, TheMorePageExchangesItsFieldsAndFindsEachBody)
{
    // The mixed case of \"FiVe\" matters: \"five 78\" typed below has to find it and show the
    // list's own spelling.
    SetRegisteringBodies({"NVCC", "FiVe"});
    struct Field {
        int control;
        int field;
        const char* stored;
        const char* typed;
    };
    const Field fields[] = {
        {animalpage::kRegNo, kAnimalFieldRegNo, "NVCC 1", "NVCC 2"},
        {animalpage::kRegNoAlt, 43, "FiVe 9", "FiVe 10"},
        {animalpage::kAlternateName, 427, "Rex", "Rexy"},
        {animalpage::kLitterRegNo, 430, "L-4", "L-5"},
        {animalpage::kTattoo, kAnimalFieldTattoo, "T1", "T2"},
        {animalpage::kPoints, 419, "10", "11"},
        {animalpage::kLegs, 416, "1", "2"},
        {animalpage::kGCNumber, 417, "G1", "G2"},
        {animalpage::kWins, 418, "Best Pup", "Best Adult"},
        {animalpage::kRegCountry, 428, "France", "Germany"},
    };
    const LONG stored = AddAnimal("Fenland Rover", kSexMale);
    m_doc->BeginChanges(++m_stamp);
    CRecord* clone = Animals().BeginRecordChange(stored);
    for (const Field& f : fields)
        clone->SetTextField(f.field, f.stored);
    // One check box starts on and the other off, and the step swaps them, so both directions are
    // tried in loading and in saving.
    clone->SetFlagField(426, 1);
    clone->SetDate(42, DateValue(2018, 3, 4));
    Animals().StoreRecord(clone);
    m_doc->CommitChanges(TRUE, nullptr);
    std::vector<std::string> shown;
    int forBreeding = -1, active = -1;
    std::string body, bodyAlt, regDate;
    RunPage<CAnimalMorePage>(stored, 0, [&](auto& sheet, CAnimalMorePage& page) {
        for (const Field& f : fields)
            shown.push_back(Text(&page, f.control));
        forBreeding = page.IsDlgButtonChecked(animalpage::kForBreeding);
        active = page.IsDlgButtonChecked(animalpage::kActive);
        regDate = Text(&page, animalpage::kRegDate);
        for (const Field& f : fields)
            page.SetDlgItemText(f.control, f.typed);
        // Typing replaces the text the loop has just set, so \"nvcc 77\" is what gets stored and
        // not \"NVCC 2\". The numbers are typed here because the choice of body is tied to typing.
        vl::testing::TypeInto(&page, animalpage::kRegNo, "nvcc 77");
        vl::testing::TypeInto(&page, animalpage::kRegNoAlt, "five 78");
        body = page.m_regBodyChooser.GetSelectedName().GetString();
        // The alternate number has a chooser of its own. The two numbers lead to different bodies,
        // so a mix-up of the choosers would show.
        bodyAlt = page.m_regBodyAltChooser.GetSelectedName().GetString();
        page.CheckDlgButton(animalpage::kActive, 1);
        page.CheckDlgButton(animalpage::kForBreeding, 0);
        sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], fields[i].stored) << "control " << fields[i].control;
    EXPECT_EQ(forBreeding, 1);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(regDate, DateValue(2018, 3, 4).Format(GetDataEntryDateFormat()).GetString());
    EXPECT_EQ(body, "NVCC");
    EXPECT_EQ(bodyAlt, "FiVe");
    CRecord* saved = Animals().GetRecord(stored);
    for (const Field& f : fields) {
        // The two numbers were typed over after the loop, so the table's texts do not hold for
        // them. The main one is checked below.
        if (f.control != animalpage::kRegNo && f.control != animalpage::kRegNoAlt) {
            EXPECT_EQ(std::string(saved->GetTextOr(f.field, "").GetString()), f.typed) << "field " << f.field;
        }
    }
    EXPECT_EQ(std::string(saved->GetTextOr(kAnimalFieldRegNo, "").GetString()), "nvcc 77");
    EXPECT_EQ(std::string(saved->GetTextOr(kAnimalFieldRegBody, "").GetString()), "NVCC");
    EXPECT_EQ(std::string(saved->GetTextOr(44, "").GetString()), "FiVe");
    EXPECT_EQ(saved->PeekField(420)->GetValueWord(), 1u);
    EXPECT_EQ(saved->PeekField(426)->GetValueWord(), 0u);
}

// --- The compact entry dialog.

class AnimalCompactEntry : public AnimalEntryPages {
protected:
    // Runs the dialog on a new animal; TRUE when it ended OK.
    int RunCompact(DWORD flags, const std::function<void(CAnimalEntCompactDlg_Vl&)>& step,
                   const std::function<void(CRecord*)>& prepare = nullptr)
    {
        // Follows the same course as RunPage, for a new animal only. The sex is left not set here,
        // so an OK without choosing one raises the question; a step or prepare has to set it where
        // that is not wanted.
        m_doc->BeginChanges(++m_stamp);
        CRecord* record = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        if (prepare)
            prepare(record);
        // As in RunPage, the dialog lives in the inner block and is gone before the record is
        // finished.
        int result = 0;
        {
            CAnimalEntCompactDlg_Vl dlg(record, TRUE, flags, nullptr);
            // Set before RunEntry, since the title is taken when the window opens.
            dlg.m_strCaption = "New Animal";
            VlDialogScript script;
            script.OnDialog([&](CDialog*) {
                step(dlg);
                if (dlg.GetSafeHwnd() && dlg.ContinueModal()) {
                    ADD_FAILURE() << "the dialog stayed open; last question: "
                                  << (g_asked.empty() ? std::string("none") : g_asked.back());
                    dlg.EndDialog(IDCANCEL);
                }
            });
            result = dlg.RunEntry();
            EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
        }
        m_lastRecord = record->m_nRecordNumber;
        // A result of 0 drops the new record, so only a run that ended OK may be followed by
        // Last().
        Animals().FinishNewRecord(record, result);
        m_doc->CommitChanges(result != 0, nullptr);
        return result;
    }
};

TEST_F(AnimalCompactEntry, ANewAnimalIsEnteredWithItsParentsBreederAndOwner)
{
    SetRegisteringBodies({"NVCC", "IVRA"});
    const LONG hartley = AddContact("Hartley", "Bramblewood");
    const LONG lomax = AddContact("Lomax", "Silver Lake");
    const LONG sire = AddAnimal("Cinder King", kSexMale);
    const LONG dam = AddAnimal("Willow Wren", kSexFemale);
    std::string caption, maleText, body;
    const int ok = RunCompact(0, [&](CAnimalEntCompactDlg_Vl& dlg) {
        CString text;
        dlg.GetWindowText(text);
        caption = text.GetString();
        maleText = WindowText(dlg.GetDlgItem(CAnimalEntCompactDlg_Vl::IDC_FEMALE)->GetWindow(GW_HWNDNEXT));
        vl::testing::TypeInto(&dlg, CAnimalEntCompactDlg_Vl::IDC_NAME, "Bramblewood Blaze of Silver Lake");
        // The sex goes to female and then to male, so the last choice has to win. BM_SETCHECK does
        // not clear the neighbouring button, which is why the female one is cleared by its own
        // message.
        dlg.CheckRadioButton(CAnimalEntCompactDlg_Vl::IDC_FEMALE, CAnimalEntCompactDlg_Vl::IDC_FEMALE,
                             CAnimalEntCompactDlg_Vl::IDC_FEMALE);
        dlg.GetDlgItem(CAnimalEntCompactDlg_Vl::IDC_FEMALE)->GetWindow(GW_HWNDNEXT)->SendMessage(BM_SETCHECK, 1, 0);
        dlg.SendDlgItemMessage(CAnimalEntCompactDlg_Vl::IDC_FEMALE, BM_SETCHECK, 0, 0);
        dlg.m_father.SetRecord(DWORD(sire));
        dlg.m_mother.SetRecord(DWORD(dam));
        // Typed, not set, so that the body is looked up; the step then reads the chooser before
        // OK, and the record is checked for the same body afterwards.
        vl::testing::TypeInto(&dlg, CAnimalEntCompactDlg_Vl::IDC_REG_NO, "IVRA 991");
        body = dlg.m_regBodyChooser.GetSelectedName().GetString();
        dlg.SetDlgItemText(CAnimalEntCompactDlg_Vl::IDC_WEIGHT, "4kg");
        dlg.SetDlgItemText(CAnimalEntCompactDlg_Vl::IDC_LEGS, "2");
        dlg.SetDlgItemText(CAnimalEntCompactDlg_Vl::IDC_GC_NUMBER, "GC7");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(caption, "New Animal");
    EXPECT_EQ(maleText, "&Male") << "the radio buttons take the sex field's words";
    EXPECT_EQ(body, "IVRA");
    CRecord* saved = Last();
    EXPECT_EQ(std::string(saved->GetTextOr(kAnimalFieldName, "").GetString()), "Bramblewood Blaze of Silver Lake");
    EXPECT_EQ(saved->PeekField(kAnimalFieldSex)->GetValueWord(), DWORD(kSexMale));
    // Breeder and owner were not chosen in the step: both come from the typed name,
    // \"Bramblewood\" in front and \"Silver Lake\" after \"of\".
    EXPECT_EQ(saved->PeekField(kAnimalFieldBreeder)->GetValueWord(), DWORD(hartley));
    EXPECT_EQ(saved->PeekField(kAnimalFieldOwner)->GetValueWord(), DWORD(lomax));
    EXPECT_EQ(saved->PeekField(kAnimalFieldFather)->GetValueWord(), DWORD(sire));
    EXPECT_EQ(saved->PeekField(kAnimalFieldMother)->GetValueWord(), DWORD(dam));
    EXPECT_EQ(std::string(saved->GetTextOr(kAnimalFieldRegBody, "").GetString()), "IVRA");
    EXPECT_EQ(std::string(saved->GetTextOr(33, "").GetString()), "4kg");
    EXPECT_EQ(std::string(saved->GetTextOr(416, "").GetString()), "2");
    EXPECT_EQ(std::string(saved->GetTextOr(417, "").GetString()), "GC7");
}

TEST_F(AnimalCompactEntry, ABreederChosenFirstStartsTheNameAndStaysWhileItIsTyped)
{
    const LONG hartley = AddContact("Hartley", "Bramblewood");
    const LONG vogel = AddContact("Vogel", "Rheinau");
    std::string started;
    DWORD breeder = 0, owner = 0;
    RunCompact(0, [&](CAnimalEntCompactDlg_Vl& dlg) {
        // Picks the breeder as the selector's list does. The name is still empty, so it should
        // start with Vogel's cattery name and a blank.
        dlg.m_breeder.m_display.PopupAccepted(0, LPARAM(vogel));
        VlPumpPendingMessages();
        started = Text(&dlg, CAnimalEntCompactDlg_Vl::IDC_NAME);
        // The new name points to Hartley, not to Vogel, so breeder and owner must part ways: the
        // chosen breeder stays and the owner, not chosen by hand, follows the name.
        vl::testing::TypeInto(&dlg, CAnimalEntCompactDlg_Vl::IDC_NAME, "Bramblewood Sky");
        VlPumpPendingMessages();
        breeder = dlg.m_breeder.m_nRecord;
        owner = dlg.m_owner.m_nRecord;
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(started, "Rheinau ");
    EXPECT_EQ(breeder, DWORD(vogel)) << "the user's choice is not replaced by typing";
    EXPECT_EQ(owner, DWORD(hartley)) << "no affix: the prefix's contact is taken as the owner";
}

TEST_F(AnimalCompactEntry, OneWordSetsNothingAndAPresetBreederStaysDisabled)
{
    AddContact("Hartley", "Bramblewood");
    DWORD breeder = 0;
    BOOL breederEnabled = TRUE, sexEnabled = TRUE, dateEnabled = TRUE, calendarEnabled = TRUE;
    // The preset flags lock what the caller has already settled. The breeder selector is a group
    // of controls, so its own enabled state is read instead of a window's.
    RunCompact(ENTRY_BREEDER_PRESET | ENTRY_SEX_PRESET | ENTRY_BIRTH_DATE_PRESET, [&](CAnimalEntCompactDlg_Vl& dlg) {
        vl::testing::TypeInto(&dlg, CAnimalEntCompactDlg_Vl::IDC_NAME, "Bramblewood");
        breeder = dlg.m_breeder.m_nRecord;
        breederEnabled = dlg.m_breeder.m_bEnabled;
        sexEnabled = dlg.GetDlgItem(CAnimalEntCompactDlg_Vl::IDC_FEMALE)->IsWindowEnabled();
        CWnd* date = dlg.GetDlgItem(CAnimalEntCompactDlg_Vl::IDC_DATE_OF_BIRTH);
        dateEnabled = date->IsWindowEnabled();
        // The calendar button is the window after the date box. It has to be locked too, or the
        // date could still be changed through it.
        calendarEnabled = date->GetWindow(GW_HWNDNEXT)->IsWindowEnabled();
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(breeder, kNone);
    EXPECT_FALSE(breederEnabled);
    EXPECT_FALSE(sexEnabled);
    EXPECT_FALSE(dateEnabled);
    EXPECT_FALSE(calendarEnabled);
}

TEST_F(AnimalCompactEntry, NoToTheSexQuestionKeepsTheDialogOpenAndCancelAsksAboutChanges)
{
    // Used in this order: No to the missing sex, No to losing the changes, then Yes to losing
    // them.
    g_answers = {IDNO, IDNO, IDYES};
    bool stayedAfterOk = false, stayedAfterCancel = false;
    const int result = RunCompact(0, [&](CAnimalEntCompactDlg_Vl& dlg) {
        vl::testing::TypeInto(&dlg, CAnimalEntCompactDlg_Vl::IDC_NAME, "Mystery");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        stayedAfterOk = dlg.GetSafeHwnd() && dlg.ContinueModal();
        // A click works like the user's own: it checks the button and tells the dialog. The sex is
        // now chosen, and the typed name and this choice are the changes Cancel asks about.
        dlg.SendDlgItemMessage(CAnimalEntCompactDlg_Vl::IDC_FEMALE, BM_CLICK, 0, 0);
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        stayedAfterCancel = dlg.GetSafeHwnd() && dlg.ContinueModal();
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(stayedAfterOk);
    EXPECT_TRUE(stayedAfterCancel);
    // The count is settled first, because the lines below index into the list.
    ASSERT_EQ(g_asked.size(), 3u);
    EXPECT_NE(g_asked[0].find("You have not specified the sex"), std::string::npos);
    EXPECT_NE(g_asked[1].find("lose"), std::string::npos);
}

// Contacts have an entry window of their own, so a contact can be added from an animal's
// window: the "*" buttons of the breeder and the owner are offered like a parent's.
TEST_F(AnimalCompactEntry, NewContactButtonsNowThatContactsCanBeAdded)
{
    // Without an entry window for contacts the new-contact buttons would have nothing to open, so
    // the rest of the test would have no meaning.
    ASSERT_TRUE(Contacts().HasEntryWindow());
    BOOL breeder = TRUE, owner = TRUE, father = FALSE, mother = FALSE;
    RunCompact(0, [&](CAnimalEntCompactDlg_Vl& dlg) {
        // Brings the enabled states up to date at once instead of waiting for the dialog to do it
        // when idle.
        dlg.UpdateControlsUI();
        breeder = dlg.m_breeder.m_newButton.IsWindowEnabled();
        owner = dlg.m_owner.m_newButton.IsWindowEnabled();
        father = dlg.m_father.m_newButton.IsWindowEnabled();
        mother = dlg.m_mother.m_newButton.IsWindowEnabled();
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(breeder);
    EXPECT_TRUE(owner);
    EXPECT_TRUE(father);
    EXPECT_TRUE(mother);
}

TEST_F(AnimalCompactEntry, AStoredNameFilledInIsNotTypingAndCancelAsksNothing)
{
    AddContact("Hartley", "Bramblewood");
    DWORD breeder = 0;
    const int result = RunCompact(
        0,
        [&](CAnimalEntCompactDlg_Vl& dlg) {
            VlPumpPendingMessages();
            breeder = dlg.m_breeder.m_nRecord;
            dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [](CRecord* record) {
            // Written to the record before the dialog exists, so the name arrives by loading. The
            // sex is set as well, which makes the record complete from the start.
            record->SetTextField(kAnimalFieldName, "Bramblewood Star");
            record->SetFlagField(kAnimalFieldSex, kSexFemale);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(breeder, kNone);
    EXPECT_TRUE(g_asked.empty()) << (g_asked.empty() ? "" : g_asked[0]);
}

} // namespace
