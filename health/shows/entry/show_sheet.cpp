/*
 * Builds the property sheet for a show record and moves values between its controls and the
 * record. One page base does nearly all the work: each page passes it a dialog template and a
 * table of field numbers, and the base sets up, loads, saves and locks whichever controls the
 * template holds. Set-up marks the controls before the base class's OnInitDialog, relabels them
 * after it, and applies the locks from the option word last. DoDataExchange then walks the field
 * table in both directions. The sheet chooses between one condensed page and three detailed ones,
 * and gives the show pages its option word.
 */
#include "health/shows/entry/show_sheet.h"

#include "animals/entry/animal_record_page.h"
#include "health/shows/show_record.h"
#include "lists/items/named_item_list.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CShowRecordPage, CRecordPage)
IMPLEMENT_DYNAMIC(CShowRecordGeneralPage, CShowRecordPage)
IMPLEMENT_DYNAMIC(CShowRecordEntryPage, CShowRecordPage)
IMPLEMENT_DYNAMIC(CShowRecordShowPage, CShowRecordPage)
IMPLEMENT_DYNAMIC(CShowRecordClassPage, CShowRecordPage)
IMPLEMENT_DYNAMIC(CShowRecordResultsPage, CShowRecordPage)
IMPLEMENT_DYNAMIC(CShowRecordSheet, CRecordSheet)

namespace {

// The fields each page shows, in order, ending with 0.
const int kGeneralFields[] = {154, 156, 155, 208, 352, 353, 157, 158, 162, 211, 212, 0};
// Each number that also stands in the General table stands in exactly one of the Entry, Show and
// Class tables, so neither variant of the sheet edits a field on two show pages. Keep to this when
// moving a field.
const int kEntryFields[] = {195, 154, 194, 159, 0};
const int kShowFields[] = {156, 155, 208, 352, 353, 198, 200, 201, 202, 0};
const int kClassFields[] = {157, 158, 162, 211, 212, 193, 163, 164, 0};
const int kResultsFields[] = {160, 161, 165, 166, 167, 168, 169, 170, 171, 172,
                              173, 176, 224, 199, 190, 222, 226, 228, 196, 0};

// The selectors: details and adding offered.
constexpr DWORD kSelectorOptions = kSelectorDetails | kSelectorCanAdd;

// The parts between tildes are meant for ExpandedTerms, which these texts pass through before they
// are shown.
const char kAnimalHint[] =
    "Click here to select the ~animal~ that this show entry relates to. You must fill in this field.";
const char kJudgeHint[] = "Click here to select the judge. This is optional.";
const char kBISJudgeHint[] = "Click here to select the BIS judge. Optional.";
const char kOrganisingBodyHint[] = "Click here to select the ~organising~ body for the show. Optional.";
const char kShowManagerHint[] = "Click here to select the ~showmanager~ for the show. Optional.";

const char kMoreFieldsText[] =
    "You are currently using the standard version of the Show Record Details window - a version that is designed "
    "to cover the needs for many users.\n\nHowever, ~AppName~ supports many other fields in its Show Records, such "
    "as entry fee, show date, notes, user defined fields and more.\n\nIf you want to use these additional fields, "
    "select Preferences from the Configure menu, click onto the Misc tab and select the 'Use advanced show records' "
    "option.";

struct CheckBox {
    int control;
    int field;
};
// Read in two ways: OnInitDialog looks up each control to mark it, and DoDataExchange looks up
// each field to transfer it. A new box needs its entry here and its field number in the page's
// table; without the latter it would be marked but not loaded or saved.
const CheckBox kAwardBoxes[] = {
    {IDC_SHOW_CC, kShowFieldCC},
    {IDC_SHOW_RES_CC, kShowFieldCCWithheld},
    {IDC_SHOW_GCC, kShowFieldGCC},
    {IDC_SHOW_RES_GCC, kShowFieldGCCReserve},
    {IDC_SHOW_PC, kShowFieldPC},
    {IDC_SHOW_RES_PC, kShowFieldPCWithheld},
    {IDC_SHOW_GPC, kShowFieldGPC},
    {IDC_SHOW_RES_GPC, kShowFieldGPCReserve},
    {IDC_SHOW_BIS, kShowFieldBIS},
    {IDC_SHOW_RBIS, kShowFieldRBIS},
    {IDC_SHOW_BIS_CHILD, kShowFieldBISBaby},
    {IDC_SHOW_BV, kShowFieldBV},
    {IDC_SHOW_RBV, kShowFieldRBV},
    {IDC_SHOW_BOS, kShowFieldBOS},
};

// The list buttons' hints.
struct ListButton {
    int button;
    const char* hint;
};
// This table also decides which clicks OnCommand sends to OrganiseList. A button added here needs
// a case in both ListOf and ChooserOf, or its click is taken and nothing happens.
const ListButton kListButtons[] = {
    {IDC_SHOW_STATUSES, "Click this button to ~customise~ the list of choices available for the Show Status."},
    {IDC_SHOW_KINDS_OF_SHOW, "Click this button to ~customise~ the list of choices available for the Kind of Show."},
    {IDC_SHOW_CLASS_TYPES, "Click this button to ~customise~ the list of choices available for the class/ring Type."},
    {IDC_SHOW_PLACINGS, "Click this button to ~customise~ the list of choices available for the Placing."},
};

CMainDatabaseDoc* DocumentOf(const CRecord* record)
{
    // Gives null for a missing record, a record without a register, a register without a document,
    // or a document of another type, so callers have to test the result.
    return record && record->m_pRegister ? dynamic_cast<CMainDatabaseDoc*>(record->m_pRegister->m_pDocument) : nullptr;
}

} // namespace

