// The base of every box on a document form: its common properties (name, id, the two
// placement and two size rules, page spanning, stretching, background and frame), the
// layout results one layout step after another writes into it, and the factory that makes
// an empty box of the kind a type letter names.
//
// Common properties string: a compact list "b", name, "", id, horizontal rule, vertical
// rule, width, height, "", "", spanning, stretch, "", background, frame style (15
// elements). The older "a" form (14 elements) held a plain frame as a line width (8), a
// pad (9) and a line colour (12) and no frame style string.
#pragma once

#include "core/containers/owning_array.h"
#include "forms/model/box_rules.h"
#include "forms/model/frame_style.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CDC;
class CWnd;
class CDocumentForm;
class CFormBoxPropertiesSheet;
class CWnd;
class CPromptList;
class CRecordRegister;
struct CFormLayoutContext;
struct CFormCanvasNotification;
class CFormDesignHost;
class CMenu;

// What the output hands every box it draws, unchanged, for the kinds' content drawing:
// the device's output flags (bit 0: no colour) and the part of the paper the printer can
// reach, in device units (empty on the screen).
struct BoxDrawExtras {
    DWORD outputFlags = 0;
    CRect physical;
};

// Drawing flags of CFormBox::Draw: 2 asks for placeholders unless 8 is given too; the
// print passes 9, the designer's display view 5 and its design view 6.
constexpr int kBoxDrawPlaceholders = 2, kBoxDrawOutput = 8;

class CBoxCommonProperties {
public:
    CBoxCommonProperties() { Reset(); }
    virtual ~CBoxCommonProperties() = default;

    void Reset();
    void Copy(const CBoxCommonProperties& other);
    BOOL IsEqual(const CBoxCommonProperties& other) const;
    CString GetSettingsString() const;
    BOOL SetFromSettingsString(const char* text);
    // Placed at the top-left margin, the whole printable page wide and high.
    void SetFullPage();

    CString m_strName;
    int m_nId;
    CBoxEdgeRule m_horizontal;
    CBoxEdgeRule m_vertical;
    CBoxPosition m_width;
    CBoxPosition m_height;
    int m_nAllowPageSpanning; // tri-state; non-zero is on
    int m_nStretchHeight;     // tri-state; non-zero is on
    COLORREF m_background;    // 0xFF000000: none
    CFrameStyle m_frame;
};

enum BoxLayoutState {
    LayoutLeftKnown = 1,
    LayoutTopKnown = 2,
    LayoutWidthKnown = 4,
    LayoutHeightKnown = 8,
    LayoutComplete = 15,
};

// What one layout leaves in a box, in device units of the form's continuous page strip.
struct BoxLayoutResults {
    DWORD state = 0;
    CRect rect; // set when complete
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int unitsX = 0;
    int unitsY = 0;
    CRect insets; // of the frame, for boxes that have one
    // While the content is measured: the room between the end of one page's room for the
    // content and the start of the next (the page's bottom and top margins and the frame's
    // bottom and top insets), which text that runs over pages steps across.
    int pageGap = 0;
};

class CFormBox : public CConfigItemBase {
public:
    CFormBox();
    ~CFormBox() override;

