// The platform's plain message box: a text, a caption and style bits choosing the
// buttons, the icon and the default button; the answer is the id of the button chosen.
//
// Tests (and tools) answer through a hook instead of a window. Without a hook the box
// shows through Qt. Run headless (the "offscreen" or "minimal" platform) with no hook,
// nobody could ever answer a modal box, so none is shown: the text goes to stderr and the
// default button's id is the answer.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <functional>

// Button rows (bits 0-3).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
// Icons (bits 4-7).
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// Default button (bits 8-11): the first, second, third or fourth of the row.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
// Modality and placement. Every box is modal to the application; system-modal and
// topmost boxes also stay above other windows.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
// Asks for a Help button; reaches the hook, the Qt box has no help to offer.
constexpr UINT MB_HELP = 0x4000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_MODEMASK = 0x3000;
constexpr UINT MB_MISCMASK = 0xC000;

// Answers. Dialog code uses the same ids, so each is guarded.
#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif
#ifndef IDABORT
#define IDABORT 3
#endif
#ifndef IDRETRY
#define IDRETRY 4
#endif
#ifndef IDIGNORE
#define IDIGNORE 5
#endif
#ifndef IDYES
#define IDYES 6
#endif
#ifndef IDNO
#define IDNO 7
#endif
#ifndef IDHELP
#define IDHELP 9
#endif

// A null caption shows as "Error". The owner window is not used yet: every box is modal
// to the whole application.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
inline int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    return MessageBox(owner, text, caption, type);
}

// The caption is the application's name. The help context is accepted for the callers'
// sake; there is no help system behind it yet.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string resource `stringId`.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// The ids of a style's button row, in screen order, and the id of its default button
// (the first button when the style names one past the end).
int VlMessageBoxButtons(UINT type, int ids[4]);
int VlMessageBoxDefaultId(UINT type);

// While a hook is set, every message box goes to it instead of the screen: it sees the
// text, caption and style and returns the answer. An empty hook removes it. Returns the
// hook it replaced.
using VlMessageBoxHook = std::function<int(const char* text, const char* caption, UINT type)>;
VlMessageBoxHook VlSetMessageBoxHook(VlMessageBoxHook hook);

// Every text and caption a message box shows (this box, and the program's own) passes this
// filter first: the terminology installs its expander here at start-up, so a placeholder
// that reached a box unexpanded still reads as the word it stands for. Null removes it.
using VlMessageBoxTextFilter = void (*)(CString& text);
VlMessageBoxTextFilter VlSetMessageBoxTextFilter(VlMessageBoxTextFilter filter);
// The text as a box shows it (unchanged while no filter is installed).
CString VlMessageBoxText(const char* text);
