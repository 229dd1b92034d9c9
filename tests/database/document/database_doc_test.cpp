// The database document: new and opened documents and their built-in contents, the list
// of open databases, change transactions with their follow-up rounds, idle work, the
// printer check of an opened file, import sources, and the record store's settings kept
// in the document settings.
#include "store/registers/record_edit_handler.h"
#include "tests/database/document/database_doc_fixture.h"

#include <algorithm>

using namespace testtype;
using namespace doctest;

namespace {

// The built-in printer/paper configuration the tests install.
void AddDefaultPrinters(CNamedItemList& list, CDatabaseDoc*)
{
    // An entry already named "Default" is left as it is, so a text loaded from a database is not
    // overwritten by the built-in one.
    CString settings;
    if (!list.Lookup("Default", settings))
        list.SetAt("Default", "a,default", 0);
}

// Installs AddDefaultPrinters for its own lifetime and puts back the provider it replaced. The
// provider is set program-wide, so leaving it in place would change what documents in later tests
// contain.
class ScopedPrinterDefaults {
public:
    ScopedPrinterDefaults() : m_previous(SetDocItemDefaults(DocItemListKind::PrinterPaperConfigs, AddDefaultPrinters))
    {
    }
    ~ScopedPrinterDefaults() { SetDocItemDefaults(DocItemListKind::PrinterPaperConfigs, m_previous); }

private:
    DocItemDefaultsProc m_previous;
};

// Changes record 0 of its register once in every follow-up round, up to a limit.
class CChainHandler : public CRecordEditHandler {
public:
    // The register must hold a record 0 before the first round runs, since each changing round
    // clones that record.
    CChainHandler(CRecordRegister* reg, int limit) : CRecordEditHandler(reg), m_pReg(reg), m_nLimit(limit) { }
    // The round is counted before the limit is tested, so the round that changes nothing counts
    // too: with a limit of 3, rounds 1 to 3 store and round 4 returns early, leaving m_nRounds at
    // 4.
    void OnPropagateChanges(DWORD, const CIdList&, const CIdList&) override
    {
        ++m_nRounds;
        if (m_nRounds > m_nLimit)
            return;
        CRecord* clone = m_pReg->BeginRecordChange(0);
        // The round number differs from the value of the round before, so each store is a real
        // change, and the value left at the end tells how many rounds changed the record.
        clone->SetInt(kIntB, m_nRounds);
        m_pReg->StoreRecord(clone);
    }
    CRecordRegister* m_pReg;
    int m_nLimit;
    int m_nRounds = 0;
};

// Judges a configuration by its text alone. "bad-office" is invalid and repaired to
// "reset:bad-office", "good" is valid, and "unreadable" gets no verdict.
class CTestPrinterCheck : public CPrinterConfigCheck {
public:
    BOOL CheckConfig(const char* settings, BOOL* valid, CString* repaired) override
    {
        const std::string text = settings ? settings : "";
        // FALSE means that the check itself failed; neither output is written, so the caller may
        // not read them.
        if (text == "unreadable")
            return FALSE;
        *valid = text.rfind("bad", 0) != 0;
        if (!*valid)
            *repaired = ("reset:" + text).c_str();
        return TRUE;
    }
};

// Keeps only a pointer to the check. The check must therefore be declared before this guard, so
// that it is destroyed after the previous one is back in place.
class ScopedPrinterCheck {
public:
    explicit ScopedPrinterCheck(CPrinterConfigCheck* check) : m_previous(SetPrinterConfigCheck(check)) { }
    ~ScopedPrinterCheck() { SetPrinterConfigCheck(m_previous); }

private:
    CPrinterConfigCheck* m_previous;
};

} // namespace

// The member is built before SetUp and destroyed after TearDown, so the provider is in place for
// the whole test body and every document made there.
class DocTest : public DocumentTest {
protected:
    ScopedPrinterDefaults m_defaults;
};

