// Form subject codes, detail variants and the default details they give.
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
// Reads back all 256 possible options, so a comparison with an expected set also fails on a bit
// that should not be there. The set sorts its members, so the order in which the expected bits are
// written has no effect.
std::set<int> ChosenBits(const DisplayStyle& style)
{
    std::set<int> bits;
    for (int bit = 0; bit < 256; ++bit)
        if (style.HasOption(bit))
            bits.insert(bit);
    return bits;
}

struct TermsCleared : ::testing::Test {
    void SetUp() override
    {
        // Clearing comes first because it would also remove the two words registered next. "Full
        // Breed" with its space differs from the bare "FullBreed", so the names below show that
        // the term was really looked up.
        ClearTerms();
        RegisterTerm("FullBreed", "Full Breed");
        RegisterTerm("Variety", "Variety");
    }
    void TearDown() override { ClearTerms(); }
};
} // namespace

TEST(FormSubjectCodes, LettersKindsAndPrefixes)
{
    // The position of a letter is its code: 'i' is 0 and 'b' is 13. The kinds run in blocks, 1 for
    // codes 0 to 5, 2 for 6 to 10 and 4 for 11 to 13.
    const char letters[] = "iuagsczmoxnytb";
    const int kinds[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 4, 4, 4};
    for (int code = 0; code < 14; ++code) {
        EXPECT_EQ(FormSubjectCodeToLetter(code), CString(letters[code], 1)) << code;
        // Starts at a value that is no code, so that code 0 passes only if the call really wrote
        // it.
        int read = -1;
        EXPECT_TRUE(FormSubjectCodeFromLetter(CString(letters[code], 1), read));
        EXPECT_EQ(read, code);
        EXPECT_EQ(GetPedigreeKind(code), kinds[code]) << code;
        // Only kind 1 reads its fields without a prefix; the codes of kinds 2 and 4 start with the
        // father.
        EXPECT_STREQ(GetSubjectFieldPrefix(code), kinds[code] == 1 ? "" : "Father") << code;
    }
    EXPECT_STREQ(FormSubjectCodeToLetter(14), "");
    EXPECT_STREQ(FormSubjectCodeToLetter(-1), "");
    // A rejected text must leave the caller's value alone, hence the 5 that is checked after each
    // call. "aa" fails although 'a' is valid, so the whole text has to match, and "A" shows that
    // case counts.
    int kept = 5;
    for (const char* bad : {"aa", "", "A", "q"}) {
        EXPECT_FALSE(FormSubjectCodeFromLetter(bad, kept)) << bad;
        EXPECT_EQ(kept, 5);
    }
    EXPECT_FALSE(FormSubjectCodeFromLetter(nullptr, kept));
}

TEST_F(TermsCleared, VariantNames)
{
    // A variant is a base plus extras: 1 is the full breed, 2 the variety, 0x10 predictions, 0x20
    // registration numbers and 0x40 inbreeding. 0x72 is therefore 0x40 + 0x20 + 0x10 + 2. The
    // first extra is joined with "+" and later ones with "&".
    EXPECT_STREQ(GetDetailVariantName(2), "Variety");
    EXPECT_STREQ(GetDetailVariantName(0x61), "Full Breed + Reg. No.s & Inbreeding");
    EXPECT_STREQ(GetDetailVariantName(0x72), "Variety + Reg. No.s & Inbreeding & Predicted Phenotypes");
    EXPECT_STREQ(GetDetailVariantName(0x11), "Full Breed + Predicted Phenotypes");
    EXPECT_STREQ(GetDetailVariantName(4), "Importable");
    // The value 4 means importable only by itself; together with 1 the full breed decides the
    // name.
    EXPECT_STREQ(GetDetailVariantName(5), "Full Breed");
    EXPECT_EQ(GetDefaultDetailVariant(), 2);
}

