// Configuration data: what each of the 128 categories stands for, the 256 reset and import
// commands with their menus and texts, the reset with and without the templates question,
// and the import of all items, of chosen ones, Cancel All and a file that does not read.
#include "app_fixture.h"

#include "controls/item_select_dlg.h"
#include "controls/option_select_dlg.h"
#include "database/document/register_parts.h"
#include "lists/items/named_item_list.h"
#include "platform/dialogs/commondlg.h"
#include "platform/menus/menu.h"
#include "platform/resources/resources.h"
#include "platform/testing/testing_dialogs.h"
#include "shell/commands/config_data_commands.h"
#include "shell/config_data/config_data.h"
#include "shell/main_database_doc.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using apptest::StartedApp;

std::vector<int> Expanded(int category, BOOL* templates = nullptr)
{
    CArray<int, int> out;
    CMainDatabaseDoc::ExpandConfigDataCategory(out, category, templates);
    return std::vector<int>(out.GetData(), out.GetData() + out.GetSize());
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The table of the record types' lists, written out as the categories read.
const std::vector<int> kExportLayouts = {29, 40, 51, 62, 73, 95, 84, 106, 117};
const std::vector<int> kImportLayouts = {30, 41, 52, 63, 74, 96, 85, 107, 118};
const std::vector<int> kReportLayouts = {31, 42, 53, 64, 75, 97, 86, 108, 119};
const std::vector<int> kDocumentTemplates = {33, 44, 55, 66, 77, 99, 88, 110, 121};
const std::vector<int> kTextTemplates = {34, 45, 56, 67, 78, 100, 89, 111, 122};
const std::vector<int> kHtmlTemplates = {57, 79, 112};
const std::vector<int> kDocumentForms = {37, 48, 59, 70, 81, 103, 92, 114, 125};
const std::vector<int> kTextForms = {38, 49, 60, 71, 82, 104, 93, 115, 126};
const std::vector<int> kHtmlForms = {61, 83, 116};
const std::set<int> kDropped = {35, 39, 46, 50, 68, 72, 90, 94, 101, 105, 123, 127};

// The program's own message box: answers it with the button and keeps its text.
std::function<void(CDialog*)> Answer(int button, std::vector<std::string>& texts)
{
    return [button, &texts](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr);
        texts.emplace_back(box->m_strText.GetString());
        d->EndDialog(button);
    };
}

class ConfigData : public StartedApp {
protected:
    CMainDatabaseDoc* Doc() { return GetMainDatabaseDoc(); }
    std::map<std::string, std::string> Items(CNamedItemList& list)
    {
        std::map<std::string, std::string> items;
        POSITION pos = list.m_settings.GetStartPosition();
        while (pos) {
            CString name, text;
            list.m_settings.GetNextAssoc(pos, name, text);
            items[name.GetString()] = text.GetString();
        }
        return items;
    }
};

} // namespace

TEST(ConfigDataCategories, EveryCategoryExpandsAsTheTableSays)
{
    std::map<int, std::vector<int>> expected;
    expected[0] = Join({{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}, kExportLayouts,
                        kImportLayouts, kReportLayouts, kDocumentTemplates, kTextTemplates, kHtmlTemplates,
                        kDocumentForms, kTextForms, kHtmlForms});
    expected[1] = Join({kDocumentTemplates, kTextTemplates, kHtmlTemplates});
    expected[2] = kDocumentTemplates;
    expected[3] = kTextTemplates;
    expected[4] = kHtmlTemplates;
    expected[5] = Join({kDocumentForms, kTextForms, kHtmlForms});
    expected[6] = kDocumentForms;
    expected[7] = kTextForms;
    expected[8] = kHtmlForms;
    expected[9] = kExportLayouts;
    expected[10] = kImportLayouts;
    expected[11] = kReportLayouts;
    for (int c = 12; c <= 28; ++c)
        expected[c] = {c};
    for (int b = 29; b < 128; b += 11) {
        for (int offset = 0; offset < 11; ++offset) {
            const int c = b + offset;
            std::vector<int> leaves;
            if (offset == 3 || offset == 7) {
                for (int k = 1; k <= 3; ++k)
                    if (!kDropped.count(c + k))
                        leaves.push_back(c + k);
            } else if (!kDropped.count(c)) {
                leaves.push_back(c);
            }
            expected[c] = leaves;
        }
    }
    ASSERT_EQ(expected.size(), 128u);
    for (const auto& [category, leaves] : expected)
        EXPECT_EQ(Expanded(category), leaves) << "category " << category;
    for (int outside : {-1, 128, 1000})
        EXPECT_TRUE(Expanded(outside).empty()) << outside;

    // The templates flag: set by any list of form templates reached.
    BOOL templates = TRUE;
    Expanded(16, &templates);
    EXPECT_FALSE(templates);
    Expanded(0, &templates);
    EXPECT_TRUE(templates);
    Expanded(6, &templates);
    EXPECT_FALSE(templates);
    Expanded(54, &templates); // the animal's "all form templates"
    EXPECT_TRUE(templates);
    Expanded(35, &templates); // dropped: nothing, no flag
    EXPECT_FALSE(templates);
}

