/*
 * Drives the flag edit dialog with scripted clicks, first directly and then through a flag field
 * value. In both cases the script is set up before the modal call, its callback reads and clicks
 * the buttons while that call is running, and the results are checked after it returns. Buttons 0
 * and 1 carry the two words of the flag, and button 2 stands for no value. The button control IDs
 * are taken as consecutive, so a button number is simply added to the first ID.
 */
#include "store/kinds/flag/flag_edit_dlg.h"

#include "platform/collections/containers.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/registers/record_register.h"

#include <gtest/gtest.h>

using namespace vl::testing;

namespace {

// Opens the dialog on a value, reads the three button texts and clicks one, then OK.
struct EditRun {
    int result = 0;
    int value = -1;
    CString texts[3];
};

// `start` must be 0 to 2, because it also picks the button expected to be checked when the dialog
// opens. A negative `click` presses no button and just closes the dialog. The value is read back
// from the dialog object after DoModal, so a cancelled run shows what the object kept and not what
// was clicked.
EditRun RunEdit(const CStringArray& words, int start, int click, int closeWith = IDOK)
{
    CFlagEditDlg dlg(nullptr, &words);
    dlg.m_nValue = start;
    EditRun run;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        for (int i = 0; i < 3; ++i)
            run.texts[i] = GetText(d, IDC_FLAG_EDIT_FIRST + i);
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_FLAG_EDIT_FIRST + start), BST_CHECKED);
        if (click >= 0)
            Click(d, IDC_FLAG_EDIT_FIRST + click);
        Click(d, closeWith);
    });
    run.result = int(dlg.DoModal());
    run.value = dlg.m_nValue;
    return run;
}

} // namespace

TEST(FlagEditDlg, ShowsTheWordsAndGivesBackTheChoice)
{
    VlEnsureGuiEngine();
    CStringArray sexes;
    sexes.Add("&Female");
    sexes.Add("&Male");
    // Just two words are given, so button 2 falls back to the shared word. The run opens on button
    // 2, clicks button 1 and must return 1.
    const EditRun chosen = RunEdit(sexes, 2, 1);
    EXPECT_EQ(chosen.result, IDOK);
    EXPECT_EQ(chosen.value, 1);
    EXPECT_STREQ(chosen.texts[0].GetString(), "&Female");
    EXPECT_STREQ(chosen.texts[1].GetString(), "&Male");
    EXPECT_STREQ(chosen.texts[2].GetString(), "Unknown") << "the shared word for no value";

    CStringArray yesNo;
    yesNo.Add("No");
    yesNo.Add("Yes");
    yesNo.Add("Don't Know");
    const EditRun unset = RunEdit(yesNo, 0, 2);
    EXPECT_EQ(unset.value, 2);
    EXPECT_STREQ(unset.texts[2].GetString(), "Don't Know");

    // Button 0 is clicked before Cancel, so a dialog that stored the choice at the click would
    // return 0 here and not 1.
    const EditRun cancelled = RunEdit(yesNo, 1, 0, IDCANCEL);
    EXPECT_EQ(cancelled.result, IDCANCEL);
    EXPECT_EQ(cancelled.value, 1) << "Cancel keeps the value";
}

TEST(FlagEditDlg, AFlagValueIsEditedThroughIt)
{
    // What the Importing window's Edit Field does with a flag value: the field's own words
    // on the buttons, the value's button chosen, and the choice stored on OK.
    VlEnsureGuiEngine();
    static CStringArray display;
    // The list is static and outlives one run of the test. Without clearing it, a repeated run in
    // the same process would hold four words, and button 2 would no longer be without a word.
    display.RemoveAll();
    display.Add("&No");
    display.Add("&Yes");
    CFieldTable table;
    table.m_strTypeKey = "Flagger";
    table.m_byFlagByteLimit = 4;
    // The values edited below are made with the same number 30, which ties them to this field and
    // its display words.
    table.AddFlagField(30, 0x6, "Neutered\nNeutered\nNeut\nNeutered\n4", &display, nullptr, -1, -1, -1);
    table.CompleteFieldTable();
    CRecordRegister reg;
    reg.m_pFieldTable = &table;

    struct Step {
        const char* what;
        int start;   // -1: not set
        int click;   // the button pressed, -1 for none
        int close;   // OK or Cancel
        int checked; // the button the dialog opens on
        BOOL edited;
        BOOL set;
        // Compared only when `set` is TRUE; the 0 in the "No to not set" row is a filler.
        DWORD flag;
    } steps[] = {
        {"not set to Yes", -1, 1, IDOK, 2, TRUE, TRUE, 1},
        {"Yes to No", 1, 0, IDOK, 1, TRUE, TRUE, 0},
        {"No to not set", 0, 2, IDOK, 0, TRUE, FALSE, 0},
        {"Yes kept on Cancel", 1, 0, IDCANCEL, 1, FALSE, TRUE, 1},
    };
    for (const Step& step : steps) {
        CFlagFieldValue value(30);
        // A start of -1 leaves the value as constructed, which must count as not set: the first
        // row expects the dialog to open on button 2.
        if (step.start >= 0)
            value.SetFlag(DWORD(step.start));
        CString texts[3];
        int checked = -1;
        bool shown = false;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            shown = true;
            for (int i = 0; i < 3; ++i) {
                texts[i] = GetText(d, IDC_FLAG_EDIT_FIRST + i);
                if (d->IsDlgButtonChecked(IDC_FLAG_EDIT_FIRST + i) == BST_CHECKED)
                    checked = i;
            }
            if (step.click >= 0)
                Click(d, IDC_FLAG_EDIT_FIRST + step.click);
            Click(d, step.close);
        });
        // Calling through the base type covers the way in for code that knows only that it holds
        // some field value.
        CFieldValue& asField = value;
        EXPECT_EQ(asField.EditValue(&reg, nullptr), step.edited) << step.what;
        EXPECT_TRUE(shown) << step.what;
        EXPECT_EQ(checked, step.checked) << step.what;
        EXPECT_STREQ(texts[0].GetString(), "&No") << step.what;
        EXPECT_STREQ(texts[1].GetString(), "&Yes") << step.what;
        EXPECT_STREQ(texts[2].GetString(), "Unknown") << step.what;
        EXPECT_EQ(value.IsSet(), step.set) << step.what;
        if (step.set) {
            EXPECT_EQ(value.m_nFlag, step.flag) << step.what;
        }
    }
    // The table is a local object, so the register lets go of it before either is destroyed.
    reg.m_pFieldTable = nullptr;
}
