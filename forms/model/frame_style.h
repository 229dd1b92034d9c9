// Frame styles: how the edge of a form box, or of the printed page, is decorated. A style
// frames some of the four sides with up to nine parallel lines (line 0 outermost), each a
// band of a built-in shape or a row of pictures, puts a piece in each of the four corners
// and pads what it surrounds. A frame on one side only is a separator.
//
// The style is stored as a compact list whose first element is its version letter; the
// writer always writes "d", where a style equal to one of the first two standard styles
// is written as just its row number. Readers reset first and keep what they read up to
// the first element that does not convert.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "values/numbers/decimal_value.h"

class CDC;

class CFrameStyle {
public:
    static constexpr int kLines = 9;
    static constexpr int kCorners = 4; // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right

    struct Line {
        DecimalValue width{8};
        int tiling = 2; // 0 not tiled, 1 whole tiles only, 2 tiled
        COLORREF colour = 0xFF000000;
        CString styleName;
        BOOL stretch = TRUE;
        DecimalValue magnification{5};
        int dpi = 72;
        DecimalValue fade{5};
        BOOL transparent = TRUE;
    };
    struct Corner {
        CString styleName;
        DecimalValue size{8};
        COLORREF colour = 0xFF000000;
        DecimalValue gapX{8};
        DecimalValue gapY{8};
        DecimalValue padX{8};
        DecimalValue padY{8};
        DecimalValue magnification{5};
        DecimalValue fade{5};
        BOOL transparent = TRUE;
    };

    CFrameStyle() { Reset(); }
    CFrameStyle(const CFrameStyle& other) { *this = other; }
    virtual ~CFrameStyle() = default;
    CFrameStyle& operator=(const CFrameStyle& other);

    void Reset();
    BOOL IsEqual(const CFrameStyle& other) const;
    // Resets; a width above zero frames all four sides with one solid line of that width
    // and colour. Both pads take the pad in every case.
    void SetPlainFrame(const DecimalValue& width, const DecimalValue& pad, COLORREF colour);

    CString GetSettingsString() const;
    BOOL SetFromSettingsString(const char* text);

    // How far content stays inside the frame on one side (position code 1 top, 2 bottom,
    // 3 right, 4 left), in inches: the nine line widths and, on a framed side, its pad;
    // at least the pads of the two corners at the side's ends.
    DecimalValue GetSideInset(int side) const;
    // The four side insets in device units (left, top, right, bottom), rounded half up.
    CRect GetInsets(int unitsX, int unitsY) const;

    // Drawing (frame_drawing.cpp). The frame lies along the inside of the frame rectangle;
    // filled areas stay inside the clip rectangle; the origin is subtracted from every
    // coordinate; insets come from GetInsets at the same units per inch.
    void Draw(CDC* dc, const CRect& frame, const CRect& clip, CPoint origin, const CRect& insets, double unitsX,
              double unitsY) const;
    // Edge flags: 0x1 top, 0x2 right, 0x4 bottom, 0x8 left; a corner piece at the edge's
    // top-left, top-right, bottom-left, bottom-right end 0x10, 0x20, 0x40, 0x80; a mitred
    // join with the neighbouring side at that end 0x100, 0x200, 0x400, 0x800.
    void DrawEdge(CDC* dc, const CRect& band, const CRect& clip, CPoint origin, UINT flags, double unitsX,
                  double unitsY) const;
    void DrawHorizontalEdge(CDC* dc, const CRect& band, const CRect& clip, CPoint origin, UINT flags, double unitsX,
                            double unitsY) const;
    void DrawVerticalEdge(CDC* dc, const CRect& band, const CRect& clip, CPoint origin, UINT flags, double unitsX,
                          double unitsY) const;
    // One line along an edge (position code 1 top, 2 bottom, 3 right, 4 left).
    void DrawEdgeLine(CDC* dc, int line, int position, const CRect& rect, const CRect& clip, CPoint origin,
                      double unitsX, double unitsY) const;
    // The size of a corner piece (position code 6, 5, 8 or 7) and its gap, in device units.
    CSize MeasureCorner(CDC* dc, int position, double unitsX, double unitsY, CSize* gap) const;
    void DrawCorner(CDC* dc, const CRect& rect, int position, const CRect& clip, CPoint origin, double unitsX) const;
    // Tiles of a built-in shape over the rectangle; nothing for a tile below one unit.
    static void DrawShapeTiles(CDC* dc, const CRect& rect, const CRect& clip, CPoint origin, COLORREF colour,
                               int shape, int tileWidth, int tileHeight, double unitsX, int tiling, BOOL stretch,
                               int anchor);

    BOOL m_bTop = FALSE;
    BOOL m_bRight = FALSE;
    BOOL m_bBottom = FALSE;
    BOOL m_bLeft = FALSE;
    DecimalValue m_padH{8};
    DecimalValue m_padV{8};
    Line m_lines[kLines];
    Corner m_corners[kCorners];

private:
    // The one style every reset copies is made with this, which leaves the members as
    // declared, and then given the reset values field by field.
    struct Unset {};
    explicit CFrameStyle(Unset) {}
    void SetResetValues();
};

// The built-in shapes "Solid", "Rectangle", "Ellipse", "Hollow Ellipse" (indexes 0..3);
// any other line or corner name is a picture name.
const CStringArray& GetFrameShapeNames();
// Case-insensitive; index may be null.
BOOL FindFrameShape(const char* name, int* index);
const char* GetDefaultFrameShapeName();
// Position codes 6, 5, 8, 7 give the corners 0..3; every other code corner 0.
int CornerIndexFromPosition(int position);

// The sixty standard styles offered for choosing, built once on first use.
void BuildStandardFrameStyles();
int GetStandardFrameStyleCount();
// index must be below the count.
const CFrameStyle& GetStandardFrameStyle(int index);
const CString& GetStandardFrameStyleName(int index);
// By name without regard to case; null when no row has it.
const CFrameStyle* FindStandardFrameStyle(const char* name);

// The pictures that lines and corners name live in the folders "BorderStyles" and
// "CornerStyles" of the program folder; an installed program, whose folder holds the
// program alone, finds them in its data folder ("../share/vellory"). A picture name is a file name without its
// extension and without a position suffix ("_n", "_s", "_e", "_w", "_ne", "_nw", "_se",
// "_sw", "_centred"): Name_n.bmp is the top-edge picture of Name, Name.bmp its picture for
// every position without a file of its own.
CString GetBorderStyleFolder();
CString GetCornerStyleFolder();
// The names offered for lines and for corners: the folder's picture names and the four
// shapes, sorted without regard to case, without duplicates.
void ListBorderStylePictures(CStringArray& names);
void ListCornerStylePictures(CStringArray& names);
// The file for a picture name at a position code, or "" when the folder has none.
CString FindBorderStylePicture(const char* name, int position);
CString FindCornerStylePicture(const char* name, int position);
