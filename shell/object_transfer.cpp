#include "shell/object_transfer.h"

#include "controls/option_select_dlg.h"
#include "core/storage/database_exception.h"
#include "platform/base/time.h"
#include "platform/files/file.h"
#include "platform/windows/cursor.h"
#include "platform/windows/winapp.h"
#include "shell/temp_save.h"
#include "ui/messages/progress_wnd.h"

#include <climits>
#include <cstdarg>
#include <exception>

namespace {

constexpr UINT kLoadingPicture = 1506;
constexpr UINT kSavingPicture = 1509;
constexpr UINT IDS_LOADING_TITLE = 2000; // "Loading %s"
constexpr UINT IDS_SAVING_TITLE = 2001;  // "Saving %s"
constexpr UINT kPromptCannotCreate = 0xF100;
constexpr UINT kPromptLoadFailed = 0xF101;
constexpr UINT kPromptSaveFailed = 0xF102;
constexpr int kTransferBufferSize = 4096;
// Milliseconds between two redraws of the bar.
constexpr ULONGLONG kRedrawInterval = 20;
// The bar with the second text line, smooth, under the picture.
constexpr UINT kProgressOptions = PWO_BAR | PWO_ICON | PWO_SMOOTH | PWO_SUBTEXT;

} // namespace

void ScaleProgressRange(ULONGLONG position, ULONGLONG maximum, int& scaledPosition, int& scaledMaximum)
{
    int shift = 0;
    while ((maximum >> shift) > ULONGLONG(INT_MAX))
        ++shift;
    const ULONGLONG clamped = position < maximum ? position : maximum;
    scaledMaximum = int(maximum >> shift);
    scaledPosition = int(clamped >> shift);
}

// ---- The progress archive --------------------------------------------------------------------

CProgressArchive::CProgressArchive(CFile* file, UINT mode, int bufferSize, void* buffer)
    : CArchive(file, mode, bufferSize, buffer)
{
}

CProgressArchive::~CProgressArchive() { EndProgress(); }

void CProgressArchive::RestoreWaitCursor()
{
    if (m_pWaitCursor)
        m_pWaitCursor->Restore();
}

void CProgressArchive::SetProgressSubTextId(UINT stringId)
{
    CString text;
    text.LoadString(stringId);
    SetProgressSubText(text);
}

void CProgressArchive::SetProgressSubText(const char* text)
{
    // The text is shown as it stands, never read as a format.
    if (m_pProgress)
        m_pProgress->SetSubTextFmt("%s", text ? text : "");
    RestoreWaitCursor();
}

void CProgressArchive::BeginProgress(ULONGLONG position, ULONGLONG maximum)
{
    if (maximum < 1 || m_bSuppressProgress)
        return;
    if (!m_pProgress)
        m_pProgress = std::make_unique<CProgressWnd>();
    int pos = 0, max = 0;
    ScaleProgressRange(position, maximum, pos, max);
    m_pProgress->SetRange(pos, max);
    m_nShownTick = GetTickCount64();
    m_nShownMaximum = maximum;
    const UINT picture = m_nPicture ? m_nPicture : (IsLoading() ? kLoadingPicture : kSavingPicture);
    m_pProgress->Begin(m_pParent, picture, m_strTitle, nullptr, kProgressOptions);
    RestoreWaitCursor();
}

void CProgressArchive::UpdateProgress(ULONGLONG position, ULONGLONG maximum)
{
    // Redrawing the bar for every one of the archive's 500 steps costs a quick save a
    // good part of its time: 50 redraws a second look no different.
    const ULONGLONG now = GetTickCount64();
    if (m_pProgress && position < maximum && maximum == m_nShownMaximum && now - m_nShownTick < kRedrawInterval) {
        RestoreWaitCursor();
        return;
    }
    m_nShownTick = now;
    m_nShownMaximum = maximum;
    if (m_pProgress) {
        int pos = 0, max = 0;
        ScaleProgressRange(position, maximum, pos, max);
        m_pProgress->SetRange(pos, max);
    }
    RestoreWaitCursor();
}

void CProgressArchive::EndProgress()
{
    if (m_pProgress) {
        m_pProgress->End();
        m_pProgress.reset();
    }
}

void CProgressArchive::SetTitleFmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_strTitle.FormatV(format, args);
    va_end(args);
}

void CProgressArchive::SetTitleFromId(UINT stringId, ...)
{
    CString format;
    format.LoadString(stringId);
    va_list args;
    va_start(args, stringId);
    m_strTitle.FormatV(format, args);
    va_end(args);
}

// ---- Transfers -------------------------------------------------------------------------------

namespace {

// The file a save measured by an estimate writes through: every write reaches the real
// file and moves the bar of the archive's window, in about 500 steps. A save that outgrows
// its estimate raises the total to an eighth more than is done, so the bar never stands full
// while bytes still pass. Closing is the owner's, on the real file.
class CMeasuredFile : public CFile {
public:
    CMeasuredFile(CFile& target, ULONGLONG total) : m_target(target)
    {
        SetFilePath(target.GetFilePath());
        SetTotal(total);
        m_next = m_step;
    }
    UINT Read(void* buffer, UINT count) override { return m_target.Read(buffer, count); }
    void Write(const void* buffer, UINT count) override
    {
        m_target.Write(buffer, count);
        m_done += count;
        if (m_done > m_total) {
            SetTotal(m_done + m_done / 8);
            m_next = m_done;
        }
        if (m_done >= m_next) {
            while (m_next <= m_done)
                m_next += m_step;
            if (m_pArchive)
                m_pArchive->UpdateProgress(m_done, m_total);
        }
    }
    ULONGLONG Seek(LONGLONG offset, UINT from) override { return m_target.Seek(offset, from); }
    ULONGLONG GetLength() const override { return m_target.GetLength(); }
    void SetLength(ULONGLONG length) override { m_target.SetLength(length); }
    ULONGLONG GetPosition() const override { return m_target.GetPosition(); }
    void Flush() override { m_target.Flush(); }
    void Close() override {}
    void Abort() override {}

