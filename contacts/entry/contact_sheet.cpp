/*
 * Runs the entry window for a contact record: a sheet of pages that move values between the
 * record's fields and their controls. CreateEntryWindow settles the simplified or advanced form in
 * the creation flags, and the sheet's constructor adds pages to match. On opening, a page marks
 * its fields, lets the base class set up, then puts the labels in; DoDataExchange afterwards
 * carries the data both ways, loading or saving according to m_bSaveAndValidate. While saving, the
 * breeder question and the format checks read what earlier exchanges stored, so the order of the
 * calls in DoDataExchange matters. The title and format lists come from the main database document
 * reached through the page's register, and that document may be absent.
 */
#include "contacts/entry/contact_sheet.h"

#include "animals/entry/animal_general_pages.h"
#include "animals/entry/animal_record_page.h"
#include "contacts/contact_record.h"
#include "database/formats/field_format_list.h"
#include "platform/dialogs/ddx.h"
#include "shell/main_database_doc.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"
#include "ui/preferences/preferences.h"
#include "values/locale/locale_settings.h"
#include "values/terms_service.h"

// The DYNAMIC form gives run-time type information but no creation by class name, which these
// classes could not offer because their constructors need arguments.
IMPLEMENT_DYNAMIC(CContactPageBase, CRecordPage)
IMPLEMENT_DYNAMIC(CContactSimplifiedPage, CContactPageBase)
IMPLEMENT_DYNAMIC(CContactGeneralPage, CContactPageBase)
IMPLEMENT_DYNAMIC(CContactMorePage, CRecordPage)
IMPLEMENT_DYNAMIC(CContactRecordSheet, CRecordSheet)

const char* const kContactBreederQuestion =
    "Is this contact record for someone who is a breeder? If so, you should tick the box marked 'Breeder?'.\n\n"
    "Contacts that are not marked as being breeders do not show up in the list of contacts that you get to choose "
    "from when selecting the breeder for ~aanimal~.\n\nDo you want to proceed with saving the record without "
    "ticking the 'Breeder?' box?";
// These two texts can be used from other files only because the header declares them extern; a
// const at namespace scope is otherwise local to its file. Words between tildes are terms, so the
// text must pass through ExpandedTerms before it is displayed.
const char* const kContactWantMoreFieldsText =
    "You are currently using the standard version of the Contact Details window - a version that is designed to "
    "cover the needs for many users.\n\nHowever, ~AppName~ supports many other fields in its Contact Records, such "
    "as alternate phone numbers, email addresses, notes, user defined fields and more.\n\nIf you want to use these "
    "additional fields, select Preferences from the Configure menu, click onto the Misc tab and select the 'Use "
    "advanced contact records' option.";

