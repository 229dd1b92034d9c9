// Data exchange between a dialog's controls and its members beyond what the window layer
// offers: trimmed texts with length limits, bits of a flags word as check boxes and radio
// groups, inverted check boxes, lines of a multi-line edit, and file and folder names
// checked on the way in; plus enabling and hiding lists of controls.
//
// Every routine runs inside a dialog's exchange. A refused value has already been
// explained to the user when the exchange fails; the focus is back on its control.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CDataExchange;
class CWnd;

// Texts of edit controls, trimmed (both ends, or the end only) in both directions; when
// saving, a length outside minLength..maxLength is refused. Free text passes 0 and 0x7fff.
void DDX_TrimmedText(CDataExchange* pDX, int nIDC, CString& value, int minLength, int maxLength);
void DDX_RightTrimmedText(CDataExchange* pDX, int nIDC, CString& value, int minLength, int maxLength);

// One check box for the bits of `mask`: checked when any of them is set; saving a checked
// (or indeterminate) box sets them all, a clear box clears them. Other bits never change.
void DDX_FlagCheck(CDataExchange* pDX, int nIDC, DWORD& flags, DWORD mask);
void DDX_FlagCheck16(CDataExchange* pDX, int nIDC, WORD& flags, DWORD mask);
// Checked when the mask bits are clear.
void DDX_InverseFlagCheck(CDataExchange* pDX, int nIDC, DWORD& flags, DWORD mask);
// Checked when the Boolean is false; saving stores 1 or 0.
void DDX_InverseCheck(CDataExchange* pDX, int nIDC, int& value);
// The first two radio buttons of the group at nIDC: the first for true, the second for false.
void DDX_BoolRadioPair(CDataExchange* pDX, int nIDC, int& value);
// The radio group at nIDC shows the bit field `mask` (one run of adjacent bits): button n
// for the field value n. With no button checked, the word is left as it was.
void DDX_FlagRadio(CDataExchange* pDX, int nIDC, DWORD& flags, DWORD mask);
// A multi-line edit, one array item per line (lines end with CR LF).
void DDX_TextLines(CDataExchange* pDX, int nIDC, CStringArray& lines);

// Checks of DDX_PathName and DDX_PathNameInSearchList.
enum : DWORD {
    PATH_CONFIRM_OVERWRITE = 0x001,
    PATH_MUST_EXIST = 0x002,
    PATH_MUST_EXIST_TOO = 0x004,
    PATH_MUST_NOT_EXIST = 0x008,
    PATH_FOLDER = 0x010,
    PATH_PLAIN_FILE = 0x020,
    PATH_REQUIRED = 0x040,
    PATH_WARN_MISSING = 0x080,
    PATH_DEFAULT_EXTENSION = 0x100,
};

// A file or folder name, trimmed and put into its normal form when saving, then checked
// by `flags` (see above). `labelFormat` (printf style, may be null) names the thing in
// messages; without one it is "file" or, with PATH_FOLDER, "folder". A relative name with
// no search list becomes absolute under the current folder (the control shows it too).
void DDX_PathName(CDataExchange* pDX, int nIDC, CString& value, int fileType, const char* searchList, DWORD flags,
                  const char* labelFormat, ...) VL_PRINTF_FORMAT(7, 8);
// The same without a file type, searched in the picture folders.
void DDX_PathNameInSearchList(CDataExchange* pDX, int nIDC, CString& value, DWORD flags, const char* labelFormat,
                              ...) VL_PRINTF_FORMAT(5, 6);

// Enable (or disable) and hide the dialog's controls listed by id, the list closed by 0.
// Ids with no control are skipped.
void EnableDialogControls(CWnd* pDialog, BOOL enable, ...);
void HideDialogControls(CWnd* pDialog, ...);
// Every radio button of the group that starts at `firstId`.
void EnableRadioGroup(CWnd* pDialog, int firstId, BOOL enable);

// The message of a trimmed text whose length is refused.
inline constexpr const char* kTextLengthMessage = "Please enter between %d and %d characters.";
