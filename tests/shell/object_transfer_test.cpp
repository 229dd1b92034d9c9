// Saving and loading an object behind the progress window: the archive counts the bytes
// that pass, the window appears only for something to count, carries its title and scales
// 64-bit sizes to its bar; a failed save leaves the old file whole and nothing beside it.
#include "core/process/services.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/windows/app.h"
#include "platform/windows/wnd.h"
#include "platform/windows/wnd_extras.h"
#include "shell/object_transfer.h"
#include "ui/messages/progress_wnd.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_messages;

int RecordMessage(const char* text, const char*, UINT, UINT, int, int, const char*)
{
    g_messages.emplace_back(text ? text : "");
    return IDOK;
}

CProgressWnd* ShownProgress()
{
    if (HWND h = FindWindow("VelloryProgressWnd", nullptr))
        if (auto* progress = dynamic_cast<CProgressWnd*>(CWnd::FromHandle(h)))
            if (progress->IsWindowVisible())
                return progress;
    return nullptr;
}

std::string ShownProgressTitle()
{
    if (HWND h = FindWindow("VelloryProgressWnd", nullptr))
        if (auto* progress = dynamic_cast<CProgressWnd*>(CWnd::FromHandle(h)))
            if (progress->IsWindowVisible())
                return progress->m_strTitle.GetString();
    return "none";
}

// A block of bytes that notes, each time it is stored or loaded, which progress window is up.
class CBlock : public CObject {
public:
    explicit CBlock(std::size_t size = 0, bool failHalfway = false) : m_bytes(size), m_bFail(failHalfway)
    {
        for (std::size_t i = 0; i < size; ++i)
            m_bytes[i] = BYTE(i * 7);
    }
    void Serialize(CArchive& ar) override
    {
        m_seen.push_back(ShownProgressTitle());
        if (ar.IsStoring()) {
            ar << DWORD(m_bytes.size());
            const std::size_t half = m_bytes.size() / 2;
            ar.Write(m_bytes.data(), UINT(half));
            NoteBar();
            if (m_bFail)
                AfxThrowFileException(CFileException::diskFull, -1, "");
            ar.Write(m_bytes.data() + half, UINT(m_bytes.size() - half));
            NoteBar();
        } else {
            DWORD size = 0;
            ar >> size;
            m_bytes.assign(size, 0);
            if (size && ar.Read(m_bytes.data(), size) != size)
                AfxThrowArchiveException(CArchiveException::endOfFile);
        }
    }
    // The shown bar's position and end after each half, when asked for.
    void NoteBar()
    {
        if (CProgressWnd* progress = m_noteBar ? ShownProgress() : nullptr)
            m_bars.push_back({progress->m_nPos, progress->m_nMax});
    }
    std::vector<BYTE> m_bytes;
    bool m_bFail;
    std::vector<std::string> m_seen;
    bool m_noteBar = false;
    std::vector<std::pair<int, int>> m_bars;
};

// An archive that notes the progress it is told.
class CWatchedArchive : public CArchive {
public:
    using CArchive::CArchive;
    void BeginProgress(ULONGLONG position, ULONGLONG maximum) override { begun.push_back({position, maximum}); }
    void UpdateProgress(ULONGLONG position, ULONGLONG maximum) override { updates.push_back({position, maximum}); }
    std::vector<std::pair<ULONGLONG, ULONGLONG>> begun, updates;
};

class ObjectTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        std::random_device rd;
        m_folder = std::filesystem::path(std::getenv("VELLORY_TEST_TMP") ? std::getenv("VELLORY_TEST_TMP") : "/tmp") /
            ("transfer" + std::to_string(rd()));
        std::filesystem::create_directories(m_folder);
        vl::services::MessageHooks hooks{};
        hooks.showAppMessage = &RecordMessage;
        m_oldHooks = vl::services::SetMessageHooks(hooks);
        g_messages.clear();
    }
    void TearDown() override
    {
        vl::services::SetMessageHooks(m_oldHooks);
        std::filesystem::remove_all(m_folder);
    }
    std::string Path(const char* name) const { return (m_folder / name).string(); }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_folder;
    vl::services::MessageHooks m_oldHooks{};
};

} // namespace

