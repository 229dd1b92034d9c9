// The form views' base: which form a view shows when the remembered one has gone, the
// commands' enabling, the Form menu's list of forms, and Export Form, whose file another
// database document reads back: one form, with its whole definition, and nothing else.
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "designer/views/form_export.h"
#include "designer/views/form_view_base.h"
#include "forms/model/document_form.h"
#include "forms/printing/form_output_dlg.h"
#include "forms/types/form_lists.h"
#include "platform/dialogs/commondlg.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/indexes/column_def.h"
#include "store/indexes/record_index.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The fixture sets up one register with two built-in document forms and points its six form lists
// at them; the tests then drive views, commands, menus and exports over those lists. Message boxes
// go to CaptureBox, which keeps their text here and returns g_answer, so no prompt waits for a
// user. These globals, the prompt hook, the list factory and design mode outlive a single test, so
// SetUp resets or saves them and TearDown puts the hooks and the mode back. An export is judged by
// loading its file into a second document through ReadBack.
std::vector<std::string> g_boxes;
// Steers the question asked before an export: IDNO ends it before the file dialog, IDYES lets it
// go on.
int g_answer = IDYES;

int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    return g_answer;
}

// The views remember the form last shown in the document's settings, and the fixture's Settings()
// dereferences them unchecked, so the document must have them from its construction.
class CSettingsDoc : public CDatabaseDoc {
public:
    CSettingsDoc() { m_pSettings = std::make_unique<CDocSettings>(); }
};

// A form view of one kind that notes the forms it was asked to show.
class CTestFormView : public CFormViewBase {
public:
    explicit CTestFormView(int kind) : CFormViewBase(0), m_nKind(kind) { }
    int GetFormKind() const override { return m_nKind; }
    // A null name is noted as "(null)", which keeps it distinct from an empty name and avoids
    // building a std::string from null.
    void ShowForm(const char* name) override { shown.push_back(name ? name : "(null)"); }
    int m_nKind;
    std::vector<std::string> shown;
};

// A command of the views with nothing to do: its enabling is the base's.
class CPlainViewCommand : public CFormViewCommand {
public:
    using CFormViewCommand::CFormViewCommand;
    void Execute() override { }
};

// Gives the definition of a default form that differs only in its printer text. The same argument
// gives the same definition again, so tests can compare a stored text with a freshly made one.
CString DocumentText(const char* printer)
{
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = printer;
    return form.GetSettingsString();
}

// A registration takes the address of a function returning a non-const table, while the test table
// is reached as const. The cast bridges the two and hands out the table itself, not a copy.
CFieldTable* TestTable() { return const_cast<CFieldTable*>(&testtype::Table()); }

class FormViewsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        // The database's own item lists (the forms lists among them) are saved with it.
        InstallRegisterPartsPersistence();
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        g_boxes.clear();
        g_answer = IDYES;
        // Set before any list is fetched below, so that the register's form lists come from this
        // factory.
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
        reg.Attach(&doc, &testtype::Table(), doc.AddRegister(&reg));
        // The record type's built-in document forms: "Pedigree" (its default) and "Card".
        const char* builtIn[] = {"Pedigree", "Card"};
        // The six arrays run in parallel: each pass adds one entry to every one, so index 0 is
        // Pedigree throughout and index 1 is Card. Each form's own name serves as its printer
        // text, which makes the two definitions differ and lets a test tell whose was exported.
        for (const char* name : builtIn) {
            names.Add(name);
            definitions.Add(DocumentText(name));
            categories.Add(41);
            keys.Add(0);
            lookups.Add(name);
            flags.Add(0);
        }
        // The arrays are passed by address, so they are members of the fixture and not locals of
        // SetUp.
        forms.SetBuiltInFormTemplates(&names, &definitions, &categories, &keys, &lookups, &flags);
        forms.SetDefaultFormLabel(0, "Pedigree");
        // Each of the three kinds has two lists, chosen by the flag: TRUE for the forms in use,
        // FALSE for the templates. Both need the built-in forms to resolve an entry stored as an
        // empty text.
        for (int kind = 0; kind < 3; ++kind) {
            GetRegisterFormList(reg, kind, TRUE)->m_pRecordForms = &forms;
            GetRegisterFormList(reg, kind, FALSE)->m_pRecordForms = &forms;
        }
    }
    void TearDown() override
    {
        reg.Reset();
        // Export tests register a table for a type; left in place, it would still be there for the
        // tests that follow.
        ResetRecordTypeRegistrations();
        SetFormListFactory(m_previousFactory);
        SetPromptMessageBoxProc(m_previousBox);
        // The test of the commands ends with design mode on, which would disable exporting in
        // later tests.
        SetFormDesignMode(FALSE);
        PrintingTest::TearDown();
    }
    CFormList& Forms(int kind) { return *GetRegisterFormList(reg, kind, TRUE); }
    CDocSettings& Settings() { return *doc.GetSettings(); }
    // The settings remember a form by this position together with the kind, so each kind has its
    // own current form.
    int Position() const { return int(reg.m_nIndex); }

    // Members are constructed in order and destroyed in reverse, so the services exist before the
    // document and the register and outlast both; likewise the register goes before the document
    // it is attached to.
    testtype::ScopedTestServices services;
    FormListFactory m_previousFactory = nullptr;
    PromptMessageBoxProc m_previousBox = nullptr;
    CSettingsDoc doc;
    CRecordRegister reg;
    CRecordTypeForms forms;
    CStringArray names, definitions, lookups;
    CDWordArray categories, keys, flags;
};

// Reads an exported file back as another database is read: as it stands.
struct ReadBack {
    explicit ReadBack(const std::string& path)
    {
        // The mode is set before opening so that the load itself runs under it. A constructor
        // cannot return a failure, so the result is kept in loaded, which the tests assert before
        // they look at a list.
        reader.SetSourceMode(TRUE);
        loaded = reader.OnOpenDocument(path.c_str());
    }
    CFormList* Forms(int typeIndex, int kind) { return GetRegisterFormList(reader.GetMainRegister(typeIndex), kind, TRUE); }
    CMainDatabaseDoc reader;
    BOOL loaded = FALSE;
};

} // namespace

TEST_F(FormViewsTest, AFormThatHasGoneIsReplacedByTheDefaultThenByAnyFormAndTheChoiceIsRemembered)
{
    // Each row takes one step further down the choice. The remembered form is used while it
    // exists; "renamed away" is not in the list, so Pedigree is shown; with Pedigree removed as
    // well, only "zebra" is left to show.
    struct Case {
        const char* remembered;
        std::vector<const char*> stored; // besides the default "Pedigree" unless removed
        bool removeDefault;
        const char* shown;
    } const cases[] = {
        {"alder card", {"alder card"}, false, "alder card"},
        {"renamed away", {"alder card"}, false, "Pedigree"},
        {"renamed away", {"zebra"}, true, "zebra"},
    };
    for (const Case& c : cases) {
        // The rows share one register, so the list is rebuilt for each and no row sees the forms
        // of the one before.
        Forms(0).RemoveAll();
        Forms(0).SetAt("Pedigree", "", 41);
        for (const char* name : c.stored)
            Forms(0).SetAt(name, DocumentText("PDF A4"), 5);
        if (c.removeDefault)
            Forms(0).RemoveItem("Pedigree");
        // Must come before SetRecord, which is the call that makes the view look up the remembered
        // name and choose.
        Settings().SetFormName(Position(), 0, c.remembered);
        CTestFormView view(0);
        // No index and no record are given: choosing a form depends on the register alone.
        view.m_recordContext.SetRecord(&reg, nullptr, kFormViewNoRecord);
        ASSERT_FALSE(view.shown.empty()) << c.remembered;
        EXPECT_EQ(view.shown.back(), c.shown) << c.remembered;
        EXPECT_EQ(view.m_strFormName, c.shown);
        // The substitute replaces the remembered name, so the missing form is not looked for again
        // next time.
        EXPECT_EQ(Settings().GetFormName(Position(), 0), c.shown);
    }
}

