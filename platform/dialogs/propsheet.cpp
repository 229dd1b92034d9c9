/*
 * Runs property sheets and wizards: a dialog that shows one of several page dialogs at a time,
 * chosen by a tab strip or by Back and Next. OnInitDialog measures the pages' templates, makes
 * strip and buttons, lays them out and shows the start page; a page's window is made when it is
 * first shown. SetActivePage asks the current page to let go and then calls ShowPage, while the
 * strip asks and reports through WM_NOTIFY. m_pages and m_tabTexts run in parallel and m_nCurPage
 * indexes both, so whatever adds or removes a page must keep the three in step. The sheet points
 * to its pages without owning them, and sheet and page each undo the link when destroyed.
 */
#include "platform/dialogs/propsheet.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/controls/controls_qt.h"
#include "platform/windows/msgloop.h"
#include "platform/resources/resources.h"
#include "platform/controls/tabctrl.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

// The tab strip's notifications to the sheet (the numbers of the tab control's).
constexpr UINT kTabSelChange = static_cast<UINT>(-551);
constexpr UINT kTabSelChanging = static_cast<UINT>(-552);

QString ToQ(const char* text) { return QString::fromStdString(vl::TextToScreenUtf8(text ? text : "")); }

// The tab strip of a sheet: the tabs along the top and the panel frame the pages sit on.
// With TCS_MULTILINE (the style a sheet's strip is made with) tabs that do not fit wrap
// into further rows, and the row of the selected tab sits next to the page; without it
// they stay in one row that scrolls with the two arrows at its right end.
class SheetTabsFace : public QWidget {
public:
    SheetTabsFace(HWND hWnd, QWidget* parent) : QWidget(parent), m_hWnd(hWnd)
    {
        // With this policy Qt gives the strip no focus on a click; mousePressEvent takes it
        // through the window object instead.
        setFocusPolicy(Qt::TabFocus);
        setFont(VlQFontOf(nullptr));
    }

