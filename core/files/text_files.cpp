#include "core/files/text_files.h"

#include "core/crypto/owned_block.h"
#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/process/services.h"
#include "core/text/memory.h"
#include "core/text/sorting.h"
#include "platform/base/errors.h"
#include "platform/files/output_path.h"
#include "platform/files/safe_files.h"
#include "platform/base/system.h"

#include <cstring>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void TrimBlanks(std::string& s, bool leading, bool trailing)
{
    std::size_t first = 0, last = s.size();
    if (leading)
        while (first < last && IsBlank(s[first]))
            ++first;
    if (trailing)
        while (last > first && IsBlank(s[last - 1]))
            --last;
    s = s.substr(first, last - first);
}

void RemoveLineEnd(std::string& s)
{
    if (!s.empty() && s.back() == '\n') {
        s.pop_back();
        if (!s.empty() && s.back() == '\r')
            s.pop_back();
    }
}

void Report(const CString& text, CString* error)
{
    if (error)
        *error = text;
    else
        vl::services::ErrorBox(nullptr, 0, "%s", text.GetString());
}

CString ResolveProgramRelativePath(const CString& path)
{
    return IsRelativePath(path) ? JoinPath(VlGetProgramFolder(), path) : path;
}

int CompareKeys(const char* a, const char* b) { return CString(a).CompareNoCase(b); }

int CompareEntries(void* collection, int i, int j, DWORD)
{
    auto* array = static_cast<CTextTableEntryArray*>(collection);
    return CompareKeys(array->GetAt(i)->m_strKey, array->GetAt(j)->m_strKey);
}

void SwapEntries(void* collection, int i, int j)
{
    auto* array = static_cast<CTextTableEntryArray*>(collection);
    void* t = array->m_entries[i];
    array->m_entries[i] = array->m_entries[j];
    array->m_entries[j] = t;
}

int CompareKeyWithEntry(void* collection, const void* key, int index, DWORD)
{
    auto* array = static_cast<CTextTableEntryArray*>(collection);
    return CompareKeys(static_cast<const char*>(key), array->GetAt(index)->m_strKey);
}

// One line of a lookup table file: blank lines are skipped, ";SEPx" (exactly five
// characters) makes x the separator, other ";" lines are comments, and every other line
// is a key and a value (both trimmed; a line without the separator is a key with an empty
// value; an empty key is skipped).
void AddTextTableLine(CTextTable& table, std::string line, char& separator)
{
    TrimBlanks(line, true, true);
    if (line.empty())
        return;
    if (line[0] == ';') {
        if (line.size() == 5 && line.compare(0, 4, ";SEP") == 0)
            separator = line[4];
        return;
    }
    const std::size_t at = separator ? line.find(separator) : std::string::npos;
    std::string key = at == std::string::npos ? line : line.substr(0, at);
    std::string value = at == std::string::npos ? std::string() : line.substr(at + 1);
    TrimBlanks(key, true, true);
    TrimBlanks(value, true, true);
    if (key.empty())
        return;
    auto* entry = new CTextTableEntry;
    entry->m_strKey = CString(key.data(), static_cast<int>(key.size()));
    entry->m_strValue = CString(value.data(), static_cast<int>(value.size()));
    table.m_entries.Add(entry);
}

void ReportTableTooLarge(const char* path)
{
    CString message;
    message.Format("The lookup table file %s is larger than the %llu MB a lookup table may hold.", path ? path : "",
                   static_cast<unsigned long long>(kTextTableMaxBytes >> 20));
    Report(message, nullptr);
}

// ---- Temporary files state ----
CString g_strTempFolder;
bool g_tempFolderPrivate = false;
int g_nProcessId = 0;
int g_nSlotCount = 0;
CTempFile** g_pSlots = nullptr;

} // namespace

FILE* OpenPathFile(const char* path, const char* mode)
{
    const CString resolved = ResolveProgramRelativePath(NormalisePath(path));
    if (resolved.IsEmpty())
        return nullptr;
    // Whatever is read must be a regular file: a pipe would hold the program in the open, a
    // device would never end.
    if (mode && mode[0] == 'r' && !std::strchr(mode, '+'))
        return VlOpenRegularStreamToRead(resolved);
    return std::fopen(VlToNativePath(resolved.GetString()).c_str(), mode);
}

