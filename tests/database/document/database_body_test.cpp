// The database document's file body: a filled document saved, closed and reopened;
// saving twice; every body version from 0 to 6 written byte by byte from its layout; the
// damaged bodies and the conversion question of the oldest versions.
#include "core/containers/token_store.h"
#include "tests/core/archive_bytes.h"
#include "tests/database/document/database_doc_fixture.h"

#include <memory>

using namespace testtype;
using namespace doctest;

namespace {

// Gives a document content that later checks rely on: records 0 to 2 in the first register with
// kIntA 10, 20 and 30 and kFlagA 0, 1 and 0, one tagged record in the second, so four records in
// all. The expected names, counts and values in the tests must change along with it.
void Fill(CTestDatabaseDoc& doc)
{
    const char* names[] = {"Bramble", "Cedar", "Aspen"};
    for (int i = 0; i < 3; ++i) {
        CRecord* r = doc.m_first.AddNewRecord();
        r->SetTextField(kTextName, names[i]);
        r->SetInt(kIntA, 10 * (i + 1));
        r->SetFlagField(kFlagA, i % 2);
    }
    CRecord* other = doc.m_second.AddNewRecord();
    other->SetTextField(kTextNotes, "second register");
    doc.m_second.SetTagged(0, TRUE);
    doc.m_autoCompletionTerms.Add("alpha");
    doc.m_autoCompletionTerms.Add("beta");
    doc.m_namedTexts.SetAt("Key", "Value");
    doc.m_namedTexts.SetAt("Other", "More");
    doc.GetPrinterPaperConfigs().SetAt("Office", "a,A4", 3);
    // At 300 characters the settings text is too long for a length kept in a single byte, so the
    // round trip also covers the longer form.
    doc.GetTextStyles().SetAt("Heading", std::string(300, 'h').c_str(), -1);
    doc.m_dwBodyFlags = 0x20;
}

// Joins the names in order of record number, not sorted: "Bramble,Cedar,Aspen" stays as it was
// added. Numbers that are not allocated are skipped before GetRecord is called, and a record
// without a name shows as "-".
std::string Names(CRecordRegister& reg)
{
    std::string s;
    for (LONG n = 0; n < 0x100000; ++n) {
        if (!reg.IsAllocated(n))
            continue;
        s += (s.empty() ? "" : ",") + std::string(reg.GetRecord(n)->GetTextOr(kTextName, "-").GetString());
    }
    return s;
}

// The registers of a filled document in their saved form, for bodies written by hand.
std::vector<BYTE> RegisterBytes(CRecordRegister& reg)
{
    // The register writes itself, so hand-made bodies carry its current saved form whatever body
    // version they claim; only the layout around the registers varies.
    return SaveToBytes([&](CArchive& ar) { reg.Serialize(ar); });
}

// A document-held list in its saved form with one item.
Bytes ListWithItem(const char* name, const char* settings, LONG picture)
{
    // The item is written twice after the two header words: first a counted part with name and
    // picture number, then a counted part with name and text. The stored text has a leading "u"
    // that Lookup does not give back: "ua,A4" in the file is read as "a,A4".
    Bytes l;
    l.u16(0).u16(1);
    l.u16(1).str(name).u32(DWORD(picture));
    l.u16(1).str(name).str(std::string("u") + settings);
    return l;
}

Bytes EmptyList()
{
    // The same two header words as a list with an item, then two counts of zero. That makes
    // exactly 8 bytes, a size the offsets in the damage test count on.
    Bytes l;
    l.u16(0).u16(1).u16(0).u16(0);
    return l;
}

// A body of the given version, laid out as that version stored it: the printer list
// holds "Office", the first register three records, one term, flags 0x20 (version 3
// on), one named text (version 4 on), a reserved block with contents (version 5 on).
std::vector<BYTE> OldBody(WORD version, const std::vector<BYTE>& first, const std::vector<BYTE>& second,
                          int listCount = 4)
{
    Bytes b;
    b.u16(0xFD0C).u16(version);
    // The lists flag exists only from version 6 on; it shifts all that follows by one byte.
    if (version >= 6)
        b.u8(1);
    // Version 0 has no count in the file, so a body of that version can only be read back with the
    // default of four lists.
    if (version >= 1)
        b.u16(WORD(listCount));
    // The item goes into the second list, which is where the document keeps its printer
    // configurations.
    for (int i = 0; i < listCount; ++i)
        b.raw(i == 1 ? ListWithItem("Office", "a,A4", 3).b : EmptyList().b);
    if (version >= 5) {
        // Two reserved bytes, then two blocks, each a format byte of 1, a four-byte length and
        // that many bytes. The first block is empty and the second holds three bytes, so a reader
        // that ignored the length would lose its place before the registers.
        b.u8(0).u8(0);
        b.u8(1).u32(0);
        b.u8(1).u32(3).u8('x').u8('y').u8('z');
    }
    b.raw(first).raw(second);
    // One term, count first. The order from here on is terms, flags, named texts, and older
    // versions simply end sooner.
    b.u16(1).str("alpha");
    if (version >= 3)
        b.u32(0x20);
    if (version >= 4)
        b.u16(1).str("Key").str("Value");
    return b.b;
}

// Holds the saved registers that OldBody needs. The test framework makes a new fixture for each
// test, so both byte vectors start empty and a test that builds bodies by hand has to call
// MakeRegisterBytes first.
class BodyTest : public DocumentTest {
protected:
    // The saved registers of a filled document.
    void MakeRegisterBytes()
    {
        // The source document lives only in this call; what remains are copies of its bytes,
        // independent of the documents opened later.
        CTestDatabaseDoc source;
        source.OnNewDocument();
        Fill(source);
        m_firstBytes = RegisterBytes(source.m_first);
        m_secondBytes = RegisterBytes(source.m_second);
    }
    std::vector<BYTE> m_firstBytes;
    std::vector<BYTE> m_secondBytes;
};

} // namespace

