// The mating's commands: when each is offered (a table over matings with and without a
// father, a litter date, a second mating of the pair, the prototype and the mating list's
// selection), the count the Tag commands report, and where the commands stand in the
// context, Record, Tag and Tools menus.
#include "animals/commands/analysis_commands.h"
#include "animals/entry/animal_record_sheet.h"
#include "animals/genetics_availability.h"
#include "animals/litter/litter_mates_dlg.h"
#include "breeding/commands/mating_commands.h"
#include "database/document/record_list_host.h"
#include "platform/docview/docview.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/msgloop.h"
#include "records/common/record_commands.h"
#include "records/common/record_list_sub_dlg.h"
#include "store/registers/context_command_table.h"
#include "tests/breeding/mating_fixture.h"
#include "ui/commands/menu_ex.h"
#include "ui/commands/menu_icons.h"
#include "ui/messages/message_functions.h"

#include <string>
#include <vector>

namespace matings {
namespace {

// The mating list as the commands see it: its register, active index and selected record.
class CFakeMatingList : public CView, public CRecordListHost {
public:
    // The commands read the three members below through these overrides; the methods with empty
    // bodies accept a call and change nothing, so a test sets the whole state of the list by hand.
    CRecordRegister* GetListRegister() const override { return m_pList; }
    void SetListRegister(CRecordRegister* reg) override { m_pList = reg; }
    CView* GetListViewWindow() override { return this; }
    CRecordIndex* GetActiveIndex() override { return m_pIndex; }
    CString GetChosenIndexName() override { return CString(); }
    LONG GetSelectedRecord() override { return m_nSelected; }
    void SelectIndexQuietly(const char*) override { }
    void DropRowSelection() override { }
    void RefreshRows() override { }
    void UpdateCounts() override { }
    void FocusList() override { }
    void MarkIndexListChanged() override { }
    void FocusQuickSearch() override { }

