// The saved forms of sort orders, selection criteria, favourite searches and indexes, and
// the register's parts as the database layer saves and loads them: byte layouts worked
// out by hand, damage refused with the corrupt-file exception, nothing half-read kept.
#include "core/storage/database_exception.h"
#include "database/search/record_search.h"
#include "database/document/register_parts.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "store/changes/equal_values_criteria.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/records/record.h"
#include "store/registers/register_set.h"
#include "tests/core/archive_bytes.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testtype;
using namespace testcriteria;

namespace {

// Runs the load and gives the database exception's code and subcode ({0, 0} when none).
std::pair<int, int> LoadError(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& load)
{
    // Catches the database exception and no other type, so an error of a different kind passes
    // through and fails the calling test instead of being mistaken for the expected refusal.
    try {
        LoadFromBytes(bytes, load);
    } catch (CDatabaseException& e) {
        return {e.m_nCode, e.m_nSubCode};
    }
    // The pair {0, 0} means that the load ran to its end, so a test expecting, say, {8105, 1}
    // fails plainly when damaged bytes are accepted.
    return {0, 0};
}

// An integer key on field 70 (0x46), descending, in its array: the element frame (0x90,
// version 0, kind 8), the key's base record (0x83, version 0, field id, ascending byte 0)
// and the integer kind's own (0xA2, version 0).
const std::vector<BYTE> kIntKeyOrder = {0x11, 0xFD, 0x00, 0x00, 0x87, 0x00, 0x01, 0x00, 0x90,
                                        0x00, 0x08, 0x83, 0x00, 0x46, 0x00, 0x00, 0xA2, 0x00};

// "At least 5" on field 70 in relaxed criteria: the array (0x8C, version 0, one element),
// the element frame (0x8F, 0, kind 8), the condition's base record (0x88, version 1, field
// id, mode 0), the integer kind's (0xA3, version 0, operator 5, operand 5), then the mode.
const std::vector<BYTE> kAtLeastFive = {0x12, 0xFD, 0x00, 0x00, 0x8C, 0x00, 0x01, 0x00, 0x8F,
                                        0x00, 0x08, 0x88, 0x01, 0x46, 0x00, 0x00, 0xA3, 0x00,
                                        0x05, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};

TEST(SortOrderRecord, WritesAndReadsTheLayout)
{
    // The FALSE is what puts 0 in the ascending byte, and kIntA is the field id 0x46 that stands
    // before it, low byte first, as 46 00.
    CSortOrder order = OrderOf({IntKey(kIntA, FALSE)});
    EXPECT_EQ(SaveToBytes([&](CArchive& ar) { order.Serialize(ar); }), kIntKeyOrder);

    // Three kinds of key in one order: the reader has to create an object of the right class for
    // each element, which is why the class of the last key is checked below besides its equality.
    CSortOrder three = OrderOf({TextKey(kTextName, FALSE), IntKey(kIntA), new CDateSortKey(kDate)});
    const auto bytes = SaveToBytes([&](CArchive& ar) { three.Serialize(ar); });
    CSortOrder back;
    LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetKeyCount(), 3);
    EXPECT_TRUE(back.IsEqual(three));
    EXPECT_EQ(back.GetKeyField(0), kTextName);
    EXPECT_FALSE(back.IsKeyAscending(0));
    EXPECT_EQ(back.GetKey(2)->GetRuntimeClass(), RUNTIME_CLASS(CDateSortKey));
}

