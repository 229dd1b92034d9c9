// The Record Details builder: each line in the markup of document forms and of text forms,
// the value column, section breaks and appending. Expected texts are written out by hand
// from the line templates.
#include "records/common/record_details_builder.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

namespace {

class RecordDetailsBuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTerm("Name", "Call Name");
        RegisterTerm("DateOfBirth", "Born");
        RegisterTerm("Wins", "Wins");
    }
    void TearDown() override { ClearTerms(); }
};

TEST_F(RecordDetailsBuilderTest, TwoFieldsInBothDialects)
{
    CRecordDetailsBuilder b;
    b.AddField("~Name~", "Name");
    b.AddField("~DateOfBirth~", "DateOfBirth");
    EXPECT_EQ(b.LongestLabelLength(), 13); // "~DateOfBirth~" as stored
    // The value column at 13 + 10; the labels' terms filled in.
    EXPECT_EQ(std::string(b.GetText(0)), "{T23}"
                                         "[e,{b+}[mCall Name]:{t}{b-}%,[m<Name>]]\r\n"
                                         "[e,{b+}[mBorn]:{t}{b-}%,[m<DateOfBirth>]]\r\n");
    // Labels right-aligned with their colon in 14 characters, placeholders kept.
    EXPECT_EQ(std::string(b.GetText(1)), "[e,[m[14r~Name~:]] %\r\n,[m<Name>]]"
                                         "[e,[m[14r~DateOfBirth~:]] %\r\n,[m<DateOfBirth>]]");
    EXPECT_EQ(std::string(b.GetText(2)), "");
    EXPECT_EQ(std::string(b.GetText(-1)), "");
}

TEST_F(RecordDetailsBuilderTest, ASectionAfterTheThirdLineIsOneBlankLineInBothTexts)
{
    CRecordDetailsBuilder b;
    b.AddField("~A~", "A");
    b.AddField("~B~", "B");
    b.AddField("~C~", "C");
    b.StartSection();
    b.AddField("~D~", "D");
    ASSERT_EQ(b.GetSectionPositions(), std::vector<int>{2});
    EXPECT_EQ(std::string(b.GetText(1)), "[e,[m[4r~A~:]] %\r\n,[m<A>]]"
                                         "[e,[m[4r~B~:]] %\r\n,[m<B>]]"
                                         "[e,[m[4r~C~:]] %\r\n,[m<C>]]\r\n"
                                         "[e,[m[4r~D~:]] %\r\n,[m<D>]]");
    EXPECT_EQ(std::string(b.GetText(0)), "{T13}"
                                         "[e,{b+}[mA]:{t}{b-}%,[m<A>]]\r\n"
                                         "[e,{b+}[mB]:{t}{b-}%,[m<B>]]\r\n"
                                         "[e,{b+}[mC]:{t}{b-}%,[m<C>]]\r\n"
                                         "\r\n"
                                         "[e,{b+}[mD]:{t}{b-}%,[m<D>]]\r\n");
}

TEST_F(RecordDetailsBuilderTest, JoinedValuesContinueUnderTheValueColumn)
{
    CRecordDetailsBuilder b;
    b.AddField("~Name~", "Name");
    b.AddJoinedField("~Wins~", "Wins");
    // n = 6: the continuation lines start 8 blanks in, under the value.
    EXPECT_EQ(std::string(b.GetText(1)), "[e,[m[7r~Name~:]] %\r\n,[m<Name>]]\r\n"
                                         "[e,[m[7r~Wins~:]] %\r\n,[m[\r\n        j<Wins>]]]");
    EXPECT_EQ(std::string(b.GetText(0)), "{T16}"
                                         "[e,{b+}[mCall Name]:{t}{b-}%,[m<Name>]]\r\n"
                                         "\r\n"
                                         "[e,{b+}[mWins]:{t}{b-}%,[m[{v0}{b+}{t}{b-}j<Wins>]]]\r\n");
}

