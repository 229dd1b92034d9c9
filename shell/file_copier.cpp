#include "shell/file_copier.h"

#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "platform/base/error_text.h"
#include "platform/base/system.h"
#include "platform/files/file.h"
#include "platform/files/safe_files.h"
#include "shell/temp_save.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"

#include <algorithm>
#include <climits>
#include <vector>

IMPLEMENT_DYNAMIC(CFileCopier, CObject)

namespace {

enum class EntryKind { Missing, File, Other };

EntryKind KindOfEntry(const char* path)
{
    const DWORD attributes = GetFileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return EntryKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Other : EntryKind::File;
}

// The copy is written under a name of its own until it is complete: beside the
// destination, so the final rename stays inside one file system, hidden, and random, made
// only when new and never through a link, so a name planted in a shared folder can never
// receive the copy. The fixed start lets the copier find what a copy stopped dead left.
CString WorkingPrefix(const CString& destination)
{
    CString name;
    SplitPathParts(destination, nullptr, &name);
    return "." + name + ".copying";
}

void ShowFileError(int code, const char* path)
{
    const CString text = FileErrorText(code, path, 0);
    ErrorBox(nullptr, 0, "%s", text.GetString());
}

// A destination that cannot be opened or written: a full disk is named as the likely
// cause; any other failure (a folder that may not be written to, a read-only disk) by
// the system's own words for it.
void ShowWriteError(int code, const char* path, const CFileException& error)
{
    // The sentence goes on after the file's words: without their full stop.
    CString text = FileErrorText(code, path, 0);
    text.TrimRight(" .");
    CString reason;
    if (error.m_cause == CFileException::badPath)
        reason = VlSystemErrorText(ERROR_PATH_NOT_FOUND);
    else if (error.m_lOsError > 0)
        reason = VlSystemErrorText(VlErrnoToLastError(error.m_lOsError));
    if (error.m_cause == CFileException::diskFull || reason.IsEmpty())
        ErrorBox(nullptr, 0, "%s - is this disk full?", text.GetString());
    else
        ErrorBox(nullptr, 0, "%s - %s", text.GetString(), reason.GetString());
}

// The progress bar's range is an int: large jobs are shown in larger steps.
struct ProgressScale {
    explicit ProgressScale(ULONGLONG total)
    {
        while ((total >> shift) > ULONGLONG(INT_MAX))
            ++shift;
    }
    int operator()(ULONGLONG bytes) const { return int(bytes >> shift); }
    int shift = 0;
};

} // namespace

CFileCopier::CFileCopier() = default;
CFileCopier::~CFileCopier() = default;

void CFileCopier::AddFile(const char* source, const char* destination)
{
    m_sources.Add(CString(source ? source : ""));
    m_destinations.Add(CString(destination ? destination : ""));
}

