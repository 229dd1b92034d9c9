// The index wizard as the user meets it: its pages along each path with Back, Next and
// Finish, the texts they show, the choices they refuse, the name checks, the column chooser,
// and what Finish (or Cancel) does to the register.
#include "core/files/text_files.h"
#include "database/indexes/custom_column_dlg.h"
#include "database/indexes/index_sheet.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace testtype;
using namespace vl::testing;
namespace fs = std::filesystem;

namespace {

// Stands in for the program's document and counts the view updates, so a test can check that Apply
// refreshes the views once: m_nUpdates is 1 after an index is deleted or its columns are stored.
class CSheetDoc : public CRegisterSet {
public:
    void UpdateViewsQuietly() override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

std::string Str(const CString& s)
{
    return s.GetString();
}

// The program's own message box opens as a dialog: its text is recorded and it is closed
// with OK.
void AnswerBox(VlDialogScript& script, std::vector<std::string>& texts)
{
    // The handler keeps a reference to the caller's vector and runs later, when the dialog opens,
    // so the vector must outlive the modal run. A dialog of another type still adds an entry, so a
    // check on the number of boxes holds and the check on the text shows the mix-up.
    script.OnDialog([&texts](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        texts.push_back(box ? Str(box->m_strText) : "(not a message box)");
        d->EndDialog(IDOK);
    });
}

// A dialog closed with OK as it stands (the Field Comparison dialog), or with Yes (a
// question box).
void OkDialog(VlDialogScript& script, std::vector<std::string>* texts = nullptr, int button = IDOK)
{
    // The pointer is captured by value and may be null when the text does not matter. The button
    // counts for message boxes alone: IDYES passed here has no effect on a dialog of another type,
    // which is closed with its OK.
    script.OnDialog([texts, button](CDialog* d) {
        if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d)) {
            if (texts)
                texts->push_back(Str(box->m_strText));
            d->EndDialog(button);
            return;
        }
        // A click goes through the dialog's own OK handling, which takes over what its controls
        // hold; ending the dialog directly would pass that by.
        Click(d, IDOK);
    });
}