TEST_F(RecordDetailsBuilderTest, TheOtherLineKinds)
{
    struct Case {
        const char* what;
        void (*add)(CRecordDetailsBuilder&);
        const char* document;
        const char* text;
    };
    const Case cases[] = {
        {"multi-line", [](CRecordDetailsBuilder& b) { b.AddMultilineField("~X~", "Notes"); },
         "{T13}\r\n[e,{b+}[mX]:{t}{b-}%,[m[e,\r\n%\r\n\r\n,[m<Notes>]]]]\r\n",
         "\r\n[e,[m[4r~X~:]] %\r\n,[m[e,\r\n%\r\n,[m<Notes>]]]]"},
        {"highlighted", [](CRecordDetailsBuilder& b) { b.AddHighlightedField("~X~", "Title", "Father"); },
         "{T13}[e,{b+}[mX]:{t}{b-}%,[m[e,{k+}%{k-},[m<FatherTitleHighlightStyle><FatherTitle>]]]]\r\n",
         "[e,[m[4r~X~:]] %\r\n,[m<FatherTitle>]]"},
        {"titled name", [](CRecordDetailsBuilder& b) { b.AddTitleField("~X~", "Mother"); },
         "{T13}[e,{b+}[mX]:{t}{b-}{k+}%{k-},[m<MotherTitleHighlightStyle><MotherShortTitledName>]]\r\n",
         "[e,[m[4r~X~:]] %\r\n,[m<MotherShortTitledName>]]"},
        {"pattern", [](CRecordDetailsBuilder& b) { b.AddField("~X~", "Weight", "% g"); },
         "{T13}[e,{b+}[mX]:{t}{b-}% g,[m<Weight>]]\r\n", "[e,[m[4r~X~:]] %\r\n,[m<Weight>]]"},
    };
    for (const Case& c : cases) {
        CRecordDetailsBuilder b;
        c.add(b);
        EXPECT_EQ(std::string(b.GetText(0)), c.document) << c.what;
        EXPECT_EQ(std::string(b.GetText(1)), c.text) << c.what;
    }
}

TEST_F(RecordDetailsBuilderTest, AContactBlockNamesEveryWayToReachTheContact)
{
    RegisterTerm("Phone", "Tel");
    CRecordDetailsBuilder b;
    b.AddContactBlock("~Breeder~", "Breeder");
    const std::string text(b.GetText(1));
    // "~Breeder~" is 9 long: continuation at 11 blanks; the block's own terms expanded.
    EXPECT_EQ(text, "[e,[m[10r~Breeder~:]] %\r\n,[m[\r\n           j<BreederFullName>\r\n<BreederAddress>"
                    "[e,\r\n[mTel]: ,[m<BreederPhone>]][e,\r\n[mFax]: ,[m<BreederFax>]]"
                    "[e,\r\n[mEmail]: ,[m[u<BreederEmail>]]][e,\r\n[mWeb]: ,[m[u<BreederWebsite>]]]]]]");
    EXPECT_NE(std::string(b.GetText(0)).find("[{v0}{b+}{t}{b-}j[\r\nj<BreederFullName>\r\n<BreederAddress>[e,\r\n[mTel]"),
              std::string::npos);
}

TEST_F(RecordDetailsBuilderTest, AppendShiftsTheOthersSections)
{
    CRecordDetailsBuilder four;
    for (const char* f : {"A", "B", "C", "D"})
        four.AddField(f, f);
    CRecordDetailsBuilder other;
    other.AddField("E", "E");
    other.StartSection();
    other.AddField("F", "F");
    four.Append(other);
    EXPECT_EQ(four.GetSectionPositions(), std::vector<int>{4});
    EXPECT_EQ(four.GetLineCount(), 6);

    CRecordDetailsBuilder copy;
    copy.Copy(four);
    EXPECT_EQ(std::string(copy.GetText(1)), std::string(four.GetText(1)));
    copy.Clear();
    EXPECT_EQ(copy.GetLineCount(), 0);
    EXPECT_EQ(copy.LongestLabelLength(), 0);
    EXPECT_EQ(std::string(copy.GetText(0)), "{T10}");
    EXPECT_EQ(std::string(copy.GetText(1)), "");
}

TEST_F(RecordDetailsBuilderTest, StandardSections)
{
    CRecordDetailsBuilder user;
    user.AddUserFields();
    // 5 text, the attributes, 5 dates, 5 amounts, 5 counts.
    EXPECT_EQ(user.GetLineCount(), 21);
    const std::string doc(user.GetText(0));
    EXPECT_EQ(doc.rfind("{T36}\r\n[e,{b+}[m<User1,name>]:{t}{b-}%,[m<User1>]]\r\n", 0), 0u); // 26 + 10
    EXPECT_NE(doc.find("[m<UserCount5>]]\r\n"), std::string::npos);

    CRecordDetailsBuilder admin;
    admin.AddAdminFields();
    EXPECT_EQ(admin.GetLineCount(), 4);
    EXPECT_EQ(admin.GetSectionPositions(), std::vector<int>{2}); // the history starts a section
    EXPECT_NE(std::string(admin.GetText(1)).find(",[m<DateCreated>[e, ,[m<TimeCreated>]]]]"), std::string::npos);
}

} // namespace