namespace {

// This name is the key both for looking up the prompt's state and for asking the question in
// AskBreederQuestion, so the two uses must stay the same.
const char kBreederPrompt[] = "SetBreederFlagForContacts";
const char kTitlesHint[] = "Click this button to ~customise~ the list of standard contact ~contacttitles~.";
const char kAddressFormatsHint[] = "Click this button to ~customise~ the address field formats.";
const char kPhoneFormatsHint[] = "Click this button to ~customise~ the phone number formats.";

// Gives null when the page has no register, when the register has no document, or when the
// document is of another class. Callers test for that before they use a list.
CMainDatabaseDoc* DocumentOf(const CRecordFieldExchange& exchange)
{
    CRecordRegister* reg = exchange.GetRegister();
    return reg ? dynamic_cast<CMainDatabaseDoc*>(reg->m_pDocument) : nullptr;
}

CRect ChildRect(CWnd& page, int id)
{
    CRect rect;
    if (CWnd* child = page.GetDlgItem(id)) {
        child->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while MoveWindow on a child expects the
        // parent's client coordinates. Converting here lets a rectangle be adjusted and handed
        // straight to MoveChild.
        page.ScreenToClient(&rect);
    }
    return rect;
}

void MoveChild(CWnd& page, int id, const CRect& rect)
{
    if (CWnd* child = page.GetDlgItem(id))
        child->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void HideChild(CWnd& page, int id)
{
    if (CWnd* child = page.GetDlgItem(id))
        child->ShowWindow(SW_HIDE);
}

// A row (label and edit) moved level with another: the label to the other label's top,
// keeping its height; the edit to the other edit's top and bottom. Both keep their places
// across.
void AlignRowWith(CWnd& page, int label, int edit, int otherLabel, int otherEdit)
{
    CRect l = ChildRect(page, label);
    const CRect ol = ChildRect(page, otherLabel);
    // Moves top and bottom by the same amount. A label at 40 to 50 beside another whose top is 12
    // shifts by 12 - 40 = -28 and ends at 12 to 22, still 10 high.
    l.OffsetRect(0, ol.top - l.top);
    MoveChild(page, label, l);
    CRect e = ChildRect(page, edit);
    const CRect oe = ChildRect(page, otherEdit);
    // Unlike the label, the edit may change height, since it takes both edges. An edit at 38 to 52
    // set against one at 10 to 22 becomes 10 to 22, with left and right untouched.
    e.top = oe.top;
    e.bottom = oe.bottom;
    MoveChild(page, edit, e);
}

} // namespace

// ---- Both General pages -----------------------------------------------------------------

CContactPageBase::CContactPageBase(CRecord* record, UINT templateId, const CString& caption)
    : CRecordPage(record, templateId, caption)
{
}

// Inside a sheet the sheet's flags win, and the page's own copy serves only when there is no
// sheet. LockNamesIfAsked depends on this to see what the caller asked for.
DWORD CContactPageBase::EntryFlags() const
{
    return GetRecordSheet() ? GetRecordSheet()->m_nEntryFlags : m_nEntryFlags;
}

CNamedItemList* CContactPageBase::TitleList() const
{
    CMainDatabaseDoc* doc = DocumentOf(*this);
    return doc ? doc->m_pContactTitles : nullptr;
}

// Expands the terms in the text before storing it as the control's hint. The pages call
// m_hints.ApplyTipsEnabled once their hints have been set.
void CContactPageBase::SetPageHint(int controlId, const char* text)
{
    m_hints.SetHintById(this, controlId, ExpandedTerms(text));
}

// One list of calls serves both passes of BindFields: false marks, true labels. The edit argument
// is null for a plain text box and names the member control for the word-list boxes.
void CContactPageBase::BindText(bool label, int control, int field, CWordListEdit* edit)
{
    if (label)
        LabelTextField(this, control, field, edit, nullptr);
    else
        MarkTextField(this, control, field, edit, nullptr);
}

void CContactPageBase::BindCheck(bool label, int control, int field)
{
    if (label)
        LabelCheckField(this, control, field);
    else
        MarkCheckField(this, control, field);
}

void CContactPageBase::BindCombo(bool label, int control, int field)
{
    if (label)
        LabelComboField(this, control, field);
    else
        MarkComboField(this, control, field);
}

void CContactPageBase::BindNameFields(bool label)
{
    BindCombo(label, kContactTitleChooser, kContactFieldTitle);
    BindText(label, kContactForenames, kContactFieldForenames, nullptr);
    BindText(label, kContactSurname, kContactFieldSurname, nullptr);
    BindText(label, kContactPrefixes, kContactFieldPrefixes, nullptr);
    BindText(label, kContactPrefixNo, kContactFieldPrefixNumber, nullptr);
}

void CContactPageBase::ExchangeNameFields(CDataExchange* pDX)
{
    // The title comes from the document's list, so TitleList is fetched afresh on each exchange,
    // and it is null when there is no document.
    ExchangeItemListField(*this, pDX, kContactTitleChooser, 0, kContactFieldTitle, m_titleChooser, TitleList(),
                          nullptr);
    ExchangeTextField(pDX, kContactForenames, kContactFieldForenames, nullptr, nullptr);
    ExchangeTextField(pDX, kContactSurname, kContactFieldSurname, nullptr, nullptr);
    ExchangeTextField(pDX, kContactPrefixes, kContactFieldPrefixes, nullptr, nullptr);
    ExchangeTextField(pDX, kContactPrefixNo, kContactFieldPrefixNumber, nullptr, nullptr);
}

void CContactPageBase::ExchangeCountry(CDataExchange* pDX)
{
    CStringArray countries;
    // The choices are gathered only when the page is being loaded. On saving, the array is passed
    // on empty.
    if (!pDX->m_bSaveAndValidate)
        GetCountryChoices(countries);
    // An empty box dropped down starts from the computer's own country.
    m_countryCombo.m_strDefaultText = GetCountryTermFromLocale();
    ExchangeComboField(pDX, kContactCountry, kContactFieldCountry, m_countryCombo, countries, nullptr, nullptr);
}

// Must run after the Breeder box has been exchanged, because it reads the record and not the box.
// On a failure the exchanges placed after the call do not run in that pass, as Fail leaves by
// throwing an exception.
void CContactPageBase::AskBreederQuestion(CDataExchange* pDX)
{
    // Nothing is asked while the page is being loaded, or when there is no record to read the
    // answer from.
    if (!pDX->m_bSaveAndValidate || !m_pRecord)
        return;
    // One OK writes the page more than once (leaving it, then saving): a Yes holds for the
    // rest of this entry.
    if (m_pRecord->GetIntOr(kContactFieldIsBreeder, 0) == 1 || m_bBreederConfirmed)
        return;
    const CString question = ExpandedTerms(kContactBreederQuestion);
    int remembered = 0;
    // Looked up before the question is put, so that nothing the user does in the box can alter the
    // value tested below.
    const BOOL shown = LookupMessagePrompt(kBreederPrompt, &remembered);
    // The text goes in as an argument to "%s", so a percent sign in an expanded term is not taken
    // for a format code.
    const BOOL yes = AskYesNoDefaultNo(kBreederPrompt, 0, "%s", question.GetString());
    // Only a No given to a question that was really shown stops the save. A No that comes back
    // without the question being shown falls through and counts as settled.
    if (!yes && shown) {
        // PrepareCtrl names the control that gets the focus after the failure, here the Breeder
        // box, and so has to come before Fail.
        pDX->PrepareCtrl(kContactIsBreeder);
        pDX->Fail();
    }
    // Reached only when the save may go on, since Fail does not return.
    m_bBreederConfirmed = TRUE;
}

void CContactPageBase::LockNamesIfAsked()
{
    if (!(EntryFlags() & kContactLockNames))
        return;
    // The title organiser's button is disabled with the name boxes because RunTitlesOrganiser can
    // put another title into the chooser. The prefix boxes stay open to editing.
    for (int id : {kContactTitleChooser, kContactForenames, kContactSurname, kContactTitlesButton})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(FALSE);
}

void CContactPageBase::RunTitlesOrganiser()
{
    CNamedItemList* list = TitleList();
    if (!list)
        return;
    CObject* context = dynamic_cast<CObject*>(DocumentOf(*this));
    // Read before the organiser runs, both to tell it the present title and to have something to
    // restore afterwards.
    const CString current = m_titleChooser.GetSelectedName();
    CString chosen;
    // A false result leaves the chooser as it was, without refilling it.
    if (!list->RunEditor(context, &chosen, current))
        return;
    // The chooser is refilled even when no title was picked, since the list itself may have been
    // edited. With "Mrs" selected, picking "Dr" gives "Dr", while picking nothing leaves chosen
    // empty and selects "Mrs" again.
    m_titleChooser.Fill(chosen.IsEmpty() ? current : chosen);
}

// ---- The simplified General page --------------------------------------------------------

CContactSimplifiedPage::CContactSimplifiedPage(CRecord* record)
    : CContactPageBase(record, IDD_CONTACT_SIMPLIFIED_PAGE, CString("&General"))
{
    // Fourteen ids, as many as the fields that BindFields handles: five for the name and nine
    // others. Many of them also appear on the advanced General page, which does not clash because
    // a sheet adds only one of the two.
    for (int id : {94, 95, 96, 97, 424, 98, 103, 101, 102, 105, 106, 110, 120, 118})
        m_fieldsOwned.AddIds(id, 0);
}

// The fields are marked as shown before the base set-up and labelled after it.
void CContactSimplifiedPage::BindFields(bool label)
{
    BindNameFields(label);
    BindText(label, kContactPhone, kContactFieldPhone, nullptr);
    BindText(label, kContactEmail, kContactFieldEmail, nullptr);
    BindCombo(label, kContactCountry, kContactFieldCountry);
    BindCheck(label, kContactIsBreeder, kContactFieldIsBreeder);
    BindCheck(label, kContactIsJudge, kContactFieldIsJudge);
    BindText(label, kContactAddress, kContactFieldAddress, nullptr);
    BindCheck(label, kContactIsVet, kContactFieldIsVet);
    BindText(label, kContactJudgeOf, kContactFieldJudgeOf, &m_judgeOfEdit);
    BindText(label, kContactBreederOf, kContactFieldBreederOf, &m_breederOfEdit);
}

BOOL CContactSimplifiedPage::OnInitDialog()
{
    // The window controls exist only from here on, so marking, labelling, hints and the lock are
    // done here and not in the constructor. The hints must be set before ApplyTipsEnabled.
    BindFields(false);
    const BOOL result = CContactPageBase::OnInitDialog();
    BindFields(true);
    // The two lists keep their text unselected when they take the focus, the caret in view.
    m_judgeOfEdit.m_bDeselectOnFocus = 1;
    m_breederOfEdit.m_bDeselectOnFocus = 1;
    SetPageHint(kContactTitlesButton, kTitlesHint);
    m_hints.ApplyTipsEnabled();
    LockNamesIfAsked();
    return result;
}

void CContactSimplifiedPage::DoDataExchange(CDataExchange* pDX)
{
    CContactPageBase::DoDataExchange(pDX);
    ExchangeNameFields(pDX);
    ExchangeTextField(pDX, kContactPhone, kContactFieldPhone, nullptr, nullptr);
    ExchangeTextField(pDX, kContactEmail, kContactFieldEmail, nullptr, nullptr);
    ExchangeCountry(pDX);
    ExchangeCheckField(pDX, kContactIsBreeder, kContactFieldIsBreeder);
    ExchangeCheckField(pDX, kContactIsJudge, kContactFieldIsJudge);
    ExchangeTextField(pDX, kContactAddress, kContactFieldAddress, nullptr, nullptr);
    ExchangeCheckField(pDX, kContactIsVet, kContactFieldIsVet);
    // Placed after the Breeder box is stored, and before the two lists, which therefore wait until
    // the question is settled.
    AskBreederQuestion(pDX);
    ExchangeTextField(pDX, kContactJudgeOf, kContactFieldJudgeOf, &m_judgeOfEdit, nullptr);
    ExchangeTextField(pDX, kContactBreederOf, kContactFieldBreederOf, &m_breederOfEdit, nullptr);
}

BOOL CContactSimplifiedPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Returning TRUE tells the framework that the click has been dealt with. Other notifications,
    // and clicks on other controls, go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kContactTitlesButton:
            RunTitlesOrganiser();
            return TRUE;
        case kContactWantMoreFields:
            InfoBox(nullptr, 0, "%s", ExpandedTerms(kContactWantMoreFieldsText).GetString());
            return TRUE;
        default:
            break;
        }
    }
    return CContactPageBase::OnCommand(wParam, lParam);
}

