/*
 * Creates the windows of prompts from palette templates that a CPromptList supplies, arranges them
 * in a label column and a field column, and moves values between windows and members through
 * Exchange. The order in which windows enter m_windows carries meaning: where there is a label it
 * is index 0, an edit or combo follows at 1, and a spin control, button or second edit at 2.
 * Layout works relative to m_nLabelWidth, which CreateLabel sets. Objects attached to a window are
 * detached before the base class destroys the handles.
 */
#include "controls/prompts/prompt_controls.h"

#include "controls/combo_functions.h"
#include "controls/prompts/prompt_list.h"
#include "core/desktop/ddx_helpers.h"
#include "core/process/services.h"
#include "core/text/lines.h"
#include "core/text/string_helpers.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/windows/hint_manager.h"
#include "values/ddx_values.h"
#include "values/numbers/decimal_value.h"

#include <algorithm>

namespace {

constexpr UINT kButtonStrip = 1351;
constexpr DWORD kLeftText = 0x20; // BS_LEFTTEXT

// Gives null for a null or already destroyed handle, so callers can pass over stale entries of
// m_windows with one test.
CWnd* Wnd(HWND hWnd)
{
    return hWnd && ::IsWindow(hWnd) ? CWnd::FromHandle(hWnd) : nullptr;
}

void MoveTo(HWND hWnd, const CRect& r)
{
    if (CWnd* w = Wnd(hWnd))
        w->MoveWindow(r, TRUE);
}

} // namespace

// The result is in the parent's client coordinates, the same ones MoveWindow takes for a child, so
// a rectangle read here can be changed and handed straight to MoveTo.
CRect PromptWindowRect(HWND hWnd)
{
    CRect r;
    CWnd* wnd = Wnd(hWnd);
    if (!wnd)
        return r;
    wnd->GetWindowRect(&r);
    if (CWnd* parent = wnd->GetParent())
        parent->ScreenToClient(&r);
    return r;
}

// ================================================================ base

CPromptControl::CPromptControl(int kind, DWORD flags, const char* label, const char* hint, const char* group)
    : m_nKind(kind), m_nFlags(flags), m_strLabel(label ? label : ""), m_strHint(hint ? hint : ""),
      m_strGroup(group ? group : "")
{
}

CPromptControl::~CPromptControl() = default;

void CPromptControl::OnLayoutDone(CHintManager*, CPromptList*)
{
}

void CPromptControl::DestroyWindows(CHintManager* hints)
{
    // Hints go first, while the handles still lead to windows; after DestroyAll, Wnd would return
    // null and the hints would stay behind.
    if (hints)
        for (HWND h : m_windows.m_handles)
            if (CWnd* w = Wnd(h))
                hints->RemoveHint(w, 0);
    m_windows.DestroyAll();
}

void CPromptControl::EnableWindows(BOOL enable)
{
    m_windows.EnableAll(enable);
    m_nEnabled = enable ? 1 : 0;
}

void CPromptControl::SetFocus()
{
}

CRect CPromptControl::GetBoundingRect()
{
    return m_windows.GetBoundingRect();
}

void CPromptControl::OffsetWindows(int dx, int dy)
{
    m_windows.OffsetAll(dx, dy);
}

// Moves the field part from the old label column to the new one and gives the difference in width
// to the value window. Example: m_nLabelWidth 60, an edit at 60 to 140 and a button at 140 to 160,
// laid out with labelWidth 100 and fieldWidth 200: the field is 100 wide, extra is 100, the edit
// goes to 100 to 280 and the button to 280 to 300.
void CPromptControl::Layout(int labelWidth, int fieldWidth)
{
    // The windows right of the label column; the label itself stays where it is.
    std::vector<std::pair<HWND, CRect>> taken;
    // The label is left out by its index, not by its position: with the label above the field
    // m_nLabelWidth is 0, and the label would pass the test on r.left below.
    const int firstTaken = HasLabelWindow() ? 1 : 0;
    HWND value = nullptr;
    CRect valueRect;
    CRect all;
    for (int i = firstTaken; i < m_windows.GetCount(); ++i) {
        const HWND h = m_windows.m_handles[static_cast<std::size_t>(i)];
        if (!Wnd(h))
            continue;
        const CRect r = PromptWindowRect(h);
        if (r.left < m_nLabelWidth)
            continue;
        all = taken.empty() ? r
                            : CRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                                    std::max(all.bottom, r.bottom));
        taken.emplace_back(h, r);
        // The first match wins, so an IsValueWindow that says TRUE for several windows still names
        // one.
        if (!value && IsValueWindow(h)) {
            value = h;
            valueRect = r;
        }
    }
    // A radio set names no value window; its buttons stay where they are.
    if (!value) {
        m_nLabelWidth = labelWidth;
        return;
    }
    // May be negative, and then the value window gets narrower.
    const int extra = fieldWidth - all.Width();
    // The positions come from the rectangles collected above, so moving one window does not
    // disturb the sums for the next.
    for (auto& [h, r] : taken) {
        CRect moved = r;
        int left = labelWidth + (r.left - m_nLabelWidth);
        if (h != value && r.left >= valueRect.left)
            left += extra;
        moved.left = left;
        moved.right = left + r.Width() + (h == value ? extra : 0);
        MoveTo(h, moved);
    }
    m_nLabelWidth = labelWidth;
}

