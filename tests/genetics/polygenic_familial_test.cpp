// The polygenic familial analysis forms and field: the 35 entries in an animal's and a
// pair's words, the short captions, the field's arguments, the parents a relation needs,
// and the statistics of a family worked by hand.
#include "animals/animal_report_fields.h"
#include "forms/types/text/text_form.h"
#include "genetics/analyses/genetics_reports_install.h"
#include "genetics/analyses/polygenic_familial.h"
#include "store/fields/record_type_forms.h"
#include "tests/genetics/genetics_animals_fixture.h"
#include "values/terms_service.h"

#include <map>

namespace {

// Expected texts are built through the terms service, so they follow whatever words the terms
// currently expand to. The std::string is made before the temporary holding the characters goes
// away.
std::string W(const char* terms)
{
    return ExpandedTerms(terms).GetString();
}

// A copy of what GetStandardForm reports for one entry; label is the short caption, empty for
// entries that have none.
struct Listed {
    std::string caption, label, data, formName;
    int category;
};

// Walks the standard forms of one kind and keeps those of the familial analysis in their
// registered order, so a position in the result can be compared with the category.
std::vector<Listed> Entries(const CRecordTypeForms& forms, int kind)
{
    std::vector<Listed> out;
    for (int i = 0; i < forms.GetStandardFormCount(kind); ++i) {
        CString caption, typeName, formName, second, label;
        int category = 0;
        forms.GetStandardForm(kind, i, &caption, &typeName, &formName, &category, nullptr, nullptr, &second, &label);
        if (typeName == "Polygenic Familial Analysis")
            out.push_back({caption.GetString(), label.GetString(), second.GetString(), formName.GetString(), category});
    }
    return out;
}

// Weight is a plain polygene and Shade a colour polygene, so the category of a request decides
// which of them is analysed.
const char kSizes[] = "[genes Size]\n"
                      "gene A A,a\n"
                      "polygene Weight places=0 default=15 ranges=0,small,10,medium,20,large,30\n"
                      "colourpolygene Shade places=0\n"
                      "[rules Any]\nbaseon Size\nusefor all\n";

// The animals at their own register position, as in a main database, so that links from
// children to parents are known to the parents (the siblings are found through them).
class CFamilyDoc : public CDatabaseDoc {
public:
    // m_before is added first so that the animals do not take the first register position. The
    // order of these two calls is what sets that position.
    CFamilyDoc()
    {
        AddRegister(&m_before);
        AttachRegister(m_animals, GetAnimalFieldTable());
        m_animals.m_nHighWater = 1000;
    }
    // The body of a destructor runs before the members are destroyed, so the paging file is closed
    // while both registers still exist.
    ~CFamilyDoc() override { ClosePagingFile(); }
    CRecordRegister m_before;
    CRecordRegister m_animals;
};

// Keeps a family document beside what the base fixture sets up. It is created after the base SetUp
// and released before the base TearDown, so it lives wholly within the base fixture's lifetime.
class PolygenicFamilial : public GeneticsAnimals {
protected:
    void SetUp() override
    {
        GeneticsAnimals::SetUp();
        m_family = std::make_unique<CFamilyDoc>();
    }
    void TearDown() override
    {
        m_family.reset();
        GeneticsAnimals::TearDown();
    }
    // A committed animal, so that its parents know it as their child.
    DWORD Named(const char* name, int sex, const char* genotype, DWORD mother = 0x100000, DWORD father = 0x100000)
    {
        // Each animal is a change of its own with a new stamp, the first being 1. Linking a child
        // to its parents therefore needs parents that were committed by earlier calls.
        m_family->BeginChanges(++m_stamp);
        CRecord* r = m_family->m_animals.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_TRUE(r);
        r->SetTextField(kAnimalFieldName, name);
        // Sex 2 leaves the flag unset. In the same way an empty genotype and the value 0x100000
        // for a parent mean that the field is not written at all.
        if (sex != 2)
            r->SetFlagField(kAnimalFieldSex, sex);
        if (*genotype)
            r->SetText(kAnimalFieldOtherGenotype, genotype);
        if (mother != 0x100000)
            r->SetLink(kAnimalFieldMother, mother);
        if (father != 0x100000)
            r->SetLink(kAnimalFieldFather, father);
        const DWORD n = DWORD(r->m_nRecordNumber);
        // The fields and links must be in place before the change is applied and committed, since
        // this is what makes the child known to its parents.
        m_family->m_animals.ApplyRecordChange(r);
        m_family->CommitChanges(TRUE, nullptr);
        return n;
    }
    // Asks for the analysis as a computed field of the record, with the arguments as text. If the
    // record is missing or the field refuses, the expectation fails and the text returned is
    // whatever was put in out, at first empty.
    std::string Field(DWORD animal, std::initializer_list<const char*> arguments)
    {
        CStringArray args;
        for (const char* a : arguments)
            args.Add(a);
        CString out;
        CRecord* record = m_family->m_animals.GetRecord(LONG(animal));
        EXPECT_TRUE(record && record->GetComputedField("PolygenicFamilialAnalysis", args, 0, out));
        return out.GetString();
    }

