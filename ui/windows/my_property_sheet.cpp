#include "ui/windows/my_property_sheet.h"

#include "core/desktop/shared_drawing.h"
#include "core/process/shared_objects.h"
#include "platform/drawing/imagelist.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "platform/windows/msgloop.h"
#include "ui/commands/menu_ex.h"

#include <cstdarg>
#include <cstring>

IMPLEMENT_DYNAMIC(CMyPropertySheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CMyPropertyPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CWizardBranchPage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CChildPropertySheet, CMyPropertySheet)

namespace {
CWnd* FilterParent(CWnd* parent)
{
    return FilterMyWndParent(FilterMessageBoxParent(FilterDialogParent(FilterSheetParent(parent))));
}

VL_PRINTF_FORMAT(1, 0) CString FormatV(const char* format, va_list args)
{
    return CString(std::string_view(VlFormatV(format, args)));
}

bool IsKeyDown(int vk) { return GetKeyState(vk) < 0; }
} // namespace

UINT& DefaultSheetIconId()
{
    static UINT id = 0;
    return id;
}

// ---- CMyPropertySheet ----------------------------------------------------------------

CMyPropertySheet::CMyPropertySheet(UINT captionId, CWnd* parent, UINT firstPage)
    : CPropertySheet(captionId, FilterParent(parent), firstPage), m_modalLink(this)
{
    InitMembers();
}

CMyPropertySheet::CMyPropertySheet(const char* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, FilterParent(parent), firstPage), m_modalLink(this)
{
    InitMembers();
}

void CMyPropertySheet::InitMembers()
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    MapCommand(ID_SHOW_PENDING_MESSAGE, [this] { ShowPendingMessage(); });
}

CMyPropertySheet::~CMyPropertySheet()
{
    m_modalLink.Unregister();
    if (m_hSmallIcon) {
        if (GetSafeHwnd())
            CWnd::SetIcon(nullptr, FALSE);
        DestroyIcon(m_hSmallIcon);
    }
}

INT_PTR CMyPropertySheet::DoModal()
{
    DestroyWndsToDestroyOnPropertySheet();
    INT_PTR result = CPropertySheet::DoModal();
    if (m_bFinishAsOK && result == static_cast<INT_PTR>(ID_WIZFINISH))
        result = IDOK;
    return result;
}

void CMyPropertySheet::AddPage(CMyPropertyPage* page)
{
    if (!page)
        return;
    page->m_pSheet = this;
    if (m_bOwnPages)
        m_ownedPages.Add(page);
    CPropertySheet::AddPage(page);
}

void CMyPropertySheet::AddPage(CPropertyPage* page)
{
    if (auto* mine = dynamic_cast<CMyPropertyPage*>(page)) {
        AddPage(mine);
        return;
    }
    if (page && m_bOwnPages)
        m_ownedPages.Add(page);
    CPropertySheet::AddPage(page);
}

void CMyPropertySheet::SetIcon(UINT iconId) { SetSmallWindowIcon(this, iconId, m_nIconId, m_hSmallIcon); }

BOOL CMyPropertySheet::SetActivePageById(UINT templateId)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        auto* page = dynamic_cast<CMyPropertyPage*>(GetPage(i));
        if (page && page->GetTemplateId() == templateId)
            return SetActivePage(i);
    }
    return FALSE;
}

CString CMyPropertySheet::GetCaption()
{
    if (GetSafeHwnd())
        GetWindowText(m_strCaption);
    return m_strCaption;
}

void CMyPropertySheet::CenterOnParent(CWnd* window)
{
    if (!GetSafeHwnd())
        return;
    CenterWindow(window ? window : GetParent());
}

void CMyPropertySheet::SetSingleLineTabs()
{
    CWnd* tabs = GetTabControl();
    if (!tabs || !(tabs->GetStyle() & TCS_MULTILINE))
        return;
    tabs->ModifyStyle(TCS_MULTILINE, 0);
    // Fewer rows of tabs: the page area and the buttons move up with the strip's edge.
    LayoutSheet();
    if (m_bEnlargePages) {
        m_ptPageOrigin = GetPageRect().TopLeft();
        PlaceActivePage();
    }
    Invalidate();
}

void CMyPropertySheet::FitToControl(CWnd* control)
{
    if (!control || !control->GetSafeHwnd() || !GetSafeHwnd())
        return;
    CRect rect;
    control->GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    MoveWindow(DeflateByDialogMargins(rect));
    if (CPropertyPage* page = GetActivePage(); page && page->GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        page->MoveWindow(&client);
    }
}

