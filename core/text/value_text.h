// The one way the program turns numbers, flags, colours and small codes into text and
// back. Readers are strict: on any form they do not accept they return FALSE and leave
// their output untouched, so callers keep their defaults. Writers give the canonical form.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

BOOL TextToInt(const char* text, int* value);
BOOL TextToUInt(const char* text, UINT* value);
inline BOOL TextToInt32(const char* text, int* value) { return TextToInt(text, value); }
inline BOOL TextToUInt32(const char* text, UINT* value) { return TextToUInt(text, value); }
inline BOOL TextToUInt32Checked(const char* text, UINT* value) { return TextToUInt(text, value); }
// width: zero-padded to that many characters (sign included); -1 or 0 none; 40 or more
// gives the empty text.
CString IntToText(int value, int width = -1);
CString UIntToText(UINT value, int width = -1);
inline CString IntToTextPadded(int value, int width) { return IntToText(value, width); }
inline CString UIntToTextPadded(UINT value, int width) { return UIntToText(value, width); }

// What a user types into a number field is read whole: blanks around the number aside,
// nothing may stand before or after it ("9 6", "12abc" and "1.2.3" are refused, not read
// as 9, 12 and 1.2). ReadTypedWholeNumber takes an optional "-" and digits (held at 10^18);
// ReadTypedDecimal an optional "-" and digits with at most one ".", one digit at least.
// Both return FALSE and leave the output as it was when the text is not such a number.
BOOL ReadTypedWholeNumber(const char* text, long long* value);
BOOL ReadTypedDecimal(const char* text, double* value);
// The same number at the start of text, blanks before it skipped: its end in *end (the
// rest is the caller's, a unit say).
BOOL ReadTypedDecimalPrefix(const char* text, double* value, const char** end);

BOOL ParseHex64(const char* text, ULONGLONG* value);
CString FormatHex64(ULONGLONG value);
BOOL TextToDouble(const char* text, double* value);
// decimals >= 0: trailing zeros trimmed; negative: exactly |decimals| decimals.
CString FormatDoubleTrimmed(double value, int decimals);
// The value rounded to that many decimals (0 to 15) with halves going away from zero, as a
// person rounds: 31.25 to one decimal is 31.3, -18.75 is -18.8. A value that misses a half
// only by the error of the arithmetic that made it counts as that half.
double RoundHalfAwayFromZero(double value, int decimals);

// Tri-state: 0 false, 1 true, 2 indeterminate; written "f", "t", "i".
BOOL TextToTriState(const char* text, int* value);
const char* TriStateLetter(int value);

// Colours: red in bits 0-7; 0xFF000000 (no colour of its own) is written "Default".
const COLORREF COLOUR_DEFAULT = 0xFF000000;
BOOL ParseColourHex(const char* text, COLORREF* colour);
CString FormatColourHex(COLORREF colour);
CString FormatHtmlColour(COLORREF colour);
void ByteToHexPair(BYTE value, char* high, char* low);
BYTE HexPairToByte(char high, char low);

// Compass positions 0 centre, 1 n, 2 s, 3 e, 4 w, 5 ne, 6 nw, 7 se, 8 sw.
const char* CompassPositionName(int position);
BOOL ParseCompassPosition(const char* text, int* position);
const char* CompassPositionSuffix(int position);
// Tiling: 0 none, 1 whole pictures, 2 tiled.
const char* TilingModeLetter(int mode);
BOOL ParseTilingMode(const char* text, int* mode);
// Colour modes: 0 black and white, 1 16 colours, 2 256 colours, 3 full colour, 4 device, 5 automatic.
const char* ColourModeLetter(int mode);
BOOL ParseColourMode(const char* text, int* mode);
CString ColourModeName(int mode);
int ColourModeFromBitsPerPixel(int bits);
int ColourModeBitsPerPixel(int mode, BOOL forPrinting, int dpi, BOOL smoothing);
void ResolveOutputColourDepth(BOOL forPrinting, int dpi, int mode, BOOL smoothing, int deviceBits, int* outBits,
                              BOOL* outSmoothing);
