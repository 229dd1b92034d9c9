#include "ui/windows/layout_utils.h"

#include <cstring>

#include "core/process/shared_objects.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/imagelist.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"

CRect AlignRect(int width, int height, int left, int top, int right, int bottom, int marginX, int marginY,
                int alignment)
{
    // Only one margin comes off the available space, so a centred rectangle sits in the
    // span from left + margin to right.
    int availW = right - left - marginX;
    if (width > availW)
        width = availW;
    int spareW = vl_max(availW - width, 0);
    int availH = bottom - top - marginY;
    if (height > availH)
        height = availH;
    int spareH = vl_max(availH - height, 0);
    int x, y;
    switch (alignment) {
    case 4:
    case 6:
    case 8: x = left + marginX; break;
    case 3:
    case 5:
    case 7: x = right - marginX - width; break;
    default: x = left + marginX + spareW / 2; break;
    }
    switch (alignment) {
    case 1:
    case 5:
    case 6: y = top + marginY; break;
    case 2:
    case 7:
    case 8: y = bottom - marginY - height; break;
    default: y = top + marginY + spareH / 2; break;
    }
    return CRect(x, y, x + width, y + height);
}

CRect SquareInRect(const RECT& rect)
{
    int side = vl_min(rect.right - rect.left, rect.bottom - rect.top);
    return AlignRect(side, side, rect.left, rect.top, rect.right, rect.bottom, 0, 0, 0);
}

void HideControl(CWnd* wnd)
{
    if (wnd)
        wnd->ShowWindow(SW_HIDE);
}

void HideControlById(CWnd* parent, int id)
{
    if (parent)
        HideControl(parent->GetDlgItem(id));
}

BOOL HideControlAndLabel(CWnd* wnd)
{
    if (!wnd)
        return 0;
    wnd->ShowWindow(SW_HIDE);
    CWnd* label = wnd->GetWindow(GW_HWNDPREV);
    if (!label)
        return 0;
    BOOL wasVisible = label->IsWindowVisible();
    label->ShowWindow(SW_HIDE);
    return wasVisible;
}

BOOL HideControlAndLabelById(CWnd* parent, int id)
{
    return parent ? HideControlAndLabel(parent->GetDlgItem(id)) : 0;
}

void CollapseSpaces(CString* text)
{
    if (text)
        CollapseSpaces(*text);
}

void CollapseSpaces(CString& text)
{
    if (text.IsEmpty() || text.Find("  ") < 0)
        return;
    std::string out;
    out.reserve(static_cast<std::size_t>(text.GetLength()));
    for (char c : text.View())
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out += c;
    text = CString(std::string_view(out));
}

namespace {
const char* const kCaseLetters[] = {"n", "u", "l", "s", "t", "o"};
}

CString GetCaseModeLetter(int mode) { return (mode >= 1 && mode <= 5) ? kCaseLetters[mode] : "n"; }

BOOL ParseCaseModeLetter(const char* text, int& mode)
{
    if (!text || !*text)
        return FALSE;
    for (int i = 0; i < 6; ++i)
        if (CString(text).CompareNoCase(kCaseLetters[i]) == 0) {
            mode = i;
            return TRUE;
        }
    return FALSE;
}

// ---------------------------------------------------------------- CFaceLayout

namespace {
CImageList* g_faceNormal = nullptr;
CImageList* g_faceDisabled = nullptr;
} // namespace

void SetFaceImageLists(CImageList* normal, CImageList* disabled)
{
    g_faceNormal = normal;
    g_faceDisabled = disabled;
}

void CFaceLayout::Init()
{
    m_imageAlign = 0;
    m_labelAlign = 0;
    m_arrangement = 4;
    m_imageMarginX = m_imageMarginY = 0;
    m_labelMarginX = 8;
    m_labelMarginY = 0;
}

BOOL CFaceLayout::SetImage(UINT imageId, COLORREF, int width, int height, int normalCode, int disabledCode)
{
    m_imageId = imageId;
    m_imageWidth = width;
    m_imageHeight = height;
    m_normalCode = normalCode;
    m_disabledCode = disabledCode;
    return TRUE;
}