TEST_F(DocTest, NewDocumentHasItsBuiltInListsAndIsNotModified)
{
    CTestDatabaseDoc doc;
    // Set beforehand so that the clean flag below shows OnNewDocument clearing it, and not just a
    // flag that was never set.
    doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetDocItemListCount(), 4);
    CString settings;
    // This entry comes from AddDefaultPrinters, while the fixture installs no provider for the
    // label sheets, whose list stays empty.
    EXPECT_TRUE(doc.GetPrinterPaperConfigs().Lookup("Default", settings));
    EXPECT_EQ(doc.GetLabelSheetTypes().GetCount(), 0);
    // The lists in the order every body keeps them.
    EXPECT_EQ(doc.GetDocItemList(0), &doc.GetLabelSheetTypes());
    EXPECT_EQ(doc.GetDocItemList(1), &doc.GetPrinterPaperConfigs());
    EXPECT_EQ(doc.GetDocItemList(2), &doc.GetTextStyles());
    EXPECT_EQ(doc.GetDocItemList(3), &doc.GetTitleHighlightStyles());
    // The table size decides the order in which a hash map is walked, so another size could change
    // the order of the entries.
    EXPECT_EQ(doc.GetTextStyles().m_settings.GetHashTableSize(), 1009u);
    EXPECT_EQ(doc.GetPrinterPaperConfigs().m_settings.GetHashTableSize(), 103u);
    // Registers are numbered in the order the fixture's constructor attaches them; other tests
    // rely on m_second being register 1.
    EXPECT_EQ(doc.m_first.m_nIndex, 0);
    EXPECT_EQ(doc.m_second.m_nIndex, 1);
    EXPECT_EQ(doc.m_second.m_pDocument, static_cast<CRegisterSet*>(&doc));
}

TEST_F(DocTest, DocumentsEnterAndLeaveTheListOfOpenDatabases)
{
    // Counted first so that the test depends only on its own two documents.
    const std::size_t before = CDatabaseDoc::GetOpenDatabases().size();
    auto first = std::make_unique<CTestDatabaseDoc>();
    auto second = std::make_unique<CTestDatabaseDoc>();
    // The reference has to follow the live list: it is taken once and read again after each
    // document is destroyed.
    const auto& open = CDatabaseDoc::GetOpenDatabases();
    ASSERT_EQ(open.size(), before + 2);
    EXPECT_EQ(open[before], first.get());
    EXPECT_EQ(open[before + 1], second.get());
    first.reset();
    ASSERT_EQ(open.size(), before + 1);
    // Removing the first document moves the second one down a place, so the list keeps its order
    // and has no holes.
    EXPECT_EQ(open[before], second.get());
    second.reset();
    EXPECT_EQ(open.size(), before);
}

TEST_F(DocTest, FailedOpenLeavesTheDocumentEmptyAndCompleted)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    doc.m_first.AddNewRecord();
    // A record and a completion term are put in so that the failed open has something to discard.
    doc.m_autoCompletionTerms.Add("gone");
    WriteBytes(Path("junk.vdb"), {1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(doc.OnOpenDocument(Path("junk.vdb").c_str()));
    EXPECT_EQ(doc.CountAllRecords(), 0);
    EXPECT_EQ(doc.m_autoCompletionTerms.GetSize(), 0);
    CString settings;
    // After being emptied the document still gets its built-in entries, so it is usable like a new
    // one.
    EXPECT_TRUE(doc.GetPrinterPaperConfigs().Lookup("Default", settings));
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].caption, "Test Database File");
}

// Covers the three outcomes of the check: two configurations repaired, one accepted and one
// without a verdict. All repairs have to be told in a single message.
TEST_F(DocTest, OpeningChecksThePrinterConfigurationsOnce)
{
    CTestPrinterCheck check;
    ScopedPrinterCheck scoped(&check);
    {
        CTestDatabaseDoc doc;
        doc.OnNewDocument();
        CPrinterPaperConfigList& list = doc.GetPrinterPaperConfigs();
        list.SetAt("Office", "bad-office", 1);
        list.SetAt("Garage", "bad-garage", 2);
        list.SetAt("Kennel", "good", 3);
        list.SetAt("Old", "unreadable", 4);
        ASSERT_TRUE(doc.OnSaveDocument(Path("printers.vdb").c_str()));
    }
    // Drops whatever the saving document may have reported, so the count below belongs to the
    // opening alone.
    g_messages.clear();
    CTestDatabaseDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("printers.vdb").c_str()));
    CPrinterPaperConfigList& list = doc.GetPrinterPaperConfigs();
    CString settings;
    EXPECT_TRUE(list.Lookup("Office", settings));
    EXPECT_EQ(settings, "reset:bad-office");
    EXPECT_TRUE(list.Lookup("Garage", settings));
    EXPECT_EQ(settings, "reset:bad-garage");
    EXPECT_TRUE(list.Lookup("Kennel", settings));
    EXPECT_EQ(settings, "good");
    // A configuration that could not be checked keeps its text and is not named in the message.
    EXPECT_TRUE(list.Lookup("Old", settings));
    EXPECT_EQ(settings, "unreadable");
    ASSERT_EQ(g_messages.size(), 1u);
    // The two names in the list's walk order, each on its own line after "- ".
    std::string names;
    // The map's order is not that of insertion, so the expected names are gathered by the same
    // kind of walk. If "Garage" comes first, names becomes "Garage", a line break and "- Office";
    // the first "- " is already in the literal below.
    CString name, value;
    for (POSITION pos = list.m_settings.GetStartPosition(); pos;) {
        list.m_settings.GetNextAssoc(pos, name, value);
        if (name == "Office" || name == "Garage")
            names += std::string(names.empty() ? "" : "\n- ") + name.GetString();
    }
    const std::string expected = "The following printer/paper configuration(s) were found to be invalid:\n- " + names +
        ".\n\nIf you are seeing this error message after transferring your database to a "
        "new computer, or after reinstalling Windows";
    // Searching backwards from position 0 can match only at the start, so this compares a prefix
    // and leaves the rest of the advice open.
    EXPECT_EQ(g_messages[0].text.rfind(expected, 0), 0u) << g_messages[0].text;
}

