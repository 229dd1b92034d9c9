// The Population Defaults sheet and its two pages. Both pages work the same way: a list of
// the first section's alleles or polygenes, and beside it the choice between the
// configuration's value and an override. Every change goes straight into the sheet's copy
// of the user data, so the list shows it at once; nothing reaches the configuration or the
// file before EditPopulationDefaults has its OK. An override text that cannot be used (no
// number, or a percentage outside 0 to 100) is held as 0 while it is being typed, but the
// page does not let the user leave the row, the page or the sheet with it: the breeder is
// told, rather than finding a distribution of 0 saved in place of a mistyped one.
#include "genetics/config/population_defaults_sheet.h"

#include "core/text/value_text.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/gene_definition.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/rules_section.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "platform/windows/messages.h"
#include "ui/messages/message_functions.h"

#include <cmath>

namespace {

// Replaces the list's own text colour for a row with an override, in the name cell as well as the
// value cell, because GetItemText reports the row as customised whichever column is asked for.
constexpr COLORREF kCustomisedColour = RGB(0, 0, 255);

// The number an override text starts with; FALSE when it starts with none (text after the
// number is passed over, so the page's own "25.00% " reads as 25).
BOOL ReadOverrideNumber(const char* text, double& number)
{
    // Number may hold an infinite or undefined value when the result is FALSE, so the callers that
    // store it set it to 0 themselves instead of relying on this first assignment.
    number = 0;
    return TextToDouble(text, &number) && std::isfinite(number);
}

// A row's name, with " - " and its description when it has one.
CString NameWithDescription(const CString& name, const CString& description)
{
    if (description.IsEmpty())
        return name;
    return name + " - " + description;
}

} // namespace

// ---- The list ---------------------------------------------------------------------------

BOOL CPopulationDefaultsList::CanChangeSelection(CString& message)
{
    if (!m_pPage)
        return TRUE;
    // The page checks the row its controls still show, and the error text serves as the answer: an
    // empty one lets the selection move, any other holds it and becomes the list's message.
    message = m_pPage->CheckShownOverride();
    return message.IsEmpty();
}

// ---- The page base ----------------------------------------------------------------------

CPopulationDefaultsPage::CPopulationDefaultsPage(UINT templateId, int listId, CPopulationDefaultsSheet* sheet)
    : CMyPropertyPage(templateId), m_pDefaultsSheet(sheet), m_nListId(listId)
{
    m_list.m_pPage = this;
    RegisterListWnd(&m_list, listId);
    MapCommand(IDC_POPULATION_USE_DEFAULT, [this] { OnRadioClicked(FALSE); });
    MapCommand(IDC_POPULATION_USE_OVERRIDE, [this] { OnRadioClicked(TRUE); });
}

// Both pages reach the one copy held by the sheet, so the overrides of alleles and polygenes are
// loaded, saved or dropped together.
CGeneticsUserData& CPopulationDefaultsPage::UserData() { return m_pDefaultsSheet->m_userData; }

void CPopulationDefaultsPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // The exchange can run more than once in a dialog's life, while the edit control may be
    // attached to its window only once; later passes find the handle and skip it.
    if (!m_edit.GetSafeHwnd())
        DDX_Control(pDX, IDC_POPULATION_OVERRIDE, m_edit);
}

