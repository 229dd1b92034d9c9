// Pictures that markup texts place ("{p photo.jpg|2in}"): a process-wide cache
// of decoded picture files shared by reference, the picture's natural size and
// its drawing, and the fitting of a picture into a box by physical size. Files
// are decoded with size limits (platform/drawing/picture_file.h); a name
// without a folder is looked for in the picture folders
// (vl::services::GetPictureSearchFolders) and then as it stands.
#pragma once

#include <memory>

#include "platform/base/geometry.h"
#include "platform/drawing/dc.h"

// The picture cache of the pictures subsystem. The pictures subsystem installs it once at
// start-up; from then on markup pictures are its pictures (every kind it reads, shared
// with forms and boxes). Until then, and in programs without it, the plain cache of this
// file serves.
struct MarkupPictureService {
    int (*acquire)(const char* fileName); // a handle of 0 or more, or -1 when it does not load
    void (*addReference)(int handle);
    void (*release)(int handle);
    // The natural size (only the ratio matters); FALSE without a picture.
    BOOL (*naturalSize)(int handle, double* width, double* height);
    BOOL (*draw)(int handle, CDC* dc, const CRect& dest, const CRect& clip);
};
// Installs the service (copied); null goes back to the plain cache.
void SetMarkupPictureService(const MarkupPictureService* service);

class CMarkupPictureObject {
public:
    explicit CMarkupPictureObject(HBITMAP bitmap);
    // A picture of the installed service.
    CMarkupPictureObject(const MarkupPictureService& service, int handle);
    ~CMarkupPictureObject();
    CMarkupPictureObject(const CMarkupPictureObject&) = delete;
    CMarkupPictureObject& operator=(const CMarkupPictureObject&) = delete;

    // Natural size in pixels (only the ratio matters to callers); 1.0 without
    // one.
    double GetWidth() const;
    double GetHeight() const;
    // Draws the picture stretched into dest, limited to clip.
    BOOL Draw(CDC* dc, const CRect& dest, const CRect& clip) const;

private:
    HBITMAP m_bitmap;
    int m_width = 0, m_height = 0;
    const MarkupPictureService* m_service = nullptr;
    int m_serviceHandle = -1;
};

// A counted reference to an entry of the picture cache; -1 for none.
class PictureCacheRef {
public:
    PictureCacheRef() = default;
    ~PictureCacheRef() { Release(); }
    PictureCacheRef(const PictureCacheRef&) = delete;
    PictureCacheRef& operator=(const PictureCacheRef&) = delete;

    // Finds the file in the cache or loads it; FALSE (reference empty) for an
    // empty name or a file that does not load.
    BOOL Acquire(const char* fileName);
    CMarkupPictureObject* Get() const;
    void Release();
    void CopyFrom(const PictureCacheRef& other);
    int GetIndex() const { return m_index; }

private:
    int m_index = -1;
    // A reference on the installed service's picture (m_index is then its handle).
    std::unique_ptr<CMarkupPictureObject> m_servicePicture;
};

// Pictures held by the cache and references held on them (for tests and the
// picture subsystem's housekeeping).
int PictureCacheEntryCount();
int PictureCacheReferenceCount(int index);
// Drops every entry without references.
void PictureCacheTrim();

// The largest size with the picture's proportions, measured physically on this
// device, that fits in the box; the box itself when a natural side is below
// 0.005.
CSize FitPictureSize(CDC* dc, int boxWidth, int boxHeight, double naturalWidth, double naturalHeight);
