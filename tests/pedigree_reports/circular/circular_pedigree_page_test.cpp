// The "&Ancestors" page of a circular pedigree box, driven as a user would: Advanced starts
// a ring's custom text from its generated text, the Change button then edits it in the
// Custom Text dialog (an empty text is refused), Reset Sizes and Reset Styles, and the
// values the page refuses on OK.
#include "forms/model/document_form.h"
#include "pedigree_reports/circular/circular_pedigree_pages.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/forms/dialog_probes.h"
#include "tests/forms/test_box_kinds.h"
#include "tests/pedigree_reports/box_sheet_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;

// Puts one circular box on a form and opens its property sheet on it. The box is handed to the
// form and the fixture does not delete it; m_box stays as a plain pointer through which the tests
// set up the box and read the results.
class CircularPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RegisterCircularPedigreeBoxKind(); // the sheet reads the form back by its box letters
        m_box = new CCircularPedigreeBox;
        m_box->m_props.SetFullPage();
        m_box->m_style.ApplyDefaultDetails(2);
        m_form.AddBox(m_box);
    }
    // Registering the circular kind in SetUp changes the registered box kinds, so the test kinds
    // are put back for the tests that run afterwards.
    void TearDown() override { RegisterTestBoxKinds(); }
    // The result is true when the sheet was accepted with OK, and false when a refused value was
    // followed by Cancel.
    BOOL Show(VlDialogScript& script) { return box_sheets::ShowBoxProperties(m_form, m_box, script); }
    static CCircularPedigreeDesignPage* Page(CDialog* d)
    {
        return box_sheets::ActivatePage<CCircularPedigreeDesignPage>(d);
    }

    CDocumentForm m_form;
    CCircularPedigreeBox* m_box = nullptr;
};

} // namespace