BOOL CPopulationDefaultsPage::OnInitDialog()
{
    const CGeneticsConfiguration& configuration = m_pDefaultsSheet->m_configuration;
    m_pSection = configuration.GetSectionCount() > 0 ? configuration.GetSection(0) : nullptr;
    // Rows and columns are emptied before they are filled, so initialising the page again does not
    // double them. FillRows follows m_pSection through without testing it, hence the check here; a
    // configuration with no sections gives an empty list.
    m_rows.clear();
    if (m_pSection)
        FillRows();
    m_list.RemoveAllColumns();
    AddColumns();
    m_list.MeasureColumns();
    m_list.SetItemCount(GetRowCount());

    // Counters rather than flags, because UpdateControls raises them again inside this stretch:
    // they go from 1 to 2 and back to 1, so the handlers stay quiet until the two decrements
    // below.
    ++m_nRadioSuppress;
    ++m_nEditSuppress;
    const BOOL result = CMyPropertyPage::OnInitDialog();
    // The row is recorded before the list is told of it, so a selection notice from SetCurrent
    // finds nothing changed, and the controls are filled by the explicit call that follows. With
    // no rows it is -1, which UpdateControls takes as nothing selected.
    m_nLastSelection = GetRowCount() > 0 ? 0 : -1;
    m_list.SetCurrent(m_nLastSelection);
    UpdateControls();
    --m_nRadioSuppress;
    --m_nEditSuppress;
    return result;
}

// Fills the radio buttons, edit box and description from the row in m_nLastSelection. Setting the
// edit text raises EN_CHANGE just as typing does; without the suppression, merely showing a row
// could write its override back from the displayed text. A stored fraction of 0.123456, shown with
// two decimals, would lose its remaining digits that way.
void CPopulationDefaultsPage::UpdateControls()
{
    if (!GetSafeHwnd())
        return;
    ++m_nRadioSuppress;
    ++m_nEditSuppress;
    CWnd* useDefault = GetDlgItem(IDC_POPULATION_USE_DEFAULT);
    CWnd* useOverride = GetDlgItem(IDC_POPULATION_USE_OVERRIDE);
    const int row = m_nLastSelection;
    if (row < 0 || row >= GetRowCount()) {
        SetDlgItemText(IDC_POPULATION_USE_DEFAULT, "Use default");
        if (useDefault)
            useDefault->EnableWindow(FALSE);
        if (useOverride)
            useOverride->EnableWindow(FALSE);
        // A button identifier of 0 matches neither radio button, so both are cleared.
        // OnEditChanged and CheckShownOverride then see no chosen override and do nothing.
        CheckRadioButton(IDC_POPULATION_USE_DEFAULT, IDC_POPULATION_USE_OVERRIDE, 0);
        SetDlgItemText(IDC_POPULATION_OVERRIDE, "");
        m_edit.EnableWindow(FALSE);
        SetDlgItemText(IDC_POPULATION_DESCRIPTION, "");
    } else {
        CString defaultText, overrideText, description;
        BOOL hasOverride = FALSE;
        GetItemDetails(row, defaultText, overrideText, description, hasOverride);
        SetDlgItemText(IDC_POPULATION_USE_DEFAULT, "Use default (" + defaultText + ")");
        if (useDefault)
            useDefault->EnableWindow(TRUE);
        if (useOverride)
            useOverride->EnableWindow(TRUE);
        SetDlgItemText(IDC_POPULATION_OVERRIDE, hasOverride ? overrideText.GetString() : "");
        m_edit.EnableWindow(hasOverride);
        CheckRadioButton(IDC_POPULATION_USE_DEFAULT, IDC_POPULATION_USE_OVERRIDE,
                         hasOverride ? IDC_POPULATION_USE_OVERRIDE : IDC_POPULATION_USE_DEFAULT);
        SetDlgItemText(IDC_POPULATION_DESCRIPTION, description);
    }
    --m_nRadioSuppress;
    --m_nEditSuppress;
}

void CPopulationDefaultsPage::RedrawRow(int row)
{
    // The list holds no cell texts of its own: each cell asks for its text through LWN_DRAWCELL
    // when drawn, so invalidating the row is enough to show the new value and colour.
    if (m_list.GetSafeHwnd())
        m_list.InvalidateItem(row);
}

