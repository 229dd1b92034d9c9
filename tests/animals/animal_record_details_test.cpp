// The animal's Record Details: which fields each section lists, in which order and with
// which breaks, and the picture sections. Expected texts are written by hand from the
// sections' field lists.
#include "animals/animal_record_details.h"
#include "records/common/record_details_builder.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Sections {
    CRecordDetailsBuilder all, general, breed, genetics, health, transfer, admin, notes, user;
    Sections() { BuildAnimalDetailsSections(all, general, breed, genetics, health, transfer, admin, notes, user); }
};

class AnimalRecordDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTerm("Picture", "Photo");
        RegisterTerm("notgiven", "not given");
    }
    void TearDown() override { ClearTerms(); }
};

TEST_F(AnimalRecordDetailsTest, PictureSections)
{
    const std::string first(GetAnimalPictureTexts(0, 9));
    EXPECT_EQ(first, "[e[mPhoto #1 not given],{p%|||nw}\r\n(%),[u[m<PictureFileName1>]]]");
    // Both form kinds print a picture the same way.
    EXPECT_EQ(std::string(GetAnimalPictureTexts(1, 12)),
              "[e[mPhoto #4 not given],{p%|||nw}\r\n(%),[u[m<PictureFileName4>]]]");
    const std::string all(GetAnimalPictureTexts(0, 13));
    EXPECT_EQ(all, first + "\r\n" + std::string(GetAnimalPictureTexts(0, 10)) + "\r\n" +
                       std::string(GetAnimalPictureTexts(0, 11)) + "\r\n" + std::string(GetAnimalPictureTexts(0, 12)));
    EXPECT_NE(all.substr(all.size() - 2), "\r\n"); // ends with picture #4 itself
    for (int outside : {14, 100, -1})
        EXPECT_EQ(std::string(GetAnimalPictureTexts(0, outside)), "") << outside;
}

TEST_F(AnimalRecordDetailsTest, NotesAndUserFieldsCarryTheNameHeader)
{
    Sections s;
    // "~FullAnimalTitle~" is the longest label (17): a column of 18.
    EXPECT_EQ(std::string(s.notes.GetText(1)), "[e,[m[18r~Name~:]] %\r\n,[m<Name>]]"
                                               "[e,[m[18r~Suffix~:]] %\r\n,[m<Suffix>]]"
                                               "[e,[m[18r~FullAnimalTitle~:]] %\r\n,[m<FullTitle>]]\r\n"
                                               "[e,[m[18r~Notes~:]] %\r\n,[m[e,\r\n%\r\n,[m<Notes>]]]]");
    EXPECT_EQ(s.user.GetLineCount(), 3 + 21);
    EXPECT_EQ(s.user.GetSectionPositions(), std::vector<int>{2});
}

TEST_F(AnimalRecordDetailsTest, LineCountsAndBreaksOfEachSection)
{
    Sections s;
    struct Case {
        const char* what;
        const CRecordDetailsBuilder* b;
        int lines;
        std::vector<int> sections;
    };
    // Counted by hand from the sections' field lists; a joined or multi-line field starts a
    // section of its own.
    const Case cases[] = {
        {"general", &s.general, 36, {1, 4, 8, 20, 22, 23, 24, 28}},
        {"breed", &s.breed, 13, {4, 9, 10, 11}},
        {"genetics", &s.genetics, 11, {5, 8}},
        {"health", &s.health, 6, {3, 4}},
        {"transfer", &s.transfer, 8, {3}},
        {"admin", &s.admin, 3 + 4 + 8, {2, 5, 6}},
        {"notes", &s.notes, 4, {2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.b->GetLineCount(), c.lines) << c.what;
        EXPECT_EQ(c.b->GetSectionPositions(), c.sections) << c.what;
    }
    // The header, then general to admin, the notes and the user fields.
    EXPECT_EQ(s.all.GetLineCount(), 3 + 36 + 13 + 11 + 6 + 8 + 12 + 1 + 21);
}

TEST_F(AnimalRecordDetailsTest, AllDetailsHoldsEverySectionInOrder)
{
    Sections s;
    const std::string all(s.all.GetText(0));
    const char* inOrder[] = {"[m<Name>]",         "[m<ShortTitle>]",  "[m<PictureFileName4>]]]", "[m<Type>]",
                             "[m<BreedGenotype>]", "[m<BloodType>]",   "[m<ImportFromCountry>]",  "[m<Source>]",
                             "[m<OffspringCount>]", "[m<Notes>]",      "[m<User1>]",              "[m<UserCount5>]"};
    std::size_t at = 0;
    for (const char* piece : inOrder) {
        const std::size_t found = all.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece;
        at = found;
    }
    // The document text of the admin section starts with the header and a break.
    EXPECT_NE(std::string(s.admin.GetDocumentText()).find("[m<FullTitle>]]\r\n\r\n[e,{b+}[mSource]:"),
              std::string::npos);
}

TEST_F(AnimalRecordDetailsTest, EachSectionInBothKinds)
{
    for (int section = 0; section <= 8; ++section) {
        const std::string document(GetAnimalPictureTexts(0, section));
        const std::string text(GetAnimalPictureTexts(1, section));
        EXPECT_EQ(document.rfind("{T", 0), 0u) << section;
        EXPECT_EQ(text.rfind("[e,[m[", 0), 0u) << section;
        EXPECT_EQ(text.find('\t'), std::string::npos) << section;
    }
}

} // namespace
