// Measuring and drawing the circular pedigree box. Each sector's text is laid out once,
// flat, at the measuring resolution, in a rectangle as wide as the sector's inner arc and
// as high as its ring. Drawing paints the rings, their sector colours and lines, and then
// bends each laid-out text onto its sector: the text is drawn as glyph outlines (captured,
// not painted) in a space of at most 32,000 units, and every outline point is mapped from
// the flat rectangle onto the ring, so letters follow the arc rather than standing
// straight or merely rotated. Drawing may happen at any resolution after one measuring;
// everything that depends on the output is scaled from the measured radii.
#include "pedigree_reports/circular/circular_geometry.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"

#include "controls/colour_chooser.h"
#include "forms/boxes/text_area_box.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "ui/windows/my_wnd.h"
#include "values/markup/markup.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// The largest side of the space the outlines are captured in: large enough that rounding
// the captured points loses nothing visible, small enough for 16-bit-safe coordinates.
constexpr double kOutlineSpace = 32000;

int InchesToUnits(const DecimalValue& inches, int unitsPerInch)
{
    const double value = inches.ToDouble() * unitsPerInch + 0.5;
    if (!(value > 0))
        return 0;
    return value > 1e6 ? 1000000 : static_cast<int>(value);
}

CSize LaidOutSize(const CMarkupLayout& layout)
{
    return layout.m_rotated ? CSize(layout.m_height, layout.m_width) : CSize(layout.m_width, layout.m_height);
}

CPoint PointAt(double cx, double cy, double radius, double angle)
{
    return CPoint(circular::RoundHalfUp(cx + radius * std::sin(angle)),
                  circular::RoundHalfUp(cy - radius * std::cos(angle)));
}

// Maps one captured outline onto its sector and fills it; an outline that collapses to a
// line or a point is left out.
void FillBentOutline(CDC* dc, CMarkupPath& outline, const circular::SectorBend& bend)
{
    const int count = outline.m_pointCount;
    if (count < 1 || !outline.m_points || !outline.m_types)
        return;
    std::vector<double> mapped;
    try {
        mapped.resize(static_cast<std::size_t>(count) * 2);
    } catch (const std::bad_alloc&) {
        // Without room for the exact points they are mapped and rounded in place, and the
        // outline is filled without the extent test.
        for (int i = 0; i < count; ++i) {
            double x = 0, y = 0;
            bend.Map(outline.m_points[i].x, outline.m_points[i].y, x, y);
            outline.m_points[i] = POINT{circular::RoundHalfUp(x), circular::RoundHalfUp(y)};
        }
        DrawPathShape(dc, outline.m_points, outline.m_types, count, FALSE, outline.m_colour);
        return;
    }
    double minX = 1e20, minY = 1e20, maxX = -1e20, maxY = -1e20;
    for (int i = 0; i < count; ++i) {
        double x = 0, y = 0;
        bend.Map(outline.m_points[i].x, outline.m_points[i].y, x, y);
        mapped[2 * static_cast<std::size_t>(i)] = x;
        mapped[2 * static_cast<std::size_t>(i) + 1] = y;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY)))
        return;
    if (!(static_cast<long long>(minX) < static_cast<long long>(maxX) &&
          static_cast<long long>(minY) < static_cast<long long>(maxY)))
        return;
    for (int i = 0; i < count; ++i)
        outline.m_points[i] = POINT{circular::RoundHalfUp(mapped[2 * static_cast<std::size_t>(i)]),
                                    circular::RoundHalfUp(mapped[2 * static_cast<std::size_t>(i) + 1])};
    DrawPathShape(dc, outline.m_points, outline.m_types, count, FALSE, outline.m_colour);
}

} // namespace

