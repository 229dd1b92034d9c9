/*
 * Turns a table style and the space available into cell, title and line rectangles with their
 * colours. Compute settles line thickness, column widths, gaps and the title row, derives the row
 * heights backwards from the last generation, and then lets LayOutCell walk the two parents'
 * subtrees recursively. Cells are written by index, while titles and lines are appended, each
 * vector parallel to its colours. Compute begins with Reset and sets m_computed only at its very
 * end, so after a failure the vectors may be partly filled.
 */
#include "pedigree_reports/ancestors_table/ancestors_table_layout.h"

namespace {

bool HasColour(COLORREF colour)
{
    return colour != 0xFF000000 && colour != kAncestorsNoFill;
}

int RoundToInt(double value)
{
    return static_cast<int>(value + 0.5);
}

// trunc(share x width / 100), exactly: the share is a fixed-point decimal, so the product
// is formed in integers wide enough for any share and width.
long long ShareOfWidth(const DecimalValue& share, int width)
{
    __int128 scale = 1;
    for (DWORD i = 0; i < share.decimals && i < 18; ++i)
        scale *= 10;
    // 33.33 held as whole 33, fraction 33 and 2 decimals gives scale 100 and units 3333; a width
    // of 601 then gives 3333 x 601 / 10000 = 200.
    __int128 units = static_cast<__int128>(share.whole) * scale + share.fraction;
    if (share.negative)
        units = -units;
    const __int128 result = units * width / (scale * 100);
    // The clamp keeps the result within int, which Compute relies on when it casts the column
    // width.
    if (result > 0x7fffffff)
        return 0x7fffffff;
    if (result < -0x7fffffff)
        return -0x7fffffff;
    return static_cast<long long>(result);
}

} // namespace

int AncestorsCellCount(int generationCount)
{
    if (generationCount < 1)
        return 0;
    return (2 << generationCount) - 2;
}

// Earlier generations come first, so the third cell of generation 1 has index 2 + 2 = 4. Every
// generation starts at an even index, and LayOutCell's parity test depends on that.
int AncestorsCellIndex(int generation, int position)
{
    return (2 << generation) - 2 + position;
}

// Reads the position as binary digits, highest first, one per generation: generation 1, position 2
// is binary 10 and gives "MotherFather".
CString AncestorsCellPath(int generation, int position)
{
    CString path;
    for (int k = generation; k >= 0; --k)
        path += (position >> k) & 1 ? "Mother" : "Father";
    return path;
}

// What Compute has settled and every level of LayOutCell needs. A bracketed table sets boxes as
// well as bracket, so code meant for framed boxes must also test that bracket is off.
struct CAncestorsTableLayout::Work {
    int n = 0;
    int lineX = 1; // L
    int lineY = 1; // M
    bool boxes = false;
    bool bracket = false;
    bool linesWanted = false;
    CRect table;
    COLORREF lineColour = 0;
    COLORREF sireColour = kAncestorsNoFill;
    COLORREF damColour = kAncestorsNoFill;
};

void CAncestorsTableLayout::Reset()
{
    m_computed = false;
    m_gapX = m_gapY = 0;
    m_usedWidth = m_usedHeight = 0;
    m_availableWidth = m_availableHeight = 0;
    for (int i = 0; i < kMaxGenerations; ++i) {
        m_lineWidths[i] = CSize(0, 0);
        m_columnLeft[i] = 0;
        m_columnSize[i] = CSize(0, 0);
    }
    m_lineRects.clear();
    m_lineColours.clear();
    m_cellRects.clear();
    m_cellColours.clear();
    m_cellPaths.clear();
    m_titleRects.clear();
    m_titleColours.clear();
}

CString CAncestorsTableLayout::GetCellPath(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_cellPaths.size()))
        return CString();
    return m_cellPaths[static_cast<std::size_t>(index)];
}

void CAncestorsTableLayout::AddLine(const CRect& rect, COLORREF colour)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    m_lineRects.push_back(rect);
    m_lineColours.push_back(colour);
}