TEST_F(TermsCleared, VariantListsOfTheRecordTypes)
{
    CUIntArray codes, flags;
    CStringArray names;
    ListPedigreeDetailVariants(codes, names, flags);
    // The default, 2, leads and is not repeated among the variety combinations at the end. After
    // it come the full breed ones and then the variety ones, each from the most extras downwards.
    const std::vector<UINT> expected = {2, 0x61, 0x21, 0x41, 0x01, 0x62, 0x22, 0x42};
    ASSERT_EQ(codes.GetSize(), 8);
    const char* expectedNames[] = {"Variety",
                                   "Full Breed + Reg. No.s & Inbreeding",
                                   "Full Breed + Reg. No.s",
                                   "Full Breed + Inbreeding",
                                   "Full Breed",
                                   "Variety + Reg. No.s & Inbreeding",
                                   "Variety + Reg. No.s",
                                   "Variety + Inbreeding"};
    // The flag is 1 for the variants based on the variety and 0 for those based on the full breed.
    const UINT expectedFlags[] = {1, 0, 0, 0, 0, 1, 1, 1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(codes[i], expected[static_cast<std::size_t>(i)]) << i;
        EXPECT_STREQ(names[i], expectedNames[i]) << i;
        EXPECT_EQ(flags[i], expectedFlags[i]) << i;
    }

    // Both options: the default, the fifteen other combinations, the importable one last.
    ListPedigreeDetailVariants(codes, names, flags, LIST_VARIANTS_PREDICTIONS | LIST_VARIANTS_IMPORTABLE);
    // Two bases with three independent extras make 16 combinations, and the importable variant
    // makes 17. The arrays still hold the eight entries of the first call, so this count also
    // shows that they are replaced, not extended.
    ASSERT_EQ(codes.GetSize(), 17);
    EXPECT_EQ(codes[0], 2u);
    EXPECT_EQ(codes[1], 0x71u);
    EXPECT_EQ(codes[16], 4u);
    EXPECT_STREQ(names[16], "Importable");
    EXPECT_EQ(flags[16], 1u);
    std::set<UINT> unique;
    for (int i = 0; i < codes.GetSize(); ++i)
        unique.insert(codes[i]);
    EXPECT_EQ(unique.size(), 17u);
    // A variant with predictions is never flagged.
    for (int i = 0; i < codes.GetSize(); ++i) {
        if (codes[i] & 0x10) {
            EXPECT_EQ(flags[i], 0u) << codes[i];
        }
    }
}

TEST(DefaultAncestorDetails, PerGeneration)
{
    DisplayStyle style;
    style.SetOption(42); // cleared first
    // From here the same variant moves away from the subject: 232 is gone by generation 2 and 231
    // by generation 3, where breed bit 0 also gives way to bit 1. Bit 10, the registration number,
    // is still there in generation 3 but not in 5.
    ApplyDetailVariantToGeneration(0x21, 0, 5, style);
    EXPECT_EQ(ChosenBits(style), (std::set<int>{232, 231, 0, 10}));
    ApplyDetailVariantToGeneration(0x21, 2, 5, style);
    EXPECT_EQ(ChosenBits(style), (std::set<int>{231, 0, 10}));
    ApplyDetailVariantToGeneration(0x21, 3, 5, style);
    EXPECT_EQ(ChosenBits(style), (std::set<int>{1, 10}));
    ApplyDetailVariantToGeneration(0x21, 5, 5, style);
    EXPECT_EQ(ChosenBits(style), (std::set<int>{1}));
    // Generation 6 gets no breed, no registration number and no title.
    ApplyDetailVariantToGeneration(0x21, 6, 7, style);
    EXPECT_TRUE(ChosenBits(style).empty());
    ApplyDetailVariantToGeneration(2, 1, 5, style);
    EXPECT_EQ(ChosenBits(style), (std::set<int>{232, 231, 68}));
    ApplyDetailVariantToGeneration(2, 6, 7, style);
    EXPECT_TRUE(ChosenBits(style).empty());
    // Importable: the titles as usual, then exactly breed, birth date and registration number.
    ApplyDetailVariantToGeneration(4, 0, 5, style);
    EXPECT_EQ(ChosenBits(style), (std::set<int>{232, 231, 0, 9, 10}));
    // The importable variant keeps bit 0 in generation 4, although the full breed variant has
    // already changed to bit 1 in generation 3.
    ApplyDetailVariantToGeneration(4, 4, 5, style);
    EXPECT_EQ(ChosenBits(style), (std::set<int>{0, 9, 10}));
    // Predictions and inbreeding do not reach ancestors.
    ApplyDetailVariantToGeneration(0x52, 3, 5, style);
    EXPECT_EQ(ChosenBits(style), (std::set<int>{68}));
    SetPictureAboveName(style);
    EXPECT_TRUE(style.HasOption(226));
}

