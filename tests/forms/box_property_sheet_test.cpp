// A box's property sheet driven headless as a user would: the pages it opens with, the
// values shown, edits taken back on OK and dropped on Cancel, the controls each rule shows,
// the checks of amounts, percentages and circular rules, renaming, the frame style, and a
// list that a kind's page changes at once.
#include "forms/ui/box_border_page.h"
#include "forms/ui/box_general_page.h"
#include "forms/ui/box_property_sheet.h"

#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/model/document_form.h"
#include "forms/model/frame_style.h"
#include "platform/controls/control_messages.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/forms/dialog_probes.h"
#include "tests/forms/forms_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;

// The label the page shows before a control.
CWnd* LabelOf(CWnd* d, int id)
{
    // GW_HWNDPREV is the sibling just before the control in z-order, which for a dialog's controls
    // is the one created before it. The helper therefore relies on each label standing directly
    // before its control in the page's template.
    return d->GetDlgItem(id)->GetWindow(GW_HWNDPREV);
}

// A frameless box that has a page of its own, as the merge page box has.
class CPagedMarkerBox : public CTestMarkerBox {
public:
    void AddPropertyPages(CFormBoxPropertiesSheet* sheet) override
    {
        // The common pages go in first, so that General stays at index 0 and the page of the box's
        // own comes last.
        CFormBox::AddPropertyPages(sheet);
        sheet->AddPage(new CTestNotePage(sheet->m_pContext));
    }
};

// Three boxes in one form, which get the ids 1, 2 and 3 in the order they are added. The rule
// texts lean on this: the photo's "U1:" and "ab1,30%" both mean the text box. Adding a box before
// these, or changing their order, would turn the rules and the expected texts of the tests to
// other boxes.
class BoxPropertySheetTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        m_text = Add(new CTestNoteBox, "Text", "p0:aa0.5 in", "p0:aa1 in", "aa2 in", "ap50%");
        m_photo = Add(new CTestNoteBox, "Photo", "p0:aa0 in", "U1:aa0.25 in", "ab1,30%", "aa1 in");
        m_marker = Add(new CTestMarkerBox, "Marker", "P0:aa0 in", "p0:aa0 in", "ap10%", "ap10%");
        m_text->m_strText = "Hello";
    }

    template <typename Box>
    Box* Add(Box* box, const char* name, const char* horizontal, const char* vertical, const char* width,
             const char* height)
    {
        // The rules are set before the box joins the form, and a rule text that does not read
        // fails the test here rather than leaving a default rule behind unnoticed. The concrete
        // type is returned so that a test can reach the members of its own kind of box.
        box->m_props.m_strName = name;
        EXPECT_TRUE(box->m_props.m_horizontal.SetFromSettingsString(horizontal));
        EXPECT_TRUE(box->m_props.m_vertical.SetFromSettingsString(vertical));
        EXPECT_TRUE(box->m_props.m_width.SetFromSettingsString(width));
        EXPECT_TRUE(box->m_props.m_height.SetFromSettingsString(height));
        m_form.AddBox(box);
        return box;
    }

    // Shows the sheet of the box with the steps queued; the first step runs in the sheet.
    BOOL Show(CFormBox* box, VlDialogScript& script, const char* definition = nullptr)
    {
        // The two arrays run in parallel: the name and the id at one index belong to the same box.
        // The sheet offers names to the user, while the rules store ids.
        CStringArray names;
        CArray<int, int> ids;
        for (int i = 0; i < m_form.GetBoxCount(); ++i) {
            names.Add(m_form.GetBox(i)->m_props.m_strName);
            ids.Add(m_form.GetBox(i)->m_props.m_nId);
        }
        // The sheet gets the form as text too. A test can pass a text of its own to see what
        // happens when it cannot be read.
        const CString text = definition ? CString(definition) : m_form.GetSettingsString();
        const BOOL changed = box->ShowProperties(&m_form, &m_doc, nullptr, nullptr, "", text, names, ids);
        // What went wrong while the steps ran is collected by the script and reported here, once
        // the sheet has closed, so every test that uses Show fails on it without a check of its
        // own.
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
        return changed;
    }

    CDocumentForm m_form;
    CDatabaseDoc m_doc;
    CTestNoteBox* m_text = nullptr;
    CTestNoteBox* m_photo = nullptr;
    CTestMarkerBox* m_marker = nullptr;
};

} // namespace

