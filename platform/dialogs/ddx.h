// Dialog data exchange: moving values between a dialog's controls and its members
// (DDX_ routines) and checking them on the way in (DDV_ routines). A refused value tells
// the user why, puts the focus back on its control and abandons the exchange.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"
#include "platform/base/types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls -> members
    CWnd* m_pDlgWnd;

    // The control the next DDV_ routine reports about; returns its window handle.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Returns the focus to the last prepared control (selecting an edit's text) and throws
    // CUserException (the user has been told); UpdateData catches it and answers FALSE.
    [[noreturn]] void Fail();

    HWND m_hWndLastControl;
    BOOL m_bEditLastControl;
};

// Text of edits (and other controls with text). DWORD is UINT here, LONG is int.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);

// Check boxes: 0 clear, 1 checked, 2 indeterminate (three-state boxes).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Radio groups: nIDC is the group's first button; value is the index of the checked
// button in the group, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// Combo boxes and list boxes: index of the selection (-1 none), or its text. Loading
// by text selects the first item that starts with the text (…Exact: that equals it,
// case ignored); a drop-down combo box takes a text that no item has into its edit.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);

// Ties the C++ object to the dialog's control on the first exchange.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Checks, run only when saving; each refuses with a message and Fail.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);

// The texts the routines show (kept here so tests and callers can compare).
namespace vl::ddx {
inline constexpr const char* kEnterInteger = "Please enter a whole number.";
inline constexpr const char* kEnterPositiveInteger = "Please enter a whole number that is not negative.";
inline constexpr const char* kEnterNumber = "Please enter a number.";
// printf-style with the limits as texts.
inline constexpr const char* kRangeFormat = "Please enter a number between %s and %s.";
inline constexpr const char* kMaxCharsFormat = "Please enter no more than %d characters.";
} // namespace vl::ddx
