#include "controls/colour_chooser.h"

#include "platform/dc.h"
#include "platform/ddx.h"
#include "platform/dialog.h"
#include "platform/sysmetrics.h"
#include "ui/my_dialog.h"
#include "ui/preferences.h"
#include "values/terms_service.h"

#include <algorithm>

const ColourPaletteEntry ColourPalette[ColourPaletteSize] = {
    {RGB(255, 0, 255), "Magenta"},
    {RGB(128, 0, 128), "Dark magenta"},
    {RGB(0, 255, 255), "Cyan"},
    {RGB(0, 128, 128), "Dark cyan"},
    {RGB(139, 0, 0), "Dark red"},
    {RGB(255, 104, 32), "Orange"},
    {RGB(139, 139, 0), "Dark yellow"},
    {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},
    {RGB(0, 0, 255), "Blue"},
    {RGB(123, 123, 192), "Blue-~grey~"},
    {RGB(102, 102, 102), "~Grey~ - 40"},
    {RGB(0, 0, 0), "Black"},
    {RGB(165, 42, 0), "Brown"},
    {RGB(0, 64, 64), "Dark olive green"},
    {RGB(0, 85, 0), "Dark green"},
    {RGB(0, 0, 94), "Dark teal"},
    {RGB(0, 0, 139), "Dark blue"},
    {RGB(75, 0, 130), "Indigo"},
    {RGB(40, 40, 40), "Dark ~grey~"},
    {RGB(255, 192, 203), "Pink"},
    {RGB(255, 215, 0), "Gold"},
    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright green"},
    {RGB(64, 224, 208), "Turquoise"},
    {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},
    {RGB(192, 192, 192), "Light ~grey~"},
    {RGB(255, 0, 0), "Red"},
    {RGB(255, 173, 91), "Light orange"},
    {RGB(50, 205, 50), "Lime"},
    {RGB(60, 179, 113), "Sea green"},
    {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Light blue"},
    {RGB(128, 0, 128), "Violet"},
    {RGB(127, 127, 127), "~Grey~ - 50"},
    {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},
    {RGB(255, 255, 224), "Light yellow"},
    {RGB(152, 251, 152), "Pale green "},
    {RGB(175, 238, 238), "Pale turquoise"},
    {RGB(104, 131, 139), "Pale blue"},
    {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
};

int FindPaletteColour(COLORREF colour)
{
    for (int i = 0; i < ColourPaletteSize; ++i)
        if (ColourPalette[i].colour == colour)
            return i;
    return -1;
}

CString GetColourName(COLORREF colour)
{
    const int index = FindPaletteColour(colour);
    if (index >= 0)
        return ExpandedTerms(ColourPalette[index].name);
    return AmericanEnglish ? "Custom Color" : "Custom Colour";
}

CString GetColourText(COLORREF colour)
{
    if (colour == NoColour)
        return CString();
    const int index = FindPaletteColour(colour);
    if (index >= 0)
        return ExpandedTerms(ColourPalette[index].name);
    return FormatColourHex(colour);
}

BOOL ParseColourText(const char* text, COLORREF* colour)
{
    if (!text || !*text || !colour)
        return FALSE;
    const CString expanded = ExpandedTerms(text);
    for (const ColourPaletteEntry& entry : ColourPalette) {
        if (expanded.CompareNoCase(ExpandedTerms(entry.name)) == 0) {
            *colour = entry.colour;
            return TRUE;
        }
    }
    return ParseColourHex(text, colour);
}

COLORREF GetDefaultTextColour(CDC* pDC)
{
    if (DefaultPrintTextColour != NoColour)
        return DefaultPrintTextColour;
    if (pDC && pDC->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY)
        return GetSysColor(COLOR_WINDOWTEXT);
    return 0;
}

COLORREF LightenColour(COLORREF colour, int percent)
{
    percent = std::max(percent, 0);
    auto lighten = [percent](int v) { return static_cast<BYTE>(std::min(v + v * percent / 100, 255)); };
    return RGB(lighten(GetRValue(colour)), lighten(GetGValue(colour)), lighten(GetBValue(colour)));
}

// ---------------------------------------------------------------- the edit

IMPLEMENT_DYNAMIC(CColourEdit, CEdit)

CColourEdit::CColourEdit() : m_background(GetSysColor(COLOR_WINDOW)), m_text(GetSysColor(COLOR_WINDOWTEXT))
{
    // Read-only edits ask with the static kind of the colour request, so any kind will do.
    MapReflect(WM_CTLCOLOREDIT, 0, [this](WPARAM wParam, LPARAM, LRESULT* result) {
        if (!m_bCustomColours || !m_brush.GetSafeHandle())
            return FALSE;
        if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
            dc->SetTextColor(m_text);
            dc->SetBkColor(m_background);
        }
        *result = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_brush));
        return TRUE;
    });
}

CColourEdit::~CColourEdit()
{
    // The window outlives nothing of ours: it goes before the brush it may still ask for.
    if (GetSafeHwnd())
        DestroyWindow();
}

COLORREF CColourEdit::SetBackgroundColour(COLORREF colour)
{
    const COLORREF previous = m_background;
    m_background = colour;
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(colour);
    m_bCustomColours = TRUE;
    if (GetSafeHwnd())
        Invalidate();
    return previous;
}

