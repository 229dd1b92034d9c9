// Printing 1,000 five-generation pedigrees in an Ancestors table to the PDF printer,
// against printing, in the same run, 1,000 forms of one text box that holds the same 62
// ancestors' names.
//
// The animals are those of the benchmark pedigree (pedgen.py 100000 30 7): 100,000 animals
// with their fathers and mothers. The pedigree form is the pedigree type's built-in "No
// header boxes" with the wizard's "Table, 5 G" applied (the whole page one Ancestors
// table); the baseline form is one text box on the same paper whose text names the same 62
// ancestors by the same field references, one per line, in the table's cell order. Both
// go through the program's whole print of a document form (bind, expand, lay out, draw
// into the PDF) for the last 1,000 animals of the pedigree, whose five generations are
// the deepest. One round untimed (the first print of a process loads its fonts and
// caches), then five rounds, each print beside the other, the first of the pair taking
// turns; reports the medians of both times and the median of the rounds' ratios (goal:
// within 3x, checked): a round's two prints run seconds apart, so that a change in the
// machine's load falls on both, where the medians of the two times may come from
// different rounds;
// VELLORY_PEDIGREE_BENCH_COUNT sets a smaller count. A print that fails, gives another
// number of pages or leaves no PDF fails the run, and so does a page of either PDF that
// does not name each of its animal's ancestors over five generations, worked out from the
// pedigree's parents (the text as pdftotext reads it).
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "contacts/contact_record.h"
#include "core/desktop/printer_helpers.h"
#include "database/document/database_doc.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_form_dlg.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/animal_forms/animal_pedigree_form_type.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/drawing/printing.h"
#include "platform/files/profile.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/pdf_text.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr int kGenerations = 5;

int FormCount()
{
    static const int count = int(benchsupport::CountFromEnvironment("VELLORY_PEDIGREE_BENCH_COUNT", 1, 100000, 1000));
    return count;
}

CPrinterPaperConfig PdfA4Landscape()
{
    CPrinterPaperConfig config;
    config.m_strDriverName = "PDF";
    config.m_strPrinterName = "PDF";
    config.m_strPortName = "FILE:";
    DEVMODE dm = VlDefaultDevMode("PDF");
    dm.dmPaperSize = DMPAPER_A4;
    VlPaperSize(DMPAPER_A4, &dm.dmPaperWidth, &dm.dmPaperLength);
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    dm.dmPrintQuality = dm.dmYResolution = 600;
    const std::vector<BYTE> bytes = VlSaveDevMode(dm);
    config.m_hDeviceData = GlobalAllocCopy(bytes.data(), bytes.size());
    return config;
}

// The name an animal of the pedigree is given, by its id.
std::string PedigreeName(uint32_t id)
{
    char name[16];
    std::snprintf(name, sizeof name, "A%07lu", static_cast<unsigned long>(id));
    return name;
}

// The benchmark pedigree in a database on the PDF printer's A4 landscape.
struct Kennel {
    CDatabaseDoc doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    CRecordNumberArray printed;
    // The pedigree's rows by animal id less one.
    std::vector<PedigreeRow> rows;
    std::string error;

    Kennel()
    {
        InstallDefaultVocabulary();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        RegisterTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        RegisterDetailsBoxKind();
        RegisterAncestorsTableBoxKind();
        doc.AddBuiltInContents();
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        contacts.m_nHighWater = animals.m_nHighWater = kAnimals + 10;
        doc.GetPrinterPaperConfigs().SetAt("Default-Landscape", PdfA4Landscape().GetSettingsString(), 53);
        rows = GeneratePedigree(kAnimals, 30, 7);
        for (const PedigreeRow& r : rows) {
            CRecord* a = animals.AddNewRecord();
            if (!a || a->m_nRecordNumber != LONG(r.id - 1)) {
                error = "animal " + std::to_string(r.id) + " was not added as its record";
                return;
            }
            a->SetTextField(kAnimalFieldName, PedigreeName(r.id).c_str());
            a->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
            if (r.sire)
                a->SetLink(kAnimalFieldFather, r.sire - 1);
            if (r.dam)
                a->SetLink(kAnimalFieldMother, r.dam - 1);
        }
        for (int i = 0; i < FormCount(); ++i)
            printed.Add(DWORD(kAnimals - 1 - uint32_t(i)));
    }
    ~Kennel()
    {
        animals.Reset();
        contacts.Reset();
    }
};

