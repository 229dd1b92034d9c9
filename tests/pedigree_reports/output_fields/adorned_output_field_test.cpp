#include "pedigree_reports/output_fields/adorned_output_field.h"

#include "animals/animal_record.h"
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "store/registers/record_register.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

CString List(std::initializer_list<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return EncodeStringList(list);
}

std::vector<std::string> Items(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 100));
    std::vector<std::string> items;
    for (int i = 0; i < list.GetSize(); ++i)
        items.emplace_back(list[i].GetString());
    return items;
}

class AdornedOutputFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vocabulary = std::make_unique<ScopedDefaultVocabulary>();
        static const bool registered = [] {
            RegisterAnimalKind();
            return true;
        }();
        (void)registered;
        m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg));
    }
    void TearDown() override
    {
        m_reg.Reset();
        m_vocabulary.reset();
    }

    std::unique_ptr<ScopedDefaultVocabulary> m_vocabulary;
    CDatabaseDoc m_doc;
    CRecordRegister m_reg;
};

TEST(AdornedOutputField, ANewFieldWritesFiveEmptyElementsAndReadsBackEqual)
{
    CAdornedOutputField field;
    const CString settings = field.GetSettingsString();
    const std::vector<std::string> expected = {"b", "", EncodeStringList(CStringArray()).GetString(), "", ""};
    EXPECT_EQ(Items(settings), expected);

    CAdornedOutputField read;
    read.m_strLabel = "left over";
    ASSERT_TRUE(read.SetFromSettingsString(settings));
    EXPECT_TRUE(read.IsEqual(&field));
}

TEST(AdornedOutputField, EveryValueRoundTrips)
{
    CAdornedOutputField field;
    field.m_strFieldName = "DateOfBirth";
    field.m_options.Add("o1");
    field.m_options.Add("a,b:c");
    field.m_strLabel = "Born";
    field.m_strOutputString = "kept though unused";
    CAdornedOutputField read;
    ASSERT_TRUE(read.SetFromSettingsString(field.GetSettingsString()));
    EXPECT_TRUE(read.IsEqual(&field));
    EXPECT_EQ(std::string(read.m_options[1].GetString()), "a,b:c");
}

TEST(AdornedOutputField, TheOlderFormReadsNameAndOptionsAndIsWrittenInTheNewerForm)
{
    CAdornedOutputField field;
    ASSERT_TRUE(field.SetFromSettingsString(List({"a", "Sex", List({"o1"}).GetString()})));
    EXPECT_EQ(std::string(field.m_strFieldName.GetString()), "Sex");
    ASSERT_EQ(field.m_options.GetSize(), 1);
    EXPECT_EQ(std::string(field.m_options[0].GetString()), "o1");
    EXPECT_TRUE(field.m_strLabel.IsEmpty());
    EXPECT_TRUE(field.m_strOutputString.IsEmpty());
    EXPECT_EQ(Items(field.GetSettingsString())[0], "b");
}

TEST(AdornedOutputField, OnlyTheTwoFormsAndTheirCountsRead)
{
    const CString options = List({});
    struct Case {
        CString text;
        bool reads;
    } cases[] = {
        {List({"a", "Sex", options}), true},
        {List({"b", "Sex", options, "L", "O"}), true},
        {List({"a", "Sex", options, "L", "O"}), false},
        {List({"b", "Sex", options}), false},
        {List({"b", "Sex", options, "L"}), false},
        {List({"b", "Sex", options, "L", "O", "extra"}), false},
        {List({"c", "Sex", options, "L", "O"}), false},
        {List({"B", "Sex", options, "L", "O"}), false},
        {List({}), false},
        {"not a list", false},
        {"", false},
    };
    for (const Case& c : cases) {
        CAdornedOutputField field;
        field.m_strLabel = "before";
        EXPECT_EQ(field.SetFromSettingsString(c.text) != FALSE, c.reads) << c.text.GetString();
        if (!c.reads) {
            EXPECT_TRUE(field.m_strFieldName.IsEmpty()) << c.text.GetString();
            EXPECT_TRUE(field.m_strLabel.IsEmpty()) << c.text.GetString();
        }
    }
}

TEST(AdornedOutputField, OptionsThatDoNotDecodeFailButKeepTheName)
{
    CAdornedOutputField field;
    EXPECT_FALSE(field.SetFromSettingsString(List({"b", "Sex", "garbage", "L", "O"})));
    EXPECT_EQ(std::string(field.m_strFieldName.GetString()), "Sex");
    EXPECT_TRUE(field.m_strLabel.IsEmpty());
}

TEST(AdornedOutputField, TemplatesOfReferencesAndCustomTexts)
{
    CAdornedOutputField field;
    field.m_strFieldName = "DateOfBirth";
    EXPECT_EQ(std::string(field.GetOutputTemplate().GetString()), "<DateOfBirth>");
    EXPECT_EQ(std::string(field.GetFieldReferenceText().GetString()), "DateOfBirth");
    field.m_options.Add("o1");
    field.m_options.Add("o2");
    EXPECT_EQ(std::string(field.GetOutputTemplate().GetString()), "<DateOfBirth,o1,o2>");
    EXPECT_EQ(std::string(field.GetFieldReferenceText().GetString()), "DateOfBirth,o1,o2");

    CAdornedOutputField custom;
    custom.m_strOutputString = "Born <DateOfBirth> [:e:x:y]";
    EXPECT_EQ(std::string(custom.GetOutputTemplate().GetString()), "Born <DateOfBirth> [:e:x:y]");
}

