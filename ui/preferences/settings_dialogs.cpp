/*
 * Wraps the modal run of a settings dialog or sheet between two callback passes, one that loads
 * the fields and one that saves them after OK. A dialog holds one callback link, while a sheet
 * goes through the links of its settings pages. The same code also offers to write changed
 * settings permanently.
 */
#include "ui/preferences/settings_dialogs.h"

#include "platform/dialogs/msgbox.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"

IMPLEMENT_DYNAMIC(CSettingsDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CSettingsSheet, CMyPropertySheet)
IMPLEMENT_DYNAMIC(CSettingsPage, CMyPropertyPage)

BOOL CSettingsExchangeLink::CallSettingsCallback(CWnd* window, BOOL load)
{
    return m_pCallback ? m_pCallback(window, load) : 0;
}

CSettingsDlg::CSettingsDlg(UINT templateId, CWnd* parent, SettingsCallback callback) : CMyDialog(templateId, parent)
{
    m_settingsLink.m_pCallback = callback;
}

INT_PTR CSettingsDlg::DoModal()
{
    m_settingsLink.CallSettingsCallback(this, TRUE);
    const INT_PTR result = CMyDialog::DoModal();
    // Any other result skips the save pass, so the edited fields are dropped and the setting
    // variables keep their values.
    if (result == IDOK)
        m_settingsLink.CallSettingsCallback(this, FALSE);
    return result;
}

CSettingsSheet::CSettingsSheet(const char* caption, CWnd* parent, UINT firstPage)
    : CMyPropertySheet(caption, parent, firstPage)
{
}

INT_PTR CSettingsSheet::DoModal()
{
    ExchangePages(TRUE);
    const INT_PTR result = CMyPropertySheet::DoModal();
    if (result == IDOK)
        ExchangePages(FALSE);
    return result;
}

BOOL CSettingsSheet::ExchangePages(BOOL load)
{
    BOOL any = FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        // Pages of other classes may share the sheet; this test is also what makes the static_cast
        // below valid.
        if (page && page->IsKindOf(RUNTIME_CLASS(CSettingsPage))) {
            auto* settings = static_cast<CSettingsPage*>(page);
            // The call stands in the condition by itself, so a page is still exchanged after an
            // earlier one has set the result to TRUE.
            if (settings->m_settingsLink.CallSettingsCallback(settings, load))
                any = TRUE;
        }
    }
    return any;
}

CSettingsPage::CSettingsPage(UINT templateId, SettingsCallback callback) : CMyPropertyPage(templateId, 0)
{
    m_settingsLink.m_pCallback = callback;
}

void RegisterSaveSettingsPrompt()
{
    RegisterMessagePrompt(kPromptSaveSettings,
                          "This is the prompt that asks you whether you wish to save changed settings when the "
                          "program exits\nSave settings prompt",
                          MB_YESNOCANCEL | MB_ICONQUESTION);
}

BOOL OfferSaveSettings(BOOL ask)
{
    if (!AreSettingsChanged())
        return TRUE;
    int answer = IDYES;
    if (ask)
        answer = AskYesNoCancel(kPromptSaveSettings, 0,
                                "Settings have been changed.\n\nDo you want to save the new settings permanently?");
    if (answer == IDCANCEL)
        return FALSE;
    // The answer No writes nothing and leaves the changed flag set, so a later call makes the
    // offer again.
    if (answer == IDYES) {
        ExchangeAllSettings(FALSE);
        SetSettingsChanged(FALSE);
    }
    return TRUE;
}
