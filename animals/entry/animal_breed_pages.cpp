/*
 * Two pages of the animal entry edit the breed fields and the genotype fields, both driven by one
 * table of breed-linked fields from which each page picks its rows by a group flag. Values move
 * between the controls and the record in DoDataExchange and are copied again whenever a page
 * becomes active, because the record can change while the page is hidden. On saving, the Breed
 * page compares the animal with the breed database unless it is marked non-standard. The Genotype
 * page stores typing into the record at once through a posted message and shows the phenotype
 * computed from it. Its buttons exchange genotypes with the breed database or check them against
 * the breed and the parents.
 */
#include "animals/entry/animal_breed_pages.h"

#include "animals/animal_checks.h"
#include "animals/animal_record.h"
#include "animals/genetics_availability.h"
#include "controls/item_select_dlg.h"
#include "database/document/database_doc.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/problem_list_dlg.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CAnimalBreedPage, CAnimalRecordPage)
IMPLEMENT_DYNAMIC(CAnimalGenotypePage, CAnimalRecordPage)

namespace {

constexpr int kTemperamentField = 63;
constexpr int kFaultsField = 49;
constexpr int kNonStandardField = 421;
constexpr int kSexSpecificField = 465;
constexpr DWORD kBreedPageGroup = 0x8;
constexpr DWORD kGenotypePageGroup = 0x10;

// The six genotype fields in the order the defaults are kept, with the male and the female
// defaults of each in parallel rows.
constexpr int kGenotypeRow[6] = {464, 73, 71, 75, 67, 435};
constexpr int kMaleGenotypeRow[6] = {466, 474, 472, 476, 468, 470};
constexpr int kFemaleGenotypeRow[6] = {467, 475, 473, 477, 469, 471};

// Calls visit(row, position) for every row of the breed-linked table in the group.
template <typename Visit> void ForEachGroupRow(DWORD group, Visit visit)
{
    // The position counts the rows passed over as well, so a field has the same position whichever
    // group is asked for. The pages use it as the index of the row's combo box or word edit, and
    // it stays between 0 and 19.
    int position = 0;
    for (const LookupFieldEntry* row = kBreedLookupTable; row->fieldId != 0 && position < 20; ++row, ++position)
        if (row->flags & group)
            visit(*row, position);
}

// A missing control reads the same as an empty one; a caller that must tell them apart has to look
// for the control first.
CString TrimmedText(CWnd* page, int controlId)
{
    CString text;
    if (CWnd* control = page->GetDlgItem(controlId))
        control->GetWindowText(text);
    text.Trim();
    return text;
}

CString JoinNames(const CStringArray& names)
{
    CString text;
    for (int i = 0; i < names.GetSize(); ++i) {
        if (i)
            text += ", ";
        text += names[i];
    }
    return text;
}

// An empty list gets a sentence of its own, so the problem window does not end in a colon with
// nothing after it.
CString ConsistencyExplanation(const CStringArray& consistent)
{
    if (consistent.GetSize() == 0)
        return ExpandedTerms("No field(s) were verified as being consistent with the stated ~genotype~.");
    return "The following field(s) did however appear to be consistent: " + JoinNames(consistent);
}

// Null when the exchange has no register or the register's document is of another class.
CDatabaseDoc* DocumentOf(const CRecordFieldExchange& exchange)
{
    CRecordRegister* reg = exchange.GetRegister();
    return reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
}

// The breed record's three sets of default genotypes and its sex-specific flag, as
// requests that can be written back unchanged.
struct BreedDefaults {
    // Entries 0 to 5 are the defaults for either sex, 6 to 11 the male ones, 12 to 17 the female
    // ones and 18 the flag. Male(2) is therefore requests[8], field 472, the male default of field
    // 71.
    LookupFieldRequest requests[19];
    static constexpr int kCount = 19;
    CString& AnySex(int i) { return requests[i].ownText; }
    CString& Male(int i) { return requests[6 + i].ownText; }
    CString& Female(int i) { return requests[12 + i].ownText; }
    BOOL SexSpecific() const { return requests[18].ownNumber != 0; }

    // No outside target is named in any request; the accessors above work on the text and number
    // kept in the request itself.
    BreedDefaults()
    {
        for (int i = 0; i < 6; ++i) {
            InitLookupFieldRequest(requests[i], kGenotypeRow[i], nullptr);
            InitLookupFieldRequest(requests[6 + i], kMaleGenotypeRow[i], nullptr);
            InitLookupFieldRequest(requests[12 + i], kFemaleGenotypeRow[i], nullptr);
        }
        InitLookupFieldRequest(requests[18], kSexSpecificField, nullptr);
    }
    BreedDefaults(const BreedDefaults&) = delete;
    BreedDefaults& operator=(const BreedDefaults&) = delete;
};

} // namespace

// ---------------------------------------------------------------- the Breed page

CAnimalBreedPage::CAnimalBreedPage(CRecord* record) : CAnimalRecordPage(record, IDD, 0u)
{
    for (int id : {kTemperamentField, kFaultsField, kNonStandardField})
        m_fieldsOwned.AddIds(id, 0);
    // Ownership follows the table, so a row added to the group is owned by the page without a
    // change here.
    ForEachGroupRow(kBreedPageGroup,
                    [this](const LookupFieldEntry& row, int) { m_fieldsOwned.AddIds(int(row.fieldId), 0); });
    m_breedSelect.m_strEmptyListMessage = "There are currently no entries in the standard ~breed~ list.\n\nTo set up "
                                          "the ~breed~ list, select ~Breeds~... from the Configure menu";
}

