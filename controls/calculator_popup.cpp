/*
 * Shows the calculator as a popup window and returns its result to the button that opened it.
 * Create builds the keys and fonts once, lets Layout place them and tell the engine how many
 * digits fit, then sets the starting value and opens the window. Typed characters and mouse clicks
 * find a key and end in RunCommand, which passes the command to the engine and repaints the
 * display. Accept and Cancel tell the button first and then close through the base class.
 */
#include "controls/calculator_popup.h"

#include "core/desktop/shared_drawing.h"
#include "platform/drawing/dc.h"
#include "platform/windows/sysmetrics.h"
#include "ui/windows/window_measures.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kTopMargin = 4;
constexpr int kLeftMargin = 4;
constexpr int kRowGap = 1;
constexpr int kColumnGap = 1;

constexpr COLORREF kDigitColour = RGB(0, 0, 139);
constexpr COLORREF kOperatorColour = RGB(139, 0, 0);
constexpr COLORREF kEditColour = RGB(128, 0, 128);

enum Style { DigitStyle, OperatorStyle, EditStyle, OkStyle };

// One row of the key table. Each character in keys presses the key; units is its width in columns,
// and newRow puts it at the left of the next row.
struct KeySpec {
    const char* label;
    int command;
    const char* keys; // null: the label itself
    UINT virtualKey;
    int units;
    Style style;
    bool newRow;
};

// The commands are the engine's numbers, so digit d stands as d + 9 ("7" is 16). The order matters
// twice: it is the layout order, and a typed character goes to the first key that lists it, which
// is why "CE" answers to "E" alone. Each row adds up to five units, as in 2 + 1 + 1 + 1 for the
// row of "0".
const KeySpec kKeys[] = {
    {"7", 16, nullptr, 0, 1, DigitStyle, true},      {"8", 17, nullptr, 0, 1, DigitStyle, false},
    {"9", 18, nullptr, 0, 1, DigitStyle, false},     {"*", 1, nullptr, 0, 1, OperatorStyle, false},
    {"+", 2, nullptr, 0, 1, OperatorStyle, false},   {"4", 13, nullptr, 0, 1, DigitStyle, true},
    {"5", 14, nullptr, 0, 1, DigitStyle, false},     {"6", 15, nullptr, 0, 1, DigitStyle, false},
    {"/", 4, nullptr, 0, 1, OperatorStyle, false},   {"-", 3, nullptr, 0, 1, OperatorStyle, false},
    {"1", 10, nullptr, 0, 1, DigitStyle, true},      {"2", 11, nullptr, 0, 1, DigitStyle, false},
    {"3", 12, nullptr, 0, 1, DigitStyle, false},     {"%", 5, nullptr, 0, 1, OperatorStyle, false},
    {"Del", 20, "\b", VK_DELETE, 1, EditStyle, false}, {"0", 9, nullptr, 0, 2, DigitStyle, true},
    {".", 19, nullptr, 0, 1, DigitStyle, false},     {"C", 7, nullptr, 0, 1, EditStyle, false},
    {"CE", 8, "E", 0, 1, EditStyle, false},          {"=", 6, "=", VK_RETURN, 4, OperatorStyle, true},
    {"OK", CCalculatorPopup::kOkCommand, nullptr, 0, 1, OkStyle, false},
};

// A copy of the owner's font, or of the system font when it has none.
void CopyFont(CWnd* owner, CFont& font)
{
    // WM_GETFONT answers with the font object.
    CFont* ownerFont = owner ? reinterpret_cast<CFont*>(owner->SendMessage(WM_GETFONT)) : nullptr;
    HFONT source = ownerFont ? static_cast<HFONT>(ownerFont->GetSafeHandle()) : nullptr;
    if (!source)
        source = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    // Only the description is taken, so the popup owns a font of its own and does not depend on
    // how long the owner's font lives.
    LOGFONT lf = {};
    ::GetObject(source, sizeof lf, &lf);
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

// DT_CALCRECT only measures, so a memory DC is enough and nothing is drawn.
CSize TextSize(CDC& dc, HFONT font, const char* text, UINT format)
{
    const HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
    CRect rect(0, 0, 0, 0);
    dc.DrawText(text, -1, &rect, format | DT_CALCRECT);
    ::SelectObject(dc.GetSafeHdc(), old);
    return rect.Size();
}

} // namespace

