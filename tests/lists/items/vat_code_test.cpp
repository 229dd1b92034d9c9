// VAT codes: the settings string of a code, the four defaults of a new database, what
// filling the defaults again keeps, the dialog's checks and the names that cannot go.
#include "core/text/compact_list.h"
#include "lists/items/vat_code.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

class VatCodeTest : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
};

CVatCode Load(const CVatCodeList& list, const char* name)
{
    CVatCode code;
    // A failure here is noted and the code is returned as it stands, since GoogleTest's fatal
    // ASSERT form cannot be used in a function that returns a value; the caller's checks still
    // run.
    EXPECT_TRUE(code.LoadByName(list.m_settings, name)) << name;
    return code;
}

} // namespace

TEST_F(VatCodeTest, ANewDatabaseHasTheFourDefaults)
{
    CVatCodeList list;
    list.FillDefaults(nullptr);
    EXPECT_EQ(list.GetCount(), 4);
    struct Expected {
        const char* name;
        const char* code;
        const char* rate;
    };
    const Expected expected[] = {
        {"Exempt", "E", "0%"}, {"Not Registered", "N", "0%"}, {"Standard", "S", "17.5%"}, {"Zero-rated", "Z", "0%"}};
    for (const Expected& e : expected) {
        const CVatCode code = Load(list, e.name);
        EXPECT_STREQ(code.m_strCode.GetString(), e.code) << e.name;
        EXPECT_STREQ(code.m_rate.FormatPercent().GetString(), e.rate) << e.name;
        EXPECT_EQ(list.GetPicture(e.name), 56) << e.name;
    }
    CString settings;
    ASSERT_TRUE(list.Lookup("Standard", settings));
    // The 3 is the number of elements. The text after the last comma is a, S and 17.5% run
    // together, which the lengths before it split again; the 5 is the length of the last.
    EXPECT_STREQ(settings.GetString(), "a3,2:1,5,aS17.5%");
    CVatCode standard = Load(list, "Standard");
    CString description;
    standard.GetDescription(description);
    EXPECT_STREQ(description.GetString(), "S (17.5%)");
}

TEST_F(VatCodeTest, FillingAgainKeepsTheUsersRateAndMendsWhatDoesNotLoad)
{
    CVatCodeList list;
    list.FillDefaults(nullptr);
    CVatCode twenty = Load(list, "Standard");
    twenty.m_rate.Parse("20");
    CString settings;
    twenty.SaveToString(settings);
    list.SetAt("Standard", settings, 56);
    CStringArray two;
    two.Add("a");
    two.Add("E");
    list.SetAt("Exempt", EncodeStringList(two), 56); // two elements: does not load
    // The second filling goes by whether an entry loads, not by its name alone: Standard loads and
    // keeps 20%, Exempt does not load and gets its default back.
    list.FillDefaults(nullptr);
    EXPECT_STREQ(Load(list, "Standard").m_rate.FormatPercent().GetString(), "20%");
    EXPECT_STREQ(Load(list, "Exempt").m_strCode.GetString(), "E");
}

TEST_F(VatCodeTest, OnlyTheThreeElementListWithLetterAAndARateLoads)
{
    // Builds the texts with the real encoder, so a case is refused for its elements and not for a
    // slip in the lengths.
    auto list = [](std::initializer_list<const char*> elements) {
        CStringArray array;
        for (const char* e : elements)
            array.Add(e);
        return EncodeStringList(array);
    };
    struct Case {
        CString text;
        BOOL loads;
    };
    const Case cases[] = {
        {list({"a", "S", "17.5%"}), TRUE},
        {list({"a", "Z", "0%"}), TRUE},
        {list({"a", "S", "17.5"}), TRUE},          // the "%" is not needed
        {list({"b", "S", "17.5%"}), FALSE},        // layout letter "b"
        {list({"a", "S", "17.5%", "x"}), FALSE},   // four elements
        {list({"a", "S", "abcd%"}), FALSE},        // the rate is no number
        {list({"a", "S"}), FALSE},
        {"", FALSE},
    };
    for (const Case& c : cases) {
        CVatCode code;
        EXPECT_EQ(code.LoadFromString(c.text), c.loads) << c.text.GetString();
    }
    CVatCode a, b;
    a.m_strCode = "S";
    b.m_strCode = "s";
    // Neither rate has been set yet, so the letter case of the codes is the one difference.
    EXPECT_FALSE(a.IsEqual(&b)) << "codes compare with case";
    b.m_strCode = "S";
    b.m_rate.Parse("17.50");
    a.m_rate.Parse("17.5");
    // Rates compare as numbers: 17.50 and 17.5 are the same although their texts differ.
    EXPECT_TRUE(a.IsEqual(&b));
}

