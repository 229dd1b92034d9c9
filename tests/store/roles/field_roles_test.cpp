/*
 * Pins down the saved bytes and the value rules of sort keys, match conditions, replacements and
 * field values. The byte tests save an object and compare the result, or load a hand-made byte
 * list; ExpectDamage() covers lists that must fail with a given code and subcode. They go from the
 * base records, through the header the kinds share, to arrays, whose elements carry a marker, a
 * version and a kind number. The rule tests derive small classes from the real bases and add
 * little more than a comparison and the number 7, so the handling of unset values comes from the
 * bases.
 */
#include "core/storage/database_exception.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_values.h"
#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_role_arrays.h"
#include "store/roles/field_sort_key.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Loading must fail with exactly this database error.
void ExpectDamage(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& load, int code, int subcode)
{
    try {
        LoadFromBytes(bytes, load);
        // Reached when loading returns normally. Without this line, damaged bytes that load
        // without complaint would pass the test.
        ADD_FAILURE() << "no error, expected " << code << "/" << subcode;
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, code);
        EXPECT_EQ(e.m_nSubCode, subcode);
    }
}

// A condition of a kind only a test knows: enough to drive the base's saved record.
class CPlainMatch : public CFieldMatch {
public:
    explicit CPlainMatch(int fieldId = 0) : CFieldMatch(fieldId) { }
    CFieldMatch* Clone() const override { return new CPlainMatch(*this); }
    // The value's content is ignored; whether it is set decides between the specific and the
    // no-value mode.
    void SetFromValue(const CFieldValue& value) override { m_nMode = value.IsSet() ? kModeSpecific : kModeNoValue; }
    CFieldMatchEditor* CreateEditor(CRecordRegister*) override { return nullptr; }
};

// ---- The base records ---------------------------------------------------------------------

TEST(FieldSortKeyRecord, IsMarkerVersionFieldIdAndDirection)
{
    CFieldSortKey key(15);
    key.SetAscending(FALSE);
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { key.Serialize(ar); });
    // Marker 0x83, version 0, the field id in two bytes with the low one first, so 15 is 15, 0,
    // and last the direction, 0 for descending.
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x83, 0x00, 15, 0x00, 0x00}));
}

TEST(FieldSortKeyRecord, AnyNonZeroAscendingByteReadsAscending)
{
    for (BYTE ascending : {BYTE(1), BYTE(7), BYTE(255)}) {
        CFieldSortKey key;
        // Set to descending first, because a new key is ascending and the check below would
        // otherwise pass without the byte being read.
        key.SetAscending(FALSE);
        LoadFromBytes({0x83, 0x00, 0xE0, 0x01, ascending}, [&](CArchive& ar) { key.Serialize(ar); });
        // The bytes 0xE0, 0x01 make 0x01E0, which is 480. This id is still accepted, while 481 is
        // refused in the damage test below.
        EXPECT_EQ(key.m_nFieldId, 480);
        EXPECT_TRUE(key.IsAscending());
    }
    CFieldSortKey key;
    LoadFromBytes({0x83, 0x00, 2, 0x00, 0x00}, [&](CArchive& ar) { key.Serialize(ar); });
    EXPECT_FALSE(key.IsAscending());
    EXPECT_EQ(key.GetDirectionText(), "descending");
}

TEST(FieldSortKeyRecord, DamageRaisesItsErrorAndResetsTheKey)
{
    struct Case {
        std::vector<BYTE> bytes;
        int code, subcode;
    };
    // Every case spoils one part of an otherwise good record. The subcode tells which: 1 for the
    // marker, 2 for the version, 3 for the field id.
    const Case cases[] = {
        {{0x84, 0x00, 15, 0x00, 0x01}, 8042, 1},   // marker
        {{0x83, 0x01, 15, 0x00, 0x01}, 8085, 2},   // version
        {{0x83, 0x00, 0xE1, 0x01, 0x01}, 8042, 3}, // field id 481
    };
    for (const Case& c : cases) {
        // Field 40 and descending both differ from the reset state, so the checks after the
        // failure can tell a reset key from an untouched one.
        CFieldSortKey key(40);
        key.SetAscending(FALSE);
        ExpectDamage(
            c.bytes, [&](CArchive& ar) { key.Serialize(ar); }, c.code, c.subcode);
        EXPECT_EQ(key.m_nFieldId, 0);
        EXPECT_TRUE(key.IsAscending());
    }
}

