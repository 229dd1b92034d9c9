// A report of animals in six columns, grouped by sex, printed to the PDF printer on A4 at
// 600 dots per inch, against drawing the same cell texts with the same font on a memory
// page of the printer's size and resolution (the texts expanded beforehand, one row a
// record, a new page every time the rows reach the page's foot). One database of 100,000
// animals; the report of its first 10,000 and the report of all of them are printed in
// turn, five rounds, each print beside its drawing, so that a change in the machine's load
// falls on every figure alike. Goals: within 1.6 times the drawing at both sizes, and ten
// times the animals within 10.5 times the report's time, each checked on the median of the
// rounds' own ratios (a round's figures are measured seconds apart, under the same load,
// where the medians of the times may come from different rounds); a round's growth takes the
// median of three prints of the smaller report, the two more after the larger one, against
// the larger one's print. Times are the thread's
// processor time (wall times beside them); counters: the medians in milliseconds, the
// ratios and the growth.
// Every round's PDF is read back (pdftotext -layout): it must hold every animal's row once,
// each cell as the data gives it (name, date of birth as dd/mm/yyyy, registration number,
// tattoo, faults, sex), under its group's heading ("Sex=Female" then "Sex=Male", each with
// its count), each group in the order of the records: a row missing, repeated, out of place
// or with a wrong cell fails the benchmark.
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "core/desktop/printer_helpers.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "forms/printing/printer_device.h"
#include "forms/printing/printer_paper_config.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/logical_resolution_dc.h"
#include "platform/drawing/printing.h"
#include "platform/files/profile.h"
#include "platform/windows/app.h"
#include "reports/layouts/report_layout.h"
#include "reports/layouts/report_layout_list.h"
#include "reports/printing/print_report_dlg.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"
#include "values/markup/text_style.h"
#include "values/text/text_functions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The database's animals; the smaller report prints the first tenth of them.
constexpr int kAnimals = 100000;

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

struct PrivateFolder {
    std::filesystem::path path;
    PrivateFolder()
    {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("vellory-report-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~PrivateFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::unique_ptr<CRecordTypeItemList> MakeLayoutList()
{
    return std::make_unique<CReportLayoutList>();
}

CString Column(const char* name, double width)
{
    CReportLayoutOutputField column;
    column.m_strFieldName = name;
    column.m_width.FromDouble(width);
    return column.GetSettingsString();
}

struct Herd {
    CDatabaseDoc doc;
    CRecordRegister animals;
    CRecordNumberArray records;
    ReportLayoutListFactory previous;

    explicit Herd(int count)
    {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
        previous = SetReportLayoutListFactory(&MakeLayoutList);
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        animals.m_nHighWater = 200000;
        doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), kPrinterPaperConfigIndex);
        for (const char* style :
             {"Default", "Report Text", "Report Column Headers", "Report Group Header", "Print Header", "Print Footer"})
            doc.GetTextStyles().SetAt(style, "Arial,10", -1);
        DWORD stamp = 0;
        for (int first = 0; first < count; first += 1000) {
            doc.BeginChanges(++stamp);
            for (int i = first; i < std::min(count, first + 1000); ++i) {
                CRecord* r = animals.AddRecord(nullptr, nullptr, 0, nullptr);
                CString text;
                text.Format("Meadowbank Sorrel %d", i + 1);
                r->SetTextField(kAnimalFieldName, text);
                r->SetFlagField(kAnimalFieldSex, i % 3 ? kSexFemale : kSexMale);
                r->SetDate(kAnimalFieldDateOfBirth, DateValue(2000 + i % 25, 1 + i % 12, 1 + i % 28));
                text.Format("VZ-%06d", i);
                r->SetTextField(kAnimalFieldRegNo, text);
                text.Format("T%d", i % 997);
                r->SetTextField(kAnimalFieldTattoo, text);
                r->SetTextField(kAnimalFieldFaults, i % 7 ? "" : "Light coat");
                records.Add(DWORD(r->m_nRecordNumber));
                animals.ApplyRecordChange(r);
            }
            doc.CommitChanges(TRUE, nullptr);
        }
        CReportLayout layout;
        layout.m_strPrinterConfig = "PDF A4";
        for (auto [name, width] : {std::pair<const char*, double>{"Name", 2.0},
                                   {"DateOfBirth", 1.0},
                                   {"RegNo", 1.0},
                                   {"Tattoo", 0.75},
                                   {"Faults", 1.25},
                                   {"Sex", 0.6}})
            layout.m_columns.Add(Column(name, width));
        layout.m_groups.Add(Column("Sex", 1.0));
        CRegisterItemLists::Of(animals)
            .GetList(CRegisterItemLists::ReportLayouts)
            .SetAt("Bench", layout.GetSettingsString(), CReportLayout::kItemIndex);
    }
    ~Herd()
    {
        animals.Reset();
        SetReportLayoutListFactory(previous);
    }
};

// The lines the report must print, worked out from the data the herd was filled with: each
// group's heading and count, then its rows, the cells of each row apart by single spaces
// (an empty cell leaves none); the females' group first, each group in the order of the
// records.
std::vector<std::string> ExpectedRows(int count)
{
    std::vector<std::string> rows;
    for (const bool male : {false, true}) {
        const int members = male ? (count + 2) / 3 : count - (count + 2) / 3;
        rows.push_back(male ? "Sex=Male" : "Sex=Female");
        rows.push_back(std::to_string(members) + (members == 1 ? " record" : " records"));
        for (int i = 0; i < count; ++i) {
            if ((i % 3 == 0) != male)
                continue;
            char row[160];
            std::snprintf(row, sizeof row, "Meadowbank Sorrel %d %02d/%02d/%04d VZ-%06d T%d%s %s", i + 1, 1 + i % 28,
                          1 + i % 12, 2000 + i % 25, i, i % 997, i % 7 ? "" : " Light coat", male ? "Male" : "Female");
            rows.push_back(row);
        }
    }
    return rows;
}

// Whether the line is a group's count, "1 record" or "<n> records".
bool IsCountLine(const std::string& line)
{
    const std::size_t space = line.find(' ');
    if (space == 0 || space == std::string::npos)
        return false;
    for (std::size_t k = 0; k < space; ++k)
        if (line[k] < '0' || line[k] > '9')
            return false;
    return line.compare(space, std::string::npos, " record") == 0 ||
        line.compare(space, std::string::npos, " records") == 0;
}

// The group headings, counts and animals' rows of the PDF's text as pdftotext -layout reads
// them, spaces squeezed to one.
std::vector<std::string> PrintedRows(const std::string& text)
{
    std::vector<std::string> rows;
    std::string line;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        const char c = at < text.size() ? text[at] : '\n';
        if (c == '\n' || c == '\f') {
            if (!line.empty() && line.back() == ' ')
                line.pop_back();
            if (line.rfind("Meadowbank Sorrel ", 0) == 0 || line.rfind("Sex=", 0) == 0 || IsCountLine(line))
                rows.push_back(line);
            line.clear();
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += c;
        }
    }
    return rows;
}