    void AddTab(const QString& text)
    {
        m_texts.push_back(text);
        update();
    }
    void SetTabText(int index, const QString& text)
    {
        if (index >= 0 && index < Count())
            m_texts[static_cast<size_t>(index)] = text;
        update();
    }
    // Keeps m_current on the same tab: with tab 3 selected, removing tab 1 makes it 2. Removing
    // the selected tab leaves -1 until the sheet calls Select.
    void RemoveTab(int index)
    {
        if (index < 0 || index >= Count())
            return;
        m_texts.erase(m_texts.begin() + index);
        if (m_current == index)
            m_current = -1;
        else if (m_current > index)
            --m_current;
        m_first = 0;
        update();
    }
    int Count() const { return static_cast<int>(m_texts.size()); }
    int Current() const { return m_current; }
    // A key on the strip: the arrows choose the page before or after, Home and End the
    // first and the last. FALSE for any other key.
    bool Key(UINT vk)
    {
        const int count = Count();
        if (vk == VK_LEFT || vk == VK_UP) {
            if (m_current > 0)
                UserSelect(m_current - 1);
        } else if (vk == VK_RIGHT || vk == VK_DOWN) {
            if (m_current + 1 < count)
                UserSelect(m_current + 1);
        } else if (vk == VK_HOME) {
            if (count)
                UserSelect(0);
        } else if (vk == VK_END) {
            if (count)
                UserSelect(count - 1);
        } else {
            return false;
        }
        // Also true when the first or last tab stopped the move, so the key counts as used at the
        // ends of the strip.
        return true;
    }
    // Where a tab is drawn now, in the strip's coordinates; false when it is not shown.
    bool ItemRect(int index, RECT* out) const
    {
        // QRect's right and bottom are the last pixels inside, RECT's are one past them, hence the
        // + 1: a tab at x 2 that is 50 wide has right() 51 and gets 52.
        for (const Placed& t : Layout())
            if (t.index == index) {
                *out = RECT{t.rect.left(), t.rect.top(), t.rect.right() + 1, t.rect.bottom() + 1};
                return true;
            }
        return false;
    }
    // Changes the selection without asking the sheet.
    void Select(int index)
    {
        // An index out of range clears the selection; OnInitDialog uses -1 for this before the
        // first page is shown.
        m_current = index >= 0 && index < Count() ? index : -1;
        update();
    }
    bool MultiLine() const
    {
        CWnd* w = CWnd::FromHandle(m_hWnd);
        return w && (w->GetStyle() & TCS_MULTILINE) != 0;
    }
    int TabHeight() const { return QFontMetrics(font()).height() + 2 * kPadY; }
    // The rows the tabs take in a strip of the given width.
    int RowCount(int width) const
    {
        if (!Count())
            return 0;
        // The width is a parameter because LayoutSheet needs the row count for a width the strip
        // does not have yet.
        return MultiLine() ? static_cast<int>(Rows(width).size()) : 1;
    }
    // The height of the tabs above the panel.
    int StripHeight(int width) const { return RowCount(width) * TabHeight(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int strip = StripHeight(width());
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        // The frame begins on the last pixel line of the tabs, which are drawn afterwards and
        // cover its top edge there. With strip 24 and height 200 it starts at 23 and is 177 high,
        // ending at the widget's bottom.
        frame.rect = QRect(0, strip - 1, width(), height() - strip + 1);
        frame.shape = QTabBar::RoundedNorth;
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);
        for (const Placed& t : Layout()) {
            QStyleOptionTab opt;
            opt.initFrom(this);
            opt.rect = t.rect;
            opt.text = m_texts[static_cast<size_t>(t.index)];
            opt.shape = QTabBar::RoundedNorth;
            opt.position = QStyleOptionTab::Middle;
            // initFrom copies the widget's state, focus included, into the option; without
            // clearing it, each tab would be drawn as focused.
            opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            if (t.index == m_current) {
                opt.state |= QStyle::State_Selected;
                if (hasFocus())
                    opt.state |= QStyle::State_HasFocus;
            }
            style()->drawControl(QStyle::CE_TabBarTab, &opt, &p, this);
        }
        if (Scrolls()) {
            QStyleOption arrow;
            arrow.initFrom(this);
            arrow.rect = LeftArrow();
            style()->drawPrimitive(QStyle::PE_IndicatorArrowLeft, &arrow, &p, this);
            arrow.rect = RightArrow();
            style()->drawPrimitive(QStyle::PE_IndicatorArrowRight, &arrow, &p, this);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        // The arrows are tested before the tabs. They move only the first tab shown, between 0 and
        // the last index; the selected page stays as it is.
        if (Scrolls() && LeftArrow().contains(at)) {
            m_first = vl_max(m_first - 1, 0);
            update();
            return;
        }
        if (Scrolls() && RightArrow().contains(at)) {
            m_first = vl_min(m_first + 1, Count() - 1);
            update();
            return;
        }
        for (const Placed& t : Layout())
            if (t.rect.contains(at)) {
                // A click on a tab gives the strip the keyboard, as a tab control takes it,
                // before the page changes: the new page then leaves it there, and the arrows
                // go on choosing pages instead of acting on the page's first control.
                if (CWnd* self = CWnd::FromHandle(m_hWnd))
                    self->SetFocus();
                UserSelect(t.index);
                return;
            }
    }

private:
    static constexpr int kPadX = 8;
    static constexpr int kPadY = 4;
    static constexpr int kLeft = 2;

    struct Placed {
        int index;
        QRect rect;
    };

    // As wide as the style draws the tab with its whole label (its own padding included).
    int TabWidth(int index) const
    {
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.text = m_texts[static_cast<size_t>(index)];
        opt.shape = QTabBar::RoundedNorth;
        const QFontMetrics fm(font());
        const QSize label(fm.size(Qt::TextShowMnemonic, opt.text).width() +
                              style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this),
                          fm.height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this));
        const int styled = style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, label, this).width();
        // The label width already holds the style's own spacing; kPadX on both sides sets a lower
        // limit. A label of 40 gives at least 56, even if the style answers 52.
        return vl_max(styled, label.width() + 2 * kPadX);
    }
    // The tabs of each row, in order; a tab wider than the strip has a row to itself.
    std::vector<std::vector<int>> Rows(int width) const
    {
        // Starts with one empty row, so rows.back() is valid from the first tab on.
        std::vector<std::vector<int>> rows(1);
        int x = kLeft;
        for (int i = 0; i < Count(); ++i) {
            const int w = TabWidth(i);
            // The test for an empty row keeps a tab wider than the strip from leaving an empty row
            // before it. At width 200, tabs of 90, 90 and 60 reach 92, then 182; the third would
            // end at 242, past 198, and opens a second row.
            if (x + w > width - kLeft && !rows.back().empty()) {
                rows.emplace_back();
                x = kLeft;
            }
            rows.back().push_back(i);
            x += w;
        }
        return rows;
    }
    bool Scrolls() const
    {
        if (MultiLine() || !Count())
            return false;
        int x = kLeft;
        for (int i = 0; i < Count(); ++i)
            x += TabWidth(i);
        // A scrolled row keeps its arrows even when the tabs would now fit, since the tabs before
        // m_first could not be brought back without them.
        return x > width() - kLeft || m_first > 0;
    }
    QRect LeftArrow() const { return QRect(width() - 2 * TabHeight(), 0, TabHeight(), TabHeight()); }
    QRect RightArrow() const { return QRect(width() - TabHeight(), 0, TabHeight(), TabHeight()); }

    // The one source of tab positions: painting, mouse hits and ItemRect read it, so a tab is hit
    // where it is drawn. It is worked out anew on each call from the current width, labels and
    // selection.
    std::vector<Placed> Layout() const
    {
        std::vector<Placed> out;
        const int h = TabHeight();
        if (MultiLine()) {
            const auto rows = Rows(width());
            const int n = static_cast<int>(rows.size());
            // With no tab selected the last row counts as the selected one, which leaves the rows
            // in their natural order.
            int selectedRow = n - 1;
            for (int r = 0; r < n; ++r)
                for (int i : rows[static_cast<size_t>(r)])
                    if (i == m_current)
                        selectedRow = r;
            // With three rows and the selection in row 0, rows 1, 2 and 0 land at positions 0, 1
            // and 2. Adding n keeps the left side of the remainder from going negative.
            for (int r = 0; r < n; ++r) {
                // The rows after the selected one come first, so that it ends up last.
                const int shown = (r - selectedRow - 1 + n) % n;
                const auto& row = rows[static_cast<size_t>(r)];
                // Once the tabs wrap, every row stretches across the strip.
                int spare = 0;
                if (n > 1) {
                    spare = width() - 2 * kLeft;
                    for (int i : row)
                        spare -= TabWidth(i);
                    spare = vl_max(spare, 0);
                }
                int x = kLeft;
                // Dividing by the tabs still to come spreads the rounding rest, so the row ends
                // flush: a spare of 10 over three tabs gives 3, 3 and 4.
                for (size_t k = 0; k < row.size(); ++k) {
                    const int left = static_cast<int>(row.size() - k);
                    const int extra = spare / left;
                    spare -= extra;
                    const int w = TabWidth(row[k]) + extra;
                    out.push_back({row[k], QRect(x, shown * h, w, h)});
                    x += w;
                }
            }
            return out;
        }
        int x = kLeft;
        // When the row scrolls, two squares of tab height at the right are kept for the arrows,
        // and the last tab that fits in part is cut off at this limit.
        const int limit = Scrolls() ? width() - 2 * h : width();
        for (int i = m_first; i < Count() && x < limit; ++i) {
            out.push_back({i, QRect(x, 0, vl_min(TabWidth(i), limit - x), h)});
            x += TabWidth(i);
        }
        return out;
    }

    // Asks the sheet, then selects and tells it: the user's way of changing tabs.
    void UserSelect(int index)
    {
        // Choosing the tab that is already selected sends nothing, so the page is not asked to
        // validate its fields for it.
        if (index < 0 || index >= Count() || index == m_current)
            return;
        CWnd* self = CWnd::FromHandle(m_hWnd);
        CWnd* sheet = self ? self->GetParent() : nullptr;
        if (!sheet)
            return;
        // Both notifications are sent, not posted, so this local structure outlives their
        // handling.
        NMHDR nm{m_hWnd, static_cast<UINT_PTR>(self->GetDlgCtrlID()), kTabSelChanging};
        // The sheet may refuse (the page did not let go): the old tab stays selected.
        if (sheet->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm)))
            return;
        // Set before the second notification, because the sheet reads Current() to learn which
        // page to show.
        m_current = index;
        // In a scrolling row, a tab chosen to the left of the first one shown, by arrow key or
        // Home, is brought into view.
        if (!MultiLine() && m_current < m_first)
            m_first = m_current;
        update();
        nm.code = kTabSelChange;
        sheet->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
    }

    HWND m_hWnd;
    std::vector<QString> m_texts;
    int m_current = -1;
    int m_first = 0; // the first tab shown in one scrolling row
};

// Connects the strip's window to its widget: tab control messages become calls on the face. One
// static instance serves the strips of all sheets, so it keeps no state and finds the face by
// window handle.
class SheetTabsClass : public VlWindowClass {
public:
    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT&, QWidget* parent) override
    {
        auto* frame = new VlControlFrame(pWnd->GetSafeHwnd(), parent);
        frame->SetInner(new SheetTabsFace(pWnd->GetSafeHwnd(), frame));
        return frame;
    }
    bool DefWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        VlControlFrame* frame = VlControlFrameOf(pWnd->GetSafeHwnd());
        auto* face = frame ? dynamic_cast<SheetTabsFace*>(frame->Inner()) : nullptr;
        // No face can be found while the window has no such widget; the message is then reported
        // as not handled.
        if (!face)
            return false;
        switch (message) {
        case TCM_GETITEMCOUNT: result = face->Count(); return true;
        case TCM_GETCURSEL: result = face->Current(); return true;
        case TCM_GETROWCOUNT: result = face->RowCount(face->width()); return true;
        case TCM_GETITEMRECT:
            // A null rectangle pointer or a tab that is not shown gives 0, and the rectangle is
            // not written.
            result = lParam && face->ItemRect(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
            return true;
        // Asks the dialog key handling to leave the arrow keys to the strip, so that they reach
        // WM_KEYDOWN below instead of moving the focus to another control.
        case WM_GETDLGCODE: result = DLGC_WANTARROWS; return true;
        case WM_KEYDOWN:
            if (!face->Key(static_cast<UINT>(wParam)))
                return false;
            result = 0;
            return true;
        case WM_CHAR:
            // A character no key of the sheet took (Ctrl+Tab leaves the keyboard here): the
            // strip takes no typing and says so, as a button does.
            if (wParam > ' ' && wParam != 0x7F)
                MessageBeep(0);
            result = 0;
            return true;
        default: return false;
        }
    }
};

