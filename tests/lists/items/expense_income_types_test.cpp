// Expense and income types: the standard names of a new database, the fixed ones that the
// program writes itself, the names that come back, and the income list's mending of an
// entry that does not read.
#include "lists/items/name_only/expense_income_types.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "tests/values/vocabulary_fixture.h"
#include "core/process/services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each test gets fresh lists but one shared vocabulary. SetUp installs it before a test fills a
// list, because the purchase and sale names are built from its words, and a list filled under
// other words would not match the expected names.
class ExpenseIncomeTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDefaultVocabulary();
        VlEnsureGuiEngine();
    }
};

// A string map hands out its keys in hash order, so the names are sorted here and the expected
// ones go through Sorted. A comparison then tells which names are present and how many, not where
// they stand.
std::vector<std::string> Names(const CNamedItemList& list)
{
    std::vector<std::string> out;
    CString name, value;
    for (POSITION pos = list.m_settings.GetStartPosition(); pos;) {
        list.m_settings.GetNextAssoc(pos, name, value);
        out.push_back(name.GetString());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps the order in which the list reports its fixed names. Unlike Names nothing is sorted, so
// the expectations below check the order too.
std::vector<std::string> Fixed(const CNamedItemList& list)
{
    CStringArray names;
    list.GetFixedItemNames(names);
    std::vector<std::string> out;
    for (int i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i].GetString());
    return out;
}

// The purchase and sale names in the words of the installed vocabulary.
std::string Purchase()
{
    // The terms between tildes are replaced by the installed words, so the expected name follows
    // the vocabulary and is not spelled out here.
    CString text;
    vl::services::ExpandTerms("~Child~/~Animal~ Purchase", text);
    return text.GetString();
}

std::string Sale()
{
    CString text;
    vl::services::ExpandTerms("~Child~/~Animal~ Sale", text);
    return text.GetString();
}

} // namespace

TEST_F(ExpenseIncomeTypesTest, ANewDatabaseHasTwelveExpenseAndSixIncomeTypes)
{
    CExpenseTypeList expenses;
    CIncomeTypeList incomes;
    expenses.FillDefaults(nullptr);
    incomes.FillDefaults(nullptr);
    // Eleven literal names and the purchase name make the twelve of the test's title; for incomes
    // five and the sale name make six.
    EXPECT_EQ(Names(expenses),
              Sorted(std::vector<std::string>{"Advertisement", "Bank Charges", "Boarding Fees", "Food", "Interest",
                                        "Misc Expense", "Show Fee", "Stud Fee Expense", "Supplies", "Travel",
                                        "Vet Fee", Purchase().c_str()}));
    EXPECT_EQ(Names(incomes), Sorted(std::vector<std::string>{"Boarding Fees", "Interest", "Misc Income", "Prize Money",
                                                        "Stud Fee Income", Sale().c_str()}));
    // "Interest" is a name in both lists, so its picture comes from the list that holds it: 58
    // here, where the expense types carry 57.
    EXPECT_EQ(expenses.GetPicture("Food"), 57);
    EXPECT_EQ(incomes.GetPicture("Interest"), 58);
    EXPECT_EQ(Fixed(expenses), (std::vector<std::string>{"Misc Expense", "Vet Fee", "Show Fee",
                                                         Purchase().c_str(), "Stud Fee Expense",
                                                         "Interest", "Bank Charges"}));
    EXPECT_EQ(Fixed(incomes), (std::vector<std::string>{"Misc Income", Sale().c_str(), "Stud Fee Income",
                                                        "Interest", "Prize Money"}));
    EXPECT_STREQ(expenses.m_strKindName.GetString(), "Expense Type");
    EXPECT_STREQ(incomes.m_strPluralName.GetString(), "Income Types");
}

TEST_F(ExpenseIncomeTypesTest, ADeletedStandardNameComesBackAndOwnNamesStay)
{
    CExpenseTypeList expenses;
    expenses.FillDefaults(nullptr);
    // "Travel" is not among the fixed names, so this shows that filling also restores a standard
    // name the user may delete.
    expenses.RemoveItem("Travel");
    expenses.SetAt("Feed - bedding", NameOnlySettings(), 57);
    expenses.FillDefaults(nullptr);
    const std::vector<std::string> names = Names(expenses);
    // Twelve names less "Travel" plus the user's own make 12, and the second fill brings "Travel"
    // back for 13. A duplicated standard name or a lost own name would change the sum.
    EXPECT_EQ(names.size(), 13u);
    EXPECT_TRUE(std::count(names.begin(), names.end(), "Travel"));
    EXPECT_TRUE(std::count(names.begin(), names.end(), "Feed - bedding"));
}

TEST_F(ExpenseIncomeTypesTest, OnlyTheIncomeListRewritesAnEntryThatDoesNotRead)
{
    CExpenseTypeList expenses;
    CIncomeTypeList incomes;
    // The unreadable text goes in before the fill, so FillDefaults meets a name that is already
    // there and must choose between keeping and replacing its settings.
    expenses.SetAt("Interest", "garbage", 57);
    incomes.SetAt("Interest", "garbage", 58);
    expenses.FillDefaults(nullptr);
    incomes.FillDefaults(nullptr);
    CString stored;
    ASSERT_TRUE(expenses.Lookup("Interest", stored));
    EXPECT_STREQ(stored.GetString(), "garbage");
    ASSERT_TRUE(incomes.Lookup("Interest", stored));
    EXPECT_STREQ(stored.GetString(), "a1,1,a");
}

TEST_F(ExpenseIncomeTypesTest, ItemsOfAKindCarryTheirPictureAndAreEqual)
{
    CExpenseType a, b;
    CIncomeType income;
    EXPECT_EQ(a.m_nPicture, 57);
    EXPECT_EQ(income.m_nPicture, 58);
    // A picture other than the kind's own gives Reset something to restore.
    a.m_nPicture = 3;
    a.Reset();
    EXPECT_EQ(a.m_nPicture, 57);
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(&income));
    // Clone returns a new object through the base class, and the caller must delete it. The
    // runtime class check shows that the copy is a full CIncomeType and not just its base part.
    CConfigItemBase* copy = income.Clone();
    EXPECT_EQ(static_cast<CNamedItem*>(copy)->m_nPicture, 58);
    EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CIncomeType)));
    delete copy;
}
