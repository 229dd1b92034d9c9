/*
 * Runs a compact dialog for entering or editing one animal. OnInitDialog marks the controls with
 * their record fields, lets the base class set up, then labels them and applies the entry flags
 * and the title and breed lists. DoDataExchange moves values between controls and record in both
 * directions and adds three checks when saving. OnCommand reacts to typing in the name and
 * registration number, and WindowProc to a changed selector. These reactions share m_nSuppress:
 * while it is above zero, changes to the edits count as the program's own and OnCommand fills in
 * nothing from them.
 */
#include "animals/entry/animal_compact_dlg.h"

#include "animals/animal_record.h"
#include "animals/entry/animal_record_page.h"
#include "lists/items/named_item_list.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CAnimalEntCompactDlg_Vl, CRecordEntryDlg)

namespace {

constexpr int kFieldWeight = 33;
constexpr int kFieldTitleHighlightStyle = 84;
constexpr int kFieldLegs = 416;
constexpr int kFieldGCNumber = 417;
// OnInitDialog links this control to field 84 on the title button, so a chosen title sets its
// highlight style too.
constexpr int kHighlightStyleControl = 41208;
// The lookup tables' rows whose fields an animal's entry takes.
constexpr DWORD kEntryLookupFields = 8 | 16;

// Holds a counter one higher for the life of a block. A count, unlike a flag, lets scopes nest: 0
// becomes 1, an inner scope makes it 2, and leaving the inner one gives 1, so changes stay
// suppressed until the outer one ends.
class CSuppressScope {
public:
    // The counter is borrowed and must outlive the scope; null is accepted and makes the scope do
    // nothing.
    explicit CSuppressScope(int* count) : m_count(count)
    {
        if (m_count)
            ++*m_count;
    }
    // Runs on exceptions too. That matters in DoDataExchange, where Fail leaves by throwing;
    // without it the count would stay raised and typing would no longer fill in other fields.
    ~CSuppressScope()
    {
        if (m_count)
            --*m_count;
    }
    // A copy would lower the counter a second time for a single raise, so copying is ruled out.
    CSuppressScope(const CSuppressScope&) = delete;
    CSuppressScope& operator=(const CSuppressScope&) = delete;

private:
    int* m_count;
};

} // namespace

// Choosing a breed can change edits the dialog watches. Raising the dialog's own counter around
// the base class call keeps OnCommand from taking those changes for typing.
void CAnimalEntCompactDlg_VlBreedSelectButton::OnRecordChosen(LONG n)
{
    CSuppressScope suppress(m_pSuppress);
    CLookupSelectButton::OnRecordChosen(n);
}

CAnimalEntCompactDlg_Vl::CAnimalEntCompactDlg_Vl(CRecord* record, BOOL newRecord, DWORD entryFlags, CWnd* parent)
    : CRecordEntryDlg(record, newRecord, entryFlags, IDD_ANIMAL_COMPACT_ENTRY, parent)
{
    m_fieldsOwned.AddIds(kAnimalFieldName, kAnimalFieldSex, kAnimalFieldFullTitle, kAnimalFieldType,
                         kAnimalFieldDateOfBirth, kAnimalFieldBreeder, kAnimalFieldOwner, kAnimalFieldRegNo,
                         kAnimalFieldRegBody, kFieldLegs, kFieldGCNumber, kFieldWeight, 0);
    // The button is given the address of the dialog's counter, so both raise and test the same
    // number.
    m_breedButton.m_pSuppress = &m_nSuppress;
}

