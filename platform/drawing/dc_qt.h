// Inside the drawing layer: the state behind a device context, and the seam through which
// the window layer opens contexts on its windows. Included only by platform .cpp files.
//
// Window contexts (CPaintDC, CClientDC, CWindowDC) are made by the window layer, which
// knows how its windows are painted. It installs its hooks once with VlSetWindowDcHooks:
//   open(dc, wnd, kind, ps): attach a painter to `dc` with VlAttachPainter (for
//       kind == VlWindowDcKind::Paint also fill `ps`: rcPaint, fErase) and return true;
//       return false when the window cannot be drawn on (the context then stays empty and
//       every drawing call on it does nothing and fails);
//   close(dc, wnd, kind, ps): called from the context's destructor after it has let go
//       of its painter (VlDetachPainter has already run), to end the paint.
// Without hooks window contexts stay empty.
#pragma once

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi_qt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

#include <memory>
#include <vector>

enum class VlWindowDcKind { Paint, Client, Window };
using VlWindowDcOpen = bool (*)(CDC& dc, CWnd* wnd, VlWindowDcKind kind, PAINTSTRUCT* ps);
using VlWindowDcClose = void (*)(CDC& dc, CWnd* wnd, VlWindowDcKind kind, PAINTSTRUCT* ps);
void VlSetWindowDcHooks(VlWindowDcOpen open, VlWindowDcClose close);

// Makes `dc` draw with `painter` on `device` (the painter is begun and stays owned by the
// caller, who must keep it alive until VlDetachPainter). `dpi` is the device resolution the
// context reports (96 for windows). The context gets a fresh handle if it has none.
void VlAttachPainter(CDC& dc, QPainter* painter, QPaintDevice* device, int dpi = 96);
void VlDetachPainter(CDC& dc);

struct VlDcState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    HPALETTE palette = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    UINT textAlign = 0;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int charExtra = 0;
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    SIZE windowExt{1, 1};
    POINT viewportOrg{0, 0};
    SIZE viewportExt{1, 1};
    POINT current{0, 0};
    POINT brushOrg{0, 0};
    bool hasClip = false;
    QRegion clip; // device units
};

struct VlDcImpl {
    enum class Target { None, Memory, Painter, Printer, Info };
    Target target = Target::None;
    VlDcState s;
    std::vector<VlDcState> saved;
    int dpiX = 96, dpiY = 96;

    // Painter target (windows).
    QPainter* painter = nullptr;
    QPaintDevice* device = nullptr;

    // Printer target.
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> printerPainter;
    QString printerName;
    // The file named when the context was made (empty: each PDF document picks its own).
    QString namedOutputFile;
    // The file of the document started last; a cancelled document removes this one only.
    QString outputFile;
    bool pdf = false;
    bool docOpen = false;
    bool pageOpen = false;
    int pagesStarted = 0;
    int physicalWidth = 0, physicalHeight = 0, offsetX = 0, offsetY = 0, printableWidth = 0, printableHeight = 0;
    // Asked at each page start and end whether the print goes on (SetAbortProc).
    BOOL (*abortProc)(HDC, int) = nullptr;

    // Path being built.
    bool pathOpen = false;
    bool pathDone = false;
    QPainterPath path;

    CDC* wrapper = nullptr; // the CDC that owns the handle (FromHandle answers it)

    // The Qt font made last for the selected logical font at the mapping's scale. Making one
    // resolves its face and sizes it anew, which cost a page of many small texts (a pedigree
    // table's cells) more than drawing them: it is made again only when either changes.
    mutable LOGFONT madeLog{};
    mutable double madeScale = 0;
    mutable QFont madeFont;
    mutable bool fontMade = false;
};

VlDcImpl* VlDcFromHandle(HDC dc);
// While a PDF document is open the heap keeps the PDF writer's page buffers (printing.cpp);
// every document that starts holds them once and releases them once when it ends.
void VlHoldPdfPageBuffers(bool hold);
// Gives `dc` a new context of the given kind (releasing one it owned).
VlDcImpl* VlCreateDcImpl(CDC& dc, VlDcImpl::Target target);
