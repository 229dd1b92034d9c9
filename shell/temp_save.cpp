#include "shell/temp_save.h"

#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/process/services.h"
#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/files/safe_files.h"
#include "ui/preferences/preferences.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <random>

namespace {

constexpr char kEscapeMark = '\x81';
constexpr int kArchiveBufferSize = 4096;
// A fixed start for every temporary name, so a file left behind by a killed
// save is recognisable; the random ending keeps two saves in one folder apart.
inline constexpr const char* kTemporaryPrefix = "_$x9e0c9.";
constexpr int kTemporaryAttempts = 64;

// The random ending's length: every temporary name is the prefix and this many hex digits.
constexpr int kTemporaryEndingLength = 8;

bool EntryExists(const char* path)
{
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

void ShowError(const CString& text)
{
    vl::services::ErrorBox(nullptr, 0, "%s", text.GetString());
}

CString RandomEnding()
{
    static std::random_device device;
    static std::mt19937_64 engine(device());
    static const char digits[] = "0123456789abcdef";
    CString ending;
    std::uint64_t bits = engine();
    for (int i = 0; i < 8; ++i, bits >>= 4)
        ending += digits[bits & 15];
    return ending;
}

// Runs one stage after telling progress; an exception from either fails the
// stage, which then shows failureText (when the stage has not shown a message
// of its own).
template <typename Action>
bool RunStage(const SaveProgressProc& progress, SaveStage stage, const CString& failureText, Action action)
{
    try {
        if (progress)
            progress(stage);
        if (action())
            return true;
        return false;
    } catch (CException&) {
    } catch (const std::exception&) {
    }
    ShowError(failureText);
    return false;
}

// Whether a name is one a save gives its temporary file: the prefix, then exactly the
// random ending's hex digits. Nothing else is ever taken for a leftover.
bool IsTemporaryName(const char* name)
{
    const std::size_t prefix = std::strlen(kTemporaryPrefix);
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0 || std::strlen(name) != prefix + kTemporaryEndingLength)
        return false;
    for (const char* p = name + prefix; *p; ++p)
        if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f')))
            return false;
    return true;
}

// Makes the temporary file, new and with a name of its own, in folder, and marks it in use
// for as long as it is open; FALSE after a message when it cannot.
bool CreateTemporary(const CString& folder, const char* path, CFile& file, CString& tempPath)
{
    CFileException error;
    if (CreateFileWithRandomName(folder, kTemporaryPrefix, file, tempPath, &error)) {
        // Held marked until it has taken the database's place: a save that is still running
        // (in this program or another) is never taken for one that was stopped dead.
        VlMarkFileInUse(file);
        return true;
    }
    if (EntryExists(tempPath)) {
        vl::services::ErrorBox(nullptr, 0, "Temporary file %s already exists - cannot continue", tempPath.GetString());
    } else {
        // The new file's name is one the user never gave and cannot look for: what refused
        // it is the folder, and the message says so beside the database's own name.
        if (!folder.IsEmpty())
            error.m_strFileName = folder;
        ReportSaveLoadError(path, &error, true, AFX_IDP_FAILED_TO_SAVE_DOC);
    }
    tempPath.Empty();
    return false;
}

bool WriteTemporary(CFile& file, const SaveFileContentProc& writeFile, const SaveProgressProc& progress)
{
    if (progress)
        progress(SaveStage::WriteContent);
    if (!writeFile(file))
        return false;
    if (progress)
        progress(SaveStage::FinishTemporary);
    file.Flush(); // the bytes are on the disk before any name points at them
    return true;
}

bool VersionNamesHitPath(const char* path, int count)
{
    for (int i = 1; i <= count; ++i)
        if (EarlierVersionName(path, i) == path)
            return true;
    return false;
}

bool ShiftVersions(const char* path, int count)
{
    for (int i = count; i >= 1; --i) {
        const CString name = EarlierVersionName(path, i);
        if (!EntryExists(name))
            continue;
        if (i == count) {
            if (!DeleteFile(name)) {
                ShowError(FileErrorText(11, name, 0));
                return false;
            }
        } else if (!MoveFile(name, EarlierVersionName(path, i + 1))) {
            ShowError(FileErrorText(12, name, 0));
            return false;
        }
    }
    return true;
}

bool KeepVersion1(const char* path)
{
    const CString first = EarlierVersionName(path, 1);
    if (VlMakeHardLink(path, first) || CopyFile(path, first, TRUE))
        return true;
    ShowError(FileErrorText(7, first, 0));
    return false;
}

BOOL Rotate(const char* path, int count, const SaveProgressProc& progress)
{
    count = std::clamp(count, 0, kMaxEarlierVersions);
    if (count == 0 || VersionNamesHitPath(path, count))
        return TRUE;
    if (!RunStage(progress, SaveStage::ShiftVersions, FileErrorText(12, EarlierVersionName(path, 1), 0),
                  [&] { return ShiftVersions(path, count); }))
        return FALSE;
    return RunStage(progress, SaveStage::KeepVersion1, FileErrorText(7, EarlierVersionName(path, 1), 0),
                    [&] { return KeepVersion1(path); })
        ? TRUE
        : FALSE;
}

bool IsHexOrDash(char c)
{
    return c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

int EarlierVersionsPreference()
{
    return std::clamp(BackupCount, 0, kMaxEarlierVersions);
}

CString EarlierVersionName(const char* path, int number)
{
    CString name = path ? path : "";
    const char digit = static_cast<char>('0' + std::clamp(number, 0, 9));
    const int length = name.GetLength();
    if (length == 0)
        return name;
    // A name ending in an escape: drop the escape's last character, not its
    // closing mark.
    if (name[length - 1] == kEscapeMark) {
        const int open = name.Left(length - 1).ReverseFind(kEscapeMark);
        bool escape = open >= 0 && open < length - 2;
        for (int i = open + 1; escape && i < length - 1; ++i)
            escape = IsHexOrDash(name[i]);
        if (escape) {
            const CString inside = name.Mid(open + 1, length - 2 - open);
            const int dash = inside.ReverseFind('-');
            CString result = name.Left(open);
            if (dash > 0)
                result += CString(kEscapeMark) + inside.Left(dash) + CString(kEscapeMark);
            return result + CString(digit);
        }
    }
    return name.Left(length - 1) + CString(digit);
}

int RemoveLeftoverSaveFiles(const char* folder)
{
    if (!folder || !*folder)
        return 0;
    return VlRemoveAbandonedFiles(folder, kTemporaryPrefix, &IsTemporaryName);
}

BOOL RotateEarlierVersions(const char* path, int count)
{
    if (!path || !*path)
        return FALSE;
    return Rotate(path, count, {});
}

bool CreateFileWithRandomName(const CString& folder, const CString& prefix, CFile& file, CString& path,
                              CFileException* error)
{
    CFileException last;
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        path = JoinPath(folder, prefix + RandomEnding());
        if (file.Open(path, CFile::modeCreateNew | CFile::modeWrite | CFile::typeBinary, &last))
            return true;
        if (!EntryExists(path) && !VlIsSymbolicLink(path))
            break; // not a name taken (not even by a link): the folder refuses new files
    }
    if (error)
        *error = last;
    return false;
}

BOOL SaveThroughTemporaryFile(const char* path, const SaveContentProc& writeContent, const SaveOptions& options,
                              const SaveProgressProc& progress)
{
    return SaveThroughTemporaryFile(
        path,
        [&writeContent](CFile& file) {
            CArchive ar(&file, CArchive::store, kArchiveBufferSize);
            try {
                writeContent(ar);
                ar.Close();
            } catch (...) {
                ar.Abort();
                throw;
            }
            return true;
        },
        options, progress);
}

BOOL SaveThroughTemporaryFile(const char* path, const SaveFileContentProc& writeFile, const SaveOptions& options,
                              const SaveProgressProc& progress)
{
    if (!path || !*path)
        return FALSE;
    CString folder, name;
    SplitPathParts(path, &folder, &name);
    const int dot = name.Find('.');
    if (dot < 0) {
        vl::services::ErrorBox(nullptr, 0, "Filename must have an extension");
        return FALSE;
    }
    const CString base = name.Left(dot);
    const struct {
        const char* baseName;
        const char* term;
    } reserved[] = {{kBreedDatabaseBaseName, "~breed~"}, {kAnimalTitleDatabaseBaseName, "~animaltitle~"}};
    for (const auto& r : reserved) {
        if (!options.lookupDatabase && base.CompareNoCase(r.baseName) == 0) {
            CString what;
            vl::services::ExpandTerms(r.term, what);
            vl::services::ErrorBox(nullptr, 0, "Filename may not be %s as this clashes with the %s database",
                                   name.GetString(), what.GetString());
            return FALSE;
        }
    }

    RemoveLeftoverSaveFiles(folder);
    CFile file;
    CString tempPath;
    try {
        if (progress)
            progress(SaveStage::CreateTemporary);
        if (!CreateTemporary(folder, path, file, tempPath))
            return FALSE;
        if (!WriteTemporary(file, writeFile, progress)) {
            // The writer has told the user; the new file goes, the old one stays.
            file.Abort();
            DeleteFile(tempPath);
            return FALSE;
        }
    } catch (CException& e) {
        file.Abort();
        if (!tempPath.IsEmpty())
            DeleteFile(tempPath);
        ReportSaveLoadError(path, &e, true, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    } catch (const std::exception&) {
        file.Abort();
        if (!tempPath.IsEmpty())
            DeleteFile(tempPath);
        CFileException unknown(CFileException::genericException, 0, path);
        ReportSaveLoadError(path, &unknown, true, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }

    // The old file stays at path until the rename below replaces it in one step. The new
    // file stays open, and so marked in use, until then: its bytes are on the disk already.
    if (EntryExists(path) && !options.replaceWithoutRotation && !Rotate(path, options.earlierVersions, progress)) {
        file.Abort();
        DeleteFile(tempPath);
        return FALSE;
    }
    if (!RunStage(progress, SaveStage::Replace, FileErrorText(12, tempPath, 0), [&] {
            if (VlReplaceFileByRename(tempPath, path))
                return true;
            ShowError(FileErrorText(12, tempPath, 0));
            return false;
        })) {
        file.Abort();
        DeleteFile(tempPath);
        return FALSE;
    }
    file.Abort();         // written, flushed and in place: only the descriptor goes
    VlSyncFolder(folder); // the new name survives a power cut too
    return TRUE;
}
