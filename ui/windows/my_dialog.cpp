#include "ui/windows/my_dialog.h"

#include "core/process/services.h"
#include "platform/dialogs/ddx.h"
#include "platform/resources/icon_resources.h"
#include "platform/drawing/imagelist.h"
#include "platform/windows/messages.h"
#include "platform/windows/msgloop.h"
#include "platform/resources/resources.h"
#include "platform/windows/sysmetrics.h"
#include "core/process/shared_objects.h"
#include "platform/controls/toolbar.h"
#include "platform/windows/tooltip.h"
#include "ui/commands/menu_ex.h"
#include "ui/preferences/preferences.h"

#include <cstdarg>
#include <map>

IMPLEMENT_DYNAMIC(CMyDialog, CDialog)

namespace {
std::map<HWND, CHintManager*>& HintSources()
{
    static std::map<HWND, CHintManager*> sources;
    return sources;
}

void (*g_help)(DWORD, UINT) = nullptr;

CRect WorkArea()
{
    RECT r = {0, 0, 0, 0};
    if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0))
        r = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return CRect(r);
}
} // namespace

CHintManager* GetWindowHintSource(CWnd* wnd)
{
    if (!wnd || !wnd->GetSafeHwnd())
        return nullptr;
    auto it = HintSources().find(wnd->GetSafeHwnd());
    return it == HintSources().end() ? nullptr : it->second;
}

void SetWindowHintSource(CWnd* wnd, CHintManager* hints)
{
    if (!wnd || !wnd->GetSafeHwnd())
        return;
    if (hints)
        HintSources()[wnd->GetSafeHwnd()] = hints;
    else
        HintSources().erase(wnd->GetSafeHwnd());
}

int& ContextHelpDepth()
{
    static int depth = 0;
    return depth;
}

void SetDialogHelpFunction(void (*help)(DWORD, UINT)) { g_help = help; }

BOOL ShowDialogHelpTopic(DWORD topic)
{
    if (!g_help)
        return FALSE;
    g_help(topic, 1);
    return TRUE;
}

UINT& DefaultDialogIconId()
{
    static UINT id = 0;
    return id;
}

HICON LoadSmallWindowIcon(UINT iconId)
{
    if (iconId == 0)
        return nullptr;
    return static_cast<HICON>(
        LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(iconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

// ---- CDialogExtras --------------------------------------------------------------------

CDialogExtras::~CDialogExtras()
{
    if (m_hAccel)
        DestroyAcceleratorTable(m_hAccel);
}

BOOL CDialogExtras::LoadAccelerators(UINT resourceId)
{
    if (m_hAccel)
        DestroyAcceleratorTable(m_hAccel);
    m_hAccel = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(resourceId));
    return m_hAccel != nullptr;
}

BOOL CDialogExtras::PreTranslate(HWND hWnd, MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccel &&
        TranslateAccelerator(hWnd, m_hAccel, pMsg))
        return TRUE;
    // A plain F1, not an auto-repeat: one help command per press.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 && !(pMsg->lParam & (1L << 30)) &&
        GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, ID_HELP);
        return TRUE;
    }
    return FALSE;
}

// ---- CMyDialog ------------------------------------------------------------------------

CMyDialog::CMyDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, FilterMyWndParent(FilterMessageBoxParent(FilterDialogParent(FilterSheetParent(parent))))),
      m_modalLink(this)
{
    InitMembers();
    LoadAccelerators(templateId);
}

CMyDialog::CMyDialog() : m_modalLink(this)
{
    InitMembers();
    m_bModeless = TRUE;
}

void CMyDialog::InitMembers()
{
    m_ctlColours.m_pOwner = this;
    m_anchors.m_pOwner = this;
    m_background.m_pOwner = this;
    m_staticIcon.m_pOwner = this;
    m_hints.m_pOwner = this;
    MapCommand(ID_SHOW_PENDING_MESSAGE, [this] { ShowPendingMessage(); });
    // A Help button asks the application for help, as F1 does.
    MapCommand(ID_HELP, [this] {
        CWnd* main = AfxGetMainWnd();
        if (main && main != this)
            main->SendMessage(WM_COMMAND, ID_HELP);
    });
    const CRect work = WorkArea();
    m_minMaxInfo.ptMaxSize = CPoint(work.Width(), work.Height());
    m_minMaxInfo.ptMaxPosition = CPoint(work.left, work.top);
    m_minMaxInfo.ptMaxTrackSize = CPoint(work.Width(), work.Height());
}

CMyDialog::~CMyDialog()
{
    m_modalLink.Unregister();
    SetWindowHintSource(this, nullptr);
    if (m_hSmallIcon) {
        if (GetSafeHwnd())
            CWnd::SetIcon(nullptr, FALSE);
        DestroyIcon(m_hSmallIcon);
    }
}

