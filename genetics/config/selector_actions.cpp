/*
 * Turns the action text of selector buttons and menus into lists of clauses and replays them over
 * a genotype when the user clicks. Parsing goes down from list to clause to single action, and the
 * first error text travels back up; an empty string means success. Execution takes the same path
 * with two genotypes: conditions read the snapshot, while actions change the working genotype in
 * the order they were written. A button runs its one unnamed list; a menu offers its named lists
 * in a popup and runs the one picked.
 */
#include "genetics/config/selector_actions.h"

#include "controls/prompts/prompt_controls.h"
#include "core/desktop/shared_drawing.h"
#include "core/text/string_helpers.h"
#include "genetics/rules/gene_definition.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_condition.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"
#include "platform/windows/wnd.h"
#include "ui/commands/command_menu_items.h"
#include "ui/commands/menu_ex.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CSelectorCommandElement, CSelectorLabelledElement)
IMPLEMENT_DYNAMIC(CSelectorButtonElement, CSelectorCommandElement)
IMPLEMENT_DYNAMIC(CSelectorMenuElement, CSelectorCommandElement)

CString CGenotypeAction::Parse(const CGeneRulesSection& section, const char* text)
{
    const CString action(text ? text : "");
    if (action.IsEmpty())
        return "action element missing";
    // The first character alone decides the kind: "~Tail" clears the gene Tail, while a text
    // without the tilde is read as a value to set.
    m_nKind = action[0] == '~' ? 0 : 1;
    m_nGene = 0;
    m_pair = CAllelePair();
    if (m_nKind == 0) {
        const CString name = action.Mid(1);
        m_nGene = UINT(section.FindGene(name));
        if (m_nGene == 0)
            return GeneticsMessage("unknown gene '%s' in action element", name.GetString());
        return CString();
    }
    // No sex is passed in, so the pair is read as for a female.
    const CString pairError = ParseAllelePair(m_pair, section, action, kGeneticsFemale, 0);
    if (pairError.IsEmpty())
        return CString();
    // What fails as an allele pair gets a second reading as a polygene value, into the same
    // m_pair. When both fail, the message carries the reason from the first reading.
    if (ParsePolygeneValue(m_pair, section, action, FALSE).IsEmpty())
        return CString();
    return GeneticsMessage("error in action element: %s", pairError.GetString());
}

void CGenotypeAction::Apply(CAllelePairList& genotype) const
{
    if (m_nKind == 0) {
        genotype.RemoveGene(m_nGene);
        return;
    }
    // The gene's old entry goes first; otherwise it could stay ahead of the new pair, and a lookup
    // of the gene's first pair would still find it.
    genotype.RemoveGene(m_pair.gene);
    genotype.Add(m_pair);
}

// The condition tree is cloned because each clause deletes its own; a shared pointer would be
// deleted twice once clauses are copied into a list's vector.
CGenotypeActionClause::CGenotypeActionClause(const CGenotypeActionClause& other)
    : m_actions(other.m_actions), m_pCondition(CopyConditionTree(other.m_pCondition))
{
}

CGenotypeActionClause& CGenotypeActionClause::operator=(const CGenotypeActionClause& other)
{
    if (this != &other) {
        // The copy is made before the old tree is deleted, so a copy that throws leaves this
        // clause as it was.
        ExpressionNode* condition = CopyConditionTree(other.m_pCondition);
        delete m_pCondition;
        m_pCondition = condition;
        m_actions = other.m_actions;
    }
    return *this;
}

CGenotypeActionClause::~CGenotypeActionClause()
{
    delete m_pCondition;
}

CString CGenotypeActionClause::Parse(const CGeneRulesSection& section, const char* text)
{
    const CString clause(text ? text : "");
    if (clause.IsEmpty())
        return "action missing";
    // A clause can be parsed again: the old tree is freed and the old actions dropped. An empty
    // text has already returned by now and leaves them in place.
    delete m_pCondition;
    m_pCondition = nullptr;
    m_actions.clear();
    CString actions = clause;
    // The first " if " with a blank on both sides divides the clause. In "B,b if X" it is found at
    // 3, so the condition starts at 3 + 4 = 7 with "X" and the actions are the 3 characters "B,b".
    const int at = clause.Find(" if ");
    if (at >= 0) {
        CString condition = clause.Mid(at + 4);
        condition.Trim();
        if (condition.IsEmpty())
            return "'if' clause missing";
        CGenotypeConditionContext context;
        context.section = &section;
        context.sex = kGeneticsEitherSex;
        context.options = PAIRLIST_RANGES;
        ExpressionNode* root = nullptr;
        const CString error = ParseGenotypeCondition(condition, root, context);
        if (!error.IsEmpty()) {
            // The tree belongs to this method until m_pCondition takes it, so whatever a failed
            // parse left in root is freed here; deleting null does nothing.
            delete root;
            return GeneticsMessage("error in 'if' clause: %s", error.GetString());
        }
        m_pCondition = root;
        actions = clause.Left(at);
    }
    actions.Trim();
    CStringArray pieces;
    SplitString(actions, pieces, " ", 0);
    // Parsing stops at the first bad action, and those read before it stay in m_actions, so a
    // clause that returned an error is not fit to execute.
    for (int i = 0; i < pieces.GetSize(); ++i) {
        CGenotypeAction action;
        const CString error = action.Parse(section, pieces[i]);
        if (!error.IsEmpty())
            return error;
        m_actions.push_back(action);
    }
    return CString();
}

void CGenotypeActionClause::Execute(const CGeneRulesSection& section, const CAllelePairList& snapshot,
                                    CAllelePairList& genotype) const
{
    if (m_pCondition && !EvaluateGenotypeCondition(m_pCondition, section, snapshot))
        return;
    for (const CGenotypeAction& action : m_actions)
        action.Apply(genotype);
}

