// Pages of PDF files as pictures. A page is rendered to a bitmap by poppler's pdftoppm,
// started by argument vector (never through a shell) with a time limit after which it is
// killed, writing to a file name of its own in a folder only this user can write to.
// Rendered pages are kept in a disk cache of the user's own (the cache folder of the
// user's home), named by a hash of the PDF's path and the rendering size: a signature
// file records the PDF's identity and a checksum of the cached bitmap, and a cached file
// is used only when it is this user's, nobody else can write to it, and its checksum is
// the one this program wrote.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/drawing/gdi.h"

// Holds a rendered page until it is taken; deletes it otherwise.
class CPdfPageBitmap {
public:
    CPdfPageBitmap() = default;
    ~CPdfPageBitmap();
    CPdfPageBitmap(const CPdfPageBitmap&) = delete;
    CPdfPageBitmap& operator=(const CPdfPageBitmap&) = delete;
    void Set(HBITMAP bitmap);
    HBITMAP TakeBitmap();
    HBITMAP Get() const { return m_bitmap; }

private:
    HBITMAP m_bitmap = nullptr;
};

// The widest and tallest page a PDF page is rendered at, in pixels.
constexpr int kPdfPageMaxPixels = 16384;

// Renders a page; empty on success (the bitmap is in the holder), else the message (a size
// of no pixel or past kPdfPageMaxPixels either way is refused).
CString PdfPageToBitmap(CPdfPageBitmap& holder, const char* pdfName, int pixelWidth, int pixelHeight, int bits,
                        int colourWanted, int page, COLORREF recolour, double fade, int mask);

HBITMAP LoadFromPictureDiskCache(const char* pdfPath, int pixelWidth, int pixelHeight, int bits, int colourWanted,
                                 int page, COLORREF recolour, double fade, int mask);
void SaveToPictureDiskCache(HBITMAP bitmap, const char* pdfPath, int pixelWidth, int pixelHeight, int bits,
                            int colourWanted, int page, COLORREF recolour, double fade, int mask);
// The two cache file paths and the signature line (without the bitmap's checksum); FALSE
// when the PDF is missing, its size or time cannot be read, or there is no cache folder.
BOOL PictureDiskCacheKey(CString& signaturePath, CString& bitmapPath, CString& signature, const char* pdfPath,
                         int pixelWidth, int pixelHeight, int bits, int colourWanted, int page, COLORREF recolour,
                         double fade, int mask);
// The 0-based page of the n-th picture of a page list such as "1-3,7"; -1 for none.
int PageSpecToPageIndex(int n, const char* pageList);

// The folder of the disk cache; empty (the default) means the user's cache folder. For
// tests, and for a program that keeps its cache elsewhere.
void SetPictureDiskCacheFolder(const char* folder);
// How long a page may take to render, in milliseconds (300 seconds unless set).
void SetPdfRenderTimeout(int milliseconds);
// The renderer's program: "WinRastorelPath" when it names a program, else pdftoppm on the
// path; empty when there is none.
CString FindPdfRenderer();