TEST_F(BodyTest, FilledDocumentIsSavedClosedAndReopenedIdentical)
{
    const std::string path = Path("stud.vdb");
    {
        // The document is destroyed at the end of this block, before the file is opened again, so
        // what the second document shows can only come from the file.
        auto doc = std::make_unique<CTestDatabaseDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        EXPECT_FALSE(doc->IsModified());
        Fill(*doc);
        // Set by hand so that there is a flag for the save to clear, which the check after it
        // looks for.
        doc->SetModifiedFlag(TRUE);
        ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->m_nFileSize, DWORD(std::filesystem::file_size(path)));
        EXPECT_EQ(doc->m_nTotalRecords, 4);
    }
    CTestDatabaseDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(g_messages.empty());
    EXPECT_FALSE(reopened.IsModified());
    EXPECT_EQ(Names(reopened.m_first), "Bramble,Cedar,Aspen");
    EXPECT_EQ(reopened.m_first.GetRecord(1)->GetIntOr(kIntA, 0), 20);
    EXPECT_EQ(reopened.m_second.GetRecord(0)->GetTextOr(kTextNotes, ""), "second register");
    EXPECT_TRUE(reopened.m_second.m_tagged.IsSet(0));
    EXPECT_EQ(reopened.CountTaggedRecords(), 1);
    ASSERT_EQ(reopened.m_autoCompletionTerms.GetSize(), 2);
    EXPECT_EQ(reopened.m_autoCompletionTerms[0], "alpha");
    EXPECT_EQ(reopened.m_autoCompletionTerms[1], "beta");
    EXPECT_EQ(reopened.m_dwBodyFlags, 0x20u);
    CString value;
    EXPECT_TRUE(reopened.m_namedTexts.Lookup("Other", value));
    EXPECT_EQ(value, "More");
    EXPECT_TRUE(reopened.GetPrinterPaperConfigs().Lookup("Office", value));
    EXPECT_EQ(value, "a,A4");
    EXPECT_EQ(reopened.GetPrinterPaperConfigs().GetPicture("Office"), 3);
    EXPECT_TRUE(reopened.GetTextStyles().Lookup("Heading", value));
    EXPECT_EQ(value, std::string(300, 'h').c_str());
    EXPECT_EQ(reopened.m_nTotalRecords, 4);
    EXPECT_EQ(reopened.m_nFileSize, DWORD(std::filesystem::file_size(path)));
    EXPECT_EQ(reopened.m_nBackgroundCheckCursor, -1);

    // Saved again, the reopened document gives the same file.
    const std::string again = Path("again.vdb");
    // Comparing whole files also catches differences in what the checks above do not look at, such
    // as the order of items or a field changed by loading.
    ASSERT_TRUE(reopened.OnSaveDocument(again.c_str()));
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