// Empty when the printed rows are the expected ones, else what differs first.
std::string CompareRows(const std::vector<std::string>& printed, const std::vector<std::string>& expected)
{
    for (std::size_t r = 0; r < std::min(printed.size(), expected.size()); ++r)
        if (printed[r] != expected[r])
            return "line " + std::to_string(r + 1) + " of the PDF's rows reads \"" + printed[r] + "\", expected \"" +
                expected[r] + "\"";
    if (printed.size() != expected.size())
        return "the PDF holds " + std::to_string(printed.size()) + " headings and rows, expected " +
            std::to_string(expected.size());
    return {};
}

// One size of the report: its records, what it must print and what each round measured.
struct Report {
    int animals = 0;
    CRecordNumberArray records;
    std::vector<std::string> expected;
    std::vector<double> pdfMs, bitmapMs, pdfWallMs, bitmapWallMs;
    int pages = 0;
};

// What the rounds share: the database, the printer, the memory page and the texts drawn.
struct Bench {
    Herd herd{kAnimals};
    PrivateFolder folder;
    CPrinterDevice* printer = nullptr;
    std::vector<CReportLayoutOutputField> columns;
    std::vector<std::vector<CString>> cells;
    CLogicalResolutionDC memory;
    CBitmap page;
    CFont font;
    CBitmap* oldBitmap = nullptr;
    CFont* oldFont = nullptr;
    CRect paper, body;
    int dpi = 0, rowHeight = 0;
    std::string error;

