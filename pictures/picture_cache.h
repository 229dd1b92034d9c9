// The process-wide cache of loaded pictures. Forms, boxes, markup texts and thumbnails
// hold a PictureCache handle: a counted reference on a slot that keeps a CPictureObject
// loaded with a file name and the rendering parameters. Pictures nobody holds stay for
// reuse until the memory of the cache reaches its limit; referenced ones are never freed.
#pragma once

#include "pictures/picture_object.h"

class PictureCache {
public:
    PictureCache() = default;
    PictureCache(const PictureCache& other) { *this = other; }
    ~PictureCache() = default; // owners release explicitly (ReleaseCachedPicture)
    PictureCache& operator=(const PictureCache& other);

    BOOL Acquire(const char* name, int resolutionX, int resolutionY, double scale, int bits, int colourWanted, int page,
                 COLORREF recolour, double fade, int mask);
    // The same for a picture shown no larger than decodeAtLeast (a thumbnail, a preview): a
    // JPEG is then decoded at the smallest of libjpeg's scales that is still that large, and
    // the entry serves only such needs (one decoded whole serves every need). Sizes and
    // inches still describe the whole picture.
    BOOL Acquire(const char* name, int resolutionX, int resolutionY, double scale, int bits, int colourWanted, int page,
                 COLORREF recolour, double fade, int mask, SIZE decodeAtLeast);
    CPictureObject* Get() const;
    void Release();
    int GetIndex() const { return m_index; }
    // Adds one reference to a slot (for a service that hands out slot numbers).
    static BOOL AddReference(int slot);
    // Gives back one reference on a slot, as Release does for a handle.
    static void ReleaseSlot(int slot);

    static void SwapEntries(int a, int b);
    static void FreeEntry(int index);

private:
    int m_index = -1;
};

// Called once at start-up: max(physical MB / 4, 8) MB.
void SetPictureCacheLimit();
// Sets the limit in bytes directly (tests, and machines that want another one).
void SetPictureCacheLimitBytes(long long bytes);
long long GetPictureCacheLimit();
// Called once at exit: deletes every picture and empties the table.
void ClearPictureCache();
void ReleaseCachedPicture(PictureCache& handle);

// What the table holds, for the tests and the housekeeping of callers.
int PictureCacheSlotCount();
long long PictureCacheTotalMemory();
int PictureCacheReferences(int slot);
const CPictureObject* PictureCacheSlotPicture(int slot);
// How many pictures the cache has loaded from files since start-up.
int PictureCacheLoadCount();

// The screen's logical resolution (pixels per inch), read once: pictures drawn on the screen
// are taken at it, so the cache finds the same picture each time.
CSize GetScreenPictureResolution();
