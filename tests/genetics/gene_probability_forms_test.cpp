// The gene probabilities forms: the 294 entries of each form type with their suffixes and
// data, the short captions, a printed entry filled from the record class, the computed
// field's arguments, and the field written for an animal through its report hook.
#include "animals/animal_report_fields.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/text/text_form.h"
#include "genetics/analyses/gene_probability_forms.h"
#include "genetics/analyses/genetics_reports_install.h"
#include "store/fields/record_type_forms.h"
#include "tests/genetics/genetics_animals_fixture.h"
#include "values/terms_service.h"

#include <map>

namespace {

std::string W(const char* terms)
{
    return ExpandedTerms(terms).GetString();
}

struct Entry {
    CString caption, typeName, formName, first, second, label;
    int category = 0, availability = 0;
};

std::vector<Entry> Entries(const CRecordTypeForms& forms, int kind, const char* typeName)
{
    std::vector<Entry> out;
    for (int i = 0; i < forms.GetStandardFormCount(kind); ++i) {
        Entry e;
        forms.GetStandardForm(kind, i, &e.caption, &e.typeName, &e.formName, &e.category, &e.first, &e.availability,
                              &e.second, &e.label);
        if (e.typeName == typeName)
            out.push_back(e);
    }
    return out;
}

class GeneProbabilityForms : public GeneticsAnimals {};

TEST_F(GeneProbabilityForms, TwoHundredAndNinetyFourEntriesOfEachKind)
{
    CRecordTypeForms forms;
    RegisterGeneProbabilityForms(forms, "<FullTitledName>");
    ASSERT_EQ(forms.GetFormTypeCount(0), 1);
    ASSERT_EQ(forms.GetFormTypeCount(1), 1);
    EXPECT_EQ(forms.GetFormType(0, 0)->GetFormTypeName(), "Gene Probabilities");
    EXPECT_EQ(forms.GetFormType(1, 0)->GetFormTypeName(), "Gene Probabilities");
    // What makes each entry: the default form, the suffix, no first option, always
    // available, the generations as its data, no label: ": - 2 G::0:2:" for two.
    EXPECT_STREQ(CRecordTypeForms::JoinFieldSpec("", " - 2 G", "", 0, "2", ""), ": - 2 G::0:2:");
    for (int kind : {0, 1}) {
        const std::vector<Entry> entries = Entries(forms, kind, "Gene Probabilities");
        ASSERT_EQ(entries.size(), 294u) << kind;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const int index = int(i / 7), generations = int(i % 7) + 2;
            EXPECT_EQ(e.category, index);
            EXPECT_EQ(e.second, std::to_string(generations).c_str());
            EXPECT_EQ(e.first, "");
            EXPECT_EQ(e.availability, 0);
            EXPECT_EQ(e.formName, "Fixed");
        }
        // Index 7 with five generations: coat colour genes, homozygous alleles.
        EXPECT_EQ(std::string(entries[7 * 7 + 3].caption.GetString()),
                  "Gene Probabilities - " + W("~CoatColour~ ~Genes~") + " - Homozygous Alleles - 5 G");
        EXPECT_EQ(std::string(entries[0].caption.GetString()),
                  "Gene Probabilities - " + W("~All~ ~Genes~") + " - Alleles Present - 2 G");
    }
}

TEST_F(GeneProbabilityForms, FourShortCaptionsOnEachKind)
{
    CRecordTypeForms forms;
    RegisterGeneProbabilityForms(forms, "<FullTitledName>");
    const char* const group[2] = {"Genetics - Document Forms - ", "Genetics - "};
    for (int kind : {0, 1}) {
        std::map<std::string, std::string> labels;
        for (const Entry& e : Entries(forms, kind, "Gene Probabilities"))
            if (!e.label.IsEmpty())
                labels[e.caption.GetString()] = e.label.GetString();
        const std::string all = "Gene Probabilities - " + W("~All~ ~Genes~");
        EXPECT_EQ(labels, (std::map<std::string, std::string>{
                              {all + " - All Allele Permutations - 4 G",
                               std::string(group[kind]) + "Gene Probabilities, All Allele Permutations"},
                              {all + " - Alleles Present - 4 G",
                               std::string(group[kind]) + "Gene Probabilities, Alleles Present"},
                              {all + " - Heterozygous Alleles - 4 G",
                               std::string(group[kind]) + "Gene Probabilities, Heterozygous Alleles"},
                              {all + " - Polygenes - 4 G", std::string(group[kind]) + "Gene Probabilities, Polygenes"},
                          }))
            << kind;
    }
}