    // Common properties to defaults, layout cleared.
    virtual void Reset();
    // The kind's settings: the base writes and reads the common properties string.
    virtual CString GetSettingsString() const;
    virtual BOOL SetFromSettingsString(const char* text);
    // The content's size for a width limit (height -1: as tall as it needs); the base
    // has no content.
    virtual BOOL MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm* form, CDC* dc, CSize limit,
                                int spaceLeftOnPage, int largestUsableHeight);
    // Before a record's pages are laid out: the content for that record.
    virtual void PrepareContent(CRecordRegister* reg, DWORD record);
    virtual BOOL HasPrompts() const { return FALSE; }
    virtual BOOL UsesOtherRecords() const { return FALSE; }
    // The questions a box asks before a record is output, and their answers. The flags are
    // 64 (a window asks) or 32 (nobody is asked), plus 1 for the box's own questions, 2 for
    // those of other records; the prompt list is null when nothing is shown. FALSE stops
    // the output; the base asks nothing.
    virtual BOOL AddPrompts(CDC* dc, CRecordRegister* reg, DWORD record, CPromptList* prompts, int flags,
                            const char* caption);
    virtual BOOL TakePromptAnswers(CDC* dc, CRecordRegister* reg, DWORD record, CPromptList* prompts, int flags,
                                   const char* caption);
    // Clears the layout results (kinds with cached content layouts free them as well).
    virtual void ResetLayout();
    // Realises the palettes of the content's pictures in the window: the count of changed
    // entries, -1 for none.
    virtual int RealizePalettes(CWnd* wnd, BOOL foreground);
    virtual char GetTypeLetter() const = 0;
    virtual BOOL HasFrame() const { return TRUE; }
    // The caption format of the box's property sheet: "%s" stands for the box's name.
    virtual CString GetPropertiesCaption() const;
    // The box's pages of its property sheet (forms/ui/box_property_sheet.cpp): the General
    // page, then the Border page when the box has a frame. Kinds call this first and add
    // their own pages after it; on OK they take their own values back after the base's.
    virtual void AddPropertyPages(CFormBoxPropertiesSheet* sheet);
    // TRUE when the pages changed the box.
    virtual BOOL ApplyPropertyPages(CFormBoxPropertiesSheet* sheet);

    // --- The form designer's hooks. A box with items of its own (the merge page box and
    // its fields) answers them; the base has no items and handles nothing.
    // What lies under the point (relative to the box's part on the page hit): a link path
    // leading from the record, the name of an item, and a cursor to show (0: the canvas's).
    virtual void HitTestItem(int x, int y, UINT keyFlags, CString& linkText, CString& itemText, UINT& cursorId);
    // The item the keyboard acts on (Enter, Delete).
    virtual void GetCurrentItem(UINT keyFlags, CString& linkText, CString& itemText);
    // The design view's canvas events, while the box is selected: the notification in
    // progress and the view are in m_pNotification and m_pDesignHost. TRUE when handled.
    virtual BOOL OnMouseDown();
    virtual BOOL OnMouseUp();
    virtual BOOL OnDoubleClick();
    virtual BOOL OnDeleteKey();
    // Appends the box's own commands to the design view's context menu.
    virtual void AddContextCommands(CMenu* menu);

    // Whether the content was last prepared for paper (a print or a picture file) rather
    // than the screen: a placeholder that only guides the user on screen ("Logo not set",
    // "Picture Not Given") is then left out.
    BOOL m_bForPaper = FALSE;

    // Set only while the design view forwards a canvas notification to the box.
    CFormCanvasNotification* m_pNotification = nullptr;
    CFormDesignHost* m_pDesignHost = nullptr;

    // Shows the box's property sheet. form, context and extra are the caller's and passed
    // through (the context, the database document, reaches every page); definition is the
    // form's current definition text; names and ids are those of every box of the form, in
    // form order. TRUE when the box changed, or when a page changed the context's list.
    BOOL ShowProperties(CObject* form, CObject* context, CObject* extra, CWnd* parent, const char* text,
                        const char* definition, const CStringArray& names, const CArray<int, int>& ids);
    // The same for the form designer, which shows the form for a record: the pages learn
    // the record's register and number (0x100000 for none); the context is the register's
    // database.
    BOOL EditProperties(CDocumentForm* form, CRecordRegister* reg, DWORD record, CWnd* parent, const char* formName,
                        const char* definition, const CStringArray& names, const CArray<int, int>& ids);

    BOOL IsEqualBase(const CFormBox& other) const;
    // Common properties and layout results.
    void CopyLayoutResults(const CFormBox& other);
    void ResetLayoutResults();

    // One pass of the layout over this box; TRUE when its layout state changed.
    BOOL ResolveLayoutStep(CRecordRegister* reg, const CFormLayoutContext& form, CDC* dc, int flags);
    // The same decisions on the state bits alone, for the check of circular rules.
    BOOL CheckLayoutStep(const CFormLayoutContext& form);

    // Draws the laid-out box into dest, within clip (both device units of dc), every
    // coordinate moved by the offset: the frame, the background and the content, or the
    // placeholder (flags). A box of no size, or outside the clip, draws nothing.
    void Draw(CDC* dc, int offsetX, int offsetY, const CRect& dest, const CRect& clip, int flags,
              const BoxDrawExtras& extras);
    // The kind's content within the frame (in the units of the rectangle the box is drawn
    // into, m_destRect); visible is the part of content inside the clip. The output flags
    // of the extras are the draw flags of the markup texts. The base has none.
    virtual void DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int flags,
                             const BoxDrawExtras& extras);
    // The design view's stand-in: the name in a hatched, outlined label.
    virtual void DrawPlaceholder(CDC* dc, int offsetX, int offsetY, const CRect& dest, const CRect& visible,
                                 int flags, const BoxDrawExtras& extras);

    // Layout units to the units of the rectangle the box was last drawn into.
    CRect ToDestRect(const CRect& rect) const;
    CSize ToDestSize(const CSize& size) const;

    CBoxCommonProperties m_props;
    BoxLayoutResults m_layout;
    // Where the box was last drawn.
    CRect m_destRect;
    // The drawing state Draw records for the content drawing: the destination's origin
    // and size, the units per inch the content is drawn at, and the background in effect
    // (0xFF000000 between drawings, -1 for none during one).
    CPoint m_destOrigin;
    CSize m_destSize;
    double m_drawUnitsX = 0;
    double m_drawUnitsY = 0;
    COLORREF m_drawBackground = 0xFF000000;

