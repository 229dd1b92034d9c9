// Drawing a frame style: the side bands of the frame rectangle take the edges' lines, the
// top and bottom edges put the corner pieces at their ends, and every line is a row of
// built-in shapes or of pictures from the style folders of the program folder.
#include "forms/model/frame_style.h"

#include "controls/colour_chooser.h"
#include "controls/picture_files.h"
#include "core/desktop/shared_drawing.h"
#include "core/files/paths.h"
#include "core/text/sorting.h"
#include "pictures/picture_cache.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "ui/windows/layout_utils.h"
#include "values/terms/term_tables.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

bool Positive(const DecimalValue& value)
{
    return value.ToDouble() > 0;
}

// A length in device units, half up.
int Units(const DecimalValue& inches, double perInch)
{
    // The range is checked before the cast because converting a double outside the range of int is
    // undefined. 0.02 inches at 600 units per inch gives 12.5, cut to 12.
    const double value = inches.ToDouble() * perInch + 0.5;
    return value > (1 << 28) ? (1 << 28) : value < 0 ? 0 : static_cast<int>(value);
}

// Keeps thin lines visible: a width of 0.005 inches at 96 units per inch comes out of Units as 0
// and is raised to 1 here.
int AtLeastOne(int units)
{
    return units < 1 ? 1 : units;
}

const char* PositionSuffix(int position)
{
    // Indexed by position: 0 is the centre, 1 to 4 are top, bottom, right and left, 5 to 8 are the
    // corners top right, top left, bottom right and bottom left. The same numbers choose anchors
    // and corner indexes elsewhere, so the order must not change.
    static const char* const suffixes[] = {"_centred", "_n", "_s", "_e", "_w", "_ne", "_nw", "_se", "_sw"};
    return position >= 0 && position <= 8 ? suffixes[position] : "_nw";
}

bool EndsWithNoCase(const CString& text, const char* suffix)
{
    const int n = static_cast<int>(strlen(suffix));
    return text.GetLength() >= n && text.Right(n).CompareNoCase(suffix) == 0;
}

// Reduces the files of a folder to style names: Leaf_n and Leaf_s both become Leaf. A file named
// like a built-in shape is left out, since the shape is looked up first when drawing; the shapes
// themselves are added afterwards.
void ListStylePictures(const CString& folder, std::initializer_list<int> positions, CStringArray& names)
{
    names.RemoveAll();
    CStringArray files;
    ListPictureFiles(folder, files);
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        CString base;
        SplitFileExtension(files[i], &base, nullptr);
        for (int position : positions) {
            const char* suffix = PositionSuffix(position);
            if (EndsWithNoCase(base, suffix))
                base = base.Left(base.GetLength() - static_cast<int>(strlen(suffix)));
        }
        if (!base.IsEmpty() && !FindFrameShape(base, nullptr))
            names.Add(base);
    }
    const CStringArray& shapes = GetFrameShapeNames();
    for (INT_PTR i = 0; i < shapes.GetSize(); ++i)
        names.Add(shapes[i]);
    // Sorting comes first because the next call removes only neighbouring duplicates.
    SortStringArray(&names, FALSE);
    RemoveAdjacentDuplicateStrings(names, FALSE);
}

CString FindStylePicture(const CString& folder, const char* name, int position)
{
    if (!name || !*name)
        return CString();
    CStringArray files;
    ListPictureFiles(folder, files);
    // The name with the position suffix is tried against the whole folder before the bare name, so
    // a picture made for one side wins wherever it stands in the listing. The bare name serves
    // every position.
    const CString candidates[] = {CString(name) + PositionSuffix(position), CString(name)};
    for (const CString& candidate : candidates)
        for (INT_PTR i = 0; i < files.GetSize(); ++i) {
            CString base;
            SplitFileExtension(files[i], &base, nullptr);
            if (base.CompareNoCase(candidate) == 0)
                return JoinPath(folder, files[i]);
        }
    return CString();
}

