// The texts of the mating's built-in ancestors and descendants forms: those of the ancestry
// reports, titled with the pair (and, for the descendants, the litter's date of birth when
// the mating has one).
#include "animals/animal_report_fields.h"
#include "breeding/mating_record.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "pedigree_reports/ancestry_reports/descendants_report.h"

namespace {

const char kMatingAncestorsSubject[] = "<FatherShortTitledName> x <MotherShortTitledName>";
const char kMatingDescendantsSubject[] =
    "<FatherShortTitledName> x <MotherShortTitledName>[:e:, ~DOB~ :<DateOfBirth>]";

} // namespace

CString CMatingRecord::GetAncestorsFormText(int formKind, int layoutCode, int generations, int formGenerations) const
{
    return BuildAncestorsFormText(kMatingAncestorsSubject, formKind, layoutCode, generations,
                                  FormGenerationText(formGenerations));
}

CString CMatingRecord::GetDescendantsFormText(int formKind, int layoutCode, int generations,
                                              int formGenerations) const
{
    return BuildDescendantsFormText(kMatingDescendantsSubject, formKind, layoutCode, generations,
                                    FormGenerationText(formGenerations));
}
