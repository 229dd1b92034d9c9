// Word lists, completion while typing, learning, drag and drop and the large text editor
// of the word-list edit.
#include "controls/word_list_edit.h"

#include "controls/large_text_dlg.h"
#include "core/text/folding.h"
#include "platform/windows/app.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/transfer/dragdrop.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

namespace {

CStringArray MakeList(std::initializer_list<const char*> words)
{
    CStringArray list;
    for (const char* w : words)
        list.Add(w);
    return list;
}

std::vector<CString> Items(const CStringArray& list)
{
    std::vector<CString> items;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        items.push_back(list[i]);
    return items;
}

TEST(WordLists, AddingKeepsTheOrderAndRefusesShortOrEqualWords)
{
    CStringArray list;
    EXPECT_EQ(AddWordToList(list, "Tabby"), 1);
    EXPECT_EQ(AddWordToList(list, "Creme"), 1);
    EXPECT_EQ(AddWordToList(list, "Zibeline"), 1); // sorts last: appended
    EXPECT_EQ(AddWordToList(list, "Blue"), 0);     // fewer than 5 characters
    EXPECT_EQ(AddWordToList(list, "Cr\xE8me"), 0); // equal but for the accent
    EXPECT_EQ(AddWordToList(list, "creme"), 1);    // letter case counts
    EXPECT_EQ(AddWordToList(list, "Tabby"), 0);
    EXPECT_EQ(list.GetSize(), 4);
    for (INT_PTR i = 1; i < list.GetSize(); ++i)
        EXPECT_LT(CompareText(list[i - 1], list[i], 0), 0) << list[i];

    CStringArray words;
    EXPECT_EQ(AddWordsToList(words, "Red-point, tabby_and (white)\tsilver;cat"), 1);
    EXPECT_EQ(Items(words), Items(MakeList({"Red-point", "silver", "tabby_and", "white"})));
    EXPECT_EQ(AddWordsToList(words, "cat dog, Red-point"), 0);
}

TEST(WordLists, CompletionNeedsFourCharactersAndALongerWord)
{
    const CStringArray list = MakeList({"Chocolate", "Chocolates", "Cr\xE8me", "Lilac"});
    struct Case {
        const char* typed;
        int result;
        const char* found;
    } cases[] = {
        {"Cho", 0, ""},
        {"Choc", 1, "Chocolate"}, // the shorter word sorts first
        {"Chocolate", 0, ""}, // the first word beginning with it is no longer
        {"Chocolate-", 0, ""},
        {"choc", 0, ""},         // letter case counts
        {"Crem", 1, "Cr\xE8me"}, // accents do not, and the list's spelling comes back
        {"Lila", 1, "Lilac"},
        {"Lilacs", 0, ""},
        {"Zzzz", 0, ""},
    };
    for (const Case& c : cases) {
        CString found;
        EXPECT_EQ(FindWordCompletion(list, c.typed, found), c.result) << c.typed;
        if (c.result) {
            EXPECT_STREQ(found, c.found) << c.typed;
        }
    }
    CString found;
    EXPECT_EQ(FindWordCompletion(CStringArray(), "Choc", found), 0);
    EXPECT_EQ(FindWordCompletion(list, nullptr, found), 0);
}

enum { IDC_WORDS = 101, IDC_OTHER };

class WordListEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_savedPreference = EnableAutoCompletion;
        EnableAutoCompletion = 1;
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 200, t.cy = 80;
        for (int id : {IDC_WORDS, IDC_OTHER}) {
            VlDialogItem i;
            i.id = static_cast<DWORD>(id);
            i.classOrdinal = 0x81;
            i.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
            i.x = 5, i.y = id == IDC_WORDS ? 5 : 25, i.cx = 150, i.cy = 12;
            t.items.push_back(i);
        }
        ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
        CDataExchange dx(&dlg, FALSE);
        DDX_Control(&dx, IDC_WORDS, edit);
        list = MakeList({"Blue Cream", "Chocolate", "Chocolates", "Cinnamon"});
        edit.SetWordList(&list, FALSE);
        edit.SetFocus();
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        EnableAutoCompletion = m_savedPreference;
    }

    // A key as the keyboard gives it: the key code, then the character it types.
    void Type(const char* text)
    {
        for (const char* p = text; *p; ++p) {
            const char one[2] = {*p, 0};
            const bool upper = std::isupper(static_cast<unsigned char>(*p)) != 0;
            const UINT vk = std::isalnum(static_cast<unsigned char>(*p))
                                ? static_cast<UINT>(std::toupper(static_cast<unsigned char>(*p)))
                                : (*p == ' ' ? VK_SPACE : 0);
            VlSendKey(&edit, vk, one, upper);
        }
    }
    CString Text()
    {
        CString s;
        edit.GetWindowText(s);
        return s;
    }
    std::pair<int, int> Sel()
    {
        int s = 0, e = 0;
        edit.GetSel(s, e);
        return {s, e};
    }
    using Range = std::pair<int, int>;

    CDialog dlg;
    CWordListEdit edit;
    CStringArray list;
    int m_savedPreference = 0;
};

