#include "merge/merge_painters.h"

#include "core/text/lines.h"
#include "core/text/string_helpers.h"
#include "forms/printing/form_output_dlg.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "values/drawing/drawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kGridColour = 0x00282828;
constexpr COLORREF kOverflowColour = 0x000000FF;
constexpr UINT kTextFlags = DT_WORDBREAK | DT_NOPREFIX;

// Selects the painters' font, the hollow brush and the text colour for a scope, and puts
// the device context back afterwards.
class CPainterState {
public:
    explicit CPainterState(const CMergeTextPaint& paint) : m_dc(paint.dc)
    {
        m_saved = m_dc->SaveDC();
        CFont* font = CreateScaledFont(paint.font, paint.averageCharWidth, paint.charHeight, m_font, paint.scaleNumX,
                                       paint.scaleNumY, paint.scaleDenX, paint.scaleDenY);
        m_dc->SelectObject(font);
        m_dc->SelectStockObject(HOLLOW_BRUSH);
        m_dc->SetTextColor(paint.colour);
        m_dc->SetBkMode(TRANSPARENT);
    }
    ~CPainterState()
    {
        if (m_saved)
            m_dc->RestoreDC(m_saved);
    }
    CPainterState(const CPainterState&) = delete;
    CPainterState& operator=(const CPainterState&) = delete;

private:
    CDC* m_dc;
    CFont m_font;
    int m_saved = 0;
};

// A frame of one unit just inside the box, drawn only where it lies within the field.
void FrameClipped(CDC* dc, const CRect& box, const CRect& field, COLORREF colour)
{
    CBrush brush;
    if (!brush.CreateSolidBrush(colour))
        return;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&field);
    dc->FrameRect(&box, &brush);
    if (saved)
        dc->RestoreDC(saved);
}

// Pieces of a line at one separator outside round brackets, empty pieces dropped, joined
// back greedily as long as the joined text fits the width.
void WrapAt(const CStringArray& lines, char separator, const char* joiner, int width,
            const std::function<int(const CString&)>& measure, CStringArray& out)
{
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CStringArray pieces;
        SplitStringAtChar(lines[i], pieces, separator, SPLIT_TRIM, -1, '(', ')');
        CString current;
        for (INT_PTR k = 0; k < pieces.GetSize(); ++k) {
            if (pieces[k].IsEmpty())
                continue;
            if (current.IsEmpty()) {
                current = pieces[k];
                continue;
            }
            const CString joined = current + joiner + pieces[k];
            if (measure(joined) <= width) {
                current = joined;
            } else {
                out.Add(current);
                current = pieces[k];
            }
        }
        if (!current.IsEmpty())
            out.Add(current);
    }
}

// Lengths of damaged settings can be anything; every device coordinate the painters make
// stays well inside an int.
constexpr double kUnitLimit = 1.0e9;

double ClampUnits(double value)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -kUnitLimit, kUnitLimit);
}

int TruncUnits(double value) { return int(ClampUnits(value)); }

// The part of the field painted now: rows and cells outside it are skipped, so a large
// field of small cells costs only what shows.
CRect VisiblePart(const CMergeTextPaint& paint)
{
    if (paint.clip.IsRectEmpty())
        return paint.rect;
    CRect visible;
    visible.IntersectRect(&paint.rect, &paint.clip);
    return visible;
}

// The first step i whose span [origin + i * step, origin + i * step + extent) can reach
// `from`: earlier ones end before it.
long long FirstStepReaching(double origin, double step, double extent, int from)
{
    const double first = std::floor((from - origin - extent) / step);
    return first < 0 ? 0 : (long long)std::min(first, kUnitLimit);
}

} // namespace

int RoundMergeUnits(double value) { return int(ClampUnits(value) + 0.5); }

CFont* CreateScaledFont(const LOGFONT* description, int averageCharWidth, int charHeight, CFont& font, int numX,
                        int numY, int denX, int denY)
{
    if (description && denX != 0 && denY != 0) {
        LOGFONT scaled = *description;
        scaled.lfWidth = MulDiv(averageCharWidth, numX, denX);
        scaled.lfHeight = MulDiv(charHeight, numY, denY);
        font.DeleteObject();
        if (font.CreateFontIndirect(&scaled))
            return &font;
    }
    return CFont::FromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
}

void WrapLinedText(const CStringArray& lines, int width, const std::function<int(const CString&)>& measure,
                   CStringArray& out)
{
    CStringArray byCommas;
    WrapAt(lines, ',', ", ", width, measure, byCommas);
    WrapAt(byCommas, ' ', " ", width, measure, out);
}

