// The certificate form types of the breeding record types: a mating's "Litter Certificate"
// and "Litter Pedigree", and a trial mating's "Trial Mating Pedigree", each with its
// built-in forms and its wizard layouts, added to the record type's forms.
#pragma once

class CPedigreeFormType;
class CRecordTypeForms;

// The "Litter Certificate" type with its "Standard" form and wizard layouts of 3 and 4
// generations on portrait paper; null (nothing added) when the forms hold it already.
CPedigreeFormType* RegisterLitterCertificateFormType(CRecordTypeForms& forms);
// The pedigree type of a litter (form subject code 10: "Litter Pedigree", category 41) or a
// trial mating (12: "Trial Mating Pedigree", category 48) with its eighty built-in layouts
// and wizard layouts of 3 to 5 generations on landscape paper; null for another code or when
// the forms hold it already.
CPedigreeFormType* RegisterBreedingPedigreeFormType(CRecordTypeForms& forms, int formSubjectCode);

// What the mating kind registers: the litter certificate, then the litter pedigree.
void RegisterMatingCertificateForms(CRecordTypeForms& forms);
// What the trial mating kind registers: its pedigree.
void RegisterTrialMatingCertificateForms(CRecordTypeForms& forms);