// An animal whose sex is not set counts as not male, so it keeps its gestation period and is given
// the default one.
BOOL CAnimalBreedPage::IsMale() const
{
    const CFieldValue* sex = m_pRecord ? m_pRecord->PeekField(kAnimalFieldSex) : nullptr;
    return sex && sex->IsSet() && sex->GetValueWord() == kSexMale;
}

// Settles the gestation period first, before the controls are bound and the base class initialises
// the page, so that the page opens on a record that is already consistent.
BOOL CAnimalBreedPage::OnInitDialog()
{
    CRecordSheetBase* entry = GetRecordSheet();
    if (m_pRecord && IsMale()) {
        // A male has no gestation period: one stored on him (the program's default, given
        // before his sex was) goes, and the entry's copy loses it too, so that Cancel after
        // looking at the page asks nothing.
        if (IsFieldSet(kBreedGestation)) {
            m_pRecord->ClearField(kBreedGestation);
            if (entry && entry->m_pSavedCopy && !entry->m_pSavedCopy->IsFieldNotSet(kBreedGestation))
                entry->m_pSavedCopy->ClearField(kBreedGestation);
        }
    } else if (m_pRecord && !IsFieldSet(kBreedGestation)) {
        // The stored text is the plain decimal number, the same form DoDataExchange writes, so a
        // later save of an unchanged value compares equal.
        CString days;
        days.Format("%d", DefaultDaysGestation);
        m_pRecord->SetText(kBreedGestation, days);
        // The program's own default is not a change of the user's: the entry's copy takes
        // it too, so that Cancel after looking at the page asks nothing.
        if (entry && entry->m_pSavedCopy)
            entry->m_pSavedCopy->SetText(kBreedGestation, days);
    }
    // One function serves both passes, so the controls that are marked are the same ones that are
    // labelled. False marks them before the base class initialises the page, true labels them
    // after it.
    auto bind = [this](bool label) {
        if (label) {
            LabelTextField(this, IDC_TEMPERAMENT, kTemperamentField, &m_temperamentEdit, nullptr);
            LabelTextField(this, IDC_FAULTS, kFaultsField, &m_faultsEdit, nullptr);
            LabelCheckField(this, IDC_NON_STANDARD, kNonStandardField);
        } else {
            MarkTextField(this, IDC_TEMPERAMENT, kTemperamentField, &m_temperamentEdit, nullptr);
            MarkTextField(this, IDC_FAULTS, kFaultsField, &m_faultsEdit, nullptr);
            MarkCheckField(this, IDC_NON_STANDARD, kNonStandardField);
        }
        ForEachGroupRow(kBreedPageGroup, [&](const LookupFieldEntry& row, int position) {
            const int control = int(row.controlId);
            const int field = int(row.fieldId);
            // The value list flag is tested first and wins when a row has both flags. A word list
            // row gets the edit kept for its position, and a row with neither flag is a plain text
            // field.
            if (row.flags & kLookupValueList)
                label ? LabelComboField(this, control, field) : MarkComboField(this, control, field);
            else if (row.flags & kLookupWordList)
                label ? LabelTextField(this, control, field, &m_wordEdits[position], nullptr)
                      : MarkTextField(this, control, field, &m_wordEdits[position], nullptr);
            else
                label ? LabelTextField(this, control, field, nullptr, nullptr)
                      : MarkTextField(this, control, field, nullptr, nullptr);
        });
    };
    bind(false);
    const BOOL result = CAnimalRecordPage::OnInitDialog();
    bind(true);
    // Both groups are attached to the same selector, so choosing a standard breed here also
    // reaches the genotype fields, which are shown on the other page. Without a breed database
    // nothing is attached.
    if (g_breedDatabase) {
        AttachLookupSelectors(*g_breedDatabase, kBreedPageGroup, m_breedSelect, m_pRecord, TRUE, TRUE);
        AttachLookupSelectors(*g_breedDatabase, kGenotypePageGroup, m_breedSelect, m_pRecord, FALSE, FALSE);
    }
    m_hints.SetHintById(this, IDC_BREED_SELECT,
                        ExpandedTerms("Click here to select the ~breed~ of the ~animal~ from the list of standard "
                                      "~breeds~. By selecting a standard ~breed~ you can set up all of the ~breed~ "
                                      "fields in a single step."));
    m_hints.SetHintById(this, IDC_CUSTOMISE_BREED_LIST,
                        ExpandedTerms("Click this button to ~customise~ the list of standard ~breeds~ that you see "
                                      "when you click the 'Choose From Standard ~Breeds~' button. E.g. you might "
                                      "want to restrict the list so it only contains ~breeds~ that you work with."));
    m_hints.SetHintById(this, IDC_CONFIGURE_BREEDS,
                        ExpandedTerms("Click this button to ~customise~ the ~breed~ database. The ~breed~ database "
                                      "stores all the information about the standard ~breeds~, such as all the "
                                      "possible choices for the above fields."));
    return result;
}

