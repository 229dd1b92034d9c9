/*
 * Exercises the change cycle of records: opening, storing and discarding one change, and
 * committing or rolling back a transaction over two registers that share a document. Tests fill
 * the registers outside a transaction, call BeginChanges, edit or add records, and end with
 * CommitChanges, whose first argument keeps or undoes the work. Backups beyond a register's
 * high-water mark go to a paging file, and a test document can make that file fail so that the
 * fallback to memory is seen. Text dumps taken before and after show whether a rollback restored
 * what was there. Recording handlers and captured messages cover the notifications and questions
 * on the way.
 */
#include "core/files/text_files.h"
#include "core/storage/database_exception.h"
#include "platform/files/file.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace testtype;
namespace fs = std::filesystem;

namespace {

// Every message box shown, answered with a set answer.
std::vector<std::string> g_messages;
// One answer serves for each box until a test changes it. SetUp puts it back to IDNO.
int g_answer = IDNO;

int CaptureMessage(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_messages.push_back(text ? text : "");
    return g_answer;
}

// A file that fails after a set number of writes, as a full disk does.
class CFailingFile : public CFile {
public:
    // Counts calls to Write, not bytes. With 4, the first four go through whole and the fifth and
    // later ones fail.
    explicit CFailingFile(int writesBeforeFailure) : m_nWritesLeft(writesBeforeFailure) {}
    void Write(const void* buffer, UINT count) override
    {
        if (m_nWritesLeft-- <= 0) {
            // Half of the bytes reach the disk before it is full.
            CFile::Write(buffer, count / 2);
            // By now half of the data is in the file, so whoever catches this must not treat the
            // copy as written.
            AfxThrowFileException(CFileException::diskFull, 28, GetFilePath());
        }
        CFile::Write(buffer, count);
    }
    int m_nWritesLeft;
};

// Chooses how the paging file behaves. The settings are read when the file is opened, so a test
// sets them before its first backup is paged.
class CTestDocument : public CRegisterSet {
public:
    int m_nFailAfterWrites = -1; // -1: a plain file
    // Checked first, so it wins over a failure count.
    BOOL m_bRefuseFile = FALSE;

protected:
    std::unique_ptr<CFile> OpenPagingFile(const char* name) override
    {
        // Null is how this function reports that no file could be made. Nothing is thrown, unlike
        // a failed write.
        if (m_bRefuseFile)
            return nullptr;
        if (m_nFailAfterWrites < 0)
            return CRegisterSet::OpenPagingFile(name);
        auto file = std::make_unique<CFailingFile>(m_nFailAfterWrites);
        if (!file->Open(name, CFile::modeReadWrite | CFile::modeCreateNew))
            return nullptr;
        return file;
    }
};

// Notes every notification in order.
class CRecordingHandler : public CRecordEditHandler {
public:
    // The log is borrowed and shared by the handlers of both registers, so the order of calls
    // across registers shows in it.
    explicit CRecordingHandler(CRecordRegister* reg, std::vector<std::string>* log)
        : CRecordEditHandler(reg), m_log(log)
    {
    }
    // Joins the numbers with commas and gives empty text for an empty list. Added and changed
    // lists are logged as "3/1", and "/" alone means neither had an entry.
    static std::string List(const CIdList& list)
    {
        std::string s;
        for (LONG i = 0; i < list.GetCount(); ++i)
            s += (i ? "," : "") + std::to_string(list.GetAt(i));
        return s;
    }
    std::string Name() const { return "r" + std::to_string(m_pRegister->m_nIndex) + "."; }
    void OnBeginChanges(DWORD stamp) override
    {
        // This class never touches m_bInChanges itself, so the base has to run here, and in the
        // rollback and end calls, for the flag the test reads to follow the transaction.
        CRecordEditHandler::OnBeginChanges(stamp);
        m_log->push_back(Name() + "begin");
    }
    void OnRollbackChanges(const CIdList& a, const CIdList& c) override
    {
        CRecordEditHandler::OnRollbackChanges(a, c);
        m_log->push_back(Name() + "rollback " + List(a) + "/" + List(c));
    }
    void OnCommitChanges(DWORD, const CIdList& a, const CIdList& c) override
    {
        // Noted now because the lists have been emptied by the time OnPropagateChanges is called
        // for this register.
        m_nAddedAtCommit = a.GetCount();
        m_log->push_back(Name() + "commit " + List(a) + "/" + List(c));
        // The transaction-start values are still there to compare with.
        for (LONG i = 0; i < c.GetCount(); ++i) {
            CRecord* r = m_pRegister->GetRecord(LONG(c.GetAt(i)));
            m_log->push_back(Name() + "old " + r->GetTextOr(kTextName, "", VariantSecond).GetString());
        }
    }
    void OnPropagateChanges(DWORD stamp, const CIdList& a, const CIdList& c) override
    {
        m_log->push_back(Name() + "propagate " + List(a) + "/" + List(c));
        // Needs a target register, an addition seen at the commit, and no earlier follow-up. The
        // flag is set before the record is added, so a further call cannot add a second one.
        if (m_pFollowUp && m_nAddedAtCommit && !m_bFollowedUp) {
            // A follow-up record in another register, as a stud fee's accounting
            // record.
            m_bFollowedUp = TRUE;
            // AddRecord leaves the number in the list of unconfirmed records. The three calls
            // below confirm it by moving it to the added lists.
            CRecord* r = m_pFollowUp->AddRecord(nullptr, nullptr, 0, nullptr);
            r->SetTextField(kTextName, "follow-up");
            m_pFollowUp->m_newRecords.Remove(DWORD(r->m_nRecordNumber));
            m_pFollowUp->m_addedRecords.Add(DWORD(r->m_nRecordNumber));
            // This list feeds the next handler: register 1 is then told "propagate 2/" for the
            // record added here.
            m_pFollowUp->m_lastAdded.Add(DWORD(r->m_nRecordNumber));
        }
        (void)stamp;
    }
    void OnEndChanges(DWORD stamp) override
    {
        CRecordEditHandler::OnEndChanges(stamp);
        m_log->push_back(Name() + "end");
    }
    void OnRecordStored(LONG n) override { m_log->push_back(Name() + "stored " + std::to_string(n)); }