// The uprights take the full height and the horizontals fit between them, so corners are not
// covered twice: a 100 x 40 frame with l 2 and m 1 gets 2 x 40 uprights and 96 x 1 horizontals.
void CAncestorsTableLayout::AddFrameLines(const CRect& r, int l, int m, COLORREF colour)
{
    if (l > 0 && r.Height() > 0) {
        AddLine(CRect(r.left, r.top, r.left + l, r.bottom), colour);
        AddLine(CRect(r.right - l, r.top, r.right, r.bottom), colour);
    }
    if (r.right - 2 * l - r.left > 0 && m > 0) {
        AddLine(CRect(r.left + l, r.top, r.right - l, r.top + m), colour);
        AddLine(CRect(r.left + l, r.bottom - m, r.right - l, r.bottom), colour);
    }
}

bool CAncestorsTableLayout::Compute(const AncestorsTableLayoutInput& input)
{
    Reset();
    if (!input.style)
        return false;
    const CAncestorsTableStyle& style = *input.style;
    Work work;
    work.n = style.m_nGenerationCount;
    if (work.n < 1 || work.n > kMaxGenerations)
        return false;
    const int n = work.n;
    const auto cells = static_cast<std::size_t>(AncestorsCellCount(n));
    // The cell vectors get their full size before anything is placed, because LayOutCell writes by
    // index.
    m_cellRects.assign(cells, CRect());
    m_cellColours.assign(cells, kAncestorsNoFill);
    m_cellPaths.assign(cells, CString());
    int width = input.width;
    int height = input.height;
    if (width <= 0 || height <= 0 || input.referenceWidth <= 0 || input.referenceHeight <= 0)
        return false;
    m_availableWidth = width;
    m_availableHeight = height;

    const double sx = static_cast<double>(width) / input.referenceWidth;
    const double sy = static_cast<double>(height) / input.referenceHeight;
    const int thicknessX = input.thicknessX < 1 ? 1 : input.thicknessX;
    const int thicknessY = input.thicknessY < 1 ? 1 : input.thicknessY;
    // A line never shrinks away: thickness 2 at a factor of 0.2 rounds to 0 and is raised to 1.
    int l = RoundToInt(thicknessX * sx);
    int m = RoundToInt(thicknessY * sy);
    if (l < 1)
        l = 1;
    if (m < 1)
        m = 1;

    bool outerFrame = false;
    switch (style.m_gridKind) {
    case kGridBoxes:
        work.boxes = true;
        break;
    case kGridBracketed:
        work.boxes = work.bracket = true;
        l *= 2;
        m *= 2;
        break;
    default:
        outerFrame = true;
        break;
    }
    work.lineX = l;
    work.lineY = m;
    work.linesWanted = input.linesWanted;
    work.lineColour = input.lineColour;
    work.table = CRect(0, 0, width, height);
    if (outerFrame) {
        // The outer frame comes off first, so that columns and rows share only the space inside
        // it; it is added back once the cells are placed.
        work.table.DeflateRect(l, m);
        width -= 2 * l;
        height -= 2 * m;
    }

    // Lines between the generations, thickest next to the subject in a variable table.
    for (int u = n - 1; u >= 0; --u) {
        CSize& line = m_lineWidths[u];
        if (work.boxes) {
            line = CSize(0, 0);
        } else if (style.m_gridKind == kGridVariableTable) {
            // With three generations and l 2, generations 2, 1 and 0 get 2, 4 and 6. cx is the
            // line left of a column, cy the line between a father and a mother in it.
            int x = (n - u) * l;
            int y = (n - u) * m;
            if (x < 1)
                x = 1;
            if (y < 1)
                y = 1;
            if (u < n - 1) {
                if (x < m_lineWidths[u + 1].cx + 1)
                    x = m_lineWidths[u + 1].cx + 1;
                if (y < m_lineWidths[u + 1].cy + 1)
                    y = m_lineWidths[u + 1].cy + 1;
            }
            line = CSize(x, y);
        } else {
            line = CSize(l, m);
        }
    }

    // Columns: each its share of the width, the last what is left, so that no pixel is
    // lost to rounding.
    long long used = 0;
    for (int q = 0; q < n - 1; ++q) {
        const long long column = ShareOfWidth(style.m_shares[static_cast<std::size_t>(q)], width);
        // A share too small for one pixel fails the whole layout: 0.1 percent of 600 truncates to
        // 0.
        if (column <= 0)
            return false;
        m_columnSize[q].cx = static_cast<int>(column);
        used += column;
    }
    if (width - used <= 0)
        return false;
    m_columnSize[n - 1].cx = static_cast<int>(width - used);
    for (int q = 1; q < n; ++q) {
        // Each column after the first pays for the line on its left, so columns and lines together
        // still make up the width.
        m_columnSize[q].cx -= m_lineWidths[q].cx;
        if (m_columnSize[q].cx <= 0)
            return false;
    }
    m_columnLeft[0] = work.table.left;
    for (int q = 1; q < n; ++q)
        m_columnLeft[q] = m_columnLeft[q - 1] + m_columnSize[q - 1].cx + m_lineWidths[q].cx;
    m_columnSize[n - 1].cx = work.table.right - m_columnLeft[n - 1];
    if (m_columnSize[n - 1].cx <= 0)
        return false;

    if (work.boxes) {
        const int k = n <= 4 ? 4 : n;
        // The gap factor falls as generations are added: 4 for up to four, 3 for five, 2 for six
        // and 1 from seven on.
        int p = 8 - k;
        if (p < 1)
            p = 1;
        m_gapX = l * p;
        m_gapY = m * p;
        if (work.bracket)
            m_gapX *= 4;
    }

    // The title row.
    int titleHeight = 0;
    int topPart = 0;
    const bool titles = style.m_bGenerationLabels != 0;
    if (titles) {
        titleHeight = RoundToInt(input.titleHeight * sy);
        titleHeight += titleHeight / 4;
        int below = m;
        if (work.boxes) {
            titleHeight += 2 * m;
            below = m_gapY;
        }
        topPart = titleHeight + below;
    }

    // Rows: the last generation's row height decides every other.
    long long lineSum = 0;
    // Generation u holds 2^u dividing lines, and the table is 2^n last rows high. Three
    // generations with lines of 1, no titles and an inner height of 100 give 7 for the lines and
    // (100 - 7) / 8 = 11 per row.
    for (int u = 0; u < n; ++u)
        lineSum += (1LL << u) * m_lineWidths[u].cy;
    const long long lastRow = (height - lineSum - topPart) / (1LL << n);
    if (lastRow <= 0)
        return false;
    m_columnSize[n - 1].cy = static_cast<int>(lastRow);
    // A cell is as high as its two parents and the line between them, so rows of 11 grow to 23 and
    // then 47.
    for (int u = n - 2; u >= 0; --u)
        m_columnSize[u].cy = m_lineWidths[u + 1].cy + 2 * m_columnSize[u + 1].cy;
    // The pixels left over by the division are given up: the same example uses 95 of its 100, and
    // the table's bottom moves up to match.
    height = static_cast<int>((1LL << n) * lastRow + lineSum + topPart);
    work.table.bottom = work.table.top + height;

    if (input.linesWanted && titles && !work.boxes)
        AddLine(
            CRect(work.table.left, work.table.top + titleHeight, work.table.right, work.table.top + titleHeight + m),
            input.lineColour);
    if (input.linesWanted && !work.boxes)
        for (int u = 1; u < n; ++u)
            AddLine(CRect(m_columnLeft[u] - m_lineWidths[u].cx, work.table.top, m_columnLeft[u], work.table.bottom),
                    input.lineColour);

    if (titles) {
        COLORREF titleColour = kAncestorsNoFill;
        if (HasColour(style.m_generationLabelBackground))
            titleColour = style.m_generationLabelBackground;
        else if (HasColour(input.boxBackground))
            titleColour = input.boxBackground;
        for (int u = 0; u < n; ++u) {
            CRect title(m_columnLeft[u], work.table.top, m_columnLeft[u] + m_columnSize[u].cx,
                        work.table.top + titleHeight);
            // As in LayOutCell, the gap is left out at the table's outer edges, so titles line up
            // with the cells below them.
            if (u > 0)
                title.left += m_gapX;
            if (u < n - 1)
                title.right -= m_gapX;
            if (work.boxes && !work.bracket) {
                if (input.linesWanted)
                    AddFrameLines(title, l, m, input.lineColour);
                title.DeflateRect(l, m);
            }
            m_titleRects.push_back(title);
            m_titleColours.push_back(titleColour);
        }
    }

    const auto fallback = [&](COLORREF colour) {
        if (HasColour(colour))
            return colour;
        return HasColour(input.boxBackground) ? input.boxBackground : kAncestorsNoFill;
    };
    const bool coded = style.m_bGenderCoded != 0;
    work.sireColour = fallback(coded ? style.m_maleBackground : style.m_ancestorBackground);
    work.damColour = fallback(coded ? style.m_femaleBackground : style.m_ancestorBackground);

    int y = work.table.top + topPart;
    if (!LayOutCell(work, 0, 0, y, input.fatherPrefix))
        return false;
    y += m_columnSize[0].cy;
    if (input.linesWanted && !work.boxes)
        AddLine(CRect(m_columnLeft[0], y, work.table.right, y + m_lineWidths[0].cy), input.lineColour);
    y += m_lineWidths[0].cy;
    if (!LayOutCell(work, 0, 1, y, input.motherPrefix))
        return false;

    if (outerFrame) {
        width += 2 * l;
        height += 2 * m;
        work.table.InflateRect(l, m);
        if (input.linesWanted)
            AddFrameLines(work.table, l, m, input.lineColour);
    }
    m_usedWidth = width;
    m_usedHeight = height;
    m_computed = true;
    return true;
}

