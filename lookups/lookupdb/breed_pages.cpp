/*
 * Runs the two-page entry sheet of a breed record, moving values between controls and record
 * fields. The first page leaves its lookup controls to shared helpers and handles the gestation
 * period itself. The second works from one table of genotype kinds: the radio buttons decide
 * whether its first column stands for the common or the male fields, and exchange, captions and
 * selection follow that choice. Choosing a genotype goes from page to record, through the
 * installed hook, and back to the page. A depth counter keeps mode and selection clicks from being
 * acted on during set-up and exchange.
 */
#include "lookups/lookupdb/breed_pages.h"

#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "lookups/lookupdb/breed_genetics.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_data_doc.h"
#include "lookups/lookupdb/lookup_records.h"
#include "platform/dialogs/ddx.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <iterator>

namespace {

constexpr int kGestationEdit = 41169;

// Gives null for a null record as well as for one that is not a lookup record; callers then skip
// the lookup helpers.
CLookupDataDoc* LookupDocOf(CRecord* record)
{
    auto* type = dynamic_cast<CLookupRecord*>(record);
    return type ? type->GetLookupDocument() : nullptr;
}

} // namespace

CBreedRecordPage::CBreedRecordPage(CRecord* record) : CRecordPageBase(record, IDD_BREED_PAGE, CString("Breed"))
{
    if (CLookupDataDoc* doc = LookupDocOf(m_pRecord))
        MarkLookupPageFields(*doc, kLookupOwnWindow, *this);
}

// Hands out the page's own combo boxes, not copies, so the result must not outlive the page.
LookupPageControls CBreedRecordPage::Controls()
{
    LookupPageControls controls;
    controls.combos = m_combos;
    controls.count = kComboCount;
    return controls;
}

BOOL CBreedRecordPage::OnInitDialog()
{
    CLookupDataDoc* doc = LookupDocOf(m_pRecord);
    // The helpers bracket the base call: controls are prepared before the base sets the page up
    // and initialised after it.
    if (doc)
        PrepareLookupControls(*doc, kLookupOwnWindow, *this, this, Controls());
    const BOOL result = CRecordPageBase::OnInitDialog();
    if (doc)
        InitLookupControls(*doc, kLookupOwnWindow, *this, this, Controls());
    return result;
}

void CBreedRecordPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPageBase::DoDataExchange(pDX);
    if (CLookupDataDoc* doc = LookupDocOf(m_pRecord))
        ExchangeLookupControls(*doc, kLookupOwnWindow, *this, pDX, Controls());
    // The gestation period is a whole number of days from 0 to 1000.
    if (GetDlgItem(kGestationEdit) && m_pRecord) {
        int days = 0;
        if (!pDX->m_bSaveAndValidate)
            TextToInt32(m_pRecord->GetTextOr(kBreedGestation, "0"), &days);
        // One call serves both directions: loading shows the number read from the record, saving
        // fills it from the edit box. The range check stands before SetText, so the text written
        // back is a plain decimal number.
        DDX_Text(pDX, kGestationEdit, days);
        DDV_MinMaxInt(pDX, days, 0, 1000);
        if (pDX->m_bSaveAndValidate) {
            CString text;
            text.Format("%d", days);
            m_pRecord->SetText(kBreedGestation, text);
        }
    }
}

CBreedRecordSheet::CBreedRecordSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption,
                                     CWnd* parent, UINT firstPage)
    : CRecordSheetBase(record, newRecord, entryFlags, caption, parent, firstPage), m_breedPage(record),
      m_genotypePage(record)
{
    // The pages are members, built only after the base class, so they are added here rather than
    // passed to the base constructor.
    AddRecordPage(&m_breedPage);
    AddRecordPage(&m_genotypePage);
}

// ---------------------------------------------------------------- the Genotype page

namespace {

constexpr int kCommonRadio = 41288;
constexpr int kSexSpecificRadio = 41289;
constexpr int kConfigureGeneticsButton = 41283;
constexpr int kFirstGroup = 41290;
constexpr int kSecondGroup = 41291;
constexpr int kSelectFirstButton = 41294;
constexpr int kSelectSecondButton = 41295;

// Columns are common, male and female field, then first and second control. In the first row,
// control 41277 shows the common field or 466, and 41278 shows 467. The row order is also the
// order in which the texts are joined for the selection window.
constexpr BreedGenotypeKind kGenotypeKinds[] = {
    {kBreedBreedGenotype, 466, 467, 41277, 41278},        // ~Breed~
    {kBreedCoatColourGenotype, 474, 475, 41279, 41280},   // ~CoatColour~
    {kBreedCoatPatternGenotype, 472, 473, 41281, 41282},  // ~CoatPattern~
    {kBreedEyeColourGenotype, 476, 477, 41286, 41287},    // ~EyeColour~
    {kBreedOtherGenotype, 468, 469, 41292, 41293},        // ~Other~
    {kBreedDiseaseGenotype, 470, 471, 41284, 41285},      // ~Disease~
};

BOOL GeneticsUsable()
{
    // The pointers are tested before the call, so with no hooks installed the answer is simply
    // FALSE. The configuration hook is not needed for this answer.
    const BreedGeneticsHooks& hooks = GetBreedGeneticsHooks();
    return hooks.unavailableText && hooks.selectGenotype && hooks.unavailableText().IsEmpty();
}

} // namespace

