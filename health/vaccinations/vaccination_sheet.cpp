/*
 * Runs the window in which a vaccination is entered or changed. The sheet gives one record to its
 * four pages, and the General page ties the animal, vet, date and vaccine rows to controls: it
 * marks the fields while opening, moves values both ways in DoDataExchange, and refreshes its
 * buttons as the user edits. The type combos and the organiser button both depend on the
 * document's list of vaccination types, found through the record's register. Without that list the
 * combos get no names and the button is disabled.
 */
#include "health/vaccinations/vaccination_sheet.h"

#include "health/health_common.h"
#include "platform/dialogs/ddx.h"
#include "lists/items/named_item_list.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/registers/register_types.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/terms_service.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CVaccinationPage, CRecordPage)
IMPLEMENT_DYNAMIC(CVaccinationSheet, CRecordSheet)

namespace {

constexpr DWORD kSelectorOptions = kSelectorDetails | kSelectorCanAdd;

// Words between tildes are placeholders, so these hints go through ExpandedTerms before they are
// shown.
const char kAnimalHint[] = "Click here to select the ~animal~ to which this record relates.";
const char kVetHint[] =
    "Click here to select the vet.\r\n\r\nTIP: If you are likely to enter many vet records for the same ~animal~, "
    "you can get ~AppName~ to automatically select the vet in new vet+vaccination records by specifying a 'usual "
    "vet' in the ~animal~ record. This field is found on the Health tab of the ~Animal~ Details window.";
const char kTypesHint[] = "Click this button to ~customise~ the list of standard vaccination types.";

// Null when the record has no register, or when the register's set is not a main document; callers
// then behave as if there were no type list.
CMainDatabaseDoc* DocumentOf(const CRecord* record)
{
    if (!record || !record->m_pRegister)
        return nullptr;
    return dynamic_cast<CMainDatabaseDoc*>(record->m_pRegister->m_pDocument);
}

// A missing control reads as empty text, so callers need no null check.
CString WindowText(CWnd* window)
{
    CString text;
    if (window)
        window->GetWindowText(text);
    return text;
}

} // namespace

// Lists 27 fields: the three single ones and three for each of the eight rows. They are the same
// fields that OnInitDialog marks and DoDataExchange exchanges, so a field added to the page
// belongs in all three places.
CVaccinationPage::CVaccinationPage(CRecord* record) : CRecordPage(record, IDD_VACCINATION_PAGE, 0u)
{
    for (int id : {kJabFieldAnimal, kJabFieldVet, kJabFieldDate})
        m_fieldsOwned.AddIds(id, 0);
    for (int row = 0; row < kJabRowCount; ++row)
        for (int id : {JabBrandField(row), JabBatchField(row), JabTypeField(row)})
            m_fieldsOwned.AddIds(id, 0);
}

CStringArray CVaccinationPage::GetTypeNames() const
{
    CStringArray names;
    CMainDatabaseDoc* doc = DocumentOf(m_pRecord);
    CNamedItemList* list = doc ? doc->m_pVaccinationTypes : nullptr;
    if (!list)
        return names;
    std::vector<CString> sorted;
    // Only the keys of the map are wanted; its values are read and dropped.
    for (POSITION pos = list->m_settings.GetStartPosition(); pos;) {
        CString name, settings;
        list->m_settings.GetNextAssoc(pos, name, settings);
        sorted.push_back(name);
    }
    // The comparison ignores case, so names that differ only in case count as equal and may come
    // out in either order.
    std::sort(sorted.begin(), sorted.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b.GetString()) < 0; });
    for (const CString& name : sorted)
        names.Add(name);
    return names;
}

