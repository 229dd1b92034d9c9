/*
 * Runs three pages of the animal entry sheet: health data, purchase and sale data, and four
 * pictures with live previews. Each constructor lists the record fields its page owns,
 * OnInitDialog marks the controls, runs the base initialisation and then labels them, and
 * DoDataExchange passes the same control and field pairs to the Exchange helpers. A pair therefore
 * has to agree in the owned list and in the Mark, Label and Exchange calls. The Pictures page adds
 * a path of its own: a change in a file name box reaches OnCommand, which has UpdatePreview redraw
 * or clear the matching preview.
 */
#include "animals/entry/animal_other_pages.h"

#include "animals/animal_record.h"
#include "core/process/globals.h"
#include "platform/controls/control_messages.h"
#include "platform/windows/messages.h"
#include "values/locale/locale_settings.h"
#include "values/terms_service.h"

// Runtime class information only, for checks such as IsKindOf. The pages cannot be created
// dynamically by class name, because their constructors need a record.
IMPLEMENT_DYNAMIC(CAnimalHealthPage, CAnimalRecordPage)
IMPLEMENT_DYNAMIC(CAnimalTransferPage, CAnimalRecordPage)
IMPLEMENT_DYNAMIC(CAnimalPicturesPage, CAnimalRecordPage)

namespace {

// Record field numbers, not control ids. Each one is used in the owned list and again in the Mark,
// Label and Exchange steps, so the constant keeps those places in agreement.
constexpr int kFieldBloodType = 61;
constexpr int kFieldCauseOfDeath = 32;
constexpr int kFieldHealthNotes = 62;
constexpr int kFieldWeight = 33;
constexpr int kFieldPicture2 = 89;
constexpr int kFieldPicture3 = 90;
constexpr int kFieldPicture4 = 91;

// A contact selector: details and adding offered.
constexpr DWORD kContactSelectorOptions = 0x3;
// The initial values of a contact added from the vet selector: a vet.
constexpr DWORD kNewVet = 32;

// The hints hold raw terms between tildes, such as ~animal~, and must go through ExpandedTerms
// before they are shown.
const char* const kVetHint =
    "If the ~animal~ normally sees the same vet, click here to set the name of that vet. This is especially useful if "
    "you use the vet or vaccination records feature, because when you add such a record, the vet field can then be "
    "automatically filled in.";
const char* const kBoughtFromHint =
    "If the ~animal~ belongs to you and you bought or obtained it from someone else, click here to select that "
    "person.\r\n\r\nAlternatively, and often better, use 'Record Purchase...' on the Tools menu: it is offered for "
    "~animals~ that are not currently owned by the database's own users.";
const char* const kSoldToHint =
    "If the ~animal~ belonged to you and you sold or transferred it to someone else, click here to select that "
    "person.\r\n\r\nAlternatively, and often better, use 'Record Sale...' on the Tools menu: it is offered for "
    "~animals~ that are currently owned by the database's own users.";

} // namespace

// --- Health.

CAnimalHealthPage::CAnimalHealthPage(CRecord* record) : CAnimalRecordPage(record, IDD_ANIMAL_HEALTH_PAGE, 0u)
{
    // The list takes a variable number of ids and the closing 0 ends it, so 0 cannot serve as a
    // field id here. A field added to this page needs an entry here as well as its Mark, Label and
    // Exchange calls.
    m_fieldsOwned.AddIds(kAnimalFieldVaccinationSummary, kFieldBloodType, kFieldCauseOfDeath, kFieldHealthNotes,
                         kAnimalFieldUsualVet, kFieldWeight, kAnimalFieldDateOfDeath, 0);
}

