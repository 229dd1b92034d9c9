/*
 * Builds the Select Genotype window from the selector elements of a rule set and returns the
 * genotype the user composes. The launcher counts the pages and runs either a single dialog or a
 * sheet on a copy of its genotype, which it takes back only on OK. Each page has a
 * CGenotypePromptSet that creates the controls, gathers the chosen alleles into the shared working
 * genotype and refreshes the text panes. The pages also share a list of other genes, from which
 * each page removes its own as it is completed.
 */
#include "genetics/config/dialogs/select_genotype_dlg.h"

#include "genetics/config/genetics_loader.h"
#include "genetics/config/selector_actions.h"
#include "genetics/config/selector_elements.h"
#include "genetics/rules/genotype_description.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <algorithm>

namespace {

// A prompt counts only if it exists, is enabled at present and was not created as disabled.
// Choices in other prompts are neither read nor updated.
bool IsPromptEnabled(const CPromptList& prompts, int index)
{
    const CPromptControl* prompt = prompts.GetPrompt(index);
    return prompt && prompt->m_nEnabled && !(prompt->m_nFlags & PROMPT_DISABLED);
}

// Genotype texts of the panes: a copy not carried shows as "!" when the sex is not known.
int PaneFormat(int sex)
{
    return sex == kGeneticsEitherSex ? FORMAT_NOT_CARRIED : 0;
}

} // namespace

// ================================================================ one page's controls

void CGenotypePromptSet::Init(int sex, const CGeneRulesSection* ruleSet, const CGeneRulesSection* genes, CWnd* owner,
                              CAllelePairList* working, CAllelePairList* otherGenes)
{
    // The pointers are kept without ownership, so what they point to must outlive the controls. In
    // a sheet all pages receive the same two lists, which is how a choice on one page reaches the
    // others. This has to run before any element is added.
    m_nSex = sex;
    m_pRuleSet = ruleSet;
    m_pGenes = genes;
    m_pOwner = owner;
    m_pWorking = working;
    m_pOtherGenes = otherGenes;
}

void CGenotypePromptSet::AddElementControl(CPromptList& prompts, CGenotypeSelectorElement* element,
                                           const CString& defaultGroup)
{
    // A negative index means that the element made no control, and nothing is recorded for it. The
    // genes the page deals with are collected in m_pageGenes.
    const int index = element->CreateControl(*m_pRuleSet, prompts, m_nSex, *m_pWorking, m_pageGenes, defaultGroup);
    if (index < 0)
        return;
    // The two vectors run in parallel: entry i of one belongs to entry i of the other. The
    // elements still belong to the rule set.
    m_controls.push_back(index);
    m_elements.push_back(element);
    // The index of a pane that the section defines itself is remembered, so that AddStandardPanes
    // adds only those still missing.
    if (dynamic_cast<CSelectorGenotypePane*>(element))
        m_nSpecifiedPane = index;
    else if (dynamic_cast<CSelectorPhenotypePane*>(element))
        m_nComputedPane = index;
    else if (dynamic_cast<CSelectorAssumedPane*>(element))
        m_nAssumedPane = index;
}

// Completes a page and must run once, after its last element. Before that the page's genes are not
// yet sorted and a pane may have no index.
void CGenotypePromptSet::AddStandardPanes(CPromptList& prompts)
{
    // UpdatePanes searches these genes with binary_search, which needs them sorted. Several
    // controls may name the same gene, so 7, 3, 7 becomes 3, 7.
    std::sort(m_pageGenes.begin(), m_pageGenes.end());
    m_pageGenes.erase(std::unique(m_pageGenes.begin(), m_pageGenes.end()), m_pageGenes.end());
    // Once every page has done this, the shared list holds just the genes that have no page, and
    // the panes show these in brackets.
    for (UINT gene : m_pageGenes)
        m_pOtherGenes->RemoveGene(gene);
    // The same panes, with the same sizes, as a section's own "genotype", "phenotype" and
    // "assumedalleles" lines make.
    const DWORD flags = PROMPT_READ_ONLY | PROMPT_LINE_UP_LABEL | PROMPT_OPTIONAL;
    if (m_nSpecifiedPane < 0)
        m_nSpecifiedPane = prompts.AddTextPrompt(
            ExpandedTerms("Specified ~genotype~:"),
            ExpandedTerms("This is the ~genotype~ that will be selected when you click OK"), flags, "", "", 60, 0, 0);
    if (m_nAssumedPane < 0)
        m_nAssumedPane = prompts.AddMultiLineTextPrompt(
            ExpandedTerms("Assumed ~genotype~:"),
            ExpandedTerms("These are the assumed values for alleles that have not been explicitly specified"), flags,
            "", "", 60, 3, -1, -1);
    if (m_nComputedPane < 0)
        m_nComputedPane = prompts.AddMultiLineTextPrompt(
            ExpandedTerms("Computed ~phenotype~:"),
            ExpandedTerms("This is the ~phenotype~ that is deduced from the above ~genotype~ using the current "
                          "genetics configuration."),
            flags, "", "", 60, 3, -1, -1);
}

