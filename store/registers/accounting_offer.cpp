/*
 * Holds one installed maker and one open flag for the whole program; a scope guard raises the flag
 * around the maker's call, so a nested offer gets FALSE and each way out lowers it.
 */
#include "store/registers/accounting_offer.h"

namespace {

AccountingOfferMaker g_maker = nullptr;
bool g_open = false;

} // namespace

void SetAccountingOfferMaker(AccountingOfferMaker maker)
{
    g_maker = maker;
}

BOOL HasAccountingOfferMaker()
{
    return g_maker != nullptr;
}

BOOL IsAccountingOfferOpen()
{
    return g_open;
}

BOOL MakeOfferedAccountingRecord(CRegisterSet& doc, const AccountingOffer& offer, CWnd* parent)
{
    if (!g_maker || g_open)
        return FALSE;
    struct Guard {
        Guard() { g_open = true; }
        ~Guard() { g_open = false; }
    } guard;
    return g_maker(doc, offer, parent);
}
