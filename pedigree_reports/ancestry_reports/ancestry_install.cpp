/*
 * Hooks the ancestor and descendants reports into the animal record kind. One function installs
 * the two writers and the form-text builders at start-up, and the other adds the form types to a
 * field table. When a report field is expanded, a writer parses its name and arguments into a
 * report object and then writes about the subject's own record or, lacking one, about a father and
 * mother. The writers keep nothing between calls.
 */
#include "pedigree_reports/ancestry_reports/ancestry_install.h"

#include "animals/animal_report_fields.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "pedigree_reports/ancestry_reports/ancestry_form_types.h"
#include "pedigree_reports/ancestry_reports/descendants_report.h"
#include "store/registers/record_register.h"
#include "pedigree_reports/ancestry_reports/animal_report_details.h"
#include "store/records/record_number_array.h"

namespace {

const char kAnimalSubject[] = "<FullTitledName>";

// FALSE means that the name was not one of these reports, and out is then left as it came. TRUE
// with an empty out means the field was recognised but there is nothing to print.
BOOL WriteAncestors(const char* name, const CStringArray& args, int, const AnimalReportSubject& subject, CString& out)
{
    CAncestorReport report;
    if (!report.ParseFieldSpec(name, args))
        return FALSE;
    out.Empty();
    if (!subject.reg)
        return TRUE;
    CAnimalReportDetails details(subject.reg);
    // No record of its own: the prospective offspring of a pair (a mating's), when it has one.
    if (subject.record == kNoRecord) {
        if (subject.father != kNoRecord || subject.mother != kNoRecord)
            out = WriteAncestorReport(report, subject.reg, subject.father, subject.mother, details);
        return TRUE;
    }
    out = WriteAnimalAncestorReport(report, subject.reg, subject.record, subject.sexCode, subject.sexSystem, details);
    return TRUE;
}

BOOL WriteDescendants(const char* name, const CStringArray& args, int, const AnimalReportSubject& subject,
                      CString& out)
{
    CDescendantsReport report;
    if (!report.ParseFieldSpec(name, args))
        return FALSE;
    out.Empty();
    if (!subject.reg)
        return TRUE;
    if (subject.record == kNoRecord) {
        // WriteDescendantsReport needs both parents, so a pair with one of them unknown still ends
        // as an empty text.
        if (subject.father != kNoRecord || subject.mother != kNoRecord) {
            CAnimalReportDetails details(subject.reg);
            out = WriteDescendantsReport(report, subject.reg, subject.father, subject.mother, subject.born, details);
        }
        return TRUE;
    }
    // Among the report kinds only the reverse pedigree prints this title, on its root line.
    CString title;
    subject.reg->ExpandRecordTemplate(title, LONG(subject.record), "<FullTitledName>", "", "", 0);
    CAnimalReportDetails details(subject.reg);
    out = WriteAnimalDescendantsReport(report, subject.reg, subject.record, title, details);
    return TRUE;
}

} // namespace

void InstallAncestryReports()
{
    // The writers others installed stay: a null member would put the plain one back.
    AnimalReportHooks hooks = SetAnimalReportHooks(AnimalReportHooks{});
    // The empty hooks set above were the way to get hold of the present ones, so they must go back
    // with both members filled in.
    hooks.ancestors = WriteAncestors;
    hooks.descendants = WriteDescendants;
    SetAnimalReportHooks(hooks);
    SetAnimalFormTextHooks(AnimalFormTextHooks{BuildAncestorsFormText, BuildDescendantsFormText});
}

void RegisterAnimalAncestryReports(CFieldTable& table)
{
    RegisterAncestorReports(table, kAnimalSubject);
    RegisterDescendantsForms(table, kAnimalSubject);
}
