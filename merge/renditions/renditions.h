// The three ways a merge field's value is put on paper: a flag value as a mark ("Flag
// Graphic"), one line of text, ordinary or one character per printed cell ("Text"), and a
// block of lines, ordinary, on ruled lines or in a grid of cells ("Text (Multiline)"). Every
// merge field holds one of each, so each keeps its settings while another is in use.
#pragma once

#include "merge/merge_painters.h"
#include "merge/merge_source.h"
#include "values/numbers/decimal_value.h"

// Case conversions of the text renditions, with their letters "n", "u", "l", "s", "t", "o".
constexpr int kMergeCaseCount = 6;
const char* MergeCaseName(int code);

// Lengths of merge fields and renditions are kept in inches with 8 decimals.
constexpr int kMergeLengthDecimals = 8;
DecimalValue MergeLength(double inches);
// A stored length: a number with an optional unit (a bare number in the current unit), in
// inches with 8 decimals; FALSE, the length unchanged, for a number too large to keep.
BOOL ReadMergeLength(const char* text, DecimalValue& length);
// A length times a factor, kept to 8 decimals.
DecimalValue ScaleMergeLength(const DecimalValue& length, double factor);

class CBoolRendition : public CMergeRendition {
    DECLARE_DYNAMIC(CBoolRendition)
public:
    CBoolRendition() { Reset(); }
    // "a", the base string, the true, false and not-given codes (5 elements).
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;

    void Reset();
    void CopyFrom(const CBoolRendition& other);
    BOOL IsEqual(const CBoolRendition& other) const;

    // Mode bit 2 asks for the graphic; the field leaves it out where it shows its "?".
    void Draw(int flagValue, CDC* dc, const RECT& rect, COLORREF colour, int mode) const;
    // The code the value is drawn with: 1 true, 0 false, anything else not given.
    int GraphicFor(int flagValue) const;

    int m_nTrueGraphic;
    int m_nFalseGraphic;
    int m_nNotGivenGraphic;
};

// CTextRendition::m_nFlags: one character per cell.
constexpr DWORD kTextRenditionCells = 0x80000000u;

class CTextRendition : public CMergeRendition {
    DECLARE_DYNAMIC(CTextRendition)
public:
    CTextRendition() { Reset(); }
    // "b", the base string, cell size and gap as measurements, the not-given text, the
    // flags and the case letter (7 elements); "a" has no case letter (6).
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;

    void Reset();
    void CopyFrom(const CTextRendition& other);
    BOOL IsEqual(const CTextRendition& other) const;

    // The text to draw: the value, or the not-given text for an empty value, in its case.
    CString PrepareText(const char* value) const;
    void Draw(const char* text, const CMergeTextPaint& paint) const;
    // Cell size and gap times sx; sy is not used.
    void Scale(double sx, double sy);

    DecimalValue m_CellSize;
    DecimalValue m_CellGap;
    CString m_strNotGiven;
    DWORD m_nFlags;
    int m_nCase;
};

// CMultiTextRendition::m_nFlags: the mode (cells or lined, neither: normal), word wrap in
// cells and joining the lines.
constexpr DWORD kMultiTextCells = 0x80000000u;
constexpr DWORD kMultiTextWordWrap = 0x40000000u;
constexpr DWORD kMultiTextJoinLines = 0x20000000u;
constexpr DWORD kMultiTextLined = 0x10000000u;

class CMultiTextRendition : public CMergeRendition {
    DECLARE_DYNAMIC(CMultiTextRendition)
public:
    CMultiTextRendition() { Reset(); }
    // "c", the base string, cell width, gap x, cell height, gap y as measurements, the
    // not-given text, the flags, the join text and the case letter (10 elements); "b" has
    // no case letter (9), "a" neither join text nor case letter (8).
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;

    void Reset();
    void CopyFrom(const CMultiTextRendition& other);
    BOOL IsEqual(const CMultiTextRendition& other) const;

    // The value, or the not-given text for an empty value, in its case; outside cells mode
    // with "Join lines with:" its lines joined into one.
    CString PrepareText(const char* value) const;
    void Draw(const char* text, const CMergeTextPaint& paint) const;
    // Widths times sx, heights times sy.
    void Scale(double sx, double sy);

    DecimalValue m_CellWidth;
    DecimalValue m_CellGapX;
    DecimalValue m_CellHeight;
    DecimalValue m_CellGapY;
    CString m_strNotGiven;
    DWORD m_nFlags;
    CString m_strJoinText;
    int m_nCase;
};