void CMyPropertySheet::PressFinish()
{
    if (!GetSafeHwnd())
        return;
    if (CWnd* finish = GetDlgItem(ID_WIZFINISH))
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), reinterpret_cast<LPARAM>(finish->m_hWnd));
}

BOOL CMyPropertySheet::OnInitDialog()
{
    if (!m_strCaption.IsEmpty())
        SetTitle(m_strCaption);
    BOOL result = CPropertySheet::OnInitDialog();
    if (!GetSafeHwnd())
        return result;
    AfterInitDialog(this);
    if (!(GetStyle() & WS_CHILD)) {
        for (int i = 0; i < GetPageCount(); ++i) {
            auto* page = dynamic_cast<CMyPropertyPage*>(GetPage(i));
            if (page && page->m_hints.HasHints()) {
                ModifyStyleEx(0, WS_EX_CONTEXTHELP);
                break;
            }
        }
    }
    if (m_hSmallIcon)
        CWnd::SetIcon(m_hSmallIcon, FALSE); // chosen before the window existed
    else if (m_nIconId == 0 && DefaultSheetIconId() != 0)
        SetIcon(DefaultSheetIconId());
    if (m_bEnlargePages) {
        // The platform lays tabs, pages and buttons out around the page area, so growing
        // the area moves the buttons right and down with it.
        const CSize natural = m_sizePage;
        m_sizePages.cx = vl_max(m_sizePages.cx, natural.cx);
        m_sizePages.cy = vl_max(m_sizePages.cy, natural.cy);
        if (m_sizePages != natural) {
            m_sizePage = m_sizePages;
            LayoutSheet();
            if (m_bCentreOnParent && !(GetStyle() & WS_CHILD))
                CenterOnParent();
            Invalidate();
        }
        m_ptPageOrigin = GetPageRect().TopLeft();
        PlaceActivePage();
    }
    return result;
}

void CMyPropertySheet::PlaceActivePage()
{
    if (!m_bEnlargePages)
        return;
    if (CPropertyPage* page = GetActivePage(); page && page->GetSafeHwnd()) {
        page->MoveWindow(m_ptPageOrigin.x, m_ptPageOrigin.y, m_sizePages.cx, m_sizePages.cy, TRUE);
        page->Invalidate();
    }
}

BOOL CMyPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (nm && m_bEnlargePages && nm->idFrom == AFX_IDC_TAB_CONTROL && nm->code != 0 &&
        nm->code == static_cast<UINT>(TCN_SELCHANGE))
        PostMessage(WM_PLACE_ACTIVE_PAGE);
    return CPropertySheet::OnNotify(wParam, lParam, pResult);
}

BOOL CMyPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (PreTranslate(GetSafeHwnd(), pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && IsKeyDown(VK_CONTROL)) {
        if (CWnd* tabs = GetTabControl()) {
            const int n = GetPageCount();
            if (n > 0) {
                tabs->SetFocus();
                const int c = GetActiveIndex();
                int next = IsKeyDown(VK_SHIFT) ? (n + c - 1) % n : (c + 1) % n;
                SetActivePage(vl_max(next, 0));
                return TRUE;
            }
        }
    }
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam > 32 && IsKeyDown(VK_SHIFT)) {
        const char mnemonic[3] = {'&', static_cast<char>(pMsg->wParam), 0};
        for (int i = 0; i < GetPageCount(); ++i) {
            CString text = GetTabText(i).Left(79);
            if (text.Find(mnemonic) >= 0) {
                SetActivePage(i);
                return TRUE;
            }
        }
    }
    return CPropertySheet::PreTranslateMessage(pMsg);
}

LRESULT CMyPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KICKIDLE:
        for (int i = 0; i < GetPageCount(); ++i)
            if (CPropertyPage* page = GetPage(i); page && page->GetSafeHwnd())
                page->SendMessage(WM_KICKIDLE, wParam, lParam);
        return 0;
    case WM_PLACE_ACTIVE_PAGE:
        PlaceActivePage();
        return 0;
    case DM_SETDEFID:
        return SetDefIdTellingButtons(this, [&] { return CPropertySheet::WindowProc(message, wParam, lParam); });
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CONTEXTHELP) {
            CContextHelpScope helpMode;
            return CPropertySheet::WindowProc(message, wParam, lParam);
        }
        break;
    default:
        break;
    }
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

