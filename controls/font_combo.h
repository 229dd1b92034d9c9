// The font face chooser of the text style dialog: an owner-drawn drop-down list of the
// screen's TrueType fonts, each name drawn in its own face, optionally only the fixed-pitch
// ones.
#pragma once

#include "controls/item_boxes.h"
#include "platform/drawing/gdi.h"

#include <vector>

class CDataExchange;

class CFontComboBox : public CItemComboBox {
public:
    CFontComboBox() = default;

    // Lists the TrueType fonts of the Western character set (only fixed-pitch ones with the
    // flag), each item's data the index of its font.
    void Fill();
    // The font of the item, or -1 for an item or data out of range.
    int GetFontIndex(int item) const;
    const LOGFONT* GetSelectedFont() const;
    CString GetSelectedFace() const;
    // The first item beginning with the name (case ignored), else the first item.
    void SelectFace(const char* face);
    // Selects the item of exactly that face (case ignored); a face the list lacks (one this
    // machine does not have) is added first, so that choosing nothing else keeps it.
    void SelectOrAddFace(const char* face);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<LOGFONT> m_fonts;
    int m_bFixedPitchOnly = 0;
};

// Binds the box; loading fills an empty list (with the fixed-pitch choice) and selects the
// face; saving reads the selected face.
void DDX_FontCombo(CDataExchange* pDX, int nIDC, CFontComboBox& combo, CString& face, BOOL fixedPitchOnly);
