// The grouped item tree: the natural order of names, folders made from " - ", the menus and
// trees written from them, the command ids, and the sort of sortable entries by key word.
#include "controls/grouped_items.h"

#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "ui/commands/menu_ex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kFirst = 5000;

class GroupedItemsTest : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }

    CLeafTreeItem* Add(CGroupedItemList& list, const char* name, int code = -1)
    {
        auto* entry = new CLeafTreeItem(name, code, list.GetNextCommandId());
        list.Add(entry);
        return entry;
    }
};

// The tree as text: entries by name, folders as "name[children]".
std::string Shape(const CGroupTreeItem& folder)
{
    std::string out;
    for (int i = 0; i < folder.GetChildCount(); ++i) {
        const CGroupTreeItem* child = folder.GetChild(i);
        if (!out.empty())
            out += ", ";
        out += static_cast<const char*>(child->m_strName);
        if (!child->IsSelectable())
            out += "[" + Shape(*child) + "]";
    }
    return out;
}

// The menu as text: items by text, submenus as "text[items]", checked items with "*",
// greyed submenus with "~".
std::string MenuShape(const CMenuEx& menu)
{
    std::string out;
    for (std::size_t i = 0; i < menu.m_items.size(); ++i) {
        const CMenuExItem* item = menu.m_items[i];
        if (!out.empty())
            out += ", ";
        if (item->m_nFlags & MF_SEPARATOR) {
            out += "-";
            continue;
        }
        out += static_cast<const char*>(item->m_strText);
        if (item->m_nFlags & MF_CHECKED)
            out += "*";
        if (item->m_nFlags & MF_POPUP) {
            if (item->m_nFlags & MF_GRAYED)
                out += "~";
            out += "[" + MenuShape(*menu.GetSubMenu(int(i))) + "]";
        }
    }
    return out;
}

} // namespace

TEST(GroupedItems, NaturalOrderOfNames)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"2 Cards", "10 Cards", -1},
        {"10 Cards", "9 Cards", 1},
        {"abc", "ABD", -1},
        {"Labels", "labels", 0},
        {"007 Cards", "7 cards", 0},
        {"7 b", "7 a", 1},
        // Only one begins with a number: plain comparison.
        {"2 Cards", "Certificates", -1},
        {"Z", "10", 1},
        {nullptr, "", 0},
        {nullptr, "a", -1},
        // Numbers longer than any integer still compare by value.
        {"99999999999999999999 x", "100000000000000000000 x", -1},
    };
    for (const Case& c : cases) {
        const int r = CompareItemNames(c.a, c.b);
        EXPECT_EQ(r < 0 ? -1 : r > 0 ? 1 : 0, c.sign) << (c.a ? c.a : "(null)") << " / " << c.b;
    }
}

TEST_F(GroupedItemsTest, EntriesFoldIntoFoldersInNaturalOrder)
{
    const std::vector<std::vector<const char*>> orders = {
        {"Certificates - Sale", "Certificates - Litter", "Labels", "2 Cards", "10 Cards"},
        {"10 Cards", "Labels", "Certificates - Litter", "2 Cards", "Certificates - Sale"},
        {"Labels", "2 Cards", "Certificates - Sale", "10 Cards", "Certificates - Litter"},
    };
    for (const auto& order : orders) {
        CGroupedItemList list(kFirst);
        for (const char* name : order)
            Add(list, name);
        list.Prepare();
        EXPECT_EQ(Shape(*list.GetRoot()), "2 Cards, 10 Cards, Certificates[Litter, Sale], Labels");
        // The entries keep their ids: the one added first is still found by the first id.
        EXPECT_EQ(list.GetItemByCommand(kFirst), list.GetEntry(0));
        EXPECT_TRUE(list.GetRoot()->GetChild(2)->m_bSelectable == FALSE);
    }
}

