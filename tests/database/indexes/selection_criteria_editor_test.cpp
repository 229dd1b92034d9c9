// The selection criteria dialogs and pages as a user drives them: the lists filled from the
// edited criteria and the register's selectable fields, Add and Change through the Field
// Match dialog (and Cancel there), Remove, the radio buttons enabled by the number of
// conditions, the allow-empty rule with its two messages and its question, and the
// criteria the owner reads back.
#include "database/indexes/selection_criteria_editor.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/roles/field_match_dialogs.h"
#include "tests/database/criteria_helpers.h"
#include "tests/database/editor_driver.h"

using namespace editordriver;
using editortype::kIntA;
using editortype::kIntB;
using editortype::kTextColour;
using editortype::kTextName;
using testcriteria::IntCondition;
using testcriteria::ModeCondition;
using vl::testing::Click;

namespace {

// The two controls NumberCondition reaches by id. The first is only the starting point of its walk
// over the operator radio buttons; the later buttons are found as its siblings.
constexpr int IDC_INT_MATCH_OPERATORS = 39798;
constexpr int IDC_INT_MATCH_VALUE = 39799;

// The integer kind's Field Match dialog: a value and the operator at that place in the
// list (0 equal to ... 4 greater than), then OK.
std::function<void(CDialog*)> NumberCondition(const char* value, int op, std::string* caption = nullptr)
{
    // The lambda runs later, when the dialog opens, so it copies its captures. Copying a pointer
    // doesn't copy what it points to: the text and the caption string must live until the dialog
    // has been driven. The tests pass literals for the text.
    return [=](CDialog* d) {
        if (caption) {
            CString text;
            d->GetWindowText(text);
            *caption = text.GetString();
        }
        vl::testing::SetText(d, IDC_INT_MATCH_VALUE, value);
        CWnd* radio = d->GetDlgItem(IDC_INT_MATCH_OPERATORS);
        // One step to the next sibling window for each operator place, so the buttons must follow
        // one another in window order. With op 2 the walk takes two steps and ends on the third
        // button, which AddRunsTheFieldMatchDialogAndOkGivesTheCriteria reads back as
        // OperatorLess; op 0 stays on the first button.
        for (int i = 0; radio && i < op; ++i)
            radio = radio->GetNextWindow(GW_HWNDNEXT);
        ClickWindow(radio);
        Click(d, IDOK);
    };
}

// Any kind's Field Match dialog: "Any value" or "No value", then OK.
std::function<void(CDialog*)> ModeChoice(int radio)
{
    // Captured by value because the function has returned by the time the dialog opens.
    return [=](CDialog* d) {
        Click(d, radio);
        Click(d, IDOK);
    };
}

void CancelDialog(CDialog* d)
{
    Click(d, IDCANCEL);
}

// Gives the enabled state of the first radio button and checks on the way that the second agrees.
// A missing second button counts as disabled. The check is not fatal, so the caller still gets its
// answer after a mismatch.
BOOL RadiosEnabled(CDialog* d)
{
    const BOOL first = Enabled(d, IDC_CRITERIA_RESTRICTIVE);
    CWnd* second = SecondRadio(d, IDC_CRITERIA_RESTRICTIVE);
    EXPECT_EQ(second && second->IsWindowEnabled(), first) << "the two radio buttons go together";
    return first;
}

// 0 when the first button (restrictive) is checked, 1 when the second (relaxed) is, -1 when
// neither is. These are button positions and not the values of m_nMode, so tests compare them with
// plain numbers.
int CheckedMode(CDialog* d)
{
    CWnd* second = SecondRadio(d, IDC_CRITERIA_RESTRICTIVE);
    if (d->IsDlgButtonChecked(IDC_CRITERIA_RESTRICTIVE))
        return 0;
    return second && second->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : -1;
}

// Holds one dialog per test. A test sets the criteria through Editor(), queues its dialog scripts,
// runs DoModal and then reads the criteria back. Scripts are queued in the order the dialogs open:
// the criteria dialog first, then one for each Field Match dialog it raises.
class CriteriaDlgTest : public EditorTest {
protected:
    // Replaces the dialog and, with it, the editor and its settings. Whatever a test sets through
    // Editor() must therefore come after its own call to Open.
    void Open(UINT templateId)
    {
        m_dlg = std::make_unique<CSelectionCriteriaDlg>(templateId, nullptr);
        m_dlg->m_editor.SetRegister(&m_reg);
    }
    void SetUp() override
    {
        EditorTest::SetUp();
        Open(kCriteriaDlgTemplate);
    }
    // These accessors go through m_dlg on each call, so they follow a dialog replaced by Open. A
    // reference kept across Open would dangle.
    CSelectionCriteriaEditor& Editor() { return m_dlg->m_editor; }
    CListBox& Available() { return Editor().m_chooser.m_lstAvailable; }
    CListBox& Current() { return Editor().m_chooser.m_lstChosen; }
    // Clicking Add opens the Field Match dialog, so a script for it must already be queued. That
    // dialog has closed again when this returns, and callers read the lists straight afterwards.
    void Add(CDialog* d, const char* field)
    {
        Pick(d, Available(), field);
        Click(d, IDC_CRITERIA_ADD);
    }
    // Takes the whole text of the item as the list shows it, such as "Weight, equal to 1", not
    // just the field name.
    void Remove(CDialog* d, const char* item)
    {
        Pick(d, Current(), item);
        Click(d, IDC_CRITERIA_REMOVE);
    }
    std::unique_ptr<CSelectionCriteriaDlg> m_dlg;
};

TEST_F(CriteriaDlgTest, OpensWithTheConditionsTheSelectableFieldsAndTheMode)
{
    // Weight is given before Name, so the expected list below, with Name first, shows the sorting
    // and not the order of the criteria.
    Editor().m_criteria = testcriteria::CriteriaOf(
        CSelectionCriteria::kRestrictive,
        {IntCondition(kIntA, OperatorGreater, 3), ModeCondition(kTextName, kModeAnyValue, true)});
    VlDialogScript script;
    std::string caption;
    std::vector<std::string> available, current;
    // A value CheckedMode never returns: a script that did not run shows up as -2, distinct from
    // the -1 for no button checked.
    int mode = -2;
    BOOL radios = FALSE, changeEnabled = FALSE;
    // The list and button contents are copied into locals here because the windows exist only
    // while DoModal runs.
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        available = Texts(Available());
        current = Texts(Current());
        EXPECT_EQ(Available().GetCurSel(), 0);
        EXPECT_EQ(Current().GetCurSel(), 0);
        mode = CheckedMode(d);
        radios = RadiosEnabled(d);
        changeEnabled = Enabled(d, IDC_CRITERIA_CHANGE);
        MaybeGrab(d, "criteria_dlg");
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(m_dlg->DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Record Selection Criteria");
    EXPECT_EQ(available, (std::vector<std::string>{"Colour", "Litter size", "Name", "Weight"}));
    // The current list of this template is sorted.
    EXPECT_EQ(current, (std::vector<std::string>{"Name, Any Value", "Weight, greater than 3"}));
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(radios) << "two conditions";
    EXPECT_TRUE(changeEnabled);
}

TEST_F(CriteriaDlgTest, TheRadioButtonsFollowTheNumberOfConditions)
{
    Editor().m_criteria =
        testcriteria::CriteriaOf(CSelectionCriteria::kRelaxed, {IntCondition(kIntA, OperatorEqual, 5)});
    VlDialogScript script;
    std::vector<BOOL> enabled;
    std::vector<int> modes;
    std::string matchCaption;
    // Samples the buttons with one condition, with two, and with one again, which gives disabled,
    // enabled, disabled. The mode is read only at the start and the end.
    script.OnDialog([&](CDialog* d) {
        enabled.push_back(RadiosEnabled(d));
        modes.push_back(CheckedMode(d));
        Add(d, "Colour");
        enabled.push_back(RadiosEnabled(d));
        // Has to come between Add and Remove: only with two conditions are the buttons enabled to
        // take the click.
        ClickWindow(d->GetDlgItem(IDC_CRITERIA_RESTRICTIVE));
        Remove(d, "Colour, Any Value");
        enabled.push_back(RadiosEnabled(d));
        modes.push_back(CheckedMode(d));
        Click(d, IDOK);
    });
    // Serves the dialog that Add opens. It reads the caption first, since ModeChoice ends with OK
    // and closes the window.
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        matchCaption = text.GetString();
        ModeChoice(IDC_MATCH_ANY)(d);
    });
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(matchCaption, "Field Match");
    EXPECT_EQ(enabled, (std::vector<BOOL>{FALSE, TRUE, FALSE}));
    // Disabled buttons keep the choice made while they were enabled.
    EXPECT_EQ(modes, (std::vector<int>{1, 0}));
    EXPECT_EQ(Editor().m_criteria.m_nMode, CSelectionCriteria::kRestrictive);
    EXPECT_EQ(Editor().m_criteria.GetConditionCount(), 1);
}