// ---- The advanced General page ----------------------------------------------------------

namespace {

struct Check {
    int control;
    int field;
};
// The check boxes of the advanced page after the Vet box, in exchange order.
const Check kAdvancedChecks[] = {
    {kContactStudEnquiry, kContactFieldStudEnquiry},
    {kContactUsedYourStuds, kContactFieldUsedYourStuds},
    {kContactUsedTheirStuds, kContactFieldUsedTheirStuds},
    {kContactSaleEnquiry, kContactFieldSaleEnquiry},
    {kContactBoughtFromYou, kContactFieldBoughtFromYou},
    {kContactBoughtFromThem, kContactFieldBoughtFromThem},
};
// Both the binding and the exchange loop over this table, so a row added here takes part in both.
// The exchange reaches it after the two enquiry dates.
const Check kRoleChecks[] = {
    {kContactIsShowSecretary, kContactFieldIsShowSecretary},
    {kContactIsShowOrganisingBody, kContactFieldIsShowOrganisingBody},
    {kContactIsStudOwner, kContactFieldIsStudOwner},
    {kContactIsClubSecretary, kContactFieldIsClubSecretary},
    {kContactIsSupplier, kContactFieldIsSupplier},
    {kContactIsMedia, kContactFieldIsMedia},
    {kContactIsPetShop, kContactFieldIsPetShop},
    {kContactIsEmployee, kContactFieldIsEmployee},
    {kContactIsOther, kContactFieldIsOther},
};
struct Text {
    int control;
    int field;
};
// Serves the binding only. DoDataExchange writes these fields out one by one, because the format
// checks have to come between them.
const Text kPhoneTexts[] = {
    {kContactPhoneAlt, kContactFieldPhoneAlt}, {kContactFax, kContactFieldFax},
    {kContactMobile, kContactFieldMobile},     {kContactEmailAlt, kContactFieldEmailAlt},
    {kContactWebsite, kContactFieldWebsite},
};

} // namespace

