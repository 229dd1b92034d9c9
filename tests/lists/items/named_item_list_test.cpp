// Named-item lists: the saved form at the three list levels, the value codec of long
// settings strings, the oldest saved form, names that lost their partner, and damaged
// lists, which are refused whole.
#include "core/storage/database_exception.h"
#include "lists/items/doc_item_list.h"
#include "lists/items/named_item_list.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// Little-endian bytes as the archive writes them.
struct Bytes {
    std::vector<BYTE> b;
    Bytes& u8(BYTE v)
    {
        b.push_back(v);
        return *this;
    }
    Bytes& u16(WORD v) { return u8(BYTE(v)).u8(BYTE(v >> 8)); }
    Bytes& u32(DWORD v) { return u16(WORD(v)).u16(WORD(v >> 16)); }
    // The archive's string form for texts below 255 bytes.
    Bytes& str(const std::string& s)
    {
        // One byte holds the length, so a text of 255 bytes or more would lose part of its size
        // here; 0xFF itself is the archive's mark for a longer length form.
        u8(BYTE(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

std::vector<BYTE> Save(CNamedItemList& list)
{
    return SaveToBytes([&](CArchive& ar) { list.Serialize(ar); });
}

// With modern FALSE the reader takes bare name and settings pairs and nothing after them; with
// TRUE it expects the layout word and the sections behind it.
void Load(CNamedItemList& list, const std::vector<BYTE>& bytes, BOOL modern = TRUE)
{
    LoadFromBytes(bytes, [&](CArchive& ar) { list.SerializeList(ar, modern); });
}

// A text that zlib shrinks to little.
std::string Repetitive(std::size_t n)
{
    std::string s;
    while (s.size() < n)
        s += "Times New Roman,12,bold;";
    s.resize(n);
    return s;
}

// Bytes that zlib cannot shrink.
std::string Noise(std::size_t n)
{
    std::string s;
    unsigned x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        // The remainder is 0 to 89, so the characters run from '!' to 'z' and no zero byte can end
        // the text early in c_str().
        s += char('!' + (x >> 16) % 90);
    }
    return s;
}

} // namespace

TEST(NamedItemListForm, OneItemIsWrittenAsTheLayoutSays)
{
    CNamedItemList list(103);
    list.SetAt("VOD", "a", 7);
    Bytes expected;
    expected.u16(0).u16(1);               // legacy count 0, layout 1
    expected.u16(1).str("VOD").u32(7);    // pictures
    expected.u16(1).str("VOD").str("ua"); // settings, value codec
    EXPECT_EQ(Save(list), expected.b);
}

TEST(NamedItemListForm, ListsReadBackWithEveryNameSettingAndPicture)
{
    CNamedItemList list(103);
    list.SetAt("One", "a,1", 1);
    list.SetAt("Two", "", -1);
    list.SetAt("Long", Repetitive(5000).c_str(), 4);
    // The plain form adds a "u", making 401 characters, too many for a one-byte length, so this
    // item also takes the archive's longer string form.
    list.SetAt("Noisy", Noise(400).c_str(), 5);
    const std::vector<BYTE> bytes = Save(list);
    CNamedItemList loaded(103);
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetCount(), 4);
    CString value;
    EXPECT_TRUE(loaded.Lookup("One", value));
    EXPECT_EQ(value, "a,1");
    EXPECT_TRUE(loaded.Lookup("Two", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(loaded.GetPicture("Two"), -1);
    EXPECT_TRUE(loaded.Lookup("Long", value));
    EXPECT_EQ(std::string(value.GetString()), Repetitive(5000));
    EXPECT_TRUE(loaded.Lookup("Noisy", value));
    EXPECT_EQ(std::string(value.GetString()), Noise(400));
    EXPECT_EQ(loaded.GetPicture("Long"), 4);
    // The same list is always written the same way.
    EXPECT_EQ(Save(list), bytes);
}

TEST(NamedItemListCodec, ShortValuesStayPlainAndLongOnesCompress)
{
    const std::string v99 = Repetitive(99);
    EXPECT_EQ(std::string(CNamedItemList::EncodeValue(v99.c_str()).GetString()), "u" + v99);
    // An empty value gets no "u" in front, so an empty stored string means an empty setting.
    EXPECT_EQ(CNamedItemList::EncodeValue(""), "");

    const std::string v100 = Repetitive(100);
    const CString packed = CNamedItemList::EncodeValue(v100.c_str());
    ASSERT_EQ(packed[0], 'c');
    // The numbers are the compressed length and the source length with its zero.
    uLongf c = compressBound(101);
    std::vector<Bytef> out(c);
    // compress replaces c, the room offered, with the length really used. The expected header is
    // built from that, so the test fixes no number that depends on the zlib in use.
    ASSERT_EQ(compress(out.data(), &c, reinterpret_cast<const Bytef*>(v100.c_str()), 101), Z_OK);
    const std::string head = "c" + std::to_string(c) + ",101,";
    EXPECT_EQ(std::string(packed.GetString()).rfind(head, 0), 0u);
    // Each group of three bytes becomes four characters, a last partial group included: 40
    // compressed bytes make 14 groups and 56 characters.
    EXPECT_EQ(std::size_t(packed.GetLength()), head.size() + (c + 2) / 3 * 4);
    EXPECT_EQ(std::string(CNamedItemList::DecodeValue(packed).GetString()), v100);

    // Noise does not shrink below the limit and stays plain.
    const std::string noise = Noise(300);
    EXPECT_EQ(std::string(CNamedItemList::EncodeValue(noise.c_str()).GetString()), "u" + noise);
}

TEST(NamedItemListCodec, DamagedCompressedValuesReadAsEmpty)
{
    const CString good = CNamedItemList::EncodeValue(Repetitive(2000).c_str());
    const std::string g = good.GetString();
    // The text is "c", compressed length, comma, source length, comma, groups. Splitting at the
    // first two commas lets each case below spoil one part and keep the others.
    const std::size_t comma1 = g.find(',');
    const std::size_t comma2 = g.find(',', comma1 + 1);
    const std::string groups = g.substr(comma2 + 1);
    const std::string sizes = g.substr(0, comma2 + 1);
    const char* cases[] = {
        "c0,10,", // a count of 0
        "c,10,",  // no number
        "c12",    // no comma
        "x123",   // neither form
    };
    for (const char* c : cases)
        EXPECT_EQ(CNamedItemList::DecodeValue(c), "") << c;
    EXPECT_EQ(CNamedItemList::DecodeValue((sizes + groups.substr(4)).c_str()), "");          // a group short
    // The length still fits here; what changes is the first three bytes, where the two-byte zlib
    // header lies.
    EXPECT_EQ(CNamedItemList::DecodeValue((sizes + "!!!!" + groups.substr(4)).c_str()), ""); // zlib refuses
    // This source length is above 4294967295 and does not fit in 32 bits, unlike the oversized
    // claim of 4000000000 in the last codec test.
    EXPECT_EQ(CNamedItemList::DecodeValue((g.substr(0, comma1 + 1) + "99999999999," + groups).c_str()), "");
    // A stream cut short (its last group dropped and the length fitted to the rest).
    const std::string shortened = groups.substr(0, groups.size() - 4);
    // With 56 characters left the count becomes 42, so count and groups agree, and 4000 leaves
    // ample room for 2001 bytes. What remains to fail is the stream itself, which has lost the end
    // of its checksum.
    EXPECT_EQ(
        CNamedItemList::DecodeValue(("c" + std::to_string(shortened.size() / 4 * 3) + ",4000," + shortened).c_str()),
        "");
    EXPECT_EQ(std::string(CNamedItemList::DecodeValue(good).GetString()), Repetitive(2000));
}

TEST(NamedItemListForm, TheOldestFormHoldsOnlyPairs)
{
    Bytes b;
    // No layout word and no pictures follow the pairs, and the settings carry no "u" or "c" in
    // front.
    b.u16(2).str("A").str("one").str("B").str("two");
    CNamedItemList list(103);
    Load(list, b.b, FALSE);
    EXPECT_EQ(list.GetCount(), 2);
    CString value;
    EXPECT_TRUE(list.Lookup("B", value));
    EXPECT_EQ(value, "two");
    // This form stores no pictures, so A gets -1 and is not dropped as a name without a partner.
    EXPECT_EQ(list.GetPicture("A"), -1);
}

TEST(NamedItemListForm, LayoutZeroTakesItsSettingsFromTheLegacyPairs)
{
    Bytes b;
    b.u16(2).str("A").str("one").str("B").str("two");
    b.u16(0);                 // layout 0
    b.u16(1).str("A").u32(9); // only A has a picture
    CNamedItemList list(103);
    Load(list, b.b);
    // B has a setting but no picture entry and is dropped, though the oldest form keeps the same
    // pair, because there no pictures are expected.
    EXPECT_EQ(list.GetCount(), 1);
    CString value;
    EXPECT_TRUE(list.Lookup("A", value));
    EXPECT_EQ(value, "one");
    EXPECT_EQ(list.GetPicture("A"), 9);
    EXPECT_FALSE(list.Lookup("B", value));
}

TEST(NamedItemListForm, NamesWithoutTheirPartnerAreDropped)
{
    Bytes b;
    b.u16(0).u16(1);
    b.u16(2).str("Both").u32(1).str("PictureOnly").u32(2);
    b.u16(2).str("Both").str("ux").str("SettingsOnly").str("uy");
    CNamedItemList list(103);
    Load(list, b.b);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.m_pictures.GetCount(), 1);
    CString value;
    EXPECT_TRUE(list.Lookup("Both", value));
}

// One list of each level, written and read back into a fresh list of the same level.
struct LevelCase {
    const char* level;
    std::function<std::unique_ptr<CNamedItemList>()> make;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.level;
}

class NamedItemListLevels : public ::testing::TestWithParam<LevelCase> { };

TEST_P(NamedItemListLevels, EveryLevelReadsBackWhatItWrote)
{
    std::unique_ptr<CNamedItemList> list = GetParam().make();
    list->SetAt("Champion", "Bold Red", 55);
    list->SetAt("Plain", "", -1);
    list->SetAt("Long", Repetitive(3000).c_str(), 4);
    const std::vector<BYTE> bytes = Save(*list);
    std::unique_ptr<CNamedItemList> loaded = GetParam().make();
    Load(*loaded, bytes);
    EXPECT_TRUE(SameSettingsMaps(loaded->m_settings, list->m_settings));
    EXPECT_TRUE(SamePictureMaps(loaded->m_pictures, list->m_pictures));
    // Matching maps show that nothing was lost; equal bytes after a second save show that the
    // output does not hang on how the list was filled.
    EXPECT_EQ(Save(*loaded), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NamedItemListLevels,
    ::testing::Values(LevelCase{"document", [] { return std::unique_ptr<CNamedItemList>(new CDocItemList(103)); }},
                      LevelCase{"standard", [] { return std::unique_ptr<CNamedItemList>(new CStandardItemList); }},
                      LevelCase{"recordtype",
                                [] { return std::unique_ptr<CNamedItemList>(new CRecordTypeItemList(103)); }}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.level); });

// A list of two items as written, cut or spoilt in each of its sections.
struct DamageCase {
    const char* what;
    std::function<std::vector<BYTE>()> bytes;
    BOOL modern;
};

// Both names are one letter, so the offsets hold in either order of the items: legacy count at 0,
// layout at 2, picture count at 4, pictures at 6 and 12, six bytes each, and the settings count at
// 18.
std::vector<BYTE> TwoItems()
{
    CNamedItemList source(103);
    source.SetAt("A", "a", 1);
    source.SetAt("B", Repetitive(500).c_str(), 2);
    return Save(source);
}

std::vector<BYTE> Cut(std::size_t keep)
{
    std::vector<BYTE> bytes = TwoItems();
    bytes.resize(keep);
    return bytes;
}

// Cut keeps that many leading bytes: 7 leaves a name's length without its letter, 9 leaves one of
// the four bytes of a picture number, 18 stops just before the settings count. In the hand-made
// cases 0xFFFF is the archive's mark that a 32-bit count follows, and 0xFF then 0xFFFF does the
// same for a text length, here 2147483647 with no text behind it.
const DamageCase kDamage[] = {
    {"nothing at all", [] { return std::vector<BYTE>(); }, TRUE},
    {"legacy count only half there", [] { return Cut(1); }, TRUE},
    {"no layout word", [] { return Cut(2); }, TRUE},
    {"no picture count", [] { return Cut(4); }, TRUE},
    {"first picture cut in its name", [] { return Cut(7); }, TRUE},
    {"pictures cut in a number", [] { return Cut(9); }, TRUE},
    {"settings count missing", [] { return Cut(6 + 2 * 6); }, TRUE},
    {"last settings value cut", [] { return Cut(TwoItems().size() - 3); }, TRUE},
    {"last byte missing", [] { return Cut(TwoItems().size() - 1); }, TRUE},
    {"picture count far beyond the data",
     [] { return Bytes().u16(0).u16(1).u16(0xFFFF).u32(0xFFFFFFF0).str("A").u32(1).b; }, TRUE},
    {"settings count beyond the data",
     [] { return Bytes().u16(0).u16(1).u16(1).str("A").u32(1).u16(60000).str("A").str("ua").b; }, TRUE},
    {"legacy pair count beyond the data", [] { return Bytes().u16(3).str("A").str("one").b; }, FALSE},
    {"legacy pair cut in its value", [] { return Bytes().u16(1).str("A").u8(9).u8('x').b; }, FALSE},
    {"text length beyond the data", [] { return Bytes().u16(0).u16(1).u16(1).u8(0xFF).u16(0xFFFF).u32(0x7FFFFFFF).b; },
     TRUE},
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.what;
}

class DamagedNamedItemList : public ::testing::TestWithParam<DamageCase> { };

TEST_P(DamagedNamedItemList, RaisesTheDatabaseExceptionAndLeavesTheListEmpty)
{
    CDocItemList list(103);
    // An item put in beforehand shows that a failed read also clears what the list held, not just
    // what it had read so far.
    list.SetAt("Held before", "x", 3);
    try {
        Load(list, GetParam().bytes(), GetParam().modern);
        ADD_FAILURE() << "a damaged list was read";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, kNamedItemListDamaged);
    } catch (...) {
        // The archive's own end-of-data exception would land here, so the list must turn it into
        // the database exception.
        ADD_FAILURE() << "another exception than the database's";
    }
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.m_pictures.GetCount(), 0);
}