TEST_F(WordListEditTest, TheFourthLetterProposesTheRestSelected)
{
    Type("Cho");
    EXPECT_STREQ(Text(), "Cho");
    EXPECT_FALSE(edit.m_bProposalShowing);
    Type("c");
    EXPECT_STREQ(Text(), "Chocolate");
    EXPECT_EQ(Sel(), Range(4, 9));
    EXPECT_TRUE(edit.m_bProposalShowing);
    // A matching letter is taken over from the proposal, whatever its case.
    Type("O");
    EXPECT_STREQ(Text(), "Chocolate");
    EXPECT_EQ(Sel(), Range(5, 9));
    Type("late");
    EXPECT_STREQ(Text(), "Chocolate");
    EXPECT_EQ(Sel(), Range(9, 9));
    EXPECT_FALSE(edit.m_bProposalShowing);
}

TEST_F(WordListEditTest, BackspaceDeletesTheProposalAndProposesNothing)
{
    Type("Choc");
    ASSERT_TRUE(edit.m_bProposalShowing);
    VlSendKey(&edit, VK_BACK);
    EXPECT_STREQ(Text(), "Choc");
    EXPECT_EQ(Sel(), Range(4, 4));
    EXPECT_FALSE(edit.m_bProposalShowing);
    // Typing on proposes again.
    Type("o");
    EXPECT_STREQ(Text(), "Chocolate");
    EXPECT_EQ(Sel(), Range(5, 9));
}

TEST_F(WordListEditTest, CaseSeparatorsAndTypingInsideAWord)
{
    Type("choc");
    EXPECT_STREQ(Text(), "choc"); // the list's words begin with a capital
    EXPECT_FALSE(edit.m_bProposalShowing);

    edit.SetWindowText("");
    Type("Pale(Cinn");
    EXPECT_STREQ(Text(), "Pale(Cinnamon");
    EXPECT_EQ(Sel(), Range(9, 13));

    edit.SetWindowText("Chox");
    edit.SetSel(3, 3);
    Type("c");
    EXPECT_STREQ(Text(), "Chocx");
    EXPECT_FALSE(edit.m_bProposalShowing);
}

TEST_F(WordListEditTest, SpaceAcceptsAndControlSpaceDropsTheProposal)
{
    Type("Cinn");
    VlSendKey(&edit, VK_SPACE, " ");
    EXPECT_STREQ(Text(), "Cinnamon ");
    EXPECT_FALSE(edit.m_bProposalShowing);

    edit.SetWindowText("");
    Type("Cinn");
    VlSendKey(&edit, VK_SPACE, " ", false, true);
    EXPECT_STREQ(Text(), "Cinn ");

    // End and the arrows accept and put the caret after the word.
    edit.SetWindowText("");
    Type("Cinn");
    VlSendKey(&edit, VK_END);
    EXPECT_STREQ(Text(), "Cinnamon");
    EXPECT_EQ(Sel(), Range(8, 8));
}

