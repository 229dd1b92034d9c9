// A button that shows its window text in a chosen colour, plain or as markup in a named
// text style: the name of a linked record, or a sample of a colour or text style in a
// settings page. A click reaches the dialog as an ordinary button click.
#pragma once

#include "controls/browse_button.h"
#include "platform/collections/coll_maps.h"

class CTextColourButton : public CBrowseButton {
    DECLARE_DYNAMIC(CTextColourButton)
public:
    static constexpr COLORREF kNoColour = 0xFF000000;
    static constexpr UINT kDefaultFormat = 0x8825; // centred, single line, no prefix, end ellipsis

    CTextColourButton() = default;

    void SetPlainText(UINT format);
    // Markup in the named style; the style is looked up in the text style list.
    void SetTextStyle(const char* name);
    void SetFrame(BOOL frame);
    void SetFocusRect(BOOL focus);
    // Sets both the colour and the colour while disabled.
    void SetColour(COLORREF colour, BOOL repaint);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The colour the text takes now: enabled or disabled, kNoColour as the system colour.
    COLORREF GetShownColour() const;
    // The markup the button draws in markup mode.
    CString GetMarkupText() const;

    int m_bPlainText = 1;
    UINT m_nFormat = kDefaultFormat;
    CString m_strTextStyle;
    int m_bFrame = 1;
    int m_bFocus = 1;
    COLORREF m_colour = kNoColour;
    COLORREF m_disabledColour = kNoColour;
    // The document's named text styles (name -> settings text); none: every style is the
    // default one.
    const CMapStringToString* m_pTextStyles = nullptr;

protected:
    // The click goes on to the parent.
    BOOL OnClicked() override { return FALSE; }
};