// The controls exist only while the sheet is up, so their values are checked inside the step. The
// caption, the tabs and the first active page are copied out and compared after Show returns.
TEST_F(BoxPropertySheetTest, OpensOnTheKindsPageWithTheBoxsValues)
{
    const CBoxCommonProperties before = [&] {
        CBoxCommonProperties p;
        p.Copy(m_text->m_props);
        return p;
    }();
    VlDialogScript script;
    CString caption;
    std::vector<std::string> tabs;
    int first = -1;
    script.OnDialog([&](CDialog* d) {
        d->GetWindowText(caption);
        CPropertySheet* sheet = SheetOf(d);
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            tabs.emplace_back(sheet->GetTabText(i).GetString());
        // This has to be read before SetActivePage(0) below, which would replace the page the
        // sheet opened on.
        first = sheet->GetActiveIndex();
        EXPECT_STREQ(GetText(sheet->GetActivePage(), IDC_TEST_NOTE_TEXT), "Hello");

        sheet->SetActivePage(0);
        CWnd* g = sheet->GetActivePage();
        EXPECT_STREQ(Selected(g, IDC_BOX_WIDTH_MODE), "Fixed amount");
        EXPECT_STREQ(GetText(g, IDC_BOX_WIDTH_AMOUNT), "2 in");
        EXPECT_STREQ(Selected(g, IDC_BOX_HEIGHT_MODE), "Percentage of printable page height");
        EXPECT_STREQ(GetText(g, IDC_BOX_HEIGHT_PERCENT), "50%");
        EXPECT_STREQ(Selected(g, IDC_BOX_HORZ_CODE), "From the left margin of the printable page");
        EXPECT_STREQ(GetText(g, IDC_BOX_HORZ_AMOUNT), "0.5 in");
        EXPECT_STREQ(Selected(g, IDC_BOX_VERT_CODE), "From the top margin of the printable page");
        EXPECT_STREQ(GetText(g, IDC_BOX_VERT_AMOUNT), "1 in");
        // The box being edited is in its own reference list as well, so the list follows the
        // form's order with no gap.
        EXPECT_EQ(Items(g, IDC_BOX_HORZ_REFERENCE), (std::vector<std::string>{"Text", "Photo", "Marker"}));
        EXPECT_EQ(Items(g, IDC_BOX_WIDTH_MODE).size(), 3u);
        EXPECT_EQ(Items(g, IDC_BOX_VERT_CODE).size(), 6u);
        EXPECT_FALSE(Checked(g, IDC_BOX_PAGE_SPANNING));
        EXPECT_FALSE(Checked(g, IDC_BOX_STRETCH));
        EXPECT_STREQ(GetText(g, IDC_BOX_BACKGROUND), "Transparent");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    // Looking without editing changes nothing.
    EXPECT_FALSE(Show(m_text, script));
    EXPECT_STREQ(caption, "Text Box Properties");
    EXPECT_EQ(tabs, (std::vector<std::string>{"&General", "&Border", "Note"}));
    // Index 2 is "Note", after General and Border: a box with a page of its own opens there and
    // not on General.
    EXPECT_EQ(first, 2);
    EXPECT_TRUE(m_text->m_props.IsEqual(before));
    EXPECT_STREQ(m_text->m_strText, "Hello");
}

TEST_F(BoxPropertySheetTest, AFramelessBoxHasNoBorderPageAndOpensOnItsOwnPage)
{
    // This box only carries the marker's properties and is never added to the form; Show lists the
    // form's three boxes as before.
    CPagedMarkerBox paged;
    paged.m_props.Copy(m_marker->m_props);
    VlDialogScript script;
    std::vector<std::string> tabs;
    int first = -1;
    script.OnDialog([&](CDialog* d) {
        for (int i = 0; i < SheetOf(d)->GetPageCount(); ++i)
            tabs.emplace_back(SheetOf(d)->GetTabText(i).GetString());
        first = SheetOf(d)->GetActiveIndex();
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(&paged, script));
    EXPECT_EQ(tabs, (std::vector<std::string>{"&General", "Note"}));
    // With no Border page the box's own page moves up from index 2 to index 1, so the sheet cannot
    // rely on a fixed index to open on it.
    EXPECT_EQ(first, 1);

    // Without pages of its own the box opens on General.
    VlDialogScript plain;
    plain.OnDialog([&](CDialog* d) {
        EXPECT_EQ(SheetOf(d)->GetPageCount(), 1);
        EXPECT_EQ(SheetOf(d)->GetActiveIndex(), 0);
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(m_marker, plain));
}

TEST_F(BoxPropertySheetTest, OkTakesTheEditedCommonPropertiesBack)
{
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SheetOf(d)->SetActivePage(0);
        CWnd* g = SheetOf(d)->GetActivePage();
        // The text box starts with a fixed width of "aa2 in", so the mode has to change before the
        // percentage counts. The height is already "ap50%" and needs only a new number.
        Choose(g, IDC_BOX_WIDTH_MODE, "Percentage of printable page width");
        TypeInto(g, IDC_BOX_WIDTH_PERCENT, "40");
        TypeInto(g, IDC_BOX_HEIGHT_PERCENT, "100");
        // The placement code comes before the reference box, because the reference list is
        // disabled as long as the box is placed from a margin.
        Choose(g, IDC_BOX_HORZ_CODE, "Align to the right of another box's left side");
        Choose(g, IDC_BOX_HORZ_REFERENCE, "Marker");
        TypeInto(g, IDC_BOX_HORZ_AMOUNT, "2 cm");
        Click(g, IDC_BOX_STRETCH);
        Click(g, IDC_BOX_PAGE_SPANNING);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(m_text, script));
    const CBoxCommonProperties& p = m_text->m_props;
    EXPECT_EQ(p.m_width.m_nMode, PercentOfPage);
    EXPECT_DOUBLE_EQ(p.m_width.m_percentage.ToDouble(), 40);
    EXPECT_EQ(p.m_height.m_nMode, PercentOfPage);
    EXPECT_DOUBLE_EQ(p.m_height.m_percentage.ToDouble(), 100);
    EXPECT_EQ(p.m_horizontal.m_nCode, AlignStarts);
    // "Marker" is the third entry of the list, index 2, but the rule must hold the box's id, 3.
    // Storing the list index would point at the photo.
    EXPECT_EQ(p.m_horizontal.m_nReferenceBox, m_marker->m_props.m_nId);
    // 2 cm is 2 / 2.54 inches.
    EXPECT_NEAR(p.m_horizontal.m_spacing.m_length.ToDouble(), 0.787402, 1e-6);
    EXPECT_TRUE(p.m_nStretchHeight);
    EXPECT_TRUE(p.m_nAllowPageSpanning);
    // What was not edited stays as it was.
    EXPECT_STREQ(p.m_vertical.GetSettingsString(), "p0:aa1 in");
    EXPECT_STREQ(p.m_strName, "Text");
    EXPECT_EQ(p.m_nId, 1);
    EXPECT_TRUE(p.m_frame.IsEqual(CFrameStyle()));
}

// Edits are made on the kind's own page and on General, so that both the box's text and its common
// properties are shown to survive a Cancel.
TEST_F(BoxPropertySheetTest, CancelChangesNothing)
{
    CBoxCommonProperties before;
    before.Copy(m_text->m_props);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SetText(SheetOf(d)->GetActivePage(), IDC_TEST_NOTE_TEXT, "Changed");
        SheetOf(d)->SetActivePage(0);
        CWnd* g = SheetOf(d)->GetActivePage();
        Choose(g, IDC_BOX_WIDTH_MODE, "Percentage of printable page width");
        TypeInto(g, IDC_BOX_WIDTH_PERCENT, "40");
        Click(g, IDC_BOX_STRETCH);
        // Leaving General makes it save into the sheet's copy of the form. Cancel must therefore
        // drop values that were already saved there, not just those still standing in the edits.
        SheetOf(d)->SetActivePage(1);
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(m_text, script));
    EXPECT_TRUE(m_text->m_props.IsEqual(before));
    EXPECT_STREQ(m_text->m_strText, "Hello");
}

TEST_F(BoxPropertySheetTest, EachRuleShowsOnlyTheControlsItsChoiceNeeds)
{
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SheetOf(d)->SetActivePage(0);
        CWnd* g = SheetOf(d)->GetActivePage();
        // Fixed amount: the amount edit only.
        EXPECT_TRUE(Visible(g, IDC_BOX_WIDTH_AMOUNT));
        // The style bit tells whether the label itself was hidden, whatever the state of its
        // parent windows.
        EXPECT_TRUE(LabelOf(g, IDC_BOX_WIDTH_AMOUNT)->GetStyle() & WS_VISIBLE);
        EXPECT_FALSE(LabelOf(g, IDC_BOX_WIDTH_PERCENT)->GetStyle() & WS_VISIBLE);
        EXPECT_FALSE(Visible(g, IDC_BOX_WIDTH_PERCENT));
        EXPECT_FALSE(Visible(g, IDC_BOX_WIDTH_BOX));
        // Percentage of the page: the percentage edit only.
        EXPECT_FALSE(Visible(g, IDC_BOX_HEIGHT_AMOUNT));
        EXPECT_TRUE(Visible(g, IDC_BOX_HEIGHT_PERCENT));
        EXPECT_FALSE(Visible(g, IDC_BOX_HEIGHT_BOX));
        // A margin needs no box.
        EXPECT_FALSE(Enabled(g, IDC_BOX_HORZ_REFERENCE));
        EXPECT_FALSE(LabelOf(g, IDC_BOX_HORZ_REFERENCE)->IsWindowEnabled());

        // A width taken from another box needs two values, as in "ab1,30%": the box and the
        // percentage. Both controls must appear together while the amount goes away.
        Choose(g, IDC_BOX_WIDTH_MODE, "Percentage of the width of another box");
        EXPECT_FALSE(Visible(g, IDC_BOX_WIDTH_AMOUNT));
        // A control that is not needed is disabled as well as hidden, which keeps the keyboard
        // from reaching it.
        EXPECT_FALSE(Enabled(g, IDC_BOX_WIDTH_AMOUNT));
        EXPECT_FALSE(LabelOf(g, IDC_BOX_WIDTH_AMOUNT)->GetStyle() & WS_VISIBLE);
        EXPECT_TRUE(Visible(g, IDC_BOX_WIDTH_PERCENT));
        EXPECT_TRUE(Visible(g, IDC_BOX_WIDTH_BOX));
        EXPECT_TRUE(Enabled(g, IDC_BOX_WIDTH_BOX));
        EXPECT_TRUE(LabelOf(g, IDC_BOX_WIDTH_BOX)->GetStyle() & WS_VISIBLE);

        Choose(g, IDC_BOX_HORZ_CODE, "To the right of another box");
        EXPECT_TRUE(Enabled(g, IDC_BOX_HORZ_REFERENCE));
        // Going back to a margin shows that the list is disabled again by the choice, and not only
        // when the page is first filled.
        Choose(g, IDC_BOX_HORZ_CODE, "From the left margin of the printable page");
        EXPECT_FALSE(Enabled(g, IDC_BOX_HORZ_REFERENCE));

        // The spacing of a placement follows its own mode.
        Choose(g, IDC_BOX_VERT_MODE, "Percentage of printable page height");
        // The vertical spacing began as "aa1 in", so its amount edit was the one in use. The
        // placement code is still the top margin; only the way the distance is given has changed.
        EXPECT_FALSE(Visible(g, IDC_BOX_VERT_AMOUNT));
        EXPECT_TRUE(Visible(g, IDC_BOX_VERT_PERCENT));
        EXPECT_FALSE(Visible(g, IDC_BOX_VERT_BOX));
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(m_text, script));
}

// A mode-2 rule shows its box selected; the photo's width is 30% of the text box's.
TEST_F(BoxPropertySheetTest, ABoxRuleShowsItsBoxAndItsPercentage)
{
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SheetOf(d)->SetActivePage(0);
        CWnd* g = SheetOf(d)->GetActivePage();
        EXPECT_STREQ(Selected(g, IDC_BOX_WIDTH_MODE), "Percentage of the width of another box");
        EXPECT_STREQ(GetText(g, IDC_BOX_WIDTH_PERCENT), "30%");
        EXPECT_STREQ(Selected(g, IDC_BOX_WIDTH_BOX), "Text");
        // The photo's vertical rule is "U1:aa0.25 in": the code gives "Below another box", the id
        // 1 gives "Text" and the amount gives "0.25 in".
        EXPECT_STREQ(Selected(g, IDC_BOX_VERT_CODE), "Below another box");
        EXPECT_STREQ(Selected(g, IDC_BOX_VERT_REFERENCE), "Text");
        EXPECT_STREQ(GetText(g, IDC_BOX_VERT_AMOUNT), "0.25 in");
        // Only the box is chosen anew, so "ab1,30%" must become "ab3,30%" with its percentage
        // untouched.
        Choose(g, IDC_BOX_WIDTH_BOX, "Marker");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(m_photo, script));
    EXPECT_STREQ(m_photo->m_props.m_width.GetSettingsString(), "ab3,30%");
}

