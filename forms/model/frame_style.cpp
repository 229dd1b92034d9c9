/*
 * Keeps a frame style's sides, pads, lines and corners, turns them into a settings string and
 * back, and works out the room a frame takes on each side. Reading a string, making a plain frame
 * and building a row of the standard table begin with Reset and then change what differs. The
 * standard styles are built on first use, and their accessors see to that before touching the
 * shared table. The settings string leans on it too: the first two styles are written as a row
 * number alone, so moving those rows would change what stored strings mean.
 */
#include "forms/model/frame_style.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"

#include <memory>

namespace {

DecimalValue Inches(double value)
{
    DecimalValue d(8);
    d.FromDouble(value);
    return d;
}

DecimalValue Percent(double value)
{
    DecimalValue d(5);
    d.FromDouble(value);
    return d;
}

bool SameValue(const DecimalValue& a, const DecimalValue& b)
{
    return a.Compare(b) == 0;
}
// Any non-zero BOOL counts as set, so 1 and 2 are equal here though == would tell them apart.
bool SameFlag(BOOL a, BOOL b)
{
    return (a != 0) == (b != 0);
}

// The element writers and readers of the style string.
CString FlagText(BOOL value)
{
    return TriStateLetter(value);
}

bool ReadFlag(const CString& text, BOOL& value)
{
    int state = 0;
    if (!TextToTriState(text, &state))
        return false;
    value = state;
    return true;
}

bool ReadLength(const CString& text, DecimalValue& value)
{
    return ParseMeasurement(text, value) != FALSE;
}
bool ReadPercent(const CString& text, DecimalValue& value)
{
    return value.Parse(text) != FALSE;
}
bool ReadTiling(const CString& text, int& value)
{
    return ParseTilingMode(text, &value) != FALSE;
}
bool ReadColour(const CString& text, COLORREF& value)
{
    return ParseColourHex(text, &value) != FALSE;
}
bool ReadInt(const CString& text, int& value)
{
    return TextToInt32(text, &value) != FALSE;
}

// Walks the elements of a style string in order; the first that does not convert stops
// every later read.
class ElementReader {
public:
    ElementReader(const CStringArray& list, int first) : m_list(list), m_next(first) { }
    template <typename T, typename F> void Read(T& field, F convert)
    {
        if (!m_ok)
            return;
        // The bound is tested before the element is touched, so a short list fails like an
        // unreadable element. From then on the remaining fields keep what Reset gave them.
        if (m_next >= m_list.GetSize() || !convert(m_list[m_next], field))
            m_ok = false;
        ++m_next;
    }
    void ReadText(CString& field)
    {
        Read(field, [](const CString& text, CString& value) {
            value = text;
            return true;
        });
    }
    bool Ok() const { return m_ok; }

private:
    const CStringArray& m_list;
    int m_next;
    bool m_ok = true;
};

// One shared table that owns its rows: they are filled once, so pointers and references handed out
// stay valid until the table is destroyed when the program ends.
struct StandardTable {
    CFrameStyle none;
    CFrameStyle single;
    std::unique_ptr<CFrameStyle> rows[60];
    CStringArray names;
};

StandardTable& Table()
{
    // A local static is constructed at the first call, so use from another file's static
    // initialisers does not depend on their order.
    static StandardTable table;
    return table;
}

// The position in this list is the row number BuildRow works with, so a name and its case there
// must move together. Families of four separators run above, below, left, right, like
// kSeparatorSides.
const char* const kStandardNames[60] = {
    "No Frame Or Separator",
    "Frame - Single Line",
    "Separator Above - Single Line",
    "Separator Below - Single Line",
    "Separator To The Left - Single Line",
    "Separator To The Right - Single Line",
    "Frame - Double Line",
    "Frame - Double Line With Hollow Corners",
    "Frame - Triple Line",
    "Frame - Triple Line With Hollow Corners",
    "Frame - Triple Line With Fancy Corners",
    "Frame - Single Line With Curly Corners",
    "Frame - Double Line With Curly Corners",
    "Frame - Single Line With Floral Corners",
    "Frame - Double Line With Leaves",
    "Frame - Ribbons Top And Bottom",
    "Frame - Ribbons Left And Right",
    "Frame - Swirl Top And Bottom",
    "Frame - Swirl Left And Right",
    "Frame - Tiny Paws Walking",
    "Frame - Red Paws Walking Top + Bottom",
    "Frame - Mitred Style 1",
    "Frame - Mitred Style 2",
    "Separator Above - Ribbons",
    "Separator Below - Ribbons",
    "Separator To The Left - Ribbons",
    "Separator To The Right - Ribbons",
    "Separator Above - Swirl",
    "Separator Below - Swirl",
    "Separator To The Left - Swirl",
    "Separator To The Right - Swirl",
    "Separator Above - Mitred Style 1",
    "Separator Below - Mitred Style 1",
    "Separator To The Left - Mitred Style 1",
    "Separator To The Right - Mitred Style 1",
    "Separator Above - Mitred Style 2",
    "Separator Below - Mitred Style 2",
    "Separator To The Left - Mitred Style 2",
    "Separator To The Right - Mitred Style 2",
    "Separator Above - Cut Line, Scissors Left",
    "Separator Above - Cut Line, Scissors Right",
    "Separator Below - Cut Line, Scissors Left",
    "Separator Below - Cut Line, Scissors Right",
    "Separator To The Left - Cut Line, Scissors Top",
    "Separator To The Left - Cut Line, Scissors Bottom",
    "Separator To The Right - Cut Line, Scissors Top",
    "Separator To The Right - Cut Line, Scissors Bottom",
    "Separator Above - Triple Line With Hollow Corners",
    "Separator Below - Triple Line With Hollow Corners",
    "Separator To The Left - Triple Line With Hollow Corners",
    "Separator To The Right - Triple Line With Hollow Corners",
    "Separator Above - Single Line With Decorative Stops",
    "Separator Below - Single Line With Decorative Stops",
    "Separator To The Left - Single Line With Decorative Stops",
    "Separator To The Right - Single Line With Decorative Stops",
    "Frame - Vivezud",
    "Separator Above - Vivezud",
    "Separator Below - Vivezud",
    "Separator To The Left - Vivezud",
    "Separator To The Right - Vivezud",
};

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLightGrey = 0xC0C0C0;
constexpr COLORREF kDarkGrey = 0x7F7F7F;
constexpr COLORREF kDefault = 0xFF000000;

enum Side { Top, Bottom, Left, Right, TopBottom, LeftRight, All };

void SetSides(CFrameStyle& s, Side side)
{
    s.m_bTop = side == Top || side == TopBottom || side == All;
    s.m_bBottom = side == Bottom || side == TopBottom || side == All;
    s.m_bLeft = side == Left || side == LeftRight || side == All;
    s.m_bRight = side == Right || side == LeftRight || side == All;
}

void SetLine(CFrameStyle& s, int i, double width, COLORREF colour = kDefault, const char* name = "Solid",
             int tiling = 2, BOOL stretch = TRUE)
{
    CFrameStyle::Line& line = s.m_lines[i];
    line.width = Inches(width);
    line.colour = colour;
    line.styleName = name;
    line.tiling = tiling;
    line.stretch = stretch;
}

// Corners count 0 top left, 1 top right, 2 bottom left, 3 bottom right. The gap parts the piece
// from the lines that run up to it; the pad is the least inset the corner demands of the sides it
// touches, as GetSideInset applies it.
void SetCorner(CFrameStyle& s, int i, const char* name, double size, double gapX, double gapY, double padX, double padY)
{
    CFrameStyle::Corner& corner = s.m_corners[i];
    corner.styleName = name;
    corner.size = Inches(size);
    corner.gapX = Inches(gapX);
    corner.gapY = Inches(gapY);
    corner.padX = Inches(padX);
    corner.padY = Inches(padY);
}

void SetAllCorners(CFrameStyle& s, const char* name, double size, double gap, double pad)
{
    for (int i = 0; i < CFrameStyle::kCorners; ++i)
        SetCorner(s, i, name, size, gap, gap, pad, pad);
}

// The pad across a separator's line: vertical for a top or bottom separator, horizontal
// for a left or right one.
void SetPadAcross(CFrameStyle& s, Side side, double pad)
{
    // GetSideInset adds m_padV on the top and bottom and m_padH on the left and right, which is
    // why the vertical pad goes with a horizontal separator.
    if (side == Top || side == Bottom || side == TopBottom)
        s.m_padV = Inches(pad);
    else if (side == Left || side == Right || side == LeftRight)
        s.m_padH = Inches(pad);
    else
        s.m_padH = s.m_padV = Inches(pad);
}

// The two corners at the ends of a separator.
void EndCorners(Side side, int& a, int& b)
{
    // a is the left or top end and b the right or bottom one. The default case is the right side;
    // the combined values would land there too, so pass a single side.
    switch (side) {
    case Top:
        a = 0, b = 1;
        break;
    case Bottom:
        a = 2, b = 3;
        break;
    case Left:
        a = 0, b = 2;
        break;
    default:
        a = 1, b = 3;
        break;
    }
}

const Side kSeparatorSides[4] = {Top, Bottom, Left, Right};

// Three lines in the default colour parted by white ones, each 0.02 inches, 0.10 in all. Row 9 and
// the hollow-cornered separators use that sum as their corner size, so change both together.
void TripleLines(CFrameStyle& s)
{
    SetLine(s, 0, 0.02);
    SetLine(s, 1, 0.02, kWhite);
    SetLine(s, 2, 0.02);
    SetLine(s, 3, 0.02, kWhite);
    SetLine(s, 4, 0.02);
}

void RibbonLines(CFrameStyle& s)
{
    SetLine(s, 0, 0.01);
    SetLine(s, 1, 0.3, kDefault, "Std-Ribbon", 1);
    SetLine(s, 2, 0.01);
}

void SwirlLines(CFrameStyle& s)
{
    SetLine(s, 0, 0.03, kWhite, "Solid", 1, FALSE);
    SetLine(s, 1, 0.3, kDefault, "Std-Swirl", 1);
    SetLine(s, 2, 0.01);
}

void Mitred1Lines(CFrameStyle& s)
{
    SetLine(s, 0, 0.02, kLightGrey);
    SetLine(s, 1, 0.03, kDarkGrey);
    SetLine(s, 2, 0.01, kLightGrey);
}

void Mitred2Lines(CFrameStyle& s)
{
    SetLine(s, 0, 0.04, kLightGrey);
    SetLine(s, 1, 0.06, kDarkGrey);
    SetLine(s, 2, 0.02, kLightGrey);
}

void CurlyLines(CFrameStyle& s)
{
    SetLine(s, 0, 0.06, kWhite);
    SetLine(s, 1, 0.01);
}

void VivezudLine(CFrameStyle& s)
{
    SetLine(s, 0, 0.4, kDefault, "Std-Vivezud", 1);
}

// Row k of the table from the defaults (rows 0 and 1 are the process-wide styles).
void BuildRow(int row, CFrameStyle& s)
{
    // The cases below set just what differs from a reset style, so a row without a case stays a
    // frame with no sides.
    s.Reset();
    if (row >= 2 && row <= 5) { // single-line separators
        Side side = kSeparatorSides[row - 2];
        SetSides(s, side);
        SetLine(s, 0, 0.005, kBlack);
        s.m_padH = s.m_padV = Inches(0.02);
        return;
    }
    switch (row) {
    case 6:
    case 7:
        SetSides(s, All);
        SetLine(s, 0, 0.02);
        SetLine(s, 1, 0.05, kWhite);
        SetLine(s, 2, 0.02);
        SetPadAcross(s, All, 0.04);
        if (row == 6)
            SetAllCorners(s, "Rectangle", 0, 0, 0);
        else
            SetAllCorners(s, "Rectangle", 0.09, 0.05, 0);
        return;
    case 8:
    case 9:
    case 10:
        SetSides(s, All);
        TripleLines(s);
        if (row == 8) {
            SetPadAcross(s, All, 0.03);
            SetAllCorners(s, "Rectangle", 0, 0, 0);
        } else if (row == 9) {
            SetPadAcross(s, All, 0.03);
            SetAllCorners(s, "Rectangle", 0.1, 0.05, 0);
        } else {
            // No side pad is set here: the corner pad of 0.3 exceeds the 0.10 of the lines and
            // alone fixes the inset.
            SetAllCorners(s, "Std-Corner-Fancy", 0.4, 0.1, 0.3);
        }
        return;
    case 11:
    case 13:
        SetSides(s, All);
        CurlyLines(s);
        if (row == 11)
            SetAllCorners(s, "Std-Corner-Curly", 0.7, 0.1, 0.5);
        else
            SetAllCorners(s, "Std-Corner-Floral", 0.7, 0.1, 0.45);
        return;
    case 12:
        SetSides(s, All);
        CurlyLines(s);
        SetLine(s, 2, 0.02, kWhite);
        SetLine(s, 3, 0.01);
        SetAllCorners(s, "Std-Corner-Curly", 0.7, 0.1, 0.5);
        return;
    case 14:
        SetSides(s, All);
        SetLine(s, 0, 0.035, kWhite);
        SetLine(s, 1, 0.0035);
        SetLine(s, 2, 0.02, kWhite);
        SetLine(s, 3, 0.0035);
        SetAllCorners(s, "Std-Corner-Leaves", 0.9, 0.1, 0.4);
        return;
    case 15:
    case 16:
    case 17:
    case 18: {
        Side side = (row == 15 || row == 17) ? TopBottom : LeftRight;
        SetSides(s, side);
        if (row <= 16)
            RibbonLines(s);
        else
            SwirlLines(s);
        SetPadAcross(s, side, 0.1);
        return;
    }
    case 19:
        SetSides(s, All);
        SetLine(s, 0, 0.15, kDefault, "Std-TinyPawsWalking", 1);
        SetPadAcross(s, All, 0.08);
        return;
    case 20:
        SetSides(s, TopBottom);
        SetLine(s, 0, 0.02, kWhite);
        SetLine(s, 1, 0.02);
        SetLine(s, 2, 0.4, kDefault, "Std-RedPaw");
        SetLine(s, 3, 0.02);
        SetLine(s, 4, 0.02, kWhite);
        SetPadAcross(s, All, 0.1);
        return;
    case 21:
        SetSides(s, All);
        Mitred1Lines(s);
        SetPadAcross(s, All, 0.03);
        return;
    case 22:
        SetSides(s, All);
        Mitred2Lines(s);
        SetPadAcross(s, All, 0.04);
        return;
    case 55:
        SetSides(s, All);
        VivezudLine(s);
        SetPadAcross(s, All, 0.1);
        // Size 0 with a gap of 0.4, the width of the line, draws no piece but makes the four edges
        // stop that far from each corner, so their tiles do not overlap there.
        SetAllCorners(s, "Solid", 0, 0.4, 0);
        return;
    default:
        break;
    }
    if (row >= 23 && row <= 38) { // ribbon, swirl and mitred separators, four of each
        // Row 29 gives (29 - 23) / 4 = 1, the swirl, and (29 - 23) % 4 = 2, the left side.
        const int family = (row - 23) / 4;
        const Side side = kSeparatorSides[(row - 23) % 4];
        SetSides(s, side);
        const double pads[4] = {0.1, 0.1, 0.03, 0.04};
        if (family == 0)
            RibbonLines(s);
        else if (family == 1)
            SwirlLines(s);
        else if (family == 2)
            Mitred1Lines(s);
        else
            Mitred2Lines(s);
        SetPadAcross(s, side, pads[family]);
        return;
    }
    if (row >= 39 && row <= 46) { // cut lines
        // One entry for each row from 39 to 46: the side, the corner that holds the scissors, and
        // the picture that points along the line from there. Row 42 takes entry 3: bottom side,
        // corner 3, pointing left.
        static const struct {
            Side side;
            int corner;
            const char* name;
        } kCuts[8] = {
            {Top, 0, "Std-ScissorsPointingRight"},    {Top, 1, "Std-ScissorsPointingLeft"},
            {Bottom, 2, "Std-ScissorsPointingRight"}, {Bottom, 3, "Std-ScissorsPointingLeft"},
            {Left, 0, "Std-ScissorsPointingDown"},    {Left, 2, "Std-ScissorsPointingUp"},
            {Right, 1, "Std-ScissorsPointingDown"},   {Right, 3, "Std-ScissorsPointingUp"},
        };
        const auto& cut = kCuts[row - 39];
        SetSides(s, cut.side);
        SetLine(s, 0, 0.13, kWhite);
        SetLine(s, 1, 0.01);
        const bool horizontal = row <= 42;
        // The pad is given across the line, Y for a horizontal one. At 0.3 inches it exceeds the
        // 0.14 of the two lines, so it becomes the side's inset.
        SetCorner(s, cut.corner, cut.name, 0.4, 0, 0, horizontal ? 0 : 0.3, horizontal ? 0.3 : 0);
        return;
    }
    if (row >= 47 && row <= 50) { // triple-line separators with hollow corners
        const Side side = kSeparatorSides[row - 47];
        SetSides(s, side);
        TripleLines(s);
        SetPadAcross(s, side, 0.05);
        SetAllCorners(s, "Rectangle", 0, 0, 0);
        int a, b;
        EndCorners(side, a, b);
        SetCorner(s, a, "Rectangle", 0.1, 0.05, 0.05, 0, 0);
        SetCorner(s, b, "Rectangle", 0.1, 0.05, 0.05, 0, 0);
        return;
    }
    if (row >= 51 && row <= 54) { // decorative stops
        static const char* const kStops[4][2] = {
            {"Std-LineStop1Left", "Std-LineStop1Right"},
            {"Std-LineStop1Left", "Std-LineStop1Right"},
            {"Std-LineStop1Top", "Std-LineStop1Bottom"},
            {"Std-LineStop1Top", "Std-LineStop1Bottom"},
        };
        const Side side = kSeparatorSides[row - 51];
        SetSides(s, side);
        SetLine(s, 0, 0.0525, kWhite);
        SetLine(s, 1, 0.018);
        int a, b;
        EndCorners(side, a, b);
        const bool horizontal = row <= 52;
        // The gap lies along the line and the pad across it, and the first picture of a pair goes
        // to the left or top end. The pad of 0.18 exceeds the lines' 0.0705 and so sets the inset.
        for (int k = 0; k < 2; ++k)
            SetCorner(s, k == 0 ? a : b, kStops[row - 51][k], 1, horizontal ? 0.05 : 0, horizontal ? 0 : 0.05,
                      horizontal ? 0 : 0.18, horizontal ? 0.18 : 0);
        return;
    }
    if (row >= 56 && row <= 59) { // Vivezud separators
        const Side side = kSeparatorSides[row - 56];
        SetSides(s, side);
        VivezudLine(s);
        if (row <= 57)
            s.m_padH = Inches(0.1);
        else
            s.m_padV = Inches(0.1);
    }
}

} // namespace

