/*
 * Resolves the name typed in a dialog's edit and draws that file into the linked preview,
 * remembering what was last drawn so that unchanged requests cost no drawing.
 */
#include "pictures/picture_file_edit.h"

#include "core/files/paths.h"

void CPictureFileEdit::Attach(CWnd* dialog, int editId)
{
    m_pDialog = dialog;
    m_nEditId = editId;
}

CString CPictureFileEdit::GetName() const
{
    CString name;
    if (CWnd* edit = m_pDialog ? m_pDialog->GetDlgItem(m_nEditId) : nullptr)
        edit->GetWindowText(name);
    name.Trim();
    return name;
}

CString CPictureFileEdit::GetResolvedName() const
{
    const CString name = GetName();
    if (name.IsEmpty())
        return name;
    return ResolvePathInSearchList(name, GetPictureSearchFolders());
}

BOOL CPictureFileEdit::UpdatePreview(BOOL force)
{
    if (!m_pPreview || !m_pPreview->GetSafeHwnd())
        return FALSE;
    const CString name = GetResolvedName();
    // The resolved name is compared, so a changed search folder can also cause a redraw. An
    // unchanged failure returns FALSE again without another try at the file.
    if (!force && m_bDrawn && name == m_strDrawnName && m_fade == m_drawnFade && m_colour == m_drawnColour &&
        m_bTransparent == m_bDrawnTransparent)
        return m_bShown;
    // Recorded before drawing, so that a failed attempt is remembered too.
    m_bDrawn = TRUE;
    m_strDrawnName = name;
    m_drawnFade = m_fade;
    m_drawnColour = m_colour;
    m_bDrawnTransparent = m_bTransparent;
    m_bShown = !name.IsEmpty() &&
        m_pPreview->DrawPictureFile(name, 100, 100, 1.0, 0, 1, 0, m_colour, m_fade, TRUE, m_bTransparent ? 1 : 0);
    if (!m_bShown)
        m_pPreview->ClearPicture();
    return m_bShown;
}
