/*
 * Turns the arguments of a coefficient field into its text, for an animal on file, for the
 * offspring of a pair, or for the relationship between two animals. The arguments are read by
 * position: kind, generations, method, with the preferences filling in for the last two. The
 * linkage table does the computing, and while it is in the middle of changes the fields give a
 * fixed text instead.
 */
#include "pedigree/coefficient_fields.h"

#include "core/text/value_text.h"
#include "pedigree/linkage_table.h"
#include "platform/collections/coll_arrays.h"
#include "ui/preferences/preferences.h"

#include <algorithm>
#include <cmath>
#include <functional>

// A number given is held to 2 to 60, so 1 becomes 2 and 75 becomes 60; a missing or unreadable one
// gives the preference as it stands.
int GetCoefficientGenerations(const CStringArray& args)
{
    int generations = 0;
    if (args.GetSize() < 2 || !TextToInt32(args[1], &generations))
        return InbreedingGens;
    return generations <= 2 ? 2 : generations >= 60 ? 60 : generations;
}

int GetCoefficientMethod(const CStringArray& args)
{
    int method = 0;
    if (args.GetSize() >= 3 && TextToInt32(args[2], &method) && method >= 1 && method <= 4)
        return method;
    return InbreedingOptimization;
}

const char* const kCoefficientNotAvailableNow = "n/a";

namespace {

CString CoefficientText(const CStringArray& args, const std::function<void(int, CCoefficientResult&)>& compute)
{
    const int generations = GetCoefficientGenerations(args);
    int kind = 0;
    if (args.GetSize() >= 1 && TextToInt32(args[0], &kind) && kind == 13) {
        // The largest loss of heterozygosity over 2 .. generations; equal losses
        // keep the fewer generations.
        CCoefficientResult kept;
        // Computes once per generation count, so 10 generations take 9 computations.
        compute(2, kept);
        for (int g = 3; g <= generations; ++g) {
            CCoefficientResult result;
            compute(g, result);
            if (result.GetLossOfHeterozygosity() > kept.GetLossOfHeterozygosity())
                kept = result;
        }
        return kept.FormatKind(13);
    }
    CCoefficientResult result;
    compute(generations, result);
    return result.Format(args);
}

} // namespace

CString ComputeAnimalCoefficientText(CLinkageTable& table, DWORD animal, const CStringArray& args)
{
    if (table.m_bInChanges)
        return kCoefficientNotAvailableNow;
    const int method = GetCoefficientMethod(args);
    // The kinds that need only the coefficient and the generations come from the
    // whole table when it is kept, with no walk at all.
    const int kind = GetCoefficientKind(args);
    if (kind == 0 || kind == 10 || kind == 11 || kind == 12) {
        const int generations = GetCoefficientGenerations(args);
        CCoefficientResult result;
        if (table.LookupWholeTable(animal, generations, method, result.m_coefficient)) {
            // The lookup fills in only the coefficient, so the generations shown are set here.
            // Methods 1 and 2 stop at 16: a request for 20 shows 16 with method 2 but 20 with
            // method 3.
            result.m_nGenerations = std::clamp(generations, 2, 60);
            if (method == 1 || method == 2)
                result.m_nGenerations = std::min(result.m_nGenerations, 16);
            return result.FormatKind(kind);
        }
    }
    return CoefficientText(args, [&](int g, CCoefficientResult& r) { table.ComputeForAnimal(animal, g, method, r); });
}

CString ComputeOffspringCoefficientText(CLinkageTable& table, DWORD mother, DWORD father, const CStringArray& args)
{
    if (table.m_bInChanges)
        return kCoefficientNotAvailableNow;
    const int method = GetCoefficientMethod(args);
    return CoefficientText(
        args, [&](int g, CCoefficientResult& r) { table.ComputeInbreeding(kNoRecord, mother, father, g, method, r); });
}

CString ComputeRelationshipCoefficientText(CLinkageTable& table, DWORD first, DWORD second, const CStringArray& args)
{
    // Tested before the table's state, so a number out of range gives an empty text even during
    // changes.
    if (first > kMaxRecordNumber || second > kMaxRecordNumber)
        return CString();
    if (table.m_bInChanges)
        return kCoefficientNotAvailableNow;
    const int generations = GetCoefficientGenerations(args);
    const int method = GetCoefficientMethod(args);
    CCoefficientResult f1, f2, fo;
    table.ComputeForAnimal(first, generations, method, f1);
    table.ComputeForAnimal(second, generations, method, f2);
    // The relationship is derived from a supposed offspring of the two animals; all three results
    // use the same generations and method, so they can be combined.
    table.ComputeInbreeding(kNoRecord, first, second, generations, method, fo);
    if (f1.HasProblem() || f2.HasProblem() || fo.HasProblem())
        return CString();
    // Wright's coefficient of relationship. Full siblings from unrelated parents that are not
    // inbred have f1 = f2 = 0 and fo = 0.25, which gives 0.5; with f1 = f2 = 0.25 and fo = 0.375
    // it is 0.75 / 1.25 = 0.6.
    const double r = 2 * fo.m_coefficient / std::sqrt((1 + f1.m_coefficient) * (1 + f2.m_coefficient));
    return FormatPercent(r);
}