// One width rule typed by the user and what OK makes of it. In each row exactly one of refusal and
// saved is null: either a message appears and the sheet stays open, or the rule is taken.
struct AmountCase {
    const char* mode;
    int edit;
    const char* typed;
    const char* refusal; // null: accepted
    const char* saved;   // the width rule's text after OK
};

TEST_F(BoxPropertySheetTest, AmountsAndPercentagesAreChecked)
{
    // The rows stand on the edges of what is accepted. 100 is still a percentage while 100.5 and
    // -1 are out of range, and a lone "-" is no number at all. A fixed amount may be negative, and
    // "2cm" is 2 / 2.54 = 0.78740157 inches, written with eight decimals.
    const AmountCase cases[] = {
        {"Percentage of printable page width", IDC_BOX_WIDTH_PERCENT, "100", nullptr, "ap100%"},
        {"Percentage of printable page width", IDC_BOX_WIDTH_PERCENT, "100.5",
         "percentage between 0% and 100% is expected", nullptr},
        {"Percentage of printable page width", IDC_BOX_WIDTH_PERCENT, "-", "Invalid percentage", nullptr},
        {"Percentage of the width of another box", IDC_BOX_WIDTH_PERCENT, "-1",
         "percentage between 0% and 100% is expected", nullptr},
        {"Fixed amount", IDC_BOX_WIDTH_AMOUNT, "2cm", nullptr, "aa0.78740157 in"},
        {"Fixed amount", IDC_BOX_WIDTH_AMOUNT, "-0.5", nullptr, "aa-0.5 in"},
        {"Fixed amount", IDC_BOX_WIDTH_AMOUNT, "-", "Invalid measurement", nullptr},
        // The percentage edit is not read while a fixed amount is chosen.
        {"Fixed amount", IDC_BOX_WIDTH_PERCENT, "-", nullptr, "aa2 in"},
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.typed);
        // A fresh box for each row starts from the text box's "aa2 in", so a rule saved by one row
        // cannot reach the next.
        CTestNoteBox box;
        box.m_props.Copy(m_text->m_props);
        VlDialogScript script;
        bool stayed = false;
        script.OnDialog([&](CDialog* d) {
            SheetOf(d)->SetActivePage(0);
            CWnd* g = SheetOf(d)->GetActivePage();
            Choose(g, IDC_BOX_WIDTH_MODE, c.mode);
            // A box is chosen here so that the percentage is the only thing wrong with the rule
            // when OK checks it.
            if (std::string(c.mode) == "Percentage of the width of another box")
                Choose(g, IDC_BOX_WIDTH_BOX, "Photo");
            SetText(g, c.edit, c.typed);
            Click(d, IDOK);
            // This is noted before the Cancel below, which closes a sheet that refused OK and
            // would hide the difference.
            stayed = StillOpen(d);
            if (stayed)
                Click(d, IDCANCEL);
            EndIfStillOpen(d);
        });
        // The answer has to be queued before Show, since the message box comes up while the step's
        // click on OK is still running. Accepted rows queue none, because no message is expected.
        if (c.refusal)
            script.AnswerMessageBox(IDOK, c.refusal);
        const BOOL changed = Show(&box, script);
        EXPECT_EQ(stayed, c.refusal != nullptr);
        if (c.saved) {
            // The last row ends with the width it began with, "aa2 in", so OK must report no
            // change there. The other accepted rows must report one.
            EXPECT_EQ(changed, std::string(c.saved) != "aa2 in");
            EXPECT_STREQ(box.m_props.m_width.GetSettingsString(), c.saved);
        } else {
            EXPECT_FALSE(changed);
        }
        EXPECT_TRUE(script.Done());
    }
}

