#include "shell/app_message_boxes.h"

#include "platform/dialogs/msgbox.h"
#include "platform/windows/messages.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/winapp.h"
#include "platform/windows/wnd.h"
#include "ui/messages/message_prompts.h"
#include "ui/windows/destroy_lists.h"

namespace {

// Everything a box changes around itself, undone when it closes: the owner is disabled,
// the help context replaced.
class CMessageBoxScope {
public:
    CMessageBoxScope(UINT helpId, bool destroyPopups)
    {
        if (destroyPopups)
            DestroyWndsToDestroyOnMessageBox();
        // The box belongs to the dialog the user works in, when one runs; the active
        // window can still be the main window while activation returns to that dialog.
        CWnd* owner = VlInnermostModalWindow();
        CWnd* active = owner ? nullptr : CWnd::GetActiveWindow();
        if (!owner)
            owner = active ? active->GetTopLevelParent() : nullptr;
        if (!owner)
            owner = active ? active : AfxGetMainWnd();
        if (owner && owner->GetSafeHwnd()) {
            m_owner = owner;
            m_ownerHwnd = owner->GetSafeHwnd();
            m_ownerWasEnabled = owner->IsWindowEnabled() != FALSE;
            // Taken before the owner is disabled, which moves its keyboard on.
            m_back = VlNoteModalReturn(m_ownerHwnd);
            if (m_ownerWasEnabled)
                owner->EnableWindow(FALSE);
        }
        // The owner may keep a help context of its own; else the application's is used.
        if (m_ownerHwnd)
            m_context = reinterpret_cast<DWORD*>(SendMessage(m_ownerHwnd, WM_HELPPROMPTADDR, 0, 0));
        if (!m_context) {
            if (CWinApp* app = AfxGetApp())
                m_context = &app->m_dwPromptContext;
        }
        if (m_context) {
            m_oldContext = *m_context;
            if (helpId != 0)
                *m_context = MessageHelpContext(helpId);
        }
    }
    ~CMessageBoxScope()
    {
        if (m_context)
            *m_context = m_oldContext;
        // An owner destroyed while the box was open has nothing to enable.
        if (m_ownerHwnd && m_ownerWasEnabled && IsWindow(m_ownerHwnd))
            m_owner->EnableWindow(TRUE);
        // The box could not hand the keyboard back while its owner was disabled, and the
        // desktop makes some other window active when it closes (the main window behind a
        // dialog): the owner is made active again, its control with the keyboard.
        if (m_ownerHwnd)
            VlApplyModalReturn(m_back);
    }
    CMessageBoxScope(const CMessageBoxScope&) = delete;
    CMessageBoxScope& operator=(const CMessageBoxScope&) = delete;

    CWnd* Owner() const { return m_owner; }
    HWND OwnerHwnd() const { return m_ownerHwnd; }

private:
    CWnd* m_owner = nullptr;
    HWND m_ownerHwnd = nullptr;
    bool m_ownerWasEnabled = false;
    VlModalReturn m_back;
    DWORD* m_context = nullptr;
    DWORD m_oldContext = 0;
};

const char* AppName()
{
    const char* name = AfxGetAppName();
    return name ? name : "";
}

} // namespace

UINT AddDefaultMessageBoxIcon(UINT style)
{
    if (style & MB_ICONMASK)
        return style;
    switch (style & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return style | MB_ICONEXCLAMATION;
    default:
        return style;
    }
}

int AppDoMessageBox(const char* text, UINT style, UINT helpId)
{
    CMessageBoxScope scope(helpId, true);
    return MessageBox(scope.OwnerHwnd(), text, AppName(), AddDefaultMessageBoxIcon(style));
}

int AppShowPromptMessageBox(const char* text, const char* caption, UINT style, UINT helpId, UINT extended, UINT,
                            const char* key)
{
    // A switched-off prompt shows nothing, so it closes nothing either.
    const bool shown = !key || !*key || LookupMessagePrompt(key, nullptr);
    CMessageBoxScope scope(helpId, shown);
    const char* boxCaption = caption && *caption ? caption : AppName();
    return ShowMessagePrompt(scope.Owner(), text, boxCaption, AddDefaultMessageBoxIcon(style), extended, key);
}

DWORD GetCurrentHelpContext()
{
    if (CWinApp* app = AfxGetApp())
        return app->m_dwPromptContext;
    return 0;
}
