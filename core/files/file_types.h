// The kinds of file the program deals with (codes 1 to 22), the wording of failed file
// operations, and the opening of documents, web addresses and e-mail addresses in the
// desktop's programs.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

enum {
    FILETYPE_WORD = 1,
    FILETYPE_OTHER_PEDIGREE = 2,
    FILETYPE_GEDCOM = 3,
    FILETYPE_EMF = 4,
    FILETYPE_WMF = 5,
    FILETYPE_JPEG = 6,
    FILETYPE_PNG = 7,
    FILETYPE_QGF = 8,
    FILETYPE_BMP = 9,
    FILETYPE_HTML = 10,
    FILETYPE_PDF = 11,
    FILETYPE_CHM = 12,
    FILETYPE_DLL = 13,
    FILETYPE_PROGRAM = 14,
    FILETYPE_STANDARD_GENETICS = 15,
    FILETYPE_TEXT = 16,
    FILETYPE_WEB_DATABASE = 17,
    FILETYPE_XML = 18,
    FILETYPE_DATABASE = 19,
    FILETYPE_GENETICS_GROUP = 20,
    FILETYPE_PICTURE_GROUP = 21,
    FILETYPE_BITMAP_GROUP = 22,
};

CString FileTypeName(int type);
// The comma-separated extensions, or only the first; "???" for codes outside 1 to 22.
CString FileTypeExtensions(int type, BOOL firstOnly);
void GetFileTypeGroup(int type, CUIntArray& members);
// The extension a name without one gets: the type's first, or for a group (which has none
// of its own) the one its file dialog adds; empty when there is none.
CString FileTypeDefaultExtension(int type);
// The first type whose extensions hold the text after the last "." (case ignored); 0 when none.
int GetFileTypeFromExtension(const char* path);
bool IsFileOfType(const char* path, int type);
CString FileTypeCode(int type);
BOOL ParseFileTypeCode(const char* code, int* type);

// The sentence for a failed file operation (codes 1 to 20), naming the kind and the file.
CString FileErrorText(int code, const char* fileName, int kind);
// Why a file named for reading could not be opened: the sentence of code 1, and when the
// name is there but is no ordinary file (a folder, a pipe, a device, a socket), which of
// them it is, since only ordinary files are ever read.
CString FileReadErrorText(const char* fileName, int kind);

void ShowShellExecuteError(INT_PTR result, const char* target);
inline void ShellExecuteErrorText(INT_PTR result, const char* target) { ShowShellExecuteError(result, target); }
// Opens a document or an http/https/mailto address; failures are shown.
bool ShellOpen(const char* target);
bool OpenFileWithAssociatedProgram(const char* path);
// "http://" in front of a text without "://".
CString MakeWebUrl(const char* text);
// Only http and https addresses are opened; others are refused with a message.
void OpenWebUrl(const char* text);
// The address must be one plain mail address (one "@", no blanks, no control characters);
// it is percent-encoded, so a "?" or "&" in it cannot add fields to the message.
void OpenMailtoUrl(const char* address, const char* subject);
inline void MakeMailtoUrl(const char* address, const char* subject) { OpenMailtoUrl(address, subject); }
// Letters and digits stay; every other byte becomes "%" and two lower-case hex digits.
CString EscapeUrlText(const char* text);
// The "mailto:" address OpenMailtoUrl hands over, or "" for an address that is refused.
CString BuildMailtoUrl(const char* address, const char* subject);