CFrameStyle& CFrameStyle::operator=(const CFrameStyle& other)
{
    if (this == &other)
        return *this;
    // Copies member by member; a field added to the style must be added here, in IsEqual and in
    // the settings string as well.
    m_bTop = other.m_bTop;
    m_bRight = other.m_bRight;
    m_bBottom = other.m_bBottom;
    m_bLeft = other.m_bLeft;
    m_padH = other.m_padH;
    m_padV = other.m_padV;
    for (int i = 0; i < kLines; ++i)
        m_lines[i] = other.m_lines[i];
    for (int i = 0; i < kCorners; ++i)
        m_corners[i] = other.m_corners[i];
    return *this;
}

void CFrameStyle::Reset()
{
    // Styles are reset wherever a box or a page is made: copying the reset style shares
    // its texts instead of making thirteen new ones each time.
    static const CFrameStyle resetStyle = [] {
        // Filled through SetResetValues and not Reset, since calling Reset here would re-enter the
        // initialisation of this same static, which the language leaves undefined.
        CFrameStyle style{Unset{}};
        style.SetResetValues();
        return style;
    }();
    *this = resetStyle;
}

void CFrameStyle::SetResetValues()
{
    m_bTop = m_bRight = m_bBottom = m_bLeft = FALSE;
    m_padH = DecimalValue(8);
    m_padV = DecimalValue(8);
    for (Line& line : m_lines) {
        // The member defaults come first; the shape name and the 100 percent magnification must
        // follow, as this assignment would wipe them out.
        line = Line();
        line.styleName = GetDefaultFrameShapeName();
        line.magnification = Percent(100);
    }
    for (Corner& corner : m_corners) {
        corner = Corner();
        corner.styleName = GetDefaultFrameShapeName();
        corner.magnification = Percent(100);
    }
}

