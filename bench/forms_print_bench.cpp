// Printing a real built-in form for 1,000 animals to the PDF printer, against drawing the
// same texts on a memory bitmap at the printer's resolution, in the same run.
//
// The form is the animal's "Agreement" in its starting layout "Logo & Address boxes", loaded
// as the program loads it: the logo box (a text-area box) with the breeder's logo text, the
// breeder's name and address in a text box, and the sale contract in the stretching body
// text box, all of it the program's own boxes, field references and markup. The print is
// the program's whole print of a document form: for each animal bind, expand, lay out and
// draw every page into the PDF.
//
// The baseline is the least any print of those pages costs: for each animal the same texts
// (each box's text expanded for the animal, as plain text) drawn word-wrapped into the
// boxes' places on a page bitmap of the printer's paper at the printer's resolution, in the
// fonts of the boxes' text styles, page by page as the print has them, each page cleared
// first. Reports both times per 1,000 forms and their ratio (goal: within 2x); make bench
// runs it headless, five repetitions, medians. A print that fails, prints another number of
// pages or leaves no PDF fails the run.
#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "core/desktop/printer_helpers.h"
#include "database/database_doc.h"
#include "database/global_fields.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/text_area_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/model/global_merge_fields.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/types/form_lists.h"
#include "forms/types/letter_form_types.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/logical_resolution_dc.h"
#include "platform/drawing/printing.h"
#include "platform/files/profile.h"
#include "platform/windows/app.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"
#include "values/markup/markup.h"
#include "values/markup/text_style.h"
#include "values/text/text_functions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kForms = 1000;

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