    CRecordRegister* m_pList = nullptr;
    CRecordIndex* m_pIndex = nullptr;
    // N is not a record number, so a new fake list has no selection until ShowList gives it one.
    LONG m_nSelected = LONG(N);
};

// Texts of the message boxes asked for, oldest first. It stands outside the test class because
// RecordBox is a plain function and has no test object to write to.
std::vector<std::string> g_boxes;

// Takes the place of the program's message box while a test runs: it keeps the text and answers OK
// at once, so a command that reports something goes on without waiting for a user. A null text is
// kept as an empty one, since a std::string can't be made from null.
int RecordBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    return IDOK;
}

// NoProblem and NoConfiguration take turns as the unavailableText hook of the genetics. Returning
// no text means the analysis can be offered; returning a reason greys it.
CString NoProblem()
{
    return CString();
}

CString NoConfiguration()
{
    return "No genetics configuration is loaded.";
}

// OffersAll and RunNothing together make a GeneticAnalysisRunner that accepts any analysis and
// does nothing when run, which leaves the list's selection and the genetics text to decide whether
// the command is offered.
BOOL OffersAll(UINT)
{
    return TRUE;
}

void RunNothing(UINT, CRecordIndex*, LONG)
{
}

// Four matings of three parents are enough to tell the rules apart: two share both parents, a
// third shares only the father with them, and the fourth shares only the mother with the third.
class MatingCommandsTest : public MatingTest {
protected:
    void SetUp() override
    {
        // The base goes first because it makes the document that AddAnimal and AddMating write to.
        MatingTest::SetUp();
        m_previousBox = SetPromptMessageBoxProc(RecordBox);
        g_boxes.clear();
        // The sheet setting is global and some tests change it, so its value is kept here and put
        // back in TearDown.
        m_simplified = UseSimplifiedAnimalEntSheet;
        m_sire = AddAnimal("Elderflower Jack", kSexMale);
        m_dam = AddAnimal("Thistle Down", kSexFemale);
        m_otherDam = AddAnimal("Bramble Rose", kSexFemale);
        // Born 10 April 2025 of the pair: the litter of the first mating.
        m_kit = AddAnimal("Acorn", kSexMale, m_sire, m_dam, DateValue(2025, 4, 10));
        m_litter = AddMating(m_sire, m_dam, [](CRecord& r) {
            r.SetDate(kMatingFieldStartDate, DateValue(2025, 3, 1));
            r.SetDate(kMatingFieldDateOfBirth, DateValue(2025, 4, 10));
        });
        // The pair again, no litter date although the litter's animals exist.
        m_again = AddMating(m_sire, m_dam, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, DateValue(2025, 8, 1)); });
        // The only mating of its pair.
        m_single =
            AddMating(m_sire, m_otherDam, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, DateValue(2025, 5, 1)); });
        // No father.
        m_motherOnly =
            AddMating(N, m_otherDam, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, DateValue(2025, 6, 1)); });
    }
    void TearDown() override
    {
        // The fake list was added to the document as a view, so it goes while the document still
        // exists; the base TearDown destroys the document.
        m_list.reset();
        UseSimplifiedAnimalEntSheet = m_simplified;
        SetPromptMessageBoxProc(m_previousBox);
        MatingTest::TearDown();
    }
    // Gives null when the record isn't a mating. The tests look the mating up again after a change
    // instead of keeping a pointer from before ChangeMating.
    CMatingRecord* Mating(DWORD n) { return dynamic_cast<CMatingRecord*>(Matings().GetRecord(LONG(n))); }
    // A command that could not be made counts as not enabled, so an expected FALSE holds both for
    // a greyed command and for an id that yields no command.
    BOOL Enabled(CRecord* mating, UINT id)
    {
        std::unique_ptr<CCommandObject> command = MakeMatingCommand(dynamic_cast<CMatingRecord*>(mating), id);
        return command && command->IsEnabled();
    }
    // The mating list, showing the default index with that record selected.
    void ShowList(LONG selected)
    {
        // The document gets a bare pointer while m_list keeps ownership. A test that shows another
        // list resets m_list first, so the old view is gone before the new one is added.
        m_list = std::make_unique<CFakeMatingList>();
        m_list->m_pList = &Matings();
        m_list->m_pIndex = Matings().FindIndex("");
        m_list->m_nSelected = selected;
        m_doc->AddView(m_list.get());
    }

    // What SetUp found in the two global settings, for TearDown to put back.
    PromptMessageBoxProc m_previousBox = nullptr;
    int m_simplified = 1;
    // Record numbers rather than pointers, each N until SetUp has stored its record.
    DWORD m_sire = N, m_dam = N, m_otherDam = N, m_kit = N;
    DWORD m_litter = N, m_again = N, m_single = N, m_motherOnly = N;
    std::unique_ptr<CFakeMatingList> m_list;
};

// Asks the real command objects, one mating per row. An id in neither list of a row is not checked
// there, so a new rule needs its id added to the rows it concerns.
TEST_F(MatingCommandsTest, EachCommandIsOfferedWhenItsRuleHolds)
{
    // The register's own pattern record. It is a CMatingRecord like the others, so commands can be
    // made for it, but it has no stored mating behind it.
    CRecord* prototype = Matings().m_pPrototype;
    ASSERT_NE(prototype, nullptr);
    struct Case {
        const char* name;
        CRecord* mating;
        std::vector<UINT> enabled;
        std::vector<UINT> greyed;
    };
    // A Tag id is its Search id plus 6: 35235 searches for the children and 35241 tags them, 35236
    // and 35242 do the same for the matings of the father. Both follow one rule, so they change
    // state together.
    const Case cases[] = {
        {"both parents, a litter date and a second mating of the pair",
         Mating(m_litter),
         {35318, 35319, 35320, 35321, 35322, 35323, 35235, 35241, 35236, 35242, 35237, 35243, 35238, 35244, 35234},
         {}},
        {"the litter's animals exist but the mating has no litter date",
         Mating(m_again),
         {35318, 35319, 35320, 35238, 35244},
         {35235, 35241}},
        {"the only mating of its pair: the list applies, yet finds only the mating itself",
         Mating(m_single),
         {35236, 35242, 35237, 35243},
         {35238, 35244, 35235, 35241}},
        {"no father: he can be set, not opened or gone to; nothing through him",
         Mating(m_motherOnly),
         {35318, 35321, 35322, 35323, 35237, 35243},
         {35319, 35320, 35236, 35242, 35238, 35244}},
        {"no trial mating type in the database: its lists stay quietly greyed",
         Mating(m_litter),
         {},
         {35239, 35240, 35245, 35246}},
        {"the prototype stands for no mating", prototype, {}, {35318, 35321, 35322, 35234, 35235, 35236}},
    };
    for (const Case& c : cases) {
        // A null mating would make Enabled return FALSE for every id and let the greyed list pass
        // for the wrong reason, so the test stops here instead.
        ASSERT_NE(c.mating, nullptr) << c.name;
        for (UINT id : c.enabled)
            EXPECT_TRUE(Enabled(c.mating, id)) << c.name << ": " << id;
        for (UINT id : c.greyed)
            EXPECT_FALSE(Enabled(c.mating, id)) << c.name << ": " << id;
    }
    // Whether a command is offered gets asked each time a menu is shown, so the check must not
    // open a message box even when the answer is no.
    EXPECT_TRUE(g_boxes.empty()) << "greying says nothing";
}