TEST(FieldMatchRecord, IsWrittenAsVersionOne)
{
    CPlainMatch match(30);
    match.m_nMode = kModeAnyValue;
    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { match.Serialize(ar); });
    // Same layout as a sort key, with the mode in the last byte: kModeAnyValue is stored as 1.
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x88, 0x01, 30, 0x00, 0x01}));
}

TEST(FieldMatchRecord, ModesOfBothVersions)
{
    struct Case {
        BYTE version, stored;
        int mode;
    };
    // Version 0 held a no-value flag; version 1 holds the mode, and an unknown one reads as
    // the specific condition.
    const Case cases[] = {{0, 5, kModeNoValue},  {0, 0, kModeSpecific}, {1, 0, kModeSpecific},
                          {1, 1, kModeAnyValue}, {1, 2, kModeNoValue},  {1, 7, kModeSpecific}};
    for (const Case& c : cases) {
        CPlainMatch match;
        // The same stored byte depends on the version before it: 0 is the specific mode in both,
        // but a non-zero 5 in version 0 means no value, whereas 7 in version 1 falls back to
        // specific.
        LoadFromBytes({0x88, c.version, 17, 0x00, c.stored}, [&](CArchive& ar) { match.Serialize(ar); });
        EXPECT_EQ(match.m_nFieldId, 17);
        EXPECT_EQ(match.m_nMode, c.mode) << int(c.version) << "/" << int(c.stored);
    }
}

TEST(FieldMatchRecord, DamageRaisesItsErrorAndResetsTheCondition)
{
    struct Case {
        std::vector<BYTE> bytes;
        int code, subcode;
    };
    // Version 2 is one above the version that saving writes. In the third case both id bytes are
    // 0xFF, which is no valid field id.
    const Case cases[] = {
        {{0x89, 0x01, 17, 0x00, 0x00}, 8045, 1},
        {{0x88, 0x02, 17, 0x00, 0x00}, 8088, 2},
        {{0x88, 0x01, 0xFF, 0xFF, 0x00}, 8045, 3},
    };
    for (const Case& c : cases) {
        CPlainMatch match(17);
        match.m_nMode = kModeSpecific;
        ExpectDamage(
            c.bytes, [&](CArchive& ar) { match.Serialize(ar); }, c.code, c.subcode);
        // A failed load leaves no half-read condition behind: the field is 0 and the mode is no
        // value, not the 17 and specific it started with.
        EXPECT_EQ(match.m_nFieldId, 0);
        EXPECT_EQ(match.m_nMode, kModeNoValue);
    }
}

TEST(FieldMatchText, ModesDescribeThemselves)
{
    CPlainMatch match(17);
    match.m_nMode = kModeAnyValue;
    // The mode texts need no register, so a null one will do. For the specific mode the base has
    // nothing to describe and gives an empty text.
    EXPECT_EQ(match.GetText(nullptr), "Any Value");
    match.m_nMode = kModeNoValue;
    EXPECT_EQ(match.GetText(nullptr), "No Value");
    match.m_nMode = kModeSpecific;
    EXPECT_EQ(match.GetText(nullptr), "");
}

