#include "platform/drawing/printing.h"

#include "platform/windows/app.h"
#include "platform/drawing/dc_qt.h"
#include "platform/windows/messages.h"
#include "platform/base/heap_release.h"
#include "platform/base/path_escape.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QTimer>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace vl::gdi;

namespace {

struct PaperEntry {
    short code;
    short width, length; // tenths of a millimetre
    QPageSize::PageSizeId id;
};

const PaperEntry kPapers[] = {
    {DMPAPER_LETTER, 2159, 2794, QPageSize::Letter}, {DMPAPER_LEGAL, 2159, 3556, QPageSize::Legal},
    {DMPAPER_EXECUTIVE, 1842, 2667, QPageSize::Executive}, {DMPAPER_A3, 2970, 4200, QPageSize::A3},
    {DMPAPER_A4, 2100, 2970, QPageSize::A4}, {DMPAPER_A5, 1480, 2100, QPageSize::A5},
    {DMPAPER_B5, 1820, 2570, QPageSize::B5}, {DMPAPER_ENV_10, 1048, 2413, QPageSize::Comm10E},
    {DMPAPER_ENV_DL, 1100, 2200, QPageSize::DLE}, {DMPAPER_ENV_C5, 1620, 2290, QPageSize::C5E},
};

const PaperEntry* FindPaper(short code)
{
    for (const auto& p : kPapers)
        if (p.code == code)
            return &p;
    return nullptr;
}

QString FromCp(const char* text) { return text ? ToQString(text, static_cast<int>(std::strlen(text))) : QString(); }

// Printer names and places come back the way the screen gives them back, so a name the
// code page lacks still finds its printer when handed over again.
CString ToCString(const QString& s) { return CString(vl::TextFromScreenUtf8(s.toStdString()).c_str()); }

void Put16(std::vector<BYTE>& out, unsigned v)
{
    out.push_back(static_cast<BYTE>(v & 0xFF));
    out.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}

void Put32(std::vector<BYTE>& out, DWORD v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, (v >> 16) & 0xFFFF);
}

unsigned Get16(const BYTE* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); }

bool InRange(short v, int lo, int hi) { return v >= lo && v <= hi; }

// Applies the settings to the print engine.
void ApplySettings(QPrinter& printer, const DEVMODE& dm)
{
    QPageSize size;
    if (const PaperEntry* paper = FindPaper(dm.dmPaperSize))
        size = QPageSize(paper->id);
    if ((dm.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH)) && dm.dmPaperWidth > 0 && dm.dmPaperLength > 0)
        size = QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0), QPageSize::Millimeter);
    if (!size.isValid())
        size = QPageSize(QPageSize::A4);
    QPageLayout layout(size, dm.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    printer.setPageLayout(layout);
    int dpi = dm.dmPrintQuality > 0 ? dm.dmPrintQuality : 600;
    printer.setResolution(dpi);
    printer.setCopyCount(dm.dmCopies > 0 ? dm.dmCopies : 1);
    printer.setCollateCopies(dm.dmCollate != 0);
    if (dm.dmColor == DMCOLOR_MONOCHROME)
        printer.setColorMode(QPrinter::GrayScale);
    else
        printer.setColorMode(QPrinter::Color);
    switch (dm.dmDuplex) {
    case DMDUP_VERTICAL: printer.setDuplex(QPrinter::DuplexLongSide); break;
    case DMDUP_HORIZONTAL: printer.setDuplex(QPrinter::DuplexShortSide); break;
    default: printer.setDuplex(QPrinter::DuplexNone); break;
    }
    if (dm.dmFields & DM_DEFAULTSOURCE) {
        switch (dm.dmDefaultSource) {
        case DMBIN_UPPER: printer.setPaperSource(QPrinter::Upper); break;
        case DMBIN_LOWER: printer.setPaperSource(QPrinter::Lower); break;
        case DMBIN_MIDDLE: printer.setPaperSource(QPrinter::Middle); break;
        case DMBIN_MANUAL: printer.setPaperSource(QPrinter::Manual); break;
        case DMBIN_ENVELOPE: printer.setPaperSource(QPrinter::Envelope); break;
        case DMBIN_ENVMANUAL: printer.setPaperSource(QPrinter::EnvelopeManual); break;
        case DMBIN_TRACTOR: printer.setPaperSource(QPrinter::Tractor); break;
        case DMBIN_LARGECAPACITY: printer.setPaperSource(QPrinter::LargeCapacity); break;
        default: printer.setPaperSource(QPrinter::Auto); break;
        }
    }
}