// Characters other than letters and digits become underscores, so "no layout word" gives
// no_layout_word. Texts that differ just in punctuation would give the same test name, which
// GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedNamedItemList, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(NamedItemListForm, AWholeListJoinsWhatTheListHeld)
{
    CNamedItemList list(103);
    list.SetAt("Held before", "x", 3);
    // A good read adds its two items to the one held, giving 3; after a damaged read the list is
    // empty instead.
    Load(list, TwoItems());
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetPicture("Held before"), 3);
}

TEST(NamedItemListCodec, ASizeClaimedBeyondTheOutputStillReadsTheValue)
{
    // The expanded size is a ceiling, not a promise: a value whose stored size is far
    // larger than its data expands to still reads, and nothing is made for the claim.
    const std::string value = Repetitive(2000);
    const std::string g = CNamedItemList::EncodeValue(value.c_str()).GetString();
    const std::size_t comma1 = g.find(',');
    const std::size_t comma2 = g.find(',', comma1 + 1);
    // 4000000000 still fits in 32 bits, so the number itself is accepted, while the value needs
    // just 2001 bytes.
    const std::string claimed = g.substr(0, comma1 + 1) + "4000000000," + g.substr(comma2 + 1);
    EXPECT_EQ(std::string(CNamedItemList::DecodeValue(claimed.c_str()).GetString()), value);
    // A ceiling below the real output refuses the value.
    const std::string tooSmall = g.substr(0, comma1 + 1) + "1000," + g.substr(comma2 + 1);
    EXPECT_EQ(CNamedItemList::DecodeValue(tooSmall.c_str()), "");
}
