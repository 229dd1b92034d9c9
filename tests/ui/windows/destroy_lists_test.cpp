/*
 * Checks the lists of windows that must go when a modal window opens. A listed window is destroyed
 * by the DestroyWnds calls, and the parent filters turn it into null. Entries belong to the window
 * object and outlive its handle, so they stay until removed.
 */
#include "platform/windows/app.h"
#include "ui/windows/destroy_lists.h"

#include <gtest/gtest.h>

namespace {

class CPopup : public CWnd {
public:
    CDestroyOnModalLink link{this};
    int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
    bool Make() { return CreateEx(0, "Popup", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr) != FALSE; }
};

TEST(DestroyLists, OpeningAModalWindowDestroysRegisteredPopupsOnce)
{
    VlEnsureGuiEngine();
    CPopup hint, splash;
    ASSERT_TRUE(hint.Make());
    ASSERT_TRUE(splash.Make());
    hint.link.Register();
    splash.link.Register();
    hint.link.Register(); // a second registration changes nothing
    DestroyWndsToDestroyOnDialog();
    EXPECT_EQ(hint.destroyed, 1);
    EXPECT_EQ(splash.destroyed, 1);
    EXPECT_FALSE(hint.GetSafeHwnd());
    // Entries whose window is gone are skipped by the next modal window.
    DestroyWndsToDestroyOnMessageBox();
    EXPECT_EQ(hint.destroyed, 1);
    // Made again without another Register: the old entry still holds, so the next sweep destroys
    // it a second time.
    ASSERT_TRUE(hint.Make());
    DestroyWndsToDestroyOnMyWnd();
    EXPECT_EQ(hint.destroyed, 2);
}

TEST(DestroyLists, ARegisteredPopupIsNoParent)
{
    CWnd a, b;
    CDestroyOnModalLink link(&a);
    EXPECT_EQ(FilterDialogParent(&a), &a);
    link.Register();
    // Neither object has a window here, so the answer depends on the listing alone. One Register
    // reaches all four filters.
    for (auto filter : {FilterDialogParent, FilterSheetParent, FilterMyWndParent, FilterMessageBoxParent})
        EXPECT_EQ(filter(&a), nullptr);
    EXPECT_EQ(FilterDialogParent(&b), &b);
    link.Unregister();
    EXPECT_EQ(FilterSheetParent(&a), &a);
}

TEST(DestroyLists, AddedTwiceStaysOnceAfterOneRemove)
{
    CWnd w;
    AddWndToDestroyOnDialog(&w);
    AddWndToDestroyOnDialog(&w);
    // Two adds less one remove leave one entry, so the window is still refused as a parent.
    RemoveWndToDestroyOnDialog(&w);
    EXPECT_EQ(FilterDialogParent(&w), nullptr);
    RemoveWndToDestroyOnDialog(&w);
    EXPECT_EQ(FilterDialogParent(&w), &w);
    RemoveWndToDestroyOnDialog(&w); // not in the list: only a trace line
    EXPECT_EQ(FilterDialogParent(&w), &w);
}

} // namespace
