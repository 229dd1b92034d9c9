// The data sources that read a field of the record, of a linked record or of the record
// itself, on a small database of vivezuds and their owners.
#include "merge/sources/field_sources.h"
#include "tests/merge/merge_test_document.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <string>

using namespace mergetest;

namespace {

class FieldSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_owner = m_doc.AddOwner("Quenmar_Kennels");
        m_owner->SetTextField(kTown, "Leeds");
        m_owner->SetCurrency(kPrice, Amount(250.0));
        m_ash = m_doc.AddAnimal("Ash_Grey");
        m_ash->SetLink(kOwner, DWORD(m_owner->m_nRecordNumber));
    }

    static CurrencyValue Amount(double value)
    {
        CurrencyValue amount;
        amount.FromDouble(value);
        amount.given = 1;
        return amount;
    }

    // The flag and text a source gives for the vivezud; flag 2 and "" when nothing.
    std::pair<int, std::string> Read(CFieldDataSource& source, DWORD reference, LONG record = -1)
    {
        int flag = 2;
        CString text;
        const DWORD n = DWORD(record >= 0 ? record : m_ash->m_nRecordNumber);
        EXPECT_TRUE(source.GetValue(nullptr, &m_doc.Animals(), n, reference, kMergeOutScreen, "F", "X", flag, text));
        return {flag, text.GetString()};
    }
    std::string Text(CFieldDataSource& source, DWORD reference) { return Read(source, reference).second; }
    int Flag(CFieldDataSource& source, DWORD reference) { return Read(source, reference).first; }

    CMergeTestDocument m_doc;
    CRecord* m_owner = nullptr;
    CRecord* m_ash = nullptr;
};

TEST_F(FieldSources, TextFieldAsAFlag)
{
    CBoolFromTextFieldSource source;
    const DWORD colour = MakeMergeReference(kColour, 0);
    struct Case {
        const char* text;
        int flag;
    } cases[] = {{"yes", 1}, {"YES", 1}, {"t", 1}, {"No", 0}, {"f", 0}, {"Maybe", 2}, {"", 2}};
    for (const Case& c : cases) {
        m_ash->SetTextField(kColour, c.text);
        EXPECT_EQ(Flag(source, colour), c.flag) << c.text;
    }
    // The false list is searched first.
    source.m_strFalseWords = "No,Yes";
    source.m_strTrueWords = "Yes";
    m_ash->SetTextField(kColour, "yes");
    EXPECT_EQ(Flag(source, colour), 0);
    // An item in round brackets stays whole, commas and brackets included.
    source.m_strFalseWords = "(a,b),c";
    source.m_strTrueWords = "a";
    m_ash->SetTextField(kColour, "(a,b)");
    EXPECT_EQ(Flag(source, colour), 0);
    m_ash->SetTextField(kColour, "a");
    EXPECT_EQ(Flag(source, colour), 1);
}

TEST_F(FieldSources, TextFieldsPrintUnderscoresAsBlanks)
{
    m_ash->SetTextField(kColour, "Smith_Jones");
    CTextFromTextFieldSource text;
    EXPECT_EQ(Text(text, MakeMergeReference(kColour, 0)), "Smith Jones");
    CTextMultiFromTextMultiFieldSource multi;
    EXPECT_EQ(Text(multi, MakeMergeReference(kColour, 0)), "Smith Jones");
    CTextFromTextMultiFieldSource joined;
    EXPECT_EQ(Text(joined, MakeMergeReference(kColour, 0)), "Smith Jones");
    // The record's own name keeps its underscores.
    EXPECT_EQ(Text(text, 0), "Ash_Grey");
}

TEST_F(FieldSources, LinksAndTheFieldsOfLinkedRecords)
{
    CTextFromTextFieldSource text;
    // A link field prints the name of the record it points to.
    EXPECT_EQ(Text(text, MakeMergeReference(kOwner, 0)), "Quenmar Kennels");
    EXPECT_EQ(Text(text, MakeMergeReference(kTown, kOwner)), "Leeds");
    // Only the text sources that allow it read the record as a whole.
    CTextFromTextMultiFieldSource joined;
    EXPECT_EQ(Text(joined, 0), "");
    // A field the type lacks, a link that is not a link field, a link not set: nothing.
    EXPECT_EQ(Text(text, MakeMergeReference(kTag, 0)), "");
    EXPECT_EQ(Text(text, MakeMergeReference(kTown, kColour)), "");
    CRecord* stray = m_doc.AddAnimal("Stray");
    EXPECT_EQ(Read(text, MakeMergeReference(kTown, kOwner), stray->m_nRecordNumber).second, "");
}

TEST_F(FieldSources, MultilineFieldJoinedIntoOneLine)
{
    m_ash->SetTextField(kNotes, "12 High St,\r\nLeeds\r\n");
    CTextFromTextMultiFieldSource joined;
    EXPECT_EQ(Text(joined, MakeMergeReference(kNotes, 0)), "12 High St,Leeds");
    joined.m_strJoinText = " / ";
    m_ash->SetTextField(kNotes, "  12 High St \nLeeds");
    EXPECT_EQ(Text(joined, MakeMergeReference(kNotes, 0)), "12 High St / Leeds");
    CTextMultiFromTextMultiFieldSource multi;
    EXPECT_EQ(Text(multi, MakeMergeReference(kNotes, 0)), "  12 High St \nLeeds");
}