TEST_F(ConfigData, DescriptionsNameTheRecordTypeAndTheKind)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(CMainDatabaseDoc::GetConfigDataDescription(0), CString("All Configuration Data"));
    EXPECT_EQ(CMainDatabaseDoc::GetConfigDataDescription(41),
              CString("Appointment/Task Record Text File Import Layouts"));
    EXPECT_EQ(CMainDatabaseDoc::GetConfigDataDescription(53), CString("Vivezud Report Layouts"));
    EXPECT_EQ(CMainDatabaseDoc::GetConfigDataDescription(86), CString("Vet Record Report Layouts"));
    EXPECT_EQ(CMainDatabaseDoc::GetConfigDataDescription(54), CString("Vivezud Form Templates (All types)"));
    EXPECT_EQ(CMainDatabaseDoc::GetConfigDataDescription(58), CString("Vivezud Forms (All types)"));
    EXPECT_EQ(CMainDatabaseDoc::GetConfigDataDescription(127), CString("Show Record HTML Forms"));
    EXPECT_EQ(CMainDatabaseDoc::GetConfigDataDescription(128), CString(""));
    const int saved = TaxIsVAT;
    TaxIsVAT = 1;
    EXPECT_EQ(CMainDatabaseDoc::GetConfigDataDescription(19), CString("VAT Codes"));
    TaxIsVAT = 0;
    EXPECT_EQ(CMainDatabaseDoc::GetConfigDataDescription(19), CString("Tax Codes"));
    TaxIsVAT = saved;
}

TEST(ConfigDataCommandTable, IdsAndCategoriesAsTheMenusNumberThem)
{
    std::set<UINT> resets, imports;
    for (int c = 0; c < 128; ++c) {
        EXPECT_EQ(kConfigDataCommands[c].category, c);
        resets.insert(kConfigDataCommands[c].resetId);
        imports.insert(kConfigDataCommands[c].importId);
    }
    std::set<UINT> expectedResets, expectedImports;
    for (UINT id = 33054; id <= 33104; ++id)
        expectedResets.insert(id);
    expectedResets.insert(35035);
    for (UINT id = 35112; id <= 35187; ++id)
        expectedResets.insert(id);
    for (UINT id = 33003; id <= 33053; ++id)
        expectedImports.insert(id);
    expectedImports.insert(35034);
    for (UINT id = 35036; id <= 35111; ++id)
        expectedImports.insert(id);
    EXPECT_EQ(resets, expectedResets);
    EXPECT_EQ(imports, expectedImports);
    // The worked examples: "~Animals~" > "Report Layouts..." and "Show Records" > "HTML Forms...".
    EXPECT_EQ(kConfigDataCommands[53].resetId, 33073u);
    EXPECT_EQ(kConfigDataCommands[53].importId, 33022u);
    EXPECT_EQ(kConfigDataCommands[127].resetId, 35159u);
    EXPECT_EQ(kConfigDataCommands[127].importId, 35084u);
}

