/*
 * Holds one picture in one of three forms: a raster, a Windows metafile or an enhanced metafile.
 * Load finds the file, checks it and passes its bytes to LoadFromMemory, which offers them to the
 * readers until one accepts. Drawing, sizes and memory use are then answered by whichever member
 * is loaded. The free functions supply the search folders, the file size limit and the fitting of
 * a picture into a box on a device.
 */
#include "pictures/picture_object.h"

#include "core/files/paths.h"
#include "core/process/services.h"
#include "pictures/raster_decoders.h"
#include "platform/base/system.h"
#include "platform/files/file.h"
#include "platform/files/output_path.h"
#include "platform/windows/wnd.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/layout_utils.h"

#include <cmath>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CPictureObject, CObject)

void CPictureObject::Clear()
{
    m_raster.Free();
    m_metafile.Clear();
    m_enhanced.Clear();
}

BOOL CPictureObject::Load(const char* name, int resolutionX, int resolutionY, double scale, int bits, int colourWanted,
                          int page, COLORREF recolour, double fade, int mask)
{
    Clear();
    if (!name || !*name)
        return FALSE;
    const CString resolved = ResolvePathInSearchList(name, GetPictureSearchFolders());
    // A folder, pipe or device of that name is no picture, and opening a pipe would wait
    // for a writer that may never come.
    if (!VlIsRegularFileToRead(resolved) || !IsWithinPictureFileLimit(resolved))
        return FALSE;
    CString extension;
    // A qgf file is decided here: if its container cannot be read or its content is refused, no
    // other reader is tried.
    if (SplitFileExtension(name, nullptr, &extension) && extension.CompareNoCase("qgf") == 0) {
        COwnedBlock block;
        if (!block.ReadEncipheredContainer(resolved, kOwnGraphicsKeyWord, kPictureMaxFileBytes))
            return FALSE;
        return LoadFromMemory(block, resolutionX, resolutionY, scale, bits, colourWanted, page, recolour, fade, mask);
    }
    // The file is read once and offered to the readers in turn; each checks the content's
    // own signature, not the name.
    COwnedBlock block;
    if (block.LoadFile(resolved, kPictureMaxFileBytes) &&
        LoadFromMemory(block.m_pData, block.m_nSize, resolutionX, resolutionY, scale, recolour, fade, mask))
        return TRUE;
    // A negative page, such as the -1 PageSpecToPageIndex gives for none, rules out the attempt at
    // a PDF.
    if (page < 0)
        return FALSE;
    // Nothing else took it: a page of a PDF file, perhaps.
    return m_raster.LoadPicture(resolved, resolutionX, resolutionY, scale, bits, colourWanted, page, recolour, fade,
                                mask);
}

// The unnamed parameters are bits, colourWanted and page, which have no effect on a picture read
// from memory.
BOOL CPictureObject::LoadFromMemory(const COwnedBlock& block, int resolutionX, int resolutionY, double scale, int,
                                    int, int, COLORREF recolour, double fade, int mask)
{
    return LoadFromMemory(block.m_pData, block.m_nSize, resolutionX, resolutionY, scale, recolour, fade, mask);
}

BOOL CPictureObject::LoadFromMemory(const BYTE* data, std::size_t size, int resolutionX, int resolutionY,
                                    double scale, COLORREF recolour, double fade, int mask)
{
    Clear();
    // The enhanced reader is given neither recolour nor fade, which is why UsesRecolour and
    // UsesFade answer FALSE for it and the cache ignores both values there.
    if (m_enhanced.LoadFromMemory(data, size, scale))
        return TRUE;
    if (m_metafile.LoadFromMemory(data, size, scale, recolour, fade))
        return TRUE;
    return m_raster.LoadFromMemory(data, size, resolutionX, resolutionY, scale, recolour, fade, mask);
}