TEST_F(BodyTest, SavingTheSameDocumentTwiceGivesTheSameBytes)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    Fill(doc);
    // Together with the two from Fill this makes 42 named texts, enough for an unstable order of
    // writing to show up as different bytes.
    for (int i = 0; i < 40; ++i)
        doc.m_namedTexts.SetAt(CString("name") + CString(std::to_string(i).c_str()), "v");
    ASSERT_TRUE(doc.OnSaveDocument(Path("one.vdb").c_str()));
    ASSERT_TRUE(doc.OnSaveDocument(Path("two.vdb").c_str()));
    const std::vector<BYTE> one = ReadBytes(Path("one.vdb"));
    // Without this check two files that both came back empty would count as equal.
    EXPECT_FALSE(one.empty());
    EXPECT_EQ(one, ReadBytes(Path("two.vdb")));
}

TEST_F(BodyTest, WrittenBodyFollowsTheLayoutOfVersionSix)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    doc.GetPrinterPaperConfigs().SetAt("Office", "a,A4", 3);
    ASSERT_TRUE(doc.OnSaveDocument(Path("layout.vdb").c_str()));
    CTestDatabaseDoc empty;
    // A second, untouched document supplies the registers and highlight styles to expect, since
    // only the printer list of the first one was changed.
    empty.OnNewDocument();
    Bytes expected;
    expected.u16(0xFD0C).u16(6).u8(1).u16(4);
    // A new database's highlight styles are its five built-in ones.
    const std::vector<BYTE> styles = SaveToBytes([&](CArchive& ar) { empty.GetTitleHighlightStyles().Serialize(ar); });
    expected.raw(EmptyList().b).raw(ListWithItem("Office", "a,A4", 3).b).raw(EmptyList().b).raw(styles);
    // Two reserved bytes and two empty blocks; after the registers come no terms, flags of 0 and
    // no named texts. These fields are written even when there is nothing in them.
    expected.u8(0).u8(0).u8(1).u32(0).u8(1).u32(0);
    expected.raw(RegisterBytes(empty.m_first)).raw(RegisterBytes(empty.m_second));
    expected.u16(0).u32(0).u16(0);
    EXPECT_EQ(ReadBytes(Path("layout.vdb")), expected.b);
}

TEST_F(BodyTest, EveryBodyVersionIsRead)
{
    MakeRegisterBytes();
    for (WORD version = 0; version <= 6; ++version) {
        SCOPED_TRACE(version);
        // Messages and the answer are shared by all passes, so they are reset here; otherwise the
        // question from version 0 would be counted again for version 1 and the later ones.
        g_messages.clear();
        g_answer = IDYES;
        const std::string path = Path("old.vdb");
        WriteBytes(path, OldBody(version, m_firstBytes, m_secondBytes));
        CTestDatabaseDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(Names(doc.m_first), "Bramble,Cedar,Aspen");
        EXPECT_EQ(doc.m_second.GetRecord(0)->GetTextOr(kTextNotes, ""), "second register");
        CString value;
        EXPECT_TRUE(doc.GetPrinterPaperConfigs().Lookup("Office", value));
        EXPECT_EQ(value, "a,A4");
        ASSERT_EQ(doc.m_autoCompletionTerms.GetSize(), 1);
        EXPECT_EQ(doc.m_autoCompletionTerms[0], "alpha");
        // A field the version did not have yet takes its empty value: versions 0 to 2 give flags
        // of 0, and versions 0 to 3 give no named text.
        EXPECT_EQ(doc.m_dwBodyFlags, version >= 3 ? 0x20u : 0u);
        EXPECT_EQ(doc.m_namedTexts.Lookup("Key", value), version >= 4);
        // Versions 0 and 1 ask before their indexes are rebuilt, and count as modified.
        if (version <= 1) {
            ASSERT_EQ(g_messages.size(), 1u);
            // The message functions make a sentence of it: the first letter goes up.
            EXPECT_EQ(g_messages[0].text,
                      "Old.vdb was written by an old version of the program, for which indexes "
                      "will need to be rebuilt.\n\nThis may take many minutes.\n\nDo you want "
                      "to continue?");
            EXPECT_TRUE(doc.IsModified());
        } else {
            EXPECT_TRUE(g_messages.empty());
            EXPECT_FALSE(doc.IsModified());
        }
    }
}