TEST_F(DocTest, ResetPrintersLeavesOnlyTheBuiltInConfigurations)
{
    {
        CTestDatabaseDoc doc;
        doc.OnNewDocument();
        doc.GetPrinterPaperConfigs().SetAt("Office", "a,office", 1);
        ASSERT_TRUE(doc.OnSaveDocument(Path("reset.vdb").c_str()));
    }
    // The request is a program-wide flag. It is cleared right after the open and before the first
    // assertion, because a failing ASSERT leaves the test at once and would pass the flag on to
    // later tests.
    SetResetPrintersRequested(TRUE);
    CTestDatabaseDoc doc;
    const BOOL opened = doc.OnOpenDocument(Path("reset.vdb").c_str());
    SetResetPrintersRequested(FALSE);
    ASSERT_TRUE(opened);
    // "Office" was in the file, so a count of 1 together with "Default" shows that it was dropped.
    EXPECT_EQ(doc.GetPrinterPaperConfigs().GetCount(), 1);
    CString settings;
    EXPECT_TRUE(doc.GetPrinterPaperConfigs().Lookup("Default", settings));
}

TEST_F(DocTest, ResetPrintersWithoutBuiltInConfigurationsKeepsTheDatabasesOwnAndSaysSo)
{
    {
        CTestDatabaseDoc doc;
        doc.OnNewDocument();
        doc.GetPrinterPaperConfigs().SetAt("Office", "a,office", 1);
        ASSERT_TRUE(doc.OnSaveDocument(Path("keep.vdb").c_str()));
    }
    // A program without built-in printer/paper configurations.
    const DocItemDefaultsProc provider = SetDocItemDefaults(DocItemListKind::PrinterPaperConfigs, nullptr);
    SetResetPrintersRequested(TRUE);
    g_messages.clear();
    CTestDatabaseDoc doc;
    const BOOL opened = doc.OnOpenDocument(Path("keep.vdb").c_str());
    // Read before the flag is cleared by hand; afterwards it could no longer show that the open
    // itself had used up the request.
    const BOOL stillRequested = IsResetPrintersRequested();
    SetResetPrintersRequested(FALSE);
    // The provider goes back before any assertion can end the test, as the fixture's guard still
    // expects to find it installed.
    SetDocItemDefaults(DocItemListKind::PrinterPaperConfigs, provider);
    ASSERT_TRUE(opened);
    CString settings;
    EXPECT_TRUE(doc.GetPrinterPaperConfigs().Lookup("Office", settings));
    EXPECT_EQ(settings, "a,office");
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].text.rfind("The printer/paper configurations were not reset", 0), 0u) << g_messages[0].text;
    EXPECT_FALSE(stillRequested) << "the user is told once";
}

TEST_F(DocTest, ImportSourceIsNeitherCheckedNorCompleted)
{
    CTestPrinterCheck check;
    ScopedPrinterCheck scoped(&check);
    {
        CTestDatabaseDoc doc;
        doc.OnNewDocument();
        // Takes out the built-in entry so that the file has no "Default". Finding one after the
        // open would then mean that the document had been completed.
        doc.GetPrinterPaperConfigs().RemoveAll();
        doc.GetPrinterPaperConfigs().SetAt("Office", "bad-office", 1);
        ASSERT_TRUE(doc.OnSaveDocument(Path("source.vdb").c_str()));
    }
    CTestDatabaseDoc doc;
    // Has to come before the open, which is where the check and the completion would otherwise
    // take place.
    doc.SetImportSource(TRUE);
    EXPECT_EQ(doc.m_first.m_nHighWater, 100);
    EXPECT_EQ(doc.m_first.m_nLowWater, 50);
    ASSERT_TRUE(doc.OnOpenDocument(Path("source.vdb").c_str()));
    EXPECT_TRUE(g_messages.empty());
    CString settings;
    EXPECT_FALSE(doc.GetPrinterPaperConfigs().Lookup("Default", settings));
    EXPECT_TRUE(doc.GetPrinterPaperConfigs().Lookup("Office", settings));
    // With the check installed, an ordinary open would have turned this into "reset:bad-office"
    // and reported it.
    EXPECT_EQ(settings, "bad-office");
}

