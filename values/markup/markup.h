// Rich texts: plain text with codes in braces ("{b+}bold{b-}", "{T20}",
// "{h+100%}",
// "{p photo.jpg|2in}") that change font, size, style, colour and alignment,
// place tabs, indents and pictures. RenderMarkupText lays a text out for one
// device context into lines of runs (pieces of text in one font, or elements);
// DrawMarkupText draws the layout scaled into any rectangle of any context;
// MarkupToPlainText gives the text without its codes.
//
// All positions and sizes of a layout are device units of the context it was
// measured on. Tab positions and indents count average character widths of a
// font.
#pragma once

#include "core/containers/owning_array.h"
#include "platform/base/geometry.h"
#include "platform/collections/coll_maps.h"
#include "platform/drawing/dc.h"
#include "values/markup/markup_pictures.h"
#include "values/markup/text_style.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CMarkupLayout;
struct CMarkupLayoutState;

// Flags of RenderMarkupText.
enum : int {
    MARKUP_TIDY = 1,      // drop leading and trailing line feeds, at most one blank
                          // line in a row
    MARKUP_ROTATED = 2,   // the text runs bottom to top
    MARKUP_KEEP_REST = 4, // the last line that fits in the height takes the rest
                          // of its paragraph
};
// Flags of DrawMarkupText.
enum : int {
    MARKUP_DRAW_BLACK = 1,            // every text in black
    MARKUP_DRAW_ELLIPSIS = 2,         // the last drawn line ends with "..."
    MARKUP_DRAW_ELLIPSIS_AT_CLIP = 4, // the last drawn line gets "..." where it leaves the clip
    MARKUP_LINE_ELLIPSIS = 8,         // inside: the line may take an ellipsis
    MARKUP_RUN_ELLIPSIS = 16,         // inside: the run takes it
};

// One text captured as a path (DrawMarkupText with a path list): its colour and
// the points of its outline with their PT_ types.
class CMarkupPath : public CObject {
public:
    ~CMarkupPath() override;
    COLORREF m_colour = 0;
    int m_pointCount = 0;
    POINT* m_points = nullptr;
    BYTE* m_types = nullptr;
};

// ---- Elements
// ----------------------------------------------------------------------------

class CMarkupElement : public CConfigItemBase {
    DECLARE_DYNAMIC(CMarkupElement)
public:
    int m_width = 0, m_height = 0; // device units; -1 automatic
    virtual void Draw(CDC* dc, const CRect& rect, const CRect& clip, COwningPtrArray* paths, int flags) = 0;
    virtual int RealizePalette(CWnd*, BOOL) { return -1; }
};

class CMarkupPicture : public CMarkupElement {
    DECLARE_DYNAMIC(CMarkupPicture)
public:
    CMarkupPicture() { Reset(); }
    CString m_fileName;
    PictureCacheRef m_picture;
    int m_alignment = 0; // 0 centre, 1 n, 2 s, 3 e, 4 w, 5 ne, 6 nw, 7 se, 8 sw

    void Reset();
    // "file|width|height|position"; FALSE when the text is no picture (no part,
    // or more than four).
    BOOL Parse(const char* argument, int pixelsPerInchX, int pixelsPerInchY);
    CConfigItemBase* Clone() const override;
    void Draw(CDC* dc, const CRect& rect, const CRect& clip, COwningPtrArray* paths, int flags) override;
};

class CMarkupTab : public CMarkupElement {
    DECLARE_DYNAMIC(CMarkupTab)
public:
    CConfigItemBase* Clone() const override;
    void Draw(CDC*, const CRect&, const CRect&, COwningPtrArray*, int) override { }
};

class CMarkupIndent : public CMarkupElement {
    DECLARE_DYNAMIC(CMarkupIndent)
public:
    explicit CMarkupIndent(int indent = 0) : m_indent(indent) { }
    int m_indent;
    CConfigItemBase* Clone() const override;
    void Draw(CDC*, const CRect&, const CRect&, COwningPtrArray*, int) override { }
};