BOOL CCircularPedigreeBox::MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm*, CDC* dc, CSize limit,
                                          int, int)
{
    const int unitsX = m_layout.unitsX > 0 ? m_layout.unitsX : (dc ? dc->GetDeviceCaps(LOGPIXELSX) : 96);
    const int unitsY = m_layout.unitsY > 0 ? m_layout.unitsY : (dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96);
    m_lineWidthX = InchesToUnits(m_style.m_lineThickness, unitsX);
    m_lineWidthY = InchesToUnits(m_style.m_lineThickness, unitsY);

    // A chart is square: when the height follows the content it is as high as it is wide.
    const int width = std::max(0, int(limit.cx));
    const int height = limit.cy < 0 ? width : int(limit.cy);
    m_chartSquare = circular::ChartSquare(width, height);
    const int side = m_chartSquare.Width();
    const int n = m_style.GetChartGenerationCount();
    for (int& radius : m_radii)
        radius = 0;
    circular::ComputeRadii(side / 2, m_style, n, m_radii);

    m_sectorLayouts.clear();
    const CMapStringToString* textStyles = GetRegisterTextStyles(reg);
    int i = 0;
    for (int k = n; k >= 1; --k) {
        const int m = circular::SectorCount(k);
        const int arc = circular::RoundHalfUp(2.0 * m_radii[k - 1] * circular::kHalfTurn / m);
        const int depth = m_radii[k] - m_radii[k - 1] - m_lineWidthX;
        CString styleName;
        GetRingText(k, nullptr, &styleName);
        for (int s = 0; s < m; ++s, ++i) {
            auto layout = std::make_unique<CMarkupLayout>();
            // A sector with no arc or no depth (a ring of 0 %, thick lines, a tiny box) has
            // no room for text: its layout stays empty and it is drawn without.
            if (arc > 0 && depth > 0 && dc) {
                const CString text = i < m_sectorTexts.GetSize() ? m_sectorTexts[i] : CString();
                layout->RenderMarkupText(textStyles, dc, arc, depth, 0, text, styleName);
                layout->AlignLines(1, 0);
            }
            m_sectorLayouts.push_back(std::move(layout));
        }
    }
    m_centreTextSide = circular::RoundHalfUp(2.0 * m_radii[0] * std::sin(circular::kEighthTurn));
    m_centreLayout->Clear();
    if (m_centreTextSide > 0 && dc) {
        CString styleName;
        GetRingText(0, nullptr, &styleName);
        m_centreLayout->RenderMarkupText(textStyles, dc, m_centreTextSide, m_centreTextSide, 0, m_centreText,
                                         styleName);
        m_centreLayout->AlignLines(1, 0);
    }
    size = CSize(side, side);
    return TRUE;
}

