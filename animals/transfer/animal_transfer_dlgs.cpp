/*
 * Runs the two trade dialogs, from filling the controls to checking what the user entered. Each
 * OnInitDialog calls InitTrade with its own control ids, index and hint; InitTrade reads the owner
 * and either closes the dialog or sets up the buyer selector. DoDataExchange then moves the values
 * between controls and members and, on saving, refuses a missing buyer and asks about a missing
 * price. The accepted members are what Values() hands to the store step, so these checks run
 * before anything is written.
 */
#include "animals/transfer/animal_transfer_dlgs.h"

#include "animals/animal_record.h"
#include "core/text/string_helpers.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "shell/record_types.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "values/ddx_values.h"
#include "values/terms_service.h"

namespace {

constexpr DWORD kNone = 0x100000;
constexpr int kContactTitle = 94;
constexpr int kContactForenames = 95;
constexpr int kContactSurname = 96;

CRecordRegister* ContactsOf(const CRecord* animal)
{
    CRegisterSet* doc = animal && animal->m_pRegister ? animal->m_pRegister->m_pDocument : nullptr;
    return GetRegisterOfType(doc, kRegContact);
}

// Title, forenames and surname joined by single blanks, the empty ones left out.
CString ContactName(CRecordRegister* contacts, DWORD n)
{
    // The range test comes before the cast and the lookup. A link to no existing contact gives an
    // empty name, so the owner text stays blank.
    if (!contacts || n >= kNone || !contacts->IsAllocated(LONG(n)))
        return CString();
    const CRecord* contact = contacts->GetRecord(LONG(n));
    if (!contact)
        return CString();
    // An empty title with "Ann" and "Lee" gives "Ann Lee", without a leading blank.
    CStringArray parts;
    for (int id : {kContactTitle, kContactForenames, kContactSurname}) {
        const CString part = contact->GetTextOr(id, "");
        if (!part.IsEmpty())
            parts.Add(part);
    }
    return JoinStrings(parts, " ");
}

// A missing price is accepted only when the user says so.
void ConfirmNoPrice(CDataExchange* pDX, int controlId, const CurrencyValue& price, const char* question)
{
    // Asks only while saving, so filling the controls at the start raises no question. The price
    // must already have been exchanged, or the test would see the old value.
    if (!pDX->m_bSaveAndValidate || price.IsGiven())
        return;
    if (!AskYesNoDefaultNo(nullptr, 0, "%s", ExpandedTerms(question).GetString())) {
        pDX->PrepareEditCtrl(controlId);
        pDX->Fail();
    }
}

} // namespace

void RefuseExchange(CDataExchange* pDX, int controlId, const char* message)
{
    // The control is prepared before Fail, because the failing exchange returns the focus to the
    // control prepared last.
    ErrorBox(nullptr, 0, "%s", ExpandedTerms(message).GetString());
    pDX->PrepareCtrl(controlId);
    pDX->Fail();
}

CAnimalTradeDlg::CAnimalTradeDlg(UINT templateId, CRecord* animal, CWnd* parent)
    : CRecordSelectorDlg(templateId, parent), m_pAnimal(animal)
{
}

BOOL CAnimalTradeDlg::InitTrade(int buyerId, DWORD selectorFlags, const char* indexKey, const char* hint,
                                int animalId, int ownerId)
{
    m_date.SetToday();
    const CString title = m_pAnimal ? m_pAnimal->GetTitle() : CString();
    const CFieldValue* owner = m_pAnimal ? m_pAnimal->PeekField(kAnimalFieldOwner) : nullptr;
    // A null animal ends up as kNone as well and takes the same way out as an animal without an
    // owner.
    m_nCurrentOwner = owner && owner->IsSet() ? owner->GetValueWord() : kNone;
    if (m_nCurrentOwner >= kNone) {
        MessageBeep(0xFFFFFFFF);
        // Leaves before the selector is initialised or the base OnInitDialog runs. DoModal then
        // returns kNoOwnerResult, which RunTrade treats like Cancel.
        EndDialog(kNoOwnerResult);
        return FALSE;
    }
    CRecordRegister* contacts = ContactsOf(m_pAnimal);
    m_buyer.Init(this, buyerId, contacts, selectorFlags, 0, 0, nullptr, indexKey, nullptr);
    m_buyer.m_strHintText = ExpandedTerms(hint);
    // The list keeps a pointer to a member of this dialog, so both live equally long. The selector
    // is added before the base OnInitDialog runs, and AfterInit follows once that is done.
    m_selectors.push_back(&m_buyer);
    CRecordSelectorDlg::OnInitDialog();
    m_buyer.AfterInit(this, buyerId);
    // Plain texts: a name is never read as markup or a format.
    SetDlgItemText(animalId, title);
    SetDlgItemText(ownerId, ContactName(contacts, m_nCurrentOwner));
    return TRUE;
}

