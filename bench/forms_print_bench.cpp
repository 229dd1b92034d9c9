// Printing a one-page document form for 1,000 records to the PDF printer (bind, lay out,
// draw each record's page), against drawing the same boxes' texts at the same places on a
// memory bitmap, in the same run. The bitmap is the printer's page: the same paper size at
// the same resolution (A4 at 600 dots per inch), the texts in the same font at the same
// size (Arial 10 point, 83 dots high); for each form the boxes' areas are cleared and their
// texts drawn, clipped to the boxes. Reports both times per 1,000 forms and their ratio
// (goal: within 2x), and beside them the first baseline (150 dots per inch, the default
// font, the whole page cleared per form) with its ratio; make bench runs it headless, five
// repetitions, medians. A print that
// fails, prints another number of pages or leaves no PDF fails the run.
#include "core/desktop/printer_helpers.h"
#include "core/text/compact_list.h"
#include "database/database_doc.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_form_dlg.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/logical_resolution_dc.h"
#include "platform/drawing/printing.h"
#include "platform/files/profile.h"
#include "platform/windows/app.h"
#include "store/records/record_number_array.h"
#include "tests/store/support/test_record_type.cpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kForms = 1000;

// The texts' font on both pages: Arial, 10 points at 600 dots per inch.
CFont& TextFont()
{
    static CFont font;
    if (!font.GetSafeHandle()) {
        LOGFONT lf{};
        lf.lfHeight = -(10 * 600 / 72);
        std::strcpy(lf.lfFaceName, "Arial");
        font.CreateFontIndirect(&lf);
    }
    return font;
}

// The bench's box: one text written at the content's top left, clipped to what shows.
class CBenchTextBox : public CFormBox {
public:
    CConfigItemBase* Clone() const override
    {
        auto* copy = new CBenchTextBox;
        copy->CopyLayoutResults(*this);
        copy->m_strText = m_strText;
        return copy;
    }
    BOOL IsEqual(const CConfigItemBase* other) const override
    {
        auto* o = dynamic_cast<const CBenchTextBox*>(other);
        return o && IsEqualBase(*o) && m_strText == o->m_strText;
    }
    CString GetSettingsString() const override
    {
        CStringArray list;
        list.Add("a");
        list.Add(m_props.GetSettingsString());
        list.Add(m_strText);
        return EncodeStringList(list);
    }
    BOOL SetFromSettingsString(const char* text) override
    {
        Reset();
        CStringArray list;
        if (!DecodeStringList(text, list, 4) || list.GetSize() != 3 || list[0] != "a")
            return FALSE;
        m_strText = list[2];
        return m_props.SetFromSettingsString(list[1]);
    }
    char GetTypeLetter() const override { return 's'; }
    void DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int,
                     const BoxDrawExtras&) override
    {
        CRect clip = visible;
        clip.OffsetRect(offsetX, offsetY);
        CFont* old = dc->SelectObject(&TextFont());
        dc->ExtTextOut(content.left + offsetX, content.top + offsetY, ETO_CLIPPED, &clip, m_strText, nullptr);
        dc->SelectObject(old);
    }
    CString m_strText;
};

struct BoxSpec {
    const char* text;
    double left, top, width, height; // inches
};
const BoxSpec kBoxes[] = {
    {"Meadowbank Sorrel", 1.0, 1.0, 4.0, 0.5},     {"Born 12 March 2024", 1.0, 1.75, 3.0, 0.5},
    {"Sire: Longacre Fennel", 1.0, 2.5, 4.0, 0.5}, {"Dam: Brackenhill Tansy", 1.0, 3.25, 4.0, 0.5},
    {"Breeder: A. Hollins", 1.0, 4.0, 4.0, 0.5},   {"Registered 0042-7781", 1.0, 4.75, 4.0, 0.5},
};

CString Inches(double v)
{
    CString text;
    text.Format("aa%g in", v);
    return text;
}

CString BenchForm()
{
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = "PDF A4";
    for (const BoxSpec& spec : kBoxes) {
        auto* box = new CBenchTextBox;
        box->m_props.m_strName = spec.text;
        box->m_props.m_horizontal.SetFromSettingsString("p0:" + Inches(spec.left));
        box->m_props.m_vertical.SetFromSettingsString("p0:" + Inches(spec.top));
        box->m_props.m_width.SetFromSettingsString(Inches(spec.width));
        box->m_props.m_height.SetFromSettingsString(Inches(spec.height));
        box->m_strText = spec.text;
        form.AddBox(box);
    }
    return form.GetSettingsString();
}

