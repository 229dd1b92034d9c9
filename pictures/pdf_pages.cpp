#include "pictures/pdf_pages.h"

#include "core/crypto/checksums.h"
#include "core/crypto/owned_block.h"
#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/files/text_files.h"
#include "core/process/services.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "pictures/dib_bitmap.h"
#include "pictures/picture_object.h"
#include "platform/base/system.h"
#include "platform/files/file.h"
#include "platform/files/output_path.h"
#include "platform/files/process.h"
#include "platform/windows/cursor.h"
#include "ui/preferences/preferences.h"

#include <algorithm>
#include <cstdint>

namespace {
CString g_cacheFolder;
int g_renderTimeout = 300 * 1000;
unsigned g_renderCounter = 0;

const char kRendererMissing[] =
    "Cannot locate the 'pdftoppm' utility - either this is not installed on your computer, or its location on your "
    "hard disk is not properly set.\n\n"
    "It comes with the package poppler-utils of your system, which you can install with the system's software "
    "manager.\n\n"
    "Once you have installed 'pdftoppm' on your computer you need to tell ~AppName~ where you have installed it "
    "if it is not on the program path. To do this, select Preferences from the Configure menu and click on the "
    "Misc(2) tab.";

std::uint64_t HashPath(const CString& path)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (int i = 0; i < path.GetLength(); ++i) {
        h ^= static_cast<unsigned char>(path[i]);
        h *= 0x100000001b3ULL;
    }
    return h;
}

CString CacheFolder()
{
    if (!g_cacheFolder.IsEmpty())
        return g_cacheFolder;
    return VlPrivateCacheFolder("pdf-pages");
}

char Letter(int v) { return v == 0 ? 'f' : v == 1 ? 't' : 'i'; }
} // namespace

CPdfPageBitmap::~CPdfPageBitmap() { Set(nullptr); }

void CPdfPageBitmap::Set(HBITMAP bitmap)
{
    if (m_bitmap && m_bitmap != bitmap)
        ::DeleteObject(m_bitmap);
    m_bitmap = bitmap;
}

HBITMAP CPdfPageBitmap::TakeBitmap()
{
    HBITMAP b = m_bitmap;
    m_bitmap = nullptr;
    return b;
}

void SetPictureDiskCacheFolder(const char* folder) { g_cacheFolder = folder ? folder : ""; }
void SetPdfRenderTimeout(int milliseconds) { g_renderTimeout = milliseconds > 0 ? milliseconds : 300 * 1000; }

CString FindPdfRenderer()
{
    if (!WinRastorelPath.IsEmpty()) {
        CString configured = VlFindProgram(NormalisePath(WinRastorelPath));
        if (!configured.IsEmpty())
            return configured;
    }
    return VlFindProgram("pdftoppm");
}

BOOL PictureDiskCacheKey(CString& signaturePath, CString& bitmapPath, CString& signature, const char* pdfPath,
                         int pixelWidth, int pixelHeight, int bits, int colourWanted, int page, COLORREF recolour,
                         double fade, int mask)
{
    const CString path = NormalisePath(pdfPath);
    DWORD size = 0;
    FILETIME time{};
    if (path.IsEmpty() || !FileExists(path) || !QueryFileSize(path, &size) || !GetFileWriteTime(path, &time))
        return FALSE;
    CString name;
    if (!SplitFileExtension(PathFileNamePart(path), &name, nullptr))
        return FALSE;
    const CString folder = CacheFolder();
    if (folder.IsEmpty())
        return FALSE;
    // The name on disk is a hash of the whole path: PDFs of the same name in different
    // folders never share an entry, and no text of the path reaches the file name.
    CString key;
    key.Format("%016llx_%d_%d_%d_%d", static_cast<unsigned long long>(HashPath(path)), pixelWidth, pixelHeight,
               bits + 1 > 0 ? bits + 1 : 0, page + 1 > 0 ? page + 1 : 0);
    signaturePath = JoinPath(folder, "_vl_cache_" + key + ".sig");
    bitmapPath = JoinPath(folder, "_vl_cache_" + key + ".bmp");
    signature.Format("%s,%d,%d,%d,%c,%d,%08lx,%d,%c,%lu,%s", path.GetString(), pixelWidth, pixelHeight, bits,
                     Letter(colourWanted), page, static_cast<unsigned long>(recolour), static_cast<int>(fade * 1000),
                     Letter(mask), static_cast<unsigned long>(size), FormatFileTime(time).GetString());
    signature.Trim();
    return TRUE;
}

