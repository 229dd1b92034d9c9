/*
 * Lays merge text into a field's rectangle in device units, as a plain block, as lines on ruled
 * rows or as one character per cell. The ruled and cell forms turn down steps too small to
 * advance, select the font through PainterState, frame the grid in design mode and then draw the
 * text over it. Wrapping and row layout work on strings alone: they are given a measuring function
 * or a count of cells for the whole field, so painting only a part of it leaves the layout the
 * same.
 */
#include "merge/renditions/text_painters.h"

#include "core/text/lines.h"
#include "forms/printing/form_output_dlg.h"
#include "platform/drawing/dc.h"
#include "values/drawing/drawing.h"

#include <algorithm>
#include <cmath>

namespace {

// Lengths and positions of damaged settings can be anything; every device coordinate the
// painters make stays well inside an int.
constexpr double kUnitLimit = 1.0e9;

double ClampUnits(double value)
{
    // std::clamp would hand a NaN straight back, and casting that to int is undefined, so it
    // becomes 0 first. Infinities end at the limits.
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -kUnitLimit, kUnitLimit);
}

int TruncUnits(double value)
{
    return static_cast<int>(ClampUnits(value));
}

// Selects the font, the hollow brush and the colours for the painters' text, and puts the
// context back as it was when it goes.
class PainterState {
public:
    PainterState(const MergeFieldFont& font, const MergePaintContext& paint) : m_dc(paint.dc)
    {
        m_saved = m_dc->SaveDC();
        CFont* chosen = CreateScaledFont(font, m_font, paint.scaleNumeratorX, paint.scaleNumeratorY,
                                         paint.scaleDenominatorX, paint.scaleDenominatorY);
        m_dc->SelectObject(chosen);
        m_dc->SelectStockObject(HOLLOW_BRUSH);
        m_dc->SetTextColor(paint.colour);
        m_dc->SetBkMode(TRANSPARENT);
    }
    // This body runs before m_font is destroyed, so the font is out of the context by the time GDI
    // deletes it.
    ~PainterState() { m_dc->RestoreDC(m_saved); }
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

private:
    CDC* m_dc;
    CFont m_font;
    int m_saved = 0;
};

// A one-unit frame of the grid, kept inside the field's rectangle.
void FrameGridBox(CDC* dc, const CRect& box, const CRect& field, COLORREF colour)
{
    CBrush brush;
    if (!brush.CreateSolidBrush(colour))
        return;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&field);
    dc->FrameRect(&box, &brush);
    dc->RestoreDC(saved);
}

// The part of the field that is painted now; rows and cells outside it are skipped.
CRect VisiblePart(const MergePaintContext& paint)
{
    CRect visible;
    // An empty clip means no limit. A clip that misses the field gives an empty result instead,
    // and the callers then frame nothing.
    if (paint.clip.IsRectEmpty())
        return paint.rect;
    visible.IntersectRect(&paint.rect, &paint.clip);
    return visible;
}

// The first step index whose span [origin + i * step, origin + i * step + extent) can reach
// from: earlier ones end before it.
long long FirstStepReaching(double origin, double step, double extent, int from)
{
    // With origin 0, step 10, extent 8 and from 35 this is floor(2.7) = 2: rounding down may start
    // one box early but skips none that shows. The step must be above zero, which both painters
    // check first.
    const double first = std::floor((from - origin - extent) / step);
    return first < 0 ? 0 : static_cast<long long>(std::min(first, kUnitLimit));
}

} // namespace

double MergeInchesToDeviceX(const MergePaintContext& paint, double inches)
{
    if (paint.scaleDenominatorX == 0)
        return 0;
    return ClampUnits(inches * paint.unitsPerInchX * paint.scaleNumeratorX / paint.scaleDenominatorX);
}

double MergeInchesToDeviceY(const MergePaintContext& paint, double inches)
{
    if (paint.scaleDenominatorY == 0)
        return 0;
    return ClampUnits(inches * paint.unitsPerInchY * paint.scaleNumeratorY / paint.scaleDenominatorY);
}

int RoundMergeUnits(double value)
{
    return static_cast<int>(ClampUnits(value) + 0.5);
}

CFont* CreateScaledFont(const MergeFieldFont& description, CFont& font, int numeratorX, int numeratorY,
                        int denominatorX, int denominatorY)
{
    LOGFONT scaled = description.description;
    scaled.lfWidth = denominatorX ? MulDiv(description.averageCharWidth, numeratorX, denominatorX) : 0;
    scaled.lfHeight = denominatorY ? MulDiv(description.charHeight, numeratorY, denominatorY) : 0;
    if (font.CreateFontIndirect(&scaled))
        return &font;
    return CFont::FromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
}

