// The texts of a new sample database that are the sample data's own: the names, dates of
// birth and registration numbers of the sample animals and the few words the sample records
// share. The record types' sample tables name them as placeholders ("~animal1name~",
// "~pricemultiplier~"); the contacts' values come from the contact sets (sample_data.h), the
// breeds and titles from the breed and title databases.
#pragma once

#include "platform/base/cstring.h"

class CNamedStringMap;

// Puts the sample terms into the map; a key the map already holds keeps its value (a breed
// or a title the lookup databases gave is kept; one they did not give is empty).
void AddSampleTerms(CNamedStringMap& map);
// The thirty date-of-birth slots of the sample animals (index 1 to 30; index 0 unused),
// "dd/mm/yyyy", empty where the chain of litters leaves a slot without a date.
void GetSampleBirthDates(CString (&slots)[31]);