TEST(SelectionCriteriaRecord, WritesTheLowByteOfTheModeAndReadsTheWholeWord)
{
    // The source mode is 0x101, yet the expected bytes end in 01 00 00 00: the low byte is written
    // and the upper part of the word stays zero.
    CSelectionCriteria criteria = CriteriaOf(0x101, {IntCondition(kIntA, OperatorGreaterOrEqual, 5)});
    EXPECT_EQ(SaveToBytes([&](CArchive& ar) { criteria.Serialize(ar); }), kAtLeastFive);

    CSelectionCriteria back;
    // The stored word is 1 while the source has 0x101. The reload must still count as inclusive
    // and compare equal to the source.
    LoadFromBytes(kAtLeastFive, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsInclusive()) << "mode 1 reloads as relaxed";
    ASSERT_EQ(back.GetConditionCount(), 1);
    EXPECT_TRUE(back.IsEqual(criteria));

    std::vector<BYTE> restrictive = kAtLeastFive;
    // Byte 23 is the low byte of the mode: the operator is byte 18, the operand takes bytes 19 to
    // 22 and the mode bytes 23 to 26. The load goes into the object that was inclusive a moment
    // ago, so it also shows that the old mode does not linger.
    restrictive[23] = 0;
    LoadFromBytes(restrictive, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_FALSE(back.IsInclusive());
}

TEST(SavedSearchRecord, VersionZeroListsItsColumnsAsFieldIds)
{
    // Version 0, the name "Old", empty restrictive criteria, an empty sort order, then a
    // field id list (version 1, three ids, no reverse index).
    std::vector<BYTE> bytes = {0x00, 0x00, 0x03, 'O', 'l', 'd'};
    // The first twelve bytes are the criteria: their array header with a count of 0, then a mode
    // word of 0. The remaining eight are the sort order's array header, also with a count of 0.
    const std::vector<BYTE> empty = {0x12, 0xFD, 0x00, 0x00, 0x8C, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0x00, 0x00, 0x11, 0xFD, 0x00, 0x00, 0x87, 0x00, 0x00, 0x00};
    bytes.insert(bytes.end(), empty.begin(), empty.end());
    // After the version and the count 03 00 come the ids, low byte first: 14 00 is 20, 46 00 is 70
    // and 1E 00 is 30, which are the text, integer and date fields checked below in this order.
    // The closing 00 00 stands for the absent reverse index.
    const std::vector<BYTE> ids = {0x01, 0x03, 0x00, 0x14, 0x00, 0x46, 0x00, 0x1E, 0x00, 0x00, 0x00};
    bytes.insert(bytes.end(), ids.begin(), ids.end());

    CFavouriteSearch search;
    LoadFromBytes(bytes, [&](CArchive& ar) { search.Serialize(ar); });
    EXPECT_EQ(std::string(search.m_strName.GetString()), "Old");
    ASSERT_EQ(search.m_columns.GetSize(), 3);
    EXPECT_EQ(search.m_columns.GetAt(0).m_nFieldId, kTextName);
    EXPECT_EQ(search.m_columns.GetAt(1).m_nFieldId, kIntA);
    EXPECT_EQ(search.m_columns.GetAt(2).m_nFieldId, kDate);

    // Written again it is version 1 with column records, and reads back equal.
    const auto saved = SaveToBytes([&](CArchive& ar) { search.Serialize(ar); });
    // The first byte of a saved search is its version, so this shows that an old search is
    // upgraded merely by being saved again.
    EXPECT_EQ(saved[0], 0x01);
    CFavouriteSearch again;
    LoadFromBytes(saved, [&](CArchive& ar) { again.Serialize(ar); });
    EXPECT_TRUE(again.IsEqual(&search));

    // One above the version that is written. The search still holds "Old" from the first load, so
    // the empty name checked afterwards can only come from the failed load clearing it.
    bytes[0] = 0x02;
    EXPECT_EQ(LoadError(bytes, [&](CArchive& ar) { search.Serialize(ar); }), std::make_pair(8105, 1));
    EXPECT_TRUE(search.m_strName.IsEmpty()) << "a failed load leaves the search cleared";
}

// Gives each test a register with four records inside a document, with the persistence layer under
// test installed. Members are destroyed in reverse order, so the register goes first, then its
// document, and the parts object last.
class RegisterPartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The persistence object is a setting shared by the whole process. The one it replaces is
        // kept so that TearDown can put it back.
        m_previous = SetRegisterPartsPersistence(&m_parts);
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        const char* names[] = {"Wren", "ash", "Holly", "birch"};
        // The values count down from 3: record 0 is Wren with 3, record 1 ash with 2, record 2
        // Holly with 1 and record 3 birch with 0. Sorted by value the records therefore run in the
        // reverse of the order they were added, and a list left unsorted cannot pass for a sorted
        // one.
        LONG value = 3;
        for (const char* name : names) {
            CRecord* r = m_reg.AddNewRecord();
            r->SetTextField(kTextName, name);
            r->SetInt(kIntA, value--);
        }
    }
    void TearDown() override
    {
        // The register is emptied while the parts object is still installed. After that the
        // earlier object is restored, since m_parts dies with the fixture and later tests must not
        // reach it.
        m_reg.Reset();
        SetRegisterPartsPersistence(m_previous);
    }

    std::vector<BYTE> Save()
    {
        // The loads in these tests pass the same FALSE, 0, 0, so both directions use the same
        // form.
        return SaveToBytes([&](CArchive& ar) { m_reg.Serialize(ar, FALSE, 0, 0); });
    }

    std::string Names(const CRecordIndex& index)
    {
        // Joins the names in the index's own order: GetAt turns a position into a record number,
        // and the register turns that into a record. A record without a name would show as "-".
        std::string s;
        for (LONG p = 0; p < index.GetCount(); ++p)
            s += (p ? "," : "") + std::string(m_reg.GetRecord(LONG(index.GetAt(p)))->GetTextOr(kTextName, "-"));
        return s;
    }

    CDatabaseRegisterParts m_parts;
    CRegisterPartsPersistence* m_previous = nullptr;
    CRegisterSet m_doc;
    CRecordRegister m_reg;
};