COLORREF DrawingColour(CDC* dc, COLORREF colour)
{
    // 0xFF000000 lies outside the RGB colours and marks a frame part that follows the device
    // context's default text colour.
    return colour == 0xFF000000 ? GetDefaultTextColour(dc) : colour;
}

// Sets the text colour to the picture's colour and the background to white while a
// two-coloured picture is drawn.
class CPictureColours {
public:
    // Holds the colours found in dc for the destructor to put back, so dc must outlive this
    // object; copying is barred so that they are put back once.
    CPictureColours(CDC* dc, COLORREF colour) : m_dc(dc)
    {
        m_text = dc->SetTextColor(colour);
        m_back = dc->SetBkColor(kWhite);
    }
    ~CPictureColours()
    {
        m_dc->SetTextColor(m_text);
        m_dc->SetBkColor(m_back);
    }
    CPictureColours(const CPictureColours&) = delete;
    CPictureColours& operator=(const CPictureColours&) = delete;

private:
    CDC* m_dc;
    COLORREF m_text, m_back;
};

} // namespace

// ---- Picture folders ----------------------------------------------------------------

namespace {

// The folder of that name beside the program, else in the installed program's data folder.
CString FindStyleFolder(const char* name)
{
    const CString beside = JoinPath(GetProgramFolder(), name);
    if (FolderExists(beside))
        return beside;
    const CString installed =
        JoinPath(JoinPath(JoinPath(JoinPath(GetProgramFolder(), ".."), "share"), "vellory"), name);
    // When neither folder exists the path beside the program is returned, so a returned path need
    // not exist.
    return FolderExists(installed) ? installed : beside;
}

} // namespace

CString GetBorderStyleFolder()
{
    return FindStyleFolder("BorderStyles");
}

CString GetCornerStyleFolder()
{
    return FindStyleFolder("CornerStyles");
}

void ListBorderStylePictures(CStringArray& names)
{
    ListStylePictures(GetBorderStyleFolder(), {1, 2, 3, 4}, names);
}

void ListCornerStylePictures(CStringArray& names)
{
    // The corner positions in the order top left, top right, bottom left, bottom right, which is
    // also the order of m_corners.
    ListStylePictures(GetCornerStyleFolder(), {6, 5, 8, 7}, names);
}

CString FindBorderStylePicture(const char* name, int position)
{
    return FindStylePicture(GetBorderStyleFolder(), name, position);
}

CString FindCornerStylePicture(const char* name, int position)
{
    return FindStylePicture(GetCornerStyleFolder(), name, position);
}

// ---- Drawing ------------------------------------------------------------------------