TEST_F(FieldSources, FlagFields)
{
    CTextFromBoolFieldSource text;
    text.m_strNotGiven = "?";
    const DWORD show = MakeMergeReference(kShow, 0);
    EXPECT_EQ(Text(text, show), "?");
    m_ash->SetFlagField(kShow, 1);
    EXPECT_EQ(Text(text, show), "Y");
    m_ash->SetFlagField(kShow, 0);
    EXPECT_EQ(Text(text, show), "N");
    // The owner's flag is not set: its not-given text. A vivezud without an owner: nothing.
    EXPECT_EQ(Text(text, MakeMergeReference(kShow, kOwner)), "?");
    CRecord* stray = m_doc.AddAnimal("Stray");
    EXPECT_EQ(Read(text, MakeMergeReference(kShow, kOwner), stray->m_nRecordNumber).second, "");

    CBoolFromBoolFieldSource flag;
    EXPECT_EQ(Flag(flag, show), 0);
    m_ash->SetFlagField(kShow, 1);
    EXPECT_EQ(Flag(flag, show), 1);
    EXPECT_EQ(Flag(flag, MakeMergeReference(kShow, kOwner)), 2);
}

TEST_F(FieldSources, CurrencyFields)
{
    CTextFromCurrencyFieldSource money;
    money.m_strPositiveFormat = "X.Y";
    money.m_strNegativeFormat = "-X.Y";
    const DWORD price = MakeMergeReference(kPrice, 0);
    EXPECT_EQ(Text(money, price), "");
    m_ash->SetCurrency(kPrice, Amount(0));
    EXPECT_EQ(Text(money, price), "0.00");
    money.m_nCurrencyFlags = 0;
    EXPECT_EQ(Text(money, price), "");
    m_ash->SetCurrency(kPrice, Amount(-12.5));
    EXPECT_EQ(Text(money, price), "-12.50");
    EXPECT_EQ(Text(money, MakeMergeReference(kPrice, kOwner)), "250.00");
}

TEST_F(FieldSources, CurrencyReadsOnlyCurrencyFields)
{
    CTextFromCurrencyFieldSource money;
    money.m_strPositiveFormat = "X.Y";
    // The owner's town and the vivezud's own name hold texts, not amounts.
    EXPECT_EQ(Text(money, MakeMergeReference(kTown, kOwner)), "");
    EXPECT_EQ(Text(money, MakeMergeReference(kName, 0)), "");
}

TEST_F(FieldSources, DatesByTheirFormat)
{
    CTextFromDateFieldSource date;
    date.m_strDateFormat = "dd/mm/yyyy";
    const DWORD born = MakeMergeReference(kBorn, 0);
    EXPECT_EQ(Text(date, born), "");
    m_ash->SetDate(kBorn, DateValue(2004, 3, 7));
    EXPECT_EQ(Text(date, born), "07/03/2004");
}

TEST_F(FieldSources, CountsWithMinimumDigits)
{
    CTextFromIntFieldSource count;
    const DWORD weight = MakeMergeReference(kWeight, 0);
    EXPECT_EQ(Text(count, weight), "");
    count.m_nMinDigits = 3;
    EXPECT_EQ(Text(count, weight), "000");
    m_ash->SetInt(kWeight, 7);
    EXPECT_EQ(Text(count, weight), "007");
    m_ash->SetInt(kWeight, 12345);
    EXPECT_EQ(Text(count, weight), "12345");
    count.m_nMinDigits = 0;
    EXPECT_EQ(Text(count, weight), "12345");
    // A damaged digit count never makes the number vanish.
    count.m_nMinDigits = kMergeNoNumber;
    m_ash->SetInt(kWeight, 7);
    EXPECT_EQ(Text(count, weight), "0000000007");
}

TEST_F(FieldSources, ValueComesFromTheRecordUnlessAnAlternateIsChosen)
{
    CTextFromTextFieldSource text;
    int flag = 2;
    CString value;
    const DWORD name = MakeMergeReference(kName, 0);
    ASSERT_TRUE(text.AddPrompts(nullptr, nullptr, &m_doc.Animals(), m_ash->m_nRecordNumber, name, nullptr,
                                kMergeOutAskQuestions, "F", "X", flag, value));
    EXPECT_EQ(value, "Ash Grey");
    // With an alternate record nothing is read before the answers come.
    text.m_nFlags |= kMergeAlternateRecord;
    value.Empty();
    ASSERT_TRUE(text.AddPrompts(nullptr, nullptr, &m_doc.Animals(), m_ash->m_nRecordNumber, name, nullptr,
                                kMergeOutAskQuestions, "F", "X", flag, value));
    EXPECT_EQ(value, "");
    text.m_nAlternateRecord = 0; // codes 0..19 choose from register 1, the vivezuds
    CRecord* other = m_doc.AddAnimal("Birch");
    text.m_nAlternateRecordNo = DWORD(other->m_nRecordNumber);
    ASSERT_TRUE(text.ReadAnswers(nullptr, nullptr, &m_doc.Animals(), m_ash->m_nRecordNumber, name, nullptr,
                                 kMergeOutAskQuestions, "F", "X", flag, value));
    EXPECT_EQ(value, "Birch");
}

TEST_F(FieldSources, ASourceAskedWhileItRunsDoesNothing)
{
    CTextFromTextFieldSource text;
    CMergeBusyGuard busy(text);
    EXPECT_EQ(Text(text, MakeMergeReference(kName, 0)), "");
}

} // namespace
