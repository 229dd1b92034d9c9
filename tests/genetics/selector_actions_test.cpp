/*
 * Checks how the action lists behind buttons and menus in a genetics configuration are parsed and
 * run on a genotype. Each test works on a small genes section parsed by its fixture. Lists are
 * either parsed directly from text, or reached through the selector elements that a
 * "selectgenotype" line creates. Running a list takes two genotypes: a snapshot that the
 * conditions read and a current one that the actions change. The last test opens a real popup menu
 * and drives it with keys sent from a window timer.
 */
#include "controls/prompts/prompt_controls.h"
#include "genetics/config/selector_actions.h"
#include "platform/controls/controls.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "tests/genetics/genetics_fixture.h"

#include <gtest/gtest.h>

namespace {

const char kGenes[] = "[genes Coat]\n"
                      "gene A A,a\n"
                      "gene B B,b\n"
                      "polygene Weight places=0 ranges=0,S,10,M,20\n";

class SelectorActions : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a section that did not parse.
    void SetUp() override { ASSERT_EQ(std::string(genetics.error.GetString()), ""); }
    const CGeneRulesSection& S() const { return genetics.Section(); }

    // With named TRUE the text must begin with a name and a colon, as a menu's lists do; a
    // button's list has no name.
    std::string ListError(const char* text, BOOL named = FALSE)
    {
        CGenotypeActionList list;
        return list.Parse(S(), text, named).GetString();
    }
    // The genotype after the list ran on the given one.
    std::string Run(const char* actions, const char* genotype)
    {
        CGenotypeActionList list;
        const CString error = list.Parse(S(), actions, FALSE);
        // A parse error comes back as text, so it shows up as a mismatch in the caller's
        // comparison instead of running a half-read list.
        if (!error.IsEmpty())
            return "error: " + std::string(error.GetString());
        CAllelePairList current;
        EXPECT_EQ(Read(current, S(), genotype), "");
        // Copied before anything runs, so clauses that change the current genotype cannot alter
        // what later conditions see.
        const CAllelePairList snapshot(current);
        list.Execute(S(), snapshot, current);
        return Written(current, S());
    }

    LoadedGenetics genetics{kGenes};
};

TEST_F(SelectorActions, ParseErrors)
{
    EXPECT_EQ(ListError(""), "action list missing");
    EXPECT_EQ(ListError("AA", TRUE), "colon missing in action list");
    EXPECT_EQ(ListError(":AA", TRUE), "action list has no name");
    EXPECT_EQ(ListError(" :AA", TRUE), "action list has no name");
    EXPECT_EQ(ListError("~"), "unknown gene '' in action element");
    EXPECT_EQ(ListError("~a"), "unknown gene 'a' in action element"); // gene names keep their case
    // "If" is no condition: the words are actions, and fail as pairs.
    EXPECT_EQ(ListError("AA If BB"), "error in action element: unknown allele or range symbol 'If'");
    EXPECT_EQ(ListError("AA IF BB"), "error in action element: unknown allele or range symbol 'IF'");
    // A clause that ends in "if" has no " if " once trimmed.
    EXPECT_EQ(ListError("AA if"), "error in action element: unknown allele or range symbol 'if'");
    EXPECT_EQ(ListError("AA if (BB"), "error in 'if' clause: unexpected '(' seen");
    EXPECT_EQ(ListError("AA if BB and"), "error in 'if' clause: operand expected");
    // An action needs a single value for a polygene: a range is refused here, while Weight=7 is
    // accepted in the cases of the next test.
    EXPECT_EQ(ListError("Weight=1-2"), "error in action element: unknown allele or range symbol 'Weight=1-2'");
    EXPECT_EQ(ListError("AA;Aq"), "error in action element: unknown allele or range symbol 'Aq'");

    // Parsed directly, a clause keeps its trailing blanks, so "AA if  " does contain " if " with
    // nothing after it, unlike the trimmed "AA if" above.
    CGenotypeActionClause clause;
    EXPECT_EQ(std::string(clause.Parse(S(), "").GetString()), "action missing");
    EXPECT_EQ(std::string(clause.Parse(S(), "AA if  ").GetString()), "'if' clause missing");
    CGenotypeAction action;
    EXPECT_EQ(std::string(action.Parse(S(), "").GetString()), "action element missing");
}