TEST(ConfigDataCommandTable, StatusTextsWithTheThreeThatReadOtherwise)
{
    struct Case {
        UINT id;
        const char* text;
    };
    const Case cases[] = {
        {33073, "Restores all ~animal~ report layouts to their standard settings\nReset ~Animal~ Report Layouts..."},
        {35177, "Restores all vet record text file export layouts to their standard settings\nReset Vet Record Text "
                "File Export Layouts..."},
        {33004, "Import configuration data from another ~AppName~ database file\nImport Configuration Data..."},
        {33007, "Import form templates of all forms types and for all record types from another ~AppName~ database "
                "file\nImport Form Templates..."},
        {35100, "Import ~VAT~ Codes from another ~AppName~ database file\nImport ~VAT~ Codes..."},
        {33069, "Restores all ~animal~ form templates to their standard settings\nReset All ~Animal~ Form "
                "Templates..."},
        {35049, "Import vaccination text file record export layouts from another ~AppName~ database file\nImport "
                "Vaccination Record Text File Export Layouts..."},
        {35050, "Import vaccination text file record import layouts from another ~AppName~ database file\nImport "
                "Vaccination Record Text File Import Layouts..."},
        {35062, "Import mating text file import layouts from another ~AppName~ database file\nImport Mating record "
                "Text File Import Layouts..."},
    };
    // The texts keep their terms; they are expanded as they are loaded.
    for (const Case& c : cases) {
        CString text;
        ASSERT_TRUE(text.LoadString(c.id)) << c.id;
        EXPECT_EQ(ExpandedTerms(text), ExpandedTerms(c.text)) << c.id;
    }
    for (const ConfigDataCommand& row : kConfigDataCommands) {
        CString text;
        EXPECT_TRUE(text.LoadString(row.resetId)) << row.resetId;
        EXPECT_TRUE(text.LoadString(row.importId)) << row.importId;
    }
}

namespace {

struct MenuItemSeen {
    std::string path;
    UINT id;
};

void WalkMenu(CMenu* menu, const std::string& path, std::vector<MenuItemSeen>& out)
{
    for (int i = 0; i < int(menu->GetMenuItemCount()); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        if (CMenu* sub = menu->GetSubMenu(i)) {
            WalkMenu(sub, path + text.GetString() + ">", out);
            continue;
        }
        const UINT id = menu->GetMenuItemID(i);
        out.push_back({path + (id == 0 ? std::string("-") : std::string(text.GetString())), id});
    }
}

CMenu* FindPopup(CMenu* menu, const char* text)
{
    for (int i = 0; i < int(menu->GetMenuItemCount()); ++i) {
        CString item;
        menu->GetMenuString(i, item, MF_BYPOSITION);
        CMenu* sub = menu->GetSubMenu(i);
        if (sub && item == text)
            return sub;
        if (sub)
            if (CMenu* found = FindPopup(sub, text))
                return found;
    }
    return nullptr;
}

} // namespace

// The Form menu's Advanced popup offers the organisers of the three kinds of form template.
TEST_F(ConfigData, TheFormMenuOffersTheFormTemplates)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(103));
    CMenu* form = FindPopup(&menu, "F&orm");
    ASSERT_NE(form, nullptr);
    std::vector<MenuItemSeen> items;
    WalkMenu(form, "", items);
    std::vector<MenuItemSeen> advanced;
    for (const MenuItemSeen& item : items)
        if (item.path.rfind("Advanced>", 0) == 0)
            advanced.push_back(item);
    ASSERT_EQ(advanced.size(), 3u);
    EXPECT_EQ(advanced[0].path, "Advanced>&Document Form Templates...");
    EXPECT_EQ(advanced[0].id, 33159u);
    EXPECT_EQ(advanced[1].path, "Advanced>&Text Form Templates...");
    EXPECT_EQ(advanced[1].id, 33161u);
    EXPECT_EQ(advanced[2].path, "Advanced>&HTML Form Templates...");
    EXPECT_EQ(advanced[2].id, 33160u);
}

