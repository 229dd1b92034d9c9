// Named text styles: the items of a database's text style list. Every printout and drawing
// names its font by a style ("Report Text", "3G - Parents Name") or writes a font description
// in place ("Courier New,10,FixedWidth"); the list maps each name to its font description,
// which is the style's settings string. The style item reads and writes that string,
// describes itself for lists and choosers, and is edited in the "Text Style" dialog.
#pragma once

#include "controls/font_combo.h"
#include "lists/items/item_properties_dlg.h"
#include "lists/items/named_item.h"
#include "ui/dialogs/text_effects_controls.h"
#include "values/markup/text_style.h"

// The number every text style carries beside its name in the list.
constexpr LONG kTextStyleIndex = 52;

constexpr UINT IDD_TEXT_STYLE = 644;
constexpr int IDC_TEXT_STYLE_BOLD = 40200;
constexpr int IDC_TEXT_STYLE_ALLCAPS = 40201;
constexpr int IDC_TEXT_STYLE_COLOUR = 40202;
constexpr int IDC_TEXT_STYLE_FACE = 40203;
constexpr int IDC_TEXT_STYLE_ITALIC = 40204;
constexpr int IDC_TEXT_STYLE_SIZE = 40205;
constexpr int IDC_TEXT_STYLE_SMALLCAPS = 40206;
constexpr int IDC_TEXT_STYLE_UNDERLINE = 40207;

// The sizes the dialog accepts, in points. The smallest built-in styles are 3 points (the
// outermost ancestors of an eight-generation pedigree), so the dialog takes them as they
// are; font descriptions typed elsewhere may hold any size.
constexpr int kTextStyleDialogMinSize = 3;
constexpr int kTextStyleDialogMaxSize = 72;

class CNamedTextStyle : public CNamedItem {
    DECLARE_DYNCREATE(CNamedTextStyle)
public:
    // "Times New Roman", 10 points, no effects, the default colour.
    CNamedTextStyle();

    CConfigItemBase* Clone() const override;
    // Index, effects, colour, size and face (letter case counts) all equal.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    void SaveToString(CString& text) override { text = GetSettingsString(); }
    BOOL LoadFromString(const char* text) override;
    void GetDescription(CString& text) override { text = Describe(); }
    // The Text Style dialog on a copy; OK copies it back.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;

    // "Times New Roman,10,Normal".
    CString GetSettingsString() const { return m_style.GetSettingsString(); }
    // Reads a font description over what the style holds; see CTextStyleValue.
    BOOL SetFromSettingsString(const char* text) { return m_style.SetFromSettingsString(text); }
    // "Times New Roman, 14 pt, Bold, Small Caps".
    CString Describe() const { return m_style.Describe(); }
    BOOL IsLegible() const { return m_style.IsLegible(); }

    CTextStyleValue m_style;
};

// "Text Style": the face (only fixed-pitch faces for a fixed-width style), the size, the
// effects and the colour.
class CTextStyleDlg : public CDocItemDlg {
    DECLARE_DYNAMIC(CTextStyleDlg)
public:
    CTextStyleDlg(const CNamedTextStyle& style, CObject* document, CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    CNamedTextStyle m_style;
    CTextEffectsControls m_controls;
    CFontComboBox m_faceCombo;
};