void CFrameStyle::Draw(CDC* dc, const CRect& frame, const CRect& clip, CPoint origin, const CRect& insets,
                       double unitsX, double unitsY) const
{
    if (!dc)
        return;
    const int L = frame.left, T = frame.top, R = frame.right, B = frame.bottom;
    // A corner of size 0 may still have a gap, which shortens the edges without drawing anything.
    // The X gap matters to the horizontal edges, the Y gap to the vertical ones.
    auto sized = [this](int c) { return Positive(m_corners[c].size); };
    auto endX = [this, &sized](int c) { return sized(c) || Positive(m_corners[c].gapX); };
    auto endY = [this, &sized](int c) { return sized(c) || Positive(m_corners[c].gapY); };
    // Chooses one flag for an end of an edge. A corner piece or its gap (0x10 to 0x80 for corners
    // 0 to 3) takes precedence; without one, two framed sides that meet get a join flag (0x100 to
    // 0x800); otherwise the end is plain.
    auto end = [](bool corner, UINT cornerFlag, bool join, UINT joinFlag) -> UINT {
        return corner ? cornerFlag : join ? joinFlag : 0;
    };
    const bool top = m_bTop != 0, right = m_bRight != 0, bottom = m_bBottom != 0, left = m_bLeft != 0;
    // A sized corner calls for this band even when the side itself has no line, because the
    // horizontal edges alone draw the corner pieces. The vertical edges below therefore run only
    // for framed sides.
    if (top || sized(0) || sized(1))
        DrawEdge(dc, CRect(L, T, R, T + insets.top), clip, origin,
                 0x1 | end(endX(0), 0x10, top && left, 0x100) | end(endX(1), 0x20, top && right, 0x200), unitsX,
                 unitsY);
    if (bottom || sized(2) || sized(3))
        DrawEdge(dc, CRect(L, B - insets.bottom, R, B), clip, origin,
                 0x4 | end(endX(2), 0x40, bottom && left, 0x400) | end(endX(3), 0x80, bottom && right, 0x800), unitsX,
                 unitsY);
    if (left)
        DrawEdge(dc, CRect(L, T, L + insets.left, B), clip, origin,
                 0x8 | end(endY(0), 0x10, left && top, 0x100) | end(endY(2), 0x40, left && bottom, 0x400), unitsX,
                 unitsY);
    if (right)
        DrawEdge(dc, CRect(R - insets.right, T, R, B), clip, origin,
                 0x2 | end(endY(1), 0x20, right && top, 0x200) | end(endY(3), 0x80, right && bottom, 0x800), unitsX,
                 unitsY);
}

void CFrameStyle::DrawEdge(CDC* dc, const CRect& band, const CRect& clip, CPoint origin, UINT flags, double unitsX,
                           double unitsY) const
{
    // 0x1 is top, 0x2 right, 0x4 bottom and 0x8 left.
    if (flags & (0x1 | 0x4))
        DrawHorizontalEdge(dc, band, clip, origin, flags, unitsX, unitsY);
    else
        DrawVerticalEdge(dc, band, clip, origin, flags, unitsX, unitsY);
}

void CFrameStyle::DrawHorizontalEdge(CDC* dc, const CRect& band, const CRect& clip, CPoint origin, UINT flags,
                                     double unitsX, double unitsY) const
{
    const bool top = (flags & 0x1) != 0;
    const int L = band.left, T = band.top, R = band.right, B = band.bottom;
    int left = L, right = R;
    bool joinLeft = false, joinRight = false;
    const auto cornerAt = [&](int x, int w, int h) {
        // Corners hang from the band's outer edge: down from T at the top, up from B at the
        // bottom, so a piece deeper than the band reaches inwards.
        return top ? CRect(x, T, x + w, T + h) : CRect(x, B - h, x + w, B);
    };
    if (flags & (top ? 0x10u : 0x40u)) {
        const int position = top ? 6 : 8;
        CSize gap;
        const CSize size = MeasureCorner(dc, position, unitsX, unitsY, &gap);
        if (size.cx > 0 && size.cy > 0)
            DrawCorner(dc, cornerAt(L, size.cx, size.cy), position, clip, origin, unitsX);
        left = L + size.cx + gap.cx;
    } else {
        joinLeft = (flags & (top ? 0x100u : 0x400u)) != 0;
    }
    if (flags & (top ? 0x20u : 0x80u)) {
        const int position = top ? 5 : 7;
        CSize gap;
        const CSize size = MeasureCorner(dc, position, unitsX, unitsY, &gap);
        if (size.cx > 0 && size.cy > 0)
            DrawCorner(dc, cornerAt(R - size.cx, size.cx, size.cy), position, clip, origin, unitsX);
        right = R - size.cx - gap.cx;
    } else {
        joinRight = (flags & (top ? 0x200u : 0x800u)) != 0;
    }
    // This test must follow the corners: the band may have been asked for by a corner of an
    // unframed side.
    if (!(top ? m_bTop : m_bBottom))
        return;
    int d = 0;
    for (int i = 0; i < kLines; ++i) {
        const Line& line = m_lines[i];
        if (!Positive(line.width))
            continue;
        const int ty = AtLeastOne(Units(line.width, unitsY));
        const int tx = AtLeastOne(Units(line.width, unitsX));
        const CRect rect = top ? CRect(left, T + d, right, T + d + ty) : CRect(left, B - d - ty, right, B - d);
        DrawEdgeLine(dc, i, top ? 1 : 2, rect, clip, origin, unitsX, unitsY);
        d += ty;
        // At a join each further line starts where the adjoining side's line of the same index
        // stands, so this shift uses X units while the depth uses Y units. With the widths above,
        // the starts lie 0, 2 and 7 units in, which nests the lines like closed rectangles.
        if (joinLeft)
            left += tx;
        if (joinRight)
            right -= tx;
    }
}

