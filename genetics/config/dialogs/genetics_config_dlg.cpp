/*
 * Shows what a typed female and male genotype mean under the selected rule set, and predicts the
 * result of mating them. DoModal makes sure a configuration file has been looked for and loaded
 * before the window opens. From then on RefillRuleSets fills the list and Recompute parses each
 * genotype, completes it with assumed alleles and describes it. Recompute leaves its results in
 * the arrays indexed by sex, and the report and the Predict button read them from there without
 * parsing again. Commands that replace the configuration file end in Reload, which repeats the
 * chain, while m_nSuppress holds back change notifications during updates made by the code itself.
 */
#include "genetics/config/dialogs/genetics_config_dlg.h"

#include "controls/large_text_dlg.h"
#include "core/desktop/machine_checks.h"
#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/files/text_files.h"
#include "core/process/shared_objects.h"
#include "core/text/lines.h"
#include "genetics/config/dialogs/select_genotype_dlg.h"
#include "genetics/config/dialogs/standard_genetics.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/config/population_defaults_sheet.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_files.h"
#include "genetics/rules/genotype_description.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/mating_prediction.h"
#include "genetics/rules/prediction_texts.h"
#include "genetics/rules/rules_section.h"
#include "platform/controls/control_messages.h"
#include "ui/messages/message_functions.h"
#include "values/locale/value_preferences.h"
#include "values/terms_service.h"