// Inches in one unit of a page layout.
double InchesPerUnit(QPageLayout::Unit unit)
{
    switch (unit) {
    case QPageLayout::Millimeter: return 1 / 25.4;
    case QPageLayout::Inch: return 1;
    case QPageLayout::Pica: return 1 / 6.0;
    case QPageLayout::Didot: return 0.375 / 25.4;
    case QPageLayout::Cicero: return 4.5 / 25.4;
    default: return 1 / 72.0; // points
    }
}

// The sheet in device pixels and the part of it the printer can mark: the driver's minimum
// margins (none for the PDF printer). Drawing coordinates start at the printable corner.
void TakeGeometry(VlDcImpl& d)
{
    QPrinter& printer = *d.printer;
    d.dpiX = d.dpiY = printer.resolution();
    QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    d.physicalWidth = paper.width();
    d.physicalHeight = paper.height();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!d.pdf) {
        const QPageLayout layout = printer.pageLayout();
        const QMarginsF m = layout.minimumMargins();
        const double k = InchesPerUnit(layout.units());
        left = static_cast<int>(std::lround(m.left() * k * d.dpiX));
        top = static_cast<int>(std::lround(m.top() * k * d.dpiY));
        right = static_cast<int>(std::lround(m.right() * k * d.dpiX));
        bottom = static_cast<int>(std::lround(m.bottom() * k * d.dpiY));
        if (left + right >= paper.width() || top + bottom >= paper.height())
            left = top = right = bottom = 0;
    }
    d.offsetX = left;
    d.offsetY = top;
    d.printableWidth = paper.width() - left - right;
    d.printableHeight = paper.height() - top - bottom;
}

// Asks the print's abort procedure whether the print goes on.
bool GoesOn(VlDcImpl& d, HDC dc)
{
    return !d.abortProc || d.abortProc(dc, 0);
}

struct Offer {
    WORD code;
    std::string name;
};

constexpr const char* kAutomaticBinName = "Automatically Select";

// The papers and bins a printer offers; false for a printer the system does not know.
bool CollectOffers(const char* device, std::vector<Offer>& papers, std::vector<Offer>& bins)
{
    VlEnsureGuiEngine();
    CString name = device && *device ? CString(device) : VlGetDefaultPrinterName();
    if (name == VL_PDF_PRINTER_NAME) {
        for (const PaperEntry& p : kPapers)
            papers.push_back({static_cast<WORD>(p.code), QPageSize(p.id).name().toStdString()});
        bins.push_back({static_cast<WORD>(DMBIN_AUTO), kAutomaticBinName});
        return true;
    }
    QPrinterInfo info = QPrinterInfo::printerInfo(FromCp(name));
    if (info.isNull())
        return false;
    WORD user = DMPAPER_USER;
    for (const QPageSize& size : info.supportedPageSizes()) {
        WORD code = 0;
        for (const PaperEntry& p : kPapers)
            if (p.id == size.id() && size.id() != QPageSize::Custom)
                code = static_cast<WORD>(p.code);
        papers.push_back({code ? code : user++, ToCString(size.name()).GetString()});
    }
    // The print system's trays are not told through the toolkit: the printer picks the
    // tray itself, which the settings block calls the automatic bin.
    bins.push_back({static_cast<WORD>(DMBIN_AUTO), kAutomaticBinName});
    return true;
}

int g_nextJob = 1;

} // namespace

