// The page settings of a document form: the printer/paper configuration it prints on, the
// watermark drawn behind the boxes of every page, the page border (whose insets are the
// page margins of the layout), a note for the user with its message-prompt key, and the
// margin mode with which the printer is opened.
//
// Stored as a compact list of 28 texts, version "h"; older versions are prefixes of it
// told apart by letter and exact count: a 2, b 5, c 6, d 23, e 24, f 25, g 27, h 28.
// Elements 9 and 12 are always written empty and never read.
#pragma once

#include "forms/model/frame_style.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/numbers/decimal_value.h"

// The printer/paper configuration a new document form prints on until another is chosen;
// every database holds it among its built-in configurations.
constexpr char kDefaultFormPrinterConfig[] = "Default-Portrait";

class CFormPageSettings {
public:
    CFormPageSettings() { Reset(); }
    CFormPageSettings(const CFormPageSettings& other) { *this = other; }
    virtual ~CFormPageSettings() = default;
    CFormPageSettings& operator=(const CFormPageSettings& other);

    void Reset();
    BOOL IsEqual(const CFormPageSettings& other) const;
    CString GetSettingsString() const;
    // Resets, then reads; fields read before a failing element keep their new values.
    BOOL SetFromSettingsString(const char* text);

    CString m_strPrinterConfig;
    int m_nWatermarkIsFile; // tri-state: non-zero, the file name; zero, the field code
    CString m_strWatermarkFile;
    CString m_strWatermarkField; // a record template that gives the file name
    UINT m_nMarginMode;          // bit 0: the whole paper is the print area
    int m_nAlignment;            // position code 0..8
    int m_nTiling;               // 0 not tiled, 1 whole tiles, 2 tiled
    int m_nStretch;
    int m_nPrintColours; // colour mode 0..5
    int m_nPrintSmoothing;
    int m_nScreenColours;
    int m_nScreenSmoothing;
    int m_nScreenUsesPrintSettings;
    DecimalValue m_magnification{5};
    int m_nDpi;
    CString m_strPageNumbers; // PDF pages for the form pages: "1-" by default
    DecimalValue m_shiftX{8};
    DecimalValue m_shiftY{8};
    int m_nBleed;
    CString m_strNote;
    CString m_strNoteKey;
    CFrameStyle m_border;
    DecimalValue m_fade{5};
    COLORREF m_colour;
    int m_nTransparent;
};
