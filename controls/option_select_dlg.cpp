/*
 * Offers options as a radio group, where one is chosen, or as check boxes, where any number may
 * be. Both dialogs prepare their controls before calling the base initialisation, because its data
 * exchange then sets the buttons from m_nSelected or m_nChosen. The radio dialog adapts the
 * buttons of its template, while the check box dialog creates all but the first from the texts
 * added beforehand. The same exchange brings the choice back on OK.
 */
#include "controls/option_select_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"

#include <algorithm>

// Copies the text, putting the two values in place of the first two "%s" and turning "%%" into
// "%". With "Half" as first value, "%s of 100%%" becomes "Half of 100%". A third "%s" and a lone
// "%" stay as they are, and a null value adds nothing. Inserted values are not scanned again, so a
// "%" inside them is kept.
CString FillOptionText(const char* text, const char* first, const char* second)
{
    CString result;
    int filled = 0;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            result += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's' && filled < 2) {
            const char* value = filled == 0 ? first : second;
            result += value ? value : "";
            ++filled;
            ++p;
        } else {
            result += *p;
        }
    }
    return result;
}

// ---------------------------------------------------------------- one of a group

COptionSelectDlg::COptionSelectDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
    m_nHelpId = 0;
    m_bHelpHandled = TRUE;
}

BOOL COptionSelectDlg::OnInitDialog()
{
    ModifyStyle(0, DS_NOIDLEMSG);
    int firstEnabled = -1;
    int selected = m_nSelected;
    int walked = 0;
    CWnd* first = GetDlgItem(IDC_FIRST_OPTION);
    for (CWnd* w = first; w && walked < kMaxOptions; w = w->GetWindow(GW_HWNDNEXT)) {
        // The options are the radio group the first one starts; the buttons after it are not.
        if (w != first && (w->GetStyle() & WS_GROUP))
            break;
        const int i = walked++;
        // Bit i of the mask disables option i, counted from 0 in window order.
        if (m_nDisabled & (1u << i)) {
            w->EnableWindow(FALSE);
            if (selected == i)
                selected = i + 1; // the choice passes on to the next option
        } else if (firstEnabled < 0) {
            firstEnabled = i;
        }
        CString text;
        w->GetWindowText(text);
        w->SetWindowText(FillOptionText(text, m_first[i], m_second[i]));
    }
    // The choice ran past the last option, so it goes back to the first enabled one. With three
    // options, mask 6 and option 1 selected, it passes to 2, then to 3, and ends at 0. If all are
    // disabled it becomes -1, no selection.
    if (selected == walked)
        selected = firstEnabled;
    // Stored before the base call, whose exchange checks the radio button from this member.
    m_nSelected = selected;
    CMyDialog::OnInitDialog();
    if (!m_strPrompt.IsEmpty())
        SetDlgItemText(IDC_PROMPT, m_strPrompt);
    CWnd* focus = GetDlgItem(IDC_FIRST_OPTION);
    for (int i = 0; focus && i < m_nSelected; ++i)
        focus = focus->GetWindow(GW_HWNDNEXT);
    if (focus)
        focus->SetFocus();
    return FALSE;
}

void COptionSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FIRST_OPTION, m_nSelected);
}

// ---------------------------------------------------------------- any of a list

CMultiOptionSelectDlg::CMultiOptionSelectDlg(UINT templateId, CWnd* parent)
    : CMyDialog(templateId, parent), m_strPrompt("Select the option(s) you require:")
{
    m_nHelpId = 0;
    m_bHelpHandled = TRUE;
}

BOOL CMultiOptionSelectDlg::AddOption(const char* text, DWORD bit)
{
    // Text and bit are added together or not at all, which keeps the two arrays in step.
    if (m_texts.GetSize() >= kMaxOptions)
        return FALSE;
    m_texts.Add(text);
    m_bits.Add(bit);
    return TRUE;
}

BOOL CMultiOptionSelectDlg::OnInitDialog()
{
    SetDlgItemText(IDC_PROMPT, m_strPrompt);
    CWnd* first = GetDlgItem(IDC_FIRST_OPTION);
    CWnd* second = GetDlgItem(IDC_SECOND_OPTION);
    // Both template boxes are needed: the first is kept as option 0, the second only supplies the
    // rectangle and the spacing for the others. Without them DoModal ends with 3.
    if (!first || !second) {
        EndDialog(3);
        return FALSE;
    }
    CRect firstRect, secondRect;
    first->GetWindowRect(&firstRect);
    second->GetWindowRect(&secondRect);
    // Window rectangles are in screen coordinates, while child windows are created and moved in
    // client coordinates.
    ScreenToClient(&firstRect);
    ScreenToClient(&secondRect);
    const int pitch = secondRect.bottom - firstRect.bottom;
    second->DestroyWindow();
    CFont* font = first->GetFont();

    const int count = std::min(static_cast<int>(m_texts.GetSize()), kMaxOptions);
    CWnd* lastEnabled = nullptr;
    CWnd* previous = first;
    for (int i = 0; i < count; ++i) {
        const DWORD bit = i < m_bits.GetSize() ? m_bits[i] : 0;
        const bool disabled = (m_nDisabled & bit) != 0;
        CWnd* box = nullptr;
        if (i == 0) {
            box = first;
            box->EnableWindow(!disabled);
            box->SetWindowText(m_texts[0]);
        } else {
            CRect rect = secondRect;
            // Option 1 takes the place of the destroyed second box. With a pitch of 20, option 3
            // lies 40 below it.
            rect.OffsetRect(0, (i - 1) * pitch);
            DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;
            if (disabled)
                style |= WS_DISABLED;
            if (!m_boxes[i].Create(m_texts[i], style, rect, this, IDC_FIRST_OPTION + i)) {
                EndDialog(3);
                return FALSE;
            }
            // Puts the box right behind the previous one in the window order, which is also the
            // tab order, so Tab walks down the options in sequence.
            m_boxes[i].SetWindowPos(previous, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
            // A window created at run time does not take over the dialog's font, so it is copied
            // from the first box.
            if (font)
                m_boxes[i].SetFont(font);
            box = &m_boxes[i];
        }
        if (!disabled)
            lastEnabled = box;
        previous = box;
    }

    // The buttons below the boxes move down, and the dialog grows with them.
    const int grow = std::max(0, count - 1) * pitch;
    // Five options with a pitch of 20 move the buttons down by 80 and add 80 to the height. One
    // option or none changes nothing.
    if (grow > 0) {
        for (int id : {IDOK, IDCANCEL, static_cast<int>(ID_HELP)}) {
            if (CWnd* button = GetDlgItem(id)) {
                CRect r;
                button->GetWindowRect(&r);
                ScreenToClient(&r);
                r.OffsetRect(0, grow);
                button->MoveWindow(&r);
            }
        }
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + grow, SWP_NOMOVE | SWP_NOZORDER);
    }

    // Called only now because its data exchange looks for a control for every option, and the
    // boxes have to exist by then.
    CMyDialog::OnInitDialog();
    if (lastEnabled) {
        lastEnabled->SetFocus();
        UpdateWindow();
        return FALSE;
    }
    return TRUE;
}

void CMultiOptionSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    const int count = std::min(static_cast<int>(m_texts.GetSize()), kMaxOptions);
    // All options share m_nChosen, each through its own bit. The count is limited just as in
    // OnInitDialog, so the exchange asks only for boxes that were created.
    for (int i = 0; i < count; ++i)
        DDX_FlagCheck(pDX, IDC_FIRST_OPTION + i, m_nChosen, i < m_bits.GetSize() ? m_bits[i] : 0);
}
