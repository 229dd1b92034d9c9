/*
 * Shows a form expanded for one record as a scrolled page of text lines. InvalidateLayout only
 * marks the page as not built; the next OnDraw then calls BuildText, which has the subclass's
 * ExpandForRecord produce the title and lines and MeasureText size them. From then on, drawing
 * reads just the cached lines, sizes, font and colour, so those must change together. The two
 * subclasses at the end supply the form kind, the style name, the parent's message and the
 * expansion, and share the rest.
 */
#include "designer/views/form_text_wnd.h"

#include "controls/colour_chooser.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/types/text/text_form_expansion.h"
#include "platform/drawing/dc.h"
#include "platform/windows/cursor.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd_extras.h"
#include "store/registers/record_register.h"
#include "values/markup/text_style.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFormTextWnd, CFormPreviewWnd)
IMPLEMENT_DYNAMIC(CTextFormWnd, CFormTextWnd)
IMPLEMENT_DYNAMIC(CHtmlFormWnd, CFormTextWnd)

namespace {

// WM_CONTEXTMENU carries a window handle in wParam where mouse messages carry key flags, so the
// flags are put together from the keyboard state. GetKeyState gives a SHORT whose top bit means
// "down", hence the tests for a negative value.
UINT CurrentKeyFlags()
{
    UINT flags = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        flags |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        flags |= MK_CONTROL;
    return flags;
}

} // namespace

CFormTextWnd::CFormTextWnd(int kind, const char* styleName, UINT eventMessage)
    : CFormPreviewWnd(1), m_nKind(kind), m_strStyleName(styleName), m_nEventMessage(eventMessage)
{
}

CFormTextWnd::~CFormTextWnd() = default;

// Nothing is rebuilt or repainted here. The old lines stay in memory, and the expansion waits
// until OnDraw finds m_bBuilt FALSE.
void CFormTextWnd::InvalidateLayout()
{
    m_bBuilt = FALSE;
    m_nChangeStamp = -1;
}

// An empty result means that there is no form to show, and BuildText then builds nothing.
CString CFormTextWnd::GetDefinitionText() const
{
    if (!m_bByName)
        return m_strFormDefinition;
    if (m_strFormName.IsEmpty() || !m_pRegister)
        return CString();
    // The form as the record type's list of the kind stores it, else its built-in form.
    return LookUpFormText(m_pRegister, m_nKind, m_strFormName);
}

BOOL CFormTextWnd::BuildText()
{
    // The flag is cleared before anything is tried, so whichever condition fails below, the page
    // counts as not built and the next OnDraw tries again.
    const BOOL wasBuilt = m_bBuilt;
    m_bBuilt = FALSE;
    BOOL built = FALSE;
    if (m_pRegister) {
        m_nChangeStamp = FormPreviewChangeCount(m_pRegister);
        // The comparison comes first, so the value standing for "no record" is not passed on to
        // IsAllocated.
        const bool inUse = m_nRecord < kFormPreviewNoRecord && m_pRegister->IsAllocated(LONG(m_nRecord));
        if (inUse && m_pRegister->m_pDocument && m_pRegister->m_pDocument->IsRedrawDeferred()) {
            // Bulk changes are under way: the next SetRecord builds, even for the same record.
            m_bForceRefresh = TRUE;
            m_nChangeStamp = -1;
        } else if (inUse) {
            const CString definition = GetDefinitionText();
            if (!definition.IsEmpty()) {
                // The request is dropped once there is a definition to try, even if that
                // definition then fails to read.
                m_bForceRefresh = FALSE;
                CWaitCursor wait;
                // The expansion fills locals that are copied to the members only on success, so a
                // definition that does not read cannot leave a half-made page behind.
                CString title;
                CStringArray lines;
                if (ExpandForRecord(definition, LONG(m_nRecord), title, lines)) {
                    m_strTitle = title;
                    m_lines.Copy(lines);
                    ++m_nBuildCount;
                    // Without a window there is no client DC to measure with; MeasureText then
                    // makes its own, so the lines can be built before the window exists.
                    if (GetSafeHwnd()) {
                        CClientDC dc(this);
                        MeasureText(&dc);
                    } else {
                        MeasureText(nullptr);
                    }
                    m_bBuilt = TRUE;
                    built = TRUE;
                    // The margin counts on both sides: with a margin of 10, a text of 640 by 480
                    // pixels gives a page of 660 by 500.
                    SetScrollSizes(m_nTextWidth + 2 * kFormTextMargin, m_nTextHeight + 2 * kFormTextMargin,
                                   SIZE{0, 0}, SIZE{0, 0});
                }
            }
        }
    }
    if (!built && wasBuilt) {
        m_lines.RemoveAll();
        m_lineSizes.clear();
        m_strTitle.Empty();
        SetScrollSizes(1, 1, SIZE{0, 0}, SIZE{0, 0});
    }
    return built;
}

