// The letter-style form types: a record type's "Letter", "Agreement" and "Invoice" forms.
// Each is a free-text document with a letter heading, and the type offers eleven starting
// layouts as its built-in forms: a heading of a logo box, an address box and up to two
// picture boxes above one large "Text" box for the body. When a starting layout is loaded,
// the record type's sample text fills the body: the letter sample for an addressed letter
// type, the document sample (agreements, invoices) for the plain one.
#pragma once

#include "forms/types/document_form_type.h"

class CDocumentForm;
class CRecordTypeForms;

// Which picture layouts a type offers.
enum LetterPictureOption {
    LetterNoPictures = 0,    // none
    LetterRecordPicture = 1, // one picture of the record
    LetterParentPictures = 2 // pictures of the father and the mother
};

// The category code of the letter-style forms.
constexpr LONG kLetterFormCategory = 38;
// The template of the letter types' Configure Form dialog.
constexpr UINT kLetterConfigureDialogId = 555;
// How many starting layouts there are (not every one applies to every picture option).
constexpr int kLetterLayoutCount = 11;

class CLetterFormTypeBase : public CDocumentFormType {
    DECLARE_DYNAMIC(CLetterFormTypeBase)
public:
    // The type's name (also its menu caption), the markup of the address box (term
    // placeholders expanded when the layouts are made) and the picture option. The
    // starting layouts that apply to the option are made here, once.
    CLetterFormTypeBase(const char* typeName, const char* addressMarkup, int pictureOption);

    // Fills the loaded form's "Text" box with the record type's sample for the form set.
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;

    // The name of a starting layout, term placeholders unexpanded; "" outside 0..10.
    static const char* GetLayoutName(int layout);
    // Whether a layout is offered with a picture option.
    static BOOL LayoutApplies(int layout, int pictureOption);
    // The definition of a starting layout: its heading boxes and the body box, printed on
    // "Default-Portrait". FALSE (and an empty form) for a layout the option does not offer.
    static BOOL BuildLayout(int layout, const char* addressMarkup, int pictureOption, CDocumentForm& form);

    // 0: the document sample fills the body; 1: the letter sample.
    int m_nSampleTextFlag = 0;
};

// The plain letter type: its forms start from the record type's document sample.
class CLetterFormType : public CLetterFormTypeBase {
    DECLARE_DYNAMIC(CLetterFormType)
public:
    CLetterFormType(const char* typeName, const char* addressMarkup, int pictureOption);
};

// The addressed letter type: its forms start from the record type's letter sample.
class CAddressedLetterFormType : public CLetterFormTypeBase {
    DECLARE_DYNAMIC(CAddressedLetterFormType)
public:
    CAddressedLetterFormType(const char* typeName, const char* addressMarkup, int pictureOption);
};

// A record type's addressed "Letter" type (menu caption "Letter", items "Letter" and
// "Letters") with its form sets "Blank" (1) and "Sample" (0); null, nothing registered,
// when the forms hold a document type of that name already.
CAddressedLetterFormType* RegisterAddressedLetterFormType(CRecordTypeForms& forms, const char* addressMarkup,
                                                          int pictureOption);

// The breeder's name and address block of the animal's letters and agreements.
extern const char kAnimalLetterAddressMarkup[];

// The animal record type's part of its registration: its "Agreement" and "Letter" types
// with their form sets ("~Child~/~Animal~ Sale Agreement", "Blank", "New"; "Blank", "Sample").
// The program's composition root calls it once, after the animal kind has described its
// fields; a second call on the same forms does nothing.
void RegisterAnimalLetterFormTypes(CRecordTypeForms& animalForms);