CContactGeneralPage::CContactGeneralPage(CRecord* record)
    : CContactPageBase(record, IDD_CONTACT_GENERAL_PAGE, CString("&General")), m_bFormats(MaskFieldsEnabled != 0)
{
    for (int id : {94,  95,  96,  97,  424, 98,  103, 101, 102, 105, 106, 110, 99,  100, 104, 108, 121,
                   109, 111, 112, 113, 115, 114, 116, 125, 363, 364, 365, 366, 367, 368, 369, 422, 423})
        m_fieldsOwned.AddIds(id, 0);
    // The four format fields belong to the page only when it has format rows. m_bFormats is used
    // here instead of the preference so that constructor, binding, layout and exchange agree even
    // if the preference changes while the sheet is open.
    if (m_bFormats)
        for (int id : {371, 372, 373, 374})
            m_fieldsOwned.AddIds(id, 0);
}

CNamedItemList* CContactGeneralPage::FormatList(int fieldId) const
{
    CMainDatabaseDoc* doc = DocumentOf(*this);
    return doc ? doc->GetFormatListForField(fieldId) : nullptr;
}

// An empty name results both when there is no list for the field and when the list is not a
// CFieldFormatList.
CString CContactGeneralPage::DefaultFormat(int fieldId) const
{
    auto* list = dynamic_cast<CFieldFormatList*>(FormatList(fieldId));
    return list ? list->GetDefaultFormatName() : CString();
}

