// The "Record Details" report of a record: one record printed as a column of labelled
// lines, through a document form or a text form. Neither type stores the report's text:
// each has one built-in form "Fixed" whose text is asked of the record type every time the
// form is loaded, so the report always follows the current field names and terms.
#pragma once

#include "forms/types/document_form_type.h"
#include "forms/types/text/text_form.h"

class CRecordTypeForms;

// The type code both Record Details types share.
constexpr LONG kRecordDetailsTypeCode = 43;

class CRecordDetailsDocumentFormType : public CDocumentFormType {
    DECLARE_DYNAMIC(CRecordDetailsDocumentFormType)
public:
    CRecordDetailsDocumentFormType();
    // The record type's details text of the chosen form set goes into the "Text" box,
    // whose blank lines are then tidied.
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

class CRecordDetailsTextFormType : public CTextFormType {
    DECLARE_DYNAMIC(CRecordDetailsTextFormType)
public:
    // fixedTitle: the printed title of the built-in text form "Fixed".
    explicit CRecordDetailsTextFormType(const char* fixedTitle);
    // The record type's details text of the chosen form set, its terms expanded, becomes
    // the form's text.
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

// One form set of a Record Details type: its number (the section the record type
// writes) and its name, which is also the last part of its menu caption
// ("Record Details - <name>").
struct RecordDetailsFormSet {
    int number;
    const char* name;
};

// Adds the document type with its form sets, in the order given, to a record type's
// forms; each set's menu caption is "Record Details - " and its name.
void RegisterRecordDetailsDocumentForms(CRecordTypeForms& forms, const RecordDetailsFormSet* sets, int count);
// The same for the text type, whose "Fixed" form prints fixedTitle as its title.
void RegisterRecordDetailsTextForms(CRecordTypeForms& forms, const char* fixedTitle, const RecordDetailsFormSet* sets,
                                    int count);

// The animal kind's two Record Details rows: the document forms with the sections of an
// animal and its pictures, and the text forms without the pictures.
void RegisterAnimalRecordDetailsForms(CRecordTypeForms& animalForms);
void RegisterAnimalRecordDetailsTextForms(CRecordTypeForms& animalForms);
