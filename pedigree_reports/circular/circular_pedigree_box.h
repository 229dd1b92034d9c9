// The circular pedigree box (type letter "c"): a document form's pedigree drawn as a
// wheel, the subject in a central disc, the parents in the first ring around it, the
// grandparents in the second and so on for three to eight generations. Ring k has 2^k
// equal sectors; sector s names the ancestor whose path reads, from bit k-1 of s down to
// bit 0, "Mother" for a set bit and "Father" for a clear one, so the father's half of each
// ring comes first and even sectors are sires. Each sector's text is laid out flat at
// measuring time and bent onto its sector when drawn (circular_pedigree_drawing.cpp).
//
// Settings string: a compact list "c", the common properties, the chart style, the
// father's path and own prefixes, the mother's two, the custom text mask and, for each
// ring 0 to n whose mask bit is set, its custom text and text style. "b" has the same
// elements with the chart's lines kept in the box's frame; "a" has no prefixes either.
#pragma once

#include "core/containers/owning_array.h"
#include "forms/model/form_box.h"
#include "pedigree_reports/circular/circular_pedigree_style.h"

#include <memory>
#include <vector>

class CMarkupLayout;

class CCircularPedigreeBox : public CFormBox {
public:
    // The centre and eight rings.
    static constexpr int kRingCount = 9;

    CCircularPedigreeBox();
    ~CCircularPedigreeBox() override;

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
    // In the designer: the hatched name in the largest circle the box holds.
    void DrawPlaceholder(CDC* dc, int offsetX, int offsetY, const CRect& dest, const CRect& visible, int flags,
                         const BoxDrawExtras& extras) override;
    char GetTypeLetter() const override { return 'c'; }
    // The pages every box has, then the "&Ancestors" page on copies of the style, the mask
    // and the custom texts, which come back when they differ (circular_pedigree_pages.cpp).
    void AddPropertyPages(CFormBoxPropertiesSheet* sheet) override;
    BOOL ApplyPropertyPages(CFormBoxPropertiesSheet* sheet) override;

    // Three generations with default sizes and lines, the whole style's defaults, no custom
    // text, no prefixes, the name "Ancestors"; the layout results cleared. The custom texts
    // keep what they held: without their mask bits they are not used.
    void SetDefaults();
    void ClearLayoutResults();
    // Ring k's markup and text style name: the custom ones when its mask bit is set, else
    // the ones generated from the style.
    void GetRingText(int ring, CString* text, CString* styleName) const;

    // What measuring found (device units of the measuring) and what preparing made.
    int GetRadius(int ring) const { return ring >= 0 && ring < kRingCount ? m_radii[ring] : 0; }
    const CRect& GetChartSquare() const { return m_chartSquare; }
    int GetCentreTextSide() const { return m_centreTextSide; }
    int GetLineWidthX() const { return m_lineWidthX; }
    int GetLineWidthY() const { return m_lineWidthY; }
    int GetSectorLayoutCount() const { return static_cast<int>(m_sectorLayouts.size()); }
    const CMarkupLayout* GetSectorLayout(int index) const;
    const CMarkupLayout& GetCentreLayout() const { return *m_centreLayout; }
    const CStringArray& GetSectorTexts() const { return m_sectorTexts; }
    const CString& GetCentreText() const { return m_centreText; }

    CCircularPedigreeStyle m_style;
    DWORD m_customTextMask = 0;
    CString m_customTexts[kRingCount];
    CString m_customTextStyles[kRingCount];
    CString m_fatherPathPrefix;
    CString m_fatherOwnPrefix;
    CString m_motherPathPrefix;
    CString m_motherOwnPrefix;

private:
    int m_radii[kRingCount] = {};
    int m_centreTextSide = 0;
    CRect m_chartSquare;
    std::vector<std::unique_ptr<CMarkupLayout>> m_sectorLayouts; // outermost ring first
    CStringArray m_sectorTexts;
    CString m_centreText;
    std::unique_ptr<CMarkupLayout> m_centreLayout;
    int m_lineWidthX = 0;
    int m_lineWidthY = 0;
};

// The generated markup and text style name of ring k of a chart of n generations, from
// the ring's details (the centre's for ring 0). Field references carry no prefix; the
// missing-ancestor text reads the record's own field ("^").
void BuildCircularRingText(CString* text, CString* styleName, int ring, int generationCount,
                           const DisplayStyle& details);

// Makes "c" create circular pedigree boxes; the program's start-up calls it once.
void RegisterCircularPedigreeBoxKind();