// Tagging needs a selected record in the mating list. The gene probabilities need that too, and
// also a genetics configuration and a real mating as owner of the command.
TEST_F(MatingCommandsTest, TagAncestorsDescendantsAndGeneProbabilitiesNeedTheListsSelection)
{
    // The runner and the hooks are global, so the earlier ones are kept and put back at the end.
    // The checks in between are EXPECTs, which don't leave the function, so a failed one still
    // lets the last lines run; an ASSERT here would skip them.
    const GeneticAnalysisRunner runner = SetGeneticAnalysisRunner({OffersAll, RunNothing});
    AnimalGeneticsHooks genetics = GetAnimalGeneticsHooks();
    const AnimalGeneticsHooks before = genetics;
    struct Case {
        const char* name;
        bool list;
        LONG selected;
        CString (*unavailable)();
        // The state expected of the two Tag commands together, then that of the analysis.
        BOOL tag, probability;
    };
    const Case cases[] = {
        {"no mating list", false, LONG(N), NoProblem, FALSE, FALSE},
        {"a list without a selection (an empty index)", true, LONG(N), NoProblem, FALSE, FALSE},
        {"a selected mating, genetics loaded", true, LONG(m_litter), NoProblem, TRUE, TRUE},
        {"a selected mating, no genetics configuration", true, LONG(m_litter), NoConfiguration, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        // Takes away the list of the row before, so that a row without a list really runs without
        // one.
        m_list.reset();
        if (c.list)
            ShowList(c.selected);
        genetics.unavailableText = c.unavailable;
        SetAnimalGeneticsHooks(genetics);
        // With nothing selected there is no mating to act for, so the prototype owns the command,
        // as it does in the checks after the loop.
        CRecord* owner = c.selected == LONG(N) ? Matings().m_pPrototype : Mating(DWORD(c.selected));
        EXPECT_EQ(Enabled(owner, kCmdMatingTagAncestors), c.tag) << c.name;
        EXPECT_EQ(Enabled(owner, kCmdMatingTagDescendants), c.tag) << c.name;
        EXPECT_EQ(Enabled(owner, kCmdMatingGeneProbability), c.probability) << c.name;
    }
    // The analysis stays greyed on the prototype even while the list has a selection.
    m_list.reset();
    // Selection and genetics are both in order now, which leaves the owner as the only reason for
    // the analysis to be greyed.
    ShowList(LONG(m_litter));
    genetics.unavailableText = NoProblem;
    SetAnimalGeneticsHooks(genetics);
    EXPECT_FALSE(Enabled(Matings().m_pPrototype, kCmdMatingGeneProbability));
    EXPECT_TRUE(Enabled(Matings().m_pPrototype, kCmdMatingTagAncestors));
    SetAnimalGeneticsHooks(before);
    SetGeneticAnalysisRunner(runner);
}

// The first command tags matings and the second tags animals, so both registers and both forms of
// the message, plural and singular, are covered.
TEST_F(MatingCommandsTest, TaggingTheFathersMatingsTagsThemAndSaysHowMany)
{
    // The command starts from m_single but follows its father: Elderflower Jack also sired
    // m_litter and m_again, which makes three. m_motherOnly has no father and stays untagged.
    std::unique_ptr<CCommandObject> tag = MakeMatingCommand(Mating(m_single), 35242);
    ASSERT_NE(tag, nullptr);
    RunCommand(*tag);
    for (DWORD n : {m_litter, m_again, m_single})
        EXPECT_TRUE(Matings().m_tagged.IsSet(LONG(n))) << n;
    EXPECT_FALSE(Matings().m_tagged.IsSet(LONG(m_motherOnly)));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "3 matings tagged.");

    // Cleared so that the size check below counts the second command's box alone.
    g_boxes.clear();
    // Acorn has the parents of m_litter and was born on its litter date, 10 April 2025, so it is
    // the one child tagged; its father must not be tagged along with it.
    std::unique_ptr<CCommandObject> children = MakeMatingCommand(Mating(m_litter), 35241);
    RunCommand(*children);
    EXPECT_TRUE(Animals().m_tagged.IsSet(LONG(m_kit)));
    EXPECT_FALSE(Animals().m_tagged.IsSet(LONG(m_sire)));
    ASSERT_EQ(g_boxes.size(), 1u);
    // A count of 1 takes the singular name of the animal table. The name comes from the table and
    // not from a literal because the vocabulary sets it.
    EXPECT_EQ(g_boxes[0], std::string("1 ") + GetAnimalFieldTable().m_strSingular.GetString() + " tagged.");
}