// Places cell g of generation e in the row starting at f, then its father's subtree from the same
// top and its mother's below that. The recursion ends past the last generation, and a false return
// at any depth fails the whole layout. The prefix is the path of the cell one generation nearer
// the subject, which this cell extends by one word.
bool CAncestorsTableLayout::LayOutCell(Work& work, int e, int g, int f, const CString& prefix)
{
    const int n = work.n;
    if (e >= n)
        return true;
    CRect cell(m_columnLeft[e], f + m_gapY, m_columnLeft[e] + m_columnSize[e].cx, f + m_columnSize[e].cy - m_gapY);
    if (e > 0)
        cell.left += m_gapX;
    if (e < n - 1)
        cell.right -= m_gapX;
    if (work.boxes && !work.bracket) {
        if (work.linesWanted)
            AddFrameLines(cell, work.lineX, work.lineY, work.lineColour);
        cell.DeflateRect(work.lineX, work.lineY);
    }
    // Gaps and frame lines come off after the row and column checks in Compute, so a small cell
    // can still turn negative here.
    if (cell.Width() < 0 || cell.Height() < 0)
        return false;
    const int index = AncestorsCellIndex(e, g);
    const auto at = static_cast<std::size_t>(index);
    m_cellRects[at] = cell;
    // An odd index is the lower cell of a pair, the mother.
    m_cellColours[at] = index % 2 ? work.damColour : work.sireColour;
    m_cellPaths[at] = prefix + (index % 2 ? "Mother" : "Father");
    const CString path = m_cellPaths[at];

    if (!LayOutCell(work, e + 1, 2 * g, f, path))
        return false;
    if (e + 1 >= n)
        return true;
    // This is the top of the line between the parents; the mother's own row starts one line height
    // further down.
    const int motherTop = f + m_columnSize[e + 1].cy;
    if (work.linesWanted) {
        if (!work.boxes) {
            AddLine(CRect(m_columnLeft[e + 1], motherTop, work.table.right, motherTop + m_lineWidths[e + 1].cy),
                    work.lineColour);
        } else if (work.bracket) {
            const int a = cell.right;
            const int b = cell.bottom;
            const int c = cell.top;
            const int next = m_columnLeft[e + 1] + m_gapX;
            // With lineX 2 and 64 between this cell and the next, d is 9, the arms end at a + 55
            // and the upright stands at a + 31. The bracket is as high as this cell: a stub at mid
            // height, an upright, and arms at its top and bottom.
            const int d = (next - a) * 15 / 100;
            const int s1 = a + d;
            const int s2 = next - d;
            const int mid = s1 + (s2 - s1 - work.lineX) / 2;
            const int ym = c + (b - c - work.lineY) / 2;
            AddLine(CRect(s1, ym, mid, ym + work.lineY), work.lineColour);
            AddLine(CRect(mid + work.lineX, c, s2, c + work.lineY), work.lineColour);
            AddLine(CRect(mid + work.lineX, b - work.lineY, s2, b), work.lineColour);
            AddLine(CRect(mid, c, mid + work.lineX, b), work.lineColour);
        }
    }
    return LayOutCell(work, e + 1, 2 * g + 1, motherTop + m_lineWidths[e + 1].cy, path);
}
