// The drop-down record list: its lines, the records that cannot be chosen, the search as
// the user types, and where its popup opens.
#include "controls/browse_button.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "records/listview/record_drop_list.h"
#include "tests/lists/listwnd/list_canvas.h"
#include "tests/records/register_fixture.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/record_pages_wnd.h"

#include <gtest/gtest.h>

#include <map>

using namespace testtype;

namespace {

class DropListTest : public recordtest::RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        VlEnsureGuiEngine();
        for (const char* name : {"Smokey", "Ash", "smudge", "Birch", "Smith", "Oak"})
            m_numbers.push_back(AddNamed(name));
        m_reg.GetRecord(m_numbers[0])->SetInt(kIntA, 7);
        m_index = AddNameIndex("byname");
        MakeColumnDefList(m_index->m_columns, {kTextName, kIntA});
        ASSERT_TRUE(m_parent.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        ASSERT_TRUE(m_list.CreateListWnd(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &m_parent, 1));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        RegisterTest::TearDown();
    }
    std::string Selected()
    {
        const LONG n = m_list.m_nSelectedRecord;
        return n == CRecordDropList::kNoRecord ? "" : m_reg.GetRecord(n)->GetFieldText(kTextName).GetString();
    }

    std::vector<LONG> m_numbers;
    CRecordIndex* m_index = nullptr;
    CWnd m_parent;
    CRecordDropList m_list;
};

TEST_F(DropListTest, LinesJoinTheColumnsAndTypingFindsTheFirstName)
{
    ASSERT_TRUE(m_list.SetIndex(m_index, m_numbers[3], nullptr));
    EXPECT_EQ(Selected(), "Birch");
    m_list.Layout();
    // Ash, Birch, Oak, Smith, Smokey, smudge.
    EXPECT_EQ(std::string(m_list.GetLineText(4).GetString()), "Smokey, 7");
    EXPECT_EQ(std::string(m_list.GetLineText(0).GetString()), "Ash") << "an empty text is left out";

    EXPECT_TRUE(m_list.TypeChar('s'));
    EXPECT_TRUE(m_list.TypeChar('M'));
    EXPECT_EQ(Selected(), "Smith");
    EXPECT_TRUE(m_list.TypeChar('o'));
    EXPECT_EQ(Selected(), "Smokey");
    EXPECT_FALSE(m_list.TypeChar('x')) << "nothing begins with smox";
    EXPECT_EQ(std::string(m_list.m_strTyped.GetString()), "sMo") << "as typed";
    EXPECT_EQ(Selected(), "Smokey");
}

TEST_F(DropListTest, ExcludedRecordsAreShownButNeverChosen)
{
    CRecordNumberArray excluded;
    excluded.Add(DWORD(m_numbers[4])); // Smith
    excluded.Add(DWORD(m_numbers[1])); // Ash
    ASSERT_TRUE(m_list.SetIndex(m_index, m_numbers[4], &excluded));
    EXPECT_EQ(Selected(), "Birch") << "an excluded record given: the first that may be chosen";
    m_list.Layout();
    EXPECT_EQ(m_list.GetItemCount(), 6);
    EXPECT_FALSE(m_list.IsItemSelectable(0));
    EXPECT_TRUE(m_list.TypeChar('s'));
    EXPECT_EQ(Selected(), "Smokey") << "Smith is passed over";

    CRecordNumberArray all;
    for (LONG n : m_numbers)
        all.Add(DWORD(n));
    CRecordDropList every;
    EXPECT_FALSE(every.SetIndex(m_index, m_numbers[0], &all));
    EXPECT_EQ(every.m_nSelectedRecord, CRecordDropList::kNoRecord);
}

TEST_F(DropListTest, WithItsDesignGuardTheListKeepsItsRecordWhileAFormIsDesigned)
{
    ASSERT_TRUE(m_list.SetIndex(m_index, m_numbers[3], nullptr));
    m_list.Layout();
    ASSERT_EQ(Selected(), "Birch");
    std::vector<std::string> told;
    static std::vector<std::string>* s_told;
    s_told = &told;
    const PromptMessageBoxProc previous =
        SetPromptMessageBoxProc([](const char* text, const char*, UINT, UINT, UINT, UINT, const char*) {
            s_told->push_back(text ? text : "");
            return IDOK;
        });
    g_designMode = 1;
    m_list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Selected(), "Oak") << "without the guard the list moves";
    EXPECT_TRUE(told.empty());

    m_list.m_bDesignGuard = TRUE;
    m_list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Selected(), "Oak");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("You need to finish designing the form before you can change the selected record.", 0), 0u)
        << told[0];
    g_designMode = 0;
    m_list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Selected(), "Smith");
    SetPromptMessageBoxProc(previous);
}

