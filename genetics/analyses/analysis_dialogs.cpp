/*
 * Runs the dialogs that set up gene frequency, covariance and gene probability analyses. Each one
 * first finds the gene rules that apply to the current record, fills its lists from them, and only
 * then lets the base dialog initialise; without rules it closes with its own result code. While a
 * dialog is open, OnCommand passes control changes to the derived class, which enables the
 * controls belonging to the chosen radio button and then OK. On saving, DoDataExchange turns typed
 * gene names into gene numbers and typed conditions into expression trees, and refuses the input
 * with a message if either fails. A counter shared by the nested OnInitDialog calls keeps
 * notifications quiet until setup is done.
 */
#include "genetics/analyses/analysis_dialogs.h"

#include "animals/animal_record.h"
#include "controls/combo_functions.h"
#include "controls/item_select_dlg.h"
#include "core/desktop/ddx_helpers.h"
#include "core/text/string_helpers.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genotype_condition.h"
#include "genetics/rules/rules_section.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <initializer_list>

namespace {

// One limit serves both the typed gene names and the typed trait expressions.
constexpr int kMaxNamesText = 32767;

// Raises the initialising counter for the life of the object.
class Initialising {
public:
    // A counter rather than a flag, because the scopes nest: a derived OnInitDialog raises it to
    // 1, the base one to 2, and notifications are handled again only when both have ended. Copying
    // is deleted since a copy would lower the counter a second time.
    explicit Initialising(int& counter) : m_counter(counter) { ++m_counter; }
    ~Initialising() { --m_counter; }
    Initialising(const Initialising&) = delete;
    Initialising& operator=(const Initialising&) = delete;

private:
    int& m_counter;
};

// The father a mating or trial mating names, none for any other record type.
DWORD PairFather(CRecordRegister& reg, LONG record)
{
    // The type key, compared without regard to case, selects the field that holds the father;
    // field 0 stands for a record type without one.
    const CFieldTable* table = reg.m_pFieldTable;
    int field = 0;
    if (table && table->m_strTypeKey.CompareNoCase("Mating") == 0)
        field = 130;
    else if (table && table->m_strTypeKey.CompareNoCase("TrialMating") == 0)
        field = 287;
    if (!field)
        return kNoAnimal;
    CFieldRef ref;
    reg.GetRecordField(ref, record, field, VariantCurrent);
    // An absent value takes the default and a negative one is mapped below, so both reach the
    // caller as kNoAnimal.
    const LONG value = ref.GetIntOr(LONG(kNoAnimal));
    return value < 0 ? kNoAnimal : DWORD(value);
}

// Tests the same two type keys as PairFather. Keep them in step: a type added only here would get
// kNoAnimal as its father.
BOOL IsPairRegister(const CRecordRegister& reg)
{
    const CFieldTable* table = reg.m_pFieldTable;
    return table &&
        (table->m_strTypeKey.CompareNoCase("Mating") == 0 || table->m_strTypeKey.CompareNoCase("TrialMating") == 0);
}

// A control the dialog lacks is passed over, so shared code can name controls that not every
// template has.
void EnableControl(CWnd* dialog, int id, BOOL enable)
{
    if (CWnd* control = dialog->GetDlgItem(id))
        control->EnableWindow(enable);
}

// Gives -1 when the group is missing. Callers compare the result only with 1, so anything but the
// second button counts as the first choice.
int CheckedIn(CWnd* dialog, int firstButton)
{
    CWnd* first = dialog->GetDlgItem(firstButton);
    return first ? GetCheckedRadioIndex(first) : -1;
}

CString ControlText(CWnd* dialog, int id)
{
    CString text;
    if (CWnd* control = dialog->GetDlgItem(id))
        control->GetWindowText(text);
    // Trimming makes text of nothing but blanks count as empty in the HasChoice tests.
    text.Trim();
    return text;
}

// The index of the name in the list, else the first entry (0), or -1 for an empty list.
int IndexOrFirst(const CStringArray& names, const CString& name)
{
    if (names.GetSize() == 0)
        return -1;
    const int at = FindString(names, name, TRUE);
    return at >= 0 ? at : 0;
}

// A list whose items carry their index in names; the chosen name when saving.
void ExchangeNamedList(CDataExchange* pDX, int id, const CStringArray& names, const CStringArray& texts, CString& name,
                       BOOL choose)
{
    CArray<int, int> values;
    for (int i = 0; i < names.GetSize(); ++i)
        values.Add(i);
    // For an unknown name the first entry is preselected, so a filled list starts with a choice;
    // an empty list gives -1.
    int index = IndexOrFirst(names, name);
    DDX_ComboValue(pDX, id, index, values, texts);
    // When saving, the name is cleared if the other radio choice is active or the list is empty,
    // so a stale name never stays beside the choice that replaced it. When loading, an empty list
    // is disabled instead.
    if (pDX->m_bSaveAndValidate)
        name = choose && index >= 0 && index < names.GetSize() ? names[index] : CString();
    else if (names.GetSize() == 0)
        EnableControl(pDX->m_pDlgWnd, id, FALSE);
}

// A list whose items, shown sorted, carry the values first, first + 1, ... in the order of
// the texts (their terms expanded).
void ExchangeChoice(CDataExchange* pDX, int id, int& value, int first, std::initializer_list<const char*> items)
{
    CArray<int, int> values;
    CStringArray texts;
    int next = first;
    for (const char* item : items) {
        // Values follow the order of the texts, so inserting a text in the middle shifts the value
        // of each one after it.
        values.Add(next++);
        texts.Add(ExpandedTerms(item));
    }
    // Brings a value outside the list to its nearest end before it is shown. With first 1 and
    // seven items, next ends at 8, so 0 becomes 1 and 12 becomes 7.
    if (!pDX->m_bSaveAndValidate)
        value = value < first ? first : value >= next ? next - 1 : value;
    DDX_ComboValue(pDX, id, value, values, texts);
}

} // namespace