// Sets the font, the text colour, one size for each line, the title's size and the size of the
// whole text. It reads m_lines and m_strTitle, so both must be in place before the call.
void CFormTextWnd::MeasureText(CDC* dc)
{
    // Declared outside the block because dc may point to it until the end of the method.
    CDC measure;
    if (!dc) {
        measure.CreateCompatibleDC(nullptr);
        dc = &measure;
    }
    // The style of the database, else the default one ("Times New Roman" 10).
    CTextStyleValue style;
    auto* doc = m_pRegister ? dynamic_cast<CDatabaseDoc*>(m_pRegister->m_pDocument) : nullptr;
    ResolveTextStyle(style, doc ? &doc->GetTextStyles().m_settings : nullptr, m_strStyleName);
    const CString styleKey = style.GetSettingsString();
    // The style's settings string is the key to the cached font. m_metrics is handed over in the
    // same call that makes the font, so the two are kept or replaced together. The old font is
    // deleted first because m_font can hold one handle at a time.
    if (styleKey != m_strFontStyle || !m_font.GetSafeHandle()) {
        m_font.DeleteObject();
        LOGFONT logFont{};
        CreateTextStyleFont(style, dc, &logFont, m_font, m_metrics, 1.0);
        m_strFontStyle = styleKey;
    }
    // Worked out on every build, even when the font is kept.
    m_textColour = style.m_colour == COLOUR_DEFAULT ? GetDefaultTextColour(dc) : style.m_colour;

    CFont* old = dc->SelectObject(&m_font);
    m_lineSizes.clear();
    m_lineSizes.reserve(std::size_t(m_lines.GetSize()));
    int width = 0;
    int height = 0;
    // In a fixed-pitch font (the usual "Text Form" and "HTML Form" styles) every character
    // advances alike: a line's width is its length times one character's, so a new record
    // costs no measuring of each line. The bit set means a font of varying pitch.
    const bool fixedPitch = !(m_metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);
    const CSize one = dc->GetTextExtent(CString("X"));
    for (int i = 0; i < m_lines.GetSize(); ++i) {
        // An empty line is as high as a blank.
        const CString& line = m_lines[i];
        // With a character of 8 by 16 pixels, a line of 12 characters measures 96 by 16 and an
        // empty one 8 by 16.
        const CSize size = fixedPitch ? CSize(std::max(1, line.GetLength()) * one.cx, one.cy)
                                      : dc->GetTextExtent(line.IsEmpty() ? CString(" ") : line);
        m_lineSizes.push_back(size);
        width = std::max<int>(width, size.cx);
        height += size.cy;
    }
    m_titleSize = CSize(0, 0);
    if (!m_strTitle.IsEmpty()) {
        m_titleSize = dc->GetTextExtent(m_strTitle);
        width = std::max<int>(width, m_titleSize.cx);
        // The title takes its own height and a half gap below: 16 pixels add 8 + 16 = 24. OnDraw
        // moves down by the same sum, and the two must agree or the last lines would miss the
        // page.
        height += m_titleSize.cy / 2 + m_titleSize.cy;
    }
    // The font must not stay selected in the DC: GDI does not delete a selected font, and the next
    // change of style deletes m_font.
    dc->SelectObject(old);
    // At least a page of 80 by 30 characters.
    m_nTextWidth = std::max<int>(width, 80 * m_metrics.tmAveCharWidth);
    m_nTextHeight = std::max<int>(height, 30 * m_metrics.tmHeight);
}

