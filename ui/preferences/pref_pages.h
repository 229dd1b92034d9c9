// The Preferences sheet: seven settings pages, one per group of preferences, and the
// "Rarely Changed Options" dialog of the Misc page. The pages hold a member field for every
// preference of their group; ExchangePreferences fills the fields before the sheet opens and
// takes them back after OK, so a page only moves its fields to and from its controls and
// checks them. The dialog works on copies of thirteen of the Misc page's fields, which go
// back to the page only when it is closed with OK.
#pragma once

#include "ui/preferences/preferences_exchange.h"
#include "ui/preferences/settings_dialogs.h"

#include <map>
#include <string>
#include <vector>

constexpr UINT IDD_PREF_USER_INTERFACE = 579;
constexpr UINT IDD_PREF_CURRENCY = 580;
constexpr UINT IDD_PREF_DATE = 581;
constexpr UINT IDD_PREF_DEFAULT_LOGO = 582;
constexpr UINT IDD_PREF_MISC = 583;
constexpr UINT IDD_PREF_PDF = 584;
constexpr UINT IDD_PREF_RARELY_CHANGED = 658;
constexpr UINT IDD_PREF_INBREEDING = 905;

// Controls of the pages with their own handling.
constexpr int IDC_PREF_RARELY_CHANGED = 40441;   // Misc page: opens the dialog
constexpr int IDC_PREF_ALTERNATE_BG = 39943;     // User Interface page: "Use alternating background:"
constexpr int IDC_PREF_ALTERNATE_BG_EDIT = 40437;
constexpr int IDC_PREF_LOGO_IS_TEXT = 39968;
constexpr int IDC_PREF_LOGO_IS_PATH = 39967;
constexpr int IDC_PREF_LOGO_PATH = 39969;
constexpr int IDC_PREF_LOGO_TEXT = 39970;
constexpr int IDC_PREF_LOGO_PREVIEW = 39976;     // the frame the picture preview covers
constexpr int IDC_PREF_PDF_EXPLANATION = 39986;
constexpr int IDC_PREF_PDF_FURTHER_INFORMATION = 39985;

// How a control shows its preference.
enum class PrefControl {
    Check,           // check box
    CheckInverted,   // check box showing the inverse (checked = 0)
    Number,          // edit (with its spin, when the template has one) checked against the table's range
    Text,            // edit; trimmed within the table's length limits when it has some, else as typed
    TrimmedText,     // edit; trimmed, 0 to 32767 characters
    Colour,          // colour edit with its colour button, offering no colour
    ColourOnly,      // the same without the no-colour choice
    Choice,          // drop-down list of fixed choices for the values lo..hi
    DateFormat,      // drop-down list of the date formats allowed for the key's use
    CurrencyPattern, // drop-down list of the positive or the negative currency patterns (by key)
    Folder,          // a folder name with its browse button: empty, or an existing folder
    UtilityFile,     // the PDF page utility's program file: a name given that exists must be a file
};

struct PrefControlInfo {
    int id;
    const char* key;
    PrefControl kind;
    const char* text; // Choice: comma list of the texts for lo..hi; Colour, ColourOnly, Folder: the hint
};

// Member fields named after preference keys, by type (the one matching the key's type is
// used).
class CPreferenceFieldMaps {
public:
    std::map<std::string, int> m_ints;
    std::map<std::string, COLORREF> m_colours;
    std::map<std::string, CString> m_texts;

    // Adds the field of the key (zero or empty).
    void AddField(const PreferenceInfo& info);
    // int*, COLORREF* or CString*; null for a key without a field.
    void* FindField(const char* key);
};

// The data exchange of a list of controls with the fields; controls the window lacks are
// skipped (so a limit "only when shown" holds by itself).
void ExchangePreferenceControls(CDataExchange* pDX, CPreferenceFieldMaps& fields,
                                const std::vector<PrefControlInfo>& controls);
// Gives the spin button that follows each number edit the range of its preference.
void SetPreferenceSpinRanges(CWnd* window, const std::vector<PrefControlInfo>& controls);

class CPrefSettingsPage : public CSettingsPage, public CPreferencePageFields, public CPreferenceFieldMaps {
    DECLARE_DYNAMIC(CPrefSettingsPage)
public:
    CPrefSettingsPage(UINT templateId, PrefPage group, std::vector<PrefControlInfo> controls);

    PrefPage GetPreferencePage() const override { return m_group; }
    void* GetPreferenceField(const char* key) override { return FindField(key); }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    PrefPage m_group;
    std::vector<PrefControlInfo> m_controls;
};

class CPrefSettingsDatePage : public CPrefSettingsPage {
    DECLARE_DYNAMIC(CPrefSettingsDatePage)
public:
    CPrefSettingsDatePage();
};

class CPrefSettingsCurrencyPage : public CPrefSettingsPage {
    DECLARE_DYNAMIC(CPrefSettingsCurrencyPage)
public:
    CPrefSettingsCurrencyPage();
};

class CPrefSettingsDefaultLogoPage : public CPrefSettingsPage {
    DECLARE_DYNAMIC(CPrefSettingsDefaultLogoPage)
public:
    CPrefSettingsDefaultLogoPage();
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The picture controls and the preview follow "Use picture:", the text edit "Use plain
    // text:".
    void ApplyEnablingRules();

    BOOL m_bInitialising = FALSE;
};

class CPrefSettingsUserInterfacePage : public CPrefSettingsPage {
    DECLARE_DYNAMIC(CPrefSettingsUserInterfacePage)
public:
    CPrefSettingsUserInterfacePage();
    void DoDataExchange(CDataExchange* pDX) override;
    void OnAlternatingBackground();
};

class CPrefSettingsMiscPage : public CPrefSettingsPage {
    DECLARE_DYNAMIC(CPrefSettingsMiscPage)
public:
    CPrefSettingsMiscPage();
    // Runs "Rarely Changed Options" over copies of the page's fields.
    void OnRarelyChangedOptions();
};

class CPrefSettingsInbreedingPage : public CPrefSettingsPage {
    DECLARE_DYNAMIC(CPrefSettingsInbreedingPage)
public:
    CPrefSettingsInbreedingPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nGensAtInit = 0;
};

class CPrefSettingsPdfPage : public CPrefSettingsPage {
    DECLARE_DYNAMIC(CPrefSettingsPdfPage)
public:
    CPrefSettingsPdfPage();
    BOOL OnInitDialog() override;
    // "Further Information...": the help text on the PDF page utility.
    void OnFurtherInformation();
};

// The explanation the PDF page shows, terms not yet expanded.
const char* GetPdfPageExplanation();
// The caption and the text of the page's "Further Information..." window, terms not yet
// expanded.
const char* GetPdfUtilityHelpCaption();
const char* GetPdfUtilityHelpText();

class CPrefSettingsRarelyChangedDlg : public CMyDialog, public CPreferenceFieldMaps {
    DECLARE_DYNAMIC(CPrefSettingsRarelyChangedDlg)
public:
    explicit CPrefSettingsRarelyChangedDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The thirteen fields, between this dialog and the Misc page's fields.
    void CopyFrom(CPreferenceFieldMaps& page);
    void CopyTo(CPreferenceFieldMaps& page);
    // The keys it edits, in the order of the exchange.
    static const std::vector<PrefControlInfo>& Controls();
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