TEST_F(SelectorActions, ClausesTestTheGenotypeAsItWasBeforeTheClick)
{
    struct Case {
        const char* actions;
        const char* before;
        const char* after;
    };
    // For "~A;BB if AA" on "AA bb", the first clause removes A, the second still finds AA in the
    // snapshot and turns bb into BB, so only BB is left. "AA if aa;aa if AA" swaps the two values
    // for the same reason: on aa the first clause sets AA, and the second does not undo it.
    const Case cases[] = {
        {"AA", "aa bb", "AA bb"},
        {"~A", "Aa bb", "bb"},
        {"~B", "Aa", "Aa"},             // clearing a gene the genotype lacks
        {"~A;BB if AA", "AA bb", "BB"}, // the condition still sees AA
        {"~A;BB if not AA", "AA bb", "bb"},
        {"Aa AA", "bb", "AA bb"},                    // a gene set twice keeps the second
        {"Weight=7", "Weight=15 aa", "aa Weight=7"}, // a polygene's value replaced
        {"M", "aa", "aa M"},
        {"AA BB if aa or (bb and Aa)", "Aa bb", "AA BB"},
        {"AA if aa;aa if AA", "AA", "aa"},
        {"AA if aa;aa if AA", "aa", "AA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.actions, c.before), c.after) << c.actions << " on " << c.before;
}

TEST_F(SelectorActions, ButtonAndMenuOptions)
{
    LoadedGenetics bad(std::string(kGenes) + "selectgenotype button label=Clear onclick=\n");
    EXPECT_EQ(std::string(bad.error.GetString()), "line 5, error in 'selectgenotype' line: action list missing");
    LoadedGenetics noColon(std::string(kGenes) + "selectgenotype menu items=Dark:AA|Light\n");
    EXPECT_EQ(std::string(noColon.error.GetString()),
              "line 5, error in 'selectgenotype' line: colon missing in action list");

    LoadedGenetics good(std::string(kGenes) +
                        "selectgenotype button label=Clear onclick=~A onclick=~B;AA\n"
                        "selectgenotype menu label=Preset items= flags=f\n"
                        "selectgenotype menu items=Dark:AA items=\"Light & pale:aa;~B\"\n");
    ASSERT_EQ(std::string(good.error.GetString()), "");
    const auto& elements = good.Section().m_selector;
    const auto* button = dynamic_cast<const CSelectorButtonElement*>(elements[0].get());
    ASSERT_NE(button, nullptr);
    // Two clauses can only come from "~B;AA", since "~A" alone would give one.
    ASSERT_EQ(button->m_onClick.m_clauses.size(), 2u); // the later onclick replaced the earlier
    // The first action is "~B", so kind 0 is the one that clears a gene.
    EXPECT_EQ(button->m_onClick.m_clauses[0].m_actions[0].m_nKind, 0);
    // An empty items option is accepted and gives a menu without lists, whereas an empty onclick
    // is an error.
    const auto* empty = dynamic_cast<const CSelectorMenuElement*>(elements[1].get());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->m_items.empty());
    EXPECT_TRUE(empty->m_bGreyedForMales);
    EXPECT_TRUE(empty->m_nPromptFlags & PROMPT_MENU_BUTTON);
    const auto* menu = dynamic_cast<const CSelectorMenuElement*>(elements[2].get());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->m_items.size(), 2u); // a later items option adds lists
    EXPECT_EQ(std::string(menu->m_items[1].m_strName.GetString()), "Light & pale");
    // A single ampersand in a menu text would underline the next letter, so it is doubled to show
    // as itself.
    EXPECT_EQ(std::string(MenuTextOfName(menu->m_items[1].m_strName).GetString()), "Light && pale");

    // A name is the breeder's text, never a format: its per cent signs stay as written.
    LoadedGenetics percent(std::string(kGenes) + "selectgenotype menu items=\"50% %s %n:aa\"\n");
    ASSERT_EQ(std::string(percent.error.GetString()), "");
    const auto* named = dynamic_cast<const CSelectorMenuElement*>(percent.Section().m_selector[0].get());
    ASSERT_NE(named, nullptr);
    ASSERT_EQ(named->m_items.size(), 1u);
    EXPECT_EQ(std::string(MenuTextOfName(named->m_items[0].m_strName).GetString()), "50% %s %n");
}

