/*
 * Provides the common properties of a box, the steps that place and size it, and the table that
 * creates boxes by type letter. RunBoxLayoutPasses clears all results and then calls
 * ResolveLayoutStep on the unfinished boxes over and over. Each step fills in the values whose
 * inputs are known and sets their state bits, until every box is complete or a pass changes
 * nothing. CheckBoxLayoutDependencies plays the same rules through on the state bits alone, so the
 * conditions in the two step methods must stay alike.
 */
#include "forms/model/form_box.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "forms/model/layout_context.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

namespace {

// One slot for each type letter, in the order of kBoxTypeLetters; the minus one leaves out the
// string's terminator. A slot stays null until its kind is registered.
FormBoxFactory g_boxFactories[sizeof(kBoxTypeLetters) - 1] = {};

int LetterIndex(char letter)
{
    // The loop ends at the terminator, so a zero character is not found and gives -1.
    for (int i = 0; kBoxTypeLetters[i]; ++i)
        if (kBoxTypeLetters[i] == letter)
            return i;
    return -1;
}

// The flags are ints in which any non-zero value means on, so 1 and 2 count as the same.
bool SameFlag(int a, int b)
{
    return (a != 0) == (b != 0);
}

// Floor division, so that a box above the first page still finds its page.
int PageOf(int y, int pageHeight)
{
    // Division in C++ truncates towards zero: with pages of 1000, y = -1 first gives page 0 and is
    // corrected to -1, while -1000 divides evenly and stays at -1. The page height must not be
    // zero.
    int page = y / pageHeight;
    if (y % pageHeight != 0 && y < 0)
        --page;
    return page;
}

// The distance from the top of the page that y lies on, from 0 up to pageHeight - 1: -1 on pages
// of 1000 gives 999.
int FloorMod(int y, int pageHeight)
{
    return y - PageOf(y, pageHeight) * pageHeight;
}

} // namespace

// ---- Common properties --------------------------------------------------------------

void CBoxCommonProperties::Reset()
{
    m_strName.Empty();
    m_nId = 0;
    m_horizontal.Clear();
    m_vertical.Clear();
    m_width.Clear();
    m_height.Clear();
    m_nAllowPageSpanning = 0;
    m_nStretchHeight = 0;
    m_background = COLOUR_DEFAULT;
    m_frame.Reset();
}

// Copies the id and the name as well; a box that is to join a form gets a fresh id from AddBox.
void CBoxCommonProperties::Copy(const CBoxCommonProperties& o)
{
    m_strName = o.m_strName;
    m_nId = o.m_nId;
    m_horizontal = o.m_horizontal;
    m_vertical = o.m_vertical;
    m_width = o.m_width;
    m_height = o.m_height;
    m_nAllowPageSpanning = o.m_nAllowPageSpanning;
    m_nStretchHeight = o.m_nStretchHeight;
    m_background = o.m_background;
    m_frame = o.m_frame;
}

BOOL CBoxCommonProperties::IsEqual(const CBoxCommonProperties& o) const
{
    return m_nId == o.m_nId && m_strName == o.m_strName && m_horizontal.IsEqual(o.m_horizontal) &&
        m_vertical.IsEqual(o.m_vertical) && m_width.IsEqual(o.m_width) && m_height.IsEqual(o.m_height) &&
        SameFlag(m_nAllowPageSpanning, o.m_nAllowPageSpanning) && SameFlag(m_nStretchHeight, o.m_nStretchHeight) &&
        m_background == o.m_background && m_frame.IsEqual(o.m_frame);
}