// Decides whether GetSettingsString may write the short form, so a field left out here could be
// lost on saving. Style names are compared with case, unlike the lookup in FindFrameShape, so
// solid and Solid make two different styles.
BOOL CFrameStyle::IsEqual(const CFrameStyle& o) const
{
    if (!SameFlag(m_bTop, o.m_bTop) || !SameFlag(m_bRight, o.m_bRight) || !SameFlag(m_bBottom, o.m_bBottom) ||
        !SameFlag(m_bLeft, o.m_bLeft) || !SameValue(m_padH, o.m_padH) || !SameValue(m_padV, o.m_padV))
        return FALSE;
    for (int i = 0; i < kLines; ++i) {
        const Line& a = m_lines[i];
        const Line& b = o.m_lines[i];
        if (!SameValue(a.width, b.width) || a.tiling != b.tiling || a.colour != b.colour ||
            a.styleName != b.styleName || !SameFlag(a.stretch, b.stretch) ||
            !SameValue(a.magnification, b.magnification) || a.dpi != b.dpi || !SameValue(a.fade, b.fade) ||
            !SameFlag(a.transparent, b.transparent))
            return FALSE;
    }
    for (int i = 0; i < kCorners; ++i) {
        const Corner& a = m_corners[i];
        const Corner& b = o.m_corners[i];
        if (a.styleName != b.styleName || !SameValue(a.size, b.size) || a.colour != b.colour ||
            !SameValue(a.gapX, b.gapX) || !SameValue(a.gapY, b.gapY) || !SameValue(a.padX, b.padX) ||
            !SameValue(a.padY, b.padY) || !SameValue(a.magnification, b.magnification) || !SameValue(a.fade, b.fade) ||
            !SameFlag(a.transparent, b.transparent))
            return FALSE;
    }
    return TRUE;
}

