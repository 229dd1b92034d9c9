// The texts a mating gives its forms: the starting body of a letter, and the templates of
// the built-in ancestry and genetics forms, each titled with the pair. Field references
// and term placeholders in them are filled when the form is loaded and printed.
#include "animals/animal_report_fields.h"
#include "animals/genetics_form_texts.h"
#include "animals/sample_form_texts.h"
#include "breeding/mating_record.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "pedigree_reports/ancestry_reports/descendants_report.h"
#include "values/terms_service.h"

namespace {

// How the field codes of a form work, for the user who opens a new letter about a mating;
// how to make and change forms follows it.
const char kMatingLetterSample[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter other document. You can "
    "create any number of such forms. You can ~customise~ the text of the form's contents. Normally this would "
    "include special items called 'Field Codes' that are replaced with actual data drawn from the selected record. "
    "A field consists of a special word enclosed in angle brackets, e.g.:\r\n\r\n"
    "  {b+}\\<FatherBreederFullName>{b-} is the full name of the breeder of the ~father~.\r\nor\r\n"
    "  {b+}\\<MotherDateOfBirth>{b-} is the ~dateofbirth~ of the ~mother~.\r\n\r\n"
    "Full details of the available fields are given in the Reference Manual.\r\n\r\n";

// What the title line of the ancestry forms names: the pair, and for the descendants the
// litter's date of birth when it is known.
const char kAncestorsTitle[] = "<FatherShortTitledName> x <MotherShortTitledName>";
const char kDescendantsTitle[] = "<FatherShortTitledName> x <MotherShortTitledName>[:e:, ~DOB~ :<DateOfBirth>]";
// The genetics forms are about a prospective offspring of the pair.
const char kGeneticsSubject[] = "~Mating~";

} // namespace

CString CMatingRecord::GetLetterSample(int, int formSet, const char*) const
{
    return formSet == 0 ? CString(kMatingLetterSample) + kSampleFormEditingAdvice : CString();
}

CString CMatingRecord::GetAncestorsFormText(int formKind, int layoutCode, int generations, int formGenerations) const
{
    return BuildAncestorsFormText(kAncestorsTitle, formKind, layoutCode, generations,
                                  FormGenerationText(formGenerations));
}

CString CMatingRecord::GetDescendantsFormText(int formKind, int layoutCode, int generations,
                                              int formGenerations) const
{
    return BuildDescendantsFormText(ExpandedTerms(kDescendantsTitle), formKind, layoutCode, generations,
                                    FormGenerationText(formGenerations));
}

CString CMatingRecord::GetGeneProbabilitiesFormText(int formKind, int index, int generations) const
{
    return BuildGeneProbabilitiesFormText(ExpandedTerms(kGeneticsSubject), formKind, index, generations);
}

CString CMatingRecord::GetPolygenicFormText(int formKind, int index, int) const
{
    return BuildPolygenicFamilialFormText(ExpandedTerms(kGeneticsSubject), formKind, index);
}