TEST_F(VatCodeTest, TheDefaultNamesCannotBeRenamedOrDeletedButHaveNoFixedNames)
{
    CVatCodeList list;
    CStringArray fixed, readOnly;
    list.GetFixedItemNames(fixed);
    list.GetReadOnlyItemNames(readOnly);
    // Unlike fixed names, read-only names leave an entry open to editing, so a user can change the
    // Standard rate while the name stays.
    EXPECT_EQ(fixed.GetSize(), 0);
    std::vector<std::string> names;
    for (int i = 0; i < readOnly.GetSize(); ++i)
        names.push_back(readOnly[i].GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"Zero-rated", "Exempt", "Standard", "Not Registered"}));
}

// The dialog takes rates from 0 to 100 and refuses anything else, and an empty code.
TEST_F(VatCodeTest, TheDialogRefusesRatesOutsideNoughtToAHundredAndAnEmptyCode)
{
    CVatCode code;
    code.m_strCode = "S";
    code.m_rate.Parse("17.5");
    VlDialogScript script;
    // One dialog stays open through five clicks on OK. The first four are refused: 100.5 and -1
    // are out of range, abc is no number, and with the rate mended to 100 a code of blanks counts
    // as empty. The fifth closes it, with 100 still allowed.
    script.OnDialog([&](CDialog* d) {
        SetText(d, IDC_VAT_CODE_RATE, "100.5");
        Click(d, IDOK);
        SetText(d, IDC_VAT_CODE_RATE, "-1");
        Click(d, IDOK);
        SetText(d, IDC_VAT_CODE_RATE, "abc");
        Click(d, IDOK);
        SetText(d, IDC_VAT_CODE_RATE, "100");
        SetText(d, IDC_VAT_CODE_CODE, "  ");
        Click(d, IDOK);
        SetText(d, IDC_VAT_CODE_CODE, " T ");
        Click(d, IDOK);
    });
    // The answers are used up in this order, one for each refusal, so moving a step in the handler
    // means moving its answer too.
    script.AnswerMessageBox(IDOK, "between");
    script.AnswerMessageBox(IDOK, "between");
    script.AnswerMessageBox(IDOK, "Invalid percentage");
    script.AnswerMessageBox(IDOK, "characters");
    EXPECT_TRUE(code.EditProperties(nullptr, "", FALSE, nullptr, 0));
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    // The blanks around T are trimmed off.
    EXPECT_STREQ(code.m_strCode.GetString(), "T");
    EXPECT_STREQ(code.m_rate.FormatPercent().GetString(), "100%");

    // The other end of the range: 0 is accepted as well.
    VlDialogScript zero;
    zero.OnDialog([&](CDialog* d) {
        SetText(d, IDC_VAT_CODE_RATE, "0");
        Click(d, IDOK);
    });
    EXPECT_TRUE(code.EditProperties(nullptr, "", FALSE, nullptr, 0));
    EXPECT_TRUE(zero.Errors().empty()) << zero.Errors().front();
    EXPECT_STREQ(code.m_rate.FormatPercent().GetString(), "0%");
}