TEST_F(ConfigData, TheTwoMenusHoldTheSameItemsWithTheirOwnIds)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(103));
    CMenu* reset = FindPopup(&menu, "Reset Configuration Data");
    CMenu* import = FindPopup(&menu, "Configuration Data");
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(import, nullptr);
    std::vector<MenuItemSeen> resetItems, importItems;
    WalkMenu(reset, "", resetItems);
    WalkMenu(import, "", importItems);
    ASSERT_EQ(resetItems.size(), importItems.size());
    std::map<UINT, int> resetCategory, importCategory;
    for (const ConfigDataCommand& row : kConfigDataCommands) {
        resetCategory[row.resetId] = row.category;
        importCategory[row.importId] = row.category;
    }
    int commands = 0;
    for (std::size_t i = 0; i < resetItems.size(); ++i) {
        EXPECT_EQ(resetItems[i].path, importItems[i].path);
        if (resetItems[i].id == 0)
            continue;
        ++commands;
        ASSERT_TRUE(resetCategory.count(resetItems[i].id)) << resetItems[i].path;
        ASSERT_TRUE(importCategory.count(importItems[i].id)) << importItems[i].path;
        EXPECT_EQ(resetCategory[resetItems[i].id], importCategory[importItems[i].id]) << resetItems[i].path;
    }
    EXPECT_EQ(commands, 128);
    // Places, by the menu texts: the first "Accounts" holds the account lists, the second
    // the accounting records' block.
    auto categoryAt = [&](const std::string& path) {
        for (const MenuItemSeen& item : resetItems)
            if (item.path == path)
                return resetCategory[item.id];
        return -1;
    };
    EXPECT_EQ(resetItems.front().path, "Registering Bodies...");
    EXPECT_EQ(categoryAt("Registering Bodies..."), 20);
    EXPECT_EQ(categoryAt("Advanced>Label Sheet Types..."), 12);
    EXPECT_EQ(categoryAt("Accounts>Expense Types..."), 16);
    EXPECT_EQ(categoryAt("Show Record Lists>Class Types..."), 25);
    EXPECT_EQ(categoryAt("~Animals~>Report Layouts..."), 53);
    EXPECT_EQ(categoryAt("Show Records>HTML Forms..."), 127);
    EXPECT_EQ(categoryAt("All Record Types>Document Form Templates..."), 2);
    EXPECT_EQ(categoryAt("All Record Types>Report Layouts..."), 11);
    EXPECT_EQ(resetItems.back().path, "All Configuration Data...");
    EXPECT_EQ(resetCategory[resetItems.back().id], 0);
    int accountsExpense = 0, accountsExport = 0;
    for (const MenuItemSeen& item : resetItems) {
        if (item.path == "Accounts>Expense Types...")
            ++accountsExpense;
        if (item.path == "Accounts>Text File Export Layouts...") {
            ++accountsExport;
            EXPECT_EQ(resetCategory[item.id], 29);
        }
    }
    EXPECT_EQ(accountsExpense, 1);
    EXPECT_EQ(accountsExport, 1);
}

TEST_F(ConfigData, ACategoryOfNothingIsGreyedAndDoesNothing)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = Doc();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->CanResetConfigData(35));
    EXPECT_FALSE(doc->CanImportConfigData(35));
    EXPECT_TRUE(doc->CanResetConfigData(57));
    CResetConfigDataCommand dropped(doc, kConfigDataCommands[35].resetId, 35);
    EXPECT_FALSE(dropped.IsEnabled());
    CImportConfigDataCommand html(doc, kConfigDataCommands[57].importId, 57);
    EXPECT_TRUE(html.IsEnabled());
    // Sent by its id, the greyed command asks nothing.
    VlDialogScript script;
    doc->SetModifiedFlag(FALSE);
    Frame()->SendMessage(WM_COMMAND, kConfigDataCommands[35].resetId);
    EXPECT_TRUE(script.Seen().empty());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ConfigData, ResettingAListAsksOnceAndBringsBackTheStandardItems)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = Doc();
    CNamedItemList& bodies = *doc->GetConfigDataItem(20);
    const auto standard = Items(bodies);
    ASSERT_FALSE(standard.empty());
    bodies.SetAt("Vivezud Fanciers Club", "a", -1);
    const std::string removed = standard.begin()->first;
    bodies.RemoveItem(removed.c_str());
    doc->SetModifiedFlag(FALSE);

    std::vector<std::string> asked;
    {
        // Declined: nothing changes.
        VlDialogScript script;
        script.OnDialog(Answer(IDNO, asked));
        Frame()->SendMessage(WM_COMMAND, kConfigDataCommands[20].resetId);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(Items(bodies).count("Vivezud Fanciers Club"), 1u);
    EXPECT_FALSE(doc->IsModified());
    {
        VlDialogScript script;
        script.OnDialog(Answer(IDYES, asked));
        Frame()->SendMessage(WM_COMMAND, kConfigDataCommands[20].resetId);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
    }
    ASSERT_EQ(asked.size(), 2u); // one question each time: no templates question
    EXPECT_NE(asked[1].find("You are about to reset the following configuration data:\n\n   Registering Bodies\n\n"
                            "to their default settings - i.e. what they are when you create a new vivezud database."),
              std::string::npos)
        << asked[1];
    EXPECT_EQ(Items(bodies), standard);
    EXPECT_TRUE(doc->IsModified());
}