TEST_F(BodyTest, ADatabaseReadOnlyToTakeFromIsNeverConverted)
{
    MakeRegisterBytes();
    for (WORD version : {WORD(0), WORD(1)}) {
        SCOPED_TRACE(version);
        g_messages.clear();
        g_answer = IDNO; // a rebuild question, if one came, would fail the open
        const std::string path = Path("source.vdb");
        WriteBytes(path, OldBody(version, m_firstBytes, m_secondBytes));
        const std::vector<BYTE> before = ReadBytes(path);
        CTestDatabaseDoc doc;
        // Has to come before the open, because the question about rebuilding is asked while the
        // file is being opened.
        doc.SetImportSource(TRUE);
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
        EXPECT_TRUE(g_messages.empty());
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(Names(doc.m_first), "Bramble,Cedar,Aspen");
        // The file itself must keep its bytes too, not just the document its unmodified state.
        EXPECT_EQ(ReadBytes(path), before);
    }
}

TEST_F(BodyTest, DecliningTheRebuildFailsOnlyThatOpen)
{
    MakeRegisterBytes();
    for (WORD version : {WORD(0), WORD(1)}) {
        SCOPED_TRACE(version);
        g_messages.clear();
        g_answer = IDNO;
        const std::string path = Path("ancient.vdb");
        WriteBytes(path, OldBody(version, m_firstBytes, m_secondBytes));
        CTestDatabaseDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        // The first message is the question, the second the notice that the file was not opened.
        ASSERT_EQ(g_messages.size(), 2u);
        EXPECT_EQ(g_messages[1].text, "Ancient.vdb was not opened.");
        // The refused open leaves nothing behind in the document: no records, terms or list items.
        EXPECT_EQ(doc.CountAllRecords(), 0);
        EXPECT_EQ(doc.m_autoCompletionTerms.GetSize(), 0);
        EXPECT_EQ(doc.GetPrinterPaperConfigs().GetCount(), 0);
        // The program goes on: the same document opens a current file afterwards.
        g_answer = IDYES;
        // Uses the same document object on purpose, to show that a declined open does not stop it
        // from loading another file; three records in the first register and one in the second
        // give the 4.
        WriteBytes(path, OldBody(6, m_firstBytes, m_secondBytes));
        EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(doc.CountAllRecords(), 4);
    }
}

TEST_F(BodyTest, ListsBeyondTheDocumentsAreReadAndDropped)
{
    MakeRegisterBytes();
    // Six lists are written where the document has four. The two extra ones must still be read
    // through, since the registers follow them directly; the right record and term counts show
    // that the reader ended up in the right place.
    WriteBytes(Path("more.vdb"), OldBody(6, m_firstBytes, m_secondBytes, 6));
    CTestDatabaseDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("more.vdb").c_str()));
    EXPECT_EQ(doc.GetDocItemListCount(), 4);
    EXPECT_EQ(doc.CountAllRecords(), 4);
    EXPECT_EQ(doc.m_autoCompletionTerms.GetSize(), 1);
}

TEST_F(BodyTest, BodyFlagBitThreeLeavesTheListsOut)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    doc.GetPrinterPaperConfigs().SetAt("Office", "a,A4", 3);
    doc.m_dwBodyFlags = CDatabaseDoc::kBodyFlagNoLists;
    ASSERT_TRUE(doc.OnSaveDocument(Path("nolists.vdb").c_str()));
    const std::vector<BYTE> bytes = ReadBytes(Path("nolists.vdb"));
    ASSERT_GT(bytes.size(), 7u);
    // Bytes 0 to 3 are the marker and the version, so the flag is byte 4. With the lists left out
    // their count is missing as well; had it been written, byte 5 would be 4.
    EXPECT_EQ(bytes[4], 0); // lists flag
    EXPECT_EQ(bytes[5], 0); // no count: the first reserved byte
    // Bytes 5 and 6 are the two reserved bytes, so the first block starts at 7: format 1 and a
    // four-byte length of 0.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 7, bytes.begin() + 12), (std::vector<BYTE>{1, 0, 0, 0, 0}));
    CTestDatabaseDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(Path("nolists.vdb").c_str()));
    EXPECT_EQ(reopened.GetPrinterPaperConfigs().GetCount(), 0);
    EXPECT_EQ(reopened.m_dwBodyFlags, CDatabaseDoc::kBodyFlagNoLists);
}