INT_PTR CMyDialog::DoModal()
{
    DestroyWndsToDestroyOnDialog();
    HideShownHints();
    return CDialog::DoModal();
}

void CMyDialog::DoDataExchange(CDataExchange* pDX)
{
    if (!m_bCaptionApplied) {
        m_bCaptionApplied = TRUE;
        if (!m_strCaption.IsEmpty() && GetSafeHwnd())
            SetWindowText(m_strCaption);
    }
    CDialog::DoDataExchange(pDX);
}

BOOL CMyDialog::PreTranslateMessage(MSG* pMsg)
{
    RelayHintMessage(&m_hints, pMsg);
    if (PreTranslate(GetSafeHwnd(), pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CMyDialog::OnInitDialog()
{
    SetWindowHintSource(this, &m_hints);
    BOOL result = CDialog::OnInitDialog();
    AfterInitDialog(this);
    m_anchors.RecordInitialSize();
    CRect window;
    GetWindowRect(&window);
    m_sizeInitial = CSize(window.Width(), window.Height());
    if (!(GetStyle() & WS_CHILD) && m_hints.HasHints())
        ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    if (m_hSmallIcon)
        CWnd::SetIcon(m_hSmallIcon, FALSE); // chosen before the window existed
    else if (m_nIconId == 0 && DefaultDialogIconId() != 0)
        SetIcon(DefaultDialogIconId());
    if (!SerializePlacement(FALSE) && m_bCentreIfNoPlacement)
        CenterWindow();
    m_staticIcon.Load();
    if (g_fontGuiSmall.GetSafeHandle()) {
        for (int id : {IDC_NOTE1, IDC_NOTE2, IDC_NOTE3})
            if (CWnd* note = GetDlgItem(id))
                note->SetFont(&g_fontGuiSmall, TRUE);
    }
    return result;
}

void CMyDialog::OnCancel()
{
    m_bCancelled = TRUE;
    if (!m_bModeless)
        EndDialog(IDCANCEL);
}

void CMyDialog::UpdateDataMode(BOOL saveAndValidate, int mode)
{
    m_nDataMode = mode;
    UpdateData(saveAndValidate);
    m_nDataMode = 0;
}

void CMyDialog::UpdateControlsUI()
{
    // Every child control is asked through the dialog's command routing; a control nobody
    // updates keeps its state.
    for (CWnd* child = CWnd::GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CCmdUI ui;
        ui.m_nID = static_cast<UINT>(child->GetDlgCtrlID());
        ui.m_pOther = child;
        ui.DoUpdate(this, FALSE);
    }
}

BOOL CMyDialog::SerializePlacement(BOOL save)
{
    if (m_strPlacementKey.IsEmpty())
        return FALSE;
    CRegistryKey key;
    if (!key.Open(m_strPlacementKey, FALSE, KEY_READ | KEY_WRITE))
        return FALSE;
    if (save) {
        if (!CaptureWindowPlacement(m_placement, this, m_nPlacementMode))
            return FALSE;
        return SerializeWindowPlacement(m_placement, TRUE, key, m_nPlacementMode);
    }
    SerializeWindowPlacement(m_placement, FALSE, key, m_nPlacementMode);
    ApplyWindowPlacement(m_placement, this, m_nPlacementMode);
    return TRUE;
}

CString CMyDialog::GetToolTipText(int, HWND) { return CString(); }

void CMyDialog::SetDialogCaptionFmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_strCaption = CString(std::string_view(VlFormatV(format, args)));
    va_end(args);
    if (GetSafeHwnd())
        SetWindowText(m_strCaption);
}

void CMyDialog::SetDialogCaption(const char* caption) { SetDialogCaptionFmt("%s", caption ? caption : ""); }

CString CMyDialog::GetCaption()
{
    if (GetSafeHwnd())
        GetWindowText(m_strCaption);
    return m_strCaption;
}

void SetSmallWindowIcon(CWnd* window, UINT iconId, UINT& recordedId, HICON& heldIcon)
{
    HICON icon = LoadSmallWindowIcon(iconId);
    if (!icon)
        return;
    recordedId = iconId;
    if (window->GetSafeHwnd())
        window->SetIcon(icon, FALSE);
    if (heldIcon)
        DestroyIcon(heldIcon);
    heldIcon = icon;
}

void CMyDialog::SetIcon(UINT iconId) { SetSmallWindowIcon(this, iconId, m_nIconId, m_hSmallIcon); }

void CMyDialog::PumpUntilClosed()
{
    if (!GetSafeHwnd())
        return;
    MSG msg;
    while (!m_bClosed && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!AfxPumpMessage()) {
            m_bCancelled = TRUE;
            m_bClosed = TRUE;
            return;
        }
    }
}

void CMyDialog::EnforceMinTrackSize()
{
    if (!GetSafeHwnd())
        return;
    CRect r;
    GetWindowRect(&r);
    int cx = std::max<int>(r.Width(), m_minMaxInfo.ptMinTrackSize.x);
    int cy = std::max<int>(r.Height(), m_minMaxInfo.ptMinTrackSize.y);
    if (cx != r.Width() || cy != r.Height()) {
        SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Invalidate();
    }
}

HBRUSH CMyDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (HBRUSH own = m_ctlColours.OnCtlColor(pDC, pWnd, nCtlColor))
        return own;
    return brush;
}

