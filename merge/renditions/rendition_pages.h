// The pages of the Merge Field dialog that edit a field's renditions: the marks of a flag
// value, the single-line text (ordinary or in character cells) and the multiline text
// (ordinary, lined or in cells). Each edits its rendition in place; measurements are checked
// only while the page validates strictly and only in a mode that uses them.
#pragma once

#include "controls/item_boxes.h"
#include "merge/merge_pages.h"

class CBoolRendition;
class CTextRendition;
class CMultiTextRendition;

constexpr UINT IDD_MERGE_FLAG_RENDITION = 520;
constexpr UINT IDD_MERGE_TEXT_RENDITION = 521;
constexpr UINT IDD_MERGE_MULTITEXT_RENDITION = 522;

enum : int {
    IDC_FLAG_FALSE_GRAPHIC = 39586,
    IDC_FLAG_NOT_GIVEN_GRAPHIC = 39588,
    IDC_FLAG_TRUE_GRAPHIC = 39590,

    IDC_TEXT_CELLS = 39609,
    IDC_TEXT_CELL_GAP = 39610,
    IDC_TEXT_CELL_GAP_LABEL = 39611,
    IDC_TEXT_NORMAL = 39612,
    IDC_TEXT_NOT_GIVEN = 39613,
    IDC_TEXT_CELL_SIZE_LABEL = 39614,
    IDC_TEXT_CELL_SIZE = 39615,
    IDC_TEXT_CASE = 39617,

    IDC_MULTI_CELLS = 39592,
    IDC_MULTI_JOIN = 39593,
    IDC_MULTI_JOIN_TEXT = 39594,
    IDC_MULTI_GAP_X = 39595,
    IDC_MULTI_GAP_X_LABEL = 39596,
    IDC_MULTI_GAP_Y = 39597,
    IDC_MULTI_GAP_Y_LABEL = 39598,
    IDC_MULTI_HEIGHT = 39599,
    IDC_MULTI_HEIGHT_LABEL = 39600,
    IDC_MULTI_LINED = 39601,
    IDC_MULTI_NORMAL = 39602,
    IDC_MULTI_NOT_GIVEN = 39603,
    IDC_MULTI_CASE = 39605,
    IDC_MULTI_WIDTH = 39606,
    IDC_MULTI_WIDTH_LABEL = 39607,
    IDC_MULTI_WORD_WRAP = 39608,
};

// The pictures of the six marks in the button strip, in graphic-code order.
extern const int kFlagGraphicPictures[6];

class CBoolRenditionPage : public CMergeRenditionPage {
    DECLARE_DYNAMIC(CBoolRenditionPage)
public:
    explicit CBoolRenditionPage(CBoolRendition* rendition);
    void DoDataExchange(CDataExchange* pDX) override;

    CBoolRendition* m_pFlag;
    CItemComboBox m_combos[3];
};

class CTextRenditionPage : public CMergeRenditionPage {
    DECLARE_DYNAMIC(CTextRenditionPage)
public:
    explicit CTextRenditionPage(CTextRendition* rendition);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // "Size:" and "Gap:" only for character cells.
    void UpdateControls();

    CTextRendition* m_pText;
    BOOL m_bInitialising = TRUE;
};

class CMultiTextRenditionPage : public CMergeRenditionPage {
    DECLARE_DYNAMIC(CMultiTextRenditionPage)
public:
    explicit CMultiTextRenditionPage(CMultiTextRendition* rendition);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Widths in cells mode, heights and word wrap in cells or lined mode, the join text
    // while "Join lines with:" is ticked.
    void UpdateControls();
    // 0 Normal, 1 Lined, 2 Cells: the radio button checked now.
    int CheckedMode() const;

    CMultiTextRendition* m_pMulti;
    BOOL m_bInitialising = TRUE;
};
