// The search wizard as the user meets it: its three pages in order with Back, Next and
// Finish, the columns it proposes for a search without any, what Finish and Cancel hand
// back, the refusal of an empty column choice, and the properties of a favourite search
// edited through it from the organiser.
#include "database/search/favourite_organiser.h"
#include "database/search/record_search.h"
#include "database/search/search_and_tag_sheet.h"
#include "tests/database/criteria_helpers.h"
#include "tests/database/editor_driver.h"
#include "ui/messages/message_box_dlg.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace editordriver;
using testcriteria::CriteriaOf;
using testcriteria::IntCondition;
using testcriteria::OrderOf;
using testcriteria::TextCondition;
using testcriteria::TextKey;
using testtype::kDate;
using testtype::kIntA;
using testtype::kIntB;
using testtype::kTextColour;
using testtype::kTextName;
using vl::testing::Click;

namespace searchsheet {

// The editor test type's fields, some of them offered as list columns: Weight, Name, Born
// and Litter size are; Colour is not.
class CSearchSheetRecord : public testtype::CTestRecord {
    DECLARE_DYNCREATE(CSearchSheetRecord)
public:
    CSearchSheetRecord();
};

// Built by the lambda on the first call and then shared. It is never deleted, so the pointer each
// record keeps stays valid. The flags differ on purpose: Colour can't be a column, Born can't be
// searched and Litter size can't be sorted.
const CFieldTable& Table()
{
    static CFieldTable* table = [] {
        constexpr DWORD sort = kFieldFlagSortable;
        constexpr DWORD find = kFieldFlagSearchable;
        constexpr DWORD column = kFieldFlagColumn;
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CSearchSheetRecord);
        t->m_strTypeKey = "Tester";
        t->m_strSingular = "tester";
        t->m_strPlural = "test records";
        t->m_byRecordType = testtype::kRecordTypeByte;
        t->m_byCurrentLayout = testtype::kCurrentLayout;
        t->m_byFlagByteLimit = testtype::kFlagByteLimit;
        // The texts of a field are separated by line breaks. The third, here "Wt", is the one the
        // tests find in the column lists, while conditions are worded with the full "Weight".
        t->AddIntField(kIntA, sort | find | column, "Weight\nWeight\nWt\nWeight\n6");
        t->AddTextField(kTextName, sort | find | column, "Name\nName\nNm\nName\n20");
        t->AddTextField(kTextColour, sort | find, "Colour\nColour\nCol\nColour\n10");
        t->AddDateField(kDate, sort | column, "Born\nBorn\nBn\nBorn\n10");
        t->AddIntField(kIntB, find | column, "Litter size\nLitter size\nLS\nLitterSize\n6");
        t->m_strTitleTemplate = "<Name>";
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

IMPLEMENT_DYNCREATE(CSearchSheetRecord, testtype::CTestRecord)
CSearchSheetRecord::CSearchSheetRecord()
{
    // Runs after the base constructor, so this table replaces whichever one the base class set.
    m_pFieldTable = &Table();
}

} // namespace searchsheet

namespace {

// Keeps the order of the columns, so a comparison with the result checks their sequence as well as
// their presence.
std::vector<int> FieldsOf(const CColumnDefList& columns)
{
    std::vector<int> ids;
    for (const CColumnDef& c : columns.m_columns)
        ids.push_back(c.m_nFieldId);
    return ids;
}

// The helpers work on m_sheet and can be used just while a sheet is open. Run sets it for the
// tests that open the sheet directly; the favourite tests, where the organiser creates the sheet,
// set and clear it in their own dialog step.
class SearchSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_reg.Attach(&m_doc, &searchsheet::Table(), m_doc.AddRegister(&m_reg));
    }
    void TearDown() override { m_reg.Reset(); }