TEST_F(RegisterPartsTest, IndexesSearchesAndItemListsComeBack)
{
    CColumnDefList columns;
    MakeColumnDefList(columns, {kIntA, kTextName});
    // The condition "at most 2" leaves out Wren, whose value is 3. Ascending by value the others
    // are birch (0), Holly (1) and ash (2).
    m_reg.AddIndex(std::make_unique<CRecordIndex>(
                       "#0", "By Number", &m_reg, OrderOf({IntKey(kIntA)}),
                       CriteriaOf(CSelectionCriteria::kRestrictive, {IntCondition(kIntA, OperatorLessOrEqual, 2)}),
                       FALSE, FALSE, 36, &columns),
                   0);
    // A second index of another sort, without a condition, so that all four records are in it. Its
    // expected order, ash,birch,Holly,Wren, ignores case: in byte order the capitals would come
    // first.
    m_reg.AddIndex(
        std::make_unique<CRecordIndex>("d-x", "", &m_reg, OrderOf({TextKey(kTextName)}), Every(), TRUE, FALSE, -1), 0);
    CRecordIndex* byNumber = m_reg.GetIndex("#0");
    // The search title is not among the constructor's arguments, so it is set separately and must
    // be saved on its own account.
    byNumber->m_strSearchTitle = "Small";
    // Takes a record number, not a position. Record 1 is ash, which stands at position 2 of the
    // list by number, and that is where its bit is looked for after loading.
    m_reg.SetTagged(1, TRUE);
    ASSERT_EQ(Names(*byNumber), "birch,Holly,ash");
    ASSERT_EQ(byNumber->m_nTagged, 1);

    CRegisterSearches& searches = CRegisterSearches::Of(m_reg);
    searches.KeepPowerFindCriteria(
        m_reg, CriteriaOf(CSelectionCriteria::kRelaxed, {TextCondition(kTextName, "h", TEXT_MATCH_LEFT)}));
    // Owned here and alive to the end of the test, so it can still be compared with the condition
    // that comes back after the register has been emptied.
    std::unique_ptr<CFieldMatch> find(IntCondition(kIntA, OperatorEqual, 3));
    searches.KeepFindCondition(m_reg, *find);
    const CSortOrder order = OrderOf({TextKey(kTextName, FALSE)});
    // The second argument chooses the list: FALSE files the search under m_savedSearches, TRUE
    // under m_savedTagSearches. Sort order and columns are optional and may be null, as in the
    // next call.
    searches.AddFavourite(m_reg, FALSE, "Named", Every(), &order, &columns);
    searches.AddFavourite(m_reg, TRUE, "Low", CriteriaOf(0, {IntCondition(kIntA, OperatorLess, 2)}), nullptr, nullptr);
    CRegisterItemLists::Of(m_reg).GetList(CRegisterItemLists::ExportLayouts).SetAt("Mine", "a=1", 4);

    const std::vector<BYTE> bytes = Save();
    // Everything is dropped before the load, and the three checks that follow confirm it. Without
    // this step the later checks could be met by what was still in memory.
    m_reg.Reset();
    EXPECT_EQ(m_reg.GetIndex("#0"), nullptr);
    EXPECT_EQ(CRegisterSearches::Of(m_reg).m_savedSearches.size(), 0u);
    EXPECT_EQ(CRegisterItemLists::Of(m_reg).GetList(CRegisterItemLists::ExportLayouts).GetCount(), 0);

    LoadFromBytes(bytes, [&](CArchive& ar) { m_reg.Serialize(ar, FALSE, 0, 0); });
    CRecordIndex* loaded = m_reg.GetIndex("#0");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Names(*loaded), "birch,Holly,ash");
    EXPECT_EQ(std::string(loaded->m_strDescription.GetString()), "By Number");
    EXPECT_EQ(std::string(loaded->m_strSearchTitle.GetString()), "Small");
    EXPECT_EQ(loaded->m_nImageIndex, 36);
    EXPECT_TRUE(loaded->m_bDeletable);
    EXPECT_TRUE(loaded->m_columns.IsEqual(columns));
    // The tag count and the tag bits are kept by the index itself, so both are checked: a right
    // count with the bit at a wrong position would still be a loss.
    EXPECT_EQ(loaded->m_nTagged, 1);
    EXPECT_TRUE(loaded->IsTagBitSet(2)) << "record 1 (Holly) at position 2";
    CRecordIndex* selector = m_reg.GetIndex("d-x");
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->m_bSelector);
    EXPECT_FALSE(selector->m_bTrackTags);
    EXPECT_EQ(Names(*selector), "ash,birch,Holly,Wren");

    CRegisterSearches& back = CRegisterSearches::Of(m_reg);
    EXPECT_EQ(back.m_lastSearchCriteria.GetConditionCount(), 1);
    EXPECT_TRUE(back.m_lastSearchCriteria.IsInclusive());
    ASSERT_NE(back.m_pLastSearchMatch, nullptr);
    EXPECT_TRUE(back.m_pLastSearchMatch->IsEqual(find.get()));
    ASSERT_EQ(back.m_savedSearches.size(), 1u);
    EXPECT_TRUE(back.m_savedSearches[0].m_sortOrder.IsEqual(order));
    ASSERT_EQ(back.m_savedTagSearches.size(), 1u);
    EXPECT_EQ(std::string(back.m_savedTagSearches[0].m_strName.GetString()), "Low");
    CString settings;
    EXPECT_TRUE(CRegisterItemLists::Of(m_reg).GetList(CRegisterItemLists::ExportLayouts).Lookup("Mine", settings));
    EXPECT_EQ(settings, "a=1");

    // Saving what was loaded gives the same bytes.
    EXPECT_EQ(Save(), bytes);
}

