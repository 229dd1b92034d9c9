/*
 * Loads a picture into a child window and paints it fitted to the client area. DrawPictureFile
 * loads the file and, on success, calls UpdateLayout, which realises the palette, works out
 * m_fittedSize and decides whether the window shows. OnPaint only reads that state, so a resized
 * window or a picture changed directly needs UpdateLayout again. An m_overrideBitmap takes the
 * picture's place until the next DrawPictureFile.
 */
#include "pictures/picture_preview_wnd.h"

#include "controls/colour_chooser.h"
#include "core/desktop/shared_drawing.h"
#include "ui/windows/layout_utils.h"

CPicturePreviewWnd::CPicturePreviewWnd() = default;

CPicturePreviewWnd::~CPicturePreviewWnd()
{
    // Unhooked first, because the hook still holds the palette pointer it got from m_picture.
    m_paletteHook.HookWindow(nullptr);
    m_picture.Clear();
}

BOOL CPicturePreviewWnd::CreateOverControl(CWnd* dialog, int controlId, const char* windowName, int maxWidth,
                                           int maxHeight)
{
    if (!dialog)
        return FALSE;
    CWnd* control = dialog->GetDlgItem(controlId);
    if (!control)
        return FALSE;
    m_control = control;
    CRect rect = DeflateByDialogMargins(GetChildWindowRect(control));
    // The limits only shrink the rectangle from its top left corner, and 0 sets none: a width of
    // 300 with maxWidth 200 becomes 200, while 150 stays 150.
    if (maxWidth > 0 && maxWidth < rect.Width())
        rect.right = rect.left + maxWidth;
    if (maxHeight > 0 && maxHeight < rect.Height())
        rect.bottom = rect.top + maxHeight;
    return CreateAt(dialog, rect, windowName);
}

BOOL CPicturePreviewWnd::CreateAt(CWnd* parent, const RECT& rect, const char* windowName)
{
    // Disabled, so that clicks go to the dialog beneath; hidden until a picture is shown.
    return CreateEx(0, "VelloryPicturePreview", windowName ? windowName : "", WS_CHILD | WS_DISABLED, rect, parent,
                    0);
}

BOOL CPicturePreviewWnd::DrawPictureFile(const char* name, int resolutionX, int resolutionY, double scale, int bits,
                                         int colourWanted, int page, COLORREF recolour, double fade, BOOL eraseFirst,
                                         int mask)
{
    // Dropped even if the load then fails; the handle is not deleted here, so it stays the
    // caller's to free.
    m_overrideBitmap = nullptr;
    if (eraseFirst && m_hWnd)
        Invalidate(TRUE);
    // A JPEG needs no more pixels than the preview shows.
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        m_picture.SetDecodeSizeHint(client.Width(), client.Height());
    }
    if (!m_picture.Load(name, resolutionX, resolutionY, scale, bits, colourWanted, page, recolour, fade, mask))
        return FALSE;
    if (m_hWnd)
        Invalidate(TRUE);
    UpdateLayout();
    return TRUE;
}

void CPicturePreviewWnd::ShowPicture(BOOL show)
{
    // Remembered even without a window. Until a layout has succeeded m_showCommand is 0, which
    // equals SW_HIDE, so asking to show keeps the window hidden.
    m_showFlag = show;
    if (m_hWnd)
        ShowWindow(show ? m_showCommand : SW_HIDE);
}

void CPicturePreviewWnd::ClearPicture()
{
    // m_showFlag is left alone, so the next successful DrawPictureFile can show the window again.
    m_picture.Clear();
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

BOOL CPicturePreviewWnd::UpdateLayout()
{
    if (!m_hWnd)
        return FALSE;
    m_paletteHook.m_palette = m_picture.GetPalette();
    if (!m_paletteHook.IsHooked())
        m_paletteHook.HookWindow(this);
    m_paletteHook.DoRealizePalette(TRUE);
    CRect client;
    GetClientRect(&client);
    // With no area to fit into, the earlier size and visibility stay as they were.
    if (client.Width() <= 0 || client.Height() <= 0)
        return TRUE;
    // Stays 0 if no screen context can be made, which hides the window.
    m_showCommand = 0;
    {
        // Window contexts exist while a window paints; the screen's measures serve outside.
        CDC screen;
        if (screen.CreateCompatibleDC(nullptr)) {
            m_showCommand = SW_SHOW;
            m_fittedSize = FitRealSizeOnDevice(&screen, client.Width(), client.Height(), m_picture.GetWidthInches(),
                                               m_picture.GetHeightInches());
        }
    }
    ShowWindow(m_showFlag ? m_showCommand : SW_HIDE);
    return TRUE;
}

void CPicturePreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    // Emptied before the early returns, so a paint that draws nothing leaves no old place behind.
    m_lastDrawn.SetRectEmpty();
    CRect clip, client;
    dc.GetClipBox(&clip);
    GetClientRect(&client);
    if (clip.IsRectEmpty() || client.IsRectEmpty())
        return;
    if (m_backgroundColour != 0xFF000000) {
        dc.SetBkColor(m_backgroundColour);
        dc.FillSolidRect(&client, m_backgroundColour);
    }
    // RGB colours have a zero top byte, so neither marker can clash with one: 0xFFFFFFFF leaves
    // the text colour alone, 0xFF000000 takes the default.
    if (m_inkColour != 0xFFFFFFFF)
        dc.SetTextColor(m_inkColour == 0xFF000000 ? GetDefaultTextColour(&dc) : m_inkColour);
    if (m_overrideBitmap) {
        BITMAP info{};
        if (!::GetObject(m_overrideBitmap, sizeof(info), &info))
            return;
        // The bitmap keeps its own pixel size; neither the fitting nor the maximum sizes apply to
        // it.
        const CRect place = AlignRect(info.bmWidth, info.bmHeight, client.left, client.top, client.right,
                                      client.bottom, 0, 0, 0);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap* old = mem.SelectObject(CBitmap::FromHandle(m_overrideBitmap));
        dc.BitBlt(place.left, place.top, info.bmWidth, info.bmHeight, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
        m_lastDrawn = place;
        return;
    }
    if (!m_picture.IsLoaded())
        return;
    CSize size = m_fittedSize;
    // Applied at each paint, so a changed limit needs only a repaint, not a new layout.
    if (m_maxWidth > 0 && size.cx > m_maxWidth)
        size.cx = m_maxWidth;
    if (m_maxHeight > 0 && size.cy > m_maxHeight)
        size.cy = m_maxHeight;
    const CRect place =
        AlignRect(size.cx, size.cy, client.left, client.top, client.right, client.bottom, 0, 0, 0);
    m_picture.Draw(&dc, &place, &clip, CPoint(0, 0));
    m_lastDrawn = place;
}
