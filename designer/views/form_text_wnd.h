// The windows of the text and HTML form views: the text a form gives for the current record
// as a white page of lines in the form's text style ("Text Form" or "HTML Form"), scrolled
// by the user. The text is built when the window paints after something it depends on
// changed: another record or register, another form, a change to the database, or a refresh
// asked for. A new size, scrolling and painting reuse the lines already built.
//
// Mouse events are passed on to the parent view (a right click there opens the view's menu)
// as a message whose LPARAM points to a CFormTextWndEvent.
#pragma once

#include "forms/types/html/html_form.h"
#include "forms/types/text/text_form.h"
#include "forms/ui/form_preview_wnd.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

#include <vector>

// The events the windows report, by code.
enum FormTextWndEventCode : int {
    kFormTextLButtonDown = 1,
    kFormTextLButtonUp = 2,
    kFormTextRButtonDown = 3,
    kFormTextRButtonUp = 4,
    kFormTextDoubleClick = 5,
    kFormTextContextMenu = 6,
};
// The message the text form window sends its parent, and the HTML form window's.
constexpr UINT WM_TEXTFORMWND_EVENT = WM_USER + 18;
constexpr UINT WM_HTMLFORMWND_EVENT = WM_USER + 19;

struct CFormTextWndEvent {
    int code = 0;
    UINT keyFlags = 0;
    // Client coordinates of the window; the context menu's point is in screen coordinates,
    // negative when it came from the keyboard.
    int x = 0;
    int y = 0;
};

// Copy To Clipboard, which Ctrl+C and Ctrl+Insert in the window send to the parent view.
constexpr UINT kFormCopyCommand = 33153;

// The margin around the text on every side, in pixels.
constexpr int kFormTextMargin = 10;

class CFormTextWnd : public CFormPreviewWnd {
    DECLARE_DYNAMIC(CFormTextWnd)
public:
    ~CFormTextWnd() override;

    // True while the lines are those of the current record and form.
    BOOL IsBuilt() const { return m_bBuilt; }
    const CStringArray& GetLines() const { return m_lines; }
    const CString& GetTitle() const { return m_strTitle; }
    // How many times the text was built: a test and the benchmark watch it.
    int GetBuildCount() const { return m_nBuildCount; }
    CSize GetTextSize() const { return CSize(m_nTextWidth, m_nTextHeight); }
    COLORREF GetTextColour() const { return m_textColour; }
    const CString& GetStyleName() const { return m_strStyleName; }

    // Builds the lines for the current record and form, when they can be: the register and a
    // record in use, redrawing not deferred, a definition that reads. FALSE leaves the
    // window empty.
    BOOL BuildText();
    // The definition to build from: the form named, from the record type's forms of the
    // window's kind or its built-in ones, else the text given; empty when there is none.
    CString GetDefinitionText() const;

    void InvalidateLayout() override;
    // While the document holds its repaints (its records are changing, a question may be up
    // over the window) text that must be built again is not: the window paints nothing and
    // keeps showing what it showed, and builds when the holding ends.
    BOOL KeepsWhatItShows() const;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CFormTextWnd(int kind, const char* styleName, UINT eventMessage);
    // The window's form read from the definition, and its title and lines for record n.
    // FALSE when the definition does not read.
    virtual BOOL ExpandForRecord(const CString& definition, LONG n, CString& title, CStringArray& lines) = 0;

    void ReportEvent(int code, UINT keyFlags, int x, int y);
    void MeasureText(CDC* dc);

    const int m_nKind;
    const CString m_strStyleName;
    const UINT m_nEventMessage;

    CString m_strTitle;
    CSize m_titleSize;
    CStringArray m_lines;
    std::vector<CSize> m_lineSizes;
    int m_nTextWidth = 0;
    int m_nTextHeight = 0;
    TEXTMETRIC m_metrics{};
    CFont m_font;
    // The style the font was made from: a build keeps the font while the style stays.
    CString m_strFontStyle;
    COLORREF m_textColour = RGB(0, 0, 0);
    BOOL m_bBuilt = FALSE;
    int m_nBuildCount = 0;
};

// A text form for the current record, with the title line above the text.
class CTextFormWnd : public CFormTextWnd {
    DECLARE_DYNAMIC(CTextFormWnd)
public:
    static constexpr UINT kControlId = 40185;
    CTextFormWnd();
    const CTextForm& GetForm() const { return m_form; }

protected:
    BOOL ExpandForRecord(const CString& definition, LONG n, CString& title, CStringArray& lines) override;
    CTextForm m_form;
};

// The HTML an HTML form gives for the current record, line by line.
class CHtmlFormWnd : public CFormTextWnd {
    DECLARE_DYNAMIC(CHtmlFormWnd)
public:
    static constexpr UINT kControlId = 39728;
    CHtmlFormWnd();
    const CHtmlForm& GetForm() const { return m_form; }

protected:
    BOOL ExpandForRecord(const CString& definition, LONG n, CString& title, CStringArray& lines) override;
    CHtmlForm m_form;
};