const char* kTabsClass = "VlSheetTabs";

void EnsureTabsClass()
{
    // Static, because the registration keeps a pointer to it. The second static runs the
    // registration once, on the first call; later calls do nothing.
    static SheetTabsClass cls;
    static const bool done = (VlRegisterWindowClass(kTabsClass, &cls), true);
    (void)done;
}

// Null for a wizard, before the strip is made and after its window is gone, so callers test the
// result instead of asking which case it is.
SheetTabsFace* FaceOf(CWnd* tabs)
{
    if (!tabs)
        return nullptr;
    VlControlFrame* frame = VlControlFrameOf(tabs->GetSafeHwnd());
    return frame ? dynamic_cast<SheetTabsFace*>(frame->Inner()) : nullptr;
}

CString LoadStr(UINT id)
{
    CString s;
    if (id)
        s.LoadString(id);
    return s;
}

} // namespace

// ================================================================ CPropertyPage

BOOL (*g_pfnPageCaptionFilter)(const char* caption, CString& title) = nullptr;

CPropertyPage::CPropertyPage() { m_psp.dwFlags = PSP_DEFAULT; }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) { Construct(nIDTemplate, nIDCaption); }

CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption) { Construct(lpszTemplateName, nIDCaption); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, LPCSTR lpszCaption)
{
    // The 0 leaves the caption unset. If the caption is empty or the filter turns it down,
    // PSP_USETITLE stays off and GetTabCaption reads the caption from the dialog template.
    Construct(nIDTemplate, 0);
    if (!lpszCaption || !*lpszCaption)
        return;
    CString title = lpszCaption;
    // The filter may also rewrite title, which starts as a copy of the caption, so it is title
    // that is stored.
    if (g_pfnPageCaptionFilter && !g_pfnPageCaptionFilter(lpszCaption, title))
        return;
    m_strCaption = title;
    // pszTitle points into m_strCaption; code that assigns the string again must set this pointer
    // again as well.
    m_psp.pszTitle = m_strCaption.GetString();
    m_psp.dwFlags |= PSP_USETITLE;
}

CPropertyPage::~CPropertyPage()
{
    if (m_pSheetOwner) {
        // A page deleted before its sheet leaves it.
        CPropertySheet* sheet = m_pSheetOwner;
        m_pSheetOwner = nullptr;
        auto& pages = sheet->m_pages;
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i] == this) {
                pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(i));
                sheet->m_tabTexts.erase(sheet->m_tabTexts.begin() + static_cast<std::ptrdiff_t>(i));
                // The sheet's index follows its page: with page 2 showing, deleting page 0 makes
                // it 1, and deleting the showing page leaves -1.
                if (sheet->m_nCurPage == static_cast<int>(i))
                    sheet->m_nCurPage = -1;
                else if (sheet->m_nCurPage > static_cast<int>(i))
                    --sheet->m_nCurPage;
                break;
            }
    }
    // Done here, while virtual calls still reach this class. The overrides of a derived page are
    // already out of reach at this point.
    if (m_hWnd)
        DestroyWindow();
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    Construct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCSTR lpszTemplateName, UINT nIDCaption)
{
    // A template name is copied, so the caller's string need not outlive the page. A number is
    // stored as it is in the pointer and also becomes the help id: template 130 gets help id 130.
    if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName.GetString();
    } else {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    }
    m_psp.pszTemplate = m_lpszTemplateName;
    if (nIDCaption) {
        m_strCaption = LoadStr(nIDCaption);
        m_psp.pszTitle = m_strCaption.GetString();
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

void CPropertyPage::ConstructIndirect(const std::vector<BYTE>& dialogTemplate, UINT nIDTemplate, UINT nIDCaption)
{
    // The numeric id is recorded although the template comes from memory, so FindPageById can
    // still find the page by it. The bytes are copied into the page.
    Construct(nIDTemplate, nIDCaption);
    m_memoryTemplate = dialogTemplate;
    m_psp.dwFlags |= PSP_DLGINDIRECT;
}

BOOL CPropertyPage::OnSetActive()
{
    // The members go to the controls again: the sheet may have changed them meanwhile.
    return TRUE;
}

// Moves the fields into the members. If that fails, FALSE keeps the page in front: changing pages,
// OK and Apply each stop on it.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

// The answer steers OnWizardBackCmd: 0 goes to the neighbouring page, -1 stays, and another value
// is the template id of the page to go to. OnWizardNext works the same way.
LRESULT CPropertyPage::OnWizardBack() { return 0; }

LRESULT CPropertyPage::OnWizardNext() { return 0; }

BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

// A page is not a dialog of its own: OK and Cancel are the sheet's to act on; the page
// only hears of them.
void CPropertyPage::OnOK() { m_bModified = FALSE; }

void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // The flag is set here even without a sheet window. With one, the message carries this page's
    // handle, by which the sheet finds the page and then works out the state of its Apply button.
    m_bModified = bChanged;
    if (m_pSheetOwner && m_pSheetOwner->GetSafeHwnd())
        m_pSheetOwner->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
}

void CPropertyPage::CancelToClose()
{
    if (m_pSheetOwner && m_pSheetOwner->GetSafeHwnd())
        m_pSheetOwner->SendMessage(PSM_CANCELTOCLOSE);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    if (!m_pSheetOwner || !m_pSheetOwner->GetSafeHwnd())
        return 0;
    return m_pSheetOwner->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam);
}

CString CPropertyPage::GetTabCaption()
{
    // An explicit title comes first, either as text or as a string resource id packed into the
    // pointer; the template's caption is the fallback.
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) {
        if (IS_INTRESOURCE(m_psp.pszTitle))
            return LoadStr(static_cast<UINT>(reinterpret_cast<UINT_PTR>(m_psp.pszTitle)));
        return m_psp.pszTitle;
    }
    VlDialogTemplate t;
    if (!LoadTemplate(t))
        return CString();
    CString caption = t.caption;
    // Only a caption that contains '~' goes through the filter, and only one that came from the
    // template.
    if (g_pfnDialogTextFilter && caption.Find('~') >= 0)
        g_pfnDialogTextFilter(caption);
    return caption;
}

BOOL CPropertyPage::GetTemplatePixelSize(CSize& size)
{
    VlDialogTemplate t;
    if (!LoadTemplate(t))
        return FALSE;
    CFont* font = VlGetDialogFont();
    CFont own;
    // The template's own font is used for measuring if it names one that can be created, else the
    // common dialog font. `own` is declared outside this block because `font` may point to it
    // until the measuring is done.
    if (t.pointSize >= 0 && !t.typeface.IsEmpty()) {
        LOGFONT lf{};
        // The size is given in tenths of a point: 8 points become 80.
        lf.lfHeight = t.pointSize * 10;
        lf.lfWeight = t.weight;
        lf.lfItalic = t.italic;
        lf.lfCharSet = t.charset;
        // The structure starts zeroed and the copy stops one short of its size, so a long face
        // name still ends with a null.
        std::strncpy(lf.lfFaceName, t.typeface.GetString(), LF_FACESIZE - 1);
        if (own.CreatePointFontIndirect(&lf))
            font = &own;
    }
    const CSize base = VlMeasureDialogBaseUnits(font);
    // Template sizes count quarters of the base width and eighths of the base height: 200 by 80
    // with a base of 6 by 13 gives 300 by 130 pixels.
    size = CSize(MulDiv(t.cx, base.cx, 4), MulDiv(t.cy, base.cy, 8));
    return TRUE;
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet)
{
    // Calling this again for a page that has its window does nothing, so the page keeps its
    // controls and what was typed in them.
    if (m_hWnd)
        return TRUE;
    VlDialogTemplate t;
    if (!LoadTemplate(t))
        return FALSE;
    // Whatever frame the template asks for, a page is a borderless child of its sheet.
    t.style &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER | DS_MODALFRAME | WS_VISIBLE |
                 WS_DISABLED);
    // WS_EX_CONTROLPARENT lets Tab walk into the page's controls from the sheet. The page is
    // created hidden at 0, 0; ShowPage moves it into the page area and shows it once it has
    // accepted.
    t.style |= WS_CHILD | DS_CONTROL;
    t.exStyle |= WS_EX_CONTROLPARENT;
    t.x = t.y = 0;
    m_pParentWnd = pSheet;
    if (!CreateFromTemplate(t, pSheet))
        return FALSE;
    SetDlgCtrlID(0xFFFF);
    return TRUE;
}

