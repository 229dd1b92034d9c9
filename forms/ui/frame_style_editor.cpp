#include "forms/ui/frame_style_editor.h"

#include "core/text/sorting.h"
#include "core/text/value_text.h"
#include "pictures/picture_cache.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd.h"
#include "values/numbers/decimal_value.h"
#include "core/process/services.h"
#include "core/text/string_helpers.h"

#include <algorithm>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
const int kCornerPositions[] = {6, 5, 8, 7}; // in the order the "Pos:" list shows them

bool Positive(const DecimalValue& value)
{
    return value.ToDouble() > 0;
}

// What a line's or corner's picture is, for the controls that only apply to some kinds.
struct PictureKinds {
    bool bitmap = false;
    bool twoColour = false;
    bool bitmapOrMetafile = false;
};

PictureKinds KindsOf(const CString& path, int dpiX, int dpiY, const DecimalValue& magnification, COLORREF colour,
                     const DecimalValue& fade)
{
    PictureKinds kinds;
    if (path.IsEmpty())
        return kinds;
    PictureCache picture;
    if (!picture.Acquire(path, dpiX, dpiY, magnification.ToDouble() / 100, 0, 1, 0, colour, fade.ToDouble() / 100,
                         0))
        return kinds;
    if (const CPictureObject* object = picture.Get()) {
        kinds.bitmap = object->IsRaster() != 0;
        kinds.twoColour = object->UsesRecolour() != 0;
        kinds.bitmapOrMetafile = object->UsesFade() != 0;
    }
    picture.Release();
    return kinds;
}

int ScreenResolutionX()
{
    CWindowDC screen(nullptr);
    const int x = screen.GetDeviceCaps(LOGPIXELSX);
    return x > 0 ? x : 96;
}

// A length as the user typed it: 0 when it does not read.
DecimalValue LengthFrom(const CString& text)
{
    DecimalValue value(8);
    if (!ParseMeasurement(text, value))
        value = DecimalValue(8);
    return value;
}

// A percentage: 100 when it does not read.
DecimalValue PercentFrom(const CString& text)
{
    DecimalValue value(5);
    if (!value.Parse(text)) {
        value = DecimalValue(5);
        value.FromDouble(100);
    }
    return value;
}

bool SameCorner(const CFrameStyle::Corner& a, const CFrameStyle::Corner& b)
{
    auto same = [](const DecimalValue& x, const DecimalValue& y) { return x.Compare(y) == 0; };
    return same(a.size, b.size) && same(a.gapX, b.gapX) && same(a.gapY, b.gapY) && same(a.padX, b.padX) &&
        same(a.padY, b.padY) && same(a.magnification, b.magnification) && same(a.fade, b.fade) &&
        a.styleName == b.styleName && a.colour == b.colour && (a.transparent != 0) == (b.transparent != 0);
}

} // namespace

// ---- Control access -----------------------------------------------------------------

CString CFrameStyleEditor::Text(int id) const
{
    CString text;
    if (m_pWnd && m_pWnd->GetDlgItem(id))
        m_pWnd->GetDlgItemText(id, text);
    return text;
}

void CFrameStyleEditor::SetText(int id, const char* text)
{
    if (m_pWnd && m_pWnd->GetDlgItem(id))
        m_pWnd->SetDlgItemText(id, text);
}

BOOL CFrameStyleEditor::IsChecked(int id) const
{
    return m_pWnd && m_pWnd->GetDlgItem(id) && m_pWnd->SendDlgItemMessage(id, BM_GETCHECK) == BST_CHECKED;
}

void CFrameStyleEditor::SetCheck(int id, BOOL on)
{
    if (m_pWnd && m_pWnd->GetDlgItem(id))
        m_pWnd->SendDlgItemMessage(id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED);
}

void CFrameStyleEditor::Enable(int id, BOOL on)
{
    if (CWnd* control = m_pWnd ? m_pWnd->GetDlgItem(id) : nullptr)
        control->EnableWindow(on);
}