    std::vector<std::string>* m_log;
    // Null means no follow-up. The test sets it on register 0's handler alone, so register 1 does
    // not answer with records of its own.
    CRecordRegister* m_pFollowUp = nullptr;
    BOOL m_bFollowedUp = FALSE;
    LONG m_nAddedAtCommit = 0;
};

class ChangeCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "paging";
        fs::create_directories(base);
        // Set before GetTempFilesFolder is called, so that the temporary folder is made under the
        // test's base folder.
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_previousProc = SetPromptMessageBoxProc(CaptureMessage);
        g_messages.clear();
        g_answer = IDNO;
        for (int i = 0; i < 2; ++i) {
            m_reg[i].Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg[i]));
            // High enough that backups stay in memory unless a test lowers the mark.
            m_reg[i].m_nHighWater = 1000;
        }
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousProc);
        // The paging file is closed before the table of temporary files is freed.
        m_doc.ClosePagingFile();
        for (auto& r : m_reg)
            r.Reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }

    // A register of count records outside any transaction, named "Animal n".
    void Populate(int reg, int count)
    {
        for (int i = 0; i < count; ++i) {
            CRecord* r = m_reg[reg].AddNewRecord();
            // The values follow from the number, so that checks can work them out: record 3 is
            // "Animal 3" with 9 in kIntA and a date in 2003.
            r->SetTextField(kTextName, ("Animal " + std::to_string(i)).c_str());
            r->SetInt(kIntA, i * 3);
            // Two records in three stay without a date, so dumps cover both a set and an unset
            // field.
            if (i % 3 == 0)
                r->SetDate(kDate, DateValue(2000 + i % 20, 1 + i % 12, 1 + i % 28));
        }
        // Filling marks the register as modified. Cleared, the flag later shows what the
        // transaction alone did.
        m_reg[reg].m_bModified = 0;
    }

    // Everything a user could see of a register: which numbers are in use and
    // tagged and each record's values.
    std::string Dump(int reg)
    {
        CRecordRegister& r = m_reg[reg];
        std::string s;
        // Record numbers lie below 0x100000, and a result from there on means that no further
        // number is in use.
        for (LONG n = r.m_allocated.FindNext(0); n < 0x100000; n = r.m_allocated.FindNext(n + 1)) {
            // GetRecord also reads records kept packed, where PeekRecord gives null. A dump can
            // therefore load records, and a test that needs them put away has to trim again.
            CRecord* rec = r.GetRecord(n);
            s += std::to_string(n) + (r.m_tagged.IsSet(n) ? "*" : "") + ":";
            s += rec ? std::string(rec->GetTextOr(kTextName, "-").GetString()) + "|" +
                           std::to_string(rec->GetIntOr(kIntA, -1)) + "|" +
                           std::to_string(rec->GetDateOr(kDate, DateValue()).year) + "|" +
                           std::to_string(rec->m_nBackRefs)
                     : std::string("missing");
            s += ";";
        }
        return s;
    }

    // One whole change: open, set two fields, store. The number must be in use and not already
    // open, or BeginRecordChange throws.
    void Edit(int reg, LONG n, const char* name, LONG value)
    {
        CRecord* clone = m_reg[reg].BeginRecordChange(n);
        clone->SetTextField(kTextName, name);
        clone->SetInt(kIntA, value);
        // The stored clone is now the register's record and must not be deleted here.
        m_reg[reg].StoreRecord(clone);
    }

    // A confirmed new record, as the entry of a new record leaves it.
    CRecord* Add(int reg, const char* name)
    {
        CRecord* r = m_reg[reg].AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kTextName, name);
        // An added record starts in m_newRecords and counts as added only after this move.
        // m_lastAdded holds the additions of the current round, m_addedRecords those of the whole
        // transaction.
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_reg[reg].m_newRecords.Remove(n);
        m_reg[reg].m_addedRecords.Add(n);
        m_reg[reg].m_lastAdded.Add(n);
        return r;
    }

    // Reads the file afresh by name while the document may still have it open. A file that cannot
    // be opened gives an empty vector.
    static std::vector<BYTE> FileBytes(const CString& path)
    {
        std::ifstream in(path.GetString(), std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
    }

    // Declared first, so the services exist before the document and registers are built and
    // outlive them.
    ScopedTestServices m_services;
    CTestDocument m_doc;
    CRecordRegister m_reg[2];
    PromptMessageBoxProc m_previousProc = nullptr;
};

TEST_F(ChangeCycleTest, AddRecordNumbersPlacesAndNeverTags)
{
    Populate(0, 3);
    m_reg[0].FreeRecordNumber(1);
    // A tag left on the freed number, which AddRecord has to clear for the new record.
    m_reg[0].m_tagged.Set(1);
    m_doc.BeginChanges(7);
    // Filled beforehand to show that success empties the error text.
    CString error = "old text";
    CRecord* r = m_reg[0].AddRecord(nullptr, nullptr, 0, &error);
    ASSERT_TRUE(r);
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(r->m_nRecordNumber, 1) << "the number freed last comes first";
    EXPECT_FALSE(m_reg[0].m_tagged.IsSet(1)) << "a new record is never tagged";
    EXPECT_EQ(m_reg[0].PeekRecord(1), r);
    // Find gives a position, so 0 means first in the list. A missing number gives -1.
    EXPECT_EQ(m_reg[0].m_newRecords.Find(1), 0);
    EXPECT_EQ(m_reg[0].m_addedRecords.GetCount(), 0) << "not added until its entry is confirmed";
    EXPECT_STREQ(r->GetTextOr(kTextNotes, "").GetString(), "none") << "the type's defaults";
}

TEST_F(ChangeCycleTest, AddRecordFromTemplateDropsBackReferencesAndTransactionValues)
{
    Populate(0, 1);
    CRecord* templ = m_reg[0].GetRecord(0);
    // The zero is a free word: the buffer is 8 bytes long although there is one back reference.
    // Length and count are therefore set apart.
    const DWORD words[2] = {0x05000007, 0};
    templ->m_backRefs.Reserve(8);
    std::memcpy(templ->m_backRefs.m_pData, words, 8);
    templ->m_backRefs.m_nLength = 8;
    templ->m_nBackRefs = 1;
    // Makes the template look like a record already changed in a transaction. Its saved values
    // must not pass to the copy.
    templ->m_secondValues.CopyFrom(templ->m_values);
    CRecord* copy = m_reg[0].AddRecord(templ, nullptr, 0, nullptr);
    ASSERT_TRUE(copy);
    // The copy has a number of its own, next after the template's 0.
    EXPECT_EQ(copy->m_nRecordNumber, 1);
    EXPECT_STREQ(copy->GetTextOr(kTextName, "").GetString(), "Animal 0");
    EXPECT_EQ(copy->m_nBackRefs, 0u);
    EXPECT_EQ(copy->m_backRefs.m_nLength, 0u);
    EXPECT_EQ(copy->m_secondValues.GetSize(), 0);
    EXPECT_EQ(copy->m_pRegister, &m_reg[0]);
}

