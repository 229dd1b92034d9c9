// The nine text areas of a box: a text, a text style name and a justification for each
// place of the box's rectangle (centred on a side, in a corner or in the middle), and one
// extra spacing after every typed line break.
//
// Area codes are the alignment codes of AlignRect and the indexes of each list of nine:
//   0 Centre, 1 North, 2 South, 3 East, 4 West, 5 North-East, 6 North-West, 7 South-East,
//   8 South-West.
// Justifications: 0 left, 1 centred, 2 right (those of CMarkupLayout::AlignLines).
//
// Settings string: a compact list of 29 texts: "a", the spacing, the nine texts, the nine
// justifications, the nine style names. The multipart boxes wrap it once more
// (CBoxTextSettings): "a" and the areas string.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"

constexpr int kTextAreaCount = 9;
constexpr int kMaxJustification = 2;
// The name of the default text style.
constexpr char kDefaultTextStyleName[] = "Default";

// The three area codes of a row (0 top, 1 middle, 2 bottom) in the order middle, left,
// right; FALSE for another row.
BOOL GetAreaRow(int row, int codes[3]);

class CBoxTextAreas : public CObject {
public:
    CBoxTextAreas() { Reset(); }
    ~CBoxTextAreas() override = default;
    CBoxTextAreas(const CBoxTextAreas& other) : CObject() { Copy(other); }
    CBoxTextAreas& operator=(const CBoxTextAreas& other)
    {
        Copy(other);
        return *this;
    }

    // No spacing, every style "Default", every text empty; Centre, North and South
    // centred, the other six left-justified.
    void Reset();
    void Copy(const CBoxTextAreas& other);
    // Texts and style names compared byte for byte.
    BOOL IsEqual(const CBoxTextAreas& other) const;
    CString GetSettingsString() const;
    // FALSE for a text that is no list, not version "a", not exactly 29 elements, a
    // spacing that is no number or negative, or a justification outside 0..2. Nothing is
    // reset first: a failed read leaves the areas partly read.
    BOOL SetFromSettingsString(const char* text);
    // All nine texts empty (styles and justifications are not looked at).
    BOOL IsEmpty() const;
    // Puts the prefix right after every "<" of every text that is not escaped by a
    // backslash, so that the references name the fields of a linked record ("Name" with
    // "Father" becomes "FatherName").
    void AddFieldPrefix(const char* prefix);
    // The area's style name (empty when none is given) and its text with the term
    // placeholders expanded (empty when none is given). Codes outside 0..8 are ignored.
    void SetArea(int area, const char* styleName, const char* text);
    void SetAreaText(int area, const char* text);

    int m_nLineBreakSpacing; // points, never negative
    CString m_strStyleNames[kTextAreaCount];
    CString m_strTexts[kTextAreaCount];
    int m_nJustifications[kTextAreaCount];
};

// The settings of a box whose nine areas the user edits directly.
class CBoxTextSettings : public CObject {
public:
    CBoxTextSettings() = default;
    ~CBoxTextSettings() override = default;
    CString GetSettingsString() const;
    // Resets the areas, then FALSE unless the text is the list "a", areas string (exactly
    // two elements) and the areas read.
    BOOL SetFromSettingsString(const char* text);

    CBoxTextAreas m_areas;
};
