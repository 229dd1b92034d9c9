// The dialogs of Format items: the definition dialog in its sizes, refusing a definition
// that does not parse, and the organiser's choice of a list's default format, which
// follows a rename and a delete and is written into the flags only on OK.
#include "database/formats/field_format_dlgs.h"
#include "database/formats/field_format_list.h"
#include "platform/controls/control_messages.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/ui/messages/box_driver.h"
#include "ui/dialogs/input_text_dlg.h"
#include "values/formats/field_formats.h"

#include <gtest/gtest.h>

#include <string>

using namespace vl::testing;

namespace {

class FieldFormatDialogs : public ::testing::Test {
protected:
    // The dialogs need the GUI engine running before a test opens the first one.
    void SetUp() override { VlEnsureGuiEngine(); }
};

// A list holding the category's built-in items as a machine in the United Kingdom
// makes them.
void FillAsInTheUk(CFieldFormatList& list)
{
    // The category comes from the list itself, so one helper fills phone and address lists alike;
    // 44 selects the United Kingdom.
    for (const CBuiltInFieldFormat& item : MakeBuiltInFieldFormats(list.m_nCategory, 44, {}))
        list.SetAt(item.name, item.format.ToString(), FIELD_FORMAT_NUMBER);
}

// Selects an entry as a user would. SetCurSel sends no notification of its own, so LBN_SELCHANGE
// is sent by hand afterwards. The dialog must be the organiser, since the cast is unchecked.
void Pick(CDialog* d, const char* name)
{
    auto* organiser = static_cast<CListEditorDlg*>(d);
    int at = -1;
    for (int i = 0; i < organiser->m_list.GetCount() && at < 0; ++i)
        if (organiser->GetEntryName(i) == name)
            at = i;
    // A failed assertion leaves only this helper; the dialog handler that called it carries on.
    ASSERT_GE(at, 0) << name;
    organiser->m_list.SetCurSel(at);
    d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_EDITOR_LIST, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(organiser->m_list.GetSafeHwnd()));
}

// A control the dialog does not have counts as disabled.
BOOL Enabled(CDialog* d, int id)
{
    CWnd* control = d->GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

// Reads the control's own style bit. IsWindowVisible would also depend on whether the parent
// windows are shown.
BOOL Visible(CDialog* d, int id)
{
    CWnd* control = d->GetDlgItem(id);
    return control && (control->GetStyle() & WS_VISIBLE) != 0;
}

// Gives the flag stored in the list's text for that name, or -1 when the name is missing or its
// text does not parse, so neither case can pass for a flag of 0.
int Flag(const CFieldFormatList& list, const char* name)
{
    CString settings;
    CFieldFormat format;
    if (!list.Lookup(name, settings) || !format.LoadFromString(settings))
        return -1;
    return format.m_nFlag;
}

} // namespace

TEST_F(FieldFormatDialogs, TheSizesChooseTheirTemplates)
{
    EXPECT_EQ(CFieldFormatDlg::TemplateForSize(0), 629u);
    EXPECT_EQ(CFieldFormatDlg::TemplateForSize(1), 631u);
    EXPECT_EQ(CFieldFormatDlg::TemplateForSize(2), 630u);
    // A size outside 0 to 2 gets the same template as size 1.
    EXPECT_EQ(CFieldFormatDlg::TemplateForSize(7), 631u);
    EXPECT_EQ(FieldFormatDialogSize(FIELD_FORMAT_PHONE), 1);
    EXPECT_EQ(FieldFormatDialogSize(FIELD_FORMAT_ADDRESS), 0);
    EXPECT_EQ(FieldFormatDialogSize(FIELD_FORMAT_TEXT_PEDIGREE), 2);
}

