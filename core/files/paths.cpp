#include "core/files/paths.h"

#include "core/text/memory.h"
#include "core/text/string_helpers.h"
#include "platform/files/safe_files.h"

#include <cstring>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

CString Text(const char* s) { return s ? CString(s) : CString(); }

void SplitSearchList(const char* searchList, CStringArray& folders)
{
    SplitStringAtChar(searchList ? searchList : "", folders, ';', SPLIT_TRIM, -1, '(', ')');
}

CString DefaultFileTimeText(int year, int month, int day, int hours, int minutes)
{
    CString text;
    text.Format("%02d/%02d/%04d, %02d:%02d", day, month, year, hours, minutes);
    return text;
}

FileTimeTextProc g_fileTimeText = &DefaultFileTimeText;

} // namespace

FileTimeTextProc SetFileTimeTextProc(FileTimeTextProc proc)
{
    FileTimeTextProc previous = g_fileTimeText;
    g_fileTimeText = proc ? proc : &DefaultFileTimeText;
    return previous;
}

CString NormalisePath(const char* path)
{
    if (!path)
        return CString();
    CString text = path;
    text.Replace('\\', '/');
    int first = 0, last = text.GetLength();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    text = text.Mid(first, last - first);
    if (text.GetLength() > 1 && text[text.GetLength() - 1] == '/')
        text = text.Left(text.GetLength() - 1);
    return text;
}

CString JoinPath(const char* folder, const char* name)
{
    CString result = NormalisePath(Text(folder));
    if (!result.IsEmpty() && result[result.GetLength() - 1] != '/')
        result += '/';
    result += NormalisePath(Text(name));
    return result;
}

bool IsRelativePath(const char* path)
{
    if (!path || NormalisePath(path).IsEmpty())
        return false;
    return !IsSeparator(path[0]);
}

bool IsDriveRoot(const char* text, char* letter)
{
    if (!text || !IsSeparator(text[0]) || text[1] != '\0')
        return false;
    if (letter)
        *letter = '/';
    return true;
}

char* MakeDriveRoot(char* buffer, char)
{
    buffer[0] = '/';
    buffer[1] = '\0';
    return buffer;
}

bool SplitPathParts(const char* path, CString* folder, CString* name)
{
    if (folder)
        folder->Empty();
    if (name)
        name->Empty();
    if (!path || !*path)
        return false;
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* separator = slash > backslash ? slash : backslash;
    if (!separator) {
        if (name)
            *name = path;
        return true;
    }
    if (folder)
        *folder = separator == path ? CString("/") : CString(path, static_cast<int>(separator - path));
    if (name)
        *name = separator + 1;
    return true;
}

CString PathFolderPart(const char* path)
{
    CString folder;
    SplitPathParts(path, &folder, nullptr);
    return folder;
}

CString PathFileNamePart(const char* path)
{
    CString name;
    SplitPathParts(path, nullptr, &name);
    return name;
}

bool SplitFileExtension(const char* text, CString* base, CString* extension)
{
    if (!text || !*text)
        return false;
    const char* nameStart = text;
    for (const char* p = text; *p; ++p)
        if (IsSeparator(*p))
            nameStart = p + 1;
    const char* dot = std::strrchr(nameStart, '.');
    if (!dot)
        return false;
    if (base)
        *base = CString(text, static_cast<int>(dot - text));
    if (extension)
        *extension = dot + 1;
    return true;
}

CString ChangeFileExtension(const char* path, const char* extension)
{
    CString base;
    if (!SplitFileExtension(path, &base, nullptr))
        return CString();
    return base + "." + Text(extension);
}

CString StripFolderPrefix(const char* path, const char* folder)
{
    if (!path || !*path)
        return CString();
    const int pathLength = static_cast<int>(std::strlen(path));
    int start = static_cast<int>(std::strlen(folder ? folder : ""));
    if (!IsDriveRoot(folder))
        start += 1;
    return start >= pathLength ? CString() : CString(path + start);
}

bool IsPathInFolder(const char* path, const char* folder)
{
    const CString p = Text(path), f = Text(folder);
    if (p.IsEmpty())
        return f.IsEmpty();
    if (f.IsEmpty())
        return false;
    const int length = f.GetLength();
    if (p.GetLength() < length || std::strncmp(p, f, static_cast<std::size_t>(length)) != 0)
        return false;
    if (IsDriveRoot(f))
        return p.GetLength() > length;
    return p.GetLength() > length && IsSeparator(p[length]);
}