    // A sheet on the register, sorted by Colour then Weight, searching (relaxed) for a name,
    // a colour, a litter size and a weight, with no columns yet.
    std::unique_ptr<CSearchAndTagSheet> MakeSheet()
    {
        auto sheet = std::make_unique<CSearchAndTagSheet>();
        sheet->m_pRegister = &m_reg;
        // Colour and Weight are both sorted and searched, and Colour is no list column, so a
        // proposal made from this sheet has to drop duplicates as well as a field that can't be
        // shown.
        sheet->m_sortOrder = OrderOf({TextKey(kTextColour), testcriteria::IntKey(kIntA)});
        sheet->m_criteria =
            CriteriaOf(CSelectionCriteria::kRelaxed,
                       {TextCondition(kTextName, "rex"), TextCondition(kTextColour, "red"),
                        IntCondition(kIntB, OperatorGreater, 2), IntCondition(kIntA, OperatorGreater, 30)});
        return sheet;
    }

    // Runs the sheet; the steps drive it while it is open (a run they leave open ends
    // with Cancel), and message boxes are answered with OK and recorded.
    INT_PTR Run(CSearchAndTagSheet& sheet, const std::function<void()>& steps)
    {
        // Set before DoModal, because the steps run inside it and reach the sheet through this
        // pointer.
        m_sheet = &sheet;
        VlDialogScript script;
        script.OnDialog([&](CDialog*) {
            VlPumpPendingMessages();
            steps();
            // Steps that finished or cancelled the wizard leave no window. Otherwise Cancel is
            // posted, not sent, so it is handled once this callback has returned, and DoModal
            // can't hang on a sheet left open.
            if (sheet.GetSafeHwnd())
                sheet.PostMessage(WM_COMMAND, IDCANCEL);
        });
        // Has to exist for as long as the sheet runs, since a box without an answer would block
        // the modal loop.
        CBoxDriver boxes;
        const INT_PTR result = sheet.DoModal();
        for (const BoxSeen& box : boxes.seen)
            m_boxes.push_back(box.text);
        EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
        m_sheet = nullptr;
        return result;
    }
    // Identifies the active page by its dialog template, or gives 0 when the page is not a
    // CMyPropertyPage. Waiting messages are handled first, so a page change still under way is
    // finished before the page is read.
    UINT Showing()
    {
        VlPumpPendingMessages();
        auto* page = dynamic_cast<CMyPropertyPage*>(m_sheet->GetActivePage());
        return page ? page->GetTemplateId() : 0;
    }
    // Sends the sheet the command a button click would send, which serves IDCANCEL as well as the
    // wizard buttons. Messages are pumped before and after, so that the next step sees the page
    // the command led to.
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
        std::string s;
        if (m_sheet->IsButtonEnabled(ID_WIZBACK))
            s += "B";
        if (m_sheet->IsButtonEnabled(ID_WIZNEXT))
            s += "N";
        if (m_sheet->IsButtonEnabled(ID_WIZFINISH))
            s += "F";
        return s;
    }
    CDialog* Page() { return m_sheet->GetActivePage(); }

    CRegisterSet m_doc;
    CRecordRegister m_reg;
    CSearchAndTagSheet* m_sheet = nullptr;
    std::vector<std::string> m_boxes;
};