CString ShowMoreFieldsText()
{
    return ExpandedTerms(kMoreFieldsText);
}

// ---- The page base ------------------------------------------------------------------------------

CShowRecordPage::CShowRecordPage(CRecord* record, UINT templateId, const int* fields)
    : CRecordPage(record, templateId, 0u), m_pFields(fields)
{
    // The loop stops at the closing 0, so a table without it would be read past its end. The page
    // keeps only the pointer to the table and reads it again at every exchange, so the table must
    // outlive the page; the ones here are static.
    for (const int* id = fields; *id; ++id)
        m_fieldsOwned.AddIds(*id, 0);
}

// Also FALSE as long as the page has no window, so a call made before creation finds no control
// instead of failing.
BOOL CShowRecordPage::Has(int controlId) const
{
    return GetSafeHwnd() && const_cast<CShowRecordPage*>(this)->GetDlgItem(controlId) != nullptr;
}

DWORD CShowRecordPage::Options() const
{
    // Inside a sheet the sheet's flags win. The page's own copy, set by the sheet's constructor,
    // serves only when there is no sheet to ask.
    return GetRecordSheet() ? GetRecordSheet()->m_nEntryFlags : m_nEntryFlags;
}

// Null means either that the button is not one of the four list buttons or that the record has no
// main database document.
CNamedItemList* CShowRecordPage::ListOf(int buttonId) const
{
    CMainDatabaseDoc* doc = DocumentOf(m_pRecord);
    if (!doc)
        return nullptr;
    switch (buttonId) {
    case IDC_SHOW_STATUSES:
        return doc->m_pShowStatuses;
    case IDC_SHOW_KINDS_OF_SHOW:
        return doc->m_pKindsOfShow;
    case IDC_SHOW_CLASS_TYPES:
        return doc->m_pClassTypes;
    case IDC_SHOW_PLACINGS:
        return doc->m_pPlacings;
    default:
        return nullptr;
    }
}