TEST(FieldMatchRange, OnlyASpecificConditionOnTheKeysFieldNarrows)
{
    CPlainMatch match(17);
    CFieldSortKey key(17), other(18);
    match.m_nMode = kModeSpecific;
    // Both parts have to hold, the specific mode and the same field id; each of the checks that
    // follow breaks one of them.
    EXPECT_TRUE(match.IsSpecificOn(key));
    EXPECT_FALSE(match.IsSpecificOn(other));
    for (int mode : {kModeAnyValue, kModeNoValue}) {
        match.m_nMode = mode;
        EXPECT_FALSE(match.IsSpecificOn(key));
    }
}

// ---- The kinds' own records ---------------------------------------------------------------

TEST(FieldKindRecords, EveryKindsMarkerAndVersionErrors)
{
    struct Case {
        BYTE marker, highest;
        int markerError, versionError;
    };
    // Sort keys and match conditions of the text, flag, link, currency, date, time, dynamic
    // reference and integer kinds.
    const Case cases[] = {
        {0x84, 0, 8063, 8107}, {0x89, 1, 8064, 8108}, {0x86, 0, 8030, 8071}, {0x8B, 0, 8031, 8072},
        {0x85, 0, 8053, 8096}, {0x8A, 0, 8054, 8097}, {0x93, 0, 8033, 8075}, {0x94, 1, 8034, 8076},
        {0x91, 0, 8035, 8078}, {0x92, 1, 8036, 8079}, {0x9D, 0, 8065, 8109}, {0x9E, 0, 8066, 8110},
        {0x9A, 0, 8037, 8080}, {0x9B, 0, 8038, 8081}, {0xA2, 0, 8049, 8092}, {0xA3, 0, 8050, 8093},
    };
    for (const Case& c : cases) {
        auto header = [&](CArchive& ar) {
            // The highest version is passed for both version arguments, so it is the one written
            // when saving and also the upper limit when loading.
            SerializeKindHeader(ar, c.marker, c.highest, c.highest, c.markerError, c.versionError);
        };
        EXPECT_EQ(SaveToBytes(header), (std::vector<BYTE>{c.marker, c.highest}));
        // 0xFF is not a version in any case of the table, so a load that failed to return the
        // version it read would be noticed.
        BYTE version = 0xFF;
        // Older versions must still be read. For marker 0x89, with highest version 1, both 0 and 1
        // load and come back as read, and 2 is then refused with 8108 and subcode 2.
        for (BYTE v = 0; v <= c.highest; ++v) {
            LoadFromBytes({c.marker, v}, [&](CArchive& ar) {
                version = SerializeKindHeader(ar, c.marker, c.highest, c.highest, c.markerError, c.versionError);
            });
            EXPECT_EQ(version, v);
        }
        // The casts are needed because adding 1 to a BYTE gives an int, which a braced list of
        // bytes does not accept without one.
        ExpectDamage({BYTE(c.marker + 1), 0}, header, c.markerError, 1);
        ExpectDamage({c.marker, BYTE(c.highest + 1)}, header, c.versionError, 2);
    }
}

// ---- Elements and arrays ------------------------------------------------------------------

TEST(FieldArrays, AnEmptyArrayIsMarkerVersionAndZeroCount)
{
    CSortKeyArray keys;
    CMatchArray matches;
    // The count takes two bytes, so an empty array is four bytes long.
    EXPECT_EQ(SaveToBytes([&](CArchive& ar) { keys.Serialize(ar); }), (std::vector<BYTE>{0x87, 0, 0, 0}));
    EXPECT_EQ(SaveToBytes([&](CArchive& ar) { matches.Serialize(ar); }), (std::vector<BYTE>{0x8C, 0, 0, 0}));
    LoadFromBytes({0x87, 0, 0, 0}, [&](CArchive& ar) { keys.Serialize(ar); });
    LoadFromBytes({0x8C, 0, 0, 0}, [&](CArchive& ar) { matches.Serialize(ar); });
    EXPECT_EQ(keys.GetSize(), 0);
    EXPECT_EQ(matches.GetSize(), 0);
}

