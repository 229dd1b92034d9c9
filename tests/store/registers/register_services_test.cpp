// The register's services to the layers above it: the map of internal field names, the
// steps after a document opens, command routing to records, the record context menu, the
// Find + Replace record and the type's edit handler.
#include "platform/collections/containers.h"
#include "platform/menus/menu.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The ids run from 5 to 9 without a gap, but each stands for a different case in the name map:
// plain text, computed name, date, counted field, and a label with no internal name.
enum : int {
    kName = 5,
    kTitledName = 6, // computed name field
    kBorn = 7,
    kOffspring = 8, // counted
    kHidden = 9,    // a label without an internal name
};

// The next number up, kCmdTest + 1, has to stay unmapped, because the routing test sends it as the
// command that no record handles.
constexpr UINT kCmdTest = 40001;

// Declared ahead of its body because the two need each other: the record's constructor takes the
// table's address, and the table names the record's runtime class.
const CFieldTable& NamedTable();

// Adds no behaviour. It exists as a type of its own so that a dynamic_cast can tell a handler made
// by CNamedRecord from one the base class would supply.
class CKeptEditHandler : public CRecordEditHandler {
public:
    using CRecordEditHandler::CRecordEditHandler;
};

// A record type that leaves a trace of whatever the register asks of it: a count of handled
// commands, a list of registers it added detail pages for, and menu items with recognisable ids.
class CNamedRecord : public CRecord {
    DECLARE_DYNCREATE(CNamedRecord)
public:
    CNamedRecord()
    {
        m_pFieldTable = &NamedTable();
        // The handler captures this, so every record counts its own commands, the register's
        // prototype included. The routing test depends on that to tell a record's command from a
        // type's command.
        MapCommand(kCmdTest, [this] { ++m_nHandled; });
    }
    void AddDetailPages(CRecordRegister* reg) override { s_detailPagesFor.push_back(reg); }
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override { return new CKeptEditHandler(reg); }
    // The ids 40100 here and 40200 below differ so that the menu tests can read from the ids alone
    // which of the two methods added an item, and where.
    void AppendTypeContextCommands(CMenu& menu) override { menu.AppendMenu(MF_STRING, 40100, "Type item"); }
    void AppendTypeCommands(CMenu& menu, CContextCommandTable*) override
    {
        menu.AppendMenu(MF_STRING, 40200, "Record item");
    }

    int m_nHandled = 0;
    // Static because the test does not choose the object on which the register makes this call. It
    // therefore outlives a single test and has to be emptied in SetUp().
    static std::vector<CRecordRegister*> s_detailPagesFor;
};

IMPLEMENT_DYNCREATE(CNamedRecord, CRecord)
std::vector<CRecordRegister*> CNamedRecord::s_detailPagesFor;

const CFieldTable& NamedTable()
{
    // Built once, on the first call, and kept until the program ends. No CNamedRecord may be
    // constructed inside the lambda: its constructor calls NamedTable() again while the static is
    // still being initialised, which C++ leaves undefined.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CNamedRecord);
        t->m_strTypeKey = "Named";
        t->m_strPlural = "named things";
        t->m_byRecordType = 0xB1;
        t->m_byCurrentLayout = 1; // above the limit: the flag byte is written, so integers are stored
        t->AddField(kName, FieldKindText);
        // The computed-name flag is what keeps this field out of the name map, although its label
        // below does carry an internal name.
        t->AddField(kTitledName, FieldKindText, kFieldFlagComputedName);
        t->AddField(kBorn, FieldKindDate);
        t->AddField(kHidden, FieldKindInt);
        t->AddCountedField(kOffspring);
        // The fourth part of a label is the internal name. Here it holds the term Animal between
        // tildes, which SetUp() registers as Vivezud, so the map is expected to hold VIVEZUDNAME
        // for this field.
        t->AddFieldLabel(kName, "a_str_Name", "Name\nName\nNm\n~Animal~Name\n20");
        t->AddFieldLabel(kTitledName, "a_str_TitledName", "Titled Name\nTitled\nTtl\nTitledName\n20");
        t->AddFieldLabel(kBorn, "a_date_Born", "Date Of Birth\nBorn\nBorn\nDateOfBirth\n10");
        t->AddFieldLabel(kOffspring, "a_int_Offspring", "Offspring\nOffspring\nOff\nOffspringCount\n5");
        // Stops after two parts, so there is no fourth one to serve as internal name.
        t->AddFieldLabel(kHidden, "a_int_Hidden", "Hidden\nHidden");
        t->Complete();
        return t;
    }();
    return *table;
}