TEST(ProgressRange, SizesPastTheBarsRangeAreScaledTogether)
{
    int pos = -1, max = -1;
    ScaleProgressRange(3000000000ull, 6000000000ull, pos, max); // 6 GB: two halvings fit it
    EXPECT_EQ(max, 1500000000);
    EXPECT_EQ(pos, 750000000);
    ScaleProgressRange(250, 1000, pos, max);
    EXPECT_EQ(max, 1000);
    EXPECT_EQ(pos, 250);
    ScaleProgressRange(2000, 1000, pos, max); // never past the end
    EXPECT_EQ(pos, 1000);
    ScaleProgressRange(ULLONG_MAX, ULLONG_MAX, pos, max);
    EXPECT_LE(max, INT_MAX);
    EXPECT_EQ(pos, max);
}

TEST_F(ObjectTransfer, TheArchiveCountsTheBytesItWritesAndReads)
{
    CBlock block(100000); // 4 + 100,000 bytes: about 500 steps of 200 bytes
    const std::string path = Path("block.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CWatchedArchive ar(&file, CArchive::store);
        ar.StartProgress(block);
        block.Serialize(ar);
        ar.Close();
        ASSERT_EQ(ar.begun.size(), 1u);
        EXPECT_EQ(ar.begun[0], (std::pair<ULONGLONG, ULONGLONG>{0, 100004}));
        EXPECT_EQ(ar.GetTransferredBytes(), 100004u);
        ASSERT_FALSE(ar.updates.empty());
        EXPECT_EQ(ar.updates.back().first, 100004u);
        for (std::size_t i = 1; i < ar.updates.size(); ++i)
            EXPECT_GT(ar.updates[i].first, ar.updates[i - 1].first);
        // The two halves go to the file whole: one report after each.
        EXPECT_EQ(ar.updates.size(), 2u);
        EXPECT_EQ(ar.updates[0].first, 50004u);
    }
    EXPECT_EQ(Bytes(path).size(), 100004u);
    // The counting pass wrote nothing of its own, and the object ran twice.
    EXPECT_EQ(block.m_seen.size(), 2u);
    {
        CFile file(path.c_str(), CFile::modeRead);
        CWatchedArchive ar(&file, CArchive::load);
        CBlock loaded;
        ar.StartProgress(loaded);
        loaded.Serialize(ar);
        ASSERT_EQ(ar.begun.size(), 1u);
        EXPECT_EQ(ar.begun[0].second, 100004u); // the file's length
        EXPECT_EQ(loaded.m_bytes, block.m_bytes);
        EXPECT_EQ(loaded.m_seen.size(), 1u);
    }
}