// Shows the record in the controls without an exchange, so nothing is validated. A field that is
// not set empties its control, which removes a text left from before.
void CAnimalBreedPage::CopyRecordToControls()
{
    ForEachGroupRow(kBreedPageGroup, [this](const LookupFieldEntry& row, int) {
        const CString text = IsFieldSet(int(row.fieldId)) ? m_pRecord->GetFieldText(int(row.fieldId)) : CString();
        CWnd* control = GetDlgItem(int(row.controlId));
        if (!control)
            return;
        // A drop-down combo box takes any text, listed or not; a male shows no gestation period.
        control->SetWindowText(int(row.controlId) == IDC_GESTATION && IsMale() ? CString() : text);
    });
}

// Brings the page into line with the record each time it is shown. The sex is not one of this
// page's fields and may have changed since the last visit, so the gestation period is settled
// again.
BOOL CAnimalBreedPage::OnSetActive()
{
    if (!CAnimalRecordPage::OnSetActive())
        return FALSE;
    const BOOL male = IsMale();
    if (male)
        MarkNotSetIfSet(kBreedGestation);
    if (CWnd* gestation = GetDlgItem(IDC_GESTATION)) {
        if (male)
            gestation->SetWindowText("");
        gestation->EnableWindow(!male);
        // The spin button is taken to be the window that follows the edit, so the dialog has to
        // keep the two next to each other in that order.
        if (CWnd* spin = gestation->GetWindow(GW_HWNDNEXT))
            spin->EnableWindow(!male);
    }
    InfoBox("PromptAnimalBreedPage", 0, "%s",
            "There are two approaches to setting the ~breed~ fields in ~aanimal~ record.\n\nOne way is to click the "
            "'Choose From Standard ~Breeds~' button, then select from a list of known 'standard' ~breeds~. This list "
            "will normally include all ~breeds~ in the '~breed~ database', which might be quite large. You can "
            "~customise~ it by clicking the ~Customise~ List button. To configure the actual ~breeds~ from which "
            "this list is drawn, click the Configure ~Breeds~ button.\n\nAlternatively you can simply select each "
            "field separately. Those fields that have arrows to their right have lists of standard values for those "
            "fields - click the arrows to select from these lists. To configure the lists, first click the "
            "Configure ~Breeds~ button, then click the Edit Field Lists button.\n\nFor further information about "
            "~breed~ fields and the ~breed~ database click the Help button at the bottom of the ~Animal~ Details "
            "window.");
    // Comes after the gestation period was cleared for a male, so the controls show the record as
    // it now stands.
    CopyRecordToControls();
    m_breedSelect.SetDocument(g_breedDatabase);
    return TRUE;
}

// Empties the lists but keeps what is typed in each box. Rows without a value list and boxes that
// have no window yet are passed over.
void CAnimalBreedPage::ResetComboLists()
{
    ForEachGroupRow(kBreedPageGroup, [this](const LookupFieldEntry& row, int position) {
        CItemComboBox& combo = m_combos[position];
        if (!(row.flags & kLookupValueList) || !combo.GetSafeHwnd())
            return;
        // Emptying the list empties the edit part too: the typed text stays.
        CString text;
        // The text has to be read before the reset and put back after it; in the other order there
        // would be nothing left to restore.
        combo.GetWindowText(text);
        combo.ResetContent();
        combo.SetWindowText(text);
    });
}