// The cache keeps the page as rendered, before recolouring and fading, so that a page read
// from it is adjusted once, exactly as a freshly rendered one.
HBITMAP LoadFromPictureDiskCache(const char* pdfPath, int pixelWidth, int pixelHeight, int bits, int colourWanted,
                                 int page, COLORREF recolour, double fade, int mask)
{
    if (!PdfCaching)
        return nullptr;
    CString sigPath, bmpPath, signature;
    if (!PictureDiskCacheKey(sigPath, bmpPath, signature, pdfPath, pixelWidth, pixelHeight, bits, colourWanted, page,
                             kNoRecolour, 0.0, 0))
        return nullptr;
    if (!VlIsPrivateFile(sigPath) || !VlIsPrivateFile(bmpPath))
        return nullptr;
    CStringArray lines;
    CString error;
    if (!ReadTextFileLines(lines, sigPath, FILETYPE_TEXT, 2048, FALSE, &error) || lines.GetSize() < 1)
        return nullptr;
    COwnedBlock block;
    if (!block.LoadFile(bmpPath))
        return nullptr;
    CString expected;
    expected.Format("%s,%08lx", signature.GetString(),
                    static_cast<unsigned long>(Crc32Update(block.m_pData, block.m_nSize)));
    if (lines[0] != expected)
        return nullptr;
    CDibBitmap page0;
    if (!page0.LoadFromMemory(block, pixelWidth, pixelHeight, 1.0, recolour, fade, mask))
        return nullptr;
    return static_cast<HBITMAP>(page0.Detach());
}

void SaveToPictureDiskCache(HBITMAP bitmap, const char* pdfPath, int pixelWidth, int pixelHeight, int bits,
                            int colourWanted, int page, COLORREF, double, int)
{
    CString sigPath, bmpPath, signature;
    if (!PdfCaching || !bitmap ||
        !PictureDiskCacheKey(sigPath, bmpPath, signature, pdfPath, pixelWidth, pixelHeight, bits, colourWanted, page,
                             kNoRecolour, 0.0, 0))
        return;
    ::DeleteFile(sigPath);
    ::DeleteFile(bmpPath);
    bool ok = SaveBitmapAsImageFile(CBitmap::FromHandle(bitmap), bmpPath, 9) != FALSE;
    COwnedBlock written;
    if (ok)
        ok = written.LoadFile(bmpPath);
    if (ok) {
        CStringArray lines;
        CString line;
        line.Format("%s,%08lx", signature.GetString(),
                    static_cast<unsigned long>(Crc32Update(written.m_pData, written.m_nSize)));
        lines.Add(line);
        CString error;
        ok = WriteTextFileLines(lines, sigPath, FILETYPE_TEXT, &error);
    }
    if (!ok) {
        ::DeleteFile(sigPath);
        ::DeleteFile(bmpPath);
    }
}

