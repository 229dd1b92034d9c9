// The animal record type's built-in form templates: the stud card reverse and its eight
// fronts, the sale agreement, twenty-three sample pedigrees (pictorial, watermarked, with a
// tiled border, copperplate certificates, a split pedigree, one with the notes) and the
// nine inbreeding analyses. They appear in the animal's forms list without the user making
// them, print as they are, and are the starting point the user copies and customises.
//
// The pedigrees and stud cards are made of the forms engine's own boxes and written as
// their definition texts once, the first time the table is asked for; the oldest three are
// written as older versions of the program wrote them (the reader takes every version).
// A picture a template names that is not there leaves its place empty: the rest prints.
#pragma once

#include "forms/templates/form_templates.h"
#include "platform/base/cstring.h"

class CDocumentForm;
class CRecordTypeForms;

// The category codes of the rows: the agreement files with the letter-style types, the
// pedigrees with the animal's "Pedigree" form type, the stud cards on their own.
constexpr DWORD kAgreementTemplateCategory = 0x26;
constexpr DWORD kPedigreeTemplateCategory = 0x29;
constexpr DWORD kStudCardTemplateCategory = 0x77;

// The number of rows made of boxes, before the inbreeding analyses.
constexpr int kAnimalBoxTemplateCount = 33;

// The animal's whole table, 42 rows in order; built once and kept until the process ends
// (the field tables it is handed to keep pointers to its columns).
const CFormTemplateTable& GetAnimalFormTemplates();

// The animal kind's part of its registration: hands the table to its forms with the
// animal's three form categories. A second call on the same forms does nothing.
void RegisterBuiltInFormTemplates(CRecordTypeForms& animalForms);

// The form of row 1 to 33 as made of its boxes (in the current versions); FALSE for
// another row.
BOOL BuildAnimalTemplateForm(int row, CDocumentForm& form);

// The definition text of a form as the first versions of the program wrote it: form
// version "a" (no form option), and when oldest is set also page settings of version "d"
// (23 elements) and every box's common properties of version "a" (14 elements, a plain
// frame given by its line width, pad and colour).
CString WriteFormInOlderVersions(const CDocumentForm& form, BOOL oldest);