// Exchanges the fixed fields, then the table rows, then the gestation period, and checks the
// result against the breed database last. The order matters when saving, since the comparison
// reads the record that the earlier steps have filled.
void CAnimalBreedPage::DoDataExchange(CDataExchange* pDX)
{
    CAnimalRecordPage::DoDataExchange(pDX);
    if (!m_pRecord)
        return;
    ExchangeTextField(pDX, IDC_TEMPERAMENT, kTemperamentField, &m_temperamentEdit, nullptr);
    ExchangeTextField(pDX, IDC_FAULTS, kFaultsField, &m_faultsEdit, nullptr);
    ExchangeCheckField(pDX, IDC_NON_STANDARD, kNonStandardField);
    ForEachGroupRow(kBreedPageGroup, [&](const LookupFieldEntry& row, int position) {
        const int control = int(row.controlId);
        const int field = int(row.fieldId);
        // Left to the block below, which checks the range and treats a male differently.
        if (control == IDC_GESTATION)
            return;
        if (row.flags & kLookupValueList)
            ExchangeComboField(pDX, control, field, m_combos[position], g_breedDatabase, nullptr);
        else
            ExchangeTextField(pDX, control, field, (row.flags & kLookupWordList) ? &m_wordEdits[position] : nullptr,
                              nullptr);
    });

    // The gestation period: a whole number of days, and none at all for a male.
    if (GetDlgItem(IDC_GESTATION)) {
        if (IsMale()) {
            // The field is cleared in both directions, while the control is emptied only when the
            // page is being filled.
            MarkNotSetIfSet(kBreedGestation);
            if (!pDX->m_bSaveAndValidate)
                SetDlgItemText(IDC_GESTATION, "");
        } else if (pDX->m_bSaveAndValidate) {
            int days = 0;
            // Read as a number, so text that is not a number stops the save, and so does a value
            // outside 0 to 1000: 63 is accepted, 1001 is not.
            DDX_Text(pDX, IDC_GESTATION, days);
            DDV_MinMaxInt(pDX, days, 0, 1000);
            CString text;
            text.Format("%d", days);
            // Formatting the number gives one spelling, and the record is written only when that
            // differs. With "63" stored, a typed "063" becomes "63" and nothing is written.
            if (!IsFieldSet(kBreedGestation) || m_pRecord->GetFieldText(kBreedGestation) != text)
                m_pRecord->SetText(kBreedGestation, text);
        } else {
            // Filled as text and not as a number, so a period that is not set shows as blank
            // instead of 0.
            CString text = IsFieldSet(kBreedGestation) ? m_pRecord->GetFieldText(kBreedGestation) : CString();
            DDX_Text(pDX, IDC_GESTATION, text);
        }
    }

    DDX_LookupSelectButton(pDX, IDC_BREED_SELECT, m_breedSelect, g_breedDatabase, &LastBreedSel);

    if (pDX->m_bSaveAndValidate) {
        // Read from the record, where the check box was stored earlier in this same exchange, so a
        // box ticked just now already counts.
        const CFieldValue* flag = m_pRecord->PeekField(kNonStandardField);
        const BOOL nonStandard = flag && flag->IsSet() && flag->GetValueWord() != 0;
        if (!nonStandard) {
            // Zero means the save must not go on. The two preferences are passed along to the
            // comparison, one for the field lists and one for the breed records.
            const int result = CompareWithBreedDatabase(UpdateBreedDatabaseListsDuringAnimalEntry,
                                                        UpdateBreedDatabaseDuringAnimalEntry);
            // The selector and the lists are renewed before the failure is raised, because Fail
            // leaves the function by an exception and nothing after it would run.
            m_breedSelect.SetDocument(g_breedDatabase);
            ResetComboLists();
            if (!result)
                pDX->Fail();
        }
    }
}

void CAnimalBreedPage::OnCustomiseBreedList()
{
    // The selector is handed the global breed database again once the window has closed, here and
    // after the other calls that work on the breed database.
    ConfigureBreedSelectorList(DocumentOf(*this), GetParent());
    m_breedSelect.SetDocument(g_breedDatabase);
}

void CAnimalBreedPage::OnConfigureBreeds()
{
    ConfigureBreeds(DocumentOf(*this), GetParent());
    m_breedSelect.SetDocument(g_breedDatabase);
    // The lists are refilled from the database at once. This differs from ResetComboLists, which
    // leaves them empty and keeps the typed text.
    ForEachGroupRow(kBreedPageGroup, [this](const LookupFieldEntry& row, int position) {
        if ((row.flags & kLookupValueList) && m_combos[position].GetSafeHwnd())
            RefillComboField(int(row.fieldId), m_combos[position], g_breedDatabase);
    });
}

// Takes the clicks of its two buttons and returns TRUE so that they go no further; every other
// command is passed to the base class.
BOOL CAnimalBreedPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_CUSTOMISE_BREED_LIST:
            OnCustomiseBreedList();
            return TRUE;
        case IDC_CONFIGURE_BREEDS:
            OnConfigureBreeds();
            return TRUE;
        default:
            break;
        }
    }
    return CAnimalRecordPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- the Genotype page

CAnimalGenotypePage::CAnimalGenotypePage(CRecord* record) : CAnimalRecordPage(record, IDD, 0u)
{
    ForEachGroupRow(kGenotypePageGroup,
                    [this](const LookupFieldEntry& row, int) { m_fieldsOwned.AddIds(int(row.fieldId), 0); });
}

// Null both for a missing record and for a record of another class, so callers need a single test.
CAnimalRecord* CAnimalGenotypePage::Animal() const
{
    return dynamic_cast<CAnimalRecord*>(m_pRecord);
}

CString CAnimalGenotypePage::GetCaptionText(const char* caption) const
{
    return ExpandedTerms(caption);
}