void CFrameStyle::SetPlainFrame(const DecimalValue& width, const DecimalValue& pad, COLORREF colour)
{
    Reset();
    if (width.Compare(DecimalValue(8)) > 0) {
        m_bTop = m_bRight = m_bBottom = m_bLeft = TRUE;
        m_lines[0].width = width;
        m_lines[0].colour = colour;
        m_lines[0].styleName = GetDefaultFrameShapeName();
    }
    m_padH = pad;
    m_padV = pad;
}

CString CFrameStyle::GetSettingsString() const
{
    BuildStandardFrameStyles();
    // Most boxes have one of the first two standard styles: their short texts are made once.
    static const CString standardTexts[2] = {[] {
                                                 const std::string_view items[2] = {"d", "0"};
                                                 return EncodeStringViews(items, 2);
                                             }(),
                                             [] {
                                                 const std::string_view items[2] = {"d", "1"};
                                                 return EncodeStringViews(items, 2);
                                             }()};
    // Only the first two rows have a short text. Another standard style is written out in full, as
    // its row number is not understood by the reader.
    for (int row = 0; row < 2; ++row)
        if (IsEqual(GetStandardFrameStyle(row)))
            return standardTexts[row];
    CStringArray list;
    list.Add("d");
    list.Add("2");
    // The reader takes the elements in this exact order. The total is 2 + 4 sides + 2 pads + 9
    // lines of 9 + 4 corners of 10 = 129, the count it demands for this form.
    for (BOOL side : {m_bTop, m_bRight, m_bBottom, m_bLeft})
        list.Add(FlagText(side));
    list.Add(FormatMeasurement(m_padH));
    list.Add(FormatMeasurement(m_padV));
    for (const Line& line : m_lines) {
        list.Add(FormatMeasurement(line.width));
        list.Add(TilingModeLetter(line.tiling));
        list.Add(FormatColourHex(line.colour));
        list.Add(line.styleName);
        list.Add(FlagText(line.stretch));
        list.Add(line.magnification.FormatPercent());
        list.Add(IntToTextPadded(line.dpi, -1));
        list.Add(line.fade.FormatPercent());
        list.Add(FlagText(line.transparent));
    }
    for (const Corner& corner : m_corners) {
        list.Add(corner.styleName);
        list.Add(FormatMeasurement(corner.size));
        list.Add(FormatColourHex(corner.colour));
        list.Add(FormatMeasurement(corner.gapX));
        list.Add(FormatMeasurement(corner.gapY));
        list.Add(FormatMeasurement(corner.padX));
        list.Add(FormatMeasurement(corner.padY));
        list.Add(corner.magnification.FormatPercent());
        list.Add(corner.fade.FormatPercent());
        list.Add(FlagText(corner.transparent));
    }
    return EncodeStringList(list);
}

