// The style of a circular pedigree chart: the pedigree style (generations, their details
// and the width of each ring as a share of the chart's radius, sex colours) and what only
// the chart needs: the details shown in the central disc and the thickness and colour of
// its circles and sector lines. The box, its design page and the circular pedigree wizard
// each hold one.
//
// Settings string: a compact list "e", the pedigree style string, the centre's details
// (compact form), the line thickness as a measurement and the line colour. Older forms:
// "a" and "b" (3 elements, the centre's details as a decimal or a hexadecimal mask), "c"
// (6 elements, four hexadecimal masks) and "d" (3 elements, compact form); they kept no
// lines of their own.
#pragma once

#include "pedigree_reports/styles/pedigree_style.h"

class CCircularPedigreeStyle : public CPedigreeStyle {
public:
    // The chart has a ring for each generation and the centre: at most nine rings. The
    // default sizes and the ring text styles exist for three to eight generations only.
    static constexpr int kMinChartGenerations = 3;
    static constexpr int kMaxChartGenerations = 8;

    CCircularPedigreeStyle();
    CCircularPedigreeStyle(const CCircularPedigreeStyle& other);
    CCircularPedigreeStyle& operator=(const CCircularPedigreeStyle& other)
    {
        CopyAllFrom(other);
        return *this;
    }
    ~CCircularPedigreeStyle() override = default;

    // Three generations with their default sizes, no centre details, lines 0.005 inch in
    // the default colour. The layout's details and the pedigree style's colours are left:
    // whoever resets a whole style applies their defaults first.
    void SetDefaults();
    // The centre's and the used rings' default shares for the generation count (3 to 8);
    // shares beyond the count are left alone.
    void SetDefaultSizes();
    // The chart's own members only.
    void CopyCircularFrom(const CCircularPedigreeStyle& other);
    // The layout, the pedigree style and the chart's members.
    void CopyAllFrom(const CCircularPedigreeStyle& other);
    bool IsEqual(const CCircularPedigreeStyle& other) const;
    // The generations' details of the variant, and the centre's as an animal pedigree's
    // subject.
    void ApplyDefaultDetails(int variant);

    // The generation count bounded to what a chart may draw: 3 to 8.
    int GetChartGenerationCount() const;

    CString GetSettingsString() const;
    // FALSE on a list it cannot read, a generation count outside 3 to 8 or a negative line
    // thickness; what was read before stays, over the defaults.
    BOOL SetFromSettingsString(const char* text);

    DisplayStyle m_centreDetails;
    DecimalValue m_lineThickness{8}; // inches
    COLORREF m_lineColour = 0xFF000000;
};

// The default share, in whole percent, of ring k (0 = the centre) of a chart of n
// generations (3 to 8); 0 outside the chart.
int DefaultCircularShare(int generationCount, int ring);
