// The two text painters of the merge fields: a block of text (plain, or on ruled lines
// with each line wrapped to the field's width) and text in cells (one character per cell,
// in one row or several). Both draw in device units with the field's font scaled by the
// box's ratios; in form design mode they also draw the lines or cells they fill, red where
// they run past the field.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

#include <functional>

class CDC;
class CFont;
struct LOGFONT;

// What both painters are given besides their own settings.
struct CMergeTextPaint {
    const LOGFONT* font = nullptr; // the field's font on the output device; null: system font
    int averageCharWidth = 0;
    int charHeight = 0;
    int position = 4; // compass code 0..8
    CDC* dc = nullptr;
    CRect rect;
    CRect clip;
    UINT drawFlags = 0;
    DWORD_PTR extra = 0;
    int unitsPerInchX = 0, unitsPerInchY = 0;
    int scaleNumX = 1, scaleNumY = 1, scaleDenX = 1, scaleDenY = 1;
    COLORREF colour = 0;
    COLORREF boxColour = 0;
};

// Creates the font of the description with its width and height scaled; the returned font
// is `font` when that worked, else the stock system font.
CFont* CreateScaledFont(const LOGFONT* description, int averageCharWidth, int charHeight, CFont& font, int numX,
                        int numY, int denX, int denY);

// Mode bit 1: lined. Pitch and gap are in device units.
void DrawTextBlock(const char* text, const CMergeTextPaint& paint, double linePitch, double lineGap, int mode);
// Mode bit 1: wrap words into rows; bit 2: join the text's lines with joinText first; bit 4:
// several rows (else only the first line, in one row).
void DrawTextCells(const char* text, const CMergeTextPaint& paint, double cellWidth, double cellHeight, double gapX,
                   double gapY, int mode, const char* joinText);

// --- The layout steps of the painters, apart from the drawing.
// Wraps the lines to the width: first at "," (pieces trimmed and joined with ", "), then at
// blanks (joined with " "), never splitting inside round brackets; pieces are added to a
// line while its measured width stays within the width. Lines without pieces vanish.
void WrapLinedText(const CStringArray& lines, int width, const std::function<int(const CString&)>& measure,
                   CStringArray& out);
// Cells in a row of that width: whole pitches, plus one when the rest still holds a cell.
int CountCellsPerRow(double width, double pitchX, double cellWidth);
// The rows of cells a text fills: its lines (joined with joinText with mode bit 2, trailing
// blanks trimmed), only the first without mode bit 4, and with bits 1 and 4 cut into rows
// of at most cellsPerRow characters at the starts of words.
void LayOutCellRows(const char* text, int mode, const char* joinText, int cellsPerRow, CStringArray& rows);
// A length rounded as the painters round: add 0.5 and truncate.
int RoundMergeUnits(double value);
