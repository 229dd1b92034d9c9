// A browse button on a property page learns from the page, and from the sheet, when it
// becomes or stops being the default button, as it does on a dialog.
#include "controls/browse_button.h"
#include "platform/windows/app.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/messages.h"
#include "platform/testing/testing.h"
#include "ui/windows/my_property_sheet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The same number ties together the template item, the data exchange that binds the button and the
// default ID message in the test.
constexpr int kBrowse = 1101;
constexpr int kPlaceholder = 102;

std::vector<BYTE> PageTemplate()
{
    VlDialogTemplate t;
    t.style = WS_CHILD | DS_SETFONT;
    t.cx = 120;
    t.cy = 50;
    t.caption = "Page";
    VlDialogItem button;
    // Owner drawing and the default push button style share the button's type bits, so this button
    // cannot carry the default style. It has to be told of the change and remember it.
    button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    button.x = 7, button.y = 7, button.cx = 14, button.cy = 14;
    button.id = kBrowse;
    button.className = "Button";
    t.items.push_back(button);
    return VlBuildDialogTemplate(t);
}

std::vector<BYTE> HostTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 220;
    t.cy = 140;
    t.caption = "Host";
    VlDialogItem frame;
    frame.style = WS_CHILD | WS_VISIBLE | SS_BLACKFRAME;
    frame.x = 7, frame.y = 7, frame.cx = 200, frame.cy = 120;
    frame.id = kPlaceholder;
    frame.className = "Static";
    t.items.push_back(frame);
    return VlBuildDialogTemplate(t);
}

// A page built from a template in memory, so the test needs no dialog resource. The ID 7701 goes
// to the base class and to the indirect construction alike.
class CButtonPage : public CMyPropertyPage {
public:
    CButtonPage() : CMyPropertyPage(7701)
    {
        ConstructIndirect(PageTemplate(), 7701);
        InitMembers();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyPropertyPage::DoDataExchange(pDX);
        // Attaches the member to the button window once the page's windows exist; before that it
        // has no handle.
        DDX_ControlButton(pDX, kBrowse, m_browse);
    }
    CBrowseButton m_browse;
};

TEST(BrowseButtonOnPage, ThePageSetsTheDefaultFrame)
{
    VlEnsureGuiEngine();
    CDialog host;
    ASSERT_TRUE(host.CreateIndirect(HostTemplate()));
    CButtonPage page;
    // Declared after the page, so it is destroyed first and its pointer to the page stays valid
    // for its whole life.
    CChildPropertySheet sheet{"Embedded"};
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.CreateChild(host.GetDlgItem(kPlaceholder), WS_CHILD | WS_VISIBLE));
    // Proves that the page was created and its data exchange has run; the messages below would
    // otherwise have no bound button to reach.
    ASSERT_TRUE(page.m_browse.GetSafeHwnd());

    EXPECT_FALSE(page.m_browse.GetDefaultFrame());
    page.SendMessage(DM_SETDEFID, kBrowse);
    EXPECT_TRUE(page.m_browse.GetDefaultFrame());
    // IDOK does not exist on this page, yet the button must still lose its frame when the default
    // moves there.
    page.SendMessage(DM_SETDEFID, IDOK);
    EXPECT_FALSE(page.m_browse.GetDefaultFrame());
    // Takes the windows down while the page and sheet objects are still in scope.
    host.DestroyWindow();
}

} // namespace
