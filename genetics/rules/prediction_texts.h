// The texts of a mating prediction: the genotype of one predicted offspring, one line per
// outcome (with or without its description), one line per entry of a summary row, and the
// whole prediction as one text, as the matings' expected offspring show it.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

class CMatingPrediction;
class CRecordRegister;
struct CPredictedOffspring;

// The outcome's genotype text; the pairs that equal its reached section's assumed pairs are
// left out for the genes of the filter (ascending gene indexes).
CString GetGenotypeText(const CPredictedOffspring& outcome, const CUIntArray& geneFilter);
// One line per outcome (equal lines merged): "<probability> <genotype>[ - <description>]".
void ListPredictedOffspring(const CMatingPrediction& prediction, CStringArray& lines, BOOL genotypesOnly);
// One line per entry of summary row 0, 1 or 2.
void ListSummaryRow(const CMatingPrediction& prediction, int row, CStringArray& lines);
// Kinds: 1 offspring with descriptions, 4 offspring genotypes only, 3 summary row 1, 5 row
// 2, any other row 0. Separators: 1 a line end, 3 "; ", any other ", ".
CString GetPredictionText(const CMatingPrediction& prediction, int kind, int separatorKind,
                          CStringArray* lines = nullptr);
// The expected offspring of a mating: the prediction's text, or "unavailable - <reason>".
CString ExpectedOffspringText(CRecordRegister* animals, DWORD mother, DWORD father, int kind, int separatorKind);