// Keys such as "(", "," or an accented letter reach the edit as a character alone, with no
// key code of their own: a key the edit took over just before must not swallow them.
TEST_F(WordListEditTest, ACharacterAfterATakenOverKeyIsTyped)
{
    Type("Cinn");
    VlSendKey(&edit, VK_SPACE, " "); // accepts "Cinnamon "
    Type("(");
    EXPECT_STREQ(Text(), "Cinnamon (");

    edit.SetWindowText("");
    Type("Choco"); // the fifth letter is taken over from the proposal
    ASSERT_EQ(Sel(), Range(5, 9));
    Type(",");
    EXPECT_STREQ(Text(), "Choco,"); // the comma replaces the proposed rest like any selection
    EXPECT_EQ(Sel(), Range(6, 6));

    edit.SetWindowText("");
    Type("Cinn");
    VlSendKey(&edit, VK_END);
    VlSendKey(&edit, 0, "\xe9");
    EXPECT_STREQ(Text(), "Cinnamon\xe9");

    edit.SetWindowText("Ginger");
    edit.SetSel(0, 6);
    VlSendKey(&edit, 'A', "", false, true); // learns the selected word
    edit.SetSel(6, 6);
    Type(";");
    EXPECT_STREQ(Text(), "Ginger;");
}

TEST_F(WordListEditTest, EscapeRemovesTheProposalBeforeTheDialogSeesIt)
{
    Type("Choc");
    MSG msg{edit.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
    EXPECT_TRUE(edit.PreTranslateMessage(&msg));
    EXPECT_STREQ(Text(), "Choc");
    EXPECT_FALSE(edit.m_bProposalShowing);
    EXPECT_FALSE(edit.PreTranslateMessage(&msg)); // a second Escape goes on to the dialog
}

TEST_F(WordListEditTest, WithCompletionOffNothingIsProposedButLeavingStillLearns)
{
    EnableAutoCompletion = 0;
    CStringArray learnt = MakeList({"Chocolate"});
    edit.SetWordList(&learnt, TRUE);
    Type("Choc");
    EXPECT_STREQ(Text(), "Choc");
    // Ctrl+A is the edit's own select-all then.
    edit.SetWindowText("Marmalade tabby");
    VlSendKey(&edit, 'A', "", false, true);
    EXPECT_EQ(learnt.GetSize(), 1);
    dlg.GetDlgItem(IDC_OTHER)->SetFocus();
    edit.SendMessage(WM_KILLFOCUS); // in case the engine keeps no focus headless
    EXPECT_EQ(Items(learnt), Items(MakeList({"Chocolate", "Marmalade", "tabby"})));
}

TEST_F(WordListEditTest, ControlALearnsTheSelectedWords)
{
    CStringArray learnt;
    edit.SetWordList(&learnt, FALSE);
    edit.SetWindowText("Ginger and Marmalade");
    edit.SetSel(0, 6);
    VlSendKey(&edit, 'A', "", false, true);
    EXPECT_EQ(Items(learnt), Items(MakeList({"Ginger"})));
    EXPECT_EQ(Sel(), Range(0, 6)); // consumed: no select-all
    edit.SendMessage(WM_KILLFOCUS);
    EXPECT_EQ(learnt.GetSize(), 1); // learning on leaving was not asked for
}

TEST_F(WordListEditTest, DoubleClickOpensTheLargeTextEditor)
{
    edit.SetWindowText("Short note");
    // Without a template the double-click is an ordinary one.
    VlDialogScript none;
    VlSendMouseClick(&edit, CPoint(5, 5), false, true);
    EXPECT_TRUE(none.Seen().empty());

    edit.m_nLargeTextTemplate = IDD_TEXT_EDIT;
    CString shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shown = vl::testing::GetText(d, IDC_TEXT_EDIT);
        vl::testing::SetText(d, IDC_TEXT_EDIT, "A much longer note");
        vl::testing::Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        vl::testing::SetText(d, IDC_TEXT_EDIT, "Thrown away");
        vl::testing::Click(d, IDCANCEL);
    });
    VlSendMouseClick(&edit, CPoint(5, 5), false, true);
    EXPECT_STREQ(shown, "Short note");
    EXPECT_STREQ(Text(), "A much longer note");
    VlSendMouseClick(&edit, CPoint(5, 5), false, true);
    EXPECT_STREQ(Text(), "A much longer note");
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
}