CPrinterPaperConfig PdfA4()
{
    CPrinterPaperConfig config;
    config.m_strDriverName = "PDF";
    config.m_strPrinterName = "PDF";
    config.m_strPortName = "FILE:";
    DEVMODE dm = VlDefaultDevMode("PDF");
    dm.dmPaperSize = DMPAPER_A4;
    VlPaperSize(DMPAPER_A4, &dm.dmPaperWidth, &dm.dmPaperLength);
    dm.dmPrintQuality = dm.dmYResolution = 600;
    const std::vector<BYTE> bytes = VlSaveDevMode(dm);
    config.m_hDeviceData = GlobalAllocCopy(bytes.data(), bytes.size());
    return config;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_PrintFormsToPdfAgainstBitmapTexts(benchmark::State& state)
{
    VlEnsureGuiEngine();
    WriteProfileString("windows", "device", "PDF,PDF,FILE:");
    RegisterFormBoxKind('s', []() -> CFormBox* { return new CBenchTextBox; });
    testtype::ScopedTestServices services;
    CDatabaseDoc doc;
    CRecordRegister reg;
    reg.Attach(&doc, &testtype::Table(), doc.AddRegister(&reg));
    reg.m_nHighWater = 200000;
    doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
    CRecordNumberArray records;
    for (int i = 0; i < kForms; ++i) {
        CRecord* r = reg.AddNewRecord();
        CString name;
        name.Format("Meadowbank Sorrel %d", i + 1);
        r->SetTextField(testtype::kTextName, name);
        records.Add(DWORD(r->m_nRecordNumber));
    }
    const CString form = BenchForm();
    const std::string pdf = (std::filesystem::temp_directory_path() / "vellory-forms-print-bench.pdf").string();

    // The memory page: the printer's paper at the printer's resolution, made at the first
    // print, when the printer is known.
    CLogicalResolutionDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap page;
    CBitmap* old = nullptr;
    int dpi = 0;
    CRect whole;

    // For comparison with earlier runs, also the first baseline: a quarter of the
    // resolution (150 dots per inch), the default font, the whole page cleared per form.
    constexpr int kLowDpi = 150;
    CDC low;
    low.CreateCompatibleDC(nullptr);
    CBitmap lowPage;
    lowPage.CreateBitmap(kLowDpi * 827 / 100, kLowDpi * 1169 / 100, 1, 32, nullptr);
    CBitmap* lowOld = low.SelectObject(&lowPage);

    std::vector<double> pdfTimes, bitmapTimes, lowTimes;
    for (auto _ : state) {
        std::filesystem::remove(pdf);
        auto start = std::chrono::steady_clock::now();
        CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &reg, nullptr, "Bench Card", form, nullptr, 0, CRecordScope::kCurrent);
        dlg.m_scope = CRecordScope(&reg, &records);
        if (!dlg.CheckPrinter() || !dlg.m_pPrinter) {
            state.SkipWithError("the PDF printer did not open");
            break;
        }
        dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
        if (!dlg.PrintForm() || dlg.m_nPagesOutput != kForms || !std::filesystem::exists(pdf)) {
            state.SkipWithError("the print did not give one page per form");
            break;
        }
        const double pdfMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

        if (!page.GetSafeHandle()) {
            dpi = dlg.m_pPrinter->m_nResolutionX;
            const CRect& paper = dlg.m_pPrinter->m_rectPaper;
            whole = CRect(0, 0, paper.Width(), paper.Height());
            if (dpi <= 0 || !page.CreateBitmap(whole.Width(), whole.Height(), 1, 32, nullptr)) {
                state.SkipWithError("the memory page could not be made");
                break;
            }
            old = memory.SelectObject(&page);
            memory.SetLogicalResolution(dpi, dpi);
            memory.SelectObject(&TextFont());
            memory.FillSolidRect(&whole, RGB(255, 255, 255));
        }
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kForms; ++i) {
            for (const BoxSpec& spec : kBoxes) {
                const CRect box(int(spec.left * dpi), int(spec.top * dpi), int((spec.left + spec.width) * dpi),
                                int((spec.top + spec.height) * dpi));
                memory.FillSolidRect(&box, RGB(255, 255, 255));
                memory.ExtTextOut(box.left, box.top, ETO_CLIPPED, &box, spec.text, UINT(std::strlen(spec.text)),
                                  nullptr);
            }
        }
        const double bitmapMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

        start = std::chrono::steady_clock::now();
        const CRect lowWhole(0, 0, kLowDpi * 827 / 100, kLowDpi * 1169 / 100);
        for (int i = 0; i < kForms; ++i) {
            low.FillSolidRect(&lowWhole, RGB(255, 255, 255));
            for (const BoxSpec& spec : kBoxes) {
                const CRect box(int(spec.left * kLowDpi), int(spec.top * kLowDpi),
                                int((spec.left + spec.width) * kLowDpi), int((spec.top + spec.height) * kLowDpi));
                low.ExtTextOut(box.left, box.top, ETO_CLIPPED, &box, spec.text, UINT(std::strlen(spec.text)), nullptr);
            }
        }
        lowTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        pdfTimes.push_back(pdfMs);
        bitmapTimes.push_back(bitmapMs);
        state.SetIterationTime((pdfMs + bitmapMs) / 1000.0);
    }
    if (old)
        memory.SelectObject(old);
    low.SelectObject(lowOld);
    std::filesystem::remove(pdf);
    reg.Reset();
    WriteProfileString("windows", "device", nullptr);
    if (pdfTimes.empty())
        return;
    const double pdfMs = Median(pdfTimes), bitmapMs = Median(bitmapTimes);
    state.counters["pdf_ms_per_1000"] = pdfMs;
    state.counters["bitmap_ms_per_1000"] = bitmapMs;
    state.counters["ratio"] = bitmapMs > 0 ? pdfMs / bitmapMs : 0;
    state.counters["page_dpi"] = dpi;
    const double lowMs = Median(lowTimes);
    state.counters["bitmap150_ms_per_1000"] = lowMs;
    state.counters["ratio150"] = lowMs > 0 ? pdfMs / lowMs : 0;
}

} // namespace

BENCHMARK(BM_PrintFormsToPdfAgainstBitmapTexts)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
