// Printing a one-page document form for 1,000 records to the PDF printer (bind, lay out,
// draw each record's page), against drawing the same boxes' texts at the same places on a
// memory bitmap, in the same run. Reports both times per 1,000 forms and their ratio (goal:
// within 2x); make bench runs it headless, five repetitions, medians. A print that fails,
// prints another number of pages or leaves no PDF fails the run.
#include "core/desktop/printer_helpers.h"
#include "core/text/compact_list.h"
#include "database/database_doc.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_form_dlg.h"
#include "platform/drawing/dc.h"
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
        dc->ExtTextOut(content.left + offsetX, content.top + offsetY, ETO_CLIPPED, &clip, m_strText, nullptr);
    }
    CString m_strText;
};

struct BoxSpec {
    const char* text;
    double left, top, width, height; // inches
};
const BoxSpec kBoxes[] = {
    {"Meadowbank Sorrel", 1.0, 1.0, 4.0, 0.5},    {"Born 12 March 2024", 1.0, 1.75, 3.0, 0.5},
    {"Sire: Longacre Fennel", 1.0, 2.5, 4.0, 0.5}, {"Dam: Brackenhill Tansy", 1.0, 3.25, 4.0, 0.5},
    {"Breeder: A. Hollins", 1.0, 4.0, 4.0, 0.5},  {"Registered 0042-7781", 1.0, 4.75, 4.0, 0.5},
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

    // The memory page: A4 at 150 dots per inch, the texts at the same inches.
    constexpr int kDpi = 150;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap page;
    page.CreateBitmap(kDpi * 827 / 100, kDpi * 1169 / 100, 1, 32, nullptr);
    CBitmap* old = memory.SelectObject(&page);

    std::vector<double> pdfTimes, bitmapTimes;
    for (auto _ : state) {
        std::filesystem::remove(pdf);
        auto start = std::chrono::steady_clock::now();
        CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &reg, nullptr, "Bench Card", form, nullptr, 0,
                          CRecordScope::kCurrent);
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
        const double pdfMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

        start = std::chrono::steady_clock::now();
        const CRect whole(0, 0, kDpi * 827 / 100, kDpi * 1169 / 100);
        for (int i = 0; i < kForms; ++i) {
            memory.FillSolidRect(&whole, RGB(255, 255, 255));
            for (const BoxSpec& spec : kBoxes) {
                const CRect box(int(spec.left * kDpi), int(spec.top * kDpi), int((spec.left + spec.width) * kDpi),
                                int((spec.top + spec.height) * kDpi));
                memory.ExtTextOut(box.left, box.top, ETO_CLIPPED, &box, spec.text, UINT(std::strlen(spec.text)), nullptr);
            }
        }
        const double bitmapMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        pdfTimes.push_back(pdfMs);
        bitmapTimes.push_back(bitmapMs);
        state.SetIterationTime((pdfMs + bitmapMs) / 1000.0);
    }
    memory.SelectObject(old);
    std::filesystem::remove(pdf);
    reg.Reset();
    WriteProfileString("windows", "device", nullptr);
    if (pdfTimes.empty())
        return;
    const double pdfMs = Median(pdfTimes), bitmapMs = Median(bitmapTimes);
    state.counters["pdf_ms_per_1000"] = pdfMs;
    state.counters["bitmap_ms_per_1000"] = bitmapMs;
    state.counters["ratio"] = bitmapMs > 0 ? pdfMs / bitmapMs : 0;
}

} // namespace

BENCHMARK(BM_PrintFormsToPdfAgainstBitmapTexts)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
