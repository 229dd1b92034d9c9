// The folder tree of the picture browser on a folder tree of its own: names in order
// without regard to case, folders read only when opened, paths from old records made into
// paths of this system, F5 keeping the folder, and what the tree tells its dialog.
#include "pictures/browse/file_tree.h"

#include "core/files/paths.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Report {
    std::string path;
    BOOL reload;
};

class CRecordingSink : public CFolderSelectionSink {
public:
    void OnFolderSelected(const char* path, BOOL reload) override { reports.push_back({path ? path : "", reload}); }
    std::vector<Report> reports;
};

class FileTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        static int counter = 0;
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / ("tree-" + std::to_string(++counter));
        // b, A and c, a litter under A, a folder holding only a hidden file, and a picture.
        for (const char* folder : {"b", "A/Litters/2019", "c", "hidden-only"})
            fs::create_directories(m_root / folder);
        std::ofstream(m_root / "hidden-only" / ".secret") << "x";
        std::ofstream(m_root / "Tom.jpg") << "x";
        std::ofstream(m_root / "A" / "Ann.bmp") << "x";
        ASSERT_TRUE(m_parent.CreateEx(0, "VelloryTest", "Tree", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Makes the tree and lets it fill itself, as it does once its window exists.
    void Open(CFileTreeCtrl& tree, const char* configured = nullptr)
    {
        tree.SetRootFolder(Root());
        if (configured)
            tree.SetSelectedPath(configured, FALSE);
        ASSERT_TRUE(tree.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT,
                                CRect(0, 0, 300, 400), &m_parent, 9));
        EXPECT_FALSE(tree.IsFilled());
        VlPumpPendingMessages();
        EXPECT_TRUE(tree.IsFilled());
    }
    CString Root() const { return CString(m_root.string().c_str()); }
    CString Under(const char* rest) const { return JoinPath(Root(), rest); }

    static std::vector<std::string> Texts(CTreeCtrl& tree, HTREEITEM parent)
    {
        std::vector<std::string> texts;
        for (HTREEITEM h = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
            texts.emplace_back(tree.GetItemText(h).GetString());
        return texts;
    }
    static int Promised(CTreeCtrl& tree, HTREEITEM item)
    {
        TVITEM query{};
        query.mask = TVIF_CHILDREN;
        query.hItem = item;
        tree.GetItem(&query);
        return query.cChildren;
    }
    static HTREEITEM Child(CTreeCtrl& tree, HTREEITEM parent, const char* text)
    {
        for (HTREEITEM h = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
            if (tree.GetItemText(h) == text)
                return h;
        return nullptr;
    }
    static void PressKey(CWnd& window, UINT key)
    {
        MSG msg{};
        msg.hwnd = window.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        if (!window.PreTranslateMessage(&msg))
            window.SendMessage(WM_KEYDOWN, key, 0);
    }

    fs::path m_root;
    CWnd m_parent;
};

} // namespace

TEST(BrowsePaths, OldRecordsPathsBecomePathsOfThisSystem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Pics\\Tom.jpg", "/Pics/Tom.jpg"},
        {"c:\\pics\\", "/pics"},
        {"D:Tom.jpg", "/Tom.jpg"},
        {"C:", "/"},
        {"C:\\", "/"},
        {"\\home\\ann\\Pictures", "/home/ann/Pictures"},
        {"/home/ann/Pictures/", "/home/ann/Pictures"},
        {"  /home/ann  ", "/home/ann"},
        {"Tom.jpg", "Tom.jpg"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_STREQ(NormaliseBrowsePath(in).GetString(), out) << in;
    EXPECT_TRUE(NormaliseBrowsePath(nullptr).IsEmpty());
}

TEST_F(FileTreeTest, NamesComeInOrderWithoutRegardToCaseFoldersFirst)
{
    CFileTreeCtrl files;
    Open(files);
    EXPECT_EQ(Texts(files, nullptr), (std::vector<std::string>{"A", "b", "c", "hidden-only", "Tom.jpg"}));
    files.DestroyWindow();

    CThumbnailTree folders;
    Open(folders);
    EXPECT_EQ(Texts(folders, nullptr), (std::vector<std::string>{"A", "b", "c", "hidden-only"}));
}

TEST_F(FileTreeTest, FoldersAreReadWhenFirstOpenedAndKeptAfterwards)
{
    CThumbnailTree tree;
    Open(tree);
    const HTREEITEM a = Child(tree, nullptr, "A");
    ASSERT_NE(a, nullptr);
    // A shows its button before anything under it is read.
    EXPECT_EQ(Promised(tree, a), 1);
    EXPECT_EQ(tree.GetChildItem(a), nullptr);
    // Empty folders and one that holds only a hidden file show none.
    EXPECT_EQ(Promised(tree, Child(tree, nullptr, "b")), 0);
    EXPECT_EQ(Promised(tree, Child(tree, nullptr, "hidden-only")), 0);

    ASSERT_TRUE(tree.Expand(a, TVE_EXPAND));
    EXPECT_EQ(Texts(tree, a), (std::vector<std::string>{"Litters"}));
    // A folder made meanwhile is not seen until the tree is read again.
    fs::create_directories(m_root / "A" / "Weaners");
    tree.Expand(a, TVE_COLLAPSE);
    tree.Expand(a, TVE_EXPAND);
    EXPECT_EQ(Texts(tree, a), (std::vector<std::string>{"Litters"}));
    tree.SelectItem(a);
    PressKey(tree, VK_F5);
    const HTREEITEM again = tree.GetSelectedItem();
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(tree.GetItemPath(again).GetString(), Under("A").GetString());
    tree.Expand(again, TVE_EXPAND);
    EXPECT_EQ(Texts(tree, again), (std::vector<std::string>{"Litters", "Weaners"}));
}

TEST_F(FileTreeTest, APathIsFoundHoweverItIsWrittenAndAMissingFolderStopsAboveIt)
{
    CThumbnailTree tree;
    Open(tree);
    const CString litter = Under("A/Litters/2019");
    for (const CString& written : {litter, litter + "/", CString(litter).Mid(0) + "\\", Under("a/LITTERS/2019")}) {
        CString text = written;
        text.Replace("/", "\\");
        const HTREEITEM item = tree.SelectPath(text, FALSE);
        ASSERT_NE(item, nullptr) << written.GetString();
        EXPECT_EQ(tree.GetSelectedItem(), item);
        EXPECT_STREQ(tree.GetSelectedPath().GetString(), litter.GetString());
    }
    // Missing on the way: the deepest folder found above it is selected, and no item is
    // answered.
    EXPECT_EQ(tree.SelectPath(Under("A/Nowhere/2019"), FALSE), nullptr);
    EXPECT_STREQ(tree.GetSelectedPath().GetString(), Under("A").GetString());
    // Outside the tree's root, nothing.
    EXPECT_EQ(tree.SelectPath("/nowhere/at/all", FALSE), nullptr);
    EXPECT_EQ(tree.SelectPath("", FALSE), nullptr);
}

TEST_F(FileTreeTest, TheDialogHearsEverySelectionAndARefreshAsksForTheFolderAgain)
{
    CThumbnailTree tree;
    CRecordingSink sink;
    tree.SetOwnerSink(&sink);
    Open(tree, Under("A"));
    // The first fill selects the configured folder and reports it once.
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].path, Under("A").GetString());
    EXPECT_TRUE(sink.reports[0].reload);

    tree.SelectItem(Child(tree, nullptr, "c"));
    ASSERT_EQ(sink.reports.size(), 2u);
    EXPECT_EQ(sink.reports[1].path, Under("c").GetString());
    EXPECT_FALSE(sink.reports[1].reload);

    // F5 keeps the folder; Backspace goes up (here: nothing above the root's folders);
    // Enter and Delete are taken by the tree and do nothing.
    PressKey(tree, VK_F5);
    ASSERT_EQ(sink.reports.size(), 3u);
    EXPECT_EQ(sink.reports[2].path, Under("c").GetString());
    EXPECT_TRUE(sink.reports[2].reload);
    MSG enter{tree.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(tree.PreTranslateMessage(&enter));
    MSG del{tree.GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0, 0, {}};
    EXPECT_TRUE(tree.PreTranslateMessage(&del));
    EXPECT_TRUE(fs::exists(m_root / "c"));

    tree.SelectPath(Under("A/Litters"), FALSE);
    PressKey(tree, VK_BACK);
    EXPECT_STREQ(tree.GetSelectedPath().GetString(), Under("A").GetString());
}

TEST_F(FileTreeTest, WithoutARootThePlacesHoldTheTreeAndAFolderIsReachedThroughTheNearestOne)
{
    CThumbnailTree tree;
    ASSERT_TRUE(tree.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), &m_parent, 9));
    VlPumpPendingMessages();
    ASSERT_FALSE(tree.GetPlaces().empty());
    EXPECT_STREQ(tree.GetItemPath(tree.GetRootItem()).GetString(), tree.GetPlaces().front().path.GetString());
    const HTREEITEM item = tree.SelectPath(Under("A/Litters"), FALSE);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(tree.GetSelectedPath().GetString(), Under("A/Litters").GetString());
    // A drive letter from another system stands for the root.
    EXPECT_NE(tree.SelectPath(CString("C:") + Under("A"), FALSE), nullptr);
    EXPECT_STREQ(tree.GetSelectedPath().GetString(), Under("A").GetString());
}