TEST_F(ChangeCycleTest, AddRecordRefusesWhenEveryNumberIsTaken)
{
    // Marks the numbers as taken without making a million records. AddRecord looks at this set to
    // find a free number.
    for (LONG n = 0; n < 0x100000; ++n)
        m_reg[0].m_allocated.Set(n);
    CString error;
    EXPECT_EQ(m_reg[0].AddRecord(nullptr, nullptr, 0, &error), nullptr);
    // The refusal names the kind of record in the plural, taken from its type.
    EXPECT_NE(error.Find("test records"), -1) << error.GetString();
    EXPECT_EQ(m_reg[0].m_newRecords.GetCount(), 0);
    EXPECT_EQ(m_reg[0].m_nLastCluster, -1) << "nothing placed";
}

TEST_F(ChangeCycleTest, EditingTwiceKeepsOneBackupOfTheTransactionStart)
{
    Populate(0, 5);
    m_doc.BeginChanges(1);
    // The first edit saves the original as a backup. The second must save nothing more, or a
    // rollback would bring back "First" in place of "Animal 2".
    Edit(0, 2, "First", 100);
    Edit(0, 2, "Second", 200);
    CRecordRegister& reg = m_reg[0];
    EXPECT_EQ(reg.m_changedRecords.GetCount(), 1);
    ASSERT_EQ(reg.m_changeBackups.GetCount(), 1u);
    EXPECT_STREQ(reg.m_changeBackups.GetAt(0)->GetTextOr(kTextName, "").GetString(), "Animal 2");
    CRecord* now = reg.GetRecord(2);
    EXPECT_STREQ(now->GetTextOr(kTextName, "").GetString(), "Second");
    EXPECT_STREQ(now->GetTextOr(kTextName, "", VariantSecond).GetString(), "Animal 2")
        << "the second edit inherits the transaction-start values";
    EXPECT_EQ(now->m_bEditing, 0);
    EXPECT_EQ(now->m_preEditValues.GetSize(), 0);
    EXPECT_EQ(reg.m_editedRecords.GetCount(), 0);
    EXPECT_EQ(reg.m_editBackups.GetCount(), 0u);
    EXPECT_EQ(reg.m_lastChanged.GetCount(), 1);
    // This counts stores, so two edits give 2, while the changed list above holds the record once.
    EXPECT_EQ(m_doc.m_nStoredRecords, 2u);
    EXPECT_TRUE(reg.m_bModified);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ChangeCycleTest, StoringAnAddedRecordKeepsNoBackup)
{
    Populate(0, 2);
    m_doc.BeginChanges(1);
    CRecord* added = Add(0, "New");
    // A rollback removes an added record and frees its number, so there is no earlier state to
    // keep for it.
    Edit(0, added->m_nRecordNumber, "New, edited", 9);
    EXPECT_EQ(m_reg[0].m_changedRecords.GetCount(), 0);
    EXPECT_EQ(m_reg[0].m_changeBackups.GetCount(), 0u);
    EXPECT_EQ(m_reg[0].m_lastChanged.GetCount(), 0) << "it is in the added list of this round";
    EXPECT_EQ(m_doc.CountPendingRecords(), 1);
}

TEST_F(ChangeCycleTest, DiscardPutsTheBackupBackAndChangesNothingElse)
{
    Populate(0, 3);
    const std::string before = Dump(0);
    m_doc.BeginChanges(1);
    // The pointer is kept to show that a discard puts the same object back in the slot, not an
    // equal copy.
    CRecord* original = m_reg[0].GetRecord(1);
    CRecord* clone = m_reg[0].BeginRecordChange(1);
    // While the change is open the register hands out the clone, so readers see the new values at
    // once.
    EXPECT_EQ(m_reg[0].PeekRecord(1), clone);
    EXPECT_EQ(clone->m_bEditing, 1);
    clone->SetTextField(kTextName, "Changed");
    EXPECT_STREQ(clone->GetTextOr(kTextName, "", VariantPreEdit).GetString(), "Animal 1");
    // FALSE discards the change. Nothing may be counted as stored and no modified flag may be
    // raised.
    m_reg[0].EndRecordChange(clone, FALSE);
    EXPECT_EQ(m_reg[0].PeekRecord(1), original);
    EXPECT_EQ(Dump(0), before);
    EXPECT_EQ(m_reg[0].m_changedRecords.GetCount(), 0);
    EXPECT_EQ(m_reg[0].m_editedRecords.GetCount(), 0);
    EXPECT_FALSE(m_reg[0].m_bModified);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.m_nStoredRecords, 0u);
}

TEST_F(ChangeCycleTest, MisuseOfTheCycleIsRefusedWithoutChange)
{
    Populate(0, 3);
    m_doc.BeginChanges(1);
    // Populate made numbers 0 to 2, so 5 is not in use.
    EXPECT_THROW(m_reg[0].BeginRecordChange(5), CException) << "not allocated";
    CRecord* clone = m_reg[0].BeginRecordChange(1);
    EXPECT_THROW(m_reg[0].BeginRecordChange(1), CException) << "already open";
    EXPECT_THROW(m_reg[0].StoreRecord(m_reg[0].GetRecord(2)), CException) << "not open for editing";
    m_reg[0].StoreRecord(clone);
    // The clone still exists, now as the register's record, but it is no longer open, so a second
    // store is refused and the counts below stay at 1.
    EXPECT_THROW(m_reg[0].StoreRecord(clone), CException) << "stored already";
    EXPECT_EQ(m_reg[0].m_changedRecords.GetCount(), 1);
    EXPECT_EQ(m_doc.m_nStoredRecords, 1u);
}

// A transaction of adds, edits (some twice) and tags over two registers, undone
// by the rollback and kept by the commit, with and without paging and past the
// number of changes at which the indexes are rebuilt.
struct TransactionCase {
    // Appears in failure messages only. The names of the test cases come from their index.
    const char* name;
    int records;
    int edits;
    int adds;
    // The number of backups a register may hold in memory. Edits beyond it are paged.
    LONG highWater;
};

// Runs the rollback test and the commit test once for each case listed further down.
class TransactionTest : public ChangeCycleTest, public ::testing::WithParamInterface<TransactionCase> {};

