#include "pedigree_reports/ancestry_reports/ancestry_install.h"

#include "animals/animal_report_fields.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "pedigree_reports/ancestry_reports/ancestry_form_types.h"
#include "pedigree_reports/ancestry_reports/animal_report_details.h"
#include "store/records/record_number_array.h"

namespace {

const char kAnimalSubject[] = "<FullTitledName>";

BOOL WriteAncestors(const char* name, const CStringArray& args, int, const AnimalReportSubject& subject, CString& out)
{
    CAncestorReport report;
    if (!report.ParseFieldSpec(name, args))
        return FALSE;
    out.Empty();
    if (!subject.reg || subject.record == kNoRecord)
        return TRUE;
    CAnimalReportDetails details(subject.reg);
    out = WriteAnimalAncestorReport(report, subject.reg, subject.record, subject.sexCode, subject.sexSystem, details);
    return TRUE;
}

} // namespace

void InstallAncestryReports()
{
    // The writers others installed stay: a null member would put the plain one back.
    AnimalReportHooks hooks = SetAnimalReportHooks(AnimalReportHooks{});
    hooks.ancestors = WriteAncestors;
    SetAnimalReportHooks(hooks);
}

void RegisterAnimalAncestryReports(CFieldTable& table)
{
    RegisterAncestorReports(table, kAnimalSubject);
}
