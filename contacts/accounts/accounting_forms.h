// What accounting records print and export: the standard report layouts (four layouts in
// each of five groupings), the two export layouts, the Record Details forms (document and
// text), the "Invoice" forms (receipt, invoices
// with and without VAT, sample, blank) with the user's own details as their heading, the
// addressed "Letter" forms and the custom text forms; and the built-in texts of the
// invoices, receipt and letter sample. Names that depend on the "TaxIsVAT" preference are
// fixed at start-up.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CFieldTable;

// "Invoice (VAT)" or "Invoice (Non-VAT)" (or "Tax" in place of "VAT").
CString InvoiceFormSetName(BOOL withVat);

// The invoice form type's form sets.
constexpr int kInvoiceFormReceipt = 0;
constexpr int kInvoiceFormWithVat = 1;
constexpr int kInvoiceFormWithoutVat = 2;
constexpr int kInvoiceFormSample = 3;
constexpr int kInvoiceFormBlank = 4;

// The built-in text of an invoice form set (markup with field placeholders); "" for Blank
// and any other set. Each shows its content for an income record and a notice for an
// expense record.
CString GetInvoiceFormText(int formSet);
// The sample text of the addressed letter; "" for any other set.
CString GetAccountingLetterSample(int formSet);

// The Record Details sections of an accounting record.
constexpr int kAcctDetailsAdmin = 0;
constexpr int kAcctDetailsAllWithVat = 1;
constexpr int kAcctDetailsAllWithoutVat = 2;
constexpr int kAcctDetailsNotes = 3;
constexpr int kAcctDetailsUserFields = 4;
// The Record Details text of a section for a document form (kind 0) or a text form (1);
// empty for any other section. Every section starts with the date, payment, the contact and
// the user, the invoice number and the category.
CString BuildAccountingRecordDetailsText(int kind, int variant);

// Registers the layouts and form types with the accounting kind. Runs once.
void RegisterAccountingForms(CFieldTable& table);