namespace {

// Answers the option dialog of the import: all (0) or chosen items (1).
std::function<void(CDialog*)> ChooseImportMode(int option, std::string& prompt)
{
    return [option, &prompt](CDialog* d) {
        prompt = vl::testing::GetText(d, COptionSelectDlg::IDC_PROMPT).GetString();
        static_cast<COptionSelectDlg*>(d)->m_nSelected = option;
        d->CheckRadioButton(COptionSelectDlg::IDC_FIRST_OPTION, 40031,
                            option == 0 ? COptionSelectDlg::IDC_FIRST_OPTION : 40031);
        vl::testing::Click(d, IDOK);
    };
}

// Selects the named entries of the selection dialog and ends it with the button.
std::function<void(CDialog*)> SelectItems(std::vector<std::string> names, int button,
                                          std::vector<std::string>* offered = nullptr)
{
    return [names, button, offered](CDialog* d) {
        auto* select = dynamic_cast<CConfigDataSelectDlg*>(d);
        ASSERT_NE(select, nullptr);
        if (offered)
            for (int i = 0; i < select->m_list.GetCount(); ++i)
                offered->push_back(select->m_list.GetText(i).GetString());
        for (const std::string& name : names) {
            const int at = select->m_list.FindStringExact(-1, name.c_str());
            ASSERT_GE(at, 0) << name;
            select->m_list.SetSel(at, TRUE);
        }
        if (button == IDOK)
            vl::testing::Click(d, IDOK);
        else
            d->SendMessage(WM_COMMAND, button);
    };
}

} // namespace

class ConfigDataImport : public ConfigData {
protected:
    // A second database with three registering bodies of its own, saved to a file; the open
    // database then goes back to its own list.
    std::string MakeSource()
    {
        CMainDatabaseDoc* doc = Doc();
        CNamedItemList& bodies = *doc->GetConfigDataItem(20);
        m_before = Items(bodies);
        bodies.SetAt("Vivezud Fanciers Club", "source club", 3);
        bodies.SetAt("Northern Vivezud Society", "source society", 4);
        bodies.SetAt("Zed Register", "source register", 5);
        CNamedItemList& expenses = *doc->GetConfigDataItem(16);
        m_expensesBefore = Items(expenses);
        expenses.SetAt("Cage Straw", "", 0);
        const std::string path = Path("source.hdf");
        EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
        for (const char* name : {"Vivezud Fanciers Club", "Northern Vivezud Society", "Zed Register"})
            bodies.RemoveItem(name);
        expenses.RemoveItem("Cage Straw");
        bodies.SetAt("Local Club", "kept", 1);
        m_before = Items(bodies);
        doc->SetModifiedFlag(FALSE);
        return path;
    }
    void AnswerFile(const std::string& path)
    {
        m_oldHook = VlSetCommonDialogHook([this, path](VlCommonDialogRequest& r) {
            m_fileTitle = r.title.GetString();
            m_okText = r.okText.GetString();
            r.fileName = path.c_str();
            return IDOK;
        });
    }
    void TearDown() override
    {
        VlSetCommonDialogHook(m_oldHook);
        ConfigData::TearDown();
    }

    std::map<std::string, std::string> m_before, m_expensesBefore;
    std::string m_fileTitle, m_okText;
    VlCommonDialogHook m_oldHook;
};

TEST_F(ConfigDataImport, ChosenItemsAreAddedAndTheRestStay)
{
    ASSERT_TRUE(Start());
    const std::string path = MakeSource();
    AnswerFile(path);
    std::string prompt;
    std::vector<std::string> offered;
    {
        VlDialogScript script;
        script.OnDialog(ChooseImportMode(1, prompt));
        script.OnDialog(SelectItems({"Vivezud Fanciers Club", "Zed Register"}, IDOK, &offered));
        Frame()->SendMessage(WM_COMMAND, kConfigDataCommands[20].importId);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
    }
    EXPECT_EQ(m_fileTitle, "Import Registering Bodies");
    EXPECT_EQ(m_okText, "Import");
    EXPECT_EQ(prompt, "Importing Registering Bodies from " + path);
    EXPECT_EQ(offered.size(), m_before.size() + 2); // the source's: its standard ones and its three, less "Local Club"
    auto expected = m_before;
    expected["Vivezud Fanciers Club"] = "source club";
    expected["Zed Register"] = "source register";
    EXPECT_EQ(Items(*Doc()->GetConfigDataItem(20)), expected);
    EXPECT_EQ(Doc()->GetConfigDataItem(20)->GetPicture("Zed Register"), 5);
    EXPECT_TRUE(Doc()->IsModified());
}

