// The geometry of an Ancestors table: from its style and the space it is given, integer
// rectangles in device units for every ancestor cell, every generation title and every
// line segment of the grid, each with its colour, and the path text ("FatherMother" ...)
// that names each cell's ancestor. Drawing is then filling rectangles and drawing the
// cells' texts into them; the same rectangles answer the designer's hit test.
#pragma once

#include "pedigree_reports/ancestors_table/ancestors_table_style.h"
#include "platform/base/geometry.h"

#include <vector>

// A cell or title that is not filled.
constexpr COLORREF kAncestorsNoFill = 0xFFFFFFFF;

// The number of cells of a table of n generations: 2 + 4 + ... + 2^n.
int AncestorsCellCount(int generationCount);
// The index of cell j (from the top) of generation g (0 = parents): 2^(g+1) - 2 + j.
int AncestorsCellIndex(int generation, int position);
// The ancestor a cell names, read from the subject outward: "Father" or "Mother" per step.
CString AncestorsCellPath(int generation, int position);

struct AncestorsTableLayoutInput {
    bool linesWanted = false;
    const CAncestorsTableStyle* style = nullptr;
    COLORREF boxBackground = 0xFF000000;
    int width = 0; // available size
    int height = 0;
    int referenceWidth = 0; // the size at which thickness and title height were measured
    int referenceHeight = 0;
    int thicknessX = 0;
    int thicknessY = 0;
    int titleHeight = 0;
    COLORREF lineColour = 0;
    CString fatherPrefix;
    CString motherPrefix;
};

class CAncestorsTableLayout {
public:
    static constexpr int kMaxGenerations = CAncestorsTableStyle::kMaxTableGenerations;

    CAncestorsTableLayout() { Reset(); }

    void Reset();
    void CopyFrom(const CAncestorsTableLayout& other) { *this = other; }
    // Lays the table out; false (and not computed) when it does not fit: a column, a row
    // or a cell would have no size.
    bool Compute(const AncestorsTableLayoutInput& input);

    bool IsComputed() const { return m_computed; }
    CString GetCellPath(int index) const;
    int GetCellCount() const { return static_cast<int>(m_cellRects.size()); }

    bool m_computed = false;
    int m_gapX = 0;
    int m_gapY = 0;
    int m_usedWidth = 0;
    int m_usedHeight = 0;
    int m_availableWidth = 0;
    int m_availableHeight = 0;
    CSize m_lineWidths[kMaxGenerations];
    int m_columnLeft[kMaxGenerations] = {};
    CSize m_columnSize[kMaxGenerations]; // width and the height of one cell row
    std::vector<CRect> m_lineRects;
    std::vector<COLORREF> m_lineColours;
    std::vector<CRect> m_cellRects;
    std::vector<COLORREF> m_cellColours;
    std::vector<CString> m_cellPaths;
    std::vector<CRect> m_titleRects;
    std::vector<COLORREF> m_titleColours;

private:
    struct Work;
    bool LayOutCell(Work& work, int generation, int position, int top, const CString& prefix);
    void AddLine(const CRect& rect, COLORREF colour);
    void AddFrameLines(const CRect& rect, int l, int m, COLORREF colour);
};