// ---- Menus -------------------------------------------------------------------------------

std::vector<UINT> Ids(const CMenu& menu)
{
    // Lists a menu in order for comparison in one step: a command by its id, a separator as 0, and
    // a submenu as UINT(-1), which no expected list contains.
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        ids.push_back(menu.GetSubMenu(i) ? UINT(-1) : menu.GetMenuItemID(i));
    return ids;
}

std::string Text(const CMenu& menu, int i)
{
    // Reads by position, not by id, so submenus can be read as well.
    CString text;
    menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
    return text.GetString();
}

// Looks only at items that open a submenu, so a plain command with the same caption is passed
// over. The result is a position, or -1, which the callers rule out before they use it with
// GetSubMenu.
int Find(const CMenu& menu, const std::string& caption)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (menu.GetSubMenu(i) && Text(menu, i) == caption)
            return i;
    return -1;
}

// Words between tildes are vocabulary terms; expected captions go through the same expansion as
// the menu's own, so the tests don't depend on the wording installed.
std::string Expanded(const char* text)
{
    return ExpandMenuTerms(text).GetString();
}

// The menu is built in two calls, and the order matters to the checks: the type commands come
// first, which puts Litter Mates at position 0 ahead of the submenus.
TEST_F(MatingCommandsTest, TheContextMenuHoldsLitterMatesAndTheSearchTagAndLinkedRecordsSubmenus)
{
    CMenu menu;
    menu.CreatePopupMenu();
    CContextCommandTable table;
    Mating(m_litter)->AppendTypeCommands(menu, &table);
    Mating(m_litter)->AppendAssociatedMenus(menu, &table);
    // Litter Mates goes through the table to this mating.
    const UINT litterMates = menu.GetMenuItemID(0);
    // The id in the menu is one the table handed out. Only its entry tells which command to run
    // and for which record, so both are checked.
    const CContextCommandTable::Entry* entry = table.GetEntry(litterMates);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->command, kCmdMatingLitterMates);
    EXPECT_EQ(entry->record, LONG(m_litter));
    EXPECT_EQ(Text(menu, 0), Expanded("~Litter~ Mates..."));

    const int search = Find(menu, "Search For Associated Records");
    const int tag = Find(menu, "Tag Associated Records");
    const int linked = Find(menu, "Linked Records");
    ASSERT_GE(search, 0);
    // Each position must be greater than the one before, which also proves that the later two were
    // found, since -1 would fail.
    ASSERT_GT(tag, search);
    ASSERT_GT(linked, tag);
    EXPECT_EQ(Ids(*menu.GetSubMenu(search)), (std::vector<UINT>{35235, 0, 35236, 35237, 35238, 0, 35239, 35240}));
    EXPECT_EQ(Ids(*menu.GetSubMenu(tag)), (std::vector<UINT>{35241, 0, 35242, 35243, 35244, 0, 35245, 35246}));
    // Separators count as positions: Children is at 0, a separator at 1, the father's matings
    // (35236) at 2, and the mother's trial matings (35240) at 7.
    const CMenu& searchMenu = *menu.GetSubMenu(search);
    EXPECT_EQ(Text(searchMenu, 0), Expanded("~Children~"));
    EXPECT_EQ(Text(searchMenu, 2), Expanded("Matings With The Same ~Father~"));
    EXPECT_EQ(Text(searchMenu, 7), Expanded("Trial Matings With The Same ~Mother~"));
}