// Sets up a register with four records and five indexes, and drives the wizard through its real
// windows. Run opens the sheet and hands control to the test's steps; the helpers below act on
// whichever page is then active. The sheet stays in m_sheet after it closes, because a test calls
// Apply on it afterwards and looks at the register before and after.
class IndexSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "index_sheet";
        fs::create_directories(base);
        // TEMP is set before the temporary folder is asked for, so that the call already runs with
        // the test's own folder. TearDown takes both back.
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 100000;
        const char* names[] = {"delta", "alpha", "charlie", "bravo"};
        // The values run against the names on purpose of the checks: delta 4, alpha 3, charlie 2,
        // bravo 1. By name the order is alpha, bravo, charlie, delta; by value it is bravo,
        // charlie, alpha, delta, so the two sort orders cannot be mistaken for one another.
        LONG value = 4;
        for (const char* name : names) {
            CRecord* r = m_reg.AddNewRecord();
            r->SetTextField(kTextName, name);
            r->SetInt(kIntA, value--);
        }
        // The index of all records (no internal name), a standard one, the search
        // results and two of the user's own.
        Add("", "All", TRUE);
        Add("byname", "By Name", TRUE);
        Add("subset", "Search Results", FALSE);
        // The numbers leave a gap: with #0 and #2 taken, the next index made is expected to be #1.
        Add("#0", "Mine", FALSE);
        Add("#2", "Other", FALSE);
        m_reg.SaveActiveIndexName("#0");
        // Comes last, after the records and indexes are in, so that a modified flag found by a
        // test is the wizard's doing.
        m_doc.SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        m_reg.Reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }
    void Add(const char* name, const char* description, BOOL standard)
    {
        // The list of field ids ends with 0. These two columns are the ones the wizard lists as
        // "Nm" and "Wt", and the ones ColumnIds gives back as long as nothing has been applied.
        CColumnDefList columns;
        MakeColumnDefList(columns, {kTextName, kIntA, 0});
        m_reg.AddIndex(std::make_unique<CRecordIndex>(name, description, &m_reg,
                                                      testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                      testcriteria::Every(), FALSE, standard, 35, &columns),
                       CRecordRegister::kIndexNoModify);
    }

    // Runs the wizard on the index; the steps drive it while it is open.
    // Runs the wizard on the index; the steps drive it while it is open and the message
    // boxes (and dialogs) it opens get the answers queued by `answers`. A run the steps
    // leave open ends with Cancel.
    INT_PTR Run(const char* index, std::function<void(CIndexSheet&)> steps,
                std::function<void(VlDialogScript&)> answers = nullptr)
    {
        // A new sheet replaces the one of the run before, so a test that loops must call Apply and
        // check its outcome before it runs the wizard again.
        m_sheet = std::make_unique<CIndexSheet>();
        EXPECT_TRUE(m_sheet->SetIndex(&m_reg, index));
        m_sheet->StartAtWizardPage();
        VlDialogScript script;
        // Queued before the answers because the wizard is the first dialog to open. The steps run
        // inside this handler, and the boxes and dialogs they bring up take the later entries in
        // the order they were queued.
        script.OnDialog([&](CDialog*) {
            VlPumpPendingMessages();
            steps(*m_sheet);
            // The steps may have closed the sheet already, so its window is checked first. Cancel
            // is posted and not sent, so it is handled after this handler has returned.
            if (m_sheet->GetSafeHwnd())
                m_sheet->PostMessage(WM_COMMAND, IDCANCEL);
        });
        // The answers must be queued before DoModal, which does not return until the wizard has
        // closed.
        if (answers)
            answers(script);
        const INT_PTR result = m_sheet->DoModal();
        EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
        // An answer left over means that a question the test expected was not asked, so this
        // checks the number of dialogs as well as their replies.
        EXPECT_TRUE(script.Done()) << "every answer was used";
        return result;
    }
    // Gives the template number of the active page, or 0 when it is not one of the program's own
    // property pages. Pending messages are handled first, so a page change still under way is
    // finished before the page is read.
    UINT Showing()
    {
        VlPumpPendingMessages();
        auto* page = dynamic_cast<CMyPropertyPage*>(m_sheet->GetActivePage());
        return page ? page->GetTemplateId() : 0;
    }
    CWnd* Page() { return m_sheet->GetActivePage(); }
    // Sends the sheet the command a click on the button would send, with pending messages handled
    // before and after so that the next helper sees the new page. It does not look at whether the
    // button is enabled; Offered tells that.
    void Press(UINT id)
    {
        VlPumpPendingMessages();
        m_sheet->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        VlPumpPendingMessages();
    }
    // The buttons offered: "B" Back, "N" Next, "F" Finish.
    std::string Offered()
    {
        VlPumpPendingMessages();
        // The letters are added in a fixed order, so a page with Back and Finish always gives "BF"
        // and the result can be compared as a plain string.
        std::string s;
        if (m_sheet->IsButtonEnabled(ID_WIZBACK))
            s += "B";
        if (m_sheet->IsButtonEnabled(ID_WIZNEXT))
            s += "N";
        if (m_sheet->IsButtonEnabled(ID_WIZFINISH))
            s += "F";
        return s;
    }
    void Choose(int n)
    {
        // The first page and the configuration page share these control ids, so what n means
        // depends on the page showing. On the first page 0 adjusts the index, 1 deletes it and 2
        // makes a new one; on the configuration page 0 leads to the columns, 1 to criteria and
        // sort order, 2 to renaming. n must be 0 to 2.
        const int ids[] = {IDC_WIZARD_CHOICE, IDC_INDEX_CHOICE_2, IDC_INDEX_CHOICE_3};
        Click(Page(), ids[n]);
    }
    bool ChoiceEnabled(int n)
    {
        const int ids[] = {IDC_WIZARD_CHOICE, IDC_INDEX_CHOICE_2, IDC_INDEX_CHOICE_3};
        CWnd* button = Page()->GetDlgItem(ids[n]);
        // A button that is not on the page counts as disabled.
        return button && button->IsWindowEnabled();
    }
    // The texts of the page's controls, in tab order.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (CWnd* c = Page()->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
            CString text;
            c->GetWindowText(text);
            // Controls without text are left out, so the expected lists of a page hold its labels,
            // buttons and filled boxes but no blank edit box.
            if (!text.IsEmpty())
                out.push_back(Str(text));
        }
        return out;
    }
    std::vector<std::string> ListTexts(int id)
    {
        auto* list = static_cast<CListBox*>(Page()->GetDlgItem(id));
        std::vector<std::string> out;
        // A page without this control gives an empty list rather than a crash, which the page walk
        // relies on when it asks for a list. The id must belong to a list box, since the cast does
        // not check.
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            out.push_back(Str(text));
        }
        return out;
    }
    void SelectListItem(int id, const char* text)
    {
        auto* list = static_cast<CListBox*>(Page()->GetDlgItem(id));
        ASSERT_NE(list, nullptr);
        // Searching from -1 starts at the first entry, and the whole text must match, though its
        // case does not count. If the text is missing, the assertion leaves this helper alone; the
        // calling step goes on with the selection as it was.
        const int index = list->FindStringExact(-1, text);
        ASSERT_GE(index, 0) << text;
        list->SetCurSel(index);
        // A list box does not notify its parent when the selection is set by a call, so the
        // notification a user's click would cause is sent by hand. Without it the page would not
        // learn of the new selection.
        Page()->SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list->m_hWnd));
    }
    // The records of the index, by name.
    std::string Names(const CRecordIndex& index)
    {
        std::string s;
        for (LONG p = 0; p < index.GetCount(); ++p)
            s += (p ? "," : "") + std::string(m_reg.GetRecord(LONG(index.GetAt(p)))->GetTextOr(kTextName, "-"));
        return s;
    }
    // On the Sort Order page: the field goes in with the direction the Field Comparison
    // dialog offers (queued by the caller: OkDialog).
    void AddSortField(const char* name)
    {
        SelectListItem(IDC_SORT_AVAILABLE, name);
        Click(Page(), IDC_SORT_ADD);
    }
    std::vector<int> ColumnIds(const char* index)
    {
        // Reads the columns stored in the register and not those on the wizard's page, so it shows
        // whether a change has been applied. The index must exist.
        std::vector<int> ids;
        for (const CColumnDef& c : m_reg.GetIndex(index)->m_columns.m_columns)
            ids.push_back(c.m_nFieldId);
        return ids;
    }

    // Members are destroyed in reverse order, so the sheet, which was given the register, goes
    // first, then the register, and the document it was attached to last.
    CSheetDoc m_doc;
    ScopedTestServices m_services;
    CRecordRegister m_reg;
    std::unique_ptr<CIndexSheet> m_sheet;
};