void CFrameStyleEditor::FillList(int id, const CStringArray& names)
{
    if (!m_pWnd || !m_pWnd->GetDlgItem(id))
        return;
    m_pWnd->SendDlgItemMessage(id, CB_RESETCONTENT);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        m_pWnd->SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(names[i])));
}

// Selects the item of that text, or shows the text as typed when the list lacks it.
void CFrameStyleEditor::SelectListText(int id, const char* text)
{
    if (!m_pWnd || !m_pWnd->GetDlgItem(id))
        return;
    const LRESULT index = m_pWnd->SendDlgItemMessage(id, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    m_pWnd->SendDlgItemMessage(id, CB_SETCURSEL, index >= 0 ? WPARAM(index) : WPARAM(-1));
    if (index < 0)
        m_pWnd->SetDlgItemText(id, text);
}

CString CFrameStyleEditor::ListText(int id) const
{
    if (!m_pWnd || !m_pWnd->GetDlgItem(id))
        return CString();
    const LRESULT index = m_pWnd->SendDlgItemMessage(id, CB_GETCURSEL);
    if (index < 0)
        return CString();
    const LRESULT length = m_pWnd->SendDlgItemMessage(id, CB_GETLBTEXTLEN, WPARAM(index));
    if (length < 0)
        return CString();
    CString text;
    char* buffer = text.GetBuffer(static_cast<int>(length) + 1);
    m_pWnd->SendDlgItemMessage(id, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

void CFrameStyleEditor::SelectCornerInList(int position)
{
    if (!m_pWnd || !m_pWnd->GetDlgItem(IDC_CORNER_POS))
        return;
    const LRESULT count = m_pWnd->SendDlgItemMessage(IDC_CORNER_POS, CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i)
        if (static_cast<int>(m_pWnd->SendDlgItemMessage(IDC_CORNER_POS, CB_GETITEMDATA, WPARAM(i))) == position) {
            m_pWnd->SendDlgItemMessage(IDC_CORNER_POS, CB_SETCURSEL, WPARAM(i));
            return;
        }
}

// ---- Exchange and initialisation -----------------------------------------------------

void CFrameStyleEditor::Exchange(CDataExchange* pDX, CFrameStyle& style)
{
    if (!pDX)
        return;
    m_pWnd = pDX->m_pDlgWnd;
    if (!pDX->m_bSaveAndValidate) {
        CUpdating updating(*this);
        if (m_pWnd->GetDlgItem(IDC_LINE_NUMBER_SPIN))
            m_pWnd->SendDlgItemMessage(IDC_LINE_NUMBER_SPIN, UDM_SETRANGE, 0, MAKELPARAM(9, 1));
        CStringArray names;
        ListBorderStylePictures(names);
        SortStringArray(&names, TRUE);
        FillList(IDC_LINE_STYLE, names);
        ListCornerStylePictures(names);
        SortStringArray(&names, TRUE);
        FillList(IDC_CORNER_STYLE, names);
        if (m_pWnd->GetDlgItem(IDC_LINE_TILING) &&
            m_pWnd->SendDlgItemMessage(IDC_LINE_TILING, CB_GETCOUNT) == 0) {
            for (const char* item : {"Not Tiled", "Tiled (Whole)", "Tiled"}) {
                const LRESULT i = m_pWnd->SendDlgItemMessage(IDC_LINE_TILING, CB_ADDSTRING, 0,
                                                             reinterpret_cast<LPARAM>(item));
                m_pWnd->SendDlgItemMessage(IDC_LINE_TILING, CB_SETITEMDATA, WPARAM(i), LPARAM(i));
            }
        }
        if (m_pWnd->GetDlgItem(IDC_CORNER_POS) && m_pWnd->SendDlgItemMessage(IDC_CORNER_POS, CB_GETCOUNT) == 0) {
            CStringArray positionNames;
            SplitStringAtChar(vl::services::AmericanEnglish()
                                  ? "Center,North,South,East,West,North-East,North-West,South-East,South-West"
                                  : "Centre,North,South,East,West,North-East,North-West,South-East,South-West",
                              positionNames, ',');
            for (int position : kCornerPositions) {
                const LRESULT i = m_pWnd->SendDlgItemMessage(
                    IDC_CORNER_POS, CB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(static_cast<const char*>(positionNames[position])));
                m_pWnd->SendDlgItemMessage(IDC_CORNER_POS, CB_SETITEMDATA, WPARAM(i), LPARAM(position));
            }
            SelectCornerInList(6);
        }
        DDX_ColourButton(pDX, IDC_LINE_COLOUR, m_lineColour,
                         "~Colour~ to be used with this line of the frame's edge. Note, this may have no effect when "
                         "used with lines made up of externally defined pictures.",
                         "Default");
        DDX_ColourButton(pDX, IDC_CORNER_COLOUR, m_cornerColour, "~Colour~ of this corner.", "Default");
        m_style = style;
    } else {
        SaveLineControls();
        SaveSidesControls();
        SaveCornerControls();
        style = m_style;
    }
}

void CFrameStyleEditor::SetPreviewArea(const CRect& client)
{
    CRect sample;
    if (CWnd* box = m_pWnd ? m_pWnd->GetDlgItem(IDC_FRAME_SAMPLE) : nullptr) {
        box->GetWindowRect(&sample);
        m_pWnd->ScreenToClient(&sample);
    }
    SetPreviewArea(client, sample);
}

void CFrameStyleEditor::SetPreviewArea(const CRect& client, const CRect& sample)
{
    const bool inside = sample.left > client.left && sample.top > client.top && sample.right < client.right &&
        sample.bottom < client.bottom;
    if (!inside) {
        m_rectPreview = client;
        m_nBand = -1;
        return;
    }
    const int a = std::min(sample.left - client.left, client.right - sample.right);
    const int b = std::min(sample.top - client.top, client.bottom - sample.bottom);
    m_rectPreview = CRect(sample.left - a, sample.top - b, sample.right + a, sample.bottom + b);
    m_rectSample = sample;
    m_nBand = std::min(a, b);
}

void CFrameStyleEditor::Init()
{
    CStringArray names;
    for (int i = 0; i < GetStandardFrameStyleCount(); ++i)
        names.Add(GetStandardFrameStyleName(i));
    {
        CUpdating updating(*this);
        FillList(IDC_STANDARD_STYLES, names);
    }
    int found = -1;
    for (int i = 0; i < GetStandardFrameStyleCount() && found < 0; ++i)
        if (GetStandardFrameStyle(i).IsEqual(m_style))
            found = i;
    if (found >= 0) {
        CUpdating updating(*this);
        SetCheck(IDC_USE_STANDARD, TRUE);
        SetCheck(IDC_USE_CUSTOMISED, FALSE);
        SelectStandardStyle(GetStandardFrameStyleName(found));
        SelectListText(IDC_STANDARD_STYLES, GetStandardFrameStyleName(found));
    } else {
        CUpdating updating(*this);
        SetCheck(IDC_USE_STANDARD, FALSE);
        SetCheck(IDC_USE_CUSTOMISED, TRUE);
        m_nLine = 0;
        SetText(IDC_LINE_NUMBER, "1");
        LoadLineControls();
        LoadSidesControls();
        m_nCorner = 6;
        SelectCornerInList(6);
        LoadCornerControls();
        UpdateSetSeparately();
        SelectStandardStyle("");
    }
    --m_nUpdating;
    UpdateStandardControls();
    InvalidatePreview();
}

BOOL CFrameStyleEditor::OnCommand(UINT id, UINT code)
{
    switch (id) {
    case IDC_LINE_NUMBER:
        if (code == EN_CHANGE)
            OnLineNumberChanged();
        return TRUE;
    case IDC_LINE_SIZE:
    case IDC_LINE_MAG:
    case IDC_LINE_DPI:
    case IDC_LINE_FADE:
    case IDC_LINE_COLOUR:
        if (code == EN_CHANGE)
            OnEdgeControlChanged();
        return TRUE;
    case IDC_LINE_STRETCH:
    case IDC_LINE_TRANSPARENT:
        if (code == BN_CLICKED)
            OnEdgeControlChanged();
        return TRUE;
    case IDC_LINE_STYLE:
    case IDC_LINE_TILING:
        if (code == CBN_SELCHANGE)
            OnEdgeControlChanged();
        return TRUE;
    case IDC_SIDE_TOP:
    case IDC_SIDE_RIGHT:
    case IDC_SIDE_BOTTOM:
    case IDC_SIDE_LEFT:
        if (code == BN_CLICKED)
            OnSidesChanged();
        return TRUE;
    case IDC_FRAME_PAD_X:
    case IDC_FRAME_PAD_Y:
        if (code == EN_CHANGE)
            OnSidesChanged();
        return TRUE;
    case IDC_CORNER_POS:
        if (code == CBN_SELCHANGE)
            OnCornerPositionChanged();
        return TRUE;
    case IDC_CORNER_COLOUR:
    case IDC_CORNER_FADE:
    case IDC_CORNER_GAP_X:
    case IDC_CORNER_GAP_Y:
    case IDC_CORNER_MAG:
    case IDC_CORNER_SIZE:
    case IDC_CORNER_PAD_X:
    case IDC_CORNER_PAD_Y:
        if (code == EN_CHANGE)
            OnCornerControlChanged();
        return TRUE;
    case IDC_CORNER_STYLE:
        if (code == CBN_SELCHANGE)
            OnCornerControlChanged();
        return TRUE;
    case IDC_CORNER_TRANSPARENT:
        if (code == BN_CLICKED)
            OnCornerControlChanged();
        return TRUE;
    case IDC_CORNERS_SEPARATELY:
        if (code == BN_CLICKED)
            OnSetSeparatelyClicked();
        return TRUE;
    case IDC_USE_STANDARD:
    case IDC_USE_CUSTOMISED:
        if (code == BN_CLICKED)
            OnStyleSourceChanged();
        return TRUE;
    case IDC_STANDARD_STYLES:
        if (code == CBN_SELCHANGE)
            OnStandardStyleChanged();
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- Standard and customised ----------------------------------------------------------

void CFrameStyleEditor::SelectStandardStyle(const char* name)
{
    m_strStandard = name ? name : "";
    if (m_strStandard.IsEmpty())
        return;
    if (const CFrameStyle* standard = FindStandardFrameStyle(m_strStandard))
        m_style = *standard;
    {
        CUpdating updating(*this);
        m_nCorner = 6;
        SelectCornerInList(6);
        m_nLine = 0;
        SetText(IDC_LINE_NUMBER, "1");
        LoadLineControls();
        LoadSidesControls();
        LoadCornerControls();
        UpdateSetSeparately();
    }
    InvalidatePreview();
}

void CFrameStyleEditor::OnStyleSourceChanged()
{
    if (m_nUpdating > 0)
        return;
    if (IsChecked(IDC_USE_STANDARD)) {
        CString name = ListText(IDC_STANDARD_STYLES);
        if (name.IsEmpty()) {
            name = GetStandardFrameStyleName(0);
            CUpdating updating(*this);
            SelectListText(IDC_STANDARD_STYLES, name);
        }
        SelectStandardStyle(name);
    } else if (IsChecked(IDC_USE_CUSTOMISED)) {
        SelectStandardStyle("");
    }
    UpdateStandardControls();
}

void CFrameStyleEditor::OnStandardStyleChanged()
{
    if (m_nUpdating > 0 || !IsChecked(IDC_USE_STANDARD))
        return;
    SelectStandardStyle(ListText(IDC_STANDARD_STYLES));
    UpdateStandardControls();
}

void CFrameStyleEditor::UpdateStandardControls()
{
    if (m_nUpdating > 0)
        return;
    Enable(IDC_STANDARD_STYLES, IsChecked(IDC_USE_STANDARD));
    EnableCornerControls();
    EnableEdgeControls();
}

// ---- Lines ----------------------------------------------------------------------------

void CFrameStyleEditor::OnLineNumberChanged()
{
    if (m_nUpdating > 0)
        return;
    int number = 0;
    if (!TextToInt32(Text(IDC_LINE_NUMBER), &number) || number < 1 || number > 9 || number - 1 == m_nLine)
        return;
    SaveLineControls();
    m_nLine = number - 1;
    LoadLineControls();
}

void CFrameStyleEditor::OnEdgeControlChanged()
{
    if (m_nUpdating > 0)
        return;
    SaveLineControls();
    InvalidatePreview();
}

void CFrameStyleEditor::LoadLineControls()
{
    {
        CUpdating updating(*this);
        const CFrameStyle::Line& line = m_style.m_lines[m_nLine];
        SetText(IDC_LINE_SIZE, FormatMeasurement(line.width));
        SelectListText(IDC_LINE_STYLE, line.styleName);
        if (m_lineColour.GetSafeHwnd())
            m_lineColour.SetColour(line.colour);
        SetCheck(IDC_LINE_STRETCH, line.stretch);
        if (m_pWnd && m_pWnd->GetDlgItem(IDC_LINE_TILING))
            m_pWnd->SendDlgItemMessage(IDC_LINE_TILING, CB_SETCURSEL, WPARAM(std::clamp(line.tiling, 0, 2)));
        SetText(IDC_LINE_DPI, IntToTextPadded(line.dpi, 0));
        SetText(IDC_LINE_MAG, line.magnification.FormatPercent());
        SetText(IDC_LINE_FADE, line.fade.FormatPercent());
        SetCheck(IDC_LINE_TRANSPARENT, line.transparent);
    }
    EnableEdgeControls();
    InvalidatePreview();
}

void CFrameStyleEditor::SaveLineControls()
{
    CFrameStyle::Line& line = m_style.m_lines[m_nLine];
    line.width = LengthFrom(Text(IDC_LINE_SIZE));
    line.styleName = Text(IDC_LINE_STYLE);
    if (m_lineColour.GetSafeHwnd())
        line.colour = m_lineColour.GetColour();
    line.stretch = IsChecked(IDC_LINE_STRETCH);
    line.transparent = IsChecked(IDC_LINE_TRANSPARENT);
    int tiling = 0;
    if (m_pWnd && m_pWnd->GetDlgItem(IDC_LINE_TILING)) {
        const LRESULT index = m_pWnd->SendDlgItemMessage(IDC_LINE_TILING, CB_GETCURSEL);
        if (index >= 0)
            tiling = static_cast<int>(m_pWnd->SendDlgItemMessage(IDC_LINE_TILING, CB_GETITEMDATA, WPARAM(index)));
    }
    line.tiling = tiling > 1 ? 2 : tiling < 0 ? 0 : tiling;
    int dpi = 0;
    line.dpi = TextToInt32(Text(IDC_LINE_DPI), &dpi) ? dpi : 72;
    line.magnification = PercentFrom(Text(IDC_LINE_MAG));
    line.fade = PercentFrom(Text(IDC_LINE_FADE));
    EnableEdgeControls();
}

// ---- Sides ----------------------------------------------------------------------------

void CFrameStyleEditor::OnSidesChanged()
{
    if (m_nUpdating > 0)
        return;
    SaveSidesControls();
    InvalidatePreview();
}

void CFrameStyleEditor::LoadSidesControls()
{
    CUpdating updating(*this);
    SetText(IDC_FRAME_PAD_X, FormatMeasurement(m_style.m_padH));
    SetText(IDC_FRAME_PAD_Y, FormatMeasurement(m_style.m_padV));
    SetCheck(IDC_SIDE_TOP, m_style.m_bTop != 0);
    SetCheck(IDC_SIDE_RIGHT, m_style.m_bRight != 0);
    SetCheck(IDC_SIDE_BOTTOM, m_style.m_bBottom != 0);
    SetCheck(IDC_SIDE_LEFT, m_style.m_bLeft != 0);
}

void CFrameStyleEditor::SaveSidesControls()
{
    m_style.m_padH = LengthFrom(Text(IDC_FRAME_PAD_X));
    m_style.m_padV = LengthFrom(Text(IDC_FRAME_PAD_Y));
    m_style.m_bTop = IsChecked(IDC_SIDE_TOP);
    m_style.m_bRight = IsChecked(IDC_SIDE_RIGHT);
    m_style.m_bBottom = IsChecked(IDC_SIDE_BOTTOM);
    m_style.m_bLeft = IsChecked(IDC_SIDE_LEFT);
    EnableEdgeControls();
}

// ---- Corners --------------------------------------------------------------------------

void CFrameStyleEditor::OnCornerPositionChanged()
{
    if (m_nUpdating > 0 || !IsChecked(IDC_CORNERS_SEPARATELY))
        return;
    int position = 6;
    if (m_pWnd && m_pWnd->GetDlgItem(IDC_CORNER_POS)) {
        const LRESULT index = m_pWnd->SendDlgItemMessage(IDC_CORNER_POS, CB_GETCURSEL);
        if (index >= 0)
            position = static_cast<int>(m_pWnd->SendDlgItemMessage(IDC_CORNER_POS, CB_GETITEMDATA, WPARAM(index)));
    }
    if (position == m_nCorner)
        return;
    SaveCornerControls();
    m_nCorner = position;
    LoadCornerControls();
}

void CFrameStyleEditor::OnSetSeparatelyClicked()
{
    if (m_nUpdating > 0)
        return;
    m_nCorner = 6;
    {
        CUpdating updating(*this);
        SelectCornerInList(6);
    }
    CopyFirstCornerToAll();
    LoadCornerControls();
    InvalidatePreview();
}

void CFrameStyleEditor::OnCornerControlChanged()
{
    if (m_nUpdating > 0)
        return;
    SaveCornerControls();
}

void CFrameStyleEditor::LoadCornerControls()
{
    {
        CUpdating updating(*this);
        const CFrameStyle::Corner& corner = m_style.m_corners[CornerIndexFromPosition(m_nCorner)];
        SetText(IDC_CORNER_SIZE, FormatMeasurement(corner.size));
        SelectListText(IDC_CORNER_STYLE, corner.styleName);
        if (m_cornerColour.GetSafeHwnd())
            m_cornerColour.SetColour(corner.colour);
        SetText(IDC_CORNER_GAP_X, FormatMeasurement(corner.gapX));
        SetText(IDC_CORNER_GAP_Y, FormatMeasurement(corner.gapY));
        SetText(IDC_CORNER_PAD_X, FormatMeasurement(corner.padX));
        SetText(IDC_CORNER_PAD_Y, FormatMeasurement(corner.padY));
        SetText(IDC_CORNER_MAG, corner.magnification.FormatPercent());
        SetText(IDC_CORNER_FADE, corner.fade.FormatPercent());
        SetCheck(IDC_CORNER_TRANSPARENT, corner.transparent);
    }
    EnableCornerControls();
}

void CFrameStyleEditor::SaveCornerControls()
{
    CFrameStyle::Corner& corner = m_style.m_corners[CornerIndexFromPosition(m_nCorner)];
    corner.size = LengthFrom(Text(IDC_CORNER_SIZE));
    corner.gapX = LengthFrom(Text(IDC_CORNER_GAP_X));
    corner.gapY = LengthFrom(Text(IDC_CORNER_GAP_Y));
    corner.padX = LengthFrom(Text(IDC_CORNER_PAD_X));
    corner.padY = LengthFrom(Text(IDC_CORNER_PAD_Y));
    corner.styleName = Text(IDC_CORNER_STYLE);
    if (m_cornerColour.GetSafeHwnd())
        corner.colour = m_cornerColour.GetColour();
    corner.magnification = PercentFrom(Text(IDC_CORNER_MAG));
    corner.fade = PercentFrom(Text(IDC_CORNER_FADE));
    corner.transparent = IsChecked(IDC_CORNER_TRANSPARENT);
    if (!IsChecked(IDC_CORNERS_SEPARATELY))
        CopyFirstCornerToAll();
    EnableCornerControls();
    InvalidatePreview();
}

void CFrameStyleEditor::CopyFirstCornerToAll()
{
    for (int i = 1; i < CFrameStyle::kCorners; ++i)
        m_style.m_corners[i] = m_style.m_corners[0];
}

void CFrameStyleEditor::UpdateSetSeparately()
{
    CUpdating updating(*this);
    bool differ = false;
    for (int i = 1; i < CFrameStyle::kCorners; ++i)
        differ = differ || !SameCorner(m_style.m_corners[i], m_style.m_corners[0]);
    SetCheck(IDC_CORNERS_SEPARATELY, differ);
}

// ---- Enabling -------------------------------------------------------------------------

void CFrameStyleEditor::EnableEdgeControls()
{
    if (m_nUpdating > 0)
        return;
    const CFrameStyle::Line& line = m_style.m_lines[m_nLine];
    const bool standard = !m_strStandard.IsEmpty();
    const bool any = m_style.m_bTop || m_style.m_bRight || m_style.m_bBottom || m_style.m_bLeft;
    const bool width = Positive(line.width);
    const bool shape = FindFrameShape(line.styleName, nullptr) != 0;
    PictureKinds kinds;
    if (!shape)
        kinds = KindsOf(FindBorderStylePicture(line.styleName, 1), line.dpi, line.dpi, line.magnification,
                        line.colour, line.fade);
    const bool white = m_lineColour.GetSafeHwnd() ? m_lineColour.GetColour() == kWhite : line.colour == kWhite;
    for (int id : {IDC_SIDE_TOP, IDC_SIDE_RIGHT, IDC_SIDE_BOTTOM, IDC_SIDE_LEFT})
        Enable(id, !standard);
    Enable(IDC_LINE_SIZE, any && !standard);
    for (int id : {IDC_LINE_STYLE, IDC_LINE_TILING, IDC_LINE_STRETCH})
        Enable(id, any && width && !standard);
    const BOOL colour = any && width && !standard && (shape || kinds.twoColour);
    Enable(IDC_LINE_COLOUR, colour);
    if (m_lineColour.GetSafeHwnd())
        m_lineColour.EnableWindow(colour);
    Enable(IDC_LINE_DPI, !standard && !shape && kinds.bitmap);
    Enable(IDC_LINE_MAG, !standard && !shape);
    Enable(IDC_LINE_FADE, !standard && (shape || kinds.bitmap || kinds.bitmapOrMetafile));
    Enable(IDC_LINE_TRANSPARENT, !standard && ((shape && white) || (!shape && kinds.twoColour && kinds.bitmap)));
    Enable(IDC_FRAME_PAD_X, (m_style.m_bLeft || m_style.m_bRight) && !standard);
    Enable(IDC_FRAME_PAD_Y, (m_style.m_bTop || m_style.m_bBottom) && !standard);
}

void CFrameStyleEditor::EnableCornerControls()
{
    if (m_nUpdating > 0)
        return;
    const CFrameStyle::Corner& corner = m_style.m_corners[CornerIndexFromPosition(m_nCorner)];
    const bool standard = !m_strStandard.IsEmpty();
    const bool shape = FindFrameShape(corner.styleName, nullptr) != 0;
    PictureKinds kinds;
    if (!shape) {
        const int screen = ScreenResolutionX();
        kinds = KindsOf(FindCornerStylePicture(corner.styleName, m_nCorner), screen, screen, corner.magnification,
                        corner.colour, corner.fade);
    }
    for (int id : {IDC_CORNER_SIZE, IDC_CORNER_STYLE, IDC_CORNER_GAP_X, IDC_CORNER_GAP_Y, IDC_CORNER_PAD_X,
                   IDC_CORNER_PAD_Y, IDC_CORNERS_SEPARATELY})
        Enable(id, !standard);
    const BOOL colour = !standard && (shape || kinds.twoColour);
    Enable(IDC_CORNER_COLOUR, colour);
    if (m_cornerColour.GetSafeHwnd())
        m_cornerColour.EnableWindow(colour);
    Enable(IDC_CORNER_POS, standard || IsChecked(IDC_CORNERS_SEPARATELY));
    Enable(IDC_CORNER_MAG, !standard && !shape);
    Enable(IDC_CORNER_FADE, !standard && (shape || kinds.bitmap || kinds.bitmapOrMetafile));
    Enable(IDC_CORNER_TRANSPARENT, !standard && !shape && kinds.twoColour && kinds.bitmap);
}

// ---- Preview --------------------------------------------------------------------------

void CFrameStyleEditor::PaintPreview(CDC* dc)
{
    if (!dc || m_rectPreview.IsRectEmpty())
        return;
    // The frame of a box or a page lies along its inside: drawn round the page, a separator
    // would sit apart from what it separates.
    const CRect page = GetSamplePage();
    if (page.IsRectEmpty())
        return;
    double unitsX = dc->GetDeviceCaps(LOGPIXELSX), unitsY = dc->GetDeviceCaps(LOGPIXELSY);
    CRect insets = m_style.GetInsets(static_cast<int>(unitsX), static_cast<int>(unitsY));
    const int widest = std::max({insets.left, insets.top, insets.right, insets.bottom});
    const int room = std::max(1, std::min(page.Width(), page.Height()) / 3);
    if (room < widest) {
        const double f = double(room) / (widest + 1);
        auto scaled = [f](int v) { return static_cast<int>(v * f + 0.5); };
        insets = CRect(scaled(insets.left), scaled(insets.top), scaled(insets.right), scaled(insets.bottom));
        unitsX *= f;
        unitsY *= f;
    }
    dc->FillSolidRect(page, RGB(255, 255, 255));
    m_style.Draw(dc, page, page, CPoint(0, 0), insets, unitsX, unitsY);
    if (!m_style.IsEqual(CFrameStyle())) {
        CPen pen;
        if (pen.CreatePen(PS_DOT, 0, RGB(255, 0, 0))) {
            CPen* oldPen = dc->SelectObject(&pen);
            CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
            // Just outside the content, but never outside the page: the band round the page
            // is not repainted when the style changes, so a mark left there would stay.
            dc->Rectangle(std::max(page.left, page.left + insets.left - 1),
                          std::max(page.top, page.top + insets.top - 1),
                          std::min(page.right, page.right - insets.right + 1),
                          std::min(page.bottom, page.bottom - insets.bottom + 1));
            dc->SelectObject(oldPen);
            if (oldBrush)
                dc->SelectGdiObject(oldBrush->m_hObject);
        }
    }
}

void CFrameStyleEditor::InvalidatePreview()
{
    if (!m_pWnd || !m_pWnd->GetSafeHwnd() || m_rectPreview.IsRectEmpty())
        return;
    const CRect page = GetSamplePage();
    m_pWnd->InvalidateRect(&page, TRUE);
}