TEST_F(FormViewsTest, AnEmptyListGetsTheStandardFormsAndTheDefaultBecomesCurrent)
{
    // SetUp made Pedigree the default, and it is also the first built-in form. Switching to Card
    // shows that the default's label decides and not the order of the forms.
    forms.SetDefaultFormLabel(0, "Card");
    Forms(0).RemoveAll();
    Settings().SetFormName(Position(), 0, "something else");
    CTestFormView view(0);
    view.m_recordContext.SetRecord(&reg, nullptr, kFormViewNoRecord);
    EXPECT_GT(Forms(0).GetCount(), 0);
    ASSERT_FALSE(view.shown.empty());
    EXPECT_EQ(view.shown.back(), "Card");
    EXPECT_EQ(Settings().GetFormName(Position(), 0), "Card");
}

TEST_F(FormViewsTest, CommandsNeedARecordExceptExportWhichOnlyDesignModeStops)
{
    // Both lists get a form, so a command found disabled below is not disabled for want of forms.
    Forms(0).SetAt("Pedigree", "", 41);
    Forms(2).SetAt("Web", "<p>web</p>", -1);
    CTestFormView document(0), html(2);
    document.m_recordContext.SetRecord(&reg, nullptr, kFormViewNoRecord);
    html.m_recordContext.SetRecord(&reg, nullptr, kFormViewNoRecord);
    EXPECT_FALSE(document.m_recordContext.IsRecordValid());
    EXPECT_FALSE(CFormPropertiesCommand(&document, ID_FORM_PROPERTIES).IsEnabled());
    EXPECT_TRUE(CExportFormCommand(&document, ID_FORM_EXPORT_DISPLAYED).IsEnabled());

    // A record that exists, listed through an index.
    doc.BeginChanges(1);
    CRecord* record = reg.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(record, nullptr);
    // The number is copied while the change is still open; after the commit only the number is
    // used, not the record pointer.
    const LONG n = record->m_nRecordNumber;
    reg.ApplyRecordChange(record);
    doc.CommitChanges(TRUE, nullptr);
    // The views are given their record through an index, so one is created if the register has
    // none yet.
    if (reg.m_indexes.empty())
        reg.CreateUniqueFieldsIndex(CColumnDefList());
    ASSERT_FALSE(reg.m_indexes.empty());
    CRecordIndex* index = reg.m_indexes.front().get();
    document.m_recordContext.SetRecord(&reg, index, n);
    html.m_recordContext.SetRecord(&reg, index, n);
    EXPECT_TRUE(document.m_recordContext.IsRecordValid());
    EXPECT_TRUE(CFormPropertiesCommand(&document, ID_FORM_PROPERTIES).IsEnabled());
    // HTML forms have no properties here, even with a record and forms.
    EXPECT_TRUE(CPlainViewCommand(&html, ID_FORM_SAVE_AS).IsEnabled());
    EXPECT_FALSE(CFormPropertiesCommand(&html, ID_FORM_PROPERTIES).IsEnabled());

    // Numbers out of range or not in use are no record.
    for (LONG bad : {LONG(0x100000), LONG(-1), LONG(0x100001), n + 1}) {
        // Register and index stay valid here, so the number alone makes the record invalid. n + 1
        // is the nearest miss: one past the only record added.
        document.m_recordContext.SetRecord(&reg, index, bad);
        EXPECT_FALSE(document.m_recordContext.IsRecordValid()) << bad;
    }

    // Export was enabled above with no record at all, so the invalid record left by the loop
    // cannot be what disables it now.
    SetFormDesignMode(TRUE);
    EXPECT_FALSE(CExportFormCommand(&document, ID_FORM_EXPORT_DISPLAYED).IsEnabled());
}

