/*
 * Connects the accounts with the rest of the program through two callbacks: the setup command, and
 * the maker of accounting records that other features offer. The maker adds a record, fills it
 * from the offer and lets the user finish it in the entry dialog. An accepted income then leads on
 * to the invoice and receipt questions. InstallAccountsServices has to run before either callback
 * can be reached.
 */
#include "contacts/accounts/accounts_install.h"

#include "contacts/accounts/accounting_amounts.h"
#include "contacts/accounts/accounting_forms.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/accounts/accounts_config_dlg.h"
#include "forms/printing/record_form_printing.h"
#include "platform/windows/msgloop.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/registers/accounting_offer.h"
#include "store/registers/register_types.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <memory>

namespace {

// Asks for one printout and prints it with the remembered form, or the standard one; the
// form the user printed with is remembered for the next time.
void OfferOnePrintout(CRecordRegister& reg, LONG n, CWnd* parent, const char* question, CString& remembered,
                      const CString& standard)
{
    if (!AskYesNo(nullptr, 0, "%s", question))
        return;
    CRecordIndex* index = reg.FindIndex("");
    CString form = remembered.IsEmpty() ? standard : remembered;
    // The form is remembered only after a successful printout, so a cancelled or failed one leaves
    // the earlier choice in place.
    if (index && PrintNamedDocumentForm(parent, index, n, form) && !form.IsEmpty())
        remembered = form;
}

BOOL MakeAccountingRecord(CRegisterSet& doc, const AccountingOffer& offer, CWnd* parent)
{
    CRecordRegister* reg = GetRegisterOfType(&doc, kRegAcct);
    if (!reg)
        return FALSE;
    CString error;
    CRecord* record = reg->AddRecord(nullptr, nullptr, 0, &error);
    if (!record) {
        ErrorBox(nullptr, 0, "Unable to add new accounting record: %s", error.GetString());
        return FALSE;
    }
    // Numbers from kNone upwards mean that the offer names no such record, and the link stays
    // unset.
    if (offer.contact < AccountingOffer::kNone)
        record->SetLink(kAcctFieldContact, offer.contact);
    if (offer.user < AccountingOffer::kNone)
        record->SetLink(kAcctFieldUser, offer.user);
    if (offer.animal < AccountingOffer::kNone)
        record->SetLink(kAcctFieldAnimal, offer.animal);
    record->SetTextFieldString(kAcctFieldCategory, ExpandedTerms(offer.category));
    record->SetTextFieldString(kAcctFieldDescription, offer.description);
    // Only the net amount of the offer's own side is set; the recalculation below runs before the
    // dialog opens, so the user sees its result.
    if (offer.net.IsGiven())
        record->SetCurrency(offer.income ? kAcctFieldNetIncome : kAcctFieldNetExpense, offer.net);
    if (offer.date.year != 0)
        record->SetDate(kAcctFieldDate, offer.date);
    if (offer.datePaid.year != 0)
        record->SetDate(kAcctFieldDatePaid, offer.datePaid);
    RecalculateAccountingAmounts(*record, offer.recalcOptions);
    // The dialog may hand back a redraw deferral that this function owns. It is deleted on both
    // paths, and before any print question is asked.
    CDeferRedraw* deferral = nullptr;
    LONG number = LONG(AccountingOffer::kNone);
    int accepted = 0;
    try {
        accepted = reg->NewRecordDialog(record, offer.entryFlags, parent, &deferral, &number);
    } catch (...) {
        delete deferral;
        throw;
    }
    delete deferral;
    // The number starts as kNone, so nothing is offered unless the dialog reported a real record.
    if (accepted && offer.income && number >= 0 && DWORD(number) < AccountingOffer::kNone)
        OfferInvoiceAndReceiptPrinting(*reg, number, parent);
    return accepted != 0;
}

} // namespace

void OfferInvoiceAndReceiptPrinting(CRecordRegister& reg, LONG n, CWnd* parent)
{
    if (!reg.IsAllocated(n))
        return;
    auto* doc = dynamic_cast<CMainDatabaseDoc*>(reg.m_pDocument);
    CMainDocSettings* settings = doc ? doc->GetMainSettings() : nullptr;
    // A database without settings of its own remembers nothing.
    CString invoiceForm, receiptForm;
    // The references point either into the settings or at the local strings, so OfferOnePrintout
    // can write to them without knowing which.
    CString& rememberedInvoice = settings ? settings->m_strLastInvoiceForm : invoiceForm;
    CString& rememberedReceipt = settings ? settings->m_strLastReceiptForm : receiptForm;
    const BOOL vat = doc && doc->m_accounting.IsVatEnabled();
    OfferOnePrintout(reg, n, parent, "Do you want to print an invoice right now?", rememberedInvoice,
                     CString("Invoice - ") + InvoiceFormSetName(vat));
    // The record is fetched only after the invoice step, and a receipt is offered only if it is
    // marked paid.
    const CRecord* record = reg.GetRecord(n);
    if (record && record->GetIntOr(kAcctFieldPaid, 0) != 0)
        OfferOnePrintout(reg, n, parent, "Do you want to print a receipt right now?", rememberedReceipt,
                         CString("Invoice - Receipt"));
}

void InstallAccountsServices()
{
    SetDocumentCommandHandler(ID_CONFIGURE_ACCOUNTS_SETUP, [](CDatabaseDoc& doc) {
        // A document of another type is silently ignored.
        if (auto* main = dynamic_cast<CMainDatabaseDoc*>(&doc))
            RunAccountsConfiguration(*main, AfxGetMainWnd());
    });
    SetAccountingOfferMaker(&MakeAccountingRecord);
}