// Rebuilds the page's part of the working genotype from its controls and leaves the genes of other
// pages alone. The page's genes are removed first, so a gene whose only control is disabled drops
// out instead of keeping an old choice.
void CGenotypePromptSet::GatherGenotype(const CPromptList& prompts)
{
    for (UINT gene : m_pageGenes)
        m_pWorking->RemoveGene(gene);
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        auto* choices = dynamic_cast<CSelectorChoiceElement*>(m_elements[i]);
        if (choices && IsPromptEnabled(prompts, m_controls[i]))
            m_pWorking->ReplaceFrom(choices->GetChosenAlleles(prompts, *m_pGenes, m_controls[i]));
    }
}

void CGenotypePromptSet::UpdatePanes(CPromptList& prompts)
{
    const auto onPage = [this](UINT gene) { return std::binary_search(m_pageGenes.begin(), m_pageGenes.end(), gene); };
    CAllelePairList page;
    for (int i = 0; i < m_pWorking->GetSize(); ++i)
        if (onPage((*m_pWorking)[i].gene))
            page.Add((*m_pWorking)[i]);
    const int format = PaneFormat(m_nSex);
    CString specified = FormatGenotype(page, *m_pGenes, format);
    CAllelePairList others = *m_pOtherGenes;
    const CString otherText = FormatGenotype(others, *m_pGenes, format);
    // A page genotype "Aa" with "Bb" among the genes on no page is shown as "Aa (Bb)".
    if (!otherText.IsEmpty())
        specified += " (" + otherText + ")";
    prompts.SetText(m_nSpecifiedPane, specified);

    // The assumed alleles go into a copy, because the working genotype is what OK returns and must
    // hold only specified alleles.
    CAllelePairList completed = *m_pWorking;
    CAllelePairList added;
    m_pRuleSet->ApplyAssumedAlleles(completed, m_nSex, FALSE, &added);
    // Described as a mating's offspring are: from the genes section, whose "goto" rules lead
    // to the rule set that names the genotype.
    prompts.SetText(m_nComputedPane, DescribeGenotype(*m_pGenes, completed, 1));
    // The phenotype is computed from the genes of all pages, but the assumed pane lists only the
    // additions that belong to this page.
    CAllelePairList addedOnPage;
    for (int i = 0; i < added.GetSize(); ++i)
        if (onPage(added[i].gene))
            addedOnPage.Add(added[i]);
    prompts.SetText(m_nAssumedPane, FormatGenotype(addedOnPage, *m_pGenes, format));
}

void CGenotypePromptSet::OnPromptChanged(CPromptList& prompts, int index)
{
    if (!IsPromptEnabled(prompts, index))
        return;
    const auto made = std::find(m_controls.begin(), m_controls.end(), index);
    // Standard panes were added without an element and are not in the vector, so a change of
    // theirs ends here.
    if (made == m_controls.end())
        return;
    CGenotypeSelectorElement* element = m_elements[std::size_t(made - m_controls.begin())];
    if (auto* command = dynamic_cast<CSelectorCommandElement*>(element)) {
        // The command gets the genotype as it was before the click and writes into the working
        // one, so its input does not change while it works.
        const CAllelePairList snapshot = *m_pWorking;
        command->OnClick(*m_pGenes, m_pOwner, static_cast<UINT>(prompts.GetButtonId(index)), snapshot, *m_pWorking);
        // The controls must take over what the command changed before the gathering below.
        // Otherwise GatherGenotype would read their old choices and undo the command.
        for (std::size_t i = 0; i < m_controls.size(); ++i)
            if (auto* choices = dynamic_cast<CSelectorChoiceElement*>(m_elements[i]))
                if (IsPromptEnabled(prompts, m_controls[i]))
                    choices->UpdateControl(*m_pGenes, *m_pWorking, prompts, m_controls[i]);
    }
    GatherGenotype(prompts);
    UpdatePanes(prompts);
}

// ================================================================ one page: a dialog

