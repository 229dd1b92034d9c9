// The report layout's dialogs, headless: a column's and a group entry's Customise dialogs,
// and the layout's own dialog with its field lists, gaps and hidden balance controls.
#include "reports/layouts/report_column_dlg.h"
#include "reports/layouts/report_layout_dlg.h"

#include "animals/animal_record.h"
#include "database/document/database_doc.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/registers/record_register.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"
#include "tests/values/value_fixture.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/messages/message_functions.h"

#include "core/process/services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

// Builds a column in its stored form. A layout holds its columns and group entries as settings
// strings, not as objects, so tests add the result straight to either list.
CString Column(const char* name, double width, const char* label = "")
{
    CReportLayoutOutputField column;
    column.m_strFieldName = name;
    column.m_strLabel = label;
    column.m_width.FromDouble(width);
    return column.GetSettingsString();
}

// Reads the rows of a list box from top to bottom. A missing control gives an empty result, so the
// comparison in the test fails instead of a null pointer being used.
std::vector<std::string> ListTexts(CWnd* d, int id)
{
    std::vector<std::string> texts;
    auto* box = static_cast<CListBox*>(d->GetDlgItem(id));
    for (int i = 0; box && i < box->GetCount(); ++i) {
        CString text;
        box->GetText(i, text);
        texts.emplace_back(text.GetString());
    }
    return texts;
}

// Registers the answer to one message box; a test calls it once for each box it expects. The texts
// are held by reference and must outlive the script, which is why tests declare them first.
void AnswerBox(VlDialogScript& script, std::vector<std::string>& texts)
{
    script.OnDialog([&texts](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr);
        texts.push_back(box->m_strText.GetString());
        box->EndDialog(IDOK);
    });
}

class ReportLayoutDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        TestPreferences::Install(); // inches
        m_vocabulary = std::make_unique<ScopedDefaultVocabulary>();
        // The initialiser of a local static runs once, so the kind is registered a single time
        // although SetUp runs again for each test.
        static const bool registered = [] {
            RegisterAnimalKind();
            return true;
        }();
        (void)registered;
        // The length checks of the dialogs speak through the program's message boxes; the
        // hooks are put back afterwards so that later tests meet the process as it was.
        m_previousHooks = vl::services::SetMessageHooks({});
        // Swapping in empty hooks was just the way to learn the current ones, so they go straight
        // back before the program's message functions are installed over them.
        vl::services::SetMessageHooks(m_previousHooks);
        InstallMessageFunctions();
        // AddRegister is evaluated first, as an argument, so the document already knows the
        // register when Attach receives the number.
        m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg));
    }
    // Undoes SetUp. The register is reset while the document and the vocabulary it was attached
    // under still exist.
    void TearDown() override
    {
        vl::services::SetMessageHooks(m_previousHooks);
        m_reg.Reset();
        m_vocabulary.reset();
        TestPreferences::Remove();
    }

    std::unique_ptr<ScopedDefaultVocabulary> m_vocabulary;
    vl::services::MessageHooks m_previousHooks = {};
    // Declared before the register, so it is destroyed after it; the register is attached to this
    // document by address.
    CDatabaseDoc m_doc;
    CRecordRegister m_reg;
};

TEST_F(ReportLayoutDialogsTest, AColumnsWidthMustBePositive)
{
    CReportLayoutOutputField column;
    column.m_strFieldName = "Name";
    std::vector<std::string> boxes;
    VlDialogScript script;
    // Plays the whole visit in one go: a width of 0 is refused with a box, then 2.5 is accepted by
    // the same open dialog.
    script.OnDialog([](CDialog* d) {
        EXPECT_EQ(GetText(d, IDC_FIELD_DEFAULT_LABEL), CString("Use default label: \"Name\""));
        EXPECT_EQ(GetText(d, IDC_COLUMN_WIDTH), CString("1 in"));
        SetText(d, IDC_COLUMN_WIDTH, "0");
        Click(d, IDOK);
        // Refused: the dialog is still open.
        SetText(d, IDC_COLUMN_WIDTH, "2.5");
        Click(d, IDOK);
    });
    // Registered second because the box opens second, from inside the first script's click on OK.
    // That click returns once the box has been answered.
    AnswerBox(script, boxes);
    // The last argument tells the two kinds of entry apart: 0 edits a column, which has a width,
    // and 1 a group entry, which has none.
    EXPECT_TRUE(column.EditProperties(m_reg, nullptr, 0));
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_NE(boxes[0].find("positive"), std::string::npos) << boxes[0];
    EXPECT_DOUBLE_EQ(column.m_width.ToDouble(), 2.5);
    EXPECT_STREQ(column.GetListText(m_reg), "Name, 2.5 in");
}

TEST_F(ReportLayoutDialogsTest, AGroupEntryHasNoWidthAndCancelKeepsItAsItWas)
{
    CReportLayoutOutputField group;
    group.m_strFieldName = "Sex";
    // Differs from the 1 inch of a new entry, so the check after OK shows that the width was kept
    // and not reset.
    group.m_width.FromDouble(1.5);
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        // The width control does not exist in this dialog at all, unlike the balance controls of
        // the layout dialog, which exist but are hidden.
        EXPECT_EQ(d->GetDlgItem(IDC_COLUMN_WIDTH), nullptr);
        Click(d, IDC_FIELD_CUSTOM_LABEL);
        SetText(d, IDC_FIELD_LABEL, "Gender");
        Click(d, IDOK);
    });
    // Serves the second EditProperties call below. It types another label and cancels, so the
    // label from the first visit must survive.
    script.OnDialog([](CDialog* d) {
        Click(d, IDC_FIELD_CUSTOM_LABEL);
        SetText(d, IDC_FIELD_LABEL, "Never kept");
        Click(d, IDCANCEL);
    });
    EXPECT_TRUE(group.EditProperties(m_reg, nullptr, 1));
    EXPECT_STREQ(group.m_strLabel, "Gender");
    EXPECT_DOUBLE_EQ(group.m_width.ToDouble(), 1.5);
    EXPECT_STREQ(group.GetGroupListText(m_reg), "Sex ('Gender')");
    EXPECT_FALSE(group.EditProperties(m_reg, nullptr, 1));
    EXPECT_STREQ(group.m_strLabel, "Gender");
    EXPECT_TRUE(script.Errors().empty());
}