TEST_F(RegisterPartsTest, FormTextsComeFromTheSecondSetOfFormLists)
{
    // Each name is put in one of the two lists and not in the other, so a hit or a miss tells
    // which list the lookup asked. A miss and a null name both give an empty text rather than an
    // error.
    CRegisterItemLists& lists = CRegisterItemLists::Of(m_reg);
    lists.GetList(CRegisterItemLists::SecondTexts).SetAt("Invoice", "text of the second set", -1);
    lists.GetList(CRegisterItemLists::FirstTexts).SetAt("Receipt", "text of the first set", -1);
    EXPECT_EQ(m_reg.LookupItemText(1, "Invoice"), "text of the second set");
    EXPECT_EQ(m_reg.LookupItemText(0, "Invoice"), "") << "another kind";
    EXPECT_EQ(m_reg.LookupItemText(1, "Receipt"), "") << "the first set is not asked";
    EXPECT_EQ(m_reg.LookupItemText(1, nullptr), "");
}

// Keys and conditions that do not fit the record type are damage: the register is not
// loaded half-way.
TEST_F(RegisterPartsTest, KeysAndConditionsOfTheWrongFieldOrKindAreRefused)
{
    // One way to make a register whose saved bytes are well formed but do not fit its record type:
    // damage plants the misfit in memory, and error is the code and subcode expected when the
    // bytes are read back.
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::pair<int, int> error;
    };
    // A sort key that does not fit gives 8039 and a condition that does not fit gives 8040,
    // whether it sits in an index, the last Find condition or a favourite. The steps capture by
    // reference and run in the loop below, after the register has been reset.
    const Case cases[] = {
        {"an index keyed on a field the type does not have",
         [&] {
             m_reg.AddIndex(
                 std::make_unique<CRecordIndex>("#0", "X", &m_reg, OrderOf({IntKey(100)}), Every(), FALSE, FALSE, 36),
                 CRecordRegister::kIndexNoBuild);
         },
         {8039, 3}},
        {"a text key on an integer field",
         [&] {
             m_reg.AddIndex(std::make_unique<CRecordIndex>("#0", "X", &m_reg, OrderOf({TextKey(kIntA)}), Every(), FALSE,
                                                           FALSE, 36),
                            CRecordRegister::kIndexNoBuild);
         },
         {8039, 3}},
        {"an index condition of the wrong kind",
         [&] {
             // The kind is wrong here, not the field: the type does have kTextName, but as text,
             // and an integer condition cannot be asked of it.
             m_reg.AddIndex(std::make_unique<CRecordIndex>("#0", "X", &m_reg, OrderOf({IntKey(kIntA)}),
                                                           CriteriaOf(0, {IntCondition(kTextName, 0, 1)}), FALSE, FALSE,
                                                           36),
                            CRecordRegister::kIndexNoBuild);
         },
         {8040, 3}},
        {"a last Find condition on a foreign field",
         [&] {
             // The condition is destroyed when this step returns, before the register is saved.
             // The expected refusal on loading therefore depends on the register having kept a
             // copy of its own.
             std::unique_ptr<CFieldMatch> match(IntCondition(101, 0, 1));
             CRegisterSearches::Of(m_reg).KeepFindCondition(m_reg, *match);
         },
         {8040, 3}},
        {"a favourite sorted by a text key on a date field",
         [&] {
             const CSortOrder order = OrderOf({TextKey(kDate)});
             CRegisterSearches::Of(m_reg).AddFavourite(m_reg, FALSE, "F", Every(), &order, nullptr);
         },
         {8039, 3}},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty register, so that one misfit never carries over into the
        // next.
        m_reg.Reset();
        // A sound record goes in beside the damage. The register still holds it when the load
        // begins, and the bytes hold it too, so a count of 0 afterwards shows that neither the old
        // nor the newly read record was kept.
        m_reg.AddNewRecord()->SetTextField(kTextName, "Kept");
        c.damage();
        // Saving does not judge whether parts fit the type. The misfit is written as it stands,
        // and the refusal comes on loading.
        const std::vector<BYTE> bytes = Save();
        EXPECT_EQ(LoadError(bytes, [&](CArchive& ar) { m_reg.Serialize(ar, FALSE, 0, 0); }), c.error) << c.what;
        EXPECT_EQ(m_reg.m_allocated.GetCount(), 0) << c.what << ": the register is left empty";
        EXPECT_TRUE(m_reg.m_indexes.empty()) << c.what;
    }
}