// The page a menu pops up from: its button, and the update handling of the dynamic command
// range that the real pages carry.
class CMenuPage : public CWnd {
public:
    // The timer still fires while the open menu holds up the code that called it, so the keys are
    // sent from here. The first tick moves down and then chooses or dismisses.
    void OnTimer(UINT_PTR) override
    {
        if (++ticks == 1) {
            for (int i = 0; i < downs; ++i)
                VlSendKeyToMenu(VK_DOWN);
            VlSendKeyToMenu(choose ? VK_RETURN : VK_ESCAPE);
        } else {
            VlSendKeyToMenu(VK_ESCAPE); // a menu still open fails the test instead of hanging it
        }
    }
    int ticks = 0;
    // The menu opens with nothing highlighted, so one Down reaches the first item and two reach
    // the second.
    int downs = 0;
    bool choose = true;
};

TEST_F(SelectorActions, AMenuRunsTheListChosenAndNothingWhenDismissed)
{
    VlEnsureGuiEngine();
    LoadedGenetics withMenu(std::string(kGenes) +
                            "selectgenotype menu label=Preset items=\"Dark & dense:AA BB|Light:aa;~B\"\n");
    ASSERT_EQ(std::string(withMenu.error.GetString()), "");
    const CGeneRulesSection& s = withMenu.Section();
    auto* menu = dynamic_cast<CSelectorMenuElement*>(s.m_selector[0].get());
    ASSERT_NE(menu, nullptr);

    CMenuPage page;
    ASSERT_TRUE(page.CreateEx(0, "T", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    // Enables the whole command range, so the menu's items can be chosen although this page has no
    // handlers for them.
    page.MapUpdateCommandUIRange(ID_PROMPT_COMMAND_FIRST, ID_PROMPT_COMMAND_LAST, [](CCmdUI* ui) { ui->Enable(); });
    CButton button;
    ASSERT_TRUE(button.Create("Preset", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 34), &page, 700));

    struct Case {
        int downs;
        bool choose;
        const char* after;
    };
    // All start from "Aa bb". The second list, "aa;~B", sets aa and removes B, leaving "aa";
    // Escape leaves the genotype as it was even with an item highlighted.
    const Case cases[] = {{1, true, "AA BB"}, {2, true, "aa"}, {1, false, "Aa bb"}};
    for (const Case& c : cases) {
        CAllelePairList genotype;
        ASSERT_EQ(Read(genotype, s, "Aa bb"), "");
        const CAllelePairList snapshot(genotype);
        // Without this reset the next menu would only get Escape, since the choosing keys go out
        // on the first tick alone.
        page.ticks = 0;
        page.downs = c.downs;
        page.choose = c.choose;
        // Must be started before OnClick, which returns only once the menu has closed.
        page.SetTimer(1, 10, nullptr);
        menu->OnClick(s, &page, 700, snapshot, genotype);
        page.KillTimer(1);
        EXPECT_EQ(Written(genotype, s), c.after) << c.downs << (c.choose ? " chosen" : " dismissed");
    }
    page.DestroyWindow();
}

} // namespace
