// The rules the animal entry windows apply to what is typed: the breeder and owner read
// from cattery names at the start and the end of an animal's name, the next automatic
// name, and the registering body found inside a registration number.
#include "animals/entry/animal_record_page.h"

#include "platform/collections/containers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr DWORD kNone = 0x100000;

// Cattery names of three breeders, looked up without regard to case.
DWORD LookUp(const char* text)
{
    static const std::map<std::string, DWORD> known = {
        {"SMITH", 1}, {"VAN DYKE", 2}, {"HOLLOW", 3}, {"SILVER LAKE", 4}, {"DE LA MER", 5}};
    CString key(text);
    key.MakeUpper();
    const auto found = known.find(key.GetString());
    return found == known.end() ? kNone : found->second;
}

struct NameCase {
    const char* name;
    int maxBlanks; // the most blanks inside one known cattery name
    DWORD prefix;
    DWORD affix;
};

TEST(AnimalNameRules, PrefixAndAffixContactsOfANameByTheBlanksInKnownCatteryNames)
{
    const NameCase cases[] = {
        // One word: neither, even when it is a cattery name itself.
        {"Smith", 2, kNone, kNone},
        {"Rex", 2, kNone, kNone},
        // The first word is a cattery name; the apostrophe cuts the first candidate.
        {"Smith's Pride", 0, 1, kNone},
        {"smith's pride", 0, 1, kNone},
        {"Smith Rex", 0, 1, kNone},
        {"   Smith Rex", 0, 1, kNone},
        // Two words form the cattery name: found only while some known name has a blank.
        {"Van Dyke Rex", 1, 2, kNone},
        {"Van Dyke Rex", 0, kNone, kNone},
        {"De La Mer Rex", 1, kNone, kNone},
        {"De La Mer Rex", 2, 5, kNone},
        // The prefix never takes in the last word, the affix never the first.
        {"Van Dyke", 1, kNone, kNone},
        {"Silver Lake", 1, kNone, kNone},
        // Affixes: the last word, then the last two.
        {"Bramble of Hollow", 0, kNone, 3},
        {"Rex of Silver Lake", 1, kNone, 4},
        {"Rex of Silver Lake", 0, kNone, kNone},
        // Both ends.
        {"Smith's Rex of Hollow", 0, 1, 3},
        {"Van Dyke Star of Silver Lake", 1, 2, 4},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(FindNamePrefixContact(c.name, c.maxBlanks, LookUp), c.prefix)
            << c.name << " with " << c.maxBlanks << " blanks";
        EXPECT_EQ(FindNameAffixContact(c.name, c.maxBlanks, LookUp), c.affix)
            << c.name << " with " << c.maxBlanks << " blanks";
    }
}

TEST(AnimalNameRules, TheNextAutomaticNameCountsUpFromTheLastCharacter)
{
    struct Case {
        const char* name;
        const char* next;
        BOOL wrapped;
    };
    const Case cases[] = {
        {"A0001", "A0002", FALSE}, {"A0009", "A0010", FALSE}, {"Az9", "Ba0", FALSE}, {"A0999", "A1000", FALSE},
        {"ZZ", "AA", TRUE},        {"Z99", "A00", TRUE},      {"zz9", "aa0", TRUE},  {"A-9", "B-0", FALSE},
        {"K 9/Z", "L 0/A", FALSE}, {"--", "--", TRUE},
    };
    for (const Case& c : cases) {
        CString name(c.name);
        EXPECT_EQ(AdvanceAutoName(name), c.wrapped) << c.name;
        EXPECT_EQ(std::string(name.GetString()), c.next) << c.name;
    }
}

TEST(AnimalNameRules, TheRegisteringBodyIsTheFirstWhoseNameIsInsideTheNumber)
{
    CStringArray bodies;
    bodies.Add("AB");
    bodies.Add("XAB1");
    EXPECT_EQ(std::string(FindRegisteringBodyInText("ab1234", bodies).GetString()), "AB");
    EXPECT_EQ(std::string(FindRegisteringBodyInText("  xab1-77 ", bodies).GetString()), "AB")
        << "the sorted list's first match wins";
    CStringArray later;
    later.Add("NVCC");
    later.Add("IVRA");
    EXPECT_EQ(std::string(FindRegisteringBodyInText("ivra 5512", later).GetString()), "IVRA");
    EXPECT_TRUE(FindRegisteringBodyInText("12345", later).IsEmpty());
    EXPECT_TRUE(FindRegisteringBodyInText("   ", later).IsEmpty());
}

} // namespace