// Joins name and description, as in "B - Black", or gives the name alone when there is no
// description. OnSelectGenes uses this text both for the items and for the ones to preselect, so
// the two must be built alike.
CString GeneDisplayText(const CGeneRulesSection& genes, int gene)
{
    CString text = genes.GetGeneName(gene);
    const CString description = genes.GetGeneDescription(gene);
    if (!description.IsEmpty())
        text += " - " + description;
    return text;
}

// An empty result means every name was accepted. The indexes hold the recognised genes even when a
// message is returned, which OnSelectGenes relies on. They keep the typed order, and a name typed
// twice is listed twice.
CString ParseGeneList(const CGeneRulesSection& genes, const char* text, std::vector<int>& indexes)
{
    indexes.clear();
    CStringArray names;
    SplitString(text ? text : "", names, " ,", SPLIT_TRIM);
    CStringArray rejected;
    for (int i = 0; i < names.GetSize(); ++i) {
        CString name = names[i];
        name.Trim();
        // Empty pieces between separators are skipped, so they are not reported as unknown genes.
        if (name.IsEmpty())
            continue;
        const int gene = genes.FindGene(name);
        // Gene numbers start at 1, so 0 or less means not found. A polygene is rejected just like
        // an unknown name, because only discrete genes are wanted here.
        const CGeneDefinition* definition = gene > 0 ? genes.GetGene(gene) : nullptr;
        if (definition && !definition->m_bPolygene)
            indexes.push_back(gene);
        else
            rejected.Add(name);
    }
    if (rejected.GetSize() == 0)
        return CString();
    CString joined;
    for (int i = 0; i < rejected.GetSize(); ++i)
        joined += (i ? ", " : "") + rejected[i];
    return "unknown discrete gene(s): " + joined;
}

// ---- CGeneAnalysisDlg --------------------------------------------------------------------------

CGeneAnalysisDlg::CGeneAnalysisDlg(UINT templateId, CWnd* parent, CRecordIndex* index, LONG current, int kind)
    : CRecordScopeDlg(templateId, parent, index, current, kind)
{
}

