// The program's own dialog exchange helpers beside the platform's: binding a control with
// the default GUI font (the item combo box that keeps records becoming owner-drawn), and
// the text exchanges of combo and list boxes that prefer an exact item and trim the text.
#pragma once

#include "platform/base/cstring.h"

class CDataExchange;
class CItemComboBox;
class CWnd;

// Binds the control; the binding exchange (the one that attaches it) gives it the default
// GUI font. Later exchanges only pass through the binding.
void DDX_ControlFont(CDataExchange* pDX, int nIDC, CWnd& control);
// As DDX_ControlFont; a box that keeps item records is then rebuilt owner-drawn in the
// template control's place, with a drop-down of its visible item count (at most the work
// area's height) and the template's tab order.
void DDX_ControlDlgFont(CDataExchange* pDX, int nIDC, CItemComboBox& combo);

// Fallback of the two text exchanges, when the text matches no item: 0 selects the first
// item of a non-empty box, -1 leaves the selection. An editable combo box shows the text.
void DDX_ComboText(CDataExchange* pDX, int nIDC, CString& text, int fallback);
void DDX_ListText(CDataExchange* pDX, int nIDC, CString& text, int fallback);