// The setting is read when the menu is built, so each case sets it first and then builds a new
// menu.
TEST_F(MatingCommandsTest, TheLinkedRecordsSubmenuFollowsTheSimplifiedAnimalSheet)
{
    // Per parent: the parent, then its breeders and owners (one each on the simplified sheet,
    // three each on the full one); a separator between the parents.
    struct Case {
        int simplified;
        std::size_t entries;
    };
    // Simplified: one parent, one breeder and one owner make 3 entries, twice with a separator
    // between, 7 in all. Full: one parent, three breeders and three owners make 7, so 15 in all.
    for (const Case& c : {Case{1, 3 + 1 + 3}, Case{0, 7 + 1 + 7}}) {
        UseSimplifiedAnimalEntSheet = c.simplified;
        CMenu menu;
        menu.CreatePopupMenu();
        CContextCommandTable table;
        Mating(m_litter)->AppendAssociatedMenus(menu, &table);
        const int linked = Find(menu, "Linked Records");
        ASSERT_GE(linked, 0);
        const CMenu& sub = *menu.GetSubMenu(linked);
        ASSERT_EQ(std::size_t(sub.GetMenuItemCount()), c.entries) << c.simplified;
        // Both halves are equally long, so integer division finds the separator: 7 / 2 is 3 and 15
        // / 2 is 7. The mother follows at 4 or 8.
        const std::size_t separator = c.entries / 2;
        EXPECT_EQ(sub.GetMenuItemID(int(separator)), 0u);
        // The first of each half is the parent itself, named with the animal.
        EXPECT_NE(Text(sub, 0).find("Elderflower Jack"), std::string::npos) << Text(sub, 0);
        EXPECT_NE(Text(sub, int(separator) + 1).find("Thistle Down"), std::string::npos)
            << Text(sub, int(separator) + 1);
    }
}

