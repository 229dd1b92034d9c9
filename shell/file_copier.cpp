#include "shell/file_copier.h"

#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "platform/files/file.h"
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

// The name the copy is written under until it is complete: beside the destination, so the
// final rename stays inside one file system, and hidden.
CString WorkingName(const CString& destination)
{
    CString folder, name;
    SplitPathParts(destination, &folder, &name);
    return JoinPath(folder, "." + name + ".copying");
}

void ShowFileError(int code, const char* path)
{
    const CString text = FileErrorText(code, path, 0);
    ErrorBox(nullptr, 0, "%s", text.GetString());
}

void ShowDiskFullError(int code, const char* path)
{
    // The sentence goes on after the file's words: without their full stop.
    CString text = FileErrorText(code, path, 0);
    text.TrimRight(" .");
    ErrorBox(nullptr, 0, "%s - is this disk full?", text.GetString());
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
        const CString working = WorkingName(destination);
        CFile out;
        if (!out.Open(working, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
            in.Close();
            ShowDiskFullError(2, destination);
            failed = TRUE;
            break;
        }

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
            } catch (CException&) {
                ShowDiskFullError(6, destination);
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
        try {
            out.Flush();
            out.Close();
        } catch (CException&) {
            out.Abort();
            closed = FALSE;
            if (!failed)
                ShowFileError(4, destination);
            failed = TRUE;
        }
        if (closed && !failed && !SetFileTimes(working, stamp)) {
            ShowFileError(19, destination);
            failed = TRUE;
        }
        if (remaining > 0)
            failed = TRUE;
        // Only a complete copy takes the destination's name; anything less goes, and the
        // destination stays as it was.
        if (!failed && !VlReplaceFileByRename(working, destination)) {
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
