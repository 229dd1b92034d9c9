// The system profile (WIN.INI) as the program reads it: the regional settings of the
// section "intl" and the default printer ("device" of the section "windows").
//
// There is no WIN.INI here. A value comes from the registry store when it is there (the
// key "WinIni\<section>" under HKEY_CURRENT_USER, one REG_SZ value per entry; users and
// tests override settings there, and WriteProfileString writes there), else from the
// process locale (LC_ALL, LC_<category>, LANG) for "intl", and from the printing system
// for "windows"/"device". Texts are Windows-1252.
#pragma once

#include "platform/base/types.h"

#include <string>
#include <utility>
#include <vector>

// Copies the value into `buffer` (at most size - 1 characters and a terminating zero) and
// returns the number of characters copied. A missing value gives `defaultValue` (null: the
// empty text). With a null key the buffer receives the section's entry names, with a null
// section the section names, each ended by a zero and the list by a second zero.
DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
// The value read as a decimal integer (leading blanks and a sign allowed, reading stops at
// the first other character; a value that does not start with a number gives 0); a
// missing value gives `defaultValue`.
UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue);
// Stores a value; a null value deletes the entry, a null key the whole section, so the
// locale's value shows again.
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

inline DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size)
{
    return GetProfileString(section, key, defaultValue, buffer, size);
}
inline UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue)
{
    return GetProfileInt(section, key, defaultValue);
}
inline BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value)
{
    return WriteProfileString(section, key, value);
}

// What a locale says about numbers, money and dates, in the C library's terms. The
// "intl" defaults are worked out from these; they are separate so the working-out can be
// checked for any locale, installed or not.
struct VlLocaleFacts {
    std::string name;           // e.g. "en_GB.UTF-8"; "C" or empty: no regional settings
    bool available = false;     // false: only the name is known (the locale is not installed)
    bool utf8 = true;           // the texts below are UTF-8 (else Latin-1)
    std::string decimalPoint;   // LC_NUMERIC
    std::string thousandsSep;   // LC_NUMERIC (LC_MONETARY when empty)
    std::string currencySymbol; // LC_MONETARY
    int pCsPrecedes = 1, pSepBySpace = 0, nCsPrecedes = 1, nSepBySpace = 0, nSignPosn = 1;
    std::string dateFormat; // D_FMT, e.g. "%d/%m/%Y"
    std::string timeFormat; // T_FMT, e.g. "%H:%M:%S"
    std::string am, pm;     // AM_STR, PM_STR
};

// The "intl" entries (name, value) for a locale, in a fixed order.
std::vector<std::pair<std::string, std::string>> VlIntlValuesFromLocale(const VlLocaleFacts& facts);

// The facts of the process locale now.
VlLocaleFacts VlProcessLocaleFacts();