TEST_F(RegisterPartsTest, ADamagedIndexChecksumIsRefused)
{
    m_reg.AddIndex(std::make_unique<CRecordIndex>("#0", "By Name", &m_reg, OrderOf({TextKey(kTextName)}), Every(),
                                                  FALSE, FALSE, 36),
                   0);
    CRecordIndex* index = m_reg.GetIndex("#0");
    // The index is saved directly, not through the register, so byte 0 of the result is the
    // index's own first byte. The header checks at the end of the test rely on this.
    auto bytes = SaveToBytes([&](CArchive& ar) { index->Serialize(ar); });
    // The description's last character lies inside the checksum block.
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find("By Name");
    ASSERT_NE(at, std::string::npos);
    // "By Name" has seven characters, so offset 6 is its final "e". Replacing one letter by
    // another keeps all lengths right, and the checksum is the one thing left to give the damage
    // away.
    bytes[at + 6] = 'f';
    // Built with no keys, conditions or columns, so anything found in it after the failed load
    // would have come from the damaged bytes.
    CRecordIndex loaded(&m_reg, CSortOrder(), CSelectionCriteria());
    EXPECT_EQ(LoadError(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), std::make_pair(8058, 3));
    EXPECT_EQ(loaded.GetCount(), 0);
    EXPECT_EQ(loaded.m_columns.GetSize(), 0) << "reset to the (empty) construction columns";

    // The altered letter is still in the bytes, yet the subcode is now 1 instead of 3: the leading
    // byte is judged before the checksum.
    bytes[0] = 0x8E;
    EXPECT_EQ(LoadError(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), std::make_pair(8058, 1));
    // Puts the right leading byte back so that reading gets as far as the second byte, whose value
    // 4 is refused with a code of its own.
    bytes[0] = 0x8D;
    bytes[1] = 4;
    EXPECT_EQ(LoadError(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), std::make_pair(8101, 2));
}