// Grows the field until its rightmost window ends at right, and does nothing when it already
// reaches that far. Example: an edit at 60 to 140 and a button at 140 to 160 with right 200 give
// extra 40, so the edit ends at 180 and the button stands at 180 to 200.
void CPromptControl::StretchTo(int right)
{
    const int first = HasLabelWindow() ? 1 : 0;
    HWND value = nullptr;
    CRect valueRect;
    int end = -1;
    for (int i = first; i < m_windows.GetCount(); ++i) {
        const HWND h = m_windows.m_handles[static_cast<std::size_t>(i)];
        if (!Wnd(h))
            continue;
        const CRect r = PromptWindowRect(h);
        end = std::max(end, static_cast<int>(r.right));
        if (!value && IsValueWindow(h)) {
            value = h;
            valueRect = r;
        }
    }
    const int extra = right - end;
    if (!value || extra <= 0)
        return;
    // The value window grows, with the windows that share its left edge (the buttons of a
    // radio set one under the other); what stands right of it moves along.
    for (int i = first; i < m_windows.GetCount(); ++i) {
        const HWND h = m_windows.m_handles[static_cast<std::size_t>(i)];
        if (!Wnd(h))
            continue;
        CRect r = PromptWindowRect(h);
        // valueRect holds the measurement from before the growth, so the windows to its right are
        // still recognised after the value window has been widened.
        if (r.left == valueRect.left)
            r.right += extra;
        else if (r.left >= valueRect.right)
            r.OffsetRect(extra, 0);
        else
            continue;
        MoveTo(h, r);
    }
}

void CPromptControl::OnChangeNotification(UINT, WPARAM, LPARAM)
{
}

// By default the first window after the label takes the spare width, because Layout and StretchTo
// stop at the first match.
BOOL CPromptControl::IsValueWindow(HWND)
{
    return TRUE;
}

void CPromptControl::UpdateSelector()
{
}

void CPromptControl::PaintSelector(CDC*)
{
}

HWND CPromptControl::GetCreatedWindow(int index) const
{
    if (index < 0 || index >= m_windows.GetCount())
        return nullptr;
    return m_windows.m_handles[static_cast<std::size_t>(index)];
}

// Gives the newest window that still exists; the creating methods pass it as the window after
// which the next one is inserted.
HWND CPromptControl::GetLastWindow() const
{
    for (auto it = m_windows.m_handles.rbegin(); it != m_windows.m_handles.rend(); ++it)
        if (::IsWindow(*it))
            return *it;
    return nullptr;
}

void CPromptControl::GiveHint(CHintManager* hints, HWND hWnd, const CString& hint) const
{
    if (hints && !hint.IsEmpty())
        if (CWnd* w = Wnd(hWnd))
            hints->SetHint(w, hint);
}

// Creates the label around the prompt's own origin and reports in origin where the field starts. A
// text 50 wide gives origin (54, 0) and m_nLabelWidth 54. With PROMPT_LABEL_ABOVE and a height of
// 13 it gives (0, y0 + 14) and width 0. It must run before the other windows are created, since
// the label has to be index 0.
BOOL CPromptControl::CreateLabel(CPromptList* list, HWND after, CPoint& origin)
{
    if (!list->HasPaletteControl(IDC_PROMPT_LABEL))
        return FALSE;
    CSize size = list->MeasureText(m_strLabel);
    // A text that measures to nothing takes the template's size, so the label window still has an
    // extent.
    if (size.cx <= 0 && size.cy <= 0)
        size = list->GetPaletteSize(IDC_PROMPT_LABEL);
    const int y0 = (m_nFlags & PROMPT_LINE_UP_LABEL) ? list->GetLabelOffset() : 0;
    HWND label = list->CreatePaletteWindow(IDC_PROMPT_LABEL, after, m_strLabel, CRect(0, y0, size.cx, y0 + size.cy));
    if (!label)
        return FALSE;
    m_windows.Add(label);
    if (m_nFlags & PROMPT_LABEL_ABOVE) {
        origin = CPoint(0, y0 + size.cy + 1);
        m_nLabelWidth = 0;
    } else {
        origin = CPoint(size.cx + 4, 0);
        m_nLabelWidth = size.cx + 4;
    }
    return TRUE;
}

// Returns the control id of the first button, which DDX_Radio needs, or 0 when the template is
// missing, there is no text or a button cannot be made. Buttons made before a failure stay in
// m_windows, where DestroyWindows finds them.
int CPromptControl::CreateRadioSet(CHintManager* hints, CPromptList* list, HWND after, CPoint start,
                                   const CStringArray& texts, int count)
{
    if (!list->HasPaletteControl(IDC_PROMPT_RADIO))
        return 0;
    if (m_nFlags & PROMPT_LINE_UP_LABEL)
        start.y += list->GetLabelOffset();
    const CSize t = list->GetPaletteSize(IDC_PROMPT_RADIO);
    const bool row = (m_nFlags & PROMPT_RADIO_ROW) != 0;
    int firstId = 0;
    CPoint at = start;
    std::vector<HWND> made;
    int widest = 0;
    for (int i = 0; i < count && i < texts.GetSize(); ++i) {
        const CString& text = texts[i];
        const int width = t.cx + list->MeasureText(text).cx;
        DWORD add = (m_nFlags & PROMPT_LEFT_TEXT) ? kLeftText : 0;
        DWORD remove = 0;
        // One WS_GROUP on the first button makes the set a single group for the arrow keys and for
        // DDX_Radio. The styles are taken off the others in case the template carries them, or
        // each button would start a group of its own.
        if (i == 0)
            add |= WS_GROUP | WS_TABSTOP;
        else
            remove = WS_GROUP | WS_TABSTOP;
        // Asked for before the window is created; the code relies on the new window getting this
        // id.
        const int id = list->GetNextControlId();
        HWND button = list->CreatePaletteWindow(IDC_PROMPT_RADIO, after, text,
                                                CRect(at.x, at.y, at.x + width, at.y + t.cy), add, remove);
        if (!button)
            return 0;
        m_windows.Add(button);
        made.push_back(button);
        after = button;
        if (i == 0)
            firstId = id;
        widest = std::max(widest, width);
        // In a row the gap is half a button's height: width 60 and height 14 put the next button
        // 67 further right.
        if (row)
            at.x += width + t.cy / 2;
        else
            at.y += t.cy;
    }
    for (HWND h : made) {
        // In a column the buttons share the width of the widest one, which is known only after the
        // loop; in a row each keeps its own.
        if (!row) {
            CRect r = PromptWindowRect(h);
            r.right = r.left + widest;
            MoveTo(h, r);
        }
        GiveHint(hints, h, m_strHint);
    }
    return firstId;
}

