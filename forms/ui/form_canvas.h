// The window that shows a document form laid out for one record, page below page, at a
// chosen zoom: the document form view's display and the form designer's drawing surface,
// and the small "Sample" of the form settings and Configure Form dialogs.
//
// The canvas lays the form out when it first paints after being given something new to
// show: the form (by name from the record type's forms or templates, or by its definition
// text) is prepared for the record, the configuration named in its page settings is opened
// on its printer (the shared device of the device cache), and the form is laid out in the
// device's pixels inside the print area. A configuration the database lacks, a device that
// cannot be set up or a form that cannot be laid out leave the canvas grey.
//
// On screen each page is a cell: the page with a gap all round (no gap in a sample), the
// cells stacked downwards. The zoom is one of twenty: sixteen fixed percentages of the
// paper's real size, and Page Width, Page Height, Whole Page and All Pages, which fit the
// window (taking the scroll bars they bring into account). Painting draws only the pages,
// and on them only the boxes, that meet the area to repaint.
//
// In design mode the canvas also draws rulers in the gaps and marks the selected box with
// a rectangle tracker; it never edits boxes itself. It finds the box under the mouse,
// walks the selection with Tab, and reports every mouse and keyboard event to its parent
// as the notification WM_FORMCANVAS_NOTIFY with a CFormCanvasNotification; the parent
// decides what happens. CheckLayout lists the boxes that stick out of the layout area,
// cross a page boundary or overlap.
#pragma once

#include <memory>

#include "controls/item_boxes.h"
#include "forms/model/document_form.h"
#include "forms/printing/printer_paper_config.h"
#include "forms/ui/form_preview_wnd.h"

class CDatabaseDoc;
class CFormBox;
class CFormCanvas;
class CRecordRegister;

// The record number that stands for no record.
constexpr DWORD kFormCanvasNoRecord = kFormPreviewNoRecord;

// Display modes: 0 display of a record, 1 design, 2 sample (no record needed).
enum FormCanvasMode { kFormCanvasDisplay = 0, kFormCanvasDesign = 1, kFormCanvasSample = 2 };

// The zoom settings: 0..15 fixed factors, then the four that fit the window; 20 is none.
constexpr int kZoomCount = 20;
constexpr int kZoomFixedCount = 16;
constexpr int kZoomPageWidth = 16, kZoomPageHeight = 17, kZoomWholePage = 18, kZoomAllPages = 19, kZoomNone = 20;
// The labels of the zoom box, in zoom order, split at the commas.
extern const char kZoomLabels[];
// The factor of a fixed zoom (0..15) on the ratio of screen to printer resolution; 0 for
// the others.
double ZoomFactor(int index);

// The notification the canvas sends its parent (WPARAM 0, LPARAM the record below).
constexpr UINT WM_FORMCANVAS_NOTIFY = WM_USER + 17;

enum FormCanvasEvent {
    kCanvasLButtonDown = 1,
    kCanvasLButtonUp = 2,
    kCanvasRButtonDown = 3,
    kCanvasRButtonUp = 4,
    kCanvasDoubleClick = 5, // or Enter
    kCanvasContextMenu = 6,
    kCanvasLinkQuery = 7,
    kCanvasDelete = 8,
};

// The cursor a box asks for over a link, and the cursor shown when the link leads
// somewhere.
constexpr UINT kCanvasLinkCursorRequest = 1209;
constexpr UINT kCanvasLinkCursor = 1202;

struct CFormCanvasNotification {
    int code = 0;
    CString boxName;
    CFormBox* box = nullptr;
    UINT keyFlags = 0;
    // Client coordinates of the canvas; for code 6 screen coordinates, or -1, -1 from the
    // keyboard.
    int x = 0;
    int y = 0;
    CString linkText;
    CString itemText;
    CFormCanvas* canvas = nullptr;
    CPoint scroll{0, 0};
};

class CZoomComboBox : public CItemComboBox {
    DECLARE_DYNAMIC(CZoomComboBox)
public:
    // The zoom of the selected item; Page Width when nothing (or nothing valid) is chosen.
    int GetZoomIndex() const;
    // Selects the item of that zoom; kZoomNone leaves the box as it is.
    void SelectZoomIndex(int index);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int m_nSuppress = 0;
    CFormCanvas* m_pCanvas = nullptr;
};

