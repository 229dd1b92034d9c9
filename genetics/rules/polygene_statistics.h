// How the values of polygenes are spread over a set of animals: per polygene the number of
// animals with a value, the mean, variance, standard deviation, coefficient of variation
// and standard error, and how many values fall in each of its named ranges.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <vector>

class CRecordRegister;

// category: 0 the polygenes named in the names text (blank-separated), 1 every polygene,
// 2 to 7 those of one genotype field (breed, coat colour, coat pattern, eye colour, other,
// disease). The report, or one line saying why there is none.
CString PolygeneAnalysis(CRecordRegister& animals, const std::vector<DWORD>& records, int category,
                         const char* geneNames);

// The tally position of a value among a polygene's ranges (bounds b0 < b1 < ... < bR): 0
// below b0, k + 1 for b(k) <= x < b(k+1), R for the last range up to bR, R + 1 above bR;
// values within half a unit of the last place of a bound count as on it.
int PolygeneRangeCounter(const std::vector<double>& bounds, int places, double value);