CAnimalPurchaseDlg::CAnimalPurchaseDlg(CRecord* animal, CWnd* parent)
    : CAnimalTradeDlg(kAnimalPurchaseTemplate, animal, parent)
{
}

BOOL CAnimalPurchaseDlg::OnInitDialog()
{
    // The buyer is one of the database's own users; a contact register that cannot mark
    // them yet offers every contact.
    CRecordRegister* contacts = ContactsOf(m_pAnimal);
    // A missing contact register also falls back to "d-uniq".
    const char* index = contacts && contacts->GetIndex("d-c-aha") ? "d-c-aha" : "d-uniq";
    InitTrade(IDC_PURCHASE_BUYER, kSelectorDetails, index,
              "Click here to select the contact who is buying this ~animal~.", IDC_PURCHASE_ANIMAL,
              IDC_PURCHASE_OWNER);
    // InitTrade's result can be ignored: if it failed, EndDialog has already been called. TRUE
    // lets Windows set the initial focus.
    return TRUE;
}

void CAnimalPurchaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordSelectorDlg::DoDataExchange(pDX);
    DDX_DateButton(pDX, IDC_PURCHASE_DATE, m_dateButton,
                   ExpandedTerms("This is where you enter the date on which the ~animal~ was bought."));
    DDX_Date(pDX, IDC_PURCHASE_DATE, m_date, 2);
    DDX_CalculatorButton(pDX, IDC_PURCHASE_PRICE, m_priceButton, "Enter the purchase price here.");
    DDX_Currency(pDX, IDC_PURCHASE_PRICE, m_price, 0);
    m_buyer.Exchange(pDX, IDC_PURCHASE_BUYER, m_nBuyer, "buyer");
    // The test needs the selector's Exchange above it, which brings m_nBuyer up to date. It
    // precedes the price question, so the user settles the buyer first.
    if (pDX->m_bSaveAndValidate && m_nBuyer >= kNone)
        RefuseExchange(pDX, IDC_PURCHASE_BUYER,
                       "You must specify the ~licenced~ user who is purchasing the ~child~/~animal~.");
    ConfirmNoPrice(pDX, IDC_PURCHASE_PRICE, m_price,
                   "You have not entered a purchase price.\n\nDid you mean to do this?");
}

CAnimalSaleDlg::CAnimalSaleDlg(CRecord* animal, CWnd* parent) : CAnimalTradeDlg(kAnimalSaleTemplate, animal, parent)
{
}

BOOL CAnimalSaleDlg::OnInitDialog()
{
    InitTrade(IDC_SALE_BUYER, kSelectorDetails | kSelectorCanAdd, "d-uniq",
              "Click here to select the contact to whom you are selling this ~animal~.", IDC_SALE_ANIMAL,
              IDC_SALE_OWNER);
    return TRUE;
}

void CAnimalSaleDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordSelectorDlg::DoDataExchange(pDX);
    DDX_DateButton(pDX, IDC_SALE_DATE, m_dateButton,
                   ExpandedTerms("This is where you enter the date on which the ~animal~ was sold."));
    DDX_Date(pDX, IDC_SALE_DATE, m_date, 2);
    m_buyer.Exchange(pDX, IDC_SALE_BUYER, m_nBuyer, "buyer");
    if (pDX->m_bSaveAndValidate) {
        // In an open dialog m_nCurrentOwner is below kNone, since InitTrade closes it otherwise.
        // With owner 12, buyer 12 is refused; buyer 15, an additional owner, passes, and
        // StoreTrade then clears the additional owner fields.
        if (m_nBuyer >= kNone)
            RefuseExchange(pDX, IDC_SALE_BUYER, "You must specify to whom the ~child~/~animal~ is to be sold.");
        // Only the primary owner counts: an additional owner may buy the animal outright.
        if (m_nBuyer == m_nCurrentOwner)
            RefuseExchange(pDX, IDC_SALE_BUYER, "You may not sell to the existing owner(s)!");
    }
    DDX_CalculatorButton(pDX, IDC_SALE_PRICE, m_priceButton, "Enter the sale price here.");
    // Exchanged after the buyer checks and directly before ConfirmNoPrice, which tests the value
    // read here.
    DDX_Currency(pDX, IDC_SALE_PRICE, m_price, 0);
    ConfirmNoPrice(pDX, IDC_SALE_PRICE, m_price, "You have not entered a sale price.\n\nDid you mean to do this?");
}