// Ties each control to its record field and gives the link selectors their hints and options. A
// field added here also needs its line in LabelFields and in DoDataExchange.
void CAnimalEntCompactDlg_Vl::MarkFields()
{
    m_breeder.m_strExtraHintText = ExpandedTerms(kBreederNote);
    m_owner.m_strExtraHintText = ExpandedTerms(kOwnerNote);
    m_father.m_strHintText = ExpandedTerms("Click here to select the ~father~.");
    m_mother.m_strHintText = ExpandedTerms("Click here to select the ~mother~.");
    MarkTextField(this, IDC_NAME, kAnimalFieldName, &m_nameEdit, nullptr);
    MarkRadioField(this, IDC_FEMALE, kAnimalFieldSex);
    MarkTextField(this, IDC_FULL_TITLE, kAnimalFieldFullTitle, nullptr, nullptr);
    MarkTextField(this, IDC_FULL_BREED, kAnimalFieldType, nullptr, nullptr);
    MarkDateField(this, IDC_DATE_OF_BIRTH, kAnimalFieldDateOfBirth, &m_dateButton);
    MarkLinkField(this, IDC_BREEDER, kAnimalFieldBreeder, &m_breeder, kSelectorDetails | kSelectorCanAdd, 1,
                  m_nEntryFlags, nullptr, "d-uniq", "d-c-breeders");
    MarkLinkField(this, IDC_OWNER, kAnimalFieldOwner, &m_owner, kSelectorDetails | kSelectorCanAdd, 0, m_nEntryFlags,
                  nullptr, "d-uniq", nullptr);
    MarkTextField(this, IDC_REG_NO, kAnimalFieldRegNo, nullptr, nullptr);
    MarkComboField(this, IDC_REG_BODY, kAnimalFieldRegBody);
    MarkTextField(this, IDC_LEGS, kFieldLegs, nullptr, nullptr);
    MarkTextField(this, IDC_GC_NUMBER, kFieldGCNumber, nullptr, nullptr);
    MarkTextField(this, IDC_WEIGHT, kFieldWeight, nullptr, nullptr);
    // A parent added from here is given its sex (entry flag 2) and the parent's icon.
    MarkLinkField(this, IDC_FATHER, kAnimalFieldFather, &m_father, kSelectorDetails | kSelectorCanAdd, kNewAnimalMale, 6,
                  nullptr,
                  "d-a-male-byname", nullptr);
    MarkLinkField(this, IDC_MOTHER, kAnimalFieldMother, &m_mother, kSelectorDetails | kSelectorCanAdd, kNewAnimalFemale,
                  10, nullptr,
                  "d-a-female-byname", nullptr);
    // As on the Ancestors page: neither list offers the animal itself or its descendants,
    // and neither takes them.
    const DWORD animal = m_pRecord && m_pRecord->m_nRecordNumber >= 0 ? DWORD(m_pRecord->m_nRecordNumber) : 0x100000;
    // A saved animal passes its record number, so record 12 gives 12. With no record, or a
    // negative number, 0x100000 is passed instead; casting -1 directly would give 0xFFFFFFFF.
    m_father.SetChildAnimal(animal);
    m_mother.SetChildAnimal(animal);
}

void CAnimalEntCompactDlg_Vl::LabelFields()
{
    LabelTextField(this, IDC_NAME, kAnimalFieldName, &m_nameEdit, nullptr);
    LabelRadioField(this, IDC_FEMALE, kAnimalFieldSex);
    LabelTextField(this, IDC_FULL_TITLE, kAnimalFieldFullTitle, nullptr, nullptr);
    LabelTextField(this, IDC_FULL_BREED, kAnimalFieldType, nullptr, nullptr);
    LabelDateField(this, IDC_DATE_OF_BIRTH, kAnimalFieldDateOfBirth, &m_dateButton);
    LabelLinkField(this, IDC_BREEDER, kAnimalFieldBreeder, &m_breeder);
    LabelLinkField(this, IDC_OWNER, kAnimalFieldOwner, &m_owner);
    LabelTextField(this, IDC_REG_NO, kAnimalFieldRegNo, nullptr, nullptr);
    LabelComboField(this, IDC_REG_BODY, kAnimalFieldRegBody);
    LabelTextField(this, IDC_LEGS, kFieldLegs, nullptr, nullptr);
    LabelTextField(this, IDC_GC_NUMBER, kFieldGCNumber, nullptr, nullptr);
    LabelTextField(this, IDC_WEIGHT, kFieldWeight, nullptr, nullptr);
    LabelLinkField(this, IDC_FATHER, kAnimalFieldFather, &m_father);
    LabelLinkField(this, IDC_MOTHER, kAnimalFieldMother, &m_mother);
}