TEST_F(DocTest, RollingBackRestoresTheModifiedFlagOfTheStart)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    doc.m_first.AddNewRecord();
    // Adding the record may have set the flag; the transaction has to start from a clean document
    // for the rollback to have FALSE to restore.
    doc.SetModifiedFlag(FALSE);
    doc.BeginChanges(0);
    EXPECT_TRUE(doc.m_bInChanges);
    CRecord* clone = doc.m_first.BeginRecordChange(0);
    clone->SetTextField(kTextName, "Changed");
    doc.m_first.StoreRecord(clone);
    // Set inside the transaction, so only the rollback can bring the flag back to FALSE.
    doc.SetModifiedFlag(TRUE);
    // FALSE gives the changes up, TRUE keeps them.
    doc.CommitChanges(FALSE);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.m_bInChanges);
    // Redraw deferral is counted, so a rollback must undo exactly what the start of the
    // transaction added, or views would stay frozen.
    EXPECT_EQ(doc.m_nRedrawDeferral, 0);
}

TEST_F(DocTest, FollowUpChangesRunUntilARoundBringsNothing)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    doc.m_first.AddNewRecord();
    // The handler the register came with is deleted by hand, since the plain assignment below
    // merely overwrites the pointer.
    delete doc.m_first.m_pEditHandler;
    auto* handler = new CChainHandler(&doc.m_first, 3);
    doc.m_first.m_pEditHandler = handler;
    // Any value other than -1 serves here; the commit has to put the background check back to its
    // start.
    doc.m_nBackgroundCheckCursor = 4;
    doc.BeginChanges(0);
    CRecord* clone = doc.m_first.BeginRecordChange(0);
    clone->SetTextField(kTextName, "Start");
    doc.m_first.StoreRecord(clone);
    doc.CommitChanges(TRUE);
    // Three rounds change the record, a fourth finds nothing new, and the commit ends.
    EXPECT_EQ(handler->m_nRounds, 4);
    EXPECT_EQ(doc.m_first.GetRecord(0)->GetIntOr(kIntB, 0), 3);
    // The rounds worked on clones of the record as already changed, so the name from the
    // transaction itself survives them.
    EXPECT_EQ(doc.m_first.GetRecord(0)->GetTextOr(kTextName, ""), "Start");
    EXPECT_FALSE(doc.m_bFollowUpStopped);
    EXPECT_EQ(doc.m_nBackgroundCheckCursor, -1);
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(DocTest, EndlessFollowUpChangesAreStoppedAndReported)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    doc.m_first.AddNewRecord();
    delete doc.m_first.m_pEditHandler;
    // A limit far beyond the number of rounds the register set allows, so the handler never stops
    // by itself.
    auto* handler = new CChainHandler(&doc.m_first, 1 << 30);
    doc.m_first.m_pEditHandler = handler;
    doc.BeginChanges(0);
    CRecord* clone = doc.m_first.BeginRecordChange(0);
    clone->SetTextField(kTextName, "Start");
    doc.m_first.StoreRecord(clone);
    doc.CommitChanges(TRUE);
    // The cap counts calls of the handler, and each of them still stored a change, so the record's
    // value below equals the cap too.
    EXPECT_EQ(handler->m_nRounds, CRegisterSet::kMaxFollowUpRounds);
    EXPECT_TRUE(doc.m_bFollowUpStopped);
    EXPECT_FALSE(doc.m_bInChanges);
    // What was changed so far is committed.
    EXPECT_EQ(doc.m_first.GetRecord(0)->GetIntOr(kIntB, 0), CRegisterSet::kMaxFollowUpRounds);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].text.find("did not come to an end"), std::string::npos);
    // The document goes on: the next transaction commits normally.
    handler->m_nLimit = 0;
    // With the limit at 0 and the counter restarted, round 1 already exceeds the limit and changes
    // nothing, so the follow-up ends at once.
    handler->m_nRounds = 0;
    doc.BeginChanges(0);
    clone = doc.m_first.BeginRecordChange(0);
    clone->SetTextField(kTextName, "Again");
    doc.m_first.StoreRecord(clone);
    doc.CommitChanges(TRUE);
    // The flag tells about the latest commit only; a normal one clears it.
    EXPECT_FALSE(doc.m_bFollowUpStopped);
    EXPECT_EQ(doc.m_first.GetRecord(0)->GetTextOr(kTextName, ""), "Again");
}