TEST_F(GroupedItemsTest, SeveralSeparatorsMakeFoldersInFolders)
{
    CGroupedItemList list(kFirst);
    Add(list, "A - B - D");
    Add(list, "A - B - C");
    Add(list, "A - E");
    list.Prepare();
    EXPECT_EQ(Shape(*list.GetRoot()), "A[B[C, D], E]");
    // Preparing twice groups once.
    list.Prepare();
    EXPECT_EQ(Shape(*list.GetRoot()), "A[B[C, D], E]");
    // A run of one entry still makes a folder.
    CGroupedItemList single(kFirst);
    Add(single, "Pedigrees - Mine");
    Add(single, "Labels");
    single.Prepare();
    EXPECT_EQ(Shape(*single.GetRoot()), "Labels, Pedigrees[Mine]");
}

TEST_F(GroupedItemsTest, MenuOfFoldersAndEntries)
{
    CGroupedItemList list(kFirst);
    Add(list, "Certificates - Sale");
    CLeafTreeItem* litter = Add(list, "Certificates - Litter");
    Add(list, "Ash & Co");
    Add(list, "10 Cards");
    litter->m_bChecked = TRUE;
    list.Prepare();
    CPopupMenuEx menu;
    EXPECT_EQ(list.InsertIntoMenu(menu, 0), 3);
    // "&&" shows one ampersand on the screen rather than underlining the next letter.
    EXPECT_EQ(MenuShape(menu), "10 Cards, Ash && Co, Certificates[Litter*, Sale]");
    // The items carry their command ids.
    const CMenuEx* certificates = menu.GetSubMenu(2);
    ASSERT_NE(certificates, nullptr);
    EXPECT_EQ(certificates->m_items[0]->m_nID, UINT_PTR(kFirst + 1));
    EXPECT_EQ(certificates->m_items[1]->m_nID, UINT_PTR(kFirst));
}

TEST_F(GroupedItemsTest, EmptyFolderIsGreyAndEndsItsLevel)
{
    CGroupedItemList list(kFirst);
    Add(list, "Alpha");
    auto* empty = new CGroupTreeItem("Beta", -1);
    list.Add(empty);
    Add(list, "Gamma");
    list.Prepare();
    CPopupMenuEx menu;
    EXPECT_EQ(list.InsertIntoMenu(menu, 0), 1);
    EXPECT_EQ(MenuShape(menu), "Alpha, Beta~[]");
}

TEST_F(GroupedItemsTest, InsertBeforeACommand)
{
    CGroupedItemList list(kFirst);
    Add(list, "B");
    Add(list, "A");
    list.Prepare();
    CPopupMenuEx menu;
    menu.AppendItem(MF_STRING, 100, "First");
    menu.AppendItem(MF_STRING, 200, "Last");
    EXPECT_EQ(list.GetRoot()->InsertIntoMenu(menu, 200, 0), 2);
    EXPECT_EQ(MenuShape(menu), "First, A, B, Last");
    // A command that is not there: nothing is written.
    EXPECT_EQ(list.GetRoot()->InsertIntoMenu(menu, 300, 0), -1);
    EXPECT_EQ(menu.m_items.size(), 4u);
}

TEST_F(GroupedItemsTest, FolderPictureFromItsEntries)
{
    CGroupedItemList list(kFirst);
    // Two genetics pictures share the genetics family's picture (code 81, command 35191).
    Add(list, "Genetics - Colour", 100);
    Add(list, "Genetics - Pattern", 101);
    // A contact's and an animal's picture have nothing in common.
    Add(list, "Mixed - One", 9);
    Add(list, "Mixed - Two", 17);
    list.Prepare();
    EXPECT_EQ(list.GetRoot()->GetChild(0)->m_nImageCode, 81);
    EXPECT_EQ(list.GetRoot()->GetChild(1)->m_nImageCode, -1);
    CPopupMenuEx menu;
    ASSERT_EQ(list.InsertIntoMenu(menu, 0), 2);
    EXPECT_EQ(menu.m_items[0]->m_nIconCommand, 35191);
    EXPECT_EQ(menu.m_items[1]->m_nIconCommand, -1);
    EXPECT_EQ(menu.GetSubMenu(0)->m_items[0]->m_nIconCommand, 35274);
    EXPECT_EQ(menu.GetSubMenu(0)->m_items[0]->m_nIconSource, -1);
}