TEST_F(CriteriaDlgTest, AddRunsTheFieldMatchDialogAndOkGivesTheCriteria)
{
    VlDialogScript script;
    std::vector<std::string> current;
    script.OnDialog([&](CDialog* d) {
        Add(d, "Weight");
        Add(d, "Weight");
        Add(d, "Litter size");
        current = Texts(Current());
        EXPECT_EQ(Available().GetCount(), 4) << "fields stay available";
        ClickWindow(SecondRadio(d, IDC_CRITERIA_RESTRICTIVE));
        Click(d, IDOK);
    });
    // One script for each Add above, in the same order: Weight greater than 12, Weight less than
    // 20, and Litter size given up with Cancel.
    script.OnDialog(NumberCondition("12", 4));
    script.OnDialog(NumberCondition("20", 2));
    script.OnDialog(CancelDialog);
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    // Two conditions on one field are accepted; the cancelled one is not there.
    EXPECT_EQ(current, (std::vector<std::string>{"Weight, greater than 12", "Weight, less than 20"}));
    const CSelectionCriteria& criteria = Editor().m_criteria;
    EXPECT_EQ(criteria.m_nMode, CSelectionCriteria::kRelaxed);
    // Fatal, because the lines below index conditions 0 and 1; the next assertion likewise guards
    // the pointers, as dynamic_cast gives null for a condition of another kind.
    ASSERT_EQ(criteria.GetConditionCount(), 2);
    const auto* first = dynamic_cast<const CIntMatch*>(criteria.GetCondition(0));
    const auto* second = dynamic_cast<const CIntMatch*>(criteria.GetCondition(1));
    ASSERT_TRUE(first && second) << "conditions of the field's kind";
    EXPECT_EQ(first->m_nFieldId, kIntA);
    EXPECT_EQ(first->m_nOperator, OperatorGreater);
    EXPECT_EQ(first->m_nOperand, 12);
    EXPECT_EQ(second->m_nOperator, OperatorLess);
    EXPECT_EQ(second->m_nOperand, 20);
}

