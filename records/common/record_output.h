// Printing a report and exporting a text file over records chosen from a list: the record
// lists and the lookup data manager reach the report printing and the text export through
// these two; the reports and the export put their dialogs behind them at start-up, and
// until they have, each tells the user so and does nothing else.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CFieldTable;
class CRecordIndex;
class CRecordRegister;
class CWnd;

// The report printing over the index's records with the current record and the scope kind
// (CRecordScope::Kind). The reports install it at start-up; until then the user is told
// that report printing is not there.
typedef void (*RecordReportPrinter)(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind);
void InstallRecordReportPrinter(RecordReportPrinter printer);
void PrintRecordReport(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind);
// The delimited text export over the same. The export installs it at start-up; until then
// the user is told that the text export is not there.
typedef void (*RecordTextExporter)(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind);
void InstallRecordTextExporter(RecordTextExporter exporter);
void ExportRecordsToText(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind);

// Printing a document form for the list's records: the print dialog with its choice of
// form, opened on the selected record. The forms install it at start-up; until then the
// user is told that form printing is not there.
typedef void (*RecordFormPrinter)(CWnd* parent, CRecordIndex* index, LONG current);
void InstallRecordFormPrinter(RecordFormPrinter printer);
void PrintRecordForm(CWnd* parent, CRecordIndex* index, LONG current);
// Saving a document form's pages as picture files for the list's selected record, the same
// way; until the forms install it the user is told that it is not there.
void InstallRecordFormSaver(RecordFormPrinter saver);
void SaveRecordForm(CWnd* parent, CRecordIndex* index, LONG current);

// Printing one record of a list with a form the caller names (a pedigree, an agreement): the
// print dialog with its choice of form, opened on that form. TRUE when the user printed,
// with the form then chosen in formName; FALSE (formName as it was) when cancelled. The
// forms install it at start-up; until then CanPrintNamedRecordForm is FALSE and the
// buttons that print this way stay greyed.
typedef BOOL (*NamedRecordFormPrinter)(CWnd* parent, CRecordIndex* index, LONG current, CString& formName);
void InstallNamedRecordFormPrinter(NamedRecordFormPrinter printer);
BOOL CanPrintNamedRecordForm();
BOOL PrintNamedRecordForm(CWnd* parent, CRecordIndex* index, LONG current, CString& formName);

// The report layout a first report of a record type starts on, when the user has chosen
// none before: a record type that proposes one for the database registers its answer with
// its kind at start-up; the others start on the first layout of their list (empty).
typedef CString (*DefaultReportLayoutProc)(CRecordRegister& reg);
void SetDefaultReportLayoutProc(const CFieldTable* kind, DefaultReportLayoutProc proc);
CString GetDefaultReportLayout(CRecordRegister& reg);

// What the user is told meanwhile.
extern const char* const kReportPrintingUnavailable;
extern const char* const kTextExportUnavailable;
extern const char* const kFormPrintingUnavailable;
extern const char* const kFormSavingUnavailable;