void CMyPropertySheet::UpdateWizardButtons(CMyPropertyPage* page)
{
    if (!page || !GetSafeHwnd())
        return;
    DWORD flags = 0;
    if (page->CanGoBack())
        flags |= PSWIZB_BACK;
    flags |= page->CanGoNext() ? PSWIZB_NEXT : PSWIZB_FINISH;
    PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

void CMyPropertySheet::PushWizardPath(const CWizardPageList& list)
{
    if (list.m_pages.empty())
        return;
    CWizardPageList copy = list;
    if (m_path.empty()) {
        copy.m_nPosition = 1;
        SetActivePageById(copy.m_pages[0]->GetTemplateId());
        m_psh.dwFlags |= PSH_WIZARD;
    }
    m_path.push_back(copy);
}

LRESULT CMyPropertySheet::WizardNext(CMyPropertyPage* page)
{
    if (m_path.empty())
        return 0;
    if (!page->ValidateAndSkipNextCheck())
        return -1;
    for (;;) {
        CWizardPageList& top = m_path.back();
        if (top.m_nPosition < top.GetCount())
            return top.m_pages[static_cast<size_t>(top.m_nPosition++)]->GetTemplateId();
        m_path.pop_back();
        if (m_path.empty())
            return -1;
    }
}

LRESULT CMyPropertySheet::WizardBack(CMyPropertyPage* page)
{
    if (m_path.empty())
        return 0;
    if (!page->ValidateAndSkipNextCheck())
        return -1;
    CWizardPageList& top = m_path.back();
    if (top.m_nPosition > 1) {
        --top.m_nPosition;
        return top.m_pages[static_cast<size_t>(top.m_nPosition - 1)]->GetTemplateId();
    }
    if (m_path.size() == 1)
        return -1; // the first page of the whole path: nowhere to go back to
    m_path.pop_back();
    const CWizardPageList& below = m_path.back();
    return below.m_pages[static_cast<size_t>(vl_max(below.m_nPosition, 1) - 1)]->GetTemplateId();
}

void SetSheetCaptionFmt(CMyPropertySheet* sheet, const char* format, ...)
{
    if (!sheet)
        return;
    va_list args;
    va_start(args, format);
    sheet->m_strCaption = FormatV(format, args);
    va_end(args);
    if (sheet->GetSafeHwnd())
        sheet->SetWindowText(sheet->m_strCaption);
}

void PushWizardPages(CMyPropertySheet* sheet, CMyPropertyPage* first, ...)
{
    if (!sheet || !first)
        return;
    CWizardPageList list;
    list.Add(first);
    va_list args;
    va_start(args, first);
    while (CMyPropertyPage* page = va_arg(args, CMyPropertyPage*))
        list.Add(page);
    va_end(args);
    sheet->PushWizardPath(list);
}

// ---- CChildPropertySheet -------------------------------------------------------------

CChildPropertySheet::CChildPropertySheet(UINT captionId, CWnd* parent, UINT firstPage)
    : CMyPropertySheet(captionId, parent, firstPage)
{
}

CChildPropertySheet::CChildPropertySheet(const char* caption, CWnd* parent, UINT firstPage)
    : CMyPropertySheet(caption, parent, firstPage)
{
}

INT_PTR CChildPropertySheet::DoModal() { return IDCANCEL; }

BOOL CChildPropertySheet::CreateChild(CWnd* parent, DWORD style, DWORD exStyle)
{
    if (!parent || !(style & WS_CHILD))
        return FALSE;
    return Create(parent, style, exStyle);
}

BOOL CChildPropertySheet::OnInitDialog()
{
    BOOL result = CMyPropertySheet::OnInitDialog();
    CWnd* placeholder = GetParent();
    CWnd* dialog = placeholder ? placeholder->GetParent() : nullptr;
    if (!GetSafeHwnd() || !dialog)
        return result;
    CRect rect;
    placeholder->GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
    SetParent(dialog);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The dialog's Tab and mnemonics walk into the sheet's controls.
    ModifyStyle(0, DS_CONTROL);
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    return result;
}

BOOL CChildPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Plain letters go to the focused control untouched.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam >= 'A' && pMsg->wParam <= 'Z')
        return FALSE;
    return CMyPropertySheet::PreTranslateMessage(pMsg);
}

// ---- CMyPropertyPage -----------------------------------------------------------------

CMyPropertyPage::CMyPropertyPage(UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId)
{
    InitMembers();
}

CMyPropertyPage::CMyPropertyPage(UINT templateId, const CString& caption)
    : CPropertyPage(templateId, caption.GetString())
{
    InitMembers();
}

