// Saving any object to a file, or loading it from one, behind a progress window: the
// archive counts the bytes that pass and the progress archive shows them as a bar, titled
// "Saving <path>", "Loading <path>" or a title of the caller's ("Testing <path>"). Every
// failure is reported in one message box and answers false.
//
// A save never writes over the file at the path: given no file, SaveObjectFile writes into
// a new temporary file beside it and puts that in the path's place only once it is whole,
// so a failed save leaves the old file as it was and no partial one. The database's own
// save hands it the temporary file it made.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/files/archive.h"

#include <memory>

class CFile;
class CObject;
class CProgressWnd;
class CWaitCursor;
class CWnd;

class CProgressArchive : public CArchive {
public:
    CProgressArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    ~CProgressArchive() override;

    void SetProgressSubTextId(UINT stringId) override;
    void SetProgressSubText(const char* text) override;
    void BeginProgress(ULONGLONG position, ULONGLONG maximum) override;
    void UpdateProgress(ULONGLONG position, ULONGLONG maximum) override;
    void EndProgress() override;

    void SetTitleFmt(const char* format, ...) VL_PRINTF_FORMAT(2, 3);
    void SetTitleFromId(UINT stringId, ...);

    // Set while a transfer with a wait cursor runs: the cursor is put back after the
    // window is touched.
    CWaitCursor* m_pWaitCursor = nullptr;
    CWnd* m_pParent = nullptr;
    std::unique_ptr<CProgressWnd> m_pProgress;
    CString m_strTitle;
    BOOL m_bSuppressProgress = FALSE;
    // 0: the loading picture (1506) or the saving one (1509).
    UINT m_nPicture = 0;

private:
    void RestoreWaitCursor();
    // The bar is redrawn at most every few hundredths of a second, and whenever its end
    // moves or is reached.
    ULONGLONG m_nShownTick = 0;
    ULONGLONG m_nShownMaximum = 0;
};

// The bar's range is an int: sizes past it are scaled down, position and maximum alike.
void ScaleProgressRange(ULONGLONG position, ULONGLONG maximum, int& scaledPosition, int& scaledMaximum);

BOOL TransferObjectFile(BOOL saving, const char* path, const char* displayName, CObject* object, CFile* file,
                        CArchive* archive, BOOL noProgress, const char* titleFormat, UINT pictureId);
BOOL SaveObjectFile(const char* path, const char* displayName, CObject* object, CFile* file, CArchive* archive,
                    BOOL noProgress);
BOOL LoadObjectFile(const char* path, const char* displayName, CObject* object, const char* titleFormat,
                    UINT pictureId);