BOOL CAnimalEntCompactDlg_Vl::OnInitDialog()
{
    // Marking comes before the base class call because MFC's dialog initialisation loads the
    // controls through DoDataExchange, which uses the selectors set up here.
    MarkFields();
    const BOOL result = CRecordEntryDlg::OnInitDialog();
    // An empty caption leaves the title the window already has.
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    LabelFields();

    // Disables three controls in window order, starting at IDC_FEMALE, so the sex buttons must
    // stay next to each other in the dialog template. The walk stops early if a control is absent.
    if (m_nEntryFlags & ENTRY_SEX_PRESET) {
        CWnd* button = GetDlgItem(IDC_FEMALE);
        for (int i = 0; i < 3 && button; ++i, button = button->GetWindow(GW_HWNDNEXT))
            button->EnableWindow(FALSE);
    }
    // The selectors are locked through their own flag, not by disabling their windows as is done
    // for the sex and date controls.
    if (m_nEntryFlags & ENTRY_BREEDER_PRESET)
        m_breeder.m_bEnabled = FALSE;
    if (m_nEntryFlags & ENTRY_OWNER_PRESET)
        m_owner.m_bEnabled = FALSE;
    if ((m_nEntryFlags & ENTRY_BIRTH_DATE_PRESET) && GetDlgItem(IDC_DATE_OF_BIRTH)) {
        GetDlgItem(IDC_DATE_OF_BIRTH)->EnableWindow(FALSE);
        // The calendar button is found as the window following the date edit, so the template must
        // keep that order.
        if (CWnd* calendar = GetDlgItem(IDC_DATE_OF_BIRTH)->GetWindow(GW_HWNDNEXT))
            calendar->EnableWindow(FALSE);
    }

    // A chosen title or breed replaces every field it maps, clearing those it leaves empty.
    if (g_titleDatabase) {
        AttachLookupSelectors(*g_titleDatabase, kEntryLookupFields, m_titleButton, m_pRecord, TRUE, TRUE);
        m_titleButton.AddLinkedField(kFieldTitleHighlightStyle, m_pRecord, kHighlightStyleControl, TRUE, TRUE);
    }
    m_titleButton.m_strEmptyListMessage = "There are currently no entries in the standard ~animaltitle~ list.\n\nTo "
                                          "set up the ~animaltitle~ list, select ~Animal~ ~AnimalTitles~... from the "
                                          "Configure menu.";
    if (g_breedDatabase)
        AttachLookupSelectors(*g_breedDatabase, kEntryLookupFields, m_breedButton, m_pRecord, TRUE, TRUE);
    m_breedButton.m_strEmptyListMessage = "There are currently no entries in the standard ~breed~ list.\n\nTo set up "
                                          "the ~breed~ list, select ~Breeds~... from the Configure menu";
    m_hints.SetHintById(this, IDC_BREED_BUTTON,
                        ExpandedTerms("Click here to select the ~breed~ of the ~animal~ from the list of standard "
                                      "~breeds~. By selecting a standard ~breed~ in this way you set up all of the "
                                      "~breed~ fields in a single step."));
    m_hints.SetHintById(this, IDC_TITLE_BUTTON,
                        ExpandedTerms("Click here to select the ~animaltitle~ of the ~animal~ from the list of "
                                      "standard ~animaltitles~. This is the ~animaltitle~, if any, that is normally "
                                      "shown in front of the ~animal~'s name. To specify an 'after' ~animaltitle~, "
                                      "enable the 'advanced ~animal~ records Preference setting (Configure menu)."));
    m_hints.ApplyTipsEnabled();
    // Setup ends with the counter at zero, so from here on typing in the name or number takes
    // effect.
    m_nSuppress = 0;
    return result;
}

