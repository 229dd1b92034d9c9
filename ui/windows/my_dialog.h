// The base of every dialog of the program. Before a modal run it closes the popups that
// vanish when a modal window opens; it loads the accelerators that share the template's
// id, sends F1 to the application as the help command, keeps an optional position in the
// registry, anchors, colours and paints its controls through the window parts, answers the
// size query from a minimum/maximum record, updates its controls' state while idle and
// offers a modeless mode with its own message pump.
#pragma once

#include "core/storage/registry_key.h"
#include "platform/windows/command_ids.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/gdi.h"
#include "platform/menus/menu.h"
#include "ui/windows/destroy_lists.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_wnd.h"

#include <functional>
#include "ui/messages/pending_message.h"

// The keyboard part shared by the dialog and property sheet bases, and the message either
// can show once right after it opened.
class CDialogExtras {
public:
    virtual ~CDialogExtras();
    // TRUE when the window's modal run ended with IDOK.
    virtual BOOL RunModal() = 0;
    virtual CWnd* GetWindow() = 0;

    BOOL LoadAccelerators(UINT resourceId);
    // Accelerators for the window, then a plain F1 as the application's help command.
    BOOL PreTranslate(HWND hWnd, MSG* pMsg);

    // The message may hold term placeholders; a prompt key lets the user switch it off.
    void SetPendingMessage(const char* message, const char* promptKey = nullptr);
    // Called by the window right after its base initialisation: with a pending message,
    // captures the caption and posts ID_SHOW_PENDING_MESSAGE to the window.
    void AfterInitDialog(CWnd* window);
    // The window's handler of ID_SHOW_PENDING_MESSAGE: an information box over the window
    // with the captured caption. The expanded text is shown as it is (a "%" that a term
    // value brings in is no conversion). The box's answer, or 0 when nothing was pending.
    int ShowPendingMessage();

    HACCEL m_hAccel = nullptr;
    CString m_strPromptKey;
    CString m_strPendingMessage;
    CString m_strPendingCaption;
};

// The small (16 x 16) icon of a dialog or sheet window: loads the icon resource and sets
// it on the window when one exists. Null when the icon does not load (the window keeps
// what it had). The caller owns the icon it gets.
HICON LoadSmallWindowIcon(UINT iconId);

// Controls that draw themselves as the default button (the browse buttons) learn from the
// dialog when they become or stop being it.
class CDefaultButtonState {
public:
    virtual ~CDefaultButtonState() = default;
    // Returns the previous state; the control repaints itself.
    virtual BOOL SetDefaultFrame(BOOL isDefault) = 0;
};

// The 16 x 16 icon of a dialog or sheet: loaded, recorded and given to the window when it
// exists; an icon that does not load changes nothing.
void SetSmallWindowIcon(CWnd* window, UINT iconId, UINT& recordedId, HICON& heldIcon);

// DM_SETDEFID for dialogs, sheets and pages: runs the window's own handling (setDefId) and
// tells the self-drawn buttons that stopped and started being the default.
LRESULT SetDefIdTellingButtons(CWnd* window, const std::function<LRESULT()>& setDefId);

// A tooltip's request for a control's text (TTN_NEEDTEXT), as dialogs and pages answer it:
// not while the user has tooltips switched off; the control is named by its id or, with
// TTF_IDISHWND, by its window, whose id is then passed too; an empty text leaves the
// request unanswered (no tip). The answer is kept in `keep` while the tooltip shows it.
// TRUE when answered.
BOOL AnswerToolTipRequest(NMHDR* request, CString& keep, const std::function<CString(int, HWND)>& text);

constexpr UINT SC_CONTEXTHELP = 0xF180;
constexpr int IDC_NOTE1 = 39933, IDC_NOTE2 = 39934, IDC_NOTE3 = 39935;

class CMyDialog : public CDialog, public CDialogExtras {
    DECLARE_DYNAMIC(CMyDialog)
public:
    CMyDialog(UINT templateId, CWnd* parent);
    CMyDialog(); // modeless
    ~CMyDialog() override;

    INT_PTR DoModal() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

    virtual void UpdateDataMode(BOOL saveAndValidate, int mode);
    virtual void UpdateControlsUI();
    virtual BOOL SerializePlacement(BOOL save);
    virtual CString GetToolTipText(int controlId, HWND hWnd);

    BOOL RunModal() override { return DoModal() == IDOK; }
    CWnd* GetWindow() override { return this; }

    void SetDialogCaptionFmt(const char* format, ...) VL_PRINTF_FORMAT(2, 3);
    // The caption as text (never a format): for captions that come from data.
    void SetDialogCaption(const char* caption);
    CString GetCaption();
    // Loads the icon resource at 16 x 16 and gives it to the window (now, or when the
    // window is initialised); an icon that does not load changes nothing.
    void SetIcon(UINT iconId);
    void PumpUntilClosed();
    void EnforceMinTrackSize();

    CCtlColourTable m_ctlColours;
    CStaticIcon m_staticIcon;
    CControlAnchors m_anchors;
    CBackgroundPainter m_background;
    CDestroyOnModalLink m_modalLink;
    BOOL m_bCentreIfNoPlacement = TRUE;
    CString m_strCaption;
    BOOL m_bClosed = FALSE;
    BOOL m_bCancelled = FALSE;
    BOOL m_bModeless = FALSE;
    BOOL m_bCaptionApplied = FALSE;
    CFont m_font;
    CString m_strPlacementKey;
    int m_nPlacementMode = 1;
    BOOL m_bSavePlacementOnDestroy = FALSE;
    CWindowPlacement m_placement;
    CSize m_sizeInitial;
    int m_nDataMode = 0;
    UINT m_nIconId = 0;
    MINMAXINFO m_minMaxInfo = {};
    BOOL m_bUseMinMaxInfo = FALSE;
    int m_nHelpId = 0;
    BOOL m_bHelpHandled = FALSE;
    CHintManager m_hints;
    CString m_tipText; // the text last handed to a tooltip

private:
    void InitMembers();
    HICON m_hSmallIcon = nullptr;
};

// The icon a dialog gets when it names none (the application sets its main icon).
UINT& DefaultDialogIconId();

// The window's hint source that context help asks (none for windows that never set one).
CHintManager* GetWindowHintSource(CWnd* wnd);
void SetWindowHintSource(CWnd* wnd, CHintManager* hints);
// The depth of context-help mode, shared by dialogs and property sheets.
int& ContextHelpDepth();
// Counts a window's context-help mode for as long as it lasts.
struct CContextHelpScope {
    CContextHelpScope() { ++ContextHelpDepth(); }
    ~CContextHelpScope() { --ContextHelpDepth(); }
    CContextHelpScope(const CContextHelpScope&) = delete;
    CContextHelpScope& operator=(const CContextHelpScope&) = delete;
};
// The application's help entry (topic, command), installed by the application.
void SetDialogHelpFunction(void (*help)(DWORD topic, UINT command));
// Shows a help topic through that entry (context command); FALSE when none is installed.
BOOL ShowDialogHelpTopic(DWORD topic);