namespace {

// Both tables are indexed by the sex code, like m_valid, m_entered, m_phenotype, m_assumed and
// m_test. The female entry comes first, and the report relies on this when it prints index 0 as
// maternal and index 1 as paternal. A code for either sex has no entry here and must not be used
// as an index.
constexpr int kGenotypeEdit[2] = {IDC_GENETICS_FEMALE_GENOTYPE, IDC_GENETICS_MALE_GENOTYPE};
constexpr int kPhenotypeOutput[2] = {IDC_GENETICS_FEMALE_PHENOTYPE, IDC_GENETICS_MALE_PHENOTYPE};

bool ConfigurationCurrent()
{
    return GetCurrentGeneticsConfiguration() != nullptr;
}

// An id that the dialog template does not contain is passed over, so callers need not check for
// the control.
void Enable(CWnd* dialog, int id, bool enable)
{
    if (CWnd* control = dialog->GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

} // namespace

CGeneticsConfigDlg::CGeneticsConfigDlg(CDatabaseDoc* document, CWnd* parent)
    : CTextDisplayDlg(document, TDF_CLOSE, parent, IDD_GENETICS_CONFIGURATION)
{
    SetDialogCaption("Genetics Configuration");
    SetPrompt("Predicted mating results:");
    // These ids are reached by button clicks, and the reload id also by messages that
    // EditConfiguration and ChooseStandard post to the window. Removing its mapping would leave an
    // edited or newly chosen file unloaded.
    MapCommand(IDC_GENETICS_RELOAD, [this] { Reload(); });
    MapCommand(IDC_GENETICS_EDIT, [this] { EditConfiguration(); });
    MapCommand(IDC_GENETICS_NOTES, [this] { ShowNotes(); });
    MapCommand(IDC_GENETICS_SELECT_FEMALE, [this] { SelectTestGenotype(kGeneticsFemale); });
    MapCommand(IDC_GENETICS_SELECT_MALE, [this] { SelectTestGenotype(kGeneticsMale); });
    MapCommand(IDC_GENETICS_STANDARD, [this] { ChooseStandard(); });
    MapCommand(IDC_GENETICS_PREDICT, [this] { WriteTestMatingReport(); });
    MapCommand(IDC_GENETICS_POPULATION_DEFAULTS, [this] { EditPopulationDefaultsCommand(); });
}

INT_PTR CGeneticsConfigDlg::DoModal()
{
    BOOL showErrors = TRUE;
    CString path;
    ChooseGeneticsFile(&path, nullptr, nullptr);
    // With no configuration file the standard ones are offered first. The dialog gets no parent
    // because this window does not exist yet.
    if (!FileExists(path)) {
        CSelectStandardGeneticsDlg standard(m_pDocument, nullptr);
        const INT_PTR result = standard.DoModal();
        LoadGeneticsConfiguration(TRUE, FALSE);
        // Cancelling gives 0 without opening the window, but only after the load above, so the
        // current configuration is refreshed in either case.
        if (result == IDCANCEL)
            return 0;
        if (result == IDOK) {
            ChooseGeneticsFile(&path, nullptr, nullptr);
            // The question is asked only when OK really produced a file. Answering no also ends
            // with 0, with the new configuration already loaded.
            if (FileExists(path) &&
                !AskYesNoDefaultNoCaption(nullptr, nullptr, "%s",
                                          "Do you want to test the new genetics configuration?"))
                return 0;
        }
        // The path is looked up again because the choice above may have created a file, and a
        // result other than OK or Cancel has left the path as it was before the offer.
        ChooseGeneticsFile(&path, nullptr, nullptr);
        if (!FileExists(path)) {
            InfoBox(nullptr, 0, "%s",
                    ExpandedTerms(
                        "The genetics configuration is not currently set up. This needs to be done prior to using "
                        "some of the advanced genetics facilities such as genotype prediction.\n\nTo do this, "
                        "either:\na. Create a genetics.txt file in the ~AppName~ installation folder. Please refer "
                        "to the help file for details.\nb. Select a standard configuration, if available. Some "
                        "variants of ~AppName~, such as the dog and cat versions, include standard genetics "
                        "configurations for many breeds.")
                        .GetString());
            // The user has just been told that nothing is set up, so the load below is asked not
            // to report it a second time.
            showErrors = FALSE;
        }
    }
    LoadGeneticsConfiguration(TRUE, showErrors);
    return CTextDisplayDlg::DoModal();
}

BOOL CGeneticsConfigDlg::OnInitDialog()
{
    // Notifications sent while the base class sets up the controls would otherwise reach Recompute
    // before the rule set list is filled. The first real computation comes from RefillRuleSets
    // below, once the counter is back to its earlier value.
    ++m_nSuppress;
    const BOOL result = CTextDisplayDlg::OnInitDialog();
    --m_nSuppress;
    struct Hint {
        int id;
        const char* text;
    };
    const Hint hints[] = {
        {IDC_GENETICS_FEMALE_GENOTYPE,
         "Enter a ~genotype~ for a ~femaleanimal~ here. As you type the ~genotype~ in, ~AppName~ uses the current "
         "genetic configuration to compute the implied phenotype which is displayed below."},
        {IDC_GENETICS_MALE_GENOTYPE,
         "Enter a ~genotype~ for a ~maleanimal~ here. As you type the ~genotype~ in, ~AppName~ uses the current "
         "genetic configuration to compute the implied phenotype which is displayed below."},
        {IDC_GENETICS_RELOAD,
         "Click this button to reload the genetics configuration file. This is useful if you "
         "have edited a custom configuration outside of ~AppName~ e.g. with a text editor."},
        {IDC_GENETICS_EDIT, "Click this button to edit the custom genetics configuration file 'Genetics.Txt'."},
        {IDC_GENETICS_STANDARD,
         "Click this button to select a genetics configuration from any standard "
         "configurations supplied with the program."},
        {IDC_GENETICS_PREDICT,
         "When you have entered valid male and female ~genotypes~ in the boxes, click this button to generate a "
         "prediction of the likely ~genotypes~ and phenotypes. This prediction is computed by applying the current "
         "genetic rules to the given ~genotypes~."},
        {IDC_GENETICS_NOTES, "Display notes for the current genetic configuration."},
        {IDC_GENETICS_POPULATION_DEFAULTS,
         "Click this button to ~customise~ the assumed allele distributions in the "
         "background population, and default values for polygenic traits."},
        {IDC_GENETICS_SELECT_FEMALE,
         "Click this button to select the ~genotype~ of the ~femaleanimal~ in a 'friendly' way - i.e. as an "
         "alternative to simply keying in the ~genotype~. The window that is displayed here is entirely dependent "
         "upon the genetics configuration.\n\nNOTE: This button will be ~greyed~ out if the genetics configuration "
         "has not been set up to allow use of this feature."},
        {IDC_GENETICS_SELECT_MALE,
         "Click this button to select the ~genotype~ of the ~maleanimal~ in a 'friendly' way - i.e. as an "
         "alternative to simply keying in the ~genotype~. The window that is displayed here is entirely dependent "
         "upon the genetics configuration.\n\nNOTE: This button will be ~greyed~ out if the genetics configuration "
         "has not been set up to allow use of this feature."},
    };
    // The words between tildes are replaced by the user's own terms here, when the window opens,
    // and a control missing from the template simply gets no hint.
    for (const Hint& hint : hints)
        if (CWnd* control = GetDlgItem(hint.id))
            m_hints.SetHint(control, ExpandedTerms(hint.text));
    RefillRuleSets();
    // Called after RefillRuleSets because the Predict button depends on the m_valid values that
    // Recompute sets there.
    UpdateControlsUI();
    return result;
}

BOOL CGeneticsConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Each keystroke in a genotype box recomputes that sex alone. The message counts as handled
    // even while suppressed, so the base class does not see it in either case.
    if (code == EN_CHANGE && (id == IDC_GENETICS_FEMALE_GENOTYPE || id == IDC_GENETICS_MALE_GENOTYPE)) {
        if (m_nSuppress == 0) {
            Recompute(id == IDC_GENETICS_FEMALE_GENOTYPE ? kGeneticsFemale : kGeneticsMale);
            UpdateControlsUI();
        }
        return TRUE;
    }
    if (code == LBN_SELCHANGE && id == IDC_GENETICS_RULE_SETS) {
        if (m_nSuppress == 0) {
            // Rebuilding the list keeps the new selection, since it is remembered by name, and
            // ends by recomputing both sexes under the newly selected rules.
            RefillRuleSets();
            UpdateControlsUI();
        }
        return TRUE;
    }
    return CTextDisplayDlg::OnCommand(wParam, lParam);
}

void CGeneticsConfigDlg::UpdateControlsUI()
{
    CTextDisplayDlg::UpdateControlsUI();
    int type = 0;
    ChooseGeneticsFile(nullptr, nullptr, &type);
    const bool usable = GetCurrentGeneticsUnavailableText().IsEmpty();
    // Only a text configuration can be opened in the internal editor, so the button depends on the
    // type reported for the chosen file and not on whether that file loaded.
    Enable(this, IDC_GENETICS_EDIT, type == FILETYPE_TEXT);
    Enable(this, IDC_GENETICS_NOTES, usable);
    Enable(this, IDC_GENETICS_SELECT_FEMALE, usable);
    Enable(this, IDC_GENETICS_SELECT_MALE, usable);
    // An empty box counts as valid once a rule set is selected, so two empty boxes allow a
    // prediction. The configuration is tested as well because RefillRuleSets returns before
    // Recompute when there is none, and m_valid then keeps its earlier values.
    Enable(this, IDC_GENETICS_PREDICT, ConfigurationCurrent() && m_valid[0] && m_valid[1]);
    Enable(this, IDC_GENETICS_POPULATION_DEFAULTS, ConfigurationCurrent());
}

// The section is looked up by its listed name on each call and no pointer to it is kept, so a
// reload cannot leave the window holding a section of the previous configuration. Callers must
// expect null.
const CGeneRulesSection* CGeneticsConfigDlg::SelectedRuleSet() const
{
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    const CListBox* list = static_cast<const CListBox*>(GetDlgItem(IDC_GENETICS_RULE_SETS));
    if (!configuration || !list || list->GetCurSel() < 0)
        return nullptr;
    CString name;
    list->GetText(list->GetCurSel(), name);
    return configuration->FindSection(name);
}

void CGeneticsConfigDlg::RefillRuleSets()
{
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GENETICS_RULE_SETS));
    if (!list)
        return;
    // The selection is kept as a name because ResetContent discards it and a reload can change the
    // order or number of the rule sets.
    CString remembered;
    if (list->GetCurSel() >= 0)
        list->GetText(list->GetCurSel(), remembered);
    ++m_nSuppress;
    list->ResetContent();
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    if (!configuration) {
        // The counter has to be lowered on this early exit too, or the window would ignore typing
        // and selection from then on.
        --m_nSuppress;
        return;
    }
    // The genes section is left out of the list: it holds what the rule sets share and is reached
    // through GetGenesSection.
    for (int i = 0; i < configuration->GetSectionCount(); ++i)
        if (!configuration->GetSection(i)->m_bGenesSection)
            list->AddString(configuration->GetSection(i)->m_strName);
    // A search from -1 covers the whole list and gives a negative result when the name is gone.
    // For example, if the remembered set was removed from the file, the result is -1 and the first
    // entry, index 0, is selected instead. An empty list stays without a selection.
    int selected = remembered.IsEmpty() ? -1 : list->FindStringExact(-1, remembered);
    if (selected < 0 && list->GetCount() > 0)
        selected = 0;
    if (selected >= 0)
        list->SetCurSel(selected);
    --m_nSuppress;
    // SetCurSel sends no LBN_SELCHANGE, so both genotypes are recomputed explicitly. Inside an
    // outer suppressed update this is left to the caller.
    if (m_nSuppress == 0) {
        Recompute(kGeneticsFemale);
        Recompute(kGeneticsMale);
    }
}