    Bench()
    {
        CPrintReportDlg probe(nullptr, 0, CRecordScope::kDefault);
        probe.m_pRegister = &herd.animals;
        if (!probe.LoadLayout("Bench")) {
            error = "the layout did not load";
            return;
        }
        CString problem;
        printer = AcquirePrinterDevice(&herd.doc, PdfA4(), 0, problem);
        if (!printer) {
            error = "the PDF printer did not open";
            return;
        }
        dpi = printer->m_nResolutionX;
        // The baseline's texts: each cell expanded as the report expands it, beforehand.
        columns.resize(std::size_t(probe.m_layout.m_columns.GetSize()));
        for (std::size_t c = 0; c < columns.size(); ++c)
            columns[c].SetFromSettingsString(probe.m_layout.m_columns[int(c)]);
        cells.resize(std::size_t(kAnimals));
        for (int i = 0; i < kAnimals; ++i)
            for (const auto& column : columns) {
                CString out;
                herd.animals.ExpandRecordTemplate(out, LONG(herd.records.GetAt(DWORD(i))), column.GetOutputTemplate(),
                                                  "", "", 0);
                cells[std::size_t(i)].push_back(EvaluateTextFunctions(out));
            }
        memory.CreateCompatibleDC(nullptr);
        memory.SetLogicalResolution(dpi, dpi);
        CTextStyleValue style;
        ResolveTextStyle(style, &herd.doc.GetTextStyles().m_settings, "Report Text");
        LOGFONT lf{};
        TEXTMETRIC metrics{};
        CreateTextStyleFont(style, &memory, &lf, font, metrics, 1.0);
        paper = CRect(0, 0, printer->m_rectPaper.Width(), printer->m_rectPaper.Height());
        body = printer->m_rectPrintArea;
        if (dpi <= 0 || !page.CreateBitmap(paper.Width(), paper.Height(), 1, 32, nullptr)) {
            error = "the memory page could not be made";
            return;
        }
        oldBitmap = memory.SelectObject(&page);
        oldFont = memory.SelectObject(&font);
        rowHeight = metrics.tmHeight + dpi / 10;
    }
    ~Bench()
    {
        if (oldFont)
            memory.SelectObject(oldFont);
        if (oldBitmap)
            memory.SelectObject(oldBitmap);
        if (printer)
            ReleasePrinterDevice(printer);
    }

    // Prints the report of the records to a PDF, times it and reads it back; empty when
    // every row is there, else what is wrong.
    std::string Print(Report& report)
    {
        const std::string pdf = (folder.path / "report.pdf").string();
        std::filesystem::remove(pdf);
        const benchsupport::CStopwatch clock;
        CPrintReportDlg dlg(nullptr, 0, CRecordScope::kDefault);
        dlg.m_pRegister = &herd.animals;
        dlg.m_scope = CRecordScope(&herd.animals, &report.records);
        dlg.m_settings.m_strTitle = "Vivezuds";
        if (!dlg.LoadLayout("Bench"))
            return "the layout did not load";
        printer->m_strOutputPath = pdf.c_str();
        if (!dlg.PrintReport(printer) || !std::filesystem::exists(pdf) || dlg.m_nPagesOutput < report.animals / 100)
            return "the report did not print";
        report.pdfMs.push_back(clock.Cpu() * 1000);
        report.pdfWallMs.push_back(clock.Wall() * 1000);
        report.pages = dlg.m_nPagesOutput;
        // The reading back takes longer than the 20 seconds the tests give pdftotext.
        const std::filesystem::path text = folder.path / "report.txt";
        double cpu = 0, wall = 0;
        std::string problem;
        if (!benchsupport::RunProgram({"pdftotext", "-layout", pdf, text.string()}, folder.path / "pdftotext.out", cpu,
                                      wall, problem))
            return "pdftotext did not read the report: " + problem;
        return CompareRows(PrintedRows(benchsupport::ReadText(text)), report.expected);
    }

    // Draws the report's texts on the memory page and times it.
    void Draw(Report& report)
    {
        // The texts only: clearing a whole page of the printer's resolution for every page
        // (hundreds of megabytes each) would time the fill, not the drawing the report does.
        memory.FillSolidRect(&paper, RGB(255, 255, 255));
        const benchsupport::CStopwatch clock;
        int y = body.bottom;
        for (int i = 0; i < report.animals; ++i) {
            if (y + rowHeight > body.bottom)
                y = body.top;
            int x = body.left;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                memory.TextOut(x, y, cells[std::size_t(i)][c]);
                x += DeviceLength(columns[c].m_width, dpi) + dpi / 10;
            }
            y += rowHeight;
        }
        report.bitmapMs.push_back(clock.Cpu() * 1000);
        report.bitmapWallMs.push_back(clock.Wall() * 1000);
    }
};

