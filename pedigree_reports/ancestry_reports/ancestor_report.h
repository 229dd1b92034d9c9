// The ancestor reports: all ancestors, common ancestors, the ancestors analysis and the
// linechaser listing of every ancestor position, written for an animal or for the father
// and mother of a mating. A field reference names the report with a sort word, a number of
// generations and an extra record template as its arguments; the built-in forms hold such
// a reference under a title line.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

#include <cstdint>

class CAncestorCollection;
class CAncestorDetails;
class CRecordRegister;

class CAncestorReport {
public:
    enum Kind { AllAncestors = 0, CommonAncestors = 1, AncestorsAnalysis = 2, Linechaser = 3 };
    static constexpr int kMinGenerations = 2;
    static constexpr int kMaxGenerations = 32;

    CAncestorReport() { Reset(); }
    void Reset();
    // FALSE (the report reset) when the name is none of the four reports; bad arguments
    // never fail: an unknown sort word keeps Name, a bad generation count gives 2.
    BOOL ParseFieldSpec(const char* name, const CStringArray& args);

    int m_nKind;
    int m_nGenerations;
    int m_nSortKey;
    CString m_strExtra;
};

// The names of the kinds and sort keys in field references.
const char* GetAncestorReportName(int kind);
const char* GetAncestorSortWord(int sortKey);

// kind + 4 x sort key.
int MakeAncestorLayoutCode(int kind, int sortKey);
// FALSE for a code whose kind is not 0 to 3 or whose sort key is not 0 to 5: kind and
// sort key are then 0.
BOOL SplitAncestorLayoutCode(int code, int& kind, int& sortKey);

// The linechaser lists 2 + 4 + ... positions; beyond this many lines it stops with a note
// of how many positions it left out.
constexpr int64_t kMaxLinechaserLines = 16382;

// The report for an animal: sexCode its Sex (2 not set), geneticSex its sex under the
// genetics configuration (2 when none applies); both serve the analysis only.
CString WriteAnimalAncestorReport(const CAncestorReport& report, CRecordRegister* reg, DWORD animal, int sexCode,
                                  int geneticSex, CAncestorDetails& details);
// The report for the offspring of a mating of father and mother.
CString WriteAncestorReport(const CAncestorReport& report, CRecordRegister* reg, DWORD father, DWORD mother,
                            CAncestorDetails& details);
// The report of a loaded collection.
CString FormatAncestorList(const CAncestorReport& report, CAncestorCollection& collection, CRecordRegister* reg,
                           int sexCode, int geneticSex, CAncestorDetails& details);
// A strict decimal number within minimum..maximum: TRUE with the value.
BOOL ParseGenerationCount(const char* text, int minimum, int maximum, int& value);

// A report reference read the way the ancestor and descendants reports both read theirs:
// the name among the report names (case ignored; FALSE when none), the first argument a
// sort word (an unknown one gives 0), the second a strict number of generations within
// the bounds (anything else gives the minimum), the third the extra text.
struct ReportReference {
    int kind = 0;
    int sortKey = 0;
    int generations = 0;
    CString extra;
};
BOOL ParseReportReference(const char* name, const CStringArray& args, const char* const* names, int nameCount,
                          const char* const* sortWords, int sortCount, int minGenerations, int maxGenerations,
                          ReportReference& out);
// A layout code kind + kinds x sort key split back; FALSE, with 0 and 0, when the kind or
// the sort key is out of range.
BOOL SplitReportLayoutCode(int code, int kinds, int sorts, int& kind, int& sortKey);

// The text of a built-in ancestors form: a title line, the subject's inbreeding and the
// report's field reference. generationText, when it is a number from 2 to 32, replaces
// the generations.
CString BuildAncestorsFormText(const char* subjectReference, int formKind, int layoutCode, int generations,
                               const char* generationText);