void CPopulationDefaultsPage::OnRadioClicked(BOOL useOverride)
{
    const int row = m_nLastSelection;
    if (m_nRadioSuppress > 0 || row < 0 || row >= GetRowCount())
        return;
    if (!useOverride) {
        // The text stays in the disabled box, so choosing the override again for the same row
        // brings the typed value back. Moving to another row and returning clears it, since
        // UpdateControls shows only a stored override.
        m_edit.EnableWindow(FALSE);
        RemoveOverride(row);
        RedrawRow(row);
        return;
    }
    m_edit.EnableWindow(TRUE);
    // Stores the override at once from whatever the box holds. For a row that had none the box is
    // empty, so 0 is stored and shown in the list until a number is typed, and CheckShownOverride
    // refuses to let the row go before that.
    OnEditChanged();
    // The breeder chose to type a value: the caret goes where it is typed.
    m_edit.SetFocus();
    m_edit.SetSel(0, -1);
}

void CPopulationDefaultsPage::OnEditChanged()
{
    const int row = m_nLastSelection;
    if (m_nEditSuppress > 0 || row < 0 || row >= GetRowCount() || !IsDlgButtonChecked(IDC_POPULATION_USE_OVERRIDE))
        return;
    CString text;
    GetDlgItemText(IDC_POPULATION_OVERRIDE, text);
    SetOverride(row, text);
    RedrawRow(row);
}

CString CPopulationDefaultsPage::CheckShownOverride()
{
    // The recorded row is used, not the list's current one, because the text in the box belongs to
    // the row the controls were last filled for. A row on its default has nothing to check,
    // whatever text remains in the box.
    const int row = m_nLastSelection;
    if (!GetSafeHwnd() || row < 0 || row >= GetRowCount() || !IsDlgButtonChecked(IDC_POPULATION_USE_OVERRIDE))
        return CString();
    CString text;
    GetDlgItemText(IDC_POPULATION_OVERRIDE, text);
    return CheckOverrideText(row, text);
}

BOOL CPopulationDefaultsPage::OnKillActive()
{
    // Windows asks this when the user turns to the other page and also on OK, so neither gets past
    // an unusable text. Returning FALSE keeps the page active, with the whole text selected for
    // retyping.
    const CString problem = CheckShownOverride();
    if (!problem.IsEmpty()) {
        ErrorBox(nullptr, 0, "%s", problem.GetString());
        m_edit.SetFocus();
        m_edit.SetSel(0, -1);
        return FALSE;
    }
    return CMyPropertyPage::OnKillActive();
}

