/*
 * Feeds small configuration texts to the genetics parser and checks either the exact error message
 * or the genes, links, descriptions and rules that result. A text goes through LoadedGenetics,
 * which keeps the message, empty on success, and the sections in the order of the text, so
 * Section(0) is the first one written. Line numbers in messages start at 1 and run over the whole
 * text, not over one section. Lengthening the shared base text would therefore shift the numbers
 * expected in the error table.
 */
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_condition.h"
#include "tests/genetics/genetics_fixture.h"

#include <gtest/gtest.h>

namespace {

// A genes section "G" (lines 1 to 4) with genes A and B and a polygene W, then the text.
const char kBase[] = "[genes G]\n"
                     "gene A A,a\n"
                     "gene B B,b\n"
                     "polygene W ranges=0,S,10\n";

// Returns a std::string because the configuration and its error text are destroyed when the
// function ends.
std::string ErrorOf(const std::string& text)
{
    LoadedGenetics genetics(text);
    return genetics.error.GetString();
}

// The rows also pin down the order of the checks. A rules section without a base is reported
// before its unknown line "nonsense here", and "testmating Aa lethal x" is read as a rule, with
// all the text before the keyword as its condition. Changing the order in which lines are examined
// can change which message a faulty text gives.
TEST(RulesStatements, EveryErrorWithItsLine)
{
    struct Case {
        const char* text; // after the genes section G
        // Two messages have no line number, the missing base and the differing sex linkage of
        // linked genes: they concern a section as a whole, not one statement.
        const char* error;
    };
    const Case cases[] = {
        // base sections
        {"[rules R]\nbaseon G\nbaseon G\n", "line 7, multiple 'baseon's not permitted"},
        {"[rules R]\nbaseon\n", "line 6, 'baseon' statement requires 1 argument"},
        {"[rules R]\nbaseon G H\n", "line 6, 'baseon' statement requires 1 argument"},
        {"[rules R]\nbaseon H\n", "line 6, baseon 'H' not known"},
        {"[rules R]\nbaseon R\n", "line 6, baseon 'R' not known"},
        {"[rules R]\nbaseon G\n[genes H]\nbaseon R\n", "line 8, genes section cannot be based on a rules section"},
        {"[rules R]\nusefor all\nnonsense here\n", "rules section 'R' has no base set defined"},
        // usefor
        {"[rules R]\nbaseon G\nusefor\n", "line 7, syntax error in 'usefor' line"},
        {"[rules R]\nbaseon G\nusefor Breed\n", "line 7, syntax error in 'usefor' line"},
        {"[rules R]\nbaseon G\nusefor Breed=*\n", "line 7, syntax error in 'usefor' line"},
        {"[rules R]\nbaseon G\nusefor Breed=\n", "line 7, syntax error in 'usefor' line"},
        {"[rules R]\nbaseon G\nusefor Owner=Me\n", "line 7, syntax error in 'usefor' line"},
        {"[rules R]\nbaseon G\nusefor Breed=Rex, Colour\n", "line 7, syntax error in 'usefor' line"},
        // sex system
        {"[rules R]\nbaseon G\nsexsystem xy\n",
         "line 7, sex system may only be defined for a genes section, not a rules section"},
        {"sexsystem\n", "line 5, sex system should have 1 argument, not 0"},
        {"sexsystem xy zw\n", "line 5, sex system should have 1 argument, not 2"},
        {"sexsystem xx\n", "line 5, unknown sex system 'xx'"},
        {"[genes H]\nbaseon G\nsexsystem zw\n", "line 7, sex system may not be changed once genes have been defined"},
        // genes
        {"[rules R]\nbaseon G\ngene C C,c\n",
         "line 7, genes may only be defined for a genes section, not a rules section"},
        {"gene C\n", "line 5, gene specification should have 2 or more arguments, not 1"},
        {"gene C-1 C,c\n", "line 5, invalid gene name 'C-1'"},
        {"gene A X,x\n", "line 5, duplicate gene name 'A'"},
        {"[genes H]\nbaseon G\ngene B X,x\n", "line 7, duplicate gene name 'B'"},
        {"gene C C,a\n", "line 5, allele or range symbol 'a' already defined"},
        {"gene C C\n", "line 5, insufficient alleles given"},
        {"polygene V places=x ranges=0,T,1\n", "line 5, invalid number of decimal places 'x' - whole number expected"},
        {"polygene V default ranges=0,T,1\n", "line 5, polygene parameter 'default' should be given as name=value"},
        {"polygene V ranges=0,T,1 weight=2\n", "line 5, unrecognised parameter 'weight'"},
        // links
        {"[rules R]\nbaseon G\nlink A B 10\n",
         "line 7, gene linkage may only be defined for a genes section, not a rules section"},
        {"link A B\n", "line 5, linkage specification should have 3 or 4 arguments, not 2"},
        {"link A B 1 2 3\n", "line 5, linkage specification should have 3 or 4 arguments, not 5"},
        {"link C B 10\n", "line 5, unknown gene 'C'"},
        {"link A C 10\n", "line 5, unknown gene 'C'"},
        {"link W A 10\n", "line 5, gene 'W' is polygenic and may not be linked to other genes"},
        {"link A W 10\n", "line 5, gene 'W' is polygenic and may not be linked to other genes"},
        {"link A B ten\n", "line 5, invalid crossover probability 'ten'"},
        {"link A B 10 x\n", "line 5, invalid crossover probability 'x'"},
        // sex linkage
        {"[rules R]\nbaseon G\nX-link A\n",
         "line 7, sex linkage may only be defined for a genes section, not a rules section"},
        {"X-link\n", "line 5, sex linkage specification requires 1 or more gene names"},
        {"y-LINK A C\n", "line 5, unknown gene 'C'"},
        {"X-link W\n", "line 5, gene 'W' is polygenic and may not be sex linked"},
        {"link A B 10\nX-link A\n", "genes A and B are linked, but have different sex linkage"},
        // descriptions
        {"describe gene A\n", "line 5, 'describe' line should have at least 4 arguments, not 2"},
        {"describe gene C The C gene\n", "line 5, unknown gene C"},
        {"describe allele C The C allele\n", "line 5, unknown allele or range symbol 'C'"},
        {"describe range Q The Q range\n", "line 5, unknown allele or range symbol 'Q'"},
        {"describe genotype Ab Mixed\n", "line 5, unknown allele or range symbol 'Ab'"},
        {"describe colour A Agouti\n", "line 5, 'describe' line has unknown selector 'colour'"},
        // rules
        {"[rules R]\nbaseon G\nAa lethal\n",
         "line 7, 'lethal' rule may only be given for a genes section, not a rules section"},
        {"Aa SAY Agouti\n", "line 5, 'say' rule may only be given for a rules section, not a genes section"},
        {"Aa carries agouti\n", "line 5, 'carries' rule may only be given for a rules section, not a genes section"},
        {"lethal\n", "line 5, missing expression for 'lethal' line"},
        {"Aq lethal\n", "line 5, invalid expression 'Aq' on 'lethal' line - unknown allele or range symbol 'Aq'"},
        {"Aa and lethal\n", "line 5, invalid expression 'Aa and' on 'lethal' line - operand expected"},
        {"A assumed\n",
         "line 5, invalid expression 'A' on 'assumed' line - only one allele 'A' for the 'A' gene present, yet this "
         "gene is not sex linked"},
        {"Aa means\n", "line 5, 'means' rule requires text argument"},
        {"Aa goto\n", "line 5, 'goto' rule requires text argument"},
        {"[rules R]\nbaseon G\nAa say\n", "line 7, 'say' rule requires text argument"},
        {"Aa masks\n", "line 5, 'masks' rule requires names of one or more valid genes"},
        {"Aa masks B C\n", "line 5, 'masks' rule requires names of one or more valid genes"},
        {"Aa implies Colour\n", "line 5, 'implies' rule requires field name"},
        {"Aa implies Owner Me\n", "line 5, 'implies' rule - unknown field 'Owner'"},
        {"Aa implies Colour  \n", "line 5, 'implies' rule requires field name"},
        // what no pass takes
        {"colour A\n", "line 5, unknown control line"},
        // a selector or test mating line holding a rule keyword is a rule line
        {"testmating Aa lethal x\n",
         "line 5, invalid expression 'testmating Aa' on 'lethal' line - unknown allele or range symbol "
         "'testmating'"},
    };
    // Each row is parsed as a fresh configuration, and EXPECT lets the remaining rows run after a
    // failure. The row's text is printed because the message alone may not identify it.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(std::string(kBase) + c.text), c.error) << c.text;
}

TEST(RulesStatements, LocationsOfTheExtensionFile)
{
    // The section is set up by hand, with its configuration, name and type, because the call below
    // parses lines directly instead of reading a whole text with its headers.
    CGeneticsConfiguration configuration;
    CGeneRulesSection section;
    section.m_pConfiguration = &configuration;
    section.m_strName = "G";
    section.m_bGenesSection = TRUE;
    CStringArray lines;
    lines.Add("gene A A,a");
    lines.Add("# a remark");
    lines.Add("gene A B,b");
    EXPECT_EQ(std::string(section.ParseGeneRulesSection(lines, {3, -4, -5}).GetString()),
              "line 5 (genetics extension file), duplicate gene name 'A'");
}

TEST(RulesStatements, CommentsBlanksAndCase)
{
    // Mixes blank lines, remarks, tabs, repeated blanks and keywords in different case, none of
    // which may change the result. Gene names do keep their case, so "Gene a" is a new gene and no
    // duplicate of A.
    LoadedGenetics genetics("[genes G]\n"
                            "   \n"
                            "# only a remark\n"
                            "GENE A A,a   # a remark after it\n"
                            "Gene a X,x\n"
                            "\tcolourgene  C  C,c\n"
                            "LINK A a 12.5\n"
                            "Link C A 10 20\n"
                            "DESCRIBE Gene A The \"agouti\"   gene\n"
                            "describe genotype Aa @gA@ heterozygote\n"
                            "Aa and Xx LETHAL\n"
                            "testmating Aa x aa\n");
    ASSERT_EQ(std::string(genetics.error.GetString()), "");
    const CGeneRulesSection& s = genetics.Section();
    ASSERT_EQ(s.GetGeneCount(), 3); // A and a are two genes
    EXPECT_EQ(s.GetGene(3)->m_nCategory, kCoatColourGenotypeCategory);
    const CGeneDefinition* a = s.GetGene(1);
    // The link is kept on the gene named first: "Link C A" fills C's values and leaves A linked to
    // gene 2.
    EXPECT_EQ(a->m_nLinkedGene, 2);
    // Crossover is written in percent and stored as a fraction: 12.5 becomes 0.125. A single
    // figure serves both sexes.
    EXPECT_DOUBLE_EQ(a->m_dFemaleCrossover, 0.125);
    EXPECT_DOUBLE_EQ(a->m_dMaleCrossover, 0.125);
    const CGeneDefinition* c = s.GetGene(3);
    // With two figures the first is for females and the second for males, so 10 20 becomes 0.1 and
    // 0.2.
    EXPECT_DOUBLE_EQ(c->m_dFemaleCrossover, 0.1);
    EXPECT_DOUBLE_EQ(c->m_dMaleCrossover, 0.2);
    // Runs of blanks inside a description shrink to one, while the quotation marks stay in the
    // text.
    EXPECT_EQ(std::string(s.GetGeneDescription(1).GetString()), "The \"agouti\" gene");
    // A reference in a describe line is not replaced: those lines are gone before.
    CString text;
    CAllelePair pair;
    ASSERT_TRUE(ParseAllelePair(pair, s, "Aa", 2, 0).IsEmpty());
    ASSERT_TRUE(s.FindGenotypeDescription(pair, &text, nullptr));
    EXPECT_EQ(std::string(text.GetString()), "@gA@ heterozygote");
    // Of all these statements just the lethal line makes a rule; the genes, links, descriptions
    // and the test mating add none.
    ASSERT_EQ(s.m_rules.size(), 1u);
    EXPECT_EQ(s.m_rules[0]->kind, RULE_LETHAL);
}

TEST(RulesStatements, TheTestConfigurationWithARulesSection)
{
    // This configuration comes from a data file, so the names, texts and rule positions expected
    // below have to change together with it.
    LoadedGenetics genetics(GeneticsDataFile("two_genes.txt"));
    ASSERT_EQ(std::string(genetics.error.GetString()), "");
    ASSERT_EQ(genetics.configuration.GetSectionCount(), 2);
    EXPECT_EQ(genetics.configuration.CountRulesSections(), 1);
    const CGeneRulesSection& coat = genetics.Section(0);
    const CGeneRulesSection& standard = genetics.Section(1);
    // A genes section answers with itself, a rules section with the genes section it is based on.
    // The addresses are compared, since the very same object is meant and not an equal copy.
    EXPECT_EQ(coat.GetGenesSection(), &coat);
    EXPECT_EQ(standard.GetGenesSection(), &coat);
    // Section names are found whatever their case. An empty name finds nothing and gives null.
    EXPECT_EQ(genetics.configuration.FindSection("STANDARD"), &standard);
    EXPECT_EQ(genetics.configuration.FindSection(""), nullptr);

    // The genes, their symbols and descriptions.
    ASSERT_EQ(standard.GetGeneCount(), 2);
    EXPECT_EQ(std::string(standard.GetGeneName(1).GetString()), "B");
    EXPECT_EQ(std::string(standard.GetGene(1)->GetDefaultsText(standard).GetString()), "B=75.00%  b=25.00% ");
    EXPECT_EQ(std::string(standard.GetSymbolDescription(2).GetString()), "brown");
    // The special alleles have no description, and asking for one gives an empty text, not an
    // error.
    EXPECT_EQ(std::string(standard.GetSymbolDescription(kUnknownAllele).GetString()), "");

    // The rules: the base's first (no "goto" among them here), then the section's own.
    struct Rule {
        // What text holds depends on the kind: a name for means, the words to print for say, a
        // gene for masks, and for implies the value that belongs in the field numbered fieldId. It
        // is empty for lethal and assumed.
        int kind;
        const char* text;
        int fieldId;
        bool condition;
    };
    // The order matters beyond this table: the checks further down pick rules by position, 2 for
    // lethal, 3 and 4 for Black and Blue, and 8 for assumed. A rule inserted in the data file
    // would shift them.
    const Rule expected[] = {
        {RULE_MEANS, "Black", 0, true}, {RULE_MEANS, "Brown", 0, true},
        {RULE_LETHAL, "", 0, true},     {RULE_SAY, "Black", 0, true},
        {RULE_SAY, "Blue", 0, true},    {RULE_SAY, "Chocolate", 0, true},
        {RULE_SAY, "Lilac", 0, true},   {RULE_CARRIES, "Black or brown pigment", 0, true},
        {RULE_ASSUMED, "", 0, false},   {RULE_IMPLIES, "blue", 72, true},
        {RULE_MASKS, "D", 0, false},
    };
    // Fatal on purpose, because the loop indexes m_rules up to the size of the table.
    ASSERT_EQ(standard.m_rules.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(standard.m_rules[i]->kind, expected[i].kind);
        EXPECT_EQ(std::string(standard.m_rules[i]->text.GetString()), expected[i].text);
        EXPECT_EQ(standard.m_rules[i]->fieldId, expected[i].fieldId);
        EXPECT_EQ(standard.m_rules[i]->condition != nullptr, expected[i].condition);
    }
    // An assumed rule has no condition; its genotype is kept as a list of pairs in alleles, which
    // must exist before it is dereferenced.
    ASSERT_NE(standard.m_rules[8]->alleles, nullptr);
    EXPECT_EQ(Written(*standard.m_rules[8]->alleles, standard), "DD");

    // Inherited conditions are copies that test as the base's.
    EXPECT_NE(standard.m_rules[0]->condition, coat.m_rules[0]->condition);
    CAllelePairList genotype;
    // One B with dd is Blue and not Black, so two rules on the same genes must give opposite
    // answers for a single genotype.
    ASSERT_EQ(Read(genotype, standard, "Bb dd"), "");
    EXPECT_TRUE(EvaluateGenotypeCondition(standard.m_rules[4]->condition, standard, genotype));  // Blue
    EXPECT_FALSE(EvaluateGenotypeCondition(standard.m_rules[3]->condition, standard, genotype)); // Black
    ASSERT_EQ(Read(genotype, standard, "bb dd"), "");
    // The lethal rule comes from the genes section, the one type that may state it, and still
    // works when tested through the rules section.
    EXPECT_TRUE(EvaluateGenotypeCondition(standard.m_rules[2]->condition, standard, genotype)); // lethal

    // Two usefor lines, two alternatives; the genes section serves no animal of its own.
    EXPECT_EQ(standard.m_usefor.size(), 2u);
    EXPECT_TRUE(coat.m_usefor.empty());
    EXPECT_FALSE(coat.m_bUseforAll);
}

TEST(RulesStatements, ARulesSectionOnARulesSectionInheritsNoGotoAndNoUsefor)
{
    // "goto S" is accepted although S is defined further down, so the target need not be known
    // when the line is read. "baseon r" finds R because section names ignore case.
    LoadedGenetics genetics(std::string(kBase) +
                            "[rules R]\nbaseon G\nusefor all\nAa goto S\nAa say Agouti\n"
                            "[rules S]\nbaseon r\nAa carries agouti\n");
    ASSERT_EQ(std::string(genetics.error.GetString()), "");
    const CGeneRulesSection& r = genetics.Section(1);
    const CGeneRulesSection& s = genetics.Section(2);
    ASSERT_EQ(r.m_rules.size(), 2u);
    EXPECT_EQ(r.m_rules[0]->kind, RULE_GOTO);
    // R has two rules and S also ends with two, but not the same ones: the goto is dropped, the
    // say is inherited, and S's own carries follows it.
    ASSERT_EQ(s.m_rules.size(), 2u);
    EXPECT_EQ(s.m_rules[0]->kind, RULE_SAY);
    EXPECT_EQ(s.m_rules[1]->kind, RULE_CARRIES);
    EXPECT_FALSE(s.m_bUseforAll);
    // The search goes up through R to G, since R is itself a rules section.
    EXPECT_EQ(s.GetGenesSection(), &genetics.Section(0));
    // Inherited tables count as the section's own.
    EXPECT_EQ(s.FindGene("W"), 3);
}

TEST(RulesStatements, GenesSectionOnAGenesSection)
{
    // H may repeat "sexsystem xy" although it inherits genes, because that names the system
    // already in force. Changing it to zw at this point is an error, as the table of errors above
    // shows.
    LoadedGenetics same(std::string(kBase) + "[genes H]\nbaseon G\nsexsystem xy\ngene C C,c\nlink A C 5\n");
    ASSERT_EQ(std::string(same.error.GetString()), "");
    const CGeneRulesSection& h = same.Section(1);
    // A, B and W are inherited and C is added after them, so C is gene 4, the number the link of A
    // must show.
    EXPECT_EQ(h.GetGeneCount(), 4);
    // The link is written into H's own copy of gene A. In the base the value stays 0, which stands
    // for no link.
    EXPECT_EQ(h.GetGene(1)->m_nLinkedGene, 4);
    EXPECT_EQ(same.Section(0).GetGene(1)->m_nLinkedGene, 0); // the base keeps its own genes
}

TEST(RulesStatements, DescriptionReferences)
{
    // The letter after "@" selects the table: g for a gene, a for an allele, r for a range and t
    // for a genotype. The descriptions belong to G, but R's text can use them because it is based
    // on G.
    LoadedGenetics genetics(std::string(kBase) +
                            "describe gene A Agouti\n"
                            "describe allele a non-agouti\n"
                            "describe range S small\n"
                            "describe genotype Aa carrier\n"
                            "[rules R]\nbaseon G\nusefor all\n"
                            "Aa say @gA@/@aa@/@rS@/@tAa@/@gW@/@gQ@/@xA@/@gA\n");
    ASSERT_EQ(std::string(genetics.error.GetString()), "");
    const CGeneRulesSection& r = genetics.Section(1);
    ASSERT_EQ(r.m_rules.size(), 1u);
    // Known names are replaced (a gene without a description by nothing); unknown ones and
    // a reference without its closing "@" stay as written.
    EXPECT_EQ(std::string(r.m_rules[0]->text.GetString()), "Agouti/non-agouti/small/carrier//@gQ@/@xA@/@gA");
}

TEST(RulesStatements, ADescriptionThatNamesItselfDoesNotGrowWithoutEnd)
{
    // Each replacement turns "@gA@" into "x@gA@", which holds the same reference again, so without
    // a limit the expansion would never finish.
    LoadedGenetics genetics(std::string(kBase) + "describe gene A x@gA@\n[rules R]\nbaseon G\nAa say @gA@\n");
    ASSERT_EQ(std::string(genetics.error.GetString()), "");
    const CString& text = genetics.Section(1).m_rules[0]->text;
    // The 4 is the length of the "@gA@" still there when the limit is reached, giving 68
    // characters in all.
    EXPECT_EQ(text.GetLength(), 64 + 4); // 64 replacements, each adding an "x"
}

TEST(RulesStatements, ConditionsSeeOnlyEarlierMeansNames)
{
    EXPECT_EQ(ErrorOf(std::string(kBase) + "Dark lethal\nAA means Dark\n"),
              "line 5, invalid expression 'Dark' on 'lethal' line - unknown allele or range symbol 'Dark'");
    EXPECT_EQ(ErrorOf(std::string(kBase) + "AA means Dark\nDark and bb lethal\n"), "");
    // When a line holds two keywords the first decides.
    LoadedGenetics two(std::string(kBase) + "AA means lethal\n");
    // The keyword means comes first, so lethal is its text and no second rule is made.
    ASSERT_EQ(std::string(two.error.GetString()), "");
    EXPECT_EQ(std::string(two.Section().m_rules[0]->text.GetString()), "lethal");
    // "always" gives a rule without a condition.
    LoadedGenetics always(std::string(kBase) + "ALWAYS lethal\n");
    // A null condition stands for a rule that applies to every genotype, so code that walks the
    // rules has to expect it.
    ASSERT_EQ(std::string(always.error.GetString()), "");
    EXPECT_EQ(always.Section().m_rules[0]->condition, nullptr);
}

} // namespace
