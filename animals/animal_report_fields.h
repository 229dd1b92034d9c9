// The animal's computed fields that are whole reports: the ancestor listings
// ("CommonAncestors", "AllAncestors", "AncestorAnalysis", "LinechaserInfo"), the
// descendants listings ("Descendants", "DescendantsAnalysis" and the four reverse
// pedigrees), the breedings report ("Breedings"), the gene inheritance probabilities
// ("GeneInheritanceProbabilities") and the polygenic familial analysis
// ("PolygenicFamilialAnalysis"). Their writers belong to the report and genetics folders,
// which sit above this one and install them once at start-up (SetAnimalReportHooks).
//
// Until a writer is installed its names are still the animal's: a form that names one never
// shows the "!" of a misspelt reference. The ancestor, descendants and breedings reports
// then give an empty text; the two genetics reports give the explanation of
// GetGeneticsUnavailableText, as every other genetics text of an animal does.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"

class CRecordRegister;
class CStringArray;

// The animal a report is asked for, as the writers take it.
struct AnimalReportSubject {
    CRecordRegister* reg = nullptr;
    // 0x100000 for a record that is not in the register (the prototype record).
    DWORD record = 0x100000;
    // 1 male, 0 female, 2 not set.
    int sexCode = 2;
    // The sex system of the genetics rules that apply: 0 xy, 1 zw, 2 none applies.
    int sexSystem = 2;
    // 0x100000 where the parent is not set.
    DWORD father = 0x100000;
    DWORD mother = 0x100000;
    // For the offspring of a pair (no record of their own): the litter's date of birth,
    // the not-given date when there is none.
    DateValue born;
};

// A writer reads the name and the reference's arguments as its report does: FALSE, leaving
// out alone, when the name is not its report's (compared without case); otherwise TRUE with
// the report text in out.
typedef BOOL (*AnimalReportWriter)(const char* name, const CStringArray& args, int flags,
                                   const AnimalReportSubject& subject, CString& out);

struct AnimalReportHooks {
    AnimalReportWriter ancestors;
    AnimalReportWriter descendants;
    AnimalReportWriter breedings;
    AnimalReportWriter geneInheritance;
    AnimalReportWriter polygenicFamilial;
};
// Any null member keeps the plain writer; returns the hooks in force before.
AnimalReportHooks SetAnimalReportHooks(const AnimalReportHooks& hooks);

// Asks the five reports in the order above; the first that takes the name writes. TRUE then,
// with its text in out and every line feed written as CR LF; FALSE when none takes it.
BOOL WriteAnimalReportField(const char* name, const CStringArray& args, int flags, const AnimalReportSubject& subject,
                            CString& out);

// Whether the name (compared without case) is one of the reports above: their writers write
// markup, which goes into a form as it stands.
BOOL IsAnimalReportFieldName(const char* name);

// The texts of the animal's built-in ancestors and descendants forms are the report folder's
// too: a builder takes the subject reference ("<FullTitledName>" for an animal), the form
// kind (0 document, 1 text), the layout code, the generations and the form's generation
// text. Until one is installed the animal's form text is empty.
typedef CString (*AnimalFormTextBuilder)(const char* subject, int formKind, int layoutCode, int generations,
                                         const char* generationText);

// A form's own number of generations as the builders read it: the number, or empty for
// none (0 or less).
CString FormGenerationText(int generations);

struct AnimalFormTextHooks {
    AnimalFormTextBuilder ancestors;
    AnimalFormTextBuilder descendants;
};
// Any null member leaves that form text empty; returns the hooks in force before.
AnimalFormTextHooks SetAnimalFormTextHooks(const AnimalFormTextHooks& hooks);