// The colour most pixels of the columns from x0 up to x1 have, on the row's middle lines.
template <typename Canvas> COLORREF MostColumnColour(Canvas& canvas, int x0, int x1)
{
    std::map<COLORREF, int> seen;
    for (int x = x0; x < x1; ++x)
        for (int y = 2; y < Canvas::kHeight - 2; ++y)
            ++seen[canvas.dc.GetPixel(x, y)];
    COLORREF most = 0;
    int count = -1;
    for (const auto& [colour, n] : seen)
        if (n > count) {
            most = colour;
            count = n;
        }
    return most;
}

TEST_F(DropListTest, TheTypedBeginningOfTheNameIsMarkedWhereverTheLineShowsIt)
{
    // The name, the sort field, comes after the number column: "7, Smokey".
    MakeColumnDefList(m_index->m_columns, {kIntA, kTextName});
    ASSERT_TRUE(m_list.SetIndex(m_index, m_numbers[3], nullptr));
    m_list.Layout();
    ASSERT_TRUE(m_list.TypeChar('s'));
    ASSERT_TRUE(m_list.TypeChar('m'));
    ASSERT_TRUE(m_list.TypeChar('o'));
    const int row = m_list.GetCurrent();
    ASSERT_EQ(std::string(m_list.GetLineText(row).GetString()), "7, Smokey");

    listtest::ListCanvas<200, 18> canvas;
    m_list.DrawItem(&canvas.dc, CRect(0, 0, 200, 18), row, TRUE);
    const int before = canvas.dc.GetTextExtent(CString("7, ")).cx;
    const int marked = canvas.dc.GetTextExtent(CString("7, Smo")).cx;
    const int line = canvas.dc.GetTextExtent(CString("7, Smokey")).cx;
    const COLORREF rowBack = MostColumnColour(canvas, 0, before);
    EXPECT_NE(MostColumnColour(canvas, before + 1, marked - 1), rowBack) << "the typed Smo in swapped colours";
    EXPECT_EQ(MostColumnColour(canvas, marked + 1, line), rowBack) << "the rest of the name as the row";
    EXPECT_EQ(MostColumnColour(canvas, line + 2, 200), rowBack) << "and the row to its right edge";

    // A line whose key does not begin with the typed text marks nothing.
    m_list.SetCurrent(0);
    listtest::ListCanvas<200, 18> other;
    m_list.DrawItem(&other.dc, CRect(0, 0, 200, 18), 0, TRUE);
    EXPECT_EQ(MostColumnColour(other, 0, 200), MostColumnColour(other, 0, 4));
}

TEST(DropPopupPlace, OpensBelowItsFieldOrAboveNearTheBottom)
{
    const CRect work(0, 0, 1000, 700);
    EXPECT_EQ(CRecordDropPopup::Place(work, 100, 200, 180, 300, 200), CRect(100, 200, 400, 400));
    EXPECT_EQ(CRecordDropPopup::Place(work, 900, 200, 180, 300, 200), CRect(700, 200, 1000, 400)) << "kept on screen";
    EXPECT_EQ(CRecordDropPopup::Place(work, 100, 600, 580, 300, 200), CRect(100, 380, 400, 580)) << "above the field";
}

} // namespace

// The owner of a popup in these tests: it keeps what the popup posts to it.
class PopupOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_POPUP_ACCEPTED)
            accepted.push_back(LONG(lParam));
        if (message == WM_POPUP_CANCELLED)
            ++cancelled;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<LONG> accepted;
    int cancelled = 0;
};

// A click on a row chooses its record, as in any drop-down list; a release after the
// current row moved away from the pressed one chooses nothing.
TEST_F(DropListTest, AClickOnARowOfThePopupChoosesItsRecord)
{
    PopupOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    auto* popup = new CRecordDropPopup; // it deletes itself when its window goes
    ASSERT_TRUE(popup->Create(&owner, 10, 10, 0, 300, 400, m_index, m_numbers[1], nullptr, 0, FALSE));
    CRecordDropList& list = *dynamic_cast<CRecordDropList*>(popup->GetDlgItem(popup->GetTopWindow()->GetDlgCtrlID()));
    // Ash, Birch, Oak, Smith, Smokey, smudge: press on Birch, move down a row with the
    // keyboard, release; then click Smith.
    CRect birch, smith;
    ASSERT_TRUE(list.GetItemRect(birch, 1, FALSE));
    ASSERT_TRUE(list.GetItemRect(smith, 3, FALSE));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(birch.left + 5, birch.CenterPoint().y));
    EXPECT_EQ(list.GetCurrent(), 1);
    list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(birch.left + 5, birch.CenterPoint().y));
    VlPumpPendingMessages();
    EXPECT_TRUE(owner.accepted.empty()) << "the current row left Birch before the release";
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(smith.left + 5, smith.CenterPoint().y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(smith.left + 5, smith.CenterPoint().y));
    VlPumpPendingMessages();
    ASSERT_EQ(owner.accepted.size(), 1u);
    EXPECT_EQ(owner.accepted[0], m_numbers[4]) << "Smith";
    owner.DestroyWindow();
}
