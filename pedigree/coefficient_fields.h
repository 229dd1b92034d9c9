// The computed fields InbreedingCoefficient and RelationshipCoefficient: their
// arguments (kind, generations, method) and their texts. The animal and mating
// record types pass their register's linkage table and the field reference's
// arguments.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CLinkageTable;
class CStringArray;

// What a coefficient field shows while a change set is open (an entry window
// is editing animals): the parents being edited are not committed yet, so no
// figure can be given.
extern const char* const kCoefficientNotAvailableNow;

// A fraction as a percentage with "InbreedingPrecision" decimals and "%".
CString FormatPercent(double fraction);
// Milliseconds as "<seconds>.<hundredths>s".
CString FormatMilliseconds(int ms);
CString CopyReplacingCharWithText(const char* text, char ch, char replacement);

// The first argument: absent, not a number or negative gives 0; above 12
// gives 13.
int GetCoefficientKind(const CStringArray& args);
// The second argument clamped to 2..60; absent or not a number gives
// "InbreedingGens".
int GetCoefficientGenerations(const CStringArray& args);
// The third argument when it is 1 to 4, else "InbreedingOptimization".
int GetCoefficientMethod(const CStringArray& args);

CString ComputeAnimalCoefficientText(CLinkageTable& table, DWORD animal, const CStringArray& args);
CString ComputeOffspringCoefficientText(CLinkageTable& table, DWORD mother, DWORD father, const CStringArray& args);
CString ComputeRelationshipCoefficientText(CLinkageTable& table, DWORD first, DWORD second, const CStringArray& args);
