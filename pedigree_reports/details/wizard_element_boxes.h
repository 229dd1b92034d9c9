// The boxes of the custom form elements that belong to the pedigree reports: the details
// ("D": a details kind letter and a field prefix), the ancestors table ("RA") and the
// circular ancestors ("CA": each a generation count and four field prefixes).
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

class CFormBox;

// Each returns a new box the caller owns, or null when the kind fields do not describe
// one (a details letter that names no kind).
CFormBox* MakeDetailsElementBox(const CStringArray& kindFields);
CFormBox* MakeAncestorsElementBox(const CStringArray& kindFields);
CFormBox* MakeCircularAncestorsElementBox(const CStringArray& kindFields);

// Hands the three makers to the custom form type. The program's start-up calls it once.
void InstallWizardElementBoxes();