// ---- Lines and runs
// ------------------------------------------------------------------------

class CMarkupRun : public CConfigItemBase {
    DECLARE_DYNAMIC(CMarkupRun)
public:
    int m_ascent = 0, m_descent = 0, m_width = 0, m_fontIndex = 0;
    int m_leftOverhang = 0, m_rightOverhang = 0;
    // The width of the blanks the run starts with, in layout units (a word space in the
    // font of the word after it, as small capitals make): drawn at any scale, the text after
    // them starts where the layout put it, so a space is never narrowed to nothing.
    int m_leadingBlanks = 0;
    CString m_text;                      // as drawn; "!" for an element
    CMarkupElement* m_element = nullptr; // owned by the layout
    CConfigItemBase* Clone() const override;
    int RealizePalette(CWnd* wnd, BOOL foreground) const
    {
        return m_element ? m_element->RealizePalette(wnd, foreground) : -1;
    }
    void Draw(CMarkupLayout& layout, CDC* dc, CRect rect, const CRect& dest, const CRect& clip, int baseline,
              COwningPtrArray* paths, int flags) const;
};

class CMarkupLine : public CConfigItemBase {
    DECLARE_DYNAMIC(CMarkupLine)
public:
    CMarkupLine() { Reset(); }
    int m_left, m_top, m_right, m_bottom;
    int m_startX;
    int m_leftOverhang, m_leftOverhangValid, m_rightOverhang, m_rightOverhangValid;
    int m_ascent, m_descent;
    COwningPtrArray m_runs;
    int m_consumed;
    std::string m_pending;
    std::vector<int> m_pendingFonts;
    std::vector<CMarkupElement*> m_pendingElements;
    int m_finished;
    int m_savedChars, m_savedRuns;

    void Reset();
    CConfigItemBase* Clone() const override;
    int GetRunCount() const { return static_cast<int>(m_runs.GetSize()); }
    CMarkupRun* GetRun(int i) const { return static_cast<CMarkupRun*>(m_runs[i]); }
    int Width() const { return m_right - m_left; }

    void AppendText(const char* chars, const int* fonts, int count);
    void AppendElement(int fontIndex, CMarkupElement* element);
    void RemoveLastWord();
    void BuildRuns(CMarkupLayout& layout, CDC* dc, CSize* size, int* leftOverhang, int* rightOverhang);
    CSize Finish(CMarkupLayout& layout, CDC* dc);
    void MeasureText(CMarkupLayout& layout, CDC* dc, const CString& text, CSize* size, int* left, int* right);
    int ComputeLeftOverhang();
    int ComputeRightOverhang();
    int RealizePalettes(CWnd* wnd, BOOL foreground) const;
    void Draw(CMarkupLayout& layout, CDC* dc, const CRect& rect, const CRect& dest, const CRect& clip,
              COwningPtrArray* paths, int flags) const;

private:
    void RemoveRunsFrom(int index);
};

// ---- Styles, fonts and widths
// ----------------------------------------------------------------

struct CMarkupStyleRecord {
    CTextStyleValue style;
    int bold = 0, smallCaps = 0, allCaps = 0, underline = 0, italic = 0;
    std::vector<int> sizeChanges; // points, or percent x 256
};

struct CMarkupCharWidths {
    int first = 32, last = 31;
    std::vector<ABC> table;
    void Build(const TEXTMETRIC& tm, CDC* dc);
    bool Covers(unsigned c) const { return static_cast<int>(c) >= first && static_cast<int>(c) <= last; }
};

// The fonts made on one device context, with their widths and metrics; kept by
// the context (CDC::SetFontCache) and deleted with it. Entries are only added.
class CMarkupFontCache : public CObject {
public:
    std::vector<CString> m_keys;
    std::vector<std::unique_ptr<CFont>> m_fonts;
    std::vector<std::unique_ptr<CMarkupCharWidths>> m_charWidths;
    std::vector<TEXTMETRIC> m_textMetrics;
    std::vector<LOGFONT> m_logFonts;
    std::unordered_map<std::string, int> m_byKey;

