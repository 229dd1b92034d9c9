// The page window whose pages show the current record of one register: the record goes to
// every page that shows records and, through page windows of the same kind nested in it, to
// theirs; other pages are passed over.
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "ui/windows/record_pages_wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One ShowRecordOf call as a page received it. The pointers are kept for comparison and are not
// followed.
struct Told {
    CRecordRegister* reg;
    CRecordIndex* index;
    DWORD record;
};

class CShowingPage : public CWnd, public CRecordShowingPage {
    DECLARE_DYNCREATE(CShowingPage)
public:
    void ShowRecordOf(CRecordRegister* reg, CRecordIndex* index, DWORD record) override
    {
        m_told.push_back({reg, index, record});
    }
    // Pages are made on the heap from their runtime class, so the object frees itself once its
    // window is gone. A page pointer is dead after the parent is destroyed.
    void PostNcDestroy() override { delete this; }
    std::vector<Told> m_told;
};
IMPLEMENT_DYNCREATE(CShowingPage, CWnd)

class CPlainPage : public CWnd {
    DECLARE_DYNCREATE(CPlainPage)
public:
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNCREATE(CPlainPage, CWnd)

class CNestedPages : public CRecordPagesWnd {
    DECLARE_DYNCREATE(CNestedPages)
};
IMPLEMENT_DYNCREATE(CNestedPages, CRecordPagesWnd)

} // namespace

TEST(RecordPagesWnd, RecordReachesEveryShowingPageNestedOrNot)
{
    VlEnsureGuiEngine();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "Host", "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    CRecordPagesWnd pages;
    // This container is a local variable, so it must not delete itself along with its window.
    pages.m_bAutoDelete = FALSE;
    ASSERT_TRUE(pages.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 200), &parent, 700));
    auto* first = static_cast<CShowingPage*>(pages.AddPage(-1, "A", RUNTIME_CLASS(CShowingPage), nullptr)->m_pWnd);
    // The plain page sits between two pages that matter, so passing the record on must not stop at
    // it.
    ASSERT_NE(pages.AddPage(-1, "B", RUNTIME_CLASS(CPlainPage), nullptr), nullptr);
    auto* nested = static_cast<CNestedPages*>(pages.AddPage(-1, "C", RUNTIME_CLASS(CNestedPages), nullptr)->m_pWnd);
    auto* inner = static_cast<CShowingPage*>(nested->AddPage(-1, "D", RUNTIME_CLASS(CShowingPage), nullptr)->m_pWnd);
    auto* innerSecond =
        static_cast<CShowingPage*>(nested->AddPage(-1, "E", RUNTIME_CLASS(CShowingPage), nullptr)->m_pWnd);

    // These addresses point at no object. They work as identities as long as nothing on the way to
    // the pages dereferences them.
    auto* reg = reinterpret_cast<CRecordRegister*>(0x1000);
    auto* index = reinterpret_cast<CRecordIndex*>(0x2000);
    pages.SetRecord(reg, index, 17);
    // This record number needs more than 16 bits; cut to a WORD it would arrive as 0.
    pages.SetRecord(reg, index, 0x100000);
    for (CShowingPage* page : {first, inner, innerSecond}) {
        // Two SetRecord calls must give two entries, also for the nested pages, so no page is told
        // twice about the same record.
        ASSERT_EQ(page->m_told.size(), 2u);
        EXPECT_EQ(page->m_told[0].reg, reg);
        EXPECT_EQ(page->m_told[0].index, index);
        EXPECT_EQ(page->m_told[0].record, 17u);
        EXPECT_EQ(page->m_told[1].record, 0x100000u);
    }
    parent.DestroyWindow();
}
