#include "lists/items/vat_code.h"

#include "core/desktop/ddx_helpers.h"
#include "core/text/compact_list.h"
#include "lists/items/named_item_kind.h"
#include "lists/items/name_only/name_only_list.h"
#include "platform/dialogs/ddx.h"
#include "ui/preferences/preferences.h"
#include "values/ddx_values.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CVatCode, CNamedItem)
IMPLEMENT_DYNAMIC(CVatCodeDlg, CStandardItemDlg)
IMPLEMENT_DYNAMIC(CVatCodeList, CStandardItemList)

namespace {

const char kItemMark[] = "a";

struct DefaultCode {
    const char* name;
    const char* code;
    const char* rate;
};

// In the order they are filled in.
const DefaultCode kDefaultCodes[] = {
    {"Zero-rated", "Z", "0"},
    {"Exempt", "E", "0"},
    {kVatCodeStandardName, "S", "17.5"},
    {kVatCodeNotRegisteredName, "N", "0"},
};

using VatCodeSteps = NamedItemKindSteps<CVatCode, &VatCodeKindName, &VatCodeDescription>;

} // namespace

const CString& VatCodeKindName()
{
    static CString text;
    return ExpandedInto(TaxIsVAT ? "VAT Code" : "Tax Code", text);
}

const CString& VatCodePluralName()
{
    static CString text;
    return ExpandedInto(TaxIsVAT ? "VAT Codes" : "Tax Codes", text);
}

const CString& VatCodeDescription()
{
    static CString text;
    return ExpandedInto("This list of ~vat~ codes may be ~customised~ by first selecting the Configure menu, then "
                        "the Accounts sub-menu, and then ~VAT~ Codes...", text);
}

// ---- The item ---------------------------------------------------------------------------

CVatCode::CVatCode()
{
    m_nPicture = kVatCodePicture;
}

CConfigItemBase* CVatCode::Clone() const
{
    auto* copy = new CVatCode;
    copy->m_strCode = m_strCode;
    copy->m_rate = m_rate;
    return copy;
}

BOOL CVatCode::IsEqual(const CConfigItemBase* other) const
{
    const auto* code = dynamic_cast<const CVatCode*>(other);
    return code && code->m_nPicture == m_nPicture && code->m_rate.Compare(m_rate) == 0 &&
           code->m_strCode == m_strCode;
}

void CVatCode::Reset()
{
    m_rate = DecimalValue();
    m_strCode.Empty();
    m_nPicture = kVatCodePicture;
}

void CVatCode::SaveToString(CString& text)
{
    CStringArray list;
    list.Add(kItemMark);
    list.Add(m_strCode);
    list.Add(m_rate.FormatPercent());
    text = EncodeStringList(list);
}

BOOL CVatCode::LoadFromString(const char* text)
{
    Reset();
    CStringArray list;
    // Room for one element more than the three, so that a longer list shows.
    if (!DecodeStringList(text ? text : "", list, 4))
        return FALSE;
    if (list.GetSize() != 3 || list[0] != kItemMark)
        return FALSE;
    m_strCode = list[1];
    // The rate is the leading number of the element ("17.5%"); an element that does not
    // begin with one is no rate.
    const CString& rate = list[2];
    int i = 0;
    if (i < rate.GetLength() && rate[i] == '-')
        ++i;
    while (i < rate.GetLength() && rate[i] == '.')
        ++i;
    if (i >= rate.GetLength() || rate[i] < '0' || rate[i] > '9')
        return FALSE;
    return m_rate.Parse(rate);
}

void CVatCode::GetDescription(CString& text)
{
    text = m_strCode + " (" + m_rate.FormatPercent() + ")";
}

BOOL CVatCode::EditProperties(CWnd* parent, const char* caption, BOOL, CObject* context, DWORD_PTR)
{
    CVatCodeDlg dialog(context, parent);
    dialog.m_code.m_nPicture = m_nPicture;
    dialog.m_code.m_strCode = m_strCode;
    dialog.m_code.m_rate = m_rate;
    if (caption && *caption)
        dialog.SetDialogCaption(caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_nPicture = dialog.m_code.m_nPicture;
    m_rate = dialog.m_code.m_rate;
    m_strCode = dialog.m_code.m_strCode;
    return TRUE;
}

BOOL CVatCode::LoadByName(const CNamedStringMap& settings, const char* name)
{
    CString stored;
    if (!name || !settings.Lookup(name, stored))
        return FALSE;
    return LoadFromString(stored);
}

// ---- The dialog -------------------------------------------------------------------------

CVatCodeDlg::CVatCodeDlg(CObject* document, CWnd* parent) : CStandardItemDlg(document, IDD_VAT_CODE, parent) {}

void CVatCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CStandardItemDlg::DoDataExchange(pDX);
    DDX_TrimmedText(pDX, IDC_VAT_CODE_CODE, m_code.m_strCode, 1, 32767);
    // A text that is no number is refused rather than kept as the old rate.
    DDX_Percentage(pDX, IDC_VAT_CODE_RATE, m_code.m_rate, 1);
    DecimalValue lowest, highest;
    lowest.Parse("0");
    highest.Parse("100");
    DDV_PercentageRange(pDX, m_code.m_rate, lowest, highest);
}

// ---- The list ---------------------------------------------------------------------------

CVatCodeList::CVatCodeList()
{
    m_strKindName = VatCodeKindName();
    m_strPluralName = VatCodePluralName();
    m_strListDescription = VatCodeDescription();
    m_callbacks = VatCodeSteps::Table();
}

void CVatCodeList::FillDefaults(CObject*)
{
    for (const DefaultCode& entry : kDefaultCodes) {
        CString stored;
        CVatCode code;
        if (Lookup(entry.name, stored) && code.LoadFromString(stored))
            continue;
        code.Reset();
        code.m_strCode = entry.code;
        code.m_rate.Parse(entry.rate);
        CString settings;
        code.SaveToString(settings);
        SetAt(entry.name, settings, kVatCodePicture);
    }
}

void CVatCodeList::GetReadOnlyItemNames(CStringArray& names) const
{
    CStandardItemList::GetReadOnlyItemNames(names);
    for (const DefaultCode& entry : kDefaultCodes)
        names.Add(entry.name);
}

CListEditorDlg* CVatCodeList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    auto* dialog = new CStandardListEditorDlg(context, IDD_VAT_CODE_LIST, parent, 0);
    dialog->m_pItemClass = RUNTIME_CLASS(CVatCode);
    dialog->m_strKindName = VatCodeKindName();
    dialog->m_strPluralName = VatCodePluralName();
    dialog->m_strListDescription = VatCodeDescription();
    dialog->m_strButtonNoun = "Code";
    return dialog;
}