BOOL CPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    HWND hCtl = reinterpret_cast<HWND>(lParam);
    CWnd* ctl = hCtl ? CWnd::FromHandle(hCtl) : nullptr;
    // Enter and Escape arrive without a control handle, so ctl is null and they count as not the
    // page's own. A page's own button with the id IDOK or IDCANCEL is handled further down.
    const bool ownControl = ctl && IsChild(ctl);
    // Enter and Escape in a page (and OK/Cancel buttons that are not the page's own) are
    // the sheet's default button and its Cancel.
    if ((id == IDOK || id == IDCANCEL) && !ownControl && m_pSheetOwner && m_pSheetOwner->GetSafeHwnd()) {
        UINT target = IDCANCEL;
        if (id == IDOK) {
            // The sheet names its default button in the low word if the high word says it has one:
            // Next or Finish in a wizard, for example. If that button is hidden or disabled, Enter
            // is used up without effect.
            const DWORD def = static_cast<DWORD>(m_pSheetOwner->SendMessage(DM_GETDEFID));
            target = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
            CWnd* button = m_pSheetOwner->GetDlgItem(static_cast<int>(target));
            if (button && (!button->IsWindowEnabled() || !button->IsWindowVisible()))
                return TRUE;
        } else if (CWnd* cancel = m_pSheetOwner->GetDlgItem(IDCANCEL); cancel && !cancel->IsWindowEnabled()) {
            return TRUE;
        }
        // Posted, not sent: the command can end a modeless sheet and destroy this page's window,
        // which must not happen while the page is still handling its own command.
        m_pSheetOwner->PostMessage(WM_COMMAND, MAKEWPARAM(target, BN_CLICKED), 0);
        return TRUE;
    }
    // Goes straight to CWnd's handling, past CDialog's.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    return FALSE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        // A close request for the page is meant for the sheet; the page's window stays until the
        // sheet removes it.
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_CLOSE);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

namespace {
// For a child sheet inside a dialog, a plain Tab belongs to that dialog, whose tab order runs
// through the sheet. Ctrl+Tab is excepted because the sheet changes pages with it. Page and sheet
// both ask here before they translate a key.
bool TabLeftToHostDialog(const CPropertySheet* sheet, const MSG* pMsg)
{
    if (!sheet || !sheet->IsChildSheet() || pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_TAB ||
        (GetKeyState(VK_CONTROL) & 0x8000))
        return false;
    CWnd* host = sheet->GetParent();
    return host && host->IsKindOf(RUNTIME_CLASS(CDialog));
}
} // namespace

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    if (TabLeftToHostDialog(m_pSheetOwner, pMsg))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ================================================================ CPropertySheet

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    // The window goes first, while m_pages is intact, because WM_DESTROY walks the list to destroy
    // the page windows. Clearing the back pointers then keeps a page that outlives the sheet from
    // reaching into it.
    if (m_hWnd)
        DestroyWindow();
    for (CPropertyPage* page : m_pages)
        page->m_pSheetOwner = nullptr;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    // The temporary string lives until the call returns, and the other Construct copies it.
    Construct(LoadStr(nIDCaption).GetString(), pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption ? pszCaption : "";
    m_psh.pszCaption = m_strCaption.GetString();
    m_pParentWnd = pParentWnd;
    m_psh.hwndParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_nStartPage = iSelectPage;
    m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage)
        return;
    pPage->m_pSheetOwner = this;
    m_pages.push_back(pPage);
    // The caption is read once, here. The tab later shows this stored text, which SetTabText can
    // replace.
    m_tabTexts.push_back(pPage->GetTabCaption());
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (m_hWnd) {
        if (SheetTabsFace* face = FaceOf(m_pTabWnd))
            face->AddTab(ToQ(m_tabTexts.back()));
        // A live sheet left without a page shows its first one again as soon as a page is added.
        if (m_nCurPage < 0)
            ShowPage(0);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
    // The next page is preferred, the one before it is taken for the last page, and a sole page
    // has no replacement. The page being removed is not asked to let go.
    if (nPage == m_nCurPage && m_hWnd) {
        // Another page takes its place first.
        const int other = nPage + 1 < GetPageCount() ? nPage + 1 : nPage - 1;
        if (other >= 0)
            ShowPage(other);
    }
    if (page->m_hWnd)
        page->DestroyWindow();
    page->m_pSheetOwner = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
    m_tabTexts.erase(m_tabTexts.begin() + nPage);
    if (SheetTabsFace* face = FaceOf(m_pTabWnd)) {
        face->RemoveTab(nPage);
    }
    // Removing B from A, B, C while B shows: ShowPage(2) has already made the index 2, and taking
    // out page 1 moves it back to 1, where C now is.
    if (m_nCurPage == nPage)
        m_nCurPage = -1;
    else if (m_nCurPage > nPage)
        --m_nCurPage;
    // m_nCurPage is the authority; the strip's selection is set from it after both lists have
    // shrunk.
    if (SheetTabsFace* face = FaceOf(m_pTabWnd))
        face->Select(m_nCurPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == pPage)
            return static_cast<int>(i);
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    // Before there is a window no page is showing, and the start page stands in for the active
    // one; GetActiveIndex does the same.
    if (m_hWnd)
        return GetPage(m_nCurPage);
    return GetPage(static_cast<int>(m_nStartPage));
}

int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_nCurPage : static_cast<int>(m_nStartPage); }

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Without a window this only chooses the page to open with. No page is asked, and OnInitDialog
    // reads the index later.
    if (!m_hWnd) {
        m_nStartPage = static_cast<UINT>(nPage);
        m_psh.nStartPage = m_nStartPage;
        return TRUE;
    }
    if (nPage == m_nCurPage)
        return TRUE;
    // The current page may refuse, for instance when its fields fail validation. ShowPage does not
    // ask this itself, so code that calls it directly skips the question.
    if (CPropertyPage* current = GetPage(m_nCurPage))
        if (current->m_hWnd && !current->OnKillActive())
            return FALSE;
    return ShowPage(nPage);
}