    static CMarkupFontCache* For(CDC* dc);
    // Device fonts made by every cache so far (each distinct style once per
    // context).
    static long long FontsCreated();
};

// ---- The layout
// ------------------------------------------------------------------------------

class CMarkupLayout : public CObject {
public:
    CMarkupLayout();
    ~CMarkupLayout() override;
    CMarkupLayout(const CMarkupLayout&) = delete;
    CMarkupLayout& operator=(const CMarkupLayout&) = delete;

    COwningPtrArray m_lines;
    COwningPtrArray m_elements;
    int m_width = 0, m_height = 0;
    int m_leftOverhang = 0, m_rightOverhang = 0;
    int m_pixelsPerInchX = 0, m_pixelsPerInchY = 0;
    std::vector<CTextStyleValue> m_styles; // by font index
    std::vector<TEXTMETRIC> m_textMetrics;
    std::vector<LOGFONT> m_logFonts;
    int m_rotated = 0;
    std::vector<CMarkupStyleRecord> m_styleStack;
    CMarkupLayoutState* m_state = nullptr;

    void Reset();
    void Clear();
    void CopyFrom(const CMarkupLayout& other);

    // With pages (firstPageSpace and pageHeight not -1) a line that would cross the end of a
    // page's room moves down past it and past pageGap, the room between that page's print
    // area and the next one's; what passes a break in a blank line or a paragraph's spacing
    // moves down by pageGap as well. With a gap, a firstPageSpace of 0 or less (the text
    // starts that far inside the gap) or above pageHeight (the text starts above a page's
    // room, in the gap before it) begins the text on the next room.
    void RenderMarkupText(const CMapStringToString* textStyles, CDC* dc, int width, int height, int paragraphSpacing,
                          const char* text, const char* defaultStyle, int firstPageSpace = -1, int pageHeight = -1,
                          int flags = 0, int pageGap = 0);
    void DrawMarkupText(CDC* dc, const CRect& dest, const CRect& clip, COwningPtrArray* paths = nullptr, int flags = 0,
                        int lineCount = -1);

    int GetLineCount() const { return static_cast<int>(m_lines.GetSize()); }
    CMarkupLine* GetLine(int i) const { return static_cast<CMarkupLine*>(m_lines[i]); }
    int GetMaxLineWidth() const;
    void AlignLines(int mode, int noNegative);
    void ClampToSize(int width, int height);
    int RealizePalettes(CWnd* wnd, BOOL foreground) const;

    // Inside the engine.
    BOOL SelectStyleByName(const char* name);
    void BuildCurrentFont();
    int AddFont(const CString& key);
    void SelectMeasureFont(int index);
    void SelectDrawFont(CDC* dc, int index, int flags, COwningPtrArray* paths);
    void BeginTextPath(CDC* dc, COwningPtrArray* paths);
    void EndTextPath(CDC* dc, COwningPtrArray* paths);
    void LayOutParagraph(CDC* dc, const char* chars, const int* fonts, CMarkupElement* const* elements, int count,
                         int spacing, int width, int available, int flags);

private:
    void FindOrAddFont(const CTextStyleValue& style, int size, DWORD effects, int* index);
    void PlacePicture(CMarkupLine* line, CMarkupPicture* picture, CDC* dc, int width, int available, int used);
};

// The device rectangle of a rectangle of text coordinates; for a rotated layout
// the text runs bottom to top in dest. points (when given) receive the
// upper-left, upper-right and lower-left corners of the text as it stands on
// the device.
CRect RotateMarkupRect(const CRect& r, int rotated, const CRect& dest, POINT* points = nullptr);

// Spreads extra device units over the advances of count characters, so that scaled text
// fills its run: each takes the whole part of its share carried over, the last the rest.
void SpreadMarkupSpacing(int extra, int count, int* advances);

// The plain text: codes removed, "_" as a blank, the protected characters
// restored.
CString MarkupToPlainText(const char* text);
