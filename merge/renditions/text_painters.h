// The two text painters of the merge fields: a block of text (one word-wrapped block, or
// lines laid on ruled rows at a fixed pitch, wrapped first at commas and then at blanks) and
// text in cells (one character per printed box of a boxed entry line). The merge field draws
// its "?" placeholder with the block painter too.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/collections/containers.h"
#include "platform/drawing/gdi.h"

#include <functional>

class CDC;

// The font of a merge field as it was made on the output device, before the box's scale.
struct MergeFieldFont {
    LOGFONT description{};
    int averageCharWidth = 0;
    int charHeight = 0;
};

// Where and at what scale a field is drawn: the device, the field's rectangle and the part
// being painted (device units), the form engine's draw flags and extra value (passed on
// unread), the device's units per inch and the box's scale ratios, the text colour and the
// box's colour.
struct MergePaintContext {
    CDC* dc = nullptr;
    CRect rect;
    CRect clip;
    int drawFlags = 0;
    LPARAM extra = 0;
    int unitsPerInchX = 0, unitsPerInchY = 0;
    int scaleNumeratorX = 1, scaleNumeratorY = 1;
    int scaleDenominatorX = 1, scaleDenominatorY = 1;
    COLORREF colour = 0;
    COLORREF boxColour = 0;
};

// Mode bits of the painters.
constexpr int kBlockLined = 0x2;
constexpr int kCellsWrap = 0x1, kCellsJoinLines = 0x2, kCellsSeveralRows = 0x4;

// The text flags every line and cell is drawn with: word break, no prefix.
constexpr UINT kMergeTextFlags = 0x810;

// The grid colours of design mode: a row or cell inside the field, and one reaching out of it.
constexpr COLORREF kMergeGridColour = 0x00282828, kMergeGridOverflowColour = 0x000000FF;

// Lengths in inches to device units at the paint context's scale, in x and in y.
double MergeInchesToDeviceX(const MergePaintContext& paint, double inches);
double MergeInchesToDeviceY(const MergePaintContext& paint, double inches);

// Adds 0.5 and truncates, held inside the range of an int (a damaged length never overflows).
int RoundMergeUnits(double value);

// The font of the description scaled by the ratios (width from the average character width,
// height from the character height); the stock system font when it cannot be made. font is
// the object made (empty when the stock font came back); the result is the font to select.
CFont* CreateScaledFont(const MergeFieldFont& description, CFont& font, int numeratorX, int numeratorY,
                        int denominatorX, int denominatorY);

// The wrapping of the lined mode: every line split at the separator outside round brackets,
// the pieces trimmed, empty pieces dropped, and joined back greedily with the joiner while the
// measured width stays within width. A piece wider than width stands alone on its line.
void WrapAtSeparator(const CStringArray& lines, CStringArray& wrapped, char separator, const char* joiner, int width,
                     const std::function<int(const CString&)>& measure);
// Both passes: at commas (joined with ", "), then at blanks (joined with " ").
void WrapLinedText(const char* text, CStringArray& wrapped, int width,
                   const std::function<int(const CString&)>& measure);

// A block of text in the field's rectangle at the compass position: one word-wrapped block,
// or with kBlockLined each wrapped line on its own row, rows pitch high starting every
// pitch + gap device units from the top. A lined block whose pitch + gap is under one device
// unit draws nothing.
void DrawTextBlock(const char* text, const MergeFieldFont& font, int position, const MergePaintContext& paint,
                   double linePitch, double lineGap, int mode);

// How many cells one row of a width holds: whole pitches (cell + gap), and one more when
// what is left still takes a cell. 0 for a width or a pitch that holds none.
int CountCellsPerRow(int width, double cellWidth, double gapX);
// The rows of characters the cell painter fills. Lines are trimmed of trailing blanks, with
// kCellsJoinLines joined into one with the join text first; without kCellsSeveralRows only
// the first line is kept; with kCellsWrap too, a run of non-blanks that would make a row
// longer than cellsPerRow starts the next row (blanks always stay on their row, and a run
// longer than a row stays whole).
void LayoutCellRows(const char* text, int mode, const char* joinText, int cellsPerRow, CStringArray& rows);
// One character per cell, cells cellWidth by cellHeight at pitches of cell + gap from the
// field's top-left corner. Cells that round to less than one device unit draw nothing.
void DrawTextCells(const char* text, const MergeFieldFont& font, int position, const MergePaintContext& paint,
                   double cellWidth, double cellHeight, double gapX, double gapY, int mode, const char* joinText);