// Placing the text box below the photo while the photo is below the text box: no box can
// be placed, and the first of the two in form order is named.
TEST_F(BoxPropertySheetTest, CircularRulesAreRefused)
{
    VlDialogScript script;
    bool stayed = false;
    script.OnDialog([&](CDialog* d) {
        SheetOf(d)->SetActivePage(0);
        CWnd* g = SheetOf(d)->GetActivePage();
        Choose(g, IDC_BOX_VERT_CODE, "Below another box");
        Choose(g, IDC_BOX_VERT_REFERENCE, "Photo");
        Click(d, IDOK);
        stayed = StillOpen(d);
        // The page keeps the user's values.
        EXPECT_STREQ(Selected(g, IDC_BOX_VERT_CODE), "Below another box");
        // The refusal leaves the sheet open with the circular rule still in it, so it takes a
        // Cancel to end it. Show then returns FALSE and the box keeps its old rule.
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    script.AnswerMessageBox(IDOK,
                            "There are circular dependencies on the position or size of 'Text' which mean "
                            "they cannot be determined as it is.");
    EXPECT_FALSE(Show(m_text, script));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(script.Done());
    EXPECT_STREQ(m_text->m_props.m_vertical.GetSettingsString(), "p0:aa1 in");
}

// The dialog is never shown; ValidateText is called directly. An empty result accepts the name,
// and any other text is the message for the user, which quotes the name as typed. The box's own
// name passes in any case, so "Text" can become "TEXT", while "PHOTO" meets the other box's
// "Photo".
TEST_F(BoxPropertySheetTest, RenamingRefusesAnotherBoxsNameInAnyCase)
{
    CBoxRenameDlg dlg(nullptr, "Text", [] {
        CStringArray names;
        names.Add("Text");
        names.Add("Photo");
        names.Add("Marker");
        return names;
    }());
    EXPECT_STREQ(dlg.ValidateText("PHOTO"), "'PHOTO' is already used - please use a different name");
    EXPECT_STREQ(dlg.ValidateText("marker"), "'marker' is already used - please use a different name");
    EXPECT_STREQ(dlg.ValidateText("TEXT"), "");
    EXPECT_STREQ(dlg.ValidateText("Text"), "");
    EXPECT_STREQ(dlg.ValidateText("Heading"), "");
    EXPECT_STREQ(dlg.ValidateText(""), "You must enter a non-empty string in the box");
}

TEST_F(BoxPropertySheetTest, ARenameReachesTheCaptionTheBoxListsAndOnOkTheBox)
{
    VlDialogScript script;
    CString captionAfter;
    std::vector<std::string> listAfter;
    CString renameCaption, renamePrompt, renameInitial;
    bool okWhileTaken = true;
    script.OnDialog([&](CDialog* d) {
        SheetOf(d)->SetActivePage(0);
        CWnd* g = SheetOf(d)->GetActivePage();
        // The click opens the rename dialog and returns only when that has closed, so the second
        // step below runs inside this call. The caption and the list read next already show the
        // new name.
        Click(g, IDC_BOX_RENAME);
        d->GetWindowText(captionAfter);
        listAfter = Items(g, IDC_BOX_VERT_REFERENCE);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    script.OnDialog([&](CDialog* r) {
        r->GetWindowText(renameCaption);
        renamePrompt = GetText(r, IDC_INPUT_PROMPT);
        renameInitial = GetText(r, IDC_INPUT_EDIT);
        // "photo" differs from the other box's name only in case, so OK must be disabled while it
        // stands in the edit.
        TypeInto(r, IDC_INPUT_EDIT, "photo");
        okWhileTaken = Enabled(r, IDOK);
        TypeInto(r, IDC_INPUT_EDIT, "TEXT");
        Click(r, IDOK);
        EndIfStillOpen(r);
    });
    EXPECT_TRUE(Show(m_text, script));
    EXPECT_STREQ(renameCaption, "Rename");
    EXPECT_STREQ(renamePrompt, "Please enter the new name:");
    EXPECT_STREQ(renameInitial, "Text");
    EXPECT_FALSE(okWhileTaken);
    EXPECT_STREQ(captionAfter, "TEXT Box Properties");
    // Only the box's own entry changes, and it keeps its place, so the entries still match the ids
    // by index.
    EXPECT_EQ(listAfter, (std::vector<std::string>{"TEXT", "Photo", "Marker"}));
    EXPECT_STREQ(m_text->m_props.m_strName, "TEXT");
    // Other boxes refer to the id, which a rename never changes.
    EXPECT_EQ(m_text->m_props.m_nId, 1);
    EXPECT_EQ(m_photo->m_props.m_vertical.m_nReferenceBox, 1);
}

// After the page has saved a renamed box into the sheet's own copy of the form, a later
// save still reaches that box: a circular rule made after the rename is refused.
TEST_F(BoxPropertySheetTest, AfterARenameTheChecksStillSeeTheEditedBox)
{
    VlDialogScript script;
    bool stayed = false;
    script.OnDialog([&](CDialog* d) {
        SheetOf(d)->SetActivePage(0);
        CWnd* g = SheetOf(d)->GetActivePage();
        Click(g, IDC_BOX_RENAME);
        // Leaving the page saves it, renamed, into the sheet's copy of the form.
        EXPECT_TRUE(SheetOf(d)->SetActivePage(1));
        EXPECT_TRUE(SheetOf(d)->SetActivePage(0));
        Choose(g, IDC_BOX_VERT_CODE, "Below another box");
        Choose(g, IDC_BOX_VERT_REFERENCE, "Photo");
        // OK checks the rules once more, now with the box saved under its new name. If the sheet
        // looked for it as "Text" it would miss it, and the circle with the photo would go unseen.
        Click(d, IDOK);
        stayed = StillOpen(d);
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    script.OnDialog([&](CDialog* r) {
        TypeInto(r, IDC_INPUT_EDIT, "Heading");
        Click(r, IDOK);
        EndIfStillOpen(r);
    });
    // The message names 'Heading', which shows that the rename had reached the copy being checked,
    // though the box itself is still called "Text" after the Cancel.
    script.AnswerMessageBox(IDOK, "circular dependencies on the position or size of 'Heading'");
    EXPECT_FALSE(Show(m_text, script));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(script.Done());
    EXPECT_STREQ(m_text->m_props.m_strName, "Text");
}

TEST_F(BoxPropertySheetTest, ChangingOnlyTheFrameStyleChangesOnlyTheFrame)
{
    CBoxCommonProperties before;
    before.Copy(m_text->m_props);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SheetOf(d)->SetActivePage(1);
        CWnd* b = SheetOf(d)->GetActivePage();
        // The standard styles are switched on before one is chosen from their list.
        Click(b, IDC_USE_STANDARD);
        Choose(b, IDC_STANDARD_STYLES, "Frame - Triple Line");
        // The General page was looked at too: its copy holds the old frame.
        SheetOf(d)->SetActivePage(0);
        // OK must combine the two pages: the frame comes from Border and the rest from General.
        // Taking General's copy whole would bring the old frame back.
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(m_text, script));
    const CFrameStyle* triple = FindStandardFrameStyle("Frame - Triple Line");
    ASSERT_NE(triple, nullptr);
    EXPECT_TRUE(m_text->m_props.m_frame.IsEqual(*triple));
    CBoxCommonProperties expected;
    // The expected value is the old properties with the frame alone replaced, so a single
    // comparison shows that nothing else moved.
    expected.Copy(before);
    expected.m_frame = *triple;
    EXPECT_TRUE(m_text->m_props.IsEqual(expected));
}

TEST_F(BoxPropertySheetTest, AListAKindsPageChangedCountsEvenWhenCancelled)
{
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // The button adds a text style to the document's list at once, without waiting for OK.
        Click(SheetOf(d)->GetActivePage(), IDC_TEST_NOTE_ADD_STYLE);
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    // Show reports a change although the sheet was cancelled, because the document's list now
    // holds the new style. The box's own text is still as it was.
    EXPECT_TRUE(Show(m_text, script));
    CString settings;
    EXPECT_TRUE(m_doc.GetTextStyles().Lookup("Note Style", settings));
    EXPECT_STREQ(m_text->m_strText, "Hello");
}

TEST_F(BoxPropertySheetTest, AFormTextThatDoesNotReadShowsNoSheet)
{
    VlDialogScript script;
    EXPECT_FALSE(Show(m_text, script, "not a form"));
    // No step is queued for this sheet, and the script must have seen nothing come up.
    EXPECT_TRUE(script.Seen().empty());
}

TEST_F(BoxPropertySheetTest, BackgroundColourComesBackFromTheColourEdit)
{
    m_text->m_props.m_background = RGB(255, 0, 0);
    VlDialogScript script;
    CString shown;
    script.OnDialog([&](CDialog* d) {
        SheetOf(d)->SetActivePage(0);
        CWnd* g = SheetOf(d)->GetActivePage();
        shown = GetText(g, IDC_BOX_BACKGROUND);
        // The colour button is found as the sibling after its edit, so the two must stay next to
        // each other in the page's template.
        CColourButton* button = CColourButton::FromWindow(g->GetDlgItem(IDC_BOX_BACKGROUND)->GetWindow(GW_HWNDNEXT));
        ASSERT_NE(button, nullptr);
        // Choosing no colour has to come back as COLOUR_DEFAULT in the box, not as a colour value
        // of its own.
        button->SetColour(NoColour);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(m_text, script));
    EXPECT_STREQ(shown, "Red");
    EXPECT_EQ(m_text->m_props.m_background, COLOUR_DEFAULT);
}

namespace {

// Dark pixels of the page's grab on the preview's sample page, where the frame is drawn
// along the page's inside.
int DarkPixelsInPreview(CBoxBorderPage* page, const char* path)
{
    // A failed grab or read gives -1 and not 0, since 0 is a real result: it means a preview
    // without a frame.
    if (!VlGrabWindowToPng(page, path))
        return -1;
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    if (!VlReadPng(path, width, height, pixels))
        return -1;
    const CRect sample = page->m_editor.GetSamplePage();
    int dark = 0;
    // The sample page is cut to the size of the picture, so the index below stays inside the
    // pixels even when part of the sample lies outside the grab.
    for (int y = std::max(0, int(sample.top)); y < std::min(height, int(sample.bottom)); ++y)
        for (int x = std::max(0, int(sample.left)); x < std::min(width, int(sample.right)); ++x) {
            // The pixels are stored row by row: in a picture 400 wide, x = 10 and y = 2 is pixel 2
            // * 400 + 10 = 810.
            const COLORREF c = pixels[size_t(y) * size_t(width) + size_t(x)];
            // All three channels must be below 64, so a mid grey of 128 or a strong red of (255,
            // 0, 0) is not taken for a line of the frame.
            if (GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64)
                ++dark;
        }
    return dark;
}

} // namespace

// The Border page draws the frame it edits around its sample: nothing for a box without a
// frame, the lines once a standard style is chosen.
TEST_F(BoxPropertySheetTest, TheBorderPageShowsTheFrameItEdits)
{
    const std::string before = ::testing::TempDir() + "box_border_before.png";
    const std::string after = ::testing::TempDir() + "box_border_after.png";
    // Starting at -1 makes both checks at the end fail if the step never gets as far as counting.
    int darkBefore = -1, darkAfter = -1;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SheetOf(d)->SetActivePage(1);
        auto* page = dynamic_cast<CBoxBorderPage*>(SheetOf(d)->GetActivePage());
        ASSERT_NE(page, nullptr);
        // The first count is taken before any style is chosen and serves as the base: it must be
        // 0, or dark pixels of the sample itself would pass for a frame later.
        darkBefore = DarkPixelsInPreview(page, before.c_str());
        Click(page, IDC_USE_STANDARD);
        Choose(page, IDC_STANDARD_STYLES, "Frame - Triple Line");
        darkAfter = DarkPixelsInPreview(page, after.c_str());
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(m_text, script));
    EXPECT_EQ(darkBefore, 0);
    // Three lines on each of the four sides.
    EXPECT_GT(darkAfter, 12 * 20);
}
