// The pages of the Merge Field dialog that edit the data sources: one per source, each with
// the common prompt, remember and alternate-record controls of the base page and its own.
#pragma once

#include "merge/merge_pages.h"

class CBoolFromAskSource;
class CTextFromAskCurrencySource;
class CTextFromAskDateSource;
class CTextFromAskIntSource;
class CTextFromAskTextSource;
class CTextMultiFromAskSource;
class CBoolFromCustomSource;
class CTextFromCustomSource;
class CTextMultiFromCustomSource;
class CBoolFromBoolFieldSource;
class CBoolFromTextFieldSource;
class CTextFromBoolFieldSource;
class CTextFromCurrencyFieldSource;
class CTextFromDateFieldSource;
class CTextFromIntFieldSource;
class CTextFromTextFieldSource;
class CTextFromTextMultiFieldSource;
class CTextMultiFromTextMultiFieldSource;

// Dialog templates of the pages.
enum : UINT {
    IDD_MERGE_BOOL_FROM_ASK = 502,
    IDD_MERGE_BOOL_FROM_BOOL_FIELD = 503,
    IDD_MERGE_BOOL_FROM_CUSTOM = 504,
    IDD_MERGE_BOOL_FROM_TEXT_FIELD = 505,
    IDD_MERGE_TEXT_FROM_ASK_CURRENCY = 506,
    IDD_MERGE_TEXT_FROM_ASK_DATE = 507,
    IDD_MERGE_TEXT_FROM_ASK_INT = 508,
    IDD_MERGE_TEXT_FROM_ASK_TEXT = 509,
    IDD_MERGE_TEXT_FROM_BOOL_FIELD = 510,
    IDD_MERGE_TEXT_FROM_CURRENCY_FIELD = 511,
    IDD_MERGE_TEXT_FROM_CUSTOM = 512,
    IDD_MERGE_TEXT_FROM_DATE_FIELD = 513,
    IDD_MERGE_TEXT_FROM_INT_FIELD = 514,
    IDD_MERGE_TEXT_FROM_TEXT_FIELD = 515,
    IDD_MERGE_TEXT_FROM_TEXT_MULTI_FIELD = 516,
    IDD_MERGE_TEXT_MULTI_FROM_ASK = 517,
    IDD_MERGE_TEXT_MULTI_FROM_CUSTOM = 518,
    IDD_MERGE_TEXT_MULTI_FROM_TEXT_MULTI_FIELD = 519,
};

// A whole-number box of a source page. Loading shows the value; saving takes the number
// within the limits, demanded when the page is strict and `demanded` is set. A lenient save
// (a Hidden field, a page switch) never refuses, and an empty or unreadable box then keeps
// the value it had: the "no number" value never becomes a width, a limit or a digit count.
void ExchangeSourceNumber(CDataExchange* pDX, CMergeSettingsPage* page, int id, int& value, int minimum,
                          int maximum, BOOL demanded);
// The range of the up-down control beside a number box, when the template has one.
void SetSpinRange(CWnd* page, int id, int minimum, int maximum);

// --- Ask sources

class CBoolFromAskPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CBoolFromAskPage)
public:
    explicit CBoolFromAskPage(CBoolFromAskSource* source);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
    CBoolFromAskSource* m_pAsk;
};

class CTextFromAskCurrencyPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromAskCurrencyPage)
public:
    explicit CTextFromAskCurrencyPage(CTextFromAskCurrencySource* source);
    void DoDataExchange(CDataExchange* pDX) override;
    CTextFromAskCurrencySource* m_pAsk;
};

class CTextFromAskDatePage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromAskDatePage)
public:
    explicit CTextFromAskDatePage(CTextFromAskDateSource* source);
    void DoDataExchange(CDataExchange* pDX) override;
    CTextFromAskDateSource* m_pAsk;
};

class CTextFromAskIntPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromAskIntPage)
public:
    explicit CTextFromAskIntPage(CTextFromAskIntSource* source);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CTextFromAskIntSource* m_pAsk;
};

class CTextFromAskTextPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromAskTextPage)
public:
    explicit CTextFromAskTextPage(CTextFromAskTextSource* source);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
    // "Entries...": the selector list in its editor; OK takes the edited list.
    void OnEntries();
    CTextFromAskTextSource* m_pAsk;
};

class CTextMultiFromAskPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextMultiFromAskPage)
public:
    explicit CTextMultiFromAskPage(CTextMultiFromAskSource* source);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CTextMultiFromAskSource* m_pAsk;
};

// --- Custom text sources

class CBoolFromCustomPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CBoolFromCustomPage)
public:
    explicit CBoolFromCustomPage(CBoolFromCustomSource* source);
    void DoDataExchange(CDataExchange* pDX) override;
    CBoolFromCustomSource* m_pCustom;
};

class CTextFromCustomPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromCustomPage)
public:
    explicit CTextFromCustomPage(CTextFromCustomSource* source);
    void DoDataExchange(CDataExchange* pDX) override;
    CTextFromCustomSource* m_pCustom;
};

class CTextMultiFromCustomPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextMultiFromCustomPage)
public:
    explicit CTextMultiFromCustomPage(CTextMultiFromCustomSource* source);
    void DoDataExchange(CDataExchange* pDX) override;
    CTextMultiFromCustomSource* m_pCustom;
};

// --- Field sources

class CBoolFromBoolFieldPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CBoolFromBoolFieldPage)
public:
    explicit CBoolFromBoolFieldPage(CBoolFromBoolFieldSource* source);
};

class CBoolFromTextFieldPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CBoolFromTextFieldPage)
public:
    explicit CBoolFromTextFieldPage(CBoolFromTextFieldSource* source);
    void DoDataExchange(CDataExchange* pDX) override;
    CBoolFromTextFieldSource* m_pField;
};

class CTextFromBoolFieldPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromBoolFieldPage)
public:
    explicit CTextFromBoolFieldPage(CTextFromBoolFieldSource* source);
    void DoDataExchange(CDataExchange* pDX) override;
    CTextFromBoolFieldSource* m_pField;
};

class CTextFromCurrencyFieldPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromCurrencyFieldPage)
public:
    explicit CTextFromCurrencyFieldPage(CTextFromCurrencyFieldSource* source);
    void DoDataExchange(CDataExchange* pDX) override;
    CTextFromCurrencyFieldSource* m_pField;
};

class CTextFromDateFieldPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromDateFieldPage)
public:
    explicit CTextFromDateFieldPage(CTextFromDateFieldSource* source);
    void DoDataExchange(CDataExchange* pDX) override;
    CTextFromDateFieldSource* m_pField;
};

class CTextFromIntFieldPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromIntFieldPage)
public:
    explicit CTextFromIntFieldPage(CTextFromIntFieldSource* source);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CTextFromIntFieldSource* m_pField;
};

class CTextFromTextFieldPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromTextFieldPage)
public:
    explicit CTextFromTextFieldPage(CTextFromTextFieldSource* source);
};

class CTextFromTextMultiFieldPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextFromTextMultiFieldPage)
public:
    explicit CTextFromTextMultiFieldPage(CTextFromTextMultiFieldSource* source);
    void DoDataExchange(CDataExchange* pDX) override;
    CTextFromTextMultiFieldSource* m_pField;
};

class CTextMultiFromTextMultiFieldPage : public CMergeDataSourcePage {
    DECLARE_DYNAMIC(CTextMultiFromTextMultiFieldPage)
public:
    explicit CTextMultiFromTextMultiFieldPage(CTextMultiFromTextMultiFieldSource* source);
};
