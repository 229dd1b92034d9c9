/*
 * Turns the remembered settings into one string and back; writing and reading must keep the same
 * five positions, so a change of order needs both methods.
 */
#include "reports/printing/report_print_settings.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"

void CReportPrintSettings::Reset()
{
    *this = CReportPrintSettings();
}

CString CReportPrintSettings::GetSettingsString() const
{
    CStringArray parts;
    parts.Add("a");
    parts.Add(m_strLayoutName);
    parts.Add(m_strTitle);
    parts.Add(TriStateLetter(m_nPageNumbers));
    parts.Add(TriStateLetter(m_nDateTime));
    return EncodeStringList(parts);
}

BOOL CReportPrintSettings::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray parts;
    // Flags are read into a local, so a good fourth element followed by a bad fifth still leaves
    // this object at the defaults.
    CReportPrintSettings read;
    if (!DecodeStringList(text ? text : "", parts, 6) || parts.GetSize() != 5 || parts[0] != "a" ||
        !TextToTriState(parts[3], &read.m_nPageNumbers) || !TextToTriState(parts[4], &read.m_nDateTime))
        return FALSE;
    read.m_strLayoutName = parts[1];
    read.m_strTitle = parts[2];
    *this = read;
    return TRUE;
}