void CCircularPedigreeBox::DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible,
                                       int, const BoxDrawExtras& extras)
{
    const int n = m_style.GetChartGenerationCount();
    if (!dc || m_radii[n] <= 0 || m_chartSquare.IsRectEmpty())
        return;
    const int flags = static_cast<int>(extras.outputFlags);
    const int x0 = offsetX + content.left;
    const int y0 = offsetY + content.top;
    CRect clip = visible;
    clip.OffsetRect(offsetX, offsetY);

    const int oldMode = dc->SetBkMode(TRANSPARENT);
    COLORREF lineColour = m_style.m_lineColour == COLOUR_DEFAULT ? GetDefaultTextColour(dc) : m_style.m_lineColour;
    if (flags & 1)
        lineColour = 0;
    const CSize lineWidths = ToDestSize(CSize(m_lineWidthX, m_lineWidthY));
    CPen pen(lineWidths.cx > 0 && lineWidths.cy > 0 ? PS_INSIDEFRAME : PS_NULL, std::max(0, int(lineWidths.cx)),
             lineColour);

    // The square on the output, kept square and even.
    CRect square = ToDestRect(m_chartSquare);
    const int smaller = std::min(square.Width(), square.Height());
    square.right = square.left + smaller;
    square.bottom = square.top + smaller;
    if (smaller % 2) {
        --square.right;
        --square.bottom;
    }
    const int o = square.Width();
    const int half = o / 2;
    if (o <= 0) {
        dc->SetBkMode(oldMode);
        return;
    }
    const double f = static_cast<double>(o) / (2.0 * m_radii[n]);
    const double cx = x0 + square.left + half;
    const double cy = y0 + square.top + half;
    CRect circle(0, 0, o, o);
    circle.OffsetRect(square.left + x0, square.top + y0);
    int lambda = circular::RoundHalfUp(m_lineWidthX * f);
    if (lambda <= 0 && m_lineWidthX >= 1)
        lambda = 1;

    CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(HOLLOW_BRUSH));
    CPen* oldPen = dc->SelectObject(&pen);
    int rho[kRingCount] = {};
    for (int k = 0; k <= n; ++k)
        rho[k] = circular::RoundHalfUp(m_radii[k] * f);

    // The sires' and dams' fills.
    const bool gender = m_style.m_bGenderCoded != 0;
    const bool noFill = !gender && m_style.m_ancestorBackground == COLOUR_DEFAULT;
    const COLORREF sireColour = gender ? m_style.m_maleBackground : m_style.m_ancestorBackground;
    const COLORREF damColour = gender ? m_style.m_femaleBackground : m_style.m_ancestorBackground;
    CBrush sireBrush, damBrush;
    auto makeBrush = [](CBrush& brush, COLORREF colour) {
        if (colour == COLOUR_DEFAULT) {
            LOGBRUSH hollow{BS_HOLLOW, 0, 0};
            brush.CreateBrushIndirect(&hollow);
        } else {
            brush.CreateSolidBrush(colour);
        }
    };
    if (!noFill) {
        makeBrush(sireBrush, sireColour);
        makeBrush(damBrush, damColour);
    }

    // The rings from the outermost in, so that inner ones paint over outer ones.
    for (int k = n; k >= 0; --k) {
        CRect ring = circle;
        ring.DeflateRect(half - rho[k], half - rho[k]);
        if (lambda > 0) {
            dc->SelectObject(&pen);
            dc->Arc(ring.left, ring.top, ring.right, ring.bottom, ring.left, ring.top, ring.left, ring.top);
            ring.DeflateRect(lambda, lambda);
        }
        if (noFill) {
            dc->SelectObject(&pen);
            dc->Arc(ring.left, ring.top, ring.right, ring.bottom, ring.left, ring.top, ring.left, ring.top);
            continue;
        }
        dc->SelectStockObject(NULL_PEN);
        if (k == 0) {
            if (gender)
                dc->SelectStockObject(WHITE_BRUSH);
            else
                dc->SelectObject(&damBrush);
            dc->Ellipse(&ring);
            continue;
        }
        const int m = circular::SectorCount(k);
        const double step = circular::kFullTurn / m;
        for (int s = 0; s < m; ++s) {
            dc->SelectObject(s % 2 ? &damBrush : &sireBrush);
            const double start = circular::SectorStart(k, s);
            const CPoint from = PointAt(cx, cy, half, start + step);
            const CPoint to = PointAt(cx, cy, half, start);
            dc->Pie(ring.left, ring.top, ring.right, ring.bottom, from.x, from.y, to.x, to.y);
        }
    }

    // The sectors' boundaries, from each ring's inner edge to the chart's outer circle.
    if (lambda >= 1 && !gender) {
        dc->SelectObject(&pen);
        const double outer = rho[n] - lambda / 2.0;
        for (int k = 1; k <= n; ++k) {
            const double inner = rho[k - 1] - lambda / 2.0;
            const int m = circular::SectorCount(k);
            for (int s = 0; s < m; ++s) {
                const double angle = circular::SectorStart(k, s);
                const CPoint a = PointAt(cx, cy, inner, angle);
                const CPoint b = PointAt(cx, cy, outer, angle);
                dc->MoveTo(a.x, a.y);
                dc->LineTo(b.x, b.y);
            }
        }
    }
    dc->SelectStockObject(HOLLOW_BRUSH);
    dc->SelectStockObject(NULL_PEN);

    // The centre's text, straight, in the middle of the chart.
    const CSize centre = ToDestSize(LaidOutSize(*m_centreLayout));
    if (centre.cx > 0 && centre.cy > 0) {
        CRect rect(0, 0, centre.cx, centre.cy);
        rect.OffsetRect(square.left + (o - centre.cx) / 2 + x0, square.top + (o - centre.cy) / 2 + y0);
        m_centreLayout->DrawMarkupText(dc, rect, clip, nullptr, flags);
    }

    // Each sector's text, bent onto its sector.
    std::size_t index = 0;
    for (int k = n; k >= 1; --k) {
        const int m = circular::SectorCount(k);
        circular::SectorBend bend;
        bend.cx = cx;
        bend.cy = cy;
        bend.step = circular::kFullTurn / m;
        bend.innerRadius = rho[k - 1];
        bend.thickness = rho[k] - rho[k - 1] - lambda;
        bend.arc = rho[k - 1] * bend.step - lambda;
        const double larger = std::max(bend.thickness, bend.arc);
        bend.scale = larger > 0 ? kOutlineSpace / larger : 0;
        for (int s = 0; s < m; ++s, ++index) {
            if (index >= m_sectorLayouts.size() || !bend.HasRoom())
                continue;
            CMarkupLayout& layout = *m_sectorLayouts[index];
            const CSize laidOut = LaidOutSize(layout);
            if (laidOut.cx <= 0 || laidOut.cy <= 0)
                continue;
            const double w = std::min(laidOut.cx * f, bend.arc);
            const double h = std::min(laidOut.cy * f, bend.thickness);
            bend.before = (bend.arc - w) * 0.5;
            bend.above = (bend.thickness - h) * 0.2;
            bend.start = circular::SectorStart(k, s);
            const CRect flat(0, 0, circular::RoundHalfUp(w * bend.scale), circular::RoundHalfUp(h * bend.scale));
            COwningPtrArray outlines;
            layout.DrawMarkupText(dc, flat, flat, &outlines, flags);
            for (int p = 0; p < outlines.GetSize(); ++p)
                FillBentOutline(dc, *static_cast<CMarkupPath*>(outlines[p]), bend);
        }
    }

    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->SetBkMode(oldMode);
}