// Marks the genotype edits before the base class initialises the page and labels them after it, as
// the Breed page does, then sets the hints and the state of the buttons.
BOOL CAnimalGenotypePage::OnInitDialog()
{
    ForEachGroupRow(kGenotypePageGroup, [this](const LookupFieldEntry& row, int) {
        MarkTextField(this, int(row.controlId), int(row.fieldId), nullptr, nullptr);
    });
    const BOOL result = CAnimalRecordPage::OnInitDialog();
    ForEachGroupRow(kGenotypePageGroup, [this](const LookupFieldEntry& row, int) {
        LabelTextField(this, int(row.controlId), int(row.fieldId), nullptr, nullptr);
    });
    const struct {
        int id;
        const char* text;
    } hints[] = {
        {IDC_SET_TO_BREED_DEFAULT,
         "Click this button to set the ~genotype~ fields for this ~animal~ to the defaults for its ~breed~.\n\nThis "
         "is done by looking up the ~breed~ (as given on the ~Breed~ tab) in the ~breed~ database, and copying the "
         "associated ~genotype~ from the ~breed~ database record into this screen."},
        {IDC_SAVE_AS_BREED_DEFAULT,
         "Click this button to save the ~genotype~ fields as entered here for this ~animal~ as the defaults for its "
         "~breed~.\n\nThis is done by looking up the ~breed~ (as given on the ~Breed~ tab) in the ~breed~ database, "
         "and setting the ~genotype~ fields in the located ~breed~ database record to those displayed on this "
         "screen."},
        {IDC_VERIFY_AGAINST_BREED,
         "Click this button to verify that the ~genotype~ entered here is consistent with the genetic rules that "
         "apply to the given ~breed~.\n\nThis needs a genetics configuration that associates ~genotypes~ with known "
         "~breeds~."},
        {IDC_VERIFY_AGAINST_PARENTS,
         "Click this button to verify that the ~genotype~ entered here is consistent with the ~genotypes~ of the "
         "parents.\n\nFor example, ~aanimal~ cannot be heterozygous for a gene for which both parents are "
         "homozygous."},
        {IDC_CONFIGURE_GENETICS, "Click this button to set up the genetics configuration."},
        {IDC_SELECT_GENOTYPE,
         "Click this button to select the ~genotype~ in a friendly way instead of keying in the fields.\n\nThe "
         "window that opens depends entirely on the genetics configuration; the button is greyed out when the "
         "current configuration does not use this feature."},
    };
    // The texts in the table still hold their ~terms~, which are expanded here as each hint is
    // set.
    for (const auto& hint : hints)
        m_hints.SetHintById(this, hint.id, ExpandedTerms(hint.text));
    UpdateControlsUI();
    return result;
}

// Sets the buttons by whether the genetics can be used and whether the sex is known. It returns
// early while the page has no window, as there are no buttons to set then.
void CAnimalGenotypePage::UpdateControlsUI()
{
    CAnimalRecordPage::UpdateControlsUI();
    if (!GetSafeHwnd())
        return;
    // An empty reason means that the genetics are usable.
    const BOOL usable = GetGeneticsUnavailableText().IsEmpty();
    CAnimalRecord* animal = Animal();
    // Code 2 stands for a sex that is not set. Choosing a genotype needs the sex, since the rules
    // are looked up by it in OnSelectGenotype.
    const BOOL sexSet = animal && animal->GetSexCode() != 2;
    // The configuration button stays enabled in every state, because it is the way out when the
    // genetics are not usable.
    const struct {
        int id;
        BOOL enabled;
    } states[] = {
        {IDC_SET_TO_BREED_DEFAULT, usable},      {IDC_SAVE_AS_BREED_DEFAULT, usable},
        {IDC_VERIFY_AGAINST_BREED, usable},      {IDC_VERIFY_AGAINST_PARENTS, usable},
        {IDC_SELECT_GENOTYPE, usable && sexSet}, {IDC_CONFIGURE_GENETICS, TRUE},
    };
    // A button is touched only when its state really changes. Both sides are turned into bool
    // first, as two BOOL values can both mean true and still differ as numbers.
    for (const auto& state : states)
        if (CWnd* button = GetDlgItem(state.id); button && bool(button->IsWindowEnabled()) != bool(state.enabled))
            button->EnableWindow(state.enabled);
}

void CAnimalGenotypePage::CopyRecordToControls()
{
    // Setting the text of an edit makes it report a change, and OnCommand would post a
    // recomputation for each one. The previous value is put back at the end, not FALSE, so a
    // caller that had already suppressed the changes stays suppressed.
    const BOOL suppressed = m_bSuppress;
    m_bSuppress = TRUE;
    ForEachGroupRow(kGenotypePageGroup, [this](const LookupFieldEntry& row, int) {
        const CString text = IsFieldSet(int(row.fieldId)) ? m_pRecord->GetFieldText(int(row.fieldId)) : CString();
        if (CWnd* edit = GetDlgItem(int(row.controlId)))
            edit->SetWindowText(text);
    });
    m_bSuppress = suppressed;
}

// Stores the edits as they stand, without validating, which lets it run while the user is still
// typing. Text is trimmed, blank text makes the field not set, and an unchanged field is not
// written: " Aa " over a stored "Aa" leaves the record alone.
void CAnimalGenotypePage::CopyControlsToRecord()
{
    // A row whose control does not exist is skipped before its text is read. It would otherwise
    // read as empty, and the stored value would be cleared.
    ForEachGroupRow(kGenotypePageGroup, [this](const LookupFieldEntry& row, int) {
        if (!GetDlgItem(int(row.controlId)))
            return;
        const CString text = TrimmedText(this, int(row.controlId));
        const int field = int(row.fieldId);
        if (text.IsEmpty())
            MarkNotSetIfSet(field);
        else if (!IsFieldSet(field) || m_pRecord->GetFieldText(field) != text)
            m_pRecord->SetText(field, text);
    });
}

BOOL CAnimalGenotypePage::OnSetActive()
{
    if (!CAnimalRecordPage::OnSetActive())
        return FALSE;
    if (!GetGeneticsUnavailableText().IsEmpty())
        InfoBox(nullptr, 0, "%s",
                "You need to configure the genetics in order to use the advanced genetics facilities.\n\nClick OK, "
                "and then click the Configure Genetics button to do this.");
    // The genotype may have been set from the Breed page, so the edits are filled again. This has
    // to come before the recomputation, which copies the edits back into the record and would
    // overwrite new values with old ones.
    CopyRecordToControls();
    // Posted and not called, so the computation runs once the page has finished becoming active.
    PostMessage(WM_RECOMPUTE_PHENOTYPE);
    UpdateControlsUI();
    return TRUE;
}

