// The texts of a new sample database: the names, breeds, dates of birth and registration
// numbers of the sample animals, the sample breeders, owners and vets, and the few words
// the sample records share. The record types' sample tables name them as placeholders
// ("~animal1name~", "~DomesticBreeder1Name~", "~pricemultiplier~").
#pragma once

#include "platform/base/cstring.h"

class CNamedStringMap;

// Puts the sample terms into the map; a key the map already holds keeps its value.
void AddSampleTerms(CNamedStringMap& map);
// The thirty date-of-birth slots of the sample animals (index 1 to 30; index 0 unused),
// "dd/mm/yyyy", empty where the chain of litters leaves a slot without a date.
void GetSampleBirthDates(CString (&slots)[31]);