// The counterpart of ListOf: for the same button it must give the chooser that shows that list,
// since OrganiseList edits the one and refills the other.
CItemChooser* CShowRecordPage::ChooserOf(int buttonId)
{
    switch (buttonId) {
    case IDC_SHOW_STATUSES:
        return &m_status;
    case IDC_SHOW_KINDS_OF_SHOW:
        return &m_kind;
    case IDC_SHOW_CLASS_TYPES:
        return &m_type;
    case IDC_SHOW_PLACINGS:
        return &m_placing;
    default:
        return nullptr;
    }
}

void CShowRecordPage::FillNameCombo(int controlId, BOOL showNames)
{
    CWnd* combo = GetDlgItem(controlId);
    // Filled once, from the names the show register's handler keeps.
    if (!combo || combo->SendMessage(CB_GETCOUNT, 0, 0) > 0)
        return;
    CRecordRegister* reg = m_pRecord ? m_pRecord->m_pRegister : nullptr;
    auto* handler = reg ? dynamic_cast<CShowRecordEditHandler*>(reg->m_pEditHandler) : nullptr;
    if (!handler)
        return;
    // Both lists must be empty before the handler is asked to fill them. A register with show
    // names but no class names therefore isn't gathered again for each combo box.
    if (handler->GetShowNames().GetSize() == 0 && handler->GetClassNames().GetSize() == 0)
        handler->FillNameLists();
    const CStringArray& names = showNames ? handler->GetShowNames() : handler->GetClassNames();
    // The box is reached as a plain CWnd, so the names are added by message instead of through a
    // CComboBox.
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        combo->SendMessage(CB_ADDSTRING, 0, LPARAM(names[i].GetString()));
}

void CShowRecordPage::ExchangeNameCombo(CDataExchange* pDX, int controlId, int fieldId)
{
    if (!Has(controlId))
        return;
    AddFieldHint(pDX, controlId, fieldId, nullptr);
    CWnd* box = GetDlgItem(controlId);
    // Loading: a field that isn't set shows as an empty box.
    if (!pDX->m_bSaveAndValidate) {
        box->SetWindowText(IsFieldSet(fieldId) ? m_pRecord->GetTextOr(fieldId, "") : CString());
        return;
    }
    CString text;
    box->GetWindowText(text);
    // Outer blanks are never stored: " Spring Show " is saved as "Spring Show", and a box holding
    // only blanks counts as empty.
    text.Trim();
    // Clearing the box makes the field not set, instead of storing an empty text in it.
    if (text.IsEmpty())
        MarkNotSetIfSet(fieldId);
    else
        m_pRecord->SetText(fieldId, text);
}

