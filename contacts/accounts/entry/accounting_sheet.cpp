/*
 * Runs the entry sheet for one accounting record, with nearly all the logic in its General page.
 * The page's DoDataExchange carries values between the record and the controls in both directions,
 * and checks amount, payment date and user when saving. Commands from the controls arrive in
 * OnCommand, which passes them to handlers that enable controls or work out VAT again. Those
 * handlers read the live controls, not the record, and stay idle until OnInitDialog clears two
 * flags. Settings, type lists and VAT codes come from the document behind the record's register,
 * and the page copes with their absence.
 */
#include "contacts/accounts/entry/accounting_sheet.h"

#include "animals/entry/animal_record_page.h"
#include "contacts/accounts/accounting_amounts.h"
#include "contacts/accounts/accounting_record.h"
#include "lists/items/vat_code.h"
#include "platform/dialogs/ddx.h"
#include "shell/main_database_doc.h"
#include "store/kinds/currency/currency_texts.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/ddx_values.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CAccountingGeneralPage, CRecordPage)
IMPLEMENT_DYNAMIC(CAccountingSheet, CRecordSheet)

namespace {

const int kShownFields[] = {300, 299, 298, 303, 302, 301, 305, 310, 312, 311, 314, 313, 317};

// The selectors: details and adding offered.
constexpr DWORD kSelectorOptions = kSelectorDetails | kSelectorCanAdd;

// Words between tildes are terms: this text and the others like it go through ExpandedTerms before
// they reach a control.
const char kAnimalHint[] =
    "Click here to optionally select ~aanimal~. You should do this if the transaction is associated with a "
    "specific ~animal~ e.g. sale of ~achild~.\r\n\r\nTIP: By filling in this field you can easily display lists of "
    "transactions relating to any particular ~animal~. To see such a list, first display the record for the "
    "~animal~ concerned (switch to ~Animal~ Records), then right-click over the name of the ~animal~ in the record "
    "list, then select Search For Associated Records, and then Accounting Records. This option will be disabled "
    "(~greyed~ out) if there are no accounting records associated with this ~animal~.";
const char kContactHint[] =
    "Click here to select the other party to the transaction.\r\n\r\nTIP: You can easily display lists of "
    "transactions relating to any particular contact. To see such a list, first display the record for the "
    "contact concerned (switch to Contact Records), then right-click over the name of the contact in the record "
    "list, then select Search For Associated Records, and then Accounting Records Concerning. This option will be "
    "disabled (~greyed~ out) if there are no accounting records associated with this contact.";
const char kUserHint[] =
    "Click here to select the contact record that stands for you, the user of this database: its name and "
    "address are printed on invoices, receipts and other forms that include the user's details.";

struct ControlHint {
    int id;
    const char* text;
};

// OnInitDialog walks this table last and attaches each text by control id, so a hint for another
// control needs only a row here.
const ControlHint kHints[] = {
    {CAccountingGeneralPage::IDC_INCOME, "Click here if this accounting record is for an income item."},
    {CAccountingGeneralPage::IDC_EXPENSE, "Click here if this accounting record is for an expense item."},
    {CAccountingGeneralPage::IDC_INCOME_TYPES, "Click here to ~customise~ the list of standard income types."},
    {CAccountingGeneralPage::IDC_EXPENSE_TYPES, "Click here to ~customise~ the list of standard expense types."},
    {CAccountingGeneralPage::IDC_NUM_AUTO,
     "For income transactions, if you have turned on automatic invoice numbering, you can disable it on a "
     "transaction-by-transaction basis by ticking this box. Once ticked, you can manually enter the Num field."
     "\r\n\r\nAutomatic invoice numbering is enabled using the Accounts Setup window (from the Configure menu, "
     "select Accounts and then Setup)."},
    {CAccountingGeneralPage::IDC_VAT_AUTO,
     "If you have enabled taxes for the accounts, you can use this box to control whether or not the ~vat~ is "
     "automatically calculated from the selected rate, or whether you want to manually enter it.\r\n\r\nTaxes "
     "are enabled using the Accounts Setup window (from the Configure menu, select Accounts and then Setup)."},
    {CAccountingGeneralPage::IDC_VAT, "Enter the amount of ~vat~ here."},
};

// The three amount fields of one kind of record. A record uses the expense side or the income
// side; saving clears the side not in use.
struct SideColumns {
    int net;
    int gross;
    int vat;
};

constexpr SideColumns kExpenseSide = {kAcctFieldNetExpense, kAcctFieldGrossExpense, kAcctFieldVatExpense};
constexpr SideColumns kIncomeSide = {kAcctFieldNetIncome, kAcctFieldGrossIncome, kAcctFieldVatIncome};

// A control that does not exist reads as empty text, so callers treat it like an edit left blank.
CString ControlText(CWnd* page, int id)
{
    CString text;
    if (CWnd* control = page->GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

} // namespace

CAccountingGeneralPage::CAccountingGeneralPage(CRecord* record) : CRecordPage(record, IDD_ACCOUNTING_PAGE, 0u)
{
    for (int id : kShownFields)
        m_fieldsOwned.AddIds(id, 0);
}

// The sheet's flags win while the page sits in a record sheet; the page's own copy, filled in by
// the sheet's constructor, serves otherwise.
DWORD CAccountingGeneralPage::EntryFlags() const
{
    return GetRecordSheet() ? GetRecordSheet()->m_nEntryFlags : m_nEntryFlags;
}

// Null when the record has no register or the register belongs to another sort of document.
// Callers must test for it.
CMainDatabaseDoc* CAccountingGeneralPage::Document() const
{
    CRecordRegister* reg = GetRegister();
    return reg ? dynamic_cast<CMainDatabaseDoc*>(reg->m_pDocument) : nullptr;
}

// Points into the document itself and is no copy: taking an invoice number through it changes the
// document's settings, which is why DoDataExchange then marks the document as modified.
AccountingSettings* CAccountingGeneralPage::Settings() const
{
    CMainDatabaseDoc* doc = Document();
    return doc ? &doc->m_accounting : nullptr;
}

// A missing control counts as not checked.
bool CAccountingGeneralPage::IsChecked(int id) const
{
    CWnd* control = const_cast<CAccountingGeneralPage*>(this)->GetDlgItem(id);
    return control && control->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CAccountingGeneralPage::EnableControl(int id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

// Called twice by OnInitDialog: with false before the base class initialises the page, to set hint
// texts and mark the controls with their fields, and with true afterwards to label them. A field
// added to one half normally needs its line in the other.
void CAccountingGeneralPage::MarkOrLabel(bool label)
{
    if (label) {
        LabelLinkField(this, IDC_ANIMAL, kAcctFieldAnimal, &m_animal);
        LabelLinkField(this, IDC_CONTACT, kAcctFieldContact, &m_contact);
        LabelLinkField(this, IDC_USER, kAcctFieldUser, &m_user);
        LabelDateField(this, IDC_DATE, kAcctFieldDate, &m_dateButton);
        LabelDateField(this, IDC_DATE_PAID, kAcctFieldDatePaid, &m_datePaidButton);
        LabelTextField(this, IDC_DESCRIPTION, kAcctFieldDescription, nullptr, nullptr);
        LabelTextField(this, IDC_NUM, kAcctFieldNum, nullptr, nullptr);
        LabelTextField(this, IDC_VAT_CODE, kAcctFieldVatCode, nullptr, nullptr);
        LabelTextField(this, IDC_VAT_RATE, kAcctFieldVatRate, nullptr, nullptr);
        // The kind's radio pair keeps the group's own caption ("Category").
        LabelCheckField(this, IDC_PAID, kAcctFieldPaid);
        return;
    }
    m_animal.m_strHintText = ExpandedTerms(kAnimalHint);
    m_contact.m_strHintText = ExpandedTerms(kContactHint);
    m_user.m_strHintText = ExpandedTerms(kUserHint);
    MarkLinkField(this, IDC_ANIMAL, kAcctFieldAnimal, &m_animal, kSelectorOptions, 0, 0, nullptr, "d-uniq", nullptr);
    MarkLinkField(this, IDC_CONTACT, kAcctFieldContact, &m_contact, kSelectorOptions, 0, 0, nullptr, "d-uniq",
                  nullptr);
    MarkLinkField(this, IDC_USER, kAcctFieldUser, &m_user, kSelectorOptions, 0, 0, nullptr, "d-c-aha", nullptr);
    MarkDateField(this, IDC_DATE, kAcctFieldDate, &m_dateButton);
    MarkDateField(this, IDC_DATE_PAID, kAcctFieldDatePaid, &m_datePaidButton);
    MarkTextField(this, IDC_DESCRIPTION, kAcctFieldDescription, nullptr, nullptr);
    MarkTextField(this, IDC_NUM, kAcctFieldNum, nullptr, nullptr);
    MarkTextField(this, IDC_VAT_CODE, kAcctFieldVatCode, nullptr, nullptr);
    MarkTextField(this, IDC_VAT_RATE, kAcctFieldVatRate, nullptr, nullptr);
    // The radio pair is bound through its income button; the field behind it is nonzero for an
    // expense and 0 for income.
    MarkRadioField(this, IDC_INCOME, kAcctFieldIsExpense);
    MarkCheckField(this, IDC_PAID, kAcctFieldPaid);
}

// The order matters. Filling the controls sends change notifications, which the handlers must
// ignore, so both flags are up during the base call. The enabling rules return at once while
// m_bInitialising is set, so it is cleared before they are called. m_bVatRecalcOff stays up
// longer, because those rules end in a VAT calculation that would replace the amount just shown
// from the record.
BOOL CAccountingGeneralPage::OnInitDialog()
{
    m_bInitialising = true;
    m_bVatRecalcOff = true;
    MarkOrLabel(false);
    const BOOL result = CRecordPage::OnInitDialog();
    MarkOrLabel(true);
    const DWORD flags = EntryFlags();
    if (CWnd* box = GetDlgItem(IDC_VAT_AUTO))
        box->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    EnableControl(IDC_ANIMAL, !(flags & kAcctLockAnimal));
    EnableControl(IDC_CONTACT, !(flags & kAcctLockContact));
    EnableControl(IDC_USER, !(flags & kAcctLockUser));
    m_bInitialising = false;
    OnIncomeExpenseClicked();
    OnPaidClicked();
    OnVatAutoClicked();
    // A record without a VAT code takes the code and rate of the entry preselected in the chooser.
    // The VAT amount is left alone, as recalculation is still off here.
    if (m_pRecord && m_pRecord->IsFieldNotSet(kAcctFieldVatCode))
        OnVatCodeSelected();
    // Ticked means that the number is assigned on saving. Entry flags can start the box unticked.
    if (CWnd* box = GetDlgItem(IDC_NUM_AUTO))
        box->SendMessage(BM_SETCHECK, (flags & kAcctNumberNotAuto) ? BST_UNCHECKED : BST_CHECKED, 0);
    // Needed although OnIncomeExpenseClicked has already called it: the box had not been set then,
    // and BM_SETCHECK sends no click that would bring the Num edit into line.
    UpdateNumberControls();
    m_bVatRecalcOff = false;
    for (const ControlHint& hint : kHints)
        m_hints.SetHintById(this, hint.id, ExpandedTerms(hint.text));
    return result;
}

// Must run after the kind has been exchanged, since the kind picks the side. When saving, net and
// VAT come from the edits and gross is their sum: 100.00 and 20.00 store 120.00. When showing, VAT
// is worked out as gross less net, and the stored VAT field is not read.
void CAccountingGeneralPage::ExchangeAmounts(CDataExchange* pDX)
{
    const bool expense = m_pRecord->GetIntOr(kAcctFieldIsExpense, 1) != 0;
    const SideColumns& side = expense ? kExpenseSide : kIncomeSide;
    const SideColumns& other = expense ? kIncomeSide : kExpenseSide;
    AccountingSettings* settings = Settings();
    const bool vatOn = settings && settings->IsVatEnabled();
    // Without VAT the net amount is what was paid: a record written with VAT shows its
    // gross amount as the net one.
    if (!pDX->m_bSaveAndValidate && !vatOn && !m_pRecord->IsFieldNotSet(side.gross))
        m_pRecord->SetCurrency(side.net, m_pRecord->GetCurrencyOr(side.gross, CurrencyValue::GivenZero()));
    ExchangeCurrencyField(pDX, IDC_NET, side.net, &m_netButton);
    // A record switched from income to expense would otherwise keep its old income amounts beside
    // the new ones.
    if (pDX->m_bSaveAndValidate) {
        m_pRecord->ClearField(other.net);
        m_pRecord->ClearField(other.gross);
        m_pRecord->ClearField(other.vat);
    }
    // Saving stops here, as Fail throws; PrepareEditCtrl comes first so that the focus returns to
    // the amount. When showing, only the edit gets a zero, and the record's field remains unset.
    if (m_pRecord->IsFieldNotSet(side.net)) {
        if (pDX->m_bSaveAndValidate) {
            pDX->PrepareEditCtrl(IDC_NET);
            ErrorBox(nullptr, 0, "You have not entered an amount.");
            pDX->Fail();
        }
        SetDlgItemText(IDC_NET, CurrencyOutputText(CurrencyValue::GivenZero()));
    }
    const CurrencyValue net = m_pRecord->GetCurrencyOr(side.net, CurrencyValue::GivenZero());
    if (pDX->m_bSaveAndValidate) {
        // A blank VAT edit is saved as a given zero and is no error.
        CurrencyValue vat = CurrencyValue::GivenZero();
        if (!ControlText(this, IDC_VAT).Trim().IsEmpty())
            DDX_Currency(pDX, IDC_VAT, vat, 0);
        vat.given = 1;
        m_pRecord->SetCurrency(side.vat, vat);
        m_pRecord->SetCurrency(side.gross, AddCurrencyAmounts(net, vat));
    } else {
        // With net 100.00 and gross 120.00 this shows 20.00. With VAT turned off, the net was
        // raised to 120.00 above, so it shows 0.00.
        CurrencyValue shown = SubtractCurrencyAmounts(
            m_pRecord->GetCurrencyOr(side.gross, CurrencyValue::GivenZero()), net);
        DDX_Currency(pDX, IDC_VAT, shown, 2);
    }
}

void CAccountingGeneralPage::ExchangeCategory(CDataExchange* pDX)
{
    CMainDatabaseDoc* doc = Document();
    const bool expense = m_pRecord->GetIntOr(kAcctFieldIsExpense, 1) != 0;
    CNamedItemList* incomeList = doc ? doc->m_pIncomeTypes : nullptr;
    CNamedItemList* expenseList = doc ? doc->m_pExpenseTypes : nullptr;
    // A database without the type lists has nothing to choose from: the category stays.
    if (!incomeList || !expenseList)
        return;
    // Both choosers are filled when showing, so that the other list is ready if the user switches
    // kind.
    if (!pDX->m_bSaveAndValidate) {
        ExchangeItemListField(*this, pDX, IDC_INCOME_TYPE, IDC_INCOME_TYPE_BUTTON, kAcctFieldCategory, m_incomeTypes,
                              incomeList, nullptr);
        ExchangeItemListField(*this, pDX, IDC_EXPENSE_TYPE, IDC_EXPENSE_TYPE_BUTTON, kAcctFieldCategory,
                              m_expenseTypes, expenseList, nullptr);
        return;
    }
    // Both choosers write the same category field, so only the one for the chosen kind may save;
    // the other would overwrite its value.
    if (expense)
        ExchangeItemListField(*this, pDX, IDC_EXPENSE_TYPE, IDC_EXPENSE_TYPE_BUTTON, kAcctFieldCategory,
                              m_expenseTypes, expenseList, nullptr);
    else
        ExchangeItemListField(*this, pDX, IDC_INCOME_TYPE, IDC_INCOME_TYPE_BUTTON, kAcctFieldCategory, m_incomeTypes,
                              incomeList, nullptr);
}

// Sets up the VAT code chooser, in both directions of the exchange. The list is keyed by name
// while the record holds a code, so the name has to be searched for.
void CAccountingGeneralPage::ExchangeVatCode(CDataExchange* pDX)
{
    CMainDatabaseDoc* doc = Document();
    CNamedItemList* codes = doc ? doc->m_pVatCodes : nullptr;
    if (!codes)
        return;
    // Showing only: the code and rate travel in their own edits.
    CString name;
    if (!pDX->m_bSaveAndValidate) {
        const CString code = m_pRecord->GetTextOr(kAcctFieldVatCode, "");
        // The standard entry is preselected for a record without a code, and also remains selected
        // when the record's code is not in the list. The code edit still shows the record's own
        // code in that case.
        name = kVatCodeStandardName;
        if (!code.IsEmpty()) {
            bool found = false;
            CString key, stored;
            // Entries that fail to load are skipped and the first match ends the search. The map
            // has no defined order, so if two names share a code, either may be selected.
            for (POSITION pos = codes->m_settings.GetStartPosition(); pos && !found;) {
                codes->m_settings.GetNextAssoc(pos, key, stored);
                CVatCode item;
                if (item.LoadFromString(stored) && item.m_strCode == code) {
                    name = key;
                    found = true;
                }
            }
            if (!found) {
                // The code is the record's text: it goes into the message, never into a format.
                CString message = ExpandedTerms("~VAT~ Code %s is not in the list of standard ~vat~ codes.\n\nYou "
                                                "should probably add it to the ~vat~ code list.");
                message.Replace("%s", code);
                ErrorBox(nullptr, 0, "%s", message.GetString());
            }
        }
    }
    codes->AttachChooser(pDX, IDC_VAT_CODE_CHOOSER, IDC_VAT_CODE_BUTTON, m_vatCodes, name,
                         dynamic_cast<CObject*>(doc), 0, ITEMCHOOSER_ALLOW_EMPTY);
}

// Several steps depend on earlier ones: the kind comes before amounts, number and category, and
// the Paid box before the payment date. A failed check throws out of the method, so the steps
// after it do not run.
void CAccountingGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPage::DoDataExchange(pDX);
    if (!m_pRecord)
        return;
    ExchangeLinkField(pDX, IDC_ANIMAL, kAcctFieldAnimal, &m_animal);
    ExchangeLinkField(pDX, IDC_CONTACT, kAcctFieldContact, &m_contact);
    ExchangeLinkField(pDX, IDC_USER, kAcctFieldUser, &m_user);
    ExchangeDateField(pDX, IDC_DATE, kAcctFieldDate, &m_dateButton);
    ExchangeTextField(pDX, IDC_DESCRIPTION, kAcctFieldDescription, nullptr, nullptr);
    // An unset kind becomes an expense before the radio pair is exchanged, so that one of the two
    // buttons is selected.
    if (m_pRecord->IsFieldNotSet(kAcctFieldIsExpense))
        m_pRecord->SetFlagField(kAcctFieldIsExpense, 1);
    ExchangeRadioField(pDX, IDC_INCOME, kAcctFieldIsExpense);
    ExchangeAmounts(pDX);

    ExchangeTextField(pDX, IDC_NUM, kAcctFieldNum, nullptr, nullptr);
    const bool expense = m_pRecord->GetIntOr(kAcctFieldIsExpense, 1) != 0;
    AccountingSettings* settings = Settings();
    // A number is taken only when saving an income record whose Num is blank, with the box ticked
    // and automatic numbering turned on. Expenses never use up an invoice number.
    if (pDX->m_bSaveAndValidate && !expense && m_pRecord->GetTextOr(kAcctFieldNum, "").IsEmpty() &&
        IsChecked(IDC_NUM_AUTO) && settings && settings->autoNumber) {
        m_pRecord->SetTextFieldString(kAcctFieldNum, settings->TakeNextInvoiceNumber());
        // The edit must show the number too: a later pass reads Num from the edit again, and
        // finding it blank would take a second number. If a check below fails, the number likewise
        // stays in place for the next OK.
        SetDlgItemText(IDC_NUM, m_pRecord->GetTextOr(kAcctFieldNum, ""));
        if (CMainDatabaseDoc* doc = Document())
            doc->SetModifiedFlag(TRUE);
    }

    ExchangeTextField(pDX, IDC_VAT_RATE, kAcctFieldVatRate, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_VAT_CODE, kAcctFieldVatCode, nullptr, nullptr);

    ExchangeCheckField(pDX, IDC_PAID, kAcctFieldPaid);
    const bool paid = m_pRecord->GetIntOr(kAcctFieldPaid, 0) != 0;
    // An unpaid record loses any payment date, even one still visible in the disabled edit. A paid
    // one must have a date.
    if (pDX->m_bSaveAndValidate && !paid) {
        m_pRecord->ClearField(kAcctFieldDatePaid);
    } else {
        ExchangeDateField(pDX, IDC_DATE_PAID, kAcctFieldDatePaid, &m_datePaidButton);
        if (pDX->m_bSaveAndValidate && m_pRecord->IsFieldNotSet(kAcctFieldDatePaid)) {
            pDX->PrepareEditCtrl(IDC_DATE_PAID);
            ErrorBox(nullptr, 0, "You need to give the date on which payment was made.");
            pDX->Fail();
        }
    }

    ExchangeCategory(pDX);
    ExchangeVatCode(pDX);

    // Answering No stops the save and puts the focus on the user field, and the question comes
    // again at the next attempt. Only Yes sets the flag, which then holds for as long as the page
    // lives.
    if (pDX->m_bSaveAndValidate && m_pRecord->IsFieldNotSet(kAcctFieldUser) && !m_bNoUserConfirmed) {
        const char* question =
            expense ? "You have not set up the user field.\n\nDo you want to continue without having set the user?"
                    : "You have not set up the user field.\n\nYou should set this if you want to print any invoice, "
                      "receipt or other form that includes the user details (i.e, name & address).\n\nDo you want "
                      "to continue without having set the user?";
        if (!AskYesNoDefaultNo(nullptr, 0, "%s", question)) {
            pDX->PrepareCtrl(IDC_USER);
            pDX->Fail();
        }
        m_bNoUserConfirmed = true;
    }
}

// Only the chosen kind's list and organiser button are enabled. When the entry flags lock the
// kind, both radio buttons, both lists and both organiser buttons are disabled, so the category is
// fixed as well.
void CAccountingGeneralPage::OnIncomeExpenseClicked()
{
    if (m_bInitialising)
        return;
    const bool e = IsChecked(IDC_EXPENSE);
    const bool f = (EntryFlags() & kAcctLockKind) != 0;
    m_incomeTypes.Enable(!e && !f);
    m_expenseTypes.Enable(e && !f);
    EnableControl(IDC_INCOME, !f);
    EnableControl(IDC_EXPENSE, !f);
    EnableControl(IDC_INCOME_TYPES, !e && !f);
    EnableControl(IDC_EXPENSE_TYPES, e && !f);
    UpdateNumberControls();
}

void CAccountingGeneralPage::OnPaidClicked()
{
    if (m_bInitialising)
        return;
    const bool paid = IsChecked(IDC_PAID);
    EnableControl(IDC_PAID_ON_LABEL, paid);
    EnableControl(IDC_DATE_PAID, paid);
    // The button is a member object that may have no window yet, hence the test of its handle.
    if (m_datePaidButton.m_hWnd)
        m_datePaidButton.EnableWindow(paid ? TRUE : FALSE);
}

// An expense's Num is always typed. For income with numbering on, a blank Num and a ticked box
// lock the edit. Unticking opens it; typing "7" then disables the box, because a number is
// present, and clearing the edit enables the box again.
void CAccountingGeneralPage::UpdateNumberControls()
{
    if (m_bInitialising)
        return;
    if (IsChecked(IDC_EXPENSE)) {
        EnableControl(IDC_NUM, true);
        EnableControl(IDC_NUM_AUTO, false);
        return;
    }
    AccountingSettings* settings = Settings();
    const bool a = ControlText(this, IDC_NUM).IsEmpty() && settings && settings->autoNumber;
    EnableControl(IDC_NUM_AUTO, a);
    EnableControl(IDC_NUM, !(a && IsChecked(IDC_NUM_AUTO)));
}

// The VAT edit can be typed in only when VAT is enabled and the box is unticked. Ticking the box
// replaces a typed amount at once, through the calculation at the end.
void CAccountingGeneralPage::OnVatAutoClicked()
{
    if (m_bInitialising)
        return;
    AccountingSettings* settings = Settings();
    const bool v = settings && settings->IsVatEnabled();
    const bool t = IsChecked(IDC_VAT_AUTO);
    EnableControl(IDC_VAT, v && !t);
    if (m_vatButton.m_hWnd)
        m_vatButton.EnableWindow(v && !t ? TRUE : FALSE);
    for (int id : {IDC_VAT_AUTO, IDC_VAT_CODE_LABEL, IDC_VAT_CODE, IDC_VAT_RATE_LABEL, IDC_VAT_RATE})
        EnableControl(id, v);
    m_vatCodes.Enable(v ? TRUE : FALSE);
    OnAmountOrRateChanged();
}

// Runs at each keystroke in the net or rate edit, so text that cannot be parsed yet leaves the
// shown VAT as it was. A blank net counts as zero. Writing the VAT edit does not lead back here,
// since OnCommand does not act on its changes.
void CAccountingGeneralPage::OnAmountOrRateChanged()
{
    if (m_bInitialising || m_bVatRecalcOff)
        return;
    AccountingSettings* settings = Settings();
    if (!settings || !settings->IsVatEnabled() || !IsChecked(IDC_VAT_AUTO))
        return;
    CString netText = ControlText(this, IDC_NET);
    netText.Trim();
    CurrencyValue net = CurrencyValue::GivenZero();
    if (!netText.IsEmpty() &&
        !net.Parse(netText, PositiveDataEntryCurrencyFormat, NegativeDataEntryCurrencyFormat))
        return;
    DecimalValue rate;
    if (!rate.Parse(ControlText(this, IDC_VAT_RATE)))
        return;
    net.given = 1;
    SetDlgItemText(IDC_VAT, CurrencyOutputText(CalculateVatAmount(net, rate)));
}

// Copies the chosen entry's code and rate into the edits, from which saving takes them. An empty
// choice or an entry that cannot be loaded leaves both edits unchanged.
void CAccountingGeneralPage::OnVatCodeSelected()
{
    if (m_bInitialising)
        return;
    CMainDatabaseDoc* doc = Document();
    const CString name = m_vatCodes.GetSelectedName();
    CVatCode code;
    if (!doc || !doc->m_pVatCodes || name.IsEmpty() || !code.LoadByName(doc->m_pVatCodes->m_settings, name))
        return;
    SetDlgItemText(IDC_VAT_CODE, code.m_strCode);
    SetDlgItemText(IDC_VAT_RATE, code.m_rate.FormatPercent());
    OnAmountOrRateChanged();
}

// Lets the user edit the list of income or expense types, but only for the kind now selected and
// while the kind is not locked.
void CAccountingGeneralPage::RunTypesOrganiser(bool expense)
{
    const DWORD flags = EntryFlags();
    if ((flags & kAcctLockKind) || IsChecked(IDC_EXPENSE) != expense)
        return;
    CMainDatabaseDoc* doc = Document();
    CNamedItemList* list = doc ? (expense ? doc->m_pExpenseTypes : doc->m_pIncomeTypes) : nullptr;
    if (!list)
        return;
    CItemChooser& chooser = expense ? m_expenseTypes : m_incomeTypes;
    const CString current = chooser.GetSelectedName();
    CString chosen;
    if (!list->RunEditor(dynamic_cast<CObject*>(doc), &chosen, current))
        return;
    // The chooser is filled again because the list may have changed; if nothing was picked in the
    // editor, the earlier selection is asked for again.
    chooser.Fill(chosen.IsEmpty() ? current : chosen);
}

// Handles the page's own notifications, then lets the base class see them too. The two organiser
// buttons are the exception and end here.
BOOL CAccountingGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_INCOME:
        case IDC_EXPENSE: OnIncomeExpenseClicked(); break;
        case IDC_PAID: OnPaidClicked(); break;
        case IDC_NUM_AUTO: UpdateNumberControls(); break;
        case IDC_VAT_AUTO: OnVatAutoClicked(); break;
        case IDC_INCOME_TYPES: RunTypesOrganiser(false); return TRUE;
        case IDC_EXPENSE_TYPES: RunTypesOrganiser(true); return TRUE;
        default: break;
        }
    } else if (code == EN_CHANGE) {
        if (id == IDC_NUM)
            UpdateNumberControls();
        else if (id == IDC_NET || id == IDC_VAT_RATE)
            OnAmountOrRateChanged();
    } else if (code == CBN_SELCHANGE && id == IDC_VAT_CODE_CHOOSER) {
        OnVatCodeSelected();
    }
    return CRecordPage::OnCommand(wParam, lParam);
}

