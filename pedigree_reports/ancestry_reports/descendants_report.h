// The descendants reports: a listing of every descendant of an animal (or of a mating's
// offspring), a descendants analysis table, and reverse pedigrees (trees of descendants
// drawn with text lines around the subject) in four variants. A field reference names the
// report with a sort word, a number of generations and an extra record template.
#pragma once

#include "pedigree/descendant_entries.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "values/dates/date_value.h"

class CAncestorDetails;
class CRecordRegister;

class CDescendantsReport {
public:
    enum Kind {
        Listing = 0,
        Analysis = 1,
        ReversePedigree = 2,
        ReversePedigreeCompact = 3,
        ReversePedigreeDeduplicated = 4,
        ReversePedigreeCompactDeduplicated = 5,
    };
    static constexpr int kMinGenerations = 1;
    static constexpr int kMaxGenerations = 30;

    CDescendantsReport() { Reset(); }
    void Reset();
    // FALSE (the report reset) when the name is none of the six reports; an unknown sort
    // word keeps Name, a bad generation count gives 1.
    BOOL ParseFieldSpec(const char* name, const CStringArray& args);

    int m_nKind;
    int m_nGenerations;
    int m_nSortKey;
    CString m_strExtra;
    BOOL m_bShowGenotype = FALSE;
    // The children of the subject, and every descendant within the generations.
    CDescendantEntryList m_direct;
    CDescendantEntryList m_all;
};

const char* GetDescendantsReportName(int kind);
const char* GetDescendantsSortWord(int sortKey);
// kind + 6 x sort key.
int MakeDescendantsLayoutCode(int kind, int sortKey);
// FALSE for an invalid code (kind and sort key 0 then).
BOOL SplitDescendantsLayoutCode(int code, int& kind, int& sortKey);

// The report for an animal; title is what the reverse pedigree calls the subject.
CString WriteAnimalDescendantsReport(CDescendantsReport& report, CRecordRegister* reg, DWORD animal,
                                     const char* title, CAncestorDetails& details);
// The report for the offspring of father and mother; a complete date of birth keeps the
// offspring born that day, any other date takes all of the pair's offspring.
CString WriteDescendantsReport(CDescendantsReport& report, CRecordRegister* reg, DWORD father, DWORD mother,
                               const DateValue& born, CAncestorDetails& details);
// Header and body for the descendants already collected in the report.
CString FormatDescendantsReport(CDescendantsReport& report, CRecordRegister* reg, const char* title,
                                CAncestorDetails& details);

// The text of a built-in descendants form.
CString BuildDescendantsFormText(const char* subjectReference, int formKind, int layoutCode, int generations,
                                 const char* generationText);