// A folder chosen as the database to import from is said to be one, by its name; nothing
// is asked and the lists stay as they were.
TEST_F(ConfigDataImport, AFolderChosenToImportFromSaysItIsAFolder)
{
    ASSERT_TRUE(Start());
    MakeSource();
    const std::string chosen = Path("Kennel.hdf");
    std::filesystem::create_directories(chosen);
    AnswerFile(chosen);
    const std::string refusal = "The file " + chosen + " could not be opened.\n" + chosen + " is a folder, not a file.";
    VlDialogScript script;
    script.AnswerMessageBox(IDOK);
    Frame()->SendMessage(WM_COMMAND, kConfigDataCommands[20].importId);
    EXPECT_EQ(script.Seen(), std::vector<std::string>{refusal});
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Items(*Doc()->GetConfigDataItem(20)), m_before);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(ConfigDataImport, ImportingAllReplacesTheListAfterTheQuestion)
{
    ASSERT_TRUE(Start());
    const std::string path = MakeSource();
    AnswerFile(path);
    std::string prompt;
    std::vector<std::string> asked;
    {
        VlDialogScript script;
        script.OnDialog(ChooseImportMode(0, prompt));
        script.OnDialog(Answer(IDYES, asked));
        Frame()->SendMessage(WM_COMMAND, kConfigDataCommands[20].importId);
        EXPECT_TRUE(script.Done());
    }
    ASSERT_EQ(asked.size(), 1u);
    // (the word "customisations" follows the British or American preference)
    EXPECT_NE(asked[0].find("and additions you have made to this configuration data, as it will be overwritten."),
              std::string::npos)
        << asked[0];
    const auto items = Items(*Doc()->GetConfigDataItem(20));
    EXPECT_EQ(items.count("Local Club"), 0u);
    EXPECT_EQ(items.at("Northern Vivezud Society"), "source society");
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(ConfigDataImport, CancelAllStopsAtThatListAndKeepsWhatCameBefore)
{
    ASSERT_TRUE(Start());
    const std::string path = MakeSource();
    AnswerFile(path);
    std::string prompt;
    {
        // Category 0 offers the lists in its order: expense types (16) before registering
        // bodies (20). Cage Straw is taken, then Cancel All at the next list.
        VlDialogScript script;
        script.OnDialog(ChooseImportMode(1, prompt));
        for (int c = 12; c < 16; ++c)
            script.OnDialog(SelectItems({}, IDCANCEL));
        script.OnDialog(SelectItems({"Cage Straw"}, IDOK));
        script.OnDialog(SelectItems({}, IDC_CANCEL_ALL));
        Frame()->SendMessage(WM_COMMAND, kConfigDataCommands[0].importId);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
    }
    CString text;
    EXPECT_TRUE(Doc()->GetConfigDataItem(16)->Lookup("Cage Straw", text));
    EXPECT_EQ(Items(*Doc()->GetConfigDataItem(20)), m_before);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(ConfigDataImport, AFileThatDoesNotReadChangesNothing)
{
    ASSERT_TRUE(Start());
    MakeSource();
    const std::string damaged = Path("damaged.hdf");
    {
        std::ofstream out(damaged, std::ios::binary);
        out << "\x13\xFD\x0B\x00 not the rest of a database";
    }
    AnswerFile(damaged);
    {
        // The failed read is reported, no question follows, and the program carries on.
        VlDialogScript script;
        script.AnswerMessageBox(IDOK, "damaged.hdf could not be opened.");
        Frame()->SendMessage(WM_COMMAND, kConfigDataCommands[20].importId);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
    }
    EXPECT_EQ(Items(*Doc()->GetConfigDataItem(20)), m_before);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_NE(Frame()->GetSafeHwnd(), nullptr);
}

// A pipe chosen as the other database is refused before it is opened, and the message says
// what it is; nothing is imported and the program carries on.
TEST_F(ConfigDataImport, AFileThatIsNoOrdinaryFileIsRefusedSayingWhatItIs)
{
    ASSERT_TRUE(Start());
    MakeSource();
    const std::string pipe = Path("pipe.hdf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    AnswerFile(pipe);
    {
        VlDialogScript script;
        script.AnswerMessageBox(
            IDOK,
            ("The file " + pipe + " could not be opened.\nOnly an ordinary file can be read, and this is a pipe.")
                .c_str());
        Frame()->SendMessage(WM_COMMAND, kConfigDataCommands[20].importId);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
    }
    EXPECT_EQ(Items(*Doc()->GetConfigDataItem(20)), m_before);
    EXPECT_FALSE(Doc()->IsModified());
}
