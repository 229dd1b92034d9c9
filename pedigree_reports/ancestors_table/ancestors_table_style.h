// The style of an Ancestors table: the pedigree style (generations, their details and
// width shares, sex colours, generation titles) and what only a printed table needs: the
// grid kind, how many columns print their texts turned sideways, and the thickness,
// colour and inner spacing of its lines. The box, its property page and the pedigree
// wizard each hold one.
#pragma once

#include "pedigree_reports/styles/pedigree_style.h"

enum AncestorsGridKind {
    kGridBoxes = 0,
    kGridTable = 1,
    kGridVariableTable = 2,
    kGridBracketed = 3,
};

class CAncestorsTableStyle : public CPedigreeStyle {
public:
    // A printed table shows three to eight generations; stored styles outside that range
    // are refused rather than printed as a table with no columns or with 2^32 cells.
    static constexpr int kMinTableGenerations = 3;
    static constexpr int kMaxTableGenerations = 8;

    CAncestorsTableStyle();
    CAncestorsTableStyle(const CAncestorsTableStyle& other);
    CAncestorsTableStyle& operator=(const CAncestorsTableStyle& other)
    {
        CopyAllFrom(other);
        return *this;
    }
    ~CAncestorsTableStyle() override = default;

    // Three generations in a Table grid with the default lines and widths. The layout's
    // details and the pedigree style's colours are left as they are: whoever resets a
    // whole style applies their defaults first.
    void SetDefaults();
    // The default width share of each generation in use, by generation count; the shares
    // beyond the count are left alone.
    void SetDefaultWidths();
    // The table's own members only.
    void CopyTableFrom(const CAncestorsTableStyle& other);
    // The layout, the pedigree style and the table members.
    void CopyAllFrom(const CAncestorsTableStyle& other);
    bool IsEqual(const CAncestorsTableStyle& other) const;

    // The generation count as a table may use it: 3 to 8.
    int GetTableGenerationCount() const;

    CString GetSettingsString() const;
    // FALSE on a list it cannot read, a generation count outside 3 to 8 or a negative
    // thickness or spacing; the sideways column count is read as stored, not held to the
    // generation count (the Ancestors page holds it there when the user edits it).
    BOOL SetFromSettingsString(const char* text);

    int m_gridKind = kGridTable;
    int m_nSidewaysColumns = 0;
    DecimalValue m_lineThickness{8}; // inches
    COLORREF m_lineColour = 0xFF000000;
    DecimalValue m_spacing{8}; // inches
};

// The default share, in whole percent, of generation g (0 = parents) in a table of n
// generations (3 to 8); 0 outside the table.
int DefaultAncestorsTableShare(int generationCount, int generation);

// The letters of the grid kinds in settings strings: "b", "f", "v", "k"; -1 for others.
const char* AncestorsGridLetter(int gridKind);
int ParseAncestorsGridLetter(const char* text);
