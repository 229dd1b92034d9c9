// The text kind's own controls in its Field Match dialog (template 632) and in its part of
// the Find + Replace dialog (template 633): filling, enabling and exchanging them. The
// text match and replace editors do their work through these.
#pragma once

#include "platform/base/types.h"
#include "store/kinds/text/text_field_rules.h"

class CDataExchange;
class CWnd;

// Controls of template 632.
constexpr UINT IDD_TEXT_FIELD_MATCH = 632;
constexpr int IDC_TEXT_MATCH_POSITION = 40161; // "E&xact", "&Left", "&Right", "&Anywhere"
constexpr int IDC_TEXT_MATCH_PATTERN = 40162;
constexpr int IDC_TEXT_MATCH_IGNORE_CASE = 40433;

// Controls of template 633.
constexpr UINT IDD_TEXT_FIELD_REPLACE = 633;
constexpr int IDC_REPLACE_CONDITION_MATCHES = 39466; // "matches:", "is anything (except empty)", "is empty"
constexpr int IDC_TEXT_REPLACE_EXACT = 40163;
constexpr int IDC_TEXT_REPLACE_LEFT = 40164;
constexpr int IDC_TEXT_REPLACE_IGNORE_CASE = 40165;
constexpr int IDC_TEXT_REPLACE_RIGHT = 40166;
constexpr int IDC_TEXT_REPLACE_ANYWHERE = 40167;
constexpr int IDC_TEXT_REPLACE_MATCH_TEXT = 40168;
constexpr int IDC_TEXT_REPLACE_ALL = 40169;
constexpr int IDC_TEXT_REPLACE_OVERWRITE = 40170;
constexpr int IDC_TEXT_REPLACE_OVERWRITE_TEXT = 40171;
constexpr int IDC_TEXT_REPLACE_PART = 40172;
constexpr int IDC_TEXT_REPLACE_PART_TEXT = 40173;

// The message a replace editor posts to its dialog to have the enabling brought up to date.
constexpr UINT WM_REFRESH_REPLACE_CONTROLS = 0x041F;
// The prompt under which the questions about leading and trailing blanks can be switched off.
inline constexpr const char* kWarnOnFindReplaceWhitespace = "WarnOnFindReplaceWhitespace";

// The pattern (trimmed; 1 to 200 characters when validating), the position and the case
// option of a text condition.
void ExchangeTextMatchControls(CDataExchange* pDX, CString& pattern, DWORD& flags, BOOL validate);

// Enables the condition controls by `condition` and the replacement controls by
// `replacement` and by the choices made; it may change check marks itself.
void EnableTextReplaceControls(CWnd* dialog, BOOL condition, BOOL replacement);
// The rule's match and replacement settings (not its mode and clear flag, which the hosting
// dialog exchanges). Saving refuses "matches:" without a match text, asks about blanks at
// either end of the texts in use, and wants an overwrite text when one is chosen.
void ExchangeTextReplaceControls(CDataExchange* pDX, TextReplaceRule& rule, BOOL validateCondition,
                                 BOOL validateReplacement);
// Whether a window message is a click that changes which replacement controls apply.
BOOL IsTextReplaceRefreshCommand(UINT message, WPARAM wParam);
