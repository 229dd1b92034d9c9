#include "pictures/picture_services.h"

#include "controls/file_choosers.h"
#include "core/process/services.h"
#include "core/process/shared_objects.h"
#include "pictures/browse/select_picture_dlg.h"
#include "pictures/linked_picture_previews.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_object.h"
#include "ui/windows/picture_progress_wnd.h"
#include "values/markup/markup_pictures.h"

#include <memory>

namespace {
// Markup pictures are taken at 96 dots per inch, their natural size in inches; a PDF file
// shows its first page (a record's picture may be one, and the record details show it as
// the record's pages do).
int MarkupAcquire(const char* fileName)
{
    PictureCache handle;
    if (!handle.Acquire(fileName, 96, 96, 1.0, 0, 1, 0, kNoRecolour, 0.0, 0))
        return -1;
    return handle.GetIndex();
}

void MarkupAddReference(int slot) { PictureCache::AddReference(slot); }
void MarkupRelease(int slot) { PictureCache::ReleaseSlot(slot); }

BOOL MarkupNaturalSize(int slot, double* width, double* height)
{
    const CPictureObject* picture = PictureCacheSlotPicture(slot);
    if (!picture || !picture->IsLoaded())
        return FALSE;
    *width = picture->GetWidthInches();
    *height = picture->GetHeightInches();
    return TRUE;
}

BOOL MarkupDraw(int slot, CDC* dc, const CRect& dest, const CRect& clip)
{
    auto* picture = const_cast<CPictureObject*>(PictureCacheSlotPicture(slot));
    return picture && picture->Draw(dc, &dest, &clip, CPoint(0, 0));
}

CString SearchFolders() { return GetPictureSearchFolders(); }

// The program's own picture, drawn behind the text of the picture progress windows.
constexpr double kBehindTextFade = 0.85;

class CProgressBackground : public CBackgroundPicture {
public:
    // Paled so that the text in front of it stays easy to read.
    BOOL Load() { return m_picture.LoadProgressPicture(kBehindTextFade); }
    CSize GetSize(int dpiX, int dpiY) override { return m_picture.GetSize(dpiX, dpiY); }
    void DrawTiled(CDC* pDC, const CRect& box, const CRect& clip, CSize pictureSize, int nAlign, int nTileMode,
                   BOOL bFit) override
    {
        m_picture.DrawTiled(pDC, &box, &clip, CPoint(0, 0), pictureSize, nAlign, nTileMode, bFit, CPoint(0, 0));
    }

private:
    CPictureObject m_picture;
};

std::unique_ptr<CBackgroundPicture> MakeProgressBackground()
{
    auto picture = std::make_unique<CProgressBackground>();
    if (!picture->Load())
        return nullptr;
    return picture;
}
} // namespace

void InstallPictureServices()
{
    vl::services::SetPictureSearchFoldersHook(&SearchFolders);
    SharedObjectHooks hooks = GetSharedObjectHooks();
    hooks.setPictureCacheLimit = &SetPictureCacheLimit;
    hooks.clearPictureCache = &ClearPictureCache;
    SetSharedObjectHooks(hooks);
    static const MarkupPictureService markup{&MarkupAcquire, &MarkupAddReference, &MarkupRelease, &MarkupNaturalSize,
                                             &MarkupDraw};
    SetMarkupPictureService(&markup);
    InstallLinkedPicturePreviews();
    // A field of pictures alone opens the picture browser rather than the file dialog.
    SetPictureChooserHook(&ChoosePictureFile);
    SetProgressPictureSource(&MakeProgressBackground);
}
