/*
 * Reads `selectgenotype` lines as part of small configurations and checks the elements they
 * become, or the exact error when a line is refused. LineError and OneElement both append one line
 * to the same short genes section and load the result; the first returns the error text, the
 * second holds the loaded configuration and points at the element made. The tests go from refused
 * lines through panes, tabs and choice elements to a rules section that takes over the elements of
 * the section it is based on. No controls are made here; the fields of the elements are compared
 * directly.
 */
#include "controls/prompts/prompt_controls.h"
#include "genetics/config/selector_actions.h"
#include "genetics/config/selector_elements.h"
#include "tests/genetics/genetics_fixture.h"

#include <gtest/gtest.h>

namespace {

const char kGenes[] = "[genes Coat]\n"
                      "gene A A,a\n"
                      "gene B B,b\n"
                      "colourgene X XB,Xb\n"
                      "X-link X\n";

// The error of a configuration whose genes section ends with the selector line (line 6).
std::string LineError(const char* line)
{
    // The std::string around kGenes is needed, since two plain character pointers cannot be added.
    LoadedGenetics genetics(std::string(kGenes) + line + "\n");
    return genetics.error.GetString();
}

// The element of one selector line; null when the line fails.
struct OneElement {
    // The element belongs to the section inside `genetics`, so the pointer is good only while this
    // object lives. Its null initialiser runs before the constructor body and is what remains
    // after a failed line.
    explicit OneElement(const char* line) : genetics(std::string(kGenes) + line + "\n")
    {
        if (genetics.error.IsEmpty() && !genetics.Section().m_selector.empty())
            element = genetics.Section().m_selector.back().get();
    }
    // Gives null both for a failed line and for an element of another type, because dynamic_cast
    // passes a null pointer through. One ASSERT_NE on the result therefore covers both cases.
    template <typename T> T* As() const { return dynamic_cast<T*>(element); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        const CSelectorChoiceElement* choices = As<CSelectorChoiceElement>();
        // The test of `choices` in the condition gives an empty list, not a crash, when the
        // element is no choices element.
        for (int i = 0; choices && i < choices->m_names.GetSize(); ++i)
            names.push_back(choices->m_names[i].GetString());
        return names;
    }
    LoadedGenetics genetics;
    CGenotypeSelectorElement* element = nullptr;
};

TEST(SelectorElements, LineErrors)
{
    struct Case {
        const char* line;
        const char* error;
    };
    // Messages are compared whole, so these rows also fix details of wording. Choices are counted
    // from 1 ("B:" is choice #2), and a name differing only in case is a duplicate, quoted as
    // written the second time: A then a reports 'a'. A tab takes no flags at all, so there
    // 'flags=n' is an unknown option and not an unknown letter.
    const Case cases[] = {
        {"selectgenotype", "line 6, insufficient arguments for 'selectgenotype' line"},
        {"selectgenotype widget", "line 6, unknown element type 'widget' for 'selectgenotype' line"},
        {"selectgenotype tab label", "line 6, error in 'selectgenotype' line: unknown option(s): 'label'"},
        {"selectgenotype tab =Coat", "line 6, error in 'selectgenotype' line: unknown option(s): '=Coat'"},
        {"selectgenotype tab flags=n", "line 6, error in 'selectgenotype' line: unknown option(s): 'flags=n'"},
        {"selectgenotype genotype flags=nQ", "line 6, error in 'selectgenotype' line: unknown flag characters: 'Q'"},
        {"selectgenotype phenotype flags=F", "line 6, error in 'selectgenotype' line: unknown flag characters: 'F'"},
        // the letters are checked before the options left over
        {"selectgenotype genotype flags=Q colour=red",
         "line 6, error in 'selectgenotype' line: unknown flag characters: 'Q'"},
        {"selectgenotype assumedalleles colour=\"dark red\"",
         "line 6, error in 'selectgenotype' line: unknown option(s): 'colour=\"dark red\"'"},
        {"selectgenotype genes choices=A:Aa",
         "line 6, error in 'selectgenotype' line: at least 2 choices are required"},
        {"selectgenotype genes choices=A*:Aa|B*:aa",
         "line 6, error in 'selectgenotype' line: default choice multiply defined"},
        {"selectgenotype genes choices=A:Aa|a:aa", "line 6, error in 'selectgenotype' line: duplicate choice 'a' seen"},
        {"selectgenotype genes choices=A:Aa|B:",
         "line 6, error in 'selectgenotype' line: missing alleles for choice #2"},
        {"selectgenotype genes choices=A:Aa|B:Aq",
         "line 6, error in 'selectgenotype' line: unknown allele or range symbol 'Aq'"},
        {"selectgenotype genes flags=u choices=Assumed:Aa|B:aa",
         "line 6, error in 'selectgenotype' line: when 'u' flag given, you may not explicitly add an 'assumed' choice"},
        {"selectgenotype genes flags=uz choices=A:Aa|B:aa",
         "line 6, error in 'selectgenotype' line: unknown flag characters: 'z'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineError(c.line), c.error) << c.line;
}

TEST(SelectorElements, TypesInAnyCaseAndTabs)
{
    OneElement tab("selectgenotype TAB");
    // ASSERT and not EXPECT, as the next lines dereference the pointer.
    ASSERT_NE(tab.As<CSelectorTabElement>(), nullptr);
    EXPECT_TRUE(tab.As<CSelectorTabElement>()->m_strLabel.IsEmpty());
    EXPECT_TRUE(tab.As<CSelectorTabElement>()->m_strGroup.IsEmpty());
    OneElement named("selectgenotype tab label=\"Coat colour\" group=Pigment");
    ASSERT_NE(named.As<CSelectorTabElement>(), nullptr);
    EXPECT_EQ(std::string(named.As<CSelectorTabElement>()->m_strLabel.GetString()), "Coat colour");
    EXPECT_EQ(std::string(named.As<CSelectorTabElement>()->m_strGroup.GetString()), "Pigment");
    // The temporary lives to the end of the full expression, and its pointer is only compared with
    // null.
    EXPECT_NE(OneElement("selectgenotype Genes choices=:Aa|:aa").As<CSelectorChoiceElement>(), nullptr);
}

TEST(SelectorElements, PaneOptionsAndFlagLetters)
{
    // The option is split at its first equals sign, so the help text keeps the second one: "a=b".
    OneElement pane("selectgenotype genotype help=a=b group= flags=nacdevxX");
    const CSelectorGenotypePane* genotype = pane.As<CSelectorGenotypePane>();
    ASSERT_NE(genotype, nullptr);
    EXPECT_EQ(std::string(genotype->m_strHelp.GetString()), "a=b");
    EXPECT_EQ(genotype->m_nPromptFlags,
              UINT(PROMPT_NEW_LINE | PROMPT_LABEL_ABOVE | PROMPT_NEW_COLUMN | PROMPT_SEPARATOR | PROMPT_GROUP_END |
                   PROMPT_LINE_UP_LABEL | PROMPT_ROWS | PROMPT_GROUP_ROWS | PROMPT_GROUP_START));
    // The four letters together must leave no flag set: y and Y undo what x and X set.
    OneElement cleared("selectgenotype phenotype flags=xXyY");
    ASSERT_NE(cleared.As<CSelectorPhenotypePane>(), nullptr);
    EXPECT_EQ(cleared.As<CSelectorPhenotypePane>()->m_nPromptFlags, 0u);
    // A later "flags" replaces an earlier one.
    OneElement later("selectgenotype assumedalleles flags=Q flags=n");
    ASSERT_NE(later.As<CSelectorAssumedPane>(), nullptr);
    EXPECT_EQ(later.As<CSelectorAssumedPane>()->m_nPromptFlags, UINT(PROMPT_NEW_LINE));
}

TEST(SelectorElements, ChoiceModes)
{
    struct Case {
        const char* line;
        char mode; // c check box, r radio, l list
        std::vector<std::string> names;
        // Index into the stored names, after sorting and after Assumed is added; -1 when no choice
        // is marked with an asterisk.
        int defaultChoice;
        int assumedChoice;
    };
    // Without a mode letter, two unnamed choices give a check box, two named ones radio buttons
    // and three a list. Assumed goes first in a list but last in a check box, even when sorting is
    // asked for. The default index follows its choice: Dark* is written at 0 and moves to 1 behind
    // Assumed, and in mid, Dark*, light it moves from 1 to 0. "Other Value:" needs both u and o;
    // with "lo" it is not added.
    const Case cases[] = {
        {"selectgenotype genes label=Agouti choices=:Aa|:aa", 'c', {"", ""}, -1, -1},
        {"selectgenotype genes flags=u choices=:Aa|:aa", 'c', {"", "", "Assumed"}, -1, 2},
        {"selectgenotype genes flags=r choices=:Aa|:aa", 'r', {"", ""}, -1, -1},
        {"selectgenotype genes choices=Dark:AA|Light:aa", 'r', {"Dark", "Light"}, -1, -1},
        {"selectgenotype genes choices=Dark:AA|Mid:Aa|Light*:aa", 'l', {"Dark", "Mid", "Light"}, 2, -1},
        {"selectgenotype genes flags=nlu choices=Dark*:AA|Light:aa;aA", 'l', {"Assumed", "Dark", "Light"}, 1, 0},
        {"selectgenotype genes flags=luo choices=Dark:AA|Light:aa",
         'l',
         {"Assumed", "Dark", "Light", "Other Value:"},
         -1,
         0},
        {"selectgenotype genes flags=lo choices=Dark:AA|Light:aa", 'l', {"Dark", "Light"}, -1, -1},
        // sorted without regard to case; the default stays with its choice
        {"selectgenotype genes flags=s choices=mid:Aa|Dark*:AA|light:aa", 'l', {"Dark", "light", "mid"}, 0, -1},
        {"selectgenotype genes flags=su choices=:Aa|:aa", 'c', {"", "", "Assumed"}, -1, 2},
        // two choices both unnamed sort without losing either
        {"selectgenotype genes flags=ls choices=:Aa|B:BB|:aa", 'l', {"", "", "B"}, -1, -1},
        {"selectgenotype genes flags=g choices=Dark:AA|Light:aa|Cream:XB,Xb",
         'l',
         {"Dark (AA)", "Light (aa)", "Cream (XBXb)"},
         -1,
         -1},
        {"selectgenotype genes flags=gFs choices=Dark:AA|Male:Xb", 'r', {"Dark (AA)", "Male (Xb)"}, -1, -1},
        // choices options add up
        {"selectgenotype genes choices=Dark:AA choices=Light:aa", 'r', {"Dark", "Light"}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        OneElement e(c.line);
        // Stops the whole test at a row that does not load, showing the error before the null
        // element would.
        ASSERT_EQ(std::string(e.genetics.error.GetString()), "");
        const CSelectorChoiceElement* choices = e.As<CSelectorChoiceElement>();
        ASSERT_NE(choices, nullptr);
        // All three modes are checked in each row, so exactly one may be set.
        EXPECT_EQ(bool(choices->m_bCheckBoxMode), c.mode == 'c');
        EXPECT_EQ(bool(choices->m_bRadioMode), c.mode == 'r');
        EXPECT_EQ(bool(choices->m_bListMode), c.mode == 'l');
        EXPECT_EQ(e.Names(), c.names);
        EXPECT_EQ(choices->m_nDefaultChoice, c.defaultChoice);
        EXPECT_EQ(choices->m_nAssumedChoice, c.assumedChoice);
        // Names and alternatives run in parallel by index, so Assumed and "Other Value:" have an
        // entry in both.
        EXPECT_EQ(choices->m_choices.size(), c.names.size());
    }
}

TEST(SelectorElements, ChoicesKeepTheirAlternatives)
{
    // Sorting puts Dark before Light, and each choice must take its alternatives along. The order
    // becomes Dark, Light, Assumed, so index 1 holds aa and aA.
    OneElement e("selectgenotype genes flags=Rsu choices=Light:aa;aA|Dark:AA");
    const CSelectorChoiceElement* choices = e.As<CSelectorChoiceElement>();
    ASSERT_NE(choices, nullptr);
    EXPECT_TRUE(choices->m_bRadioMode);
    EXPECT_TRUE(choices->m_nPromptFlags & PROMPT_RADIO_ROW);
    ASSERT_EQ(choices->m_choices.size(), 3u);
    const CGeneRulesSection& s = e.genetics.Section();
    EXPECT_EQ(Written(choices->m_choices[0][0], s), "AA");
    ASSERT_EQ(choices->m_choices[1].size(), 2u);
    // The alleles stay in the order written: aA is not turned into Aa.
    EXPECT_EQ(Written(choices->m_choices[1][1], s), "aA");
    EXPECT_EQ(choices->m_choices[2].size(), 1u);
    // Assumed has one alternative that holds no pairs, not an empty list of alternatives.
    EXPECT_TRUE(choices->m_choices[2][0].IsEmpty());
}

TEST(SelectorElements, ARulesSectionStartsWithCopiesOfItsBasesElements)
{
    LoadedGenetics genetics(GeneticsDataFile("select_genotype.txt") +
                            "[rules Standard]\nbaseon Coat\nusefor all\n"
                            "selectgenotype phenotype flags=n\n");
    ASSERT_EQ(std::string(genetics.error.GetString()), "");
    const CGeneRulesSection& base = genetics.Section(0);
    const CGeneRulesSection& rules = genetics.Section(1);
    ASSERT_EQ(base.m_selector.size(), 8u);
    // Eight elements copied from Coat and the section's own phenotype pane after them.
    ASSERT_EQ(rules.m_selector.size(), 9u);
    for (std::size_t i = 0; i < base.m_selector.size(); ++i) {
        // Different pointers but the same runtime class: each section has its own objects, and a
        // copy keeps its derived type.
        EXPECT_NE(rules.m_selector[i].get(), base.m_selector[i].get());
        EXPECT_EQ(rules.m_selector[i]->GetRuntimeClass(), base.m_selector[i]->GetRuntimeClass());
    }
    const auto* label = dynamic_cast<const CSelectorChoiceElement*>(rules.m_selector[1].get());
    ASSERT_NE(label, nullptr);
    // The label was a description reference.
    EXPECT_EQ(std::string(label->m_strLabel.GetString()), "Black or brown");
    const auto* menu = dynamic_cast<const CSelectorMenuElement*>(rules.m_selector[4].get());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->m_items.size(), 2u);
    EXPECT_EQ(std::string(menu->m_items[0].m_strName.GetString()), "Black & dense");
    // Shows that the copied menu item still has its condition; what the condition says is not
    // compared.
    EXPECT_NE(menu->m_items[1].m_clauses[0].m_pCondition, nullptr);
}

} // namespace