CString CBoxCommonProperties::GetSettingsString() const
{
    // Every box of every form writes these: the items are viewed where they are, not copied.
    const CString id = IntToText(m_nId);
    const CString horizontal = m_horizontal.GetSettingsString();
    const CString vertical = m_vertical.GetSettingsString();
    const CString width = m_width.GetSettingsString();
    const CString height = m_height.GetSettingsString();
    const CString background = FormatColourHex(m_background);
    const CString frame = m_frame.GetSettingsString();
    // The positions are fixed, because reading goes by number. Elements 8, 9 and 12 held the line
    // width, padding and line colour in the "a" text; here they stay empty and the frame element
    // at the end carries the frame. The strings above must outlive these views.
    const std::string_view items[15] = {"b",
                                        m_strName.View(),
                                        "",
                                        id.View(),
                                        horizontal.View(),
                                        vertical.View(),
                                        width.View(),
                                        height.View(),
                                        "",
                                        "",
                                        TriStateLetter(m_nAllowPageSpanning),
                                        TriStateLetter(m_nStretchHeight),
                                        "",
                                        background.View(),
                                        frame.View()};
    return EncodeStringViews(items, 15);
}

BOOL CBoxCommonProperties::SetFromSettingsString(const char* text)
{
    // A read that fails part way leaves what was read so far, with the rest at its reset values.
    Reset();
    CStringArray list;
    if (!DecodeStringList(text, list, 16))
        return FALSE;
    const INT_PTR count = list.GetSize();
    // The versions are told apart by first element and exact count together: 14 elements for "a",
    // 15 for "b".
    const bool versionA = count == 14 && list[0] == "a";
    if (!versionA && !(count == 15 && list[0] == "b"))
        return FALSE;
    m_strName = list[1];
    int id = 0;
    if (!TextToInt32(list[3], &id) || id < 0)
        return FALSE;
    m_nId = id;
    if (!m_horizontal.SetFromSettingsString(list[4]) || !m_vertical.SetFromSettingsString(list[5]) ||
        !m_width.SetFromSettingsString(list[6]) || !m_height.SetFromSettingsString(list[7]))
        return FALSE;
    // The older text spreads the frame over three elements, so its parts are collected here and
    // handed over together once the last one has been read.
    DecimalValue lineWidth(8), pad(8);
    if (versionA && (!ParseMeasurement(list[8], lineWidth) || !ParseMeasurement(list[9], pad)))
        return FALSE;
    if (!TextToTriState(list[10], &m_nAllowPageSpanning) || !TextToTriState(list[11], &m_nStretchHeight))
        return FALSE;
    COLORREF lineColour = COLOUR_DEFAULT;
    if (versionA && !ParseColourHex(list[12], &lineColour))
        return FALSE;
    if (!ParseColourHex(list[13], &m_background))
        return FALSE;
    if (versionA) {
        m_frame.SetPlainFrame(lineWidth, pad, lineColour);
        return TRUE;
    }
    return m_frame.SetFromSettingsString(list[14]);
}

// Puts the box at the start margins with no spacing and makes it as wide and as high as the
// printable page: entry 101 is the zero length and entry 100 is one hundred percent. Name, id,
// flags and frame stay as they are.
void CBoxCommonProperties::SetFullPage()
{
    m_horizontal.Set(FromStartMargin, StandardBoxPosition(101), 0);
    m_vertical.Set(FromStartMargin, StandardBoxPosition(101), 0);
    m_width = StandardBoxPosition(100);
    m_height = StandardBoxPosition(100);
}

// ---- The box ------------------------------------------------------------------------

CFormBox::CFormBox()
{
    // Named with its class because a virtual call from a constructor does not reach a derived
    // override; a derived class has to set its own members.
    CFormBox::Reset();
}

CFormBox::~CFormBox() = default;

void CFormBox::Reset()
{
    m_props.Reset();
    ResetLayoutResults();
    m_destRect.SetRectEmpty();
}

CString CFormBox::GetSettingsString() const
{
    return m_props.GetSettingsString();
}

// Reads the common properties alone. A kind with content of its own overrides this and its writing
// counterpart, as the text box does with a list that has the common string as its second element.
BOOL CFormBox::SetFromSettingsString(const char* text)
{
    return m_props.SetFromSettingsString(text);
}