BOOL CAnimalHealthPage::OnInitDialog()
{
    // Expanded each time the page is initialised rather than stored expanded, so the hint uses the
    // terms in force at that moment.
    m_vet.m_strHintText = ExpandedTerms(kVetHint);
    MarkTextField(this, IDC_VACCINATION_SUMMARY, kAnimalFieldVaccinationSummary, &m_vaccinationEdit, nullptr);
    MarkTextField(this, IDC_BLOOD_TYPE, kFieldBloodType, nullptr, nullptr);
    MarkTextField(this, IDC_CAUSE_OF_DEATH, kFieldCauseOfDeath, &m_causeOfDeathEdit, nullptr);
    MarkTextField(this, IDC_HEALTH_NOTES, kFieldHealthNotes, &m_healthNotesEdit, nullptr);
    // Unlike the contact selectors of the Transfer page, which pass 0 for the initial values, this
    // one passes kNewVet, so that a contact added from here starts out as a vet.
    MarkLinkField(this, IDC_USUAL_VET, kAnimalFieldUsualVet, &m_vet, kContactSelectorOptions, kNewVet, 0, nullptr,
                  "d-uniq", "d-c-vets");
    MarkTextField(this, IDC_WEIGHT, kFieldWeight, nullptr, nullptr);
    MarkDateField(this, IDC_DATE_OF_DEATH, kAnimalFieldDateOfDeath, &m_dateOfDeathButton);
    // The base initialisation sits between the two passes: every Mark call comes before it and
    // every Label call after it. Its result is kept and returned at the end, since it tells
    // Windows whether to set the default focus.
    const BOOL result = CAnimalRecordPage::OnInitDialog();
    LabelTextField(this, IDC_VACCINATION_SUMMARY, kAnimalFieldVaccinationSummary, &m_vaccinationEdit, nullptr);
    LabelTextField(this, IDC_BLOOD_TYPE, kFieldBloodType, nullptr, nullptr);
    LabelTextField(this, IDC_CAUSE_OF_DEATH, kFieldCauseOfDeath, &m_causeOfDeathEdit, nullptr);
    LabelTextField(this, IDC_HEALTH_NOTES, kFieldHealthNotes, &m_healthNotesEdit, nullptr);
    LabelLinkField(this, IDC_USUAL_VET, kAnimalFieldUsualVet, &m_vet);
    LabelTextField(this, IDC_WEIGHT, kFieldWeight, nullptr, nullptr);
    LabelDateField(this, IDC_DATE_OF_DEATH, kAnimalFieldDateOfDeath, &m_dateOfDeathButton);
    // The notes are added to, not replaced: the caret goes to the end, nothing selected.
    m_healthNotesEdit.m_bDeselectOnFocus = 1;
    return result;
}

// MFC uses this one routine both to fill the controls and to read them back, with the direction
// carried in pDX. Blood type and weight pass no edit object because the page keeps none for them;
// they are reached by control id alone.
void CAnimalHealthPage::DoDataExchange(CDataExchange* pDX)
{
    CAnimalRecordPage::DoDataExchange(pDX);
    ExchangeTextField(pDX, IDC_VACCINATION_SUMMARY, kAnimalFieldVaccinationSummary, &m_vaccinationEdit, nullptr);
    ExchangeTextField(pDX, IDC_BLOOD_TYPE, kFieldBloodType, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_CAUSE_OF_DEATH, kFieldCauseOfDeath, &m_causeOfDeathEdit, nullptr);
    ExchangeTextField(pDX, IDC_HEALTH_NOTES, kFieldHealthNotes, &m_healthNotesEdit, nullptr);
    ExchangeLinkField(pDX, IDC_USUAL_VET, kAnimalFieldUsualVet, &m_vet);
    ExchangeTextField(pDX, IDC_WEIGHT, kFieldWeight, nullptr, nullptr);
    ExchangeDateField(pDX, IDC_DATE_OF_DEATH, kAnimalFieldDateOfDeath, &m_dateOfDeathButton);
}

// --- Transfer.

CAnimalTransferPage::CAnimalTransferPage(CRecord* record) : CAnimalRecordPage(record, IDD_ANIMAL_TRANSFER_PAGE, 0u)
{
    m_fieldsOwned.AddIds(kAnimalFieldImportFromCountry, kAnimalFieldExportToCountry, kAnimalFieldPurchasePrice,
                         kAnimalFieldSalePrice, kAnimalFieldBoughtOnDate, kAnimalFieldSoldOnDate,
                         kAnimalFieldBoughtFrom, kAnimalFieldSoldTo, 0);
}

