// The small preview of a picture shown in place of a placeholder control of a dialog: a
// child window over the control's rectangle that owns its picture, fits it into its
// client area keeping its proportions, centres it, and keeps its palette realised.
#pragma once

#include "pictures/palette_hook.h"
#include "pictures/picture_object.h"
#include "ui/windows/my_wnd.h"

class CPicturePreviewWnd : public CMyWnd {
public:
    CPicturePreviewWnd();
    ~CPicturePreviewWnd() override;

    BOOL CreateOverControl(CWnd* dialog, int controlId, const char* windowName, int maxWidth = 0, int maxHeight = 0);
    // Creates the window as a child of parent at rect (in parent's client coordinates).
    BOOL CreateAt(CWnd* parent, const RECT& rect, const char* windowName);
    BOOL DrawPictureFile(const char* name, int resolutionX, int resolutionY, double scale, int bits, int colourWanted,
                         int page, COLORREF recolour, double fade, BOOL eraseFirst, int mask);
    void ShowPicture(BOOL show);
    void ClearPicture();
    BOOL UpdateLayout();

    void OnPaint() override;

    CPictureObject m_picture;
    CWnd* m_control = nullptr;
    CSize m_fittedSize{0, 0};
    CPaletteHook m_paletteHook;
    BOOL m_showFlag = TRUE;
    int m_showCommand = 0;
    COLORREF m_inkColour = 0xFF000000;
    COLORREF m_backgroundColour = 0xFF000000;
    HBITMAP m_overrideBitmap = nullptr;
    int m_maxWidth = 0, m_maxHeight = 0;

    // Where the last paint put the picture (client coordinates); empty when none was drawn.
    CRect m_lastDrawn;
};