    std::unique_ptr<CFamilyDoc> m_family;
    DWORD m_stamp = 0;
};

TEST_F(PolygenicFamilial, ThirtyFiveEntriesInEitherWording)
{
    // TRUE words the captions from the animal's side (siblings), FALSE from the pair's side
    // (children of father and mother). Each wording gets a fresh CRecordTypeForms, so the count
    // stays at 35.
    for (BOOL siblings : {TRUE, FALSE}) {
        CRecordTypeForms forms;
        RegisterPolygenicFamilialForms(forms, "<FullTitledName>", siblings);
        for (int kind : {0, 1}) {
            const std::vector<Listed> entries = Entries(forms, kind);
            ASSERT_EQ(entries.size(), 35u);
            // The category of an entry is its index, which packs two choices: index % 5 is the
            // relation and index / 5 the group of polygenes.
            for (int i = 0; i < 35; ++i) {
                EXPECT_EQ(entries[std::size_t(i)].category, i);
                EXPECT_EQ(entries[std::size_t(i)].data, "");
                EXPECT_EQ(entries[std::size_t(i)].formName, "Fixed");
            }
            // Index 6: all siblings (6 % 5 = 1), coat colour polygenes (6 / 5 = 1).
            EXPECT_EQ(entries[6].caption,
                      "Polygenic Familial Analysis - " +
                          W(siblings ? "~All~ ~Siblings~" : "~Children~ of ~Father~ or ~Mother~") + " - " +
                          W("~CoatColour~ ~Polygenes~"));
            // Index 34 is the last one: 34 % 5 = 4, the half siblings, and 34 / 5 = 6, the other
            // polygenes.
            EXPECT_EQ(entries[34].caption,
                      "Polygenic Familial Analysis - " +
                          W(siblings ? "~Half~ ~Siblings~" : "~Children~ of ~Father~ or ~Mother~ (one only)") +
                          " - " + W("~Other~ ~Polygenes~"));
            // The five relations over all polygenes have short captions.
            std::map<int, std::string> labels;
            // Keyed by index, so the checks below also show that the labels belong to the right
            // entries.
            for (int i = 0; i < 35; ++i)
                if (!entries[std::size_t(i)].label.empty())
                    labels[i] = entries[std::size_t(i)].label;
            const std::string group = kind == 0 ? "Genetics - Document Forms - " : "Genetics - ";
            ASSERT_EQ(labels.size(), 5u);
            EXPECT_EQ(labels[0], group + "Polygenic Analysis - " +
                                     W(siblings ? "~Full~ ~Siblings~" : "~Children~ of ~Father~ and ~Mother~"));
            EXPECT_EQ(labels[3], group + "Polygenic Analysis - " +
                                     W(siblings ? "~Mother~ ~Side~ ~Siblings~" : "~Children~ of ~Mother~"));
        }
        EXPECT_EQ(static_cast<CFormType*>(forms.GetFormType(0, 0))->m_nCategory, 102);
    }
}

TEST_F(PolygenicFamilial, APrintedEntryTakesTheRecordClassText)
{
    CRecordTypeForms forms;
    RegisterPolygenicFamilialForms(forms, "<FullTitledName>", TRUE);
    auto* text = static_cast<CFormType*>(forms.GetFormType(1, 0));
    std::unique_ptr<CFormBase> form(text->CreateForm());
    // Choice 6 must become the field arguments 2,2: relation 6 % 5 + 1 and polygene group 6 / 5 +
    // 1, because the arguments count from 1 and the entries from 0.
    text->LoadBuiltInForm(0, &Register(), form.get(), CFormChoice("Fixed", 6), "");
    const CString& body = static_cast<CTextForm*>(form.get())->m_strText;
    EXPECT_EQ(body.Find("<FullTitledName> "), 0) << body.GetString();
    EXPECT_NE(body.Find("\r\n \r\n<PolygenicFamilialAnalysis,2,2>\r\n"), -1) << body.GetString();
}

TEST_F(PolygenicFamilial, FieldArguments)
{
    struct Case {
        std::vector<const char*> args;
        int relation, category;
        const char* text;
    };
    // A relation outside 1 to 5 or not a number falls back to 1. The group argument is translated,
    // not passed on: "2" gives category 3 and "7" gives 2, while "9" and an empty text give 1.
    // Other text is kept as gene names with category 0.
    const Case cases[] = {
        {{}, 1, 1, ""},
        {{"2", "2"}, 2, 3, ""},
        {{"6", "9"}, 1, 1, ""},
        {{"5", "7"}, 5, 2, ""},
        {{"0", "Weight Shade"}, 1, 0, "Weight Shade"},
        {{"x", ""}, 1, 1, ""},
    };
    for (const Case& c : cases) {
        CStringArray args;
        for (const char* a : c.args)
            args.Add(a);
        CPolygenicFamilialParams p;
        // The field name is accepted in capitals; the call after the loop shows that another
        // field's name is turned down.
        ASSERT_TRUE(GetPolygenicFamilialAnalysis(p, "POLYGENICFAMILIALANALYSIS", args));
        EXPECT_EQ(p.m_nRelation, c.relation);
        EXPECT_EQ(p.m_nCategory, c.category);
        EXPECT_STREQ(p.m_strCategoryText, c.text);
    }
    CPolygenicFamilialParams p;
    EXPECT_FALSE(GetPolygenicFamilialAnalysis(p, "GeneInheritanceProbabilities", CStringArray()));
}

TEST_F(PolygenicFamilial, TheFamilyOfAnAnimal)
{
    ASSERT_EQ(UseConfiguration(kSizes), "");
    // The hooks can be read only by replacing them, so empty ones are put in for a moment and the
    // old ones put straight back. InstallGeneticsReports then changes them, and the last line of
    // the test restores them; the checks in between are EXPECTs, which do not leave the function
    // early.
    const AnimalReportHooks old = SetAnimalReportHooks(AnimalReportHooks{});
    SetAnimalReportHooks(old);
    InstallGeneticsReports();
    // The parents come first because the kits need their record numbers. They have no genotype, so
    // they could not add a value to any figure below.
    const DWORD dam = Named("Dam", 0, "");
    const DWORD sire = Named("Sire", 1, "");
    const DWORD other = Named("Other", 0, "");
    const DWORD kit1 = Named("Kit1", 0, "Weight=8", dam, sire);
    Named("Kit2", 1, "Weight=12", dam, sire);
    Named("Half", 1, "Weight=26", other, sire);
    const DWORD orphan = Named("Orphan", 0, "Weight=5");

    // Full siblings of Kit1: 8 and 12, mean 10, variance 8, deviation 2.83.
    const std::string full = Field(kit1, {"1", "1"});
    EXPECT_NE(full.find("Polygene: Weight\r\n- 2 " + W("~animals~") + " with this gene specified, 100.00% of sample"),
              std::string::npos)
        << full;
    EXPECT_NE(full.find("- mean 10.00\r\n- variance 8.00\r\n- standard deviation 2.83\r\n"), std::string::npos)
        << full;
    // All siblings: the full siblings once each, then the half sibling: 8, 12, 26 (mean 15.33).
    const std::string all = Field(kit1, {"2", "1"});
    EXPECT_NE(all.find("- 3 " + W("~animals~") + " with this gene specified"), std::string::npos) << all;
    EXPECT_NE(all.find("- mean 15.33\r\n"), std::string::npos) << all;
    // Half siblings: the sire's child of another dam only.
    EXPECT_NE(Field(kit1, {"5", "1"}).find("- only 1 sample"), std::string::npos);
    // The parents a relation needs: the father first.
    EXPECT_EQ(Field(orphan, {"1", "1"}), W("~Father~ ~unknown~"));
    EXPECT_EQ(Field(orphan, {"3", "1"}), W("~Father~ ~unknown~"));
    EXPECT_EQ(Field(orphan, {"4", "1"}), W("~Mother~ ~unknown~"));
    // With a mother and no father, relation 4 no longer complains, but relation 1 still does.
    const DWORD fatherless = Named("Fatherless", 0, "", dam);
    EXPECT_EQ(Field(fatherless, {"4", "1"}).find(W("~Mother~ ~unknown~")), std::string::npos);
    EXPECT_EQ(Field(fatherless, {"1", "1"}), W("~Father~ ~unknown~"));
    SetAnimalReportHooks(old);
}

} // namespace
