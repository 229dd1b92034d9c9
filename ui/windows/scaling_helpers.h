// Small helpers: proportional scaling between coordinate systems, bitmap sizes, the path
// buffer of the shell's file operations and a text normaliser.
#pragma once

#include "platform/base/cstring.h"
#include "platform/drawing/dc.h"

// Lines to scroll per wheel notch: decided on the first call and kept for the run.
int GetWheelScrollLines();
// The same question asked afresh: the wheel-support window of older systems (class
// "MouseZ", title "Magellan MSWHEEL") answers the message "MSH_SCROLL_LINES_MSG"; 3 without it.
int QueryWheelScrollLines();

CRect& ScaleRect(CRect& dest, const RECT& source, int xNum, int yNum, int xDenom, int yDenom);
CSize& ScaleSize(CSize& dest, SIZE source, int xNum, int yNum, int xDenom, int yDenom);
// (0, 0) when the bitmap's description cannot be read.
CSize GetBitmapSize(CBitmap* bitmap);
// The text's letters and digits (ASCII only) upper-cased; everything else dropped.
void UpperAlphanumeric(CString& result, const char* text);

// One path for the shell's file operations: the text, its zero byte and one more zero byte.
class CShellOpPath {
public:
    CShellOpPath() = default;
    ~CShellOpPath() { Clear(); }
    CShellOpPath(const CShellOpPath&) = delete;
    CShellOpPath& operator=(const CShellOpPath&) = delete;
    CShellOpPath& Set(const char* text);
    void Clear();
    DWORD m_size = 0; // text length + 2, or 0 when empty
    char* m_text = nullptr;
};

class CListBox;
// Scrolls the list box so that the item is in view.
void EnsureItemVisible(CListBox* listBox, int index);