void CAnimalGenotypePage::DoDataExchange(CDataExchange* pDX)
{
    CAnimalRecordPage::DoDataExchange(pDX);
    if (!m_pRecord)
        return;
    const BOOL suppressed = m_bSuppress;
    // Keeps the edits from posting a recomputation each while they are filled; one is posted for
    // all of them below.
    m_bSuppress = TRUE;
    ForEachGroupRow(kGenotypePageGroup, [&](const LookupFieldEntry& row, int) {
        ExchangeTextField(pDX, int(row.controlId), int(row.fieldId), nullptr, nullptr);
    });
    // Needed only when the page is being filled, where the suppressed changes would leave the old
    // phenotype on display.
    if (!pDX->m_bSaveAndValidate && GetSafeHwnd())
        PostMessage(WM_RECOMPUTE_PHENOTYPE);
    m_bSuppress = suppressed;
}

// Moves the edits into the record, then computes the phenotype from the record and shows it.
// Running it several times in a row does no harm: the later runs find the fields unchanged and
// write nothing.
void CAnimalGenotypePage::RecomputePhenotype()
{
    CAnimalRecord* animal = Animal();
    if (!animal || !GetSafeHwnd())
        return;
    // Must come first, because both texts below are worked out from the record and not from the
    // edits.
    CopyControlsToRecord();
    CString text;
    text.Format("Computed phenotype:\r\n%s", animal->GetPhenotypeWithCarriedTraits(FALSE).GetString());
    const CString assumed = animal->GetAssumedGenotypeText();
    // The second part appears only when something had to be assumed.
    if (!assumed.IsEmpty())
        text += "\r\n\r\nAssumed genotype:\r\n" + assumed;
    SetDlgItemText(IDC_PHENOTYPE, text);
}

LRESULT CAnimalGenotypePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RECOMPUTE_PHENOTYPE) {
        RecomputePhenotype();
        return 0;
    }
    return CAnimalRecordPage::WindowProc(message, wParam, lParam);
}

BOOL CAnimalGenotypePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_CHANGE) {
        // The edit is looked up in the table, so a row added to the group is watched without a
        // change here.
        bool genotypeEdit = false;
        ForEachGroupRow(kGenotypePageGroup,
                        [&](const LookupFieldEntry& row, int) { genotypeEdit |= int(row.controlId) == id; });
        // The change is treated as handled even while suppressed; only the recomputation is left
        // out. Changes in other edits go on to the base class.
        if (genotypeEdit) {
            if (!m_bSuppress)
                PostMessage(WM_RECOMPUTE_PHENOTYPE);
            return TRUE;
        }
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case IDC_SET_TO_BREED_DEFAULT:
            OnSetToBreedDefault();
            return TRUE;
        case IDC_SAVE_AS_BREED_DEFAULT:
            OnSaveAsBreedDefault();
            return TRUE;
        case IDC_VERIFY_AGAINST_BREED:
            OnVerifyAgainstBreedFields();
            return TRUE;
        case IDC_VERIFY_AGAINST_PARENTS:
            OnVerifyAgainstParents();
            return TRUE;
        case IDC_SELECT_GENOTYPE:
            OnSelectGenotype();
            return TRUE;
        case IDC_CONFIGURE_GENETICS:
            OnConfigureGenetics();
            return TRUE;
        default:
            break;
        }
    }
    return CAnimalRecordPage::OnCommand(wParam, lParam);
}