TEST_F(GroupedItemsTest, CommandIdsOutsideTheEntries)
{
    CGroupedItemList list(kFirst);
    Add(list, "One");
    Add(list, "Two");
    EXPECT_EQ(list.GetItemByCommand(kFirst - 1), nullptr);
    EXPECT_EQ(list.GetItemByCommand(kFirst + 2), nullptr);
    ASSERT_NE(list.GetItemByCommand(kFirst + 1), nullptr);
    EXPECT_EQ(list.GetItemByCommand(kFirst + 1)->m_strName, "Two");
    list.Reset();
    EXPECT_EQ(list.GetItemByCommand(kFirst), nullptr);
    EXPECT_EQ(list.GetRoot(), nullptr);
}

TEST_F(GroupedItemsTest, TreeOfFolders)
{
    CGroupedItemList list(kFirst);
    Add(list, "Pedigrees - Short");
    Add(list, "Pedigrees - Long");
    Add(list, "Labels");
    list.Prepare();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
    CTreeCtrlEx tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 180, 180), &parent, 1));
    tree.InsertItem("stale");
    list.FillTree(tree);
    const HTREEITEM first = tree.GetRootItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tree.GetItemText(first), "Labels");
    const HTREEITEM folder = tree.GetNextSiblingItem(first);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(tree.GetItemText(folder), "Pedigrees");
    EXPECT_EQ(tree.GetNextSiblingItem(folder), nullptr);
    const HTREEITEM longOne = tree.GetChildItem(folder);
    ASSERT_NE(longOne, nullptr);
    EXPECT_EQ(tree.GetItemText(longOne), "Long");
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(longOne)), "Short");
    // A folder reports its first entry when chosen.
    CTreeItem* record = tree.GetItemRecord(folder);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetSelectableItem(), tree.GetItemRecord(longOne));
    tree.DestroyWindow();
    parent.DestroyWindow();
}

TEST(SortableItems, KeyWords)
{
    struct Row {
        const char* first;
        LONG number;
    };
    const Row rows[] = {{"beta", 2}, {"Alpha", 3}, {"gamma", 1}, {"alpha", 1}};
    struct Case {
        DWORD key;
        std::vector<std::string> order; // first text and number
    };
    const Case cases[] = {
        // First text descending, case ignored; the two alphas tie and keep no fixed order,
        // so the number decides as the second key.
        {0xA0000000u | 0x00080000u, {"gamma1", "beta2", "alpha1", "Alpha3"}},
        // First number, then first text with case ("A" before "a").
        {0x08000000u | 0x00600000u, {"alpha1", "gamma1", "beta2", "Alpha3"}},
        // Zero bytes are skipped: the key may sit in the lowest byte alone.
        {0x00000088u, {"Alpha3", "beta2", "gamma1", "alpha1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CSortableListItem>> owned;
        CObArray items;
        for (const Row& row : rows) {
            owned.push_back(std::make_unique<CSortableListItem>());
            owned.back()->m_strFirst = row.first;
            owned.back()->m_nFirst = row.number;
            items.Add(owned.back().get());
        }
        SortItems(items, c.key);
        std::vector<std::string> got;
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            const auto* item = static_cast<const CSortableListItem*>(items[i]);
            got.push_back(std::string(item->m_strFirst) + std::to_string(item->m_nFirst));
        }
        if (c.key == 0x00000088u) {
            // Descending by number: 3, 2, then the two 1s in either order.
            EXPECT_EQ(got[0], "Alpha3");
            EXPECT_EQ(got[1], "beta2");
        } else {
            EXPECT_EQ(got, c.order) << std::hex << c.key;
        }
    }
}
