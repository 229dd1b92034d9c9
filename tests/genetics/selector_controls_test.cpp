// The controls the selector elements make on a Select Genotype page and how a choices
// element reads a genotype into its control and back: which choice a genotype shows (as
// written, then with the alleles in either order), the alleles of what the control shows or
// what was typed, and the other value's text.
#include "controls/prompts/prompt_list.h"
#include "genetics/config/selector_actions.h"
#include "genetics/config/selector_elements.h"
#include "tests/genetics/genetics_fixture.h"

#include <gtest/gtest.h>

namespace {

// Elements 0 to 11, one of each kind a page offers.
const char kPages[] = "[genes Coat]\n"
                      "gene A A,a\n"
                      "gene B B,b\n"
                      "colourgene X XB,Xb\n"
                      "polygene Weight places=0 ranges=0,S,10,M,20\n"
                      "X-link X\n"
                      // 0: two named choices, radio buttons; the default is Agouti
                      "selectgenotype genes label=Agouti choices=Agouti*:A,A;A,a|Non-agouti:a,a\n"
                      // 1: two unnamed choices and Assumed, a check box of three states
                      "selectgenotype genes label=Dilute flags=u choices=:b,b|:B,B;B,b\n"
                      // 2: a list with Assumed and Other Value:
                      "selectgenotype genes label=Coat flags=luo choices=Black:B,B|Carrier:B,b|Brown:b,b\n"
                      // 3: one polygene with an other value
                      "selectgenotype genes label=Size flags=luo choices=Small:Weight=5|Large:Weight=15\n"
                      // 4: females only
                      "selectgenotype genes label=Xc flags=F choices=Dark:XB,XB|Light:Xb,Xb\n"
                      // 5: greyed for males
                      "selectgenotype genes label=Xf flags=f choices=Dark:XB,XB|Light:Xb,Xb\n"
                      // 6: a choice written b,B before the exact B,b
                      "selectgenotype genes label=Order flags=l choices=\"Mixed:b,B|Split:B,b|Both:A,A B,B\"\n"
                      // 7: two unnamed choices shown as radio buttons
                      "selectgenotype genes label=Blank flags=r choices=:a,a|:A,A\n"
                      "selectgenotype tab label=Other\n"
                      "selectgenotype button label=Reset flags=M onclick=~A\n"
                      "selectgenotype genotype\n"
                      // 11: the X gene without a sex letter
                      "selectgenotype genes label=Xany flags=luo choices=Dark:XB,XB|Light:Xb,Xb\n";

struct Page {
    Page() : genetics(kPages) { EXPECT_EQ(genetics.error, ""); }
    CSelectorChoiceElement* Choices(int i)
    {
        return dynamic_cast<CSelectorChoiceElement*>(genetics.Section().m_selector[std::size_t(i)].get());
    }
    CGenotypeSelectorElement* Element(int i) { return genetics.Section().m_selector[std::size_t(i)].get(); }
    CAllelePairList Genotype(const char* text, int sex = 2)
    {
        CAllelePairList list;
        if (*text) {
            EXPECT_EQ(Read(list, genetics.Section(), text, sex, PAIRLIST_RANGES), "") << text;
        }
        return list;
    }
    // The element's control made for the genotype; its index in the prompts.
    int Make(int i, const char* genotype, int sex = 2)
    {
        CAllelePairList list = Genotype(genotype, sex);
        return Element(i)->CreateControl(genetics.Section(), prompts, sex, list, pageGenes, "");
    }
    std::string Name(int i, int choice)
    {
        return choice < 0 ? "none" : Choices(i)->m_names[choice].GetString();
    }
    LoadedGenetics genetics;
    CPromptList prompts;
    std::vector<UINT> pageGenes;
};

TEST(SelectorControls, ApplicabilityAndGreyingBySex)
{
    Page page;
    ASSERT_EQ(page.genetics.error, "");
    struct Case {
        int element;
        int sex;
        bool applies;
        bool greyed;
    };
    const Case cases[] = {
        {0, 0, true, false},  {0, 1, true, false},  {0, 2, true, false},
        {4, 0, true, false},  {4, 1, false, false}, {4, 2, false, false}, // "F": females only
        {5, 0, true, false},  {5, 1, true, true},   {5, 2, true, false},  // "f": greyed for a male
        {9, 1, true, false},  {9, 0, false, false}, {9, 2, false, false}, // a button for males only
        {8, 0, false, false}, {8, 2, false, false},                      // a tab makes no control
        {10, 0, true, false}, {10, 2, true, false},                      // a pane, whatever the sex
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element << " sex " << c.sex);
        EXPECT_EQ(page.Element(c.element)->IsApplicable(page.genetics.Section(), c.sex) != FALSE, c.applies);
        const int index = page.Make(c.element, "", c.sex);
        EXPECT_EQ(index >= 0, c.applies);
        if (index >= 0) {
            EXPECT_EQ((page.prompts.GetPrompt(index)->m_nFlags & PROMPT_DISABLED) != 0, c.greyed);
        }
    }
}