TEST_P(TransactionTest, RollbackLeavesEveryRegisterAsBefore)
{
    const TransactionCase& c = GetParam();
    Populate(0, c.records);
    Populate(1, 4);
    // Tag 1 is set before the transaction and cleared inside it, and tag 0 the other way round, so
    // the rollback must restore tags in both directions.
    m_reg[0].m_tagged.Set(1);
    for (auto& r : m_reg)
        r.m_nHighWater = c.highWater;
    const std::string before0 = Dump(0), before1 = Dump(1);
    m_doc.BeginChanges(3);
    // Stepping by 7 reaches a different record with each edit in these cases. With 210 records the
    // numbers repeat only after 30 edits, and that case makes 21. Each edit thus adds one backup,
    // and the check on paging can compare edits with the mark.
    for (int i = 0; i < c.edits; ++i)
        Edit(0, LONG((i * 7) % c.records), ("Edited " + std::to_string(i)).c_str(), 1000 + i);
    for (int i = 0; i < c.adds; ++i)
        Add(0, ("Added " + std::to_string(i)).c_str());
    Edit(1, 3, "Other register", 5);
    m_reg[0].m_tagged.Set(0);
    m_reg[0].m_tagged.Reset(1);
    const bool paged = !m_reg[0].m_pagedBackups.empty();
    EXPECT_EQ(paged, c.edits > c.highWater) << c.name;

    // FALSE rolls back: changed records return to their backups and added ones are removed.
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(Dump(0), before0) << c.name;
    EXPECT_EQ(Dump(1), before1) << c.name;
    EXPECT_TRUE(g_messages.empty());
    for (auto& r : m_reg) {
        // Counts cannot be negative, so a sum of 0 shows that the four lists are all empty.
        EXPECT_EQ(r.m_addedRecords.GetCount() + r.m_changedRecords.GetCount() + r.m_lastAdded.GetCount() +
                      r.m_lastChanged.GetCount(),
                  0);
        EXPECT_EQ(r.m_changeBackups.GetCount(), 0u);
        EXPECT_TRUE(r.m_pagedBackups.empty());
        EXPECT_FALSE(r.m_bInChanges);
    }
    EXPECT_FALSE(m_doc.IsModified()) << "the modified state from before the transaction";
    EXPECT_EQ(m_doc.HasPagingFile(), paged) << "a rollback leaves the paging file open";
    // The numbers of the rolled-back additions are free again and their slots
    // empty.
    const LONG firstAdded = c.records;
    for (int i = 0; i < c.adds; ++i) {
        EXPECT_FALSE(m_reg[0].IsAllocated(firstAdded + i));
        EXPECT_EQ(m_reg[0].PeekRecord(firstAdded + i), nullptr);
    }
}

TEST_P(TransactionTest, CommitKeepsEveryChangeAndEndsTheTransaction)
{
    const TransactionCase& c = GetParam();
    Populate(0, c.records);
    Populate(1, 4);
    for (auto& r : m_reg)
        r.m_nHighWater = c.highWater;
    m_doc.BeginChanges(3);
    // The expected name by record number. Edits overwrite entries and additions are appended, as
    // their numbers follow on from the existing ones.
    std::vector<std::string> names(std::size_t(c.records));
    for (int i = 0; i < c.records; ++i)
        names[std::size_t(i)] = "Animal " + std::to_string(i);
    for (int i = 0; i < c.edits; ++i) {
        const int n = (i * 7) % c.records;
        names[std::size_t(n)] = "Edited " + std::to_string(i);
        Edit(0, n, names[std::size_t(n)].c_str(), 1000 + i);
    }
    for (int i = 0; i < c.adds; ++i) {
        names.push_back("Added " + std::to_string(i));
        Add(0, names.back().c_str());
    }
    // Asked for before the commit, which closes and deletes the file. It is empty when nothing was
    // paged.
    const CString pagingName = m_doc.GetPagingFileName();
    m_doc.CommitChanges(TRUE, nullptr);
    ASSERT_EQ(m_reg[0].m_allocated.GetCount(), LONG(names.size()));
    for (LONG n = 0; n < LONG(names.size()); ++n) {
        CRecord* r = m_reg[0].GetRecord(n);
        ASSERT_TRUE(r) << n;
        EXPECT_STREQ(r->GetTextOr(kTextName, "").GetString(), names[std::size_t(n)].c_str()) << n;
        EXPECT_EQ(r->m_secondValues.GetSize(), 0) << "transaction values dropped";
    }
    for (auto& r : m_reg) {
        EXPECT_EQ(r.m_addedRecords.GetCount() + r.m_changedRecords.GetCount() + r.m_lastAdded.GetCount() +
                      r.m_lastChanged.GetCount() + r.m_newRecords.GetCount(),
                  0);
        EXPECT_EQ(r.m_changeBackups.GetCount(), 0u);
        EXPECT_TRUE(r.m_pagedBackups.empty());
        EXPECT_EQ(r.m_reindexPending.GetCount(), 0);
        EXPECT_FALSE(r.m_bInChanges) << "closed in phase 3 of the second run";
    }
    EXPECT_FALSE(m_doc.HasPagingFile());
    if (!pagingName.IsEmpty()) {
        EXPECT_FALSE(fs::exists(pagingName.GetString())) << "the paging file is deleted after a commit";
    }
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(g_messages.empty());
}

// The third case makes 25 edits against a mark of 10, so 15 backups go to the file; the fourth,
// with a mark of 0, pages all 30. Tests are named by index because the case names contain spaces,
// which test names may not.
INSTANTIATE_TEST_SUITE_P(Cases, TransactionTest,
                         ::testing::Values(TransactionCase{"few changes", 30, 5, 3, 1000},
                                           TransactionCase{"past the rebuild threshold", 210, 21, 4, 1000},
                                           TransactionCase{"paged out", 60, 25, 2, 10},
                                           TransactionCase{"all paged", 40, 30, 0, 0}),
                         [](const auto& info) { return std::to_string(info.index); });