TEST(FieldArrays, DamagedArraysAndElementsRaiseTheirErrors)
{
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int code, subcode;
    };
    // To read the last case: 0x87, 0 is the array's marker and version, 1, 0 a count of one, 0x90,
    // 0 the element's marker and version, and 9 a kind beyond the eight that exist. The bytes can
    // end there because each error is raised before an object's own record is read.
    const Case sortKeyCases[] = {
        {"array marker", {0x88, 0, 0, 0}, 8043, 1},
        {"array version", {0x87, 1, 0, 0}, 8086, 2},
        {"element marker", {0x87, 0, 1, 0, 0x91, 0, 1}, 8044, 1},
        {"element version", {0x87, 0, 1, 0, 0x90, 1, 1}, 8087, 2},
        {"no object in an array", {0x87, 0, 1, 0, 0x90, 0, 0}, 8010, 1},
        {"kind 9", {0x87, 0, 1, 0, 0x90, 0, 9}, 8010, 2},
    };
    for (const Case& c : sortKeyCases) {
        SCOPED_TRACE(c.what);
        CSortKeyArray keys;
        ExpectDamage(
            c.bytes, [&](CArchive& ar) { keys.Serialize(ar); }, c.code, c.subcode);
        // No element remains after a failure, even where the count of one had already been read.
        EXPECT_EQ(keys.GetSize(), 0);
    }
    // Differs from the sort keys in one point: an empty element and an unknown kind share the
    // error 8012 with subcode 2, while sort keys tell them apart by subcodes 1 and 2.
    const Case matchCases[] = {
        {"array marker", {0x8D, 0, 0, 0}, 8046, 1},
        {"array version", {0x8C, 1, 0, 0}, 8089, 2},
        {"element marker", {0x8C, 0, 1, 0, 0x90, 0, 1}, 8047, 1},
        {"element version", {0x8C, 0, 1, 0, 0x8F, 1, 1}, 8090, 2},
        {"no object in an array", {0x8C, 0, 1, 0, 0x8F, 0, 0}, 8012, 2},
        {"kind 9", {0x8C, 0, 1, 0, 0x8F, 0, 9}, 8012, 2},
    };
    for (const Case& c : matchCases) {
        SCOPED_TRACE(c.what);
        CMatchArray matches;
        ExpectDamage(
            c.bytes, [&](CArchive& ar) { matches.Serialize(ar); }, c.code, c.subcode);
        EXPECT_EQ(matches.GetSize(), 0);
    }
}

TEST(FieldArrays, AnEmptyReferenceIsReadWhereOneIsAllowed)
{
    CFieldSortKey placeholder;
    // The pointer starts out non-null so that the null found afterwards must come from loading. It
    // points to an object on the stack, so loading may overwrite the pointer but must not delete
    // what it points to.
    CFieldSortKey* key = &placeholder;
    // The TRUE permits kind 0, an empty reference. The arrays above refuse that same byte.
    LoadFromBytes({0x90, 0, 0}, [&](CArchive& ar) { SerializeSortKeyElement(ar, key, TRUE); });
    EXPECT_EQ(key, nullptr);
    CFieldMatch* match = nullptr;
    EXPECT_EQ(SaveToBytes([&](CArchive& ar) { SerializeMatchElement(ar, match, TRUE); }),
              (std::vector<BYTE>{0x8F, 0, 0}));
}

TEST(FieldArrays, TheKindTableNamesTheClassesOfEveryKind)
{
    EXPECT_STREQ(GetSortKeyClassName(1), "CTextSortKey");
    EXPECT_STREQ(GetMatchClassName(2), "CFlagMatch");
    EXPECT_STREQ(GetSortKeyClassName(7), "CDynamicLinkSortKey");
    EXPECT_STREQ(GetMatchClassName(8), "CIntMatch");
    // Kinds run from 1 to 8, so 0 and 9 are the nearest numbers on either side, and both give a
    // null name.
    EXPECT_EQ(GetSortKeyClassName(0), nullptr);
    EXPECT_EQ(GetMatchClassName(9), nullptr);
    // A class outside the table has no kind number.
    EXPECT_EQ(GetMatchKindNumber(CPlainMatch(3)), 0);
}