TEST_F(GeneProbabilityForms, APrintedEntryTakesTheRecordClassText)
{
    RegisterTextBoxKind();
    CRecordTypeForms forms;
    RegisterGeneProbabilityForms(forms, "<FullTitledName>");
    auto* document = static_cast<CFormType*>(forms.GetFormType(0, 0));
    auto* text = static_cast<CFormType*>(forms.GetFormType(1, 0));
    EXPECT_EQ(document->m_nCategory, 101);
    EXPECT_EQ(text->m_nCategory, 101);

    std::unique_ptr<CFormBase> textForm(text->CreateForm());
    text->LoadBuiltInForm(0, &Register(), textForm.get(), CFormChoice("Fixed", 41), "8");
    const CString& body = static_cast<CTextForm*>(textForm.get())->m_strText;
    EXPECT_NE(body.Find("<GeneInheritanceProbabilities,8,1,6,3,4>\r\n"), -1) << body.GetString();
    EXPECT_EQ(body.Find("<FullTitledName> "), 0) << body.GetString();
    EXPECT_EQ(body.Find('~'), -1) << body.GetString();

    std::unique_ptr<CFormBase> documentForm(document->CreateForm());
    document->LoadBuiltInForm(0, &Register(), documentForm.get(), CFormChoice("Fixed", 0), "2");
    auto* form = static_cast<CDocumentForm*>(documentForm.get());
    ASSERT_EQ(form->GetBoxCount(), 1);
    auto* box = dynamic_cast<CTextBox*>(form->GetBox(0));
    ASSERT_TRUE(box);
    EXPECT_NE(box->m_text.m_strText.Find("<GeneInheritanceProbabilities,2,1,1,1,1>\r\n"), -1);
    // No owner: the form is loaded afresh and its box stays empty.
    document->LoadBuiltInForm(0, nullptr, documentForm.get(), CFormChoice("Fixed", 0), "2");
    ASSERT_EQ(form->GetBoxCount(), 1);
    box = dynamic_cast<CTextBox*>(form->GetBox(0));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_text.m_strText, "");
}

TEST_F(GeneProbabilityForms, FieldArguments)
{
    struct Case {
        std::vector<const char*> args;
        int generations, second, category;
        const char* categoryText;
        int selection;
        const char* alleles;
        int measure;
    };
    const Case cases[] = {
        {{}, 3, 2, 1, "", 3, "", 4},
        {{"8", "1", "6", "3", "4"}, 8, 1, 6, "", 3, "", 4},
        // Out of range: 20 generations, a second argument 4, tag code 9, selection 5, measure 0.
        {{"20", "4", "9", "5", "0"}, 3, 2, 1, "", 3, "", 4},
        {{"16", "3", "2", "1", "2"}, 16, 3, 3, "", 1, "", 2},
        {{"1", "", "7", "4", "1"}, 1, 2, 2, "", 4, "", 1},
        // Texts: gene names for the category, allele names for the selection.
        {{"4", "1", "A B"}, 4, 1, 0, "A B", 3, "", 4},
        {{"4", "1", "1", "a O", "3"}, 4, 1, 1, "", 0, "a O", 3},
        // Not strict integers keep the defaults; an empty text is no text; blanks around a
        // number are allowed.
        {{"4x", "2.5", "", "", "x"}, 3, 2, 1, "", 3, "", 4},
        {{"8 G", "4294967298", " 3 ", "2 ", " 2"}, 3, 2, 4, "", 2, "", 2},
    };
    for (const Case& c : cases) {
        CStringArray args;
        for (const char* a : c.args)
            args.Add(a);
        CGeneInheritanceParams p;
        ASSERT_TRUE(GetGeneInheritanceProbabilities(p, "geneinheritanceprobabilities", args));
        EXPECT_EQ(p.m_nGenerations, c.generations) << c.args.size();
        EXPECT_EQ(p.m_nSecond, c.second);
        EXPECT_EQ(p.m_nCategory, c.category);
        EXPECT_STREQ(p.m_strCategoryText, c.categoryText);
        EXPECT_EQ(p.m_nSelection, c.selection);
        EXPECT_STREQ(p.m_strAlleleNames, c.alleles);
        EXPECT_EQ(p.m_nMeasure, c.measure);
    }
    CGeneInheritanceParams p;
    p.m_nGenerations = 9;
    CStringArray args;
    args.Add("5");
    EXPECT_FALSE(GetGeneInheritanceProbabilities(p, "PolygenicFamilialAnalysis", args));
    EXPECT_EQ(p.m_nGenerations, 3);
}

