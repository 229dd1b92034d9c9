// The window that shows a document form: the form a definition text describes, laid out on
// the paper of its printer/paper configuration, its first page scaled to fit the window,
// white paper with a shadow on the button-face colour. The form properties' Sample and the
// Configure Form dialog's Sample are canvases; the form designer builds its display on one.
//
// The canvas lays the form out when it first paints after being given something new to
// show: the configuration named in the form's page settings is opened on its printer (the
// shared device of the device cache), the form is laid out in the device's units inside the
// print area, and the boxes are drawn scaled from there. A configuration the database lacks,
// a device that cannot be set up or a form that cannot be laid out leave the canvas grey.
#pragma once

#include <memory>

#include "forms/model/document_form.h"
#include "forms/printing/printer_paper_config.h"
#include "ui/windows/my_wnd.h"

class CDatabaseDoc;
class CRecordRegister;

// The record number that stands for no record.
constexpr DWORD kFormCanvasNoRecord = 0x100000;

// Display modes: 0 display of a record, 1 design, 2 sample (no record needed; boxes as
// placeholders with their names).
enum FormCanvasMode { kFormCanvasDisplay = 0, kFormCanvasDesign = 1, kFormCanvasSample = 2 };

class FormCanvas : public CMyWnd {
public:
    // collection: form names are looked up among the record type's forms (on) or its
    // templates (off).
    explicit FormCanvas(BOOL collection);
    ~FormCanvas() override;
    FormCanvas(const FormCanvas&) = delete;
    FormCanvas& operator=(const FormCanvas&) = delete;

    void SetDisplayMode(int mode, BOOL redraw);
    int GetDisplayMode() const { return m_nMode; }
    // The database whose printer/paper configurations the form names, and the record shown
    // (kFormCanvasNoRecord for none); the register of the record, when there is one.
    void Bind(CDatabaseDoc* doc, DWORD record, CRecordRegister* reg = nullptr);
    BOOL Create(const char* windowText, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Shows the form the text defines, laid out at the next paint.
    void ShowDefinitionText(const char* text, BOOL redraw);
    const CString& GetDefinitionText() const { return m_strDefinition; }
    // The control of the dialog becomes the canvas's description line: after each layout
    // it names the printer, the paper and the media (or "* " and why the printer could not
    // be set up). The two numbers are kept for the designer's prefixes (configuration
    // name, "Printer: ").
    BOOL TakeOverControl(CWnd* dialog, int controlId, int configPrefix, int printerPrefix);

    // Forgets the layout; the next paint lays the form out again.
    void InvalidateLayout();
    // FALSE when nothing could be laid out (see the header comment).
    BOOL LayOutForDisplay();
    BOOL HasLayout() const { return m_bLaidOut; }
    // The first page in client coordinates where the last paint put it (empty before).
    const CRect& GetPageRect() const { return m_rectPage; }
    // A box's layout rectangle on the screen page of the last paint.
    CRect GetBoxScreenRect(int index) const;
    const CString& GetDescription() const { return m_strDescription; }
    const CDocumentForm& GetForm() const { return m_form; }

    void OnPaint() override;

    // Kept for the designer: 19 for the samples.
    int m_nViewFlags = 0;

private:
    void SetDescription(const CString& text);
    // Works out the page on the client area: the scale and the page's place.
    BOOL ComputeFit(const CRect& client);
    CRect LayoutToScreen(const CRect& rect) const;

    BOOL m_bCollection;
    int m_nMode = kFormCanvasDisplay;
    CDatabaseDoc* m_pDoc = nullptr;
    CRecordRegister* m_pRegister = nullptr;
    DWORD m_nRecord = kFormCanvasNoRecord;
    CString m_strDefinition;
    CDocumentForm m_form;
    CPrinterPaperConfig m_config;
    BOOL m_bLaidOut = FALSE;
    CWnd* m_pDescription = nullptr;
    int m_nConfigPrefix = 0;
    int m_nPrinterPrefix = 0;
    CString m_strDescription;

    // In device units: the layout area (inside the print margins), the page and the
    // margins between them; the device's output flags.
    int m_nLayoutWidth = 0, m_nLayoutHeight = 0;
    int m_nPageWidth = 0, m_nPageHeight = 0;
    CRect m_margins;
    DWORD m_dwDeviceFlags = 0;

    // On the screen, from the last paint.
    CRect m_rectPage;
    CRect m_rectLayout;
};

// The Sample of a dialog or page: a canvas in sample mode, with no record, made over the
// frame control (shrunk by the dialog margins) under the given id. Null when the window has
// no such frame or the canvas cannot be made.
std::unique_ptr<FormCanvas> CreateSampleCanvas(CWnd* window, int frameId, int canvasId, BOOL collection,
                                               CDatabaseDoc* doc);
// The definition text of a form printed on the named printer/paper configuration (none when
// empty). A definition that does not read keeps what was read before the damage.
CString SampleDefinitionOnConfig(const char* definition, const char* configName);