// A record type with two unique fields: a code and a number.
enum : int { kCode = 20, kNumber = 70, kRemark = 21 };

// The class, its field table and its constructor depend on each other in turn: the table names the
// runtime class, and the constructor points at the table. Hence the order of declaration, then
// table, then constructor body.
class CStallRecord : public CRecord {
    DECLARE_DYNCREATE(CStallRecord)
public:
    CStallRecord();
};
IMPLEMENT_DYNCREATE(CStallRecord, CRecord)

const CFieldTable& StallTable()
{
    // Built on the first call and never deleted. Records keep a plain pointer to the table, so it
    // has to outlive all of them.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CStallRecord);
        t->m_strTypeKey = "Stall";
        t->m_strSingular = "stall";
        t->m_strPlural = "stalls";
        t->m_byRecordType = 0xD7;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 1;
        t->AddField(kCode, FieldKindText, kFieldFlagUnique);
        // Left without the unique flag on purpose: it serves as the ordinary column that the index
        // test asks for.
        t->AddField(kRemark, FieldKindText);
        t->AddField(kNumber, FieldKindInt, kFieldFlagUnique);
        t->AddFieldLabel(kCode, "t_str_Code", "Code\nStall Code\nCd\nCode\n8");
        t->AddFieldLabel(kRemark, "t_str_Remark", "Remark\nRemark\nRm\nRemark\n20");
        t->AddFieldLabel(kNumber, "t_str_Number", "Number\nNumber\nNo\nNumber\n6");
        t->m_strTitleTemplate = "<Code>";
        t->Complete();
        return t;
    }();
    return *table;
}

CStallRecord::CStallRecord()
{
    m_pFieldTable = &StallTable();
}

TEST(UniqueFieldsIndex, HoldsEveryRecordByTheUniqueFieldsWithTheirColumns)
{
    CDatabaseRegisterParts parts;
    CRegisterPartsPersistence* previous = SetRegisterPartsPersistence(&parts);
    {
        // The inner block ends the lives of the register and the document while parts is still
        // installed. The previous object is put back after that.
        CRegisterSet doc;
        CRecordRegister reg;
        reg.Attach(&doc, &StallTable(), doc.AddRegister(&reg));
        // The two "b2" rows share a code and differ in number, so the second key has to decide
        // between them: record 2 with 3 comes before record 0 with 7. "A1" comes before "b2" with
        // or without regard to case.
        const std::pair<const char*, LONG> rows[] = {{"b2", 7}, {"A1", 9}, {"b2", 3}, {"c", 1}};
        for (const auto& [code, number] : rows) {
            CRecord* r = reg.AddNewRecord();
            r->SetTextField(kCode, code);
            r->SetInt(kNumber, number);
        }
        reg.AddNewRecord(); // neither field set: last
        // Asks for the remark alone. The index keeps the requested column first and appends the
        // unique fields, which gives the three columns checked below.
        CColumnDefList wanted;
        MakeColumnDefList(wanted, {kRemark});
        reg.CreateUniqueFieldsIndex(wanted);
        CRecordIndex* index = reg.GetIndex("d-uniq");
        ASSERT_NE(index, nullptr);
        EXPECT_TRUE(index->m_bSelector);
        EXPECT_FALSE(index->m_bDeletable);
        EXPECT_EQ(index->m_nImageIndex, -1);
        std::vector<DWORD> order;
        for (LONG p = 0; p < index->GetCount(); ++p)
            order.push_back(index->GetAt(p));
        EXPECT_EQ(order, (std::vector<DWORD>{1, 2, 0, 3, 4})) << "by code without regard to case, then number";
        ASSERT_EQ(index->m_columns.GetSize(), 3);
        EXPECT_EQ(index->m_columns.GetAt(0).m_nFieldId, kRemark);
        EXPECT_EQ(index->m_columns.GetAt(1).m_nFieldId, kCode);
        EXPECT_EQ(index->m_columns.GetAt(2).m_nFieldId, kNumber);
        reg.Reset();
    }
    SetRegisterPartsPersistence(previous);
}

