// The checks of the main database with its animal register. A database file written by an
// older program is converted when it is opened to work on:
// the notice, the indexes dropped or the automatic check and repair as its version and
// build ask, and the database opens modified so the next save writes the current format.
// The files are made by this program and given an older header; an index of theirs lacks
// one of its animals, which only a repair puts back. While the program waits for input, the
// background check walks the indexes and repairs the database when one is damaged.
#include "animals/animal_record.h"
#include "database/document/register_parts.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/files/archive.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/shell/app_fixture.h"

#include <fstream>
#include <sstream>

namespace {

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void PutBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The header of a file saved now: magic, version, species word, build, the accounting
// settings (9 bytes), the option bytes, the dropped text and the terms flag.
constexpr std::size_t kCurrentHeader = 29;
constexpr std::size_t kAccountingAt = 16;

std::string LittleEndian(unsigned value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// The saved database under the header of an older program: version 0 has no build number,
// option bytes, text or terms flag; versions 4 on have the fields of today.
std::string WithOlderHeader(const std::string& current, unsigned version, unsigned build)
{
    std::string head = "\x13\xFD" + LittleEndian(version, 2) + std::string("\x07vivezud");
    if (version == 0)
        return head + current.substr(kAccountingAt, 9) + current.substr(kCurrentHeader);
    return head + LittleEndian(build, 4) + current.substr(kAccountingAt);
}

// The registers' item lists as a file of the oldest format holds them: a count of name and
// settings pairs only. Today's saving writes everything else.
class OldestFormItemLists : public CDatabaseRegisterParts {
public:
    void SerializeItemLists(CArchive& ar, CRecordRegister& reg, WORD version) override
    {
        if (!ar.IsStoring()) {
            CDatabaseRegisterParts::SerializeItemLists(ar, reg, version);
            return;
        }
        ar << WORD(CRegisterItemLists::kListCount);
        for (int i = 0; i < CRegisterItemLists::kListCount; ++i) {
            const CNamedItemList& list = CRegisterItemLists::Of(reg).GetList(i);
            ar.WriteCount(DWORD_PTR(list.m_settings.GetCount()));
            CString name, settings;
            for (POSITION pos = list.m_settings.GetStartPosition(); pos;) {
                list.m_settings.GetNextAssoc(pos, name, settings);
                ar << name << settings;
            }
        }
    }
};

class OlderFile : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
    }

    // Four animals and the user's index of them by name, which has lost Corin: saved as a
    // file of today, whose bytes are answered. With oldestLists the registers' item lists are
    // written in the form a file of the oldest format holds them.
    std::string SaveDatabaseWithADamagedIndex(bool oldestLists = false)
    {
        CMainDatabaseDoc* doc = GetMainDatabaseDoc();
        CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
        LONG corin = -1;
        for (const char* name : {"Tilly", "Bramble", "Aster", "Corin"}) {
            CRecord* r = reg.AddNewRecord();
            r->SetTextField(kAnimalFieldName, name);
            corin = r->m_nRecordNumber;
        }
        CSortOrder byName;
        EXPECT_TRUE(byName.AddFieldKey(reg, kAnimalFieldName, TRUE));
        CSelectionCriteria every; // relaxed criteria without conditions take every record
        every.m_nMode = CSelectionCriteria::kRelaxed;
        reg.AddIndex(std::make_unique<CRecordIndex>("#0", "By Name", &reg, byName, every, FALSE, FALSE, 0), 0);
        CRecordIndex* index = reg.GetIndex("#0");
        EXPECT_EQ(Names(*index), "Aster,Bramble,Corin,Tilly");
        index->RemoveRecord(corin, VariantCurrent);
        EXPECT_EQ(Names(*index), "Aster,Bramble,Tilly");
        // The body without its item lists, which a version-0 file keeps in their oldest form.
        doc->m_dwBodyFlags |= CDatabaseDoc::kBodyFlagNoLists;
        const std::string path = Path("Today.hdf");
        OldestFormItemLists oldest;
        CRegisterPartsPersistence* previous = oldestLists ? SetRegisterPartsPersistence(&oldest) : nullptr;
        EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
        if (oldestLists)
            SetRegisterPartsPersistence(previous);
        return Bytes(path);
    }

    std::string Names(const CRecordIndex& index)
    {
        CRecordRegister& reg = *index.m_pRegister;
        std::string s;
        for (LONG p = 0; p < index.GetCount(); ++p) {
            const LONG n = LONG(index.GetAt(p));
            const CRecord* r = reg.IsAllocated(n) ? reg.GetRecord(n) : nullptr;
            s += (p ? "," : "") + (r ? std::string(r->GetTextOr(kAnimalFieldName, "-")) : "#" + std::to_string(n));
        }
        return s;
    }

    CMainDatabaseDoc* Open(const std::string& path)
    {
        boxes.clear();
        fileAnswers.push_back(path);
        app->OnFileOpen();
        CMainDatabaseDoc* doc = GetMainDatabaseDoc();
        EXPECT_EQ(doc->GetPathName(), path.c_str());
        return doc;
    }
};

const char kRebuildNotice[] =
    "This is a database written by an old version of Vellory, for which indexes will need to be rebuilt.";
const char kOldBuildNotice[] = "This is a database written by an old version of Vellory.\n\nIt could take longer";

