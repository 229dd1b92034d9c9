/*
 * Runs the preferences sheet as a user would and follows one edited value from its field to the
 * setting in memory and on to the store. OK changes the memory and raises the changed flag, and
 * only the later save offer writes to the store. DoModal blocks, so a script's callback edits and
 * closes the sheet from inside it. The script, its message box answers and the variables it fills
 * must therefore be ready beforehand.
 */
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "settings_fixture.h"
#include "ui/pref_pages.h" // first: it settles the dialog base's ID_HELP
#include "box_driver.h"
#include "ui/preferences.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PreferencesSheetTest : public SettingsStoreTest {
protected:
    // The order matters: the store comes first, the exchange function is registered before
    // ExchangeAllSettings runs the registered ones, and the flag is cleared last so that loading
    // cannot leave it set.
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        ResetSettingsCallbacks();
        ResetPreferencesToDefaults();
        RegisterSettingsCallback(ExchangePreferences);
        ExchangeAllSettings(TRUE);
        SetSettingsChanged(FALSE);
    }
    void TearDown() override
    {
        ResetSettingsCallbacks();
        SettingsStoreTest::TearDown();
    }
};

TEST_F(PreferencesSheetTest, ShowsEveryPageRefusesOutOfRangeAndSavesOnlyWhatChanged)
{
    const int gestation = DefaultDaysGestation;
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    int tabs = 0;
    int focusAfterRefusal = 0;
    script.OnDialog([&](CDialog*) {
        tabs = sheet.GetPageCount();
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            EXPECT_TRUE(sheet.SetActivePage(i)) << i;
        sheet.SetActivePage(&sheet.m_miscPage);
        // 5000 is above the limit of 1000, so OK brings up the refusal and leaves the sheet open
        // with the focus back in this field. The second OK, with 40, closes it.
        vl::testing::SetText(&sheet.m_miscPage, 41545, "5000");
        sheet.SendMessage(WM_COMMAND, IDOK);
        // Lets queued messages run first, so the focus is read where it finally settles.
        VlPumpPendingMessages();
        focusAfterRefusal = vl::testing::FocusId(&sheet.m_miscPage);
        vl::testing::SetText(&sheet.m_miscPage, 41545, "40");
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    script.AnswerMessageBox(IDOK, "between 0 and 1000");
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(tabs, 7);
    EXPECT_EQ(focusAfterRefusal, 41545);
    // If the setting had been 40 already, the next check would prove nothing.
    EXPECT_NE(gestation, 40);
    EXPECT_EQ(DefaultDaysGestation, 40);
    EXPECT_TRUE(AreSettingsChanged());
    EXPECT_EQ(Raw("Preferences", "DefaultDaysGestation"), CString("<none>"));

    // The save offer at exit writes it.
    CBoxDriver offer;
    offer.actions.push_back({IDYES});
    EXPECT_TRUE(OfferSaveSettings(TRUE));
    ASSERT_EQ(offer.seen.size(), 1u);
    EXPECT_NE(offer.seen[0].text.find("Settings have been changed."), std::string::npos);
    EXPECT_FALSE(AreSettingsChanged());
    EXPECT_EQ(m_app.GetProfileInt("Preferences", "DefaultDaysGestation", -1), 40);
    // The others keep their values.
    EXPECT_EQ(m_app.GetProfileInt("Preferences", "InbreedingGens", -1), InbreedingGens);
}

TEST_F(PreferencesSheetTest, CancelChangesNothing)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_miscPage);
        vl::testing::SetText(&sheet.m_miscPage, 41545, "77");
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    const int before = DefaultDaysGestation;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(DefaultDaysGestation, before);
    EXPECT_FALSE(AreSettingsChanged());
    EXPECT_TRUE(OfferSaveSettings(TRUE)); // nothing changed: no question
}

TEST_F(PreferencesSheetTest, SaveOfferNoKeepsTheFlagAndCancelStops)
{
    SetSettingsChanged(TRUE);
    CBoxDriver boxes;
    // No lets the caller go on (TRUE) but leaves the flag set, so the second offer asks again.
    // Cancel then answers FALSE, which tells the caller to stop.
    boxes.actions.push_back({IDNO});
    boxes.actions.push_back({IDCANCEL});
    EXPECT_TRUE(OfferSaveSettings(TRUE));
    EXPECT_TRUE(AreSettingsChanged());
    EXPECT_FALSE(OfferSaveSettings(TRUE));
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_NE(boxes.seen[1].text.find("Do you want to save the new settings permanently?"), std::string::npos);
}

TEST_F(PreferencesSheetTest, GrabsTheSheet)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    BOOL grabbed = FALSE;
    const std::string path = std::string(std::getenv("VELLORY_TEST_TMP")) + "/preferences.png";
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_miscPage);
        // Lets the page paint before its pixels are taken.
        VlPumpPendingMessages();
        grabbed = VlGrabWindowToPng(&sheet, path.c_str());
        if (const char* keep = std::getenv("VELLORY_KEEP_GRAB"))
            VlGrabWindowToPng(&sheet, keep);
        // Without this command DoModal would not return. The grab has to come before it, while the
        // sheet still exists.
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_TRUE(grabbed);
}

} // namespace
