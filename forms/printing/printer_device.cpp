/*
 * Turns a printer configuration into a drawing device: a driver DC, or a memory bitmap whose pages
 * are saved as image files, together with the paper, print area and label rectangles in device
 * dots. SetUpPrinter prepares the first kind; Open prepares the second, taking its paper size from
 * a device that is already set up. The document and page calls then branch on m_nFilePrinter, so
 * drawing code treats both alike. Callers get printer devices from a use-counted cache: each
 * successful acquire needs one release, and a purge destroys the entries nobody is using.
 */
#include "forms/printing/printer_device.h"

#include "core/desktop/printer_helpers.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/printing/labels/label_sheet_type.h"
#include "forms/printing/printer_paper_config.h"
#include "pictures/image_file.h"
#include "platform/base/global_memory.h"
#include "platform/files/file.h"
#include "platform/files/output_path.h"
#include "platform/windows/cursor.h"
#include "shell/main_frame.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The system's words for a printer it does not know.
constexpr const char* kInvalidPrinterText = "'The printer name is invalid.'";

// The most device dots a length of a configuration or a label sheet comes to either way:
// about 450,000 inches at 600 dpi, more than any paper, and small enough that a paper edge
// plus or minus a few such lengths stays an int.
constexpr double kMaxDots = double(1 << 28);

// Inches to device dots: the integer part of length x resolution + 0.5. A stored length may
// be any measurement (thousands of millions of inches, either way): it is held within the
// dots a page can have on both sides before it becomes an integer.
int Dots(double inches, int resolution)
{
    const double dots = inches * resolution + 0.5;
    // Written as a negated comparison so that a NaN, which fails every comparison, is caught here
    // and never reaches the cast to int, where the result would be undefined.
    if (!(dots > -kMaxDots))
        return -int(kMaxDots);
    if (dots > kMaxDots)
        return int(kMaxDots);
    return static_cast<int>(dots);
}

DecimalValue Inches(double value)
{
    DecimalValue v(8);
    v.FromDouble(value);
    return v;
}

// ---- paper names ----------------------------------------------------------------------

CMapStringToString& PaperSourceNames()
{
    static CMapStringToString names(10);
    return names;
}

CMapStringToString& PaperSizeNames()
{
    static CMapStringToString names(10);
    return names;
}

// The printer's names of the settings' default bin and paper, cached by printer, port and
// the whole settings block. Names the driver cannot give stay empty.
void LookUpPaperNames(const char* printer, const char* port, HGLOBAL block, const DEVMODE& dm, CString& source,
                      CString& size)
{
    // The settings block is part of the key as text, so changing any driver setting leads to a
    // fresh lookup rather than to names that belonged to the earlier settings.
    CString key;
    // The paper is in the key too: a label sheet chooses its own over the block's.
    key.Format("%s,%s,%s,%d", printer, port, GlobalBlockToText(nullptr, block, ':').GetString(), int(dm.dmPaperSize));
    if (PaperSourceNames().Lookup(key, source) && PaperSizeNames().Lookup(key, size))
        return;
    // A hit in the first map and a miss in the second would leave source filled from the cache, so
    // both start again from empty.
    source.Empty();
    size.Empty();
    // With no output buffer DeviceCapabilities returns only the number of entries, or -1 when the
    // driver cannot answer.
    const int bins = DeviceCapabilities(printer, port, DC_BINNAMES, nullptr, &dm);
    const int papers = DeviceCapabilities(printer, port, DC_PAPERNAMES, nullptr, &dm);
    // A bin name takes 24 bytes and a paper name 64, so 10 bins and 100 papers need max(240, 6400)
    // = 6400 bytes. The same buffer also receives the lists of WORD codes, which at 2 bytes an
    // entry always fit. A need of 40000 bytes or more leaves both names empty.
    const long long need = std::max(24LL * bins, 64LL * papers);
    if (bins != -1 && papers != -1 && need < 40000) {
        std::vector<char> buffer(static_cast<std::size_t>(std::max(need, 1LL)));
        // The codes and the names are parallel lists, so the index of the wanted code is also the
        // index of its name. Each call must return the count found earlier; if the driver's answer
        // has changed in between, the name stays empty.
        if (DeviceCapabilities(printer, port, DC_BINS, buffer.data(), &dm) == bins) {
            int found = -1;
            for (int i = 0; i < bins && found < 0; ++i) {
                WORD bin = 0;
                std::memcpy(&bin, buffer.data() + i * sizeof(WORD), sizeof(WORD));
                // The driver lists unsigned codes while DEVMODE holds a signed short. The cast
                // lets codes above 32767 match too.
                if (static_cast<short>(bin) == dm.dmDefaultSource)
                    found = i;
            }
            // This call overwrites the codes with the names, so only the index in found is carried
            // over. A name that fills all 24 bytes has no terminating zero, hence strnlen with a
            // limit.
            if (found >= 0 && DeviceCapabilities(printer, port, DC_BINNAMES, buffer.data(), &dm) == bins)
                source = CString(buffer.data() + found * 24, static_cast<int>(strnlen(buffer.data() + found * 24, 24)));
        }
        if (DeviceCapabilities(printer, port, DC_PAPERS, buffer.data(), &dm) == papers) {
            int found = -1;
            for (int i = 0; i < papers && found < 0; ++i) {
                WORD paper = 0;
                std::memcpy(&paper, buffer.data() + i * sizeof(WORD), sizeof(WORD));
                if (static_cast<short>(paper) == dm.dmPaperSize)
                    found = i;
            }
            if (found >= 0 && DeviceCapabilities(printer, port, DC_PAPERNAMES, buffer.data(), &dm) == papers)
                size = CString(buffer.data() + found * 64, static_cast<int>(strnlen(buffer.data() + found * 64, 64)));
        }
    }
    // Empty names are stored as well, so a driver that cannot give them is not asked again for the
    // same settings until the cache is purged.
    PaperSourceNames().SetAt(key, source);
    PaperSizeNames().SetAt(key, size);
}

