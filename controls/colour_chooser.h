// Colours in dialogs: a read-only edit that shows the colour as its background with the
// colour's name as its text, followed by a button that opens a palette of 44 named colours
// (with "Other Colours..." leading to the system colour dialog). Also the palette itself
// and the colour names other code writes into texts, the shared custom colours, the default
// text colour of printed output and the lightening of colours.
#pragma once

#include "controls/browse_button.h"
#include "core/text/value_text.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "ui/custom_colours.h" // CustomColours, CustomColoursToText/FromText, ResetCustomColours

class CDC;
class CDataExchange;
class CHintManager;

// Transparent, automatic or not set, depending on who asks; never a palette entry.
constexpr COLORREF NoColour = COLOUR_DEFAULT;

struct ColourPaletteEntry {
    COLORREF colour;
    const char* name; // may hold term placeholders ("~grey~")
};
constexpr int ColourPaletteSize = 44;
extern const ColourPaletteEntry ColourPalette[ColourPaletteSize];

// The index of the first palette entry with exactly that value, or -1.
int FindPaletteColour(COLORREF colour);
// The expanded palette name, or "Custom Colour" ("Custom Color" in American English) for
// any other value, NoColour included.
CString GetColourName(COLORREF colour);
// The expanded palette name, or "#rrggbb" for a value outside the palette; NoColour gives
// the empty text.
CString GetColourText(COLORREF colour);
// A palette name (terms expanded, letter case ignored) or "#rrggbb"; FALSE for an empty or
// unreadable text, leaving colour alone.
BOOL ParseColourText(const char* text, COLORREF* colour);

// The text colour of output without a colour of its own: the preference when it is set,
// else the window-text colour on a screen and black on anything else (or without a dc).
COLORREF GetDefaultTextColour(CDC* pDC);
// Each of red, green and blue grows by percent of itself, at most 255.
COLORREF LightenColour(COLORREF colour, int percent);
inline COLORREF LightenColourHalf(COLORREF colour) { return LightenColour(colour, 50); }

// The edit in front of a colour button: it shows the colour it is given as its background.
class CColourEdit : public CEdit {
    DECLARE_DYNAMIC(CColourEdit)
public:
    CColourEdit();
    ~CColourEdit() override;

    // Each returns the previous colour.
    COLORREF SetBackgroundColour(COLORREF colour);
    COLORREF SetTextColour(COLORREF colour);
    COLORREF GetBackgroundColour() const { return m_background; }
    COLORREF GetTextColour() const { return m_text; }
    BOOL HasCustomColours() const { return m_bCustomColours; }

    // The caret goes to the end, nothing selected, whenever the edit gets the focus.
    BOOL m_bDeselectOnFocus = FALSE;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL m_bCustomColours = FALSE;
    CBrush m_brush;
    COLORREF m_background;
    COLORREF m_text;
};

class CColourButton : public CBrowseButton {
    DECLARE_DYNAMIC(CColourButton)
public:
    CColourButton();
    ~CColourButton() override;

    // Takes over the button window and the edit before it. FALSE (nothing attached) when
    // either cannot be taken over.
    BOOL Attach(CHintManager* hints, LPCSTR hint, HWND button, COLORREF* customColours, LPCSTR defaultText);
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    const CString& GetDefaultText() const { return m_strDefault; }
    COLORREF* GetCustomColours() const { return m_pCustomColours; }
    CColourEdit& GetEdit() { return m_edit; }

    void PopupAccepted(WPARAM wParam, LPARAM lParam) override;
    void PopupCancelled(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The colour button attached to the window, or null.
    static CColourButton* FromWindow(CWnd* pWnd);

private:
    CColourEdit m_edit;
    CString m_strDefault;
    COLORREF m_colour;
    COLORREF* m_pCustomColours;
};

// Attaches the button to the window after the edit nIDC, once: with the dialog's hints, the
// hint text, CustomColours and the name of the no-colour choice (null or empty: none).
void DDX_ColourButton(CDataExchange* pDX, int nIDC, CColourButton& button, LPCSTR hint, LPCSTR defaultText);
// The colour of the button after the edit nIDC; leaves colour alone while no button is
// attached there.
void DDX_Colour(CDataExchange* pDX, int nIDC, COLORREF& colour);