BOOL CFrameStyle::SetFromSettingsString(const char* text)
{
    // Comes before decoding, so a text that cannot be read leaves a reset style, or one read up to
    // the bad element; the caller learns of it through FALSE.
    Reset();
    CStringArray list;
    if (!DecodeStringList(text, list, 130) || list.GetSize() == 0)
        return FALSE;
    const CString& version = list[0];
    const INT_PTR count = list.GetSize();
    int first = 1;
    // The empty branches accept layouts a, b and c and go on with the first field at index 1. The
    // counts follow from the fields: a has 1 + 6 + 9 * 5 + 4 * 7 = 80, b adds three per line and
    // two per corner for 115, c adds one flag to each of these thirteen for 128.
    if (version == "a" && count == 80) {
    } else if (version == "b" && count == 115) {
    } else if (version == "c" && count == 128) {
    } else if (version == "d" && count >= 2) {
        BuildStandardFrameStyles();
        if (list[1] == "0") {
            *this = GetStandardFrameStyle(0);
            return TRUE;
        }
        if (list[1] == "1") {
            *this = GetStandardFrameStyle(1);
            return TRUE;
        }
        // Form 2 spells the style out. It has one element more than c, the form number itself, so
        // the fields start at index 2.
        if (list[1] != "2" || count != 129)
            return FALSE;
        first = 2;
    } else {
        return FALSE;
    }
    // The layouts build on one another: a lacks both groups, b has the first, c and d have both.
    // Fields that a text lacks keep their reset values, such as a magnification of 100 percent.
    const bool hasB = version != "a";         // magnification, DPI and fade
    const bool hasC = hasB && version != "b"; // transparent flags

    ElementReader r(list, first);
    r.Read(m_bTop, ReadFlag);
    r.Read(m_bRight, ReadFlag);
    r.Read(m_bBottom, ReadFlag);
    r.Read(m_bLeft, ReadFlag);
    r.Read(m_padH, ReadLength);
    r.Read(m_padV, ReadLength);
    for (Line& line : m_lines) {
        r.Read(line.width, ReadLength);
        r.Read(line.tiling, ReadTiling);
        r.Read(line.colour, ReadColour);
        r.ReadText(line.styleName);
        r.Read(line.stretch, ReadFlag);
        if (hasB) {
            r.Read(line.magnification, ReadPercent);
            r.Read(line.dpi, ReadInt);
            r.Read(line.fade, ReadPercent);
        }
        if (hasC)
            r.Read(line.transparent, ReadFlag);
    }
    for (Corner& corner : m_corners) {
        r.ReadText(corner.styleName);
        r.Read(corner.size, ReadLength);
        r.Read(corner.colour, ReadColour);
        r.Read(corner.gapX, ReadLength);
        r.Read(corner.gapY, ReadLength);
        r.Read(corner.padX, ReadLength);
        r.Read(corner.padY, ReadLength);
        if (hasB) {
            r.Read(corner.magnification, ReadPercent);
            r.Read(corner.fade, ReadPercent);
        }
        if (hasC)
            r.Read(corner.transparent, ReadFlag);
    }
    return r.Ok() ? TRUE : FALSE;
}

