// The tree with item records: finding and showing an item by name, the selected names, the
// folder images, the tree exchanges; and the label that frees itself.
#include "controls/tree_controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "tests/ui/messages/box_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A leaf is a layout the user may choose; a group holds leaves and other groups.
class CLeaf : public CTreeItem {
public:
    explicit CLeaf(const char* name) : m_name(name) {}
    BOOL IsSelectable() const override { return TRUE; }
    void InsertIntoTree(CTreeCtrlEx& tree, HTREEITEM parent) override
    {
        // The item's lParam carries the record's address, which lets the tree get from an item to
        // its record. The handle kept in m_hItem is the way back, and the tests use it to address
        // the item.
        m_hItem = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, m_name, 0, 0, 0, 0, reinterpret_cast<LPARAM>(this), parent,
                                  TVI_LAST);
    }
    CString GetName() const override { return m_name; }
    CString m_name;
};

class CGroup : public CTreeItem {
public:
    explicit CGroup(const char* name) : m_name(name) {}
    BOOL IsSelectable() const override { return FALSE; }
    void InsertIntoTree(CTreeCtrlEx& tree, HTREEITEM parent) override
    {
        // The group goes in before its children, because they need its handle as their parent. It
        // starts closed, so the collapsed image serves for both the normal and the selected state.
        m_hItem = tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, m_name, m_nCollapsedImage,
                                  m_nCollapsedImage, 0, 0, reinterpret_cast<LPARAM>(this), parent, TVI_LAST);
        for (auto& child : m_children)
            child->InsertIntoTree(tree, m_hItem);
    }
    CString GetName() const override { return m_name; }
    // A group reports its first child when selected.
    CTreeItem* GetSelectableItem() override
    {
        // The call goes down through nested groups by way of each first child: "All layouts" asks
        // "Pedigrees", which asks "Four generations". An empty group gives null, and so does a
        // group whose first child is an empty group, even if later children hold layouts.
        return m_children.empty() ? nullptr : m_children.front()->GetSelectableItem();
    }
    // The group's own name is tried first through the base class, then each child in order with
    // everything below it. If a name occurs twice, the first in tree order is found.
    CTreeItem* FindByName(const char* name) override
    {
        if (CTreeItem* self = CTreeItem::FindByName(name))
            return self;
        for (auto& child : m_children)
            if (CTreeItem* found = child->FindByName(name))
                return found;
        return nullptr;
    }
    CString m_name;
    std::vector<std::unique_ptr<CTreeItem>> m_children;
};

class CTreeHost : public CWnd {};

class TreeControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(host.CreateEx(0, "VelloryTest", "Trees", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        // All layouts
        //   Pedigrees: Four generations, Show: Five generations
        //   Labels: Address
        all = std::make_unique<CGroup>("All layouts");
        auto pedigrees = std::make_unique<CGroup>("Pedigrees");
        pedigrees->m_children.push_back(std::make_unique<CLeaf>("Four generations"));
        auto show = std::make_unique<CGroup>("Show");
        show->m_children.push_back(std::make_unique<CLeaf>("Five generations"));
        // The plain pointers are taken before the owners are moved away. Moving a unique_ptr does
        // not move the group itself, so they stay valid for as long as "all" lives.
        pedigreesGroup = pedigrees.get();
        showGroup = show.get();
        pedigrees->m_children.push_back(std::move(show));
        auto labels = std::make_unique<CGroup>("Labels");
        labels->m_children.push_back(std::make_unique<CLeaf>("Address"));
        labelsGroup = labels.get();
        all->m_children.push_back(std::move(pedigrees));
        all->m_children.push_back(std::move(labels));
    }
    void TearDown() override
    {
        // SetUp creates only the host, and each test creates the tree itself, so there may be no
        // window to destroy here. The fixture's records are freed after TearDown, when the items
        // pointing to them are gone.
        if (tree.GetSafeHwnd())
            tree.DestroyWindow();
        host.DestroyWindow();
    }
    void Build(bool icons)
    {
        // The icon choice is made before Create, so it is already in place when the window and its
        // items are made.
        tree.m_bUseIcons = icons;
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 300, 300), &host, 5));
        all->InsertIntoTree(tree, TVI_ROOT);
        // Only the top group is opened; the others start closed, so an open group later on is the
        // work of the test.
        tree.Expand(all->m_hItem, TVE_EXPAND);
    }
    // A mask is used because GetItemState may return other state bits too.
    bool IsOpen(CTreeItem* item) { return (tree.GetItemState(item->m_hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }

    CTreeHost host;
    CTreeCtrlEx tree;
    std::unique_ptr<CGroup> all;
    CGroup* pedigreesGroup = nullptr;
    CGroup* showGroup = nullptr;
    CGroup* labelsGroup = nullptr;
};

TEST_F(TreeControlsTest, ShowItemByNameOpensOnlyTheWayToIt)
{
    Build(false);
    // Labels is opened on purpose, to show that ShowItemByName closes branches that do not lead to
    // the item.
    tree.Expand(labelsGroup->m_hItem, TVE_EXPAND);
    CTreeItem* five = all->FindByName("Five generations");
    ASSERT_NE(five, nullptr);
    EXPECT_TRUE(tree.ShowItemByName("Five generations"));
    EXPECT_TRUE(IsOpen(pedigreesGroup));
    EXPECT_TRUE(IsOpen(showGroup));
    EXPECT_FALSE(IsOpen(labelsGroup)); // closed again on the way
    CRect r;
    EXPECT_TRUE(tree.GetItemRect(five->m_hItem, &r, FALSE)); // on screen
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);            // the selection is not changed
    EXPECT_FALSE(tree.ShowItemByName("Seven generations"));
    EXPECT_FALSE(tree.ShowItemByName(nullptr));
}

