// Named-item lists: the saved form, the value codec of long settings strings, the oldest
// saved form, names that lost their partner, and the change hook of the document lists.
#include "database/doc_item_list.h"
#include "database/named_item_list.h"
#include "tests/core/archive_bytes.h"
#include "tests/database/database_doc_fixture.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace doctest;

namespace {

// Checks the saved bytes and the value coding of named-item lists by writing with Serialize and
// reading with SerializeList. Save and Load turn a list into bytes and back, so a test can compare
// the bytes, cut them short or replace them with hand-built ones in an older form. Repetitive and
// Noise supply text for the two outcomes of the value codec, compressed and plain. The last test
// leaves the bytes aside and checks that a change in a document list sets the modified flag of the
// document that owns it.
std::vector<BYTE> Save(CNamedItemList& list)
{
    return SaveToBytes([&](CArchive& ar) { list.Serialize(ar); });
}

// SerializeList is called directly so that a test can pick the form: FALSE reads bare name and
// setting pairs, TRUE expects the legacy pairs, a layout number and the sections after it.
void Load(CNamedItemList& list, const std::vector<BYTE>& bytes, BOOL modern = TRUE)
{
    LoadFromBytes(bytes, [&](CArchive& ar) { list.SerializeList(ar, modern); });
}

// A text that zlib shrinks to little.
std::string Repetitive(std::size_t n)
{
    std::string s;
    // Whole 24-character phrases are added until there are at least n, then the end is cut: 99
    // takes five phrases, 120 characters, less 21.
    while (s.size() < n)
        s += "Times New Roman,12,bold;";
    s.resize(n);
    return s;
}

// Bytes that zlib cannot shrink.
std::string Noise(std::size_t n)
{
    std::string s;
    // The fixed seed gives the same text on each call, so a test may save Noise(400) and later
    // compare with a fresh Noise(400).
    unsigned x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat quickly. The
        // remainder 0 to 89 gives '!' to 'z', so no zero byte cuts the text short at c_str().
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
    // Covers two edge values: an empty setting, which the codec leaves without its 'u', and
    // picture -1, which has to come back signed.
    list.SetAt("Two", "", -1);
    list.SetAt("Long", Repetitive(5000).c_str(), 4);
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
    // 99 and 100 characters lie on the two sides of the length at which the codec starts to try
    // compression.
    const std::string v99 = Repetitive(99);
    EXPECT_EQ(std::string(CNamedItemList::EncodeValue(v99.c_str()).GetString()), "u" + v99);
    EXPECT_EQ(CNamedItemList::EncodeValue(""), "");

    const std::string v100 = Repetitive(100);
    const CString packed = CNamedItemList::EncodeValue(v100.c_str());
    ASSERT_EQ(packed[0], 'c');
    // The numbers are the compressed length and the source length with its zero.
    uLongf c = compressBound(101);
    std::vector<Bytef> out(c);
    // c goes in as the room in the buffer and comes back as the number of bytes written, which the
    // expected head needs.
    ASSERT_EQ(compress(out.data(), &c, reinterpret_cast<const Bytef*>(v100.c_str()), 101), Z_OK);
    const std::string head = "c" + std::to_string(c) + ",101,";
    // rfind from position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(std::string(packed.GetString()).rfind(head, 0), 0u);
    // Three bytes become four characters, with the last group filled up: 40 bytes would give 42 /
    // 3 * 4 = 56.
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
    // A compressed value is 'c', two numbers each ended by a comma, then the groups, so the second
    // comma divides sizes from data.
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
    // Four characters are exchanged for four, so the length still agrees with the sizes and just
    // the content is wrong.
    EXPECT_EQ(CNamedItemList::DecodeValue((sizes + "!!!!" + groups.substr(4)).c_str()), ""); // zlib refuses
    // This source length does not fit in 32 bits; the next one does, but is beyond a signed 32-bit
    // number.
    EXPECT_EQ(CNamedItemList::DecodeValue((g.substr(0, comma1 + 1) + "99999999999," + groups).c_str()), "");
    EXPECT_EQ(
        CNamedItemList::DecodeValue(("c" + std::to_string(groups.size() / 4 * 3) + ",4000000000," + groups).c_str()),
        "");
    // The undamaged value still decodes, so the empty results above come from the damage.
    EXPECT_EQ(std::string(CNamedItemList::DecodeValue(good).GetString()), Repetitive(2000));
}

TEST(NamedItemListForm, TheOldestFormHoldsOnlyPairs)
{
    Bytes b;
    // The settings stand here as they are, without the codec's leading letter, and no picture
    // follows; GetPicture then answers -1.
    b.u16(2).str("A").str("one").str("B").str("two");
    CNamedItemList list(103);
    Load(list, b.b, FALSE);
    EXPECT_EQ(list.GetCount(), 2);
    CString value;
    EXPECT_TRUE(list.Lookup("B", value));
    EXPECT_EQ(value, "two");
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
    // The picture map is checked as well, since a leftover PictureOnly there would not show in
    // GetCount.
    EXPECT_EQ(list.m_pictures.GetCount(), 1);
    CString value;
    EXPECT_TRUE(list.Lookup("Both", value));
}

TEST(NamedItemListForm, ATruncatedListRaisesTheArchiveException)
{
    CNamedItemList source(103);
    source.SetAt("A", "a", 1);
    std::vector<BYTE> bytes = Save(source);
    // The last two bytes are the text "ua" of the final setting; its length stays, so the read
    // runs past the end.
    bytes.resize(bytes.size() - 2);
    CNamedItemList list(103);
    EXPECT_THROW(Load(list, bytes), CArchiveException);
}

TEST(DocItemLists, AChangeMarksTheOwnerModified)
{
    CTestDatabaseDoc doc;
    doc.SetModifiedFlag(FALSE);
    CDocItemList& list = doc.GetPrinterPaperConfigs();
    EXPECT_EQ(list.m_pOwner, &doc);
    // The argument is null, yet the document is marked: the list finds it through m_pOwner.
    list.OnChanged(nullptr);
    EXPECT_TRUE(doc.IsModified());
    auto* standard = new CStandardItemList();
    doc.AddDocItemList(standard);
    EXPECT_EQ(standard->m_pOwner, &doc);
    EXPECT_EQ(standard->m_settings.GetHashTableSize(), 103u);
    doc.SetModifiedFlag(FALSE);
    standard->OnChanged(&doc);
    EXPECT_TRUE(doc.IsModified());
}