TEST_F(GeneProbabilityForms, TheAnimalsFieldThroughItsReportHook)
{
    ASSERT_EQ(UseConfiguration("[genes G]\ngene A A:25%,a\n[rules R]\nbaseon G\nusefor all\n"), "");
    const AnimalReportHooks old = SetAnimalReportHooks(AnimalReportHooks{});
    SetAnimalReportHooks(old);
    InstallGeneticsReports();
    const DWORD mother = Add(0, "A,A");
    const DWORD father = Add(1, "a,a");
    const DWORD child = Add(0, "", nullptr, mother, father);
    CStringArray args;
    for (const char* a : {"2", "1", "1", "1", "4"})
        args.Add(a);
    CString out;
    ASSERT_TRUE(Animal(child).GetComputedField("GeneInheritanceProbabilities", args, 0, out));
    // Every daughter of AA and aa is Aa: A present and heterozygous, never homozygous; each
    // line ends in CR LF.
    const CString of = " " + ExpandedTerms("~probability~ ~of~") + " A ";
    EXPECT_NE(out.Find("\r\n100.00%" + of + ExpandedTerms("~present~") + "\r\n0.00%  " + of +
                       ExpandedTerms("~homozygous~") + "\r\n100.00%" + of + ExpandedTerms("~heterozygous~") +
                       "\r\n"),
              -1)
        << out.GetString();
    SetAnimalReportHooks(old);
}

// An animal whose Sex field is not set, with a sex-linked gene among the genes asked for: the
// text is written in groups of daughters and sons, and the animal's own genotype is read as
// its record has it (the single X-linked allele O shows a male) in every group. Its own pair
// A,a then answers for A in the group of all genes: present 100%, not the 43.75% that
// parents without genotypes would give (2 x 0.25 - 0.25 x 0.25).
TEST_F(GeneProbabilityForms, AnAnimalOfUnknownSexIsReadAsItsRecordHasIt)
{
    ASSERT_EQ(UseConfiguration("[genes G]\nsexsystem xy\ngene A A:25%,a\ncolourgene O O,o\nX-link O\n"
                               "[rules R]\nbaseon G\nusefor all\n"),
              "");
    const AnimalReportHooks old = SetAnimalReportHooks(AnimalReportHooks{});
    SetAnimalReportHooks(old);
    InstallGeneticsReports();
    const DWORD animal = Add(2, "A,a O");
    CStringArray args;
    for (const char* a : {"2", "1", "1", "1", "1"})
        args.Add(a);
    CString out;
    ASSERT_TRUE(Animal(animal).GetComputedField("GeneInheritanceProbabilities", args, 0, out));
    const CString of = " " + ExpandedTerms("~probability~ ~of~") + " ";
    const CString present = " " + ExpandedTerms("~present~") + "\r\n";
    EXPECT_NE(out.Find("\r\n  100.00%" + of + "A" + present + "  100.00%" + of + "a" + present), -1) << out.GetString();
    // The one X-linked copy is O, in daughters and sons alike.
    EXPECT_NE(out.Find("  100.00%" + of + "O" + present), -1) << out.GetString();
    EXPECT_EQ(out.Find("43.75%"), -1) << out.GetString();
    SetAnimalReportHooks(old);
}

} // namespace