TEST_F(FieldFormatDialogs, ADefinitionShowsOneLineInTheEditPerLineAndABadOneIsRefused)
{
    CFieldFormatItem item;
    item.m_format.SetText("Street1-*-1\nTownOrCity-*-1");
    item.m_format.SetExample("1 High Street\nMytown");
    item.m_format.m_nFlag = 1;
    std::string caption, shown;
    VlDialogScript script;
    // The handler runs while EditProperties is still showing its dialog, so it has to be
    // registered first; it leaves what it saw in the captured locals.
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        shown = GetText(d, IDC_FIELD_FORMAT_TEXT).GetString();
        // Two elements of the same name do not make a definition.
        SetText(d, IDC_FIELD_FORMAT_TEXT, "Street1-*-1\r\nStreet1-*-1");
        Click(d, IDOK);
        EXPECT_TRUE(d->GetSafeHwnd() != nullptr) << "the dialog stays open";
        // The three blanks after the last line are there to be trimmed, and the "\r\n" pairs to be
        // turned back into "\n".
        SetText(d, IDC_FIELD_FORMAT_TEXT, "Street1-*-1\r\nStreet2-*-1\r\nTownOrCity-*-1   ");
        Click(d, IDOK);
    });
    // Has to exist before the dialog opens: the refused OK puts up a message box, which this
    // driver answers and records.
    CBoxDriver boxes;
    ASSERT_TRUE(item.EditProperties(nullptr, "Farm Address", FALSE, nullptr, 0));
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(boxes.seen.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(boxes.seen[0].text.rfind("Error in format definition - ", 0), 0u) << boxes.seen[0].text;
    EXPECT_EQ(caption, "Farm Address");
    EXPECT_EQ(shown, "Street1-*-1\r\nTownOrCity-*-1");
    // Stored with "\n" between the lines and the blanks at the end gone; the rest kept.
    EXPECT_EQ(std::string(item.m_format.m_strDefinition), "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1");
    EXPECT_EQ(std::string(item.m_format.m_strExample), "1 High Street\nMytown");
    EXPECT_EQ(item.m_format.m_nFlag, 1);
}

TEST_F(FieldFormatDialogs, CancelLeavesTheFormatAsItWas)
{
    CFieldFormatItem item;
    item.m_format.SetText("Area/#/1 Num/*/1");
    UINT templateId = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // MFC keeps the numeric template id of a dialog in m_nIDHelp, which shows that size 1
        // really opened template 631.
        templateId = d->m_nIDHelp;
        SetText(d, IDC_FIELD_FORMAT_TEXT, "Num/*/1");
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(item.EditProperties(nullptr, "", FALSE, nullptr, 1));
    EXPECT_EQ(templateId, 631u);
    EXPECT_EQ(std::string(item.m_format.m_strDefinition), "Area/#/1 Num/*/1");
}