int ClosePathFile(FILE* stream) { return stream ? std::fclose(stream) : EOF; }

bool ReadTextFileLines(CStringArray& lines, const char* path, int kind, int, BOOL trim, CString* error,
                       ULONGLONG maxBytes)
{
    lines.RemoveAll();
    if (error)
        error->Empty();
    FILE* stream = OpenPathFile(path, "rt");
    if (!stream) {
        Report(FileReadErrorText(path, kind), error);
        return false;
    }
    // Every byte read counts against the limit, the zero bytes that are dropped too, so a
    // file of nothing but zeros ends like any other.
    std::string line;
    char chunk[4096];
    bool pending = false;
    ULONGLONG total = 0;
    bool tooLarge = false;
    auto take = [&]() {
        if (trim)
            TrimBlanks(line, true, true);
        else
            RemoveLineEnd(line);
        lines.Add(CString(line.data(), static_cast<int>(line.size())));
        line.clear();
        pending = false;
    };
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, stream);
        if (got == 0)
            break;
        total += got;
        if (total > maxBytes) {
            tooLarge = true;
            break;
        }
        for (std::size_t i = 0; i < got; ++i) {
            const char c = chunk[i];
            if (c == 0)
                continue;
            line += c;
            pending = true;
            if (c == '\n')
                take();
        }
    }
    if (tooLarge || std::ferror(stream)) {
        CString message = FileErrorText(5, path, kind);
        if (tooLarge)
            message = FileTooLargeText(path, kind, maxBytes);
        Report(message, error);
        std::fclose(stream);
        lines.RemoveAll();
        return false;
    }
    if (pending)
        take();
    std::fclose(stream);
    return true;
}

CString FileTooLargeText(const char* path, int kind, ULONGLONG maxBytes)
{
    // "The text file ... is larger than 1 MB, which is more than is read of it."
    CString limit;
    if (maxBytes >= (1u << 20) && maxBytes % (1u << 20) == 0)
        limit.Format("%llu MB", static_cast<unsigned long long>(maxBytes >> 20));
    else
        limit.Format("%llu bytes", static_cast<unsigned long long>(maxBytes));
    const CString kindWord = kind ? FileTypeName(kind) + " " : CString();
    CString message;
    message.Format("The %sfile %s is larger than %s, which is more than is read of it.", kindWord.GetString(),
                   path ? path : "", limit.GetString());
    return message;
}

bool IsFileLargerThan(const char* path, ULONGLONG maxBytes)
{
    CFileStatus status;
    return path && *path && VlGetSpecialFileKind(path) == VlNotSpecial && CFile::GetStatus(path, status) &&
        !(status.m_attribute & CFile::directory) && status.m_size > maxBytes;
}

bool WriteTextFileLines(const CStringArray& lines, const char* path, int kind, CString* error)
{
    if (error)
        error->Empty();
    FILE* stream = OpenPathFile(path, "wt");
    if (!stream) {
        Report(FileErrorText(2, path, kind), error);
        return false;
    }
    for (int i = 0; i < lines.GetSize(); ++i)
        if (std::fprintf(stream, "%s\n", lines[i].GetString()) < 0)
            break;
    if (std::ferror(stream)) {
        Report(FileErrorText(6, path, kind), error);
        std::fclose(stream);
        return false;
    }
    if (std::fclose(stream) != 0) {
        Report(FileErrorText(4, path, kind), error);
        return false;
    }
    return true;
}

void SplitBlockIntoLines(CStringArray& lines, const BYTE* data, DWORD size, BOOL trim)
{
    lines.RemoveAll();
    std::string line;
    for (DWORD i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            if (trim)
                TrimBlanks(line, true, true);
            lines.Add(CString(line.data(), static_cast<int>(line.size())));
            line.clear();
        } else {
            line += static_cast<char>(data[i]);
        }
    }
    if (!line.empty()) {
        if (trim)
            TrimBlanks(line, true, true);
        lines.Add(CString(line.data(), static_cast<int>(line.size())));
    }
}

