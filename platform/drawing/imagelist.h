// Image lists: many small pictures of one size kept together, each with a mask that
// says which of its pixels are transparent, drawn by index onto any device context.
// Also the small icon objects that image lists hand out and take in.
//
// An image list keeps its pictures in two stores, side by side in rows of four: the
// colours and a black-and-white mask (white = transparent). Pixels that the mask makes
// transparent are kept black in the colours, so a picture is drawn by AND-ing the mask
// onto the target and OR-ing the colours on top; that works on every kind of context
// (windows, memory bitmaps, printer pages).
#pragma once

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

// Creation flags: colour depth (kept for the caller; pictures are held in full colour)
// and whether the list has masks.
constexpr UINT ILC_MASK = 0x0001, ILC_COLOR = 0x0000, ILC_COLORDDB = 0x00FE, ILC_COLOR4 = 0x0004,
               ILC_COLOR8 = 0x0008, ILC_COLOR16 = 0x0010, ILC_COLOR24 = 0x0018, ILC_COLOR32 = 0x0020;

// Drawing styles.
constexpr UINT ILD_NORMAL = 0x0000, ILD_TRANSPARENT = 0x0001, ILD_BLEND25 = 0x0002, ILD_FOCUS = ILD_BLEND25,
               ILD_BLEND50 = 0x0004, ILD_SELECTED = ILD_BLEND50, ILD_BLEND = ILD_BLEND50, ILD_MASK = 0x0010,
               ILD_IMAGE = 0x0020;

// Background and blending colours: CLR_NONE (none) or CLR_DEFAULT (the list's own / the
// highlight colour), from platform/base/types.h.

struct IMAGEINFO {
    HBITMAP hbmImage; // the list's colours as they are at the call (owned by the list)
    HBITMAP hbmMask;  // the same of its mask, null without ILC_MASK
    int Unused1;
    int Unused2;
    RECT rcImage; // where the picture lies in both bitmaps
};

struct IMAGELISTDRAWPARAMS {
    DWORD cbSize;
    HIMAGELIST himl;
    int i;
    HDC hdcDst;
    int x;
    int y;
    int cx; // 0: the whole picture
    int cy;
    int xBitmap; // offset into the picture
    int yBitmap;
    COLORREF rgbBk; // CLR_DEFAULT: the list's background colour; CLR_NONE: transparent
    COLORREF rgbFg; // blend colour; CLR_DEFAULT / CLR_NONE: the highlight colour
    UINT fStyle;
    DWORD dwRop;
};

// ---- Icons ---------------------------------------------------------------------------------

// An icon is a colour picture and a mask of the same size (white = transparent). The
// icon object keeps copies; the bitmaps stay the caller's.
struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};

constexpr UINT DI_MASK = 0x0001, DI_IMAGE = 0x0002, DI_NORMAL = 0x0003, DI_DEFAULTSIZE = 0x0008;

HICON CreateIconIndirect(const ICONINFO* info);
// Fills `info` with new bitmaps the caller deletes.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);
HICON CopyIcon(HICON icon);
// Draws the icon at (x, y), stretched to (cx, cy) unless they are 0; with a background
// brush the icon is first composed on that colour and then copied as a whole.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH background, UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// Width and height of an icon; (0, 0) for an unknown handle.
SIZE VlGetIconSize(HICON icon);

// ---- Handle functions ------------------------------------------------------------------------

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Every full picture width of the bitmap becomes one picture; the result is the index of
// the first, -1 on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
// index -1 appends.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// index -1 removes every picture.
BOOL ImageList_Remove(HIMAGELIST list, int index);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int cx, int cy, COLORREF bk, COLORREF fg,
                      UINT style);
BOOL ImageList_DrawIndirect(const IMAGELISTDRAWPARAMS* params);
BOOL ImageList_Copy(HIMAGELIST dest, int destIndex, HIMAGELIST src, int srcIndex, UINT flags);

// ---- The object ------------------------------------------------------------------------------

class CImageList : public CObject {
    DECLARE_DYNCREATE(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // From a bitmap resource: pictures cx wide and as high as the bitmap; maskColor
    // CLR_NONE gives no mask.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF maskColor);
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    static CImageList* FromHandle(HIMAGELIST list);

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL SetImageCount(UINT count) { return ImageList_SetImageCount(m_hImageList, count); }
    int Add(CBitmap* image, CBitmap* mask);
    int Add(CBitmap* image, COLORREF maskColor);
    int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
    BOOL Replace(int index, CBitmap* image, CBitmap* mask);
    int Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
    BOOL GetImageInfo(int index, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, index, info); }
    HICON ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }
    BOOL Draw(CDC* dc, int index, POINT pt, UINT style);
    BOOL DrawEx(CDC* dc, int index, POINT pt, SIZE size, COLORREF bk, COLORREF fg, UINT style);
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* params);
    BOOL DrawIndirect(CDC* dc, int index, POINT pt, SIZE size, POINT origin, UINT style = ILD_NORMAL,
                      DWORD rop = SRCCOPY, COLORREF bk = CLR_DEFAULT, COLORREF fg = CLR_DEFAULT);
    BOOL Copy(int destIndex, CImageList* src, int srcIndex, UINT flags = 0);
};