TEST_F(BodyTest, DamagedBodiesAreReportedAndLeaveTheDocumentEmpty)
{
    MakeRegisterBytes();
    // One way to spoil a good version 6 body, with the text its message must contain. The damage
    // changes the bytes in place and may also shorten them.
    struct Case {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
        const char* message; // empty: the archive's exception, which the document framework reports
    };
    const Case cases[] = {
        {"marker", [](std::vector<BYTE>& b) { PutWordLe(b, 0, 0xFD0D); },
         "Corrupt file (registers document expected) (1)"},
        {"version 7", [](std::vector<BYTE>& b) { PutWordLe(b, 2, 7); },
         "Corrupt file (unsupported registers document format) (2)"},
        {"first reserved byte",
         [](std::vector<BYTE>& b) {
             // After the marker, version, lists flag, count and four lists of 8 bytes but the
             // second (which holds "Office").
             const std::size_t at = 7 + 8 + ListWithItem("Office", "a,A4", 3).b.size() + 8 + 8;
             // The 7 is marker 2, version 2, flag 1 and count 2. Any change to OldBody before the
             // registers moves this offset, and the byte hit would then be a different one.
             b[at] = 1;
         },
         "Corrupt file (invalid register data encountered) (2)"},
        {"reserved block format",
         [](std::vector<BYTE>& b) {
             // Two bytes further than the case above, past both reserved bytes, to the format byte
             // of the first block, which is 1 in a good body.
             const std::size_t at = 7 + 8 + ListWithItem("Office", "a,A4", 3).b.size() + 8 + 8 + 2;
             b[at] = 2;
         },
         ""},
        {"truncated", [](std::vector<BYTE>& b) { b.resize(b.size() - 3); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_messages.clear();
        // Built anew for each case, so one damage never adds to another.
        std::vector<BYTE> bytes = OldBody(6, m_firstBytes, m_secondBytes);
        c.damage(bytes);
        WriteBytes(Path("bad.vdb"), bytes);
        CTestDatabaseDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(Path("bad.vdb").c_str()));
        ASSERT_EQ(g_messages.size(), 1u);
        // Every message names the file; a damage the database itself finds says what it is.
        EXPECT_NE(g_messages[0].text.find(Path("bad.vdb")), std::string::npos) << g_messages[0].text;
        // Tests the first character: an empty expected text means that only the general message
        // about a file that could not be opened is checked.
        if (*c.message) {
            EXPECT_NE(g_messages[0].text.find(c.message), std::string::npos) << g_messages[0].text;
            EXPECT_EQ(g_messages[0].caption, "Test Database File");
        } else {
            EXPECT_NE(g_messages[0].text.find("could not be opened"), std::string::npos) << g_messages[0].text;
        }
        // Matters most for the truncated case: its three missing bytes belong to the last named
        // text, so lists, registers and terms come before the damage and must still not remain in
        // the document.
        EXPECT_EQ(doc.CountAllRecords(), 0);
        EXPECT_EQ(doc.m_autoCompletionTerms.GetSize(), 0);
        EXPECT_EQ(doc.GetPrinterPaperConfigs().GetCount(), 0);
        EXPECT_EQ(doc.m_namedTexts.GetCount(), 0);
    }
}

TEST_F(BodyTest, ReservedBlockContentsDoNotChangeTheDocument)
{
    MakeRegisterBytes();
    // Version 5 is the first with reserved blocks, and here the second holds "xyz". The document
    // is saved and opened again to show that records and flags survive reading past it.
    std::vector<BYTE> plain = OldBody(5, m_firstBytes, m_secondBytes);
    WriteBytes(Path("block.vdb"), plain);
    CTestDatabaseDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("block.vdb").c_str()));
    ASSERT_TRUE(doc.OnSaveDocument(Path("resaved.vdb").c_str()));
    // The written body has empty blocks; everything else is what version 5 held.
    CTestDatabaseDoc again;
    ASSERT_TRUE(again.OnOpenDocument(Path("resaved.vdb").c_str()));
    EXPECT_EQ(Names(again.m_first), "Bramble,Cedar,Aspen");
    EXPECT_EQ(again.m_dwBodyFlags, 0x20u);
}

