// The ancestor selector's layout: its display and three buttons placed in the rectangle
// the dialog gives, the buttons at the right of the display or in a row under it.
#include "animals/ancestor_selector.h"

#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/app.h"
#include "records/entry/record_selector_dlg.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

enum : int { kDisplay = 200, kClear, kDetails, kNew };

VlDialogItem Button(int id, short x, short cx)
{
    VlDialogItem item;
    item.id = DWORD(id);
    item.classOrdinal = 0x80;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0xB; // owner-drawn
    item.x = x, item.y = 60, item.cx = cx, item.cy = 12;
    return item;
}

class CAncestorDlg : public CRecordSelectorDlg {
public:
    CAncestorDlg() : CRecordSelectorDlg(0, nullptr) { }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CRecordSelectorDlg::DoDataExchange(pDX);
        m_selector.Exchange(pDX, kDisplay, m_record, "sire");
    }
    CAncestorSelector m_selector;
    DWORD m_record = 0x100000;
};

class AncestorSelectorLayout : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
    void TearDown() override
    {
        if (m_dlg && m_dlg->GetSafeHwnd())
            m_dlg->DestroyWindow();
    }

    // Opens the dialog with buttons made 16 by 14 pixels, then lays the selector out.
    void Open(const CRect* layout, BOOL buttonsBelow)
    {
        m_dlg = std::make_unique<CAncestorDlg>();
        m_dlg->m_selector.Init(m_dlg.get(), kDisplay, nullptr, kSelectorMaleAnimal, 0, 0, nullptr, nullptr, nullptr);
        m_dlg->m_selectors = {&m_dlg->m_selector};
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 300, t.cy = 100;
        t.items = {Button(kDisplay, 5, 100), Button(kClear, 110, 14), Button(kDetails, 130, 14), Button(kNew, 150, 14)};
        ASSERT_TRUE(m_dlg->CreateIndirect(VlBuildDialogTemplate(t)));
        for (int id : {kClear, kDetails, kNew}) {
            const CRect r = Client(id);
            m_dlg->GetDlgItem(id)->MoveWindow(r.left, r.top, 16, 14, FALSE);
        }
        if (layout)
            m_dlg->m_selector.SetLayout(layout->left, layout->top, layout->right, layout->bottom, buttonsBelow);
        m_dlg->m_selector.AfterInit(m_dlg.get(), kDisplay);
    }
    CRect Client(int id)
    {
        CRect r;
        m_dlg->GetDlgItem(id)->GetWindowRect(&r);
        m_dlg->ScreenToClient(&r);
        return r;
    }

    std::unique_ptr<CAncestorDlg> m_dlg;
};

TEST_F(AncestorSelectorLayout, ButtonsAtTheRightOfTheDisplay)
{
    const CRect area(20, 30, 220, 60);
    Open(&area, FALSE);
    // The buttons take the rightmost 48 pixels, bottom aligned, new record last.
    EXPECT_EQ(Client(kNew), CRect(204, 46, 220, 60));
    EXPECT_EQ(Client(kDetails), CRect(188, 46, 204, 60));
    EXPECT_EQ(Client(kClear), CRect(172, 46, 188, 60));
    EXPECT_EQ(Client(kDisplay), CRect(20, 30, 172, 60));
    EXPECT_EQ(Client(kDisplay).Width(), 152);
}

TEST_F(AncestorSelectorLayout, ButtonsInARowUnderTheDisplay)
{
    const CRect area(20, 30, 220, 60);
    Open(&area, TRUE);
    EXPECT_EQ(Client(kNew), CRect(204, 46, 220, 60));
    EXPECT_EQ(Client(kClear), CRect(172, 46, 188, 60));
    // The display spans the whole width, 14 pixels shorter than the rectangle.
    EXPECT_EQ(Client(kDisplay), CRect(20, 30, 220, 46));
}

TEST_F(AncestorSelectorLayout, WithoutALayoutTheTemplatesPlacesStay)
{
    m_dlg = nullptr;
    Open(nullptr, FALSE);
    const CRect display = Client(kDisplay);
    EXPECT_GT(display.Width(), 100); // the template's 100 dialog units, not a layout
    EXPECT_EQ(Client(kClear).Width(), 16);
    EXPECT_LT(display.right, Client(kClear).left);
}

} // namespace