// Lines that are already built are painted as usual even while redrawing is deferred; just a page
// awaiting its build is held back.
BOOL CFormTextWnd::KeepsWhatItShows() const
{
    return !m_bBuilt && m_pRegister && m_pRegister->m_pDocument && m_pRegister->m_pDocument->IsRedrawDeferred();
}

BOOL CFormTextWnd::OnEraseBkgnd(CDC* pDC)
{
    // Every pixel is painted by OnDraw; while the window keeps what it shows, nothing is.
    if (KeepsWhatItShows())
        return TRUE;
    return CFormPreviewWnd::OnEraseBkgnd(pDC);
}

void CFormTextWnd::OnPaint()
{
    if (KeepsWhatItShows()) {
        // Constructing and destroying the CPaintDC validates the update region. Without it Windows
        // would go on sending WM_PAINT for as long as the redraw is deferred.
        CPaintDC dc(this);
        m_bForceRefresh = TRUE;
        return;
    }
    // Every pixel is the window's own: what it drew stays while a held paint draws none.
    VlSetOpaquePainting(GetSafeHwnd(), TRUE);
    CFormPreviewWnd::OnPaint();
}

void CFormTextWnd::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (!m_bBuilt) {
        pDC->FillSolidRect(&client, face);
        if (!BuildText())
            return;
        // BuildText sets new scroll sizes, which can show or hide scroll bars and so change the
        // client area.
        GetClientRect(&client);
    }
    const CPoint scroll = GetScrollPosition();
    const CSize total = GetTotalSize();
    // The page in client coordinates: scrolled down by 50, a page 500 high runs from -50 to 450.
    const CRect page(-scroll.x, -scroll.y, total.cx - scroll.x, total.cy - scroll.y);
    CRect update;
    pDC->GetClipBox(&update);
    if (update.IsRectEmpty())
        update = client;

    // The grey around the page, the shadow at its right and bottom, the page itself.
    if (page.right < client.right)
        pDC->FillSolidRect(CRect(page.right, client.top, client.right, client.bottom), face);
    if (page.bottom < client.bottom)
        pDC->FillSolidRect(CRect(client.left, page.bottom, std::min(page.right, client.right), client.bottom), face);
    // For a page of 660 by 500 at 0,0 the shadow is 2,2 to 664,504. The dark strips are 4 pixels
    // wide, and the lighter ones, drawn after them, cover the 2 pixels nearest the page.
    CRect shadow = page;
    shadow.InflateRect(-2, -2, 4, 4);
    pDC->FillSolidRect(CRect(page.right, shadow.top + 2, shadow.right, shadow.bottom), GetSysColor(COLOR_3DDKSHADOW));
    pDC->FillSolidRect(CRect(shadow.left + 2, page.bottom, page.right, shadow.bottom), GetSysColor(COLOR_3DDKSHADOW));
    pDC->FillSolidRect(CRect(page.right, page.top + 2, page.right + 2, page.bottom + 2), GetSysColor(COLOR_3DSHADOW));
    pDC->FillSolidRect(CRect(page.left + 2, page.bottom, page.right + 2, page.bottom + 2), GetSysColor(COLOR_3DSHADOW));
    // White paper, or black under white text.
    const COLORREF paper = m_textColour == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    pDC->FillSolidRect(&page, paper);

    CFont* oldFont = pDC->SelectObject(&m_font);
    const COLORREF oldText = pDC->SetTextColor(m_textColour);
    const COLORREF oldBack = pDC->SetBkColor(paper);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    int y = page.top + kFormTextMargin;
    const int left = page.left + kFormTextMargin;
    if (!m_strTitle.IsEmpty()) {
        // The title on a grey band across the page.
        CRect band(left, y, page.right - kFormTextMargin, y + m_titleSize.cy);
        CRect meet;
        // Only the drawing depends on the update area; y moves on regardless, so the lines below
        // keep their places.
        if (meet.IntersectRect(&band, &update)) {
            pDC->SetBkColor(face);
            pDC->SetBkMode(OPAQUE);
            pDC->ExtTextOut(left, y, ETO_OPAQUE | ETO_CLIPPED, &band, m_strTitle, nullptr);
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetBkColor(paper);
        }
        y += m_titleSize.cy + m_titleSize.cy / 2;
    }
    // The second bound keeps the index inside m_lineSizes, which is filled separately from
    // m_lines.
    for (int i = 0; i < m_lines.GetSize() && i < int(m_lineSizes.size()); ++i) {
        const CSize size = m_lineSizes[std::size_t(i)];
        const CRect line(left, y, left + size.cx, y + size.cy);
        // Lines run from top to bottom, so none after this one can meet the update area. Lines
        // above it are passed over by the intersection test, but still add their height.
        if (line.top > update.bottom)
            break;
        CRect meet;
        if (!m_lines[i].IsEmpty() && meet.IntersectRect(&line, &update))
            pDC->ExtTextOut(left, y, ETO_CLIPPED, &line, m_lines[i], nullptr);
        y += size.cy;
    }
    pDC->SetBkMode(oldMode);
    pDC->SetBkColor(oldBack);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(oldFont);
}