// Turns the text of one box into the m_entered, m_valid, m_test, m_assumed and m_phenotype entries
// of that sex and shows the outcome. The old results are emptied first, so an early return leaves
// no phenotype from the previous text on display.
void CGeneticsConfigDlg::Recompute(int sex)
{
    m_phenotype[sex].Empty();
    m_assumed[sex].Empty();
    ++m_nSuppress;
    SetDlgItemText(kPhenotypeOutput[sex], "");
    --m_nSuppress;
    CString text;
    GetDlgItemText(kGenotypeEdit[sex], text);
    m_entered[sex] = text.Trim();
    const CGeneRulesSection* rules = SelectedRuleSet();
    const CGeneRulesSection* genes = rules ? rules->GetGenesSection() : nullptr;
    if (!rules || !genes) {
        m_valid[sex] = 0;
        return;
    }
    // An empty box does not reach the parser, so this call is what removes the alleles of the
    // previous text.
    m_test[sex].Clear();
    CString error;
    if (!m_entered[sex].IsEmpty())
        error = ParseAllelePairList(m_test[sex], *genes, m_entered[sex], sex, 0);
    // Valid means that the text could be read, not that a phenotype was found: a genotype
    // described as "unknown" still allows a prediction.
    m_valid[sex] = error.IsEmpty() ? 1 : 0;
    if (!error.IsEmpty()) {
        m_phenotype[sex].Format("** Error: %s **", error.GetString());
        SetDlgItemText(kPhenotypeOutput[sex], m_phenotype[sex]);
        return;
    }
    CAllelePairList added;
    // The list m_test itself is handed over and not a copy, so the alleles filled in here also
    // take part in the description below and in the mating report. Only those added are collected
    // for separate display.
    rules->ApplyAssumedAlleles(m_test[sex], sex, FALSE, &added);
    m_assumed[sex] = FormatGenotype(added, *genes, 0);
    CString reached;
    // Described as a mating's offspring are: from the genes section, whose "goto" rules lead
    // to the rule set that names the genotype; the name of that set follows when it is not
    // the selected one.
    m_phenotype[sex] = DescribeGenotype(*genes, m_test[sex], 1, &reached);
    // With the set "Coat" selected, a result "black" reached through the set "Spots" is shown as
    // "black (Spots)", and one reached through "Coat" as "black" alone. An empty description
    // becomes "unknown" and gets no set name.
    if (m_phenotype[sex].IsEmpty())
        m_phenotype[sex] = "unknown";
    else if (reached != rules->m_strName)
        m_phenotype[sex] += " (" + reached + ")";
    CString message = ExpandedTerms("Computed ~phenotype~:") + "\r\n" + m_phenotype[sex];
    // The assumed alleles are shown only when the preference is on and there are some, but they
    // have influenced the phenotype either way.
    if (GetValuePreferenceInt("DisplayAssumedGenotypes", 0) && !m_assumed[sex].IsEmpty())
        message += "\r\n\r\n" + ExpandedTerms("Assumed ~genotype~:") + "\r\n" + m_assumed[sex];
    SetDlgItemText(kPhenotypeOutput[sex], message);
}

