// With the field controls installed, the text input dialog's edit is a word-list edit: a
// double-click (as the window system delivers it) opens its text in the large editor.
#include "controls/field_control_hook_install.h"
#include "controls/large_text_dlg.h"
#include "controls/word_list_edit.h"
#include "platform/windows/app.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "ui/dialogs/field_control_hook_table.h"
#include "ui/dialogs/input_text_dlg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InputTextWordList, DoubleClickEditsTheTextInTheLargeEditor)
{
    VlEnsureGuiEngine();
    const FieldControlHooks old = GetFieldControlHooks();
    InstallFieldControlHooks();

    CInputTextDlg dlg(IDD_INPUT_TEXT, nullptr);
    dlg.m_strInitial = "Old name";
    VlDialogScript script;
    bool wordList = false;
    std::string editorText;
    script.OnDialog([&](CDialog* d) {
        auto* input = static_cast<CInputTextDlg*>(d);
        wordList = dynamic_cast<CWordListEdit*>(input->GetEdit()) != nullptr;
        VlSendEngineMouseClick(input->GetEdit(), CPoint(4, 4), false, true);
        VlPumpPendingMessages();
        vl::testing::Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        editorText = (const char*)vl::testing::GetText(d, IDC_TEXT_EDIT);
        vl::testing::SetText(d, IDC_TEXT_EDIT, "New name");
        vl::testing::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(wordList);
    EXPECT_EQ(editorText, "Old name");
    EXPECT_STREQ(dlg.m_strText, "New name");
    SetFieldControlHooks(old);
}

} // namespace
