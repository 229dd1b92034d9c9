/*
 * Builds and runs a message box whose buttons are created at run time and whose size follows its
 * text. The constructor picks the template, texts and icon; OnInitDialog then places the buttons,
 * searches for a width and moves the controls. Most buttons go through OnAnswer, which reads the
 * check box before End closes the dialog, while Escape goes through OnCancel and the row's escape
 * id. RunMyMessageBox wraps this and hands the check box state back to its caller.
 */
#include "ui/messages/message_box_dlg.h"

#include "core/process/shared_objects.h"
#include "core/text/lines.h"
#include "platform/controls/static_text.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/msgbox.h"
#include "platform/resources/resources.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/winapp.h"
#include "platform/windows/wnd.h"
#include "ui/messages/message_functions.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMyMessageBoxDlg, CMyDialog)

namespace {
// Stays null until SetPrintInfoHandler is called; OnPrintInfo then does nothing.
void (*g_printInfo)(CWnd*, const char*, const char*) = nullptr;

// The system icons of the four icon kinds (hand, question, exclamation, information).
constexpr UINT IDI_HAND_ICON = 32513, IDI_QUESTION_ICON = 32514, IDI_EXCLAMATION_ICON = 32515,
               IDI_ASTERISK_ICON = 32516;

// The answers that simply close the box. IDOK and IDCANCEL are left out because OnOK and OnCancel
// deal with them, and IDPRINTINFO because it must not close the box.
const int kAnswerIds[] = {IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDABORTALL, IDIGNOREALL,
                          IDNOTOALL, IDOKTOALL, IDRETRYALL, IDYESTOALL};

// Controls that follow a wider or taller text: 1 move right, 2 grow right, 4 move down,
// 8 grow down.
struct MoveEntry {
    int id;
    int flags;
};
const MoveEntry kMoves[] = {
    {IDC_MSGBOX_TEXT, 2 | 8}, {IDCANCEL, 1 | 4},   {IDOK, 1 | 4},       {IDOKTOALL, 1 | 4}, {IDYES, 1 | 4},
    {IDYESTOALL, 1 | 4},      {IDNO, 1 | 4},       {IDNOTOALL, 1 | 4},  {IDRETRY, 1 | 4},   {IDRETRYALL, 1 | 4},
    {IDABORT, 1 | 4},         {IDABORTALL, 1 | 4}, {IDIGNORE, 1 | 4},   {IDIGNOREALL, 1 | 4},
    {IDPRINTINFO, 1 | 4},     {IDC_MSGBOX_LINE, 2 | 4}, {IDC_MSGBOX_ASK_AGAIN, 4},
};

// Converts from screen to the parent's client coordinates, which MoveWindow and the creation of
// child controls expect.
CRect ChildRect(CWnd* parent, CWnd* child)
{
    CRect r;
    child->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

CRect WorkArea()
{
    RECT r = {0, 0, 0, 0};
    // If the work area cannot be read, the full primary screen stands in, so the width limit does
    // not become 0.
    if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0))
        r = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return CRect(r);
}
} // namespace

void SetPrintInfoHandler(void (*handler)(CWnd*, const char*, const char*)) { g_printInfo = handler; }

CMyMessageBoxDlg::CMyMessageBoxDlg(CWnd* owner, const char* text, const char* caption, UINT style, UINT extended,
                                   int askAgain)
    : CMyDialog(askAgain >= 0 ? IDD_MESSAGE_BOX_ASK : IDD_MESSAGE_BOX, owner), m_nAskAgain(askAgain),
      m_nStyle(style), m_nExtended(extended), m_strText(VlMessageBoxText(text))
{
    // The text and caption as the screen shows them: a placeholder that reached the box
    // unexpanded still reads as its word.
    if (caption && *caption)
        m_strBoxCaption = VlMessageBoxText(caption);
    else if (const char* name = AfxGetAppName())
        m_strBoxCaption = name;
    UINT icon = IDI_ASTERISK_ICON;
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: icon = IDI_HAND_ICON; break;
    case MB_ICONQUESTION: icon = IDI_QUESTION_ICON; break;
    case MB_ICONEXCLAMATION: icon = IDI_EXCLAMATION_ICON; break;
    default: break;
    }
    // Styles without one of the three tested icons keep the information icon chosen above.
    m_staticIcon.SetSystem(IDC_MSGBOX_ICON, nullptr, icon);
    m_nHelpId = 0;
    m_bHelpHandled = TRUE;
    for (int id : kAnswerIds)
        MapCommand(static_cast<UINT>(id), [this, id] { OnAnswer(id); });
    MapCommand(IDPRINTINFO, [this] { OnPrintInfo(); });
}

