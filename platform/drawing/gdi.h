// Drawing objects: pens, brushes, fonts, bitmaps, regions and palettes, each a handle
// owned by a CGdiObject wrapper. Handles stay valid until deleted; deleting an object that
// a device context still holds is deferred until the context lets go of it, so a context
// never draws with a freed object.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"

// Declares the structs, constants and wrapper classes through which drawing code describes,
// creates and queries graphics objects. Every wrapper keeps its handle in the one field it
// inherits from CGdiObject, and the typed conversion operators cast that same field. A
// default-constructed wrapper is therefore empty and becomes usable through a Create method,
// CreateStockObject or Attach. The functions near the end do similar work on bare handles, without
// a wrapper. CDC is only named because it is used solely by pointer here.
class CDC;

// ---- Logical descriptions -------------------------------------------------------------

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    // A 12 point font at 96 dpi has an em height of 12 * 96 / 72 = 16 pixels and is stored as -16.
    LONG lfHeight; // < 0: character (em) height in pixels; > 0: cell height; 0: default
    LONG lfWidth;
    LONG lfEscapement; // tenths of a degree, counter-clockwise
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    // Pitch sits in the low bits and family in the high four, so the two are combined with OR:
    // FIXED_PITCH | FF_MODERN is 0x31.
    BYTE lfPitchAndFamily;
    // Room for 31 characters and the terminating null.
    char lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;
typedef LOGFONT LOGFONTA;

struct LOGPEN {
    UINT lopnStyle;
    // By Win32 convention x carries the pen width and y is ignored.
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    // Pointer-sized because its meaning follows lbStyle: an HS_ index for BS_HATCHED, a bitmap
    // handle for BS_PATTERN, and nothing for BS_SOLID.
    ULONG_PTR lbHatch;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // Bytes per row after padding to 16 bits, ((width * bits + 15) / 16) * 2. A monochrome row of
    // 10 pixels takes 2 bytes; 3 pixels at 24 bits need 9 bytes and take 10.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    // First element of an array that runs on past the struct, so the caller allocates the extra
    // room. For 256 entries that is 8 + 255 * 4 = 1028 bytes.
    PALETTEENTRY palPalEntry[1];
};

// Font weights.
constexpr int FW_DONTCARE = 0, FW_THIN = 100, FW_EXTRALIGHT = 200, FW_LIGHT = 300, FW_NORMAL = 400,
              FW_MEDIUM = 500, FW_SEMIBOLD = 600, FW_BOLD = 700, FW_EXTRABOLD = 800, FW_HEAVY = 900;
constexpr int FW_REGULAR = FW_NORMAL, FW_DEMIBOLD = FW_SEMIBOLD, FW_ULTRABOLD = FW_EXTRABOLD, FW_BLACK = FW_HEAVY;

// Character sets, precisions, qualities, pitches and families.
constexpr BYTE ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0, OUT_STRING_PRECIS = 1, OUT_CHARACTER_PRECIS = 2, OUT_STROKE_PRECIS = 3,
               OUT_TT_PRECIS = 4, OUT_DEVICE_PRECIS = 5, OUT_RASTER_PRECIS = 6, OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0, CLIP_CHARACTER_PRECIS = 1, CLIP_STROKE_PRECIS = 2;
constexpr BYTE DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2, NONANTIALIASED_QUALITY = 3,
               ANTIALIASED_QUALITY = 4, CLEARTYPE_QUALITY = 5;
constexpr BYTE DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40,
               FF_DECORATIVE = 0x50;

// Pen styles.
constexpr UINT PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
               PS_INSIDEFRAME = 6;
// A pen style packs the line style, end cap, join and pen type into separate digits. PS_GEOMETRIC
// | PS_JOIN_MITER | PS_ENDCAP_FLAT | PS_DASH is 0x12201, and this mask leaves 1, PS_DASH. Apply
// the mask before comparing, because solid, round and cosmetic are all zero and cannot be tested
// as bits.
constexpr UINT PS_STYLE_MASK = 0x0000000F;
constexpr UINT PS_ENDCAP_ROUND = 0x000, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200, PS_ENDCAP_MASK = 0xF00;
constexpr UINT PS_JOIN_ROUND = 0x0000, PS_JOIN_BEVEL = 0x1000, PS_JOIN_MITER = 0x2000, PS_JOIN_MASK = 0xF000;
constexpr UINT PS_COSMETIC = 0x00000, PS_GEOMETRIC = 0x10000;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = BS_NULL, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5;
constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
              HS_DIAGCROSS = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
              HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, OEM_FIXED_FONT = 10,
              ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13, DEVICE_DEFAULT_FONT = 14,
              DEFAULT_PALETTE = 15, SYSTEM_FIXED_FONT = 16, DEFAULT_GUI_FONT = 17, DC_BRUSH = 18, DC_PEN = 19;

// Object types (GetObjectType).
constexpr DWORD OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_PAL = 5, OBJ_FONT = 6, OBJ_BITMAP = 7, OBJ_REGION = 8,
                OBJ_MEMDC = 10;

// Region results and combinations.
constexpr int ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3, RGN_ERROR = ERROR;
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;