DecimalValue CFrameStyle::GetSideInset(int side) const
{
    BOOL framed = FALSE;
    const DecimalValue* pad = &m_padH;
    int cornerA = 0, cornerB = 0;
    bool acrossY = false; // the corners' pad Y counts on the top and bottom sides
    switch (side) {
    case 1:
        framed = m_bTop, pad = &m_padV, cornerA = 0, cornerB = 1, acrossY = true;
        break;
    case 2:
        framed = m_bBottom, pad = &m_padV, cornerA = 2, cornerB = 3, acrossY = true;
        break;
    case 3:
        framed = m_bRight, pad = &m_padH, cornerA = 1, cornerB = 3;
        break;
    default:
        framed = m_bLeft, pad = &m_padH, cornerA = 0, cornerB = 2;
        break;
    }
    // Lines and pad add up on a framed side, while a corner pad is a minimum: row 39 has lines of
    // 0.14 and a corner pad of 0.3, giving 0.3. The corners are asked on an unframed side too, so
    // a corner's pad can push in a side that has no line.
    double inches = 0;
    if (framed) {
        for (const Line& line : m_lines)
            inches += line.width.ToDouble();
        inches += pad->ToDouble();
    }
    for (int corner : {cornerA, cornerB}) {
        double cornerPad = acrossY ? m_corners[corner].padY.ToDouble() : m_corners[corner].padX.ToDouble();
        if (cornerPad > inches)
            inches = cornerPad;
    }
    return Inches(inches);
}