void CMyMessageBoxDlg::End(int id)
{
    m_nAnswer = id;
    EndDialog(id);
}

void CMyMessageBoxDlg::OnAnswer(int id)
{
    // Brings the check box into m_nAskAgain while the controls still exist; a failed exchange
    // leaves the box open.
    if (!UpdateData(TRUE))
        return;
    End(id);
}

void CMyMessageBoxDlg::OnOK() { OnAnswer(IDOK); }

void CMyMessageBoxDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MSGBOX_TEXT, m_textCtrl);
    // The check box exists in just one of the two templates, so it is exchanged only when a state
    // was passed in.
    if (m_nAskAgain >= 0) {
        // The member keeps the inverse of the box: 1 while the user still wants to be asked.
        int ticked = m_nAskAgain ? 0 : 1;
        DDX_Check(pDX, IDC_MSGBOX_ASK_AGAIN, ticked);
        if (pDX->m_bSaveAndValidate)
            m_nAskAgain = ticked ? 0 : 1;
    }
}

BOOL CMyMessageBoxDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    SetWindowText(m_strBoxCaption);

    // Copied out of the shared buffer, since a later call for another box would overwrite it.
    const MessageBoxRow row = *GetMessageBoxButtons(m_nStyle, m_nExtended);
    const int n = CountMessageBoxButtons(row);
    int defaultIndex = GetMessageBoxDefaultIndex(m_nStyle, m_nExtended);
    if (defaultIndex < 0 || defaultIndex >= n)
        defaultIndex = 0;
    m_nDefaultId = row.buttons[defaultIndex];
    LoadMessageBoxCaptions();

    CWnd* templateCancel = GetDlgItem(IDC_MSGBOX_TEMPLATE_CANCEL);
    CWnd* templateOk = GetDlgItem(IDC_MSGBOX_TEMPLATE_OK);
    // The two template buttons supply size, spacing and the right edge of the row. With one at 100
    // to 175 and the other at 181 to 256, the width is 75 and the gap 256 - 175 - 75 = 6. Three
    // buttons then need 3 * 75 + 2 * 6 = 237, so the first starts at 256 - 237 = 19.
    CRect cancelRect = templateCancel ? ChildRect(this, templateCancel) : CRect(0, 0, 75, 23);
    CRect okRect = templateOk ? ChildRect(this, templateOk) : cancelRect;
    const int w = cancelRect.Width();
    const int h = cancelRect.Height();
    const int gap = okRect.right - cancelRect.right - w;
    const int total = n * w + (n - 1) * gap;
    int x = okRect.right - total;
    const int top = cancelRect.top;
    // The template buttons have served as rulers and must go before the real buttons take their
    // place.
    if (templateCancel)
        templateCancel->DestroyWindow();
    if (templateOk)
        templateOk->DestroyWindow();

    CFont* font = g_fontGui.GetSafeHandle() ? &g_fontGui : GetFont();
    // Each new button is placed behind the previous one in the window order, starting at the text.
    // Tab therefore visits the buttons from left to right.
    CWnd* previous = GetDlgItem(IDC_MSGBOX_TEXT);
    for (int i = 0; i < n; ++i) {
        const int id = row.buttons[i];
        DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_CENTER | BS_VCENTER |
                      (id == m_nDefaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button = VlCreateControlWindow(0, "BUTTON", ButtonCaption(id), style, CRect(x, top, x + w, top + h),
                                            this, static_cast<UINT>(id));
        if (button) {
            CWnd* wnd = CWnd::FromHandle(button);
            if (previous)
                wnd->SetWindowPos(previous, 0, 0, 0, 0,
                                  SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
            if (font)
                wnd->SetFont(font);
            previous = wnd;
        }
        x += w + gap;
    }

    m_nEscapeId = row.escapeId;
    // Tells the dialog manager which button Enter presses while the focus is on a control that is
    // no push button.
    SendMessage(DM_SETDEFID, static_cast<WPARAM>(m_nDefaultId));
    if (CWnd* def = GetDlgItem(m_nDefaultId))
        def->SetFocus();

    if (font)
        m_textCtrl.SetFont(font);
    m_textCtrl.SetWindowText(m_strText);
    if (m_nAskAgain >= 0) {
        UINT captionId = 2011;
        // The caption depends on what is being switched off: 2012 when there is a choice of
        // buttons or another extended flag, 2010 for an error with OK alone, and 2011 for the
        // rest. A warning has the error's icon, so its mark has to be tested as well.
        if ((m_nExtended & ~MBX_WARNING) != 0 || (m_nStyle & MB_TYPEMASK) != MB_OK)
            captionId = 2012;
        else if (!(m_nExtended & MBX_WARNING) &&
                 ((m_nStyle & MB_ICONMASK) == MB_ICONHAND || (m_nStyle & MB_ICONMASK) == MB_ICONEXCLAMATION))
            captionId = 2010;
        if (CWnd* box = GetDlgItem(IDC_MSGBOX_ASK_AGAIN))
            box->SetWindowText(LoadExpandedString(captionId));
    }

    // Width search: widen in steps of a tenth of 9/10 of the work area until the text is at
    // least three times as wide as it is high.
    CRect client;
    m_textCtrl.GetClientRect(&client);
    // The search starts no narrower than the button row, which must fit in any case.
    int W = std::max(total, static_cast<int>(client.Width()));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* textFont = m_textCtrl.GetFont();
    CFont* oldFont = textFont ? dc.SelectObject(textFont) : nullptr;
    const int wmax = WorkArea().Width() * 9 / 10;
    // DT_CALCRECT draws nothing and returns the height the text needs when wrapped at this width.
    // DT_NOPREFIX keeps "&" as an ordinary character.
    auto measure = [&](int width) {
        CRect r(0, 0, width, 0);
        dc.DrawText(m_strText, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return r.Height();
    };
    while (W < wmax) {
        // With a work area 1920 wide, wmax is 1728 and the step 172. A text 150 high at width 300
        // has a ratio of 2, so the search goes on to 472; if it is 90 high there, the ratio is
        // above 5 and the search stops.
        int height = measure(W);
        if (height <= 0 || static_cast<double>(W) / height > 3.0)
            break;
        W += std::max(1, wmax / 10);
    }
    // The last step may overshoot the limit, so the width is capped first. The second line then
    // keeps the control from becoming narrower than the template made it.
    W = std::min(W, wmax);
    W = std::max(W, static_cast<int>(client.Width()));
    // The control breaks its lines by its own rules (after a "/" in a long path too), so its
    // own measure decides when it needs more lines than the plain word-break count.
    const int H = std::max(measure(W), VlStaticTextHeight(m_textCtrl.GetSafeHwnd(), W));
    // The control's font is taken out of the device context before the context is destroyed.
    if (oldFont)
        dc.SelectObject(oldFont);

    if (H > 0 && (client.Height() < H || client.Width() < W)) {
        // Neither difference can be negative, so the box grows from its template size but does not
        // shrink.
        const int dx = std::max(W, static_cast<int>(client.Width())) - client.Width();
        const int dy = std::max(H, static_cast<int>(client.Height())) - client.Height();
        for (const MoveEntry& move : kMoves) {
            CWnd* control = GetDlgItem(move.id);
            // kMoves lists the buttons of all rows, and those this box does not have are skipped.
            if (!control)
                continue;
            CRect r = ChildRect(this, control);
            if (move.flags & 1)
                r.OffsetRect(dx, 0);
            else if (move.flags & 2)
                r.right += dx;
            if (move.flags & 4)
                r.OffsetRect(0, dy);
            else if (move.flags & 8)
                r.bottom += dy;
            control->MoveWindow(r, FALSE);
        }
        CRect window;
        GetWindowRect(&window);
        // The window grows by the same amounts as its contents, which keeps the margins of the
        // template.
        SetWindowPos(nullptr, 0, 0, window.Width() + dx, window.Height() + dy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Centering has to follow the resize, or the box would be centered by its old size.
    CenterWindow();
    BringWindowToTop();
    // The focus was already set to the default button; TRUE would let the dialog manager move it
    // to the first control.
    return FALSE;
}

void CMyMessageBoxDlg::OnCancel()
{
    // A row without an escape answer cannot be closed without a button.
    if (m_nEscapeId != 0)
        End(m_nEscapeId);
}

void CMyMessageBoxDlg::OnPrintInfo()
{
    if (!g_printInfo)
        return;
    CString text;
    // The handler expects "\r\n" line ends, so a converted copy is passed and m_strText stays as
    // it is.
    LfToCrLf(text, m_strText);
    g_printInfo(this, GetCaption(), text);
}

int RunMyMessageBox(CWnd* owner, const char* text, const char* caption, UINT style, UINT extended, int* askAgain)
{
    // A null pointer becomes -1, which selects the template without the check box.
    CMyMessageBoxDlg box(owner, text, caption, style, extended, askAgain ? *askAgain : -1);
    int result = static_cast<int>(box.DoModal());
    if (askAgain)
        *askAgain = box.m_nAskAgain;
    return result;
}
