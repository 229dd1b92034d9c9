// One text of a box: the text with its markup and field references, the text style it
// starts in, its justification and the place of the box it goes to (an area code of
// CBoxTextAreas), and two rendering options: tidy blank lines (leading and trailing empty
// lines dropped, runs of empty lines merged) and sideways.
//
// Settings string: a compact list "c", text, style name, justification, position, tidy
// flag, sideways flag. The older "b" lacks the sideways flag and "a" both flags.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"

constexpr int kMaxTextPosition = 8;
// North-West: where a new text box starts its text.
constexpr int kDefaultTextPosition = 6;

class CBoxText : public CObject {
public:
    CBoxText() { Reset(); }
    ~CBoxText() override = default;
    CBoxText(const CBoxText& other) : CObject() { CopyFrom(other); }
    CBoxText& operator=(const CBoxText& other)
    {
        CopyFrom(other);
        return *this;
    }

    // Position 6, style "Default", empty text, left-justified, both options off.
    void Reset();
    void CopyFrom(const CBoxText& other);
    // Texts byte for byte; the options as booleans.
    BOOL IsEqual(const CBoxText& other) const;
    // Always version "c".
    CString GetSettingsString() const;
    // Resets, then reads version "a" (5 elements), "b" (6) or "c" (7); FALSE for anything
    // else, a justification outside 0..2, a position outside 0..8 or an option letter that
    // does not read.
    BOOL SetFromSettingsString(const char* text);
    // The style name and the text, each empty when none is given.
    void Set(const char* styleName, const char* text);

    int m_nPosition;
    CString m_strStyleName;
    CString m_strText;
    int m_nJustification;
    int m_nTidyBlankLines; // tri-state; non-zero is on
    int m_nSideways;       // tri-state; non-zero is on
};