void WrapAtSeparator(const CStringArray& lines, CStringArray& wrapped, char separator, const char* joiner, int width,
                     const std::function<int(const CString&)>& measure)
{
    // The result is cleared before the input is read, so the two arrays must not be the same.
    wrapped.RemoveAll();
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CStringArray pieces;
        CString piece;
        int depth = 0;
        // The loop runs one step past the last character so that the end of the line closes the
        // last piece. "red, blue (pale, dark), green" splits at commas into "red", "blue (pale,
        // dark)" and "green".
        for (int k = 0; k <= line.GetLength(); ++k) {
            const char ch = k < line.GetLength() ? line[k] : '\0';
            if (k == line.GetLength() || (ch == separator && depth == 0)) {
                piece.Trim();
                if (!piece.IsEmpty())
                    pieces.Add(piece);
                piece.Empty();
                continue;
            }
            // A bracket that is never closed keeps the rest of its line in one piece; the depth
            // starts again at 0 for the next line.
            if (ch == '(')
                ++depth;
            else if (ch == ')' && depth > 0)
                --depth;
            piece += ch;
        }
        CString current;
        for (int p = 0; p < pieces.GetSize(); ++p) {
            if (current.IsEmpty()) {
                current = pieces[p];
                continue;
            }
            // The joiner is measured too. At one unit per character and a width of 10, "aaa",
            // "bbb" and "cccc" with ", " give "aaa, bbb" (8) and then "cccc", since all three
            // would take 14.
            CString joined = current + joiner + pieces[p];
            if (measure(joined) <= width) {
                current = joined;
            } else {
                wrapped.Add(current);
                current = pieces[p];
            }
        }
        // Rows are not carried over to the next input line, and a line without pieces leaves no
        // row, so blank lines vanish here.
        if (!current.IsEmpty())
            wrapped.Add(current);
    }
}

void WrapLinedText(const char* text, CStringArray& wrapped, int width,
                   const std::function<int(const CString&)>& measure)
{
    CStringArray lines, atCommas;
    SplitTextLines(text ? text : "", lines);
    WrapAtSeparator(lines, atCommas, ',', ", ", width, measure);
    // Each row of the first pass is a line of its own here, so a row broken at blanks does not
    // pull up words from the row after it.
    WrapAtSeparator(atCommas, wrapped, ' ', " ", width, measure);
}

void DrawTextBlock(const char* text, const MergeFieldFont& font, int position, const MergePaintContext& paint,
                   double linePitch, double lineGap, int mode)
{
    CDC* dc = paint.dc;
    if (!dc)
        return;
    if (!text)
        text = "";
    const CRect& rect = paint.rect;
    if (!(mode & kBlockLined)) {
        PainterState state(font, paint);
        DrawTextAligned(dc, rect, text, position, kMergeTextFlags);
        return;
    }
    // Rows closer than one device unit would never move down the field.
    const double step = ClampUnits(linePitch + lineGap);
    if (!(step >= 1.0))
        return;
    const double pitch = ClampUnits(linePitch);
    const CRect visible = VisiblePart(paint);
    // The font has to be selected before WrapLinedText runs, because GetTextExtent measures with
    // the font in the context.
    PainterState state(font, paint);
    const double top = rect.top;
    if (IsFormDesignMode() && !visible.IsRectEmpty()) {
        for (long long i = FirstStepReaching(top, step, pitch, visible.top);; ++i) {
            // Positions stay in doubles and are cut only when used: from 100 with a step of 30.5
            // the rows start at 100, 130 and 161, so lost halves do not add up.
            const double y = top + static_cast<double>(i) * step;
            if (TruncUnits(y) >= rect.bottom || TruncUnits(y) >= visible.bottom)
                break;
            const CRect row(rect.left, TruncUnits(y), rect.right, TruncUnits(y + pitch));
            FrameGridBox(dc, row, rect, row.bottom > rect.bottom ? kMergeGridOverflowColour : kMergeGridColour);
        }
    }
    CStringArray lines;
    WrapLinedText(text, lines, rect.Width(), [dc](const CString& piece) { return dc->GetTextExtent(piece).cx; });
    double y = top;
    for (int i = 0; i < lines.GetSize(); ++i, y += step) {
        if (TruncUnits(y) >= rect.bottom)
            break;
        CRect row(rect.left, TruncUnits(y), rect.right, TruncUnits(y + pitch));
        DrawTextAligned(dc, row, lines[i], position, kMergeTextFlags);
    }
}

int CountCellsPerRow(int width, double cellWidth, double gapX)
{
    const double pitch = cellWidth + gapX;
    // Written as negated tests so that a NaN is turned down along with zero and negative sizes.
    if (width <= 0 || !(pitch > 0) || !(cellWidth > 0))
        return 0;
    const double whole = std::floor(width / pitch);
    if (whole >= kUnitLimit)
        return static_cast<int>(kUnitLimit);
    int cells = static_cast<int>(whole);
    // The last cell needs no gap after it. Cells of 18 with a gap of 4 make a pitch of 22: a width
    // of 100 leaves 12 after four pitches and holds 4, a width of 106 leaves 18 and holds 5.
    if (width - cells * pitch >= cellWidth)
        ++cells;
    return cells;
}