TEST_F(CriteriaDlgTest, ChangeRewritesTheSelectedCondition)
{
    // Litter size goes in first but sorts after Colour, so it is item 1 in the list. It keeps that
    // place after the change, and the criteria read back follow the list order too, which is why
    // condition 1 is the one checked at the end.
    Editor().m_criteria = testcriteria::CriteriaOf(
        CSelectionCriteria::kRestrictive,
        {IntCondition(kIntB, OperatorEqual, 4), ModeCondition(kTextColour, kModeAnyValue, true)});
    VlDialogScript script;
    std::vector<std::string> current;
    script.OnDialog([&](CDialog* d) {
        Pick(d, Current(), "Litter size, equal to 4");
        Click(d, IDC_CRITERIA_CHANGE);
        current = Texts(Current());
        EXPECT_EQ(Current().GetCurSel(), 1);
        Click(d, IDOK);
    });
    script.OnDialog(ModeChoice(IDC_MATCH_NONE));
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    EXPECT_EQ(current, (std::vector<std::string>{"Colour, Any Value", "Litter size, No Value"}));
    ASSERT_EQ(Editor().m_criteria.GetConditionCount(), 2);
    EXPECT_EQ(Editor().m_criteria.GetCondition(1)->m_nFieldId, kIntB);
    EXPECT_EQ(Editor().m_criteria.GetCondition(1)->m_nMode, kModeNoValue);
}