COLORREF CColourEdit::SetTextColour(COLORREF colour)
{
    const COLORREF previous = m_text;
    m_text = colour;
    if (!m_brush.GetSafeHandle()) {
        SetBackgroundColour(m_background);
    } else {
        m_bCustomColours = TRUE;
        if (GetSafeHwnd())
            Invalidate();
    }
    return previous;
}

LRESULT CColourEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_SETFOCUS && m_bDeselectOnFocus && GetSafeHwnd()) {
        const int end = GetWindowTextLength();
        SetSel(end, end);
        ScrollCaret();
    }
    return result;
}

// ---------------------------------------------------------------- the button

IMPLEMENT_DYNAMIC(CColourButton, CBrowseButton)

namespace {

// Image 26 of the shared button strip: the paint pot.
constexpr int kColourButtonImage = 6656;
constexpr UINT kButtonStripBitmap = 1351;

} // namespace

CColourButton::CColourButton() : m_colour(0), m_pCustomColours(nullptr) {}

CColourButton::~CColourButton()
{
    // The base destroys the button window; the edit goes with its own object.
}

BOOL CColourButton::Attach(CHintManager* hints, LPCSTR hint, HWND button, COLORREF* customColours,
                           LPCSTR defaultText)
{
    if (GetSafeHwnd() || !button || !VlAttachWindow(button, *this))
        return FALSE;
    // Without its edit the button can show no colour, and the exchange then leaves the
    // value alone.
    CWnd* before = GetWindow(GW_HWNDPREV);
    if (!before || !before->GetSafeHwnd() || !VlAttachWindow(before->GetSafeHwnd(), m_edit))
        return FALSE;
    m_edit.m_bDeselectOnFocus = TRUE;
    m_strDefault = defaultText ? defaultText : "";
    m_pCustomColours = customColours;
    SetBitmap(kButtonStripBitmap, RGB(255, 0, 255), 16, 15, kColourButtonImage, kColourButtonImage);
    CString editHint = hint ? hint : "";
    if (!editHint.IsEmpty())
        editHint += "\r\n\r\n";
    editHint += "Click the button on the right to change the ~colour~.";
    AttachHints(hints, TRUE, editHint, "Click this button to select a ~colour~.");
    return TRUE;
}

void CColourButton::SetColour(COLORREF colour)
{
    m_colour = colour;
    if (!m_edit.GetSafeHwnd())
        return;
    COLORREF background;
    COLORREF text;
    CString name;
    if (colour == NoColour) {
        background = GetSysColor(COLOR_WINDOW);
        text = GetSysColor(COLOR_WINDOWTEXT);
        name = m_strDefault;
    } else {
        background = colour;
        text = colour == GetSysColor(COLOR_WINDOWTEXT) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_WINDOWTEXT);
        name = GetColourName(colour);
    }
    {
        // A screen that can only show its palette would show some other colour under the
        // name: better no name than a wrong one.
        CClientDC dc(&m_edit);
        if ((dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && dc.GetNearestColor(background) != background)
            name.Empty();
    }
    m_edit.SetWindowText(name);
    m_edit.SetBackgroundColour(background);
    m_edit.SetTextColour(text);
}

void CColourButton::PopupAccepted(WPARAM, LPARAM lParam)
{
    SetColour(static_cast<COLORREF>(lParam));
    EnableWithBuddy(TRUE);
}

void CColourButton::PopupCancelled(WPARAM, LPARAM) { EnableWithBuddy(TRUE); }

namespace {

// A window bound to an object of ours is still known to the window list by the object the
// dialog made for it, so the button answers this message with itself.
UINT ColourButtonQueryMessage()
{
    static const UINT message = RegisterWindowMessage("VelloryColourButtonObject");
    return message;
}

} // namespace

LRESULT CColourButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ColourButtonQueryMessage() && message != 0)
        return reinterpret_cast<LRESULT>(this);
    return CBrowseButton::WindowProc(message, wParam, lParam);
}

CColourButton* CColourButton::FromWindow(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return nullptr;
    if (auto* button = dynamic_cast<CColourButton*>(pWnd))
        return button;
    return reinterpret_cast<CColourButton*>(pWnd->SendMessage(ColourButtonQueryMessage()));
}

// ---------------------------------------------------------------- exchange

void DDX_ColourButton(CDataExchange* pDX, int nIDC, CColourButton& button, LPCSTR hint, LPCSTR defaultText)
{
    if (button.GetSafeHwnd() || !pDX || !pDX->m_pDlgWnd)
        return;
    CWnd* edit = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (!edit)
        return;
    CWnd* next = edit->GetWindow(GW_HWNDNEXT);
    if (!next || !next->GetSafeHwnd())
        return;
    button.Attach(GetWindowHintSource(pDX->m_pDlgWnd), hint, next->GetSafeHwnd(), CustomColours, defaultText);
}

void DDX_Colour(CDataExchange* pDX, int nIDC, COLORREF& colour)
{
    HWND hEdit = pDX->PrepareEditCtrl(nIDC);
    CWnd* edit = hEdit ? CWnd::FromHandle(hEdit) : nullptr;
    if (!edit)
        return;
    // Only an edit that an attached colour button has taken over carries a colour.
    CColourButton* button = CColourButton::FromWindow(edit->GetWindow(GW_HWNDNEXT));
    if (!button || button->GetEdit().GetSafeHwnd() != hEdit)
        return;
    if (pDX->m_bSaveAndValidate)
        colour = button->GetColour();
    else
        button->SetColour(colour);
}