namespace {
// Low byte first, as metafiles store their numbers: 0x0102 becomes 02 01.
void Put16(std::vector<BYTE>& v, int value)
{
    v.push_back(static_cast<BYTE>(value));
    v.push_back(static_cast<BYTE>(value >> 8));
}
void Put32(std::vector<BYTE>& v, DWORD value)
{
    Put16(v, static_cast<int>(value & 0xFFFF));
    Put16(v, static_cast<int>(value >> 16));
}
// The size counts 16-bit words and includes itself (two words) and the function (one), so four
// parameters give 7. Metafile records list parameters in the reverse of the GDI call's order,
// hence height before width and bottom before left.
void Record(std::vector<BYTE>& v, WORD function, std::initializer_list<int> params)
{
    Put32(v, static_cast<DWORD>(3 + params.size()));
    Put16(v, function);
    for (int p : params)
        Put16(v, p);
}

// The picture of the progress windows: a placeable metafile about 11.1 by 3.6 inches, a
// row of stepped bars in a frame, drawn in black so that it takes the window's ink.
std::vector<BYTE> MakeProgressPicture()
{
    const int width = 11139, height = 3613;
    std::vector<BYTE> v;
    Put32(v, kPlaceableMetafileKey);
    Put16(v, 0);
    Put16(v, 0);
    Put16(v, 0);
    Put16(v, width);
    Put16(v, height);
    // Units per inch: 11139 / 1000 gives the width of about 11.1 inches.
    Put16(v, 1000);
    Put32(v, 0);
    WORD sum = 0;
    // The checksum is the XOR of the ten words (20 bytes) written so far, so it must be taken
    // before anything else is appended.
    for (int i = 0; i < 10; ++i)
        sum ^= static_cast<WORD>(v[static_cast<std::size_t>(i * 2)] | (v[static_cast<std::size_t>(i * 2 + 1)] << 8));
    Put16(v, sum);
    std::vector<BYTE> records;
    Record(records, 0x020B, {0, 0});
    Record(records, 0x020C, {height, width});
    Record(records, 0x02FA, {0, 60, 0, 0, 0});       // black pen
    Record(records, 0x02FC, {1, 0, 0, 0});           // hollow brush
    Record(records, 0x012D, {0});
    Record(records, 0x012D, {1});
    Record(records, 0x041B, {height - 100, width - 100, 100, 100});
    Record(records, 0x02FC, {0, 0, 0, 0});           // black brush
    Record(records, 0x012D, {2});
    for (int i = 0; i < 10; ++i) {
        // Bars share a bottom at 3113 and grow by 220: the first runs from 500 to 1260 with its
        // top at 2513, the last from 9590 to 10350 with its top at 533, inside the frame.
        const int left = 500 + i * 1010, barHeight = 600 + i * 220;
        Record(records, 0x041B, {height - 500, left + 760, height - 500 - barHeight, left});
    }
    Record(records, 0x0000, {});
    // Built after the records because it states the total length in words: 18 bytes of header plus
    // the records, halved.
    std::vector<BYTE> header;
    Put16(header, 1);
    Put16(header, 9);
    Put16(header, 0x300);
    Put32(header, static_cast<DWORD>((18 + records.size()) / 2));
    // The pen and the two brushes, selected above by the numbers 0, 1 and 2 in the order they were
    // created.
    Put16(header, 3);
    Put32(header, 9);
    Put16(header, 0);
    v.insert(v.end(), header.begin(), header.end());
    v.insert(v.end(), records.begin(), records.end());
    return v;
}
} // namespace

BOOL CPictureObject::LoadProgressPicture(double fade)
{
    // The built bytes take the same route as a file's content, so the readers check them and the
    // fade is applied on loading.
    const std::vector<BYTE> bytes = MakeProgressPicture();
    COwnedBlock block;
    block.SetSize(static_cast<DWORD>(bytes.size()));
    std::memcpy(block.m_pData, bytes.data(), bytes.size());
    return LoadFromMemory(block, 300, 300, 1.0, 0, 0, 0, 0, fade, 1);
}

BOOL CPictureObject::Draw(CDC* dc, const RECT* dest, const RECT* clip, POINT offset)
{
    if (IsRaster())
        return m_raster.Draw(dc, dest, clip, offset, 1, nullptr, nullptr);
    if (m_metafile.IsLoaded())
        return m_metafile.Draw(dc, dest, clip, offset);
    if (m_enhanced.IsLoaded())
        return m_enhanced.Draw(dc, dest, clip, offset);
    return FALSE;
}