// The steps depend on their order. MFC's dialog OnInitDialog loads the controls through
// DoDataExchange, so the marking and the filling of the name boxes come before the call to the
// base, while labels, locks and hints work on controls that are already set up.
BOOL CShowRecordPage::OnInitDialog()
{
    // Sets up one record selector if the template has it. The hint is stored in the selector
    // before MarkLinkField is handed it.
    const auto selector = [this](int control, int field, CRecordSelectorField& field_selector, const char* hint,
                                 DWORD role, const char* index) {
        if (!Has(control))
            return;
        field_selector.m_strHintText = ExpandedTerms(hint);
        MarkLinkField(this, control, field, &field_selector, kSelectorOptions, role, 0, nullptr, "d-uniq", index);
    };
    selector(IDC_SHOW_ANIMAL, kShowFieldAnimal, m_animal, kAnimalHint, 0, nullptr);
    // The two judge selectors share a role and an index, so they offer the same choice of
    // contacts; the manager and the organising body each have their own.
    selector(IDC_SHOW_JUDGE, kShowFieldJudge, m_judge, kJudgeHint, 2, "d-c-judges");
    selector(IDC_SHOW_BIS_JUDGE, kShowFieldBISJudge, m_bisJudge, kBISJudgeHint, 2, "d-c-judges");
    selector(IDC_SHOW_MANAGER, kShowFieldShowManager, m_showManager, kShowManagerHint, 8, "d-c-showmanagers");
    selector(IDC_SHOW_ORGANISING_BODY, kShowFieldOrganisingBody, m_organisingBody, kOrganisingBodyHint, 16,
             "d-c-showorganisingbodies");
    if (Has(IDC_SHOW_DATE))
        MarkDateField(this, IDC_SHOW_DATE, kShowFieldShowDate, &m_showDateButton);
    if (Has(IDC_SHOW_CLOSING_DATE))
        MarkDateField(this, IDC_SHOW_CLOSING_DATE, kShowFieldClosingDate, &m_closingDateButton);
    if (Has(IDC_SHOW_ENTERED_ON))
        MarkDateField(this, IDC_SHOW_ENTERED_ON, kShowFieldEnteredDate, &m_enteredButton);
    if (Has(IDC_SHOW_ENTRY_FEE))
        MarkCurrencyField(this, IDC_SHOW_ENTRY_FEE, kShowFieldEntryFee, &m_entryFeeButton);
    if (Has(IDC_SHOW_PRIZE_MONEY))
        MarkCurrencyField(this, IDC_SHOW_PRIZE_MONEY, kShowFieldPrizeMoney, &m_prizeMoneyButton);
    // One table serves both the marking before the base call and the labelling after it, so the
    // two can't drift apart. The transfer of these fields is written out separately in
    // DoDataExchange, where a new text field needs its own case.
    const struct {
        int control;
        int field;
        CWordListEdit* edit;
    } texts[] = {
        {IDC_SHOW_CLASS_NUMBER, kShowFieldClassNumber, &m_classNumber},
        {IDC_SHOW_NUMBER_ENTERED, kShowFieldNumberEntered, &m_numberEntered},
        {IDC_SHOW_NUMBER_SHOWN, kShowFieldNumberShown, &m_numberShown},
        {IDC_SHOW_SPONSOR, kShowFieldSponsor, &m_sponsor},
        {IDC_SHOW_LOCATION, kShowFieldLocation, &m_location},
        {IDC_SHOW_CATALOGUE_NUMBER, kShowFieldCatalogueNumber, &m_catalogueNumber},
        {IDC_SHOW_POINTS, kShowFieldPoints, &m_points},
        {IDC_SHOW_OTHER_AWARDS, kShowFieldOtherAwards, &m_otherAwards},
        {IDC_SHOW_COMMENTS, kShowFieldComments, &m_comments},
    };
    for (const auto& text : texts)
        if (Has(text.control))
            MarkTextField(this, text.control, text.field, text.edit, nullptr);
    // The group goes by the id of its first radio button.
    if (Has(IDC_SHOW_SEX))
        MarkRadioField(this, IDC_SHOW_SEX, kShowFieldSex);
    for (const CheckBox& box : kAwardBoxes)
        if (Has(box.control))
            MarkCheckField(this, box.control, box.field);
    // No Has test is needed for the name boxes, because FillNameCombo returns when the control is
    // missing.
    FillNameCombo(IDC_SHOW_NAME, TRUE);
    FillNameCombo(IDC_SHOW_CLASS_NAME, FALSE);

    const BOOL result = CRecordPage::OnInitDialog();

    // The template's labels give way to the fields' configured names.
    if (Has(IDC_SHOW_ANIMAL))
        LabelLinkField(this, IDC_SHOW_ANIMAL, kShowFieldAnimal, &m_animal);
    if (Has(IDC_SHOW_JUDGE))
        LabelLinkField(this, IDC_SHOW_JUDGE, kShowFieldJudge, &m_judge);
    if (Has(IDC_SHOW_BIS_JUDGE))
        LabelLinkField(this, IDC_SHOW_BIS_JUDGE, kShowFieldBISJudge, &m_bisJudge);
    if (Has(IDC_SHOW_MANAGER))
        LabelLinkField(this, IDC_SHOW_MANAGER, kShowFieldShowManager, &m_showManager);
    if (Has(IDC_SHOW_ORGANISING_BODY))
        LabelLinkField(this, IDC_SHOW_ORGANISING_BODY, kShowFieldOrganisingBody, &m_organisingBody);
    if (Has(IDC_SHOW_DATE))
        LabelDateField(this, IDC_SHOW_DATE, kShowFieldShowDate, &m_showDateButton);
    if (Has(IDC_SHOW_CLOSING_DATE))
        LabelDateField(this, IDC_SHOW_CLOSING_DATE, kShowFieldClosingDate, &m_closingDateButton);
    if (Has(IDC_SHOW_ENTERED_ON))
        LabelDateField(this, IDC_SHOW_ENTERED_ON, kShowFieldEnteredDate, &m_enteredButton);
    if (Has(IDC_SHOW_ENTRY_FEE))
        LabelCurrencyField(this, IDC_SHOW_ENTRY_FEE, kShowFieldEntryFee, &m_entryFeeButton);
    if (Has(IDC_SHOW_PRIZE_MONEY))
        LabelCurrencyField(this, IDC_SHOW_PRIZE_MONEY, kShowFieldPrizeMoney, &m_prizeMoneyButton);
    for (const auto& text : texts)
        if (Has(text.control))
            LabelTextField(this, text.control, text.field, text.edit, nullptr);
    if (Has(IDC_SHOW_SEX))
        LabelRadioField(this, IDC_SHOW_SEX, kShowFieldSex);

    // The locks come after marking and labelling because they act on the windows and selectors set
    // up above.
    ApplyLocks();
    for (const ListButton& button : kListButtons)
        if (Has(button.button))
            m_hints.SetHintById(this, button.button, ExpandedTerms(button.hint));
    m_hints.ApplyTipsEnabled();
    return result;
}

