/*
 * Keeps loaded pictures in one static table of slots, and a handle is no more than an index into
 * it. Acquire scans the table for an entry that Matches the request and otherwise loads the file
 * into an empty slot; Release lowers the slot's count. Because handles store indices, freeing an
 * entry empties its slot without shrinking the table. g_total follows the memory of the loaded
 * entries, and Trim and Release compare it with g_limit to decide whether idle pictures go.
 */
#include "pictures/picture_cache.h"

#include "core/desktop/machine_checks.h"
#include "core/files/paths.h"
#include "platform/drawing/dc.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {
struct Slot {
    std::unique_ptr<CPictureObject> picture;
    CString name;
    int memorySize = 0;
    int bits = 0;
    int colourWanted = 0;
    int resolutionX = 0, resolutionY = 0;
    double scale = 1.0;
    double fade = 0.0;
    int page = 0;
    COLORREF recolour = 0;
    int refCount = 0;
    int mask = 0;
    // The least size a JPEG was decoded for (0 x 0: the whole picture).
    int decodeWidth = 0, decodeHeight = 0;
};

std::vector<Slot>& Slots()
{
    static std::vector<Slot> slots;
    return slots;
}
long long g_total = 0;
// In bytes: 8 MB holds until one of the two setters replaces it.
long long g_limit = 8LL * 1048576;
int g_loads = 0;

bool Valid(int i) { return i >= 0 && i < static_cast<int>(Slots().size()); }

// Frees all idle pictures at once when the total has reached the limit, not just enough to get
// below it. Entries in use are skipped, so the total may stay above the limit.
void Trim()
{
    if (g_total < g_limit)
        return;
    for (int i = 0; i < static_cast<int>(Slots().size()); ++i)
        if (Slots()[static_cast<std::size_t>(i)].refCount <= 0)
            PictureCache::FreeEntry(i);
}

// A picture decoded whole serves every need; one decoded smaller only a need no larger.
bool DecodedLargeEnough(const Slot& s, int width, int height)
{
    if (s.decodeWidth <= 0 || s.decodeHeight <= 0)
        return true;
    // An entry decoded for 200 x 100 serves a need of 150 x 100, but not 150 x 120, and not 0 x 0,
    // which asks for the whole picture.
    return width > 0 && height > 0 && width <= s.decodeWidth && height <= s.decodeHeight;
}

bool Matches(const Slot& s, const CString& name, int resolutionX, int resolutionY, double scale, int bits,
             int colourWanted, int page, COLORREF recolour, double fade, int mask, SIZE decodeAtLeast)
{
    if (s.name != name || std::fabs(s.scale - scale) > 0.0005)
        return false;
    const CPictureObject& p = *s.picture;
    if (p.IsRaster() && (s.bits != bits || (s.colourWanted != 0) != (colourWanted != 0) ||
                         s.resolutionX != resolutionX || s.resolutionY != resolutionY || s.page != page ||
                         (s.mask != 0) != (mask != 0) || !DecodedLargeEnough(s, decodeAtLeast.cx, decodeAtLeast.cy)))
        return false;
    if (p.UsesRecolour() && s.recolour != recolour)
        return false;
    if (p.UsesFade() && std::fabs(s.fade - fade) > 0.005)
        return false;
    return true;
}
} // namespace

// The counts move with the pictures while handles keep their old index, so swapping an entry that
// a handle holds would leave that handle on the wrong picture.
void PictureCache::SwapEntries(int a, int b)
{
    if (Valid(a) && Valid(b) && a != b)
        std::swap(Slots()[static_cast<std::size_t>(a)], Slots()[static_cast<std::size_t>(b)]);
}

void PictureCache::FreeEntry(int index)
{
    if (!Valid(index))
        return;
    Slot& s = Slots()[static_cast<std::size_t>(index)];
    g_total -= s.memorySize;
    // The count outlives the picture, so holders of this slot can still give back their references
    // in balance.
    const int refs = s.refCount;
    s = Slot{};
    s.refCount = refs;
}

BOOL PictureCache::Acquire(const char* name, int resolutionX, int resolutionY, double scale, int bits,
                           int colourWanted, int page, COLORREF recolour, double fade, int mask)
{
    return Acquire(name, resolutionX, resolutionY, scale, bits, colourWanted, page, recolour, fade, mask, SIZE{0, 0});
}