// One mating fills five menus, each empty at first, so the expected lists hold just what the
// mating adds, separators included.
TEST_F(MatingCommandsTest, RecordTagAndToolsMenusTakeTheirEntries)
{
    CMenu record, tagMenu, advancedTag, tools, advancedTools;
    for (CMenu* menu : {&record, &tagMenu, &advancedTag, &tools, &advancedTools})
        menu->CreatePopupMenu();
    CContextCommandTable table;
    CMatingRecord* mating = Mating(m_litter);
    mating->AppendRecordMenuSubmenus(record, 1, 0, &table);
    const int father = Find(record, Expanded("~Father~"));
    const int mother = Find(record, Expanded("~Mother~"));
    ASSERT_GE(father, 0);
    // The two parents' submenus stand side by side, father first.
    ASSERT_EQ(mother, father + 1);
    EXPECT_EQ(Ids(*record.GetSubMenu(father)), (std::vector<UINT>{35318, 35319, 35320}));
    EXPECT_EQ(Ids(*record.GetSubMenu(mother)), (std::vector<UINT>{35321, 35322, 35323}));
    // The shortcut follows the caption after a tab and is part of the item's text, so the
    // comparison has to include it.
    EXPECT_EQ(Text(*record.GetSubMenu(father), 0), "Set/Change...\tF2");
    EXPECT_EQ(Text(*record.GetSubMenu(mother), 2), "Go To...\tShift+F3");
    EXPECT_GT(Find(record, "Search For Associated Records"), mother);
    EXPECT_GT(Find(record, "Linked Records"), mother);

    mating->AppendTagMenuCommands(tagMenu, advancedTag, &table);
    EXPECT_EQ(Find(tagMenu, "Tag Associated Records"), 0);
    // The 0 at the front is a separator that sets these entries off from whatever an advanced menu
    // already holds. The Tools menu below has its separator after the command instead.
    EXPECT_EQ(Ids(advancedTag), (std::vector<UINT>{0, 35261, 35262}));
    EXPECT_EQ(Text(advancedTag, 1), "Tag Ancestors...");

    mating->AppendReportMenuCommands(tools, advancedTools, &table);
    EXPECT_EQ(Ids(tools), (std::vector<UINT>{35234, 0}));
    EXPECT_EQ(Ids(advancedTools), (std::vector<UINT>{0, 35289}));
    EXPECT_EQ(Text(advancedTools, 1), "Gene Probability Analysis...");
}

// Litter Mates on a mating with the litter's registration number: each animal added from
// the litter's list opens with that number in its own litter registration field (the More
// page shows it) and keeps it when stored.
TEST_F(MatingCommandsTest, AnimalsAddedFromAMatingsLitterTakeItsRegistrationNumber)
{
    // The steps below use the pages of the full sheet, among them the More page with the
    // registration number.
    UseSimplifiedAnimalEntSheet = 0;
    ChangeMating(m_litter, [](CRecord& r) { r.SetText(kMatingFieldLitterRegNo, "LR 2025/17"); });
    // This text survives if the second dialog is never reached, so a failure tells an unopened
    // sheet from an empty field.
    CString shown = "(no sheet)";
    VlDialogScript script;
    // Answers the first dialog. Clicking Add opens the animal sheet from within this step, so the
    // next step runs before the click returns; only then is the litter dialog cancelled.
    script.OnDialog([&](CDialog* d) {
        ASSERT_NE(dynamic_cast<CLitterMatesDlg*>(d), nullptr);
        vl::testing::Click(d, IDC_SUBLIST_ADD);
        d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        // Ends the modal loop if Cancel did not, as Execute returns only when its dialog has
        // closed.
        if (d->GetSafeHwnd() && d->ContinueModal())
            d->EndDialog(IDCANCEL);
    });
    script.OnDialog([&](CDialog* d) {
        auto* sheet = dynamic_cast<CAnimalRecordSheet*>(d);
        ASSERT_NE(sheet, nullptr);
        // The sheet opens on its General page: the name and the sex first, then the More page.
        vl::testing::TypeInto(&sheet->m_generalAdvancedPage, animalpage::kName, "Bracken");
        vl::testing::Click(&sheet->m_generalAdvancedPage, animalpage::kFemale);
        // The field is read once the page has been made active and its waiting messages handled,
        // and before OK, because the number must be there without anyone typing it.
        sheet->SetActivePage(&sheet->m_morePage);
        VlPumpPendingMessages();
        sheet->m_morePage.GetDlgItemText(animalpage::kLitterRegNo, shown);
        d->SendMessage(WM_COMMAND, IDOK, 0);
        // A sheet still open after OK has refused the input. The last message box is reported as
        // the likely reason, and the sheet is cancelled so that the test can end.
        if (d->GetSafeHwnd() && d->ContinueModal()) {
            ADD_FAILURE() << "the sheet stayed open; last box: " << (g_boxes.empty() ? "" : g_boxes.back());
            d->EndDialog(IDCANCEL);
        }
    });
    std::unique_ptr<CCommandObject> command = MakeMatingCommand(Mating(m_litter), kCmdMatingLitterMates);
    ASSERT_NE(command, nullptr);
    command->Execute();
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(std::string(shown.GetString()), "LR 2025/17");
    CRecord* bracken = nullptr;
    CRecordRegister& animals = Animals();
    // The sheet gave the animal its record number, so the test finds it by name. The search walks
    // the allocated numbers upwards and ends when FindNext returns N or more.
    for (LONG n = animals.m_allocated.FindNext(0); n < LONG(N); n = animals.m_allocated.FindNext(n + 1))
        if (animals.GetRecord(n)->GetTextOr(kAnimalFieldName, "") == "Bracken")
            bracken = animals.GetRecord(n);
    ASSERT_NE(bracken, nullptr);
    EXPECT_EQ(std::string(bracken->GetTextOr(kAnimalFieldLitterRegNo, "").GetString()), "LR 2025/17");
    // Nobody typed a birth date in the sheet; 10 April 2025 is the litter date of the mating.
    EXPECT_EQ(bracken->GetDateOr(kAnimalFieldDateOfBirth, DateValue()).Compare(DateValue(2025, 4, 10)), 0);
}

