// The pedigree style every pedigree output shares: how many ancestor generations it
// shows, the details and the share of the width of each generation (the layout), and the
// sex colours and generation labels (the style). The text, HTML, Ancestors table and
// circular styles derive from it.
#pragma once

#include "platform/base/cstring.h"
#include "values/numbers/decimal_value.h"
#include "values/styles/display_style.h"

#include <array>

class CPedigreeLayout {
public:
    // The capacity of the generation arrays and the largest count a settings string holds.
    static constexpr int kMaxGenerations = 32;

    CPedigreeLayout();
    CPedigreeLayout(const CPedigreeLayout& other);
    CPedigreeLayout& operator=(const CPedigreeLayout& other)
    {
        CopyFrom(other);
        return *this;
    }
    virtual ~CPedigreeLayout() = default;

    // Four generations with the default variant's details; every share zero.
    void SetDefaults();
    // The details of generations 0 .. GenerationCount-1 from a detail variant; the entries
    // beyond stay as they are.
    void ApplyDefaultDetails(int variant);
    void CopyFrom(const CPedigreeLayout& other);
    // Every entry counts, those beyond the generation count too.
    bool IsEqual(const CPedigreeLayout& other) const;

    // The generation count bounded by the arrays: what a user of the layout may index.
    int GetUsedGenerationCount() const;

    CString GetSettingsString() const;
    // FALSE on any text it cannot read; what was read before stays, over the defaults.
    BOOL SetFromSettingsString(const char* text);

    int m_nGenerationCount = 4;
    std::array<DisplayStyle, kMaxGenerations> m_details;
    DecimalValue m_mainShare{5};
    std::array<DecimalValue, kMaxGenerations> m_shares;

protected:
    struct NoDefaults {};
    explicit CPedigreeLayout(NoDefaults);
};

class CPedigreeStyle : public CPedigreeLayout {
public:
    CPedigreeStyle();
    CPedigreeStyle(const CPedigreeStyle& other);
    CPedigreeStyle& operator=(const CPedigreeStyle& other)
    {
        CopyFrom(other);
        CopyStyleFrom(other);
        return *this;
    }
    ~CPedigreeStyle() override = default;

    // The style's own members only; the layout part is left alone.
    void SetDefaults();
    void CopyStyleFrom(const CPedigreeStyle& other);
    // The flags compare as on or off, the colours value for value.
    bool IsEqual(const CPedigreeStyle& other) const;

    CString GetSettingsString() const;
    BOOL SetFromSettingsString(const char* text);

    int m_bGenderCoded = 0;
    COLORREF m_maleBackground = RGB(125, 158, 192);
    COLORREF m_femaleBackground = RGB(255, 192, 203);
    COLORREF m_ancestorBackground = 0xFF000000;
    int m_bGenerationLabels = 1;
    COLORREF m_generationLabelBackground = 0xFF000000;
    COLORREF m_generationLabelTextColour = 0xFF000000;
};

// A share as it is stored: the decimal's text followed by "%".
CString FormatShareText(const DecimalValue& share);
// The colour texts of the style strings: "#rrggbb" in lower case, "Default" for none; the
// reader takes "Default" in any case and exactly "#" with three hexadecimal pairs.
CString FormatStyleColour(COLORREF colour);
BOOL ParseStyleColour(const char* text, COLORREF& colour);