CSelectGenotypeDlg::CSelectGenotypeDlg(CWnd* parent) : CPromptDlg(parent)
{
}

void CSelectGenotypeDlg::BuildControls()
{
    // Both DoModal and OnInitDialog call this, and a second run would add all the controls again.
    if (m_nBuilt)
        return;
    m_nBuilt = 1;
    m_set.Init(m_nSex, m_pRuleSet, m_pGenes, this, &m_working, &m_otherGenes);
    CString group;
    for (const auto& element : m_pRuleSet->m_selector) {
        if (auto* tab = dynamic_cast<CSelectorTabElement*>(element.get())) {
            // In a single dialog a tab starts no page. It only supplies the group name for the
            // next element, which is then emptied so that later elements do not repeat it.
            group = tab->m_strGroup;
            continue;
        }
        m_set.AddElementControl(m_prompts, element.get(), group);
        group.Empty();
    }
    m_set.AddStandardPanes(m_prompts);
}

INT_PTR CSelectGenotypeDlg::DoModal()
{
    // The copy has to be made before the controls are built, because completing the page removes
    // its genes from this list.
    m_otherGenes = m_working;
    BuildControls();
    return CPromptDlg::DoModal();
}

BOOL CSelectGenotypeDlg::OnInitDialog()
{
    BuildControls();
    const BOOL result = CPromptDlg::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    // Gathering once at the start makes the working genotype agree with what the controls show,
    // even if the user clicks OK without touching them.
    m_set.GatherGenotype(m_prompts);
    m_set.UpdatePanes(m_prompts);
    return result;
}

void CSelectGenotypeDlg::OnPromptChanged(int index)
{
    m_set.OnPromptChanged(m_prompts, index);
}

// ================================================================ several pages: a sheet

BOOL CSelectGenotypePage::OnSetActive()
{
    if (!CPromptPage::OnSetActive())
        return FALSE;
    // Another page may have changed genes this page also shows.
    m_set.GatherGenotype(m_prompts);
    m_set.UpdatePanes(m_prompts);
    return TRUE;
}

void CSelectGenotypePage::OnPromptChanged(int index)
{
    m_set.OnPromptChanged(m_prompts, index);
}

CPromptPage* CSelectGenotypeSheet::CreatePage(UINT templateId, UINT captionId)
{
    // BuildPages casts its new pages to this type without a check, so the sheet must not create
    // another kind.
    return new CSelectGenotypePage(templateId, captionId);
}

int CSelectGenotypeSheet::BuildPages()
{
    if (m_nBuilt)
        return GetPromptPageCount();
    m_nBuilt = 1;
    // Taken before the first page is completed, since each completed page removes its genes from
    // this copy.
    m_otherGenes = m_working;
    // A non-empty pageName is the label of a page still to be started, while baseName keeps the
    // tab's label for its further pages. The group works the same way: defaultGroup is handed to
    // the first element of a page and then emptied.
    CString pageName = "General", baseName = "General", group = "Genes", defaultGroup = "Genes";
    int continuation = 0;
    int onPage = 0;
    CSelectGenotypePage* page = nullptr;
    bool full = false; // every page template is taken
    for (const auto& element : m_pRuleSet->m_selector) {
        if (auto* tab = dynamic_cast<CSelectorTabElement*>(element.get())) {
            pageName = baseName = tab->m_strLabel;
            group = tab->m_strGroup;
            continuation = 0;
            continue;
        }
        if (!element->IsApplicable(*m_pRuleSet, m_nSex))
            continue;
        // A page is started for a new tab's first element, and again after 13 elements of
        // a tab. A tab without a label starts none: its elements join the page before it,
        // however full, or are left out when no page exists yet.
        if (page && onPage >= kSelectGenotypePageElements && pageName.IsEmpty() && !baseName.IsEmpty()) {
            // The 14th applicable element of a tab "Coat" raises this to 1 and opens "Coat 2", and
            // the 27th opens "Coat 3".
            ++continuation;
            pageName = baseName;
        }
        if (!pageName.IsEmpty() && !full) {
            defaultGroup = group;
            // The previous page is known to be complete only when the next one starts. The last
            // page has no successor and gets its panes after the loop.
            if (page)
                page->m_set.AddStandardPanes(page->m_prompts);
            auto* next = static_cast<CSelectGenotypePage*>(AddPromptPage());
            if (!next) {
                // With no page to be had, the remaining elements are skipped and the pages made so
                // far stay. Genes found only on skipped elements are not removed from the shared
                // list, so they still appear in brackets.
                full = true;
                page = nullptr;
            } else {
                page = next;
                if (continuation == 0)
                    page->m_strTitle = pageName;
                else
                    page->m_strTitle.Format("%s %d", pageName.GetString(), continuation + 1);
                // A button or menu of the page is found on the page, and the page's own
                // commands make a menu's items: its clicks are the page's.
                page->m_set.Init(m_nSex, m_pRuleSet, m_pGenes, page, &m_working, &m_otherGenes);
                if (m_pMetrics)
                    page->m_prompts.SetMetrics(*m_pMetrics);
            }
            pageName.Empty();
            onPage = 0;
        }
        if (!page)
            continue;
        page->m_set.AddElementControl(page->m_prompts, element.get(), defaultGroup);
        defaultGroup.Empty();
        ++onPage;
    }
    if (page)
        page->m_set.AddStandardPanes(page->m_prompts);
    return GetPromptPageCount();
}