BOOL CMyDialog::OnEraseBkgnd(CDC* pDC)
{
    // The painter fills the face colour itself, pictures or not; the class library's erase
    // never runs under it.
    return m_background.Paint(pDC);
}

BOOL AnswerToolTipRequest(NMHDR* request, CString& keep, const std::function<CString(int, HWND)>& text)
{
    if (!request || request->code != TTN_NEEDTEXT || !ToolTipsEnabled)
        return FALSE;
    auto* tip = reinterpret_cast<TOOLTIPTEXT*>(request);
    int id = static_cast<int>(request->idFrom);
    HWND control = nullptr;
    if (tip->uFlags & TTF_IDISHWND) {
        control = reinterpret_cast<HWND>(request->idFrom);
        CWnd* wnd = CWnd::FromHandle(control);
        id = wnd ? wnd->GetDlgCtrlID() : 0;
    }
    const CString answer = text(id, control);
    if (answer.IsEmpty())
        return FALSE;
    keep = answer;
    tip->lpszText = const_cast<LPSTR>(keep.GetString());
    return TRUE;
}

LRESULT CMyDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        if (m_bSavePlacementOnDestroy)
            SerializePlacement(TRUE);
        SetWindowHintSource(this, nullptr);
        break;
    case WM_SIZE: {
        LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        m_anchors.Relayout();
        return r;
    }
    case WM_GETMINMAXINFO:
        if (m_bUseMinMaxInfo && lParam) {
            *reinterpret_cast<MINMAXINFO*>(lParam) = m_minMaxInfo;
            return 0;
        }
        break;
    case DM_SETDEFID:
        return SetDefIdTellingButtons(this, [&] { return CDialog::WindowProc(message, wParam, lParam); });
    case WM_HELPHITTEST:
        if (m_bHelpHandled)
            return TRUE;
        if (m_nHelpId && ShowDialogHelpTopic(static_cast<DWORD>(m_nHelpId)))
            return TRUE;
        break;
    case WM_KICKIDLE:
        UpdateControlsUI();
        return 0;
    case WM_HELP:
        if (ContextHelpDepth() != 0) {
            if (CHintManager* hints = GetWindowHintSource(this))
                return ShowContextHelpHint(hints, reinterpret_cast<HELPINFO*>(lParam));
        }
        return FALSE;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CONTEXTHELP) {
            CContextHelpScope helpMode;
            return CDialog::WindowProc(message, wParam, lParam);
        }
        break;
    case WM_NOTIFY:
        if (AnswerToolTipRequest(reinterpret_cast<NMHDR*>(lParam), m_tipText,
                                 [this](int id, HWND control) { return GetToolTipText(id, control); }))
            return 0;
        break;
    case WM_MENUCHAR:
        // Owner-drawn menus keep their texts themselves: their access keys are theirs to match.
        if (CMenu* menu = reinterpret_cast<CMenu*>(lParam); IsMenuEx(menu))
            return HandleMenuChar(LOWORD(wParam), HIWORD(wParam), menu);
        break;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

LRESULT SetDefIdTellingButtons(CWnd* window, const std::function<LRESULT()>& setDefId)
{
    // Self-drawn default buttons learn that they stopped or started being the default.
    auto tell = [window](LRESULT def, BOOL isDefault) {
        if (HIWORD(static_cast<DWORD>(def)) != DC_HASDEFID)
            return;
        if (auto* control = dynamic_cast<CDefaultButtonState*>(window->GetDlgItem(LOWORD(static_cast<DWORD>(def)))))
            control->SetDefaultFrame(isDefault);
    };
    const LRESULT before = window->SendMessage(DM_GETDEFID);
    const LRESULT result = setDefId();
    const LRESULT after = window->SendMessage(DM_GETDEFID);
    tell(before, FALSE);
    tell(after, TRUE);
    return result;
}