TEST_F(TreeControlsTest, ShowingTheOnlyTopItemExpandsNothing)
{
    CLeaf only("Only");
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &host, 5));
    EXPECT_FALSE(tree.ShowItemByName("Only")); // empty tree
    only.InsertIntoTree(tree, TVI_ROOT);
    EXPECT_TRUE(tree.ShowItemByName("Only"));
    // The item is already at the top and has no children, so it must be shown without being marked
    // as expanded.
    EXPECT_FALSE(tree.GetItemState(only.m_hItem, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(TreeControlsTest, SelectedNamesFollowTheRecords)
{
    Build(false);
    // With nothing selected both calls give an empty string, not null; EXPECT_STREQ would tell the
    // two apart.
    EXPECT_STREQ(tree.GetSelectedName(), "");
    EXPECT_STREQ(tree.GetSelectedItemName(), "");
    tree.SelectItem(labelsGroup->m_hItem);
    EXPECT_STREQ(tree.GetSelectedName(), "");             // a group cannot be chosen
    EXPECT_STREQ(tree.GetSelectedItemName(), "Address"); // but reports its first layout
    tree.SelectItem(labelsGroup->m_children[0]->m_hItem);
    EXPECT_STREQ(tree.GetSelectedName(), "Address");
}

TEST_F(TreeControlsTest, FoldersShowOpenAndClosedImages)
{
    Build(true);
    int image = 0, selected = 0;
    tree.Expand(labelsGroup->m_hItem, TVE_EXPAND);
    tree.GetItemImage(labelsGroup->m_hItem, image, selected);
    // The normal and the selected image must change together, otherwise a folder would show a
    // different state as soon as it was selected. Opening gives 13 for both, and closing gives 12
    // for both.
    EXPECT_EQ(image, 13);
    EXPECT_EQ(selected, 13);
    tree.Expand(labelsGroup->m_hItem, TVE_COLLAPSE);
    tree.GetItemImage(labelsGroup->m_hItem, image, selected);
    EXPECT_EQ(image, 12);
    EXPECT_EQ(selected, 12);
}

TEST_F(TreeControlsTest, TreeSelectionExchange)
{
    Build(false);
    CString name = "Address";
    {
        // FALSE makes this a loading exchange: the name goes to the tree, which must open the
        // group that holds it.
        CDataExchange load(&host, FALSE);
        DDX_TreeSelection(&load, 5, tree, name, "a layout", 1);
    }
    EXPECT_TRUE(IsOpen(labelsGroup));
    struct Case {
        CTreeItem* selected;
        int flags;
        bool passes;
        const char* name;
    };
    // Flag 1 demands that the selected item itself can be chosen, so a group is refused. With flag
    // 0 the group passes and reports its first layout, and even an empty selection passes with an
    // empty name.
    const Case cases[] = {
        {labelsGroup, 1, false, ""},      // a group is selected, but a layout is required
        {labelsGroup, 0, true, "Address"}, // without the flag the group reports its layout
        {labelsGroup->m_children[0].get(), 1, true, "Address"},
        {nullptr, 0, true, ""},
    };
    for (const Case& c : cases) {
        tree.SelectItem(c.selected ? c.selected->m_hItem : nullptr);
        CBoxDriver boxes;
        // The marker shows whether the exchange wrote to the string. The refused case expects ""
        // and not "unchanged", so the name is stored even when the exchange then fails.
        CString saved = "unchanged";
        bool passed = true;
        try {
            CDataExchange save(&host, TRUE);
            DDX_TreeSelection(&save, 5, tree, saved, "a layout", c.flags);
        } catch (CUserException&) {
            passed = false;
        }
        EXPECT_EQ(passed, c.passes) << c.flags;
        EXPECT_STREQ(saved, c.name);
        // This check is fatal because the next step reads the first box, which must exist.
        ASSERT_EQ(boxes.seen.size(), c.passes ? 0u : 1u);
        if (!c.passes) {
            EXPECT_NE(boxes.seen[0].text.find("Please select a layout."), std::string::npos) << boxes.seen[0].text;
        }
    }
}

int g_deleted = 0;
class CCountedLabel : public CStaticCtrl {
public:
    // The destructor is the only place that counts, so the total shows exactly when each label
    // object dies, apart from when its window goes.
    ~CCountedLabel() override { ++g_deleted; }
};

TEST(StaticCtrl, ARunTimeLabelFreesItselfAnEmbeddedOneDoesNot)
{
    VlEnsureGuiEngine();
    CTreeHost host;
    ASSERT_TRUE(host.CreateEx(0, "VelloryTest", "Labels", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // The counter is global, so it is reset for the test to hold when run repeatedly in one
    // process.
    g_deleted = 0;
    auto* runtime = new CCountedLabel;
    // With this set, destroying the window also deletes the object. It must therefore come from
    // new, and the pointer may not be used after DestroyWindow.
    runtime->m_bDeleteOnDestroy = 1;
    ASSERT_TRUE(runtime->Create("Sire:", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 10), &host, 10));
    {
        CCountedLabel embedded;
        ASSERT_TRUE(embedded.Create("Dam:", WS_CHILD | WS_VISIBLE, CRect(0, 20, 50, 30), &host, 11));
        embedded.DestroyWindow();
        // The embedded label has lost its window but not its object, so the count is still 0. It
        // becomes 1 when the scope ends and 2 when the run-time label's window is destroyed.
        EXPECT_EQ(g_deleted, 0);
    }
    EXPECT_EQ(g_deleted, 1); // the embedded one, by its own scope
    runtime->DestroyWindow();
    EXPECT_EQ(g_deleted, 2);
    host.DestroyWindow();
}

} // namespace
