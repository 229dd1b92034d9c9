#include "records/entry/record_shared_pages.h"

#include "controls/date_button.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/dates/time_of_day.h"

IMPLEMENT_DYNAMIC(CRecordNotesPage, CRecordPageBase)
IMPLEMENT_DYNAMIC(CRecordUserFieldsPage, CRecordPageBase)
IMPLEMENT_DYNAMIC(CRecordAdminPage, CRecordPageBase)

namespace {

constexpr int kNotesField = 5;
constexpr int kFirstUserDate = 378;
constexpr int kFirstUserFlag = 383;
constexpr int kFirstUserCurrency = 388;
constexpr int kFirstUserCount = 393;
constexpr int kSourceField = 440;
constexpr LONG kCountLimit = 999999999;

} // namespace

// --- Notes.

CRecordNotesPage::CRecordNotesPage(CRecord* record, UINT templateId) : CRecordPageBase(record, templateId, CString())
{
    m_fieldsOwned.AddIds(kNotesField, 0);
}

BOOL CRecordNotesPage::OnInitDialog()
{
    MarkSelTextField(this, IDC_NOTES, kNotesField, &m_notesEdit, nullptr);
    const BOOL result = CRecordPageBase::OnInitDialog();
    LabelSelTextField(this, IDC_NOTES, kNotesField, &m_notesEdit, nullptr);
    m_notesEdit.m_bDeselectOnFocus = 1;
    return result;
}

void CRecordNotesPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPageBase::DoDataExchange(pDX);
    ExchangeSelTextField(pDX, IDC_NOTES, kNotesField, &m_notesEdit, nullptr);
}

// --- User fields.

const int CRecordUserFieldsPage::kTextFields[5] = {2, 3, 4, 376, 377};

CRecordUserFieldsPage::CRecordUserFieldsPage(CRecord* record, UINT templateId)
    : CRecordPageBase(record, templateId, CString())
{
    m_fieldsOwned.AddIds(2, 3, 4, 0);
    for (int id = 376; id <= 397; ++id)
        m_fieldsOwned.AddIds(id, 0);
}

BOOL CRecordUserFieldsPage::OnInitDialog()
{
    for (int i = 0; i < 5; ++i)
        MarkTextField(this, IDC_FIRST_TEXT + i, kTextFields[i], &m_textEdits[i], nullptr);
    for (int i = 0; i < 5; ++i)
        MarkDateField(this, IDC_FIRST_DATE + i, kFirstUserDate + i, &m_dateButtons[i]);
    for (int i = 0; i < 5; ++i)
        MarkCheckField(this, IDC_FIRST_FLAG + i, kFirstUserFlag + i);
    for (int i = 0; i < 5; ++i)
        MarkCurrencyField(this, IDC_FIRST_CURRENCY + i, kFirstUserCurrency + i, &m_calculatorButtons[i]);
    for (int i = 0; i < 5; ++i)
        MarkIntField(this, IDC_FIRST_COUNT + i, kFirstUserCount + i, -kCountLimit, kCountLimit);
    const BOOL result = CRecordPageBase::OnInitDialog();
    for (int i = 0; i < 5; ++i)
        LabelTextField(this, IDC_FIRST_TEXT + i, kTextFields[i], &m_textEdits[i], nullptr);
    for (int i = 0; i < 5; ++i)
        LabelDateField(this, IDC_FIRST_DATE + i, kFirstUserDate + i, &m_dateButtons[i]);
    for (int i = 0; i < 5; ++i)
        LabelCheckField(this, IDC_FIRST_FLAG + i, kFirstUserFlag + i);
    for (int i = 0; i < 5; ++i)
        LabelCurrencyField(this, IDC_FIRST_CURRENCY + i, kFirstUserCurrency + i, &m_calculatorButtons[i]);
    for (int i = 0; i < 5; ++i)
        LabelIntField(this, IDC_FIRST_COUNT + i, kFirstUserCount + i, -kCountLimit, kCountLimit);
    return result;
}

void CRecordUserFieldsPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPageBase::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i)
        ExchangeTextField(pDX, IDC_FIRST_TEXT + i, kTextFields[i], &m_textEdits[i], nullptr);
    for (int i = 0; i < 5; ++i)
        ExchangeDateField(pDX, IDC_FIRST_DATE + i, kFirstUserDate + i, &m_dateButtons[i]);
    for (int i = 0; i < 5; ++i)
        ExchangeCheckField(pDX, IDC_FIRST_FLAG + i, kFirstUserFlag + i);
    for (int i = 0; i < 5; ++i)
        ExchangeCurrencyField(pDX, IDC_FIRST_CURRENCY + i, kFirstUserCurrency + i, &m_calculatorButtons[i]);
    for (int i = 0; i < 5; ++i)
        ExchangeIntField(pDX, IDC_FIRST_COUNT + i, kFirstUserCount + i, -kCountLimit, kCountLimit);
}

// --- Admin.

CRecordAdminPage::CRecordAdminPage(CRecord* record, UINT templateId) : CRecordPageBase(record, templateId, CString())
{
    m_fieldsOwned.AddIds(kSourceField, kFieldDateEntered, kFieldTimeEntered, kFieldDateUpdated, kFieldTimeUpdated,
                         kFieldHistory, 0);
}

CRecordFieldExchange& CRecordAdminPage::StampOwner()
{
    if (CRecordSheetBase* sheet = GetRecordSheet())
        return *sheet;
    return *this;
}

BOOL CRecordAdminPage::OnInitDialog()
{
    MarkDateField(this, IDC_DATE_CREATED, kFieldDateEntered, &m_createdDateButton);
    MarkTimeField(this, IDC_TIME_CREATED, kFieldTimeEntered);
    MarkDateField(this, IDC_DATE_UPDATED, kFieldDateUpdated, &m_updatedDateButton);
    MarkTimeField(this, IDC_TIME_UPDATED, kFieldTimeUpdated);
    MarkTextField(this, IDC_SOURCE, kSourceField, &m_sourceEdit, nullptr);
    MarkSelTextField(this, IDC_HISTORY, kFieldHistory, &m_historyEdit, nullptr);
    const BOOL result = CRecordPageBase::OnInitDialog();
    LabelDateField(this, IDC_DATE_CREATED, kFieldDateEntered, &m_createdDateButton);
    LabelTimeField(this, IDC_TIME_CREATED, kFieldTimeEntered);
    LabelDateField(this, IDC_DATE_UPDATED, kFieldDateUpdated, &m_updatedDateButton);
    LabelTimeField(this, IDC_TIME_UPDATED, kFieldTimeUpdated);
    LabelTextField(this, IDC_SOURCE, kSourceField, &m_sourceEdit, nullptr);
    LabelSelTextField(this, IDC_HISTORY, kFieldHistory, &m_historyEdit, nullptr);
    m_bInitialised = TRUE;
    OnAutoCreated();
    OnAutoUpdated();
    return result;
}

void CRecordAdminPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPageBase::DoDataExchange(pDX);
    CRecordFieldExchange& stamps = StampOwner();
    int autoCreated = stamps.m_bStampCreated ? 1 : 0;
    DDX_Check(pDX, IDC_AUTO_CREATED, autoCreated);
    ExchangeDateField(pDX, IDC_DATE_CREATED, kFieldDateEntered, &m_createdDateButton);
    ExchangeTimeField(pDX, IDC_TIME_CREATED, kFieldTimeEntered);
    int autoUpdated = stamps.m_bStampUpdated ? 1 : 0;
    DDX_Check(pDX, IDC_AUTO_UPDATED, autoUpdated);
    ExchangeDateField(pDX, IDC_DATE_UPDATED, kFieldDateUpdated, &m_updatedDateButton);
    ExchangeTimeField(pDX, IDC_TIME_UPDATED, kFieldTimeUpdated);
    if (pDX->m_bSaveAndValidate) {
        stamps.m_bStampCreated = autoCreated != 0;
        stamps.m_bStampUpdated = autoUpdated != 0;
    }
    ExchangeTextField(pDX, IDC_SOURCE, kSourceField, &m_sourceEdit, nullptr);
    if (pDX->m_bSaveAndValidate)
        return;
    // The history is kept by the program: shown, never written back.
    ExchangeSelTextField(pDX, IDC_HISTORY, kFieldHistory, &m_historyEdit, nullptr);
    if (!GetDlgItem(IDC_FIRST_COUNT) || !m_pRecord || !m_pRecord->m_pFieldTable)
        return;
    const CFieldIdList& counted = m_pRecord->m_pFieldTable->m_countedFields;
    CRecordRegister* reg = GetRegister();
    for (int i = 0; i < 10; ++i) {
        CWnd* edit = GetDlgItem(IDC_FIRST_COUNT + i);
        CWnd* label = edit ? edit->GetWindow(GW_HWNDPREV) : nullptr;
        if (!edit)
            continue;
        if (i < counted.GetCount() && reg) {
            const int id = counted.GetAt(i);
            if (label)
                label->SetWindowText(reg->GetFieldName(id) + ":");
            edit->SetWindowText(m_pRecord->FormatAssociatedCount(id));
        } else {
            for (CWnd* wnd : {edit, label})
                if (wnd) {
                    wnd->EnableWindow(FALSE);
                    wnd->ShowWindow(SW_HIDE);
                }
        }
    }
}

BOOL CRecordAdminPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_AUTO_CREATED) {
        OnAutoCreated();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_AUTO_UPDATED) {
        OnAutoUpdated();
        return TRUE;
    }
    return CRecordPageBase::OnCommand(wParam, lParam);
}

void CRecordAdminPage::ApplyAuto(int checkId, int dateId, int timeId, CDateBrowseButton& button, const DateValue& date,
                                 LONG minutes)
{
    if (!m_bInitialised)
        return;
    CWnd* check = GetDlgItem(checkId);
    const BOOL automatic = check && check->SendMessage(BM_GETCHECK, 0, 0) == 1;
    CWnd* dateEdit = GetDlgItem(dateId);
    CWnd* timeEdit = GetDlgItem(timeId);
    CWnd* timeLabel = timeEdit ? timeEdit->GetWindow(GW_HWNDPREV) : nullptr;
    for (CWnd* wnd : {dateEdit, timeEdit, timeLabel, static_cast<CWnd*>(&button)})
        if (wnd && wnd->GetSafeHwnd())
            wnd->EnableWindow(!automatic);
    if (!automatic)
        return;
    if (dateEdit)
        dateEdit->SetWindowText(date.IsGiven() ? date.Format(GetDataEntryDateFormat()) : CString());
    if (timeEdit) {
        TimeOfDay time;
        time.minutes = int(minutes);
        timeEdit->SetWindowText(time.IsGiven() ? time.Format() : CString());
    }
}

void CRecordAdminPage::OnAutoCreated()
{
    CRecordFieldExchange& stamps = StampOwner();
    ApplyAuto(IDC_AUTO_CREATED, IDC_DATE_CREATED, IDC_TIME_CREATED, m_createdDateButton, stamps.m_dateCreatedAtEntry,
              stamps.m_nTimeCreatedAtEntry);
}

void CRecordAdminPage::OnAutoUpdated()
{
    CRecordFieldExchange& stamps = StampOwner();
    ApplyAuto(IDC_AUTO_UPDATED, IDC_DATE_UPDATED, IDC_TIME_UPDATED, m_updatedDateButton, stamps.m_dateUpdatedAtEntry,
              stamps.m_nTimeUpdatedAtEntry);
}
