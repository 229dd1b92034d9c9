// Settings dialogs and sheets move values between the process-wide setting variables and
// their own member fields through a settings callback: the fields are filled before the
// window opens, and OK takes them back (which sets the changed flag when a value changed).
// The registry is written later by the save pass, which OfferSaveSettings runs.
#pragma once

#include "ui/windows/my_property_sheet.h" // first: it brings in the dialog base
#include "ui/preferences/settings_exchange.h"

// The prompt key and text of the save offer.
constexpr const char* kPromptSaveSettings = "PromptSaveSettings";

class CSettingsExchangeLink {
public:
    virtual ~CSettingsExchangeLink() = default;
    // The callback's answer, or 0 when no callback is set.
    virtual BOOL CallSettingsCallback(CWnd* window, BOOL load);

    SettingsCallback m_pCallback = nullptr;
};

class CSettingsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CSettingsDlg)
public:
    CSettingsDlg(UINT templateId, CWnd* parent, SettingsCallback callback);
    INT_PTR DoModal() override;

    CSettingsExchangeLink m_settingsLink;
};

class CSettingsSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CSettingsSheet)
public:
    CSettingsSheet(const char* caption, CWnd* parent = nullptr, UINT firstPage = 0);
    INT_PTR DoModal() override;
    // Every settings page in page order, none skipped; TRUE when any callback answered
    // non-zero.
    virtual BOOL ExchangePages(BOOL load);
};

class CSettingsPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CSettingsPage)
public:
    CSettingsPage(UINT templateId, SettingsCallback callback);

    CSettingsExchangeLink m_settingsLink;
};

// Registers the save offer with the message prompts, so the user can make it answer by
// itself. The application calls it once at start-up.
void RegisterSaveSettingsPrompt();
// TRUE when the caller may go on (written, declined or nothing changed); FALSE for Cancel.
// Without the ask flag the settings are written without asking.
BOOL OfferSaveSettings(BOOL ask);
