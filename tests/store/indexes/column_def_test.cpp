// Column definitions: their saved form, its damage, and the comparisons the dialogs use.
#include "core/storage/database_exception.h"
#include "store/indexes/column_def.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnDef, SavedFormRoundTrips)
{
    CColumnDefList list;
    MakeColumnDefList(list, {20, 30, 0, 40});
    ASSERT_EQ(list.GetSize(), 2) << "the list ends at the first 0";
    CColumnDef custom;
    custom.m_strLabel = "Age";
    custom.m_strText = "<Age>";
    list.Add(custom);

    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { list.Serialize(ar); });
    // Count 3, then the first column: 0xFD17, version 0, field 20, two empty texts.
    const std::vector<BYTE> head = {3, 0, 0, 0, 0x17, 0xFD, 0, 0, 20, 0, 0, 0, 0, 0};
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + long(head.size())), head);

    CColumnDefList back;
    LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsEqual(list));
    EXPECT_EQ(back.FindField(30), 1);
    EXPECT_EQ(back.FindField(0), -1);
    EXPECT_EQ(back.FindField(99), -1);

    CColumnDefList longer = list;
    longer.Add(CColumnDef(50));
    EXPECT_FALSE(list.IsEqual(longer)) << "three columns are not three and a fourth";
}

TEST(ColumnDef, DamageRaisesItsCodeAndLeavesNothing)
{
    CColumnDefList list;
    MakeColumnDefList(list, {20});
    const std::vector<BYTE> good = SaveToBytes([&](CArchive& ar) { list.Serialize(ar); });
    struct Case {
        std::size_t at;
        BYTE value;
        int code, subcode;
    };
    const Case cases[] = {
        {4, 0x18, 8059, 1}, // marker
        {6, 1, 8102, 2},    // version
        {8, 0xE1, 8017, 2}, // field id 481
        {0, 0xFF, 8017, 3}, // an absurd count
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = good;
        bad[c.at] = c.value;
        if (c.at == 0)
            bad[1] = bad[2] = 0xFF;
        if (c.at == 8)
            bad[9] = 0x01;
        CColumnDefList back;
        MakeColumnDefList(back, {5, 6});
        try {
            LoadFromBytes(bad, [&](CArchive& ar) { back.Serialize(ar); });
            ADD_FAILURE() << "accepted damage at " << c.at;
        } catch (const CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, c.code) << c.at;
            EXPECT_EQ(e.m_nSubCode, c.subcode) << c.at;
        }
        EXPECT_EQ(back.GetSize(), 0) << c.at;
    }
}

// Labels and templates are limited to what their boxes take; a stored length beyond that is
// refused from its prefix, before anything of that size is read or allocated. A file that
// ends inside a column is refused as well, and field id 0 is a custom column.
TEST(ColumnDef, LengthsBeyondTheBoxesAndShortFilesAreDamage)
{
    const auto column = [](int fieldId, std::vector<BYTE> label, std::vector<BYTE> text) {
        std::vector<BYTE> b = {1, 0, 0, 0, 0x17, 0xFD, 0, 0, BYTE(fieldId), BYTE(fieldId >> 8), 0, 0};
        b.insert(b.end(), label.begin(), label.end());
        b.insert(b.end(), text.begin(), text.end());
        return b;
    };
    // 0xFF, then a 16-bit length: 32767 is the most a box takes, 32768 is one more.
    std::vector<BYTE> longest = {0xFF, 0xFF, 0x7F};
    longest.insert(longest.end(), 32767, 'x');
    const std::vector<BYTE> tooLong = {0xFF, 0x00, 0x80};
    const std::vector<BYTE> huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}; // 32-bit length

    CColumnDefList ok;
    LoadFromBytes(column(0, longest, {3, '<', 'A', '>'}), [&](CArchive& ar) { ok.Serialize(ar); });
    ASSERT_EQ(ok.GetSize(), 1);
    EXPECT_TRUE(ok.GetAt(0).IsCustom());
    EXPECT_EQ(ok.GetAt(0).m_strLabel.GetLength(), 32767);
    EXPECT_EQ(std::string(ok.GetAt(0).m_strText.GetString()), "<A>");

    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"label one beyond the box", column(20, tooLong, {0})},
        {"text one beyond the box", column(0, {0}, tooLong)},
        {"label with a 32-bit length", column(20, huge, {0})},
    };
    for (const Case& c : cases) {
        CColumnDefList back;
        MakeColumnDefList(back, {5});
        try {
            LoadFromBytes(c.bytes, [&](CArchive& ar) { back.Serialize(ar); });
            ADD_FAILURE() << "accepted " << c.what;
        } catch (const CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, 8017) << c.what;
            EXPECT_EQ(e.m_nSubCode, 3) << c.what;
        }
        EXPECT_EQ(back.GetSize(), 0) << c.what;
    }

    // A file that ends inside the label.
    std::vector<BYTE> cut = column(20, {5, 'N', 'a'}, {});
    CColumnDefList back;
    EXPECT_ANY_THROW(LoadFromBytes(cut, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(back.GetSize(), 0);
}

} // namespace