void LayoutCellRows(const char* text, int mode, const char* joinText, int cellsPerRow, CStringArray& rows)
{
    rows.RemoveAll();
    CStringArray lines;
    SplitTextLines(text ? text : "", lines);
    // Joining comes before the trimming below, so blanks at the end of an inner line stay: "AB "
    // and "CD " with "/" become "AB /CD".
    if ((mode & kCellsJoinLines) && lines.GetSize() > 1) {
        CString joined;
        for (int i = 0; i < lines.GetSize(); ++i) {
            if (i > 0)
                joined += joinText ? joinText : "";
            joined += lines[i];
        }
        lines.RemoveAll();
        lines.Add(joined);
    }
    for (int i = 0; i < lines.GetSize(); ++i)
        lines[i].TrimRight(' ');
    if (!(mode & kCellsSeveralRows)) {
        if (lines.GetSize() > 0)
            rows.Add(lines[0]);
        return;
    }
    if (!(mode & kCellsWrap)) {
        rows.Append(lines);
        return;
    }
    // Runs of blanks and of non-blanks are placed in turn. With 8 cells "GREEN APPLE" fills 5,
    // then 6 with the blank; "APPLE" would make 11, so the rows are "GREEN " and "APPLE".
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString row;
        int k = 0;
        while (k < line.GetLength()) {
            const bool blank = line[k] == ' ';
            int end = k;
            while (end < line.GetLength() && (line[end] == ' ') == blank)
                ++end;
            const CString run = line.Mid(k, end - k);
            if (!blank && !row.IsEmpty() && row.GetLength() + run.GetLength() > cellsPerRow) {
                rows.Add(row);
                row.Empty();
            }
            row += run;
            k = end;
        }
        // An empty line still adds an empty row, so it keeps its place in the grid, unlike in the
        // lined mode.
        rows.Add(row);
    }
}

void DrawTextCells(const char* text, const MergeFieldFont& font, int position, const MergePaintContext& paint,
                   double cellWidth, double cellHeight, double gapX, double gapY, int mode, const char* joinText)
{
    CDC* dc = paint.dc;
    if (!dc)
        return;
    cellWidth = ClampUnits(cellWidth);
    cellHeight = ClampUnits(cellHeight);
    const double pitchX = ClampUnits(cellWidth + ClampUnits(gapX));
    const double pitchY = ClampUnits(cellHeight + ClampUnits(gapY));
    // Half a unit already rounds to 1 and passes. Pitches above zero are also what makes the loops
    // below advance and end.
    if (RoundMergeUnits(cellWidth) < 1 || RoundMergeUnits(cellHeight) < 1 || RoundMergeUnits(pitchX) < 1 ||
        RoundMergeUnits(pitchY) < 1)
        return;
    const CRect& rect = paint.rect;
    const CRect visible = VisiblePart(paint);
    PainterState state(font, paint);
    CStringArray rows;
    LayoutCellRows(text, mode, joinText, CountCellsPerRow(rect.Width(), cellWidth, gapX), rows);
    const bool severalRows = (mode & kCellsSeveralRows) != 0;
    if (IsFormDesignMode() && !visible.IsRectEmpty()) {
        // Only the rows and cells that reach into the painted part are framed, so a large
        // field of small cells costs what shows.
        const long long firstRow = severalRows ? FirstStepReaching(rect.top, pitchY, cellHeight, visible.top) : 0;
        const long long firstCell = FirstStepReaching(rect.left, pitchX, cellWidth, visible.left);
        for (long long r = firstRow;; ++r) {
            const double y = rect.top + static_cast<double>(r) * pitchY;
            if (RoundMergeUnits(y) >= rect.bottom || RoundMergeUnits(y) >= visible.bottom || (!severalRows && r > 0))
                break;
            for (long long c = firstCell;; ++c) {
                const double x = rect.left + static_cast<double>(c) * pitchX;
                if (RoundMergeUnits(x) >= rect.right || RoundMergeUnits(x) >= visible.right)
                    break;
                // Both edges are rounded from exact positions, so touching cells share an edge:
                // width and pitch 10.5 from 0 give 0 to 11 and 11 to 21, one cell a unit wider
                // than the other.
                const CRect cell(RoundMergeUnits(x), RoundMergeUnits(y), RoundMergeUnits(x + cellWidth),
                                 RoundMergeUnits(y + cellHeight));
                const bool out = cell.right > rect.right || cell.bottom > rect.bottom;
                FrameGridBox(dc, cell, rect, out ? kMergeGridOverflowColour : kMergeGridColour);
            }
        }
    }
    double y = rect.top;
    for (int r = 0; r < rows.GetSize(); ++r, y += pitchY) {
        if (RoundMergeUnits(y) >= rect.bottom)
            break;
        const CString& row = rows[r];
        double x = rect.left;
        for (int c = 0; c < row.GetLength(); ++c, x += pitchX) {
            if (RoundMergeUnits(x) >= rect.right)
                break;
            const CRect cell(RoundMergeUnits(x), RoundMergeUnits(y), RoundMergeUnits(x + cellWidth),
                             RoundMergeUnits(y + cellHeight));
            const char character[2] = {row[c], '\0'};
            DrawTextAligned(dc, cell, character, position, kMergeTextFlags);
        }
    }
}