CRect CFrameStyle::GetInsets(int unitsX, int unitsY) const
{
    auto units = [](const DecimalValue& inches, int perInch) {
        const double value = inches.ToDouble() * perInch + 0.5;
        return value > (1 << 28) ? (1 << 28) : value < 0 ? 0 : static_cast<int>(value);
    };
    // CRect takes left, top, right, bottom, hence the sides 4, 1, 3, 2. The sum of a side is
    // rounded once: the single line style has 0.005 + 0.02 = 0.025 inches, 2.4 units at 96 per
    // inch, and gives 2.
    return CRect(units(GetSideInset(4), unitsX), units(GetSideInset(1), unitsY), units(GetSideInset(3), unitsX),
                 units(GetSideInset(2), unitsY));
}

const CStringArray& GetFrameShapeNames()
{
    static const CStringArray& names = []() -> const CStringArray& {
        static CStringArray list;
        // The position in this list is the shape number that drawing tests, 0 for a solid fill up
        // to 3 for the hollow ellipse, so new names belong at the end.
        for (const char* name : {"Solid", "Rectangle", "Ellipse", "Hollow Ellipse"})
            list.Add(name);
        return list;
    }();
    return names;
}

BOOL FindFrameShape(const char* name, int* index)
{
    const CStringArray& names = GetFrameShapeNames();
    // A null name is searched for as an empty one and is not found; index is left untouched then,
    // and may be null when the caller only wants a yes or no.
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name ? name : "") == 0) {
            if (index)
                *index = i;
            return TRUE;
        }
    return FALSE;
}