BOOL CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* page = GetPage(nPage);
    if (!page || !m_hWnd)
        return FALSE;
    CWnd* focus = CWnd::GetFocus();
    // Noted before the page is created, since making the page can move the focus to its first
    // field.
    const bool onStrip = m_pTabWnd && focus && (focus == m_pTabWnd || m_pTabWnd->IsChild(focus));
    // Page windows are made on first showing and kept while hidden, so a page that is never
    // visited has no window. The loops over m_pages elsewhere therefore test m_hWnd.
    if (!page->m_hWnd) {
        if (!page->CreatePage(this))
            return FALSE;
        page->MoveWindow(m_rcPage.left, m_rcPage.top, m_rcPage.Width(), m_rcPage.Height(), FALSE);
    }
    CPropertyPage* old = GetPage(m_nCurPage);
    // Set before OnSetActive, so that an override asking the sheet for its active page gets the
    // new one.
    m_nCurPage = nPage;
    if (SheetTabsFace* face = FaceOf(m_pTabWnd))
        face->Select(nPage);
    // On refusal the previous page is still visible, as it is hidden only further down; index and
    // tab go back to it. It is looked up by pointer, so the index is right even if the override
    // changed the page list.
    if (!page->OnSetActive()) {
        // The page declined; the previous one stays.
        if (old && old != page) {
            m_nCurPage = GetPageIndex(old);
            if (SheetTabsFace* face = FaceOf(m_pTabWnd))
                face->Select(m_nCurPage);
        }
        return FALSE;
    }
    if (old && old != page && old->m_hWnd)
        old->ShowWindow(SW_HIDE);
    // Pages sit above the tab strip's panel.
    page->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // In a wizard the title bar shows the page's caption, in place of a tab; a child sheet has no
    // title bar to set.
    if (IsWizard()) {
        CString caption = page->GetTabCaption();
        if (!caption.IsEmpty() && !m_bChild)
            SetWindowText(caption);
    }
    // A page chosen on the tab strip leaves the keyboard on the strip (a page made now has
    // taken it for its first field), where the arrows choose the next page; otherwise it goes
    // to the page's first field.
    if (onStrip) {
        if (CWnd::GetFocus() != m_pTabWnd)
            m_pTabWnd->SetFocus();
        m_hWndFocusSaved = m_pTabWnd->GetSafeHwnd();
    } else if (CWnd* first = VlDialogStartControl(page)) {
        page->GotoDlgCtrl(first);
        // The sheet remembers it too: when the sheet's window is shown and activated, the
        // focus it hands on goes to the page's first field, not to the tab strip.
        m_hWndFocusSaved = first->GetSafeHwnd();
    }
    return TRUE;
}

int CPropertySheet::FindPageById(UINT nIDTemplate) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const LPCSTR t = m_pages[i]->m_psp.pszTemplate;
        // Pages made from a named template have no number and are passed over. With several pages
        // of one id, the first is found.
        if (IS_INTRESOURCE(t) && static_cast<UINT>(reinterpret_cast<UINT_PTR>(t)) == nIDTemplate)
            return static_cast<int>(i);
    }
    return -1;
}

CWnd* CPropertySheet::GetTabControl() const { return m_hWnd ? m_pTabWnd : nullptr; }

CString CPropertySheet::GetTabText(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return CString();
    return m_tabTexts[static_cast<size_t>(nPage)];
}

void CPropertySheet::SetTabText(int nPage, LPCSTR text)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    // Stored even while there is no strip; OnInitDialog makes the tabs from these texts.
    m_tabTexts[static_cast<size_t>(nPage)] = text ? text : "";
    if (SheetTabsFace* face = FaceOf(m_pTabWnd))
        face->SetTabText(nPage, ToQ(text));
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT nStyle)
{
    CString text = lpszText ? lpszText : "";
    if (nStyle & PSH_PROPTITLE)
        text = "Properties for " + text;
    m_strCaption = text;
    // The assignment above may have moved the string's buffer, so the pointer is taken again.
    m_psh.pszCaption = m_strCaption.GetString();
    if (m_hWnd && !m_bChild)
        SetWindowText(text);
}

void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    // Before the window exists the flags are only kept; OnInitDialog applies them through
    // UpdateButtonsState.
    if (m_hWnd)
        SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
    else
        m_dwWizButtons = dwFlags;
}

void CPropertySheet::SetFinishText(LPCSTR lpszText)
{
    m_strFinishText = lpszText ? lpszText : "";
    if (m_hWnd)
        SendMessage(PSM_SETFINISHTEXT, 0, reinterpret_cast<LPARAM>(m_strFinishText.GetString()));
}

BOOL CPropertySheet::PressButton(int nButton)
{
    if (!m_hWnd)
        return FALSE;
    return static_cast<BOOL>(SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton)));
}

BOOL CPropertySheet::IsButtonEnabled(UINT nID) const
{
    CWnd* b = GetDlgItem(static_cast<int>(nID));
    // Tests the button's own visible bit, so a button counts as usable even while the sheet itself
    // is not on screen yet.
    return b && b->IsWindowEnabled() && (b->GetStyle() & WS_VISIBLE);
}

void CPropertySheet::EndDialog(int nEndID)
{
    // Stored first, so the result is still there once the window is gone. A modeless or child
    // sheet has no modal loop to end and is simply destroyed.
    m_nResult = nEndID;
    if (m_bModeless || m_bChild) {
        if (m_hWnd)
            DestroyWindow();
        return;
    }
    CDialog::EndDialog(nEndID);
}

namespace {
std::vector<BYTE> SheetTemplate(const CString& caption, DWORD style, DWORD exStyle)
{
    VlDialogTemplate t;
    t.style = style;
    t.exStyle = exStyle;
    // Only a starting size; LayoutSheet sets the real one from the pages and buttons.
    t.cx = 200;
    t.cy = 100;
    t.caption = caption;
    return VlBuildDialogTemplate(t);
}
} // namespace

INT_PTR CPropertySheet::DoModal()
{
    if (m_pages.empty())
        return -1;
    // Resets what an earlier run left behind, so one sheet object can be run again. -1 is returned
    // when there are no pages or the template cannot be set up.
    m_bModeless = m_bChild = false;
    m_nResult = IDCANCEL;
    m_nCurPage = -1;
    m_bFocusPlaced = false;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK;
    if (!InitModalIndirect(SheetTemplate(m_strCaption, style, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT),
                           m_pParentWnd))
        return -1;
    return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_hWnd || m_pages.empty())
        return FALSE;
    // Both 0 and -1 ask for the standard popup frame. A WS_CHILD style needs a parent and loses
    // the frame parts below.
    if (dwStyle == static_cast<DWORD>(-1) || dwStyle == 0)
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    m_bChild = (dwStyle & WS_CHILD) != 0;
    if (m_bChild && !pParentWnd)
        return FALSE;
    m_bModeless = true;
    m_nCurPage = -1;
    m_bFocusPlaced = false;
    if (m_bChild)
        dwStyle = (dwStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | DS_CONTROL;
    m_pParentWnd = pParentWnd;
    return CreateIndirect(SheetTemplate(m_strCaption, dwStyle, dwExStyle | WS_EX_CONTROLPARENT), pParentWnd);
}