TEST_F(SearchSheetTest, RunsThroughCriteriaSortOrderAndColumnsAndProposesColumns)
{
    auto sheet = MakeSheet();
    std::vector<std::string> captions;
    std::vector<std::pair<UINT, std::string>> pages;
    // Filled while the wizard is open and checked afterwards, because the list boxes can be read
    // just as long as their windows exist.
    std::vector<std::string> conditions, sortFields, displayed, available;
    const INT_PTR result = Run(*sheet, [&] {
        const auto caption = [&] {
            CString text;
            m_sheet->GetWindowText(text);
            captions.push_back(text.GetString());
        };
        caption();
        pages.push_back({Showing(), Offered()});
        conditions = Texts(sheet->m_criteriaPage.m_editor.m_chooser.m_lstChosen);
        Press(ID_WIZNEXT);
        pages.push_back({Showing(), Offered()});
        sortFields = Texts(sheet->m_sortOrderPage.m_editor.m_chooser.m_lstChosen);
        caption();
        Press(ID_WIZNEXT);
        pages.push_back({Showing(), Offered()});
        caption();
        displayed = Texts(sheet->m_columnsPage.m_chooser.m_chooser.m_lstChosen);
        available = Texts(sheet->m_columnsPage.m_chooser.m_chooser.m_lstAvailable);
        MaybeGrab(m_sheet, "search_sheet_columns");
        // Going back from the columns and forward again shows that a second visit to the last page
        // neither repeats nor loses the proposed columns.
        Press(ID_WIZBACK);
        pages.push_back({Showing(), Offered()});
        Press(ID_WIZNEXT);
        Press(ID_WIZFINISH);
    });
    EXPECT_EQ(result, IDOK);
    // Each step of the wizard is titled by its page.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Search Criteria", "Search Results Sort Order", "Displayed Columns"}));
    // 603 is the criteria page, 602 the sort order and 601 the columns. The first offers no Back,
    // and the last has Finish in place of Next.
    EXPECT_EQ(pages, (std::vector<std::pair<UINT, std::string>>{{603, "N"}, {602, "BN"}, {601, "BF"}, {602, "BN"}}));
    EXPECT_EQ(conditions.size(), 4u);
    EXPECT_EQ(sortFields.size(), 2u);
    // The sort fields first, then the searched ones in the criteria page's order (the page
    // lists its conditions by their text: Colour, Litter size, Name, Weight), each once;
    // Colour is never a column.
    EXPECT_EQ(displayed, (std::vector<std::string>{"Wt", "LS", "Nm"}));
    // What remains of the column fields after Weight, Litter size and Name are displayed is Born;
    // "Custom Column" is an entry of the chooser and not a field of the table.
    EXPECT_EQ(available, (std::vector<std::string>{"Bn", "Custom Column"}));
    // Finish has stored the proposal in the sheet. Weight comes from the sort order, so its
    // condition adds no second column; Litter size and Name follow from the criteria.
    EXPECT_EQ(FieldsOf(sheet->m_columns), (std::vector<int>{kIntA, kIntB, kTextName}));
    EXPECT_EQ(sheet->m_criteria.m_nMode, CSelectionCriteria::kRelaxed);
    EXPECT_EQ(sheet->m_criteria.GetConditionCount(), 4);
    EXPECT_EQ(sheet->m_sortOrder.GetKeyCount(), 2);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(SearchSheetTest, ColumnsOfTheSearchAreShownAsTheyStand)
{
    auto sheet = MakeSheet();
    // The 0 ends the list of field ids and is not a column itself. Because the search has columns
    // already, nothing is proposed: Weight stays out although it is both sorted and searched.
    MakeColumnDefList(sheet->m_columns, {kIntB, kTextName, 0});
    std::vector<std::string> displayed;
    Run(*sheet, [&] {
        Press(ID_WIZNEXT);
        Press(ID_WIZNEXT);
        displayed = Texts(sheet->m_columnsPage.m_chooser.m_chooser.m_lstChosen);
        Press(ID_WIZFINISH);
    });
    EXPECT_EQ(displayed, (std::vector<std::string>{"LS", "Nm"}));
    EXPECT_EQ(FieldsOf(sheet->m_columns), (std::vector<int>{kIntB, kTextName}));
}

TEST_F(SearchSheetTest, CancelLeavesTheCallersSettingsAsTheyWere)
{
    auto sheet = MakeSheet();
    MakeColumnDefList(sheet->m_columns, {kIntB, 0});
    // Copies taken before the run, as the sheet's own members are what gets compared after Cancel.
    const CSelectionCriteria criteria = sheet->m_criteria;
    const CSortOrder order = sheet->m_sortOrder;
    const INT_PTR result = Run(*sheet, [&] {
        // A condition removed, then a column added on the last page, before Cancel.
        CListBox& current = sheet->m_criteriaPage.m_editor.m_chooser.m_lstChosen;
        current.SetCurSel(0);
        // SetCurSel doesn't notify the parent, so the selection change is sent by hand for the
        // page to learn of it before Remove is clicked.
        Page()->SendMessage(WM_COMMAND, MAKEWPARAM(current.GetDlgCtrlID(), LBN_SELCHANGE), LPARAM(current.m_hWnd));
        Click(Page(), IDC_CRITERIA_REMOVE);
        // Three of the four conditions are left, which proves the edit took hold in the page;
        // without that, the unchanged criteria after Cancel would prove nothing.
        EXPECT_EQ(current.GetCount(), 3);
        Press(ID_WIZNEXT);
        Press(ID_WIZNEXT);
        Pick(Page(), sheet->m_columnsPage.m_chooser.m_chooser.m_lstAvailable, "Wt");
        Click(Page(), CColumnEditor::IDC_ADD);
        // The one column given plus Weight makes two in the page, while the sheet must still hold
        // one in the end.
        EXPECT_EQ(sheet->m_columnsPage.m_chooser.m_chooser.m_lstChosen.GetCount(), 2);
        Press(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(sheet->m_criteria.IsEqual(criteria));
    EXPECT_TRUE(sheet->m_sortOrder.IsEqual(order));
    EXPECT_EQ(FieldsOf(sheet->m_columns), (std::vector<int>{kIntB}));
}

TEST_F(SearchSheetTest, FinishWithoutAnyColumnIsRefusedOnTheColumnsPage)
{
    auto sheet = MakeSheet();
    // A single column is given so that removing it empties the list. With none at the start the
    // sheet would propose its own.
    MakeColumnDefList(sheet->m_columns, {kIntB, 0});
    UINT stillOn = 0;
    const INT_PTR result = Run(*sheet, [&] {
        Press(ID_WIZNEXT);
        Press(ID_WIZNEXT);
        CListBox& shown = sheet->m_columnsPage.m_chooser.m_chooser.m_lstChosen;
        Pick(Page(), shown, "LS");
        Click(Page(), CColumnEditor::IDC_REMOVE);
        EXPECT_EQ(shown.GetCount(), 0);
        Press(ID_WIZFINISH);
        // Read while the sheet is still open, since a refused Finish must leave the user on the
        // columns page, 601.
        stillOn = Showing();
    });
    // The refusal didn't close the sheet, so this result comes from the Cancel that Run posts
    // after the steps.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(stillOn, 601u);
    ASSERT_EQ(m_boxes.size(), 1u);
    // Finding the text at position 0 checks how the message begins and leaves the rest of its
    // wording open.
    EXPECT_EQ(m_boxes[0].rfind("You must select at least one column", 0), 0u) << m_boxes[0];
    EXPECT_EQ(FieldsOf(sheet->m_columns), (std::vector<int>{kIntB}));
}

// ---- A favourite search's properties ---------------------------------------------------------

TEST_F(SearchSheetTest, UpdatingAFavouriteSearchEditsItsCriteriaOrderAndColumnsInTheWizard)
{
    CFavouriteSearch favourite;
    favourite.m_strName = "Heavy";
    favourite.m_criteria = CriteriaOf(CSelectionCriteria::kRestrictive, {IntCondition(kIntA, OperatorGreater, 30)});
    favourite.m_sortOrder = OrderOf({TextKey(kTextName)});
    MakeColumnDefList(favourite.m_columns, {kTextName, 0});
    // A copy that differs in name alone, so a change made to the wrong favourite, or to both,
    // shows up in its columns.
    CFavouriteSearch other = favourite;
    other.m_strName = "Other";
    CRegisterSearches::Of(m_reg).m_savedSearches = {favourite, other};

    // The two steps serve the dialogs in the order they open: first the organiser, then the wizard
    // that its Update button brings up. The wizard is modal, so the organiser's OK is clicked once
    // the wizard has closed.
    VlDialogScript script;
    std::vector<std::string> conditions, sortFields;
    script.OnDialog([&](CDialog* d) {
        Pick(d, dynamic_cast<CFavouriteSearchEditorDlg*>(d)->m_list, "Heavy");
        Click(d, IDC_LIST_EDITOR_UPDATE);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        auto* sheet = dynamic_cast<CSearchAndTagSheet*>(d);
        // A failed assertion leaves just this lambda, which is enough to keep the lines below from
        // using a null sheet.
        ASSERT_NE(sheet, nullptr);
        // The sheet was created by the organiser and not through Run, so Press and Page have to be
        // given it here.
        m_sheet = sheet;
        conditions = Texts(sheet->m_criteriaPage.m_editor.m_chooser.m_lstChosen);
        Press(ID_WIZNEXT);
        sortFields = Texts(sheet->m_sortOrderPage.m_editor.m_chooser.m_lstChosen);
        Press(ID_WIZNEXT);
        Pick(Page(), sheet->m_columnsPage.m_chooser.m_chooser.m_lstAvailable, "Wt");
        Click(Page(), CColumnEditor::IDC_ADD);
        Press(ID_WIZFINISH);
        m_sheet = nullptr;
    });
    // Returns once the organiser has closed, so the saved searches read below are the final ones.
    EXPECT_TRUE(OrganiseFavourites(m_reg, FALSE, nullptr));
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_EQ(conditions, (std::vector<std::string>{"Weight, greater than 30"}));
    ASSERT_EQ(sortFields.size(), 1u);
    // Just the start of the text is compared, as the entry may say more about the key than the
    // field's name.
    EXPECT_EQ(sortFields[0].rfind("Name", 0), 0u) << sortFields[0];
    const auto& kept = CRegisterSearches::Of(m_reg).m_savedSearches;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].m_strName, "Heavy");
    // The added column goes behind the existing one: Name was there, Weight follows.
    EXPECT_EQ(FieldsOf(kept[0].m_columns), (std::vector<int>{kTextName, kIntA}));
    // Passing through the criteria page without an edit must not alter the conditions.
    EXPECT_TRUE(kept[0].m_criteria.IsEqual(favourite.m_criteria));
    EXPECT_EQ(FieldsOf(kept[1].m_columns), (std::vector<int>{kTextName})) << "the other favourite stays";
}

TEST_F(SearchSheetTest, CancellingAFavouriteSearchsWizardKeepsItAsItWas)
{
    CFavouriteSearch favourite;
    favourite.m_strName = "Heavy";
    favourite.m_criteria = CriteriaOf(CSelectionCriteria::kRestrictive, {IntCondition(kIntA, OperatorGreater, 30)});
    favourite.m_sortOrder = OrderOf({TextKey(kTextName)});
    MakeColumnDefList(favourite.m_columns, {kTextName, 0});
    // The register gets a copy, and the local favourite stays untouched as the measure for the
    // comparison at the end.
    CRegisterSearches::Of(m_reg).m_savedSearches = {favourite};

    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Pick(d, dynamic_cast<CFavouriteSearchEditorDlg*>(d)->m_list, "Heavy");
        Click(d, IDC_LIST_EDITOR_UPDATE);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        auto* sheet = dynamic_cast<CSearchAndTagSheet*>(d);
        ASSERT_NE(sheet, nullptr);
        m_sheet = sheet;
        Press(ID_WIZNEXT);
        Press(ID_WIZNEXT);
        Pick(Page(), sheet->m_columnsPage.m_chooser.m_chooser.m_lstAvailable, "Wt");
        Click(Page(), CColumnEditor::IDC_ADD);
        // Cancels the wizard alone. The organiser is then closed with OK, so a column that had
        // slipped through from the cancelled wizard would be saved and found below.
        Press(IDCANCEL);
        m_sheet = nullptr;
    });
    // Still TRUE, because the organiser itself was accepted; the cancelled wizard inside it
    // doesn't change that.
    EXPECT_TRUE(OrganiseFavourites(m_reg, FALSE, nullptr));
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    const auto& kept = CRegisterSearches::Of(m_reg).m_savedSearches;
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].IsEqual(&favourite));
}

} // namespace