// The document's side of the register: records what the register asks of it.
class CRecordingParts : public CRegisterPartsPersistence {
public:
    void SerializeIndexes(CArchive&, CRecordRegister&) override {}
    void SerializeLastSearch(CArchive&, CRecordRegister&) override {}
    void SerializeSavedSearches(CArchive&, CRecordRegister&) override {}
    void SerializeItemLists(CArchive&, CRecordRegister&, WORD) override {}
    void ResetParts(CRecordRegister&) override {}
    // Keeps the address, not a copy, so a test can check that it was this very register that
    // reported.
    void AfterOpen(CRecordRegister& reg) override { m_afterOpen.push_back(&reg); }
    BOOL IsRedrawDeferred(const CRecordRegister&) const override { return m_bDeferred; }

    std::vector<CRecordRegister*> m_afterOpen;
    BOOL m_bDeferred = FALSE;
};

class RegisterServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The term is registered before the table is attached, because the names in the register's
        // map must already contain the expanded term.
        RegisterTerm("Animal", "Vivezud");
        // The hook is shared by the whole program, so the earlier one is kept for TearDown() to
        // put back.
        m_previous = SetRegisterPartsPersistence(&m_parts);
        m_reg.Attach(nullptr, &NamedTable());
        // Emptied after Attach(), so the list holds nothing but what the test itself brings about.
        CNamedRecord::s_detailPagesFor.clear();
    }
    void TearDown() override
    {
        // m_parts is a member and dies with the fixture. Without this step the hook would go on
        // pointing at it in later tests.
        SetRegisterPartsPersistence(m_previous);
        ClearTerms();
    }

    CRecordingParts m_parts;
    CRegisterPartsPersistence* m_previous = nullptr;
    CRecordRegister m_reg;
};

TEST_F(RegisterServices, InternalNamesMapToFieldIdsExpandedAndUpperCased)
{
    int id = 0;
    EXPECT_TRUE(m_reg.m_fieldIdsByName.Lookup("VIVEZUDNAME", id));
    EXPECT_EQ(id, kName);
    EXPECT_TRUE(m_reg.m_fieldIdsByName.Lookup("DATEOFBIRTH", id));
    EXPECT_EQ(id, kBorn);
    EXPECT_FALSE(m_reg.m_fieldIdsByName.Lookup("TITLEDNAME", id)) << "computed name fields are left out";
    EXPECT_FALSE(m_reg.m_fieldIdsByName.Lookup("OFFSPRINGCOUNT", id)) << "counted fields are left out";
    EXPECT_EQ(m_reg.m_fieldIdsByName.GetCount(), 2) << "a label without an internal name adds nothing";
}

TEST_F(RegisterServices, AfterOpenAddsDetailPagesAndTellsTheDocument)
{
    // Both lists must hold exactly one entry, so a register that reported twice, or added its
    // pages twice, would fail as well.
    m_reg.AfterOpen();
    ASSERT_EQ(CNamedRecord::s_detailPagesFor.size(), 1u);
    EXPECT_EQ(CNamedRecord::s_detailPagesFor[0], &m_reg);
    ASSERT_EQ(m_parts.m_afterOpen.size(), 1u);
    EXPECT_EQ(m_parts.m_afterOpen[0], &m_reg);
}

TEST_F(RegisterServices, ResetMakesTheTypesOwnEditHandler)
{
    // The handler is there before Reset() is called, since attaching the table already made one.
    // Reset() must leave the register with the same kind of handler, tied to this register, and
    // not with a null pointer or the base type.
    EXPECT_TRUE(dynamic_cast<CKeptEditHandler*>(m_reg.m_pEditHandler));
    m_reg.Reset();
    EXPECT_TRUE(dynamic_cast<CKeptEditHandler*>(m_reg.m_pEditHandler));
    EXPECT_EQ(m_reg.m_pEditHandler->m_pRegister, &m_reg);
}

