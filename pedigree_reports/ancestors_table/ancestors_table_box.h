// The Ancestors table box (type letter "r"): a document form's pedigree as a table of the
// subject's ancestors, the parents in the first column, the grandparents in the second and
// so on for three to eight generations, each ancestor in a cell of its own, optionally
// under a row of generation titles. What a cell shows is markup built from the
// generation's details style, or the user's own text for the generation; each cell's
// field references read the ancestor through its path ("FatherMother...").
//
// Settings string: a compact list "c", the common properties, the table style, the
// father's path and own prefixes, the mother's two, the custom text mask and one text
// areas string per generation below the count whose mask bit is set. "b" has the same
// elements with the lines kept in the box's frame; "a" has no prefixes.
#pragma once

#include "forms/boxes/text_area_box.h"
#include "pedigree_reports/ancestors_table/ancestors_table_layout.h"

#include <memory>
#include <vector>

class CAncestorsTableBox : public CFormBox {
public:
    static constexpr int kMaxGenerations = CAncestorsTableStyle::kMaxTableGenerations;

    CAncestorsTableBox();
    ~CAncestorsTableBox() override;

    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    BOOL MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm* form, CDC* dc, CSize limit,
                        int spaceLeftOnPage, int largestUsableHeight) override;
    void PrepareContent(CRecordRegister* reg, DWORD record) override;
    void ResetLayout() override;
    void DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int flags,
                     const BoxDrawExtras& extras) override;
    char GetTypeLetter() const override { return 'r'; }
    // The pages every box has, then the "&Ancestors" page on copies of the style, the mask
    // and the custom texts, which come back when they differ (ancestors_table_pages.cpp).
    void AddPropertyPages(CFormBoxPropertiesSheet* sheet) override;
    BOOL ApplyPropertyPages(CFormBoxPropertiesSheet* sheet) override;

    // Three generations in a Table grid, default details and widths, no custom text, no
    // prefixes, the name "Ancestors".
    void SetDefaults();
    void ResetMeasurements();
    // The generation's own text areas when its mask bit is set, else its default text.
    CBoxTextAreas GetGenerationTextAreas(int generation) const;
    // The cell under a point of the drawn table (relative to the box's top left): its path
    // text; false on a line, a title or outside every cell.
    bool HitTest(CPoint point, CString* path) const;
    // The form view's hit test: a point over an ancestor's cell (relative to the box as drawn,
    // frame included) reports the cell's path as the link and asks for the link cursor.
    void HitTestItem(int x, int y, UINT keyFlags, CString& linkText, CString& itemText, UINT& cursorId) override;

    // The text style name of a generation's part: "4G - G-Parents Name".
    static CString GenerationStyleName(int generationCount, int generation, const char* kind);
    // The default texts of generation g of n: the sex label, the name line and the details
    // at their places (all in the centre for later generations and for Bracketed grids).
    static CBoxTextAreas BuildDefaultGenerationText(int generation, int generationCount, const DisplayStyle& details,
                                                    int gridKind);

    int GetSlotCount() const { return static_cast<int>(m_slots.size()); }
    const CBoxTextSlots* GetSlot(int index) const;
    const CAncestorsTableLayout& GetDrawingLayout() const { return m_drawingLayout; }
    const CAncestorsTableLayout& GetMeasuringLayout() const { return m_measuringLayout; }

    CAncestorsTableStyle m_style;
    DWORD m_customTextMask = 0;
    CBoxTextAreas m_customText[kMaxGenerations];
    CString m_fatherPathPrefix;
    CString m_fatherOwnPrefix;
    CString m_motherPathPrefix;
    CString m_motherOwnPrefix;

private:
    AncestorsTableLayoutInput MakeLayoutInput(bool lines, int width, int height, COLORREF lineColour) const;

    CAncestorsTableLayout m_measuringLayout;
    CAncestorsTableLayout m_drawingLayout;
    int m_titleRowHeight = 0;
    CSize m_measuredSize;
    std::vector<std::unique_ptr<CBoxTextSlots>> m_slots;
    bool m_slotsPrepared = false;
    CBoxTextSlots m_titleSlots[kMaxGenerations];
    int m_thicknessX = 0;
    int m_thicknessY = 0;
    int m_spacingX = 0;
    int m_spacingY = 0;
    COLORREF m_lineColour = 0;
};

// Makes "r" create Ancestors table boxes; the program's start-up calls it once.
void RegisterAncestorsTableBoxKind();