BOOL PictureCache::Acquire(const char* name, int resolutionX, int resolutionY, double scale, int bits,
                           int colourWanted, int page, COLORREF recolour, double fade, int mask, SIZE decodeAtLeast)
{
    // One missing side makes the need the whole picture: 200 x 0 becomes 0 x 0.
    if (decodeAtLeast.cx <= 0 || decodeAtLeast.cy <= 0)
        decodeAtLeast = SIZE{0, 0};
    if (!name || !*name)
        return FALSE;
    // The normalised name is both the key compared in Matches and the path that is loaded.
    const CString normal = NormalisePath(name);
    if (normal.IsEmpty())
        return FALSE;
    std::vector<Slot>& slots = Slots();
    int spare = -1;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        Slot& s = slots[static_cast<std::size_t>(i)];
        if (!s.picture) {
            if (spare < 0)
                spare = i;
            continue;
        }
        if (Matches(s, normal, resolutionX, resolutionY, scale, bits, colourWanted, page, recolour, fade, mask,
                    decodeAtLeast)) {
            // An idle entry found again moves toward the front, ahead of entries nobody wants.
            if (spare >= 0 && s.refCount <= 0) {
                // With slot 0 in use and slots 1 and 2 idle, finding the picture of slot 2 moves
                // it to slot 1. A match in use stays where it is, since other handles hold its
                // index.
                SwapEntries(i, spare);
                i = spare;
            }
            ++slots[static_cast<std::size_t>(i)].refCount;
            m_index = i;
            return TRUE;
        }
        if (spare < 0 && s.refCount <= 0)
            spare = i;
    }
    // Makes room before the new picture is decoded. The index in spare stays valid because no slot
    // is removed.
    Trim();
    auto picture = std::make_unique<CPictureObject>();
    picture->SetDecodeSizeHint(decodeAtLeast.cx, decodeAtLeast.cy);
    // On failure the handle keeps its former index. On success m_index is overwritten without
    // giving back an old reference, so a handle in use must be released before it acquires again.
    if (!picture->Load(normal, resolutionX, resolutionY, scale, bits, colourWanted, page, recolour, fade, mask))
        return FALSE;
    ++g_loads;
    const int memory = picture->GetMemorySize();
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (!slots[static_cast<std::size_t>(i)].picture) {
            chosen = i;
            break;
        }
    if (chosen < 0) {
        slots.emplace_back();
        chosen = static_cast<int>(slots.size()) - 1;
    }
    // Taken after emplace_back, which may move the slots and leave an earlier reference dangling.
    Slot& s = slots[static_cast<std::size_t>(chosen)];
    s.picture = std::move(picture);
    s.name = normal;
    s.memorySize = memory;
    s.bits = bits;
    s.colourWanted = colourWanted ? 1 : 0;
    s.resolutionX = resolutionX;
    s.resolutionY = resolutionY;
    s.scale = scale;
    s.fade = fade;
    s.page = page;
    s.recolour = recolour;
    s.mask = mask;
    s.decodeWidth = decodeAtLeast.cx;
    s.decodeHeight = decodeAtLeast.cy;
    s.refCount = 1;
    g_total += memory;
    // If slot 0 is idle but loaded and slot 1 is empty, the new picture goes into 1 and is then
    // swapped into 0. No handle knows either index yet.
    if (spare >= 0 && spare != chosen) {
        SwapEntries(chosen, spare);
        chosen = spare;
    }
    m_index = chosen;
    // The new picture may have brought the total to the limit; its count of 1 keeps it from being
    // freed here.
    Trim();
    return TRUE;
}

CPictureObject* PictureCache::Get() const
{
    return Valid(m_index) ? Slots()[static_cast<std::size_t>(m_index)].picture.get() : nullptr;
}

BOOL PictureCache::AddReference(int slot)
{
    if (!Valid(slot) || !Slots()[static_cast<std::size_t>(slot)].picture)
        return FALSE;
    ++Slots()[static_cast<std::size_t>(slot)].refCount;
    return TRUE;
}

void PictureCache::ReleaseSlot(int slot)
{
    // The temporary handle borrows the slot without counting it, and its destructor releases
    // nothing, so the count drops once.
    PictureCache handle;
    handle.m_index = slot;
    handle.Release();
}

void PictureCache::Release()
{
    if (!Valid(m_index)) {
        m_index = -1;
        return;
    }
    const int i = m_index;
    m_index = -1;
    Slot& s = Slots()[static_cast<std::size_t>(i)];
    // A slot given back more often than it was taken stays at no references: a count below
    // zero would let the next holder's picture be freed under it.
    if (s.refCount > 0)
        --s.refCount;
    if (s.refCount == 0 && g_total >= g_limit)
        FreeEntry(i);
}

PictureCache& PictureCache::operator=(const PictureCache& other)
{
    // Without this test, Release would reset m_index before it could be copied from the same
    // handle.
    if (this == &other)
        return *this;
    Release();
    m_index = other.m_index;
    if (Valid(m_index))
        ++Slots()[static_cast<std::size_t>(m_index)].refCount;
    else
        m_index = -1;
    return *this;
}

void SetPictureCacheLimit()
{
    // 8192 MB gives 2048 MB, which is 2147483648 bytes and too large for an int, hence the long
    // long.
    const long long megabytes = std::max(GetPhysicalMemoryMB() / 4, 8);
    g_limit = megabytes * 1048576;
}

void SetPictureCacheLimitBytes(long long bytes) { g_limit = bytes; }
long long GetPictureCacheLimit() { return g_limit; }

void ClearPictureCache()
{
    // Handles still held fail the Valid check while the table is empty: Get gives null and Release
    // just resets them.
    Slots().clear();
    g_total = 0;
}

void ReleaseCachedPicture(PictureCache& handle) { handle.Release(); }

int PictureCacheSlotCount() { return static_cast<int>(Slots().size()); }
long long PictureCacheTotalMemory() { return g_total; }
int PictureCacheReferences(int slot) { return Valid(slot) ? Slots()[static_cast<std::size_t>(slot)].refCount : 0; }
const CPictureObject* PictureCacheSlotPicture(int slot)
{
    return Valid(slot) ? Slots()[static_cast<std::size_t>(slot)].picture.get() : nullptr;
}
int PictureCacheLoadCount() { return g_loads; }

CSize GetScreenPictureResolution()
{
    static const CSize resolution = [] {
        CWindowDC screen(nullptr);
        const int x = screen.GetDeviceCaps(LOGPIXELSX), y = screen.GetDeviceCaps(LOGPIXELSY);
        return CSize(x > 0 ? x : 96, y > 0 ? y : 96);
    }();
    return resolution;
}