void CFormBox::HitTestItem(int, int, UINT, CString&, CString&, UINT&)
{
}
void CFormBox::GetCurrentItem(UINT, CString&, CString&)
{
}
BOOL CFormBox::OnMouseDown()
{
    return FALSE;
}
BOOL CFormBox::OnMouseUp()
{
    return FALSE;
}
BOOL CFormBox::OnDoubleClick()
{
    return FALSE;
}
BOOL CFormBox::OnDeleteKey()
{
    return FALSE;
}
void CFormBox::AddContextCommands(CMenu*)
{
}

BOOL CFormBox::MeasureContent(CSize& size, CRecordRegister*, CDocumentForm*, CDC*, CSize, int, int)
{
    // With no content to measure, a stretching box grows at most to the height its frame needs.
    size = CSize(0, 0);
    return FALSE;
}

void CFormBox::PrepareContent(CRecordRegister*, DWORD)
{
}

BOOL CFormBox::AddPrompts(CDC*, CRecordRegister*, DWORD, CPromptList*, int, const char*)
{
    // A box without questions has nothing to refuse, so it lets the questioning go on.
    return TRUE;
}

BOOL CFormBox::TakePromptAnswers(CDC*, CRecordRegister*, DWORD, CPromptList*, int, const char*)
{
    return TRUE;
}

void CFormBox::ResetLayout()
{
    ResetLayoutResults();
}

int CFormBox::RealizePalettes(CWnd*, BOOL)
{
    return -1;
}

CString CFormBox::GetPropertiesCaption() const
{
    // The placeholder is returned as it is, for the caller to fill in.
    return "%s Box Properties";
}

// ---- The settings pattern --------------------------------------------------------------

BOOL CBoxSettingsPattern::Take(const CFormBox& box)
{
    // Emptied first, so that after a failed Take the pattern writes an empty string rather than
    // the settings of an earlier box.
    m_items.RemoveAll();
    const CString definition = box.GetSettingsString();
    CStringArray items;
    // A pattern is taken only when it can reproduce the box's text exactly: the second element
    // must be the common properties string, and encoding the decoded elements must give the same
    // text again. Otherwise Write could produce something the box itself would not.
    if (!DecodeStringList(definition, items, INT_MAX) || items.GetSize() < 2 ||
        items[1] != box.m_props.GetSettingsString() || EncodeStringList(items) != definition)
        return FALSE;
    m_items.Copy(items);
    return TRUE;
}

CString CBoxSettingsPattern::Write(const CBoxCommonProperties& props) const
{
    const int n = m_items.GetSize();
    if (n == 0)
        return CString();
    const CString common = props.GetSettingsString();
    std::vector<std::string_view> items(static_cast<std::size_t>(n));
    // Only element 1 is replaced by the given properties; the others go out as they were taken.
    // The views point into common and m_items, which both outlive the encoding.
    for (int i = 0; i < n; ++i)
        items[static_cast<std::size_t>(i)] = i == 1 ? common.View() : m_items[i].View();
    return EncodeStringViews(items.data(), n);
}

BOOL CFormBox::IsEqualBase(const CFormBox& other) const
{
    return m_props.IsEqual(other.m_props);
}

// Takes over the common properties too, id and name included, but not the destination rectangle.
void CFormBox::CopyLayoutResults(const CFormBox& other)
{
    m_props.Copy(other.m_props);
    m_layout = other.m_layout;
}

void CFormBox::ResetLayoutResults()
{
    m_layout = BoxLayoutResults();
}