TEST_F(ReportLayoutDialogsTest, TheLayoutDialogListsItsFieldsAndKeepsGapsInRange)
{
    CReportLayout layout;
    layout.m_columns.Add(Column("Name", 2.0));
    layout.m_columns.Add(Column("DateOfBirth", 1.0, "Born"));
    layout.m_groups.Add(Column("Sex", 1.0));
    // A new layout has the balance column on. Turning it off here lets the last check tell a
    // setting that was kept from one that went back to its default.
    layout.m_nBalanceColumn = 0;
    std::vector<std::string> boxes;
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        EXPECT_EQ(ListTexts(d, COutputFieldChooser::IDC_CHOSEN),
                  (std::vector<std::string>{"Name, 2 in", "Date Of Birth ('Born'), 1 in"}));
        EXPECT_EQ(ListTexts(d, COutputFieldChooser::IDC_CHOSEN2), (std::vector<std::string>{"Sex"}));
        // The animals keep no running balance.
        EXPECT_FALSE(d->GetDlgItem(IDC_LAYOUT_BALANCE)->IsWindowVisible());
        EXPECT_FALSE(d->GetDlgItem(IDC_LAYOUT_BALANCE_WIDTH)->IsWindowVisible());
        // Tries the limits from both sides. 0.019 is too small for the column gap and 0.02 is
        // accepted; 4.01 is too large for the row gap and 4 is accepted. So the first two clicks
        // on OK are refused and the third closes the dialog.
        SetText(d, IDC_LAYOUT_COLUMN_GAP, "0.019");
        Click(d, IDOK);
        SetText(d, IDC_LAYOUT_COLUMN_GAP, "0.02");
        SetText(d, IDC_LAYOUT_ROW_GAP, "4.01");
        Click(d, IDOK);
        SetText(d, IDC_LAYOUT_ROW_GAP, "4");
        d->CheckDlgButton(IDC_LAYOUT_GRID, 0);
        Click(d, IDOK);
    });
    // One answer for each of the two refusals, the column gap's first and the row gap's second.
    AnswerBox(script, boxes);
    AnswerBox(script, boxes);
    ASSERT_TRUE(layout.EditProperties(nullptr, "Layout", FALSE, &m_reg, 0));
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(boxes.size(), 2U);
    for (const std::string& box : boxes)
        EXPECT_NE(box.find("between"), std::string::npos) << box;
    EXPECT_DOUBLE_EQ(layout.m_columnGap.ToDouble(), 0.02);
    EXPECT_DOUBLE_EQ(layout.m_rowGap.ToDouble(), 4.0);
    EXPECT_EQ(layout.m_nGridLines, 0);
    EXPECT_EQ(layout.m_columns.GetSize(), 2);
    EXPECT_EQ(layout.m_groups.GetSize(), 1);
    // The balance settings the dialog did not show are kept.
    EXPECT_EQ(layout.m_nBalanceColumn, 0);
}

// A column added from the available fields keeps the width given in its Customise dialog.
TEST_F(ReportLayoutDialogsTest, AnAddedColumnKeepsTheWidthItWasGiven)
{
    CReportLayout layout;
    layout.m_columns.Add(Column("Name", 2.0));
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        auto* available = static_cast<CListBox*>(d->GetDlgItem(COutputFieldChooser::IDC_AVAILABLE));
        // The list shows the field's display name, Tattoo/Tag, while the stored column is checked
        // further down under its field name, Tattoo.
        const int at = available->FindStringExact(-1, "Tattoo/Tag");
        // FindStringExact returns a negative value when no row matches, and that must not be
        // passed on as a selection.
        ASSERT_GE(at, 0);
        available->SetCurSel(at);
        // Adding opens the Customise dialog, which the second script fills in before this click
        // returns. That is why the new row can already be expected with 3.25 inches on the next
        // line.
        Click(d, COutputFieldChooser::IDC_ADD);
        EXPECT_EQ(ListTexts(d, COutputFieldChooser::IDC_CHOSEN),
                  (std::vector<std::string>{"Name, 2 in", "Tattoo/Tag, 3.25 in"}));
        Click(d, IDOK);
    });
    script.OnDialog([](CDialog* d) {
        SetText(d, IDC_COLUMN_WIDTH, "3.25");
        Click(d, IDOK);
    });
    ASSERT_TRUE(layout.EditProperties(nullptr, "Layout", FALSE, &m_reg, 0));
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(layout.m_columns.GetSize(), 2);
    // The layout holds text, so the new entry is decoded again to check its parts one by one.
    CReportLayoutOutputField added;
    ASSERT_TRUE(added.SetFromSettingsString(layout.m_columns[1]));
    EXPECT_STREQ(added.m_strFieldName, "Tattoo");
    EXPECT_DOUBLE_EQ(added.m_width.ToDouble(), 3.25);
}

} // namespace
