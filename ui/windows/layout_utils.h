// Placing rectangles inside others, the state of the flow layout of run-time dialogs, and
// small control and text utilities shared by many windows.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"

#include <vector>

class CDC;
class CImageList;
class CWnd;

// Alignment codes: 0 Centre, 1 North, 2 South, 3 East, 4 West, 5 North-East, 6 North-West,
// 7 South-East, 8 South-West; any other value behaves as 0.
CRect AlignRect(int width, int height, int left, int top, int right, int bottom, int marginX, int marginY,
                int alignment);
CRect SquareInRect(const RECT& rect);

// What CFaceLayout::Draw is given, passed by value.
struct FaceDrawParams {
    CDC* dc;
    int left, top, right, bottom;
    int dx, dy;            // offset applied to the rectangle (a pushed button)
    UINT flags;            // bit 0: disabled; bit 1: "&" is shown as itself
    const char* text;      // may be null
    COLORREF textColour;
    COLORREF backColour;
    COLORREF unusedColour;
    COLORREF imageBackColour; // 0xFF000000: none
};

constexpr UINT FACE_DISABLED = 0x1, FACE_NOPREFIX = 0x2;
constexpr COLORREF FACE_NO_COLOUR = 0xFF000000;

// The layout of a control face made of an image and a one-line label. Images come from
// the shared button image lists (normal and greyed): an image code holds the image's
// index in bits 8 to 15; a negative code means no image.
class CFaceLayout {
public:
    void Init();
    BOOL SetImage(UINT imageId, COLORREF ignored, int width, int height, int normalCode, int disabledCode);
    void Draw(FaceDrawParams params);

    int m_imageAlign;
    int m_labelAlign;
    int m_arrangement; // where the image stands beside the label; 0 counts as West
    int m_imageMarginX, m_imageMarginY;
    int m_labelMarginX, m_labelMarginY;
    UINT m_imageId; // non-zero: the face has an image
    int m_normalCode;
    int m_disabledCode;
    int m_imageWidth, m_imageHeight;
};

// The two shared button image lists the faces draw from; by default the icon lists that
// start-up builds (g_imageListIcons, g_imageListIconsDisabled).
void SetFaceImageLists(CImageList* normal, CImageList* disabled);

void HideControl(CWnd* wnd);
void HideControlById(CWnd* parent, int id);
// Hides the window and the one before it in the z-order (its label); returns the label's
// previous visibility (0 without label or window).
BOOL HideControlAndLabel(CWnd* wnd);
BOOL HideControlAndLabelById(CWnd* parent, int id);

// Runs of two or more blanks (character 32 only) become one blank.
void CollapseSpaces(CString* text);
void CollapseSpaces(CString& text);

// Letter codes of the case conversions: "n", "u", "l", "s", "t", "o".
CString GetCaseModeLetter(int mode);
BOOL ParseCaseModeLetter(const char* text, int& mode);