// Paints the whole rectangle, frame and face, so keys can be invalidated without erasing. The DC's
// font, colours and mode are put back because the next key is drawn with the same DC.
void CCalculatorKey::Draw(CDC& dc)
{
    CRect rect = m_rect;
    dc.Draw3dRect(&rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    rect.DeflateRect(1, 1);
    CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
    dc.FrameRect(&rect, &frame);
    rect.DeflateRect(1, 1);
    CRect label = rect;
    if (m_nFlags & Pressed) {
        CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
        dc.FrameRect(&rect, &shadow);
        rect.DeflateRect(1, 1);
        dc.FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
        // Only the left and top edges move, so the centred label shifts by half of this, one pixel
        // right and down.
        label.left += 2;
        label.top += 2;
    } else {
        dc.Draw3dRect(&rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        rect.DeflateRect(1, 1);
        dc.Draw3dRect(&rect, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        rect.DeflateRect(1, 1);
        dc.FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    }
    const HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), m_hFont);
    const COLORREF oldText = dc.SetTextColor(m_textColour);
    const COLORREF oldBack = dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_strLabel, -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldText);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}

// No key is held while m_nHeld is -1; the key size stays 0 until CreateKeys measures the owner.
CCalculatorPopup::CCalculatorPopup() : m_pButton(nullptr), m_unit(0, 0), m_nHeld(-1), m_bCaptured(FALSE) {}

CCalculatorPopup::~CCalculatorPopup() = default;

void CCalculatorPopup::CreateKeys(CWnd* owner)
{
    CopyFont(owner, m_fontKeys);
    const DWORD units = GetControlBaseUnits(owner);
    // A key is 16 by 14 dialog units. With base units of 8 and 16 pixels that is 16 * 8 / 4 = 32
    // wide and 14 * 16 / 8 = 28 high.
    m_unit = CSize(16 * LOWORD(units) / 4, 14 * HIWORD(units) / 8);
    const HFONT font = static_cast<HFONT>(m_fontKeys.GetSafeHandle());
    for (const KeySpec& spec : kKeys) {
        auto key = std::make_unique<CCalculatorKey>();
        // The keys borrow the handle; m_fontKeys owns it and must not be rebuilt while they are in
        // use.
        key->m_hFont = font;
        switch (spec.style) {
        case DigitStyle: key->m_textColour = kDigitColour; break;
        case OperatorStyle: key->m_textColour = kOperatorColour; break;
        case EditStyle: key->m_textColour = kEditColour; break;
        case OkStyle: key->m_textColour = GetSysColor(COLOR_BTNTEXT); break;
        }
        key->m_strLabel = spec.label;
        key->m_strKeys = spec.keys ? spec.keys : spec.label;
        // Typed characters are lowered before the search, so the stored ones must be lower case as
        // well.
        key->m_strKeys.MakeLower();
        key->m_nVirtualKey = spec.virtualKey;
        key->m_nUnits = spec.units;
        key->m_nCommand = spec.command;
        key->m_nFlags = spec.newRow ? CCalculatorKey::NewRow : 0;
        m_keys.push_back(std::move(key));
    }
}

void CCalculatorPopup::CreateDisplayFont(CWnd* owner)
{
    CopyFont(owner, m_fontDisplay);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const CSize t = TextSize(dc, static_cast<HFONT>(m_fontDisplay.GetSafeHandle()), "T",
                             DT_RIGHT | DT_SINGLELINE | DT_EXTERNALLEADING);
    // The extra 4 pixels hold the two one-pixel frames that DrawDisplay puts on each side. The
    // width stays 0 until Layout knows the widest row.
    m_rectDisplay.SetRect(0, 0, 0, t.cy + 4);
}

// Places the display and the keys and returns the client size. With keys 32 pixels wide, five
// columns take 5 * 32 + 4 gaps = 164, so the rows run from x = 4 to 168.
CSize CCalculatorPopup::Layout()
{
    int x = kLeftMargin, y = kTopMargin;
    m_rectDisplay.OffsetRect(x - m_rectDisplay.left, y - m_rectDisplay.top);
    y += m_rectDisplay.Height() + kRowGap;
    int right = m_rectDisplay.right, bottom = m_rectDisplay.bottom;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        CCalculatorKey& key = *m_keys[i];
        // The first key starts a row too, but y already stands below the display, so it must not
        // move down again.
        if ((key.m_nFlags & CCalculatorKey::NewRow) && i != 0) {
            y += m_unit.cy + kRowGap;
            x = kLeftMargin;
        } else if (!(key.m_nFlags & CCalculatorKey::NewRow)) {
            x += kColumnGap;
        }
        // A wide key also covers the gaps between its columns: two units of 32 give 65, in line
        // with the two keys above.
        const int width = key.m_nUnits * m_unit.cx + (key.m_nUnits - 1) * kColumnGap;
        key.m_rect.SetRect(x, y, x + width, y + m_unit.cy);
        x += width;
        right = std::max(right, static_cast<int>(key.m_rect.right));
        bottom = std::max(bottom, static_cast<int>(key.m_rect.bottom));
    }
    m_rectDisplay.right = right;

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const HFONT font = static_cast<HFONT>(m_fontDisplay.GetSafeHandle());
    const int point = TextSize(dc, font, ".", DT_SINGLELINE).cx;
    // Keeps the division below from dividing by zero if the text cannot be measured.
    const int zero = std::max(1L, static_cast<long>(TextSize(dc, font, "0", DT_SINGLELINE).cx));
    // The frames and the point are taken off, and one digit's width stays free, as the engine does
    // not count a minus sign. With a width of 164, a point of 4 and digits of 8 this is 156 / 8 -
    // 1 = 18.
    m_engine.SetCapacity((m_rectDisplay.Width() - 4 - point) / zero - 1);
    return CSize(right + kLeftMargin, bottom + kTopMargin);
}

