// A picture file name edit with a linked preview: the edit holds a file name (relative
// names are looked for in the picture folders) and the preview window shows that file
// with the fade, colour and transparency given to the edit. The dialog that holds the
// edit tells it when the name or one of those values changed; the preview is redrawn
// only when something it shows changed, or when asked to.
#pragma once

#include "pictures/picture_preview_wnd.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CPictureFileEdit {
public:
    CPictureFileEdit() = default;
    CPictureFileEdit(const CPictureFileEdit&) = delete;
    CPictureFileEdit& operator=(const CPictureFileEdit&) = delete;

    // The edit is the control editId of the dialog.
    void Attach(CWnd* dialog, int editId);
    void LinkPreview(CPicturePreviewWnd* preview) { m_pPreview = preview; }
    CPicturePreviewWnd* GetPreview() const { return m_pPreview; }

    // A fraction from 0 (none) to 5.
    void SetFade(double fade) { m_fade = fade < 0 ? 0 : (fade > 5 ? 5 : fade); }
    void SetColour(COLORREF colour) { m_colour = colour; }
    void SetTransparent(BOOL transparent) { m_bTransparent = transparent ? TRUE : FALSE; }
    double GetFade() const { return m_fade; }
    COLORREF GetColour() const { return m_colour; }
    BOOL GetTransparent() const { return m_bTransparent; }

    // The name in the edit, trimmed, and that name found in the picture folders.
    CString GetName() const;
    CString GetResolvedName() const;

    // Draws the file into the preview when forced or when the name, fade, colour or
    // transparency differ from the last drawing. A name that gives no picture clears the
    // preview. TRUE when a picture is shown.
    BOOL UpdatePreview(BOOL force);

private:
    CWnd* m_pDialog = nullptr;
    int m_nEditId = 0;
    CPicturePreviewWnd* m_pPreview = nullptr;
    double m_fade = 0;
    COLORREF m_colour = kNoRecolour;
    BOOL m_bTransparent = FALSE;
    // What the preview shows now.
    BOOL m_bDrawn = FALSE;
    BOOL m_bShown = FALSE;
    CString m_strDrawnName;
    double m_drawnFade = 0;
    COLORREF m_drawnColour = kNoRecolour;
    BOOL m_bDrawnTransparent = FALSE;
};