// Loading a control's text sends EN_CHANGE just as typing does. The scope keeps a load from making
// OnCommand derive the breeder, owner or registering body over the values of the record.
void CAnimalEntCompactDlg_Vl::DoDataExchange(CDataExchange* pDX)
{
    CSuppressScope suppress(&m_nSuppress);
    CRecordEntryDlg::DoDataExchange(pDX);
    ExchangeTextField(pDX, IDC_NAME, kAnimalFieldName, &m_nameEdit, nullptr);
    ExchangeRadioField(pDX, IDC_FEMALE, kAnimalFieldSex);
    // Asked after the sex has been exchanged, since the check reads the record and not the
    // buttons. Fail throws, so the fields below are not exchanged when the answer is no.
    if (pDX->m_bSaveAndValidate && !ConfirmUnknownSex(m_pRecord, &m_confirmedQuestions))
        pDX->Fail();
    ExchangeTextField(pDX, IDC_FULL_TITLE, kAnimalFieldFullTitle, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_FULL_BREED, kAnimalFieldType, nullptr, nullptr);
    ExchangeDateField(pDX, IDC_DATE_OF_BIRTH, kAnimalFieldDateOfBirth, &m_dateButton);
    ExchangeLinkField(pDX, IDC_BREEDER, kAnimalFieldBreeder, &m_breeder);
    ExchangeLinkField(pDX, IDC_OWNER, kAnimalFieldOwner, &m_owner);
    DDX_LookupSelectButton(pDX, IDC_TITLE_BUTTON, m_titleButton, g_titleDatabase, &LastTitleSel);
    DDX_LookupSelectButton(pDX, IDC_BREED_BUTTON, m_breedButton, g_breedDatabase, &LastBreedSel);
    ExchangeTextField(pDX, IDC_REG_NO, kAnimalFieldRegNo, nullptr, nullptr);
    ExchangeItemListField(*this, pDX, IDC_REG_BODY, 0, kAnimalFieldRegBody, m_regBodyChooser,
                          GetRegisteringBodyList(GetRegister()), nullptr);
    ExchangeTextField(pDX, IDC_LEGS, kFieldLegs, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_GC_NUMBER, kFieldGCNumber, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_WEIGHT, kFieldWeight, nullptr, nullptr);
    ExchangeLinkField(pDX, IDC_FATHER, kAnimalFieldFather, &m_father);
    ExchangeLinkField(pDX, IDC_MOTHER, kAnimalFieldMother, &m_mother);
    // Both parents must be exchanged before this, because the search for a cycle starts from the
    // record. It also precedes the question about generation gaps, which is therefore not asked
    // about a pedigree that is refused anyway.
    if (pDX->m_bSaveAndValidate && !CheckNoCircularParents(pDX))
        pDX->Fail();
    if (pDX->m_bSaveAndValidate && !ConfirmGenerationGaps(m_pRecord, &m_confirmedQuestions))
        pDX->Fail();
}

BOOL CAnimalEntCompactDlg_Vl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The notification code is in the high word and the control id in the low word. Only edits
    // changed while the counter is zero go further.
    if (HIWORD(wParam) == EN_CHANGE && m_nSuppress == 0) {
        if (id == IDC_NAME) {
            CString name;
            GetDlgItemText(IDC_NAME, name);
            ApplyBreederOwnerFromName(name, FALSE, m_nEntryFlags, m_breeder, m_owner);
        } else if (id == IDC_REG_NO && AutoDetectRegistry) {
            // The registering body is looked up from the number only while this preference is on.
            CString number;
            GetDlgItemText(IDC_REG_NO, number);
            CStringArray bodies;
            GetRegisteringBodyNames(GetRegister(), bodies);
            const CString body = FindRegisteringBodyInText(number, bodies);
            // With no match, the body already chosen is left as it is.
            if (!body.IsEmpty())
                m_regBodyChooser.SelectName(body);
        }
    }
    // The base class gets every command, including those handled above.
    return CRecordEntryDlg::OnCommand(wParam, lParam);
}

// Returns TRUE when the record's parents form no cycle. Otherwise it shows the reason and returns
// FALSE, leaving the caller to call Fail.
BOOL CAnimalEntCompactDlg_Vl::CheckNoCircularParents(CDataExchange* pDX)
{
    // The lists and the selectors refuse such parents as they are chosen; the pedigree may
    // have changed since (another window, a parent added here), so OK looks again.
    CRecordRegister* reg = GetRegister();
    // Without a register or a record there is nothing to search, and the empty string counts as no
    // cycle.
    const CString refusal = reg && m_pRecord ? reg->FindOwnLinkCycle(*m_pRecord, nullptr) : CString();
    if (refusal.IsEmpty())
        return TRUE;
    // The text is passed as an argument to "%s", so a percent sign within it is not read as a
    // format code.
    ErrorBoxCaption(nullptr, GetCaption(), "%s", refusal.GetString());
    // Makes the father's control the one Fail returns the focus to, even if the cycle runs through
    // the mother.
    pDX->PrepareCtrl(IDC_FATHER);
    return FALSE;
}

LRESULT CAnimalEntCompactDlg_Vl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Sent with the selector's control id in wParam. The call is made for whichever selector
    // changed, and the comparison tells it whether that was the breeder. The message then still
    // goes to the base class.
    if (message == WM_RECORD_SELECTOR_CHANGED)
        StartNameFromBreeder(this, IDC_NAME, m_breeder, int(wParam) == IDC_BREEDER, DWORD(lParam));
    return CRecordEntryDlg::WindowProc(message, wParam, lParam);
}