void BM_ReportToPdfAgainstBitmapTexts(benchmark::State& state)
{
    VlEnsureGuiEngine();
    WriteProfileString("windows", "device", "PDF,PDF,FILE:");
    // The date format the program's start reads from its settings.
    const CString savedDateFormat = OutputDateFormat;
    OutputDateFormat = "dd/mm/yyyy";
    std::string failure;
    {
        Bench bench;
        Report reports[2];
        for (int k = 0; k < 2; ++k) {
            reports[k].animals = k == 0 ? kAnimals / 10 : kAnimals;
            for (int i = 0; i < reports[k].animals; ++i)
                reports[k].records.Add(bench.herd.records.GetAt(DWORD(i)));
            reports[k].expected = ExpectedRows(reports[k].animals);
        }
        failure = bench.error;
        // Each round's three prints of the smaller report.
        std::vector<std::vector<double>> smallPrints;
        for (auto _ : state) {
            if (!failure.empty())
                break;
            for (Report& report : reports) {
                failure = bench.Print(report);
                if (!failure.empty())
                    break;
                bench.Draw(report);
            }
            if (!failure.empty())
                break;
            // The smaller report is printed twice more after the larger one: a print of three
            // seconds moved by a fifth either way from one round to the next on a shared
            // machine, as the drawing beside it did not, and the growth took that whole. The
            // round's growth uses the median of its three prints; its ratio to the drawing,
            // the first, timed beside it.
            std::vector<double> small{reports[0].pdfMs.back()};
            for (int again = 0; again < 2 && failure.empty(); ++again) {
                failure = bench.Print(reports[0]);
                if (failure.empty()) {
                    small.push_back(reports[0].pdfMs.back());
                    reports[0].pdfMs.pop_back();
                    reports[0].pdfWallMs.pop_back();
                }
            }
            if (!failure.empty())
                break;
            smallPrints.push_back(small);
            state.SetIterationTime((reports[0].pdfWallMs.back() + reports[0].bitmapWallMs.back() +
                                    reports[1].pdfWallMs.back() + reports[1].bitmapWallMs.back()) /
                                   1000.0);
        }
        if (failure.empty()) {
            constexpr double kGoal = 1.6, kGrowthGoal = 10.5;
            char text[240];
            for (const Report& report : reports) {
                const double pdfMs = benchsupport::Median(report.pdfMs),
                             bitmapMs = benchsupport::Median(report.bitmapMs);
                const double ratio = benchsupport::MedianOfRoundRatios(report.pdfMs, report.bitmapMs);
                const std::string size = std::to_string(report.animals / 1000) + "k";
                state.counters["pdf_ms_" + size] = pdfMs;
                state.counters["bitmap_ms_" + size] = bitmapMs;
                state.counters["ratio_" + size] = ratio;
                // Both figures of every round in the output, whatever the outcome.
                for (std::size_t r = 0; r < report.pdfMs.size(); ++r)
                    std::printf("round %zu, %d animals, %d pages: report %.0f ms (wall %.0f), texts on a bitmap %.0f "
                                "ms (wall %.0f), %.2fx\n",
                                r + 1, report.animals, report.pages, report.pdfMs[r], report.pdfWallMs[r],
                                report.bitmapMs[r], report.bitmapWallMs[r],
                                report.bitmapMs[r] > 0 ? report.pdfMs[r] / report.bitmapMs[r] : 0.0);
                std::printf("medians, %d animals: report %.0f ms, texts on a bitmap %.0f ms; the rounds' ratios' "
                            "median %.2fx (goal %.1f)\n",
                            report.animals, pdfMs, bitmapMs, ratio, kGoal);
                if (bitmapMs <= 0 || ratio > kGoal) {
                    std::snprintf(text, sizeof text,
                                  "%d animals: the report took %.2f times drawing its texts (medians %.0f ms and %.0f "
                                  "ms; goal: %.1f); ",
                                  report.animals, ratio, pdfMs, bitmapMs, kGoal);
                    failure += text;
                }
            }
            std::vector<double> smallMedians;
            for (const std::vector<double>& prints : smallPrints)
                smallMedians.push_back(benchsupport::Median(prints));
            const double small = benchsupport::Median(smallMedians), large = benchsupport::Median(reports[1].pdfMs);
            for (std::size_t r = 0; r < smallPrints.size() && r < reports[1].pdfMs.size(); ++r)
                std::printf("round %zu: %d animals printed in %.0f, %.0f and %.0f ms (median %.0f); growth %.2f times\n",
                            r + 1, reports[0].animals, smallPrints[r][0], smallPrints[r][1], smallPrints[r][2],
                            smallMedians[r], smallMedians[r] > 0 ? reports[1].pdfMs[r] / smallMedians[r] : 1e9);
            const double growth = benchsupport::MedianOfRoundRatios(reports[1].pdfMs, smallMedians);
            state.counters["growth_x10"] = growth;
            std::printf("growth: medians %.0f ms for %d animals, %.0f ms for %d; the rounds' growths' median %.2f times "
                        "(goal %.1f)\n",
                        small, reports[0].animals, large, reports[1].animals, growth, kGrowthGoal);
            std::fflush(stdout);
            if (small <= 0 || growth > kGrowthGoal) {
                std::snprintf(text, sizeof text,
                              "ten times the animals took %.2f times as long (medians %.0f ms against %.0f ms; goal: "
                              "%.1f); ",
                              growth, large, small, kGrowthGoal);
                failure += text;
            }
        }
    }
    WriteProfileString("windows", "device", nullptr);
    OutputDateFormat = savedDateFormat;
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
}

} // namespace

BENCHMARK(BM_ReportToPdfAgainstBitmapTexts)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
