// A new record made by an import takes the import record's own value objects: each record
// gets exactly its values, the fields it leaves out keep their defaults, and a record
// refused after taking them hands them back to the import record unharmed.
#include "tests/exchange/import/import_fixture.h"

#include <string>

namespace importtest {
namespace {

using ImportNewRecordValues = ImportTest;

// A text field of animals that starts with the word "None" in a new record (the style of
// the title's highlight): no import record below gives it.
constexpr int kDefaulted = 84;

// Three animals in a row: each holds its own name and colour and none of the record
// before; what one leaves out reads as not set, or as its default where it has one.
TEST_F(ImportNewRecordValues, EachRecordHoldsItsOwnValuesAndTheDefaultsOfTheFieldsItLeavesOut)
{
    const LONG byHand = LONG(AddAnimal("Hand Made"));
    const std::string none = Text(Animals(), byHand, kDefaulted);
    ASSERT_EQ(none, "None");
    StartPass(kRegAnimals,
              {{{0, kAnimalFieldName, "Zara"}, {0, kColour, "red"}},
               {{0, kAnimalFieldName, "Bruno"}},
               {{0, kAnimalFieldName, "Wren"}, {0, kColour, "dun"}, {0, kDefaulted, nullptr}}},
              TRUE);
    m_engine->RunAddAll();
    EXPECT_EQ(m_engine->m_nLastProcessed, 3);
    EXPECT_EQ(m_engine->m_values.GetSize(), 0);
    EndPass();
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    const LONG bruno = Find(Animals(), kAnimalFieldName, "Bruno");
    const LONG wren = Find(Animals(), kAnimalFieldName, "Wren");
    ASSERT_NE(zara, N);
    ASSERT_NE(bruno, N);
    ASSERT_NE(wren, N);
    EXPECT_EQ(Count(Animals()), 4);
    EXPECT_EQ(Text(Animals(), zara, kColour), "red");
    EXPECT_EQ(Text(Animals(), bruno, kColour), "-");
    EXPECT_EQ(Text(Animals(), wren, kColour), "dun");
    // Left out: the default, as in a record made by hand. Given as empty: cleared.
    EXPECT_EQ(Text(Animals(), zara, kDefaulted), "None");
    EXPECT_EQ(Text(Animals(), bruno, kDefaulted), "None");
    EXPECT_EQ(Text(Animals(), wren, kDefaulted), "-");
    // Stamped as entered, as a record made by hand is.
    for (LONG n : {zara, bruno, wren})
        EXPECT_FALSE(Animals().GetRecord(n)->IsFieldNotSet(kFieldDateEntered)) << n;
    // Unloaded and read back from the committed entries: the same values.
    Animals().TrimLoadedRecords(TRUE);
    EXPECT_EQ(Text(Animals(), zara, kAnimalFieldName), "Zara");
    EXPECT_EQ(Text(Animals(), zara, kColour), "red");
    EXPECT_EQ(Text(Animals(), bruno, kColour), "-");
    EXPECT_EQ(Text(Animals(), wren, kDefaulted), "-");
}

// A name too long to be stored refuses the record when it is applied, after the new record
// took the values: the import record still shows them, Skip lets them go once, and the next
// record is imported with nothing of the refused one. (A reader's text is cut to what its
// field holds as it is delivered, so the name is made too long in the import record itself.)
TEST_F(ImportNewRecordValues, ARefusedRecordHandsItsValuesBack)
{
    const std::string tooLong(40000, 'x');
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"}, {0, kColour, "red"}}, {{0, kAnimalFieldName, "Bruno"}}});
    ASSERT_EQ(m_engine->m_values.GetSize(), 2);
    static_cast<CTextFieldValue*>(m_engine->m_values.GetValue(0))->m_strText = tooLong.c_str();
    EXPECT_FALSE(m_engine->ImportRecord());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Unable to import record: ", 0), 0u) << boxes[0];
    ASSERT_EQ(m_engine->m_values.GetSize(), 2);
    const CFieldValue* name = m_engine->m_values.GetValue(0);
    const CFieldValue* colour = m_engine->m_values.GetValue(1);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(name->m_nFieldId, kAnimalFieldName);
    EXPECT_EQ(static_cast<const CTextFieldValue*>(name)->m_strText.GetLength(), 40000);
    EXPECT_STREQ(static_cast<const CTextFieldValue*>(colour)->m_strText, "red");
    EXPECT_EQ(m_engine->GetAddedCount(), 0);
    // Shown again, as it was read.
    m_engine->ShowCurrentRecord();
    EXPECT_EQ(m_engine->m_importList.GetCount(), 2);
    // A second try is refused the same way.
    EXPECT_FALSE(m_engine->ImportRecord());
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(m_engine->m_values.GetSize(), 2);
    m_engine->OnSkip();
    m_engine->OnAdd();
    EndPass();
    EXPECT_EQ(Count(Animals()), 1);
    const LONG bruno = Find(Animals(), kAnimalFieldName, "Bruno");
    ASSERT_NE(bruno, N);
    EXPECT_EQ(Text(Animals(), bruno, kColour), "-");
}

// A record refused after one was kept (the user's Add, then Add again): it hands back its
// own values, the name and colour it was read with, and nothing of the record before it.
TEST_F(ImportNewRecordValues, ARecordRefusedAfterOneKeptHandsBackItsOwnValues)
{
    const std::string tooLong(40000, 'y');
    StartPass(
        kRegAnimals,
        {{{0, kAnimalFieldName, "Zara"}, {0, kColour, "red"}}, {{0, kAnimalFieldName, "Bruno"}, {0, kColour, "bay"}}});
    m_engine->OnAdd();
    EXPECT_EQ(m_engine->GetAddedCount(), 1);
    ASSERT_EQ(m_engine->m_values.GetSize(), 2);
    static_cast<CTextFieldValue*>(m_engine->m_values.GetValue(0))->m_strText = tooLong.c_str();
    m_engine->OnAdd();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Unable to import record: ", 0), 0u) << boxes[0];
    EXPECT_EQ(m_engine->GetAddedCount(), 1);
    ASSERT_EQ(m_engine->m_values.GetSize(), 2);
    const CFieldValue* name = m_engine->m_values.GetValue(0);
    const CFieldValue* colour = m_engine->m_values.GetValue(1);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(name->m_nFieldId, kAnimalFieldName);
    EXPECT_EQ(static_cast<const CTextFieldValue*>(name)->m_strText.GetLength(), 40000);
    EXPECT_EQ(colour->m_nFieldId, kColour);
    EXPECT_STREQ(static_cast<const CTextFieldValue*>(colour)->m_strText, "bay");
    m_engine->OnSkip();
    EndPass();
    EXPECT_EQ(Count(Animals()), 1);
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    ASSERT_NE(zara, N);
    EXPECT_EQ(Text(Animals(), zara, kColour), "red");
}

// A new record and an existing one in the same run: the existing record takes copies (its
// change can still be discarded), the new one the values themselves; both end as given.
TEST_F(ImportNewRecordValues, AnUpdatedRecordAndANewOneBothEndAsGiven)
{
    const LONG zara = LONG(AddAnimal("Zara", [](CRecord& r) { r.SetTextField(kColour, "grey"); }));
    StartPass(kRegAnimals,
              {{{0, kAnimalFieldName, "Zara"}, {0, kColour, "red"}}, {{0, kAnimalFieldName, "Bruno"}, {0, kColour, "bay"}}},
              TRUE);
    m_engine->RunAddAll();
    EndPass();
    EXPECT_EQ(Count(Animals()), 2);
    // Automatic: a matched record keeps what it holds and takes only what it lacks.
    EXPECT_EQ(Text(Animals(), zara, kColour), "grey");
    EXPECT_EQ(Text(Animals(), Find(Animals(), kAnimalFieldName, "Bruno"), kColour), "bay");
}

} // namespace
} // namespace importtest