void CPropertySheet::BuildButtons()
{
    const CSize bu = VlMeasureDialogBaseUnits(nullptr);
    // The usual dialog button of 50 by 14 dialog units; with a base width of 6 that is 75 pixels
    // wide. LayoutSheet works out the same size and places the buttons.
    const CRect rc(0, 0, MulDiv(50, bu.cx, 4), MulDiv(14, bu.cy, 8));
    auto make = [this, &rc](UINT id, const char* text, DWORD extra) {
        HWND h = VlCreateControlWindow(0, WC_BUTTON, text, WS_CHILD | WS_TABSTOP | extra, rc, this, id);
        if (h)
            ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(VlGetDialogFont()), FALSE);
    };
    if (IsWizard()) {
        make(ID_WIZBACK, "< &Back", WS_VISIBLE | BS_PUSHBUTTON);
        make(ID_WIZNEXT, "&Next >", WS_VISIBLE | BS_DEFPUSHBUTTON);
        // Made without WS_VISIBLE: it shares its place with Next, and UpdateButtonsState decides
        // which of the two shows.
        make(ID_WIZFINISH, m_strFinishText.IsEmpty() ? "Finish" : m_strFinishText.GetString(), BS_PUSHBUTTON);
        make(IDCANCEL, "Cancel", WS_VISIBLE | BS_PUSHBUTTON);
        if (m_psh.dwFlags & PSH_HASHELP)
            make(IDHELP, "&Help", WS_VISIBLE | BS_PUSHBUTTON);
        HWND line = VlCreateControlWindow(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, CRect(0, 0, 10, 2),
                                          this, ID_WIZLINE);
        (void)line;
        m_nDefId = ID_WIZNEXT;
    } else {
        make(IDOK, "OK", WS_VISIBLE | BS_DEFPUSHBUTTON);
        make(IDCANCEL, "Cancel", WS_VISIBLE | BS_PUSHBUTTON);
        // Starts disabled; PSM_CHANGED from a page enables it.
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
            make(ID_APPLY_NOW, "&Apply", WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON);
        if (m_psh.dwFlags & PSH_HASHELP)
            make(IDHELP, "&Help", WS_VISIBLE | BS_PUSHBUTTON);
        // Must name the button created with BS_DEFPUSHBUTTON above, as it is what Enter falls back
        // on.
        m_nDefId = IDOK;
    }
}