BOOL CVaccinationPage::OnInitDialog()
{
    m_animal.m_strHintText = ExpandedTerms(kAnimalHint);
    MarkLinkField(this, IDC_ANIMAL, kJabFieldAnimal, &m_animal, kSelectorOptions, 0, 0, nullptr, "d-uniq", nullptr);
    m_vet.m_strHintText = ExpandedTerms(kVetHint);
    MarkLinkField(this, IDC_VET, kJabFieldVet, &m_vet, kSelectorOptions, kHealthVetRole, 0, nullptr, "d-uniq",
                  "d-c-vets");
    MarkDateField(this, IDC_DATE, kJabFieldDate, &m_dateButton);
    // Fields and member arrays count rows from 0, control ids from 1. Row 0 pairs type field 232
    // with control 41509, brand 233 with 41501 and batch 234 with 41493.
    for (int row = 0; row < kJabRowCount; ++row) {
        MarkTextField(this, BrandId(row + 1), JabBrandField(row), &m_brands[row], nullptr);
        MarkTextField(this, BatchId(row + 1), JabBatchField(row), nullptr, nullptr);
        MarkComboField(this, TypeId(row + 1), JabTypeField(row));
    }
    const BOOL result = CRecordPage::OnInitDialog();
    LabelLinkField(this, IDC_ANIMAL, kJabFieldAnimal, &m_animal);
    LabelLinkField(this, IDC_VET, kJabFieldVet, &m_vet);
    LabelDateField(this, IDC_DATE, kJabFieldDate, &m_dateButton);
    // The rows keep their column headings; each control still names its field in its hint.
    const DWORD flags = GetRecordSheet() ? GetRecordSheet()->m_nEntryFlags : m_nEntryFlags;
    // The selectors keep their state through every later update of the page's controls.
    m_animal.m_bEnabled = !(flags & kHealthLockAnimal);
    // A set lock bit disables its selector. The flags come from the sheet when the page is in one,
    // otherwise from the page's own copy.
    m_vet.m_bEnabled = !(flags & kHealthLockVet);
    m_animal.UpdateControls();
    m_vet.UpdateControls();
    m_hints.SetHintById(this, IDC_TYPES, ExpandedTerms(kTypesHint));
    m_hints.ApplyTipsEnabled();
    // Comes last because the Clear buttons depend on the text the rows' controls hold by now.
    UpdateControlsUI();
    return result;
}

void CVaccinationPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPage::DoDataExchange(pDX);
    ExchangeLinkField(pDX, IDC_ANIMAL, kJabFieldAnimal, &m_animal);
    ExchangeLinkField(pDX, IDC_VET, kJabFieldVet, &m_vet);
    ExchangeDateField(pDX, IDC_DATE, kJabFieldDate, &m_dateButton);
    // The names are needed only to fill the combos; when saving, an empty array is passed and the
    // sort is avoided.
    const CStringArray names = pDX->m_bSaveAndValidate ? CStringArray() : GetTypeNames();
    for (int row = 0; row < kJabRowCount; ++row) {
        ExchangeTextField(pDX, BrandId(row + 1), JabBrandField(row), &m_brands[row], nullptr);
        ExchangeTextField(pDX, BatchId(row + 1), JabBatchField(row), nullptr, nullptr);
        ExchangeComboField(pDX, TypeId(row + 1), JabTypeField(row), m_types[row], names, nullptr, nullptr);
    }
}

// Reads the controls, not the record, so typing that is not yet saved counts, and so does a lone
// space.
BOOL CVaccinationPage::RowHasContent(int n)
{
    if (n < 1 || n > kJabRowCount)
        return FALSE;
    return !WindowText(GetDlgItem(TypeId(n))).IsEmpty() || !WindowText(GetDlgItem(BrandId(n))).IsEmpty() ||
        !WindowText(GetDlgItem(BatchId(n))).IsEmpty();
}

void CVaccinationPage::ClearRow(int n)
{
    if (n < 1 || n > kJabRowCount)
        return;
    CItemComboBox& combo = m_types[n - 1];
    // The combo object has no window until it is attached to its control, so it is tested before
    // use.
    if (combo.GetSafeHwnd()) {
        combo.SetCurSel(-1);
        combo.SetWindowText("");
    }
    for (int id : {BrandId(n), BatchId(n)})
        if (CWnd* edit = GetDlgItem(id))
            edit->SetWindowText("");
    // The focus leaves the Clear button before UpdateControlsUI disables it; a disabled button
    // that kept the focus would leave the keyboard without a target.
    if (CWnd* type = GetDlgItem(TypeId(n)))
        type->SetFocus();
    // Changing a combo's selection from code sends no CBN_SELCHANGE, so the change is recorded and
    // the buttons are refreshed here.
    m_bUserChanges = TRUE;
    UpdateControlsUI();
}

void CVaccinationPage::OrganiseTypes()
{
    CMainDatabaseDoc* doc = DocumentOf(m_pRecord);
    CNamedItemList* list = doc ? doc->m_pVaccinationTypes : nullptr;
    if (!list)
        return;
    // Row 1's type is handed to the editor as its starting name, or null when that row has none;
    // the other rows are not consulted.
    const CString first = WindowText(GetDlgItem(TypeId(1)));
    CString selected;
    if (!list->RunEditor(doc, &selected, first.IsEmpty() ? nullptr : first.GetString()))
        return;
    // Read again after the editor returns, so the combos get the list as it now stands.
    const CStringArray names = GetTypeNames();
    for (CItemComboBox& combo : m_types)
        if (combo.GetSafeHwnd())
            RefillComboField(combo, names, nullptr);
}