// Finds the genes section for the current record and keeps it in m_pGenesSection. Derived dialogs
// call this before the base OnInitDialog calls it again; after a success the second call returns
// at once, after a failure the search is repeated.
BOOL CGeneAnalysisDlg::DetermineGenesSection()
{
    if (m_pGenesSection)
        return TRUE;
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    CRecordRegister* reg = m_pRegister ? m_pRegister : m_scope.m_pRegister;
    const LONG current = m_scope.m_nCurrent;
    // The range is checked before IsAllocated and GetRecord are asked about the record number.
    if (!configuration || !reg || current < 0 || current >= LONG(kNoAnimal) || !reg->IsAllocated(current))
        return FALSE;
    CRecord* record = reg->GetRecord(current);
    if (!record)
        return FALSE;
    // Stored before the rules are looked for, so that the message in OnInitDialog can name the
    // record when none are found.
    m_strRecordTitle = record->GetTitle();
    CRecord* animal = record;
    // A mating or trial mating is not an animal itself, so the rules are those of its father. If
    // the animal register or the father cannot be had, no section is found.
    if (IsPairRegister(*reg)) {
        CRegisterSet* doc = reg->m_pDocument;
        CRecordRegister* animals = GetRegisterOfType(doc, kAnimalRegisterPosition);
        animal = animals ? LoadGeneticsAnimal(animals, PairFather(*reg, current)) : nullptr;
    }
    const CGeneRulesSection* rules = animal ? configuration->FindRulesSection(animal) : nullptr;
    if (rules)
        m_pGenesSection = rules->GetGenesSection();
    return m_pGenesSection != nullptr;
}

BOOL CGeneAnalysisDlg::OnInitDialog()
{
    Initialising busy(m_nInitialising);
    if (!DetermineGenesSection()) {
        ErrorBox(nullptr, 0, "Cannot determine gene rules for '%s'", m_strRecordTitle.GetString());
        // The separate result code lets the caller tell missing rules from OK and Cancel.
        // m_pGenesSection stays null, which makes the derived OnInitDialog methods skip their
        // remaining setup.
        EndDialog(kAnalysisDialogNoRules);
        return FALSE;
    }
    const BOOL result = CRecordScopeDlg::OnInitDialog();
    EnableControl(this, IDC_ANALYSIS_SEX, TRUE);
    return result;
}

void CGeneAnalysisDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordScopeDlg::DoDataExchange(pDX);
    // Exchanged ahead of the derived class's own controls, because ExchangeTrait parses conditions
    // with m_nSex.
    DDX_RadioIndexRange(0, 2, pDX, IDC_ANALYSIS_SEX, m_nSex);
    if (m_bHasAssumedCheckBox && GetDlgItem(IDC_ANALYSIS_ASSUMED))
        DDX_Check(pDX, IDC_ANALYSIS_ASSUMED, m_nIncludeAssumed);
}

void CGeneAnalysisDlg::UpdateOkButton()
{
    EnableControl(this, IDOK, HasChoice());
}

// Control changes go first to OnControlChanged and then to UpdateOkButton, so OK reflects whatever
// the handler changed. Nothing is handled while the counter is raised, as filling the controls
// sends notifications too.
BOOL CGeneAnalysisDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int code = HIWORD(wParam);
    const int id = LOWORD(wParam);
    if (m_nInitialising == 0 && id != IDOK && id != IDCANCEL &&
        (code == BN_CLICKED || code == EN_CHANGE || code == CBN_SELCHANGE)) {
        OnControlChanged(id);
        UpdateOkButton();
        // The gene selection button has been dealt with completely by OnControlChanged; other
        // commands continue to the base dialog.
        if (code == BN_CLICKED && id == IDC_SELECT_GENES)
            return TRUE;
    }
    return CRecordScopeDlg::OnCommand(wParam, lParam);
}

// ---- Gene frequencies ----------------------------------------------------------------------------

CGeneFrequencyAnalysisDlg::CGeneFrequencyAnalysisDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind)
    : CGeneAnalysisDlg(IDD_GENE_FREQUENCY_ANALYSIS, parent, index, current, kind)
{
}

BOOL CGeneFrequencyAnalysisDlg::OnInitDialog()
{
    BOOL result;
    {
        Initialising busy(m_nInitialising);
        // The result can be ignored: the base OnInitDialog tries again and reports the failure.
        DetermineGenesSection();
        result = CGeneAnalysisDlg::OnInitDialog();
    }
    // Skipped when no rules were found, since the dialog is then already ending.
    if (m_pGenesSection && GetSafeHwnd()) {
        OnGeneChoice();
        UpdateOkButton();
    }
    return result;
}