    CArchive* m_pArchive = nullptr;

private:
    void SetTotal(ULONGLONG total)
    {
        m_total = total;
        m_step = total / 500 > 0 ? total / 500 : 1;
    }
    CFile& m_target;
    ULONGLONG m_done = 0;
    ULONGLONG m_total = 0;
    ULONGLONG m_step = 1;
    ULONGLONG m_next = 1;
};

// The transfer into or out of an open file.
BOOL TransferOpenFile(BOOL saving, const char* path, const char* displayName, CObject* object, CFile* file,
                      CArchive* archive, BOOL noProgress, const char* titleFormat, UINT pictureId,
                      ULONGLONG estimate = 0)
{
    CWaitCursor wait;
    std::unique_ptr<CMeasuredFile> measured;
    std::unique_ptr<CProgressArchive> own;
    if (!archive) {
        // Measured by the estimate, the object is stored once, under the window.
        if (saving && estimate > 0 && !noProgress)
            measured = std::make_unique<CMeasuredFile>(*file, estimate);
        own = std::make_unique<CProgressArchive>(measured ? measured.get() : file,
                                                 (saving ? CArchive::store : CArchive::load) |
                                                     CArchive::bNoFlushOnDelete,
                                                 kTransferBufferSize);
        if (measured)
            measured->m_pArchive = own.get();
        // The path goes into the title's "%s" as it stands, never read as a format.
        if (titleFormat)
            own->m_strTitle = FillOptionText(titleFormat, path, "");
        else
            own->SetTitleFromId(saving ? IDS_SAVING_TITLE : IDS_LOADING_TITLE, path);
        own->m_pParent = AfxGetMainWnd();
        own->m_nPicture = pictureId;
        own->m_bSuppressProgress = noProgress;
        own->m_pWaitCursor = &wait;
        archive = own.get();
    }
    try {
        // With the window suppressed there is nobody to tell, so nothing is counted ahead.
        if (measured)
            own->BeginProgress(0, estimate);
        else if (!own || !own->m_bSuppressProgress)
            archive->StartProgress(*object);
        object->Serialize(*archive);
        archive->Close();
        archive->EndProgress();
    } catch (CException& e) {
        archive->Abort();
        archive->EndProgress();
        if (own)
            own->m_pWaitCursor = nullptr;
        ReportSaveLoadError(displayName, &e, saving != FALSE, saving ? kPromptSaveFailed : kPromptLoadFailed);
        return FALSE;
    } catch (const std::exception&) {
        archive->Abort();
        archive->EndProgress();
        if (own)
            own->m_pWaitCursor = nullptr;
        CFileException unknown(CFileException::genericException, 0, path);
        ReportSaveLoadError(displayName, &unknown, saving != FALSE, saving ? kPromptSaveFailed : kPromptLoadFailed);
        return FALSE;
    }
    if (own)
        own->m_pWaitCursor = nullptr;
    return TRUE;
}

} // namespace

BOOL TransferObjectFile(BOOL saving, const char* path, const char* displayName, CObject* object, CFile* file,
                        CArchive* archive, BOOL noProgress, const char* titleFormat, UINT pictureId)
{
    if (!object || !path)
        return FALSE;
    // A save's bar is measured by the file it replaces (the database's own save hands over
    // the temporary file beside it): counting the new file ahead would store everything
    // twice. Without an old file the bytes are counted first.
    ULONGLONG estimate = 0;
    CFileStatus old;
    if (saving && CFile::GetStatus(path, old) && !(old.m_attribute & CFile::directory))
        estimate = old.m_size;
    if (file)
        return TransferOpenFile(saving, path, displayName, object, file, archive, noProgress, titleFormat, pictureId,
                                estimate);
    if (saving) {
        // Never over the file at the path: a new file beside it takes its place once whole.
        SaveOptions options;
        options.earlierVersions = 0;
        options.replaceWithoutRotation = true;
        return SaveThroughTemporaryFile(
            path,
            [&](CFile& temporary) {
                return TransferOpenFile(TRUE, path, displayName, object, &temporary, archive, noProgress, titleFormat,
                                        pictureId, estimate) != FALSE;
            },
            options);
    }
    CFile own;
    CFileException error;
    if (!own.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportSaveLoadError(displayName, &error, false, kPromptLoadFailed);
        return FALSE;
    }
    const BOOL loaded =
        TransferOpenFile(FALSE, path, displayName, object, &own, archive, noProgress, titleFormat, pictureId);
    if (loaded)
        own.Close();
    else
        own.Abort();
    return loaded;
}

BOOL SaveObjectFile(const char* path, const char* displayName, CObject* object, CFile* file, CArchive* archive,
                    BOOL noProgress)
{
    return TransferObjectFile(TRUE, path, displayName, object, file, archive, noProgress, nullptr, 0);
}

BOOL LoadObjectFile(const char* path, const char* displayName, CObject* object, const char* titleFormat,
                    UINT pictureId)
{
    return TransferObjectFile(FALSE, path, displayName, object, nullptr, nullptr, FALSE, titleFormat, pictureId);
}