void CFrameStyle::DrawVerticalEdge(CDC* dc, const CRect& band, const CRect& clip, CPoint origin, UINT flags,
                                   double unitsX, double unitsY) const
{
    const bool leftEdge = (flags & 0x8) != 0;
    const int L = band.left, T = band.top, R = band.right, B = band.bottom;
    int top = T, bottom = B;
    bool joinTop = false, joinBottom = false;
    if (flags & (leftEdge ? 0x10u : 0x20u)) {
        CSize gap;
        const CSize size = MeasureCorner(dc, leftEdge ? 6 : 5, unitsX, unitsY, &gap);
        // The piece is measured but not drawn, as the horizontal edge does that; the same
        // measurement there and here keeps both edges clear of it.
        top = T + size.cy + gap.cy;
    } else {
        joinTop = (flags & (leftEdge ? 0x100u : 0x200u)) != 0;
    }
    if (flags & (leftEdge ? 0x40u : 0x80u)) {
        CSize gap;
        const CSize size = MeasureCorner(dc, leftEdge ? 8 : 7, unitsX, unitsY, &gap);
        bottom = B - size.cy - gap.cy;
    } else {
        joinBottom = (flags & (leftEdge ? 0x400u : 0x800u)) != 0;
    }
    if (!(leftEdge ? m_bLeft : m_bRight))
        return;
    int d = 0;
    for (int i = 0; i < kLines; ++i) {
        const Line& line = m_lines[i];
        if (!Positive(line.width))
            continue;
        const int ty = AtLeastOne(Units(line.width, unitsY));
        const int tx = AtLeastOne(Units(line.width, unitsX));
        const CRect rect = leftEdge ? CRect(L + d, top, L + d + tx, bottom) : CRect(R - d - tx, top, R - d, bottom);
        DrawEdgeLine(dc, i, leftEdge ? 4 : 3, rect, clip, origin, unitsX, unitsY);
        d += tx;
        if (joinTop)
            top += ty;
        if (joinBottom)
            bottom -= ty;
    }
}

void CFrameStyle::DrawEdgeLine(CDC* dc, int index, int position, const CRect& rect, const CRect& clip,
                               CPoint origin, double unitsX, double unitsY) const
{
    if (index < 0 || index >= kLines)
        return;
    const Line& line = m_lines[index];
    const COLORREF colour = DrawingColour(dc, line.colour);
    int anchor = 0;
    // Lines with cut tiles start at a corner and go clockwise round the frame: top from the top
    // left, right from the top right, bottom from the bottom right, left from the bottom left.
    // Lines of whole tiles are anchored to the position of their own side, and the rest to the
    // centre.
    if (line.tiling == 2)
        anchor = position == 1 ? 6 : position == 3 ? 5 : position == 2 ? 7 : 8;
    else if (line.tiling == 1)
        anchor = position;
    int shape = 0;
    if (FindFrameShape(line.styleName, &shape)) {
        if (colour == kWhite && line.transparent)
            return; // it only takes room
        const int side = std::min(rect.Width(), rect.Height());
        DrawShapeTiles(dc, rect, clip, origin, colour, shape, side, side, unitsX, line.tiling, line.stretch, anchor);
        return;
    }
    const CString path = FindBorderStylePicture(line.styleName, position);
    if (path.IsEmpty())
        return;
    CPictureColours colours(dc, colour);
    PictureCache picture;
    if (!picture.Acquire(path, line.dpi, line.dpi, line.magnification.ToDouble() / 100, 0, 1, 0, colour,
                         line.fade.ToDouble() / 100, line.transparent ? 1 : 0))
        return;
    if (CPictureObject* object = picture.Get()) {
        const CSize tile = object->GetSize(unitsX, unitsY);
        object->DrawTiled(dc, &rect, &clip, origin, tile, anchor, line.tiling, line.stretch, CPoint(0, 0));
    }
    picture.Release();
}