void CGeneFrequencyAnalysisDlg::OnGeneChoice()
{
    const BOOL all = CheckedIn(this, IDC_ALL_GENES_IN_CATEGORY) != 1;
    EnableControl(this, IDC_GENE_CATEGORY, all);
    EnableControl(this, IDC_SPECIFIC_GENES_TEXT, !all);
    EnableControl(this, IDC_SELECT_GENES, !all);
}

// Asks only for some text, not for valid names; those are checked in DoDataExchange when the
// dialog is saved.
BOOL CGeneFrequencyAnalysisDlg::HasChoice()
{
    return CheckedIn(this, IDC_ALL_GENES_IN_CATEGORY) != 1 || !ControlText(this, IDC_SPECIFIC_GENES_TEXT).IsEmpty();
}

void CGeneFrequencyAnalysisDlg::OnControlChanged(int id)
{
    if (id == IDC_ALL_GENES_IN_CATEGORY || id == IDC_SPECIFIC_GENES)
        OnGeneChoice();
    else if (id == IDC_SELECT_GENES)
        OnSelectGenes();
}

void CGeneFrequencyAnalysisDlg::DoDataExchange(CDataExchange* pDX)
{
    CGeneAnalysisDlg::DoDataExchange(pDX);
    ExchangeChoice(pDX, IDC_GENE_CATEGORY, m_nCategory, 1,
                   {"All genes", "~Breed~ genes", "~CoatColour~ genes", "~CoatPattern~ genes", "~EyeColour~ genes",
                    "~Other~ genes", "~Disease~ genes"});
    // The radio index must be exchanged before the next lines read it, as it decides whether the
    // gene names are demanded and parsed.
    DDX_RadioIndexRange(0, 1, pDX, IDC_ALL_GENES_IN_CATEGORY, m_nGeneChoice);
    const BOOL specific = m_nGeneChoice == 1;
    DDX_TrimmedText(pDX, IDC_SPECIFIC_GENES_TEXT, m_strGeneNames, pDX->m_bSaveAndValidate && specific ? 1 : 0,
                    kMaxNamesText);
    if (pDX->m_bSaveAndValidate) {
        // Cleared on every save, so choosing a category leaves no gene numbers from an earlier
        // attempt.
        m_geneIndexes.clear();
        if (specific && m_pGenesSection) {
            const CString message = ParseGeneList(*m_pGenesSection, m_strGeneNames, m_geneIndexes);
            if (!message.IsEmpty()) {
                // The edit control is prepared and the message shown before Fail, which as in MFC
                // abandons the exchange by an exception and does not return.
                pDX->PrepareEditCtrl(IDC_SPECIFIC_GENES_TEXT);
                ErrorBox(nullptr, 0, "%s", message.GetString());
                pDX->Fail();
            }
        }
    }
}

void CGeneFrequencyAnalysisDlg::OnSelectGenes()
{
    if (m_nInitialising || !m_pGenesSection)
        return;
    std::vector<int> recognised;
    // Names that are not recognised bring a warning but do not stop the selection. They disappear
    // from the text once the user confirms the list.
    const CString message = ParseGeneList(*m_pGenesSection, ControlText(this, IDC_SPECIFIC_GENES_TEXT), recognised);
    if (!message.IsEmpty())
        WarningBox(nullptr, 0, "%s", message.GetString());
    CItemSelectDlg select(IDD_SELECT_GENES, this);
    select.m_bPlain = TRUE;
    std::vector<int> rows;
    for (int g = 1; g <= m_pGenesSection->GetGeneCount(); ++g) {
        const CGeneDefinition* gene = m_pGenesSection->GetGene(g);
        if (!gene || gene->m_bPolygene)
            continue;
        // Maps list rows back to gene numbers, since polygenes get no row. If gene 2 of three is a
        // polygene, rows is {1, 3} and selected row 1 means gene 3. Each push here needs exactly
        // one item added below.
        rows.push_back(g);
        const CString text = GeneDisplayText(*m_pGenesSection, g);
        select.m_saItems.Add(text);
        if (std::find(recognised.begin(), recognised.end(), g) != recognised.end())
            select.m_saSelectedTexts.Add(text);
    }
    if (rows.empty()) {
        ErrorBox(nullptr, 0, "There are no discrete genes available");
        return;
    }
    select.m_strPrompt = "Please select the genes you require:";
    // Cancelling leaves the typed names as they were.
    if (select.DoModal() != IDOK)
        return;
    CString names;
    for (INT_PTR i = 0; i < select.m_aSelectedIndexes.GetSize(); ++i) {
        const int row = select.m_aSelectedIndexes[i];
        if (row < 0 || std::size_t(row) >= rows.size())
            continue;
        // A space is a separator ParseGeneList accepts, so the text written here can be parsed
        // again on saving.
        if (!names.IsEmpty())
            names += " ";
        names += m_pGenesSection->GetGeneName(rows[std::size_t(row)]);
    }
    SetDlgItemText(IDC_SPECIFIC_GENES_TEXT, names);
    UpdateOkButton();
}