// A record type whose unique field is a link to a record of its own type, named by a code.
enum : int { kNext = 60 };
constexpr int kLinkNext = 1;

class CPenRecord : public CRecord {
    DECLARE_DYNCREATE(CPenRecord)
public:
    CPenRecord();
};
IMPLEMENT_DYNCREATE(CPenRecord, CRecord)

const CFieldTable& PenTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CPenRecord);
        t->m_strTypeKey = "Pen";
        t->m_strSingular = "pen";
        t->m_strPlural = "pens";
        t->m_byRecordType = 0xD8;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 1;
        t->AddField(kCode, FieldKindText);
        t->AddField(kNext, FieldKindLink, kFieldFlagUnique);
        t->AddFieldLabel(kCode, "t_str_Code", "Code\nPen Code\nCd\nCode\n8");
        t->AddFieldLabel(kNext, "t_lnk_Next", "Next\nNext Pen\nNx\nNext\n8");
        t->AddLinkField(kLinkNext, kNext, 0, 0, "Next");
        // A pen is referred to by its code, although the link itself holds a record number. The
        // two give different orders in the test below, which is the point of its data.
        t->m_nReferenceField = kCode;
        t->m_strTitleTemplate = "<Code>";
        t->Complete();
        return t;
    }();
    return *table;
}

CPenRecord::CPenRecord()
{
    m_pFieldTable = &PenTable();
}

// The unique index over a link orders the links by the record they point to, so that an
// equal link narrows the index to its own run and the uniqueness check finds its clash
// there (ordered by the linked records' codes, a link could not be looked up by its value).
TEST(UniqueFieldsIndex, ALinkIsLookedUpByTheRecordItPointsTo)
{
    CDatabaseRegisterParts parts;
    CRegisterPartsPersistence* previous = SetRegisterPartsPersistence(&parts);
    {
        CRegisterSet doc;
        CRecordRegister reg;
        reg.Attach(&doc, &PenTable(), doc.AddRegister(&reg));
        // Pen 1 ("a") is linked to by pens 2 and 4, pen 0 ("z") by pen 3.
        const std::pair<const char*, LONG> rows[] = {{"z", -1}, {"a", -1}, {"m", 1}, {"b", 0}, {"c", 1}};
        for (const auto& [code, next] : rows) {
            CRecord* r = reg.AddNewRecord();
            r->SetTextField(kCode, code);
            if (next >= 0)
                r->SetLink(kNext, DWORD(next));
        }
        reg.CreateUniqueFieldsIndex(CColumnDefList());
        CRecordIndex* index = reg.GetIndex("d-uniq");
        ASSERT_NE(index, nullptr);
        // The cast yields null if the index was not given a CSortOrder, and its keys could then
        // not be inspected.
        const auto* order = dynamic_cast<const CSortOrder*>(&index->GetSortOrder());
        ASSERT_NE(order, nullptr);
        ASSERT_EQ(order->GetKeyCount(), 1);
        EXPECT_EQ(order->GetKey(0)->GetRuntimeClass(), RUNTIME_CLASS(CDynamicLinkSortKey));
        // By record number pen 3, linking to pen 0, comes before pens 2 and 4, linking to pen 1.
        // By the linked codes it would be the other way round, as "a" sorts before "z", giving 2,
        // 4, 3.
        std::vector<DWORD> listed;
        for (LONG p = 0; p < index->GetCount(); ++p)
            listed.push_back(index->GetAt(p));
        EXPECT_EQ(listed, (std::vector<DWORD>{3, 2, 4, 0, 1})) << "by the pen linked to, pens linking nowhere last";

        CLinkFieldValue toPenOne(kNext);
        toPenOne.SetLink(1);
        CEqualValuesCriteria criteria;
        criteria.AddEqualCondition(toPenOne);
        // Both ends are inclusive and serve as input and output: they go in as the whole list, 0
        // to 4, and come back as 1 to 2, the positions of pens 2 and 4.
        LONG lo = 0, hi = index->GetCount() - 1;
        ASSERT_TRUE(index->NarrowRange(criteria, lo, hi, VariantCurrent));
        EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(LONG(1), LONG(2))) << "the run of links to pen 1";

        // A new pen linking to pen 0 clashes with pen 3.
        CRecord* added = reg.AddNewRecord();
        added->SetTextField(kCode, "d");
        // Record number 0 is a real link, not an absent one. The code "d" is new but would not
        // matter, as the code is not a unique field of this type.
        added->SetLink(kNext, 0);
        CString message;
        // Starts at -1 because 0 is a valid record number and could not stand for "no clash".
        LONG clash = -1;
        added->CheckUniqueFields(message, &clash);
        EXPECT_EQ(clash, 3);
        reg.Reset();
    }
    SetRegisterPartsPersistence(previous);
}

} // namespace