// A Shift+press arms a drag; a release ends it whichever keys are still down, so moving the
// pointer afterwards starts no drag that the next click elsewhere would finish by moving the
// field's text there.
TEST_F(WordListEditTest, ReleasingTheButtonAfterShiftEndsThePendingDrag)
{
    CWordListEdit other;
    {
        CDataExchange dx(&dlg, FALSE);
        DDX_Control(&dx, IDC_OTHER, other);
    }
    other.SetWindowText(""); // its first message makes it a drop target
    edit.SetWindowText("Seal point");
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 5));
    edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5)); // Shift was let go first
    // Were a drag to start, these would carry it to the other edit and drop the text there.
    VlQueueDragInput(&other, CPoint(5, 5), VlDragInput::Move, 0);
    VlQueueDragInput(&other, CPoint(5, 5), VlDragInput::Release, 0);
    edit.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, 5));
    VlPumpPendingMessages();
    EXPECT_STREQ(Text(), "Seal point");
    EXPECT_STREQ(vl::testing::GetText(&dlg, IDC_OTHER), "");

    // A release this edit never saw (the pointer had left it) ends the pending drag too.
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 5));
    VlQueueDragInput(&other, CPoint(5, 5), VlDragInput::Move, 0);
    VlQueueDragInput(&other, CPoint(5, 5), VlDragInput::Release, 0);
    edit.SendMessage(WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(40, 5));
    VlPumpPendingMessages();
    EXPECT_STREQ(Text(), "Seal point");
    EXPECT_STREQ(vl::testing::GetText(&dlg, IDC_OTHER), "");

    // A drag started while the button is held still carries the text.
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 5));
    VlQueueDragInput(&other, CPoint(5, 5), VlDragInput::Move, MK_LBUTTON);
    VlQueueDragInput(&other, CPoint(5, 5), VlDragInput::Release, MK_LBUTTON);
    edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(40, 5));
    EXPECT_STREQ(vl::testing::GetText(&dlg, IDC_OTHER), "Seal point");
    EXPECT_STREQ(Text(), "");
}

TEST_F(WordListEditTest, DropsNeedAnEnabledWritableEditAndPasswordsAreNotDragged)
{
    VlFormatData data;
    const char dropped[] = "Seal point";
    data[CF_TEXT].assign(dropped, dropped + sizeof dropped);
    edit.SetWindowText("Colour: ");
    edit.SetSel(8, 8);
    EXPECT_NE(VlDropDataFromDesktop(&edit, data, CPoint(5, 5), DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_NONE);
    EXPECT_STREQ(Text(), "Colour: Seal point");

    edit.SetReadOnly(TRUE);
    EXPECT_EQ(VlDropDataFromDesktop(&edit, data, CPoint(5, 5), DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_NONE);
    edit.SetReadOnly(FALSE);
    edit.EnableWindow(FALSE);
    edit.SendMessage(WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE));
    EXPECT_EQ(VlDropDataFromDesktop(&edit, data, CPoint(5, 5), DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_NONE);
    EXPECT_STREQ(Text(), "Colour: Seal point");

    edit.EnableWindow(TRUE);
    edit.SendMessage(WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE));
    EXPECT_NE(edit.m_dragDrop.GetSourceEffects(), DROPEFFECT_NONE);
    edit.SetPasswordChar('*');
    EXPECT_EQ(edit.m_dragDrop.GetSourceEffects(), DROPEFFECT_NONE);
}

} // namespace