// Works in one direction only: a set bit disables its controls, but a cleared bit enables nothing.
// Calling this again with fewer bits leaves the earlier locks in place.
void CShowRecordPage::ApplyLocks()
{
    const DWORD locks = Options();
    // A missing control is passed over, so the same mask can be applied to every page, whichever
    // fields it shows.
    const auto lockWindow = [this](int control) {
        if (CWnd* window = GetDlgItem(control))
            window->EnableWindow(FALSE);
    };
    const auto lockSelector = [this](int control, CRecordSelectorField& selector) {
        if (!Has(control))
            return;
        // The selector keeps showing its record; only its buttons are out of reach.
        selector.m_bEnabled = FALSE;
        selector.UpdateControls();
    };
    // Locks the edit box and its browse button together, since a date could otherwise still be
    // picked through the button. The button is touched only once it has a window.
    const auto lockDate = [this, &lockWindow](int control, CDateBrowseButton& button) {
        if (!Has(control))
            return;
        lockWindow(control);
        if (button.GetSafeHwnd())
            button.EnableWithBuddy(FALSE);
    };
    if (locks & kShowLockShowName)
        lockWindow(IDC_SHOW_NAME);
    if (locks & kShowLockShowDate)
        lockDate(IDC_SHOW_DATE, m_showDateButton);
    if (locks & kShowLockLocation)
        lockWindow(IDC_SHOW_LOCATION);
    if (locks & kShowLockClosingDate)
        lockDate(IDC_SHOW_CLOSING_DATE, m_closingDateButton);
    if (locks & kShowLockShowManager)
        lockSelector(IDC_SHOW_MANAGER, m_showManager);
    if (locks & kShowLockOrganisingBody)
        lockSelector(IDC_SHOW_ORGANISING_BODY, m_organisingBody);
    if (locks & kShowLockBISJudge)
        lockSelector(IDC_SHOW_BIS_JUDGE, m_bisJudge);
    if (locks & kShowLockClassName)
        lockWindow(IDC_SHOW_CLASS_NAME);
    if (locks & kShowLockClassNumber)
        lockWindow(IDC_SHOW_CLASS_NUMBER);
    if (locks & kShowLockNumberEntered)
        lockWindow(IDC_SHOW_NUMBER_ENTERED);
    if (locks & kShowLockNumberShown)
        lockWindow(IDC_SHOW_NUMBER_SHOWN);
    if (locks & kShowLockSponsor)
        lockWindow(IDC_SHOW_SPONSOR);
    if (locks & kShowLockJudge)
        lockSelector(IDC_SHOW_JUDGE, m_judge);
    // The three radio buttons have consecutive ids, 41591 to 41593, and each is a window of its
    // own, so disabling the first alone would leave the other two usable.
    if (locks & kShowLockSex)
        for (int i = 0; i < 3; ++i)
            lockWindow(IDC_SHOW_SEX + i);
    // The type is locked in three places: the chooser, its control and the list button beside it.
    // With the list button left enabled, OrganiseList could still refill the chooser with another
    // selection.
    if ((locks & kShowLockType) && Has(IDC_SHOW_TYPE)) {
        m_type.Enable(FALSE);
        lockWindow(IDC_SHOW_TYPE);
        lockWindow(IDC_SHOW_CLASS_TYPES);
    }
    if (locks & kShowLockAnimal)
        lockSelector(IDC_SHOW_ANIMAL, m_animal);
}

