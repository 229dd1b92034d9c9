#include "forms/model/page_settings.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"

namespace {

bool SameFlag(int a, int b)
{
    return (a != 0) == (b != 0);
}

struct VersionRow {
    char letter;
    int elements;
};
constexpr VersionRow kVersions[] = {{'a', 2},  {'b', 5},  {'c', 6},  {'d', 23},
                                    {'e', 24}, {'f', 25}, {'g', 27}, {'h', 28}};

} // namespace

CFormPageSettings& CFormPageSettings::operator=(const CFormPageSettings& o)
{
    if (this == &o)
        return *this;
    m_strPrinterConfig = o.m_strPrinterConfig;
    m_nWatermarkIsFile = o.m_nWatermarkIsFile;
    m_strWatermarkFile = o.m_strWatermarkFile;
    m_strWatermarkField = o.m_strWatermarkField;
    m_nMarginMode = o.m_nMarginMode;
    m_nAlignment = o.m_nAlignment;
    m_nTiling = o.m_nTiling;
    m_nStretch = o.m_nStretch;
    m_nPrintColours = o.m_nPrintColours;
    m_nPrintSmoothing = o.m_nPrintSmoothing;
    m_nScreenColours = o.m_nScreenColours;
    m_nScreenSmoothing = o.m_nScreenSmoothing;
    m_nScreenUsesPrintSettings = o.m_nScreenUsesPrintSettings;
    m_magnification = o.m_magnification;
    m_nDpi = o.m_nDpi;
    m_strPageNumbers = o.m_strPageNumbers;
    m_shiftX = o.m_shiftX;
    m_shiftY = o.m_shiftY;
    m_nBleed = o.m_nBleed;
    m_strNote = o.m_strNote;
    m_strNoteKey = o.m_strNoteKey;
    m_border = o.m_border;
    m_fade = o.m_fade;
    m_colour = o.m_colour;
    m_nTransparent = o.m_nTransparent;
    return *this;
}

void CFormPageSettings::Reset()
{
    m_strPrinterConfig.Empty();
    m_nWatermarkIsFile = 1;
    m_strWatermarkFile.Empty();
    m_strWatermarkField.Empty();
    m_nMarginMode = 0;
    m_nAlignment = 0;
    m_nTiling = 0;
    m_nStretch = 1;
    m_nPrintColours = 5;
    m_nPrintSmoothing = 0;
    m_nScreenColours = 5;
    m_nScreenSmoothing = 1;
    m_nScreenUsesPrintSettings = 0;
    m_magnification = DecimalValue(5);
    m_magnification.FromDouble(100);
    m_nDpi = 72;
    m_strPageNumbers = "1-";
    m_shiftX = DecimalValue(8);
    m_shiftY = DecimalValue(8);
    m_nBleed = 0;
    m_strNote.Empty();
    m_strNoteKey.Empty();
    m_border.Reset();
    m_fade = DecimalValue(5);
    m_colour = COLOUR_DEFAULT;
    m_nTransparent = 0;
}

BOOL CFormPageSettings::IsEqual(const CFormPageSettings& o) const
{
    return m_strPrinterConfig == o.m_strPrinterConfig && SameFlag(m_nWatermarkIsFile, o.m_nWatermarkIsFile) &&
        m_strWatermarkFile == o.m_strWatermarkFile && m_strWatermarkField == o.m_strWatermarkField &&
        m_nMarginMode == o.m_nMarginMode && m_nAlignment == o.m_nAlignment && m_nTiling == o.m_nTiling &&
        SameFlag(m_nStretch, o.m_nStretch) && m_nPrintColours == o.m_nPrintColours &&
        SameFlag(m_nPrintSmoothing, o.m_nPrintSmoothing) && m_nScreenColours == o.m_nScreenColours &&
        SameFlag(m_nScreenSmoothing, o.m_nScreenSmoothing) &&
        SameFlag(m_nScreenUsesPrintSettings, o.m_nScreenUsesPrintSettings) &&
        m_magnification.Compare(o.m_magnification) == 0 && m_nDpi == o.m_nDpi &&
        m_strPageNumbers == o.m_strPageNumbers && m_shiftX.Compare(o.m_shiftX) == 0 &&
        m_shiftY.Compare(o.m_shiftY) == 0 && SameFlag(m_nBleed, o.m_nBleed) && m_strNote == o.m_strNote &&
        m_strNoteKey == o.m_strNoteKey && m_border.IsEqual(o.m_border) && m_fade.Compare(o.m_fade) == 0 &&
        m_colour == o.m_colour && SameFlag(m_nTransparent, o.m_nTransparent);
}