// Mode 1 repeats the picture in whole tiles alone, mode 2 also draws tiles that cross the edge of
// the area, and other modes draw just the anchor tile. Tiles are not cut here: the caller's clip
// does that.
void CPictureObject::DrawTiled(CDC* dc, const RECT* area, const RECT* clip, POINT offset, SIZE tile, int alignment,
                               int mode, BOOL fitTile, POINT shift)
{
    if (!dc || !area)
        return;
    const CRect box(*area);
    CSize size = fitTile ? FitSizeOnDevice(dc, box.Width(), box.Height(), tile.cx, tile.cy) : CSize(tile);
    // The tile's sides are divisors in cells below, so neither may be zero.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // Placed as AlignRect places it, but a tile larger than the area keeps its size.
    CRect anchor = AlignRect(size.cx, size.cy, box.left, box.top, box.right, box.bottom, 0, 0, alignment);
    if (size.cx > box.Width() || size.cy > box.Height()) {
        // Alignments 4, 6 and 8 hold the left edge, 3, 5 and 7 the right, 1, 5 and 6 the top, 2, 7
        // and 8 the bottom; an axis not named is centred, and an oversized tile then sticks out on
        // both sides.
        const bool west = alignment == 4 || alignment == 6 || alignment == 8;
        const bool east = alignment == 3 || alignment == 5 || alignment == 7;
        const bool north = alignment == 1 || alignment == 5 || alignment == 6;
        const bool south = alignment == 2 || alignment == 7 || alignment == 8;
        const int x = west ? box.left : east ? box.right - size.cx : box.left + (box.Width() - size.cx) / 2;
        const int y = north ? box.top : south ? box.bottom - size.cy : box.top + (box.Height() - size.cy) / 2;
        anchor.SetRect(x, y, x + size.cx, y + size.cy);
    }
    // Rounds up so that a partly filled strip still gets a tile: 250 pixels with tiles of 100 give
    // 3. A negative distance, from an anchor larger than the area, gives 0.
    auto cells = [](int d, int s) { return std::max(0, (d + s - 1) / s); };
    int left = 0, up = 0, right = 0, down = 0;
    if (mode == 1 || mode == 2) {
        left = cells(anchor.left - box.left, size.cx);
        up = cells(anchor.top - box.top, size.cy);
        right = cells(box.right - anchor.right, size.cx);
        down = cells(box.bottom - anchor.bottom, size.cy);
    }
    for (int i = -left; i <= right; ++i)
        for (int j = -up; j <= down; ++j) {
            CRect cell = anchor;
            cell.OffsetRect(i * size.cx, j * size.cy);
            CRect common;
            if (!common.IntersectRect(cell, box))
                continue;
            if (mode == 1 && common != cell)
                continue;
            // The shift comes after the tests, so which tiles are drawn depends on the unshifted
            // area.
            cell.OffsetRect(shift.x, shift.y);
            Draw(dc, &cell, clip, offset);
        }
}

CSize CPictureObject::GetSize(double resolutionX, double resolutionY) const
{
    if (IsRaster())
        return m_raster.GetSize(resolutionX, resolutionY);
    if (m_metafile.IsLoaded())
        return m_metafile.GetSize(resolutionX, resolutionY);
    if (m_enhanced.IsLoaded())
        return m_enhanced.GetSize(resolutionX, resolutionY);
    // An empty picture answers 1 x 1 rather than zero, so a caller can divide by the size.
    return CSize(1, 1);
}

double CPictureObject::GetWidthInches() const
{
    if (IsRaster())
        return m_raster.GetWidthInches();
    if (m_metafile.IsLoaded())
        return m_metafile.GetWidthInches();
    if (m_enhanced.IsLoaded())
        return m_enhanced.GetWidthInches();
    return 1.0;
}

double CPictureObject::GetHeightInches() const
{
    if (IsRaster())
        return m_raster.GetHeightInches();
    if (m_metafile.IsLoaded())
        return m_metafile.GetHeightInches();
    if (m_enhanced.IsLoaded())
        return m_enhanced.GetHeightInches();
    return 1.0;
}

CPalette* CPictureObject::GetPalette()
{
    if (IsRaster() && m_raster.GetPalette())
        return m_raster.GetPalette();
    if (m_enhanced.IsLoaded())
        return m_enhanced.GetPalette();
    return nullptr;
}

// Returns -1 when there is no palette or window. A GDI_ERROR also turns into -1 in the cast, so
// the test for a positive count leaves the window alone in that case.
int CPictureObject::RealizePalette(CWnd* wnd, BOOL foreground)
{
    CPalette* palette = GetPalette();
    if (!palette || !wnd || !wnd->m_hWnd)
        return -1;
    CClientDC dc(wnd);
    CPalette* old = dc.SelectPalette(palette, !foreground);
    const int changed = static_cast<int>(dc.RealizePalette());
    // The former palette goes back before the device context is released, so that the context does
    // not keep the picture's own.
    if (old)
        dc.SelectPalette(old, TRUE);
    if (changed > 0)
        wnd->Invalidate(FALSE);
    return changed;
}

// The cache adds this figure to its total on loading and subtracts the same stored figure on
// freeing.
int CPictureObject::GetMemorySize() const
{
    if (IsRaster())
        return m_raster.GetMemorySize();
    if (m_metafile.IsLoaded())
        return m_metafile.GetDataSize();
    if (m_enhanced.IsLoaded())
        return m_enhanced.GetDataSize();
    return 0;
}

// TRUE makes the cache keep separate entries for different colours. Among rasters that means those
// with exactly two colours.
BOOL CPictureObject::UsesRecolour() const
{
    if (IsRaster())
        return m_raster.GetColourCount() == 2;
    return m_metafile.IsLoaded() && m_metafile.IsRecolourable();
}