// The top byte 0x02 marks the colour as one to match against the palette; a plain RGB value has
// zero there.
constexpr inline COLORREF PALETTERGB(unsigned r, unsigned g, unsigned b) { return 0x02000000u | RGB(r, g, b); }
// The top byte 0x01 marks a palette index. Masking to 16 bits keeps a large index out of that
// byte: 0x10005 becomes 0x01000005.
constexpr inline COLORREF PALETTEINDEX(unsigned i) { return 0x01000000u | (i & 0xFFFF); }
// Cannot be mistaken for a colour, since the forms above have 0x00, 0x01 or 0x02 in the top byte.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// ---- Objects ----------------------------------------------------------------------------

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    // Two wrappers holding one handle would both count as its owner, so copying is ruled out here
    // and thereby in the derived classes. Declaring this also suppresses the implicit move; pass a
    // handle on with Detach and Attach.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Null means the wrapper is empty.
    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    // Reads the member, so it needs a real object to be called on; an empty wrapper gives null.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    BOOL Attach(HGDIOBJ handle);
    // Hands the handle to the caller, who then has to delete it.
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    // The size is in bytes, and the buffer must be the struct that fits the object, such as
    // LOGFONT for a font or BITMAP for a bitmap.
    int GetObject(int size, void* buffer) const;
    UINT GetObjectType() const;
    // Changes nothing; the result only tells whether a handle is held.
    BOOL UnrealizeObject() { return m_hObject != nullptr; }

    // A wrapper for a handle that the caller does not own; it lives as long as the process.
    static CGdiObject* FromHandle(HGDIOBJ handle);
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);
    BOOL CreatePen(int style, int width, COLORREF color);
    // Takes colour and hatch from a brush description. A literal 0 as third argument fits this
    // overload and the one above equally well and does not compile, so pass black as RGB(0, 0, 0).
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* pen);
    int GetLogPen(LOGPEN* pen) const;
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    // Hides the untyped base version, so the result needs no downcast; the other wrappers do the
    // same.
    static CPen* FromHandle(HPEN handle);
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // Explicit, so that a bare colour number never turns into a brush unnoticed.
    explicit CBrush(COLORREF color);
    // Hatch first, colour second. Both are integers, so swapped arguments still compile.
    CBrush(int hatchIndex, COLORREF color);
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int index, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    BOOL CreatePatternBrush(class CBitmap* bitmap);
    BOOL CreateSysColorBrush(int index);
    int GetLogBrush(LOGBRUSH* brush) const;
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH handle);
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    BOOL CreateFontIndirect(const LOGFONT* font);
    // The arguments follow the field order of LOGFONT. Eight bytes stand in a row, so the compiler
    // will not catch two that are swapped.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCSTR faceName);
    // pointSize in tenths of a point, converted with the context's vertical resolution
    // (96 dpi without one).
    BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc = nullptr);
    // Here lfHeight is in tenths of a point, not pixels: 90 means 9 points, which is 12 pixels at
    // 96 dpi.
    BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT handle);
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    // planes must be 1; bitsPerPixel 1 gives a monochrome bitmap, anything else a colour one.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateBitmapIndirect(const BITMAP* bitmap);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // Makes an ordinary compatible bitmap, which has to be deleted like any other.
    BOOL CreateDiscardableBitmap(CDC* dc, int width, int height) { return CreateCompatibleBitmap(dc, width, height); }
    int GetBitmap(BITMAP* bitmap) const;
    // Rows of bmWidthBytes (padded to 16 bits), top row first, in the bitmap's own format.
    DWORD SetBitmapBits(DWORD count, const void* bits);
    // Size the buffer from GetBitmap as bmWidthBytes * bmHeight; a monochrome bitmap of 10 by 4
    // needs 2 * 4 = 8 bytes.
    DWORD GetBitmapBits(DWORD count, void* bits) const;
    CSize SetBitmapDimension(int width, int height);
    CSize GetBitmapDimension() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP handle);
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    // The right and bottom edges are outside: a region from (0, 0) to (10, 10) contains (9, 9) but
    // not (10, 10).
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT rect);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // Returns nothing, so a caller cannot learn of a failure here.
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT rect);
    // This object receives the result and must already hold a region. RGN_DIFF gives a minus b, so
    // the operand order matters, and RGN_COPY uses only a. An empty result is NULLREGION, 1, which
    // is a success; only RGN_ERROR is 0.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);
    BOOL EqualRgn(const CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    int GetRgnBox(LPRECT rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(LPCRECT rect) const;
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN handle);
};

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    BOOL CreatePalette(const LOGPALETTE* palette);
    BOOL CreateHalftonePalette(CDC* dc);
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
    UINT GetNearestPaletteIndex(COLORREF color) const;
    BOOL ResizePalette(UINT count);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    static CPalette* FromHandle(HPALETTE handle);
};

// ---- Handle functions ----------------------------------------------------------------------

HGDIOBJ GetStockObject(int index);
// Inside the wrapper classes the method of the same name hides this function, so it must be called
// there as ::DeleteObject.
BOOL DeleteObject(HGDIOBJ handle);
int GetObject(HGDIOBJ handle, int size, void* buffer);
DWORD GetObjectType(HGDIOBJ handle);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int index, COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* font);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);

// The colour of a system colour index, taken from the GUI engine's palette; the system
// colour indexes are the usual 0 to 30. A hook lets the window layer supply its own table.
constexpr int COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
              COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8,
              COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12,
              COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16,
              COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20,
              COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24,
              COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28,
              COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30;
// These share values with the names above, so a switch cannot list both, for example COLOR_3DFACE
// and COLOR_BTNFACE, which are both 15.
constexpr int COLOR_3DFACE = COLOR_BTNFACE, COLOR_3DSHADOW = COLOR_BTNSHADOW, COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT,
              COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT, COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT, COLOR_DESKTOP = 1;
// Used by the drawing code when no window layer has installed its own table.
COLORREF VlDefaultSysColor(int index);