TEST(FieldArrays, FindFieldAnswersTheFirstConditionOnTheField)
{
    CMatchArray matches;
    matches.Add(new CPlainMatch(15));
    matches.Add(new CPlainMatch(30));
    matches.Add(new CPlainMatch(30));
    // Field 30 stands at positions 1 and 2, and the lower one is the answer.
    EXPECT_EQ(matches.FindField(30), 1);
    EXPECT_EQ(matches.FindField(15), 0);
    EXPECT_EQ(matches.FindField(40), -1);
}

// ---- The rules every kind's value follows ------------------------------------------------

// An integer value ordered and tested by the base's frames, as a kind would use them.
class CFrameValue : public CIntFieldValue {
public:
    explicit CFrameValue(int fieldId) : CIntFieldValue(fieldId) { }
    CFieldValue* Clone() const override { return new CFrameValue(*this); }
    int Compare(const CFieldValue& other, CRecordRegister*, const CFieldSortKey& key, int) const override
    {
        int result = 0;
        // This has to come before the numbers are read and before the direction is applied. When
        // either side is unset the result is final, and that keeps unset values last in a
        // descending order too.
        if (CompareNotSet(other, result))
            return result;
        const LONG a = m_nValue, b = static_cast<const CIntFieldValue&>(other).m_nValue;
        // The numbers are compared, not subtracted, since a difference of two large values could
        // overflow. For 3 against 5 the result is -1, which a descending key turns round.
        return ApplyDirection(a < b ? -1 : a > b ? 1 : 0, key);
    }
    BOOL Matches(CRecordRegister*, const CFieldMatch& match, int) const override
    {
        BOOL result = FALSE;
        // The base settles the any-value and no-value modes and every unset value. What gets past
        // this line is a set value under a specific condition.
        if (MatchesByMode(match, result))
            return result;
        return m_nValue == 7;
    }
};

// Sets every qualifying value to 7, or clears it.
class CSevenReplace : public CFieldReplace {
public:
    using CFieldReplace::CFieldReplace;
    CFieldReplace* Clone() const override { return new CSevenReplace(*this); }
    void SetFromValue(const CFieldValue&) override { }
    CFieldReplaceEditor* CreateEditor(CRecordRegister*, int) override { return nullptr; }
    // The answer and the state report different things: the return value says whether the number
    // changed, and state says whether the value is to end up set. When clearing, the number is not
    // touched, so the answer is FALSE and state alone carries the request.
    BOOL ApplyToValue(CFieldValue& value, StateChange& state) const override
    {
        if (m_bClear) {
            state = MakeNotSet;
            return FALSE;
        }
        auto& number = static_cast<CIntFieldValue&>(value);
        // Compared before the assignment below, which would make the answer FALSE every time.
        const BOOL changed = number.m_nValue != 7;
        number.m_nValue = 7;
        state = MakeSet;
        return changed;
    }
};

TEST(FieldValueRules, ValuesWithoutAValueComeLastInBothDirections)
{
    CFrameValue set(8), unset(8), unset2(8);
    set.SetValue(3);
    CFieldSortKey ascending(8), descending(8);
    descending.SetAscending(FALSE);
    for (const CFieldSortKey* key : {&ascending, &descending}) {
        EXPECT_LT(set.Compare(unset, nullptr, *key, 0), 0);
        EXPECT_GT(unset.Compare(set, nullptr, *key, 0), 0);
        EXPECT_EQ(unset.Compare(unset2, nullptr, *key, 0), 0);
        // Two unset values must rank as equal in the index comparison as well, whichever direction
        // the key has.
        EXPECT_EQ(unset.CompareForIndex(unset2, nullptr, *key, 0), 0);
    }
    CFrameValue bigger(8);
    bigger.SetValue(5);
    EXPECT_LT(set.Compare(bigger, nullptr, ascending, 0), 0);
    EXPECT_GT(set.Compare(bigger, nullptr, descending, 0), 0);
    EXPECT_TRUE(unset.IsEqual(unset2));
    EXPECT_FALSE(set.IsEqual(unset));
}

