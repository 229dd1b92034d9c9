// Title highlight styles: how the text of a titled animal is highlighted in printouts and
// record lists (text effects and a colour). Every database keeps a list of them with five
// built-in styles; title records and animals name a style, and printing and list drawing
// turn the name into markup, HTML tags or a colour.
#pragma once

#include "lists/items/doc_item_list.h"
#include "lists/items/item_properties_dlg.h"
#include "lists/items/named_item.h"
#include "ui/dialogs/text_effects_controls.h"
#include "values/markup/text_effects.h"

constexpr LONG kTitleHighlightPicture = 55;
constexpr UINT IDD_TITLE_HIGHLIGHT_STYLE = 877;
constexpr int IDC_HIGHLIGHT_BIGGER = 41703;
constexpr int IDC_HIGHLIGHT_BOLD = 41704;
constexpr int IDC_HIGHLIGHT_ALLCAPS = 41705;
constexpr int IDC_HIGHLIGHT_COLOUR = 41706;
constexpr int IDC_HIGHLIGHT_ITALIC = 41707;
constexpr int IDC_HIGHLIGHT_SMALLCAPS = 41708;
constexpr int IDC_HIGHLIGHT_UNDERLINE = 41709;

class CTitleHighlightStyle : public CNamedItem {
    DECLARE_DYNCREATE(CTitleHighlightStyle)
public:
    CTitleHighlightStyle();

    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    // The text form of the effects ("Normal", "Bold Blue", ...).
    void SaveToString(CString& text) override;
    // Reads the text form; accepts every text.
    BOOL LoadFromString(const char* text) override;
    // "Bold, Italic, Red".
    void GetDescription(CString& text) override;
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;

    TextEffects m_effects;
};

class CTitleHighlightStyleDlg : public CDocItemDlg {
    DECLARE_DYNAMIC(CTitleHighlightStyleDlg)
public:
    CTitleHighlightStyleDlg(CObject* document, CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    CTitleHighlightStyle m_style;
    CTextEffectsControls m_controls;
};

class CTitleHighlightStyleList : public CDocItemList {
    DECLARE_DYNAMIC(CTitleHighlightStyleList)
public:
    CTitleHighlightStyleList();

    // Each built-in style that the list lacks, or holds in settings that do not load,
    // is stored with its built-in settings; other entries stay as they are.
    void FillDefaults(CObject* context) override;
    // The "none" word, "Bold", "Blue" and "Indigo".
    void GetFixedItemNames(CStringArray& names) const override;
    // The fixed names and "Default".
    void GetReadOnlyItemNames(CStringArray& names) const override;
    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
};

// The kind's texts, terms expanded (once).
const CString& TitleHighlightKindName();
const CString& TitleHighlightPluralName();
const CString& TitleHighlightDescription();
// The style name that stands for no highlighting: the program's word for "none".
CString TitleHighlightNoneName();

// Applying a style by its name (looked up exactly) in a list's settings.
// Markup codes for the renderer; empty for an empty or unknown name.
CString GetTitleHighlightMarkup(const CNamedStringMap& settings, const char* name);
// "RRGGBB" ("000000" without a colour); empty for an empty or unknown name.
CString GetTitleHighlightHtmlColour(const CNamedStringMap& settings, const char* name);
// The opening tags, or the closing ones in reverse order; empty for an unknown name.
CString GetTitleHighlightHtmlTags(const CNamedStringMap& settings, const char* name, BOOL opening);
// The style's colour; 0xFF000000 for an empty or unknown name or a style without one.
COLORREF GetTitleHighlightColour(const CNamedStringMap& settings, const char* name);
