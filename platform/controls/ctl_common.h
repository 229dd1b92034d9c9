// Shared by the list, combo, up-down and progress controls: text order of Windows-1252
// strings, the font and colours a control draws with, and notifications to the parent.
// Included only by platform .cpp files.
#pragma once

#include "platform/windows/wnd.h"

#include <QColor>
#include <QFont>

#include <functional>
#include <string>

namespace vl::ctl {

// Case folding of one Windows-1252 byte (accented capitals fold to their small letters).
unsigned char FoldCase(unsigned char c);
// Sorting order of list items: letters compare without regard to case and with accented
// letters next to their plain letter ("é" after "e", before "f"); punctuation before
// digits before letters; a tie on that is settled by the accents, then by the bytes.
int CompareSortKey(const std::string& a, const std::string& b);
// Case-insensitive prefix and whole-text matches.
bool StartsWithNoCase(const std::string& text, const std::string& prefix);
bool EqualsNoCase(const std::string& a, const std::string& b);

// The font the control draws with: the one set by WM_SETFONT, else the widget's own.
QFont FontOf(CWnd* wnd);
// Horizontal dialog base unit of a font: the average width of the 52 letters (at least 1).
int AverageCharWidth(const QFont& font);
QString ToQString(const std::string& text);
QColor SysQColor(int index);

// WM_COMMAND with a notification code from a child control to its parent.
void NotifyParent(CWnd* wnd, UINT code);

// An item's text as a CString, from its length and the control's text answer (`text` fills
// the buffer and returns what it wrote). The buffer also holds an item-data answer, which
// is what an owner-drawn item without strings gives.
void ReadItemText(int length, CString& out, const std::function<int(LPSTR)>& text);

// WM_DRAWITEM and WM_MEASUREITEM reflected to a list or combo box: the control's own
// DrawItem or MeasureItem runs and, unless it left the item to the parent (the base
// versions clear `handled`), the message is answered TRUE. True when the control took it.
template <class Control>
bool ReflectOwnerItem(Control& control, BOOL& handled, UINT message, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM && message != WM_MEASUREITEM)
        return false;
    handled = TRUE;
    if (message == WM_DRAWITEM)
        control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    else
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    if (!handled)
        return false;
    if (pResult)
        *pResult = TRUE;
    return true;
}

} // namespace vl::ctl