// Runs for loading and for saving; the helpers read the direction from pDX. Only numbers in the
// page's table are visited, so a control whose field isn't listed there is neither loaded nor
// saved.
void CShowRecordPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPage::DoDataExchange(pDX);
    // Looked up at each exchange, so the choosers below get the lists the document holds at that
    // moment.
    CMainDatabaseDoc* doc = DocumentOf(m_pRecord);
    // In the order of the page's fields, each bound when the page has its control.
    for (const int* id = m_pFields; *id; ++id) {
        switch (*id) {
        case kShowFieldAnimal:
            ExchangeLinkField(pDX, IDC_SHOW_ANIMAL, *id, &m_animal);
            break;
        case kShowFieldJudge:
            ExchangeLinkField(pDX, IDC_SHOW_JUDGE, *id, &m_judge);
            break;
        case kShowFieldBISJudge:
            ExchangeLinkField(pDX, IDC_SHOW_BIS_JUDGE, *id, &m_bisJudge);
            break;
        case kShowFieldShowManager:
            ExchangeLinkField(pDX, IDC_SHOW_MANAGER, *id, &m_showManager);
            break;
        case kShowFieldOrganisingBody:
            ExchangeLinkField(pDX, IDC_SHOW_ORGANISING_BODY, *id, &m_organisingBody);
            break;
        case kShowFieldShowDate:
            ExchangeDateField(pDX, IDC_SHOW_DATE, *id, &m_showDateButton);
            break;
        case kShowFieldClosingDate:
            ExchangeDateField(pDX, IDC_SHOW_CLOSING_DATE, *id, &m_closingDateButton);
            break;
        case kShowFieldEnteredDate:
            ExchangeDateField(pDX, IDC_SHOW_ENTERED_ON, *id, &m_enteredButton);
            break;
        case kShowFieldEntryFee:
            ExchangeCurrencyField(pDX, IDC_SHOW_ENTRY_FEE, *id, &m_entryFeeButton);
            break;
        case kShowFieldPrizeMoney:
            ExchangeCurrencyField(pDX, IDC_SHOW_PRIZE_MONEY, *id, &m_prizeMoneyButton);
            break;
        case kShowFieldShowName:
            ExchangeNameCombo(pDX, IDC_SHOW_NAME, *id);
            break;
        case kShowFieldClassName:
            ExchangeNameCombo(pDX, IDC_SHOW_CLASS_NAME, *id);
            break;
        case kShowFieldClassNumber:
            ExchangeTextField(pDX, IDC_SHOW_CLASS_NUMBER, *id, &m_classNumber, nullptr);
            break;
        case kShowFieldNumberEntered:
            ExchangeTextField(pDX, IDC_SHOW_NUMBER_ENTERED, *id, &m_numberEntered, nullptr);
            break;
        case kShowFieldNumberShown:
            ExchangeTextField(pDX, IDC_SHOW_NUMBER_SHOWN, *id, &m_numberShown, nullptr);
            break;
        case kShowFieldSponsor:
            ExchangeTextField(pDX, IDC_SHOW_SPONSOR, *id, &m_sponsor, nullptr);
            break;
        case kShowFieldLocation:
            ExchangeTextField(pDX, IDC_SHOW_LOCATION, *id, &m_location, nullptr);
            break;
        case kShowFieldCatalogueNumber:
            ExchangeTextField(pDX, IDC_SHOW_CATALOGUE_NUMBER, *id, &m_catalogueNumber, nullptr);
            break;
        case kShowFieldPoints:
            ExchangeTextField(pDX, IDC_SHOW_POINTS, *id, &m_points, nullptr);
            break;
        case kShowFieldOtherAwards:
            ExchangeTextField(pDX, IDC_SHOW_OTHER_AWARDS, *id, &m_otherAwards, nullptr);
            break;
        case kShowFieldComments:
            ExchangeTextField(pDX, IDC_SHOW_COMMENTS, *id, &m_comments, nullptr);
            break;
        case kShowFieldSex:
            ExchangeRadioField(pDX, IDC_SHOW_SEX, *id);
            break;
        case kShowFieldKind:
            // The last four fields are choices from the document's named lists; without a document
            // the helper is given a null list.
            ExchangeItemListField(*this, pDX, IDC_SHOW_KIND, 0, *id, m_kind, doc ? doc->m_pKindsOfShow : nullptr,
                                  nullptr);
            break;
        case kShowFieldStatus:
            ExchangeItemListField(*this, pDX, IDC_SHOW_STATUS, 0, *id, m_status, doc ? doc->m_pShowStatuses : nullptr,
                                  nullptr);
            break;
        case kShowFieldType:
            ExchangeItemListField(*this, pDX, IDC_SHOW_TYPE, 0, *id, m_type, doc ? doc->m_pClassTypes : nullptr,
                                  nullptr);
            break;
        case kShowFieldPlacing:
            ExchangeItemListField(*this, pDX, IDC_SHOW_PLACING, 0, *id, m_placing, doc ? doc->m_pPlacings : nullptr,
                                  nullptr);
            break;
        // The award boxes have no cases of their own and are found here by field number. A number
        // that matches no box is skipped without an error.
        default:
            for (const CheckBox& box : kAwardBoxes)
                if (box.field == *id)
                    ExchangeCheckField(pDX, box.control, *id);
            break;
        }
    }
}