TEST(FieldValueRules, AValueWithoutAValueMeetsOnlyNoValue)
{
    CFrameValue unset(8), seven(8), three(8);
    seven.SetValue(7);
    three.SetValue(3);
    CPlainMatch match(8);
    // The last three columns are the expected answers for an unset value, for 7 and for 3. Under
    // the specific mode 7 alone matches, because that is the number CFrameValue tests for.
    const struct {
        int mode;
        BOOL unset, seven, three;
    } cases[] = {
        {kModeNoValue, TRUE, FALSE, FALSE}, {kModeAnyValue, FALSE, TRUE, TRUE}, {kModeSpecific, FALSE, TRUE, FALSE}};
    for (const auto& c : cases) {
        match.m_nMode = c.mode;
        EXPECT_EQ(unset.Matches(nullptr, match, 0), c.unset) << c.mode;
        EXPECT_EQ(seven.Matches(nullptr, match, 0), c.seven) << c.mode;
        EXPECT_EQ(three.Matches(nullptr, match, 0), c.three) << c.mode;
    }
}

TEST(FieldValueRules, ReplacingMakesTheNotSetStateTheRuleAsksFor)
{
    CFrameValue value(8);
    // The value starts unset, which is what the rule's no-value mode asks for. It qualifies,
    // becomes 7 and is marked as set.
    EXPECT_TRUE(value.ApplyReplace(CSevenReplace(8, kModeNoValue, 0)));
    EXPECT_TRUE(value.IsSet());
    EXPECT_EQ(value.m_nValue, 7);
    // Already 7 and set: nothing changes.
    EXPECT_FALSE(value.ApplyReplace(CSevenReplace(8, kModeAnyValue, 0)));
    // The number does not change here, but the value goes from set to unset, and that counts as a
    // change. Applying the same rule again finds it unset already and answers FALSE.
    EXPECT_TRUE(value.ApplyReplace(CSevenReplace(8, kModeAnyValue, 1)));
    EXPECT_FALSE(value.IsSet());
    EXPECT_FALSE(value.ApplyReplace(CSevenReplace(8, kModeAnyValue, 1)));
}

TEST(FieldValueRules, CopyFromTakesTheFieldIdToo)
{
    CFrameValue a(8), b(9);
    b.SetValue(4);
    a.CopyFrom(b);
    // The id changes from 8 to 9 together with the value, so GetFieldIds() below names field 9 as
    // well.
    EXPECT_EQ(a.m_nFieldId, 9);
    EXPECT_EQ(a.m_nValue, 4);
    EXPECT_TRUE(a.IsEqual(b));
    CFieldIdList ids;
    a.GetFieldIds(ids);
    EXPECT_EQ(ids.GetCount(), 1);
    EXPECT_EQ(ids.GetAt(0), 9);
}

TEST(FieldValueRules, FindFieldObjectFromBeyondTheEndFindsNothing)
{
    CFieldObjectArray values;
    values.Add(new CFrameValue(8));
    // The position works both ways: it gives the place to start from and receives the place found.
    // Starting at 5 in an array of one finds nothing and turns it into -1, so it must be set again
    // before the next search.
    int position = 5;
    EXPECT_EQ(FindFieldObject(values, 8, &position), nullptr);
    EXPECT_EQ(position, -1);
    position = 0;
    EXPECT_EQ(FindFieldObject(values, 8, &position), values.GetValue(0));
    EXPECT_EQ(position, 0);
}

} // namespace