// ---- Covariance ----------------------------------------------------------------------------------

CGeneExpressionAnalysisDlg::CGeneExpressionAnalysisDlg(UINT templateId, CWnd* parent, CRecordIndex* index, LONG current,
                                                       int kind)
    : CGeneAnalysisDlg(templateId, parent, index, current, kind)
{
}

CGeneExpressionAnalysisDlg::~CGeneExpressionAnalysisDlg() = default;

// Fills the polygene lists before the base initialisation, because ExchangeNamedList takes its
// items from them. The two arrays run in parallel, with the name to store and the text to show at
// the same index.
BOOL CGeneExpressionAnalysisDlg::OnInitDialog()
{
    BOOL result;
    {
        Initialising busy(m_nInitialising);
        if (DetermineGenesSection()) {
            m_polygeneNames.RemoveAll();
            m_polygeneTexts.RemoveAll();
            for (int g = 1; g <= m_pGenesSection->GetGeneCount(); ++g) {
                const CGeneDefinition* gene = m_pGenesSection->GetGene(g);
                if (gene && gene->m_bPolygene) {
                    m_polygeneNames.Add(m_pGenesSection->GetGeneName(g));
                    m_polygeneTexts.Add(GeneDisplayText(*m_pGenesSection, g));
                }
            }
            // Without polygenes only an expression can be the trait.
            if (m_polygeneNames.GetSize() == 0)
                for (CAnalysisTrait* trait : m_traits)
                    trait->kind = 1;
        }
        result = CGeneAnalysisDlg::OnInitDialog();
        if (m_pGenesSection && GetSafeHwnd() && m_polygeneNames.GetSize() == 0)
            for (CAnalysisTrait* trait : m_traits) {
                // Done after the base initialisation, when the controls exist. It leaves the
                // expression as the only choice.
                EnableControl(this, trait->polygeneButton, FALSE);
                EnableControl(this, trait->list, FALSE);
            }
    }
    if (m_pGenesSection && GetSafeHwnd()) {
        for (CAnalysisTrait* trait : m_traits)
            OnTraitChoice(*trait);
        UpdateOkButton();
    }
    return result;
}

// The polygene button comes first in its group and the expression button second, so index 1 means
// an expression.
void CGeneExpressionAnalysisDlg::OnTraitChoice(CAnalysisTrait& trait)
{
    const BOOL polygene = CheckedIn(this, trait.polygeneButton) != 1;
    EnableControl(this, trait.list, polygene && m_polygeneNames.GetSize() > 0);
    EnableControl(this, trait.edit, !polygene);
}

void CGeneExpressionAnalysisDlg::OnControlChanged(int id)
{
    for (CAnalysisTrait* trait : m_traits)
        if (id == trait->polygeneButton || id == trait->expressionButton)
            OnTraitChoice(*trait);
}

// Each trait must be complete, so a dialog with two traits keeps OK disabled until both are. A
// polygene trait needs only a filled list, because ExchangeNamedList preselects an entry.
BOOL CGeneExpressionAnalysisDlg::HasChoice()
{
    for (CAnalysisTrait* trait : m_traits) {
        const BOOL polygene = CheckedIn(this, trait->polygeneButton) != 1;
        if (polygene ? m_polygeneNames.GetSize() == 0 : ControlText(this, trait->edit).IsEmpty())
            return FALSE;
    }
    return TRUE;
}