// ================================================================ text

CTextPrompt::CTextPrompt(DWORD flags, const char* label, const char* hint, const char* group, int kind)
    : CPromptControl(kind, flags, label, hint, group)
{
}

// Expects the label to exist already, so that the edit becomes index 1. The template counts as
// four characters wide and one line high, and the difference is added: m_nWidthChars 10 at an
// average width of 6 adds 36 pixels, and 3 lines at a height of 13 add 26. Without usable
// character sizes the template's size stays.
BOOL CTextPrompt::CreateEdit(CHintManager* hints, CPromptList* list, CPoint origin, int templateId, int lines)
{
    if (!list->HasPaletteControl(templateId))
        return FALSE;
    DWORD add = 0;
    if (m_nFlags & PROMPT_DIGITS_ONLY)
        add |= ES_NUMBER;
    if (m_nFlags & PROMPT_READ_ONLY)
        add |= ES_READONLY;
    const CSize t = list->GetPaletteSize(templateId);
    const CSize ch = list->GetAverageCharSize();
    CSize size = t;
    if (ch.cx > 0 && ch.cy > 0) {
        size.cx = t.cx + (m_nWidthChars - 4) * ch.cx;
        size.cy = t.cy + (std::max(lines, 1) - 1) * ch.cy;
    }
    const int id = list->GetNextControlId();
    HWND edit = list->CreatePaletteWindow(templateId, GetLastWindow(), "",
                                          CRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy), add);
    if (!edit)
        return FALSE;
    m_windows.Add(edit);
    // Exchange addresses the edit by this id, while the other methods go by its index.
    m_nEditId = id;
    GiveHint(hints, edit, m_strHint);
    return TRUE;
}

BOOL CTextPrompt::CreateWindows(CHintManager* hints, CPromptList* list, HWND after)
{
    CPoint origin;
    if (!CreateLabel(list, after, origin))
        return FALSE;
    return CreateEdit(hints, list, origin, IDC_PROMPT_EDIT, 1);
}

void CTextPrompt::SetFocus()
{
    if (m_windows.GetCount() < 2)
        return;
    if (CWnd* edit = Wnd(GetCreatedWindow(1))) {
        edit->SetFocus();
        // Selects the whole text, so that typing replaces it.
        edit->SendMessage(EM_SETSEL, 0, -1);
    }
}

void CTextPrompt::Exchange(CDataExchange* pDX)
{
    int minimum = m_nMinLength;
    // A required prompt without a minimum of its own asks for at least one character.
    if (!IsOptional() && minimum <= 0)
        minimum = 1;
    // Zero or a negative maximum means no limit of its own, and 32767 is passed instead.
    const int maximum = m_nMaxLength <= 0 ? 32767 : m_nMaxLength;
    DDX_TrimmedText(pDX, m_nEditId, m_strText, minimum, maximum);
}

BOOL CTextPrompt::IsChangeNotification(int code, int)
{
    return code == static_cast<int>(EN_CHANGE);
}

BOOL CTextPrompt::IsValueWindow(HWND hWnd)
{
    return hWnd == GetCreatedWindow(1);
}

void CTextPrompt::SetEditText(const char* text)
{
    // Kept as the value too, so that a later exchange into the windows shows it again.
    m_strText = text ? text : "";
    if (CWnd* edit = Wnd(GetCreatedWindow(1)))
        edit->SetWindowText(text ? text : "");
}

// ================================================================ multi-line text

CMultiLineTextPrompt::CMultiLineTextPrompt(DWORD flags, const char* label, const char* hint, const char* group)
    : CTextPrompt(flags, label, hint, group, PROMPT_KIND_MULTILINE)
{
}

BOOL CMultiLineTextPrompt::CreateWindows(CHintManager* hints, CPromptList* list, HWND after)
{
    CPoint origin;
    if (!CreateLabel(list, after, origin))
        return FALSE;
    // m_nLines sets the height of the edit and nothing more; the number of lines accepted is
    // m_nMaxLines, checked in Exchange.
    return CreateEdit(hints, list, origin, IDC_PROMPT_MULTILINE_EDIT, m_nLines);
}

void CMultiLineTextPrompt::Exchange(CDataExchange* pDX)
{
    // The exchange as a whole gets the general limit of 32767, because m_nMaxLength applies per
    // line here. The text is in m_strText before the line checks run, so a refused text is already
    // stored there.
    DDX_TrimmedText(pDX, m_nEditId, m_strText, IsOptional() ? 0 : 1, 32767);
    if (!pDX->m_bSaveAndValidate)
        return;
    CStringArray lines;
    SplitTextLines(m_strText, lines);
    // A negative m_nMaxLines switches this check off; 3 accepts three lines and refuses a fourth.
    if (m_nMaxLines >= 0 && lines.GetSize() > m_nMaxLines) {
        vl::services::ErrorBox(nullptr, 0, "At most %d line(s) may be given here", m_nMaxLines);
        pDX->Fail();
    }
    // Here a negative m_nMaxLength means no limit, whereas in CTextPrompt::Exchange zero does so
    // as well.
    if (m_nMaxLength >= 0)
        for (int i = 0; i < lines.GetSize(); ++i)
            if (lines[i].GetLength() > m_nMaxLength) {
                vl::services::ErrorBox(nullptr, 0, "Each line here may contain at most %d character(s)", m_nMaxLength);
                pDX->Fail();
            }
}

