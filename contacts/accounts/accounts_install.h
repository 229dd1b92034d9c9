// What the accounts give the rest of the program at start-up: Configure > Accounts >
// Setup, and the maker of the accounting records other record types offer after an event
// (store/registers/accounting_offer.h), so that the types below the accounts need not
// know them.
#pragma once

#include "platform/base/types.h"

class CRecordRegister;
class CWnd;

void InstallAccountsServices();

// After an income record was accepted: asks whether to print its invoice and, when it is
// paid, its receipt, each through the print dialog opened on the remembered form (or the
// standard one); the form printed with is remembered.
void OfferInvoiceAndReceiptPrinting(CRecordRegister& reg, LONG n, CWnd* parent);