void CGeneExpressionAnalysisDlg::ExchangeTrait(CDataExchange* pDX, CAnalysisTrait& trait)
{
    // Repeats the rule of OnInitDialog on every load: with no polygenes to offer, the trait has to
    // be an expression.
    if (!pDX->m_bSaveAndValidate && m_polygeneNames.GetSize() == 0)
        trait.kind = 1;
    DDX_RadioIndexRange(0, 1, pDX, trait.polygeneButton, trait.kind);
    // Uses the kind exchanged just above; for an expression trait the polygene name is saved as
    // empty.
    ExchangeNamedList(pDX, trait.list, m_polygeneNames, m_polygeneTexts, trait.polygene, trait.kind == 0);
    DDX_TrimmedText(pDX, trait.edit, trait.expressionText, pDX->m_bSaveAndValidate && trait.kind == 1 ? 1 : 0,
                    kMaxNamesText);
    if (!pDX->m_bSaveAndValidate)
        return;
    // The previous tree is dropped first, so a polygene trait, or a failed parse, ends with no
    // expression.
    trait.expression.reset();
    if (trait.kind != 1 || !m_pGenesSection)
        return;
    CGenotypeConditionContext context;
    context.section = m_pGenesSection;
    context.sex = m_nSex;
    context.options = 3;
    ExpressionNode* root = nullptr;
    const CString error = ParseGenotypeCondition(trait.expressionText, root, context);
    if (!error.IsEmpty()) {
        // A failed parse may still have set root, and nothing owns it yet. Fail below must not
        // return, or the reset at the end would adopt the deleted tree.
        delete root;
        pDX->PrepareEditCtrl(trait.edit);
        ErrorBox(nullptr, 0, "invalid genetic expression '%s' - %s", trait.expressionText.GetString(),
                 error.GetString());
        pDX->Fail();
    }
    // From here the trait owns the parsed tree.
    trait.expression.reset(root);
}

CCovarianceRelativesDlg::CCovarianceRelativesDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind)
    : CGeneExpressionAnalysisDlg(IDD_COVARIANCE_RELATIVES, parent, index, current, kind)
{
    m_trait.polygeneButton = 41356;
    m_trait.expressionButton = 41355;
    m_trait.list = 41353;
    m_trait.edit = 41352;
    // The base class reaches the traits only through these pointers to members, so the control ids
    // must be set and the list filled before the dialog is opened.
    m_traits = {&m_trait};
}

void CCovarianceRelativesDlg::DoDataExchange(CDataExchange* pDX)
{
    // Comes first because it sets m_nSex, which ExchangeTrait passes to the parser.
    CGeneAnalysisDlg::DoDataExchange(pDX);
    // Stores 0 for the first text up to 5 for "Half Siblings".
    ExchangeChoice(pDX, IDC_RELATION, m_nRelation, 0,
                   {"~Children~", "Full Siblings", "All Siblings (Half and Full)", "~Father~-Side Siblings",
                    "~Mother~-Side Siblings", "Half Siblings"});
    ExchangeTrait(pDX, m_trait);
}

CCovarianceTraitsDlg::CCovarianceTraitsDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind)
    : CGeneExpressionAnalysisDlg(IDD_COVARIANCE_TRAITS, parent, index, current, kind)
{
    m_trait1.polygeneButton = 41363;
    m_trait1.expressionButton = 41361;
    m_trait1.list = 41359;
    m_trait1.edit = 41357;
    m_trait2.polygeneButton = 41364;
    m_trait2.expressionButton = 41362;
    m_trait2.list = 41360;
    m_trait2.edit = 41358;
    m_traits = {&m_trait1, &m_trait2};
}

void CCovarianceTraitsDlg::DoDataExchange(CDataExchange* pDX)
{
    CGeneAnalysisDlg::DoDataExchange(pDX);
    // If the first trait is refused on saving, the exchange ends there and the second is not
    // looked at.
    ExchangeTrait(pDX, m_trait1);
    ExchangeTrait(pDX, m_trait2);
}

// ---- Gene probabilities --------------------------------------------------------------------------

CGeneProbabilityAnalysisDlg::CGeneProbabilityAnalysisDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind)
    : CGeneAnalysisDlg(IDD_GENE_PROBABILITY_ANALYSIS, parent, index, current, kind)
{
    // Makes CGeneAnalysisDlg::DoDataExchange leave out the check box for assumed values.
    m_bHasAssumedCheckBox = 0;
}