// ================================================================ number

CNumberPrompt::CNumberPrompt(DWORD flags, const char* label, const char* hint, const char* group)
    : CTextPrompt(flags, label, hint, group, PROMPT_KIND_NUMBER)
{
    m_nWidthChars = 10;
}

BOOL CNumberPrompt::CreateWindows(CHintManager* hints, CPromptList* list, HWND after)
{
    if (!CTextPrompt::CreateWindows(hints, list, after))
        return FALSE;
    if (!list->HasPaletteControl(IDC_PROMPT_SPIN))
        return FALSE;
    const CRect edit = PromptWindowRect(GetCreatedWindow(1));
    const CSize t = list->GetPaletteSize(IDC_PROMPT_SPIN);
    // Stands flush against the edit's right edge, so Layout and StretchTo treat it as a window
    // right of the value and move it along when the edit grows.
    HWND spin = list->CreatePaletteWindow(IDC_PROMPT_SPIN, GetLastWindow(), "",
                                          CRect(edit.right, edit.top, edit.right + t.cx, edit.bottom));
    if (!spin)
        return FALSE;
    m_windows.Add(spin);
    CWnd* editWnd = Wnd(GetCreatedWindow(1));
    editWnd->ModifyStyle(0, ES_NUMBER);
    CWnd* spinWnd = Wnd(spin);
    spinWnd->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(editWnd->GetSafeHwnd()));
    // UDM_SETRANGE carries 16-bit limits, the maximum in the low word, so wider limits are cut for
    // the arrows. With m_nMaximum 100000 the arrows stop at 32767, while Exchange still passes the
    // full 100000.
    const short upper = static_cast<short>(std::clamp(m_nMaximum, -32768, 32767));
    const short lower = static_cast<short>(std::clamp(m_nMinimum, -32768, 32767));
    spinWnd->SendMessage(UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower)));
    return TRUE;
}

void CNumberPrompt::OffsetWindows(int dx, int dy)
{
    CPromptControl::OffsetWindows(dx, dy);
    if (m_windows.GetCount() < 3)
        return;
    const CRect edit = PromptWindowRect(GetCreatedWindow(1));
    CRect spin = PromptWindowRect(GetCreatedWindow(2));
    // Fits the spin control to the moved edit, one pixel inside its top and bottom: an edit at top
    // 20 with height 21 gives 21 to 40. Its left and right edges stay as the offset left them.
    MoveTo(GetCreatedWindow(2), CRect(spin.left, edit.top + 1, spin.right, edit.top + 1 + edit.Height() - 2));
}

void CNumberPrompt::Exchange(CDataExchange* pDX)
{
    DDX_IntRange(pDX, m_nEditId, m_nValue, m_nMinimum, m_nMaximum, IsOptional() ? 0 : 2);
}

// Needs CTextPrompt::CreateWindows to have succeeded, because it measures window 1. The button
// takes the edit's height, touches its right edge and becomes index 2, the place
// OffsetWindowsWithButton looks for it.
HWND CTextPrompt::AddButtonBesideEdit(CPromptList* list, int paletteId)
{
    if (!list->HasPaletteControl(paletteId))
        return nullptr;
    const CRect edit = PromptWindowRect(GetCreatedWindow(1));
    const CSize t = list->GetPaletteSize(paletteId);
    HWND button = list->CreatePaletteWindow(paletteId, GetLastWindow(), "",
                                            CRect(edit.right, edit.top, edit.right + t.cx, edit.bottom));
    if (button)
        m_windows.Add(button);
    return button;
}

void CTextPrompt::OffsetWindowsWithButton(int dx, int dy)
{
    CPromptControl::OffsetWindows(dx, dy);
    // Fewer than three windows means that creation stopped before the button, so there is nothing
    // to fit.
    if (m_windows.GetCount() < 3)
        return;
    const CRect edit = PromptWindowRect(GetCreatedWindow(1));
    const CRect b = PromptWindowRect(GetCreatedWindow(2));
    // Gives the button the edit's top and bottom again after the move, keeping its own left and
    // right.
    MoveTo(GetCreatedWindow(2), CRect(b.left, edit.top, b.right, edit.bottom));
}

// ================================================================ date

CDatePrompt::CDatePrompt(DWORD flags, const char* label, const char* hint, const char* group)
    : CTextPrompt(flags, label, hint, group, PROMPT_KIND_DATE)
{
    m_nWidthChars = 10;
}

BOOL CDatePrompt::CreateWindows(CHintManager* hints, CPromptList* list, HWND after)
{
    if (!CTextPrompt::CreateWindows(hints, list, after))
        return FALSE;
    HWND button = AddButtonBesideEdit(list, IDC_PROMPT_DATE_BUTTON);
    return button && m_button.Attach(hints, m_strHint, button);
}

void CDatePrompt::OffsetWindows(int dx, int dy) { OffsetWindowsWithButton(dx, dy); }

void CDatePrompt::DestroyWindows(CHintManager* hints)
{
    // The button object has to let go of its hints and its window before the base class destroys
    // the handle. The test covers a creation that stopped before Attach.
    if (m_button.GetSafeHwnd()) {
        m_button.AttachHints(hints, FALSE, m_button.GetEditHint(),
                             "Click this button to select a date from an on-screen calendar.");
        VlDetachWindow(m_button);
    }
    CPromptControl::DestroyWindows(hints);
}

