// The "Breedings" document and text forms: a heading and the computed field "Breedings" in
// one of six orders (the form sets), offered by the animal (its own litters) and by the
// mating and trial mating (their pair's litters).
#pragma once

#include "forms/types/document_form_type.h"
#include "forms/types/text/text_form.h"

class CFieldTable;

constexpr LONG kBreedingsTypeCode = 122;

class CBreedingsDocumentFormType : public CDocumentFormType {
    DECLARE_DYNAMIC(CBreedingsDocumentFormType)
public:
    CBreedingsDocumentFormType();
    // The record type's breedings form text of the chosen form set goes into the "Text" box.
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

class CBreedingsTextFormType : public CTextFormType {
    DECLARE_DYNAMIC(CBreedingsTextFormType)
public:
    explicit CBreedingsTextFormType(const char* fixedTitle);
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
    // As a text form loads, and then without word wrapping: the report's lines are its own.
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;
};

// Registers both types with the six form sets; the field table of the animal (register
// position 1) gets the short captions "By Opposite Parent" and "By ~DOB~", the others
// "By ~Father~, ~Mother~, ~DOB~" and "By ~DOB~, ~Father~, ~Mother~".
void RegisterBreedingsFormSets(CFieldTable& table, const char* fixedTextTitle);
// The animal's: its text form titled with its full titled name.
void RegisterAnimalBreedingsForms(CFieldTable& table);