TEST(SelectorControls, FindMatchingChoiceInBothPasses)
{
    Page page;
    ASSERT_EQ(page.genetics.error, "");
    struct Case {
        int element;
        const char* genotype;
        const char* choice;
    };
    const Case cases[] = {
        {0, "AA", "Agouti"},
        {0, "Aa", "Agouti"},      // the choice's second alternative
        {0, "aA", "Agouti"},      // second pass: A,a in the other order
        {0, "aa", "Non-agouti"},
        {0, "BB", "none"},        // the genotype does not hold the gene
        {0, "A,? bb", "none"},    // an unknown allele matches no choice
        {1, "Bb", ""},            // the second unnamed choice, by its second alternative
        {2, "bB", "Carrier"},     // found in the second pass
        {2, "BB", "Black"},
        {2, "Aa", "none"},        // "Assumed" and "Other Value:" never match
        {3, "Weight=15", "Large"},
        {3, "Weight=10-20", "Large"}, // a range by its midpoint
        {3, "Weight=12", "none"},
        {6, "Bb", "Split"},       // the exact match of a later choice wins the first pass
        {6, "bB", "Mixed"},
        {6, "AA BB", "Both"},     // every pair of the alternative must match
        {6, "Aa BB", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element << " genotype " << c.genotype);
        const CAllelePairList genotype = page.Genotype(c.genotype);
        EXPECT_EQ(page.Name(c.element, page.Choices(c.element)->FindMatchingChoice(page.genetics.Section(), genotype)),
                  c.choice);
    }
}

TEST(SelectorControls, WhatANewControlShows)
{
    struct Case {
        int element;
        const char* genotype;
        const char* shown; // the choice's name, or the text in the other value's box
        int yesNo;         // check boxes: the state
    };
    const Case cases[] = {
        {0, "", "Agouti", -1},       // an empty genotype shows the default
        {0, "aa", "Non-agouti", -1},
        {0, "BB", "Agouti", -1},     // no match and no Assumed: the first choice
        {1, "", "", 2},              // no default: Assumed, the third state
        {1, "bb", "", 0},
        {1, "BB", "", 1},
        {1, "AA", "", 2},            // no match: Assumed
        {2, "bb", "Brown", -1},
        {2, "AA", "Assumed", -1},    // the other value's box has nothing of B to show
        {2, "B,?", "B-", -1},        // no choice: the genotype's B typed into the box
        {3, "Weight=12", "12", -1},  // a single polygene shows its bare value
        {3, "M", "Large", -1},        // the range symbol's 10-20 matches 15 by its midpoint
        {3, "S", "4.5", -1},          // no choice: the midpoint of S (0 to 9) in the box
        {6, "AA BB", "Both", -1},
        {7, "", "", -1},             // two unnamed radio buttons: the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element << " genotype " << c.genotype);
        Page page;
        const int index = page.Make(c.element, c.genotype);
        ASSERT_GE(index, 0);
        if (c.yesNo >= 0) {
            EXPECT_EQ(page.prompts.GetPrompt(index)->m_nKind, int(PROMPT_KIND_YESNO));
            EXPECT_EQ(page.prompts.GetYesNo(index), c.yesNo);
            // Three states only with the Assumed choice.
            EXPECT_NE(page.prompts.GetPrompt(index)->m_nFlags & PROMPT_OPTIONAL, 0u);
        } else {
            EXPECT_EQ(page.prompts.GetChoiceValue(index), c.shown);
        }
    }
}

TEST(SelectorControls, ControlKindsAndTheGenesOfThePage)
{
    Page page;
    const int radio = page.Make(0, "");
    const int list = page.Make(2, "");
    const int button = page.Make(9, "", 1);
    EXPECT_NE(page.prompts.GetPrompt(radio)->m_nFlags & PROMPT_CHOICE_RADIO, 0u);
    EXPECT_NE(page.prompts.GetPrompt(list)->m_nFlags & PROMPT_CHOICE_LIST, 0u);
    EXPECT_EQ(page.prompts.GetPrompt(button)->m_nKind, int(PROMPT_KIND_BUTTON));
    // Genes A (1) and B (2), in the order the elements were made; the page sorts them later.
    EXPECT_EQ(page.pageGenes, (std::vector<UINT>{1, 2}));
    // The default group begins a group box when the element names none.
    CAllelePairList none;
    const int grouped =
        page.Element(7)->CreateControl(page.genetics.Section(), page.prompts, 2, none, page.pageGenes, "Genes");
    EXPECT_NE(page.prompts.GetPrompt(grouped)->m_nFlags & PROMPT_GROUP_START, 0u);
    EXPECT_STREQ(page.prompts.GetPrompt(grouped)->m_strGroup, "Genes");
}