private:
    BOOL RunPropertiesSheet(CObject* form, CObject* context, CObject* extra, CWnd* parent, const char* text,
                            const char* definition, const CStringArray& names, const CArray<int, int>& ids,
                            CRecordRegister* reg, DWORD record);
    void ResolveEdge(bool horizontal, const CFormLayoutContext& form);
    bool CanResolveEdge(bool horizontal, const CFormLayoutContext& form) const;
    void ApplyPageBreak(const CFormLayoutContext& form);
};

// A box's definition with its common properties left open. Every kind writes its
// definition as a compact list whose second item is the common properties string and
// whose other items come from the kind's own settings alone. Taken from one box, the
// pattern writes the definition of a box of the same kind and own settings placed by
// any common properties, without writing those settings again: for a writer that puts
// the same box in many places.
class CBoxSettingsPattern {
public:
    // FALSE, the pattern empty, for a box whose definition is not such a list.
    BOOL Take(const CFormBox& box);
    BOOL IsEmpty() const { return m_items.GetSize() == 0; }
    // The definition (without the type letter) of the pattern's box with these common
    // properties; empty when the pattern is.
    CString Write(const CBoxCommonProperties& props) const;

private:
    CStringArray m_items;
};

// The type letters of the box kinds.
const char kBoxTypeLetters[] = "stpldcrz";

typedef CFormBox* (*FormBoxFactory)();
// Each box kind's owner registers it once at start-up under its type letter (one of
// kBoxTypeLetters); FALSE for any other letter. A later registration replaces one.
BOOL RegisterFormBoxKind(char letter, FormBoxFactory factory);
// An empty box of the kind the letter names; null for a letter with no kind.
CFormBox* CreateFormBox(char letter);

// Runs layout steps over the boxes (CFormBox pointers, in form order) until every box is
// complete or a pass changes nothing; every box's layout is cleared first. The index of
// the first incomplete box, or -1 when all are complete.
int RunBoxLayoutPasses(const CObArray& boxes, CRecordRegister* reg, const CFormLayoutContext& form, CDC* dc, int flags);
// The check of circular rules: FALSE, with the message naming the first box whose
// position or size can never be determined, when there is one.
BOOL CheckBoxLayoutDependencies(const CObArray& boxes, const CFormLayoutContext& form, CString* message);