int GetGenotypeKindCount()
{
    return int(std::size(kGenotypeKinds));
}

const BreedGenotypeKind& GetGenotypeKind(int index)
{
    // The index is not checked; it must run from 0 to GetGenotypeKindCount() - 1, which is 5 for
    // the present table.
    return kGenotypeKinds[index];
}

CBreedGenotypePage::CBreedGenotypePage(CRecord* record)
    : CRecordPageBase(record, IDD_BREED_GENOTYPE_PAGE, CString("Genotype"))
{
}

BOOL CBreedGenotypePage::OnInitDialog()
{
    // The first column is marked with the male fields here, though in common mode DoDataExchange
    // fills it from the common ones.
    for (const BreedGenotypeKind& kind : kGenotypeKinds) {
        MarkTextField(this, kind.firstControl, kind.maleField, nullptr, nullptr);
        MarkTextField(this, kind.secondControl, kind.femaleField, nullptr, nullptr);
    }
    // The template's own short labels stay: the columns' group captions say whose
    // genotypes they are, and a label naming the male field would be wrong while the
    // first column holds the common genotypes.
    const BOOL result = CRecordPageBase::OnInitDialog();
    UpdateGenotypeGroupLabels();
    // The counter starts at 1 and each exchange raises and lowers it evenly, so it is cleared
    // here, once the page is filled, to let clicks through.
    m_nExchangeDepth = 0;
    UpdateControlsUI();
    return result;
}

void CBreedGenotypePage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPageBase::DoDataExchange(pDX);
    if (!m_pRecord)
        return;
    ++m_nExchangeDepth;
    int sexSpecific = 0;
    if (!pDX->m_bSaveAndValidate)
        sexSpecific = m_pRecord->GetIntOr(kBreedSexSpecific, 0) != 0 ? 1 : 0;
    // The radio group is exchanged before the genotypes because its answer picks the fields they
    // use. Index 0 is common and 1 is sex specific; on loading, any nonzero stored value counts as
    // 1.
    DDX_Radio(pDX, kCommonRadio, sexSpecific);
    if (pDX->m_bSaveAndValidate)
        m_pRecord->SetFlagField(kBreedSexSpecific, sexSpecific == 1);
    for (const BreedGenotypeKind& kind : kGenotypeKinds) {
        // Only the fields of the chosen mode are touched. Saving in common mode leaves the male
        // and female fields as they were, and saving in sex-specific mode leaves the common ones.
        if (sexSpecific == 1) {
            ExchangeTextField(pDX, kind.firstControl, kind.maleField, nullptr, nullptr);
            ExchangeTextField(pDX, kind.secondControl, kind.femaleField, nullptr, nullptr);
        } else {
            ExchangeTextField(pDX, kind.firstControl, kind.commonField, nullptr, nullptr);
        }
    }
    --m_nExchangeDepth;
}

BOOL CBreedGenotypePage::IsSexSpecificChosen()
{
    return IsDlgButtonChecked(kSexSpecificRadio) == BST_CHECKED;
}

void CBreedGenotypePage::UpdateGenotypeGroupLabels()
{
    if (!GetSafeHwnd())
        return;
    const BOOL sexSpecific = IsSexSpecificChosen();
    SetDlgItemText(kFirstGroup, ExpandedTerms(sexSpecific ? "~Male~ ~Genotypes~:" : "Common ~Genotypes~:"));
    SetDlgItemText(kSecondGroup, sexSpecific ? ExpandedTerms("~Female~ ~Genotypes~:") : CString());
    if (CWnd* group = GetDlgItem(kSecondGroup))
        group->EnableWindow(sexSpecific);
    for (const BreedGenotypeKind& kind : kGenotypeKinds) {
        CWnd* second = GetDlgItem(kind.secondControl);
        if (!second)
            continue;
        // In common mode the second column is greyed and blanked on screen only; the female fields
        // in the record keep their values, since the exchange skips them in that mode.
        second->EnableWindow(sexSpecific);
        if (!sexSpecific)
            second->SetWindowText("");
    }
    UpdateControlsUI();
}

