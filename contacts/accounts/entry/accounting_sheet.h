// The accounting entry sheet: the General page with the kind and category, the date,
// invoice number, amounts and VAT, the description, the three links and the payment; then
// the shared Notes, User Fields and Admin pages.
#pragma once

#include "animals/ancestor_selector.h"
#include "controls/calculator_button.h"
#include "controls/date_button.h"
#include "lists/items/item_chooser.h"
#include "records/entry/record_selector_field.h"
#include "records/entry/record_shared_pages.h"
#include "records/entry/record_sheet.h"

struct AccountingSettings;
class CMainDatabaseDoc;
class CNamedItemList;

constexpr UINT IDD_ACCOUNTING_PAGE = 802;

class CAccountingGeneralPage : public CRecordPage {
    DECLARE_DYNAMIC(CAccountingGeneralPage)
public:
    static constexpr int IDC_DATE = 41005;
    static constexpr int IDC_NUM_AUTO = 41004;
    static constexpr int IDC_EXPENSE = 41006;
    static constexpr int IDC_EXPENSE_TYPES = 41007;
    static constexpr int IDC_EXPENSE_TYPE = 41008;
    static constexpr int IDC_EXPENSE_TYPE_BUTTON = 41009;
    static constexpr int IDC_INCOME = 41010;
    static constexpr int IDC_INCOME_TYPES = 41011;
    static constexpr int IDC_INCOME_TYPE = 41012;
    static constexpr int IDC_INCOME_TYPE_BUTTON = 41013;
    static constexpr int IDC_NET = 41014;
    static constexpr int IDC_PAID = 41015;
    static constexpr int IDC_PAID_ON_LABEL = 41016;
    static constexpr int IDC_DATE_PAID = 41017;
    static constexpr int IDC_ANIMAL = 41018;
    static constexpr int IDC_CONTACT = 41019;
    static constexpr int IDC_USER = 41020;
    static constexpr int IDC_DESCRIPTION = 41021;
    static constexpr int IDC_NUM = 41022;
    static constexpr int IDC_VAT = 41023;
    static constexpr int IDC_VAT_LABEL = 41024;
    static constexpr int IDC_VAT_AUTO = 41025;
    static constexpr int IDC_VAT_CODE = 41026;
    static constexpr int IDC_VAT_CODE_LABEL = 41027;
    static constexpr int IDC_VAT_CODE_CHOOSER = 41028;
    static constexpr int IDC_VAT_CODE_BUTTON = 41029;
    static constexpr int IDC_VAT_RATE = 41030;
    static constexpr int IDC_VAT_RATE_LABEL = 41031;

    explicit CAccountingGeneralPage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The enabling rules of the page.
    void OnIncomeExpenseClicked();
    void OnPaidClicked();
    void UpdateNumberControls();
    void OnVatAutoClicked();
    // The VAT worked out again from the net amount and the rate, while VAT is worked out.
    void OnAmountOrRateChanged();
    // The code and rate of the chosen VAT code.
    void OnVatCodeSelected();

    CDateBrowseButton m_dateButton;
    CDateBrowseButton m_datePaidButton;
    CCalculatorButton m_netButton;
    CCalculatorButton m_vatButton;
    CAncestorSelector m_animal;
    CRecordSelectorField m_contact;
    CRecordSelectorField m_user;
    CItemChooser m_incomeTypes;
    CItemChooser m_expenseTypes;
    CItemChooser m_vatCodes;

private:
    void MarkOrLabel(bool label);
    DWORD EntryFlags() const;
    CMainDatabaseDoc* Document() const;
    AccountingSettings* Settings() const;
    bool IsChecked(int id) const;
    void EnableControl(int id, bool enable);
    void ExchangeAmounts(CDataExchange* pDX);
    void ExchangeCategory(CDataExchange* pDX);
    void ExchangeVatCode(CDataExchange* pDX);
    void RunTypesOrganiser(bool expense);

    // The change handlers do nothing until the page is set up.
    bool m_bInitialising = true;
    bool m_bVatRecalcOff = true;
    // One OK writes the page more than once: the question about the user is asked once.
    bool m_bNoUserConfirmed = false;
};

class CAccountingSheet : public CRecordSheet {
    DECLARE_DYNAMIC(CAccountingSheet)
public:
    CAccountingSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent);
    ~CAccountingSheet() override;
    BOOL OnInitDialog() override;

    CAccountingGeneralPage m_generalPage;
    CRecordNotesPage m_notesPage;
    CRecordUserFieldsPage m_userFieldsPage;
    CRecordAdminPage m_adminPage;
};