// Litter Mates on a mating whose litter date is only a year asks for the complete date,
// starting from that year. Cancel leaves the mating as it was and opens no litter; OK
// stores the date typed and then opens the litter. A whole date opens the litter at once.
TEST_F(MatingCommandsTest, LitterMatesAsksForTheWholeLitterDateFirst)
{
    // Month and day 0 stand for parts not given, so only the year 2005 is known.
    ChangeMating(m_again, [](CRecord& r) { r.SetDate(kMatingFieldDateOfBirth, DateValue(2005, 0, 0)); });
    // Runs Litter Mates once for a mating and notes what came up: the prompt and starting text of
    // each date dialog, and whether the litter opened. Null for typed means Cancel.
    const auto run = [&](DWORD mating, std::vector<std::string>& prompts, std::vector<std::string>& starts,
                         const char* typed, bool& litterOpened) {
        VlDialogScript script;
        litterOpened = false;
        // One handler serves both dialogs, since which comes first depends on the mating's date.
        // The litter dialog is recognised by its type; anything else is taken as the date prompt,
        // with its text in 39168 and its edit field in 39167.
        const auto step = [&](CDialog* d) {
            if (dynamic_cast<CLitterMatesDlg*>(d)) {
                litterOpened = true;
                d->EndDialog(IDCANCEL);
                return;
            }
            prompts.push_back(vl::testing::GetText(d, 39168).GetString());
            starts.push_back(vl::testing::GetText(d, 39167).GetString());
            if (typed) {
                vl::testing::SetText(d, 39167, typed);
                d->SendMessage(WM_COMMAND, IDOK, 0);
            }
            // Reached with the dialog still open when nothing was typed, and also when OK did not
            // accept the date; either way it is cancelled.
            if (d->GetSafeHwnd() && d->ContinueModal())
                d->EndDialog(IDCANCEL);
        };
        // Two steps cover the longest run, the prompt and then the litter. Cancelling the prompt
        // or having a whole date uses one, so Done() is not checked here.
        script.OnDialog(step).OnDialog(step);
        std::unique_ptr<CCommandObject> command = MakeMatingCommand(Mating(mating), kCmdMatingLitterMates);
        ASSERT_NE(command, nullptr);
        command->Execute();
    };

    std::vector<std::string> prompts, starts;
    bool litter = true;
    run(m_again, prompts, starts, nullptr, litter);
    // An ASSERT, because the next lines read element 0.
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "Please enter the complete date of birth for the litter:");
    // The year alone, as dates with parts missing are shown.
    EXPECT_EQ(starts[0], "?/?/2005");
    EXPECT_FALSE(litter) << "Cancel opens no litter";
    DateValue born = Mating(m_again)->GetDateOr(kMatingFieldDateOfBirth, DateValue());
    EXPECT_EQ(born.Compare(DateValue(2005, 0, 0)), 0);

    prompts.clear();
    starts.clear();
    // Day first: the text is stored as 12 April 2005, as the comparison below shows.
    run(m_again, prompts, starts, "12/04/2005", litter);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(litter);
    born = Mating(m_again)->GetDateOr(kMatingFieldDateOfBirth, DateValue());
    EXPECT_EQ(born.Compare(DateValue(2005, 4, 12)), 0);

    // A mating without any litter date is asked for one.
    ChangeMating(m_single, [](CRecord& r) { r.ClearField(kMatingFieldDateOfBirth); });
    prompts.clear();
    starts.clear();
    run(m_single, prompts, starts, nullptr, litter);
    ASSERT_EQ(prompts.size(), 1u);
    // The wording differs from the prompt for a bare year: it doesn't ask for a complete date, and
    // the field starts blank.
    EXPECT_EQ(prompts[0], "Please enter the date of birth for the litter:");
    EXPECT_EQ(starts[0], "");

    prompts.clear();
    // Its date, 10 April 2025, has all its parts, so the first dialog is the litter itself.
    run(m_litter, prompts, starts, nullptr, litter);
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(litter);
}