CString ResolvePathInSearchList(const char* name, const char* searchList)
{
    if (!name || !*name)
        return CString();
    if (!IsRelativePath(name))
        return name;
    CStringArray folders;
    SplitSearchList(searchList, folders);
    for (int i = 0; i < folders.GetSize(); ++i) {
        CString candidate = JoinPath(folders[i], name);
        CFileStatus status;
        if (CFile::GetStatus(candidate, status))
            return candidate;
    }
    return name;
}

CString MakePathRelativeToSearchList(const char* path, const char* searchList)
{
    if (!path || !*path)
        return CString();
    if (IsRelativePath(path))
        return path;
    CStringArray folders;
    SplitSearchList(searchList, folders);
    for (int i = 0; i < folders.GetSize(); ++i)
        if (IsPathInFolder(path, folders[i]))
            return StripFolderPrefix(path, folders[i]);
    return path;
}

bool FileExists(const char* path)
{
    CFileStatus status;
    if (!path || !*path || !CFile::GetStatus(path, status))
        return false;
    return (status.m_attribute & (CFile::hidden | CFile::system | CFile::volume | CFile::directory)) == 0;
}

bool FolderExists(const char* path)
{
    if (!path || !*path)
        return false;
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool QueryFileSize(const char* path, DWORD* size)
{
    CFileStatus status;
    if (!path || !*path || !CFile::GetStatus(path, status) || (status.m_attribute & CFile::directory))
        return false;
    if (size)
        *size = static_cast<DWORD>(status.m_size);
    return true;
}

bool GetFileWriteTime(const char* path, FILETIME* time)
{
    CFile file;
    if (!path || !*path || !file.Open(path, CFile::modeRead | CFile::shareExclusive))
        return false;
    FILETIME lastWrite{};
    const bool ok = GetFileTime(file, nullptr, nullptr, &lastWrite) != FALSE;
    file.Close();
    if (ok && time)
        *time = lastWrite;
    return ok;
}

bool SetFileTimes(const char* path, FILETIME time)
{
    CFile file;
    if (!path || !*path || !file.Open(path, CFile::modeReadWrite | CFile::shareExclusive))
        return false;
    const bool ok = SetFileTime(file, &time, &time, &time) != FALSE;
    file.Close();
    return ok;
}

CString FormatFileTime(FILETIME time)
{
    FILETIME local{};
    SYSTEMTIME st{};
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &st))
        return CString();
    return g_fileTimeText(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute);
}

bool IsDriveAvailable(char) { return false; }

// ---- Folder listing -------------------------------------------------------------------

CFileFindList::~CFileFindList()
{
    for (int i = 0; i < m_nCount; ++i)
        delete m_pTable[i];
    std::free(m_pTable);
}

void CFileFindList::Add(WIN32_FIND_DATA* record)
{
    if (m_nCount == m_nCapacity) {
        const int capacity = m_nCapacity + (m_nCapacity > 32 ? m_nCapacity : 32);
        m_pTable = static_cast<WIN32_FIND_DATA**>(
            ReallocOrThrow(m_pTable, static_cast<std::size_t>(capacity) * sizeof(WIN32_FIND_DATA*)));
        m_nCapacity = capacity;
    }
    m_pTable[m_nCount++] = record;
}

bool FindFilesInFolder(CFileFindList& list, const char* pattern)
{
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    do {
        if (data.cFileName[0] == '.' || (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            continue;
        list.Add(new WIN32_FIND_DATA(data));
    } while (FindNextFile(find, &data));
    FindClose(find);
    return true;
}

void DeleteFolderTree(const char* folder)
{
    if (!folder || !*folder)
        return;
    // A link standing where the folder should be is removed, never followed.
    if (VlIsSymbolicLink(folder)) {
        DeleteFile(folder);
        return;
    }
    CFileFindList entries;
    if (!FindFilesInFolder(entries, JoinPath(folder, "*.*")))
        return;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const CString path = JoinPath(folder, entries[i].cFileName);
        if (VlIsSymbolicLink(path))
            DeleteFile(path);
        else if (entries[i].dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            DeleteFolderTree(path);
        else
            DeleteFile(path);
    }
    RemoveDirectory(folder);
}

CString FormatByteSize(DWORD bytes, int flags)
{
    CString text;
    if (bytes < 1024 && !(flags & 1)) {
        text.Format("%lu bytes", static_cast<unsigned long>(bytes));
    } else if (bytes >= 1048576u || (flags & 2)) {
        unsigned long tenths = ((bytes & 0xFFFFFu) + 104856u) / 104857u;
        if (tenths > 9)
            tenths = 9;
        text.Format("%lu.%luMb", static_cast<unsigned long>(bytes >> 20), tenths);
    } else {
        text.Format("%luKb", static_cast<unsigned long>((static_cast<unsigned long long>(bytes) + 1023) / 1024));
    }
    return text;
}
