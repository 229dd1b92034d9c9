// Terms reach the screen through the window layer: dialog captions and control texts from
// templates, and texts loaded from the string table.
#include "core/storage/database_exception.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/resources/resources.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/values/vocabulary_fixture.h"
#include "values/terms/terminology_hooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;

constexpr int IDC_BORN = 1001;
constexpr int IDC_PLAIN = 1002;
constexpr int IDC_NAME = 1003;

std::vector<BYTE> AnimalTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 200, t.cy = 80;
    t.caption = "~Animal~ details";
    auto item = [](const char* text, int id, int classOrdinal, DWORD style, short y) {
        VlDialogItem i;
        i.text = text;
        i.id = static_cast<DWORD>(id);
        i.classOrdinal = classOrdinal;
        i.style = WS_CHILD | WS_VISIBLE | style;
        i.x = 5, i.y = y, i.cx = 150, i.cy = 12;
        return i;
    };
    t.items = {
        item("~Animals~ born this year", IDC_BORN, 0x82, 0, 5),
        item("OK  &Cancel\tnow", IDC_PLAIN, 0x82, 0, 20),
        item("~Breed~", IDC_NAME, 0x81, WS_TABSTOP, 35),
        item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, 55),
    };
    return VlBuildDialogTemplate(t);
}

class TermsOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Start-up order: the dictionary's table, the hooks, then the terms.
        TermDictionary().RemoveAll();
        PrepareTermDictionary();
        InstallTerminologyHooks();
        ClearStoredTerminology();
        InstallDefaultVocabulary();
    }
    void TearDown() override
    {
        RemoveTerminologyHooks();
        InstallDefaultVocabulary();
    }
};

TEST_F(TermsOnScreen, DialogCaptionAndControlTextsAreExpanded)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(AnimalTemplate()));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Vivezud details");
    EXPECT_EQ(GetText(&dlg, IDC_BORN), "Vivezuds born this year");
    EXPECT_EQ(GetText(&dlg, IDC_NAME), "Breed"); // the initial text of an edit too
    // A text without "~" keeps every character.
    EXPECT_EQ(GetText(&dlg, IDC_PLAIN), "OK  &Cancel\tnow");
    dlg.DestroyWindow();

    // Without the hooks the placeholders stay: the expansion is the hooks' doing.
    RemoveTerminologyHooks();
    CDialog bare;
    ASSERT_TRUE(bare.CreateIndirect(AnimalTemplate()));
    bare.GetWindowText(caption);
    EXPECT_EQ(caption, "~Animal~ details");
    bare.DestroyWindow();
}

TEST_F(TermsOnScreen, ModalDialogShowsTheExpandedCaption)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.InitModalIndirect(AnimalTemplate()));
    VlDialogScript script;
    CString caption, born;
    script.OnDialog([&](CDialog* d) {
        d->GetWindowText(caption);
        born = GetText(d, IDC_BORN);
        d->EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(caption, "Vivezud details");
    EXPECT_EQ(born, "Vivezuds born this year");
}

TEST_F(TermsOnScreen, StringTableTextsAreExpandedWhenLoaded)
{
    const char* expected = "Corrupt file (unsupported Vellory document format)";
    CString text;
    ASSERT_TRUE(text.LoadString(8070));
    EXPECT_EQ(text, expected);

    char buffer[128];
    EXPECT_EQ(LoadString(AfxGetResourceHandle(), 8070, buffer, sizeof(buffer)),
              static_cast<int>(std::strlen(expected)));
    EXPECT_STREQ(buffer, expected);
    // A buffer too small for the expansion gets as much as fits, terminated.
    char small[20];
    EXPECT_EQ(LoadString(AfxGetResourceHandle(), 8070, small, sizeof(small)), 19);
    EXPECT_EQ(std::string(small), std::string(expected, 19));
    // A missing id: empty and 0, with or without the hooks.
    std::strcpy(buffer, "x");
    EXPECT_EQ(LoadString(AfxGetResourceHandle(), 65000, buffer, sizeof(buffer)), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(text.LoadString(65000));
}

TEST_F(TermsOnScreen, ATermWithPercentSignsIsNeverAFormat)
{
    RegisterTerm("AppName", "100%s %n", 0);
    CString text;
    text.Format(8070U);
    EXPECT_EQ(text, "Corrupt file (unsupported 100%s %n document format)");
    ASSERT_TRUE(text.LoadString(8070));
    EXPECT_EQ(text, "Corrupt file (unsupported 100%s %n document format)");
}

// Every text a message box shows passes the expander: the string table's one text that
// names the program between bars, and a text handed to a box with its placeholders still in.
TEST_F(TermsOnScreen, MessageBoxesShowTheirTextsExpanded)
{
    std::vector<std::string> texts, captions;
    VlMessageBoxHook old = VlSetMessageBoxHook([&](const char* text, const char* caption, UINT) {
        texts.emplace_back(text);
        captions.emplace_back(caption);
        return IDOK;
    });
    CDatabaseException(8029, 1).ReportError();
    MessageBox(nullptr, "~AppName~ must check this ~animal~.", "~AppName~ Error", MB_OK);
    MessageBox(nullptr, "Use Configure|Advanced|Field Names, or |NoSuchTerm|, or a||b.", "Plain", MB_OK);
    VlSetMessageBoxHook(old);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Corrupt file (Vellory document expected) (1)");
    EXPECT_EQ(texts[1], "Vellory must check this vivezud.");
    EXPECT_EQ(captions[1], "Vellory Error");
    // A bar is an ordinary character wherever no term's name stands between two of them.
    EXPECT_EQ(texts[2], "Use Configure|Advanced|Field Names, or |NoSuchTerm|, or a||b.");
    EXPECT_EQ(captions[2], "Plain");
}

TEST_F(TermsOnScreen, TheStringTableTextWithABarPlaceholderLoadsExpanded)
{
    CString text;
    ASSERT_TRUE(text.LoadString(8029));
    EXPECT_EQ(text, "Corrupt file (Vellory document expected)");
    // Without the hooks the text is as stored: the expansion is the hooks' doing.
    RemoveTerminologyHooks();
    ASSERT_TRUE(text.LoadString(8029));
    EXPECT_EQ(text, "Corrupt file (|AppName| document expected)");
}

} // namespace