// Walks the paths as tables of steps, checking the page and its buttons after each step. The sort
// order page, 544, shows why the buttons matter: on the path of an existing index it is the last
// page and offers "BF", while for a new index the columns still follow, so it offers "BN".
TEST_F(IndexSheetTest, EachPathLeadsThroughItsPagesForwardAndBack)
{
    struct Step {
        // -2: Back; -3, -5: a name typed on the Rename or New Index page; -4: Next; -6: a
        // column added
        int choice;
        // The template number expected after the step, as Showing gives it, and beside it the
        // buttons expected there, as Offered gives them.
        UINT page;
        const char* offered;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"columns", {{0, 542, "BN"}, {0, 543, "BF"}, {-2, 542, "BN"}, {-2, 549, "N"}, {0, 542, "BN"}, {0, 543, "BF"}}},
        {"rename", {{0, 542, "BN"}, {2, 548, "BF"}, {-3, 548, "BF"}, {-2, 542, "BN"}, {0, 543, "BF"}}},
        {"delete", {{1, 545, "BF"}, {-2, 549, "N"}, {0, 542, "BN"}}},
        {"order", {{0, 542, "BN"}, {1, 546, "BN"}, {-4, 544, "BF"}, {-2, 546, "BN"}, {-2, 542, "BN"}}},
        {"new",
         {{2, 547, "BN"},
          {-5, 547, "BN"},
          {-4, 546, "BN"},
          {-4, 544, "BN"},
          {-4, 543, "BF"},
          {-6, 543, "BF"},
          {-2, 544, "BN"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> questions;
        Run(
            "#0",
            [&](CIndexSheet&) {
                EXPECT_EQ(Showing(), 549u);
                EXPECT_EQ(Offered(), "N") << "the first page";
                for (const Step& s : c.steps) {
                    if (s.choice == -2) {
                        Press(ID_WIZBACK);
                    } else if (s.choice == -3) {
                        SetText(Page(), IDC_RENAMED_INDEX_NAME, "Renamed");
                    } else if (s.choice == -5) {
                        SetText(Page(), IDC_NEW_INDEX_NAME, "Newest");
                    } else if (s.choice == -6) {
                        SelectListItem(CColumnEditor::IDC_AVAILABLE, "Nm");
                        Click(Page(), CColumnEditor::IDC_ADD);
                    } else if (s.choice == -4) {
                        // A new index starts without a sort field, so one is added before moving
                        // on. The page is tested first because the list is also empty on pages
                        // that do not have it. An existing index comes with its key and skips
                        // this.
                        if (Showing() == kIndexPageSortOrder && ListTexts(IDC_SORT_CURRENT).empty())
                            AddSortField("Name");
                        Press(ID_WIZNEXT);
                    } else {
                        Choose(s.choice);
                        Press(ID_WIZNEXT);
                    }
                    EXPECT_EQ(Showing(), s.page) << c.name;
                    EXPECT_EQ(Offered(), s.offered) << c.name << " on " << s.page;
                }
            },
            [&](VlDialogScript& script) {
                // Leaving the criteria page without conditions asks first, backwards too; a new
                // index's sort field is added through the Field Comparison dialog.
                const std::string name = c.name;
                // Run fails on an answer left over, so the numbers must fit the steps. "order"
                // leaves the criteria page twice, once forward and once back, and needs two Yes
                // answers. "new" leaves it once and then adds a sort field, which needs one Yes
                // and one OK.
                if (name == "order" || name == "new")
                    OkDialog(script, &questions, IDYES);
                if (name == "order")
                    OkDialog(script, &questions, IDYES);
                if (name == "new")
                    OkDialog(script);
            });
    }
    // None of the paths presses Finish, so each run was ended by the Cancel that Run posts.
    EXPECT_FALSE(m_doc.IsModified()) << "Cancel changes nothing";
}

TEST_F(IndexSheetTest, PagesShowTheirTextsAndTheIndexName)
{
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> captions;
    // Takes down the texts and the caption of the page now showing; the two vectors grow together,
    // so entry n of each belongs to the same page.
    auto take = [&] {
        pages.push_back(Texts());
        CString caption;
        m_sheet->GetWindowText(caption);
        captions.push_back(Str(caption));
    };
    Run("#0", [&](CIndexSheet&) {
        take();
        // Pictures of the pages are saved when the variable names a folder; an ordinary run skips
        // this.
        if (const char* dir = std::getenv("VELLORY_GRAB_DIR"))
            Grab(m_sheet.get(), (std::string(dir) + "/index_wizard.png").c_str());
        Press(ID_WIZNEXT);
        take();
        Choose(0);
        Press(ID_WIZNEXT);
        take();
        if (const char* dir = std::getenv("VELLORY_GRAB_DIR"))
            Grab(m_sheet.get(), (std::string(dir) + "/index_columns.png").c_str());
        Press(ID_WIZBACK);
        Choose(2);
        Press(ID_WIZNEXT);
        take();
        // Typed after the page's texts were taken, so the new name is not among those expected for
        // the rename page.
        SetText(Page(), IDC_RENAMED_INDEX_NAME, "Renamed");
        Press(ID_WIZBACK);
        Press(ID_WIZBACK);
        Choose(1);
        Press(ID_WIZNEXT);
        take();
    });
    // An assertion and not an expectation, because the checks below index the five entries
    // directly.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Index Wizard", "Index Configuration", "Displayed Columns", "Rename Index",
                                        "Delete Index"}));
    const std::string select = "Select one of the following options and click the Next button to continue:";
    EXPECT_EQ(pages[0],
              (std::vector<std::string>{"Index:", "Mine", select, "&Adjust the configuration of the active index",
                                        "&Delete the active index", "Create a &new index"}));
    EXPECT_EQ(pages[1],
              (std::vector<std::string>{
                  "Index:", "Mine", select, "&Adjust the columns that are displayed for this index",
                  "&Change the index sort order and/or the record selection criteria", "&Rename the index"}));
    EXPECT_EQ(
        pages[2],
        (std::vector<std::string>{
            "Index:", "Mine",
            "Please select the columns that you want to see when this index is displayed. If you specify more "
            "than one column, the top-to-bottom order of the columns will determine the left-to-right order "
            "when displayed.",
            "A&vailable columns:", "&Add >>>", "<<< &Remove", "Displayed &columns:", "&Up", "&Down", "Change..."}));
    EXPECT_EQ(pages[3], (std::vector<std::string>{"Index:", "Mine", "Please choose a new name for the index:"}));
    EXPECT_EQ(pages[4],
              (std::vector<std::string>{"Index:", "Mine",
                                        "You are about to permanently delete the above named index.\nIf "
                                        "this is really what you want to do, click Finish.\n\nOtherwise "
                                        "click Cancel or Back."}));
}