// ---- The sheet --------------------------------------------------------------------------

CAccountingSheet::CAccountingSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption,
                                   CWnd* parent)
    : CRecordSheet(record, newRecord, entryFlags, caption, parent), m_generalPage(record), m_notesPage(record),
      m_userFieldsPage(record), m_adminPage(record)
{
    // The fallback copy that EntryFlags uses when the page finds no record sheet.
    m_generalPage.m_nEntryFlags = entryFlags;
    AddRecordPage(&m_generalPage);
    AddRecordPage(&m_notesPage);
    AddRecordPage(&m_userFieldsPage);
    AddRecordPage(&m_adminPage);
}

CAccountingSheet::~CAccountingSheet() = default;

BOOL CAccountingSheet::OnInitDialog()
{
    // Only a new record without a date gets today's, so a date preset by whoever created the
    // record is kept. It goes into the record before the base class initialises the sheet, so that
    // the General page can show it.
    if (m_bNewRecord && m_pRecord && m_pRecord->IsFieldNotSet(kAcctFieldDate)) {
        DateValue today;
        today.SetToday();
        m_pRecord->SetDate(kAcctFieldDate, today);
    }
    return CRecordSheet::OnInitDialog();
}

// The options become the sheet's entry flags, so this is where a caller locks the animal, contact,
// user or kind. The sheet is allocated with new and handed to the caller.
CWnd* CAccountingRecord::CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int)
{
    return new CAccountingSheet(this, isNew, options, title, parent);
}
