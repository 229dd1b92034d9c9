// What a mating hands on about its prospective offspring: the inbreeding coefficient of
// the pair (worked by hand for half siblings), and the mother first, then the father, to
// the coefficient engines and the genetics prediction, with the reference's arguments as
// they stand; the options of the expected offspring.
#include "breeding/mating_computed_fields.h"
#include "pedigree/coefficient_fields.h"
#include "store/indexes/record_index.h"
#include "tests/breeding/mating_fixture.h"

#include <string>
#include <vector>

using namespace matings;

namespace {

class MatingOffspringTest : public MatingTest {};

struct Call {
    std::string engine;
    CRecordRegister* reg;
    DWORD first, second;
    std::string args;
};

std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}

std::string Joined(const CStringArray& args)
{
    std::string out;
    for (int i = 0; i < args.GetSize(); ++i)
        out += (i ? "," : "") + std::string(args[i].GetString());
    return out;
}

CString FakeInbreeding(CRecordRegister* reg, DWORD mother, DWORD father, const CStringArray& args)
{
    Calls().push_back({"F", reg, mother, father, Joined(args)});
    return "f";
}
CString FakeRelationship(CRecordRegister* reg, DWORD mother, DWORD father, const CStringArray& args)
{
    Calls().push_back({"R", reg, mother, father, Joined(args)});
    return "r";
}
CString FakeOffspring(CRecordRegister* reg, DWORD mother, DWORD father, int listing, int option)
{
    Calls().push_back({"E", reg, mother, father, std::to_string(listing) + "," + std::to_string(option)});
    return "line 1\nline 2";
}

// The engines replaced for one test.
class RecordingEngines {
public:
    RecordingEngines()
    {
        Calls().clear();
        m_before = SetMatingEngines({FakeInbreeding, FakeRelationship, FakeOffspring});
    }
    ~RecordingEngines() { SetMatingEngines(m_before); }

private:
    MatingEngines m_before;
};

// Half siblings by one common father, nothing else shared: the common ancestor's path
// runs father - grandsire - mother, three animals, so F = (1/2)^3 = 12.5 %.
TEST_F(MatingOffspringTest, HalfSiblingsGiveOneEighth)
{
    const DWORD grandsire = AddAnimal("Orrin", kSexMale);
    const DWORD dam1 = AddAnimal("Hester", kSexFemale);
    const DWORD dam2 = AddAnimal("Isolde", kSexFemale);
    const DWORD sire = AddAnimal("Brannoch", kSexMale, grandsire, dam1);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale, grandsire, dam2);
    const DWORD m = AddMating(sire, dam, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, DateValue(2025, 3, 1)); });
    EXPECT_EQ(Field(m, "InbreedingCoefficient,0"), FormatPercent(0.125).GetString());
    // Unrelated parents: none.
    const DWORD stranger = AddAnimal("Tamsin", kSexFemale);
    const DWORD m2 = AddMating(sire, stranger);
    EXPECT_EQ(Field(m2, "InbreedingCoefficient,0"), FormatPercent(0.0).GetString());
    // A missing parent: no relationship coefficient.
    const DWORD m3 = AddMating(sire, N);
    EXPECT_EQ(Field(m3, "RelationshipCoefficient,0"), "");
}

// At the program's default depth (ten generations) the common ancestor's own inbreeding
// counts: the half siblings' common sire is the son of a brother and sister (F = 25 %), so
// F = (1/2)^3 x (1 + 1/4) = 15.625 %, printed to the default one decimal; two generations
// reach the common sire but not his parents, which leaves the plain 12.5 %.
TEST_F(MatingOffspringTest, TheDefaultDepthSeesTheCommonSiresOwnInbreeding)
{
    const DWORD p = AddAnimal("Pellam", kSexMale);
    const DWORD q = AddAnimal("Quenna", kSexFemale);
    const DWORD brother = AddAnimal("Oswy", kSexMale, p, q);
    const DWORD sister = AddAnimal("Ysolt", kSexFemale, p, q);
    const DWORD grandsire = AddAnimal("Orrin", kSexMale, brother, sister);
    const DWORD sire = AddAnimal("Brannoch", kSexMale, grandsire, AddAnimal("Hester", kSexFemale));
    const DWORD dam = AddAnimal("Wrenna", kSexFemale, grandsire, AddAnimal("Isolde", kSexFemale));
    const DWORD m = AddMating(sire, dam);
    EXPECT_EQ(Field(m, "InbreedingCoefficient,0"), "15.6%");
    EXPECT_EQ(Field(m, "InbreedingCoefficient,0,10"), "15.6%");
    EXPECT_EQ(Field(m, "InbreedingCoefficient,0,2"), "12.5%");
}