const char* GetDefaultFrameShapeName()
{
    return "Solid";
}

int CornerIndexFromPosition(int position)
{
    // Maps the drawing positions 6, 5, 8, 7 to corners 0, 1, 2, 3. Top left and every unknown
    // position share the default.
    switch (position) {
    case 5:
        return 1;
    case 8:
        return 2;
    case 7:
        return 3;
    default:
        return 0;
    }
}

void BuildStandardFrameStyles()
{
    StandardTable& t = Table();
    // The names are added after the rows, so a filled list means a finished table and later calls
    // return at once.
    if (t.names.GetSize() != 0)
        return;
    t.single.SetPlainFrame(Inches(0.005), Inches(0.02), kBlack);
    for (int row = 0; row < 60; ++row) {
        auto style = std::make_unique<CFrameStyle>();
        if (row == 0)
            *style = t.none;
        else if (row == 1)
            *style = t.single;
        else
            BuildRow(row, *style);
        t.rows[row] = std::move(style);
    }
    for (const char* name : kStandardNames)
        t.names.Add(name);
}

int GetStandardFrameStyleCount()
{
    BuildStandardFrameStyles();
    return int(Table().names.GetSize());
}

const CFrameStyle& GetStandardFrameStyle(int index)
{
    BuildStandardFrameStyles();
    // The index is not checked and must lie between 0 and 59. The reference points into the shared
    // table, so copy the style before changing it.
    return *Table().rows[index];
}

const CString& GetStandardFrameStyleName(int index)
{
    BuildStandardFrameStyles();
    return Table().names[index];
}

const CFrameStyle* FindStandardFrameStyle(const char* name)
{
    BuildStandardFrameStyles();
    StandardTable& t = Table();
    // Case is ignored, and a null name matches no row since no standard name is empty. The pointer
    // belongs to the table and must not be deleted.
    for (int i = 0; i < t.names.GetSize(); ++i)
        if (t.names[i].CompareNoCase(name ? name : "") == 0)
            return t.rows[i].get();
    return nullptr;
}