// A list's tag bits come back at their positions wherever they fall in the saved words:
// the first and last bit of a word, the first of the next, the last entry.
TEST_F(RegisterPartsTest, TagBitsComeBackAtTheirPositionsAcrossWords)
{
    // 66 more records after the fixture's four (values 3 to 0): 70 in all, each value
    // once, so the list by value holds 70 positions.
    for (int i = 4; i < 70; ++i) {
        // From here on a record's number equals its value, whereas the fixture's four run the
        // other way: position 0 of the list by value holds record 3, and position 4 holds record
        // 4.
        CRecord* r = m_reg.AddNewRecord();
        r->SetTextField(kTextName, "");
        r->SetInt(kIntA, i);
    }
    m_reg.AddIndex(std::make_unique<CRecordIndex>("#0", "By value", &m_reg, OrderOf({IntKey(kIntA)}), Every(), FALSE,
                                                  FALSE, -1),
                   0);
    CRecordIndex* byValue = m_reg.GetIndex("#0");
    ASSERT_EQ(byValue->GetCount(), 70);
    // With 32 bits to a word, 0 and 31 are the ends of the first, 32 and 63 those of the second,
    // and 64 begins the third. The 70 entries use just six bits of that third word, so 69 is the
    // last one in a part-filled word.
    const std::vector<LONG> tagged = {0, 31, 32, 63, 64, 69};
    std::vector<bool> want(70, false);
    for (LONG p : tagged) {
        // Tagging goes by record number, so each position is translated through the index first;
        // position 0, for instance, tags record 3.
        m_reg.SetTagged(LONG(byValue->GetAt(p)), TRUE);
        want[std::size_t(p)] = true;
    }
    ASSERT_EQ(byValue->m_nTagged, 6);
    const std::vector<BYTE> bytes = Save();
    m_reg.Reset();
    LoadFromBytes(bytes, [&](CArchive& ar) { m_reg.Serialize(ar, FALSE, 0, 0); });
    CRecordIndex* loaded = m_reg.GetIndex("#0");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetCount(), 70);
    EXPECT_EQ(loaded->m_nTagged, 6);
    // All 70 positions are compared, not just the tagged six, so a bit that moved to a neighbour
    // or appeared from nowhere is caught even when the count is right.
    for (LONG p = 0; p < 70; ++p)
        EXPECT_EQ(loaded->IsTagBitSet(p) != 0, want[std::size_t(p)]) << "position " << p;
}