TEST_F(MatingOffspringTest, MotherFirstWithTheArgumentsAsTheyStand)
{
    const DWORD sire = AddAnimal("Brannoch", kSexMale);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale);
    const DWORD m = AddMating(sire, dam);
    const DWORD noMother = AddMating(sire, N);
    RecordingEngines recording;
    EXPECT_EQ(Field(m, "InbreedingCoefficient,13,70,9"), "f");
    EXPECT_EQ(Field(m, "RelationshipCoefficient,0"), "r");
    EXPECT_EQ(Field(m, "ExpectedOffspring"), "line 1\r\nline 2");
    EXPECT_EQ(Field(noMother, "InbreedingCoefficient"), "f");
    EXPECT_EQ(Field(noMother, "RelationshipCoefficient"), "") << "not asked without both parents";
    ASSERT_EQ(Calls().size(), 4u);
    const Call expected[] = {
        {"F", &Animals(), dam, sire, "13,70,9"},
        {"R", &Animals(), dam, sire, "0"},
        {"E", &Animals(), dam, sire, "2,2"},
        {"F", &Animals(), N, sire, ""},
    };
    for (std::size_t i = 0; i < Calls().size(); ++i) {
        EXPECT_EQ(Calls()[i].engine, expected[i].engine) << i;
        EXPECT_EQ(Calls()[i].reg, expected[i].reg) << i;
        EXPECT_EQ(Calls()[i].first, expected[i].first) << i << ": the mother first";
        EXPECT_EQ(Calls()[i].second, expected[i].second) << i;
        EXPECT_EQ(Calls()[i].args, expected[i].args) << i;
    }
}

TEST(ExpectedOffspringOptionsTest, ListingAndOption)
{
    const struct {
        std::vector<const char*> args;
        int listing, option;
    } cases[] = {
        {{}, 2, 2},       {{"9"}, 2, 2},      {{"4", "7"}, 4, 2}, {{"1", "1"}, 1, 1},
        {{"5", "3"}, 5, 3}, {{"0", "0"}, 2, 2}, {{"x", "3"}, 2, 3}, {{" 3 ", "2"}, 3, 2},
    };
    for (const auto& c : cases) {
        CStringArray args;
        for (const char* a : c.args)
            args.Add(a);
        ExpectedOffspringOptions options;
        ASSERT_TRUE(ParseExpectedOffspring("expectedoffspring", args, options));
        EXPECT_EQ(options.listing, c.listing) << c.args.size();
        EXPECT_EQ(options.option, c.option) << c.args.size();
    }
    ExpectedOffspringOptions options;
    CStringArray none;
    EXPECT_FALSE(ParseExpectedOffspring("ExpectedOffspringX", none, options));
}

// The coefficient arguments as the engine reads them: the variant clamped to 0..13, the
// generations to 2..60, the method kept when 1 to 4.
TEST(MatingCoefficientArguments, ClampedByPosition)
{
    const struct {
        std::vector<const char*> args;
        int kind, generations, method;
    } cases[] = {
        {{"-4", "1", "5"}, 0, 2, -1},
        {{"12", "3", "1"}, 12, 3, 1},
        {{"13", "60", "4"}, 13, 60, 4},
        {{"99", "61", "0"}, 13, 60, -1},
    };
    for (const auto& c : cases) {
        CStringArray args;
        for (const char* a : c.args)
            args.Add(a);
        EXPECT_EQ(GetCoefficientKind(args), c.kind) << c.args[0];
        EXPECT_EQ(GetCoefficientGenerations(args), c.generations) << c.args[1];
        if (c.method > 0) {
            EXPECT_EQ(GetCoefficientMethod(args), c.method) << c.args[2];
        }
    }
}

TEST_F(MatingOffspringTest, InbreedingTableHeadings)
{
    CRecordIndex* index = Matings().GetIndex("bydateplusinbreeding");
    ASSERT_TRUE(index);
    const std::vector<std::pair<std::string, std::string>> custom = {
        {"F%     ", "<InbreedingCoefficient,0>"},  {"R%     ", "<RelationshipCoefficient,0>"},
        {"#G Fnd", "<InbreedingCoefficient,1>"},   {"#G Full", "<InbreedingCoefficient,2>"},
        {"#Anc Fnd", "<InbreedingCoefficient,4>"}, {"#Anc Uniq", "<InbreedingCoefficient,5>"},
        {"#Anc Cmn", "<InbreedingCoefficient,6>"}, {"CPU", "<InbreedingCoefficient,8>"},
    };
    const CColumnDefList& columns = index->m_columns;
    ASSERT_EQ(columns.GetSize(), 3 + int(custom.size()));
    EXPECT_EQ(columns.GetAt(0).m_nFieldId, kMatingFieldStartDate);
    EXPECT_EQ(columns.GetAt(1).m_nFieldId, kMatingFieldFather);
    EXPECT_EQ(columns.GetAt(2).m_nFieldId, kMatingFieldMother);
    for (std::size_t i = 0; i < custom.size(); ++i) {
        EXPECT_EQ(std::string(columns.GetAt(int(3 + i)).m_strLabel.GetString()), custom[i].first);
        EXPECT_EQ(std::string(columns.GetAt(int(3 + i)).m_strText.GetString()), custom[i].second);
    }
}

} // namespace