namespace {

// What the printer watch saw last: the printers' names and, last, the default printer's.
std::vector<std::string> PrinterSettingsNow()
{
    std::vector<std::string> seen;
    CString def;
    for (const VlPrinterInfo& p : VlEnumPrinters()) {
        seen.emplace_back(p.name.GetString());
        if (p.isDefault)
            def = p.name;
    }
    seen.emplace_back(def.GetString());
    return seen;
}

struct PrinterWatch {
    HWND target = nullptr;
    std::vector<std::string> seen;
    QFileSystemWatcher* watcher = nullptr;
    QTimer* settle = nullptr;
};

PrinterWatch& Watch()
{
    static PrinterWatch watch;
    return watch;
}

} // namespace

// ---- Settings block ----

std::vector<BYTE> VlSaveDevMode(const DEVMODE& dm)
{
    std::vector<BYTE> out{'V', 'L', 'D', 'M'};
    std::size_t nameLen = strnlen(dm.dmDeviceName, VL_DEVNAME_SIZE - 1);
    Put16(out, VL_DEVMODE_VERSION);
    Put16(out, static_cast<unsigned>(4 + 2 + 2 + 4 + 11 * 2 + 2 + nameLen));
    Put32(out, dm.dmFields);
    for (short v : {dm.dmOrientation, dm.dmPaperSize, dm.dmPaperLength, dm.dmPaperWidth, dm.dmCopies,
                    dm.dmDefaultSource, dm.dmPrintQuality, dm.dmYResolution, dm.dmColor, dm.dmDuplex, dm.dmCollate})
        Put16(out, static_cast<unsigned short>(v));
    Put16(out, static_cast<unsigned>(nameLen));
    out.insert(out.end(), dm.dmDeviceName, dm.dmDeviceName + nameLen);
    return out;
}

BOOL VlLoadDevMode(const BYTE* data, std::size_t size, DEVMODE& dm)
{
    const std::size_t fixed = 4 + 2 + 2 + 4 + 11 * 2 + 2;
    if (!data || size < fixed || std::memcmp(data, "VLDM", 4) != 0)
        return FALSE;
    if (Get16(data + 4) != VL_DEVMODE_VERSION || Get16(data + 6) != size)
        return FALSE;
    std::size_t nameLen = Get16(data + fixed - 2);
    if (nameLen >= VL_DEVNAME_SIZE || fixed + nameLen != size)
        return FALSE;
    if (std::memchr(data + fixed, 0, nameLen))
        return FALSE;
    DEVMODE out{};
    out.dmSpecVersion = VL_DEVMODE_VERSION;
    out.dmSize = static_cast<WORD>(size);
    out.dmFields = static_cast<DWORD>(Get16(data + 8)) | (static_cast<DWORD>(Get16(data + 10)) << 16);
    short v[11];
    for (int i = 0; i < 11; ++i)
        v[i] = static_cast<short>(Get16(data + 12 + 2 * i));
    out.dmOrientation = v[0];
    out.dmPaperSize = v[1];
    out.dmPaperLength = v[2];
    out.dmPaperWidth = v[3];
    out.dmCopies = v[4];
    out.dmDefaultSource = v[5];
    out.dmPrintQuality = v[6];
    out.dmYResolution = v[7];
    out.dmColor = v[8];
    out.dmDuplex = v[9];
    out.dmCollate = v[10];
    if (!InRange(out.dmOrientation, 0, 2) || !InRange(out.dmPaperSize, 0, 32767) || out.dmPaperLength < 0 ||
        out.dmPaperWidth < 0 || !InRange(out.dmCopies, 0, 9999) || out.dmDefaultSource < 0 ||
        !InRange(out.dmPrintQuality, DMRES_HIGH, 9600) || !InRange(out.dmYResolution, 0, 9600) ||
        !InRange(out.dmColor, 0, 2) || !InRange(out.dmDuplex, 0, 3) || !InRange(out.dmCollate, 0, 1))
        return FALSE;
    std::memcpy(out.dmDeviceName, data + fixed, nameLen);
    dm = out;
    return TRUE;
}

BOOL VlPaperSize(short paper, short* width, short* length)
{
    const PaperEntry* p = FindPaper(paper);
    if (!p)
        return FALSE;
    if (width)
        *width = p->width;
    if (length)
        *length = p->length;
    return TRUE;
}