TEST_F(FormViewsTest, TheFormMenuListsTheFormsBetweenItsSeparatorsWithTheCurrentOneChecked)
{
    Forms(0).SetAt("Pedigree", "", 41);
    Forms(0).SetAt("alder card", DocumentText("PDF A4"), 5);
    Forms(0).SetAt("Show & Sale", DocumentText("PDF A4"), 5);
    // Flattens a menu for comparison: an item with ID 0 is a separator and becomes "-", and a
    // checked item gets a leading "*".
    auto texts = [](CMenu& menu) {
        std::vector<std::string> out;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
            const bool checked = (menu.GetMenuState(UINT(i), MF_BYPOSITION) & MF_CHECKED) != 0;
            out.push_back(menu.GetMenuItemID(i) == 0 ? "-" : (checked ? "*" : "") + std::string(text.GetString()));
        }
        return out;
    };
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 33163, "&Print...");
    menu.AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "&Save As...");
    menu.AppendMenu(MF_SEPARATOR);
    // Stands for an entry of an earlier build; lying between the two separators, it must be
    // replaced and not kept beside the new ones.
    menu.AppendMenu(MF_STRING, 56250, "an old form");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_FORM_NEW, "&New Form...");
    menu.AppendMenu(MF_STRING, ID_FORM_ORGANISE, "&Organise Forms...");
    RebuildFormMenu(&menu, &Forms(0), "Pedigree");
    // The forms are ordered without regard to case, so "alder card" precedes "Pedigree". The
    // ampersand of "Show & Sale" is doubled because a menu takes a single one as the mark of a
    // shortcut letter.
    const std::vector<std::string> expected = {"&Print...",   "&Save As...", "-",    "alder card", "*Pedigree",
                                               "Show && Sale", "-",          "&New Form...", "&Organise Forms..."};
    EXPECT_EQ(texts(menu), expected);
    // IDs count from ID_FORM_MENU_FIRST in the listed order: 0 is "alder card", 1 "Pedigree", 2
    // "Show & Sale" with its single ampersand back. Offset 3 is past the last form and gives an
    // empty name.
    EXPECT_EQ(FormNameForMenuId(&Forms(0), ID_FORM_MENU_FIRST + 2), "Show & Sale");
    EXPECT_TRUE(FormNameForMenuId(&Forms(0), ID_FORM_MENU_FIRST + 3).IsEmpty());

    // Without a separator, or without Organise Forms, the menu stays as it is.
    CMenu plain;
    plain.CreatePopupMenu();
    plain.AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "&Save As...");
    plain.AppendMenu(MF_STRING, ID_FORM_NEW, "&New Form...");
    plain.AppendMenu(MF_STRING, ID_FORM_ORGANISE, "&Organise Forms...");
    RebuildFormMenu(&plain, &Forms(0), "Pedigree");
    EXPECT_EQ(plain.GetMenuItemCount(), 3);
    CMenu other;
    other.CreatePopupMenu();
    other.AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "&Save As...");
    other.AppendMenu(MF_SEPARATOR);
    other.AppendMenu(MF_STRING, ID_FORM_NEW, "&New Form...");
    RebuildFormMenu(&other, &Forms(0), "Pedigree");
    EXPECT_EQ(other.GetMenuItemCount(), 3);
}

