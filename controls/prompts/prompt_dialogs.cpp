/*
 * Hosts a list of prompts in a modal dialog or in the pages of a property sheet. A user's change
 * travels from WindowProc into NoteChange, which flags the prompt and posts WM_PROMPT_CHANGED;
 * when that message arrives, DeliverChanges calls OnPromptChanged on the host. Before it shows
 * itself, the sheet runs a CPromptDlg in measuring mode, which lays out the page lists one after
 * another so that the pages can share the largest size.
 */
#include "controls/prompts/prompt_dialogs.h"

#include "core/process/services.h"
#include "platform/drawing/dc.h"
#include "platform/windows/messages.h"
#include "ui/commands/command_object.h"

namespace {

// The commands of popup menus that prompt dialogs track themselves: enabled unless a
// registered handler set says otherwise, and running one changes nothing here.
class CPromptMenuCommand : public CCommandObject {
public:
    CPromptMenuCommand(CCmdTarget* owner, UINT id) : CCommandObject(owner, id) { }
    void Execute() override { }
};

void MapPromptCommands(CCmdTarget* target)
{
    target->MapCommandRange(ID_PROMPT_COMMAND_FIRST, ID_PROMPT_COMMAND_LAST, [target](UINT id) {
        CPromptMenuCommand command(target, id);
        RunCommand(command);
    });
    target->MapUpdateCommandUIRange(ID_PROMPT_COMMAND_FIRST, ID_PROMPT_COMMAND_LAST, [target](CCmdUI* ui) {
        CPromptMenuCommand command(target, ui->m_nID);
        UpdateCommandUI(command, ui);
    });
}

// A change of a prompt by the user: noted once, delivered after the message that caused it.
void NoteChange(CWnd* host, CPromptList& list, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int index = list.FindNotifyingPrompt(message, wParam, lParam);
    if (index < 0)
        return;
    CPromptControl* prompt = list.GetPrompt(index);
    if (prompt->m_nChangePending)
        return;
    // The flag goes up before OnChangeNotification, so a further notification this call sets off
    // for the same prompt is dropped. Two prompts changed in a row post two messages: the first
    // delivers both changes, the second finds no flag set.
    prompt->m_nChangePending = 1;
    prompt->OnChangeNotification(message, wParam, lParam);
    host->PostMessage(WM_PROMPT_CHANGED, 0, 0);
}

template <class Host> void DeliverChanges(Host* host, CPromptList& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CPromptControl* prompt = list.GetPrompt(i);
        if (prompt->m_nChangePending) {
            // Cleared before the callback, so a change noted during OnPromptChanged is flagged
            // again and gets a message of its own.
            prompt->m_nChangePending = 0;
            host->OnPromptChanged(i);
        }
    }
}

// What a dialog and a page hosting questions both do with a message before their base
// class: deliver the changes noted (TRUE: the message is done), let the questions' windows
// go with the host (the answers stay in the list), and note a question's change.
template <class Host>
BOOL PreHandlePromptMessage(Host* host, CPromptList& list, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PROMPT_CHANGED) {
        DeliverChanges(host, list);
        return TRUE;
    }
    // WM_DESTROY reaches the host while its child windows still exist, so the list can take them
    // down itself. The base class still gets the message.
    if (message == WM_DESTROY)
        list.DestroyWindows();
    NoteChange(host, list, message, wParam, lParam);
    return FALSE;
}

} // namespace

// ================================================================ dialog

CPromptDlg::CPromptDlg(CWnd* parent) : CMyDialog(IDD_PROMPT_PALETTE, parent)
{
    m_prompts.SetParent(this);
    MapPromptCommands(this);
}

BOOL CPromptDlg::OnInitDialog()
{
    m_prompts.SetHintManager(&m_hints);
    // Measuring mode: a page list builds its windows in this dialog, is laid out, and drops the
    // windows before the next list starts, since the lists number their windows from the same
    // first id. The totals survive DestroyWindows, and CPromptSheet::DoModal reads them; it does
    // not look at the result passed to EndDialog.
    if (m_pMeasuringSheet) {
        for (int i = 0; i < m_pMeasuringSheet->GetPromptPageCount(); ++i) {
            CPromptList& list = m_pMeasuringSheet->GetPromptPage(i)->m_prompts;
            if (list.GetCount() == 0)
                continue;
            list.SetHintManager(&m_hints);
            if (list.CreateWindows())
                list.Layout();
            list.DestroyWindows();
        }
        EndDialog(IDPROMPTFAILED);
        return FALSE;
    }
    // On failure the list has already ended the dialog. The windows have to exist before the base
    // class initialises, which is where MFC does the first data exchange.
    if (!m_prompts.CreateWindows())
        return FALSE;
    CMyDialog::OnInitDialog();
    m_prompts.Layout();
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The frame is the window size less the client size: a window 206 wide with a client of 200
    // and a list 300 wide becomes 306 wide. The move to 0, 0 does not last, as CenterWindow
    // follows.
    const int width = window.Width() - client.Width() + m_prompts.m_nTotalWidth;
    const int height = window.Height() - client.Height() + m_prompts.m_nTotalHeight;
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    CenterWindow();
    Invalidate();
    m_nInitialised = 1;
    // FALSE tells Windows that the focus is already set: Layout gave it to the first prompt that
    // is not disabled.
    return FALSE;
}

void CPromptDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!m_pMeasuringSheet)
        m_prompts.Exchange(pDX);
}

LRESULT CPromptDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (PreHandlePromptMessage(this, m_prompts, message, wParam, lParam))
        return 0;
    return CMyDialog::WindowProc(message, wParam, lParam);
}

void CPromptDlg::UpdateControlsUI()
{
    CMyDialog::UpdateControlsUI();
    m_prompts.UpdateRecordSelectors();
}

void CPromptDlg::OnPaint()
{
    CPaintDC dc(this);
    m_prompts.Paint(&dc);
}

void CPromptDlg::OnPromptChanged(int)
{
}

// ================================================================ page

CPromptPage::CPromptPage(UINT templateId, UINT captionId) : CMyPropertyPage(templateId, captionId)
{
    m_prompts.SetParent(this);
    MapPromptCommands(this);
}

BOOL CPromptPage::OnInitDialog()
{
    m_prompts.SetHintManager(&m_hints);
    m_prompts.CreateWindows();
    CMyPropertyPage::OnInitDialog();
    m_prompts.Layout();
    m_nInitialised = 1;
    return FALSE;
}

void CPromptPage::DoDataExchange(CDataExchange* pDX)
{
    m_prompts.Exchange(pDX);
}

LRESULT CPromptPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (PreHandlePromptMessage(this, m_prompts, message, wParam, lParam))
        return 0;
    return CMyPropertyPage::WindowProc(message, wParam, lParam);
}

void CPromptPage::UpdateControlsUI()
{
    CMyPropertyPage::UpdateControlsUI();
    m_prompts.UpdateRecordSelectors();
}

void CPromptPage::OnPaint()
{
    CPaintDC dc(this);
    m_prompts.Paint(&dc);
}

void CPromptPage::OnPromptChanged(int)
{
}

// ================================================================ sheet

CPromptSheet::CPromptSheet(const char* caption, CWnd* parent, UINT firstPage)
    : CMyPropertySheet(caption, parent, firstPage)
{
}

CPromptSheet::~CPromptSheet()
{
    // The sheet owns its pages, so an override of CreatePage has to return an object made with
    // new.
    for (auto it = m_promptPages.rbegin(); it != m_promptPages.rend(); ++it)
        delete *it;
}

CPromptPage* CPromptSheet::CreatePage(UINT templateId, UINT captionId)
{
    return new CPromptPage(templateId, captionId);
}

CPromptPage* CPromptSheet::AddPromptPage()
{
    if (m_nPages >= kMaxPromptPages) {
        vl::services::ErrorBox(nullptr, 0, "No more than %d pages of questions can be shown together.",
                               kMaxPromptPages);
        return nullptr;
    }
    // Pages 0 to 9 take templates 469 to 478. m_nPages and the vector grow together; GetPromptPage
    // checks the first and indexes the second.
    CPromptPage* page = CreatePage(IDD_PROMPT_PAGE_FIRST + static_cast<UINT>(m_nPages), 0);
    if (!page)
        return nullptr;
    m_promptPages.push_back(page);
    CMyPropertySheet::AddPage(page);
    ++m_nPages;
    return page;
}

CPromptPage* CPromptSheet::GetPromptPage(int index) const
{
    if (index < 0 || index >= m_nPages)
        return nullptr;
    return m_promptPages[static_cast<std::size_t>(index)];
}

INT_PTR CPromptSheet::DoModal()
{
    CWnd* parent = m_pParentWnd && m_pParentWnd->GetSafeHwnd() ? m_pParentWnd : nullptr;
    // A parent that was already disabled stays so after the measuring.
    const bool disabled = parent && parent->IsWindowEnabled();
    if (disabled)
        parent->EnableWindow(FALSE);
    {
        CPromptDlg measure(nullptr);
        measure.m_pMeasuringSheet = this;
        for (CPromptPage* page : m_promptPages)
            page->m_prompts.SetParent(&measure);
        measure.DoModal();
        CSize largest(0, 0);
        // The lists get their page back before measure goes out of scope, or they would point at a
        // destroyed dialog. Width and height are maximised separately: pages of 300 by 120 and 240
        // by 200 give 300 by 200.
        for (CPromptPage* page : m_promptPages) {
            largest.cx = std::max<LONG>(largest.cx, page->m_prompts.m_nTotalWidth);
            largest.cy = std::max<LONG>(largest.cy, page->m_prompts.m_nTotalHeight);
            page->m_prompts.SetParent(page);
        }
        m_sizePages = largest;
        m_bEnlargePages = TRUE;
    }
    if (disabled) {
        parent->EnableWindow(TRUE);
        parent->SetActiveWindow();
    }
    return CMyPropertySheet::DoModal();
}

BOOL CPromptSheet::OnInitDialog()
{
    // The base class runs first because the tabs have to exist before they get a font and titles.
    const BOOL result = CMyPropertySheet::OnInitDialog();
    if (CWnd* tabs = GetTabControl())
        tabs->SetFont(VlGetDialogFont(), TRUE);
    for (int i = 0; i < m_nPages; ++i)
        SetTabText(i, m_promptPages[static_cast<std::size_t>(i)]->m_strTitle);
    return result;
}
