#include "store/kinds/flag/flag_edit_dlg.h"

#include "platform/collections/containers.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

using namespace vl::testing;

namespace {

// Opens the dialog on a value, reads the three button texts and clicks one, then OK.
struct EditRun {
    int result = 0;
    int value = -1;
    CString texts[3];
};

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

    const EditRun cancelled = RunEdit(yesNo, 1, 0, IDCANCEL);
    EXPECT_EQ(cancelled.result, IDCANCEL);
    EXPECT_EQ(cancelled.value, 1) << "Cancel keeps the value";
}