CString CFormPageSettings::GetSettingsString() const
{
    CStringArray list;
    list.Add("h");
    list.Add(m_strPrinterConfig);
    list.Add(TriStateLetter(m_nWatermarkIsFile));
    list.Add(m_strWatermarkFile);
    list.Add(m_strWatermarkField);
    list.Add(UIntToText(m_nMarginMode));
    list.Add(CompassPositionName(m_nAlignment));
    list.Add(TilingModeLetter(m_nTiling));
    list.Add(TriStateLetter(m_nStretch));
    list.Add("");
    list.Add(ColourModeLetter(m_nPrintColours));
    list.Add(TriStateLetter(m_nPrintSmoothing));
    list.Add("");
    list.Add(ColourModeLetter(m_nScreenColours));
    list.Add(TriStateLetter(m_nScreenSmoothing));
    list.Add(TriStateLetter(m_nScreenUsesPrintSettings));
    list.Add(m_magnification.FormatPercent());
    list.Add(m_strPageNumbers);
    list.Add(FormatMeasurement(m_shiftX));
    list.Add(FormatMeasurement(m_shiftY));
    list.Add(TriStateLetter(m_nBleed));
    list.Add(m_strNote);
    list.Add(m_strNoteKey);
    list.Add(m_border.GetSettingsString());
    list.Add(IntToText(m_nDpi));
    list.Add(m_fade.FormatPercent());
    list.Add(FormatColourHex(m_colour));
    list.Add(TriStateLetter(m_nTransparent));
    return EncodeStringList(list);
}

BOOL CFormPageSettings::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray list;
    if (!DecodeStringList(text, list, 29) || list.GetSize() == 0)
        return FALSE;
    const CString& version = list[0];
    int last = -1; // the last element the version holds
    for (const VersionRow& row : kVersions)
        if (version.GetLength() == 1 && version[0] == row.letter && list.GetSize() == row.elements)
            last = row.elements - 1;
    if (last < 0)
        return FALSE;
    for (int i = 1; i <= last; ++i) {
        const CString& e = list[i];
        bool ok = true;
        switch (i) {
        case 1:
            m_strPrinterConfig = e;
            break;
        case 2:
            ok = TextToTriState(e, &m_nWatermarkIsFile);
            break;
        case 3:
            m_strWatermarkFile = e;
            break;
        case 4:
            m_strWatermarkField = e;
            break;
        case 5:
            ok = TextToUInt32(e, &m_nMarginMode);
            break;
        case 6:
            ok = ParseCompassPosition(e, &m_nAlignment);
            break;
        case 7:
            ok = ParseTilingMode(e, &m_nTiling);
            break;
        case 8:
            ok = TextToTriState(e, &m_nStretch);
            break;
        case 9:
            break;
        case 10:
            ok = ParseColourMode(e, &m_nPrintColours);
            break;
        case 11:
            ok = TextToTriState(e, &m_nPrintSmoothing);
            break;
        case 12:
            break;
        case 13:
            ok = ParseColourMode(e, &m_nScreenColours);
            break;
        case 14:
            ok = TextToTriState(e, &m_nScreenSmoothing);
            break;
        case 15:
            ok = TextToTriState(e, &m_nScreenUsesPrintSettings);
            break;
        case 16:
            ok = m_magnification.Parse(e);
            break;
        case 17:
            m_strPageNumbers = e;
            break;
        case 18:
            ok = ParseMeasurement(e, m_shiftX);
            break;
        case 19:
            ok = ParseMeasurement(e, m_shiftY);
            break;
        case 20:
            ok = TextToTriState(e, &m_nBleed);
            break;
        case 21:
            m_strNote = e;
            break;
        case 22:
            m_strNoteKey = e;
            break;
        case 23:
            ok = m_border.SetFromSettingsString(e);
            break;
        case 24:
            ok = TextToInt32(e, &m_nDpi);
            break;
        case 25:
            ok = m_fade.Parse(e);
            break;
        case 26:
            ok = ParseColourHex(e, &m_colour);
            break;
        case 27:
            ok = TextToTriState(e, &m_nTransparent);
            break;
        default:
            break;
        }
        if (!ok)
            return FALSE;
    }
    return TRUE;
}