// Records 0 to 63 from before (two full clusters, which keep their objects); in one
// transaction record 5 is edited, 70 records are added (64 to 133) and packed after each, as
// an import does, added record 70 is edited after its cluster was packed, and a removal is
// refused, as in any transaction. The added numbers stay in the order given, kept as one
// run; a rollback leaves the register as before, a commit keeps every change.
class AcrossPacksTest : public ChangeCycleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AcrossPacksTest, AddsAndEditsRollBackOrCommit)
{
    // TRUE runs the commit, FALSE the rollback, after the same steps.
    const bool keep = GetParam();
    Populate(0, 64);
    CRecordRegister& reg = m_reg[0];
    // Marks this low make 70 additions far more than may stay loaded, so packing has work to do
    // during the loop.
    reg.m_nHighWater = 4;
    reg.m_nLowWater = 2;
    const std::string before = Dump(0);
    m_doc.BeginChanges(kChangeBulk);
    Edit(0, 5, "Edited 5", 500);
    for (int i = 0; i < 70; ++i) {
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        // Checked inside the loop because the later checks on order and position rely on numbers
        // running on from 64.
        ASSERT_EQ(r->m_nRecordNumber, 64 + i);
        r->SetTextField(kTextName, ("Added " + std::to_string(64 + i)).c_str());
        r->SetInt(kIntA, 64 + i);
        // Confirms the new record, which takes it out of the unconfirmed list. It is then packed
        // with the others.
        reg.ApplyRecordChange(r);
        reg.PackAddedRecords();
    }
    // Null means that no object is loaded in the slot. The record still exists, and the edit below
    // opens it from its packed form.
    EXPECT_EQ(reg.PeekRecord(70), nullptr) << "packed";
    Edit(0, 70, "Edited 70", 7000);
    // Returns 0 for a refusal. The added list must still hold 70 numbers afterwards.
    EXPECT_EQ(reg.DeleteRecordByNumber(100, kNoRecord), 0);
    reg.PackAddedRecords();

    ASSERT_EQ(reg.m_addedRecords.GetCount(), 70);
    EXPECT_TRUE(reg.m_addedRecords.m_main.IsKeptAsRuns());
    for (LONG p = 0; p < 70; ++p)
        ASSERT_EQ(reg.m_addedRecords.GetAt(p), DWORD(64 + p));
    // The position in the list: 124 - 64 = 60.
    EXPECT_EQ(reg.m_addedRecords.Find(124), 60);
    EXPECT_EQ(reg.m_newRecords.GetCount(), 0);
    EXPECT_EQ(reg.m_editedRecords.GetCount(), 0);
    EXPECT_EQ(reg.m_changedRecords.Find(5), 0);
    EXPECT_EQ(reg.m_changedRecords.Find(70), -1) << "an added record is not a changed one";

    m_doc.CommitChanges(keep, nullptr);
    if (!keep) {
        EXPECT_EQ(Dump(0), before);
        EXPECT_EQ(reg.m_allocated.GetCount(), 64);
        return;
    }
    ASSERT_EQ(reg.m_allocated.GetCount(), 134);
    for (LONG n = 0; n < 134; ++n) {
        const CRecord* r = reg.GetRecord(n);
        ASSERT_NE(r, nullptr) << n;
        // Records 5 and 70 carry their edits, the others below 64 the values from Populate, and
        // the rest the values given in the loop.
        const std::string name = n == 5 || n == 70 ? "Edited " + std::to_string(n)
                                 : n < 64         ? "Animal " + std::to_string(n)
                                                  : "Added " + std::to_string(n);
        EXPECT_STREQ(r->GetTextOr(kTextName, "").GetString(), name.c_str()) << n;
        EXPECT_EQ(r->GetIntOr(kIntA, -1), n == 5 ? 500 : n == 70 ? 7000 : n < 64 ? 3 * n : n) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, AcrossPacksTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Commit" : "Rollback"; });

// A record added in the transaction and put back in its packed form is changed as any
// other: while the change is open the record being changed stays through trims and packs,
// its values from before the change are there beside the new ones, and a discard gives back
// the record as it was added (its name, number, date and back references) where the changed
// one stood. A change stored is kept through the next pack and the commit.
TEST_F(ChangeCycleTest, AChangeOfAnAddedRecordPutAwayPackedKeepsOrDropsAsAnyOther)
{
    CRecordRegister& reg = m_reg[0];
    // With both marks at 0 no loaded record is within the limit, so trims and packs put away
    // whatever may go.
    reg.m_nHighWater = 0;
    reg.m_nLowWater = 0;
    m_doc.BeginChanges(kChangeBulk);
    for (int i = 0; i < 40; ++i) {
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kTextName, ("Added " + std::to_string(i)).c_str());
        r->SetInt(kIntA, 10 * i);
        // One record gets a date and back references as well, to show that packing and discarding
        // keep more than the edited fields.
        if (i == 5) {
            r->SetDate(kDate, DateValue(2011, 4, 9));
            r->m_nBackRefs = 2;
        }
        reg.ApplyRecordChange(r);
    }
    reg.PackAddedRecords();
    ASSERT_EQ(reg.PeekRecord(5), nullptr) << "packed";
    const std::string added = Dump(0);
    // Checks the reference text itself, so the later comparisons cannot pass on a dump that had
    // already lost a value.
    ASSERT_NE(added.find("5:Added 5|50|2011|2;"), std::string::npos) << added;
    // Read, the records go back to their entries at a full trim.
    reg.TrimLoadedRecords(TRUE);
    ASSERT_EQ(reg.PeekRecord(5), nullptr);

    // A discarded change must not raise this count, so it is compared again afterwards.
    const auto stored = m_doc.m_nStoredRecords;
    CRecord* open = reg.BeginRecordChange(5);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->m_bEditing, 1);
    EXPECT_EQ(reg.PeekRecord(5), open);
    open->SetTextField(kTextName, "Changed 5");
    open->SetInt(kIntA, 55);
    // Both calls try to put the record away while it is open. Losing it here would lose the new
    // values and leave the pointer dangling.
    reg.TrimLoadedRecords(FALSE);
    reg.PackAddedRecords();
    ASSERT_EQ(reg.PeekRecord(5), open) << "an open change is neither trimmed nor packed";
    EXPECT_STREQ(open->GetTextOr(kTextName, "").GetString(), "Changed 5");
    EXPECT_STREQ(open->GetTextOr(kTextName, "", VariantPreEdit).GetString(), "Added 5");
    EXPECT_EQ(open->GetIntOr(kIntA, -1, VariantPreEdit), 50);
    // The pointer is not used after this call. The record is fetched again by number.
    reg.DiscardRecordChange(open);
    EXPECT_EQ(reg.m_editedRecords.GetCount(), 0);
    EXPECT_EQ(Dump(0), added);
    EXPECT_EQ(reg.GetRecord(5)->m_bEditing, 0);
    EXPECT_EQ(m_doc.m_nStoredRecords, stored);

