#include "records/common/record_output.h"

#include "ui/messages/message_functions.h"

const char* const kReportPrintingUnavailable = "Printing reports is not available in this version yet.";
const char* const kTextExportUnavailable = "Exporting to a text file is not available in this version yet.";

void PrintRecordReport(CWnd*, CRecordIndex*, LONG, int)
{
    InfoBox(nullptr, 0, "%s", kReportPrintingUnavailable);
}

void ExportRecordsToText(CWnd*, CRecordIndex*, LONG, int)
{
    InfoBox(nullptr, 0, "%s", kTextExportUnavailable);
}