// Covers the three kinds of index: the search results may be neither deleted nor renamed, the
// index of all records may be renamed but not deleted, and the user's own index allows both.
TEST_F(IndexSheetTest, DeleteAndRenameAreRefusedWhereTheyMayNotBe)
{
    struct Case {
        const char* index;
        bool deletable, renamable;
    };
    for (const Case& c : {Case{"subset", false, false}, Case{"", false, true}, Case{"#0", true, true}}) {
        // Both start as true so that steps which did not get as far as reading the buttons would
        // fail the cases that expect false.
        bool canDelete = true, canRename = true;
        Run(c.index, [&](CIndexSheet&) {
            // The second choice means Delete on this first page. Renaming is the third choice of
            // the configuration page, so that button is read after moving on.
            canDelete = ChoiceEnabled(1);
            Choose(0);
            Press(ID_WIZNEXT);
            canRename = ChoiceEnabled(2);
        });
        EXPECT_EQ(canDelete, c.deletable) << "'" << c.index << "'";
        EXPECT_EQ(canRename, c.renamable) << "'" << c.index << "'";
    }
}

TEST_F(IndexSheetTest, RenameChecksTheNameAndFinishRenames)
{
    std::vector<UINT> after;
    const INT_PTR result = Run(
        "#0",
        [&](CIndexSheet&) {
            Press(ID_WIZNEXT);
            Choose(2);
            Press(ID_WIZNEXT);
            // Spaces are cut from both ends before the length is checked, so three spaces count as
            // an empty name: the message appears and the rename page, 548, stays. The next try, "
            // Favourite view ", passes and is stored as "Favourite view".
            SetText(Page(), IDC_RENAMED_INDEX_NAME, "   ");
            Press(ID_WIZFINISH);
            after.push_back(Showing());
            SetText(Page(), IDC_RENAMED_INDEX_NAME, "  Favourite view ");
            Press(ID_WIZFINISH);
        },
        [](VlDialogScript& s) { s.AnswerMessageBox(IDOK, "Please enter between 1 and 50 characters."); });
    EXPECT_EQ(after, (std::vector<UINT>{548}));
    ASSERT_EQ(result, IDOK);
    // Finish closes the wizard with IDOK; the register gets the new name from this call.
    EXPECT_TRUE(m_sheet->Apply());
    EXPECT_EQ(Str(m_reg.GetIndex("#0")->m_strDescription), "Favourite view");
}

TEST_F(IndexSheetTest, FinishDeletesTheIndex)
{
    ASSERT_EQ(Run("#0",
                  [&](CIndexSheet&) {
                      Choose(1);
                      Press(ID_WIZNEXT);
                      Press(ID_WIZFINISH);
                  }),
              IDOK);
    EXPECT_NE(m_reg.GetIndex("#0"), nullptr) << "nothing happens before Apply";
    EXPECT_TRUE(m_sheet->Apply());
    EXPECT_EQ(m_reg.GetIndex("#0"), nullptr);
    // The deleted index was the active one, so the register is left with no active name and not
    // with the name of an index that is gone.
    EXPECT_TRUE(m_reg.GetActiveIndexName().IsEmpty());
    EXPECT_EQ(m_doc.m_nUpdates, 1);
}