// Works from what Recompute stored and does not read the boxes, so both sexes must have been
// recomputed under the selected rule set. The result is empty without a rule set or configuration.
CString CGeneticsConfigDlg::BuildTestMatingReport()
{
    const CGeneRulesSection* rules = SelectedRuleSet();
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    if (!rules || !configuration)
        return CString();
    CString report;
    // Values from the configuration and the typed texts are appended as they are.
    report += "Maternal genotype specified: " + m_entered[0] + "\n";
    report += "Maternal phenotype:          " + m_phenotype[0] + "\n";
    report += "Paternal genotype specified: " + m_entered[1] + "\n";
    report += "Paternal phenotype:          " + m_phenotype[1] + "\n";
    // The name of the rules section is given only when there is more than one to tell apart.
    if (configuration->CountRulesSections() > 1)
        report += "Rules section: " + rules->m_strName + "\n";
    const CGeneRulesSection* genes = rules->GetGenesSection();
    // Without a genes section there is nothing to evaluate, and the report ends after its heading
    // lines.
    if (!genes)
        return report;
    CMatingPrediction prediction;
    // Evaluated as a mating of two animals is: under the genes section, each outcome named
    // by the rule set its "goto" rules lead to.
    EvaluateParentRules(*genes, prediction, m_test[0], m_test[1]);
    CStringArray lines;
    ListPredictedOffspring(prediction, lines, FALSE);
    CString count;
    count.Format("\n%d potential ", static_cast<int>(lines.GetSize()));
    report += count + ExpandedTerms("~genotypes~:\n");
    // Line feeds are put between the offspring lines and the last one is ended after the loop, so
    // "a" and "b" become "a", a line feed, "b" and a line feed. With no offspring only the single
    // line feed remains.
    for (int i = 0; i < lines.GetSize(); ++i)
        report += (i ? "\n" : "") + lines[i];
    report += "\n";
    // The position of each heading is the row number passed to ListSummaryRow, so the two orders
    // have to stay the same.
    const char* headings[3] = {"~phenotypes~:\n", "~phenotypeswithcarriedtraits~:\n", "~carriedtraits~:\n"};
    for (int row = 0; row < 3; ++row) {
        // The list still holds the previous block, and its size is printed as the count of this
        // one.
        lines.RemoveAll();
        ListSummaryRow(prediction, row, lines);
        count.Format("\n%d potential ", static_cast<int>(lines.GetSize()));
        report += count + ExpandedTerms(headings[row]);
        for (int i = 0; i < lines.GetSize(); ++i)
            report += " " + lines[i] + "\n";
    }
    return report;
}