void SplitBlockIntoLines(CStringArray& lines, const COwnedBlock& block, BOOL trim)
{
    SplitBlockIntoLines(lines, block.m_pData, block.m_nSize, trim);
}

bool ReadTextLine(FILE* stream, char* buffer, int size, int flags)
{
    if (!stream || !buffer || size < 2 || !std::fgets(buffer, size - 1, stream))
        return false;
    std::string line = buffer;
    if (flags & 1)
        RemoveLineEnd(line);
    TrimBlanks(line, (flags & 2) != 0, (flags & 4) != 0);
    std::memcpy(buffer, line.c_str(), line.size() + 1);
    return true;
}

int FindIntInTable(const int* table, int count, int value)
{
    for (int i = 0; table && i < count; ++i)
        if (table[i] == value)
            return i;
    return -1;
}

// ---- Text tables --------------------------------------------------------------------

CTextTableEntryArray::~CTextTableEntryArray() { RemoveAll(); }

void CTextTableEntryArray::RemoveAll()
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    m_entries.RemoveAll();
}

void CTextTableEntryArray::Sort() { QuickSortArray(this, GetSize(), &CompareEntries, &SwapEntries, 0); }

int CTextTableEntryArray::Find(const CTextTableEntry& key) const
{
    return BinarySearchArray(key.m_strKey.GetString(), const_cast<CTextTableEntryArray*>(this), GetSize(),
                             &CompareKeyWithEntry, 0);
}

bool LoadTextTable(CTextTable& table, const char* path, char separator)
{
    table.m_entries.RemoveAll();
    // A table's name comes from an import layout, which may have travelled with somebody
    // else's database: only a regular file is read (a pipe would block the import, a
    // device would never end), and no line is taken whole beyond the longest a table line
    // can be, so a file without line ends cannot grow one line without bound.
    FILE* stream = OpenPathFile(path, "rt");
    if (!stream) {
        Report(FileReadErrorText(path, FILETYPE_TEXT), nullptr);
        return false;
    }
    // A regular file tells its size: one too large is refused before anything is read, and
    // the count below stops one that grows while it is read.
    long size = -1;
    if (std::fseek(stream, 0, SEEK_END) == 0)
        size = std::ftell(stream);
    std::rewind(stream);
    if (size > 0 && ULONGLONG(size) > kTextTableMaxBytes) {
        std::fclose(stream);
        ReportTableTooLarge(path);
        return false;
    }
    std::string line;
    bool tooLong = false;
    ULONGLONG total = 0;
    char chunk[512];
    auto takeLine = [&]() {
        // An over-long line is dropped whole: cut short, it would map its key to a wrong
        // value, or to none.
        if (!tooLong)
            AddTextTableLine(table, line, separator);
        line.clear();
        tooLong = false;
    };
    while (std::fgets(chunk, sizeof(chunk), stream)) {
        const std::size_t length = std::strlen(chunk);
        // What fgets took, line end included (the C library's text mode changes no byte here).
        total += length;
        if (total > kTextTableMaxBytes) {
            std::fclose(stream);
            table.m_entries.RemoveAll();
            ReportTableTooLarge(path);
            return false;
        }
        const bool ends = length && chunk[length - 1] == '\n';
        if (!tooLong) {
            line.append(chunk, length);
            // The line's own characters, without its line end.
            std::size_t body = line.size();
            if (body && line[body - 1] == '\n')
                --body;
            if (body && line[body - 1] == '\r')
                --body;
            if (body > kTextTableLineLimit) {
                tooLong = true;
                line.clear();
            }
        }
        if (ends)
            takeLine();
    }
    if (!line.empty() || tooLong)
        takeLine();
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) {
        table.m_entries.RemoveAll();
        Report(FileErrorText(5, path, FILETYPE_TEXT), nullptr);
        return false;
    }
    table.m_entries.Sort();
    return true;
}