DEVMODE VlDefaultDevMode(LPCSTR printerName)
{
    DEVMODE dm{};
    if (printerName)
        std::strncpy(dm.dmDeviceName, printerName, VL_DEVNAME_SIZE - 1);
    dm.dmSpecVersion = VL_DEVMODE_VERSION;
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_YRESOLUTION |
                  DM_COLOR | DM_DUPLEX | DM_COLLATE;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize =
        QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? DMPAPER_LETTER : DMPAPER_A4;
    VlPaperSize(dm.dmPaperSize, &dm.dmPaperWidth, &dm.dmPaperLength);
    dm.dmCopies = 1;
    dm.dmDefaultSource = DMBIN_AUTO;
    dm.dmPrintQuality = 600;
    dm.dmYResolution = 600;
    dm.dmColor = DMCOLOR_COLOR;
    dm.dmDuplex = DMDUP_SIMPLEX;
    dm.dmCollate = 0;
    dm.dmSize = static_cast<WORD>(VlSaveDevMode(dm).size());
    return dm;
}

// ---- Printers ----

std::vector<VlPrinterInfo> VlEnumPrinters()
{
    VlEnsureGuiEngine();
    std::vector<VlPrinterInfo> list;
    QString def = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        if (info.printerName() == QLatin1String(VL_PDF_PRINTER_NAME))
            continue; // our own PDF printer takes the name
        VlPrinterInfo p;
        p.name = ToCString(info.printerName());
        p.location = ToCString(info.location());
        p.description = ToCString(info.description());
        p.isDefault = info.printerName() == def;
        p.driver = "CUPS";
        p.port = "CUPS";
        list.push_back(p);
    }
    VlPrinterInfo pdf;
    pdf.name = VL_PDF_PRINTER_NAME;
    pdf.description = "PDF file";
    pdf.isPdf = TRUE;
    pdf.driver = "PDF";
    pdf.port = "FILE:";
    pdf.isDefault = list.empty() || def.isEmpty() || def == QLatin1String(VL_PDF_PRINTER_NAME);
    list.push_back(pdf);
    return list;
}

CString VlGetDefaultPrinterName()
{
    for (const VlPrinterInfo& p : VlEnumPrinters())
        if (p.isDefault)
            return p.name;
    return VL_PDF_PRINTER_NAME;
}

BOOL VlPrinterExists(LPCSTR name)
{
    if (!name)
        return FALSE;
    for (const VlPrinterInfo& p : VlEnumPrinters())
        if (p.name == name)
            return TRUE;
    return FALSE;
}

void VlWatchPrinterSettings(HWND target)
{
    VlEnsureGuiEngine();
    PrinterWatch& w = Watch();
    w.target = target;
    w.seen = PrinterSettingsNow();
    if (w.watcher)
        return;
    // The print system rewrites its files in these folders when a printer is added,
    // removed or made the default; the user's own choice of default lives in ~/.cups. A
    // burst of writes is looked at once, after it settles.
    w.watcher = new QFileSystemWatcher(QCoreApplication::instance());
    w.settle = new QTimer(QCoreApplication::instance());
    w.settle->setSingleShot(true);
    w.settle->setInterval(500);
    QObject::connect(w.settle, &QTimer::timeout, [] { VlCheckPrinterSettings(); });
    const auto changed = [] { Watch().settle->start(); };
    QObject::connect(w.watcher, &QFileSystemWatcher::directoryChanged, changed);
    QObject::connect(w.watcher, &QFileSystemWatcher::fileChanged, changed);
    for (const QString& folder : {QStringLiteral("/etc/cups"), QDir::homePath() + QStringLiteral("/.cups")})
        if (QFileInfo(folder).isDir())
            w.watcher->addPath(folder);
    // Printers set up while the program was in the background (in the desktop's settings,
    // or before those folders existed) are seen when the user comes back to it.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Watch().settle->start();
        });
}

BOOL VlCheckPrinterSettings()
{
    PrinterWatch& w = Watch();
    std::vector<std::string> now = PrinterSettingsNow();
    if (now == w.seen)
        return FALSE;
    w.seen = std::move(now);
    if (!w.target || !IsWindow(w.target))
        return FALSE;
    static const char kSection[] = "windows";
    SendMessage(w.target, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(kSection));
    return TRUE;
}