BOOL CFileCopier::CopyFileWithPrompts(CWnd* parent, const char* title, UINT iconId)
{
    const int count = int(std::min(m_sources.GetSize(), m_destinations.GetSize()));
    if (count == 0)
        return FALSE;

    // Every pair is looked at, and every question asked, before anything is written.
    std::vector<ULONGLONG> sizes(std::size_t(count), 0);
    ULONGLONG total = 0;
    for (int i = 0; i < count; ++i) {
        const CString& source = m_sources[i];
        const CString& destination = m_destinations[i];
        CFileStatus status;
        if (KindOfEntry(source) != EntryKind::File || !CFile::GetStatus(source, status)) {
            ErrorBox(nullptr, 0, "Can't access source file %s - it either doesn't exist or is not a normal file.",
                     source.GetString());
            return FALSE;
        }
        sizes[std::size_t(i)] = status.m_size;
        const EntryKind existing = KindOfEntry(destination);
        if (existing == EntryKind::Other) {
            ErrorBox(nullptr, 0, "%s exists but is not a normal file.", destination.GetString());
            return FALSE;
        }
        if (existing == EntryKind::File && m_bWarnBeforeOverwrite &&
            !AskYesNoDefaultNo(nullptr, 0, "%s already exists.\n\nDo you want to overwrite it?",
                               destination.GetString()))
            return FALSE;
        total += status.m_size;
    }

    CProgressWnd progress;
    const ProgressScale scale(total);
    const BOOL showProgress = parent != nullptr;
    if (showProgress) {
        progress.Begin(parent, iconId, title, nullptr, PWO_BAR | PWO_SMOOTH | PWO_ICON | PWO_SUBTEXT);
        progress.SetRange(0, scale(total));
    }

    std::vector<char> buffer(kChunkBytes);
    CStringArray completed;
    BOOL failed = FALSE;
    ULONGLONG done = 0;
    for (int i = 0; i < count && !failed; ++i) {
        const CString& source = m_sources[i];
        const CString& destination = m_destinations[i];
        if (showProgress)
            progress.SetTextFmt("Copying\n   %s\nto\n   %s", source.GetString(), destination.GetString());

        FILETIME stamp{};
        if (!GetFileWriteTime(source, &stamp)) {
            ShowFileError(1, source);
            failed = TRUE;
            break;
        }
        CFile in;
        if (!in.Open(source, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
            ShowFileError(1, source);
            failed = TRUE;
            break;
        }
        CString folder;
        SplitPathParts(destination, &folder, nullptr);
        const CString prefix = WorkingPrefix(destination);
        VlRemoveAbandonedFiles(folder, prefix);
        CString working;
        CFile out;
        CFileException openError;
        if (!CreateFileWithRandomName(folder, prefix + "-", out, working, &openError)) {
            in.Close();
            ShowWriteError(2, destination, openError);
            failed = TRUE;
            break;
        }
        // Marked in use while it is written: the sweep above, in this run or another,
        // removes only copies whose writer has gone.
        VlMarkFileInUse(out);

        ULONGLONG remaining = sizes[std::size_t(i)];
        while (remaining > 0 && !failed) {
            if (showProgress) {
                progress.PumpMessages();
                if (progress.m_bCancelled) {
                    failed = TRUE;
                    break;
                }
            }
            const UINT chunk = remaining < kChunkBytes ? UINT(remaining) : kChunkBytes;
            UINT got = 0;
            try {
                got = in.Read(buffer.data(), chunk);
            } catch (CException&) {
                got = 0;
            }
            if (got != chunk) {
                ShowFileError(5, source);
                failed = TRUE;
                break;
            }
            try {
                out.Write(buffer.data(), chunk);
            } catch (CFileException& e) {
                ShowWriteError(6, destination, e);
                failed = TRUE;
                break;
            } catch (CException&) {
                ShowWriteError(6, destination, CFileException(CFileException::diskFull));
                failed = TRUE;
                break;
            }
            done += chunk;
            remaining -= chunk;
            if (showProgress)
                progress.SetPos(scale(done));
        }
        in.Close();

        BOOL closed = TRUE;
        BOOL stamped = TRUE;
        try {
            out.Flush();
            // Dated through the open file, which is surely the one written.
            if (!failed)
                stamped = SetFileTime(out, &stamp, &stamp, &stamp);
            out.Close();
        } catch (CException&) {
            out.Abort();
            closed = FALSE;
            if (!failed)
                ShowFileError(4, destination);
            failed = TRUE;
        }
        if (closed && !failed && !stamped) {
            ShowFileError(19, destination);
            failed = TRUE;
        }
        if (remaining > 0)
            failed = TRUE;
        // Only a complete copy takes the destination's name; anything less goes, and the
        // destination stays as it was. It takes it no more readable than its source.
        if (!failed && !VlReplaceCopyByRename(working, destination, source)) {
            ShowFileError(12, working);
            failed = TRUE;
        }
        if (failed) {
            DeleteFile(working);
            break;
        }
        completed.Add(destination);
    }

    if (failed && m_bDeleteCopiesOnFailure)
        for (INT_PTR i = 0; i < completed.GetSize(); ++i)
            DeleteFile(completed[i]);
    if (showProgress)
        progress.End();
    return failed ? FALSE : TRUE;
}
