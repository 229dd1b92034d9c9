/*
 * Hands out counted references to decoded pictures, either from a process-wide table of slots or
 * from an installed service that takes its place. A reference acquires a picture by file name,
 * keeps the slot index or service handle, and gives its count back on release or destruction. The
 * picture object it returns measures and draws its own bitmap or forwards both calls to the
 * service. Slots are emptied and reused but not erased, because references find their picture by
 * position.
 */
#include "values/markup/markup_pictures.h"

#include "core/process/services.h"
#include "core/text/string_helpers.h"
#include "platform/drawing/picture_file.h"

#include <cmath>
#include <memory>
#include <vector>

// Takes over the bitmap, which the destructor deletes. If GetObject fails, both sizes stay 0 and
// the getters answer 1.0.
CMarkupPictureObject::CMarkupPictureObject(HBITMAP bitmap) : m_bitmap(bitmap)
{
    BITMAP info{};
    if (bitmap && GetObject(bitmap, sizeof(info), &info)) {
        m_width = info.bmWidth;
        m_height = info.bmHeight;
    }
}

CMarkupPictureObject::~CMarkupPictureObject()
{
    if (m_bitmap)
        DeleteObject(m_bitmap);
}

// Keeps only the service's address, so the struct must outlive this object; PictureCacheRef passes
// g_service, which is static. The handle's count is given back by PictureCacheRef::Release, not by
// this object.
CMarkupPictureObject::CMarkupPictureObject(const MarkupPictureService& service, int handle)
    : m_bitmap(nullptr), m_service(&service), m_serviceHandle(handle)
{
}

double CMarkupPictureObject::GetWidth() const
{
    double w = 0, h = 0;
    if (m_service && m_service->naturalSize(m_serviceHandle, &w, &h))
        return w > 0 ? w : 1.0;
    return m_width > 0 ? m_width : 1.0;
}
double CMarkupPictureObject::GetHeight() const
{
    double w = 0, h = 0;
    if (m_service && m_service->naturalSize(m_serviceHandle, &w, &h))
        return h > 0 ? h : 1.0;
    return m_height > 0 ? m_height : 1.0;
}

BOOL CMarkupPictureObject::Draw(CDC* dc, const CRect& dest, const CRect& clip) const
{
    if (m_service)
        return dc && !dest.IsRectEmpty() && m_service->draw(m_serviceHandle, dc, dest, clip);
    if (!dc || !m_bitmap || dest.IsRectEmpty())
        return FALSE;
    CDC source;
    if (!source.CreateCompatibleDC(dc))
        return FALSE;
    CBitmap* old = source.SelectObject(CBitmap::FromHandle(m_bitmap));
    // Saving the state brackets the clip and stretch mode, so both are back as the caller had them
    // afterwards.
    int saved = dc->SaveDC();
    dc->IntersectClipRect(&clip);
    dc->SetStretchBltMode(HALFTONE);
    BOOL ok =
        dc->StretchBlt(dest.left, dest.top, dest.Width(), dest.Height(), &source, 0, 0, m_width, m_height, SRCCOPY);
    dc->RestoreDC(saved);
    // m_bitmap must leave the memory context before that is destroyed, since GDI does not delete a
    // bitmap that is still selected.
    source.SelectObject(old);
    return ok;
}

namespace {
MarkupPictureService g_service{};
bool g_serviceInstalled = false;

// A null picture marks a free slot; a picture with refs at 0 is unused but can be found again by
// name.
struct Entry {
    CString name;
    std::unique_ptr<CMarkupPictureObject> picture;
    int refs = 0;
};

std::vector<Entry>& Cache()
{
    static std::vector<Entry> cache;
    return cache;
}

// Entries without references are kept for reuse up to this many pictures.
constexpr int kKeepUnused = 16;

HBITMAP LoadNamed(const CString& name)
{
    bool hasFolder = name.FindOneOf("/\\") >= 0;
    if (!hasFolder) {
        CStringArray folders;
        SplitStringAtChar(vl::services::GetPictureSearchFolders(), folders, ';');
        for (int i = 0; i < folders.GetSize(); ++i) {
            CString path = folders[i];
            if (!path.IsEmpty() && path[path.GetLength() - 1] != '/')
                path += "/";
            if (HBITMAP b = VlLoadPictureFile(path + name))
                return b;
        }
    }
    return VlLoadPictureFile(name);
}

// Empties unused slots from the front until no more than keep remain, by position and not by age:
// with 18 unused and keep 16, the two lowest go.
void TrimUnused(int keep)
{
    std::vector<Entry>& cache = Cache();
    int unused = 0;
    for (const Entry& e : cache)
        unused += (e.picture && e.refs == 0);
    for (Entry& e : cache)
        if (unused > keep && e.picture && e.refs == 0) {
            e.picture.reset();
            e.name.Empty();
            --unused;
        }
}
} // namespace

void SetMarkupPictureService(const MarkupPictureService* service)
{
    // A service with one function missing counts as none, so the calls through g_service need no
    // null check of their own.
    g_serviceInstalled = service && service->acquire && service->addReference && service->release &&
                         service->naturalSize && service->draw;
    g_service = g_serviceInstalled ? *service : MarkupPictureService{};
}