// Without format rows the exchange is skipped in both directions, so the hidden choosers neither
// load nor overwrite the format stored in the record.
void CContactGeneralPage::ExchangeFormat(CDataExchange* pDX, int controlId, int fieldId, CItemChooser& chooser)
{
    if (!m_bFormats)
        return;
    const CString defaultName = DefaultFormat(fieldId);
    ExchangeItemListField(*this, pDX, controlId, 0, fieldId, chooser, FormatList(fieldId), defaultName);
}

// Checks stored values, not the boxes, so the text and the format it is checked against must both
// have been exchanged first. Only saving is checked, and a field with no format list passes.
void CContactGeneralPage::CheckFormat(CDataExchange* pDX, int controlId, int fieldId, int formatFieldId)
{
    if (!m_bFormats || !pDX->m_bSaveAndValidate)
        return;
    CNamedItemList* list = FormatList(fieldId);
    if (!list)
        return;
    if (!CheckFieldFormat(fieldId, formatFieldId, list->m_settings)) {
        // The focus goes to the box holding the number or address, not to its format chooser. Fail
        // then ends this pass of the exchange.
        pDX->PrepareEditCtrl(controlId);
        pDX->Fail();
    }
}

// The fields are marked as shown before the base set-up and labelled after it; the format
// choosers only when the page has them. The enquiry dates are marked but keep their short
// "Date:" beside the box they date: the fields' long names do not fit there.
void CContactGeneralPage::BindFields(bool label)
{
    BindNameFields(label);
    if (m_bFormats)
        BindCombo(label, kContactPhoneFormat, kContactFieldPhoneFormat);
    BindText(label, kContactPhone, kContactFieldPhone, nullptr);
    BindText(label, kContactEmail, kContactFieldEmail, nullptr);
    BindCombo(label, kContactCountry, kContactFieldCountry);
    BindCheck(label, kContactIsBreeder, kContactFieldIsBreeder);
    BindCheck(label, kContactIsJudge, kContactFieldIsJudge);
    BindText(label, kContactAddress, kContactFieldAddress, nullptr);
    if (m_bFormats)
        BindCombo(label, kContactAddressFormat, kContactFieldAddressFormat);
    BindCheck(label, kContactIsVet, kContactFieldIsVet);
    for (const Text& t : kPhoneTexts)
        BindText(label, t.control, t.field, nullptr);
    if (m_bFormats) {
        BindCombo(label, kContactFaxFormat, kContactFieldFaxFormat);
        BindCombo(label, kContactMobileFormat, kContactFieldMobileFormat);
    }
    for (const Check& c : kAdvancedChecks)
        BindCheck(label, c.control, c.field);
    // The dates are handled in the first pass only, which is what leaves their short labels alone
    // in the second.
    if (!label) {
        MarkDateField(this, kContactStudEnquiryDate, kContactFieldStudEnquiryDate, &m_studEnquiryDateButton);
        MarkDateField(this, kContactSaleEnquiryDate, kContactFieldSaleEnquiryDate, &m_saleEnquiryDateButton);
    }
    for (const Check& c : kRoleChecks)
        BindCheck(label, c.control, c.field);
    // The mark of the user's own contact keeps the page's wording: the field's own label is
    // the internal one.
    if (!label)
        MarkCheckField(this, kContactIsYourself, kContactFieldIsUserContact);
}

