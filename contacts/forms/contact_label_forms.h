// The contact's address labels and envelopes: two document form types whose built-in forms
// hold one text box named "Name & Address" (the envelope's second layout a logo above it).
// When a form is loaded in a style, the box takes that style's address markup: the
// contact's full name, its address (or "*** Address ***" and "*** Not Given ***" when it
// has none) and, by style, its phone number or its country on a line of its own.
#pragma once

#include "forms/types/document_form_type.h"

// The box the address markup goes into.
constexpr char kNameAndAddressBox[] = "Name & Address";

// The styles of each type.
enum ContactLabelStyle { kLabelNameAddress = 0, kLabelNameAddressPhone = 1, kLabelNameAddressCountry = 2 };
enum ContactEnvelopeStyle { kEnvelopeNameAddress = 0, kEnvelopeNameAddressCountry = 1 };

// The address markup of a style, exactly as stored (terms not expanded); empty for a style
// the type does not have.
CString LabelAddressMarkup(int style);
CString EnvelopeAddressMarkup(int style);
// What a loaded form prints for a style, terms expanded: the stored markup, where the styles
// without a country line of their own (name and address, name and address and phone) add
// the contact's country after the address whenever it is not the home country, so that an
// address abroad prints whole. The home country is HomeCountryName.
CString PrintedLabelAddressMarkup(int style);
CString PrintedEnvelopeAddressMarkup(int style);

// The country an address is at home in: the preference "Default country", or, when that is
// empty, the country of the user's regional settings.
CString HomeCountryName();
// Markup that, after an address, gives a line break and the country the field reference
// names (such as "ContactCountry") when that country is given and is not the home country,
// and nothing otherwise.
CString CountryLineAbroad(const char* countryReference);

class CLabelFormType : public CDocumentFormType {
    DECLARE_DYNAMIC(CLabelFormType)
public:
    // "Label", category 45, Configure Form dialog 464, form option 1; one built-in form,
    // "Fixed", printed on "Default-Labels".
    CLabelFormType();
    // The style's printed markup into the "Name & Address" box in the style "Label".
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};

class CEnvelopeFormType : public CDocumentFormType {
    DECLARE_DYNAMIC(CEnvelopeFormType)
public:
    // "Envelope", category 44, Configure Form dialog 465, form option 1; the built-in forms
    // "Name & Address" (the default) and "Name & Address & Logo", on "Default-Envelope".
    CEnvelopeFormType();
    // The style's printed markup into the "Name & Address" box in the style "Envelope".
    void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data) override;
};