TEST_F(OlderFile, IsConvertedAsItsVersionAndBuildAskAndOpensModified)
{
    ASSERT_TRUE(Start());
    const std::string today = SaveDatabaseWithADamagedIndex();
    ASSERT_GT(today.size(), kCurrentHeader);
    ASSERT_EQ(today.substr(0, 4), std::string("\x13\xFD\x0B\x00", 4));

    struct Case {
        unsigned version, build;
        const char* notice; // the information box shown, or null
        bool repaired;      // the automatic check and repair ran: Corin is back in the index
        bool converted;     // the database opens modified
    } cases[] = {
        {10, 465, nullptr, false, false},        {9, 465, nullptr, true, true},
        {11, 464, kOldBuildNotice, false, true}, {11, 304, kOldBuildNotice, false, true},
        {9, 400, kOldBuildNotice, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " build " << c.build);
        const std::string path = Path("Older.hdf");
        const std::string older = WithOlderHeader(today, c.version, c.build);
        PutBytes(path, older);
        CMainDatabaseDoc* doc = Open(path);
        if (c.notice) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].rfind(c.notice, 0), 0u) << boxes[0];
        } else {
            EXPECT_TRUE(boxes.empty()) << boxes.front();
        }
        CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
        EXPECT_EQ(reg.m_allocated.GetCount(), 4);
        CRecordIndex* index = reg.GetIndex("#0");
        ASSERT_NE(index, nullptr) << "the user's index is kept";
        EXPECT_EQ(Names(*index), c.repaired ? "Aster,Bramble,Corin,Tilly" : "Aster,Bramble,Tilly");
        EXPECT_EQ(doc->IsModified() != FALSE, c.converted);
        // Opening alone never writes the file.
        EXPECT_EQ(Bytes(path), older);
        app->OnFileNew(); // the question to save a converted database is answered No
    }
}

TEST_F(OlderFile, OfVersion0LosesItsIndexesAndIsSavedInTheCurrentFormat)
{
    ASSERT_TRUE(Start());
    const std::string today = SaveDatabaseWithADamagedIndex(true);
    const std::string path = Path("Oldest.hdf");
    PutBytes(path, WithOlderHeader(today, 0, 0));

    CMainDatabaseDoc* doc = Open(path);
    // One notice: the rebuild of the indexes (a version-0 file is also of an old build, and
    // its check and repair runs without a question for a database this small).
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(kRebuildNotice, 0), 0u) << boxes[0];
    CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
    EXPECT_EQ(reg.m_allocated.GetCount(), 4);
    EXPECT_EQ(reg.GetIndex("#0"), nullptr) << "an index of a version-0 file is not taken over";
    EXPECT_TRUE(doc->IsModified());

    // The next save writes today's header: version 11, build 465.
    doc->OnFileSave();
    const std::string saved = Bytes(path);
    ASSERT_GT(saved.size(), kCurrentHeader);
    EXPECT_EQ(saved.substr(0, 16), std::string("\x13\xFD\x0B\x00\x07vivezud\xD1\x01\x00\x00", 16));
    EXPECT_FALSE(doc->IsModified());
    // Opened again, it needs no conversion.
    doc = Open(path);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetMainRegister(kRegAnimal).m_allocated.GetCount(), 4);
}

// An index that lists a record number no animal has: the background check, one bounded step
// per idle pass, finds it and the automatic repair builds the indexes again.
TEST_F(OlderFile, TheBackgroundCheckFindsADamagedIndexAndRepairsTheDatabase)
{
    ASSERT_TRUE(Start());
    const std::string today = SaveDatabaseWithADamagedIndex();
    const std::string path = Path("Checked.hdf");
    PutBytes(path, today);
    CMainDatabaseDoc* doc = Open(path);
    ASSERT_FALSE(doc->IsModified());
    CRecordIndex* index = doc->GetMainRegister(kRegAnimal).GetIndex("#0");
    ASSERT_NE(index, nullptr);
    index->m_numbers.Add(DWORD(500)); // no animal has number 500
    ASSERT_EQ(index->GetCount(), 4);

    ASSERT_EQ(doc->m_nBackgroundCheckCursor, -1) << "a load starts a pass";
    {
        // Nothing is checked while a redraw waits (a change may be half made).
        CDeferRedraw hold(doc);
        doc->DocumentIdleStep(0);
        EXPECT_EQ(doc->m_nBackgroundCheckCursor, -1);
    }
    // A pass takes a few steps for each index of a register (the animals have their
    // standard lists besides the user's).
    for (int steps = 0; steps < 400 && doc->m_nBackgroundCheckCursor != kRegisterCount; ++steps)
        doc->DocumentIdleStep(0);
    EXPECT_EQ(doc->m_nBackgroundCheckCursor, kRegisterCount) << "the pass is over";
    // The repair rebuilt the index from the animals: the stray number is gone and Corin,
    // whom the saved index had lost, is back.
    index = doc->GetMainRegister(kRegAnimal).GetIndex("#0");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(Names(*index), "Aster,Bramble,Corin,Tilly");
    EXPECT_TRUE(doc->IsModified());

    // A second pass over the sound database finds nothing more to do.
    doc->SetModifiedFlag(FALSE);
    doc->m_nBackgroundCheckCursor = -1;
    for (int steps = 0; steps < 400 && doc->m_nBackgroundCheckCursor != kRegisterCount; ++steps)
        doc->DocumentIdleStep(0);
    EXPECT_EQ(doc->m_nBackgroundCheckCursor, kRegisterCount);
    EXPECT_EQ(Names(*index), "Aster,Bramble,Corin,Tilly");
    EXPECT_FALSE(doc->IsModified());
}

} // namespace