INT_PTR CSelectGenotypeSheet::DoModal()
{
    BuildPages();
    return CPromptSheet::DoModal();
}

// ================================================================ the launcher

int CountSelectGenotypePages(const CGeneRulesSection& ruleSet, int sex)
{
    // Counts tabs with at least one applicable element, plus the implicit "General" page for
    // elements before the first tab. Continuation pages are not counted, so one tab with 14
    // elements gives 1 and is shown as a single dialog.
    CString pending = "General";
    int pages = 0;
    for (const auto& element : ruleSet.m_selector) {
        if (auto* tab = dynamic_cast<CSelectorTabElement*>(element.get())) {
            pending = tab->m_strLabel;
            continue;
        }
        if (!pending.IsEmpty() && element->IsApplicable(ruleSet, sex)) {
            ++pages;
            pending.Empty();
        }
    }
    return pages;
}

CSelectGenotypeLauncher::CSelectGenotypeLauncher(CWnd* parent)
    : m_strCaption(ExpandedTerms("Select ~Genotype~")), m_pParent(parent)
{
}

// Gives 1 only after OK, and only then is m_genotype replaced. The rule set, genes, sex and
// starting genotype must be set beforehand; without either section it gives 0 and shows nothing.
int CSelectGenotypeLauncher::ShowSelectGenotype()
{
    if (!m_pRuleSet || !m_pGenes)
        return 0;
    const int pages = CountSelectGenotypePages(*m_pRuleSet, m_nSex);
    if (pages == 0) {
        CString text = ExpandedTerms("The current genetics configuration does not allow for the ~genotype~ of "
                                     "~aanimal~ to be chosen using the 'Select ~Genotype~' button. Instead, you must "
                                     "manually enter the ~genotype~ in the box(es) supplied.");
        int type = 0;
        ChooseGeneticsFile(nullptr, nullptr, &type);
        if (type != 15)
            text += ExpandedTerms("\n\nTo ~customise~ the genetics configuration so that you can use the 'Select "
                                  "~Genotype~' button, please refer to the Genetics chapter in the Reference Manual "
                                  "(available from the Help menu).");
        text += ExpandedTerms("\n\nNOTE: Depending on your version of ~AppName~, you may be able to select an "
                              "appropriate standard genetics configuration. To see the available configurations, "
                              "select Genetics from the Configure menu and then click the 'Choose A Standard "
                              "Configuration' button.");
        InfoBoxCaption(nullptr, m_strCaption, "%s", text.GetString());
        return 0;
    }
    if (pages == 1) {
        CSelectGenotypeDlg dlg(m_pParent);
        dlg.m_strCaption = m_strCaption;
        dlg.m_nSex = m_nSex;
        dlg.m_pRuleSet = m_pRuleSet;
        dlg.m_pGenes = m_pGenes;
        // The dialog works on its own copy, so a cancel leaves the caller's genotype as it was.
        dlg.m_working = m_genotype;
        if (m_pMetrics)
            dlg.m_prompts.SetMetrics(*m_pMetrics);
        if (dlg.DoModal() != IDOK)
            return 0;
        m_genotype = dlg.m_working;
        return 1;
    }
    CSelectGenotypeSheet sheet(m_strCaption, m_pParent);
    sheet.m_nSex = m_nSex;
    sheet.m_pRuleSet = m_pRuleSet;
    sheet.m_pGenes = m_pGenes;
    sheet.m_working = m_genotype;
    sheet.m_pMetrics = m_pMetrics;
    if (sheet.DoModal() != IDOK)
        return 0;
    m_genotype = sheet.m_working;
    return 1;
}