// Gives FALSE, leaving the chooser as it was, when the button has no list or chooser or when the
// editor reports no change.
BOOL CShowRecordPage::OrganiseList(int buttonId)
{
    CNamedItemList* list = ListOf(buttonId);
    CItemChooser* chooser = ChooserOf(buttonId);
    if (!list || !chooser)
        return FALSE;
    // Read before the editor runs, both to tell it the present selection and to have a name to
    // fall back on afterwards.
    const CString current = chooser->GetSelectedName();
    CString chosen;
    CObject* context = dynamic_cast<CObject*>(DocumentOf(m_pRecord));
    // The organiser tells the document of a change itself.
    if (!list->RunEditor(context, &chosen, current))
        return FALSE;
    // With "Open" selected, an editor that hands back "Novice" leaves "Novice" selected; one that
    // hands back nothing leaves "Open" as the name to select.
    chooser->Fill(chosen.IsEmpty() ? current.GetString() : chosen.GetString());
    return TRUE;
}

BOOL CShowRecordPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = int(LOWORD(wParam));
        for (const ListButton& button : kListButtons)
            if (button.button == id) {
                // The result is ignored: a click on a list button counts as handled even when the
                // list wasn't changed, so it doesn't go on to the base class.
                OrganiseList(id);
                return TRUE;
            }
    }
    return CRecordPage::OnCommand(wParam, lParam);
}