// Scales a rectangle from layout units to the size of the destination rectangle. The result is not
// moved to the destination's origin; that is left to the caller.
CRect CFormBox::ToDestRect(const CRect& r) const
{
    const int w = m_layout.width, h = m_layout.height;
    // A box not yet laid out has no size to divide by, so the rectangle comes back unscaled.
    if (w <= 0 || h <= 0)
        return r;
    const long long dw = m_destRect.Width(), dh = m_destRect.Height();
    CRect out(int(r.left * dw / w), int(r.top * dh / h), int(r.right * dw / w), int(r.bottom * dh / h));
    // Scaling down may collapse a thin rectangle: from a width of 200 to 100, left 50 and right 51
    // both become 25, and the right edge is then set to 26 so that something remains visible. An
    // empty rectangle stays empty.
    if (!r.IsRectEmpty()) {
        if (out.right <= out.left)
            out.right = out.left + 1;
        if (out.bottom <= out.top)
            out.bottom = out.top + 1;
    }
    return out;
}

CSize CFormBox::ToDestSize(const CSize& s) const
{
    const int w = m_layout.width, h = m_layout.height;
    if (w <= 0 || h <= 0)
        return s;
    // The product is made in long long, since a size times a destination width may exceed an int.
    CSize out(int(s.cx * (long long)m_destRect.Width() / w), int(s.cy * (long long)m_destRect.Height() / h));
    if (s.cx > 0 && s.cy > 0) {
        if (out.cx < 1)
            out.cx = 1;
        if (out.cy < 1)
            out.cy = 1;
    }
    return out;
}

// The top of a reference box is final once it can no longer move to the next page: when
// the box spans pages, or when its height is known (the page break is decided with it).
static bool TopIsFinal(const CFormBox& box)
{
    const DWORD s = box.m_layout.state;
    return (s & LayoutTopKnown) && (box.m_props.m_nAllowPageSpanning || (s & LayoutHeightKnown));
}

// Tells whether everything ResolveEdge will read is known. An edge measured from the far side of
// something needs the box's own size, because that size is subtracted.
bool CFormBox::CanResolveEdge(bool horizontal, const CFormLayoutContext& form) const
{
    const CBoxEdgeRule& rule = horizontal ? m_props.m_horizontal : m_props.m_vertical;
    const DWORD ownSize = horizontal ? LayoutWidthKnown : LayoutHeightKnown;
    const DWORD sizeBit = ownSize;
    if (!(horizontal ? rule.m_spacing.CanResolveHorizontal(form) : rule.m_spacing.CanResolveVertical(form)))
        return false;
    const bool ownKnown = (m_layout.state & ownSize) != 0;
    if (rule.m_nCode == FromStartMargin)
        return true;
    if (rule.m_nCode == FromEndMargin)
        return ownKnown;
    const CFormBox* ref = form.FindLayoutBox(rule.m_nReferenceBox);
    // A reference to a box the form lacks never resolves, so this box stays incomplete and the
    // layout reports it.
    if (!ref)
        return false;
    // A left edge is final as soon as it is set, but a top may still be moved by a page break, so
    // tops go through the stricter test.
    const bool startKnown = horizontal ? (ref->m_layout.state & LayoutLeftKnown) != 0 : TopIsFinal(*ref);
    const bool sizeKnown = (ref->m_layout.state & sizeBit) != 0;
    switch (rule.m_nCode) {
    case BeforeBox:
        return ownKnown && startKnown;
    case AlignStarts:
        return startKnown;
    case AlignEnds:
        // All three are needed: the reference's start and size give its far edge, and the own size
        // is taken back from it.
        return ownKnown && startKnown && sizeKnown;
    case AfterBox:
        return startKnown && sizeKnown;
    default:
        return false;
    }
}