// ---- the cache ------------------------------------------------------------------------

struct CacheEntry {
    // The configuration is the entry's own copy and serves as part of its lookup key. The device
    // is held by pointer so that its address, which callers keep, does not change when entries are
    // swapped or the vector grows.
    std::unique_ptr<CPrinterPaperConfig> config;
    std::unique_ptr<CPrinterDevice> device;
    // Acquires not yet released; only an entry at 0 may be purged.
    int uses = 0;
    UINT marginMode = 0;
    // The label sheet the device was laid out for (LabelSheetKey).
    CString labelSheet;
};

// What a device's labels were made from: empty for plain paper (no sheet named, or no
// database to look it up in), else the sheet's stored settings. A device made for one
// database, or without one, never serves another whose sheet of that name differs: a label
// configuration checked as plain paper when a database opens would otherwise print every
// later label form on plain paper.
CString LabelSheetKey(CDatabaseDoc* doc, const CPrinterPaperConfig& config)
{
    if (config.m_strLabelSheetName.IsEmpty() || !doc)
        return CString();
    CString settings;
    if (!doc->GetLabelSheetTypes().m_settings.Lookup(config.m_strLabelSheetName, settings))
        return "?";
    // The prefix keeps a sheet whose stored settings are empty ("L") apart from plain paper (""),
    // and settings that read "?" apart from a sheet that was not found.
    return "L" + settings;
}

std::vector<CacheEntry>& Cache()
{
    static std::vector<CacheEntry> entries;
    return entries;
}

} // namespace

// ---- file printer geometry ------------------------------------------------------------