TEST_F(FieldFormatDialogs, TheOrganiserMovesTheDefaultAndOkRewritesTheFlags)
{
    CFieldFormatList list(FIELD_FORMAT_PHONE);
    FillAsInTheUk(list);
    EXPECT_EQ(std::string(list.GetDefaultFormatName()), "Area Num");
    std::string caption, before, after;
    // Each starts as the opposite of what is expected, so a handler that never ran would fail the
    // test.
    BOOL enabledWithoutSelection = TRUE, enabledWithSelection = FALSE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        before = GetText(d, IDC_FIELD_FORMAT_DEFAULT).GetString();
        static_cast<CListEditorDlg*>(d)->m_list.SetCurSel(-1);
        // The button's state is worked out when the controls are updated, so the update is asked
        // for after each change of selection and before the state is read.
        static_cast<CMyDialog*>(d)->UpdateControlsUI();
        enabledWithoutSelection = Enabled(d, IDC_FIELD_FORMAT_SET_DEFAULT);
        Pick(d, "Country Area Exchg Num");
        static_cast<CMyDialog*>(d)->UpdateControlsUI();
        enabledWithSelection = Enabled(d, IDC_FIELD_FORMAT_SET_DEFAULT);
        Click(d, IDC_FIELD_FORMAT_SET_DEFAULT);
        after = GetText(d, IDC_FIELD_FORMAT_DEFAULT).GetString();
        Click(d, IDOK);
    });
    ASSERT_TRUE(list.RunEditor(nullptr, nullptr, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Configure Formats");
    EXPECT_EQ(before, "Area Num");
    EXPECT_FALSE(enabledWithoutSelection);
    EXPECT_TRUE(enabledWithSelection);
    EXPECT_EQ(after, "Country Area Exchg Num");
    EXPECT_EQ(std::string(list.GetDefaultFormatName()), "Country Area Exchg Num");
    // OK moves the flag: the old default drops to 0 and the chosen item gets 1, so one default
    // remains.
    EXPECT_EQ(Flag(list, "Area Num"), 0);
    EXPECT_EQ(Flag(list, "Country Area Exchg Num"), 1);
}

TEST_F(FieldFormatDialogs, TheDefaultFollowsARenameAndADeleteAndCancelKeepsTheFlags)
{
    CFieldFormatList list(FIELD_FORMAT_ADDRESS);
    FillAsInTheUk(list);
    CFieldFormat farm;
    farm.SetText("Street1-*-1\nTownOrCity-*-1");
    // Farm carries flag 1 beside the built-in default, which gives the organiser two candidates
    // when it opens.
    farm.m_nFlag = 1;
    list.SetAt("Farm", farm.ToString(), FIELD_FORMAT_NUMBER);
    // Two items carry the flag: the organiser takes the first in the list's order.
    std::string first, renamed, deleted;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        first = GetText(d, IDC_FIELD_FORMAT_DEFAULT).GetString();
        Pick(d, "Farm");
        Click(d, IDC_FIELD_FORMAT_SET_DEFAULT);
        // Rename opens the input dialog, which the second handler below fills in. The click
        // returns once that dialog has closed, so the default's text can be read straight after.
        Click(d, IDC_LIST_EDITOR_RENAME);
        renamed = GetText(d, IDC_FIELD_FORMAT_DEFAULT).GetString();
        // The entry is now found only under its new name. Deleting it while it is the default
        // makes the organiser fall back to "Not Used".
        Pick(d, "Home Farm");
        Click(d, IDC_LIST_EDITOR_DELETE);
        deleted = GetText(d, IDC_FIELD_FORMAT_DEFAULT).GetString();
        Click(d, IDOK);
    });
    // Handlers serve the dialogs in the order they open: the organiser first, then the input
    // dialog for the new name.
    script.OnDialog([](CDialog* d) {
        SetText(d, IDC_INPUT_EDIT, "Home Farm");
        Click(d, IDOK);
    });
    ASSERT_TRUE(list.RunEditor(nullptr, nullptr, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(first, "Farm");
    EXPECT_EQ(renamed, "Home Farm");
    EXPECT_EQ(deleted, "Not Used");
    // The one default now is "Not Used": the United Kingdom's built-in default lost its flag.
    EXPECT_EQ(Flag(list, "UK-3line"), 0);
    EXPECT_EQ(Flag(list, "Not Used"), 1);
    EXPECT_EQ(std::string(list.GetDefaultFormatName()), "Not Used");

    // Cancel: the flags stay as they were.
    VlDialogScript cancel;
    // Starts from the list as the first run left it, with "Not Used" as the default. A new default
    // is chosen here but never confirmed with OK.
    cancel.OnDialog([&](CDialog* d) {
        Pick(d, "USA-2line");
        Click(d, IDC_FIELD_FORMAT_SET_DEFAULT);
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(list.RunEditor(nullptr, nullptr, nullptr));
    EXPECT_EQ(Flag(list, "USA-2line"), 0);
    EXPECT_EQ(Flag(list, "Not Used"), 1);
}

TEST_F(FieldFormatDialogs, TheTextPedigreeFormatsHaveNoDefault)
{
    CFieldFormatList list(FIELD_FORMAT_TEXT_PEDIGREE);
    CFieldFormat format;
    format.SetText("TitledName-*-1-0");
    list.SetAt("Mine", format.ToString(), FIELD_FORMAT_NUMBER);
    // Both start TRUE, so the FALSE results below must come from the dialog.
    BOOL shown = TRUE, enabled = TRUE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // An entry is selected first, so a disabled button is due to the category and not to an
        // empty selection.
        Pick(d, "Mine");
        static_cast<CMyDialog*>(d)->UpdateControlsUI();
        shown = Visible(d, IDC_FIELD_FORMAT_DEFAULT);
        enabled = Enabled(d, IDC_FIELD_FORMAT_SET_DEFAULT);
        Click(d, IDOK);
    });
    ASSERT_TRUE(list.RunEditor(nullptr, nullptr, nullptr));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(enabled);
    // OK writes no default for this category: the item's flag is still 0.
    EXPECT_EQ(Flag(list, "Mine"), 0);
}