// Looks up the animal's breed by its full name, picks one of the three sets of defaults and writes
// it over the six genotype fields. Every refusal returns before the first field is written, so an
// error leaves the animal as it was.
void CAnimalGenotypePage::OnSetToBreedDefault()
{
    CAnimalRecord* animal = Animal();
    if (!animal)
        return;
    // Breed not set and breed left blank both come out as an empty text here, and both are
    // refused.
    const CString fullBreed = animal->GetTextOr(kBreedFullName, "");
    if (fullBreed.IsEmpty()) {
        ErrorBox(nullptr, 0, "%s",
                 "You need to specify the ~fullbreed~ of this ~animal~ before you can load default ~breed~ "
                 "~genotypes~ from the ~breed~ database.");
        return;
    }
    // A missing breed database and a name that is not found share one message; the null test comes
    // first and keeps the lookup from running without a database.
    BreedDefaults defaults;
    if (!g_breedDatabase ||
        !LookupRecordFieldsByName(*g_breedDatabase, kBreedFullName, fullBreed, BreedDefaults::kCount,
                                  defaults.requests)) {
        ErrorBox(nullptr, 0,
                 "Cannot locate an entry in the ~breed~ database for ~fullbreed~ '%s'.\n\nIn order to set the "
                 "~genotypes~ to the defaults for a given ~breed~, there needs to be a record in the ~breed~ database "
                 "that matches the ~fullbreed~ of this ~animal~. At present there is no such record in the ~breed~ "
                 "database.\n\nTo configure the ~breed~ database, select ~Breeds~ from the Configure menu.",
                 fullBreed.GetString());
        return;
    }
    const int sex = animal->GetSexCode();
    // Starts from the defaults for either sex. When the record is sex-specific all six are
    // replaced, even by empty ones, so the two kinds are not mixed.
    CString chosen[6];
    for (int i = 0; i < 6; ++i)
        chosen[i] = defaults.AnySex(i);
    if (defaults.SexSpecific()) {
        if (sex == 2) {
            ErrorBox(nullptr, 0,
                     "~Genotypes~ for ~fullbreed~ '%s' are specified separately for each sex in the ~breed~ "
                     "database. However this ~animal~ does not have its sex set, so ~AppName~ cannot deduce which "
                     "~genotypes~ to use.\n\nPlease set the sex of this ~animal~ first.",
                     fullBreed.GetString());
            return;
        }
        // Code 2 has already returned, so anything but 1 is taken as female.
        for (int i = 0; i < 6; ++i)
            chosen[i] = sex == 1 ? defaults.Male(i) : defaults.Female(i);
    }
    bool allEmpty = true;
    // An empty default clears the animal's field instead of leaving the typed one: with no default
    // at position 3, field 75 ends up not set. The animal then matches the breed record exactly.
    for (int i = 0; i < 6; ++i) {
        if (chosen[i].IsEmpty())
            MarkNotSetIfSet(kGenotypeRow[i]);
        else
            animal->SetText(kGenotypeRow[i], chosen[i]);
        allEmpty = allEmpty && chosen[i].IsEmpty();
    }
    // The copy suppresses the change notices of the edits, so the recomputation has to be posted
    // separately.
    CopyRecordToControls();
    if (GetSafeHwnd())
        PostMessage(WM_RECOMPUTE_PHENOTYPE);
    // By now the animal's genotype fields have been cleared; the message explains why the page
    // went blank.
    if (allEmpty)
        InfoBox("NoBreedDefaultGenotypes", 0,
                "No ~genotypes~ were located in the ~breed~ database for ~fullbreed~ '%s'", fullBreed.GetString());
}

// The reverse of OnSetToBreedDefault: takes the six genotype fields of the animal and puts them
// into the set of defaults that fits its sex, then writes the breed record.
void CAnimalGenotypePage::OnSaveAsBreedDefault()
{
    CAnimalRecord* animal = Animal();
    // Brings the screen into the record first and stops when the page does not validate. Without a
    // window there is nothing to bring over, and the record is used as it is.
    if (!animal || (GetSafeHwnd() && !UpdateData(TRUE)))
        return;
    const CString fullBreed = animal->GetTextOr(kBreedFullName, "");
    if (fullBreed.IsEmpty()) {
        ErrorBox(nullptr, 0, "%s",
                 "You need to specify the ~fullbreed~ of this ~animal~ before you can save its ~genotypes~ as the "
                 "~breed~ default.");
        return;
    }
    // All 19 values are read before anything is changed, since the update at the end writes all
    // 19. The sets that are not replaced below go back with what they held.
    BreedDefaults defaults;
    if (!g_breedDatabase ||
        !LookupRecordFieldsByName(*g_breedDatabase, kBreedFullName, fullBreed, BreedDefaults::kCount,
                                  defaults.requests)) {
        ErrorBox(nullptr, 0,
                 "Cannot locate an entry in the ~breed~ database for ~fullbreed~ '%s'.\n\nIn order to save the given "
                 "~genotypes~ as the defaults for the associated ~breed~, there needs to be a record in the ~breed~ "
                 "database that matches the ~fullbreed~ of this ~animal~. At present there is no such record in the "
                 "~breed~ database.\n\nTo configure the ~breed~ database, select ~Breeds~ from the Configure menu.",
                 fullBreed.GetString());
        return;
    }
    CString genotypes[6];
    bool allEmpty = true;
    for (int i = 0; i < 6; ++i) {
        genotypes[i] = animal->GetTextOr(kGenotypeRow[i], "");
        allEmpty = allEmpty && genotypes[i].IsEmpty();
    }
    // Saving six empty texts would wipe the defaults of the breed, so this case is asked about,
    // with No as the default answer.
    if (allEmpty &&
        !AskYesNoDefaultNo(nullptr, 0, "%s",
                           "There is no ~genotype~ entered for this ~animal~.\n\nDo you mean to remove "
                           "all default ~genotypes~ associated with this ~breed~ of ~animal~?"))
        return;
    const int sex = animal->GetSexCode();
    for (int i = 0; i < 6; ++i) {
        // One set is replaced: the common one, or the one for the animal's sex when the record is
        // sex-specific. For a sex-specific breed and sex code 2 no branch applies, and the test
        // after the loop returns before anything is written.
        if (!defaults.SexSpecific())
            defaults.AnySex(i) = genotypes[i];
        else if (sex == 1)
            defaults.Male(i) = genotypes[i];
        else if (sex == 0)
            defaults.Female(i) = genotypes[i];
    }
    if (defaults.SexSpecific() && sex == 2) {
        ErrorBox(nullptr, 0, "%s",
                 "The sex has not been specified for this ~animal~, yet the default ~genotypes~ for this ~breed~ of "
                 "~animal~ are given separately for each sex in the ~breed~ database record.\n\nTo make this change "
                 "to the ~breed~ database, select ~Breeds~ from the Configure menu and directly modify the relevant "
                 "~breed~ record.");
        return;
    }
    UpdateBreedRecordFields(fullBreed, BreedDefaults::kCount, defaults.requests);
}