TEST_F(BodyTest, ArchivesOfOpenAndSaveCarryTheChecksum)
{
    // A document that looks at the archive it is given.
    class CProbe : public CTestDatabaseDoc {
    public:
        // Runs for saving as well as loading, so one flag serves both directions. It looks before
        // handing the archive to the base class, which does the actual reading or writing.
        void Serialize(CArchive& ar) override
        {
            m_bSawChecksum = ArchiveChecksum::Find(ar) != nullptr;
            CTestDatabaseDoc::Serialize(ar);
        }
        bool m_bSawChecksum = false;
    };
    CProbe doc;
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OnSaveDocument(Path("probe.vdb").c_str()));
    EXPECT_TRUE(doc.m_bSawChecksum);
    // Cleared after the save; otherwise the value left from it would satisfy the check after the
    // open.
    doc.m_bSawChecksum = false;
    ASSERT_TRUE(doc.OnOpenDocument(Path("probe.vdb").c_str()));
    EXPECT_TRUE(doc.m_bSawChecksum);
}

TEST_F(BodyTest, ATextTooLongToStoreIsRefusedWholeAndNeverCutShort)
{
    CTestDatabaseDoc doc;
    doc.OnNewDocument();
    Fill(doc);
    const std::string path = Path("long.vdb");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const std::vector<BYTE> before = ReadBytes(path);
    const std::string tooLong(40000, 'r');

    // Where the text enters a change: the record is refused whole, nothing of it kept.
    doc.BeginChanges(0);
    // The edit is made on a clone, so record 0 keeps its old fields until StoreRecord accepts the
    // new ones.
    CRecord* clone = doc.m_first.BeginRecordChange(0);
    clone->SetTextField(kTextName, "Renamed");
    clone->SetTextField(kTextColour, tooLong.c_str());
    try {
        // Must throw; if it returns, the next line reports the failure. The 40000 characters are
        // well over the limit of 32766 named in the message.
        doc.m_first.StoreRecord(clone);
        ADD_FAILURE() << "stored";
    } catch (CTextTooLongException& e) {
        EXPECT_EQ(std::string(e.GetMessageText().GetString()),
                  "The text is too long to be stored: it has 40000 characters, and at most 32766 can be kept.");
    }
    // The refused clone is still outstanding after the exception and is given back here, before
    // the change is closed.
    doc.m_first.DiscardRecordChange(clone);
    doc.CommitChanges(FALSE);
    EXPECT_FALSE(doc.IsModified());
    // The new name was short enough by itself, yet it is gone too: a record is stored with all its
    // fields or not at all.
    EXPECT_EQ(doc.m_first.GetRecord(0)->GetTextOr(kTextName, ""), "Bramble");
    EXPECT_EQ(doc.m_first.GetRecord(0)->GetTextOr(kTextColour, ""), "");

    // A text that got past every entry is not cut short by packing: trimming leaves its
    // record unpacked, and the save says why it cannot go on, keeping the file.
    CRecord* r = doc.m_first.AddNewRecord();
    // Written straight into the register's own record, without StoreRecord, so the length check
    // there is not met.
    r->SetTextField(kTextColour, tooLong.c_str());
    doc.m_first.m_nHighWater = 0;
    doc.m_first.m_nLowWater = 0;
    // The trim must neither throw nor lose text: the next check expects all 40000 characters in
    // record 3, the one added after 0, 1 and 2.
    EXPECT_NO_THROW(doc.m_first.TrimLoadedRecords(TRUE));
    EXPECT_EQ(std::string(doc.m_first.GetRecord(3)->GetTextOr(kTextColour, "").GetString()), tooLong);
    g_messages.clear();
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].text.find("The text is too long to be stored: it has 40000 characters"), std::string::npos)
        << g_messages[0].text;
    // The failed save must leave the earlier good file byte for byte as it was.
    EXPECT_EQ(ReadBytes(path), before);
    // Fetched again by number instead of using the pointer from before the trim and the failed
    // save. With a short text in the field the same document can be saved again, so the failure
    // was not lasting.
    r = doc.m_first.GetRecord(3);
    r->SetTextField(kTextColour, "roan");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    CTestDatabaseDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    EXPECT_EQ(reopened.m_first.GetRecord(3)->GetTextOr(kTextColour, ""), "roan");
}
