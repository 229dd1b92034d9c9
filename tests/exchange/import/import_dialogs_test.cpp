// The dialogs of the engine as the user meets them: the Importing window in a manual run,
// the Importing Clash dialog and its five choices, the record range, the options dialog of a
// contact import, and the messages of the required-field check.
#include "tests/exchange/import/import_fixture.h"

#include "exchange/import/import_clash_dlg.h"
#include "exchange/import/import_options_dlg.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/msgloop.h"

namespace importtest {
namespace {

using ImportDialogs = ImportTest;

CString ItemText(CWnd* dialog, int id)
{
    CString text;
    if (CWnd* w = dialog->GetDlgItem(id))
        w->GetWindowText(text);
    return text;
}

std::vector<std::string> Lines(CWnd* dialog, int id)
{
    std::vector<std::string> lines;
    auto* list = static_cast<CListBox*>(dialog->GetDlgItem(id));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString line;
        list->GetText(i, line);
        lines.emplace_back(line.GetString());
    }
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

// Grabs of the windows for a person to look at, when VELLORY_GRAB_DIR names a folder.
void GrabTo(CWnd* window, const char* name)
{
    if (const char* folder = std::getenv("VELLORY_GRAB_DIR")) {
        EXPECT_TRUE(vl::testing::Grab(window, (std::filesystem::path(folder) / name).string().c_str()));
    }
}

// A manual run as the user drives it: the Importing window shows Zara beside the stored
// Zara; Add opens the clash dialog with its five choices; examining leaves her on screen,
// and the second Add merges her with priority to the imported data.
TEST_F(ImportDialogs, AManualRunThroughTheImportingWindowAndTheClashDialog)
{
    const LONG zara = AddAnimal("Zara", [](CRecord& r) { r.SetTextField(kColour, "blue"); });
    m_dlg = std::make_unique<CTestReaderDlg>(m_doc.get(), kRegAnimals);
    ASSERT_TRUE(m_dlg->Open());
    m_dlg->m_records = {{{0, kAnimalFieldName, "Zara"}, {0, kColour, "red"}}};
    m_dlg->CheckRadioButton(IDC_IMPORT_AUTOMATIC, IDC_IMPORT_MANUAL, IDC_IMPORT_MANUAL);
    // The user's first press of Add, once the window is up.
    VlCallWhenNoModalLoop([this] {
        ASSERT_NE(m_dlg->m_pImporting, nullptr);
        CImportingDlg* engine = m_dlg->m_pImporting;
        EXPECT_TRUE(HasLine(Lines(engine, IDC_IMPORTING_IMPORT_LIST), ":\tZara"));
        EXPECT_TRUE(HasLine(Lines(engine, IDC_IMPORTING_IMPORT_LIST), ":\tred"));
        EXPECT_FALSE(m_dlg->IsWindowEnabled());
        GrabTo(engine, "importing-window.png");
        engine->PostMessage(WM_COMMAND, MAKEWPARAM(ID_IMPORTING_ADD, BN_CLICKED), 0);
    });
    dialogSteps.push_back([this](CDialog* d) {
        EXPECT_STREQ(ItemText(d, IDC_CLASH_FIRST_CHOICE), "&Merge, with priority to the imported data, or");
        EXPECT_STREQ(ItemText(d, IDC_CLASH_FIRST_CHOICE + 1), "Merge, with &priority to the existing data, or");
        EXPECT_STREQ(ItemText(d, IDC_CLASH_FIRST_CHOICE + 2), "&Ignore the imported data, or");
        EXPECT_STREQ(ItemText(d, IDC_CLASH_FIRST_CHOICE + 3), "&Overwrite with the imported data, or");
        EXPECT_STREQ(ItemText(d, IDC_CLASH_EXAMINE), "&Examine the import data and then decide");
        EXPECT_NE(ItemText(d, IDC_CLASH_MESSAGE).Find("'Zara'"), -1);
        // The engine's last choice (examine) comes checked, and "Same for all" is off.
        EXPECT_EQ(static_cast<CButton*>(d->GetDlgItem(IDC_CLASH_EXAMINE))->GetCheck(), BST_CHECKED);
        EXPECT_FALSE(d->GetDlgItem(IDC_CLASH_SAME_FOR_ALL)->IsWindowEnabled());
        GrabTo(d, "importing-clash.png");
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Examining: after the dialog the record is shown with the stored Zara beside it, and
        // the user presses Add again.
        m_dlg->m_pImporting->PostMessage(WM_COMMAND, MAKEWPARAM(ID_IMPORTING_ADD, BN_CLICKED), 0);
    });
    dialogSteps.push_back([this](CDialog* d) {
        CImportingDlg* engine = m_dlg->m_pImporting;
        EXPECT_TRUE(HasLine(Lines(engine, IDC_IMPORTING_EXISTING_LIST), ":\tblue"));
        EXPECT_TRUE(engine->GetDlgItem(IDC_IMPORTING_EXISTING_LABEL)->IsWindowEnabled());
        d->CheckRadioButton(IDC_CLASH_FIRST_CHOICE, IDC_CLASH_EXAMINE, IDC_CLASH_FIRST_CHOICE);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CLASH_FIRST_CHOICE, BN_CLICKED), 0);
        EXPECT_TRUE(d->GetDlgItem(IDC_CLASH_SAME_FOR_ALL)->IsWindowEnabled());
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    m_dlg->RunImport();
    EXPECT_TRUE(dialogSteps.empty());
    EXPECT_EQ(m_dlg->m_nLastRunResult, 1);
    EXPECT_EQ(m_dlg->m_nRunUpdated, 1);
    EXPECT_EQ(Text(Animals(), zara, kColour), "red");
    EXPECT_TRUE(m_dlg->IsWindowEnabled());
}

// Examining always decides for the one record: "Same for all" is disabled while it is
// chosen, and cleared on OK.
TEST_F(ImportDialogs, TheClashDialogOffersSameForAllExceptWhenExamining)
{
    CImportClashDlg dialog(nullptr);
    dialog.m_nChoice = 9; // clamped to examine
    dialog.m_bSameForAll = 1;
    int seenChoice = 0;
    BOOL seenSame = 1;
    dialogSteps.push_back([&](CDialog* d) {
        EXPECT_EQ(static_cast<CButton*>(d->GetDlgItem(IDC_CLASH_EXAMINE))->GetCheck(), BST_CHECKED);
        EXPECT_FALSE(d->GetDlgItem(IDC_CLASH_SAME_FOR_ALL)->IsWindowEnabled());
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    seenChoice = dialog.m_nChoice;
    seenSame = dialog.m_bSameForAll;
    EXPECT_EQ(seenChoice, 6);
    EXPECT_FALSE(seenSame);

    CImportClashDlg second(nullptr);
    second.m_nChoice = 4;
    dialogSteps.push_back([](CDialog* d) {
        EXPECT_EQ(static_cast<CButton*>(d->GetDlgItem(IDC_CLASH_FIRST_CHOICE + 2))->GetCheck(), BST_CHECKED);
        EXPECT_TRUE(d->GetDlgItem(IDC_CLASH_SAME_FOR_ALL)->IsWindowEnabled());
        d->CheckRadioButton(IDC_CLASH_FIRST_CHOICE, IDC_CLASH_EXAMINE, IDC_CLASH_FIRST_CHOICE + 3);
        d->CheckDlgButton(IDC_CLASH_SAME_FOR_ALL, BST_CHECKED);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.m_nChoice, 5);
    EXPECT_TRUE(second.m_bSameForAll);
}

TEST_F(ImportDialogs, TheRecordRange)
{
    struct Case {
        const char* start;
        const char* end;
        bool accepted;
    } cases[] = {{"5", "5", true}, {"5", "4", false}, {"5", "0", true}, {"0", "7", false}, {"3", "1048577", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "-" + c.end);
        boxes.clear();
        CImportRecordRangeDlg dialog(nullptr);
        int result = 0;
        dialogSteps.push_back([&](CDialog* d) {
            d->SetDlgItemText(IDC_RANGE_START, c.start);
            d->SetDlgItemText(IDC_RANGE_END, c.end);
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // A refused range leaves the dialog open.
            if (!c.accepted)
                d->EndDialog(IDCANCEL);
        });
        result = int(dialog.DoModal());
        EXPECT_EQ(result == IDOK, c.accepted);
        EXPECT_EQ(boxes.empty(), c.accepted);
        if (std::string(c.start) == "5" && std::string(c.end) == "4") {
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes[0], "Ending record number may not be less than the starting record number.");
        }
    }
}

// A breeder given without its required surname: the message names the field and the link.
TEST_F(ImportDialogs, TheRequiredFieldMessageNamesTheLink)
{
    // Told in a box as the user imports record by record.
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {kAnimalFieldBreeder, kContactFieldForenames, "Ella"}}},
              FALSE);
    EXPECT_FALSE(m_engine->ImportRecord());
    ASSERT_EQ(boxes.size(), 1u);
    const std::string expected = "The " + std::string(Contacts().GetFieldName(kContactFieldSurname).GetString()) +
        " field is missing from the import data for the '" +
        std::string(Animals().GetFieldName(kAnimalFieldBreeder).GetString()) +
        "' field. The record cannot be imported.\n\nYou can:\n- skip this record, or\n- edit the missing fields by "
        "hand (use the Edit Field... button), or\n- you may need to adjust the import parameters and then retry.";
    EXPECT_EQ(boxes[0].rfind(expected, 0), 0u) << boxes[0];
    EndPass(FALSE);
}

// The title, lookup-table and registry options are about animals: a contact import shows
// them disabled; the tagging options are exchanged for every import.
TEST_F(ImportDialogs, TheOptionsOfAContactImport)
{
    for (int reg : {kRegContacts, kRegAnimals}) {
        SCOPED_TRACE(reg);
        CTestReaderDlg owner(m_doc.get(), reg);
        ASSERT_TRUE(owner.Open());
        CImportOptions options;
        options.m_bTagUpdated = 1;
        CImportOptionsDlg dialog(0, &owner);
        dialog.m_pOptions = &options;
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 200, t.cy = 100;
        short y = 5;
        for (DWORD id : {IDC_IMPORT_ADD_NEW_TITLES, IDC_IMPORT_AUTO_DETECT_REGISTRY, IDC_IMPORT_TAG_UPDATED,
                         IDC_IMPORT_TAG_INSERTED, IDC_IMPORT_DEDUCE_BREED}) {
            VlDialogItem box;
            box.id = id;
            box.classOrdinal = 0x80;
            box.style = WS_CHILD | WS_VISIBLE | 0x3;
            box.x = 5, box.y = y, box.cx = 150, box.cy = 10;
            y = short(y + 12);
            t.items.push_back(box);
        }
        VlDialogItem edit;
        edit.id = IDC_IMPORT_DEFAULT_REGISTRY;
        edit.classOrdinal = 0x81;
        edit.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
        edit.x = 5, edit.y = y, edit.cx = 100, edit.cy = 12;
        t.items.push_back(edit);
        ASSERT_TRUE(dialog.CreateIndirect(VlBuildDialogTemplate(t), &owner));
        const BOOL animals = reg == kRegAnimals;
        EXPECT_EQ(dialog.GetDlgItem(IDC_IMPORT_ADD_NEW_TITLES)->IsWindowEnabled(), animals);
        EXPECT_EQ(dialog.GetDlgItem(IDC_IMPORT_AUTO_DETECT_REGISTRY)->IsWindowEnabled(), animals);
        EXPECT_EQ(dialog.GetDlgItem(IDC_IMPORT_DEFAULT_REGISTRY)->IsWindowEnabled(), animals);
        EXPECT_EQ(dialog.GetDlgItem(IDC_IMPORT_DEDUCE_BREED), nullptr);
        EXPECT_EQ(static_cast<CButton*>(dialog.GetDlgItem(IDC_IMPORT_TAG_UPDATED))->GetCheck(), BST_CHECKED);
        dialog.CheckDlgButton(IDC_IMPORT_TAG_INSERTED, BST_CHECKED);
        dialog.SetDlgItemText(IDC_IMPORT_DEFAULT_REGISTRY, "  KC  ");
        ASSERT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(options.m_bTagInserted, 1);
        EXPECT_STREQ(options.m_strDefaultRegistry, animals ? "KC" : "");
        dialog.DestroyWindow();
        owner.DestroyWindow();
    }
}

TEST_F(ImportDialogs, ATargetFieldChosenTwiceIsRefused)
{
    CTestReaderDlg owner(m_doc.get(), kRegAnimals);
    ASSERT_TRUE(owner.Open());
    std::set<int> chosen;
    CDataExchange dx(&owner, TRUE);
    EXPECT_NO_THROW(CImportOptionsDlg::CheckTargetNotRepeated(&dx, chosen, 15, IDOK));
    EXPECT_NO_THROW(CImportOptionsDlg::CheckTargetNotRepeated(&dx, chosen, 1, IDOK));
    EXPECT_NO_THROW(CImportOptionsDlg::CheckTargetNotRepeated(&dx, chosen, 1, IDOK));
    EXPECT_ANY_THROW(CImportOptionsDlg::CheckTargetNotRepeated(&dx, chosen, 15, IDOK));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Same target field chosen multiple times.");
    owner.DestroyWindow();
}

} // namespace
} // namespace importtest
