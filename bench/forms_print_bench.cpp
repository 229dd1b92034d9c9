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
// The baseline is the least any print of those pages costs: for each animal the same
// laid-out texts (each run of text the layout made for the animal, at its place) drawn on a
// page bitmap of the printer's paper at the printer's resolution, in the fonts of the boxes'
// text styles, page by page as the print has them, each page cleared first. The layouts are
// made before the baseline's clock starts. Reports the count of forms, both times and their
// ratio (goal: within 2x); make bench runs it headless, one repetition (drawing 1,000 pages
// at 600 dpi takes minutes; VELLORY_FORMS_BENCH_COUNT sets a smaller count). A print that
// fails, prints another number of pages or leaves no PDF fails the run, and so does an
// animal's pages that do not name the animal (its name as the data gives it), its breeder
// and its buyer under the breeder's logo text (the text as pdftotext reads it). The ratio's goal
// is checked.
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "contacts/contact_record.h"
#include "core/desktop/printer_helpers.h"
#include "database/document/database_doc.h"
#include "database/document/global_fields.h"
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
#include "tests/forms/printing/pdf_text.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"
#include "values/markup/markup.h"
#include "values/markup/text_style.h"
#include "values/text/text_functions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// How many animals the run prints: 1,000 unless VELLORY_FORMS_BENCH_COUNT names another
// count (1 to 100,000), for a machine on which the bitmap side of 1,000 pages at the
// printer's resolution does not finish in the time a run may take.
int FormCount()
{
    static const int count = int(benchsupport::CountFromEnvironment("VELLORY_FORMS_BENCH_COUNT", 1, 100000, 1000));
    return count;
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
        static const char* const kPeople[][3] = {{"Mrs", "Ann", "Hollins"},     {"Mr", "Peter", "Lomax"},
                                                 {"Dr", "Jonas", "Vogel"},      {"Ms", "Clare", "Brackenridge"},
                                                 {"Mr", "Owen", "Fairweather"}, {"Mrs", "Ruth", "Tansley"}};
        std::vector<LONG> people;
        for (const auto& p : kPeople) {
            CRecord* r = contacts.AddNewRecord();
            r->SetTextField(kContactFieldTitle, p[0]);
            r->SetTextField(kContactFieldForenames, p[1]);
            r->SetTextField(kContactFieldSurname, p[2]);
            people.push_back(r->m_nRecordNumber);
        }
        for (int i = 0; i < FormCount(); ++i) {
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

// The breeder and the owner of the i-th animal, as the kennel links them: their surnames.
const char* BreederSurname(int i)
{
    return i % 2 ? "Lomax" : "Hollins";
}

const char* OwnerSurname(int i)
{
    static const char* const owners[] = {"Vogel", "Brackenridge", "Fairweather", "Tansley"};
    return owners[i % 4];
}

// Empty when the pages of every animal's form name the animal, its breeder, its buyer (the
// owner) and the logo's breeder, else what is missing first. The text of each animal's pages is read with its
// lines joined by single spaces, so that a name broken over two lines still reads whole.
std::string MissingText(const std::string& pdf, int forms, int pagesPerForm)
{
    const std::vector<std::string> pages = PdfPages(pdf);
    if (pages.size() != std::size_t(forms) * std::size_t(pagesPerForm))
        return "pdftotext reads " + std::to_string(pages.size()) + " pages, expected " +
            std::to_string(forms * pagesPerForm);
    for (int i = 0; i < forms; ++i) {
        std::string text = " ";
        for (int u = 0; u < pagesPerForm; ++u)
            for (const char c : pages[std::size_t(i * pagesPerForm + u)])
                if (c == '\n' || c == ' ' || c == '\r' || c == '\t') {
                    if (text.back() != ' ')
                        text += ' ';
                } else {
                    text += c;
                }
        text += ' ';
        const std::string name = "Meadowbank Sorrel " + std::to_string(i + 1);
        std::size_t count = 0;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            count += !std::isdigit(static_cast<unsigned char>(text[at + name.size()]));
        const std::string who = "animal " + std::to_string(i + 1) + "'s form";
        if (count == 0)
            return who + " does not name " + name + ": " + text.substr(0, 400);
        if (text.find(BreederSurname(i)) == std::string::npos)
            return who + " does not name its breeder " + BreederSurname(i) + ": " + text.substr(0, 400);
        if (text.find(OwnerSurname(i)) == std::string::npos)
            return who + " does not name its buyer " + OwnerSurname(i) + ": " + text.substr(0, 400);
        if (text.find("Meadowbank Vivezuds") == std::string::npos)
            return who + " does not show the logo's Meadowbank Vivezuds";
    }
    return {};
}

// The form as the program loads the built-in "Agreement" in its "Logo & Address boxes"
// layout with the sale contract.
CString AgreementForm(CRecordRegister& animals)
{
    CLetterFormType agreement("Agreement", kAnimalLetterAddressMarkup, LetterRecordPicture);
    CDocumentForm form;
    agreement.LoadBuiltInForm(0, &animals, &form, CFormChoice("Logo & Address boxes", 0), "");
    return form.GetSettingsString();
}

// One run of text the layout made, where the baseline draws it: the page of the form it
// falls on, its baseline's place on that page's body and the font of its box's text style.
struct BaselineRun {
    int page;
    CPoint at;
    const CFont* font;
    CString text;
};

void BM_PrintBuiltInFormToPdfAgainstBitmapTexts(benchmark::State& state)
{
    const int forms = FormCount();
    VlEnsureGuiEngine();
    WriteProfileString("windows", "device", "PDF,PDF,FILE:");
    Kennel kennel;
    PrivateFolder folder;
    const std::string pdf = (folder.path / "agreements.pdf").string();
    const CString definition = AgreementForm(kennel.animals);

    // The baseline's pages: every animal's form bound, expanded and laid out on the printer
    // beforehand, and each run of text of its boxes' layouts kept with its place; the fonts
    // are those of the boxes' text styles.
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
    CLogicalResolutionDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SetLogicalResolution(dpi, dpi);
    std::vector<std::unique_ptr<CFont>> fonts;
    for (int b = 0; b < form.GetBoxCount(); ++b) {
        CBoxTextAreas areas;
        if (auto* text = dynamic_cast<CTextBox*>(form.GetBox(b))) {
            text->BuildTextAreas(areas);
        } else if (auto* logo = dynamic_cast<CLogoBox*>(form.GetBox(b))) {
            logo->m_settings.BuildTextAreas(areas);
        } else {
            state.SkipWithError("a box of the agreement is not a text box");
            return;
        }
        int area = 0;
        while (area < kTextAreaCount - 1 && areas.m_strTexts[area].IsEmpty())
            ++area;
        CTextStyleValue style;
        ResolveTextStyle(style, &kennel.doc.GetTextStyles().m_settings, areas.m_strStyleNames[area]);
        LOGFONT lf{};
        TEXTMETRIC metrics{};
        fonts.push_back(std::make_unique<CFont>());
        CreateTextStyleFont(style, &memory, &lf, *fonts.back(), metrics, 1.0);
    }
    int pagesPerForm = 0;
    std::size_t runCount = 0;
    std::vector<std::vector<BaselineRun>> runs(static_cast<std::size_t>(forms));
    for (int i = 0; i < forms; ++i) {
        form.BindRecord(&kennel.animals, LONG(kennel.records.GetAt(DWORD(i))));
        if (!form.LayOutPages(&kennel.animals, &printer.m_dc, body.Width(), body.Height(), 0)) {
            state.SkipWithError("the agreement did not lay out");
            return;
        }
        if (i == 0)
            pagesPerForm = std::max(form.m_nPageCount, 1);
        for (int b = 0; b < form.GetBoxCount(); ++b) {
            const auto* box = static_cast<CTextAreaBox*>(form.GetBox(b));
            CRect content = box->m_layout.rect;
            content.DeflateRect(box->m_layout.insets);
            for (int area = 0; area < kTextAreaCount; ++area) {
                const CMarkupLayout* layout = box->GetSlots().GetLayout(area);
                if (!layout)
                    continue;
                for (int l = 0; l < layout->GetLineCount(); ++l) {
                    const CMarkupLine* line = layout->GetLine(l);
                    const int y = content.top + line->m_top + line->m_ascent;
                    const int page = std::clamp(y / std::max(1, int(body.Height())), 0, pagesPerForm - 1);
                    int x = content.left + line->m_startX;
                    for (int r = 0; r < line->GetRunCount(); ++r) {
                        const CMarkupRun* run = line->GetRun(r);
                        if (!run->m_element && !run->m_text.IsEmpty())
                            runs[std::size_t(i)].push_back({page, CPoint(x, y - page * int(body.Height())),
                                                            fonts[std::size_t(b)].get(), run->m_text});
                        x += run->m_width;
                    }
                }
            }
        }
        runCount += runs[std::size_t(i)].size();
    }
    if (runCount < std::size_t(forms) * 20) {
        state.SkipWithError("the agreements' layouts hold too few runs of text");
        return;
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
        if (!dlg.PrintForm() || dlg.m_nPagesOutput != forms * pagesPerForm || !std::filesystem::exists(pdf)) {
            state.SkipWithError("the print did not give the form's pages for every animal");
            break;
        }
        const double pdfMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const std::string missing = MissingText(pdf, forms, pagesPerForm);
        if (!missing.empty()) {
            state.SkipWithError(missing.c_str());
            break;
        }

        start = std::chrono::steady_clock::now();
        const UINT oldAlign = memory.SetTextAlign(TA_BASELINE);
        for (int i = 0; i < forms; ++i) {
            const std::vector<BaselineRun>& formRuns = runs[std::size_t(i)];
            for (int u = 0; u < pagesPerForm; ++u) {
                memory.FillSolidRect(&paper, RGB(255, 255, 255));
                const CFont* current = nullptr;
                CFont* previous = nullptr;
                for (const BaselineRun& run : formRuns) {
                    if (run.page != u)
                        continue;
                    if (run.font != current) {
                        CFont* was = memory.SelectObject(const_cast<CFont*>(run.font));
                        if (!previous)
                            previous = was;
                        current = run.font;
                    }
                    memory.TextOut(bodyOnPaper.x + run.at.x, bodyOnPaper.y + run.at.y, run.text);
                }
                if (previous)
                    memory.SelectObject(previous);
            }
        }
        memory.SetTextAlign(oldAlign);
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
    state.counters["forms"] = forms;
    state.counters["pdf_ms"] = pdfMs;
    state.counters["bitmap_ms"] = bitmapMs;
    state.counters["ratio"] = bitmapMs > 0 ? pdfMs / bitmapMs : 0;
    state.counters["pages_per_form"] = pagesPerForm;
    state.counters["page_dpi"] = dpi;
    constexpr double kGoal = 2.0;
    if (bitmapMs <= 0 || pdfMs > kGoal * bitmapMs) {
        char text[160];
        std::snprintf(text, sizeof text, "the print took %.0f ms, %.2f times drawing its texts' %.0f ms (goal: %.1f)",
                      pdfMs, bitmapMs > 0 ? pdfMs / bitmapMs : 0.0, bitmapMs, kGoal);
        state.SkipWithError(text);
    }
}

} // namespace

BENCHMARK(BM_PrintBuiltInFormToPdfAgainstBitmapTexts)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