void CGeneticsConfigDlg::WriteTestMatingReport()
{
    BeginWaitCursor();
    CString shown;
    // The report is built with bare line feeds, but a Windows edit control breaks lines only at CR
    // LF.
    LfToCrLf(shown, BuildTestMatingReport());
    SetText(shown);
    EndWaitCursor();
}

void CGeneticsConfigDlg::SelectTestGenotype(int sex)
{
    const CGeneRulesSection* rules = SelectedRuleSet();
    const CGeneRulesSection* genes = rules ? rules->GetGenesSection() : nullptr;
    // Without a rule set there is no window to describe.
    if (!rules || !genes)
        return;
    CSelectGenotypeLauncher launcher(this);
    launcher.m_nSex = sex;
    launcher.m_pRuleSet = rules;
    launcher.m_pGenes = genes;
    CString text;
    // The box is read again instead of using m_test, which has been through ApplyAssumedAlleles.
    // Starting from m_test could turn assumed alleles into chosen ones.
    GetDlgItemText(kGenotypeEdit[sex], text);
    text.Trim();
    if (!text.IsEmpty()) {
        const CString error = ParseAllelePairList(launcher.m_genotype, *rules, text, sex, 0);
        if (!error.IsEmpty()) {
            ErrorBox(nullptr, 0, "Error in %s '%s' - %s", ExpandedTerms("~genotype~").GetString(), text.GetString(),
                     error.GetString());
            return;
        }
    }
    InfoBox("SelectGenotypeMsg", 0, "%s",
            ExpandedTerms("The contents of the window that is about to be displayed are controlled by the current "
                          "genetics configuration. It is possible to extend or enhance this window by ~customising~ "
                          "the genetic configuration.\n\nFor further information please refer to the Genetics "
                          "chapter of the Reference Manual.")
                .GetString());
    // No Recompute follows, because the preview is refreshed by the EN_CHANGE that the box sends
    // for its new text. Windows sends none when the text of a multi-line edit is set this way, so
    // the box has to be a single-line one.
    if (launcher.ShowSelectGenotype() == 1)
        SetDlgItemText(kGenotypeEdit[sex], FormatGenotype(launcher.m_genotype, *genes, 0));
}

