// The gene probabilities forms and their computed field. An animal, mating or trial mating
// offers two form types, "Gene Probabilities" as document forms and as text forms, each
// with 294 entries: 42 kinds (a gene category by what is shown) for 2 to 8 generations.
// Printing an entry loads the type's built-in form and fills it with the record class's
// template text (animals/genetics_form_texts.h), which ends in the computed field
// "GeneInheritanceProbabilities"; the field's arguments are read here and its text is
// written by PredictOffspringGenetics.
#pragma once

#include "forms/types/analysis_form_types.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordTypeForms;
class CRecordRegister;
class CStringArray;

constexpr int kGeneProbabilitiesFormTypeCode = 101;

class CGeneProbabilitiesFormType : public CAnalysisDocumentFormType {
    DECLARE_DYNAMIC(CGeneProbabilitiesFormType)
public:
    CGeneProbabilitiesFormType();
    // The owner's prototype record gives the entry's text, which goes into the box "Text".
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

class CGeneProbabilitiesTextFormType : public CAnalysisTextFormType {
    DECLARE_DYNAMIC(CGeneProbabilitiesTextFormType)
public:
    // textFormValue: the printed title of the record type's text forms.
    explicit CGeneProbabilitiesTextFormType(const char* textFormValue);
    // The entry's text, terms expanded, becomes the text form's text.
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

// Both form types into the record type's table with their entries and four short captions.
void RegisterGeneProbabilityForms(CRecordTypeForms& table, const char* textFormValue);

// The arguments of one "GeneInheritanceProbabilities" reference.
struct CGeneInheritanceParams {
    void Reset() { *this = CGeneInheritanceParams(); }
    int m_nGenerations = 3;    // 1..16
    int m_nSecond = 2;         // 1..3, read and not used
    int m_nCategory = 1;       // gene category 1..7, 0 for the genes named in m_strCategoryText
    CString m_strCategoryText;
    int m_nSelection = 3;      // 1 alleles, 2 polygenes, 3 both (4 accepted); 0 the alleles named
    CString m_strAlleleNames;
    int m_nMeasure = 4;        // 1 present, 2 homozygous, 3 heterozygous, 4 all three
};

// TRUE when the name is "GeneInheritanceProbabilities" (any case), the parameters then read
// from the arguments by position; an argument missing or out of range keeps its default.
// FALSE for another name, the parameters reset.
BOOL GetGeneInheritanceProbabilities(CGeneInheritanceParams& params, const char* name, const CStringArray& args);

// The field's text for a subject: an animal with its sex (2 when not set) and record
// number, or the offspring of a pair (sex 2, record 0x100000); LF line ends.
CString ComputeGeneInheritanceProbabilities(const CGeneInheritanceParams& params, CRecordRegister& animals, int sex,
                                            DWORD record, DWORD father, DWORD mother);
