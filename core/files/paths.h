// Paths as texts: the normal form, joining, splitting, search lists of folders; and the
// few questions the program asks the file system. Paths are POSIX: "/" separates and
// roots them. A "\" in a stored text is read as a separator too, so paths written by
// older settings keep working; the normal form writes "/".
#pragma once

#include "platform/base/cstring.h"
#include "platform/files/file.h"
#include "platform/base/time.h"
#include "platform/base/types.h"

// Separators become "/", blanks go at both ends, one trailing "/" goes unless the text is
// the root "/". The inside is not touched. Null gives "".
CString NormalisePath(const char* path);
// Both normalised, with one "/" between them unless the folder is empty or the root.
CString JoinPath(const char* folder, const char* name);
// Relative unless empty or starting with a separator (as passed, so " /x" is relative).
bool IsRelativePath(const char* path);
// The root "/" plays the part of a drive root; there are no drive letters, so the letter
// out argument receives '/'.
bool IsDriveRoot(const char* text, char* letter = nullptr);
// There are no drives: the buffer receives the root "/".
char* MakeDriveRoot(char* buffer, char letter);
// Folder and name around the last separator; the folder of "/x" is the root "/".
bool SplitPathParts(const char* path, CString* folder, CString* name);
CString PathFolderPart(const char* path);
CString PathFileNamePart(const char* path);
// Splits at the last "." of the file-name part; a "." in a folder name never counts.
bool SplitFileExtension(const char* text, CString* base, CString* extension);
// "" when the file name has no ".".
CString ChangeFileExtension(const char* path, const char* extension);
// The path after the folder and its separator; the caller has checked IsPathInFolder.
CString StripFolderPrefix(const char* path, const char* folder);
// Byte-exact prefix followed by a separator; a path is not in itself.
bool IsPathInFolder(const char* path, const char* folder);
// Folders separated by ";" (a ";" inside parentheses does not split).
CString ResolvePathInSearchList(const char* name, const char* searchList);
CString MakePathRelativeToSearchList(const char* path, const char* searchList);

// A plain file: not a folder, not hidden (a name starting with "."). Read-only counts.
bool FileExists(const char* path);
bool FolderExists(const char* path);
bool QueryFileSize(const char* path, DWORD* size);
bool GetFileWriteTime(const char* path, FILETIME* time);
bool SetFileTimes(const char* path, FILETIME time);
// "<date>, <time>" in local time, the date in the output date format.
CString FormatFileTime(FILETIME time);
// Drive letters do not exist here: always false.
bool IsDriveAvailable(char letter);

// Folder entries as the find functions return them; owns its records.
class CFileFindList {
public:
    CFileFindList() = default;
    virtual ~CFileFindList();
    CFileFindList(const CFileFindList&) = delete;
    CFileFindList& operator=(const CFileFindList&) = delete;

    // Takes ownership; grows by 32 up to 32 slots, then doubles.
    void Add(WIN32_FIND_DATA* record);
    int GetCount() const { return m_nCount; }
    const WIN32_FIND_DATA& operator[](int index) const { return *m_pTable[index]; }

    int m_nCount = 0;
    int m_nCapacity = 0;
    WIN32_FIND_DATA** m_pTable = nullptr;
};

// Appends the entries of the pattern's folder, leaving out names starting with "." and
// hidden or system entries. False when the find cannot start.
bool FindFilesInFolder(CFileFindList& list, const char* pattern);
// Deletes the folder with everything in it. A symbolic link inside is removed as a link:
// nothing outside the tree is ever touched. Errors are ignored.
void DeleteFolderTree(const char* folder);
// Flag 1: never in bytes; flag 2: in megabytes from 1024 bytes on.
CString FormatByteSize(DWORD bytes, int flags);

// How a file's date and time are worded. The values subsystem installs its date and time
// formats here; until then the date is "dd/mm/yyyy" and the time "hh:mm". Null restores
// the default; the previous hook is returned.
typedef CString (*FileTimeTextProc)(int year, int month, int day, int hours, int minutes);
FileTimeTextProc SetFileTimeTextProc(FileTimeTextProc proc);