BOOL CPopulationDefaultsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_POPULATION_OVERRIDE && HIWORD(wParam) == EN_CHANGE) {
        OnEditChanged();
        return TRUE;
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

BOOL CPopulationDefaultsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && int(header->idFrom) == m_nListId) {
        if (header->code == LWN_DRAWCELL) {
            const NMLISTWNDDRAWCELL* cell = reinterpret_cast<const NMLISTWNDDRAWCELL*>(lParam);
            CString text;
            BOOL customised = FALSE;
            // A cell outside the rows is still painted, with empty text and the list's own
            // colours, so its background is filled and GetItemText never indexes past m_rows.
            if (cell->nRow >= 0 && cell->nRow < GetRowCount())
                GetItemText(cell->nRow, cell->nColumn, text, customised);
            DrawCellText(CDC::FromHandle(cell->hDC), cell->rect, cell->bSelected,
                         customised ? kCustomisedColour : cell->textColour, cell->backColour, text);
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
        if (header->code == LWN_SELCHANGED) {
            const int selected = m_list.GetCurrent();
            // Refilling the controls only for a different row keeps a repeated notice for the same
            // row from replacing the text being typed with its formatted form.
            if (selected != m_nLastSelection) {
                m_nLastSelection = selected;
                UpdateControls();
            }
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
    }
    return CMyPropertyPage::OnNotify(wParam, lParam, pResult);
}

// ---- Allele distributions ---------------------------------------------------------------

CAlleleDistributionsPage::CAlleleDistributionsPage(CPopulationDefaultsSheet* sheet)
    : CPopulationDefaultsPage(IDD_ALLELE_DISTRIBUTIONS, IDC_ALLELE_DISTRIBUTIONS_LIST, sheet)
{
}

// Genes are numbered from 1. Each row holds the symbol number of an allele, the key under which
// the override is stored; polygenes are left to the other page.
void CAlleleDistributionsPage::FillRows()
{
    for (int g = 1; g <= m_pSection->GetGeneCount(); ++g) {
        const CGeneDefinition* gene = m_pSection->GetGene(g);
        if (!gene || gene->m_bPolygene)
            continue;
        for (UINT symbol : gene->m_alleles)
            m_rows.push_back(symbol);
    }
}

void CAlleleDistributionsPage::AddColumns()
{
    m_list.AddColumn("Allele", 15, 0, "AlleleDistributionsAlleleColumn");
    m_list.AddColumn("Dist%", 0, 0, "AlleleDistributionsDistColumn");
}

double CAlleleDistributionsPage::ConfiguredDistribution(UINT symbol) const
{
    // A symbol beyond the end of the distribution table counts as 0. The values are fractions, so
    // 0.25 appears as 25.00%.
    return symbol < m_pSection->m_symbolDistributions.size() ? m_pSection->m_symbolDistributions[symbol] : 0;
}

void CAlleleDistributionsPage::GetItemText(int row, int column, CString& text, BOOL& customised)
{
    const UINT symbol = m_rows[std::size_t(row)];
    double fraction = 0;
    customised = UserData().GetAlleleDistribution(symbol, fraction);
    if (column == 0)
        text = NameWithDescription(m_pSection->GetSymbolName(symbol), m_pSection->GetSymbolDescription(symbol));
    else
        text = FormatProbabilityText(customised ? fraction : ConfiguredDistribution(symbol), 2);
}

void CAlleleDistributionsPage::SetOverride(int row, const char* text)
{
    // The breeder types a percentage, the user data holds a fraction: "25" is stored as 0.25.
    // "130" or an empty text is stored as 0, and CheckOverrideText applies the same two tests to
    // keep the user on the row.
    double percent = 0;
    if (!ReadOverrideNumber(text, percent) || !IsAcceptedPercentage(percent))
        percent = 0;
    UserData().SetAlleleDistribution(m_rows[std::size_t(row)], percent / 100);
}

void CAlleleDistributionsPage::RemoveOverride(int row) { UserData().RemoveAlleleDistribution(m_rows[std::size_t(row)]); }

void CAlleleDistributionsPage::GetItemDetails(int row, CString& defaultText, CString& overrideText,
                                              CString& description, BOOL& hasOverride)
{
    const UINT symbol = m_rows[std::size_t(row)];
    defaultText = FormatProbabilityText(ConfiguredDistribution(symbol), 2);
    double fraction = 0;
    hasOverride = UserData().GetAlleleDistribution(symbol, fraction);
    overrideText = hasOverride ? FormatProbabilityText(fraction, 2) : CString();
    // The list already describes the allele, so the text beside it describes the gene the allele
    // belongs to, name on the first line and description on the next.
    const int gene = m_pSection->GetSymbolGene(symbol);
    description = "Gene " + m_pSection->GetGeneName(gene) + "\r\n" + m_pSection->GetGeneDescription(gene);
}

CString CAlleleDistributionsPage::CheckOverrideText(int row, const char* text)
{
    double percent = 0;
    if (ReadOverrideNumber(text, percent) && IsAcceptedPercentage(percent))
        return CString();
    const CString name = m_pSection->GetSymbolName(m_rows[std::size_t(row)]);
    return "The distribution of the allele " + name +
           " must be a percentage from 0 to 100. Type one, or choose \"Use default\".";
}

// ---- Polygene defaults ------------------------------------------------------------------

CPolygeneDefaultsPage::CPolygeneDefaultsPage(CPopulationDefaultsSheet* sheet)
    : CPopulationDefaultsPage(IDD_POLYGENE_DEFAULTS, IDC_POLYGENE_DEFAULTS_LIST, sheet)
{
}

// Here a row holds the gene's number rather than a symbol, so m_rows means something different on
// each page and only the page's own methods can interpret it.
void CPolygeneDefaultsPage::FillRows()
{
    for (int g = 1; g <= m_pSection->GetGeneCount(); ++g) {
        const CGeneDefinition* gene = m_pSection->GetGene(g);
        if (gene && gene->m_bPolygene)
            m_rows.push_back(UINT(g));
    }
}

void CPolygeneDefaultsPage::AddColumns()
{
    m_list.AddColumn("Gene", 15, 0, "PolyGeneDefaultsGeneColumn");
    m_list.AddColumn("Value", 0, 0, "PolyGeneDefaultsDefaultColumn");
}

void CPolygeneDefaultsPage::GetItemText(int row, int column, CString& text, BOOL& customised)
{
    const UINT gene = m_rows[std::size_t(row)];
    double value = 0;
    customised = UserData().GetPolygeneDefault(gene, value);
    if (column == 0) {
        text = NameWithDescription(m_pSection->GetGeneName(int(gene)), m_pSection->GetGeneDescription(int(gene)));
        return;
    }
    const CGeneDefinition* definition = m_pSection->GetGene(int(gene));
    text = FormatDoubleTrimmed(customised ? value : (definition ? definition->m_dDefault : 0), 0);
}

void CPolygeneDefaultsPage::SetOverride(int row, const char* text)
{
    // A polygene's value is stored as typed, with no division by 100 and no range test; only a
    // text without a usable number becomes 0.
    double value = 0;
    if (!ReadOverrideNumber(text, value))
        value = 0;
    UserData().SetPolygeneDefault(m_rows[std::size_t(row)], value);
}

void CPolygeneDefaultsPage::RemoveOverride(int row) { UserData().RemovePolygeneDefault(m_rows[std::size_t(row)]); }

void CPolygeneDefaultsPage::GetItemDetails(int row, CString& defaultText, CString& overrideText,
                                           CString& description, BOOL& hasOverride)
{
    const UINT gene = m_rows[std::size_t(row)];
    const CGeneDefinition* definition = m_pSection->GetGene(int(gene));
    defaultText = FormatDoubleTrimmed(definition ? definition->m_dDefault : 0, 0);
    double value = 0;
    hasOverride = UserData().GetPolygeneDefault(gene, value);
    overrideText = hasOverride ? FormatDoubleTrimmed(value, 0) : CString();
    // The gene's description already stands beside its name in the list, so the description field
    // is cleared.
    description.Empty();
}

CString CPolygeneDefaultsPage::CheckOverrideText(int row, const char* text)
{
    double value = 0;
    if (ReadOverrideNumber(text, value))
        return CString();
    const CString name = m_pSection->GetGeneName(int(m_rows[std::size_t(row)]));
    return "The default value of the polygene " + name + " must be a number. Type one, or choose \"Use default\".";
}

// ---- The sheet --------------------------------------------------------------------------

CPopulationDefaultsSheet::CPopulationDefaultsSheet(const CGeneticsConfiguration& configuration, CWnd* parent)
    : CMyPropertySheet(IDS_POPULATION_DEFAULTS, parent), m_configuration(configuration), m_allelePage(this),
      m_polygenePage(this)
{
    AddPage(&m_allelePage);
    AddPage(&m_polygenePage);
}

BOOL EditPopulationDefaults(CWnd* owner)
{
    CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    if (!configuration)
        return FALSE;
    CPopulationDefaultsSheet sheet(*configuration, owner);
    // The sheet starts from the file, not from the configuration's values.
    sheet.m_userData.Load(*configuration);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    // Apply runs whether or not the file could be written, so the accepted values take effect in
    // the current configuration either way. The result reports the saving: FALSE can mean no
    // configuration, a cancelled sheet or a failed save.
    const bool saved = sheet.m_userData.Save(*configuration);
    sheet.m_userData.Apply(*configuration);
    return saved ? TRUE : FALSE;
}
