// A name of its own for a record of an imported file whose name an earlier record of the same
// file has (or comes to have once its letters are folded into the code page): the two are
// different records of the file and stay two records, the later one under a name the user
// can see was made, and that the import's report lists. The GEDCOM reader names its repeated
// individuals this way, and the engine of every import that keeps its file's records apart.
#pragma once

#include "platform/base/cstring.h"

#include <functional>

// The name with its year (when not 0) in brackets, else with the identifier, else with the
// identifier and a number from 2 up: the first of them that taken answers false for.
CString MakeNameOfItsOwn(const CString& name, int year, const CString& id,
                         const std::function<bool(const CString&)>& taken);
