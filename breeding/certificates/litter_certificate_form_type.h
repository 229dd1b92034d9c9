// The litter certificate: one portrait page printed for a mating, with its caption, the
// breeder of the litter (the mother's owner) and its date of birth, the litter mates with
// their sex, registration number and breed, a three-generation Ancestors table of the
// litter and a framed space at the bottom. It is a pedigree form type, so its wizard puts
// a grid, a generation count and the details of a detail variant over the table.
#pragma once

#include "pedigree_reports/ancestors_table/pedigree_form_type.h"

class CDocumentForm;

// The category of the litter certificates.
constexpr LONG kLitterCertificateCategory = 87;
// How many litter mates the certificate's table lists.
constexpr int kLitterCertificateRows = 15;

class CLitterCertificateFormType : public CPedigreeFormType {
    DECLARE_DYNAMIC(CLitterCertificateFormType)
public:
    // Named "Litter Certificate", its wizard on three generations; no built-in forms yet.
    CLitterCertificateFormType();
    ~CLitterCertificateFormType() override = default;
};

// The built-in "Standard" certificate: five boxes stacked down the whole width of the page.
void BuildStandardLitterCertificate(CDocumentForm& form);
// Registers "Standard" with the type; it is listed, with the value 1.
void AddStandardLitterCertificate(CLitterCertificateFormType& type);

// The texts of the "Top" and "Litter Mates" boxes, terms expanded.
CString LitterCertificateBreederLine();
CString LitterCertificateLitterMatesTable();