FilePrinterGeometry ComputeFilePrinterGeometry(double pageWidth, double pageHeight, int sizeChoice, int border,
                                               BOOL frame)
{
    // Choices 0 to 4 fit the page into one of these pixel boxes, choices 5 to 9 draw it at a fixed
    // resolution, and any other choice is drawn at 75 dpi.
    static const int kFit[5][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
    static const int kResolutions[5] = {75, 150, 300, 600, 1200};
    FilePrinterGeometry g;
    g.frame = frame ? 1 : 0;
    g.border = border;
    if (sizeChoice >= 0 && sizeChoice <= 4) {
        // The frame costs three pixels each way: a black line on both sides and the shadow beyond
        // the right or bottom one. The border lies on both sides of the content. Open builds its
        // bitmap from the same sum, so the two must change together.
        const long long space = 3LL * g.frame + 2LL * border;
        const long long W = kFit[sizeChoice][0] - space, H = kFit[sizeChoice][1] - space;
        // The page is measured in 600ths of an inch so that the scaling can be done in whole
        // numbers.
        const long long pw = static_cast<long long>(pageWidth * 600), ph = static_cast<long long>(pageHeight * 600);
        if (W <= 0 || H <= 0 || pw <= 0 || ph <= 0) {
            g.error = "margins too large";
            return g;
        }
        // The scale is the smaller of W / pw and H / ph, kept as a fraction so that the
        // side that limits comes out at exactly the space it has.
        long long num = W, den = pw;
        // Compares H / ph with W / pw by cross-multiplying. A page of 8.5 x 11 inches in the 640 x
        // 480 box, with a frame and a border of 10, has space 23, W = 617, H = 457, pw = 5100 and
        // ph = 6600. As 457 x 5100 is less than 617 x 6600, the height limits and the scale is 457
        // / 6600.
        if (H * pw < W * ph) {
            num = H;
            den = ph;
        }
        // In that example the content is 353 x 457 pixels, and with the 23 pixels of space the
        // image is 376 x 480. The resolution below is 600 x num / den rounded to the nearest, here
        // 42 dpi.
        g.contentWidth = static_cast<int>(pw * num / den);
        g.contentHeight = static_cast<int>(ph * num / den);
        if (g.contentWidth < 1 || g.contentHeight < 1) {
            g.error = "margins too large";
            return g;
        }
        // A page squeezed to a few pixels rounds below one dot per inch: it is drawn at one,
        // never at none.
        g.resolution = std::max(1, static_cast<int>((1200 * num + den) / (2 * den)));
        return g;
    }
    // Here border and frame are not taken out of the content but come on top of it: a page of 8.5
    // x 11 inches at 75 dpi gives 638 x 825 pixels before they are added.
    const int r = sizeChoice >= 5 && sizeChoice <= 9 ? kResolutions[sizeChoice - 5] : 75;
    g.contentWidth = static_cast<int>(r * pageWidth + 0.5);
    g.contentHeight = static_cast<int>(r * pageHeight + 0.5);
    g.resolution = r;
    return g;
}

// ---- the device -----------------------------------------------------------------------

CPrinterDevice::CPrinterDevice() = default;

// The page bitmap has to leave the DC before either is destroyed, because GDI does not delete a
// bitmap that is still selected. Only the settings block made by this object is freed; one
// borrowed from a configuration is left alone.
CPrinterDevice::~CPrinterDevice()
{
    if (m_pDisplacedBitmap && m_dc.GetSafeHdc())
        m_dc.SelectObject(m_pDisplacedBitmap);
    m_dc.DeleteDC();
    FreeGlobalHandle(&m_hOwnedDeviceData);
}

// Brings the object back to a state in which SetUpPrinter or Open can run again. Sizes, rectangles
// and names are left as they were, to be replaced by the next setup.
void CPrinterDevice::Clear()
{
    FreeGlobalHandle(&m_hOwnedDeviceData);
    // SetUpPrinter takes a null handle to mean that no block was borrowed, so a handle from an
    // earlier setup must not survive here.
    m_hDeviceDataInUse = nullptr;
    if (m_pDisplacedBitmap && m_dc.GetSafeHdc())
        m_dc.SelectObject(m_pDisplacedBitmap);
    m_pDisplacedBitmap = nullptr;
    m_dc.DeleteDC();
    m_pageBitmap.DeleteObject();
    m_strLastError.Empty();
}

// Returns the same text it puts in error; empty means success. The settings are read into a local
// DEVMODE, adjusted for orientation and label paper, and used to create the DC, from whose
// capabilities all the geometry follows. doc may be null, and a named label sheet is then treated
// as plain paper.
CString CPrinterDevice::SetUpPrinter(CString& error, CDatabaseDoc* doc, const CPrinterPaperConfig& config,
                                     UINT marginMode)
{
    CWaitCursor wait;
    Clear();
    error.Empty();
    m_nFilePrinter = 0;
    if (!config.UsesDefaultPrinter()) {
        m_strDriverName = config.m_strDriverName;
        m_strDeviceName = config.m_strPrinterName;
        m_strPort = config.m_strPortName;
        m_hDeviceDataInUse = config.m_hDeviceData;
    } else if (!GetDefaultPrinter(&m_strDriverName, &m_strDeviceName, &m_strPort)) {
        error = "system default printer not set";
        return error;
    }
    // True for the default printer and also for a named printer whose configuration has no
    // settings block. In both cases the device makes a block and owns it.
    if (!m_hDeviceDataInUse) {
        m_hOwnedDeviceData = GetPrinterDevMode(m_strDeviceName);
        if (!m_hOwnedDeviceData) {
            error = CString("unable to create default printer data settings: ") + kInvalidPrinterText;
            return error;
        }
        m_hDeviceDataInUse = m_hOwnedDeviceData;
    }
    m_strPaperSource.Empty();
    m_strPaperSize.Empty();
    DEVMODE dm{};
    BYTE* bytes = static_cast<BYTE*>(GlobalLock(m_hDeviceDataInUse));
    const std::size_t size = GlobalSize(m_hDeviceDataInUse);
    if (!bytes || !VlLoadDevMode(bytes, size, dm)) {
        if (bytes)
            GlobalUnlock(m_hDeviceDataInUse);
        error = "can't access printer data settings";
        return error;
    }
    // The orientation goes into the block itself, so a configuration's own block keeps it.
    dm.dmFields |= DM_ORIENTATION;
    dm.dmOrientation = config.m_bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const std::vector<BYTE> updated = VlSaveDevMode(dm);
    // The block is rewritten only when the saved form has exactly its size, so nothing is written
    // past its end. Otherwise the orientation lives only in dm, which is what the DC is created
    // from.
    if (updated.size() == size)
        std::memcpy(bytes, updated.data(), size);
    // A sheet of labels brings its paper: A4 stock prints on A4 whatever the printer's own
    // paper is, so that the labels fall on the sheet's grid. The configuration's block keeps
    // the printer's paper.
    if (!config.m_strLabelSheetName.IsEmpty() && doc) {
        CLabelSheetType sheet;
        const short paper =
            ResolveLabelSheetType(sheet, doc->GetLabelSheetTypes().m_settings, config.m_strLabelSheetName)
            ? LabelSheetPaperSize(sheet)
            : 0;
        // A paper of 0, for an unknown sheet or one without a paper size of its own, keeps the
        // paper from the settings block. An unknown sheet is reported further down, once the DC
        // exists.
        if (paper) {
            // An explicit width and length in a DEVMODE take precedence over the paper code, so
            // their flags are cleared for the sheet's code to count.
            dm.dmFields = (dm.dmFields | DM_PAPERSIZE) & ~DWORD(DM_PAPERWIDTH | DM_PAPERLENGTH);
            dm.dmPaperSize = paper;
            VlPaperSize(paper, &dm.dmPaperWidth, &dm.dmPaperLength);
        }
    }
    // Runs after the sheet's paper has gone into dm, so the name found is that of the paper really
    // used. The orientation is appended afterwards and so never gets into the cached name.
    LookUpPaperNames(m_strDeviceName, m_strPort, m_hDeviceDataInUse, dm, m_strPaperSource, m_strPaperSize);
    m_strPaperSize += config.m_bLandscape ? ", landscape" : ", portrait";
    const BOOL made = m_dc.CreateDC(m_strDriverName, m_strDeviceName, nullptr, &dm);
    GlobalUnlock(m_hDeviceDataInUse);
    if (!made) {
        error = kInvalidPrinterText;
    } else {
        m_nResolutionX = m_dc.GetDeviceCaps(LOGPIXELSX);
        m_nResolutionY = m_dc.GetDeviceCaps(LOGPIXELSY);
        m_dc.SetLogicalResolution(m_nResolutionX, m_nResolutionY);
        // Caps the depth at 24 bits: 32 bits in one plane count as 24, while 1 bit in 4 planes
        // counts as 4.
        m_nColourDepth = std::min(24, m_dc.GetDeviceCaps(BITSPIXEL) * m_dc.GetDeviceCaps(PLANES));
        const int horzRes = m_dc.GetDeviceCaps(HORZRES), vertRes = m_dc.GetDeviceCaps(VERTRES);
        const int offsetX = m_dc.GetDeviceCaps(PHYSICALOFFSETX), offsetY = m_dc.GetDeviceCaps(PHYSICALOFFSETY);
        const int physicalWidth = m_dc.GetDeviceCaps(PHYSICALWIDTH);
        const int physicalHeight = m_dc.GetDeviceCaps(PHYSICALHEIGHT);
        // A driver that reports no resolution would make the divisions below divide by zero; they
        // use 1 instead, while the members keep the reported values.
        const int rx = m_nResolutionX > 0 ? m_nResolutionX : 1, ry = m_nResolutionY > 0 ? m_nResolutionY : 1;
        // HORZRES and VERTRES cover only the printable part, so the far gap is what remains of the
        // physical size. With 5100 dots of paper, 4800 printable and an offset of 150, the right
        // gap is 5100 - 4800 - 150 = 150 dots, or 0.25 inch at 600 dpi.
        m_measuredLeft = Inches(double(offsetX) / rx);
        m_measuredTop = Inches(double(offsetY) / ry);
        m_measuredRight = Inches(double(physicalWidth - horzRes - offsetX) / rx);
        m_measuredBottom = Inches(double(physicalHeight - vertRes - offsetY) / ry);
        // The user's gaps replace only the margins in use. The driver's own stay in the measured
        // members, and both paper rectangles are worked out below.
        if (config.m_bCalibrated) {
            m_marginLeft = config.m_calibratedLeftGap;
            m_marginTop = config.m_calibratedTopGap;
            m_marginRight = config.m_calibratedRightGap;
            m_marginBottom = config.m_calibratedBottomGap;
        } else {
            m_marginLeft = m_measuredLeft;
            m_marginTop = m_measuredTop;
            m_marginRight = m_measuredRight;
            m_marginBottom = m_measuredBottom;
        }
        auto paperFrom = [&](const DecimalValue& l, const DecimalValue& t, const DecimalValue& r,
                             const DecimalValue& b) {
            // The DC's origin is the first printable dot, so the paper's left and top edges are
            // negative. Gaps of 0.25 inch at 600 dpi around 4800 printable dots put the paper from
            // -150 to 4950, which is 5100 dots wide.
            return CRect(-Dots(l.ToDouble(), rx), -Dots(t.ToDouble(), ry), horzRes + Dots(r.ToDouble(), rx),
                         vertRes + Dots(b.ToDouble(), ry));
        };
        m_rectPaper = paperFrom(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom);
        m_rectMeasuredPaper = paperFrom(m_measuredLeft, m_measuredTop, m_measuredRight, m_measuredBottom);
        if (marginMode & kMarginModeWholePaper) {
            m_rectPrintArea = m_rectPaper;
        } else {
            // The configured margins count from the paper's edge, not from the printable area: a 1
            // inch margin on that paper starts at -150 + 600 = 450.
            m_rectPrintArea = CRect(m_rectPaper.left + Dots(config.m_leftMargin.ToDouble(), rx),
                                    m_rectPaper.top + Dots(config.m_topMargin.ToDouble(), ry),
                                    m_rectPaper.right - Dots(config.m_rightMargin.ToDouble(), rx),
                                    m_rectPaper.bottom - Dots(config.m_bottomMargin.ToDouble(), ry));
        }
        // The sizes in inches are taken back from the rounded rectangles, so they agree with the
        // dots that are drawn on.
        m_paperWidth = Inches(double(m_rectPaper.Width()) / rx);
        m_paperHeight = Inches(double(m_rectPaper.Height()) / ry);
        m_printAreaWidth = Inches(double(m_rectPrintArea.Width()) / rx);
        m_printAreaHeight = Inches(double(m_rectPrintArea.Height()) / ry);
        m_labelPrintAreas.clear();
        m_labelRects.clear();
        if (!config.m_strLabelSheetName.IsEmpty() && doc) {
            CLabelSheetType sheet;
            if (!ResolveLabelSheetType(sheet, doc->GetLabelSheetTypes().m_settings, config.m_strLabelSheetName)) {
                error.Format("invalid/unknown label sheet type '%s'", config.m_strLabelSheetName.GetString());
            } else {
                m_strPaperDescription.Format("Labels: %s, %s", config.m_strLabelSheetName.GetString(),
                                             sheet.Describe().GetString());
                const LabelSheetLayout layout =
                    ComputeLabelLayout(sheet, m_paperWidth.ToDouble(), m_paperHeight.ToDouble(), config.m_bLandscape);
                m_nRows = layout.down;
                m_nColumns = layout.across;
                const double left = layout.left.ToDouble(), top = layout.top.ToDouble();
                const double horizontalPitch = layout.horizontalPitch.ToDouble();
                const double verticalPitch = layout.verticalPitch.ToDouble();
                const double width = layout.width.ToDouble(), height = layout.height.ToDouble();
                const double ml = config.m_leftMargin.ToDouble(), mt = config.m_topMargin.ToDouble();
                const double mr = config.m_rightMargin.ToDouble(), mb = config.m_bottomMargin.ToDouble();
                // Both lists are filled row by row and stay parallel: the label at row r and
                // column c has index r x m_nColumns + c, so with three columns index 4 is the
                // second label of the second row.
                for (int r = 0; r < layout.down; ++r) {
                    for (int c = 0; c < layout.across; ++c) {
                        // Each position is computed from the sheet's edge and rounded once, so
                        // errors do not add up across the sheet. With a pitch of 2.625 inches at
                        // 300 dpi and no left offset, the third column starts at dot 1575; adding
                        // the rounded pitch of 788 twice would give 1576.
                        const double x = c * horizontalPitch + left, y = r * verticalPitch + top;
                        const int px = m_rectPaper.left, py = m_rectPaper.top;
                        m_labelRects.emplace_back(px + Dots(x, rx), py + Dots(y, ry), px + Dots(x + width, rx),
                                                  py + Dots(y + height, ry));
                        // On a label sheet the configured margins are taken from each label's own
                        // edges as well.
                        m_labelPrintAreas.emplace_back(px + Dots(x + ml, rx), py + Dots(y + mt, ry),
                                                       px + Dots(x + width - mr, rx),
                                                       py + Dots(y + height - mb, ry));
                    }
                }
            }
        } else {
            m_strPaperDescription = "Plain paper";
            // Plain paper is stored as a sheet with one label, so code that walks the label lists
            // needs no special case.
            m_labelPrintAreas.push_back(m_rectPrintArea);
            m_labelRects.push_back(m_rectPaper);
            m_nRows = m_nColumns = 1;
        }
    }
    m_dwOutputFlags = config.m_bColourPrinting ? 0 : 1;
    // An unknown label sheet is found only after the DC was created, so the DC is dropped here. A
    // device that reported an error has no DC to draw on.
    if (!error.IsEmpty())
        m_dc.DeleteDC();
    return error;
}

// Sets the object up to draw pages into a bitmap and save them as image files. The reference must
// be a different device with its DC still open: it is asked for the paper size after this object
// has been cleared. As in SetUpPrinter, the returned text is empty on success.
CString CPrinterDevice::Open(CString& error, CPrinterDevice& reference, const char* outputPath, int fileType,
                             int sizeChoice, int border, BOOL frame, COLORREF paperColour)
{
    Clear();
    error.Empty();
    m_strOutputPath = outputPath ? outputPath : "";
    m_nFileType = fileType;
    m_strFileNameSuffix.Empty();
    m_strLastPageFile.Empty();
    m_nPageCounter = 1;
    m_nFilePrinter = 1;
    m_paperColour = paperColour;
    switch (fileType) {
    case kFileTypeJpeg:
        m_strDeviceName = "JPEG printer";
        break;
    case kFileTypePng:
        m_strDeviceName = "PNG printer";
        break;
    case kFileTypeBitmap:
        m_strDeviceName = "BMP printer";
        break;
    default:
        error = "unsupported bitmap file extension";
        return error;
    }
    m_strDriverName.Empty();
    m_strPort = m_strOutputPath;
    m_nColourDepth = 24;
    m_strPaperDescription = "Plain paper";
    m_strPaperSize = reference.m_strPaperSize;
    m_strPaperSource.Empty();
    m_nFrameWidth = frame ? 1 : 0;
    const int dpiY = reference.m_dc.GetDeviceCaps(LOGPIXELSY), dpiX = reference.m_dc.GetDeviceCaps(LOGPIXELSX);
    if (dpiX <= 0 || dpiY <= 0) {
        error = "cannot determine printer DPI";
        return error;
    }
    // The physical size is used, so the image shows the whole paper, including the strips the
    // reference printer cannot reach.
    const double pageWidth = double(reference.m_dc.GetDeviceCaps(PHYSICALWIDTH)) / dpiX;
    const double pageHeight = double(reference.m_dc.GetDeviceCaps(PHYSICALHEIGHT)) / dpiY;
    if (pageWidth < 0.01 || pageHeight < 0.01) {
        error = "cannot determine paper size";
        return error;
    }
    const FilePrinterGeometry g = ComputeFilePrinterGeometry(pageWidth, pageHeight, sizeChoice, border, frame);
    if (!g.error.IsEmpty()) {
        error = g.error;
        return error;
    }
    const int f = g.frame, b = border, w = g.contentWidth, h = g.contentHeight, r = g.resolution;
    m_nResolutionX = m_nResolutionY = r;
    // The paper includes the border but not the frame, which is only decoration around the image.
    m_paperWidth = Inches(double(w + 2 * b) / r);
    m_paperHeight = Inches(double(h + 2 * b) / r);
    m_printAreaWidth = Inches(double(w) / r);
    m_printAreaHeight = Inches(double(h) / r);
    m_marginLeft = m_marginTop = m_marginRight = m_marginBottom = DecimalValue(8);
    m_measuredLeft = m_measuredTop = m_measuredRight = m_measuredBottom = DecimalValue(8);
    m_nRows = m_nColumns = 1;
    // Coordinates start at the bitmap's corner, so the frame shifts everything by one pixel. With
    // frame 1, border 10 and content 353 x 457, the paper is (1, 1, 374, 478), the print area (11,
    // 11, 364, 468) and the bitmap 376 x 480.
    m_rectPaper = CRect(f, f, f + 2 * b + w, f + 2 * b + h);
    m_rectMeasuredPaper = m_rectPaper;
    m_rectPrintArea = CRect(f + b, f + b, f + b + w, f + b + h);
    m_labelPrintAreas.assign(1, m_rectPrintArea);
    m_labelRects.assign(1, m_rectPaper);
    m_dwOutputFlags = reference.m_dwOutputFlags;
    if (!m_dc.CreateCompatibleDC(nullptr)) {
        error = "cant create DC";
        return error;
    }
    m_dc.SetLogicalResolution(r, r);
    if (!m_pageBitmap.CreateCompatibleBitmap(nullptr, m_rectPaper.right + 2 * f, m_rectPaper.bottom + 2 * f)) {
        error = "cant create bitmap";
        m_dc.DeleteDC();
    }
    return error;
}

void CPrinterDevice::SetAbortProc(ABORTPROC proc)
{
    // With a file printer there is no print job for Windows to abort, so the procedure is not
    // installed.
    if (!m_nFilePrinter)
        ::SetAbortProc(m_dc.GetSafeHdc(), proc);
}

BOOL CPrinterDevice::StartDoc(const DOCINFO* info)
{
    m_strLastError.Empty();
    // A file printer has no document to open, as each page becomes a file of its own in EndPage.
    if (m_nFilePrinter)
        return TRUE;
    // Works on a copy, so the caller's structure is left unchanged and may be null. The size is
    // set after the copy, so the caller need not have filled it in.
    DOCINFO doc{};
    if (info)
        doc = *info;
    doc.cbSize = sizeof(DOCINFO);
    if (!m_strOutputPath.IsEmpty())
        doc.lpszOutput = m_strOutputPath;
    if (m_dc.StartDoc(&doc) == SP_ERROR) {
        // Without an output path the last error stays empty, and FALSE is the only sign of
        // failure.
        if (!m_strOutputPath.IsEmpty())
            m_strLastError.Format("unable to write '%s'", m_strOutputPath.GetString());
        return FALSE;
    }
    return TRUE;
}

BOOL CPrinterDevice::StartPage()
{
    if (!m_nFilePrinter)
        return m_dc.StartPage() >= 0;
    // The bitmap stays selected until EndPage, EndDoc, AbortDoc or Clear puts the displaced one
    // back; a non-null m_pDisplacedBitmap marks a page in progress.
    m_pDisplacedBitmap = m_dc.SelectObject(&m_pageBitmap);
    if (!m_pDisplacedBitmap)
        return FALSE;
    const int f = m_nFrameWidth, R = m_rectPaper.right, B = m_rectPaper.bottom;
    // Draws a black outline just outside the paper and a grey shadow one step to the right and
    // below. The two corners that neither covers are painted white, since the one bitmap serves
    // every page and its first contents are undefined.
    if (f > 0) {
        const COLORREF black = RGB(0, 0, 0), grey = RGB(127, 127, 127), white = RGB(255, 255, 255);
        const CRect blacks[] = {{0, 0, f, B + f}, {R, 0, R + f, B + f}, {0, 0, R + f, f}, {0, B, R + f, B + f}};
        for (const CRect& r : blacks)
            m_dc.FillSolidRect(&r, black);
        const CRect greys[] = {{R + f, f, R + 2 * f, B + 2 * f}, {f, B + f, R + 2 * f, B + 2 * f}};
        for (const CRect& r : greys)
            m_dc.FillSolidRect(&r, grey);
        const CRect whites[] = {{R + f, 0, R + 2 * f, f}, {0, B + f, f, B + 2 * f}};
        for (const CRect& r : whites)
            m_dc.FillSolidRect(&r, white);
    }
    // Two values stand for no paper colour, and both give white.
    const bool none = m_paperColour == COLORREF(-1) || m_paperColour == 0xFF000000;
    m_dc.FillSolidRect(&m_rectPaper, none ? RGB(255, 255, 255) : m_paperColour);
    // From the second page on the first page's file gets its number too.
    if (!m_strLastPageFile.IsEmpty() && m_nPageCounter == 2) {
        // A document of one page keeps the plain name. When the second page of "report.png"
        // starts, the first file becomes "report_1.png" and the new page will be "report_2.png".
        // If that path is not writable, the first file keeps its name.
        const CString first = MakePageFileName(1);
        if (VlIsWritableFilePath(first))
            MoveFile(m_strLastPageFile, first);
    }
    return TRUE;
}

BOOL CPrinterDevice::EndPage()
{
    if (!m_nFilePrinter)
        return m_dc.EndPage() >= 0;
    const CString name = MakePageFileName(m_nPageCounter == 1 ? 0 : m_nPageCounter);
    m_strLastPageFile = name;
    // The counter moves on before the page is saved, so a failed write does not shift the numbers
    // of later pages.
    ++m_nPageCounter;
    // The bitmap must be out of the DC before its pixels are read, because GDI does not reliably
    // read a bitmap that is still selected.
    if (m_pDisplacedBitmap) {
        m_dc.SelectObject(m_pDisplacedBitmap);
        m_pDisplacedBitmap = nullptr;
    }
    // Indexed by the distance from kFileTypeJpeg, so the table depends on the order of the file
    // type constants. An entry of -1 has no image format, and the page then counts as not written.
    static const int kFormats[] = {CImageFile::JPEG, CImageFile::PNG, -1, CImageFile::BMP};
    const int format =
        m_nFileType >= kFileTypeJpeg && m_nFileType <= kFileTypeBitmap ? kFormats[m_nFileType - kFileTypeJpeg] : -1;
    CImageFile image;
    image.CreateFromBitmap(static_cast<HBITMAP>(m_pageBitmap.GetSafeHandle()));
    image.SetResolution(m_nResolutionX, m_nResolutionY);
    bool written = false;
    // An unsupported format, a bitmap that could not be read, a path that is not writable and a
    // failed save all leave written FALSE and are reported in the same way below.
    if (format >= 0 && !image.IsEmpty() && VlIsWritableFilePath(name))
        written = image.Save(name, format);
    if (!written) {
        m_strLastError.Format("unable to write the page file '%s'", name.GetString());
        if (image.GetLastError()[0]) {
            m_strLastError += ": ";
            m_strLastError += image.GetLastError();
        }
        return FALSE;
    }
    return TRUE;
}

void CPrinterDevice::EndDoc()
{
    if (!m_nFilePrinter) {
        // A document the printer could not finish is never taken for printed.
        if (m_dc.EndDoc() < 0 && m_strLastError.IsEmpty())
            m_strLastError = "unable to finish printing";
    } else if (m_pDisplacedBitmap) {
        // Reached when a page was started but not ended: the bitmap is released and no file is
        // written for that page.
        m_dc.SelectObject(m_pDisplacedBitmap);
        m_pDisplacedBitmap = nullptr;
    }
}

// For a file printer this only drops the page in progress; the files of pages already ended stay
// on disk.
void CPrinterDevice::AbortDoc()
{
    if (!m_nFilePrinter) {
        m_dc.AbortDoc();
    } else if (m_pDisplacedBitmap) {
        m_dc.SelectObject(m_pDisplacedBitmap);
        m_pDisplacedBitmap = nullptr;
    }
}

void CPrinterDevice::SetFileNameSuffix(const char* suffix)
{
    if (!m_nFilePrinter)
        return;
    m_strFileNameSuffix = suffix ? suffix : "";
    // Pages count from 1 again for the new suffix. The rename in StartPage waits for the counter
    // to reach 2, so it applies to this suffix's first page and not to the last file of the
    // previous one.
    m_nPageCounter = 1;
}

// With the path "C:\out\report.png", the suffix "_a" and n = 3 the result is
// "C:\out\report_a_3.png"; n = 0 leaves the number out.
CString CPrinterDevice::MakePageFileName(int n) const
{
    CString folder, file, base, extension;
    // Either kind of slash may separate folders. ReverseFind gives -1 when there is none, so the
    // larger value is the last separator, or -1 for a bare file name.
    const int slash = std::max(m_strOutputPath.ReverseFind('/'), m_strOutputPath.ReverseFind('\\'));
    folder = slash >= 0 ? m_strOutputPath.Left(slash) : CString();
    file = slash >= 0 ? m_strOutputPath.Mid(slash + 1) : m_strOutputPath;
    // Looked for only after the folder is cut off, so a dot in a folder name is not taken for the
    // start of the extension.
    const int dot = file.ReverseFind('.');
    base = dot >= 0 ? file.Left(dot) : file;
    extension = dot >= 0 ? file.Mid(dot + 1) : CString();
    base += m_strFileNameSuffix;
    if (n > 0) {
        CString number;
        number.Format("_%d", n);
        base += number;
    }
    CString name = base + "." + extension;
    if (slash >= 0)
        name = folder + m_strOutputPath.Mid(slash, 1) + name;
    return name;
}

// ---- the cache ------------------------------------------------------------------------

CPrinterDevice* AcquirePrinterDevice(CDatabaseDoc* doc, const CPrinterPaperConfig& config, UINT marginMode,
                                     CString& error)
{
    error.Empty();
    std::vector<CacheEntry>& cache = Cache();
    // Made afresh on each call, so once a sheet's stored settings are edited, devices laid out for
    // the old ones no longer match.
    const CString labelSheet = LabelSheetKey(doc, config);
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (cache[i].marginMode != marginMode || cache[i].labelSheet != labelSheet ||
            !cache[i].config->IsEqual(&config))
            continue;
        // The entry found changes places with the first one, so positions in the cache are not
        // stable, but the device pointers are.
        if (i > 0)
            std::swap(cache[i], cache[0]);
        ++cache[0].uses;
        return cache[0].device.get();
    }
    auto device = std::make_unique<CPrinterDevice>();
    // A failed setup is not cached: the caller gets null with the reason in error, and the next
    // request tries the printer again.
    if (!device->SetUpPrinter(error, doc, config, marginMode).IsEmpty())
        return nullptr;
    CacheEntry entry;
    entry.config = std::make_unique<CPrinterPaperConfig>(config);
    entry.device = std::move(device);
    entry.uses = 1;
    entry.marginMode = marginMode;
    entry.labelSheet = labelSheet;
    cache.insert(cache.begin(), std::move(entry));
    return cache.front().device.get();
}

