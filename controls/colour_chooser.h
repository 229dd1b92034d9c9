// Colours in dialogs: a read-only edit that shows the colour as its background with the
// colour's name as its text, followed by a button that opens a palette of 44 named colours
// (with "Other Colours..." leading to the system colour dialog). Also the palette itself
// and the colour names other code writes into texts, the shared custom colours, the default
// text colour of printed output and the lightening of colours.
#pragma once

#include "controls/browse_button.h"
#include "controls/popup_wnd.h"
#include "controls/word_list_edit.h"
#include "core/text/value_text.h"
#include "ui/preferences/custom_colours.h" // CustomColours, CustomColoursToText/FromText, ResetCustomColours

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
    CWordListEdit& GetEdit() { return m_edit; }

    void PopupAccepted(WPARAM wParam, LPARAM lParam) override;
    void PopupCancelled(WPARAM wParam, LPARAM lParam) override;

    // The colour button attached to the window, or null.
    static CColourButton* FromWindow(CWnd* pWnd);

protected:
    // Opens the palette below (or above) the button; the button, its edit and label stay
    // disabled until the palette closes.
    BOOL OnClicked() override;

private:
    CWordListEdit m_edit;
    CString m_strDefault;
    COLORREF m_colour;
    COLORREF* m_pCustomColours;
};

// The palette a colour button opens: the 44 palette colours, 11 to a row, with a box for
// the no-colour choice above them (when the button names one) and "Other Colours..." below
// them (when the button has custom colours), which opens the system colour dialog. It lives
// on the heap and deletes itself with its window.
class CColourPopup : public CPopupWnd {
public:
    // Boxes beside the cells, as hot or current indexes.
    static constexpr int kNothing = -1;
    static constexpr int kCustomBox = -2;
    static constexpr int kDefaultBox = -3;

    CColourPopup();
    ~CColourPopup() override;

    // FALSE when the window cannot be made; the caller then deletes the object.
    BOOL Create(CBrowseButton* owner, COLORREF initial, COLORREF* customColours, LPCSTR defaultText);

    void Accept() override;
    void Cancel() override;

    int GetHotIndex() const { return m_nHot; }
    int GetCurrentIndex() const { return m_nCurrent; }
    COLORREF GetChosenColour() const { return m_chosen; }
    // The rectangle of a cell or box in client coordinates; empty for one that is not there.
    CRect GetItemRect(int index) const;
    int HitTest(CPoint point) const;
    const CString& GetDefaultText() const { return m_strDefault; }
    const CString& GetCustomText() const { return m_strCustom; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    int FindCurrentIndex(COLORREF colour) const;
    void MakeHot(int index);
    int KeyTarget(UINT key) const;
    void InvalidateItem(int index);
    void DrawTextBox(CDC& dc, int index, const CString& text);
    void DrawCell(CDC& dc, int index);

    CBrowseButton* m_pButton;
    int m_nColumns;
    int m_nRows;
    int m_nBoxWidth;
    int m_nBoxHeight;
    int m_cxEdge;
    int m_cyEdge;
    int m_nHot;
    int m_nCurrent;
    CString m_strDefault;
    CString m_strCustom;
    CPalette m_palette;
    COLORREF m_initial;
    COLORREF m_chosen;
    CRect m_rectCustom;
    CRect m_rectDefault;
    int m_nCellsTop;
    COLORREF* m_pCustomColours;

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CPopupWnd::Create;
};

// Attaches the button to the window after the edit nIDC, once: with the dialog's hints, the
// hint text, CustomColours and the name of the no-colour choice (null or empty: none).
void DDX_ColourButton(CDataExchange* pDX, int nIDC, CColourButton& button, LPCSTR hint, LPCSTR defaultText);
// The colour of the button after the edit nIDC; leaves colour alone while no button is
// attached there.
void DDX_Colour(CDataExchange* pDX, int nIDC, COLORREF& colour);
