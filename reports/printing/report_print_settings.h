// What the Print Report dialog remembers per record type: the layout last printed with,
// the title, and whether page numbers and the date and time were printed. The copies are
// not remembered.
#pragma once

#include "platform/base/cstring.h"

struct CReportPrintSettings {
    CString m_strLayoutName;
    CString m_strTitle;
    int m_nPageNumbers = 1; // tri-states
    int m_nDateTime = 1;

    void Reset();
    // The compact list "a", the layout name, the title and the two flags' letters.
    CString GetSettingsString() const;
    // Exactly five elements, "a" first, with two flag letters; anything else leaves the
    // defaults (FALSE).
    BOOL SetFromSettingsString(const char* text);
};