TEST_F(IndexSheetTest, CancelOnAnyPageChangesNothing)
{
    for (int choice : {0, 1, 2}) {
        // No answers are queued, so Cancel has to leave the criteria page, reached by choice 1,
        // without the question that Back and Next bring up there. The other two choices first make
        // a change for Cancel to drop.
        const INT_PTR result = Run("#0", [&](CIndexSheet&) {
            Press(ID_WIZNEXT);
            Choose(choice);
            Press(ID_WIZNEXT);
            if (choice == 2)
                SetText(Page(), IDC_RENAMED_INDEX_NAME, "Changed");
            if (choice == 0) {
                SelectListItem(CColumnEditor::IDC_DISPLAYED, "Nm");
                Click(Page(), CColumnEditor::IDC_REMOVE);
            }
            Press(IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        // After Cancel, Apply reports false and leaves the register as it was.
        EXPECT_FALSE(m_sheet->Apply());
    }
    EXPECT_EQ(Str(m_reg.GetIndex("#0")->m_strDescription), "Mine");
    EXPECT_EQ(ColumnIds("#0"), (std::vector<int>{kTextName, kIntA}));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(IndexSheetTest, TheColumnsPageMovesFieldAndCustomColumnsAndFinishStoresThem)
{
    std::vector<std::string> availableAtStart, shownAtStart, availableAfter, shownAfter;
    // Adding "Custom Column" asks for its heading and text; Change... renames a field's column.
    std::vector<std::string> dialogTexts;
    // Builds a handler that notes what the dialog says it is editing, then fills it in and presses
    // OK. A null text leaves the text box alone, as needed for a field's column, whose text box is
    // disabled.
    auto editColumn = [&](const char* label, const char* text) {
        return [&dialogTexts, label, text](CDialog* d) {
            dialogTexts.push_back(Str(GetText(d, CCustomColumnDlg::IDC_COLUMN_FIELD)));
            SetText(d, CCustomColumnDlg::IDC_COLUMN_LABEL, label);
            if (text)
                SetText(d, CCustomColumnDlg::IDC_COLUMN_TEXT, text);
            Click(d, IDOK);
        };
    };
    // Opens the sheet without Run, so there is no Cancel to fall back on: the Finish at the end of
    // the steps has to close the wizard. The three column dialogs are queued below in the order
    // the steps open them: Sire, Spare, Called.
    VlDialogScript boxes;
    boxes.OnDialog([&](CDialog*) {
        VlPumpPendingMessages();
        Press(ID_WIZNEXT);
        Choose(0);
        Press(ID_WIZNEXT);
        availableAtStart = ListTexts(CColumnEditor::IDC_AVAILABLE);
        shownAtStart = ListTexts(CColumnEditor::IDC_DISPLAYED);
        // The date column goes in, the integer column out, a custom column in twice.
        SelectListItem(CColumnEditor::IDC_AVAILABLE, "DOB");
        Click(Page(), CColumnEditor::IDC_ADD);
        SelectListItem(CColumnEditor::IDC_DISPLAYED, "Wt");
        Click(Page(), CColumnEditor::IDC_REMOVE);
        SelectListItem(CColumnEditor::IDC_AVAILABLE, "Custom Column");
        Click(Page(), CColumnEditor::IDC_ADD);
        // "Custom Column" stays on offer after it was added, unlike a field, so it can be chosen
        // again. The second one is removed below and does not add another entry to the available
        // list.
        SelectListItem(CColumnEditor::IDC_AVAILABLE, "Custom Column");
        Click(Page(), CColumnEditor::IDC_ADD);
        SelectListItem(CColumnEditor::IDC_DISPLAYED, "Custom Column: 'Spare'");
        Click(Page(), CColumnEditor::IDC_REMOVE);
        // The name column gets a heading of its own and moves to the end.
        SelectListItem(CColumnEditor::IDC_DISPLAYED, "Nm");
        Click(Page(), CColumnEditor::IDC_CHANGE);
        // The list now shows the new heading, so the column has to be looked up as "Called" and no
        // longer as "Nm". Two steps down are enough to bring a column from the top of three to the
        // bottom.
        SelectListItem(CColumnEditor::IDC_DISPLAYED, "Called");
        Click(Page(), CColumnEditor::IDC_DOWN);
        Click(Page(), CColumnEditor::IDC_DOWN);
        // The lists are read before Finish, while their windows still exist.
        availableAfter = ListTexts(CColumnEditor::IDC_AVAILABLE);
        shownAfter = ListTexts(CColumnEditor::IDC_DISPLAYED);
        Press(ID_WIZFINISH);
    });
    boxes.OnDialog(editColumn("Sire", "<Sire>"));
    boxes.OnDialog(editColumn("Spare", "x"));
    boxes.OnDialog(editColumn("Called", nullptr));
    m_sheet = std::make_unique<CIndexSheet>();
    ASSERT_TRUE(m_sheet->SetIndex(&m_reg, "#0"));
    m_sheet->StartAtWizardPage();
    ASSERT_EQ(m_sheet->DoModal(), IDOK);
    EXPECT_TRUE(boxes.Errors().empty()) << (boxes.Errors().empty() ? "" : boxes.Errors()[0]);

    EXPECT_EQ(shownAtStart, (std::vector<std::string>{"Nm", "Wt"}));
    // Sorted, the index's own columns left out, the related-record count and new custom
    // columns offered too.
    EXPECT_EQ(availableAtStart, (std::vector<std::string>{"Custom Column", "DOB", "Litters"}));
    EXPECT_EQ(shownAfter, (std::vector<std::string>{"DOB", "Custom Column: 'Sire'", "Called"}));
    EXPECT_EQ(availableAfter, (std::vector<std::string>{"Custom Column", "Litters", "Wt"}))
        << "a removed field column is offered again";
    EXPECT_EQ(dialogTexts, (std::vector<std::string>{"Custom Column", "Custom Column", "Field: Name"}));

    EXPECT_EQ(ColumnIds("#0"), (std::vector<int>{kTextName, kIntA})) << "nothing changes before Apply";
    EXPECT_TRUE(m_sheet->Apply());
    const CColumnDefList& columns = m_reg.GetIndex("#0")->m_columns;
    ASSERT_EQ(columns.GetSize(), 3);
    EXPECT_EQ(columns.GetAt(0).m_nFieldId, kDate);
    EXPECT_TRUE(columns.GetAt(1).IsCustom());
    EXPECT_EQ(Str(columns.GetAt(1).m_strLabel), "Sire");
    EXPECT_EQ(Str(columns.GetAt(1).m_strText), "<Sire>");
    EXPECT_EQ(columns.GetAt(2).m_nFieldId, kTextName);
    EXPECT_EQ(Str(columns.GetAt(2).m_strLabel), "Called");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.m_nUpdates, 1);
}

TEST_F(IndexSheetTest, TheColumnsPageKeepsAtLeastOneColumn)
{
    UINT stayed = 0;
    std::vector<std::string> boxes;
    Run(
        "#0",
        [&](CIndexSheet&) {
            Press(ID_WIZNEXT);
            Choose(0);
            Press(ID_WIZNEXT);
            // Takes the first entry each time because the list moves up after a removal: "Nm" goes
            // first, then "Wt", and the list is empty when Finish is pressed.
            for (int i = 0; i < 2; ++i) {
                SelectListItem(CColumnEditor::IDC_DISPLAYED, ListTexts(CColumnEditor::IDC_DISPLAYED)[0].c_str());
                Click(Page(), CColumnEditor::IDC_REMOVE);
            }
            Press(ID_WIZFINISH);
            // Finish was refused, so the wizard is still open on the columns page, and Run closes
            // it with Cancel.
            stayed = Showing();
        },
        [&](VlDialogScript& s) { AnswerBox(s, boxes); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("You must select at least one column", 0), 0u) << boxes[0];
    EXPECT_EQ(stayed, 543u);
    EXPECT_EQ(ColumnIds("#0"), (std::vector<int>{kTextName, kIntA}));
}

TEST_F(IndexSheetTest, ALabelEqualToTheFieldNameIsKeptAsNone)
{
    CColumnDef column(kTextName);
    column.m_strLabel = "Old";
    VlDialogScript script;
    std::string shownLabel;
    bool textEnabled = true;
    script.OnDialog([&](CDialog* d) {
        shownLabel = Str(GetText(d, CCustomColumnDlg::IDC_COLUMN_LABEL));
        textEnabled = d->GetDlgItem(CCustomColumnDlg::IDC_COLUMN_TEXT)->IsWindowEnabled();
        // The spaces are cut off first, and what remains is the field's own heading, "Nm". The
        // label is then stored empty, so a heading of its own is kept for a column just when it
        // differs.
        SetText(d, CCustomColumnDlg::IDC_COLUMN_LABEL, " Nm ");
        Click(d, IDOK);
    });
    ASSERT_TRUE(EditColumn(column, m_reg, nullptr));
    EXPECT_EQ(shownLabel, "Old");
    EXPECT_FALSE(textEnabled) << "a field column has no text of its own";
    EXPECT_TRUE(column.m_strLabel.IsEmpty());

    VlDialogScript cancel;
    cancel.OnDialog([&](CDialog* d) {
        SetText(d, CCustomColumnDlg::IDC_COLUMN_LABEL, "Other");
        Click(d, IDCANCEL);
    });
    // On Cancel the function returns false and the column stays as it was: the label is still
    // empty and not "Other".
    EXPECT_FALSE(EditColumn(column, m_reg, nullptr));
    EXPECT_TRUE(column.m_strLabel.IsEmpty());
}

} // namespace

namespace {

// Follows the whole path of a new index, with two refused names on the way. It starts from
// "byname" while "#0" is active, so it also shows that the index the wizard was opened on keeps
// its order and that the new one becomes active.
TEST_F(IndexSheetTest, ANewIndexIsNamedCheckedAndMadeActiveOnFinish)
{
    std::vector<std::string> boxes, shownNames;
    UINT afterEmpty = 0, afterDuplicate = 0;
    const INT_PTR result = Run(
        "byname",
        [&](CIndexSheet&) {
            Choose(2);
            Press(ID_WIZNEXT);
            SetText(Page(), IDC_NEW_INDEX_NAME, "  ");
            Press(ID_WIZNEXT);
            afterEmpty = Showing();
            // Compared without outer spaces and without regard to case, this is the name "Mine" of
            // index #0, so it is refused and the page stays.
            SetText(Page(), IDC_NEW_INDEX_NAME, " mINE ");
            Press(ID_WIZNEXT);
            afterDuplicate = Showing();
            SetText(Page(), IDC_NEW_INDEX_NAME, "  Newest  ");
            Press(ID_WIZNEXT); // criteria: none, relaxed
            shownNames.push_back(Str(GetText(Page(), IDC_INDEX_NAME)));
            if (const char* dir = std::getenv("VELLORY_GRAB_DIR"))
                Grab(m_sheet.get(), (std::string(dir) + "/index_criteria.png").c_str());
            Press(ID_WIZNEXT); // sort order: starts empty
            shownNames.push_back(Str(GetText(Page(), IDC_INDEX_NAME)));
            shownNames.push_back(std::to_string(ListTexts(IDC_SORT_CURRENT).size()));
            AddSortField("Weight");
            if (const char* dir = std::getenv("VELLORY_GRAB_DIR"))
                Grab(m_sheet.get(), (std::string(dir) + "/index_sort.png").c_str());
            Press(ID_WIZNEXT); // columns: start empty
            shownNames.push_back(std::to_string(ListTexts(CColumnEditor::IDC_DISPLAYED).size()));
            SelectListItem(CColumnEditor::IDC_AVAILABLE, "Nm");
            Click(Page(), CColumnEditor::IDC_ADD);
            Press(ID_WIZFINISH);
        },
        [&](VlDialogScript& script) {
            // Queued in the order the steps meet them: the empty name, the duplicate, the criteria
            // page left without conditions, and the sort field. A change in the order of the steps
            // needs the same change here.
            script.AnswerMessageBox(IDOK, "Please enter between 1 and 50 characters.");
            OkDialog(script, &boxes);        // the duplicate name
            OkDialog(script, &boxes, IDYES); // no conditions: every record
            OkDialog(script);                // the Field Comparison dialog
        });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(afterEmpty, 547u);
    EXPECT_EQ(afterDuplicate, 547u);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rfind("There is already an index with this name.", 0), 0u) << boxes[0];
    EXPECT_EQ(boxes[1].rfind("You have not set any match conditions.", 0), 0u) << boxes[1];
    EXPECT_EQ(shownNames, (std::vector<std::string>{"Newest", "Newest", "0", "0"}));
    EXPECT_EQ(m_reg.GetIndex("#1"), nullptr) << "nothing is made before Apply";

    EXPECT_TRUE(m_sheet->Apply());
    CRecordIndex* made = m_reg.GetIndex("#1");
    ASSERT_NE(made, nullptr) << "the smallest free number after #0";
    EXPECT_EQ(Str(made->m_strDescription), "Newest");
    // The values are bravo 1, charlie 2, alpha 3 and delta 4, and with no match conditions all
    // four records are listed.
    EXPECT_EQ(Names(*made), "bravo,charlie,alpha,delta") << "every record, by weight";
    EXPECT_EQ(made->m_nImageIndex, 36);
    EXPECT_EQ(ColumnIds("#1"), (std::vector<int>{kTextName}));
    EXPECT_EQ(Str(m_reg.GetActiveIndexName()), "#1");
    EXPECT_EQ(Names(*m_reg.GetIndex("byname")), "alpha,bravo,charlie,delta") << "the active index unchanged";
}

TEST_F(IndexSheetTest, ChangingTheSortOrderOfAStandardIndexAsksOnApply)
{
    // No comes first because it must leave everything as it was: the second round then starts from
    // the same index and an unmodified document. The other way round, the change made by Yes would
    // spoil the checks for No.
    for (int answer : {IDNO, IDYES}) {
        const INT_PTR result = Run(
            "byname",
            [&](CIndexSheet&) {
                // The first choice of the page is already selected when the wizard opens, so Next
                // leads to the configuration page without choosing.
                Press(ID_WIZNEXT);
                Choose(1);
                Press(ID_WIZNEXT);
                Press(ID_WIZNEXT);
                SelectListItem(IDC_SORT_CURRENT, ListTexts(IDC_SORT_CURRENT)[0].c_str());
                Click(Page(), IDC_SORT_REMOVE);
                AddSortField("Weight");
                Press(ID_WIZFINISH);
            },
            [&](VlDialogScript& script) {
                OkDialog(script, nullptr, IDYES);
                OkDialog(script);
            });
        ASSERT_EQ(result, IDOK);
        // This question comes from Apply, after the wizard has closed, so it needs a script of its
        // own; the one inside Run no longer exists by then.
        VlDialogScript question;
        std::vector<std::string> asked;
        OkDialog(question, &asked, answer);
        EXPECT_EQ(m_sheet->Apply(), answer == IDYES);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].rfind("Index 'By Name' is a standard index that was provided when the database was "
                                 "created. In normal use, you would not want to modify the sort order",
                                 0),
                  0u)
            << asked[0];
        EXPECT_EQ(Names(*m_reg.GetIndex("byname")),
                  answer == IDYES ? "bravo,charlie,alpha,delta" : "alpha,bravo,charlie,delta");
        EXPECT_EQ(m_doc.IsModified(), answer == IDYES);
    }
}

// Fills in a sort field and a column for a new index, goes all the way back and takes the path of
// the existing index instead. What was entered for the new index must not show up there, nor be
// stored by Finish.
TEST_F(IndexSheetTest, LeavingTheNewIndexPathGivesTheIndexItsOwnSettingsBack)
{
    std::vector<size_t> sortFields, columns;
    const INT_PTR result = Run(
        "#0",
        [&](CIndexSheet&) {
            Choose(2);
            Press(ID_WIZNEXT);
            SetText(Page(), IDC_NEW_INDEX_NAME, "Newest");
            Press(ID_WIZNEXT);
            Press(ID_WIZNEXT);
            sortFields.push_back(ListTexts(IDC_SORT_CURRENT).size()); // empty for the new index
            AddSortField("Weight");
            Press(ID_WIZNEXT);
            columns.push_back(ListTexts(CColumnEditor::IDC_DISPLAYED).size());
            SelectListItem(CColumnEditor::IDC_AVAILABLE, "DOB");
            Click(Page(), CColumnEditor::IDC_ADD);
            // Four steps lead from the columns over sort order, criteria and the name back to the
            // first page; the question about empty criteria comes up on the way.
            for (int i = 0; i < 4; ++i)
                Press(ID_WIZBACK);
            Choose(0);
            Press(ID_WIZNEXT);
            Choose(1);
            Press(ID_WIZNEXT);
            Press(ID_WIZNEXT);
            sortFields.push_back(ListTexts(IDC_SORT_CURRENT).size()); // the index's own key
            Press(ID_WIZBACK);
            Press(ID_WIZBACK);
            Choose(0);
            Press(ID_WIZNEXT);
            columns.push_back(ListTexts(CColumnEditor::IDC_DISPLAYED).size());
            Press(ID_WIZFINISH);
        },
        [&](VlDialogScript& script) {
            // Empty criteria ask on leaving the page, each way.
            OkDialog(script, nullptr, IDYES);
            OkDialog(script); // the new index's sort field
            // The last three Yes answers belong to going back along the new path, going forward on
            // the index's own path, and going back from there to the configuration page.
            OkDialog(script, nullptr, IDYES);
            OkDialog(script, nullptr, IDYES);
            OkDialog(script, nullptr, IDYES);
        });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(sortFields, (std::vector<size_t>{0, 1}));
    // The new index had no columns yet, while the existing one shows its own two again, without
    // the DOB added on the other path.
    EXPECT_EQ(columns, (std::vector<size_t>{0, 2}));
    EXPECT_TRUE(m_sheet->Apply());
    EXPECT_EQ(m_reg.GetIndex("#1"), nullptr) << "no index was made";
    EXPECT_EQ(ColumnIds("#0"), (std::vector<int>{kTextName, kIntA}));
    EXPECT_EQ(Names(*m_reg.GetIndex("#0")), "alpha,bravo,charlie,delta");
}

} // namespace

