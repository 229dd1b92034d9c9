// The flag kind's own controls in its Field Match dialog (template 413) and in its part of
// the Find + Replace dialog (template 414): the two radio buttons of a condition and of a
// replacement, labelled with the field's words. The flag match and replace editors do
// their work through these.
#pragma once

#include "platform/base/types.h"

class CDataExchange;
class CStringArray;
class CWnd;

constexpr UINT IDD_FLAG_FIELD_MATCH = 413;
constexpr int IDC_FLAG_MATCH_VALUE = 39068; // the radio for 0; the next one is for 1
constexpr UINT IDD_FLAG_FIELD_REPLACE = 414;
constexpr int IDC_FLAG_REPLACE_CONDITION = 39069;   // radio pair: the value looked for
constexpr int IDC_FLAG_REPLACE_REPLACEMENT = 39070; // radio pair: the value written
constexpr int IDC_REPLACE_CONDITION_ANY = 39464;    // "is set to %s or %s"

// The radio pair at 39068 shows word 0 and word 1 (with their '&').
void InitFlagMatchControls(CWnd* dialog, const CStringArray* words);
void ExchangeFlagMatchControls(CDataExchange* pDX, int& value);

// Both radio pairs show word 0 and word 1; "is set to %s or %s" names word 1, then word 0.
void InitFlagReplaceControls(CWnd* dialog, const CStringArray* words);
void EnableFlagReplaceControls(CWnd* dialog, BOOL condition, BOOL replacement);
void ExchangeFlagReplaceControls(CDataExchange* pDX, int& condition, int& replacement);