BOOL CPictureObject::UsesFade() const { return IsRaster() || m_metafile.IsLoaded(); }

CString CPictureObject::GetDescription() const
{
    if (IsRaster())
        return m_raster.DescribePicture();
    if (m_metafile.IsLoaded() || m_enhanced.IsLoaded())
        return "vector graphics";
    return CString();
}

// A null, empty or missing path counts as outside the limit, so Load refuses it before reading
// anything.
BOOL IsWithinPictureFileLimit(const char* path)
{
    CFileStatus status;
    return path && *path && CFile::GetStatus(path, status) && status.m_size <= kPictureMaxFileBytes;
}

CString GetPictureDataFolder()
{
    CString folder = VlGetUserDataFolder();
    return NormalisePath(folder);
}

CString GetPictureSearchFolders()
{
    CString list;
    // The preferred folder stands first; without one the list is the data folder alone, with no
    // leading semicolon.
    if (!DefaultPictureFolder.IsEmpty())
        list = DefaultPictureFolder + ";";
    return list + GetPictureDataFolder();
}

void ReplaceExtensionWithOwnGraphics(CString& name)
{
    static const char* const extensions[] = {".jpg", ".jpe", ".jpeg", ".bmp", ".wmf", ".emf"};
    for (const char* extension : extensions) {
        const int n = static_cast<int>(std::strlen(extension));
        // Case is ignored, so "Cat.JPEG" becomes "Cat.qgf". The length test leaves a bare ".jpg"
        // as it is, and names with other extensions are not changed.
        if (name.GetLength() > n && name.Right(n).CompareNoCase(extension) == 0) {
            name = name.Left(name.GetLength() - n) + ".qgf";
            return;
        }
    }
}

// Compares the sides in millimetres so that the shape survives on devices whose pixels are not
// square. At 0.25 mm per pixel, a 2 x 1 picture in a box of 400 x 300 gives factors of 50 and 75;
// the smaller one fits both ways and yields 400 x 200.
CSize FitRealSizeOnDevice(CDC* dc, int boxWidth, int boxHeight, double naturalWidth, double naturalHeight)
{
    // Without a device or a usable natural size there is no shape to keep, so the whole box is
    // given.
    if (std::fabs(naturalWidth) < 0.005 || std::fabs(naturalHeight) < 0.005 || !dc)
        return CSize(boxWidth, boxHeight);
    const int horzRes = dc->GetDeviceCaps(HORZRES), vertRes = dc->GetDeviceCaps(VERTRES);
    const int horzSize = dc->GetDeviceCaps(HORZSIZE), vertSize = dc->GetDeviceCaps(VERTSIZE);
    // A device that reports no size is treated as having pixels of 1 mm.
    double mmX = (horzRes > 0 && horzSize > 0) ? double(horzSize) / horzRes : 1.0;
    double mmY = (vertRes > 0 && vertSize > 0) ? double(vertSize) / vertRes : 1.0;
    const double kx = boxWidth * mmX / naturalWidth, ky = boxHeight * mmY / naturalHeight;
    const double k = kx < ky ? kx : ky;
    return CSize(static_cast<int>(naturalWidth * k / mmX + 0.5), static_cast<int>(naturalHeight * k / mmY + 0.5));
}

CSize FitSizeOnDevice(CDC* dc, int boxWidth, int boxHeight, int naturalWidth, int naturalHeight)
{
    if (naturalWidth <= 0 || naturalHeight <= 0)
        return CSize(boxWidth, boxHeight);
    return FitRealSizeOnDevice(dc, boxWidth, boxHeight, naturalWidth, naturalHeight);
}

BOOL DecodePictureFromMemory(const BYTE* data, std::size_t size)
{
    CPictureObject picture;
    if (!picture.LoadFromMemory(data, size, 96, 96, 1.0, kNoRecolour, 0.0, 1))
        return FALSE;
    // Drawing reads every record and row the readers accepted.
    CDC dc;
    CBitmap target;
    dc.CreateCompatibleDC(nullptr);
    // The readers have already accepted the data, so lacking a bitmap to draw on does not change
    // the answer; nor does the result of Draw.
    if (!target.CreateBitmap(64, 64, 1, 32, nullptr))
        return TRUE;
    CBitmap* old = dc.SelectObject(&target);
    CRect box(0, 0, 64, 64);
    picture.Draw(&dc, &box, &box, CPoint(0, 0));
    // A bitmap cannot be deleted while selected, and target is destroyed before dc, so it is taken
    // out first.
    dc.SelectObject(old);
    return TRUE;
}