int DeviceCapabilities(LPCSTR device, LPCSTR, WORD capability, LPSTR output, const DEVMODE*)
{
    std::vector<Offer> papers, bins;
    if (!CollectOffers(device, papers, bins))
        return -1;
    const std::vector<Offer>* list = nullptr;
    std::size_t width = 0; // of a name; 0 for the codes
    switch (capability) {
    case DC_PAPERS: list = &papers; break;
    case DC_PAPERNAMES: list = &papers; width = 64; break;
    case DC_BINS: list = &bins; break;
    case DC_BINNAMES: list = &bins; width = 24; break;
    default: return -1;
    }
    if (output) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Offer& offer = (*list)[i];
            if (width) {
                char* slot = output + i * width;
                std::memset(slot, 0, width);
                std::memcpy(slot, offer.name.data(), std::min(offer.name.size(), width));
            } else {
                const WORD code = offer.code;
                std::memcpy(output + i * sizeof(WORD), &code, sizeof(WORD));
            }
        }
    }
    return static_cast<int>(list->size());
}

int SetAbortProc(HDC dc, ABORTPROC proc)
{
    VlDcImpl* d = VlDcFromHandle(dc);
    if (!d || d->target != VlDcImpl::Target::Printer)
        return SP_ERROR;
    d->abortProc = proc;
    return 1;
}

CString VlGetPrintOutputFile(HDC dc)
{
    VlDcImpl* d = VlDcFromHandle(dc);
    if (!d || !d->pdf)
        return CString();
    return ToCString(d->outputFile);
}

// Qt's PDF writer compresses every finished page through two buffers of 16 MB that it
// allocates and frees again for each page. Were those blocks handed back to the system at
// every free, they would be faulted in and zeroed anew for the next page, which cost most
// of the time of printing many one-page forms: while a PDF document is open the heap keeps
// them (see VlHoldLargeHeapBlocks).
void VlHoldPdfPageBuffers(bool hold)
{
    VlHoldLargeHeapBlocks(hold);
}

// ---- Printer contexts ----

namespace {
BOOL MakePrinterDc(CDC& dc, LPCSTR device, LPCSTR output, const void* initData, VlDcImpl::Target target)
{
    VlEnsureGuiEngine();
    CString name = device && *device ? CString(device) : VlGetDefaultPrinterName();
    bool pdf = name == VL_PDF_PRINTER_NAME;
    if (!pdf) {
        QPrinterInfo info = QPrinterInfo::printerInfo(FromCp(name));
        if (info.isNull())
            return FALSE;
    }
    DEVMODE dm = initData ? *static_cast<const DEVMODE*>(initData) : VlDefaultDevMode(name);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (pdf) {
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(FromCp(name));
    }
    ApplySettings(*printer, dm);
    VlDcImpl* d = VlCreateDcImpl(dc, target);
    d->printer = std::move(printer);
    d->pdf = pdf;
    d->printerName = FromCp(name);
    d->namedOutputFile = output ? FromCp(output) : QString();
    d->outputFile.clear();
    TakeGeometry(*d);
    return TRUE;
}
} // namespace

BOOL CDC::CreateDC(LPCSTR, LPCSTR device, LPCSTR output, const void* initData)
{
    BOOL ok = MakePrinterDc(*this, device, output, initData, VlDcImpl::Target::Printer);
    if (ok)
        m_owned = true;
    return ok;
}

BOOL CDC::CreateIC(LPCSTR, LPCSTR device, LPCSTR output, const void* initData)
{
    BOOL ok = MakePrinterDc(*this, device, output, initData, VlDcImpl::Target::Info);
    if (ok)
        m_owned = true;
    return ok;
}

BOOL CDC::IsPrinting() const
{
    VlDcImpl* d = Impl();
    return d && d->target == VlDcImpl::Target::Printer;
}