void CBreedGenotypePage::UpdateControlsUI()
{
    CRecordPageBase::UpdateControlsUI();
    if (!GetSafeHwnd())
        return;
    const BOOL usable = GeneticsUsable();
    const struct {
        int id;
        BOOL enabled;
    } states[] = {
        {kSelectFirstButton, usable},
        {kSelectSecondButton, usable && IsSexSpecificChosen()},
        {kConfigureGeneticsButton, TRUE},
    };
    // Both sides are turned into bool because a BOOL may be any nonzero value; EnableWindow is
    // called only for a real change.
    for (const auto& state : states)
        if (CWnd* button = GetDlgItem(state.id); button && bool(button->IsWindowEnabled()) != bool(state.enabled))
            button->EnableWindow(state.enabled);
}

void CBreedGenotypePage::OnGenotypeModeClicked()
{
    if (m_nExchangeDepth != 0)
        return;
    // Turning to separate genotypes per sex starts both sexes from the common ones.
    if (IsSexSpecificChosen())
        for (const BreedGenotypeKind& kind : kGenotypeKinds) {
            // The first column keeps its text, which now counts as the male genotype, and the
            // second gets the same text. Nothing reaches the record until the next saving
            // exchange.
            CString text;
            GetDlgItemText(kind.firstControl, text);
            SetDlgItemText(kind.secondControl, text);
        }
    UpdateGenotypeGroupLabels();
}

void CBreedGenotypePage::OnSelectGenotype(BOOL secondColumn)
{
    // The page is saved first so that edits not yet stored survive the reload at the end; if
    // saving fails, no window opens.
    if (m_nExchangeDepth != 0 || !m_pRecord || !UpdateData(TRUE))
        return;
    const BreedGeneticsHooks& hooks = GetBreedGeneticsHooks();
    if (!hooks.selectGenotype)
        return;
    const BOOL sexSpecific = IsSexSpecificChosen();
    const CString caption = ExpandedTerms(secondColumn  ? "Select ~Female~ ~Genotype~"
                                          : sexSpecific ? "Select ~Male~ ~Genotype~"
                                                        : "Select ~Genotype~");
    // The second column is female. The first is male when the sexes are separate and stands for
    // either sex otherwise.
    const int sexMode = secondColumn ? kBreedGenotypeFemale : sexSpecific ? kBreedGenotypeMale : kBreedGenotypeEitherSex;
    CString current;
    for (const BreedGenotypeKind& kind : kGenotypeKinds) {
        CString text;
        GetDlgItemText(secondColumn ? kind.secondControl : kind.firstControl, text);
        text.Trim();
        if (text.IsEmpty())
            continue;
        // Blank controls add no separator: texts "A", "" and " B " give "A B".
        if (!current.IsEmpty())
            current += " ";
        current += text;
    }
    CWnd* owner = GetParent() ? GetParent() : this;
    if (!hooks.selectGenotype(*m_pRecord, sexMode, caption, current, owner))
        return;
    // The choice arrives in the common fields; a sex's own column takes it from there.
    if (secondColumn || sexSpecific)
        for (const BreedGenotypeKind& kind : kGenotypeKinds) {
            const int target = secondColumn ? kind.femaleField : kind.maleField;
            const CString text = m_pRecord->GetTextOr(kind.commonField, "");
            // An empty choice clears the sex's field, so that an earlier genotype of that kind
            // does not linger beside the new ones.
            if (text.IsEmpty())
                MarkNotSetIfSet(target);
            else
                m_pRecord->SetText(target, text);
        }
    UpdateData(FALSE);
    // Comes after the reload because the captions and the second column's state are read from the
    // radio buttons.
    UpdateGenotypeGroupLabels();
}

void CBreedGenotypePage::OnConfigureGenetics()
{
    const BreedGeneticsHooks& hooks = GetBreedGeneticsHooks();
    CRecordRegister* reg = m_pRecord ? m_pRecord->m_pRegister : nullptr;
    // The document is reached through the record's register; it stays null if a link is missing or
    // the document is of another type, and the hook is called all the same.
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    CWnd* owner = GetParent() ? GetParent() : this;
    if (hooks.configureGenetics)
        hooks.configureGenetics(doc, owner);
    else
        InfoBox(nullptr, 0, "%s", "The genetics configuration is not part of this program.");
    // The configuration may have become usable or unusable in the dialog, so the Select buttons
    // are set again.
    UpdateControlsUI();
}

BOOL CBreedGenotypePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kCommonRadio:
        case kSexSpecificRadio:
            OnGenotypeModeClicked();
            return TRUE;
        case kSelectFirstButton:
            OnSelectGenotype(FALSE);
            return TRUE;
        case kSelectSecondButton:
            OnSelectGenotype(TRUE);
            return TRUE;
        case kConfigureGeneticsButton:
            OnConfigureGenetics();
            return TRUE;
        default:
            break;
        }
    }
    return CRecordPageBase::OnCommand(wParam, lParam);
}