BOOL CContactGeneralPage::OnInitDialog()
{
    BindFields(false);
    const BOOL result = CContactPageBase::OnInitDialog();
    BindFields(true);
    // Comes after the base set-up because it measures and moves the page's controls, which must
    // already exist.
    if (!m_bFormats)
        LayOutWithoutFormats();
    SetPageHint(kContactTitlesButton, kTitlesHint);
    SetPageHint(kContactAddressFormatsButton, kAddressFormatsHint);
    SetPageHint(kContactPhoneFormatsButton, kPhoneFormatsHint);
    m_hints.ApplyTipsEnabled();
    LockNamesIfAsked();
    return result;
}

void CContactGeneralPage::LayOutWithoutFormats()
{
    // Hides the format controls first and then uses the space they filled. The rows used as models
    // (Email, alternate Email, Website and Prefixes) are not moved here, so the four alignments do
    // not depend on each other's order.
    CWnd& page = *this;
    for (int id : {kContactPhoneFormat, kContactPhoneFormatLabel, kContactFaxFormat, kContactFaxFormatLabel,
                   kContactMobileFormat, kContactMobileFormatLabel, kContactAddressFormat,
                   kContactAddressFormatsButton, kContactPhoneFormatsButton})
        HideChild(page, id);
    // The address format's label has no id of its own: it is the window before its combo.
    if (CWnd* combo = GetDlgItem(kContactAddressFormat))
        if (CWnd* label = combo->GetWindow(GW_HWNDPREV))
            label->ShowWindow(SW_HIDE);
    AlignRowWith(page, kContactPhoneLabel, kContactPhone, kContactEmailLabel, kContactEmail);
    AlignRowWith(page, kContactPhoneAltLabel, kContactPhoneAlt, kContactEmailAltLabel, kContactEmailAlt);
    AlignRowWith(page, kContactFaxLabel, kContactFax, kContactWebsiteLabel, kContactWebsite);
    AlignRowWith(page, kContactMobileLabel, kContactMobile, kContactPrefixesLabel, kContactPrefixes);
    CRect group = ChildRect(page, kContactPhoneGroup);
    // The Telephone group now ends level with the Other group beside it, to match the rows just
    // aligned.
    group.bottom = ChildRect(page, kContactOtherGroup).bottom;
    MoveChild(page, kContactPhoneGroup, group);
    CRect address = ChildRect(page, kContactAddress);
    // A hidden window keeps its position, so the format combo can still be measured. With the
    // address at 20 to 60 and the combo at 66 to 78, the address box becomes 20 to 78 and covers
    // the freed row.
    address.bottom = ChildRect(page, kContactAddressFormat).bottom;
    MoveChild(page, kContactAddress, address);
}

void CContactGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CContactPageBase::DoDataExchange(pDX);
    ExchangeNameFields(pDX);
    // The telephone format is stored ahead of the number because two later checks use it: the one
    // on the main number just below, and the one on the alternate number, which has no format of
    // its own.
    ExchangeFormat(pDX, kContactPhoneFormat, kContactFieldPhoneFormat, m_phoneFormatChooser);
    ExchangeTextField(pDX, kContactPhone, kContactFieldPhone, nullptr, nullptr);
    CheckFormat(pDX, kContactPhone, kContactFieldPhone, kContactFieldPhoneFormat);
    ExchangeTextField(pDX, kContactEmail, kContactFieldEmail, nullptr, nullptr);
    ExchangeCountry(pDX);
    ExchangeCheckField(pDX, kContactIsBreeder, kContactFieldIsBreeder);
    ExchangeCheckField(pDX, kContactIsJudge, kContactFieldIsJudge);
    ExchangeTextField(pDX, kContactAddress, kContactFieldAddress, nullptr, nullptr);
    ExchangeFormat(pDX, kContactAddressFormat, kContactFieldAddressFormat, m_addressFormatChooser);
    CheckFormat(pDX, kContactAddress, kContactFieldAddress, kContactFieldAddressFormat);
    ExchangeCheckField(pDX, kContactIsVet, kContactFieldIsVet);
    // Stands after the Breeder box and after the address check, so a badly formatted main number
    // or address is reported before the question is put.
    AskBreederQuestion(pDX);
    ExchangeTextField(pDX, kContactPhoneAlt, kContactFieldPhoneAlt, nullptr, nullptr);
    CheckFormat(pDX, kContactPhoneAlt, kContactFieldPhoneAlt, kContactFieldPhoneFormat);
    ExchangeTextField(pDX, kContactFax, kContactFieldFax, nullptr, nullptr);
    ExchangeFormat(pDX, kContactFaxFormat, kContactFieldFaxFormat, m_faxFormatChooser);
    CheckFormat(pDX, kContactFax, kContactFieldFax, kContactFieldFaxFormat);
    ExchangeTextField(pDX, kContactMobile, kContactFieldMobile, nullptr, nullptr);
    ExchangeFormat(pDX, kContactMobileFormat, kContactFieldMobileFormat, m_mobileFormatChooser);
    CheckFormat(pDX, kContactMobile, kContactFieldMobile, kContactFieldMobileFormat);
    ExchangeTextField(pDX, kContactEmailAlt, kContactFieldEmailAlt, nullptr, nullptr);
    ExchangeTextField(pDX, kContactWebsite, kContactFieldWebsite, nullptr, nullptr);
    for (const Check& c : kAdvancedChecks)
        ExchangeCheckField(pDX, c.control, c.field);
    ExchangeDateField(pDX, kContactStudEnquiryDate, kContactFieldStudEnquiryDate, &m_studEnquiryDateButton);
    ExchangeDateField(pDX, kContactSaleEnquiryDate, kContactFieldSaleEnquiryDate, &m_saleEnquiryDateButton);
    for (const Check& c : kRoleChecks)
        ExchangeCheckField(pDX, c.control, c.field);
    ExchangeCheckField(pDX, kContactIsYourself, kContactFieldIsUserContact);
}

// The chooser argument supplies the name the organiser starts from, while refill lists every
// chooser to be rebuilt after the edit. The telephone button passes three, since the phone, fax
// and mobile choosers are all refilled after the one organiser.
void CContactGeneralPage::RunFormatsOrganiser(int fieldId, CItemChooser& chooser,
                                              std::initializer_list<CItemChooser*> refill)
{
    CNamedItemList* list = FormatList(fieldId);
    if (!list)
        return;
    CObject* context = dynamic_cast<CObject*>(DocumentOf(*this));
    std::vector<CString> kept;
    // The selections are saved before the organiser runs, in the order of refill, so that the loop
    // after it can pair them by position.
    for (CItemChooser* c : refill)
        kept.push_back(c->GetSelectedName());
    // The null argument means that no pick is brought back, unlike the title organiser: each
    // chooser returns to its own earlier name.
    if (!list->RunEditor(context, nullptr, chooser.GetSelectedName()))
        return;
    std::size_t i = 0;
    for (CItemChooser* c : refill)
        c->Fill(kept[i++]);
}