CString PdfPageToBitmap(CPdfPageBitmap& holder, const char* pdfName, int pixelWidth, int pixelHeight, int bits,
                        int colourWanted, int page, COLORREF recolour, double fade, int mask)
{
    holder.Set(nullptr);
    if (!pdfName || !*pdfName)
        return "PDF filename missing";
    CString path = NormalisePath(pdfName);
    if (IsRelativePath(path))
        path = JoinPath(GetPictureDataFolder(), path);
    if (path.GetLength() < 5 || path.Right(4).CompareNoCase(".pdf") != 0)
        return "PDF extension expected";
    if (!FileExists(path))
        return FileErrorText(20, path, FILETYPE_PDF);
    // The renderer reads the file itself: a folder, pipe or device would hold it until its
    // time runs out.
    if (!VlIsRegularFileToRead(path))
        return FileErrorText(20, path, FILETYPE_PDF);
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > kPdfPageMaxPixels || pixelHeight > kPdfPageMaxPixels)
        return "PDF page conversion failed - the page size is out of range";
    if (HBITMAP cached =
            LoadFromPictureDiskCache(path, pixelWidth, pixelHeight, bits, colourWanted, page, recolour, fade, mask)) {
        holder.Set(cached);
        return CString();
    }
    const CString renderer = FindPdfRenderer();
    if (renderer.IsEmpty()) {
        CString message;
        vl::services::ExpandTerms(kRendererMissing, message);
        return message;
    }
    // The output goes to a folder of this user's alone, under a name no other run uses.
    const CString workFolder = VlPrivateCacheFolder("pdf-render");
    if (workFolder.IsEmpty())
        return "PDF page conversion failed - no private folder for the output";
    CString prefix;
    prefix.Format("__pdfpg_%lu_%u", static_cast<unsigned long>(GetCurrentProcessId()), ++g_renderCounter);
    prefix = JoinPath(workFolder, prefix);
    const CString output = prefix + ".png";
    ::DeleteFile(output);

    CStringArray args;
    CString number;
    args.Add("pdftoppm");
    number.Format("%d", page + 1);
    args.Add("-f");
    args.Add(number);
    args.Add("-l");
    args.Add(number);
    args.Add("-singlefile");
    args.Add("-png");
    // The page keeps its shape: its longer side is fitted to the shorter side of the size
    // asked for, so the whole page lies within it and is never stretched.
    number.Format("%d", std::min(pixelWidth, pixelHeight));
    args.Add("-scale-to");
    args.Add(number);
    if (bits == 1)
        args.Add("-mono");
    else if (bits == 8)
        args.Add("-gray");
    args.Add("--");
    args.Add(path);
    args.Add(prefix);

    CWaitCursor wait;
    int exitCode = 0;
    CString runError;
    const VlProgramOutcome outcome = VlRunProgram(renderer, args, workFolder, g_renderTimeout, &exitCode, &runError);
    CString result;
    if (outcome == VlProgramOutcome::NotStarted) {
        result.Format("Failed to create process: %s", runError.GetString());
    } else if (outcome == VlProgramOutcome::TimedOut) {
        result = "Timed out whilst waiting for PDF page conversion";
    } else if (!FileExists(output)) {
        result = "PDF page conversion failed - " + FileErrorText(20, output, FILETYPE_PNG);
    } else {
        // The page as rendered goes to the cache; recolour and fade are applied on reading.
        CDibBitmap raw;
        if (!raw.LoadPicture(output, pixelWidth, pixelHeight, 1.0, bits, 0, -1, kNoRecolour, 0.0, 0)) {
            result = "PDF page conversion failed - invalid bitmap file";
        } else {
            SaveToPictureDiskCache(static_cast<HBITMAP>(raw.m_hObject), path, pixelWidth, pixelHeight, bits,
                                   colourWanted, page, recolour, fade, mask);
            CDibBitmap adjusted;
            if (adjusted.LoadPicture(output, pixelWidth, pixelHeight, 1.0, bits, 0, -1, recolour, fade, mask))
                holder.Set(static_cast<HBITMAP>(adjusted.Detach()));
            else
                result = "PDF page conversion failed - invalid bitmap file";
        }
    }
    ::DeleteFile(output);
    return result;
}

int PageSpecToPageIndex(int n, const char* pageList)
{
    CStringArray items;
    CString list = pageList ? pageList : "";
    list.Trim();
    if (list.IsEmpty())
        return n;
    SplitStringAtChar(list, items, ',', SPLIT_TRIM, -1, '(', ')');
    for (int i = 0; i < items.GetSize(); ++i) {
        CString item = items[i];
        item.Trim("() \t");
        const int dash = item.Find('-');
        CString firstText = dash >= 0 ? item.Left(dash) : item;
        CString lastText = dash >= 0 ? item.Mid(dash + 1) : item;
        firstText.Trim();
        lastText.Trim();
        int first = 0, last = 0;
        if (!TextToInt32(firstText, &first))
            return -1;
        if (dash >= 0 && lastText.IsEmpty())
            return first + n - 1;
        if (!TextToInt32(lastText, &last))
            return -1;
        const int count = last - first + 1;
        if (count <= 0)
            return -1;
        if (n < count)
            return first + n - 1;
        n -= count;
    }
    return -1;
}