TEST_F(DocTest, IdleWorkRunsAtMostOncePerSecond)
{
    {
        // The records are saved and read back so that they start out packed and each GetRecord
        // below has something to unpack.
        CTestDatabaseDoc doc;
        doc.OnNewDocument();
        for (int i = 0; i < 5; ++i)
            doc.m_first.AddNewRecord();
        ASSERT_TRUE(doc.OnSaveDocument(Path("idle.vdb").c_str()));
    }
    CTestDatabaseDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("idle.vdb").c_str()));
    // Five unpacked records exceed a high mark of 2, and the low mark of 0 makes the trimming go
    // on until none is left.
    doc.m_first.m_nHighWater = 2;
    doc.m_first.m_nLowWater = 0;
    // Touches all five records and returns how many are then unpacked, ready for the next idle
    // step to trim.
    auto load = [&] {
        for (LONG n = 0; n < 5; ++n)
            doc.m_first.GetRecord(n);
        return doc.m_first.m_nUnpacked;
    };
    // The registers' idle step trims the unpacked records: that shows when it ran.
    ASSERT_EQ(load(), 5);
    doc.IdleProcess(1);
    EXPECT_EQ(doc.m_first.m_nUnpacked, 0);
    // The second comes from the fixture's m_now, which starts at 1000 and moves only when a test
    // sets it.
    EXPECT_EQ(doc.m_nLastIdleSecond, 1000);
    load();
    doc.IdleProcess(1); // the same second: skipped
    EXPECT_EQ(doc.m_first.m_nUnpacked, 5);
    doc.IdleProcess(0); // an idle count of 0 always runs
    EXPECT_EQ(doc.m_first.m_nUnpacked, 0);
    EXPECT_EQ(doc.m_nLastIdleSecond, 1000);
    load();
    // One second later the gate opens again, although the idle count is still 1.
    doc.m_now = 1001;
    doc.IdleProcess(1);
    EXPECT_EQ(doc.m_first.m_nUnpacked, 0);
}

TEST_F(DocTest, TaggingAndCountingCoverEveryRegister)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    doc.m_first.AddNewRecord();
    doc.m_first.AddNewRecord();
    doc.m_second.AddNewRecord();
    // Two records in one register and one in the other, so a total of 3 needs both.
    EXPECT_EQ(doc.CountAllRecords(), 3);
    doc.SetAllTagged(TRUE);
    EXPECT_EQ(doc.CountTaggedRecords(), 3);
    doc.SetAllTagged(FALSE);
    EXPECT_EQ(doc.CountTaggedRecords(), 0);
}

TEST_F(DocTest, TheStoresSettingsLiveInTheDocumentSettings)
{
    // TRUE makes the fixture create the settings object that the calls below read and write.
    CTestDatabaseDoc doc(TRUE);
    doc.OnNewDocument();
    doc.StoreIndexPosition(1, "byname", 7);
    EXPECT_EQ(doc.GetSettings()->GetIndexPosition(1, "byname"), 7u);
    EXPECT_EQ(doc.LoadIndexPosition(1, "byname"), 7);
    // Index names are compared with their letter case, and 0x100000 is the answer when no position
    // is stored.
    EXPECT_EQ(doc.LoadIndexPosition(1, "ByName"), 0x100000);
    // The register saves under its own number, 1, which is where the settings are asked for it.
    doc.m_second.SaveActiveIndexName("byname");
    EXPECT_EQ(doc.GetSettings()->GetIndexName(1), "byname");
    EXPECT_EQ(doc.m_second.GetActiveIndexName(), "byname");
    doc.SetViewSetting("Form_2", 0, "Certificate");
    // The number at the end of "Form_2" selects the form and the second argument the register,
    // hence GetFormName(0, 2).
    EXPECT_EQ(doc.GetSettings()->GetFormName(0, 2), "Certificate");
    EXPECT_EQ(doc.GetViewSetting("Form_2", 0), "Certificate");
}
