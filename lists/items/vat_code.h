// VAT codes (tax codes where the tax is not VAT): a short code such as "S" with its tax
// rate in per cent. Every database keeps a list of them with four defaults; accounting
// records name a code and take its rate from it.
#pragma once

#include "lists/items/doc_item_list.h"
#include "lists/items/item_properties_dlg.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item.h"
#include "values/numbers/decimal_value.h"

constexpr LONG kVatCodePicture = 56;
constexpr UINT IDD_VAT_CODE = 887;
constexpr UINT IDD_VAT_CODE_LIST = 427;
constexpr int IDC_VAT_CODE_CODE = 41712;
constexpr int IDC_VAT_CODE_RATE = 41713;

// The default names the accounts look codes up by.
inline constexpr const char* kVatCodeStandardName = "Standard";
inline constexpr const char* kVatCodeNotRegisteredName = "Not Registered";

class CVatCode : public CNamedItem {
    DECLARE_DYNCREATE(CVatCode)
public:
    CVatCode();

    CConfigItemBase* Clone() const override;
    // Equal pictures, rates and (case-sensitive) codes.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // Rate zero, no code, the VAT code picture.
    void Reset() override;
    // The compact list "a", the code, the rate as a percentage ("17.5%").
    void SaveToString(CString& text) override;
    // Exactly three elements, the first "a"; the third must read as a number.
    BOOL LoadFromString(const char* text) override;
    // "S (17.5%)".
    void GetDescription(CString& text) override;
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;

    // Loads the code stored under exactly that name in a VAT code list's settings.
    BOOL LoadByName(const CNamedStringMap& settings, const char* name);

    CString m_strCode;
    DecimalValue m_rate;
};

class CVatCodeDlg : public CStandardItemDlg {
    DECLARE_DYNAMIC(CVatCodeDlg)
public:
    CVatCodeDlg(CObject* document, CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;
    CVatCode m_code;
};

class CVatCodeList : public CStandardItemList {
    DECLARE_DYNAMIC(CVatCodeList)
public:
    CVatCodeList();

    // Each default the list lacks, or holds in settings that do not load, is stored with
    // its default settings; codes the user changed stay as they are.
    void FillDefaults(CObject* context) override;
    // No fixed names; the four default names can be neither renamed nor deleted.
    void GetReadOnlyItemNames(CStringArray& names) const override;
    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
};

// The kind's texts, by the "TaxIsVAT" preference as loaded; terms expanded once.
const CString& VatCodeKindName();
const CString& VatCodePluralName();
const CString& VatCodeDescription();
