// The purchase and sale dialogs: the date, the price and the other party of a trade of one
// animal. Both close at once, after a beep, when the animal has no owner to trade with.
#pragma once

#include "animals/transfer/animal_transfer.h"
#include "controls/calculator_button.h"
#include "controls/date_button.h"
#include "records/entry/record_selector_dlg.h"
#include "records/entry/record_selector_field.h"

class CDataExchange;
class CRecord;

// Tells the user why the dialog cannot close (the message's terms expanded) and fails the
// exchange with the focus on the control.
void RefuseExchange(CDataExchange* pDX, int controlId, const char* message);

constexpr UINT kAnimalPurchaseTemplate = 810;
constexpr UINT kAnimalSaleTemplate = 812;
// The result of a dialog that closed itself because the animal has no owner.
constexpr int kNoOwnerResult = 3;

enum : int {
    IDC_PURCHASE_PRICE = 41109,
    IDC_PURCHASE_DATE = 41110,
    IDC_PURCHASE_BUYER = 41111,
    IDC_PURCHASE_ICON = 41112,
    IDC_PURCHASE_ANIMAL = 41113,
    IDC_PURCHASE_OWNER = 41114,
    IDC_SALE_PRICE = 41119,
    IDC_SALE_DATE = 41120,
    IDC_SALE_ICON = 41121,
    IDC_SALE_ANIMAL = 41122,
    IDC_SALE_OWNER = 41123,
    IDC_SALE_BUYER = 41124,
};

class CAnimalTradeDlg : public CRecordSelectorDlg {
public:
    CAnimalTradeDlg(UINT templateId, CRecord* animal, CWnd* parent);

    AnimalTransfer Values() const { return {m_date, m_price, m_nBuyer}; }

    DateValue m_date;
    CurrencyValue m_price;
    DWORD m_nBuyer = 0x100000;
    // The animal's Owner when the dialog opened.
    DWORD m_nCurrentOwner = 0x100000;
    CRecordSelectorField m_buyer;
    CDateBrowseButton m_dateButton;
    CCalculatorButton m_priceButton;

protected:
    // The date today, the owner read (none: beep and close with kNoOwnerResult), the
    // buyer selector over the contacts of the index, the animal's title and the owner's
    // name shown. FALSE when the dialog closed itself.
    BOOL InitTrade(int buyerId, DWORD selectorFlags, const char* indexKey, const char* hint, int animalId,
                   int ownerId);

    CRecord* m_pAnimal;
};

class CAnimalPurchaseDlg : public CAnimalTradeDlg {
public:
    CAnimalPurchaseDlg(CRecord* animal, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CAnimalSaleDlg : public CAnimalTradeDlg {
public:
    CAnimalSaleDlg(CRecord* animal, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