namespace {

// The longest file name, in bytes, that the file systems take.
constexpr int kMaxFileNameBytes = 255;

// A file of the document's name in the user's documents folder (else the home folder) that
// does not exist yet: a second print of the same name is written beside the first, as
// "name (2).pdf", never over it. Empty when every candidate is taken. A "/" of the name (a
// record's name may hold one) is no folder: it becomes "_"; a name too long for a file name
// is cut, a whole character at a time, so that even "name (9999).pdf" fits.
QString ChooseNewPdfFile(const QString& docName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString base = docName;
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    base.replace(QChar(0), QLatin1Char('_'));
    const int room = kMaxFileNameBytes - int(QStringLiteral(" (9999).pdf").size());
    while (base.toUtf8().size() > room) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    if (base.trimmed().isEmpty())
        base = QStringLiteral("Vellory");
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
        if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink())
            return file;
    }
    return QString();
}

} // namespace

int CDC::StartDoc(LPCSTR docName)
{
    DOCINFO info{};
    info.cbSize = sizeof(DOCINFO);
    info.lpszDocName = docName;
    return StartDoc(&info);
}

int CDC::StartDoc(const DOCINFO* info)
{
    VlDcImpl* d = Impl();
    if (!d || d->target != VlDcImpl::Target::Printer || d->docOpen || !d->printer)
        return SP_ERROR;
    QString docName = info && info->lpszDocName ? FromCp(info->lpszDocName) : QStringLiteral("Vellory");
    d->printer->setDocName(docName);
    if (d->pdf) {
        d->outputFile.clear();
        QString file =
            info && info->lpszOutput && *info->lpszOutput ? FromCp(info->lpszOutput) : d->namedOutputFile;
        if (file.isEmpty()) {
            file = ChooseNewPdfFile(docName);
            if (file.isEmpty())
                return SP_ERROR;
        }
        // The PDF goes to a file: never into a folder, a device or a pipe of that name.
        const QFileInfo target(file);
        if (target.exists() && !target.isFile())
            return SP_ERROR;
        d->outputFile = file;
        d->printer->setOutputFileName(file);
    } else if (info && info->lpszOutput && *info->lpszOutput) {
        d->printer->setOutputFileName(FromCp(info->lpszOutput));
    }
    d->printerPainter = std::make_unique<QPainter>();
    if (!d->printerPainter->begin(d->printer.get())) {
        d->printerPainter.reset();
        return SP_ERROR;
    }
    TakeGeometry(*d);
    d->printerPainter->translate(d->offsetX, d->offsetY);
    if (d->pdf)
        VlHoldPdfPageBuffers(true);
    d->docOpen = true;
    d->pageOpen = false;
    d->pagesStarted = 0;
    return g_nextJob++;
}

int CDC::StartPage()
{
    VlDcImpl* d = Impl();
    if (!d || !d->docOpen || d->pageOpen)
        return SP_ERROR;
    if (!GoesOn(*d, m_hDC))
        return SP_APPABORT;
    if (d->pagesStarted > 0 && !d->printer->newPage())
        return SP_ERROR;
    ++d->pagesStarted;
    d->pageOpen = true;
    return 1;
}

int CDC::EndPage()
{
    VlDcImpl* d = Impl();
    if (!d || !d->docOpen || !d->pageOpen)
        return SP_ERROR;
    d->pageOpen = false;
    if (!GoesOn(*d, m_hDC))
        return SP_APPABORT;
    return 1;
}

int CDC::EndDoc()
{
    VlDcImpl* d = Impl();
    if (!d || !d->docOpen)
        return SP_ERROR;
    d->pageOpen = false;
    d->docOpen = false;
    bool ok = d->printerPainter->end();
    d->printerPainter.reset();
    if (d->pdf)
        VlHoldPdfPageBuffers(false);
    return ok ? 1 : SP_ERROR;
}

int CDC::AbortDoc()
{
    VlDcImpl* d = Impl();
    if (!d || !d->docOpen)
        return SP_ERROR;
    d->pageOpen = false;
    d->docOpen = false;
    if (!d->pdf)
        d->printer->abort();
    d->printerPainter->end();
    d->printerPainter.reset();
    if (d->pdf)
        VlHoldPdfPageBuffers(false);
    // A cancelled PDF job leaves no half-written file behind.
    if (d->pdf && !d->outputFile.isEmpty())
        QFile::remove(d->outputFile);
    return 1;
}