// To be called only after CanResolveEdge has agreed: sizes and edges not known yet would be read
// as the zeros of a cleared layout. The sums are made in long long and narrowed at the end.
void CFormBox::ResolveEdge(bool horizontal, const CFormLayoutContext& form)
{
    const CBoxEdgeRule& rule = horizontal ? m_props.m_horizontal : m_props.m_vertical;
    const long long d = horizontal ? rule.m_spacing.ResolveHorizontal(form) : rule.m_spacing.ResolveVertical(form);
    const long long margin = horizontal ? form.m_nMarginLeft : form.m_nMarginTop;
    const long long printable = horizontal ? form.m_nPrintableWidth : form.m_nPrintableHeight;
    const long long own = horizontal ? m_layout.width : m_layout.height;
    const CFormBox* ref = rule.RefersToBox() ? form.FindLayoutBox(rule.m_nReferenceBox) : nullptr;
    const long long refStart = ref ? (horizontal ? ref->m_layout.left : ref->m_layout.top) : 0;
    const long long refSize = ref ? (horizontal ? ref->m_layout.width : ref->m_layout.height) : 0;
    long long edge = 0;
    switch (rule.m_nCode) {
    case FromStartMargin:
        edge = margin + d;
        break;
    case FromEndMargin:
        // With a margin of 100, a printable width of 800, an own width of 200 and a spacing of 50
        // the edge lies at 650, and the box ends 50 before the end margin.
        edge = margin + printable - own - d;
        break;
    case BeforeBox:
        edge = refStart - own - d;
        break;
    case AlignStarts:
        edge = refStart + d;
        break;
    case AlignEnds:
        // A reference at 300 with size 400 ends at 700; an own size of 100 and a spacing of 10 put
        // the edge at 590.
        edge = refStart + refSize - own - d;
        break;
    default:
        edge = refStart + refSize + d;
        break;
    }
    // Amounts are bounded, so an edge is too; keep it where sums of edges and sizes fit.
    constexpr long long kMostEdge = 1 << 29;
    edge = edge > kMostEdge ? kMostEdge : edge < -kMostEdge ? -kMostEdge : edge;
    if (horizontal) {
        m_layout.left = int(edge);
        m_layout.state |= LayoutLeftKnown;
    } else {
        m_layout.top = int(edge);
        m_layout.state |= LayoutTopKnown;
    }
}

// Moves a box that would cross a page boundary to the top of the next page's printable area,
// unless it may span pages. It needs the final height, so the caller waits for both top and
// height.
void CFormBox::ApplyPageBreak(const CFormLayoutContext& form)
{
    const int pageHeight = form.m_nPageHeight;
    if (pageHeight <= 0 || m_props.m_nAllowPageSpanning)
        return;
    const int top = m_layout.top, height = m_layout.height;
    // A box taller than a page crosses a boundary wherever it goes; it still moves to the
    // start of the next page unless it already starts one, so it loses no more pages
    // than it must.
    const int first = PageOf(top, pageHeight);
    // The last unit the box covers, not the one after it: a box of 1000 at 0 fits a page of 1000.
    // For a height of zero this can fall on the page before, which the test below also accepts.
    const int last = PageOf(top + height - 1, pageHeight);
    // With pages of 1000 and a top margin of 50, a box of 200 at 900 covers pages 0 and 1 and
    // moves to 1050. A box of 1200 already at 1050 stays, because 1050 - 50 is a whole number of
    // pages.
    if (last <= first || FloorMod(top - form.m_nMarginTop, pageHeight) == 0)
        return;
    // The next page's printable area starts below its top margin, where the box then
    // already starts a page: a later pass leaves it there.
    m_layout.top = (first + 1) * pageHeight + form.m_nMarginTop;
}