TEST(SelectorControls, GetChosenAllelesPerKindOfControl)
{
    struct Case {
        int element;
        int yesNo;         // check boxes: the state set; otherwise -1
        const char* value; // otherwise the value shown or typed
        const char* alleles;
    };
    const Case cases[] = {
        {0, -1, "non-AGOUTI", "aa"}, // names without regard to case
        {0, -1, "Agouti", "AA"},     // the first alternative, never the second
        {1, 0, nullptr, "bb"},
        {1, 1, nullptr, "BB"},
        {1, 2, nullptr, ""},         // Assumed: no pairs
        {2, -1, "Carrier", "Bb"},
        {2, -1, "Assumed", ""},
        {2, -1, "bB", "bB"},         // typed: read as typed
        {2, -1, "Bq", ""},           // typed and unreadable: no pairs
        {3, -1, "12", "Weight=12"},  // a bare value for the single polygene
        {3, -1, "Weight=7", "Weight=7"},
        {3, -1, "Large", "Weight=15"},
        {7, -1, "", "aa"},           // two unnamed choices read back as the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element << " value " << (c.value ? c.value : "(box)"));
        Page page;
        const int index = page.Make(c.element, "");
        ASSERT_GE(index, 0);
        if (c.yesNo >= 0)
            page.prompts.SetYesNo(index, c.yesNo);
        else
            page.prompts.SetChoiceValue(index, c.value);
        const CAllelePairList& chosen =
            page.Choices(c.element)->GetChosenAlleles(page.prompts, page.genetics.Section(), index);
        EXPECT_EQ(Written(chosen, page.genetics.Section(), FORMAT_NO_RANGE_SYMBOL), c.alleles);
    }
}

TEST(SelectorControls, FormatOtherValuePerElement)
{
    struct Case {
        int element;
        const char* genotype;
        int sex;
        const char* text;
    };
    const Case cases[] = {
        {2, "Aa Bb", 2, "Bb"},          // only the element's genes
        {2, "Aa", 2, ""},               // none of them: empty
        {3, "Weight=10-20", 2, "15"},   // the single polygene's midpoint, without its name
        {3, "S", 2, "4.5"},             // S is 0 to 9 in whole units
        {11, "XB", 1, "XB!"},           // a male's one copy, the missing one as "!"
        {5, "XB", 1, "XB"},             // with a sex letter the copy not carried is left out
        {4, "XB,Xb", 0, "XBXb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element << " genotype " << c.genotype);
        Page page;
        ASSERT_GE(page.Make(c.element, "", c.sex), 0);
        const CAllelePairList genotype = page.Genotype(c.genotype, c.sex);
        EXPECT_EQ(std::string(page.Choices(c.element)->FormatOtherValue(page.genetics.Section(), genotype)), c.text);
    }
}

TEST(SelectorControls, UpdateControlShowsTheGenotypeOrKeepsTheChoice)
{
    Page page;
    const int radio = page.Make(0, "aa");
    const int list = page.Make(2, "bb");
    ASSERT_EQ(page.prompts.GetChoiceValue(radio), "Non-agouti");
    // Every gene cleared (a button's "~A"): without Assumed the radio keeps its choice; the
    // list falls back to Assumed.
    page.Choices(0)->UpdateControl(page.genetics.Section(), page.Genotype(""), page.prompts, radio);
    page.Choices(2)->UpdateControl(page.genetics.Section(), page.Genotype(""), page.prompts, list);
    EXPECT_EQ(page.prompts.GetChoiceValue(radio), "Non-agouti");
    EXPECT_EQ(page.prompts.GetChoiceValue(list), "Assumed");
    page.Choices(0)->UpdateControl(page.genetics.Section(), page.Genotype("Aa"), page.prompts, radio);
    EXPECT_EQ(page.prompts.GetChoiceValue(radio), "Agouti");
    // A genotype no choice shows goes into the other value's box.
    page.Choices(2)->UpdateControl(page.genetics.Section(), page.Genotype("B,?"), page.prompts, list);
    EXPECT_EQ(page.prompts.GetChoiceValue(list), "B-");
}

} // namespace
