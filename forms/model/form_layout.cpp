// The layout of a document form on pages: repeated passes over the boxes until every box
// is placed, then the boxes measure their content and the pages are counted. Laid-out
// boxes live in one vertical strip of pages in device units.
#include "forms/model/document_form.h"
#include "forms/model/layout_resolution.h"

#include "platform/drawing/dc.h"

namespace {

// The % operator keeps the sign of the dividend, so a y above the strip is lifted into the page's
// range: with pages of 1000, -10 gives -10 and then 990. pageHeight must be positive.
int FloorMod(int y, int pageHeight)
{
    const int mod = y % pageHeight;
    return mod < 0 ? mod + pageHeight : mod;
}

// Works in 64 bits so the product of two ints cannot overflow, and rounds halves away from zero: 5
// * 1 / 2 gives 3 and -5 * 1 / 2 gives -3. The denominator must be positive.
int RoundedMulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

} // namespace

BOOL CDocumentForm::LayOutPages(CRecordRegister* reg, CDC* dc, int pageWidth, int pageHeight, int flags)
{
    // Cleared first, so each early return leaves the layout marked invalid even though page sizes
    // and margins may have been overwritten.
    m_bLayoutValid = FALSE;
    GetLayoutResolution(dc, &m_nUnitsX, &m_nUnitsY);
    m_nPageWidth = pageWidth;
    m_nPageHeight = pageHeight;
    const CRect margins = m_pageSettings.m_border.GetInsets(m_nUnitsX, m_nUnitsY);
    m_nMarginLeft = margins.left;
    m_nMarginTop = margins.top;
    m_nMarginRight = margins.right;
    m_nMarginBottom = margins.bottom;
    m_nPrintableWidth = pageWidth - margins.left - margins.right;
    m_nPrintableHeight = pageHeight - margins.top - margins.bottom;
    if (m_nUnitsX <= 0 || m_nUnitsY <= 0 || m_nPrintableWidth <= 0 || m_nPrintableHeight <= 0)
        return FALSE;
    m_nExtentRight = m_nExtentBottom = 0;

    BuildBoxIndex();
    // A result of 0 or more means the boxes could not be placed. The index is cleared before the
    // test so that neither outcome leaves it behind.
    const int stuck = RunBoxLayoutPasses(m_boxes, reg, *this, dc, flags);
    ClearBoxIndex();
    if (stuck >= 0)
        return FALSE;

    for (int i = 0; i < GetBoxCount(); ++i) {
        CFormBox* box = GetBox(i);
        const CRect& r = box->m_layout.rect;
        if (r.right > m_nExtentRight)
            m_nExtentRight = r.right;
        if (r.bottom > m_nExtentBottom)
            m_nExtentBottom = r.bottom;
        box->m_layout.insets.SetRectEmpty();
        if (box->HasFrame())
            box->m_layout.insets = box->m_props.m_frame.GetInsets(m_nUnitsX, m_nUnitsY);
        const CRect& in = box->m_layout.insets;
        const CSize inner(r.Width() - in.left - in.right, r.Height() - in.top - in.bottom);
        // What is left of the page on which the box starts: with pages of 1000, a bottom margin of
        // 50, no insets and a top at 2300, it is 1000 - 300 - 50 = 650.
        const int roomOnFirstPage = pageHeight - FloorMod(r.top, pageHeight) - m_nMarginBottom - in.top - in.bottom;
        const int roomOnFullPage = m_nPrintableHeight - in.top - in.bottom;
        box->m_layout.pageGap = pageHeight - roomOnFullPage;
        CSize measured(0, 0);
        box->MeasureContent(measured, reg, this, dc, inner, roomOnFirstPage, roomOnFullPage);
    }
    // Rounds up: an extent of 2000 on pages of 1000 gives 2 pages, 2001 gives 3, and a form
    // without boxes gives 0.
    m_nPageCount = static_cast<int>((static_cast<long long>(m_nExtentBottom) + pageHeight - 1) / pageHeight);
    m_bLayoutValid = TRUE;
    return TRUE;
}

CString CDocumentForm::DescribeCircularDependency()
{
    BuildBoxIndex();
    CString message;
    CheckBoxLayoutDependencies(m_boxes, *this, &message);
    ClearBoxIndex();
    return message;
}

void CDocumentForm::DrawPageBorder(CDC* dc, CPoint origin, const CRect& target, const CRect& clip) const
{
    if (!dc || m_nPageWidth <= 0 || m_nPageHeight <= 0)
        return;
    const int w = target.Width(), h = target.Height();
    const CRect margins(RoundedMulDiv(m_nMarginLeft, w, m_nPageWidth), RoundedMulDiv(m_nMarginTop, h, m_nPageHeight),
                        RoundedMulDiv(m_nMarginRight, w, m_nPageWidth),
                        RoundedMulDiv(m_nMarginBottom, h, m_nPageHeight));
    // Units per inch as they appear on the target: 600 on a page 4800 wide drawn 800 wide become
    // 100.
    const double scaleX = double(m_nUnitsX) * w / m_nPageWidth;
    const double scaleY = double(m_nUnitsY) * h / m_nPageHeight;
    m_pageSettings.m_border.Draw(dc, target, clip, origin, margins, scaleX, scaleY);
}
