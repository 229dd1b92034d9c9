/*
 * Connects the genetics analyses to the animal's report fields and forms. The two writers share a
 * pattern: parse the name and arguments, then compute the text for the subject, with the return
 * value telling whether the name was theirs. InstallGeneticsReports puts them among the report
 * hooks, and RegisterAnimalGeneticsForms adds the forms whose texts use those fields.
 */
#include "genetics/analyses/genetics_reports_install.h"

#include "animals/animal_report_fields.h"
#include "genetics/analyses/gene_probability_forms.h"
#include "genetics/analyses/polygenic_familial.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"

namespace {

const char kAnimalSubject[] = "<FullTitledName>";

// FALSE means another field's name and leaves the output untouched. A subject without a register
// still counts as handled, with an empty text.
BOOL WriteGeneInheritance(const char* name, const CStringArray& args, int, const AnimalReportSubject& subject,
                          CString& out)
{
    CGeneInheritanceParams params;
    if (!GetGeneInheritanceProbabilities(params, name, args))
        return FALSE;
    out.Empty();
    if (subject.reg)
        out = ComputeGeneInheritanceProbabilities(params, *subject.reg, subject.sexCode, subject.record,
                                                  subject.father, subject.mother);
    return TRUE;
}

BOOL WritePolygenicFamilial(const char* name, const CStringArray& args, int, const AnimalReportSubject& subject,
                            CString& out)
{
    CPolygenicFamilialParams params;
    if (!GetPolygenicFamilialAnalysis(params, name, args))
        return FALSE;
    out.Empty();
    if (subject.reg)
        WritePolygenicFamilialAnalysis(params, out, *subject.reg, subject.father, subject.mother);
    return TRUE;
}

} // namespace

// Setting an empty set of hooks is the way to get the current ones. Until the second call that
// empty set is in force, so no report should be written in between.
void InstallGeneticsReports()
{
    // The writers others installed stay: a null member would put the plain one back.
    AnimalReportHooks hooks = SetAnimalReportHooks(AnimalReportHooks{});
    hooks.geneInheritance = WriteGeneInheritance;
    hooks.polygenicFamilial = WritePolygenicFamilial;
    SetAnimalReportHooks(hooks);
}

void RegisterAnimalGeneticsForms(CFieldTable& table)
{
    RegisterGeneProbabilityForms(table, kAnimalSubject);
    RegisterPolygenicFamilialForms(table, kAnimalSubject, TRUE);
}