void CDatePrompt::Exchange(CDataExchange* pDX)
{
    // An optional date passes 1 and a required one 1 | 2 = 3, as | binds tighter than the
    // conditional operator.
    DDX_Date(pDX, m_nEditId, m_date, IsOptional() ? 1 : 1 | 2);
}

// ================================================================ currency

CCurrencyPrompt::CCurrencyPrompt(DWORD flags, const char* label, const char* hint, const char* group)
    : CTextPrompt(flags, label, hint, group, PROMPT_KIND_CURRENCY)
{
    m_nWidthChars = 10;
}

BOOL CCurrencyPrompt::CreateWindows(CHintManager* hints, CPromptList* list, HWND after)
{
    if (!CTextPrompt::CreateWindows(hints, list, after))
        return FALSE;
    HWND button = AddButtonBesideEdit(list, IDC_PROMPT_CALC_BUTTON);
    return button && m_button.Attach(hints, m_strHint, button);
}

void CCurrencyPrompt::OffsetWindows(int dx, int dy) { OffsetWindowsWithButton(dx, dy); }

void CCurrencyPrompt::DestroyWindows(CHintManager* hints)
{
    m_button.Detach(hints);
    CPromptControl::DestroyWindows(hints);
}

// Collects bits: 1 for a required amount, 4 when positive amounts are not allowed, 8 when negative
// ones are not. A required prompt with PROMPT_ALLOW_POSITIVE alone gives 1 | 8 = 9; with neither
// sign flag both 4 and 8 are set.
int CCurrencyPrompt::GetCurrencyFlags() const
{
    int flags = IsOptional() ? 0 : 1;
    if (!(m_nFlags & PROMPT_ALLOW_POSITIVE))
        flags |= 4;
    if (!(m_nFlags & PROMPT_ALLOW_NEGATIVE))
        flags |= 8;
    return flags;
}

void CCurrencyPrompt::Exchange(CDataExchange* pDX)
{
    DDX_Currency(pDX, m_nEditId, m_amount, GetCurrencyFlags());
}

// ================================================================ yes/no

CYesNoPrompt::CYesNoPrompt(DWORD flags, const char* label, const char* hint, const char* group)
    : CPromptControl(PROMPT_KIND_YESNO, flags, label, hint, group)
{
}

// Builds either a radio set with a label of its own or one check box that carries the label as its
// text. An optional prompt has a third state: a third radio button, or the IDC_PROMPT_CHECK3
// template.
BOOL CYesNoPrompt::CreateWindows(CHintManager* hints, CPromptList* list, HWND after)
{
    if (m_nFlags & PROMPT_YESNO_RADIO) {
        CPoint start(0, 0);
        // Doubles as the index of the first button: 1 behind a label, 0 without one. SetFocus,
        // GetState and SetState find the button through it.
        m_nHasLabel = m_strLabel.IsEmpty() ? 0 : 1;
        if (m_nHasLabel) {
            if (!CreateLabel(list, after, start))
                return FALSE;
            after = GetLastWindow();
        }
        CStringArray texts;
        for (const CString& t : m_strTexts)
            texts.Add(t);
        m_nFirstId = CreateRadioSet(hints, list, after, start, texts, IsOptional() ? 3 : 2);
        return m_nFirstId != 0;
    }
    const int templateId = IsOptional() ? IDC_PROMPT_CHECK3 : IDC_PROMPT_CHECK;
    if (!list->HasPaletteControl(templateId))
        return FALSE;
    const CSize t = list->GetPaletteSize(templateId);
    const int width = t.cx + list->MeasureText(m_strLabel).cx;
    const int y0 = (m_nFlags & PROMPT_LINE_UP_LABEL) ? list->GetLabelOffset() : 0;
    const int id = list->GetNextControlId();
    HWND box = list->CreatePaletteWindow(templateId, after, m_strLabel, CRect(0, y0, width, y0 + t.cy),
                                         (m_nFlags & PROMPT_LEFT_TEXT) ? kLeftText : 0);
    if (!box)
        return FALSE;
    m_windows.Add(box);
    m_nFirstId = id;
    m_nHasLabel = 0;
    GiveHint(hints, box, m_strHint);
    return TRUE;
}

void CYesNoPrompt::SetFocus()
{
    if (CWnd* w = Wnd(GetCreatedWindow(m_nHasLabel)))
        w->SetFocus();
}

// The meaning of m_nValue depends on the form: the index of the chosen button in a radio set, the
// check state (0, 1 or 2) for a check box.
void CYesNoPrompt::Exchange(CDataExchange* pDX)
{
    if (m_nFlags & PROMPT_YESNO_RADIO)
        DDX_Radio(pDX, m_nFirstId, m_nValue);
    else
        DDX_Check(pDX, m_nFirstId, m_nValue);
}

void CYesNoPrompt::Layout(int labelWidth, int fieldWidth)
{
    if (!(m_nFlags & PROMPT_YESNO_RADIO))
        if (HWND box = GetCreatedWindow(0)) {
            const CRect r = PromptWindowRect(box);
            // The check box holds its label itself and so spans both columns: labelWidth 100 and
            // fieldWidth 200 give 0 to 300.
            MoveTo(box, CRect(0, r.top, labelWidth + fieldWidth, r.bottom));
        }
    m_nLabelWidth = labelWidth;
}

BOOL CYesNoPrompt::IsChangeNotification(int code, int)
{
    return code == static_cast<int>(BN_CLICKED);
}