BOOL CAnimalTransferPage::OnInitDialog()
{
    m_boughtFrom.m_strHintText = ExpandedTerms(kBoughtFromHint);
    m_soldTo.m_strHintText = ExpandedTerms(kSoldToHint);
    // An empty country list opens on the computer's own country.
    m_importFromCombo.m_strDefaultText = GetCountryTermFromLocale();
    // Both combos get the same default, although an import and an export seldom concern the same
    // country.
    m_exportToCombo.m_strDefaultText = GetCountryTermFromLocale();
    MarkComboField(this, IDC_IMPORT_FROM, kAnimalFieldImportFromCountry);
    MarkComboField(this, IDC_EXPORT_TO, kAnimalFieldExportToCountry);
    MarkCurrencyField(this, IDC_PURCHASE_PRICE, kAnimalFieldPurchasePrice, &m_purchasePriceButton);
    MarkCurrencyField(this, IDC_SALE_PRICE, kAnimalFieldSalePrice, &m_salePriceButton);
    MarkDateField(this, IDC_BOUGHT_ON, kAnimalFieldBoughtOnDate, &m_boughtOnButton);
    MarkDateField(this, IDC_SOLD_ON, kAnimalFieldSoldOnDate, &m_soldOnButton);
    MarkLinkField(this, IDC_BOUGHT_FROM, kAnimalFieldBoughtFrom, &m_boughtFrom, kContactSelectorOptions, 0, 0, nullptr,
                  "d-uniq", nullptr);
    MarkLinkField(this, IDC_SOLD_TO, kAnimalFieldSoldTo, &m_soldTo, kContactSelectorOptions, 0, 0, nullptr, "d-uniq",
                  nullptr);
    const BOOL result = CAnimalRecordPage::OnInitDialog();
    LabelComboField(this, IDC_IMPORT_FROM, kAnimalFieldImportFromCountry);
    LabelComboField(this, IDC_EXPORT_TO, kAnimalFieldExportToCountry);
    LabelCurrencyField(this, IDC_PURCHASE_PRICE, kAnimalFieldPurchasePrice, &m_purchasePriceButton);
    LabelCurrencyField(this, IDC_SALE_PRICE, kAnimalFieldSalePrice, &m_salePriceButton);
    LabelDateField(this, IDC_BOUGHT_ON, kAnimalFieldBoughtOnDate, &m_boughtOnButton);
    LabelDateField(this, IDC_SOLD_ON, kAnimalFieldSoldOnDate, &m_soldOnButton);
    LabelLinkField(this, IDC_BOUGHT_FROM, kAnimalFieldBoughtFrom, &m_boughtFrom);
    LabelLinkField(this, IDC_SOLD_TO, kAnimalFieldSoldTo, &m_soldTo);
    // The note's text comes from the dialog template with its terms unexpanded, so it is read back
    // from the control, expanded and written again. A template without the note is tolerated.
    if (CWnd* note = GetDlgItem(IDC_NOTE)) {
        CString text;
        note->GetWindowText(text);
        note->SetWindowText(ExpandedTerms(text));
    }
    return result;
}

void CAnimalTransferPage::DoDataExchange(CDataExchange* pDX)
{
    CAnimalRecordPage::DoDataExchange(pDX);
    // Both country combos are filled from the same global list, so a change to g_saCountries
    // affects the two alike.
    ExchangeComboField(pDX, IDC_IMPORT_FROM, kAnimalFieldImportFromCountry, m_importFromCombo, g_saCountries, nullptr,
                       nullptr);
    ExchangeComboField(pDX, IDC_EXPORT_TO, kAnimalFieldExportToCountry, m_exportToCombo, g_saCountries, nullptr,
                       nullptr);
    ExchangeCurrencyField(pDX, IDC_PURCHASE_PRICE, kAnimalFieldPurchasePrice, &m_purchasePriceButton);
    ExchangeCurrencyField(pDX, IDC_SALE_PRICE, kAnimalFieldSalePrice, &m_salePriceButton);
    ExchangeDateField(pDX, IDC_BOUGHT_ON, kAnimalFieldBoughtOnDate, &m_boughtOnButton);
    ExchangeDateField(pDX, IDC_SOLD_ON, kAnimalFieldSoldOnDate, &m_soldOnButton);
    ExchangeLinkField(pDX, IDC_BOUGHT_FROM, kAnimalFieldBoughtFrom, &m_boughtFrom);
    ExchangeLinkField(pDX, IDC_SOLD_TO, kAnimalFieldSoldTo, &m_soldTo);
}