void CMyPropertyPage::InitMembers()
{
    m_ctlColours.m_pOwner = this;
    m_anchors.m_pOwner = this;
    m_background.m_pOwner = this;
    m_staticIcon.m_pOwner = this;
    m_hints.m_pOwner = this;
    m_bCanGoBack = TRUE;
    m_bCanGoNext = TRUE;
    m_bAlwaysNext = FALSE;
    m_bSkipNextValidation = FALSE;
}

CMyPropertyPage::~CMyPropertyPage() { SetWindowHintSource(this, nullptr); }

UINT CMyPropertyPage::GetTemplateId() const
{
    return LOWORD(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(m_psp.pszTemplate)));
}

BOOL CMyPropertyPage::ValidateAndSkipNextCheck()
{
    if (!UpdateData(TRUE))
        return FALSE;
    m_bSkipNextValidation = TRUE;
    return TRUE;
}

BOOL CMyPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    RelayHintMessage(&m_hints, pMsg);
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL)) {
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        // Multi-line edits keep Escape for themselves; here it closes the sheet as Cancel.
        if (target && (target->GetStyle() & ES_MULTILINE) &&
            (target->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)) {
            CWnd* cancel = GetDlgItem(IDCANCEL);
            if (!cancel || cancel->IsWindowEnabled()) {
                FindTopLevelOwner(this)->SendMessage(WM_COMMAND, IDCANCEL);
                return TRUE;
            }
        }
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 && !(pMsg->lParam & (1L << 30)) &&
        !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU)) {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, ID_HELP);
        return TRUE;
    }
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CMyPropertyPage::OnInitDialog()
{
    SetWindowHintSource(this, &m_hints);
    BOOL result = CPropertyPage::OnInitDialog();
    m_anchors.RecordInitialSize();
    m_staticIcon.Load();
    if (g_fontGuiSmall.GetSafeHandle()) {
        for (int id : {IDC_NOTE1, IDC_NOTE2, IDC_NOTE3})
            if (CWnd* note = GetDlgItem(id))
                note->SetFont(&g_fontGuiSmall, TRUE);
    }
    return result;
}

BOOL CMyPropertyPage::OnSetActive()
{
    if (m_pSheet)
        m_pSheet->m_pCurrentPage = this;
    BOOL result = CPropertyPage::OnSetActive();
    if (m_pSheet && m_pSheet->IsWizard())
        m_pSheet->UpdateWizardButtons(this);
    return result;
}

BOOL CMyPropertyPage::OnKillActive()
{
    if (m_bSkipNextValidation) {
        m_bSkipNextValidation = FALSE;
        return TRUE;
    }
    return CPropertyPage::OnKillActive();
}

BOOL CMyPropertyPage::OnApply()
{
    if (!CPropertyPage::OnApply())
        return FALSE;
    if (auto* sheet = dynamic_cast<CDialog*>(GetParent()))
        return sheet->UpdateData(TRUE);
    return TRUE;
}

BOOL CMyPropertyPage::OnWizardFinish()
{
    if (!UpdateData(TRUE))
        return FALSE;
    return CPropertyPage::OnWizardFinish();
}

LRESULT CMyPropertyPage::OnWizardBack() { return m_pSheet ? m_pSheet->WizardBack(this) : 0; }

LRESULT CMyPropertyPage::OnWizardNext() { return m_pSheet ? m_pSheet->WizardNext(this) : 0; }

BOOL CMyPropertyPage::CanGoBack()
{
    if (!m_pSheet || m_pSheet->m_path.empty())
        return m_bCanGoBack;
    return m_pSheet->m_path.back().m_nPosition > 1 || m_pSheet->m_path.size() > 1;
}

BOOL CMyPropertyPage::CanGoNext()
{
    if (!m_pSheet || m_pSheet->m_path.empty())
        return m_bCanGoNext;
    if (m_bAlwaysNext)
        return TRUE;
    for (auto it = m_pSheet->m_path.rbegin(); it != m_pSheet->m_path.rend(); ++it)
        if (it->m_nPosition < it->GetCount())
            return TRUE;
    return FALSE;
}

CString CMyPropertyPage::GetToolTipText(int, HWND) { return CString(); }

void CMyPropertyPage::UpdateControlsUI()
{
    for (CWnd* child = CWnd::GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CCmdUI ui;
        ui.m_nID = static_cast<UINT>(child->GetDlgCtrlID());
        ui.m_pOther = child;
        ui.DoUpdate(this, FALSE);
    }
}