    // Packed again, changed and stored.
    reg.PackAddedRecords();
    reg.TrimLoadedRecords(TRUE);
    ASSERT_EQ(reg.PeekRecord(5), nullptr);
    Edit(0, 5, "Kept 5", 505);
    reg.PackAddedRecords();
    ASSERT_EQ(reg.PeekRecord(5), nullptr);
    std::string kept = added;
    // Only name and number are swapped in the expected text. The year 2011 and the 2 back
    // references that follow must survive the edit.
    kept.replace(kept.find("5:Added 5|50|"), std::strlen("5:Added 5|50|"), "5:Kept 5|505|");
    EXPECT_EQ(Dump(0), kept);
    EXPECT_EQ(reg.m_changedRecords.GetCount(), 0) << "an added record is not a changed one";
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(Dump(0), kept);
}

TEST_F(ChangeCycleTest, PagedCopyLayoutOnDisk)
{
    Populate(0, 5);
    // The first backup stays in memory and the next two are paged, so records 3 and 4 are the ones
    // in the file.
    m_reg[0].m_nHighWater = 1;
    CRecord* r3 = m_reg[0].GetRecord(3);
    // Three words with a free one in the middle: two back references but 12 bytes, which lets the
    // check tell the count from the length.
    const DWORD words[3] = {0x01100002, 0, 0x05000004};
    r3->m_backRefs.Reserve(12);
    std::memcpy(r3->m_backRefs.m_pData, words, 12);
    r3->m_backRefs.m_nLength = 12;
    r3->m_nBackRefs = 2;
    r3->m_wSlotWord = 0x1234;
    m_doc.BeginChanges(1);
    Edit(0, 1, "kept in memory", 1);
    Edit(0, 3, "paged", 2);
    Edit(0, 4, "paged too", 3);
    ASSERT_EQ(m_reg[0].m_pagedBackups.size(), 2u);
    const CString path = m_doc.GetPagingFileName();
    ASSERT_FALSE(path.IsEmpty());
    struct stat st {};
    ASSERT_EQ(::stat(path.GetString(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "readable by the user alone";
    EXPECT_TRUE(path.Find(TempFilesFolder()) == 0) << "inside the private temporary folder";

    const std::vector<BYTE> bytes = FileBytes(path);
    EXPECT_EQ(m_reg[0].m_pagedBackups[0], 0u);
    // Puts a 32-bit value together from four bytes, lowest first, whatever the byte order of the
    // machine running the test.
    auto word = [&](std::size_t at) {
        return DWORD(bytes[at]) | DWORD(bytes[at + 1]) << 8 | DWORD(bytes[at + 2]) << 16 | DWORD(bytes[at + 3]) << 24;
    };
    ASSERT_GE(bytes.size(), 32u);
    // A copy starts with five words, 20 bytes: record number, back-reference count, bytes of back
    // references, bytes of packed fields, and the slot word. The back references and the packed
    // fields follow.
    EXPECT_EQ(word(0), 3u);
    EXPECT_EQ(word(4), 2u) << "the back-reference count";
    EXPECT_EQ(word(8), 12u) << "free words included";
    const DWORD p = word(12);
    EXPECT_EQ(word(16), 0x1234u);
    EXPECT_EQ(word(20), 0x01100002u);
    EXPECT_EQ(word(24), 0u);
    EXPECT_EQ(word(28), 0x05000004u);
    EXPECT_EQ(bytes[32], kRecordTypeByte) << "the packed fields begin with the record-type byte";
    EXPECT_EQ(bytes[33], kCurrentLayout);
    // The first copy takes its header, 12 bytes of back references and p bytes of fields, and the
    // second starts right after it.
    const DWORD second = 20 + 12 + p;
    EXPECT_EQ(m_reg[0].m_pagedBackups[1], second) << "the offset is the file size before the write";
    EXPECT_EQ(word(second), 4u);
    EXPECT_EQ(word(second + 8), 0u) << "no back-references, no bytes for them";
    EXPECT_EQ(bytes.size(), second + 20 + word(second + 12));

    // The record returned belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CRecord> back(m_reg[0].ReadPagedBackup(0));
    EXPECT_STREQ(back->GetTextOr(kTextName, "").GetString(), "Animal 3");
    EXPECT_EQ(back->m_nBackRefs, 2u);
    EXPECT_EQ(back->m_wSlotWord, 0x1234);

    // A rollback puts the paged copies back and leaves the file for the next
    // transaction.
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_STREQ(m_reg[0].GetRecord(3)->GetTextOr(kTextName, "").GetString(), "Animal 3");
    EXPECT_EQ(m_reg[0].GetRecord(3)->m_nBackRefs, 2u);
    EXPECT_STREQ(m_reg[0].GetRecord(4)->GetTextOr(kTextName, "").GetString(), "Animal 4");
    ASSERT_TRUE(m_doc.HasPagingFile());
    m_doc.BeginChanges(2);
    // This edit's backup fills the one place in memory, so the backup of record 2 is the one
    // paged.
    Edit(0, 0, "a", 1);
    Edit(0, 2, "b", 1);
    ASSERT_EQ(m_reg[0].m_pagedBackups.size(), 1u);
    EXPECT_EQ(m_reg[0].m_pagedBackups[0], DWORD(bytes.size())) << "appended after the old content";
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_FALSE(fs::exists(path.GetString()));
}

TEST_F(ChangeCycleTest, PagingWriteFailureKeepsTheCopiesInMemoryAndTellsTheUser)
{
    Populate(0, 20);
    m_reg[0].m_nHighWater = 2;
    // Two copies of two writes each (header and fields) reach the file; the third
    // fails.
    m_doc.m_nFailAfterWrites = 4;
    const std::string before = Dump(0);
    m_doc.BeginChanges(1);
    for (LONG n = 0; n < 8; ++n)
        Edit(0, n, "changed", 1);
    EXPECT_EQ(m_reg[0].m_pagedBackups.size(), 2u) << "only the copies written whole are listed";
    EXPECT_EQ(m_reg[0].m_changeBackups.GetCount(), 6u);
    ASSERT_FALSE(g_messages.empty());
    EXPECT_NE(g_messages[0].find("could not be written"), std::string::npos) << g_messages[0];
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(Dump(0), before) << "every change rolled back";
}

TEST_F(ChangeCycleTest, PagingFileThatCannotBeMadeKeepsTheCopiesInMemory)
{
    Populate(0, 5);
    // With a mark of 0 both backups would be paged, so finding 2 in memory shows that the fallback
    // took them.
    m_reg[0].m_nHighWater = 0;
    m_doc.m_bRefuseFile = TRUE;
    const std::string before = Dump(0);
    m_doc.BeginChanges(1);
    Edit(0, 1, "x", 1);
    Edit(0, 2, "y", 1);
    EXPECT_EQ(m_reg[0].m_changeBackups.GetCount(), 2u);
    EXPECT_FALSE(g_messages.empty());
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_EQ(Dump(0), before);
}

TEST_F(ChangeCycleTest, DamagedPagedCopiesRaiseTheDatabaseException)
{
    Populate(0, 6);
    m_reg[0].m_nHighWater = 0;
    m_doc.BeginChanges(1);
    for (LONG n = 0; n < 3; ++n)
        Edit(0, n, "changed", 1);
    ASSERT_EQ(m_reg[0].m_pagedBackups.size(), 3u);
    CFile* file = m_doc.GetPagingFile();
    // The middle copy is the one damaged, with an intact copy on either side.
    const DWORD second = m_reg[0].m_pagedBackups[1];
    const DWORD third = m_reg[0].m_pagedBackups[2];

    struct Damage {
        // One damaged header field: its byte offset, the value written there and the subcode the
        // reader is expected to raise.
        const char* name;
        DWORD at;
        DWORD value;
        int subcode;
    };
    const Damage damages[] = {
        {"record number out of range", 0, 0x100000, 13},
        {"back-reference bytes beyond the file", 8, 0x7FFFFFF0, 13},
        {"back-reference bytes not whole words", 8, 3, 13},
        {"packed bytes beyond the file", 12, 0xFFFFFFFF, 13},
        {"packed bytes one short", 12, 0, 14},
    };
    // The good header is kept to start each case from and to put back at the end.
    BYTE header[20];
    file->Seek(second, CFile::begin);
    ASSERT_EQ(file->Read(header, 20), 20u);
    for (const Damage& d : damages) {
        BYTE damaged[20];
        std::memcpy(damaged, header, 20);
        DWORD value = d.value;
        // The value in the table is not used for this case. It is worked out from the real length
        // of the packed fields, less one.
        if (d.subcode == 14)
            value = (DWORD(header[12]) | DWORD(header[13]) << 8) - 1;
        // Written lowest byte first, as the file stores it.
        for (int i = 0; i < 4; ++i)
            damaged[d.at + i] = BYTE(value >> (8 * i));
        file->Seek(second, CFile::begin);
        file->Write(damaged, 20);
        try {
            // The read is expected to throw, so the delete matters only if it does not. The next
            // line then reports the failure.
            delete m_reg[0].ReadPagedBackup(second);
            ADD_FAILURE() << d.name;
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, 8007) << d.name;
            EXPECT_EQ(e.m_nSubCode, d.subcode) << d.name;
        }
    }
    // Without this the rollback below could not restore record 1 either, and the message would not
    // speak of 1 record.
    file->Seek(second, CFile::begin);
    file->Write(header, 20);
    EXPECT_THROW(delete m_reg[0].ReadPagedBackup(third + 5), CDatabaseException) << "an offset past the last copy";

    // The third copy loses its tail: the rollback restores the others and tells
    // the user.
    file->SetLength(third + 25);
    m_doc.CommitChanges(FALSE, nullptr);
    EXPECT_STREQ(m_reg[0].GetRecord(0)->GetTextOr(kTextName, "").GetString(), "Animal 0");
    EXPECT_STREQ(m_reg[0].GetRecord(1)->GetTextOr(kTextName, "").GetString(), "Animal 1");
    EXPECT_STREQ(m_reg[0].GetRecord(2)->GetTextOr(kTextName, "").GetString(), "changed")
        << "kept as it is rather than lost";
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find("1 changed test records could not be put back"), std::string::npos) << g_messages[0];
}

TEST_F(ChangeCycleTest, UnreadablePagedCopyDuringCommitKeepsTheChangesAndRebuilds)
{
    Populate(0, 4);
    m_reg[0].m_nHighWater = 0;
    m_doc.BeginChanges(1);
    Edit(0, 1, "changed", 1);
    // Ten bytes are less than one header, so the old values cannot be read. The commit still has
    // to keep the new ones, since they are in memory.
    m_doc.GetPagingFile()->SetLength(10);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_STREQ(m_reg[0].GetRecord(1)->GetTextOr(kTextName, "").GetString(), "changed");
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find("could not be read back"), std::string::npos);
    EXPECT_EQ(m_reg[0].m_changedRecords.GetCount(), 0);
}