// Settles whatever can be settled now and returns whether any state bit was added, which tells the
// pass loop to go on. Width comes before height, and height before the edges, so that one step can
// use what it has just found out.
BOOL CFormBox::ResolveLayoutStep(CRecordRegister* reg, const CFormLayoutContext& form, CDC* dc, int flags)
{
    m_layout.unitsX = form.m_nUnitsX;
    m_layout.unitsY = form.m_nUnitsY;
    const DWORD before = m_layout.state;

    if (!(m_layout.state & LayoutWidthKnown) && m_props.m_width.CanResolveHorizontal(form)) {
        m_layout.state |= LayoutWidthKnown;
        m_layout.width = m_props.m_width.ResolveHorizontal(form);
    }
    const bool stretch = m_props.m_nStretchHeight != 0;
    // A stretching height waits for the top and the width, because the content is measured for
    // that width and for the space left below that top. A stretching box whose top is itself
    // measured from its own height, as with FromEndMargin or BeforeBox, therefore never completes.
    if (!(m_layout.state & LayoutHeightKnown) && m_props.m_height.CanResolveVertical(form) &&
        (!stretch || ((m_layout.state & LayoutTopKnown) && (m_layout.state & LayoutWidthKnown)))) {
        m_layout.state |= LayoutHeightKnown;
        // The height from the rule is the least a stretching box gets; content can only make it
        // larger.
        m_layout.height = m_props.m_height.ResolveVertical(form);
        if (stretch && !(flags & kLayoutNoMeasure) && m_layout.width > 0) {
            const CRect insets =
                HasFrame() ? m_props.m_frame.GetInsets(form.m_nUnitsX, form.m_nUnitsY) : CRect(0, 0, 0, 0);
            const int contentWidth = m_layout.width - insets.left - insets.right;
            // What is left for content from the box's top down to the bottom margin: on pages of
            // 1000, a top at 1700 lies 700 down, and with a bottom margin of 50 and insets of 10
            // each 230 remain. The inner test avoids a division by a page height of zero.
            const int spaceLeft = form.m_nPageHeight -
                (form.m_nPageHeight > 0 ? FloorMod(m_layout.top, form.m_nPageHeight) : 0) - form.m_nMarginBottom -
                insets.top - insets.bottom;
            const int largest = form.m_nPrintableHeight - insets.top - insets.bottom;
            // The part of each page that the content cannot use: margins and frame insets
            // together.
            m_layout.pageGap = std::max(0, form.m_nPageHeight - largest);
            CSize measured(0, 0);
            MeasureContent(measured, reg, nullptr, dc, CSize(contentWidth, -1), spaceLeft, largest);
            // Held between 0 and 2 to the 28th, so that adding the insets and the top cannot
            // overflow. The return value of MeasureContent is not used; only the measured height
            // counts.
            const int content = measured.cy < 0 ? 0 : measured.cy > (1 << 28) ? (1 << 28) : measured.cy;
            const int wanted = content + insets.top + insets.bottom;
            if (wanted > m_layout.height)
                m_layout.height = wanted;
        }
    }
    if (!(m_layout.state & LayoutLeftKnown) && CanResolveEdge(true, form))
        ResolveEdge(true, form);
    if (!(m_layout.state & LayoutTopKnown) && CanResolveEdge(false, form))
        ResolveEdge(false, form);
    // This runs in the step in which the second of the two becomes known, and possibly again while
    // the left edge or width is missing; a box already moved stays put. The move changes no state
    // bit, which is harmless because boxes relying on this top wait for TopIsFinal.
    if ((m_layout.state & LayoutTopKnown) && (m_layout.state & LayoutHeightKnown))
        ApplyPageBreak(form);
    // Filled in only after the page break, so that it holds the final top.
    if (m_layout.state == LayoutComplete)
        m_layout.rect =
            CRect(m_layout.left, m_layout.top, m_layout.left + m_layout.width, m_layout.top + m_layout.height);
    return m_layout.state != before;
}

// Sets the bits that ResolveLayoutStep would set, without computing or measuring, so it needs no
// device context or page size. A condition changed there must be changed here too, or the check
// and the layout would disagree.
BOOL CFormBox::CheckLayoutStep(const CFormLayoutContext& form)
{
    const DWORD before = m_layout.state;
    if (!(m_layout.state & LayoutWidthKnown) && m_props.m_width.CanResolveHorizontal(form))
        m_layout.state |= LayoutWidthKnown;
    if (!(m_layout.state & LayoutHeightKnown) && m_props.m_height.CanResolveVertical(form) &&
        (!m_props.m_nStretchHeight || ((m_layout.state & LayoutTopKnown) && (m_layout.state & LayoutWidthKnown))))
        m_layout.state |= LayoutHeightKnown;
    if (!(m_layout.state & LayoutLeftKnown) && CanResolveEdge(true, form))
        m_layout.state |= LayoutLeftKnown;
    if (!(m_layout.state & LayoutTopKnown) && CanResolveEdge(false, form))
        m_layout.state |= LayoutTopKnown;
    return m_layout.state != before;
}