const char* LookupTextTable(const CTextTable& table, const char* key, int* index)
{
    if (index)
        *index = -1;
    if (!key)
        return nullptr;
    CTextTableEntry probe;
    probe.m_strKey = key;
    const int found = table.m_entries.Find(probe);
    if (found < 0)
        return nullptr;
    if (index)
        *index = found;
    return table.m_entries.GetAt(found)->m_strValue;
}

// ---- Environment and temporary files ---------------------------------------------------

CString GetEnvironmentVariableOr(const char* name, const char* defaultValue)
{
    CString result = defaultValue ? defaultValue : "";
    if (!name || !*name)
        return result;
    char probe[1];
    DWORD needed = GetEnvironmentVariable(name, probe, 0);
    if (needed == 0) {
        // Set but empty, or not set at all.
        if (GetLastError() != ERROR_ENVVAR_NOT_FOUND)
            result.Empty();
        return result;
    }
    std::string buffer(needed, '\0');
    DWORD got = GetEnvironmentVariable(name, buffer.data(), needed);
    if (got + 1 == needed)
        result = CString(buffer.data(), static_cast<int>(got));
    return result;
}

const CString& TempFilesFolder() { return g_strTempFolder; }

bool GetTempFilesFolder()
{
    g_nProcessId = static_cast<int>(GetCurrentProcessId());
    char systemTemp[MAX_PATH];
    if (GetTempPath(sizeof(systemTemp), systemTemp) == 0)
        std::strcpy(systemTemp, "/tmp/");
    const CString base = NormalisePath(GetEnvironmentVariableOr("TEMP", systemTemp));
    CString folder = VlMakePrivateFolder(base, "vellory-");
    if (folder.IsEmpty()) {
        vl::services::WarningBox(nullptr, 0, "Unable to determine temporary files folder.\n\nAssuming %s",
                                 systemTemp);
        folder = VlMakePrivateFolder(systemTemp, "vellory-");
    }
    g_tempFolderPrivate = !folder.IsEmpty();
    g_strTempFolder = g_tempFolderPrivate ? NormalisePath(folder) : NormalisePath(systemTemp);
    return true;
}

CTempFile::CTempFile() : m_nSlot(-1)
{
    for (int i = 0; i < g_nSlotCount; ++i) {
        if (!g_pSlots[i]) {
            m_nSlot = i;
            break;
        }
    }
    if (m_nSlot < 0) {
        g_pSlots = static_cast<CTempFile**>(
            ReallocOrThrow(g_pSlots, static_cast<std::size_t>(g_nSlotCount + 8) * sizeof(CTempFile*)));
        for (int i = g_nSlotCount; i < g_nSlotCount + 8; ++i)
            g_pSlots[i] = nullptr;
        m_nSlot = g_nSlotCount;
        g_nSlotCount += 8;
    }
    g_pSlots[m_nSlot] = this;
}

CTempFile::~CTempFile()
{
    if (!m_strName.IsEmpty()) {
        // A link in the file's place is removed itself; what it points to is never touched.
        if (VlIsSymbolicLink(m_strName) || FileExists(m_strName))
            DeleteFile(m_strName);
        else if (FolderExists(m_strName))
            DeleteFolderTree(m_strName);
    }
    if (m_nSlot >= 0 && m_nSlot < g_nSlotCount)
        g_pSlots[m_nSlot] = nullptr;
}

CTempFile& CTempFile::SetName(const char* extension)
{
    if (m_strName.IsEmpty())
        m_strName.Format("%s/_vl%d_%d.%s", g_strTempFolder.GetString(), g_nProcessId, m_nSlot,
                         extension && *extension ? extension : "tmp");
    return *this;
}

bool CTempFile::Create()
{
    if (m_strName.IsEmpty())
        SetName();
    return VlCreateNewFile(m_strName) != FALSE;
}

void FreeTempFileTable()
{
    std::free(g_pSlots);
    g_pSlots = nullptr;
    g_nSlotCount = 0;
    if (g_tempFolderPrivate && !g_strTempFolder.IsEmpty())
        DeleteFolderTree(g_strTempFolder);
    g_tempFolderPrivate = false;
}

int TempFileSlotCount() { return g_nSlotCount; }