namespace {

// Runs the command as a whole: a single call opens the wizard and, after Finish, applies the
// result, so the index is gone when it returns. The sheet belongs to the command and not to
// m_sheet, so the fixture's page helpers cannot be used and the steps work on the dialog they are
// given.
TEST_F(IndexSheetTest, TheCommandRunsTheWizardOnTheIndexAndAppliesFinish)
{
    VlDialogScript script;
    std::string caption;
    script.OnDialog([&](CDialog* d) {
        VlPumpPendingMessages();
        auto* sheet = static_cast<CIndexSheet*>(d);
        caption = Str(GetText(sheet->GetActivePage(), IDC_INDEX_NAME));
        // On the first page the second choice is Delete, so Next leads to the delete page, where
        // Finish is offered at once.
        Click(sheet->GetActivePage(), IDC_INDEX_CHOICE_2);
        sheet->SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), 0);
        VlPumpPendingMessages();
        if (const char* dir = std::getenv("VELLORY_GRAB_DIR"))
            Grab(sheet, (std::string(dir) + "/index_delete.png").c_str());
        sheet->SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), 0);
    });
    EXPECT_TRUE(RunIndexWizard(&m_reg, "#2"));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Other");
    EXPECT_EQ(m_reg.GetIndex("#2"), nullptr);
    EXPECT_NE(m_reg.GetIndex("#0"), nullptr);
    // The index was deleted just above, so the same call now has nothing to open: it returns
    // false, and no dialog handler is queued for it.
    EXPECT_FALSE(RunIndexWizard(&m_reg, "#2")) << "no such index";
}

} // namespace
