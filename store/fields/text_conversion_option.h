// The text conversion option "cnv=" of a field reference: a case change and the joining of
// a multi-line text into one line, applied to whatever text the reference produced.
#pragma once

#include "platform/base/cstring.h"

class CTextConversionOption {
public:
    // The text after "cnv=": the case mode (a whole number 0 to 5: unchanged, UPPER,
    // lower, Sentence, Title, tOGGLE) and, after a ";", whether to join the lines (a
    // one-letter tri-state). FALSE for any other form; later items are ignored.
    BOOL Parse(const char* text);
    // Changes the case, then joins the lines (each trimmed, one trailing comma dropped)
    // with ", "; nothing when both settings are 0.
    void Apply(CString& text) const;

    int m_nCaseMode = 0;
    int m_nJoinLines = 0;
};

// The lines of a text (at CR LF when it holds any, else at LF; trailing empty lines
// dropped), each trimmed and without one trailing occurrence of the separator's first
// character, joined with the separator (", " when none is given).
CString JoinTextLines(const char* text, const char* separator = nullptr);
