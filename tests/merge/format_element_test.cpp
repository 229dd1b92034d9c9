// The format element of the text-field sources: only the chosen element of a field laid out
// by a Format item, found through the record's field that names the item.
#include "merge/sources/field_sources.h"
#include "store/kinds/text/format_renditions.h"
#include "tests/merge/merge_test_document.h"
#include "values/formats/field_formats.h"

#include <gtest/gtest.h>

using namespace mergetest;

namespace {

// This pedigree callback ignores its argument and gives an empty string, so the formats built with
// it draw on no real pedigree.
CString TestPedigree(int)
{
    return CString();
}

// Stands in for the service that says which named formats a field may use. The map is keyed by
// format name, so a record's text such as "UK-3line" can be looked up in it.
class CTestFormats : public CFormatTextRenditionServices {
public:
    CTestFormats()
    {
        for (const CBuiltInFieldFormat& item : MakeBuiltInFieldFormats(FIELD_FORMAT_ADDRESS, 44, TestPedigree))
            m_formats.SetAt(item.name, item.format.ToString());
    }
    // Only kColour has formats and every other field gets null. That makes kColour the field that
    // names the layout, while kNotes holds the text to be laid out.
    const CMapStringToString* GetFormatSettingsForField(CRecordRegister&, int maskFieldId) override
    {
        return maskFieldId == kColour ? &m_formats : nullptr;
    }
    CMapStringToString m_formats;
};

class FormatElements : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installed service is a member of this fixture, so TearDown must put the previous one
        // back before the member is destroyed, or a dangling pointer would stay installed.
        m_previous = SetTextRenditionServices(&m_formats);
        m_ash = m_doc.AddAnimal("Ash");
        m_ash->SetTextField(kNotes, "123 High Street\r\nMytown\r\nAnycounty, AB1 2CD");
        m_ash->SetTextField(kColour, "UK-3line");
    }
    void TearDown() override { SetTextRenditionServices(m_previous); }
    std::string Text(CFieldDataSource& source)
    {
        // The result of GetValue is not checked. A read that gives nothing leaves the text empty,
        // which the comparisons then report.
        int flag = 2;
        CString text;
        source.GetValue(nullptr, &m_doc.Animals(), DWORD(m_ash->m_nRecordNumber), MakeMergeReference(kNotes, 0),
                        kMergeOutScreen, "F", "X", flag, text);
        return text.GetString();
    }

    CTestFormats m_formats;
    CTextRenditionServices* m_previous = nullptr;
    CMergeTestDocument m_doc;
    CRecord* m_ash = nullptr;
};

TEST_F(FormatElements, OnlyTheChosenElementIsKept)
{
    CTextFromTextFieldSource text;
    text.m_strFormatElement = "Street1";
    EXPECT_EQ(Text(text), "123 High Street");
    // The elements (street, town, county, postcode) join with ", " on one line and with line
    // breaks in the multiline source.
    text.m_strFormatElement = "!Street1";
    // A leading "!" turns the choice round: Street1 is dropped and the other elements stay.
    EXPECT_EQ(Text(text), "Mytown, Anycounty, AB1 2CD");
    CTextMultiFromTextMultiFieldSource multi;
    multi.m_strFormatElement = "!Street1";
    // The field's last line, "Anycounty, AB1 2CD", holds two elements, so three stored lines less
    // the street still print as three lines.
    EXPECT_EQ(Text(multi), "Mytown\nAnycounty\nAB1 2CD");
}

TEST_F(FormatElements, TextUnchangedWithoutAnElementOrAFormat)
{
    CTextFromTextMultiFieldSource joined;
    joined.m_strJoinText = ", ";
    // With no element chosen the three stored lines are joined as they are. The comma before the
    // postcode comes from the field itself, not from the join text.
    EXPECT_EQ(Text(joined), "123 High Street, Mytown, Anycounty, AB1 2CD");
    joined.m_strFormatElement = "Street1";
    m_ash->SetTextField(kColour, "No Such Format");
    // An element is chosen now, but the name matches no format, so the whole text comes through
    // rather than an empty one.
    EXPECT_EQ(Text(joined), "123 High Street, Mytown, Anycounty, AB1 2CD");
    m_ash->SetTextField(kColour, "");
    EXPECT_EQ(Text(joined), "123 High Street, Mytown, Anycounty, AB1 2CD");
}

} // namespace