// The pedigree type's "No header boxes" with the wizard's five-generation Table.
CString PedigreeForm(Kennel& kennel)
{
    CFieldTable table;
    RegisterAnimalPedigreeFormType(table);
    auto* type = dynamic_cast<CPedigreeFormType*>(table.FindFormType(0, "Pedigree"));
    if (!type)
        return CString();
    CPedigreeWizardStyle style = type->m_style;
    style.ApplyLayoutOptions(GetDefaultDetailVariant(), FORM_SUBJECT_ANIMAL_PEDIGREE);
    CFormPageSettings paper;
    paper.Reset();
    paper.m_strPrinterConfig = "Default-Landscape";
    CDocumentForm form;
    form.ResetForm();
    type->ApplyWizardChoices(0, &kennel.animals, form, CFormChoice("No header boxes", GetDefaultDetailVariant()), paper,
                             style, "t5");
    return form.GetSettingsString();
}

// One text box on the same paper naming the 62 ancestors in the table's cell order.
CString NamesForm()
{
    CString text;
    for (int g = 0; g < kGenerations; ++g)
        for (int j = 0; j < (2 << g); ++j) {
            CString path;
            for (int step = g; step >= 0; --step)
                path += ((j >> step) & 1) ? "Mother" : "Father";
            text += "<" + path + "Name>\r\n";
        }
    CDocumentForm form;
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = "Default-Landscape";
    auto* box = new CTextBox("Names");
    box->m_props.SetFullPage();
    box->m_text.Set("Default", text);
    form.AddBox(box);
    return form.GetSettingsString();
}

// Empty when every page of the PDF names every ancestor over five generations of the
// animal printed on it (the animals in the order the kennel prints them), else what is
// missing first.
std::string MissingAncestor(const Kennel& kennel, const fs::path& pdf)
{
    const std::vector<std::string> pages = PdfPages(pdf.string());
    if (pages.size() != std::size_t(kennel.printed.GetCount()))
        return pdf.filename().string() + ": pdftotext reads " + std::to_string(pages.size()) + " pages, expected " +
            std::to_string(kennel.printed.GetCount());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The ids of the generation, the animal's own first; 0 where the pedigree has none.
        const uint32_t subject = kennel.printed.GetAt(DWORD(p)) + 1;
        std::vector<uint32_t> generation{subject};
        for (int g = 0; g < kGenerations; ++g) {
            std::vector<uint32_t> parents;
            for (const uint32_t id : generation) {
                const PedigreeRow* row = id ? &kennel.rows[id - 1] : nullptr;
                parents.push_back(row ? row->sire : 0);
                parents.push_back(row ? row->dam : 0);
            }
            for (const uint32_t id : parents)
                if (id && pages[p].find(PedigreeName(id)) == std::string::npos)
                    return pdf.filename().string() + ": page " + std::to_string(p + 1) + " does not name " +
                        PedigreeName(id) + ", an ancestor of " + PedigreeName(subject);
            generation = parents;
        }
    }
    return {};
}

struct PrintTimes {
    double cpuMs = -1, wallMs = -1;
};

// The whole print of a form for every animal to a PDF: processor and wall milliseconds,
// both -1 when it failed.
PrintTimes Print(Kennel& kennel, const char* name, const CString& definition, const fs::path& pdf, int& pages)
{
    std::error_code ec;
    fs::remove(pdf, ec);
    CStopwatch clock;
    CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &kennel.animals, nullptr, name, definition, nullptr, 0,
                      CRecordScope::kCurrent);
    dlg.m_scope = CRecordScope(&kennel.animals, &kennel.printed);
    if (!dlg.CheckPrinter() || !dlg.m_pPrinter)
        return {};
    dlg.m_pPrinter->m_strOutputPath = pdf.string().c_str();
    if (!dlg.PrintForm() || !fs::exists(pdf))
        return {};
    pages = dlg.m_nPagesOutput;
    return {clock.Cpu() * 1000, clock.Wall() * 1000};
}