BOOL CContactGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kContactTitlesButton:
            RunTitlesOrganiser();
            return TRUE;
        case kContactAddressFormatsButton:
            // The button is hidden when the page has no format rows, and this test keeps its
            // command without effect in that case too.
            if (m_bFormats)
                RunFormatsOrganiser(kContactFieldAddress, m_addressFormatChooser, {&m_addressFormatChooser});
            return TRUE;
        case kContactPhoneFormatsButton:
            if (m_bFormats)
                RunFormatsOrganiser(kContactFieldPhone, m_phoneFormatChooser,
                                    {&m_phoneFormatChooser, &m_faxFormatChooser, &m_mobileFormatChooser});
            return TRUE;
        default:
            break;
        }
    }
    return CContactPageBase::OnCommand(wParam, lParam);
}

// ---- The More page ----------------------------------------------------------------------

namespace {

// The position in this table is also the index into m_edits, and the loops of the More page run to
// 5. A row added or removed means changing the array's size and those loops as well. The Text type
// is the one declared above, as unnamed namespaces in one source file are the same namespace.
const Text kMoreTexts[] = {
    {kContactJudgeOf, kContactFieldJudgeOf},
    {kContactBreederOf, kContactFieldBreederOf},
    {kContactShowSecretaryOf, kContactFieldShowSecretaryOf},
    {kContactClubSecretaryOf, kContactFieldClubSecretaryOf},
    {kContactMemberOf, kContactFieldMemberOf},
};

} // namespace

CContactMorePage::CContactMorePage(CRecord* record) : CRecordPage(record, IDD_CONTACT_MORE_PAGE, CString("&More"))
{
    for (const Text& t : kMoreTexts)
        m_fieldsOwned.AddIds(t.field, 0);
}

BOOL CContactMorePage::OnInitDialog()
{
    // Marked before the base set-up and labelled after it, as on the General pages, each field
    // with its own word-list edit.
    for (int i = 0; i < 5; ++i)
        MarkTextField(this, kMoreTexts[i].control, kMoreTexts[i].field, &m_edits[i], nullptr);
    const BOOL result = CRecordPage::OnInitDialog();
    for (int i = 0; i < 5; ++i) {
        LabelTextField(this, kMoreTexts[i].control, kMoreTexts[i].field, &m_edits[i], nullptr);
        m_edits[i].m_bDeselectOnFocus = 1;
    }
    return result;
}

void CContactMorePage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPage::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i)
        ExchangeTextField(pDX, kMoreTexts[i].control, kMoreTexts[i].field, &m_edits[i], nullptr);
}

// ---- The sheet --------------------------------------------------------------------------

CContactRecordSheet::CContactRecordSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption,
                                         CWnd* parent)
    : CRecordSheet(record, newRecord, entryFlags, caption, parent), m_simplifiedPage(record),
      m_generalPage(record), m_morePage(record), m_notesPage(record), m_userFieldsPage(record), m_adminPage(record)
{
    // The pages are members and are constructed after the base class, so they can be added only in
    // this body. Being members, they live as long as the sheet that refers to them. The order of
    // the calls is the order in which the pages are added, ending with the three shared ones.
    if (entryFlags & kContactSimplifiedSheet) {
        AddRecordPage(&m_simplifiedPage);
    } else {
        AddRecordPage(&m_generalPage);
        AddRecordPage(&m_morePage);
    }
    AddRecordPage(&m_notesPage);
    AddRecordPage(&m_userFieldsPage);
    AddRecordPage(&m_adminPage);
}

CContactRecordSheet::~CContactRecordSheet() = default;

CWnd* CContactRecord::CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int)
{
    // The preference counts only when the caller has set none of the style bits. Options of 0 with
    // the preference on gain the simplified flag; with it off they stay 0 and give the advanced
    // sheet. If a style bit is already set, the options stand as passed.
    if (!(options & kContactSheetStyleMask) && UseSimplifiedContactEntSheet)
        options |= kContactSimplifiedSheet;
    // The sheet is allocated here and handed to the caller as a plain pointer; this function keeps
    // no hold on it. The last parameter is unnamed because it is not used.
    return new CContactRecordSheet(this, isNew, options, title, parent);
}