BOOL PictureCacheRef::Acquire(const char* fileName)
{
    // Dropping the old reference first leaves this one empty on each failure path below.
    Release();
    CString name = fileName ? fileName : "";
    name.Trim();
    if (name.IsEmpty())
        return FALSE;
    if (g_serviceInstalled) {
        const int handle = g_service.acquire(name);
        if (handle < 0)
            return FALSE;
        m_index = handle;
        m_servicePicture = std::make_unique<CMarkupPictureObject>(g_service, handle);
        return TRUE;
    }
    std::vector<Entry>& cache = Cache();
    for (std::size_t i = 0; i < cache.size(); ++i)
        if (cache[i].picture && cache[i].name == name) {
            ++cache[i].refs;
            m_index = static_cast<int>(i);
            return TRUE;
        }
    HBITMAP bitmap = LoadNamed(name);
    if (!bitmap)
        return FALSE;
    std::size_t slot = cache.size();
    for (std::size_t i = 0; i < cache.size(); ++i)
        if (!cache[i].picture) {
            slot = i;
            break;
        }
    if (slot == cache.size())
        cache.emplace_back();
    cache[slot].name = name;
    cache[slot].picture = std::make_unique<CMarkupPictureObject>(bitmap);
    // The count is set before TrimUnused runs, so the new picture can't be taken for an unused
    // one.
    cache[slot].refs = 1;
    m_index = static_cast<int>(slot);
    TrimUnused(kKeepUnused);
    return TRUE;
}

CMarkupPictureObject* PictureCacheRef::Get() const
{
    if (m_servicePicture)
        return m_servicePicture.get();
    if (m_index < 0 || m_index >= static_cast<int>(Cache().size()))
        return nullptr;
    return Cache()[static_cast<std::size_t>(m_index)].picture.get();
}

void PictureCacheRef::Release()
{
    if (m_servicePicture) {
        m_servicePicture.reset();
        // Without an installed service g_service holds null pointers, so release can't be called.
        if (g_serviceInstalled)
            g_service.release(m_index);
        m_index = -1;
        return;
    }
    if (m_index >= 0 && m_index < static_cast<int>(Cache().size())) {
        Entry& e = Cache()[static_cast<std::size_t>(m_index)];
        if (e.refs > 0)
            --e.refs;
        m_index = -1;
        TrimUnused(kKeepUnused);
    }
    m_index = -1;
}

void PictureCacheRef::CopyFrom(const PictureCacheRef& other)
{
    if (&other == this)
        return;
    // When both refer to the same entry, other's own count keeps the picture alive through this
    // release.
    Release();
    if (other.m_servicePicture) {
        if (g_serviceInstalled) {
            g_service.addReference(other.m_index);
            m_index = other.m_index;
            m_servicePicture = std::make_unique<CMarkupPictureObject>(g_service, m_index);
        }
        return;
    }
    if (other.Get()) {
        m_index = other.m_index;
        ++Cache()[static_cast<std::size_t>(m_index)].refs;
    }
}

int PictureCacheEntryCount()
{
    int n = 0;
    for (const Entry& e : Cache())
        n += e.picture != nullptr;
    return n;
}

int PictureCacheReferenceCount(int index)
{
    if (index < 0 || index >= static_cast<int>(Cache().size()))
        return 0;
    return Cache()[static_cast<std::size_t>(index)].refs;
}

void PictureCacheTrim()
{
    TrimUnused(0);
}

CSize FitPictureSize(CDC* dc, int boxWidth, int boxHeight, double naturalWidth, double naturalHeight)
{
    if (naturalWidth < 0.005 || naturalHeight < 0.005 || !dc)
        return CSize(boxWidth, boxHeight);
    // Millimetres per pixel across and down, so pictures keep their shape on
    // devices whose pixels are not square.
    double mmX = dc->GetDeviceCaps(HORZRES) > 0 ? double(dc->GetDeviceCaps(HORZSIZE)) / dc->GetDeviceCaps(HORZRES) : 1;
    double mmY = dc->GetDeviceCaps(VERTRES) > 0 ? double(dc->GetDeviceCaps(VERTSIZE)) / dc->GetDeviceCaps(VERTRES) : 1;
    if (mmX <= 0 || mmY <= 0)
        mmX = mmY = 1;
    double boxW = boxWidth * mmX, boxH = boxHeight * mmY;
    // The tighter side decides. A 100 by 100 box with pixels 0.1 mm wide and 0.2 mm high is 10 by
    // 20 mm; a 1 by 1 picture gets scale 10 and becomes 100 by 50 pixels.
    double scale = std::min(boxW / naturalWidth, boxH / naturalHeight);
    double w = naturalWidth * scale / mmX, h = naturalHeight * scale / mmY;
    return CSize(static_cast<int>(std::min(std::lround(w), static_cast<long>(boxWidth))),
                 static_cast<int>(std::min(std::lround(h), static_cast<long>(boxHeight))));
}