CString CGenotypeActionList::Parse(const CGeneRulesSection& section, const char* text, BOOL named)
{
    CString rest(text ? text : "");
    if (rest.IsEmpty())
        return "action list missing";
    m_clauses.clear();
    m_strName.Empty();
    if (named) {
        const int colon = rest.Find(':');
        if (colon < 0)
            return "colon missing in action list";
        // Terms are expanded in the name alone, since in the clauses a tilde marks a gene to
        // clear. "Reset: ~A; ~B" gives the name "Reset" and two clauses.
        m_strName = ExpandedTerms(rest.Left(colon));
        m_strName.Trim();
        if (m_strName.IsEmpty())
            return "action list has no name";
        rest = rest.Mid(colon + 1);
    }
    rest.Trim();
    CStringArray pieces;
    SplitString(rest, pieces, ";", SPLIT_TRIM);
    for (int i = 0; i < pieces.GetSize(); ++i) {
        CGenotypeActionClause clause;
        const CString error = clause.Parse(section, pieces[i]);
        if (!error.IsEmpty())
            return error;
        m_clauses.push_back(clause);
    }
    return CString();
}

void CGenotypeActionList::Execute(const CGeneRulesSection& section, const CAllelePairList& snapshot,
                                  CAllelePairList& genotype) const
{
    for (const CGenotypeActionClause& clause : m_clauses)
        clause.Execute(section, snapshot, genotype);
}

CString CSelectorButtonElement::Parse(const CGeneRulesSection& section, CStringArray& tokens)
{
    CString error = CSelectorCommandElement::Parse(section, tokens);
    if (!error.IsEmpty())
        return error;
    // The callback passes its error out through the captured variable; once that is set, later
    // options are turned down, so the first error is the one returned.
    TakeSelectorOptions(tokens, [&](const CString& key, const CString& value) {
        if (!error.IsEmpty() || key.CompareNoCase("onclick") != 0)
            return false;
        error = m_onClick.Parse(section, value, FALSE);
        return error.IsEmpty();
    });
    return error;
}

void CSelectorButtonElement::OnClick(const CGeneRulesSection& section, CWnd*, UINT, const CAllelePairList& snapshot,
                                     CAllelePairList& genotype)
{
    m_onClick.Execute(section, snapshot, genotype);
}

CString CSelectorMenuElement::Parse(const CGeneRulesSection& section, CStringArray& tokens)
{
    CString error = CSelectorCommandElement::Parse(section, tokens);
    if (!error.IsEmpty())
        return error;
    TakeSelectorOptions(tokens, [&](const CString& key, const CString& value) {
        if (!error.IsEmpty() || key.CompareNoCase("items") != 0)
            return false;
        // Each piece between bars is a named list: "Clear:~A|Set:B,b;C,c" gives two items, the
        // second with two clauses.
        CStringArray pieces;
        SplitString(value, pieces, "|", SPLIT_TRIM);
        for (int p = 0; p < pieces.GetSize() && error.IsEmpty(); ++p) {
            CGenotypeActionList list;
            error = list.Parse(section, pieces[p], TRUE);
            if (error.IsEmpty())
                m_items.push_back(list);
        }
        return error.IsEmpty();
    });
    if (!error.IsEmpty())
        return error;
    // The flag must be set before the control is created, because BeginControl copies
    // m_nPromptFlags into the flags of the button prompt.
    m_nPromptFlags |= PROMPT_MENU_BUTTON;
    return CString();
}

CString MenuTextOfName(const char* name)
{
    CString text(name ? name : "");
    // Menus draw "&&" as one ampersand, so "Black & Tan" is passed on as "Black && Tan".
    text.Replace("&", "&&");
    return text;
}

void CSelectorMenuElement::OnClick(const CGeneRulesSection& section, CWnd* page, UINT controlId,
                                   const CAllelePairList& snapshot, CAllelePairList& genotype)
{
    CPopupMenuEx menu;
    menu.m_bRelative = FALSE; // the button's corner is given on the screen
    CRect button;
    CWnd* buttonWindow = page ? page->GetDlgItem(int(controlId)) : nullptr;
    if (buttonWindow)
        buttonWindow->GetWindowRect(&button);
    menu.SetPosition(page, button.right, button.top, GetMouseKeyFlags());
    // The page's dynamic command range holds the items; lists beyond it cannot be offered.
    const int lists = static_cast<int>(m_items.size());
    // Both ends of the id range are usable, hence the + 1: a range from 100 to 109 would hold ten
    // lists.
    const int offered = lists < ID_PROMPT_COMMAND_LAST - ID_PROMPT_COMMAND_FIRST + 1
        ? lists
        : ID_PROMPT_COMMAND_LAST - ID_PROMPT_COMMAND_FIRST + 1;
    for (int i = 0; i < offered; ++i)
        AppendCommandMenuItemFmt(&menu, UINT(ID_PROMPT_COMMAND_FIRST + i), -1, -1, page, "%s",
                                 MenuTextOfName(m_items[std::size_t(i)].m_strName).GetString());
    const UINT chosen = menu.Track(TPM_RIGHTBUTTON);
    // Item i has the id ID_PROMPT_COMMAND_FIRST + i, so subtracting the first id gives back the
    // list's index. A result outside the offered ids runs nothing and leaves the genotype
    // unchanged.
    if (chosen >= UINT(ID_PROMPT_COMMAND_FIRST) && chosen < UINT(ID_PROMPT_COMMAND_FIRST + offered))
        m_items[chosen - ID_PROMPT_COMMAND_FIRST].Execute(section, snapshot, genotype);
}
