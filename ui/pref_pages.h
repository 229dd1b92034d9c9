// The Preferences sheet: seven settings pages, one per group of preferences. The pages
// hold a member field for every preference of their group; ExchangePreferences fills the
// fields before the sheet opens and takes them back after OK, so a page only moves its
// fields to and from its controls and checks them.
#pragma once

#include "ui/preferences_exchange.h"
#include "ui/settings_dialogs.h"

#include <map>
#include <string>
#include <vector>

constexpr UINT IDD_PREF_USER_INTERFACE = 579;
constexpr UINT IDD_PREF_CURRENCY = 580;
constexpr UINT IDD_PREF_DATE = 581;
constexpr UINT IDD_PREF_DEFAULT_LOGO = 582;
constexpr UINT IDD_PREF_MISC = 583;
constexpr UINT IDD_PREF_PDF = 584;
constexpr UINT IDD_PREF_INBREEDING = 905;

// How a control shows its preference.
enum class PrefControl {
    Check,         // check box
    CheckInverted, // check box showing the inverse (checked = 0)
    Number,        // edit with the table's range
    Text,          // edit; trimmed, with the table's length limits when it has some
    Colour,        // edit with the colour as unsigned decimal text
    Choice,        // drop-down list of fixed choices for the values lo..hi
    Format,        // drop-down list of the format currently chosen (exact text)
};

struct PrefControlInfo {
    int id;
    const char* key;
    PrefControl kind;
    const char* choices; // Choice: comma list of the texts for lo..hi
};

class CPrefSettingsPage : public CSettingsPage, public CPreferencePageFields {
    DECLARE_DYNAMIC(CPrefSettingsPage)
public:
    CPrefSettingsPage(UINT templateId, PrefPage group, std::vector<PrefControlInfo> controls);

    PrefPage GetPreferencePage() const override { return m_group; }
    void* GetPreferenceField(const char* key) override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The page's fields by key (the one matching the preference's type is used).
    std::map<std::string, int> m_ints;
    std::map<std::string, COLORREF> m_colours;
    std::map<std::string, CString> m_texts;

protected:
    PrefPage m_group;
    std::vector<PrefControlInfo> m_controls;
};

#define VL_DECLARE_PREF_PAGE(name)                                                                                    \
    class name : public CPrefSettingsPage {                                                                           \
        DECLARE_DYNAMIC(name)                                                                                         \
    public:                                                                                                           \
        name();                                                                                                       \
    };
VL_DECLARE_PREF_PAGE(CPrefSettingsDefaultLogoPage)
VL_DECLARE_PREF_PAGE(CPrefSettingsDatePage)
VL_DECLARE_PREF_PAGE(CPrefSettingsCurrencyPage)
VL_DECLARE_PREF_PAGE(CPrefSettingsUserInterfacePage)
VL_DECLARE_PREF_PAGE(CPrefSettingsMiscPage)
VL_DECLARE_PREF_PAGE(CPrefSettingsPdfPage)
#undef VL_DECLARE_PREF_PAGE

class CPrefSettingsInbreedingPage : public CPrefSettingsPage {
    DECLARE_DYNAMIC(CPrefSettingsInbreedingPage)
public:
    CPrefSettingsInbreedingPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nGensAtInit = 0;
};

class CPrefSettingsSheet : public CSettingsSheet {
    DECLARE_DYNAMIC(CPrefSettingsSheet)
public:
    explicit CPrefSettingsSheet(CWnd* parent);
    ~CPrefSettingsSheet() override;

    CPrefSettingsDefaultLogoPage m_logoPage;
    CPrefSettingsDatePage m_datePage;
    CPrefSettingsCurrencyPage m_currencyPage;
    CPrefSettingsUserInterfacePage m_uiPage;
    CPrefSettingsMiscPage m_miscPage;
    CPrefSettingsInbreedingPage m_inbreedingPage;
    CPrefSettingsPdfPage m_pdfPage;
};