CSize CFrameStyle::MeasureCorner(CDC* dc, int position, double unitsX, double unitsY, CSize* gap) const
{
    const Corner& corner = m_corners[CornerIndexFromPosition(position)];
    // The gap is filled in before the size is tested, so a corner of size 0 still reports it.
    if (gap)
        *gap = CSize(Units(corner.gapX, unitsX), Units(corner.gapY, unitsY));
    if (!Positive(corner.size))
        return CSize(0, 0);
    CSize size(AtLeastOne(Units(corner.size, unitsX)), AtLeastOne(Units(corner.size, unitsY)));
    if (FindFrameShape(corner.styleName, nullptr))
        return size;
    const CString path = FindCornerStylePicture(corner.styleName, position);
    // Without a picture the nominal size is kept, so the edges leave the same room for a corner
    // that cannot be drawn.
    if (path.IsEmpty())
        return size;
    const CSize screen = GetScreenPictureResolution();
    PictureCache picture;
    if (picture.Acquire(path, screen.cx, screen.cy, corner.magnification.ToDouble() / 100, 0, 1, 0,
                        DrawingColour(dc, corner.colour), corner.fade.ToDouble() / 100, corner.transparent ? 1 : 0)) {
        // Replaces the nominal square by a size that takes the picture's own width and height in
        // inches into account; the edges then end at the resulting size.
        if (const CPictureObject* object = picture.Get())
            size = FitRealSizeOnDevice(dc, size.cx, size.cy, object->GetWidthInches(), object->GetHeightInches());
        picture.Release();
    }
    return size;
}

void CFrameStyle::DrawCorner(CDC* dc, const CRect& rect, int position, const CRect& clip, CPoint origin,
                             double unitsX) const
{
    const Corner& corner = m_corners[CornerIndexFromPosition(position)];
    const COLORREF colour = DrawingColour(dc, corner.colour);
    int shape = 0;
    if (FindFrameShape(corner.styleName, &shape)) {
        // Tiling 0 and a tile as large as the rectangle give a single copy of the shape.
        DrawShapeTiles(dc, rect, clip, origin, colour, shape, rect.Width(), rect.Height(), unitsX, 0, FALSE, 0);
        return;
    }
    const CString path = FindCornerStylePicture(corner.styleName, position);
    if (path.IsEmpty())
        return;
    CPictureColours colours(dc, colour);
    const CSize screen = GetScreenPictureResolution();
    PictureCache picture;
    if (!picture.Acquire(path, screen.cx, screen.cy, corner.magnification.ToDouble() / 100, 0, 1, 0, colour,
                         corner.fade.ToDouble() / 100, corner.transparent ? 1 : 0))
        return;
    if (CPictureObject* object = picture.Get())
        object->Draw(dc, &rect, &clip, origin);
    picture.Release();
}

