// The animal's built-in pedigree forms: one pedigree box (an Ancestors table or a circular
// pedigree) under a row of header boxes (logo, details, picture, the breeder's name and
// address, or blank header texts) and, on most, above a signature or "Printed by" line.
// They are generated at start-up from the pedigree box the form type prints with, so
// that they follow that box's own defaults, and registered with the form type by name.
#pragma once

class CFormBox;
class CFormType;

// Registers the 31 forms with the form type, "Logo+Details+Signature" first (so it is the
// type's default form). The prototype is only copied; a box with the type letter "c" (a
// circular pedigree) gets a lower header and portrait paper.
void BuildAnimalPedigreeForms(CFormType& type, const CFormBox& prototype);

// The number of header styles the forms are built from.
constexpr int kPedigreeHeaderStyleCount = 16;