// --- Pictures.

const int CAnimalPicturesPage::kEditIds[kPictureCount] = {41260, 41262, 41264, 41266};
const int CAnimalPicturesPage::kPreviewIds[kPictureCount] = {41261, 41263, 41265, 41267};
// The three tables run in parallel: one index selects the file name box, its preview area and its
// record field. Index 2, for example, gives box 41264, preview 41265 and kFieldPicture3, which is
// 90. Reordering one table alone would show or store a picture in the wrong place.
const int CAnimalPicturesPage::kFieldIds[kPictureCount] = {kAnimalFieldPicture1, kFieldPicture2, kFieldPicture3,
                                                           kFieldPicture4};

CAnimalPicturesPage::CAnimalPicturesPage(CRecord* record) : CAnimalRecordPage(record, IDD_ANIMAL_PICTURES_PAGE, 0u)
{
    // Each pass adds a single id with its own terminating 0.
    for (int field : kFieldIds)
        m_fieldsOwned.AddIds(field, 0);
}

BOOL CAnimalPicturesPage::OnInitDialog()
{
    for (int i = 0; i < kPictureCount; ++i)
        MarkPictureField(this, kEditIds[i], kFieldIds[i], &m_browseButtons[i], nullptr);
    const BOOL result = CAnimalRecordPage::OnInitDialog();
    for (int i = 0; i < kPictureCount; ++i)
        LabelPictureField(this, kEditIds[i], kFieldIds[i], &m_browseButtons[i], nullptr);
    // The preview windows exist only from here on. Changes to the boxes during the base
    // initialisation find no window and are ignored by UpdatePreview, so each preview is brought
    // up to date explicitly once created.
    for (int i = 0; i < kPictureCount; ++i) {
        // Builds a one-character string, "1" for index 0 up to "4" for index 3. This works for
        // single digits only.
        const char number[2] = {char('1' + i), 0};
        m_previews[i].CreateOverControl(this, kPreviewIds[i], number);
        UpdatePreview(i);
    }
    return result;
}

void CAnimalPicturesPage::DoDataExchange(CDataExchange* pDX)
{
    CAnimalRecordPage::DoDataExchange(pDX);
    for (int i = 0; i < kPictureCount; ++i)
        ExchangePictureField(pDX, kEditIds[i], kFieldIds[i], &m_browseButtons[i], nullptr, 0);
}

BOOL CAnimalPicturesPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word of wParam is the notification code and the low word the control id. No busy
    // count is tested here, so text set by the program refreshes the preview just as typing does.
    if (HIWORD(wParam) == EN_CHANGE)
        for (int i = 0; i < kPictureCount; ++i)
            if (int(LOWORD(wParam)) == kEditIds[i]) {
                UpdatePreview(i);
                break;
            }
    // Reached for every command, including the changes handled above, so the base page still sees
    // them.
    return CAnimalRecordPage::OnCommand(wParam, lParam);
}

void CAnimalPicturesPage::UpdatePreview(int index)
{
    if (index < 0 || index >= kPictureCount)
        return;
    CPicturePreviewWnd& preview = m_previews[index];
    // Edit notifications can arrive before OnInitDialog has created the previews; there is nothing
    // to draw on yet.
    if (!preview.GetSafeHwnd())
        return;
    // Stays empty if the box is missing, which leads to a cleared preview below.
    CString name;
    if (CWnd* edit = GetDlgItem(kEditIds[index]))
        edit->GetWindowText(name);
    name.TrimLeft();
    name.TrimRight();
    // An empty name short-circuits the test, so no drawing is attempted. A name that cannot be
    // drawn, such as one still half typed, also clears the preview; otherwise the previous picture
    // would remain beside a name it does not belong to.
    if (name.IsEmpty() || !preview.DrawPictureFile(name, 100, 100, 1.0, 0, 1, 0, kNoRecolour, 0.0, TRUE, 0))
        preview.ClearPicture();
}