TEST(AdornedOutputField, EqualityIsExact)
{
    CAdornedOutputField a;
    a.m_strFieldName = "Sex";
    a.m_options.Add("o1");
    a.m_options.Add("o2");
    a.m_strLabel = "Gender";
    std::unique_ptr<CConfigItemBase> copy(a.Clone());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(a.IsEqual(copy.get()));

    CAdornedOutputField swapped;
    swapped.CopyFrom(a);
    swapped.m_options[0] = "o2";
    swapped.m_options[1] = "o1";
    EXPECT_FALSE(a.IsEqual(&swapped));

    CAdornedOutputField cased;
    cased.CopyFrom(a);
    cased.m_strLabel = "gender";
    EXPECT_FALSE(a.IsEqual(&cased));

    CAdornedOutputField fewer;
    fewer.CopyFrom(a);
    fewer.m_options.RemoveAt(1);
    EXPECT_FALSE(a.IsEqual(&fewer));

    // The clone is a copy of its own.
    static_cast<CAdornedOutputField*>(copy.get())->m_strLabel = "Other";
    EXPECT_EQ(std::string(a.m_strLabel.GetString()), "Gender");
}

TEST(AdornedOutputField, ResetEmptiesEverything)
{
    CAdornedOutputField field;
    field.m_strFieldName = "Sex";
    field.m_options.Add("o");
    field.m_strLabel = "L";
    field.m_strOutputString = "O";
    field.Reset();
    EXPECT_TRUE(field.IsEqual(std::unique_ptr<CConfigItemBase>(CAdornedOutputField().Clone()).get()));
}

TEST_F(AdornedOutputFieldTest, DisplayNamesFromFieldsOutputNamesOrCustom)
{
    struct Case {
        const char* name;
        const char* display;
    } cases[] = {
        {"DateOfBirth", "Date Of Birth"},
        // Internal field names are found whatever their case.
        {"dateofbirth", "Date Of Birth"},
        {"Sex", "Sex"},
        // A computed name is found only as it was registered.
        {"CommonAncestors", "Common Ancestors"},
        {"commonancestors", "Custom"},
        {"NoSuchField", "Custom"},
        {"", "Custom"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CAdornedOutputField::GetOutputFieldName(c.name, m_reg).GetString()), c.display)
            << c.name;
}

TEST_F(AdornedOutputFieldTest, HeadingsAndListTexts)
{
    CAdornedOutputField born;
    born.m_strFieldName = "DateOfBirth";
    EXPECT_EQ(std::string(born.GetHeading(m_reg).GetString()), "Date Of Birth");
    EXPECT_EQ(std::string(born.GetListText(m_reg).GetString()), "Date Of Birth");
    born.m_strLabel = "Born";
    EXPECT_EQ(std::string(born.GetHeading(m_reg).GetString()), "Born");
    EXPECT_EQ(std::string(born.GetListText(m_reg).GetString()), "Date Of Birth ('Born')");
    EXPECT_EQ(std::string(born.GetGroupListText(m_reg).GetString()), "Date Of Birth ('Born')");

    CAdornedOutputField custom;
    custom.m_strOutputString = "Born <DateOfBirth>";
    EXPECT_EQ(std::string(custom.GetDisplayName(m_reg).GetString()), "Custom");
    EXPECT_EQ(std::string(custom.GetHeading(m_reg).GetString()), "Custom");
    custom.m_strLabel = "Notes";
    EXPECT_EQ(std::string(custom.GetListText(m_reg).GetString()), "Custom ('Notes')");
    EXPECT_EQ(std::string(custom.GetHeading(m_reg).GetString()), "Notes");
}

TEST(AdornedOutputField, AncestorLinkColumnsFollowTheColumnsAlreadyThere)
{
    CStringArray columns;
    columns.Add("first");
    CAdornedOutputField::SetAncestorLinkColumns(columns, "Father");
    ASSERT_EQ(columns.GetSize(), 3);
    EXPECT_EQ(std::string(columns[0].GetString()), "first");
    const std::vector<std::string> type = Items(columns[1]);
    const std::vector<std::string> regNo = Items(columns[2]);
    ASSERT_EQ(type.size(), 4U);
    ASSERT_EQ(regNo.size(), 4U);
    CAdornedOutputField field;
    ASSERT_TRUE(field.SetFromSettingsString(type[1].c_str()));
    EXPECT_EQ(std::string(field.m_strFieldName.GetString()), "FatherType");
    EXPECT_EQ(type[2], "1.5 in");
    ASSERT_TRUE(field.SetFromSettingsString(regNo[1].c_str()));
    EXPECT_EQ(std::string(field.m_strFieldName.GetString()), "FatherRegNo");
    EXPECT_EQ(regNo[2], "0.75 in");
    EXPECT_EQ(type[3], "f");
}

} // namespace