TEST(DefaultSubjectDetails, ByCodeAndVariant)
{
    struct Case {
        int code, variant, position;
        std::set<int> bits;
    };
    // Rows with the same code show what the variant adds. For code 2, variant 4 gives the bare
    // set, 2 adds 64 and 2, and 0x61 adds 0, 13 and 26. Bits belong to the table of each kind, so
    // an extra need not give the same bit elsewhere: registration numbers are 13 for code 5 but 12
    // for code 13.
    const Case cases[] = {
        {2, 2, 8, {31, 8, 9, 230, 223, 206, 224, 67, 68, 64, 2}},
        {2, 0x61, 8, {31, 8, 9, 230, 223, 206, 224, 67, 68, 0, 13, 26}},
        {2, 4, 8, {31, 8, 9, 230, 223, 206, 224, 67, 68}},
        {3, 1, 8, {31, 8, 9, 69, 223, 206, 224, 67, 68, 0}},
        {4, 2, 6, {31, 8, 9, 223, 206, 224, 67, 68, 64, 2}},
        {5, 0x21, 0, {31, 8, 9, 223, 206, 224, 67, 68, 0, 13}},
        {6, 2, 6, {31, 8, 200, 231, 232, 67, 68, 64, 2}},
        {10, 0x71, 8, {31, 8, 217, 200, 231, 232, 67, 68, 0, 25, 12, 19}},
        {8, 1, 0, {31, 8, 217, 200, 231, 232, 67, 68, 0}},
        // The trial mating rule keeps only four options of 192..255: 230 of code 12 stays,
        // and its variety rule takes the points, not the breed group.
        {12, 2, 6, {31, 230, 68, 69, 206, 223, 224, 65, 66}},
        {11, 0x51, 8, {31, 68, 69, 206, 223, 224, 230, 0, 32, 19}},
        {13, 0x22, 0, {31, 68, 69, 206, 223, 224, 230, 65, 66, 12}},
    };
    for (const Case& c : cases) {
        DisplayStyle style;
        // Bit 100 is in none of the expected sets, so it must be gone afterwards: the default
        // replaces the old choice and is not added to it.
        style.SetOption(100);
        SetDefaultSubjectStyle(c.code, c.variant, style);
        EXPECT_EQ(ChosenBits(style), c.bits) << c.code << "/" << c.variant;
        EXPECT_EQ(style.m_position, c.position) << c.code << "/" << c.variant;
    }

    // Codes 1, 2 and 5 move GC# and the legs to the lower right, GC# first.
    DisplayStyle style;
    SetDefaultSubjectStyle(2, 2, style);
    // Stops the test here if the count is wrong, because both entries are read by index below.
    ASSERT_EQ(style.m_fields.GetSize(), 2);
    DisplayStyleOptionSetting first, second;
    ASSERT_TRUE(first.FromText(style.m_fields[0]));
    ASSERT_TRUE(second.FromText(style.m_fields[1]));
    EXPECT_EQ(first.m_option, 68);
    EXPECT_EQ(second.m_option, 67);
    // Only the position is overridden. The empty text and the zero switch show that the moved
    // field otherwise carries no setting of its own.
    EXPECT_EQ(first.m_position, 7);
    EXPECT_TRUE(first.m_text.IsEmpty());
    EXPECT_EQ(first.m_switch1, 0);
    // The style still holds the two fields of code 2, so a size of 0 shows that they are removed
    // when another code is applied.
    SetDefaultSubjectStyle(4, 2, style);
    EXPECT_EQ(style.m_fields.GetSize(), 0);

    // Code 0 and unknown codes leave the style empty.
    for (int code : {0, 14, -1}) {
        // Something has to be set before each call, or an empty result would not show that the
        // call cleared the style.
        style.SetOption(31);
        SetDefaultSubjectStyle(code, 2, style);
        EXPECT_TRUE(ChosenBits(style).empty()) << code;
    }
}
