// The animal's breed fields against the breed database: the fields compared, the lines that
// describe their differences, and the values that the database's standard lists lack. The
// questions themselves are asked by CAnimalRecordPage::CompareWithBreedDatabase.
#pragma once

#include "lookups/lookupdb/lookup_records.h"

#include <vector>

class CBreedDatabaseDoc;
class CRecord;

// One compared field: its id, the breed's value (ownText, filled by the breed lookup) and
// the animal's value (secondText).
using BreedFieldCopyRequest = LookupFieldRequest;

// The breed-linked fields that are compared with a breed record: every linked field except
// the genotype fields and the two breed names; the gestation period only when the animal is
// not male. Each request holds the animal's current text as its animal value.
void CollectComparedBreedFields(CBreedDatabaseDoc& doc, const CRecord& animal,
                                std::vector<BreedFieldCopyRequest>& requests);

// The text of the differences between breed and animal values (case counts), one line a
// field and at most three, followed by "etc." when more differ; empty when none differ.
CString DescribeBreedDifferences(const CRecord& animal, const std::vector<BreedFieldCopyRequest>& requests);

// The fields whose animal value is not empty and not among the field's standard values
// (compared without regard to case): their requests go to missing, and the text lists them
// as "<field> field = '<value>'" joined by ", ". Fields without a standard list are passed by.
CString FindValuesMissingFromLists(CBreedDatabaseDoc& doc, const CRecord& animal,
                                   const std::vector<BreedFieldCopyRequest>& requests,
                                   std::vector<BreedFieldCopyRequest>& missing);