// OK with the current list empty, by whether empty criteria are allowed and the mode
// chosen: the message, or the question and its answer.
TEST_F(CriteriaDlgTest, OkWithNoConditions)
{
    // An answer of 0 means a plain message with no choice to make; it cannot be confused with
    // IDYES or IDNO, which are both nonzero.
    struct Case {
        BOOL allowEmpty;
        int mode;
        int answer; // to the question
        const char* shown;
        bool closes;
    };
    const char* question =
        "You have not set any match conditions. This will have the effect of matching all test records.\n\nIs "
        "this what you intended?";
    // The second row shows which rule goes first: with empty criteria not allowed, restrictive
    // mode gets the general message, not the one about restrictive matching. Only relaxed mode
    // with empty criteria allowed reaches the question.
    const Case cases[] = {
        {FALSE, CSelectionCriteria::kRelaxed, 0, "You must set up at least one match condition. ", false},
        {FALSE, CSelectionCriteria::kRestrictive, 0, "You must set up at least one match condition. ", false},
        {TRUE, CSelectionCriteria::kRestrictive, 0,
         "You must set up at least one condition when using restrictive matching. ", false},
        {TRUE, CSelectionCriteria::kRelaxed, IDNO, question, false},
        {TRUE, CSelectionCriteria::kRelaxed, IDYES, question, true},
    };
    for (const Case& c : cases) {
        // The last two cases show the same text, so the suffix tells them apart in a failure
        // report.
        SCOPED_TRACE(std::string(c.shown) + (c.answer == IDYES ? " yes" : ""));
        Open(kCriteriaDlgTemplate);
        Editor().m_bAllowEmpty = c.allowEmpty;
        Editor().m_criteria.RemoveAll();
        Editor().m_criteria.m_nMode = c.mode;
        VlDialogScript script;
        CBoxDriver boxes;
        if (c.answer)
            boxes.actions.push_back({c.answer});
        script.OnDialog([&](CDialog* d) {
            Click(d, IDOK);
            // A refusal leaves the dialog open: the user gives up.
            if (!c.closes)
                Click(d, IDCANCEL);
        });
        EXPECT_EQ(m_dlg->DoModal(), c.closes ? IDOK : IDCANCEL);
        // Exactly one box: the Cancel after a refusal raises no second one. Fatal because seen[0]
        // is read next.
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].text, c.shown);
        if (c.answer) {
            EXPECT_EQ(boxes.seen[0].buttons, (std::vector<int>{IDYES, IDNO}));
        }
        EXPECT_EQ(Editor().m_criteria.GetConditionCount(), 0);
        EXPECT_EQ(Editor().m_criteria.m_nMode, c.mode);
    }
}

TEST_F(CriteriaDlgTest, RestrictiveMatchingCanBeLeftWhenTheLastConditionGoes)
{
    // The index's criteria: restrictive with one condition. With the condition removed the
    // user must be able to choose relaxed matching, or restrictive would be a dead end.
    Editor().m_bAllowEmpty = TRUE;
    Editor().m_criteria =
        testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive, {IntCondition(kIntA, OperatorEqual, 1)});
    VlDialogScript script;
    CBoxDriver boxes;
    // Answers the question that OK raises once the list is empty and relaxed matching is chosen.
    boxes.actions.push_back({IDYES});
    std::vector<BOOL> enabled;
    script.OnDialog([&](CDialog* d) {
        enabled.push_back(RadiosEnabled(d));
        Remove(d, "Weight, equal to 1");
        // No conditions left, and the buttons are enabled, whereas with one condition they were
        // not. The click on the relaxed button depends on this.
        enabled.push_back(RadiosEnabled(d));
        ClickWindow(SecondRadio(d, IDC_CRITERIA_RESTRICTIVE));
        Click(d, IDOK);
    });
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    EXPECT_EQ(enabled, (std::vector<BOOL>{FALSE, TRUE}));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(Editor().m_criteria.GetConditionCount(), 0);
    EXPECT_EQ(Editor().m_criteria.m_nMode, CSelectionCriteria::kRelaxed);
}

TEST_F(CriteriaDlgTest, SearchAndTagSaysSearching)
{
    // Takes the place of the dialog SetUp made from the other template.
    Open(kSearchAndTagTemplate);
    VlDialogScript script;
    std::string caption, restrictive, relaxed;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        // Window text keeps the ampersand that marks the access key, so the expected strings
        // contain it.
        restrictive = vl::testing::GetText(d, IDC_CRITERIA_RESTRICTIVE).GetString();
        SecondRadio(d, IDC_CRITERIA_RESTRICTIVE)->GetWindowText(text);
        relaxed = text.GetString();
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(m_dlg->DoModal(), IDCANCEL);
    EXPECT_EQ(caption, "Search And Tag");
    EXPECT_EQ(restrictive, "Use res&trictive searching - all match criteria must be true for a record to match");
    EXPECT_EQ(relaxed, "Use rela&xed searching - any one match criteria must be true for a record to match");
}

TEST_F(CriteriaDlgTest, AnEditorStartsRelaxed)
{
    // No window is created here; the values are those the constructor leaves.
    CSelectionCriteriaEditor editor(nullptr, FALSE);
    EXPECT_EQ(editor.m_criteria.m_nMode, CSelectionCriteria::kRelaxed);
    EXPECT_FALSE(editor.m_bAllowEmpty);
}

// The pages of the index sheet and the search sheet: the same editor, its field dialogs
// parented to the sheet, and the criteria committed when the sheet closes with OK.
class CriteriaPageTest : public EditorTest { };

