// A listed setting read from the registry falls back to its default when the stored value
// is not one of the list; the dialog direction passes values through as they are.
#include "tests/ui/preferences/settings_fixture.h"
#include "ui/preferences/listed_setting.h"
#include "ui/preferences/settings_exchange.h"

namespace {

class ListedSettingTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        SetSettingsChanged(FALSE);
        allowed.Add("dd/mm/yyyy");
        allowed.Add("mm/dd/yyyy");
    }
    void TearDown() override
    {
        SetSettingsChanged(FALSE);
        SettingsStoreTest::TearDown();
    }
    CStringArray allowed;
};

TEST_F(ListedSettingTest, StoredValuesOutsideTheListGiveWayToTheDefault)
{
    struct Case {
        const char* stored; // null: nothing stored
        const char* read;
    } cases[] = {
        {"mm/dd/yyyy", "mm/dd/yyyy"},
        {"MM/DD/YYYY", "dd/mm/yyyy"}, // the comparison is exact
        {"yyyy!!", "dd/mm/yyyy"},
        {"", "dd/mm/yyyy"},
        {nullptr, "dd/mm/yyyy"},
    };
    for (const Case& c : cases) {
        m_app.WriteProfileString("Preferences", "OutputDateFormat", c.stored);
        CString value = "untouched";
        ExchangeListedSetting(nullptr, TRUE, "Preferences", "OutputDateFormat", "dd/mm/yyyy", &value, nullptr,
                              allowed);
        EXPECT_EQ(value, c.read) << (c.stored ? c.stored : "(none)");
    }
}

TEST_F(ListedSettingTest, SavingAndPageFieldsWorkAsForAnyTextSetting)
{
    CString value = "mm/dd/yyyy";
    ExchangeListedSetting(nullptr, FALSE, "Preferences", "OutputDateFormat", "dd/mm/yyyy", &value, nullptr,
                          allowed);
    EXPECT_EQ(Raw("Preferences", "OutputDateFormat"), "mm/dd/yyyy");

    // A page field is copied both ways without the list check; saving a change marks it.
    CString field;
    BOOL changed = FALSE;
    ExchangeListedSetting(&changed, TRUE, "Preferences", "OutputDateFormat", "dd/mm/yyyy", &value, &field, allowed);
    EXPECT_EQ(field, "mm/dd/yyyy");
    field = "dd/mm/yyyy";
    ExchangeListedSetting(&changed, FALSE, "Preferences", "OutputDateFormat", "dd/mm/yyyy", &value, &field,
                          allowed);
    EXPECT_EQ(value, "dd/mm/yyyy");
    EXPECT_TRUE(changed);
    EXPECT_TRUE(AreSettingsChanged());
}

} // namespace
