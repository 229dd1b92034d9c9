// What a contact offers to print: its report layouts (Main Details, Counts, Notes and
// User Fields, grouped by country and not grouped) and its form types (Record Details as document and text forms, labels, envelopes, letters
// with the database owner's letterhead, custom text forms), with the texts the contact
// gives them: the Record Details sections and the letters.
#pragma once

#include "platform/base/cstring.h"

class CFieldTable;

// The Record Details sections.
enum ContactDetailsSet {
    kContactDetailsAdmin = 0,
    kContactDetailsAll = 1,
    kContactDetailsNotes = 2,
    kContactDetailsUserFields = 3
};
// The letter's form sets.
enum ContactLetterSet { kContactLetterBlank = 0, kContactLetterSample = 1, kContactLetterChangeOfAddress = 2 };

// Registers the layouts and form types once, before the animals-of-contact forms.
void RegisterContactReportsAndForms(CFieldTable& table);

// The elements of a contact's custom document forms: a logo (never in a body), a text and
// a multipart text.
class CCustomDocumentFormType;
void FillContactWizardElements(CCustomDocumentFormType& type);
// The Record Details text of a section for a document (0) or text (1) form; empty for any
// other section.
CString GetContactDetailsText(int kind, int variant);
// The letter text of a form set: the sample letter, the change-of-address letter, or empty.
CString GetContactLetterText(int formSet);