// ---- Kinds --------------------------------------------------------------------------

BOOL RegisterFormBoxKind(char letter, FormBoxFactory factory)
{
    const int index = LetterIndex(letter);
    if (index < 0 || !factory)
        return FALSE;
    // Registering a letter again replaces its earlier factory.
    g_boxFactories[index] = factory;
    return TRUE;
}

// The caller owns the new box. Null means an unknown letter or a kind not registered yet; reading
// a form's text then fails, so the kinds have to be registered before any form is read.
CFormBox* CreateFormBox(char letter)
{
    const int index = LetterIndex(letter);
    if (index < 0 || !g_boxFactories[index])
        return nullptr;
    return g_boxFactories[index]();
}

// ---- Passes -------------------------------------------------------------------------

static CFormBox* BoxAt(const CObArray& boxes, INT_PTR i)
{
    return static_cast<CFormBox*>(boxes.GetAt(i));
}

// Returns -1 when every box is laid out, else the position of the first one that is not.
int RunBoxLayoutPasses(const CObArray& boxes, CRecordRegister* reg, const CFormLayoutContext& form, CDC* dc, int flags)
{
    const INT_PTR n = boxes.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
        BoxAt(boxes, i)->ResetLayout();
    // State bits are added and never taken away here, so the loop must end. The order of the boxes
    // affects only the number of passes: a box placed after a later one in the array has to wait
    // for the next pass.
    for (;;) {
        bool changed = false, complete = true;
        for (INT_PTR i = 0; i < n; ++i) {
            CFormBox* box = BoxAt(boxes, i);
            if (box->m_layout.state == LayoutComplete)
                continue;
            // The step stands first in the condition; with changed in front, the short circuit
            // would skip the remaining boxes of the pass.
            changed = box->ResolveLayoutStep(reg, form, dc, flags) || changed;
            complete = complete && box->m_layout.state == LayoutComplete;
        }
        if (complete)
            break;
        if (!changed)
            break;
    }
    // The box found may only depend on a circle, or on a missing box, without being part of the
    // circle itself.
    for (INT_PTR i = 0; i < n; ++i)
        if (BoxAt(boxes, i)->m_layout.state != LayoutComplete)
            return int(i);
    return -1;
}

BOOL CheckBoxLayoutDependencies(const CObArray& boxes, const CFormLayoutContext& form, CString* message)
{
    const INT_PTR n = boxes.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
        BoxAt(boxes, i)->ResetLayoutResults();
    bool changed = true;
    while (changed) {
        changed = false;
        for (INT_PTR i = 0; i < n; ++i)
            if (BoxAt(boxes, i)->m_layout.state != LayoutComplete)
                changed = BoxAt(boxes, i)->CheckLayoutStep(form) || changed;
    }
    BOOL ok = TRUE;
    // Stops at the first box left incomplete, so the message names just that one; it is not
    // touched when all is well.
    for (INT_PTR i = 0; i < n && ok; ++i)
        if (BoxAt(boxes, i)->m_layout.state != LayoutComplete) {
            ok = FALSE;
            if (message)
                message->Format("There are circular dependencies on the position or size of '%s' which mean they "
                                "cannot be determined as it is.",
                                static_cast<const char*>(BoxAt(boxes, i)->m_props.m_strName));
        }
    // The bits were set without any values behind them, so they are cleared before a layout could
    // take them as real. Earlier layout results are gone as well, and the form has to be laid out
    // again after a check.
    for (INT_PTR i = 0; i < n; ++i)
        BoxAt(boxes, i)->ResetLayoutResults();
    return ok;
}