// A record type with many forms names them "group - name": each group of two or more is a
// submenu, so that the Form menu fits on the screen; a group of one stays a plain item.
TEST_F(FormViewsTest, TheFormMenuGroupsFormsNamedGroupDashName)
{
    CFormList& list = Forms(0);
    list.RemoveAll();
    // The group ends at the first " - ", so "Record Details - Text Forms - Notes" is the item
    // "Text Forms - Notes" of the group "Record Details". "Cage Card" has one form only, and
    // "Agreement" has no dash.
    for (const char* name : {"Pedigree - 3 G Grid", "Pedigree - 5 G Split", "Cage Card - Details", "Agreement",
                             "Record Details - Text Forms - Notes", "Record Details - All Details"})
        list.SetAt(name, DocumentText("PDF A4"), -1);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "&Save As...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_FORM_NEW, "&New Form...");
    menu.AppendMenu(MF_STRING, ID_FORM_ORGANISE, "&Organise Forms...");
    RebuildFormMenu(&menu, &list, "Pedigree - 5 G Split");

    // Top level: Save As, separator, then in name order Agreement, the one cage card as it
    // is, the two groups, a separator, New Form, Organise Forms.
    std::vector<std::string> top;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
        // An item that opens a submenu reports -1 as its ID and not 0, so groups are listed by
        // their text and only separators become "-".
        top.push_back(menu.GetMenuItemID(i) == 0 ? "-" : std::string(text.GetString()));
    }
    const std::vector<std::string> expected = {"&Save As...",     "-",        "Agreement",    "Cage Card - Details",
                                               "Pedigree",        "Record Details", "-",      "&New Form...",
                                               "&Organise Forms..."};
    EXPECT_EQ(top, expected);
    // Positions count the separator: Save As is 0, the separator 1, Agreement 2, the cage card 3,
    // so the two groups are at 4 and 5.
    CMenu* pedigree = menu.GetSubMenu(4);
    ASSERT_NE(pedigree, nullptr);
    ASSERT_EQ(pedigree->GetMenuItemCount(), 2);
    CString text;
    pedigree->GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "5 G Split");
    EXPECT_TRUE(pedigree->GetMenuState(1, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(pedigree->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
    // The items still stand for their whole names.
    EXPECT_EQ(FormNameForMenuId(&list, pedigree->GetMenuItemID(1)), "Pedigree - 5 G Split");
    CMenu* details = menu.GetSubMenu(5);
    ASSERT_NE(details, nullptr);
    details->GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Text Forms - Notes");

    // Built again, the groups are replaced, not added to.
    RebuildFormMenu(&menu, &list, "Agreement");
    EXPECT_EQ(menu.GetMenuItemCount(), int(expected.size()));
}

TEST_F(FormViewsTest, ExportWritesADatabaseHoldingTheOneFormWithItsWholeDefinition)
{
    ASSERT_TRUE(SetRecordTypeRegistration(3, {nullptr, &TestTable, nullptr}));
    const CString definition = DocumentText("Show Sheet");
    const std::string path = TempPath("exported form.hdf");
    // A file left by an earlier run could otherwise satisfy the checks below.
    std::filesystem::remove(path);
    ASSERT_TRUE(WriteFormExportFile(path.c_str(), 3, 0, "Show & Sale", definition, 12));

    // The file begins with the database header: magic 0xFD13, format version 11.
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    // Both numbers are stored low byte first: 0xFD13 as 13 FD and 11 as 0B 00. The length 4 is
    // given explicitly because the literal holds a zero byte, at which a plain string would end.
    EXPECT_EQ(std::string(head, 4), std::string("\x13\xFD\x0B\x00", 4));

    ReadBack back(path);
    ASSERT_TRUE(back.loaded);
    CFormList* list = back.Forms(3, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 1);
    CString text;
    ASSERT_TRUE(list->Lookup("Show & Sale", text));
    EXPECT_EQ(text, definition);
    EXPECT_EQ(list->GetPicture("Show & Sale"), 12);
    // Only the form travels: the register in the exported file has no record in use, and the lists
    // of the other two kinds are empty.
    EXPECT_FALSE(back.reader.GetMainRegister(3).IsAllocated(0));
    for (int kind = 1; kind < 3; ++kind)
        EXPECT_EQ(back.Forms(3, kind)->GetCount(), 0) << kind;
}

TEST_F(FormViewsTest, ExportOfAnUnchangedBuiltInFormWritesItsBuiltInDefinition)
{
    ASSERT_TRUE(SetRecordTypeRegistration(int(reg.m_nIndex), {nullptr, &TestTable, nullptr}));
    Forms(0).SetAt("Card", "", 41); // never changed: stored as an empty text
    const std::string path = TempPath("card.hdf");
    std::filesystem::remove(path);
    VlCommonDialogRequest asked;
    VlCommonDialogHook previous = VlSetCommonDialogHook([&](VlCommonDialogRequest& r) {
        // The request is copied because it is only borrowed for the call, while the checks on its
        // title and button text come later.
        asked = r;
        r.fileName = path.c_str();
        return IDOK;
    });
    ExportDisplayedForm(reg, 0, "Card");
    // Put back before the first ASSERT, which leaves the test at once on failure; the hook refers
    // to locals that would then be gone.
    VlSetCommonDialogHook(previous);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find("The 'Export Form' feature is used to export the layout of a form"), std::string::npos);
    EXPECT_NE(g_boxes[0].find("Do you want to continue?"), std::string::npos);
    EXPECT_EQ(asked.kind, VlCommonDialogKind::Save);
    EXPECT_EQ(asked.title, "Export Form");
    EXPECT_EQ(asked.okText, "Export");

    ReadBack back(path);
    ASSERT_TRUE(back.loaded);
    CString text;
    ASSERT_TRUE(back.Forms(int(reg.m_nIndex), 0)->Lookup("Card", text));
    // The file holds the full definition and not the empty text stored in the list, since an empty
    // text has a meaning only beside the built-in forms.
    EXPECT_EQ(text, DocumentText("Card"));
    // No icon entry of its own gives "no icon".
    EXPECT_EQ(back.Forms(int(reg.m_nIndex), 0)->GetPicture("Card"), 41);
}

TEST_F(FormViewsTest, NoToTheQuestionOrCancelInTheDialogWritesNothing)
{
    const std::string path = TempPath("never.hdf");
    std::filesystem::remove(path);
    int dialogs = 0;
    VlCommonDialogHook previous = VlSetCommonDialogHook([&](VlCommonDialogRequest& r) {
        ++dialogs;
        // A file name is filled in although the dialog is cancelled, so the answer and not the
        // presence of a name must decide whether a file is written.
        r.fileName = path.c_str();
        return IDCANCEL;
    });
    g_answer = IDNO;
    ExportDisplayedForm(reg, 0, "Card");
    EXPECT_EQ(dialogs, 0);
    g_answer = IDYES;
    ExportDisplayedForm(reg, 0, "Card");
    EXPECT_EQ(dialogs, 1);
    VlSetCommonDialogHook(previous);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FormViewsTest, AnUnwritableTargetLeavesNoFileBehind)
{
    ASSERT_TRUE(SetRecordTypeRegistration(3, {nullptr, &TestTable, nullptr}));
    // A folder that cannot hold files: its place is taken by a plain file.
    const std::filesystem::path folder = TempPath("export-target");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path blocker = folder / "not-a-folder";
    // The stream is a temporary, closed at the end of the statement, so the blocking file is on
    // disk before the export is tried.
    std::ofstream(blocker) << "x";
    const std::string path = (blocker / "form.hdf").string();
    EXPECT_FALSE(WriteFormExportFile(path.c_str(), 3, 0, "Card", DocumentText("Card"), -1));
    // Nothing beside the blocker: no export, no temporary file.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        entries += entry.path() != blocker;
    EXPECT_EQ(entries, 0);
    // A name without an extension is refused by the save before anything is written.
    const std::string bare = (folder / "no-extension").string();
    EXPECT_FALSE(WriteFormExportFile(bare.c_str(), 3, 0, "Card", DocumentText("Card"), -1));
    EXPECT_FALSE(std::filesystem::exists(bare));
    std::filesystem::remove_all(folder);
}
