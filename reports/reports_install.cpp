/*
 * Registers two function pointers at start-up; no list or dialog is made until they are called,
 * and each factory call returns a new list.
 */
#include "reports/reports_install.h"

#include "database/document/register_parts.h"
#include "records/common/record_output.h"
#include "reports/layouts/report_layout_list.h"
#include "reports/printing/print_report_dlg.h"

#include <memory>

namespace {

std::unique_ptr<CRecordTypeItemList> MakeReportLayoutList()
{
    return std::make_unique<CReportLayoutList>();
}

} // namespace

void InstallReports()
{
    SetReportLayoutListFactory(&MakeReportLayoutList);
    InstallRecordReportPrinter(&RunPrintReportDialog);
}