TEST_F(CriteriaPageTest, ThePagesEditAndCommitWhenTheSheetCloses)
{
    for (UINT templateId : {kIndexCriteriaPageTemplate, kSearchCriteriaPageTemplate}) {
        SCOPED_TRACE(templateId);
        // Declared before the sheet, which holds a pointer to it, so the page is destroyed after
        // the sheet.
        CSelectionCriteriaPage page(templateId);
        page.m_editor.SetRegister(&m_reg);
        page.m_editor.m_bAllowEmpty = TRUE;
        page.m_editor.m_criteria =
            testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive, {IntCondition(kIntA, OperatorEqual, 2)});
        CMyPropertySheet sheet("Index");
        sheet.AddPage(&page);
        VlDialogScript script;
        // Only the addresses are compared after DoModal; the windows themselves are gone by then.
        CWnd* sheetWindow = nullptr;
        CWnd* matchParent = nullptr;
        std::vector<BOOL> enabled;
        std::string tab;
        script.OnDialog([&](CDialog* d) {
            sheetWindow = d;
            // The lists and radio buttons are children of the page, while OK belongs to the sheet.
            // Clicks on the editor therefore go through p and the closing click through d.
            CDialog* p = &page;
            enabled.push_back(RadiosEnabled(p));
            Pick(p, page.m_editor.m_chooser.m_lstAvailable, "Name");
            Click(p, IDC_CRITERIA_ADD);
            enabled.push_back(RadiosEnabled(p));
            ClickWindow(SecondRadio(p, IDC_CRITERIA_RESTRICTIVE));
            tab = page.GetTabCaption().GetString();
            if (templateId == kIndexCriteriaPageTemplate)
                MaybeGrab(d, "criteria_page");
            Click(d, IDOK);
        });
        script.OnDialog([&](CDialog* d) {
            // Read before ModeChoice closes the dialog.
            matchParent = d->GetParent();
            ModeChoice(IDC_MATCH_NONE)(d);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(matchParent, sheetWindow);
        EXPECT_EQ(enabled, (std::vector<BOOL>{FALSE, TRUE}));
        EXPECT_EQ(tab, templateId == kIndexCriteriaPageTemplate ? "Record Selection Criteria" : "Search Criteria");
        const CSelectionCriteria& criteria = page.m_editor.m_criteria;
        EXPECT_EQ(criteria.m_nMode, CSelectionCriteria::kRelaxed);
        // Weight was there first and Name was added. In the sorted list "Name, No Value" comes
        // ahead of "Weight, equal to 2", so Name is condition 0 on the search page and 1 on the
        // index page.
        ASSERT_EQ(criteria.GetConditionCount(), 2);
        // The index page's current list keeps the order of adding; the search page's sorts.
        EXPECT_EQ(criteria.GetCondition(templateId == kIndexCriteriaPageTemplate ? 1 : 0)->m_nFieldId, kTextName);
    }
}

} // namespace

namespace {

TEST_F(CriteriaDlgTest, RefillShowsCriteriaTheOwnerSetsWhileTheWindowIsOpen)
{
    // Without this, OK on the emptied list would be refused with a message instead of asking the
    // question answered below.
    Editor().m_bAllowEmpty = TRUE;
    Editor().m_criteria =
        testcriteria::CriteriaOf(CSelectionCriteria::kRestrictive,
                                 {IntCondition(kIntA, OperatorEqual, 1), IntCondition(kIntB, OperatorEqual, 2)});
    VlDialogScript script;
    CBoxDriver boxes;
    boxes.actions.push_back({IDYES});
    std::vector<std::string> current;
    int mode = -2;
    script.OnDialog([&](CDialog* d) {
        // The index wizard starts a new index from relaxed criteria without conditions.
        Editor().m_criteria.RemoveAll();
        Editor().m_criteria.m_nMode = CSelectionCriteria::kRelaxed;
        // Carries the changed criteria into the controls, which were filled from the old ones when
        // the window opened. The list goes from two items to none and the checked button from
        // restrictive (0) to relaxed (1).
        Editor().Refill();
        current = Texts(Current());
        mode = CheckedMode(d);
        Click(d, IDOK);
    });
    EXPECT_EQ(m_dlg->DoModal(), IDOK);
    EXPECT_TRUE(current.empty());
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(Editor().m_criteria.GetConditionCount(), 0);
    EXPECT_EQ(Editor().m_criteria.m_nMode, CSelectionCriteria::kRelaxed);
}

} // namespace