TEST_F(ObjectTransfer, SavingOverAFileTakesItsLengthAsTheTotal)
{
    const std::string path = Path("Kennel.hdf");
    CBlock first(50000);
    ASSERT_TRUE(SaveObjectFile(path.c_str(), "Kennel", &first, nullptr, nullptr, FALSE));
    EXPECT_EQ(first.m_seen.size(), 2u); // a new file: counted first
    // Twice as long as the file it replaces: stored once, under the window. The bar stands
    // at the old length after the first half (50,004 of 50,004); past it the total grows
    // to an eighth more than is done (100,004 of 100,004 + 12,500).
    CBlock again(100000);
    again.m_noteBar = true;
    ASSERT_TRUE(SaveObjectFile(path.c_str(), "Kennel", &again, nullptr, nullptr, FALSE));
    EXPECT_EQ(again.m_seen, std::vector<std::string>{"Saving " + path});
    using Bar = std::pair<int, int>;
    EXPECT_EQ(again.m_bars, (std::vector<Bar>{{50004, 50004}, {100004, 112504}}));
    EXPECT_EQ(Bytes(path).size(), 100004u);
    CBlock loaded;
    ASSERT_TRUE(LoadObjectFile(path.c_str(), "Kennel", &loaded, nullptr, 0));
    EXPECT_EQ(loaded.m_bytes, again.m_bytes);
    // Quiet saves over the file count nothing and show nothing.
    CBlock quiet(10);
    ASSERT_TRUE(SaveObjectFile(path.c_str(), "Kennel", &quiet, nullptr, nullptr, TRUE));
    EXPECT_EQ(quiet.m_seen, std::vector<std::string>{"none"});
    EXPECT_EQ(Bytes(path).size(), 14u);
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(ObjectTransfer, NoWindowForNothingToCountOrWhenSuppressed)
{
    const std::string path = Path("empty.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    CProgressArchive ar(&file, CArchive::store);
    ar.m_strTitle = "Saving nothing";
    ar.BeginProgress(0, 0);
    EXPECT_EQ(ar.m_pProgress, nullptr);
    EXPECT_EQ(ShownProgressTitle(), "none");
    ar.m_bSuppressProgress = TRUE;
    ar.BeginProgress(0, 500);
    EXPECT_EQ(ar.m_pProgress, nullptr);
    ar.m_bSuppressProgress = FALSE;
    ar.BeginProgress(0, 500);
    EXPECT_EQ(ShownProgressTitle(), "Saving nothing");
    ar.EndProgress();
    EXPECT_EQ(ShownProgressTitle(), "none");
    ar.Close();
}

TEST_F(ObjectTransfer, SaveAndLoadWithTheirTitles)
{
    const std::string path = Path("Stud Book.hdf");
    CBlock block(50000);
    ASSERT_TRUE(SaveObjectFile(path.c_str(), "Stud Book", &block, nullptr, nullptr, FALSE));
    // The counting pass runs before the window, the writing one under it.
    EXPECT_EQ(block.m_seen, (std::vector<std::string>{"none", "Saving " + path}));
    CBlock quiet(50000);
    ASSERT_TRUE(SaveObjectFile(Path("quiet.hdf").c_str(), "quiet", &quiet, nullptr, nullptr, TRUE));
    EXPECT_EQ(quiet.m_seen, std::vector<std::string>{"none"}); // and nothing counted ahead

    CBlock loaded;
    ASSERT_TRUE(LoadObjectFile(path.c_str(), "Stud Book", &loaded, "Testing %s", 1511));
    EXPECT_EQ(loaded.m_seen, std::vector<std::string>{"Testing " + path});
    EXPECT_EQ(loaded.m_bytes, block.m_bytes);
    CBlock plain;
    ASSERT_TRUE(LoadObjectFile(path.c_str(), "Stud Book", &plain, nullptr, 0));
    EXPECT_EQ(plain.m_seen, std::vector<std::string>{"Loading " + path});
    EXPECT_EQ(ShownProgressTitle(), "none");
    EXPECT_TRUE(g_messages.empty());
    // A "%" in the path stays as it is in the title.
    const std::string odd = Path("100%s sure.hdf");
    CBlock oddBlock(10);
    ASSERT_TRUE(SaveObjectFile(odd.c_str(), "odd", &oddBlock, nullptr, nullptr, FALSE));
    CBlock oddLoaded;
    ASSERT_TRUE(LoadObjectFile(odd.c_str(), "odd", &oddLoaded, "Testing %s", 0));
    EXPECT_EQ(oddLoaded.m_seen, std::vector<std::string>{"Testing " + odd});
}

TEST_F(ObjectTransfer, AFailedSaveLeavesTheOldFileAndNoPartialOne)
{
    const std::string path = Path("Herd.hdf");
    CBlock first(3000);
    ASSERT_TRUE(SaveObjectFile(path.c_str(), "Herd", &first, nullptr, nullptr, TRUE));
    const std::string before = Bytes(path);
    CBlock failing(3000, true);
    EXPECT_FALSE(SaveObjectFile(path.c_str(), "Herd", &failing, nullptr, nullptr, TRUE));
    EXPECT_EQ(Bytes(path), before);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Herd.hdf"});
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].rfind("Error saving Herd.", 0), 0u) << g_messages[0];

    // A folder that is not there: the save fails at the start, with the same opening words.
    g_messages.clear();
    const std::string missing = Path("no such folder/Herd.hdf");
    EXPECT_FALSE(SaveObjectFile(missing.c_str(), missing.c_str(), &first, nullptr, nullptr, TRUE));
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].rfind("Error saving " + missing + ".", 0), 0u) << g_messages[0];
    // Loading a file that is not there says so.
    g_messages.clear();
    CBlock nothing;
    EXPECT_FALSE(LoadObjectFile(Path("absent.hdf").c_str(), "absent", &nothing, nullptr, 0));
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].rfind("Error loading absent.", 0), 0u) << g_messages[0];
}