// A folder of the run's own, removed when the run ends.
struct PrivateFolder {
    std::filesystem::path path;
    PrivateFolder()
    {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("vellory-forms-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~PrivateFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A database of contacts and animals on the PDF printer's A4, with the text styles the
// letters use and the breeder's logo text among the preferences.
struct Kennel {
    CDatabaseDoc doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    CRecordNumberArray records;
    GlobalMergeFieldProc previousFields = nullptr;

    Kennel()
    {
        InstallDefaultVocabulary();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        previousFields = SetGlobalMergeFieldProc(EvaluateGlobalMergeField);
        RegisterTextBoxKind();
        RegisterLogoBoxKind();
        DefaultLogoIsText = 1;
        DefaultLogoIsPath = 0;
        DefaultLogoText = "{b+}Meadowbank{b-} Vivezuds\r\nBreeders of sound, friendly vivezuds since 1998";
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        contacts.m_nHighWater = animals.m_nHighWater = 200000;
        doc.GetPrinterPaperConfigs().SetAt("Default-Portrait", PdfA4().GetSettingsString(), 53);
        doc.GetTextStyles().SetAt("Default", "Arial,10", -1);
        doc.GetTextStyles().SetAt("Letter", "Arial,11", -1);
        doc.GetTextStyles().SetAt("Logo", "Times New Roman,16,Bold", -1);
        static const char* const kPeople[][3] = {{"Mrs", "Ann", "Hollins"},   {"Mr", "Peter", "Lomax"},
                                                 {"Dr", "Jonas", "Vogel"},    {"Ms", "Clare", "Brackenridge"},
                                                 {"Mr", "Owen", "Fairweather"}, {"Mrs", "Ruth", "Tansley"}};
        std::vector<LONG> people;
        for (const auto& p : kPeople) {
            CRecord* r = contacts.AddNewRecord();
            r->SetTextField(kContactFieldTitle, p[0]);
            r->SetTextField(kContactFieldForenames, p[1]);
            r->SetTextField(kContactFieldSurname, p[2]);
            people.push_back(r->m_nRecordNumber);
        }
        for (int i = 0; i < kForms; ++i) {
            CRecord* r = animals.AddNewRecord();
            CString name;
            name.Format("Meadowbank Sorrel %d", i + 1);
            r->SetTextField(kAnimalFieldName, name);
            r->SetDate(kAnimalFieldDateOfBirth, DateValue(2024, 1 + i % 12, 1 + i % 28));
            r->SetLink(kAnimalFieldBreeder, DWORD(people[std::size_t(i) % 2]));
            r->SetLink(kAnimalFieldOwner, DWORD(people[2 + std::size_t(i) % 4]));
            records.Add(DWORD(r->m_nRecordNumber));
        }
    }
    ~Kennel()
    {
        animals.Reset();
        contacts.Reset();
        SetGlobalMergeFieldProc(previousFields);
    }
};

// The form as the program loads the built-in "Agreement" in its "Logo & Address boxes"
// layout with the sale contract.
CString AgreementForm(CRecordRegister& animals)
{
    CLetterFormType agreement("Agreement", kAnimalLetterAddressMarkup, LetterRecordPicture);
    CDocumentForm form;
    agreement.LoadBuiltInForm(0, &animals, &form, CFormChoice("Logo & Address boxes", 0), "");
    return form.GetSettingsString();
}

// What the baseline draws of one box: its place on the page strip and its text style's font.
struct BaselineBox {
    CRect place; // the box's content, in the strip of pages the layout makes
    std::unique_ptr<CFont> font;
    std::vector<CString> texts; // per animal, plain
};

void BM_PrintBuiltInFormToPdfAgainstBitmapTexts(benchmark::State& state)
{
    VlEnsureGuiEngine();
    WriteProfileString("windows", "device", "PDF,PDF,FILE:");
    Kennel kennel;
    PrivateFolder folder;
    const std::string pdf = (folder.path / "agreements.pdf").string();
    const CString definition = AgreementForm(kennel.animals);

    // The baseline's pages: laid out once for the first animal on the printer, the boxes'
    // places and fonts kept, and every animal's texts expanded and made plain beforehand.
    CPrintFormDlg probe(IDD_PRINT_NAMED_FORM, &kennel.animals, nullptr, "Agreement", definition, nullptr, 0,
                        CRecordScope::kCurrent);
    if (!probe.CheckPrinter() || !probe.m_pPrinter) {
        state.SkipWithError("the PDF printer did not open");
        return;
    }
    CPrinterDevice& printer = *probe.m_pPrinter;
    const int dpi = printer.m_nResolutionX;
    const CRect body = printer.m_rectPrintArea;
    CDocumentForm form;
    if (!form.SetFromSettingsString(definition) || form.GetBoxCount() != 3) {
        state.SkipWithError("the built-in agreement did not load with its three boxes");
        return;
    }
    form.BindRecord(&kennel.animals, LONG(kennel.records.GetAt(0)));
    if (!form.LayOutPages(&kennel.animals, &printer.m_dc, body.Width(), body.Height(), 0)) {
        state.SkipWithError("the agreement did not lay out");
        return;
    }
    const int pagesPerForm = std::max(form.m_nPageCount, 1);
    std::vector<BaselineBox> boxes(std::size_t(form.GetBoxCount()));
    CLogicalResolutionDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SetLogicalResolution(dpi, dpi);
    for (int b = 0; b < form.GetBoxCount(); ++b) {
        auto* box = dynamic_cast<CTextAreaBox*>(form.GetBox(b));
        if (!box) {
            state.SkipWithError("a box of the agreement is not a text box");
            return;
        }
        BaselineBox& out = boxes[std::size_t(b)];
        out.place = box->m_layout.rect;
        out.place.DeflateRect(box->m_layout.insets);
        CBoxTextAreas areas;
        if (auto* text = dynamic_cast<CTextBox*>(box))
            text->BuildTextAreas(areas);
        else if (auto* logo = dynamic_cast<CLogoBox*>(box))
            logo->m_settings.BuildTextAreas(areas);
        int area = 0;
        while (area < kTextAreaCount - 1 && areas.m_strTexts[area].IsEmpty())
            ++area;
        CTextStyleValue style;
        ResolveTextStyle(style, &kennel.doc.GetTextStyles().m_settings, areas.m_strStyleNames[area]);
        LOGFONT lf{};
        TEXTMETRIC metrics{};
        out.font = std::make_unique<CFont>();
        CreateTextStyleFont(style, &memory, &lf, *out.font, metrics, 1.0);
    }
    for (DWORD i = 0; i < kennel.records.GetCount(); ++i) {
        form.BindRecord(&kennel.animals, LONG(kennel.records.GetAt(i)));
        for (int b = 0; b < form.GetBoxCount(); ++b) {
            auto* box = static_cast<CTextAreaBox*>(form.GetBox(b));
            CString text;
            for (int area = 0; area < kTextAreaCount; ++area)
                if (!box->GetSlots().GetText(area).IsEmpty())
                    text += MarkupToPlainText(EvaluateTextFunctions(box->GetSlots().GetText(area)));
            boxes[std::size_t(b)].texts.push_back(text);
        }
    }
    const CRect paper(0, 0, printer.m_rectPaper.Width(), printer.m_rectPaper.Height());
    CBitmap page;
    if (dpi <= 0 || !page.CreateBitmap(paper.Width(), paper.Height(), 1, 32, nullptr)) {
        state.SkipWithError("the memory page could not be made");
        return;
    }
    CBitmap* old = memory.SelectObject(&page);
    const CPoint bodyOnPaper(body.left - printer.m_rectPaper.left, body.top - printer.m_rectPaper.top);

    std::vector<double> pdfTimes, bitmapTimes;
    for (auto _ : state) {
        std::filesystem::remove(pdf);
        auto start = std::chrono::steady_clock::now();
        CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &kennel.animals, nullptr, "Agreement", definition, nullptr, 0,
                          CRecordScope::kCurrent);
        dlg.m_scope = CRecordScope(&kennel.animals, &kennel.records);
        if (!dlg.CheckPrinter() || !dlg.m_pPrinter) {
            state.SkipWithError("the PDF printer did not open");
            break;
        }
        dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
        if (!dlg.PrintForm() || dlg.m_nPagesOutput != kForms * pagesPerForm || !std::filesystem::exists(pdf)) {
            state.SkipWithError("the print did not give the form's pages for every animal");
            break;
        }
        const double pdfMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kForms; ++i) {
            for (int u = 0; u < pagesPerForm; ++u) {
                memory.FillSolidRect(&paper, RGB(255, 255, 255));
                const int pageTop = u * body.Height();
                for (const BaselineBox& box : boxes) {
                    CRect place = box.place;
                    place.OffsetRect(bodyOnPaper.x, bodyOnPaper.y - pageTop);
                    CRect visible;
                    if (!visible.IntersectRect(&place, &paper))
                        continue;
                    const CString& text = box.texts[std::size_t(i)];
                    CFont* previous = memory.SelectObject(box.font.get());
                    memory.DrawText(text, &place, DT_WORDBREAK | DT_NOPREFIX);
                    memory.SelectObject(previous);
                }
            }
        }
        const double bitmapMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        pdfTimes.push_back(pdfMs);
        bitmapTimes.push_back(bitmapMs);
        state.SetIterationTime((pdfMs + bitmapMs) / 1000.0);
    }
    memory.SelectObject(old);
    WriteProfileString("windows", "device", nullptr);
    if (pdfTimes.empty())
        return;
    const double pdfMs = Median(pdfTimes), bitmapMs = Median(bitmapTimes);
    state.counters["pdf_ms_per_1000"] = pdfMs;
    state.counters["bitmap_ms_per_1000"] = bitmapMs;
    state.counters["ratio"] = bitmapMs > 0 ? pdfMs / bitmapMs : 0;
    state.counters["pages_per_form"] = pagesPerForm;
    state.counters["page_dpi"] = dpi;
}

} // namespace

BENCHMARK(BM_PrintBuiltInFormToPdfAgainstBitmapTexts)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