// ---- The pages --------------------------------------------------------------------------------

CShowRecordGeneralPage::CShowRecordGeneralPage(CRecord* record)
    : CShowRecordPage(record, IDD_SHOW_GENERAL_PAGE, kGeneralFields)
{
}

BOOL CShowRecordGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only this button is dealt with here. Other commands must go on to CShowRecordPage, or the
    // list buttons on this page would stop working.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SHOW_MORE_FIELDS) {
        // The text goes in as an argument to "%s", so a percent sign in an expanded term can't be
        // taken for a format code.
        InfoBox(nullptr, 0, "%s", ShowMoreFieldsText().GetString());
        return TRUE;
    }
    return CShowRecordPage::OnCommand(wParam, lParam);
}

// This page and the three after it differ only in template and field table; their behaviour comes
// entirely from CShowRecordPage.
CShowRecordEntryPage::CShowRecordEntryPage(CRecord* record) : CShowRecordPage(record, IDD_SHOW_ENTRY_PAGE, kEntryFields)
{
}

CShowRecordShowPage::CShowRecordShowPage(CRecord* record) : CShowRecordPage(record, IDD_SHOW_SHOW_PAGE, kShowFields)
{
}

CShowRecordClassPage::CShowRecordClassPage(CRecord* record) : CShowRecordPage(record, IDD_SHOW_CLASS_PAGE, kClassFields)
{
}

CShowRecordResultsPage::CShowRecordResultsPage(CRecord* record)
    : CShowRecordPage(record, IDD_SHOW_RESULTS_PAGE, kResultsFields)
{
}

// ---- The sheet --------------------------------------------------------------------------------

CShowRecordSheet::CShowRecordSheet(CRecord* record, BOOL newRecord, DWORD options, const char* caption, CWnd* parent)
    : CRecordSheet(record, newRecord, options, caption, parent), m_generalPage(record), m_entryPage(record),
      m_showPage(record), m_classPage(record), m_resultsPage(record), m_notesPage(record), m_userFieldsPage(record),
      m_adminPage(record)
{
    // The casts give the braced list a single element type, which the loop needs because the five
    // pages are of different classes. The three shared pages are not CShowRecordPage objects and
    // get no flags here.
    for (CShowRecordPage* page :
         {static_cast<CShowRecordPage*>(&m_generalPage), static_cast<CShowRecordPage*>(&m_entryPage),
          static_cast<CShowRecordPage*>(&m_showPage), static_cast<CShowRecordPage*>(&m_classPage),
          static_cast<CShowRecordPage*>(&m_resultsPage)})
        page->m_nEntryFlags = options;
    // IsSimplified reads the sheet's own m_nEntryFlags, not the options parameter, so the
    // CRecordSheet constructor must have set it by now. All eight pages exist as members in either
    // variant; those not added here are constructed but stay out of the sheet.
    if (IsSimplified()) {
        AddRecordPage(&m_generalPage);
    } else {
        AddRecordPage(&m_entryPage);
        AddRecordPage(&m_showPage);
        AddRecordPage(&m_classPage);
    }
    AddRecordPage(&m_resultsPage);
    AddRecordPage(&m_notesPage);
    AddRecordPage(&m_userFieldsPage);
    AddRecordPage(&m_adminPage);
}

CShowRecordSheet::~CShowRecordSheet() = default;

CWnd* CreateShowSheet(CRecord* record, BOOL isNew, DWORD options, const char* title, CWnd* parent)
{
    // The sheet is created on the heap and nothing here deletes it, so its lifetime has to be
    // settled outside this function. The record is passed on as a pointer to all the pages and
    // must remain valid while they use it.
    return new CShowRecordSheet(record, isNew, options, title, parent);
}
