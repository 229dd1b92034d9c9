// The boxes that show texts in the nine areas of their rectangle (the text box, the logo
// box and the boxes built like them). Each derived box builds a CBoxTextAreas from its
// own settings and hands it to PrepareTexts (for a record: field references and "$"
// fields expanded) and MeasureTexts (laid out with the markup renderer); this base keeps
// the expanded texts and their layouts and draws them at their compass places.
#pragma once

#include "forms/boxes/box_text_areas.h"
#include "forms/model/form_box.h"

#include <memory>

class CMapStringToString;
class CMarkupLayout;
class CRecordRegister;

// While one lives (a print of a form for many records), box texts are filled from record
// templates read once (CRecordTemplate) rather than read anew for every record: the texts
// of a form are the same from record to record, and reading one resolves each reference's
// links and field, which for a box of many long link paths (an Ancestors table's cells)
// cost more, page after page, than drawing them. The registers and their fields stay as
// they are for its time. One at a time, on the thread that prints.
class CBoxTextTemplateScope {
public:
    CBoxTextTemplateScope();
    ~CBoxTextTemplateScope();
    CBoxTextTemplateScope(const CBoxTextTemplateScope&) = delete;
    CBoxTextTemplateScope& operator=(const CBoxTextTemplateScope&) = delete;

    // The template text filled for record n as ExpandRecordTemplate fills it with the
    // prefix, alternative and flag; from a template kept for the scope when one lives.
    static void Expand(CString& out, CRecordRegister& reg, LONG n, const char* templ, const char* prefix,
                       const char* alternative, int flag);

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
    CBoxTextTemplateScope* m_pOuter;
};

// The run-time texts of one box: the nine area texts expanded for the current record, and
// their layouts from the last measuring (none where a text is empty or its row found no
// room).
class CBoxTextSlots {
public:
    CBoxTextSlots();
    ~CBoxTextSlots();
    CBoxTextSlots(const CBoxTextSlots&) = delete;
    CBoxTextSlots& operator=(const CBoxTextSlots&) = delete;

    // Empties the nine texts and deletes the layouts.
    void ClearTexts();
    void DeleteLayouts();
    // Copies of the other's layouts and its expanded texts.
    void CopyFrom(const CBoxTextSlots& other);
    // The definition's texts expanded for the record with the register (prefix and
    // alternative passed to the expander); copied unexpanded without a register, and left
    // unexpanded for a record number that is neither "no record" (0x100000) nor allocated.
    void ExpandTexts(const CBoxTextAreas& definition, CRecordRegister* reg, DWORD record, const char* prefix,
                     const char* alternative);
    // Lays the rows out (top, middle, bottom; in a row the middle area first, then left,
    // then right) within the width and height (-1: unlimited). pageBreakOffset is the
    // distance from the box's top to the next page break (-1: no pages), pageHeight the room
    // of a whole page and pageGap the room between one page's room and the next (the page's
    // bottom and top margins, and the box's own frame insets), which no line takes;
    // renderFlags those of RenderMarkupText. With fixedHeight every row is offered the whole
    // height and the result is that height. The content size.
    CSize LayOutAreas(const CMapStringToString* textStyles, const CBoxTextAreas& definition, CDC* dc, int width,
                      int height, int pageBreakOffset, int pageHeight, int renderFlags, BOOL fixedHeight,
                      int pageGap = 0);
    // Draws each laid-out area at its compass place of the content rectangle, its size
    // scaled from the laid-out box size to the drawn one.
    void DrawAreas(CDC* dc, const CRect& content, const CRect& clip, int drawnWidth, int drawnHeight, int laidOutWidth,
                   int laidOutHeight, int drawFlags) const;
    int RealizePalettes(CWnd* wnd, BOOL foreground) const;

    const CString& GetText(int area) const { return m_strTexts[area]; }
    const CMarkupLayout* GetLayout(int area) const { return m_layouts[area].get(); }

private:
    CString m_strTexts[kTextAreaCount];
    std::unique_ptr<CMarkupLayout> m_layouts[kTextAreaCount];
};

class CTextAreaBox : public CFormBox {
public:
    CTextAreaBox() = default;
    ~CTextAreaBox() override = default;

    void Reset() override;
    void ResetLayout() override;
    void DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int flags,
                     const BoxDrawExtras& extras) override;
    int RealizePalettes(CWnd* wnd, BOOL foreground) override;

    // The definition's texts for the record.
    void PrepareTexts(CRecordRegister* reg, DWORD record, const CBoxTextAreas& definition);
    // The layout of the prepared texts with the text styles of the register's database.
    CSize MeasureTexts(CRecordRegister* reg, CDC* dc, int width, int height, int pageBreakOffset, int pageHeight,
                       const CBoxTextAreas& definition, int renderFlags, BOOL fixedHeight);

    const CBoxTextSlots& GetSlots() const { return m_slots; }

protected:
    CBoxTextSlots m_slots;
};

// The text styles of the database that holds the register; null when it has none.
const CMapStringToString* GetRegisterTextStyles(CRecordRegister* reg);
