// Printing a report and exporting a text file over records chosen from a list: the record
// lists and the lookup data manager reach the report printing and the text export through
// these two. Neither dialog is in the program yet, so each tells the user so and does
// nothing else; the reports and the export will put their dialogs behind them.
#pragma once

#include "platform/base/types.h"

class CRecordIndex;
class CWnd;

// The report printing over the index's records with the current record and the scope kind
// (CRecordScope::Kind).
void PrintRecordReport(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind);
// The delimited text export over the same.
void ExportRecordsToText(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind);

// What the user is told meanwhile.
extern const char* const kReportPrintingUnavailable;
extern const char* const kTextExportUnavailable;
