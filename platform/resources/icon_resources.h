// Icons from the program's resources. An icon resource is a group that lists one or more
// pictures of the same icon in different sizes and colour depths; loading picks the picture
// that suits the size asked for and scales it when none has that size exactly.
#pragma once

#include "platform/base/types.h"
#include "platform/controls/control_messages.h"

// LoadImage flags.
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_SHARED = 0x8000;

// WM_SETICON's wParam.
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// The system's message icons: with a null instance, LoadImage and LoadIcon give the
// desktop theme's stop, question, warning and information pictures.
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// Loads an icon (type IMAGE_ICON; other types give null) at cx x cy pixels; 0 takes the
// standard icon size. The caller destroys the icon with DestroyIcon, except a system icon
// (null instance, one of the IDI_ ids), which is shared and stays. Null when the resource
// is missing or damaged.
HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// The icon at the standard size (32 x 32).
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
