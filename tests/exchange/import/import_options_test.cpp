// The settings strings of the import options: every version reads, the newest is written,
// and anything else gives the defaults.
#include "core/text/compact_list.h"
#include "exchange/import/import_options.h"

#include <gtest/gtest.h>

namespace {

CString List(std::initializer_list<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return EncodeStringList(list);
}

// Options that differ from the defaults in every member.
CImportOptions Changed()
{
    CImportOptions o;
    o.m_strFileName = "old.txt";
    o.m_bFromClipboard = 1;
    o.m_bAddNewTitles = 0;
    o.m_strLookupTableFile = "colours.txt";
    o.m_strDefaultRegistry = "GCCF";
    o.m_bAutoDetectRegistry = 1;
    o.m_bTagUpdated = 1;
    o.m_bTagInserted = 1;
    o.m_bPromptAmbiguities = 1;
    o.m_bRemoveAccents = 1;
    return o;
}

TEST(ImportOptions, WritesVersionEWithElevenElements)
{
    CImportOptions o = Changed();
    CStringArray list;
    ASSERT_TRUE(DecodeStringList(o.ToString(), list, 20));
    ASSERT_EQ(list.GetSize(), 11);
    EXPECT_STREQ(list[0], "e");
    EXPECT_STREQ(list[1], "old.txt");
    EXPECT_STREQ(list[2], "t");
    EXPECT_STREQ(list[3], "f");
    EXPECT_STREQ(list[4], "colours.txt");
    EXPECT_STREQ(list[5], "GCCF");
    for (int i = 6; i < 11; ++i)
        EXPECT_STREQ(list[i], "t") << i;
    CImportOptions back;
    EXPECT_TRUE(back.FromString(o.ToString()));
    EXPECT_EQ(back.ToString(), o.ToString());
}

// Each version reads its own elements; what it does not hold keeps its value, except the
// clipboard flag, which every version sets (to 0 when it does not hold it).
TEST(ImportOptions, ReadsEveryVersion)
{
    struct Case {
        const char* name;
        CString text;
        const char* file;
        int clipboard, titles, autoDetect, tagUpdated, tagInserted, prompt, accents;
        const char* lookup;
        const char* registry;
    } cases[] = {
        {"a", List({"a", "new.txt"}), "new.txt", 0, 0, 1, 1, 1, 1, 1, "colours.txt", "GCCF"},
        {"b", List({"b", "new.txt", "t"}), "new.txt", 1, 0, 1, 1, 1, 1, 1, "colours.txt", "GCCF"},
        {"c", List({"c", "new.txt", "f", "t", "x.txt", "KC", "f", "f", "y"}), "new.txt", 0, 1, 0, 0, 1, 1, 1, "x.txt",
         "KC"},
        {"d", List({"d", "new.txt", "f", "t", "x.txt", "KC", "f", "f", "y", "n"}), "new.txt", 0, 1, 0, 0, 1, 0, 1,
         "x.txt", "KC"},
        {"e", List({"e", "new.txt", "f", "t", "x.txt", "KC", "f", "f", "y", "n", "0"}), "new.txt", 0, 1, 0, 0, 1, 0, 0,
         "x.txt", "KC"},
    };
    for (const Case& c : cases) {
        CImportOptions o = Changed();
        EXPECT_TRUE(o.FromString(c.text)) << c.name;
        EXPECT_STREQ(o.m_strFileName, c.file) << c.name;
        EXPECT_EQ(o.m_bFromClipboard, c.clipboard) << c.name;
        EXPECT_EQ(o.m_bAddNewTitles, c.titles) << c.name;
        EXPECT_STREQ(o.m_strLookupTableFile, c.lookup) << c.name;
        EXPECT_STREQ(o.m_strDefaultRegistry, c.registry) << c.name;
        EXPECT_EQ(o.m_bAutoDetectRegistry, c.autoDetect) << c.name;
        EXPECT_EQ(o.m_bTagUpdated, c.tagUpdated) << c.name;
        EXPECT_EQ(o.m_bTagInserted, c.tagInserted) << c.name;
        EXPECT_EQ(o.m_bPromptAmbiguities, c.prompt) << c.name;
        EXPECT_EQ(o.m_bRemoveAccents, c.accents) << c.name;
    }
}

// The flag letters: "y"/"1" are 1, "n"/"0" are 0, "u"/"2" are 2; "x" resets the record.
TEST(ImportOptions, FlagLetters)
{
    const struct {
        const char* letter;
        int value;
    } cases[] = {{"y", 1}, {"1", 1}, {"t", 1}, {"n", 0}, {"0", 0}, {"f", 0}, {"u", 2}, {"2", 2}, {"i", 2}};
    for (const auto& c : cases) {
        CImportOptions o;
        EXPECT_TRUE(o.FromString(List({"b", "f.txt", c.letter}))) << c.letter;
        EXPECT_EQ(o.m_bFromClipboard, c.value) << c.letter;
    }
    CImportOptions o = Changed();
    EXPECT_FALSE(o.FromString(List({"e", "new.txt", "f", "t", "x.txt", "KC", "f", "f", "y", "n", "x"})));
    EXPECT_EQ(o.ToString(), CImportOptions().ToString());
}

TEST(ImportOptions, RefusedTextsGiveTheDefaults)
{
    const CString defaults = CImportOptions().ToString();
    const CString refused[] = {
        // Version "c" with ten elements.
        List({"c", "new.txt", "f", "t", "x.txt", "KC", "f", "f", "y", "n"}),
        // An unknown version, an empty list, a text that is no compact list.
        List({"f", "new.txt"}), List({}), CString("not a list"), CString(""),
        // "a" with three elements.
        List({"a", "new.txt", "t"}),
    };
    for (const CString& text : refused) {
        CImportOptions o = Changed();
        EXPECT_FALSE(o.FromString(text)) << text.GetString();
        EXPECT_EQ(o.ToString(), defaults) << text.GetString();
    }
    CImportOptions o = Changed();
    EXPECT_FALSE(o.FromString(nullptr));
    EXPECT_EQ(o.ToString(), defaults);
}

TEST(ImportDatabaseOptions, RoundTripAndVersions)
{
    CImportDatabaseOptions d;
    EXPECT_EQ(d.m_nRecordTypes, 2u);
    EXPECT_EQ(d.m_bTaggedOnly, 0);
    EXPECT_EQ(d.m_bAutomatic, 0);
    d.m_nRecordTypes = 3;
    d.m_bTaggedOnly = 1;
    d.m_bAutomatic = 1;
    d.m_strFileName = "a.vel";
    CStringArray list;
    ASSERT_TRUE(DecodeStringList(d.ToString(), list, 10));
    ASSERT_EQ(list.GetSize(), 5);
    EXPECT_STREQ(list[0], "c");
    EXPECT_STREQ(list[2], "3");
    EXPECT_STREQ(list[3], "t");
    EXPECT_STREQ(list[4], "t");

    CImportDatabaseOptions back;
    EXPECT_TRUE(back.FromString(d.ToString()));
    EXPECT_EQ(back.m_nRecordTypes, 3u);
    EXPECT_EQ(back.m_bTaggedOnly, 1);
    EXPECT_EQ(back.m_bAutomatic, 1);
    EXPECT_STREQ(back.m_strFileName, "a.vel");

    // Version "b": no mode, which stays manual.
    CImportDatabaseOptions b;
    EXPECT_TRUE(b.FromString(List({"b", List({"a", "c.vel"}), "6", "t"})));
    EXPECT_EQ(b.m_nRecordTypes, 6u);
    EXPECT_EQ(b.m_bTaggedOnly, 1);
    EXPECT_EQ(b.m_bAutomatic, 0);

    // Version "a": no tagged-only, which keeps its default.
    CImportDatabaseOptions a;
    EXPECT_TRUE(a.FromString(List({"a", List({"a", "b.vel"}), "5"})));
    EXPECT_EQ(a.m_nRecordTypes, 5u);
    EXPECT_EQ(a.m_bTaggedOnly, 0);
    EXPECT_STREQ(a.m_strFileName, "b.vel");

    // Damage anywhere gives the defaults: a count that is no number, a flag that does not
    // read, a base string that is not one of its versions, the wrong number of elements.
    const CString base = CImportOptions().ToString();
    for (const CString& text :
         {List({"b", base, "x3", "t"}), List({"b", base, "3", "q"}), List({"b", List({"c", "x"}), "3", "t"}),
          List({"b", base, "3"}), List({"a", base, "3", "t"}), List({"c", base, "3", "t", "q"}),
          List({"c", base, "3", "t"}), List({"b", base, "3", "t", "t"})}) {
        CImportDatabaseOptions o;
        o.m_nRecordTypes = 7;
        EXPECT_FALSE(o.FromString(text)) << text.GetString();
        EXPECT_EQ(o.m_nRecordTypes, 2u) << text.GetString();
        EXPECT_EQ(o.m_bTaggedOnly, 0);
        EXPECT_EQ(o.m_bAutomatic, 0);
    }
}

TEST(ImportDatabaseOptions, CopyTakesTheOwnMembersOnlyFromItsOwnClass)
{
    CImportDatabaseOptions d;
    d.m_nRecordTypes = 9;
    CImportOptions plain;
    plain.m_strFileName = "x";
    d.Copy(plain);
    EXPECT_STREQ(d.m_strFileName, "x");
    EXPECT_EQ(d.m_nRecordTypes, 9u);
    CImportDatabaseOptions other;
    other.m_nRecordTypes = 1;
    other.m_bTaggedOnly = 1;
    d.Copy(other);
    EXPECT_EQ(d.m_nRecordTypes, 1u);
    EXPECT_EQ(d.m_bTaggedOnly, 1);
}

} // namespace
