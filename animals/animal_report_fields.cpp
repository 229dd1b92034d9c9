#include "animals/animal_report_fields.h"

#include "animals/animal_record.h"
#include "animals/genetics_availability.h"
#include "core/text/lines.h"

#include <initializer_list>

namespace {

// Whether the two names are equal, ASCII letters compared without case (as
// CString::CompareNoCase compares them). Every computed field an animal's template names
// passes the report writers' names, so nothing is copied.
bool SameNameNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        // The difference test comes before the end test, so neither string is read past its end.
        // "Breeding" against "Breedings" stops where the terminating zero meets the s, and a mere
        // prefix does not match.
        if (x != y)
            return false;
        if (!x)
            return true;
    }
}

BOOL IsOneOf(const char* name, std::initializer_list<const char*> names)
{
    // A null name is treated as empty, which matches none of the lists because they hold no empty
    // name.
    const char* key = name ? name : "";
    for (const char* candidate : names)
        if (SameNameNoCase(key, candidate))
            return TRUE;
    return FALSE;
}

const std::initializer_list<const char*> kAncestorReports = {"CommonAncestors", "AllAncestors", "AncestorAnalysis",
                                                             "LinechaserInfo"};
const std::initializer_list<const char*> kDescendantsReports = {"Descendants",
                                                                "DescendantsAnalysis",
                                                                "ReversePedigree",
                                                                "ReversePedigreeCompact",
                                                                "ReversePedigreeDeduplicated",
                                                                "ReversePedigreeCompactDeduplicated"};
const std::initializer_list<const char*> kBreedingsReports = {"Breedings"};
const std::initializer_list<const char*> kGeneInheritanceReports = {"GeneInheritanceProbabilities"};
const std::initializer_list<const char*> kPolygenicReports = {"PolygenicFamilialAnalysis"};

// The name is checked before out is touched, so a refused name leaves out alone. Returning TRUE
// with an empty text still claims the name; the other plain writers follow the same pattern.
BOOL PlainAncestors(const char* name, const CStringArray&, int, const AnimalReportSubject&, CString& out)
{
    if (!IsOneOf(name, kAncestorReports))
        return FALSE;
    out.Empty();
    return TRUE;
}

BOOL PlainDescendants(const char* name, const CStringArray&, int, const AnimalReportSubject&, CString& out)
{
    if (!IsOneOf(name, kDescendantsReports))
        return FALSE;
    out.Empty();
    return TRUE;
}

BOOL PlainBreedings(const char* name, const CStringArray&, int, const AnimalReportSubject&, CString& out)
{
    if (!IsOneOf(name, kBreedingsReports))
        return FALSE;
    out.Empty();
    return TRUE;
}

BOOL PlainGeneInheritance(const char* name, const CStringArray&, int, const AnimalReportSubject&, CString& out)
{
    if (!IsOneOf(name, kGeneInheritanceReports))
        return FALSE;
    out = GetGeneticsUnavailableText();
    return TRUE;
}

BOOL PlainPolygenicFamilial(const char* name, const CStringArray&, int, const AnimalReportSubject&, CString& out)
{
    if (!IsOneOf(name, kPolygenicReports))
        return FALSE;
    out = GetGeneticsUnavailableText();
    return TRUE;
}

AnimalReportHooks& Hooks()
{
    static AnimalReportHooks hooks{PlainAncestors, PlainDescendants, PlainBreedings, PlainGeneInheritance,
                                   PlainPolygenicFamilial};
    return hooks;
}

} // namespace

AnimalReportHooks SetAnimalReportHooks(const AnimalReportHooks& hooks)
{
    // This has to be a copy: a reference to the shared hooks would show the new writers by the
    // time it is returned.
    const AnimalReportHooks old = Hooks();
    AnimalReportHooks& h = Hooks();
    // A null member puts the plain writer back, even over one installed earlier. Setting only
    // ancestors therefore resets the other four, and no member is ever left null.
    h.ancestors = hooks.ancestors ? hooks.ancestors : PlainAncestors;
    h.descendants = hooks.descendants ? hooks.descendants : PlainDescendants;
    h.breedings = hooks.breedings ? hooks.breedings : PlainBreedings;
    h.geneInheritance = hooks.geneInheritance ? hooks.geneInheritance : PlainGeneInheritance;
    h.polygenicFamilial = hooks.polygenicFamilial ? hooks.polygenicFamilial : PlainPolygenicFamilial;
    return old;
}

BOOL WriteAnimalReportField(const char* name, const CStringArray& args, int flags, const AnimalReportSubject& subject,
                            CString& out)
{
    const AnimalReportHooks& h = Hooks();
    for (AnimalReportWriter writer :
         {h.ancestors, h.descendants, h.breedings, h.geneInheritance, h.polygenicFamilial}) {
        // Each writer gets a fresh text, so out stays unchanged unless one of them accepts the
        // name.
        CString text;
        if (writer(name, args, flags, subject, text)) {
            LfToCrLf(out, text);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL IsAnimalReportFieldName(const char* name)
{
    // The lists decide here, whatever writers are installed, so a new report name must be added to
    // a list as well as to its writer. Copying the lists into this loop copies only views; their
    // arrays last as long as the program.
    for (const auto& names :
         {kAncestorReports, kDescendantsReports, kBreedingsReports, kGeneInheritanceReports, kPolygenicReports})
        if (IsOneOf(name, names))
            return TRUE;
    return FALSE;
}

namespace {

AnimalFormTextHooks& FormTextHooks()
{
    static AnimalFormTextHooks hooks{nullptr, nullptr};
    return hooks;
}

// What the title line of an animal's ancestry forms names.
const char kAnimalFormSubject[] = "<FullTitledName>";

} // namespace

AnimalFormTextHooks SetAnimalFormTextHooks(const AnimalFormTextHooks& hooks)
{
    const AnimalFormTextHooks old = FormTextHooks();
    // Both members are replaced together and nulls are stored as they are, so installing one
    // builder alone removes the other.
    FormTextHooks() = hooks;
    return old;
}

CString CAnimalRecord::GetAncestorsFormText(int formKind, int layoutCode, int generations, int formGenerations) const
{
    const AnimalFormTextBuilder build = FormTextHooks().ancestors;
    // The generation text is a temporary that lives until the call has returned, so a builder may
    // read the pointer during the call but must not keep it.
    return build ? build(kAnimalFormSubject, formKind, layoutCode, generations, FormGenerationText(formGenerations))
                 : CString();
}

CString CAnimalRecord::GetDescendantsFormText(int formKind, int layoutCode, int generations,
                                              int formGenerations) const
{
    const AnimalFormTextBuilder build = FormTextHooks().descendants;
    return build ? build(kAnimalFormSubject, formKind, layoutCode, generations, FormGenerationText(formGenerations))
                 : CString();
}

CString FormGenerationText(int generations)
{
    CString text;
    // 5 gives "5", while 0 and -1 give an empty text.
    if (generations > 0)
        text.Format("%d", generations);
    return text;
}
