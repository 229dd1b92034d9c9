#include "records/common/record_output.h"

#include "ui/messages/message_functions.h"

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