LRESULT CMyPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        LRESULT r = CPropertyPage::WindowProc(message, wParam, lParam);
        m_anchors.Relayout();
        return r;
    }
    case WM_KICKIDLE:
        UpdateControlsUI();
        return 0;
    case DM_SETDEFID:
        return SetDefIdTellingButtons(this, [&] { return CPropertyPage::WindowProc(message, wParam, lParam); });
    case WM_CLOSE:
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_CLOSE);
        break;
    case WM_HELPHITTEST:
        if (m_bHelpHandled)
            return TRUE;
        if (m_nHelpId && ShowDialogHelpTopic(static_cast<DWORD>(m_nHelpId)))
            return TRUE;
        break;
    case WM_HELP:
        if (ContextHelpDepth() != 0)
            if (CHintManager* hints = GetWindowHintSource(this))
                return ShowContextHelpHint(hints, reinterpret_cast<HELPINFO*>(lParam));
        return FALSE;
    case WM_ERASEBKGND:
        // As for dialogs: the painter fills the face colour, pictures or not.
        return m_background.Paint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    case WM_DESTROY:
        SetWindowHintSource(this, nullptr);
        break;
    case WM_NOTIFY:
        if (AnswerToolTipRequest(reinterpret_cast<NMHDR*>(lParam), m_tipText,
                                 [this](int id, HWND control) { return GetToolTipText(id, control); }))
            return 0;
        break;
    case WM_MENUCHAR:
        if (CMenu* menu = reinterpret_cast<CMenu*>(lParam); IsMenuEx(menu))
            return HandleMenuChar(LOWORD(wParam), HIWORD(wParam), menu);
        break;
    default:
        break;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

HBRUSH CMyPropertyPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    if (HBRUSH own = m_ctlColours.OnCtlColor(pDC, pWnd, nCtlColor))
        return own;
    return brush;
}

void SetPageCaptionFmt(CMyPropertyPage* page, const char* format, ...)
{
    if (!page)
        return;
    va_list args;
    va_start(args, format);
    const CString text = FormatV(format, args);
    va_end(args);
    CMyPropertySheet* sheet = page->m_pSheet;
    if (page->GetSafeHwnd() && sheet) {
        if (sheet->IsWizard())
            SetSheetCaptionFmt(sheet, "%s", text.GetString());
        else
            sheet->SetTabText(sheet->GetPageIndex(page), text);
        return;
    }
    static std::vector<CString> keep; // the page header points at the text
    keep.push_back(text);
    page->m_psp.pszTitle = keep.back().GetString();
    page->m_psp.dwFlags |= PSP_USETITLE;
    if (sheet)
        sheet->SetTabText(sheet->GetPageIndex(page), text);
}

// ---- CWizardBranchPage ---------------------------------------------------------------

CWizardBranchPage::CWizardBranchPage(UINT templateId, UINT captionId) : CMyPropertyPage(templateId, captionId)
{
    m_bAlwaysNext = TRUE;
}

void CWizardBranchPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (GetDlgItem(IDC_WIZARD_CHOICE))
        DDX_Control(pDX, IDC_WIZARD_CHOICE, m_choiceButton);
    DDX_Radio(pDX, IDC_WIZARD_CHOICE, m_nChoice);
}

BOOL CWizardBranchPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    CWnd* focus = GetDlgItem(IDC_WIZARD_CHOICE);
    for (int i = 0; focus && i < m_nChoice; ++i) {
        CWnd* next = focus->GetWindow(GW_HWNDNEXT);
        if (!next)
            break;
        focus = next;
    }
    if (focus)
        focus->SetFocus();
    return FALSE;
}

LRESULT CWizardBranchPage::OnWizardNext()
{
    if (!ValidateAndSkipNextCheck())
        return -1;
    OnBranchChosen(m_nChoice);
    if (m_pSheet) {
        m_pSheet->m_pBranchPage = this;
        m_pSheet->m_nBranchChoice = m_nChoice;
        // A choice without a branch list pushes nothing: the wizard goes on below.
        if (m_nChoice >= 0 && m_nChoice < static_cast<int>(m_branches.size()))
            m_pSheet->PushWizardPath(m_branches[static_cast<size_t>(m_nChoice)]);
    }
    return CMyPropertyPage::OnWizardNext();
}

void CWizardBranchPage::OnBranchChosen(int) {}

void CWizardBranchPage::SetBranch(int choice, const CWizardPageList& list)
{
    if (choice < 0)
        return;
    if (static_cast<size_t>(choice) >= m_branches.size())
        m_branches.resize(static_cast<size_t>(choice) + 1);
    m_branches[static_cast<size_t>(choice)] = list;
}
