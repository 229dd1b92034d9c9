#include "records/common/record_output.h"

#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <utility>
#include <vector>

const char* const kReportPrintingUnavailable = "Printing reports is not available in this version yet.";
const char* const kTextExportUnavailable = "Exporting to a text file is not available in this version yet.";
const char* const kFormPrintingUnavailable = "Printing forms is not available in this version yet.";
const char* const kFormSavingUnavailable = "Saving forms as pictures is not available in this version yet.";

namespace {
RecordFormPrinter g_formPrinter = nullptr;
RecordFormPrinter g_formSaver = nullptr;
NamedRecordFormPrinter g_namedFormPrinter = nullptr;
RecordReportPrinter g_reportPrinter = nullptr;
} // namespace

void InstallNamedRecordFormPrinter(NamedRecordFormPrinter printer)
{
    g_namedFormPrinter = printer;
}

BOOL CanPrintNamedRecordForm()
{
    return g_namedFormPrinter != nullptr;
}

BOOL PrintNamedRecordForm(CWnd* parent, CRecordIndex* index, LONG current, CString& formName)
{
    return g_namedFormPrinter ? g_namedFormPrinter(parent, index, current, formName) : FALSE;
}

void InstallRecordFormPrinter(RecordFormPrinter printer)
{
    g_formPrinter = printer;
}

void PrintRecordForm(CWnd* parent, CRecordIndex* index, LONG current)
{
    if (g_formPrinter)
        g_formPrinter(parent, index, current);
    else
        InfoBox(nullptr, 0, "%s", kFormPrintingUnavailable);
}

void InstallRecordFormSaver(RecordFormPrinter saver)
{
    g_formSaver = saver;
}

void SaveRecordForm(CWnd* parent, CRecordIndex* index, LONG current)
{
    if (g_formSaver)
        g_formSaver(parent, index, current);
    else
        InfoBox(nullptr, 0, "%s", kFormSavingUnavailable);
}

namespace {
RecordTextExporter g_textExporter = nullptr;
} // namespace

void InstallRecordReportPrinter(RecordReportPrinter printer)
{
    g_reportPrinter = printer;
}

void PrintRecordReport(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind)
{
    if (g_reportPrinter)
        g_reportPrinter(parent, index, current, scopeKind);
    else
        InfoBox(nullptr, 0, "%s", kReportPrintingUnavailable);
}

void InstallRecordTextExporter(RecordTextExporter exporter)
{
    g_textExporter = exporter;
}

void ExportRecordsToText(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind)
{
    if (g_textExporter)
        g_textExporter(parent, index, current, scopeKind);
    else
        InfoBox(nullptr, 0, "%s", kTextExportUnavailable);
}

namespace {
// The record types that propose a first report layout, by kind: a handful at most.
std::vector<std::pair<const CFieldTable*, DefaultReportLayoutProc>>& DefaultReportLayoutProcs()
{
    static std::vector<std::pair<const CFieldTable*, DefaultReportLayoutProc>> procs;
    return procs;
}
} // namespace

void SetDefaultReportLayoutProc(const CFieldTable* kind, DefaultReportLayoutProc proc)
{
    auto& procs = DefaultReportLayoutProcs();
    for (auto& entry : procs)
        if (entry.first == kind) {
            entry.second = proc;
            return;
        }
    procs.emplace_back(kind, proc);
}

CString GetDefaultReportLayout(CRecordRegister& reg)
{
    for (const auto& [kind, proc] : DefaultReportLayoutProcs())
        if (kind == reg.m_pFieldTable && proc)
            return proc(reg);
    return CString();
}
