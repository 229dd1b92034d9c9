/*
 * Keeps one text in two forms, with CR LF for the edit and LF for storage, and lets the user edit
 * it. Each setter fills one form and derives the other, and the saving exchange derives the stored
 * form again from what was typed. Lines are joined into the edit form and cut from it.
 */
#include "controls/large_text_dlg.h"

#include "core/desktop/machine_checks.h"
#include "core/text/lines.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"

IMPLEMENT_DYNAMIC(CTextEditDlg, CMyDialog)

CTextEditDlg::CTextEditDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent) { m_nHelpId = 0; }

void CTextEditDlg::SetEditText(const char* text)
{
    m_strEditText = text ? text : "";
    CrLfToLf(m_strText, m_strEditText);
}

void CTextEditDlg::SetText(const char* text)
{
    m_strText = text ? text : "";
    LfToCrLf(m_strEditText, m_strText);
}

void CTextEditDlg::SetLines(const CStringArray& lines)
{
    CString joined;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        // The separator goes only between lines: "a" and "b" become "a\r\nb", with no line end
        // after the last.
        if (i > 0)
            joined += "\r\n";
        joined += lines[i];
    }
    SetEditText(joined);
}

void CTextEditDlg::GetLines(CStringArray& lines) const
{
    lines.RemoveAll();
    // Without this test the loop would return one empty line for an empty text.
    if (m_strEditText.IsEmpty())
        return;
    int from = 0;
    for (;;) {
        const int at = m_strEditText.Find("\r\n", from);
        if (at < 0) {
            // The rest after the last CR LF is a line too, even when empty: "a\r\n" gives "a" and
            // "".
            lines.Add(m_strEditText.Mid(from));
            return;
        }
        lines.Add(m_strEditText.Mid(from, at - from));
        from = at + 2;
    }
}

BOOL CTextEditDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    m_anchors.AddAnchor(IDC_TEXT_EDIT, 10);
    m_anchors.AddAnchor(IDOK, 15);
    m_anchors.AddAnchor(IDCANCEL, 15);
    m_anchors.AddAnchor(IDC_NOTE1, 12);
    if (m_pFont)
        m_edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont), TRUE);
    if (m_bReadOnly)
        m_edit.SetReadOnly(TRUE);
    // The limit holds for typing and pasting; text that the data exchange has already put in the
    // edit is not cut.
    m_edit.SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(GetMaxEditTextLength()));
    m_edit.SetFocus();
    m_edit.SetSel(-1, -1);
    m_edit.ScrollCaret();
    return FALSE; // the focus is set
}

void CTextEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXT_EDIT, m_edit);
    DDX_Text(pDX, IDC_TEXT_EDIT, m_strEditText);
    if (pDX->m_bSaveAndValidate)
        CrLfToLf(m_strText, m_strEditText);
}

void SetDWordArray(CDWordArray& array, std::initializer_list<DWORD> values)
{
    array.RemoveAll();
    for (DWORD value : values) {
        if (value == 0)
            break;
        array.Add(value);
    }
}

void SetDWordArrayFrom(CDWordArray& array, const DWORD* values, int count)
{
    array.RemoveAll();
    // A null pointer or a count of 0 leaves the array empty. Zeros are stored here, whereas
    // SetDWordArray ends at one.
    for (int i = 0; values && i < count; ++i)
        array.Add(values[i]);
}
