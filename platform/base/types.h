// Scalar types, constants and small helpers that the program's code is written against.
// Our own definitions: sizes follow the 32-bit data model the stored files were made with
// (LONG and DWORD are 32 bits), while pointers and sizes are native.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef std::uint32_t DWORD;
typedef unsigned int UINT;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef int INT;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef char TCHAR;
typedef float FLOAT;
typedef double DOUBLE;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef std::int64_t __int64;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t INT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef DWORD COLORREF;
typedef WORD ATOM;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef void* HANDLE;

// Opaque handles: each kind is a distinct pointer type so they cannot be mixed up.
#define VL_DECLARE_HANDLE(name) \
    struct name##__;            \
    typedef struct name##__* name
VL_DECLARE_HANDLE(HWND);
VL_DECLARE_HANDLE(HDC);
VL_DECLARE_HANDLE(HMENU);
VL_DECLARE_HANDLE(HINSTANCE);
VL_DECLARE_HANDLE(HICON);
VL_DECLARE_HANDLE(HBITMAP);
VL_DECLARE_HANDLE(HBRUSH);
VL_DECLARE_HANDLE(HFONT);
VL_DECLARE_HANDLE(HPEN);
VL_DECLARE_HANDLE(HRGN);
VL_DECLARE_HANDLE(HPALETTE);
VL_DECLARE_HANDLE(HKEY);
VL_DECLARE_HANDLE(HACCEL);
VL_DECLARE_HANDLE(HRSRC);
VL_DECLARE_HANDLE(HIMAGELIST);
VL_DECLARE_HANDLE(HTREEITEM);
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef void* HGDIOBJ;
typedef void* HGLOBAL;
typedef BOOL* LPBOOL;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

#define _T(x) x
#define TEXT(x) x
#define AFXAPI
#define CALLBACK
#define WINAPI
#define PASCAL
#define UNUSED_ALWAYS(x) ((void)(x))

// Lets the compiler check a printf-style call's arguments against its format: fmt is the
// position of the format parameter, first that of the first argument (0 when they come as
// a va_list). Positions count from 1, and a member function's implicit this is 1.
#if defined(__GNUC__) || defined(__clang__)
#define VL_PRINTF_FORMAT(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define VL_PRINTF_FORMAT(fmt, first)
#endif

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr int MAX_PATH = 260;

constexpr inline WORD MAKEWORD(unsigned a, unsigned b) { return static_cast<WORD>((a & 0xFF) | ((b & 0xFF) << 8)); }
constexpr inline LONG MAKELONG(unsigned a, unsigned b)
{
    return static_cast<LONG>(static_cast<DWORD>((a & 0xFFFF) | ((b & 0xFFFF) << 16)));
}
constexpr inline WORD LOWORD(std::uintptr_t l) { return static_cast<WORD>(l & 0xFFFF); }
constexpr inline WORD HIWORD(std::uintptr_t l) { return static_cast<WORD>((l >> 16) & 0xFFFF); }
constexpr inline BYTE LOBYTE(std::uintptr_t w) { return static_cast<BYTE>(w & 0xFF); }
constexpr inline BYTE HIBYTE(std::uintptr_t w) { return static_cast<BYTE>((w >> 8) & 0xFF); }
constexpr inline LPARAM MAKELPARAM(unsigned l, unsigned h) { return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))); }
constexpr inline WPARAM MAKEWPARAM(unsigned l, unsigned h) { return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))); }
constexpr inline LRESULT MAKELRESULT(unsigned l, unsigned h) { return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h))); }
constexpr inline int GET_X_LPARAM(LPARAM lp) { return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lp))); }
constexpr inline int GET_Y_LPARAM(LPARAM lp) { return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lp))); }

constexpr inline COLORREF RGB(unsigned r, unsigned g, unsigned b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// Colour values with a meaning of their own: none at all, and "use the default".
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

constexpr inline BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr inline BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr inline BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Resource ids travel as small integers disguised as text pointers.
inline bool IS_INTRESOURCE(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0; }
inline LPCSTR MAKEINTRESOURCE(unsigned id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id & 0xFFFF)); }

// number * numerator / denominator with a 64-bit intermediate, rounded half away
// from zero; -1 when the denominator is 0 or the result does not fit in 32 bits.
int MulDiv(int number, int numerator, int denominator);

template <typename T> constexpr inline T vl_min(T a, T b) { return b < a ? b : a; }
template <typename T> constexpr inline T vl_max(T a, T b) { return a < b ? b : a; }

#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#define ASSERT_VALID(p) ((void)0)
#define _countof(a) (sizeof(a) / sizeof((a)[0]))