BOOL CYesNoPrompt::IsValueWindow(HWND)
{
    return (m_nFlags & PROMPT_YESNO_RADIO) ? FALSE : TRUE;
}

// Asks the window while there is one, so a change shows before it has been saved by Exchange;
// without windows it falls back on m_nValue.
int CYesNoPrompt::GetState() const
{
    if (m_nFlags & PROMPT_YESNO_RADIO) {
        CWnd* first = Wnd(GetCreatedWindow(m_nHasLabel));
        return first ? GetCheckedRadioIndex(first) : m_nValue;
    }
    CWnd* box = Wnd(GetCreatedWindow(0));
    return box ? static_cast<int>(box->SendMessage(BM_GETCHECK)) : m_nValue;
}

void CYesNoPrompt::SetState(int value)
{
    // Stored first, so the value also holds before the windows exist, and a later exchange into
    // them shows it again.
    m_nValue = value;
    if (m_nFlags & PROMPT_YESNO_RADIO) {
        if (CWnd* first = Wnd(GetCreatedWindow(m_nHasLabel)))
            SetCheckedRadioIndex(first, value);
    } else if (CWnd* box = Wnd(GetCreatedWindow(0))) {
        box->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
    }
}

// ================================================================ button

CButtonPrompt::CButtonPrompt(DWORD flags, const char* label, const char* hint, const char* group)
    : CPromptControl(PROMPT_KIND_BUTTON, flags, label, hint, group)
{
}

BOOL CButtonPrompt::CreateWindows(CHintManager* hints, CPromptList* list, HWND after)
{
    const bool image = (m_nFlags & PROMPT_MENU_BUTTON) != 0;
    const int templateId = image ? IDC_PROMPT_IMAGE_BUTTON : IDC_PROMPT_COMMAND_BUTTON;
    if (!list->HasPaletteControl(templateId))
        return FALSE;
    const CSize t = list->GetPaletteSize(templateId);
    const int width = t.cx + list->MeasureText(m_strLabel).cx + (image ? 20 : 0);
    const int id = list->GetNextControlId();
    HWND button = list->CreatePaletteWindow(templateId, after, m_strLabel, CRect(0, 0, width, t.cy));
    if (!button)
        return FALSE;
    m_windows.Add(button);
    m_nControlId = id;
    // From here on m_face is bound to the window; DestroyWindows must detach it before the handle
    // goes.
    if (!VlAttachWindow(button, m_face))
        return FALSE;
    m_face.SetBitmap(kButtonStrip, RGB(255, 0, 255), 16, 15, 1024, 1024);
    m_face.SetImagePlacement(3);
    GiveHint(hints, button, m_strHint);
    return TRUE;
}

void CButtonPrompt::DestroyWindows(CHintManager* hints)
{
    if (m_face.GetSafeHwnd())
        VlDetachWindow(m_face);
    CPromptControl::DestroyWindows(hints);
}

void CButtonPrompt::SetFocus()
{
    if (CWnd* w = Wnd(GetCreatedWindow(0)))
        w->SetFocus();
}

// A button holds no value, so there is nothing to move in either direction.
void CButtonPrompt::Exchange(CDataExchange*)
{
}

BOOL CButtonPrompt::IsChangeNotification(int code, int)
{
    return code == static_cast<int>(BN_CLICKED);
}

// ================================================================ choice

CChoicePrompt::CChoicePrompt(DWORD flags, const char* label, const char* hint, const char* group)
    : CPromptControl(PROMPT_KIND_CHOICE, flags, label, hint, group)
{
}

CWnd* CChoicePrompt::Dialog() const
{
    CWnd* first = Wnd(GetCreatedWindow(0));
    return first ? first->GetParent() : nullptr;
}

// Window 2 is the second edit in the combo forms alone; in a radio set that index may be a button,
// hence the test. Null before creation too, so callers test the result.
CWnd* CChoicePrompt::OtherEdit() const
{
    return m_nHasOther && !IsRadio() ? Wnd(GetCreatedWindow(2)) : nullptr;
}