// The choice between updating the indexes record by record and rebuilding them.
TEST_F(ChangeCycleTest, RebuildIsChosenByTheShareOfChangedRecords)
{
    struct Case {
        // The expected results fit a tenth of the records below 1000 and a fortieth from there on:
        // 210 gives 21, 999 gives 99 after rounding down, and 40000 gives 1000.
        LONG records;
        LONG highWater;
        LONG changes;
        BOOL rebuild;
    };
    const Case cases[] = {
        {210, 1000, 21, TRUE}, {210, 1000, 20, FALSE}, {40000, 5000, 1000, TRUE}, {40000, 5000, 999, FALSE},
        {100, 1000, 21, TRUE}, {1000, 1000, 25, TRUE}, {999, 1000, 99, TRUE},     {999, 1000, 98, FALSE},
    };
    for (const Case& c : cases) {
        CRecordRegister& reg = m_reg[0];
        // The cases share one register, so numbers and pending changes of the last case must go
        // first.
        reg.Reset();
        reg.m_nHighWater = c.highWater;
        // Marks numbers as in use without making records, as only the counts matter to the choice.
        for (LONG n = 0; n < c.records; ++n)
            reg.m_allocated.Set(n);
        // Spreads the changes over every third number. The highest, 2997 in the case of 40000
        // records, is still a number in use.
        for (LONG n = 0; n < c.changes; ++n)
            reg.m_reindexPending.Set(n * 3);
        reg.CommitChanges(TRUE, 1, nullptr);
        EXPECT_EQ(reg.m_bRebuildIndexes, c.rebuild) << c.records << " " << c.changes;
        reg.ClearReindexSets();
    }
}

