// The saved records of sort orders and selection criteria: their first bytes, a round trip
// that keeps every key and condition in order with its direction or mode, and damaged
// records that fail with their codes and leave nothing half loaded.
#include "core/storage/database_exception.h"
#include "tests/core/archive_bytes.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace testtype;
using namespace testcriteria;

namespace {

// Runs the load over the bytes and passes only when it throws a CDatabaseException carrying both
// expected codes. A load that returns normally has to be reported by hand, because without the
// ADD_FAILURE a damaged record that loads quietly would count as a pass. An exception of another
// type is not caught here.
void ExpectDamage(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& load, int code, int subcode)
{
    try {
        LoadFromBytes(bytes, load);
        ADD_FAILURE() << "no error, expected " << code << "/" << subcode;
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, code);
        EXPECT_EQ(e.m_nSubCode, subcode);
    }
}

TEST(SortOrderRecord, ThreeKeysReloadInTheirOrderAndDirections)
{
    // Two kinds and both directions are mixed, so a reload that swaps keys or drops a direction
    // shows up.
    CSortOrder saved = OrderOf({TextKey(kTextName, FALSE), IntKey(kIntA), TextKey(kTextColour)});
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { saved.Serialize(ar); });
    // An ASSERT, because the next check reads begin() + 5 and would run past a shorter record.
    ASSERT_GE(bytes.size(), 5u);
    // Marker 0xFD11 and version 0, then the key array's marker byte.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 5), (std::vector<BYTE>{0x11, 0xFD, 0, 0, 0x87}));

    // The target already holds a key. A load that appended would end with 4 keys, so the count of
    // 3 shows that the old ones are replaced.
    CSortOrder loaded = OrderOf({IntKey(kIntB)});
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetKeyCount(), 3);
    EXPECT_TRUE(loaded.IsEqual(saved));
    EXPECT_EQ(loaded.GetKey(0)->m_nFieldId, kTextName);
    EXPECT_FALSE(loaded.GetKey(0)->IsAscending());
    EXPECT_EQ(loaded.GetKey(1)->m_nFieldId, kIntA);
    EXPECT_EQ(loaded.GetKey(2)->m_nFieldId, kTextColour);
}

TEST(SortOrderRecord, DamageFailsWithItsCodeAndLeavesNoKeys)
{
    CSortOrder saved = OrderOf({TextKey(kTextName)});
    const std::vector<BYTE> good = SaveToBytes([&](CArchive& ar) { saved.Serialize(ar); });
    struct Case {
        const char* what;
        std::size_t at;
        BYTE value;
        int code, subcode;
    };
    // Each row overwrites the one byte at offset "at". The marker is stored low byte first, so
    // 0x12 at offset 0 turns 0xFD11 into 0xFD12, the marker a criteria record starts with: the
    // wrong kind of record is refused too.
    const Case cases[] = {
        {"marker", 0, 0x12, 8039, 1},
        {"version 1", 2, 1, 8082, 2},
        // The key's element frame: marker 0x90, version 0, then the kind byte.
        {"kind 9", 10, 9, 8010, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes = good;
        bytes[c.at] = c.value;
        // Two keys are in place before the load, so a count of 0 means the failed load emptied the
        // order, even when it stopped at the marker before reading a key.
        CSortOrder loaded = OrderOf({IntKey(kIntA), IntKey(kIntB)});
        ExpectDamage(
            bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, c.code, c.subcode);
        EXPECT_EQ(loaded.GetKeyCount(), 0);
    }
}

TEST(CriteriaRecord, RelaxedCriteriaReloadRelaxedWithTheirConditions)
{
    CSelectionCriteria saved = CriteriaOf(CSelectionCriteria::kRelaxed,
                                          {IntCondition(kIntA, OperatorGreater, 4), TextCondition(kTextName, "ash"),
                                           ModeCondition(kTextColour, kModeNoValue, true)});
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { saved.Serialize(ar); });
    // Five bytes are checked at the front and four at the back, so nine is the least size at which
    // the two ranges stay apart.
    ASSERT_GE(bytes.size(), 9u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 5), (std::vector<BYTE>{0x12, 0xFD, 0, 0, 0x8C}));
    // The mode closes the record as 32 bits.
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 4, bytes.end()), (std::vector<BYTE>{1, 0, 0, 0}));

    CSelectionCriteria loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_nMode, CSelectionCriteria::kRelaxed);
    ASSERT_EQ(loaded.GetConditionCount(), 3);
    EXPECT_TRUE(loaded.IsEqual(saved));
    EXPECT_EQ(loaded.GetCondition(2)->m_nMode, kModeNoValue);
}

TEST(CriteriaRecord, DamageFailsWithItsCodeAndLeavesNoConditions)
{
    CSelectionCriteria saved = CriteriaOf(CSelectionCriteria::kRestrictive, {IntCondition(kIntA, OperatorEqual, 1)});
    const std::vector<BYTE> good = SaveToBytes([&](CArchive& ar) { saved.Serialize(ar); });
    struct Case {
        const char* what;
        std::size_t at;
        BYTE value;
        int code, subcode;
    };
    // The marker 0xFD12 is stored as 12 FD. Changing offset 1 gives 0xFE12 and changing offset 0
    // gives 0xFD7F, so both halves have to match. The two version rows show that a version just
    // above 0 and a much higher one end in the same codes.
    const Case cases[] = {
        {"marker", 1, 0xFE, 8040, 1},
        {"marker's low byte", 0, 0x7F, 8040, 1},
        {"version 1", 2, 1, 8083, 2},
        {"version 0x7F", 2, 0x7F, 8083, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes = good;
        bytes[c.at] = c.value;
        // The target differs from the saved criteria and is not empty, so the count of 0 below can
        // only come from the failed load clearing it.
        CSelectionCriteria loaded = CriteriaOf(CSelectionCriteria::kRelaxed, {IntCondition(kIntB, OperatorLess, 3)});
        ExpectDamage(
            bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, c.code, c.subcode);
        EXPECT_EQ(loaded.GetConditionCount(), 0);
    }
}

} // namespace