void DrawTextBlock(const char* text, const CMergeTextPaint& paint, double linePitch, double lineGap, int mode)
{
    if (!paint.dc)
        return;
    CDC* dc = paint.dc;
    CPainterState state(paint);
    const CRect& r = paint.rect;
    if (!(mode & 1)) {
        DrawTextAligned(dc, r, text ? text : "", paint.position, kTextFlags);
        return;
    }
    // Lines closer than one device unit could never be told apart, and would never move on.
    const double step = ClampUnits(linePitch + lineGap);
    if (!(step >= 1.0) || !std::isfinite(linePitch))
        return;
    const double pitch = ClampUnits(linePitch);
    const CRect visible = VisiblePart(paint);
    if (IsFormDesignMode() && !visible.IsRectEmpty()) {
        for (long long i = FirstStepReaching(r.top, step, pitch, visible.top);; ++i) {
            const double y = r.top + double(i) * step;
            if (TruncUnits(y) >= r.bottom || TruncUnits(y) >= visible.bottom)
                break;
            const CRect row(r.left, TruncUnits(y), r.right, TruncUnits(y + pitch));
            FrameClipped(dc, row, r, row.bottom > r.bottom ? kOverflowColour : kGridColour);
        }
    }
    CStringArray lines, wrapped;
    SplitTextLines(text ? text : "", lines);
    WrapLinedText(lines, r.Width(), [dc](const CString& t) { return int(dc->GetTextExtent(t).cx); }, wrapped);
    double y = r.top;
    for (INT_PTR i = 0; i < wrapped.GetSize() && TruncUnits(y) < r.bottom; ++i, y += step) {
        const CRect row(r.left, TruncUnits(y), r.right, TruncUnits(y + pitch));
        DrawTextAligned(dc, row, wrapped[i], paint.position, kTextFlags);
    }
}

int CountCellsPerRow(double width, double pitchX, double cellWidth)
{
    if (!(pitchX > 0) || !(width > 0))
        return 0;
    const double whole = std::floor(width / pitchX);
    if (whole > 100000)
        return 100000;
    int n = int(whole);
    if (width - n * pitchX >= cellWidth)
        ++n;
    return n;
}

void LayOutCellRows(const char* text, int mode, const char* joinText, int cellsPerRow, CStringArray& rows)
{
    rows.RemoveAll();
    CStringArray lines;
    SplitTextLines(text ? text : "", lines);
    if (mode & 2) {
        CString joined;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            if (i > 0)
                joined += joinText ? joinText : "";
            joined += lines[i];
        }
        lines.RemoveAll();
        lines.Add(joined);
    }
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        lines[i].TrimRight();
    if (!(mode & 4)) {
        if (lines.GetSize() > 0)
            rows.Add(lines[0]);
        return;
    }
    if (!(mode & 1)) {
        rows.Append(lines);
        return;
    }
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString row;
        int at = 0;
        const int length = line.GetLength();
        while (at < length) {
            const bool blank = line[at] == ' ';
            int end = at;
            while (end < length && (line[end] == ' ') == blank)
                ++end;
            const CString run = line.Mid(at, end - at);
            if (!blank && !row.IsEmpty() && row.GetLength() + run.GetLength() > cellsPerRow) {
                rows.Add(row);
                row.Empty();
            }
            row += run;
            at = end;
        }
        rows.Add(row);
    }
}

void DrawTextCells(const char* text, const CMergeTextPaint& paint, double cellWidth, double cellHeight, double gapX,
                   double gapY, int mode, const char* joinText)
{
    if (!paint.dc)
        return;
    cellWidth = ClampUnits(cellWidth);
    cellHeight = ClampUnits(cellHeight);
    const double pitchX = ClampUnits(cellWidth + ClampUnits(gapX));
    const double pitchY = ClampUnits(cellHeight + ClampUnits(gapY));
    if (!std::isfinite(pitchX) || !std::isfinite(pitchY) || RoundMergeUnits(cellWidth) < 1 ||
        RoundMergeUnits(cellHeight) < 1 || RoundMergeUnits(pitchX) < 1 || RoundMergeUnits(pitchY) < 1)
        return;
    CDC* dc = paint.dc;
    CPainterState state(paint);
    const CRect& r = paint.rect;
    CStringArray rows;
    LayOutCellRows(text, mode, joinText, CountCellsPerRow(r.Width(), pitchX, cellWidth), rows);

    const CRect visible = VisiblePart(paint);
    if (IsFormDesignMode() && !visible.IsRectEmpty()) {
        const bool severalRows = (mode & 4) != 0;
        const long long firstRow = severalRows ? FirstStepReaching(r.top, pitchY, cellHeight, visible.top) : 0;
        const long long firstCell = FirstStepReaching(r.left, pitchX, cellWidth, visible.left);
        for (long long row = firstRow;; ++row) {
            const double y = r.top + double(row) * pitchY;
            if (RoundMergeUnits(y) >= r.bottom || RoundMergeUnits(y) >= visible.bottom || (!severalRows && row > 0))
                break;
            for (long long column = firstCell;; ++column) {
                const double x = r.left + double(column) * pitchX;
                if (RoundMergeUnits(x) >= r.right || RoundMergeUnits(x) >= visible.right)
                    break;
                const CRect cell(RoundMergeUnits(x), RoundMergeUnits(y), RoundMergeUnits(x + cellWidth),
                                 RoundMergeUnits(y + cellHeight));
                FrameClipped(dc, cell, r,
                             (cell.right > r.right || cell.bottom > r.bottom) ? kOverflowColour : kGridColour);
            }
        }
    }
    double y = r.top;
    for (INT_PTR i = 0; i < rows.GetSize() && RoundMergeUnits(y) < r.bottom; ++i, y += pitchY) {
        const CString& row = rows[i];
        double x = r.left;
        for (int k = 0; k < row.GetLength() && RoundMergeUnits(x) < r.right; ++k, x += pitchX) {
            const CRect cell(RoundMergeUnits(x), RoundMergeUnits(y), RoundMergeUnits(x + cellWidth),
                             RoundMergeUnits(y + cellHeight));
            const char character[2] = {row[k], 0};
            DrawTextAligned(dc, cell, character, paint.position, kTextFlags);
        }
    }
}