TEST_F(ChangeCycleTest, EditHandlersHearTheTransactionInOrder)
{
    std::vector<std::string> log;
    for (auto& r : m_reg) {
        // The standard handler is deleted before its pointer is overwritten, as nothing else here
        // would free it. The new one is left to the register.
        delete r.m_pEditHandler;
        r.m_pEditHandler = new CRecordingHandler(&r, &log);
    }
    static_cast<CRecordingHandler*>(m_reg[0].m_pEditHandler)->m_pFollowUp = &m_reg[1];
    // Filling tells the handlers nothing: the log expected below starts with the two begin calls.
    Populate(0, 3);
    Populate(1, 2);
    m_doc.BeginChanges(1);
    Edit(0, 1, "New name", 4);
    Add(0, "Added");
    m_doc.CommitChanges(TRUE, nullptr);
    // Each step goes through both registers before the next begins. Record 3 is the addition and
    // record 1 the change, and the old name is still readable during the commit.
    const std::vector<std::string> expected = {"r0.begin", "r1.begin", "r0.stored 1", "r0.commit 3/1",
                                               "r0.old Animal 1", "r1.commit /",
                                               // The handler noted the added record at the commit; its follow-up record
                                               // in register 1 is in the lists that register 1's handler is given next.
                                               "r0.propagate /", "r1.propagate 2/", "r0.end", "r1.end"};
    EXPECT_EQ(log, expected);
    EXPECT_STREQ(m_reg[1].GetRecord(2)->GetTextOr(kTextName, "").GetString(), "follow-up");
    EXPECT_FALSE(m_reg[0].m_pEditHandler->m_bInChanges);

    log.clear();
    m_doc.BeginChanges(2);
    Edit(0, 0, "x", 1);
    m_doc.CommitChanges(FALSE, nullptr);
    // A rollback ends the transaction for the handlers by itself: no commit, propagate or end call
    // follows it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"r0.begin", "r1.begin", "r0.stored 0", "r0.rollback /0", "r1.rollback /"}));
    EXPECT_FALSE(m_reg[1].m_pEditHandler->m_bInChanges);
}

// One call of OfferAccountingRecord: the state of the record and the amount, the answer given, and
// the result and message expected.
struct OfferCase {
    const char* name;
    BOOL isNew;
    BOOL changed;
    DWORD amount; // 0: given zero; 1: not given; else the units
    // Put into the field where the handler looks for a follow-up made earlier. Nonzero means there
    // was one.
    LONG done;
    int answer;
    BOOL result;
    // Part of the message is enough, since the longer ones go on beyond the text given here.
    const char* message; // null: nothing asked
};

TEST_F(ChangeCycleTest, OfferAccountingRecordAsksByTheStateOfTheAmount)
{
    Populate(0, 1);
    const char* plain = "Do you want to add an accounting record for this stud fee?";
    // A new record is asked about only when the amount is above zero, an existing one only when
    // the field changed. Clearing an amount that had a follow-up shows a message but returns FALSE
    // even for IDYES.
    const OfferCase cases[] = {
        {"new, zero", TRUE, FALSE, 0, 0, IDYES, FALSE, nullptr},
        {"new, not given", TRUE, FALSE, 1, 0, IDYES, FALSE, nullptr},
        {"new, amount, yes", TRUE, FALSE, 50, 0, IDYES, TRUE, plain},
        {"new, amount, no", TRUE, FALSE, 50, 0, IDNO, FALSE, plain},
        {"cleared after a follow-up", FALSE, TRUE, 0, 1, IDYES, FALSE, "You have cleared the stud fee field"},
        {"changed, done before", FALSE, TRUE, 50, 1, IDYES, TRUE, "Note: you may not want to do this"},
        {"changed, not done", FALSE, TRUE, 50, 0, IDYES, TRUE, plain},
        {"unchanged", FALSE, FALSE, 50, 0, IDYES, FALSE, nullptr},
    };
    CRecordEditHandler handler(&m_reg[0]);
    for (const OfferCase& c : cases) {
        m_reg[0].GetRecord(0)->SetInt(kIntB, c.done);
        g_messages.clear();
        g_answer = c.answer;
        CurrencyValue amount;
        // The value 1 stands for an amount not given, so amount keeps its default state in that
        // case. Zero is a given amount.
        if (c.amount != 1) {
            amount.given = 1;
            amount.packed = c.amount;
        }
        EXPECT_EQ(handler.OfferAccountingRecord(c.isNew, 0, kIntB, c.changed, amount, "stud fee"), c.result) << c.name;
        if (!c.message) {
            EXPECT_TRUE(g_messages.empty()) << c.name;
        } else {
            ASSERT_EQ(g_messages.size(), 1u) << c.name;
            EXPECT_NE(g_messages[0].find(c.message), std::string::npos) << c.name << ": " << g_messages[0];
        }
    }
}

TEST_F(ChangeCycleTest, OfferDiaryEntryAndFollowUpRecordNameTheEntryThenTheThing)
{
    Populate(0, 1);
    // Nonzero marks the follow-up as already made. The second call shows a note about it, the
    // first does not because the record is new.
    m_reg[0].GetRecord(0)->SetInt(kIntB, 1);
    CRecordEditHandler handler(&m_reg[0]);
    g_answer = IDYES;
    EXPECT_TRUE(handler.OfferDiaryEntry(TRUE, 0, kIntB, "vet visit", "a reminder"));
    EXPECT_EQ(g_messages.back(), "Do you want to add a reminder to the "
                                 "appointments/tasks diary for this vet visit?")
        << "a new record gets the plain question whatever the field holds";
    EXPECT_TRUE(handler.OfferDiaryEntry(FALSE, 0, kIntB, "vet visit", "a reminder"));
    EXPECT_NE(g_messages.back().find("already entered such an entry"), std::string::npos);
    g_answer = IDNO;
    // Populate gives record 0 the value 0 * 3 = 0 in kIntA, so no earlier follow-up is noted and
    // the question is the plain one.
    EXPECT_FALSE(handler.OfferFollowUpRecord(FALSE, 0, kIntA, "vaccination", "a vet visit"))
        << "field value 0: not done";
    EXPECT_EQ(g_messages.back(), "Do you want to add a vet visit for this vaccination?");
    // A text with a per cent sign is an argument, never a format.
    g_answer = IDYES;
    // Formatting the finished text a second time would read these signs as conversions without
    // arguments. They must come out unchanged.
    EXPECT_TRUE(handler.OfferFollowUpRecord(TRUE, 0, kIntB, "100%s", "%d%n"));
    EXPECT_EQ(g_messages.back(), "Do you want to add %d%n for this 100%s?");
}

} // namespace
