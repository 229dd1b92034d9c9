// The sample animals of a new sample database.
#pragma once

#include "platform/base/cstring.h"

#include <vector>

class CMainDatabaseDoc;
class CNamedStringMap;

// The 30 rows of 24 texts, row after row, as placeholders of the sample terms.
void GetSampleAnimalTexts(std::vector<CString>& texts);
// Adds the 30 sample animals to the document's animal register, their texts expanded
// against the sample terms; links name breeders, owners, vets and parents by name.
void AddSampleAnimals(CMainDatabaseDoc& doc, CNamedStringMap& terms);