// The printer's side of a layout, in device pixels.
struct CanvasDeviceMetrics {
    int resolutionX = 0, resolutionY = 0;
    int layoutWidth = 0, layoutHeight = 0;
    CRect margins; // left, top, right, bottom
};

// The screen's side: the scale of each axis and every quantity in screen pixels.
struct CanvasScreenMetrics {
    BOOL valid = FALSE;
    double scaleX = 0, scaleY = 0;
    int layoutWidth = 0, layoutHeight = 0;
    CRect margins;
    int pageWidth = 0, pageHeight = 0;
    int gapX = 0, gapY = 0;
    int cellWidth = 0, cellHeight = 0;
    BOOL horizontalBar = FALSE, verticalBar = FALSE;
};

// Works out the screen metrics of a laid-out form for a zoom: screenDpi the screen's
// pixels per inch, client the client size without scroll bars, bars the vertical bar's
// width (cx) and the horizontal bar's height (cy). Invalid when the window is too small
// for the gaps and bars, or the device metrics are empty.
CanvasScreenMetrics ComputeCanvasMetrics(const CanvasDeviceMetrics& device, int pageCount, int zoom, CSize screenDpi,
                                         CSize client, CSize bars, BOOL sample);

// The places of page p on the scrolled content.
struct CanvasPageRects {
    CRect cell, page, layout, source;
    CPoint offset;
};

class CFormCanvas : public CFormPreviewWnd {
    DECLARE_DYNAMIC(CFormCanvas)
public:
    // collection: form names are looked up among the record type's forms (on) or its
    // templates (off).
    explicit CFormCanvas(BOOL collection);
    ~CFormCanvas() override;
    CFormCanvas(const CFormCanvas&) = delete;
    CFormCanvas& operator=(const CFormCanvas&) = delete;

