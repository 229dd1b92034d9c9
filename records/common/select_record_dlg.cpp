#include "records/common/select_record_dlg.h"

#include "core/text/person_names.h"
#include "platform/dialogs/ddx.h"
#include "records/entry/record_selector_field.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record_number_array.h"
#include "store/registers/link_takeover.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"
#include "ui/messages/message_functions.h"

#include <cstdarg>

IMPLEMENT_DYNAMIC(CSelectRecordDlg, CRecordSelectorDlg)
IMPLEMENT_DYNAMIC(CRecordPickerDlg, CMyDialog)

namespace {

CString Copy(const char* text)
{
    return text ? CString(text) : CString();
}

// The record type's own selector when its field table names one, else the plain one.
std::unique_ptr<CRecordSelectorField> MakeSelector(const CRecordRegister* reg)
{
    const CRuntimeClass* kind = reg && reg->m_pFieldTable ? reg->m_pFieldTable->m_pRecordSelectorClass : nullptr;
    if (kind) {
        CObject* made = kind->CreateObject();
        if (auto* selector = dynamic_cast<CRecordSelectorField*>(made))
            return std::unique_ptr<CRecordSelectorField>(selector);
        delete made;
    }
    return std::make_unique<CRecordSelectorField>();
}

} // namespace

// ---- The record selection dialog -----------------------------------------------------------

CSelectRecordDlg::CSelectRecordDlg(UINT templateId, CWnd* parent, CRecordRegister* reg, const char* what, DWORD param1,
                                   DWORD param2, DWORD param3, const char* hint, const char* indexKey,
                                   const char* secondIndexKey)
    : CRecordSelectorDlg(templateId, parent), m_pSelector(MakeSelector(reg)), m_pRegister(reg), m_strWhat(Copy(what)),
      m_nParam1(param1), m_nParam2(param2), m_nParam3(param3), m_strHint(Copy(hint)), m_strIndexKey(Copy(indexKey)),
      m_strSecondIndexKey(Copy(secondIndexKey))
{
    // The creator may leave records out of the choice before the dialog runs.
    m_pSelector->m_pRegister = reg;
}

CSelectRecordDlg::~CSelectRecordDlg() = default;

BOOL CSelectRecordDlg::OnInitDialog()
{
    m_pSelector->Init(this, IDC_SELECT_RECORD_SELECTOR, m_pRegister, m_nParam1, m_nParam2, m_nParam3, m_strHint,
                      m_strIndexKey, m_strSecondIndexKey);
    m_selectors.push_back(m_pSelector.get());
    const BOOL result = CRecordSelectorDlg::OnInitDialog();
    m_pSelector->AfterInit(this, IDC_SELECT_RECORD_SELECTOR);
    SetDialogCaptionFmt("Select %s", TitleCaseText(m_strWhat).GetString());
    if (CWnd* display = GetDlgItem(IDC_SELECT_RECORD_SELECTOR))
        if (CWnd* label = display->GetWindow(GW_HWNDPREV)) {
            CString text;
            text.Format("Please select the %s:", m_strWhat.GetString());
            label->SetWindowText(text);
        }
    return result;
}

void CSelectRecordDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordSelectorDlg::DoDataExchange(pDX);
    m_pSelector->Exchange(pDX, IDC_SELECT_RECORD_SELECTOR, m_nSelectedRecord, m_strWhat);
    if (pDX->m_bSaveAndValidate && m_nSelectedRecord == kNoRecord) {
        ErrorBox(nullptr, 0, "You must specify the %s.", m_strWhat.GetString());
        pDX->PrepareCtrl(IDC_SELECT_RECORD_SELECTOR);
        pDX->Fail();
    }
}

// ---- The record picker ---------------------------------------------------------------------

CRecordPickerDlg::CRecordPickerDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
    RegisterListWnd(&m_list, IDC_PICK_RECORD_LIST);
}

void CRecordPickerDlg::SetPrompt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_strPrompt.FormatV(format, args);
    va_end(args);
}

BOOL CRecordPickerDlg::OnInitDialog()
{
    const LONG start = m_nSelectedRecord < kNoRecord ? LONG(m_nSelectedRecord) : LONG(kNoRecord);
    if (!m_list.SetIndex(m_pIndex, start, m_pExcluded)) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    const BOOL result = CMyDialog::OnInitDialog();
    m_list.Layout();
    if (!m_strPrompt.IsEmpty())
        SetDlgItemText(IDC_PICK_RECORD_PROMPT, m_strPrompt);
    return result;
}

void CRecordPickerDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate)
        m_nSelectedRecord = DWORD(m_list.m_nSelectedRecord);
}

BOOL CRecordPickerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == UINT_PTR(IDC_PICK_RECORD_LIST) && header->code == LWN_ITEMACTIVATE) {
        OnOK();
        return TRUE;
    }
    return CMyDialog::OnNotify(wParam, lParam, pResult);
}

// ---- The replacement for a deleted record --------------------------------------------------

BOOL CReplacementRecordChooser::ChooseReplacement(CWnd* parent, CRecordRegister& reg, LONG excluded,
                                                  const char* caption, const char* prompt, LONG* chosen)
{
    CRecordIndex* index = reg.GetIndex("d-uniq");
    if (!index || !chosen)
        return FALSE;
    // What the links' own selectors would not offer is greyed: the record's links are
    // handed over only to a record that can hold every one of them. (Made before the
    // picker, whose list asks it, so that it outlives the list.)
    const CLinkTakeover takeover(reg, excluded);
    CRecordPickerDlg picker(kRecordPickerTemplate, parent);
    picker.m_pIndex = index;
    CRecordNumberArray leftOut;
    leftOut.Add(DWORD(excluded));
    picker.m_pExcluded = &leftOut;
    picker.m_list.m_refuses = [&takeover](LONG n) { return !takeover.Accepts(n); };
    if (caption)
        picker.SetDialogCaption(caption);
    if (prompt)
        picker.SetPrompt("%s", prompt);
    const INT_PTR result = picker.DoModal();
    if (result != IDOK && picker.m_list.m_pIndex && picker.m_list.m_nSelectedRecord >= CRecordDropList::kNoRecord) {
        // The picker had no row to offer and closed at once.
        const CString type = reg.m_pFieldTable ? ExpandedTerms(reg.m_pFieldTable->m_strSingular) : CString("record");
        CString name;
        reg.GetRecordName(name, excluded);
        ErrorBox(nullptr, 0, "There is no other %s that can take over the links to '%s'.", type.GetString(),
                 name.GetString());
        return FALSE;
    }
    if (result != IDOK || picker.m_nSelectedRecord >= CRecordPickerDlg::kNoRecord)
        return FALSE;
    *chosen = LONG(picker.m_nSelectedRecord);
    return TRUE;
}