void CGeneticsConfigDlg::EditConfiguration()
{
    CString path;
    ChooseGeneticsFile(&path, nullptr, nullptr);
    // The user's own copy is the one edited; a seed beside the program is only read.
    const CString target = GetGeneticsWritePath("Genetics.Txt");
    // The lines stay empty when no file exists, and the editor then opens blank to start a new
    // configuration.
    CStringArray lines;
    if (FileExists(path)) {
        CString error;
        // Lines of any length come whole: a long line is saved as it was, never split.
        if (!ReadTextFileLines(lines, path, FILETYPE_TEXT, 2048, FALSE, &error)) {
            ErrorBox(nullptr, 0, "%s", error.GetString());
            return;
        }
    }
    // Each line counts with two more characters for its CR LF, so 100 lines of 80 characters make
    // 8200. A total equal to the limit is already refused, before the editor opens.
    long long total = 0;
    for (int i = 0; i < lines.GetSize(); ++i)
        total += lines[i].GetLength() + 2;
    if (total >= GetMaxEditTextLength()) {
        InfoBox(nullptr, 0,
                "The file '%s' is too large to edit using the internal edit window. Please use an external text "
                "editor to edit this file.",
                path.GetString());
        return;
    }
    CTextEditDlg editor(IDD_TEXT_EDIT_LARGE, this);
    editor.SetDialogCaption("Genetic Configuration");
    editor.SetLines(lines);
    editor.m_pFont = &g_fontFixedGui;
    // Until OK nothing has been written, so cancelling leaves the file and the loaded
    // configuration unchanged.
    if (editor.DoModal() != IDOK)
        return;
    CStringArray edited;
    editor.GetLines(edited);
    CString error;
    if (!WriteTextFileLines(edited, target, FILETYPE_TEXT, &error)) {
        ErrorBox(nullptr, 0, "%s", error.GetString());
        return;
    }
    // The reload is posted and not called, so it runs from the message loop after this handler has
    // returned, through the same path as a click on the button.
    PostMessage(WM_COMMAND, MAKEWPARAM(IDC_GENETICS_RELOAD, BN_CLICKED), 0);
}

void CGeneticsConfigDlg::ShowNotes()
{
    const CGeneticsConfiguration* configuration = GetCurrentGeneticsConfiguration();
    if (!configuration)
        return;
    int type = FILETYPE_TEXT;
    ChooseGeneticsFile(nullptr, nullptr, &type);
    CTextDisplayDlg notes(m_pDocument, TDF_CLOSE | TDF_NO_COPY, this);
    notes.SetDialogCaption("Genetics Configuration Notes");
    CString shown;
    LfToCrLf(shown, BuildGeneticsNotesText(configuration->m_strNotes, type));
    notes.SetText(shown);
    notes.DoModal();
}

void CGeneticsConfigDlg::ChooseStandard()
{
    CSelectStandardGeneticsDlg standard(m_pDocument, this);
    // Marks the choice as asked for by the user, unlike the offer that DoModal makes when no file
    // exists.
    standard.m_nOpenedOnRequest = 1;
    if (standard.DoModal() == IDOK)
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_GENETICS_RELOAD, BN_CLICKED), 0);
}

void CGeneticsConfigDlg::EditPopulationDefaultsCommand()
{
    EditPopulationDefaults(this);
}

void CGeneticsConfigDlg::Reload()
{
    // The order matters: the list is refilled from the newly loaded configuration, the report is
    // cleared because it was made with the old rules, and the buttons come last because they
    // depend on the validity just recomputed.
    LoadGeneticsConfiguration(TRUE, TRUE);
    RefillRuleSets();
    SetText("");
    UpdateControlsUI();
}

void RunGeneticsConfiguration(CDatabaseDoc* document, CWnd* parent)
{
    CGeneticsConfigDlg dlg(document, parent);
    dlg.DoModal();
}
