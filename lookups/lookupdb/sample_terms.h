// The lookup databases' part of the sample database: the sample breeds and titles, taken
// from the standard records marked for it (added to the user's databases when missing),
// and the terms the sample animals are written with.
#pragma once

#include "platform/collections/containers.h"

#include <string>
#include <utility>
#include <vector>

class CLookupDataDoc;

using SampleTermTable = std::vector<std::pair<std::string, std::string>>;

// The breeds of the sample animals ("breed1" to "breed6", each sample name from the breed
// database when it has one), and for each of the thirty sample animals its breed,
// registration number and date of birth terms, with empty tattoo and registering body
// terms. The animals' names and the sample database's other texts are the sample
// database's own. messages names each breed added to the database for the samples.
SampleTermTable GetSampleBreedTerms(CLookupDataDoc& breeds, CStringArray& messages);
// "animal1title" to "animal30title": animals 5 and 11 carry the first sample title,
// animals 8 and 13 the second, the others none.
SampleTermTable GetSampleTitleTerms(CLookupDataDoc& titles, CStringArray& messages);