TEST_F(CircularPageTest, AdvancedStartsFromTheRingsGeneratedText)
{
    // The count is set before the sizes and details, so that both are made for four rings.
    m_box->m_style.m_nGenerationCount = 4;
    m_box->m_style.SetDefaultSizes();
    m_box->m_style.ApplyDefaultDetails(2);
    VlDialogScript script;
    CString description, textAfterUntick;
    script.OnDialog([&](CDialog* d) {
        CCircularPedigreeDesignPage* page = Page(d);
        ASSERT_NE(page, nullptr);
        // Ring rows and their controls count from 0: + 3 is ring 4, the last in use, and + 4 is a
        // fifth ring that this chart lacks.
        EXPECT_TRUE(Enabled(page, IDC_CIRCULAR_ADVANCED_FIRST + 3)); // ring 4 of 4
        EXPECT_FALSE(Enabled(page, IDC_CIRCULAR_ADVANCED_FIRST + 4));
        Click(page, IDC_CIRCULAR_ADVANCED_FIRST + 1); // ring 2, the grandparents
        description = GetText(page, PedigreeRowDetailsId(1));
        // The custom texts keep index 0 for the centre, so ring 2 is index 2 here although its row
        // is 1.
        page->m_customTexts[2] = "edited";
        Click(page, IDC_CIRCULAR_ADVANCED_FIRST + 1); // off: the text is kept
        textAfterUntick = page->m_customTexts[2];
        EXPECT_STRNE(GetText(page, PedigreeRowDetailsId(1)), "Custom");
        Click(page, IDC_CIRCULAR_ADVANCED_FIRST + 1); // on again: generated afresh
        Click(page, IDC_CIRCULAR_CENTRE_ADVANCED);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(script));
    EXPECT_STREQ(description, "Custom");
    EXPECT_STREQ(textAfterUntick, "edited");
    // Bit 0 stands for the centre and bit k for ring k: the centre and ring 2 give 1 + 4 = 5.
    EXPECT_EQ(m_box->m_customTextMask, 5u);
    CString text, style;
    // The expected text is generated for ring 2 of 4 from m_details[1], since the details have no
    // slot for the centre. Equality also proves that "edited" was replaced when the box was ticked
    // again.
    BuildCircularRingText(&text, &style, 2, 4, m_box->m_style.m_details[1]);
    EXPECT_STREQ(m_box->m_customTexts[2], text);
    EXPECT_STREQ(m_box->m_customTextStyles[2], "Circular - 4G G-Parents");
    EXPECT_STREQ(m_box->m_customTextStyles[0], "Circular - Middle");
    EXPECT_EQ(m_box->m_customTexts[0].Left(4), CString("[\r\nj"));
}

TEST_F(CircularPageTest, ChangeEditsTheCustomTextAndRefusesAnEmptyOne)
{
    // Bit 1 marks ring 1 as custom, with its text at index 1 and its controls in row 0.
    m_box->m_customTextMask = 2;
    m_box->m_customTexts[1] = "<FullTitledName>";
    m_box->m_customTextStyles[1] = "Circular - 3G Parents";
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CCircularPedigreeDesignPage* page = Page(d);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Checked(page, IDC_CIRCULAR_ADVANCED_FIRST));
        EXPECT_STREQ(GetText(page, PedigreeRowDetailsId(0)), "Custom");
        // This click opens the Custom Text dialog and returns only when the dialogs that follow
        // have closed, so the sheet's OK comes last. The steps queued below are met in order: the
        // text dialog, the message, then the text dialog again.
        Click(page, PedigreeRowChangeId(0));
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    script.OnDialog([&](CDialog* d) {
        EXPECT_STREQ(GetText(d, IDC_CIRCULAR_TEXT), "<FullTitledName>");
        // Blanks alone count as an empty text, because the text is trimmed before it is judged;
        // the accepted text further down loses its outer blanks in the same way.
        SetText(d, IDC_CIRCULAR_TEXT, "   ");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    script.AnswerMessageBox(IDOK, "You have not given any custom text or the text style.");
    script.OnDialog([&](CDialog* d) {
        // Opened again on the stored text, not on what was typed.
        EXPECT_STREQ(GetText(d, IDC_CIRCULAR_TEXT), "<FullTitledName>");
        SetText(d, IDC_CIRCULAR_TEXT, "  {b+}<ShortTitledName>  ");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(script));
    EXPECT_TRUE(script.Done());
    EXPECT_STREQ(m_box->m_customTexts[1], "{b+}<ShortTitledName>");
    EXPECT_STREQ(m_box->m_customTextStyles[1], "Circular - 3G Parents");
}

TEST_F(CircularPageTest, ResetSizesAndResetStyles)
{
    // Bits 0 and 1 make the centre and ring 1 custom. Their details are emptied as well, so Reset
    // Styles has both ticks to clear and details to fill in.
    m_box->m_customTextMask = 3;
    m_box->m_customTexts[0] = m_box->m_customTexts[1] = "x";
    m_box->m_customTextStyles[0] = m_box->m_customTextStyles[1] = "Default";
    m_box->m_style.m_details[0] = DisplayStyle();
    m_box->m_style.m_centreDetails = DisplayStyle();
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CCircularPedigreeDesignPage* page = Page(d);
        ASSERT_NE(page, nullptr);
        // The count is only typed, not yet stored, when Reset Sizes is clicked. The defaults must
        // follow the typed 5: 36 + 16 + 15 + 13 + 11 + 9 = 100.
        SetText(page, IDC_GENERATION_COUNT, "5");
        Click(page, IDC_CIRCULAR_RESET_SIZES);
        EXPECT_EQ(GetText(page, IDC_PEDIGREE_MAIN_SHARE), "36%");
        const char* rings[] = {"16%", "15%", "13%", "11%", "9%"};
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(GetText(page, PedigreeRowShareId(row)), rings[row]) << row;
        Click(page, IDC_CIRCULAR_RESET_STYLES);
        EXPECT_FALSE(Checked(page, IDC_CIRCULAR_CENTRE_ADVANCED));
        EXPECT_FALSE(Checked(page, IDC_CIRCULAR_ADVANCED_FIRST));
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(script));
    EXPECT_EQ(m_box->m_customTextMask, 0u);
    EXPECT_EQ(m_box->m_style.m_nGenerationCount, 5);
    EXPECT_EQ(m_box->m_style.m_mainShare.ToDouble(), 36);
    EXPECT_EQ(m_box->m_style.m_shares[4].ToDouble(), 9);
    // Reset Styles must give what a new style of five generations gets for code 2, the code SetUp
    // used for the box.
    CCircularPedigreeStyle defaults;
    defaults.m_nGenerationCount = 5;
    defaults.ApplyDefaultDetails(2);
    EXPECT_EQ(m_box->m_style.m_details[0], defaults.m_details[0]);
    EXPECT_EQ(m_box->m_style.m_centreDetails, defaults.m_centreDetails);
}

TEST_F(CircularPageTest, ResetCommandsAreEnabledOnlyWhileTheCountReads)
{
    std::vector<std::string> states;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CCircularPedigreeDesignPage* page = Page(d);
        ASSERT_NE(page, nullptr);
        // A null argument records the state without typing, which gives the starting state; an
        // empty string clears the field. Each state is two characters, S for styles and Z for
        // sizes, with a dash for a disabled command.
        auto note = [&](const char* typed) {
            if (typed)
                SetText(page, IDC_GENERATION_COUNT, typed);
            states.push_back(std::string(Enabled(page, IDC_CIRCULAR_RESET_STYLES) ? "S" : "-") +
                             (Enabled(page, IDC_CIRCULAR_RESET_SIZES) ? "Z" : "-"));
        };
        note(nullptr);
        note("");
        note("2"); // a chart has three rings at least
        note("6");
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    Show(script);
    EXPECT_EQ(states, (std::vector<std::string>{"SZ", "--", "--", "SZ"}));
}

TEST_F(CircularPageTest, RefusedValuesKeepThePageOpen)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {IDC_CIRCULAR_LINE_THICKNESS, "-0.01"}, // lines are never negative
        {IDC_CIRCULAR_LINE_THICKNESS, "thin"},
        {PedigreeRowShareId(0), "0"},           // a used ring's size of 0
        {IDC_PEDIGREE_MAIN_SHARE, "48"},        // 48 + 25 + 16 + 12 = 101
        {IDC_GENERATION_COUNT, "9"},
    };
    for (const Case& c : cases) {
        // The settings are saved as text before each case, so one comparison at the end shows
        // whether a refused value reached any stored setting of the box.
        const CString before = m_box->GetSettingsString();
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CCircularPedigreeDesignPage* page = Page(d);
            ASSERT_NE(page, nullptr);
            SetText(page, c.id, c.text);
            Click(d, IDOK);
            EXPECT_TRUE(StillOpen(d)) << c.text;
            Click(d, IDCANCEL);
            EndIfStillOpen(d);
        });
        // The message raised by the refused OK is answered here. It is queued before the sheet is
        // shown, because the click on OK waits for the answer.
        script.AnswerMessageBox(IDOK);
        EXPECT_FALSE(Show(script)) << c.text;
        EXPECT_EQ(m_box->GetSettingsString(), before) << c.text;
    }
    // The centre's 40 % with three rings of 20 % adds up.
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CCircularPedigreeDesignPage* page = Page(d);
        ASSERT_NE(page, nullptr);
        // The sizes are typed one after another and the total is judged on OK: 40 + 20 + 20 + 20 =
        // 100. The thickness of 0 is the lowest accepted value, next to the -0.01 refused above.
        SetText(page, IDC_PEDIGREE_MAIN_SHARE, "40");
        for (int row = 0; row < 3; ++row)
            SetText(page, PedigreeRowShareId(row), "20");
        SetText(page, IDC_CIRCULAR_LINE_THICKNESS, "0");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(script));
    EXPECT_EQ(m_box->m_style.m_mainShare.ToDouble(), 40);
    EXPECT_EQ(m_box->m_style.m_shares[2].ToDouble(), 20);
    EXPECT_EQ(m_box->m_style.m_lineThickness.ToDouble(), 0);
}