    // --- What to show
    void SetMode(int mode, BOOL redraw);
    int GetMode() const { return m_nMode; }
    // The database whose printer/paper configurations the form names, and the record shown
    // (kFormCanvasNoRecord for none) with its register. A register brings its own database.
    void Bind(CDatabaseDoc* doc, DWORD record, CRecordRegister* reg = nullptr);
    BOOL Create(const char* windowText, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Shows the form the text defines, laid out at the next paint.
    void ShowDefinitionText(const char* text, BOOL redraw) { SetFormDefinition(text, redraw); }
    const CString& GetDefinitionText() const { return m_strFormDefinition; }

    // --- The zoom box and the description line, controls of the owner
    BOOL FillZoomCombo(CWnd* parent, int id, int index);
    CZoomComboBox& GetZoomCombo() { return m_zoomCombo; }
    void OnZoomChanged();
    int GetZoomIndex() const { return m_nZoom; }
    void SetZoomIndex(int index);
    // The control becomes the description line: after each layout it names the printer,
    // the paper and the media (or "* " and why the printer could not be set up), after the
    // configuration's name (configPrefix) and "Printer: " (printerPrefix) when asked.
    BOOL AttachDescription(CWnd* parent, int id, int configPrefix, int printerPrefix);
    const CString& GetDescription() const { return m_strDescription; }

    // --- Layout and scale
    void InvalidateLayout() override;
    // FALSE when nothing could be laid out (see the header comment).
    BOOL LayOutForDisplay();
    // A page to lay out again while the document holds its repaints is not: the canvas keeps
    // showing what it showed.
    BOOL KeepsWhatItShows() const;
    BOOL HasLayout() const { return m_bLaidOut; }
    // Works out the scale for the zoom and the window's size and sets the scroll sizes.
    void ComputeZoom();
    BOOL IsViewValid() const { return m_screen.valid; }
    const CanvasScreenMetrics& GetScreenMetrics() const { return m_screen; }
    const CanvasDeviceMetrics& GetDeviceMetrics() const { return m_device; }
    int GetPageCount() const;
    CanvasPageRects GetPageRects(int page) const;
    CRect LayoutToScreen(const CRect& rect) const;
    double ScreenPixelsPerInchX() const;
    double ScreenPixelsPerInchY() const;
    int RealizePalettes(BOOL force);
    const CDocumentForm& GetForm() const { return m_form; }
    CDocumentForm& GetForm() { return m_form; }

    // The first page in client coordinates (empty without a valid view), and a box's
    // layout rectangle on its first page in client coordinates.
    CRect GetPageRect() const;
    CRect GetBoxScreenRect(int index) const;

    // --- Selection and input
    // x, y in content coordinates (client point plus scroll position).
    CFormBox* HitTest(int x, int y, UINT keyFlags, CString& linkText, CString& itemText, UINT* cursorId);
    LRESULT Notify(CFormBox* box, int code, int x, int y, UINT keyFlags, const char* linkText, const char* itemText);
    // TRUE when the selection changed.
    BOOL SelectBox(const char* name);
    void ClearSelection() { SelectBox(nullptr); }
    const CString& GetSelectedName() const { return m_strSelected; }
    BOOL IsBoxVisible(CFormBox* box) const;
    CPoint GetBoxCentre(CFormBox* box) const;
    void InvalidateBox(CFormBox* box);
    // The problems of the layout, one line per kind, empty when there are none.
    CString CheckLayout();

    // While the document holds its repaints (its records are changing, a question may be up
    // over the window) a page that must be laid out again is not: the canvas paints nothing
    // and keeps showing the page it showed, and lays it out when the holding ends.
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    UINT GetCursorId(int x, int y, UINT flags) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Draws the pages that meet the update rectangle (client coordinates).
    void PaintPages(CDC* dc, const CRect& update);

private:
    void SetDescription(const CString& text);
    // Sends the key's notification for the selected box; FALSE without a selection.
    BOOL KeyAction(int code);
    void DrawRulers(CDC* dc, const CanvasPageRects& rects, const CPoint& scroll);
    void DrawCropMarks(CDC* dc, const CRect& page, const CRect& layout);
    void DrawWatermark(CDC* dc, int page, const CanvasPageRects& rects, const CPoint& scroll, const CRect& update);
    void DrawSelection(CDC* dc, const CRect& boxRect);
    // Every part of the box on a page, in client coordinates.
    template <typename Fn> void ForEachBoxPart(const CFormBox* box, Fn fn) const;

    BOOL m_bCollection;
    int m_nMode = kFormCanvasDisplay;
    int m_nZoom = kZoomPageWidth;
    CDatabaseDoc* m_pDoc = nullptr;
    CDocumentForm m_form;
    CPrinterPaperConfig m_config;
    BOOL m_bLaidOut = FALSE;
    CanvasDeviceMetrics m_device;
    int m_nDevicePageWidth = 0, m_nDevicePageHeight = 0;
    int m_nColourDepth = 0;
    DWORD m_dwDeviceFlags = 0;
    CSize m_screenDpi{96, 96};
    CanvasScreenMetrics m_screen;
    CZoomComboBox m_zoomCombo;
    CWnd* m_pDescription = nullptr;
    int m_nConfigPrefix = 0;
    int m_nPrinterPrefix = 0;
    CString m_strDescription;
    CString m_strSelected;
};

// The layout check of a laid-out form whose layout area is W by H device pixels: one line
// for the boxes over the left margin, the right margin, across a page end without page
// spanning, and overlapping each other, in that order, each naming the boxes in box order
// ("- 1 box overlaps the right page margin (Details)"); empty when nothing is wrong.
CString DescribeLayoutProblems(const CDocumentForm& form, int W, int H);

// The Sample of a dialog or page: a canvas in sample mode showing all pages, with no
// record, made over the frame control (shrunk by the dialog margins) under the given id.
// Null when the window has no such frame or the canvas cannot be made.
std::unique_ptr<CFormCanvas> CreateSampleCanvas(CWnd* window, int frameId, int canvasId, BOOL collection,
                                                CDatabaseDoc* doc);
// The definition text of a form printed on the named printer/paper configuration (none when
// empty). A definition that does not read keeps what was read before the damage.
CString SampleDefinitionOnConfig(const char* definition, const char* configName);