void CFormTextWnd::OnSize(UINT nType, int cx, int cy)
{
    // A new size shows the same lines: only the scroll bars change.
    CScrollWnd::OnSize(nType, cx, cy);
}

// SendMessage returns after the parent has handled the event, so the event can live on the stack;
// the parent must not keep the pointer.
void CFormTextWnd::ReportEvent(int code, UINT keyFlags, int x, int y)
{
    CWnd* parent = GetParent();
    if (!parent || !parent->GetSafeHwnd())
        return;
    CFormTextWndEvent event;
    event.code = code;
    event.keyFlags = keyFlags;
    event.x = x;
    event.y = y;
    parent->SendMessage(m_nEventMessage, 0, reinterpret_cast<LPARAM>(&event));
}

LRESULT CFormTextWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    int code = 0;
    switch (message) {
    // Only the button messages set a code. Their wParam holds the key flags and their lParam the
    // client point, which ReportEvent receives after the base class has had the message.
    case WM_LBUTTONDOWN: code = kFormTextLButtonDown; break;
    case WM_LBUTTONUP: code = kFormTextLButtonUp; break;
    case WM_RBUTTONDOWN: code = kFormTextRButtonDown; break;
    case WM_RBUTTONUP: code = kFormTextRButtonUp; break;
    case WM_LBUTTONDBLCLK: code = kFormTextDoubleClick; break;
    case WM_CONTEXTMENU: {
        // The point is read with its sign, since a screen to the left of the main one has negative
        // coordinates. Returning here keeps the default handling from passing the message to the
        // parent a second time.
        ReportEvent(kFormTextContextMenu, CurrentKeyFlags(), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    }
    case WM_KEYDOWN:
        // Ctrl+C and Ctrl+Insert copy the page, as Copy To Clipboard on the Form menu does;
        // the view decides whether there is anything to copy.
        if ((wParam == 'C' || wParam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0 &&
            GetKeyState(VK_MENU) >= 0) {
            // The key counts as handled even without a parent and does not reach the base class.
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_COMMAND, MAKEWPARAM(kFormCopyCommand, 0), 0);
            return 0;
        }
        break;
    default: break;
    }
    const LRESULT result = CFormPreviewWnd::WindowProc(message, wParam, lParam);
    if (code)
        ReportEvent(code, UINT(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return result;
}

// ---- The text form window -----------------------------------------------------------------

CTextFormWnd::CTextFormWnd() : CFormTextWnd(1, "Text Form", WM_TEXTFORMWND_EVENT) { }

// Each build reads the definition into m_form again, so GetForm gives the form last read.
BOOL CTextFormWnd::ExpandForRecord(const CString& definition, LONG n, CString& title, CStringArray& lines)
{
    if (!m_form.SetFromSettingsString(definition))
        return FALSE;
    ExpandTextFormForView(m_form, m_pRegister, n, title, lines);
    return TRUE;
}

// ---- The HTML form window -----------------------------------------------------------------

CHtmlFormWnd::CHtmlFormWnd() : CFormTextWnd(2, "HTML Form", WM_HTMLFORMWND_EVENT) { }

BOOL CHtmlFormWnd::ExpandForRecord(const CString& definition, LONG n, CString& title, CStringArray& lines)
{
    if (!m_form.SetFromSettingsString(definition))
        return FALSE;
    // An HTML form has no title line; the empty title makes MeasureText and OnDraw leave out the
    // band.
    title.Empty();
    ExpandHtmlForm(m_form, m_pRegister, n, lines);
    return TRUE;
}