void BM_PrintTablePedigreesAgainstNameLists(benchmark::State& state)
{
    VlEnsureGuiEngine();
    WriteProfileString("windows", "device", "PDF,PDF,FILE:");
    Kennel kennel;
    if (!kennel.error.empty()) {
        state.SkipWithError(kennel.error.c_str());
        return;
    }
    CPrivateFolder folder("pedigree-print");
    if (!folder.IsMade()) {
        state.SkipWithError("no private folder");
        return;
    }
    const CString pedigree = PedigreeForm(kennel);
    const CString names = NamesForm();
    CDocumentForm check;
    if (pedigree.IsEmpty() || !check.SetFromSettingsString(pedigree) || !check.FindBoxByName("Ancestors")) {
        state.SkipWithError("the pedigree form did not load with its Ancestors table");
        return;
    }
    const int forms = FormCount();
    std::vector<double> tableCpu, nameCpu, tableWall, nameWall;
    int round = 0;
    for (auto _ : state) {
        int tablePages = 0, namePages = 0;
        PrintTimes table, list;
        // The first of the pair takes turns, so that neither always follows the other.
        if (round % 2 == 0) {
            table = Print(kennel, "Pedigree", pedigree, folder.Path() / "pedigrees.pdf", tablePages);
            list = Print(kennel, "Names", names, folder.Path() / "names.pdf", namePages);
        } else {
            list = Print(kennel, "Names", names, folder.Path() / "names.pdf", namePages);
            table = Print(kennel, "Pedigree", pedigree, folder.Path() / "pedigrees.pdf", tablePages);
        }
        if (table.cpuMs < 0 || list.cpuMs < 0 || tablePages != forms || namePages != forms) {
            state.SkipWithError("a print did not give one page for every animal");
            break;
        }
        std::string missing = MissingAncestor(kennel, folder.Path() / "pedigrees.pdf");
        if (missing.empty())
            missing = MissingAncestor(kennel, folder.Path() / "names.pdf");
        if (!missing.empty()) {
            state.SkipWithError(missing.c_str());
            break;
        }
        // Both figures of every round in the output, whatever the outcome.
        std::printf("%s: pedigrees %.0f ms (wall %.0f), name lists %.0f ms (wall %.0f), %.2fx\n",
                    round == 0 ? "untimed round" : ("round " + std::to_string(round)).c_str(), table.cpuMs,
                    table.wallMs, list.cpuMs, list.wallMs, list.cpuMs > 0 ? table.cpuMs / list.cpuMs : 0.0);
        std::fflush(stdout);
        state.SetIterationTime((table.wallMs + list.wallMs) / 1000.0);
        if (round++ == 0)
            continue;
        tableCpu.push_back(table.cpuMs);
        nameCpu.push_back(list.cpuMs);
        tableWall.push_back(table.wallMs);
        nameWall.push_back(list.wallMs);
    }
    WriteProfileString("windows", "device", nullptr);
    if (tableCpu.empty())
        return;
    state.counters["forms"] = forms;
    state.counters["table_cpu_ms"] = Median(tableCpu);
    state.counters["names_cpu_ms"] = Median(nameCpu);
    state.counters["table_wall_ms"] = Median(tableWall);
    state.counters["names_wall_ms"] = Median(nameWall);
    const double ratio = MedianOfRoundRatios(tableCpu, nameCpu);
    state.counters["ratio_cpu"] = ratio;
    constexpr double kGoal = 3.0;
    std::printf("medians of %zu rounds: pedigrees %.0f ms, name lists %.0f ms; the rounds' ratios' median %.2fx (goal "
                "%.1f)\n",
                tableCpu.size(), Median(tableCpu), Median(nameCpu), ratio, kGoal);
    std::fflush(stdout);
    if (Median(nameCpu) <= 0 || ratio > kGoal) {
        char text[220];
        std::snprintf(text, sizeof text,
                      "the pedigrees took %.2f times the name lists (medians %.0f ms and %.0f ms; goal: %.1f)", ratio,
                      Median(tableCpu), Median(nameCpu), kGoal);
        state.SkipWithError(text);
    }
}

} // namespace

// The untimed round and five timed ones.
BENCHMARK(BM_PrintTablePedigreesAgainstNameLists)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();