// The pictures the items of a submenu find once the menu is copied into the program's
// owner-drawn menu, as the list does: the strip of each and the picture's place in it.
std::vector<std::pair<UINT, int>> SubmenuPictures(CMenu& built, const char* submenu, std::vector<UINT>& ids)
{
    // Works on a copy because the pictures belong to the owner-drawn menu class; a plain CMenu has
    // no item list to look them up in. The ids and the pictures are filled in step, so index i
    // means the same item in both.
    CPopupMenuEx shown;
    shown.CreatePopupMenu();
    InsertMenuItemsFrom(shown, 0, built);
    std::vector<std::pair<UINT, int>> pictures;
    ids.clear();
    for (int i = 0; i < shown.GetMenuItemCount(); ++i) {
        CString text;
        shown.GetItemText(UINT(i), text, MF_BYPOSITION);
        CMenuEx* sub = text == submenu ? shown.GetSubMenu(i) : nullptr;
        if (!sub)
            continue;
        for (CMenuExItem* item : sub->m_items) {
            // Separators have id 0 and no picture to check.
            if (item->m_nID == 0)
                continue;
            // The item's strip and place are read only after this call, which looks them up.
            sub->ResolveItemIcon(item);
            const MenuIconSource* source = sub->GetIconSource(item->m_nSourceIndex);
            ids.push_back(item->m_nID);
            // An item without a picture source is recorded with strip 0, so it shows up as a
            // failed comparison instead of a null access.
            pictures.emplace_back(source ? source->bitmapId : 0u, item->m_nIconIndex);
        }
    }
    return pictures;
}

// The Search and Tag submenus of a mating show their pictures: picture strip 202 holds them
// in the order 35235 to 35246.
TEST_F(MatingCommandsTest, TheSearchAndTagSubmenusShowTheirPictures)
{
    // Comes before the menus are built and copied, so the picture strips are known when the items
    // are resolved.
    InstallMenuIconLayer();
    CMenu menu;
    menu.CreatePopupMenu();
    CContextCommandTable table;
    Mating(m_litter)->AppendAssociatedMenus(menu, &table);
    for (const char* submenu : {"Search For Associated Records", "Tag Associated Records"}) {
        SCOPED_TRACE(submenu);
        std::vector<UINT> ids;
        const std::vector<std::pair<UINT, int>> pictures = SubmenuPictures(menu, submenu, ids);
        // Eight entries less the two separators.
        ASSERT_EQ(ids.size(), 6u);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(pictures[i].first, 202u) << ids[i];
            // The strip runs on from one submenu to the other: the Search items take places 0 to 5
            // and the Tag items 6 to 11, for example 35241 - 35235 = 6.
            EXPECT_EQ(pictures[i].second, int(ids[i] - 35235)) << ids[i];
        }
    }
}

} // namespace
} // namespace matings