void CFaceLayout::Draw(FaceDrawParams p)
{
    CDC* dc = p.dc;
    if (!dc)
        return;
    const bool disabled = (p.flags & FACE_DISABLED) != 0;
    const bool noPrefix = (p.flags & FACE_NOPREFIX) != 0;
    const bool hasLabel = p.text && *p.text;

    const COLORREF oldBk = dc->SetBkColor(p.backColour);
    const COLORREF oldText = dc->SetTextColor(p.textColour);
    CRect r(p.left, p.top, p.right, p.bottom);
    r.OffsetRect(p.dx, p.dy);
    dc->FillSolidRect(&r, p.backColour);

    CSize imageBox(0, 0), labelBox(0, 0);
    if (m_imageId)
        imageBox = CSize(m_imageMarginX + m_imageWidth, m_imageMarginY + m_imageHeight);
    if (hasLabel) {
        CDC* attrib = CDC::FromHandle(dc->m_hAttribDC ? dc->m_hAttribDC : dc->m_hDC);
        const CSize extent = (attrib ? attrib : dc)->GetTextExtent(p.text, static_cast<int>(std::strlen(p.text)));
        labelBox = CSize(extent.cx + m_labelMarginX, extent.cy + m_labelMarginY);
    }

    const int a = m_arrangement;
    const bool west = a == 0 || a == 4 || a == 6 || a == 8;
    const bool east = a == 3 || a == 5 || a == 7;
    const bool north = a == 1 || a == 5 || a == 6;
    const bool south = a == 2 || a == 7 || a == 8;
    auto centredX = [](int al) { return al == 0 || al == 1 || al == 2; };
    auto centredY = [](int al) { return al == 0 || al == 3 || al == 4; };

    CRect imagePart = r, labelPart = r;
    const bool splitX = imageBox.cx > 0 && labelBox.cx > 0 && (west || east);
    if (splitX) {
        labelBox.cx = vl_max(vl_min(labelBox.cx, r.Width() - imageBox.cx), 0);
        if (west) {
            imagePart.right = r.left + imageBox.cx;
            labelPart.left = r.left + imageBox.cx;
        } else {
            imagePart.left = r.right - imageBox.cx;
            labelPart.right = r.right - imageBox.cx;
        }
        // Centred alignments keep image and label together as one centred group.
        if (centredX(m_imageAlign) && centredX(m_labelAlign) && labelBox.cx < labelPart.Width()) {
            const int s = (labelPart.Width() - labelBox.cx) / 2;
            labelPart.left += s;
            labelPart.right -= s;
            imagePart.OffsetRect(west ? s : -s, 0);
        }
    }
    const bool splitY = imageBox.cy > 0 && labelBox.cy > 0 && (north || south);
    if (splitY) {
        labelBox.cy = vl_max(vl_min(labelBox.cy, r.Height() - imageBox.cy), 0);
        if (north) {
            imagePart.bottom = r.top + imageBox.cy;
            labelPart.top = r.top + imageBox.cy;
        } else {
            imagePart.top = r.bottom - imageBox.cy;
            labelPart.bottom = r.bottom - imageBox.cy;
        }
        if (centredY(m_imageAlign) && centredY(m_labelAlign) && labelBox.cy < labelPart.Height()) {
            const int s = (labelPart.Height() - labelBox.cy) / 2;
            labelPart.top += s;
            labelPart.bottom -= s;
            imagePart.OffsetRect(0, north ? s : -s);
        }
    }

    if (m_imageId) {
        if (p.imageBackColour != FACE_NO_COLOUR && p.imageBackColour != p.backColour) {
            // A band behind the image, reaching half the label margin into the label's part.
            CRect band = r;
            if (splitX && west)
                band.right = labelPart.left + m_labelMarginX / 2;
            else if (splitX && east)
                band.left = labelPart.right + m_labelMarginX / 2;
            else if (splitY && north)
                band.bottom = labelPart.top + m_labelMarginY / 2;
            else if (splitY && south)
                band.top = labelPart.bottom + m_labelMarginY / 2;
            dc->FillSolidRect(&band, p.imageBackColour);
        }
        const CRect at = AlignRect(m_imageWidth, m_imageHeight, imagePart.left, imagePart.top, imagePart.right,
                                   imagePart.bottom, m_imageMarginX, m_imageMarginY, m_imageAlign);
        const int code = disabled ? m_disabledCode : m_normalCode;
        CImageList* list = disabled ? (g_faceDisabled ? g_faceDisabled : &g_imageListIconsDisabled)
                                    : (g_faceNormal ? g_faceNormal : &g_imageListIcons);
        if (code >= 0 && list->GetSafeHandle())
            list->Draw(dc, (code / 256) & 0xFF, at.TopLeft(), ILD_NORMAL);
    }

    if (hasLabel) {
        const CRect at = AlignRect(labelBox.cx - m_labelMarginX, labelBox.cy - m_labelMarginY, labelPart.left,
                                   labelPart.top, labelPart.right, labelPart.bottom, m_labelMarginX, m_labelMarginY,
                                   m_labelAlign);
        const UINT state = (noPrefix ? DST_TEXT : DST_PREFIXTEXT) | (disabled ? DSS_DISABLED : DSS_NORMAL);
        dc->DrawState(at.TopLeft(), CSize(0, 0), p.text, state, !noPrefix);
    }
    dc->SetBkColor(oldBk);
    dc->SetTextColor(oldText);
}