BOOL CChoicePrompt::CreateWindows(CHintManager* hints, CPromptList* list, HWND after)
{
    if (IsRadio()) {
        CPoint start(0, 0);
        m_nHasLabel = m_strLabel.IsEmpty() ? 0 : 1;
        if (m_nHasLabel) {
            if (!CreateLabel(list, after, start))
                return FALSE;
            after = GetLastWindow();
        }
        m_nFirstRadioId = CreateRadioSet(hints, list, after, start, m_items, static_cast<int>(m_items.GetSize()));
        return m_nFirstRadioId != 0;
    }
    m_nHasLabel = 1;
    CPoint origin;
    if (!CreateLabel(list, after, origin))
        return FALSE;
    int templateId = IDC_PROMPT_COMBO_EDIT;
    // The two flags together select one of four templates; with neither set, the editable unsorted
    // combo chosen above stays.
    switch (m_nFlags & (PROMPT_CHOICE_LIST | PROMPT_CHOICE_SORTED)) {
    case PROMPT_CHOICE_LIST:
        templateId = IDC_PROMPT_COMBO_LIST;
        break;
    case PROMPT_CHOICE_SORTED:
        templateId = IDC_PROMPT_COMBO_EDIT_SORTED;
        break;
    case PROMPT_CHOICE_LIST | PROMPT_CHOICE_SORTED:
        templateId = IDC_PROMPT_COMBO_LIST_SORTED;
        break;
    default:
        break;
    }
    if (!list->HasPaletteControl(templateId))
        return FALSE;
    const CSize t = list->GetPaletteSize(templateId);
    const CSize ch = list->GetAverageCharSize();
    int inner = 0;
    if (m_nWidthChars > 0) {
        inner = std::max(m_nWidthChars, 4) * ch.cx;
    } else {
        for (int i = 0; i < m_items.GetSize(); ++i)
            inner = std::max(inner, static_cast<int>(list->MeasureText(m_items[i]).cx));
    }
    // Replaces the four characters the template allows for with the wanted width: a template 50
    // wide, characters of 6 and a widest item of 80 give 50 - 24 + 80 = 106. A positive
    // m_nWidthChars below 4 counts as 4, so it cannot make the combo narrower than the template.
    const int width = t.cx - 4 * ch.cx + inner;
    const int id = list->GetNextControlId();
    HWND combo = list->CreatePaletteWindow(templateId, GetLastWindow(), "",
                                           CRect(origin.x, origin.y, origin.x + width, origin.y + t.cy));
    if (!combo)
        return FALSE;
    m_windows.Add(combo);
    m_nComboId = id;
    // Attached before the filling, which reaches the list through m_combo.
    if (!VlAttachWindow(combo, m_combo))
        return FALSE;
    FillListOrCombo(CListOrCombo(nullptr, &m_combo), &m_items, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    GiveHint(hints, combo, m_strHint);
    if (m_nHasOther) {
        if (!list->HasPaletteControl(IDC_PROMPT_EDIT))
            return FALSE;
        const CSize e = list->GetPaletteSize(IDC_PROMPT_EDIT);
        const CRect c = PromptWindowRect(combo);
        // Starts from the combo's actual width, with a gap of half the edit's height between the
        // two.
        const int x = origin.x + c.Width() + e.cy / 2;
        const int w = e.cx + (m_nOtherWidth - 4) * ch.cx;
        DWORD add = 0;
        if (m_nFlags & PROMPT_DIGITS_ONLY)
            add |= ES_NUMBER;
        if (m_nFlags & PROMPT_READ_ONLY)
            add |= ES_READONLY;
        const int otherId = list->GetNextControlId();
        HWND edit =
            list->CreatePaletteWindow(IDC_PROMPT_EDIT, combo, "", CRect(x, origin.y, x + w, origin.y + e.cy), add);
        if (!edit)
            return FALSE;
        // Has to be added right after the combo, because OtherEdit expects it at index 2.
        m_windows.Add(edit);
        m_nOtherEditId = otherId;
        GiveHint(hints, edit, m_strOtherHint);
    }
    return TRUE;
}

void CChoicePrompt::DestroyWindows(CHintManager* hints)
{
    if (m_combo.GetSafeHwnd())
        VlDetachWindow(m_combo);
    CPromptControl::DestroyWindows(hints);
}

void CChoicePrompt::SetFocus()
{
    if (CWnd* w = Wnd(GetCreatedWindow(m_nHasLabel)))
        w->SetFocus();
}

// m_otherTexts is indexed like m_values; an entry without a text of its own leaves the edit as it
// is.
void CChoicePrompt::ShowOtherText(int index)
{
    CWnd* other = OtherEdit();
    if (other && index >= 0 && index < m_otherTexts.GetSize())
        other->SetWindowText(m_otherTexts[index]);
}

// Selects the entry for a value. With a second edit the last entry stands for free text: for the
// values A, B and X, "B" selects index 1 and disables the edit, while an unlisted "foo" selects 2
// and appears in the enabled edit. An empty value keeps m_nSelected, with 0 in place of a negative
// index. Without a second edit select decides whether an unlisted value falls back on the first
// entry or selects nothing.
void CChoicePrompt::SelectListValue(const CString& value, BOOL select)
{
    const int last = static_cast<int>(m_values.GetSize()) - 1;
    int index = value.IsEmpty() ? m_nSelected : FindString(m_values, value, FALSE);
    bool other = false;
    if (m_nHasOther) {
        if (index < 0 && !value.IsEmpty()) {
            index = last;
            other = true;
            if (CWnd* edit = OtherEdit())
                edit->SetWindowText(value);
        } else if (index < 0) {
            index = 0;
        }
    } else if (index < 0 && select) {
        index = 0;
    }
    if (m_combo.GetSafeHwnd())
        m_combo.SetCurSel(index);
    if (m_nHasOther) {
        // A free text was written to the edit above; ShowOtherText would replace it with the
        // prepared text of the last entry.
        if (!other)
            ShowOtherText(index);
        if (CWnd* edit = OtherEdit())
            edit->EnableWindow(other || index == last);
    }
    m_nSelected = index;
}

void CChoicePrompt::Exchange(CDataExchange* pDX)
{
    if (IsRadio()) {
        if (pDX->m_bSaveAndValidate) {
            DDX_Radio(pDX, m_nFirstRadioId, m_nSelected);
            m_strValue = m_nSelected >= 0 && m_nSelected < m_values.GetSize() ? m_values[m_nSelected] : CString();
        } else {
            if (!m_strValue.IsEmpty())
                m_nSelected = FindString(m_values, m_strValue, FALSE);
            // An unlisted value, or no choice yet, shows as the first button, so the loading side
            // does not leave a radio set blank.
            if (m_nSelected < 0)
                m_nSelected = 0;
            DDX_Radio(pDX, m_nFirstRadioId, m_nSelected);
        }
        return;
    }
    if (IsList()) {
        if (pDX->m_bSaveAndValidate) {
            // Turns the index into a value: nothing selected gives an empty one, the last entry
            // with a second edit gives that edit's trimmed text, and other entries give their item
            // of m_values. An index beyond m_values leaves m_strValue as it was.
            DDX_CBIndex(pDX, m_nComboId, m_nSelected);
            const int last = static_cast<int>(m_values.GetSize()) - 1;
            if (m_nSelected < 0)
                m_strValue.Empty();
            else if (m_nHasOther && m_nSelected == last && OtherEdit())
                m_strValue = GetWindowTextString(OtherEdit()).Trim();
            else if (m_nSelected < m_values.GetSize())
                m_strValue = m_values[m_nSelected];
        } else {
            // The combo is filled by SelectListValue and not by a DDX function, so the exchange
            // has to be told which control is current here.
            pDX->PrepareCtrl(m_nComboId);
            SelectListValue(m_strValue, TRUE);
        }
        return;
    }
    DDX_CBString(pDX, m_nComboId, m_strValue);
    // For an editable combo the text is the value and the index merely follows: -1 when the text
    // is not among m_values. This runs in both directions.
    m_nSelected = FindString(m_values, m_strValue, FALSE);
}

BOOL CChoicePrompt::IsChangeNotification(int code, int)
{
    if (IsRadio())
        return code == static_cast<int>(BN_CLICKED);
    if (IsList()) {
        if (code == static_cast<int>(CBN_SELCHANGE))
            return TRUE;
        // Typing in the second edit counts while the last entry is selected. With another entry
        // selected the edit changes because ShowOtherText wrote to it, which is no new value.
        return m_nHasOther && code == static_cast<int>(EN_CHANGE) && m_combo.GetSafeHwnd() &&
            m_combo.GetCurSel() == static_cast<int>(m_values.GetSize()) - 1;
    }
    return code == static_cast<int>(CBN_SELCHANGE) || code == static_cast<int>(CBN_EDITCHANGE);
}

// Keeps the second edit in step with the list: enabled for the last entry, disabled for the
// others, which also show their prepared text. Choosing the last entry leaves the previous text in
// place as a start for typing.
void CChoicePrompt::OnChangeNotification(UINT, WPARAM wParam, LPARAM)
{
    if (!IsList() || !m_nHasOther || HIWORD(wParam) != CBN_SELCHANGE || !m_combo.GetSafeHwnd())
        return;
    const int s = m_combo.GetCurSel();
    const int last = static_cast<int>(m_values.GetSize()) - 1;
    if (CWnd* edit = OtherEdit()) {
        edit->EnableWindow(s == last);
        if (s >= 0 && s < last)
            ShowOtherText(s);
    }
}

BOOL CChoicePrompt::IsValueWindow(HWND hWnd)
{
    if (IsRadio())
        return FALSE;
    // With a second edit the combo takes the spare width, and the edit keeps its size and moves
    // along.
    if (m_nHasOther)
        return hWnd == GetCreatedWindow(1);
    return TRUE;
}

// Reads the windows without touching m_strValue or m_nSelected, so it reflects what the user sees
// before an exchange has saved it.
CString CChoicePrompt::GetShownValue()
{
    if (IsRadio() && GetCreatedWindow(m_nHasLabel)) {
        CWnd* first = Wnd(GetCreatedWindow(m_nHasLabel));
        const int index = first ? GetCheckedRadioIndex(first) : -1;
        return index >= 0 && index < m_values.GetSize() ? m_values[index] : CString();
    }
    if (!m_combo.GetSafeHwnd()) {
        // Before its windows exist the prompt shows what it was given: a value, or the
        // item of its index.
        if (!m_strValue.IsEmpty() || m_nSelected < 0 || m_nSelected >= m_values.GetSize())
            return m_strValue;
        return m_values[m_nSelected];
    }
    if (IsList()) {
        const int s = m_combo.GetCurSel();
        const int last = static_cast<int>(m_values.GetSize()) - 1;
        // The last entry's own item is not the answer when a second edit exists; the text typed
        // there is.
        if (m_nHasOther && s == last && OtherEdit())
            return GetWindowTextString(OtherEdit()).Trim();
        return s >= 0 && s < m_values.GetSize() ? m_values[s] : CString();
    }
    return GetWindowTextString(&m_combo).Trim();
}

// Counterpart of GetShownValue. Once windows exist it writes to them alone; m_strValue and
// m_nSelected follow at the next saving exchange.
void CChoicePrompt::ShowValue(const char* value)
{
    const CString text = value ? value : "";
    const int index = FindString(m_values, text, FALSE);
    if (!GetCreatedWindow(m_nHasLabel) && !m_combo.GetSafeHwnd()) {
        // No windows yet: the value is what they will show when they are made.
        m_strValue = text;
        m_nSelected = index;
        return;
    }
    if (IsRadio()) {
        // A value that is not listed leaves the checked button as it is.
        if (index >= 0)
            if (CWnd* first = Wnd(GetCreatedWindow(m_nHasLabel)))
                SetCheckedRadioIndex(first, index);
        return;
    }
    if (!IsList()) {
        if (m_combo.GetSafeHwnd())
            m_combo.SetWindowText(text);
        return;
    }
    if (!m_combo.GetSafeHwnd())
        return;
    const int last = static_cast<int>(m_values.GetSize()) - 1;
    CWnd* edit = OtherEdit();
    if (index >= 0) {
        m_combo.SetCurSel(index);
        if (edit) {
            edit->EnableWindow(index == last);
            // For the last entry the edit is enabled but keeps its text, as there is no free text
            // to put in.
            if (index < last)
                ShowOtherText(index);
        }
    } else if (edit && !text.IsEmpty()) {
        // An unlisted text goes into the second edit, under the last entry that stands for it.
        m_combo.SetCurSel(last);
        edit->SetWindowText(text);
        edit->EnableWindow(TRUE);
    } else {
        // Reached for an empty value, or an unlisted one without a second edit: the selection is
        // cleared, with no fallback on the first entry as SelectListValue has.
        m_combo.SetCurSel(-1);
    }
}
