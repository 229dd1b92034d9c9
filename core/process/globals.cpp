#include "core/process/globals.h"

CString g_strTermScratch;
CString g_strEmpty;
CString g_strEllipsis("...");
CString g_strDefault("Default");
CString g_strTransparent("Transparent");
CString g_strCloseButton("&Close");
CString g_strSelect("Select");
CString g_strCurrencySymbol("\xA3");
CString g_strCurrencyGroupSymbol(",");
CString g_strCurrencyFractionalSymbol(".");
CString g_strWordSeparators(" ;.:\n\r\t-/?&'`");
CString g_strLetters("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
CString g_strIdentifierChars("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");

CStringArray g_saTitles;
CStringArray g_saCountries;
int g_nScreenDpiX = 0;
int g_nScreenDpiY = 0;
int g_nScreenColorBits = 0;

CStringArray g_saGenerationNames;

CStringArray g_saDateFormats[4][2];
CStringArray g_saCurrencyFormats[2];
