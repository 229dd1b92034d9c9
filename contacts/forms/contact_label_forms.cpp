#include "contacts/forms/contact_label_forms.h"

#include "forms/boxes/logo_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/box_rules.h"
#include "forms/model/document_form.h"
#include "forms/ui/configure/configure_form_dlg.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"

IMPLEMENT_DYNAMIC(CLabelFormType, CDocumentFormType)
IMPLEMENT_DYNAMIC(CEnvelopeFormType, CDocumentFormType)

namespace {

constexpr LONG kLabelCategory = 45;
constexpr LONG kEnvelopeCategory = 44;
constexpr char kLabelsConfig[] = "Default-Labels";
constexpr char kEnvelopeConfig[] = "Default-Envelope";
constexpr char kLabelStyle[] = "Label";
constexpr char kEnvelopeStyle[] = "Envelope";
// The ready-made amounts of the box rules: a percentage of the page, or no spacing.
constexpr int kNoSpacing = 101;

// The name, the address or its two placeholder lines; the protecting function keeps the
// commas of the address from splitting the arguments.
const char kNameAndAddress[] = "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]]";
const char kNameAddressPhone[] =
    "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]][e,\r\n[m~Phone~]: ,[m<Phone>]]]";
const char kNameAddressCountry[] =
    "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]\r\n<Country>]";
// Where the country line goes in the two styles without one: after the address.
const char kAfterAddress[] = "[m<Address>]]";

// The contact's country on a line of its own unless it is the home country (an empty line,
// which the joining function drops). The two texts compared are both protected: the
// contact's value as the form expands it, the preference as written here.
CString CountryUnlessHome()
{
    CString home = DefaultCountry;
    home.Trim();
    const CString homeText = home.IsEmpty() ? CString("<$LicencedUserCountry>") : ProtectMarkupText(home);
    return "\r\n[s<Country>," + homeText + ",,<Country>]";
}

// The stored markup with the country line after the address.
CString WithCountryAbroad(const CString& stored)
{
    CString markup = stored;
    const int at = markup.Find(kAfterAddress);
    if (at >= 0)
        markup.Insert(at + int(sizeof(kAfterAddress)) - 1, CountryUnlessHome());
    return markup;
}

// The address box as a new box stands: the whole printable area of the label or envelope.
CTextBox* MakeAddressBox()
{
    auto* box = new CTextBox(kNameAndAddressBox);
    box->m_text.Reset();
    box->m_props.SetFullPage();
    return box;
}

CString FormDefinition(const char* printerConfig, bool withLogo)
{
    CDocumentForm form;
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = printerConfig;
    int logoId = 0;
    if (withLogo) {
        auto* logo = new CLogoBox;
        logo->SetDefaults();
        // At the top left of the envelope, a quarter of its width.
        logo->m_props.m_horizontal.Set(FromStartMargin, StandardBoxPosition(kNoSpacing), 0);
        logo->m_props.m_vertical.Set(FromStartMargin, StandardBoxPosition(kNoSpacing), 0);
        logo->m_props.m_width = StandardBoxPosition(25);
        logo->m_props.m_height = StandardBoxPosition(30);
        logoId = form.AddBox(logo);
    }
    CTextBox* address = MakeAddressBox();
    if (withLogo) {
        // Below the logo, over the rest of the envelope.
        address->m_props.m_vertical.Set(AfterBox, StandardBoxPosition(kNoSpacing), logoId);
        address->m_props.m_height = StandardBoxPosition(70);
    }
    form.AddBox(address);
    return form.GetSettingsString();
}

void SetAddressText(CFormBase* form, const char* styleName, const CString& markup)
{
    auto* document = dynamic_cast<CDocumentForm*>(form);
    auto* box = document ? dynamic_cast<CTextBox*>(document->FindBoxByName(kNameAndAddressBox)) : nullptr;
    if (!box)
        return;
    box->m_text.m_nPosition = 0;
    box->m_text.Set(styleName, markup);
}

} // namespace

CString LabelAddressMarkup(int style)
{
    switch (style) {
    case kLabelNameAddress: return kNameAndAddress;
    case kLabelNameAddressPhone: return kNameAddressPhone;
    case kLabelNameAddressCountry: return kNameAddressCountry;
    default: return CString();
    }
}

CString EnvelopeAddressMarkup(int style)
{
    switch (style) {
    case kEnvelopeNameAddress: return kNameAndAddress;
    case kEnvelopeNameAddressCountry: return kNameAddressCountry;
    default: return CString();
    }
}

CString PrintedLabelAddressMarkup(int style)
{
    const CString stored = ExpandedTerms(LabelAddressMarkup(style));
    return style == kLabelNameAddress || style == kLabelNameAddressPhone ? WithCountryAbroad(stored) : stored;
}

CString PrintedEnvelopeAddressMarkup(int style)
{
    const CString stored = ExpandedTerms(EnvelopeAddressMarkup(style));
    return style == kEnvelopeNameAddress ? WithCountryAbroad(stored) : stored;
}

CLabelFormType::CLabelFormType()
{
    m_strTypeName = "Label";
    m_strMenuCaption = "Label";
    m_strSingular = "Label";
    m_strPlural = "Label";
    m_nCategory = kLabelCategory;
    m_nConfigureDialogId = IDD_CONFIGURE_FORM_NO_LAYOUT;
    m_nFormOption = 1;
    m_strWizardTitle = NamedWizardTitle(m_strTypeName);
    AddBuiltInForm("Fixed", FormDefinition(kLabelsConfig, false), -1, 1, 1);
}

void CLabelFormType::AfterLoadForm(CRecordRegister*, CFormBase* form, int formSet, const char*)
{
    // The phone style's "~Phone~" becomes the locale's word for it.
    SetAddressText(form, kLabelStyle, PrintedLabelAddressMarkup(formSet));
}

CEnvelopeFormType::CEnvelopeFormType()
{
    m_strTypeName = "Envelope";
    m_strMenuCaption = "Envelope";
    m_strSingular = "Envelope";
    m_strPlural = "Envelope";
    m_nCategory = kEnvelopeCategory;
    m_nConfigureDialogId = IDD_CONFIGURE_ENVELOPE_FORM;
    m_nFormOption = 1;
    m_strWizardTitle = NamedWizardTitle(m_strTypeName);
    AddBuiltInForm("Name & Address", FormDefinition(kEnvelopeConfig, false), -1, 1, 1);
    AddBuiltInForm("Name & Address & Logo", FormDefinition(kEnvelopeConfig, true), -1, 1, 1);
}

void CEnvelopeFormType::AfterLoadForm(CRecordRegister*, CFormBase* form, int formSet, const char*)
{
    SetAddressText(form, kEnvelopeStyle, PrintedEnvelopeAddressMarkup(formSet));
}