BOOL CGeneProbabilityAnalysisDlg::OnInitDialog()
{
    BOOL result;
    {
        Initialising busy(m_nInitialising);
        if (DetermineGenesSection()) {
            m_polygeneNames.RemoveAll();
            m_polygeneTexts.RemoveAll();
            m_alleleSymbols.RemoveAll();
            m_alleleTexts.RemoveAll();
            for (int g = 1; g <= m_pGenesSection->GetGeneCount(); ++g) {
                const CGeneDefinition* gene = m_pGenesSection->GetGene(g);
                if (!gene)
                    continue;
                if (gene->m_bPolygene) {
                    m_polygeneNames.Add(m_pGenesSection->GetGeneName(g));
                    m_polygeneTexts.Add(GeneDisplayText(*m_pGenesSection, g));
                    continue;
                }
                // The alleles of all discrete genes go into one list, a row for each allele, so a
                // gene with three alleles adds three rows. The symbol name is what gets saved; the
                // description is only shown.
                for (UINT symbol : gene->m_alleles) {
                    const CString name = m_pGenesSection->GetSymbolName(symbol);
                    CString text = name;
                    const CString description = m_pGenesSection->GetSymbolDescription(symbol);
                    if (!description.IsEmpty())
                        text += " - " + description;
                    m_alleleSymbols.Add(name);
                    m_alleleTexts.Add(text);
                }
            }
        }
        result = CGeneAnalysisDlg::OnInitDialog();
    }
    if (m_pGenesSection && GetSafeHwnd()) {
        OnAlleleOrPolygene();
        UpdateOkButton();
    }
    return result;
}

// Here the allele button is first in the group, the reverse of the trait dialogs, so index 1 means
// a polygene. The mode applies to alleles only.
void CGeneProbabilityAnalysisDlg::OnAlleleOrPolygene()
{
    const BOOL polygene = CheckedIn(this, IDC_DISCRETE_ALLELE) == 1;
    EnableControl(this, IDC_POLYGENE_LIST, polygene && m_polygeneNames.GetSize() > 0);
    EnableControl(this, IDC_ALLELE_LIST, !polygene && m_alleleSymbols.GetSize() > 0);
    EnableControl(this, IDC_ALLELE_MODE, !polygene);
}

BOOL CGeneProbabilityAnalysisDlg::HasChoice()
{
    const BOOL polygene = CheckedIn(this, IDC_DISCRETE_ALLELE) == 1;
    return polygene ? m_polygeneNames.GetSize() > 0 : m_alleleSymbols.GetSize() > 0;
}

void CGeneProbabilityAnalysisDlg::OnControlChanged(int id)
{
    if (id == IDC_DISCRETE_ALLELE || id == IDC_POLYGENE)
        OnAlleleOrPolygene();
}

void CGeneProbabilityAnalysisDlg::DoDataExchange(CDataExchange* pDX)
{
    CGeneAnalysisDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GENERATIONS, m_nGenerations);
    SetSpinRange(pDX, IDC_GENERATIONS, 1, 16);
    // The range check follows the exchange of the same control, so on saving it tests the number
    // just read: 16 passes and 17 is refused.
    DDV_MinMaxInt(pDX, m_nGenerations, 1, 16);
    ExchangeChoice(pDX, IDC_ALLELE_MODE, m_nMode, 1, {"Allele Present", "Allele Homozygous", "Allele Heterozygous"});
    // Must precede the two lists below, which read this index to decide which name to keep. After
    // a save at most one of m_strPolygene and m_strAllele is filled.
    DDX_RadioIndexRange(0, 1, pDX, IDC_DISCRETE_ALLELE, m_nAlleleOrPolygene);
    DDX_RadioIndexRange(0, 1, pDX, IDC_ORDER_DESCENDING, m_nOrder);
    ExchangeNamedList(pDX, IDC_POLYGENE_LIST, m_polygeneNames, m_polygeneTexts, m_strPolygene,
                      m_nAlleleOrPolygene == 1);
    ExchangeNamedList(pDX, IDC_ALLELE_LIST, m_alleleSymbols, m_alleleTexts, m_strAllele, m_nAlleleOrPolygene == 0);
}