void ReleasePrinterDevice(CPrinterDevice* device)
{
    if (!device)
        return;
    // Only the count changes here. A device at 0 stays set up, so the next request for the same
    // configuration is served without asking the driver. A device that is not in the cache is
    // ignored.
    for (CacheEntry& entry : Cache())
        if (entry.device.get() == device) {
            // A release with no use left changes nothing: the count never goes below 0.
            if (entry.uses > 0)
                --entry.uses;
            return;
        }
}

void PurgePrinterDeviceCache()
{
    std::vector<CacheEntry>& cache = Cache();
    // Entries in use must stay, as their callers hold plain pointers to the devices. For the same
    // reason a released pointer may not be used after a purge.
    cache.erase(std::remove_if(cache.begin(), cache.end(), [](const CacheEntry& e) { return e.uses == 0; }),
                cache.end());
    PaperSourceNames().RemoveAll();
    PaperSizeNames().RemoveAll();
}

int GetPrinterDeviceCacheCount()
{
    return static_cast<int>(Cache().size());
}

CPrinterDevice* GetCachedPrinterDevice(int index)
{
    // Counts no use, so the pointer returned is good only until the next purge unless someone else
    // holds the device. An index out of range gives null.
    const std::vector<CacheEntry>& cache = Cache();
    return index >= 0 && index < int(cache.size()) ? cache[index].device.get() : nullptr;
}

int GetPrinterDeviceUseCount(const CPrinterDevice* device)
{
    for (const CacheEntry& entry : Cache())
        if (entry.device.get() == device)
            return entry.uses;
    // Tells a device that is not cached (-1) from one that is cached but idle (0).
    return -1;
}

void InstallPrinterDeviceCachePurge()
{
    // The handler ignores its argument, so whichever setting changed, idle devices and paper names
    // are dropped and the next request asks the driver again.
    SetSystemSettingsChangedHandler([](const char*) { PurgePrinterDeviceCache(); });
}