// Works from the top down: page area, button row, then the sheet's own size around them. It needs
// m_sizePage, the strip with its tabs and the buttons to exist already, and it sets m_rcPage,
// which ShowPage uses to place new pages.
void CPropertySheet::LayoutSheet()
{
    const CSize bu = VlMeasureDialogBaseUnits(nullptr);
    const int mx = MulDiv(7, bu.cx, 4);
    const int my = MulDiv(7, bu.cy, 8);
    const int bw = MulDiv(50, bu.cx, 4);
    const int bh = MulDiv(14, bu.cy, 8);
    const int gap = MulDiv(4, bu.cx, 4);
    const int pad = 4;
    int right = 0;
    int bottom = 0;
    if (IsWizard()) {
        m_rcPage = CRect(mx, my, mx + m_sizePage.cx, my + m_sizePage.cy);
        if (CWnd* line = GetDlgItem(ID_WIZLINE))
            line->MoveWindow(mx, m_rcPage.bottom + my, m_sizePage.cx, 2);
        bottom = m_rcPage.bottom + my + 2 + my;
        right = m_rcPage.right;
    } else {
        SheetTabsFace* face = FaceOf(m_pTabWnd);
        const int tabsW = m_sizePage.cx + 2 * pad;
        // The strip's height depends on its width, because the tabs wrap into rows. With no strip
        // the page area simply moves up.
        const int tabH = face ? face->StripHeight(tabsW) : 0;
        const CRect tabs(mx, my, mx + tabsW, my + tabH + m_sizePage.cy + 2 * pad);
        if (m_pTabWnd)
            m_pTabWnd->MoveWindow(tabs.left, tabs.top, tabs.Width(), tabs.Height());
        // Taking the padding off again gives exactly m_sizePage: a page 300 wide makes a strip 308
        // wide, and 4 come off each side.
        m_rcPage = CRect(tabs.left + pad, tabs.top + tabH + pad, tabs.right - pad, tabs.bottom - pad);
        bottom = tabs.bottom + my;
        right = tabs.right;
    }
    // Buttons along the bottom, right-aligned; Next and Finish share one place.
    std::vector<UINT> order;
    if (IsWizard())
        order = {ID_WIZBACK, ID_WIZNEXT, IDCANCEL, IDHELP};
    else
        order = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
    // Only buttons that were created take up room, so a sheet without Apply or Help leaves no gap
    // for them.
    std::vector<CWnd*> present;
    for (UINT id : order)
        if (CWnd* b = GetDlgItem(static_cast<int>(id)))
            present.push_back(b);
    // The left edge of the row: three buttons of 75 with gaps of 6 need 237, so with right at 310
    // the row starts at 73.
    int x = right - static_cast<int>(present.size()) * bw - (static_cast<int>(present.size()) - 1) * gap;
    if (x < mx) {
        // A narrow page: the buttons decide the width.
        const int grow = mx - x;
        right += grow;
        x = mx;
        // A wizard's page area and line grow along with the sheet; a tabbed sheet keeps its strip
        // as it is.
        if (IsWizard()) {
            m_rcPage.right += grow;
            if (CWnd* line = GetDlgItem(ID_WIZLINE))
                line->MoveWindow(mx, m_rcPage.bottom + my, m_rcPage.Width(), 2);
        }
    }
    for (CWnd* b : present) {
        b->MoveWindow(x, bottom, bw, bh);
        if (b->GetDlgCtrlID() == static_cast<int>(ID_WIZNEXT))
            if (CWnd* finish = GetDlgItem(ID_WIZFINISH))
                finish->MoveWindow(x, bottom, bw, bh);
        // Back sits right against Next, as wizards have it.
        x += bw + ((b->GetDlgCtrlID() == static_cast<int>(ID_WIZBACK)) ? 0 : gap);
    }
    const int clientW = right + mx;
    const int clientH = bottom + bh + my;
    if (m_bChild) {
        SetWindowPos(nullptr, 0, 0, clientW, clientH, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // The window must be larger than the client area by its frame and title bar: a window of
        // 320 by 240 with a client area of 310 by 210 adds 10 and 30. A child sheet above needs no
        // such addition.
        CRect wr, cr;
        GetWindowRect(&wr);
        GetClientRect(&cr);
        SetWindowPos(nullptr, 0, 0, clientW + wr.Width() - cr.Width(), clientH + wr.Height() - cr.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Pages that have a window follow the new area; the others are placed when ShowPage creates
    // them.
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->MoveWindow(m_rcPage.left, m_rcPage.top, m_rcPage.Width(), m_rcPage.Height());
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Every page's template decides the page area: the largest of them.
    m_sizePage = CSize(0, 0);
    // Pages are measured from their templates without being created, so the sheet need not change
    // its size when a larger page is visited. One unreadable template ends the sheet with -1.
    for (CPropertyPage* page : m_pages) {
        CSize s;
        if (!page->GetTemplatePixelSize(s)) {
            std::fprintf(stderr, "Vellory: a property page's template cannot be read; the sheet is not shown\n");
            EndDialog(-1);
            return FALSE;
        }
        m_sizePage.cx = vl_max(m_sizePage.cx, s.cx);
        m_sizePage.cy = vl_max(m_sizePage.cy, s.cy);
    }
    if (!IsWizard()) {
        EnsureTabsClass();
        // Owned by the sheet; WM_NCDESTROY deletes it. If the window cannot be made the pointer
        // goes back to null, which the code below copes with.
        m_pTabWnd = new CWnd;
        if (!m_pTabWnd->CreateEx(0, kTabsClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | TCS_MULTILINE,
                                 CRect(0, 0, 10, 10), this,
                                 AFX_IDC_TAB_CONTROL)) {
            delete m_pTabWnd;
            m_pTabWnd = nullptr;
        } else if (SheetTabsFace* face = FaceOf(m_pTabWnd)) {
            for (const CString& text : m_tabTexts)
                face->AddTab(ToQ(text));
            face->Select(-1);
        }
    }
    // The order matters: the layout places the buttons and strip that exist, and ShowPage needs
    // the page area the layout sets.
    BuildButtons();
    LayoutSheet();
    if (!m_bChild)
        CenterWindow(m_pParentWnd);
    int start = static_cast<int>(m_nStartPage);
    // A start index past the end opens the first page: 5 in a sheet of three pages becomes 0.
    if (start >= GetPageCount())
        start = 0;
    if (!ShowPage(start)) {
        std::fprintf(stderr, "Vellory: the first page of a property sheet could not be shown\n");
        EndDialog(-1);
        return FALSE;
    }
    UpdateButtonsState();
    return FALSE; // the page has the focus
}

void CPropertySheet::UpdateButtonsState()
{
    if (!IsWizard())
        return;
    const DWORD f = m_dwWizButtons;
    CWnd* back = GetDlgItem(ID_WIZBACK);
    CWnd* next = GetDlgItem(ID_WIZNEXT);
    CWnd* finish = GetDlgItem(ID_WIZFINISH);
    if (back)
        back->EnableWindow((f & PSWIZB_BACK) != 0);
    // A finish text of its own also brings up Finish in place of Next. With Back and Next set but
    // a text given, Finish shows enabled and Next is hidden, unless PSWIZB_DISABLEDFINISH greys
    // it.
    const bool showFinish = (f & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0 || !m_strFinishText.IsEmpty();
    if (finish) {
        finish->ShowWindow(showFinish ? SW_SHOWNA : SW_HIDE);
        finish->EnableWindow((f & PSWIZB_FINISH) != 0 || (!m_strFinishText.IsEmpty() &&
                                                           !(f & PSWIZB_DISABLEDFINISH)));
    }
    if (next) {
        next->ShowWindow(showFinish ? SW_HIDE : SW_SHOWNA);
        next->EnableWindow((f & PSWIZB_NEXT) != 0);
    }
    // Enter presses whichever of Next and Finish shows.
    const UINT def = showFinish ? ID_WIZFINISH : ID_WIZNEXT;
    // Sent only when the default changes, as when the last page swaps Next for Finish.
    if (m_nDefId != def)
        SendMessage(DM_SETDEFID, def);
}

BOOL CPropertySheet::ApplyPages()
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* page = m_pages[i];
        // Pages never shown, or without changes, have nothing to apply.
        if (!page->m_hWnd || !page->m_bModified)
            continue;
        if (!page->OnApply()) {
            // The page that failed is brought forward and the rest are not tried. Pages before it
            // have been applied already and stay so.
            SetActivePage(static_cast<int>(i));
            return FALSE;
        }
        page->m_bModified = FALSE;
    }
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(FALSE);
    return TRUE;
}

void CPropertySheet::OnOK()
{
    CPropertyPage* page = GetPage(m_nCurPage);
    // The current page hands over its fields first, so OnApply works with up-to-date members. A
    // refusal here or in ApplyPages leaves the sheet open.
    if (page && page->m_hWnd && !page->OnKillActive())
        return;
    if (!ApplyPages())
        return;
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    CPropertyPage* page = GetPage(m_nCurPage);
    // Only the page in front may refuse the cancel. After that each page with a window gets
    // OnReset, before the sheet ends and the windows go.
    if (page && page->m_hWnd && !page->OnQueryCancel())
        return;
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd)
            p->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNowCmd()
{
    CPropertyPage* page = GetPage(m_nCurPage);
    if (page && page->m_hWnd && !page->OnKillActive())
        return;
    ApplyPages();
}

void CPropertySheet::OnWizardBackCmd()
{
    CPropertyPage* page = GetPage(m_nCurPage);
    // The button is checked because PSM_PRESSBUTTON posts its command whatever state the button is
    // in.
    if (!page || !IsButtonEnabled(ID_WIZBACK))
        return;
    const LRESULT r = page->OnWizardBack();
    if (r == -1)
        return;
    // An answer of 130 goes to the page made from template 130. An id that no page has gives -1,
    // and the wizard stays where it is, as it does before the first page.
    const int target = r == 0 ? m_nCurPage - 1 : FindPageById(static_cast<UINT>(r));
    if (target < 0 || target >= GetPageCount())
        return;
    SetActivePage(target);
}

void CPropertySheet::OnWizardNextCmd()
{
    CPropertyPage* page = GetPage(m_nCurPage);
    if (!page || !IsButtonEnabled(ID_WIZNEXT))
        return;
    const LRESULT r = page->OnWizardNext();
    if (r == -1)
        return;
    // As for Back, but forwards; past the last page the command has no effect.
    const int target = r == 0 ? m_nCurPage + 1 : FindPageById(static_cast<UINT>(r));
    if (target < 0 || target >= GetPageCount())
        return;
    SetActivePage(target);
}

void CPropertySheet::OnWizardFinishCmd()
{
    CPropertyPage* page = GetPage(m_nCurPage);
    if (!page || !IsButtonEnabled(ID_WIZFINISH))
        return;
    // Only the current page is asked, through OnWizardFinish; neither OnKillActive nor ApplyPages
    // is called here. The sheet's result is ID_WIZFINISH, not IDOK.
    if (!page->OnWizardFinish())
        return;
    EndDialog(ID_WIZFINISH);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Takes clicks and also commands that carry no control. OK and Cancel are not in the list and
    // go on to CDialog's handling.
    if (code == BN_CLICKED || lParam == 0) {
        switch (id) {
        case ID_WIZBACK: OnWizardBackCmd(); return TRUE;
        case ID_WIZNEXT: OnWizardNextCmd(); return TRUE;
        case ID_WIZFINISH: OnWizardFinishCmd(); return TRUE;
        case ID_APPLY_NOW: OnApplyNowCmd(); return TRUE;
        case IDHELP:
            // Help is about the page being looked at, so it is passed on as that page's own
            // ID_HELP command.
            if (CPropertyPage* page = GetPage(m_nCurPage))
                page->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
            return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Runs in a fixed order: Ctrl+Tab for the sheet, then Tab left to a host dialog, Tab from the
// strip into the page, the page's dialog keys and last the sheet's own.
BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000) && !IsWizard()) {
        const int n = GetPageCount();
        if (n > 0) {
            // Wraps around at both ends: with three pages, Ctrl+Shift+Tab on page 0 gives (3 + 0 -
            // 1) % 3 = 2, and Ctrl+Tab on page 2 gives 0. No current page counts as page 0. The
            // key is used up even if the page refuses to let go.
            const int c = vl_max(m_nCurPage, 0);
            const int next = (GetKeyState(VK_SHIFT) & 0x8000) ? (n + c - 1) % n : (c + 1) % n;
            SetActivePage(next);
        }
        return TRUE;
    }
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || TabLeftToHostDialog(this, pMsg))
        return FALSE;
    CPropertyPage* page = GetPage(m_nCurPage);
    CWnd* target = CWnd::FromHandle(pMsg->hwnd);
    // From the tab strip Tab goes on into the page of the chosen tab.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && !(GetKeyState(VK_SHIFT) & 0x8000) && page &&
        page->m_hWnd && m_pTabWnd && target && (target == m_pTabWnd || m_pTabWnd->IsChild(target)))
        if (CWnd* first = page->GetNextDlgTabItem(nullptr)) {
            page->GotoDlgCtrl(first);
            return TRUE;
        }
    // A key typed inside the page is offered to the page first; what it does not take goes to the
    // sheet.
    if (page && page->m_hWnd && target && (target == page || page->IsChild(target)))
        if (page->IsDialogMessage(pMsg))
            return TRUE;
    return IsDialogMessage(pMsg);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Registered by name, so the number does not collide with the fixed messages handled below.
    static const UINT placeFocus = RegisterWindowMessage("VlPropertySheetPlaceFocus");
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && !m_bFocusPlaced && !m_bChild) {
        // The first activation of a shown sheet: the window system has just given its focus
        // to the first focusable widget, the tab strip. As a dialog does, the sheet gives it
        // to the control it keeps for it, once that is done. A wizard has no strip: there the
        // focus first lands on one of the sheet's own buttons (Next).
        m_bFocusPlaced = true;
        // Posted, so that it arrives after the activation has run its course. The flag above
        // limits this to the first activation of each showing.
        PostMessage(placeFocus);
    } else if (message == placeFocus && placeFocus != 0) {
        // The saved control may have been destroyed between the post and now, so its handle is
        // checked before use.
        CWnd* saved = m_hWndFocusSaved && ::IsWindow(m_hWndFocusSaved) ? CWnd::FromHandle(m_hWndFocusSaved) : nullptr;
        CWnd* focus = CWnd::GetFocus();
        const bool onSheetButton = focus && focus->GetParent() == this && focus != m_pTabWnd &&
            (focus->SendMessage(WM_GETDLGCODE) & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
        // Moves the focus only from places where it landed by default. If it is already on another
        // control, such as a field of the page, it stays there.
        if (saved && IsChild(saved) && saved->IsWindowVisible() &&
            (!focus || focus == m_pTabWnd || focus == this || (IsWizard() && onSheetButton)))
            GotoDlgCtrl(saved);
        return 0;
    }
    switch (message) {
    case PSM_SETWIZBUTTONS:
        m_dwWizButtons = static_cast<DWORD>(lParam);
        UpdateButtonsState();
        return 0;
    case PSM_SETFINISHTEXT: {
        m_strFinishText = reinterpret_cast<LPCSTR>(lParam) ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (CWnd* finish = GetDlgItem(ID_WIZFINISH))
            finish->SetWindowText(m_strFinishText.IsEmpty() ? "Finish" : m_strFinishText.GetString());
        UpdateButtonsState();
        return 0;
    }
    case PSM_PRESSBUTTON: {
        // Indexed by the button number in wParam, so the order must not change: 0 is Back, 3 is
        // OK, 6 is Help.
        static const UINT ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
        if (wParam >= sizeof ids / sizeof ids[0])
            return FALSE;
        CWnd* b = GetDlgItem(static_cast<int>(ids[wParam]));
        // Posted, so the caller gets its answer before the button's command runs and perhaps
        // closes the sheet.
        PostMessage(WM_COMMAND, MAKEWPARAM(ids[wParam], BN_CLICKED), reinterpret_cast<LPARAM>(b ? b->m_hWnd : 0));
        return TRUE;
    }
    case PSM_CHANGED:
    case PSM_UNCHANGED: {
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd && p->m_hWnd == reinterpret_cast<HWND>(wParam))
                p->m_bModified = message == PSM_CHANGED;
        // Apply stays enabled while at least one page has changes, so one page taking its change
        // back does not grey it for the others.
        bool any = false;
        for (CPropertyPage* p : m_pages)
            any = any || (p->m_hWnd && p->m_bModified);
        if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
            apply->EnableWindow(any);
        return 0;
    }
    case PSM_CANCELTOCLOSE:
        m_bCancelToClose = true;
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->SetWindowText("Close");
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->EnableWindow(FALSE);
        return 0;
    // The page that asks gets the question too if it has a window. The first nonzero answer ends
    // the round, and later pages are not asked.
    case PSM_QUERYSIBLINGS:
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                if (LRESULT r = p->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam))
                    return r;
        return 0;
    case PSM_SETCURSEL: {
        int index = static_cast<int>(wParam);
        // A page pointer in lParam wins over the index in wParam; if no page matches it, the index
        // is used.
        if (lParam)
            for (size_t i = 0; i < m_pages.size(); ++i)
                if (reinterpret_cast<LPARAM>(m_pages[i]) == lParam)
                    index = static_cast<int>(i);
        return SetActivePage(index);
    }
    case PSM_SETCURSELID: return SetActivePage(FindPageById(static_cast<UINT>(lParam)));
    case PSM_GETCURRENTPAGEHWND: {
        CPropertyPage* page = GetPage(m_nCurPage);
        return reinterpret_cast<LRESULT>(page ? page->m_hWnd : nullptr);
    }
    case PSM_GETTABCONTROL: return reinterpret_cast<LRESULT>(m_pTabWnd ? m_pTabWnd->m_hWnd : nullptr);
    case PSM_SETTITLE: SetTitle(reinterpret_cast<LPCSTR>(lParam), static_cast<UINT>(wParam)); return 0;
    case PSM_APPLY: return ApplyPages();
    case WM_NOTIFY: {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        if (nm && m_pTabWnd && nm->hwndFrom == m_pTabWnd->m_hWnd) {
            if (nm->code == kTabSelChanging) {
                // Let the sheet's own handling (a subclass's OnNotify) see it first.
                LRESULT r = 0;
                // A nonzero result refuses the change: the strip keeps its old tab, and the page
                // is not asked at all.
                if (OnNotify(wParam, lParam, &r) && r)
                    return r;
                CPropertyPage* page = GetPage(m_nCurPage);
                return (page && page->m_hWnd && !page->OnKillActive()) ? TRUE : FALSE;
            }
            if (nm->code == kTabSelChange) {
                SheetTabsFace* face = FaceOf(m_pTabWnd);
                // Read before OnNotify, which may run a subclass's code and move the selection.
                const int index = face ? face->Current() : -1;
                LRESULT r = 0;
                OnNotify(wParam, lParam, &r);
                // Goes straight to ShowPage, because the old page has already agreed during
                // kTabSelChanging and SetActivePage would ask it again. Nothing is left to do if
                // the handler has switched to that page itself.
                if (index >= 0 && index != m_nCurPage)
                    ShowPage(index);
                return 0;
            }
        }
        break;
    }
    // Idle updates go to the page in front only; hidden pages do not need them.
    case WM_KICKIDLE:
        if (CPropertyPage* page = GetPage(m_nCurPage))
            if (page->m_hWnd)
                page->SendMessage(WM_KICKIDLE, wParam, lParam);
        return 0;
    // Destroys the page windows that still exist. The page objects stay, with their links to the
    // sheet, and can get new windows when the sheet is opened again.
    case WM_DESTROY: {
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->DestroyWindow();
        return r;
    }
    case WM_NCDESTROY: {
        // The base class finishes first; after that the strip's object is deleted and the index
        // reset, so a reopened sheet starts without a strip or a current page.
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        // The tab strip's window went with the sheet's; its object is ours.
        delete m_pTabWnd;
        m_pTabWnd = nullptr;
        m_nCurPage = -1;
        return r;
    }
    default: break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