// Checks the genotype on screen against the rules for the stated breed. The check fills two lists,
// the problems and the fields found consistent, and the two together decide what is shown.
void CAnimalGenotypePage::OnVerifyAgainstBreedFields()
{
    CAnimalRecord* animal = Animal();
    if (!animal || (GetSafeHwnd() && !UpdateData(TRUE)))
        return;
    const CString caption = GetCaptionText("Verify ~Genotype~");
    CStringArray problems;
    CStringArray consistent;
    CheckAnimalGeneRules(*animal, problems, &consistent);
    // No problems can also mean that nothing could be checked. The list of consistent fields tells
    // the two apart: with entries it is a success, without any it is reported as an error.
    if (problems.GetSize() == 0) {
        if (consistent.GetSize() > 0)
            InfoBoxCaption(nullptr, caption, "%d field(s) checked and found to be consistent with the stated %s: %s",
                           int(consistent.GetSize()), ExpandedTerms("~genotype~").GetString(),
                           JoinNames(consistent).GetString());
        else
            ErrorBoxCaption(nullptr, caption, "%s",
                            "Cannot determine any ~breed~ field values for the stated ~genotype~.");
        return;
    }
    ShowProblemList(nullptr, caption, problems, 0, ConsistencyExplanation(consistent), this);
}

// Checks the genotype on screen against the parents. There are three outcomes: no problems,
// problems alone, or problems with an offer to list the genotypes the parents can produce.
void CAnimalGenotypePage::OnVerifyAgainstParents()
{
    CAnimalRecord* animal = Animal();
    if (!animal || (GetSafeHwnd() && !UpdateData(TRUE)))
        return;
    const CString caption = "Verify Against Parents";
    CStringArray problems;
    CStringArray possible;
    CheckAnimalGenotype(*animal, 0, problems, &possible);
    if (problems.GetSize() == 0) {
        InfoBoxCaption(nullptr, caption, "%s",
                       "~Genotype~ appears to be consistent with the ~genotypes~ of the parents");
        return;
    }
    // With no possible genotypes to offer, the problems are shown without the question.
    if (possible.GetSize() == 0) {
        ShowProblemList(nullptr, caption, problems, PLO_ERROR_FORM, nullptr, this);
        return;
    }
    // The parents could be evaluated: what they can give rise to is offered beside the
    // problems.
    if (!ShowProblemsQuestion(nullptr, caption, problems, 0,
                              ExpandedTerms("Would you like to view the possible ~genotypes~ the parents can give "
                                            "rise to?"),
                              this))
        return;
    CSingleItemSelectDlg list(IDD_POSSIBLE_GENOTYPES, this);
    // The list is there to be read: the result of the dialog is not used and the animal's fields
    // are left alone.
    list.m_bPlain = TRUE;
    list.m_saItems.Copy(possible);
    list.m_strCaption = ExpandedTerms("Possible ~Genotypes~");
    list.DoModal();
}

// Opens the genotype dialog once three things hold: the screen has been stored in the record, the
// genetics are usable and the gene rules for the animal's sex can be found. Each failure shows its
// own message, apart from a failed validation, which simply returns.
void CAnimalGenotypePage::OnSelectGenotype()
{
    CAnimalRecord* animal = Animal();
    if (!animal || (GetSafeHwnd() && !UpdateData(TRUE)))
        return;
    const CString caption = GetCaptionText("Select ~Genotype~");
    // The genotype is chosen in the genetics configuration's own dialog: without a usable
    // configuration there is nothing to choose from.
    const CString unavailable = GetGeneticsUnavailableText();
    if (!unavailable.IsEmpty()) {
        ErrorBoxCaption(nullptr, caption, "%s", unavailable.GetString());
        return;
    }
    // Only the success of the lookup and its error text matter here; the genotype it returns is
    // not passed on, and the dialog works from the animal itself.
    CString genotype;
    CString error;
    // An animal without a genotype yet is where choosing one starts, so an empty genotype
    // is looked up too; a genotype with problems that can be repaired goes on to the
    // dialog, which asks about them first.
    if (!animal->GetAnimalGeneRules(animal->GetSexCode(), genotype, error,
                                    kGeneRulesAssume | kGeneRulesAllowEmpty | kGeneRulesLenient)) {
        ErrorBoxCaption(nullptr, caption, "%s", error.GetString());
        return;
    }
    // The dialog is given the animal and not the edits, so after a choice the edits are filled
    // again from the record.
    if (RunSelectGenotypeDialog(*animal, GetParent()))
        CopyRecordToControls();
}

void CAnimalGenotypePage::OnConfigureGenetics()
{
    // The window belongs to the database of the record shown: its report and notes print
    // with that database's printer settings.
    CRecordRegister* reg = m_pRecord ? m_pRecord->m_pRegister : nullptr;
    auto* document = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    // The document is null when there is no record, no register or a document of another class,
    // and the window is opened all the same.
    RunGeneticsConfigurationDialog(document, GetParent());
}
