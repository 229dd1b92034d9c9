// Text files in and out by lines, lookup tables of keys and values in text files, the
// process's temporary files, and data kept in the program's resources.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "platform/files/file.h"
#include "platform/base/types.h"

#include <cstddef>
#include <cstdio>

struct COwnedBlock;

// The path normalised, and taken from the program folder when relative; null for an
// empty path (no message) or when the C library cannot open it. For reading ("r", "rb",
// "rt") only a regular file (or a link to one) opens, without ever waiting on what the name
// holds: a folder, a pipe, a socket or a device gives null (FileReadErrorText says which).
FILE* OpenPathFile(const char* path, const char* mode);
int ClosePathFile(FILE* stream);

// The most a text file read whole into lines may hold, unless the caller says less.
constexpr ULONGLONG kTextFileMaxBytes = 64ULL << 20;
// Lines of any length are read whole (the limit is kept for callers' sake and does not
// split lines); zero bytes are dropped. With trim, blanks go at both ends; without, one
// line end ("\n", and a "\r" before it) goes. A file of more than maxBytes bytes is refused
// as too large once that many have been read. Failures (no lines then): the file error
// text goes to *error, or to the error box when error is null.
bool ReadTextFileLines(CStringArray& lines, const char* path, int kind, int limit, BOOL trim, CString* error,
                       ULONGLONG maxBytes = kTextFileMaxBytes);
// The refusal of a file read whole that holds more than the reader takes: names the file
// (and its kind, when given) and the limit, in MB when it is a whole number of them.
CString FileTooLargeText(const char* path, int kind, ULONGLONG maxBytes);
// Whether the path names an ordinary file of more than maxBytes bytes, so that a reader that
// refused it can say that the size was why.
bool IsFileLargerThan(const char* path, ULONGLONG maxBytes);
bool WriteTextFileLines(const CStringArray& lines, const char* path, int kind, CString* error);
void SplitBlockIntoLines(CStringArray& lines, const BYTE* data, DWORD size, BOOL trim);
void SplitBlockIntoLines(CStringArray& lines, const COwnedBlock& block, BOOL trim);
// At most size - 2 characters of one line; flags 1 remove the line end, 2 trim leading,
// 4 trim trailing blanks. False at the end of the file or on a read error.
bool ReadTextLine(FILE* stream, char* buffer, int size, int flags);
int FindIntInTable(const int* table, int count, int value);

class CTextTableEntry : public CObject {
public:
    ~CTextTableEntry() override = default;
    CString m_strKey;
    CString m_strValue;
};

// Owns its entries; sorted by key ignoring case once loaded.
class CTextTableEntryArray {
public:
    CTextTableEntryArray() = default;
    ~CTextTableEntryArray();
    CTextTableEntryArray(const CTextTableEntryArray&) = delete;
    CTextTableEntryArray& operator=(const CTextTableEntryArray&) = delete;

    void Add(CTextTableEntry* entry) { m_entries.Add(entry); }
    void RemoveAll();
    int GetSize() const { return static_cast<int>(m_entries.GetSize()); }
    CTextTableEntry* GetAt(int index) const { return static_cast<CTextTableEntry*>(m_entries[index]); }
    void Sort();
    // Index of an entry whose key equals the entry's key (case ignored), or -1.
    int Find(const CTextTableEntry& key) const;

    CPtrArray m_entries;
};

class CTextTable : public CObject {
public:
    ~CTextTable() override = default;
    CTextTableEntryArray m_entries;
};

// The longest line of a lookup table file; a longer line is skipped whole.
constexpr std::size_t kTextTableLineLimit = 2048;
// The most a lookup table file may hold. The whole table stays in memory for the import,
// each entry taking several times its line's bytes, so a larger file is refused.
constexpr ULONGLONG kTextTableMaxBytes = 16ULL << 20;
// Lines "key<sep>value"; ";SEPx" makes x the separator; other ";" lines are comments.
// Only a regular file is read (relative names from the program folder); a file that
// cannot be opened or read, or that holds more than kTextTableMaxBytes, shows its message
// and leaves the table empty.
bool LoadTextTable(CTextTable& table, const char* path, char separator);
// The value (owned by the table), or null when the key is absent.
const char* LookupTextTable(const CTextTable& table, const char* key, int* index = nullptr);

CString GetEnvironmentVariableOr(const char* name, const char* defaultValue);

// Makes this process's private temporary folder: inside TEMP (else the system's temporary
// folder) a new folder only the user can enter. Called once at start-up. Always true.
bool GetTempFilesFolder();
// The folder, or "" before GetTempFilesFolder.
const CString& TempFilesFolder();

class CTempFile {
public:
    CTempFile();
    ~CTempFile();
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    // "<folder>/_vl<pid>_<slot>.<extension or tmp>"; a name once set stays.
    CTempFile& SetName(const char* extension = nullptr);
    // Creates the named file, empty; fails when anything already has the name (a link
    // included), so the file is never someone else's.
    bool Create();
    const CString& GetName() const { return m_strName; }

    CString m_strName;
    int m_nSlot;
};

// At exit, after the last CTempFile: frees the slot table and removes the private folder.
void FreeTempFileTable();
int TempFileSlotCount();
