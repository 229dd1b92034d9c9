// Repainting a small part of the form canvas against repainting every page it shows, in
// the same run.
//
// The form has 200 text boxes on 20 pages of A4 on the PDF printer at 600 dpi, ten boxes a
// page; the canvas is 1200 x 1600 pixels at "All Pages", so every page is on screen. The
// baseline is a paint of the whole client area, the case measured a paint of a 40 x 40
// pixel area (what a tracker, a caret or a selection change asks for) over one box. Both
// draw through the canvas's own painting into the same memory bitmap, the layout made
// before either clock starts. Reports both processor times per paint and their ratio
// (goal: the small area under a tenth of the whole).
#include "bench/bench_support.h"
#include "core/desktop/printer_helpers.h"
#include "database/document/database_doc.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/printing/printer_paper_config.h"
#include "forms/ui/form_canvas.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/drawing/printing.h"
#include "platform/files/profile.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using benchsupport::ThreadSeconds;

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

// Ten boxes a page for 20 pages: each 3 in wide, 0.9 in high, a page's boxes below each
// other, the next page's starting 10.69 in further down (A4's printable height).
CString TwentyPageForm()
{
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = "PDF A4";
    for (int page = 0; page < 20; ++page)
        for (int i = 0; i < 10; ++i) {
            auto* box = new CTextBox;
            box->m_props.m_strName.Format("Box %d", page * 10 + i + 1);
            box->m_props.m_nAllowPageSpanning = 1;
            CString top;
            top.Format("p0:aa%d.%02d in", (page * 1069 + i * 100 + 10) / 100, (page * 1069 + i * 100 + 10) % 100);
            box->m_props.m_horizontal.SetFromSettingsString(i % 2 ? "p0:aa3.5 in" : "p0:aa0.2 in");
            box->m_props.m_vertical.SetFromSettingsString(top);
            box->m_props.m_width.SetFromSettingsString("aa3 in");
            box->m_props.m_height.SetFromSettingsString("aa0.9 in");
            form.AddBox(box);
        }
    return form.GetSettingsString();
}

class CBenchParent : public CWnd {};

void BM_FormCanvasRepaint(benchmark::State& state)
{
    VlEnsureGuiEngine();
    InstallDefaultVocabulary();
    RegisterTextBoxKind();
    WriteProfileString("windows", "device", "PDF,PDF,FILE:");
    CDatabaseDoc doc;
    doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
    doc.GetTextStyles().SetAt("Default", "Arial,10", -1);

    CBenchParent parent;
    if (!parent.CreateEx(0, nullptr, "Canvas", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 1600, nullptr, nullptr)) {
        state.SkipWithError("no window");
        return;
    }
    CFormCanvas canvas(TRUE);
    canvas.SetZoomIndex(kZoomAllPages);
    canvas.SetMode(kFormCanvasSample, FALSE);
    canvas.Bind(&doc, kFormCanvasNoRecord);
    canvas.ShowDefinitionText(TwentyPageForm(), FALSE);
    if (!canvas.Create("docform", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 1600), &parent, 39248) ||
        !canvas.LayOutForDisplay()) {
        state.SkipWithError("the form did not lay out");
        return;
    }
    canvas.ComputeZoom();
    if (!canvas.IsViewValid() || canvas.GetPageCount() != 20) {
        state.SkipWithError("the form is not 20 pages on screen");
        return;
    }
    CRect client;
    canvas.GetClientRect(&client);
    // The small area: 40 x 40 pixels at the middle of a box on the eleventh page.
    const CRect box = canvas.GetBoxScreenRect(105);
    const CRect small(box.CenterPoint().x - 20, box.CenterPoint().y - 20, box.CenterPoint().x + 20,
                      box.CenterPoint().y + 20);

    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);

    const int rounds = 20;
    std::vector<double> whole, part;
    for (auto _ : state) {
        double t0 = ThreadSeconds();
        for (int i = 0; i < rounds; ++i)
            canvas.PaintPages(&memory, client);
        whole.push_back((ThreadSeconds() - t0) / rounds);
        t0 = ThreadSeconds();
        for (int i = 0; i < rounds; ++i)
            canvas.PaintPages(&memory, small);
        part.push_back((ThreadSeconds() - t0) / rounds);
    }
    memory.SelectObject(old);
    std::sort(whole.begin(), whole.end());
    std::sort(part.begin(), part.end());
    const double w = whole[whole.size() / 2], p = part[part.size() / 2];
    state.counters["whole_ms"] = w * 1000;
    state.counters["small_ms"] = p * 1000;
    state.counters["ratio"] = w > 0 ? p / w : 0;
    std::printf("repaint of every page: %.3f ms, of a 40 x 40 area: %.3f ms, ratio %.4f (goal < 0.1)\n", w * 1000,
                p * 1000, w > 0 ? p / w : 0);
    canvas.DestroyWindow();
    parent.DestroyWindow();
    WriteProfileString("windows", "device", nullptr);
}

} // namespace

BENCHMARK(BM_FormCanvasRepaint)->Iterations(5)->Unit(benchmark::kMillisecond);