// Layout must run before SetValue, because the engine fits the value to the capacity set there. On
// FALSE the object still belongs to the caller, which deletes it.
BOOL CCalculatorPopup::Create(CBrowseButton* owner, double value)
{
    m_pButton = owner;
    if (m_keys.empty())
        CreateKeys(owner);
    if (!m_fontDisplay.GetSafeHandle())
        CreateDisplayFont(owner);
    const CSize client = Layout();
    const int border = 2 * GetSystemMetrics(SM_CXBORDER);
    const CRect rect = PlacePopupRect(*owner, client.cx + border, client.cy + 2 * GetSystemMetrics(SM_CYBORDER));
    m_engine.SetValue(value);
    if (!CreatePopupWindow(owner, rect))
        return FALSE;
    UpdateWindow();
    return TRUE;
}

void CCalculatorPopup::SetValue(double value)
{
    m_engine.SetValue(value);
    if (GetSafeHwnd())
        InvalidateRect(&m_rectDisplay, FALSE);
}

// Matches the whole label exactly; the key stays owned by the popup, and null means there is none.
CCalculatorKey* CCalculatorPopup::FindKey(const char* label) const
{
    for (const auto& key : m_keys) {
        if (key->m_strLabel == label)
            return key.get();
    }
    return nullptr;
}

void CCalculatorPopup::RunCommand(int command)
{
    if (command == kOkCommand) {
        // Posted, not called: PressKey and ReleaseHeldKey still use the key and the window after
        // this returns, so closing has to wait for a later message. It also makes OK do the same
        // as Enter, with the final Equals.
        PostMessage(WM_KEYDOWN, VK_RETURN, 0);
        return;
    }
    if (!m_engine.Press(command))
        RefusalBeep();
    if (GetSafeHwnd())
        InvalidateRect(&m_rectDisplay, FALSE);
}

void CCalculatorPopup::Accept()
{
    // In the error state there is no result to hand over, so the button hears of a cancel and the
    // edit keeps its text.
    if (m_engine.IsError()) {
        Cancel();
        return;
    }
    std::uint64_t bits = 0;
    const double value = m_engine.GetAccumulator();
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    // High half first, in the order CCalculatorButton::PopupAccepted puts them together again.
    NotifyAccepted(m_pButton, static_cast<WPARAM>(static_cast<DWORD>(bits >> 32)),
                   static_cast<LPARAM>(static_cast<DWORD>(bits & 0xFFFFFFFFu)));
    CPopupWnd::Accept();
}

void CCalculatorPopup::Cancel()
{
    NotifyCancelled(m_pButton);
    CPopupWnd::Cancel();
}

// Shows a typed key going down and up. UpdateWindow paints the pressed face at once; otherwise
// both changes would merge into one paint and the press would never be seen.
void CCalculatorPopup::PressKey(CCalculatorKey& key)
{
    key.m_nFlags |= CCalculatorKey::Pressed;
    InvalidateRect(&key.m_rect, FALSE);
    UpdateWindow();
    key.m_nFlags &= ~CCalculatorKey::Pressed;
    RunCommand(key.m_nCommand);
    // Checked again because the command may have left the popup without a window.
    if (GetSafeHwnd()) {
        InvalidateRect(&key.m_rect, FALSE);
        UpdateWindow();
    }
}

LRESULT CCalculatorPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Asks for all keys, so that a dialog's keyboard handling leaves Enter, Tab and the like
        // to the popup.
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_CHAR: {
        // Windows-1252 has no lead bytes, so every character stands alone.
        const char typed = static_cast<char>(std::tolower(static_cast<unsigned char>(wParam)));
        for (const auto& key : m_keys) {
            if (typed && key->m_strKeys.Find(typed) >= 0) {
                PressKey(*key);
                return 0;
            }
        }
        break;
    }
    case WM_CANCELMODE:
        // The system is taking the mouse away, so the held key comes up without running its
        // command.
        ReleaseHeldKey(false);
        break;
    default:
        break;
    }
    return CPopupWnd::WindowProc(message, wParam, lParam);
}

void CCalculatorPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_TAB:
        // Swallowed, so Tab neither moves the focus nor closes the popup.
        return;
    case VK_RETURN:
        // Typed digits are only in the entry until an operator takes them into the total, which is
        // what Accept sends. For 12 + 3 and Enter this step makes it 15; if it ends in an error,
        // Accept cancels.
        RunCommand(CCalculatorEngine::Equals);
        Accept();
        return;
    case VK_SPACE:
        Accept();
        return;
    case VK_DELETE:
        // Delete works as Backspace, which the typed characters route to "Del".
        PostMessage(WM_CHAR, '\b', 0);
        return;
    default:
        break;
    }
    for (const auto& key : m_keys) {
        if (key->m_nVirtualKey != 0 && key->m_nVirtualKey == nChar) {
            PressKey(*key);
            return;
        }
    }
    CPopupWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Returns -1 over the display, the margins and the gaps between keys.
int CCalculatorPopup::KeyAt(CPoint point) const
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i]->m_rect.PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

void CCalculatorPopup::InvalidateKey(int index)
{
    if (index >= 0 && index < static_cast<int>(m_keys.size()))
        InvalidateRect(&m_keys[index]->m_rect, FALSE);
}

void CCalculatorPopup::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Without the focus, a press outside the client area is ignored; one inside takes the focus
    // and goes on as usual.
    if (GetFocus() != this) {
        CRect client;
        GetClientRect(&client);
        if (!client.PtInRect(point))
            return;
        SetFocus();
    }
    const int index = KeyAt(point);
    if (index < 0) {
        CPopupWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // With the capture, the release arrives even when the mouse has left the window. The command
    // waits for that release.
    SetCapture();
    m_bCaptured = TRUE;
    m_nHeld = index;
    m_keys[index]->m_nFlags |= CCalculatorKey::Pressed;
    InvalidateKey(index);
    UpdateWindow();
}

void CCalculatorPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nHeld < 0) {
        CPopupWnd::OnMouseMove(nFlags, point);
        return;
    }
    CCalculatorKey& key = *m_keys[m_nHeld];
    const bool over = key.m_rect.PtInRect(point) != FALSE;
    const bool pressed = (key.m_nFlags & CCalculatorKey::Pressed) != 0;
    // Repaints only when the mouse crosses the key's edge: the held key rises when left and sinks
    // again on return, still without running.
    if (over != pressed) {
        key.m_nFlags ^= CCalculatorKey::Pressed;
        InvalidateKey(m_nHeld);
    }
}

void CCalculatorPopup::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nHeld < 0) {
        CPopupWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // Letting go outside the held key gives the click up.
    ReleaseHeldKey(m_keys[m_nHeld]->m_rect.PtInRect(point) != FALSE);
}

void CCalculatorPopup::ReleaseHeldKey(bool run)
{
    if (m_nHeld < 0)
        return;
    const int index = m_nHeld;
    // Both marks are cleared before ReleaseCapture, which sends a message of its own; a call back
    // into this method would then find no held key and return.
    m_nHeld = -1;
    if (m_bCaptured) {
        m_bCaptured = FALSE;
        ReleaseCapture();
    }
    m_keys[index]->m_nFlags &= ~CCalculatorKey::Pressed;
    InvalidateKey(index);
    const int command = m_keys[index]->m_nCommand;
    if (run)
        RunCommand(command);
    if (GetSafeHwnd())
        UpdateWindow();
}

// Frames, background and number are drawn in that order inside m_rectDisplay, so a change of the
// number needs only this rectangle invalidated, without erasing.
void CCalculatorPopup::DrawDisplay(CDC& dc)
{
    CRect rect = m_rectDisplay;
    dc.Draw3dRect(&rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(&rect, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNFACE));
    rect.DeflateRect(1, 1);
    dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
    // No text is written here; ETO_OPAQUE fills the rectangle with the background colour and so
    // wipes the previous number.
    dc.ExtTextOut(rect.left, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rect, CString(), nullptr);
    const HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), m_fontDisplay.GetSafeHandle());
    const COLORREF oldText = dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_engine.GetDisplayText(), -1, &rect,
                DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_EXTERNALLEADING);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}

void CCalculatorPopup::OnPaint()
{
    CPaintDC dc(this);
    DrawDisplay(dc);
    for (const auto& key : m_keys)
        key->Draw(dc);
}