TEST_F(RegisterServices, CommandsReachRecordsOnlyOutsideChangesAndDeferredRedraw)
{
    CRecord* record = m_reg.AddNewRecord();
    ASSERT_TRUE(record);
    const LONG n = record->m_nRecordNumber;
    // The cast relies on the table, which names CNamedRecord as the class of its records.
    auto* named = static_cast<CNamedRecord*>(record);

    EXPECT_TRUE(m_reg.RouteRecordCommand(n, kCmdTest, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(named->m_nHandled, 1);
    EXPECT_FALSE(m_reg.RouteRecordCommand(n, kCmdTest + 1, CN_COMMAND, nullptr, nullptr)) << "no handler";

    const struct {
        const char* what;
        LONG number;
        BOOL inChanges;
        BOOL deferred;
    } refused[] = {
        {"no record", 0x100000, FALSE, FALSE},
        {"number not in use", n + 1, FALSE, FALSE},
        {"negative number", -1, FALSE, FALSE},
        {"change transaction open", n, TRUE, FALSE},
        {"redraw deferred", n, FALSE, TRUE},
    };
    for (const auto& c : refused) {
        // Both flags are set on each pass, so a case cannot inherit the state of the one before it
        // and every refusal has a single cause.
        m_reg.m_bInChanges = c.inChanges;
        m_parts.m_bDeferred = c.deferred;
        EXPECT_FALSE(m_reg.RouteRecordCommand(c.number, kCmdTest, CN_COMMAND, nullptr, nullptr)) << c.what;
    }
    // Still 1 from the first command: the refused calls did not run the handler and then merely
    // report FALSE.
    EXPECT_EQ(named->m_nHandled, 1);

    // The last case above left redraw deferred. It is cleared here so that the open change
    // transaction is the one reason for the next refusal.
    m_parts.m_bDeferred = FALSE;
    m_reg.m_bInChanges = TRUE;
    EXPECT_FALSE(m_reg.RouteTypeCommand(kCmdTest, CN_COMMAND, nullptr, nullptr));
    m_reg.m_bInChanges = FALSE;
    EXPECT_TRUE(m_reg.RouteTypeCommand(kCmdTest, CN_COMMAND, nullptr, nullptr));
    // A type command goes to the prototype, whose own count rises from 0 to 1. The record's count
    // is a separate one.
    EXPECT_EQ(static_cast<CNamedRecord*>(m_reg.m_pPrototype)->m_nHandled, 1);
}

std::vector<UINT> MenuIds(const CMenu& menu)
{
    std::vector<UINT> ids;
    // A separator has no command and reports id 0, so the zeros in the expected lists mark where
    // the groups are divided.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        ids.push_back(menu.GetMenuItemID(i));
    return ids;
}

TEST_F(RegisterServices, RecordMenuHasTheRecordsItemsTheTypesItemsThenAddRecord)
{
    CRecord* record = m_reg.AddNewRecord();
    CMenu withRecord;
    ASSERT_TRUE(withRecord.CreatePopupMenu());
    m_reg.BuildRecordMenu(record, withRecord, nullptr);
    // Read in order: the record's own item 40200, a separator, the four commands that act on a
    // record, the type's item 40100, a separator, and Add Record.
    EXPECT_EQ(MenuIds(withRecord), (std::vector<UINT>{40200, 0, kCmdDuplicateRecord, kCmdUpdateRecordKey,
                                                      kCmdDeleteRecord, kCmdTagRecordKey, 40100, 0, kCmdAddRecord}));
    CString text;
    // Looked up by command id, not by position, so the text check does not depend on the order
    // tested above. The tab in the text divides the caption from the shortcut.
    withRecord.GetMenuString(kCmdAddRecord, text, MF_BYCOMMAND);
    EXPECT_STREQ(text.GetString(), "&Add Record...\tKeypad+");

    CMenu typeOnly;
    ASSERT_TRUE(typeOnly.CreatePopupMenu());
    // Without a record, the record's own item, the four record commands and the separator between
    // them all drop out, leaving the last three entries of the longer menu.
    m_reg.BuildRecordMenu(nullptr, typeOnly, nullptr);
    EXPECT_EQ(MenuIds(typeOnly), (std::vector<UINT>{40100, 0, kCmdAddRecord}));

    // The user interface's own appender takes over.
    static std::vector<UINT> appended;
    // The list is static because the lambda below captures nothing and could not reach a local
    // one. Being static it keeps its contents, so it is cleared in case the test runs more than
    // once in a process.
    appended.clear();
    RecordMenuCommandAppender previous = SetRecordMenuCommandAppender([](CMenu& menu, UINT id) {
        appended.push_back(id);
        menu.AppendMenu(MF_STRING, id, "x");
    });
    CMenu viaHook;
    ASSERT_TRUE(viaHook.CreatePopupMenu());
    m_reg.BuildRecordMenu(nullptr, viaHook, nullptr);
    // Put back before the check, so that menus built by later tests do not go through this lambda.
    SetRecordMenuCommandAppender(previous);
    // The type's item does not pass through the hook, since AppendTypeContextCommands() adds it to
    // the menu directly.
    EXPECT_EQ(appended, std::vector<UINT>{kCmdAddRecord});
}

TEST_F(RegisterServices, FindReplaceRecordIsAClone)
{
    CRecord* record = m_reg.AddNewRecord();
    record->SetTextField(kName, "Tom");
    m_reg.SetFindReplaceRecord(record);
    CRecord* kept = m_reg.GetFindReplaceRecord();
    ASSERT_TRUE(kept);
    // A different object with the same text, and one that belongs to no cluster: the register
    // keeps a copy apart from its stored records.
    EXPECT_NE(kept, record);
    EXPECT_EQ(kept->m_pCluster, nullptr);
    EXPECT_STREQ(kept->GetTextOr(kName, "").GetString(), "Tom");
    m_reg.SetFindReplaceRecord(nullptr);
    EXPECT_EQ(m_reg.GetFindReplaceRecord(), nullptr);
}

TEST_F(RegisterServices, RecordRefUnpacksOnUse)
{
    CRecord* record = m_reg.AddNewRecord();
    record->SetTextField(kName, "Kit");
    // The number is taken while the record is still unpacked. Once the clusters are packed,
    // PeekRecord() finds nothing under it, and the old pointer must not be used any more.
    const LONG n = record->m_nRecordNumber;
    m_reg.PackChangedClusters();
    ASSERT_EQ(m_reg.PeekRecord(n), nullptr);
    CRecordRef ref(&m_reg, n);
    ASSERT_TRUE(ref.Get());
    EXPECT_STREQ(ref->GetTextOr(kName, "").GetString(), "Kit");
    // PeekRecord() looks without unpacking, so an answer here shows that ref.Get() brought the
    // record back, and that both give the same object.
    EXPECT_EQ(m_reg.PeekRecord(n), ref.Get());
    ref.Reset();
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(RecordExchangeFields, UserFieldsThenSourceAndStamps)
{
    CNamedRecord record;
    CDWordArray numbers, ids, extra;
    CStringArray names, names2;
    record.GetExchangeFields(numbers, ids, extra, names, names2, TRUE);
    // The last argument decides on 25 of these entries: with FALSE, as at the end of the test, 3
    // remain. Entries 0 to 24 are the user fields, and 25 to 27 the source and stamps.
    ASSERT_EQ(numbers.GetSize(), 28);
    EXPECT_EQ(numbers[0], 1u);
    EXPECT_EQ(ids[3], 376u);
    // The numbers are not simply the index plus one, as entry 5 has number 11. The ids checked
    // among the user fields do keep step with the index: 373 + 3 is 376, 373 + 5 is 378 and 373 +
    // 24 is 397.
    EXPECT_EQ(numbers[5], 11u);
    EXPECT_EQ(ids[5], 378u);
    EXPECT_EQ(numbers[24], 45u);
    EXPECT_EQ(ids[24], 397u);
    EXPECT_EQ(numbers[25], 101u);
    EXPECT_EQ(ids[25], 440u);
    EXPECT_EQ(ids[26], 436u);
    EXPECT_EQ(numbers[27], 104u);
    EXPECT_EQ(ids[27], 438u);
    EXPECT_EQ(names.GetSize(), 28);
    EXPECT_EQ(extra[0], 0u);

    CDWordArray n2, i2, e2;
    CStringArray a2, b2;
    record.GetExchangeFields(n2, i2, e2, a2, b2, FALSE);
    EXPECT_EQ(n2.GetSize(), 3);
}

} // namespace