void CFrameStyle::DrawShapeTiles(CDC* dc, const CRect& rect, const CRect& clip, CPoint origin, COLORREF colour,
                                 int shape, int tileWidth, int tileHeight, double unitsX, int tiling, BOOL stretch,
                                 int anchor)
{
    if (!dc || tileWidth < 1 || tileHeight < 1 || rect.IsRectEmpty())
        return;
    CBrush brush;
    if (!brush.CreateSolidBrush(colour))
        return;
    if (shape == 0) {
        FillRectOffset(dc, rect, clip, origin, &brush);
        return;
    }
    // rect and clip are in the frame's coordinates; taking off origin gives those of the device
    // context, so a left of 500 with an origin of 480 is drawn at 20.
    CRect area = rect;
    area.OffsetRect(-origin.x, -origin.y);
    // A cut tile stops at the end of its line as well as at the clip rectangle.
    CRect limit;
    if (!limit.IntersectRect(rect, clip))
        return;
    limit.OffsetRect(-origin.x, -origin.y);
    CSize tile(tileWidth, tileHeight);
    if (stretch)
        tile = FitRealSizeOnDevice(dc, area.Width(), area.Height(), tileWidth, tileHeight);
    // A tile is at most as large as the area and at least 1, which keeps the divisions in cells
    // defined. rect is not empty here, so the upper bound is never below 1.
    tile.cx = std::clamp<int>(tile.cx, 1, area.Width());
    tile.cy = std::clamp<int>(tile.cy, 1, area.Height());
    const CRect first =
        AlignRect(tile.cx, tile.cy, area.left, area.top, area.right, area.bottom, 0, 0, anchor);
    // Tiles needed to cover a distance, rounded up: 25 units with tiles of 10 take 3. A negative
    // distance gives 0.
    auto cells = [](int d, int s) { return std::max(0, (d + s - 1) / s); };
    int before = 0, above = 0, after = 0, below = 0;
    if (tiling == 1 || tiling == 2) {
        before = cells(first.left - area.left, tile.cx);
        above = cells(first.top - area.top, tile.cy);
        after = cells(area.right - first.right, tile.cx);
        below = cells(area.bottom - first.bottom, tile.cy);
    }
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&limit);
    CPen pen;
    const bool ellipse = shape == 2 || shape == 3;
    CPen* oldPen = nullptr;
    CGdiObject* oldBrush = nullptr;
    if (ellipse && pen.CreatePen(PS_SOLID, 1, colour)) {
        oldPen = dc->SelectObject(&pen);
        oldBrush = shape == 3 ? dc->SelectStockObject(HOLLOW_BRUSH) : dc->SelectObject(&brush);
    }
    // Bar thickness of the hollow rectangle, 0.02 inches: 12 units at 600 per inch, and 1 at the
    // least.
    const int m = AtLeastOne(static_cast<int>(0.02 * unitsX + 0.5));
    for (int i = -before; i <= after; ++i)
        for (int j = -above; j <= below; ++j) {
            CRect cell = first;
            cell.OffsetRect(i * tile.cx, j * tile.cy);
            CRect common;
            if (!common.IntersectRect(cell, area))
                continue;
            // Mode 1 leaves out tiles that the area would cut, mode 2 draws them clipped. In an
            // area 25 wide with tiles of 10 from the left, mode 1 draws two and mode 2 three.
            if (tiling == 1 && common != cell)
                continue;
            if (ellipse) {
                dc->Ellipse(&cell);
            } else {
                // The side bars fill just the stretch between the top and bottom bars; in a cell
                // no taller than two bars they are empty and skipped below.
                const CRect bars[] = {
                    CRect(cell.left, cell.top, cell.right, cell.top + m),
                    CRect(cell.left, cell.bottom - m, cell.right, cell.bottom),
                    CRect(cell.left, cell.top + m, cell.left + m, cell.bottom - m),
                    CRect(cell.right - m, cell.top + m, cell.right, cell.bottom - m),
                };
                for (const CRect& bar : bars)
                    if (!bar.IsRectEmpty())
                        dc->FillRect(&bar, &brush);
            }
        }
    // The former objects go back before pen and brush are destroyed at the end, since GDI does not
    // delete a pen or brush that is still selected. RestoreDC then drops the clipping.
    if (oldPen)
        dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectGdiObject(oldBrush->m_hObject);
    dc->RestoreDC(saved);
}