void CVaccinationPage::OnAnimalChosen(DWORD animal)
{
    // Numbers from 0x100000 up mean no record. A vet already chosen is kept: if animal 12 brought
    // in vet 40, choosing another animal later leaves 40 in place.
    if (animal >= 0x100000 || m_vet.m_nRecord < 0x100000)
        return;
    CRegisterSet* doc = m_pRecord && m_pRecord->m_pRegister ? m_pRecord->m_pRegister->m_pDocument : nullptr;
    CRecordRegister* animals = doc ? GetRegisterOfType(doc, kRegAnimal) : nullptr;
    const DWORD usualVet = HealthLinkOf(animals, LONG(animal), kHealthAnimalUsualVet);
    if (usualVet < 0x100000)
        m_vet.SetRecord(usualVet);
}

LRESULT CVaccinationPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message carries the control id in wParam and the record number in lParam. It still goes
    // on to the base class afterwards.
    if (message == WM_RECORD_SELECTOR_CHANGED && int(wParam) == IDC_ANIMAL)
        OnAnimalChosen(DWORD(lParam));
    return CRecordPage::WindowProc(message, wParam, lParam);
}

BOOL CVaccinationPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Clear buttons have the ids 41481 to 41488, so 41483 means row 3. A click on an empty row is
    // consumed without marking a change.
    if (code == BN_CLICKED && id >= ClearId(1) && id <= ClearId(kJabRowCount)) {
        if (RowHasContent(id - ClearId(1) + 1))
            ClearRow(id - ClearId(1) + 1);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_TYPES) {
        OrganiseTypes();
        return TRUE;
    }
    const BOOL result = CRecordPage::OnCommand(wParam, lParam);
    // The control id is not tested, so an edit anywhere on the page, not just in the rows,
    // refreshes the buttons.
    if (code == EN_CHANGE || code == CBN_EDITCHANGE || code == CBN_SELCHANGE)
        UpdateControlsUI();
    return result;
}

void CVaccinationPage::UpdateControlsUI()
{
    CRecordPage::UpdateControlsUI();
    // May run before the window exists; there are no controls to update then.
    if (!GetSafeHwnd())
        return;
    for (int n = 1; n <= kJabRowCount; ++n)
        if (CWnd* button = GetDlgItem(ClearId(n)))
            button->EnableWindow(RowHasContent(n));
    CMainDatabaseDoc* doc = DocumentOf(m_pRecord);
    CNamedItemList* list = doc ? doc->m_pVaccinationTypes : nullptr;
    if (CWnd* button = GetDlgItem(IDC_TYPES))
        button->EnableWindow(list && list->HasEditor(doc));
}

// ---- The sheet --------------------------------------------------------------------------

CVaccinationSheet::CVaccinationSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption,
                                     CWnd* parent)
    : CRecordSheet(record, newRecord, entryFlags, caption, parent), m_generalPage(record), m_notesPage(record),
      m_userFieldsPage(record), m_adminPage(record)
{
    // The pages are members of the sheet, so the pointers added here stay valid as long as it
    // does.
    m_generalPage.m_nEntryFlags = entryFlags;
    AddRecordPage(&m_generalPage);
    AddRecordPage(&m_notesPage);
    AddRecordPage(&m_userFieldsPage);
    AddRecordPage(&m_adminPage);
}

CVaccinationSheet::~CVaccinationSheet() = default;

BOOL CVaccinationSheet::OnInitDialog()
{
    // The date goes into the record before the base class opens the pages, so the General page can
    // load it like a stored one. A date already set on a new record is kept.
    if (m_bNewRecord && m_pRecord && m_pRecord->IsFieldNotSet(kJabFieldDate)) {
        DateValue today;
        today.SetToday();
        m_pRecord->SetDate(kJabFieldDate, today);
    }
    return CRecordSheet::OnInitDialog();
}

// The sheet and its pages keep a pointer to this record, so the record must outlive the window.
CWnd* CVaccinationRecord::CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int)
{
    return new CVaccinationSheet(this, isNew, options, title, parent);
}
