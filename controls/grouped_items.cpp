/*
 * Turns a flat list of named entries into nested folders and shows them as a menu or a tree. Names
 * are split at " - ", and entries that share the part before it move into a common folder, level
 * by level. CGroupedItemList owns the tree through its root and also keeps plain pointers to the
 * entries in the order of Add, which is how a menu command leads back to its entry. Prepare has to
 * run after the entries are added and before the menu or tree is filled for the folders to appear.
 * The end of the code sorts object arrays by up to four packed keys.
 */
#include "controls/grouped_items.h"

#include "core/text/sorting.h"
#include "platform/menus/menu.h"
#include "ui/commands/menu_ex.h"
#include "values/drawing/menu_picture_codes.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CGroupTreeItem, CTreeItem)
IMPLEMENT_DYNAMIC(CLeafTreeItem, CGroupTreeItem)
IMPLEMENT_DYNAMIC(CSortableListItem, CObject)

const char* const g_szGroupSeparator = " - ";

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t LeadingDigits(const char* s)
{
    std::size_t n = 0;
    while (IsDigit(s[n]))
        ++n;
    return n;
}

// Compares two digit runs by value without converting them: a number of any length
// compares right.
int CompareDigitRuns(const char* a, std::size_t na, const char* b, std::size_t nb)
{
    // Leading zeros go, but one digit stays, so "000" becomes "0" and "007" equals "7". After that
    // the longer run is the larger number: "10" beats "9" by length alone.
    while (na > 1 && *a == '0')
        ++a, --na;
    while (nb > 1 && *b == '0')
        ++b, --nb;
    if (na != nb)
        return na < nb ? -1 : 1;
    const int c = std::strncmp(a, b, na);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The text menus show for a name: an ampersand is a character, not an access key.
CString MenuText(const CString& name)
{
    CString text = name;
    text.Replace("&", "&&");
    return text;
}

// Gives -1, meaning no image, when the code is not positive or has no command.
int ImageCommand(int imageCode)
{
    const UINT command = imageCode > 0 ? CommandIdForCode(UINT(imageCode)) : 0;
    return command ? int(command) : -1;
}

} // namespace

int CompareItemNames(const char* a, const char* b)
{
    if (!a)
        a = "";
    if (!b)
        b = "";
    const std::size_t na = LeadingDigits(a);
    const std::size_t nb = LeadingDigits(b);
    // Numbers decide only when both names start with digits, so "9 mm" sorts before "10 mm". Equal
    // values fall through to the text after them, which is compared without regard to case.
    if (na > 0 && nb > 0) {
        const int byValue = CompareDigitRuns(a, na, b, nb);
        if (byValue != 0)
            return byValue;
        a += na;
        b += nb;
    }
    const int c = CString(a).CompareNoCase(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// ---------------------------------------------------------------- CGroupTreeItem

CGroupTreeItem::CGroupTreeItem(const char* name, int imageCode) : m_nImageCode(imageCode) { SetName(name); }

CGroupTreeItem::~CGroupTreeItem() = default;

void CGroupTreeItem::SetName(const char* name)
{
    m_strName = name ? name : "";
    // The split is at the first separator: "Walls - Outer - Brick" gives the head "Walls" and the
    // tail "Outer - Brick", which GroupChildren can split again one level down.
    const int at = m_strName.Find(g_szGroupSeparator);
    m_bHasSeparator = at >= 0;
    if (at >= 0) {
        m_strHead = m_strName.Left(at);
        m_strTail = m_strName.Mid(at + int(std::strlen(g_szGroupSeparator)));
    } else {
        m_strHead = m_strName;
        m_strTail.Empty();
    }
}

// Takes ownership of the child; null is ignored.
void CGroupTreeItem::AddChild(CGroupTreeItem* child)
{
    if (child)
        m_children.emplace_back(child);
}

void CGroupTreeItem::InsertIntoTree(CTreeCtrlEx& tree, HTREEITEM parent)
{
    const bool folder = !m_bSelectable;
    const int image = folder ? m_nCollapsedImage : m_nImageCode;
    m_hItem = tree.InsertItem(m_strName, image, image, parent, TVI_LAST);
    if (!m_hItem)
        return;
    // The pointer is stored as a CTreeItem*, so code reading the item data must cast it back to
    // that type first. The node must outlive the tree item.
    tree.SetItemData(m_hItem, reinterpret_cast<DWORD_PTR>(static_cast<CTreeItem*>(this)));
    if (folder)
        for (auto& child : m_children)
            child->InsertIntoTree(tree, m_hItem);
}

CTreeItem* CGroupTreeItem::GetSelectableItem()
{
    if (m_bSelectable)
        return this;
    // Follows the first child at each level, so the answer depends on the current order of the
    // children.
    return m_children.empty() ? nullptr : m_children.front()->GetSelectableItem();
}

// Searches depth first, the node before its children, so of several matches the first in tree
// order wins.
CTreeItem* CGroupTreeItem::FindByName(const char* name)
{
    if (CTreeItem* self = CTreeItem::FindByName(name))
        return self;
    for (auto& child : m_children)
        if (CTreeItem* found = child->FindByName(name))
            return found;
    return nullptr;
}

CTreeItem* CGroupTreeItem::FindById(int id)
{
    if (CTreeItem* self = CTreeItem::FindById(id))
        return self;
    for (auto& child : m_children)
        if (CTreeItem* found = child->FindById(id))
            return found;
    return nullptr;
}

void CGroupTreeItem::GroupChildren()
{
    // Sorting brings entries with the same head next to each other, which the scan for runs below
    // relies on.
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const std::unique_ptr<CGroupTreeItem>& x, const std::unique_ptr<CGroupTreeItem>& y) {
                         return CompareItemNames(x->m_strName, y->m_strName) < 0;
                     });
    for (std::size_t k = 0; k < m_children.size(); ++k) {
        if (!m_children[k]->m_bHasSeparator)
            continue;
        // Copied because SetName below rewrites the head of the entry it came from. The first
        // entry's spelling names the folder: "walls - A" and "Walls - B" share one called "walls".
        const CString head = m_children[k]->m_strHead;
        std::size_t end = k + 1;
        // A run may be a single entry: "Doors - Left" alone still becomes a folder "Doors" holding
        // "Left". An entry without a separator ends the run and stays where it is.
        while (end < m_children.size() && m_children[end]->m_bHasSeparator &&
               CompareItemNames(m_children[end]->m_strHead, head) == 0)
            ++end;
        CUIntArray codes;
        for (std::size_t i = k; i < end; ++i)
            codes.Add(UINT(m_children[i]->m_nImageCode));
        const UINT combined = PictureCodeForGroup(codes);
        auto folder = std::make_unique<CGroupTreeItem>(head, combined ? int(combined) : -1);
        for (std::size_t i = k; i < end; ++i) {
            // Only ownership moves, not the object, so the pointers in CGroupedItemList::m_entries
            // stay valid.
            std::unique_ptr<CGroupTreeItem> child = std::move(m_children[i]);
            child->SetName(CString(child->m_strTail));
            folder->m_children.push_back(std::move(child));
        }
        // Slot k is now empty and is kept for the folder; only the rest of the run is erased. For
        // k = 2 and end = 5, slots 3 and 4 go.
        m_children.erase(m_children.begin() + std::ptrdiff_t(k + 1), m_children.begin() + std::ptrdiff_t(end));
        // The shortened names may still hold separators, so the folder groups its own children.
        // Each level removes one separator, which ends the recursion.
        folder->GroupChildren();
        m_children[k] = std::move(folder);
    }
}

int CGroupTreeItem::InsertIntoMenu(CMenuEx& menu, int position, UINT flags)
{
    // A command id is turned into a position once, before anything is inserted; an id that is not
    // found gives -1. From here on a position of -1 means append, so it must not be advanced.
    if (!(flags & MF_BYPOSITION)) {
        position = menu.FindItem(UINT(position));
        if (position < 0)
            return -1;
        flags |= MF_BYPOSITION;
    }
    int written = 0;
    for (auto& child : m_children) {
        const int imageCommand = ImageCommand(child->m_nImageCode);
        int count = 0;
        if (child->m_bSelectable) {
            count = child->InsertIntoMenu(menu, position, flags);
            // Moving on keeps the children in order: starting at position 3, three leaves land at
            // 3, 4 and 5.
            if (count > 0 && position != -1)
                position += count;
        } else {
            CMenuEx* sub = menu.CreateSubMenu();
            child->InsertIntoMenu(*sub, -1, MF_BYPOSITION);
            const bool filled = !sub->m_items.empty();
            // The menu that holds the submenu owns it from here on.
            if (menu.InsertSubMenu(UINT(position), flags, sub, MenuText(child->m_strName), -1, imageCommand)) {
                if (position != -1)
                    ++position;
                count = filled ? 1 : 0;
            } else {
                delete sub;
            }
        }
        // Stops at the first child that counts as nothing written. The result counts direct
        // children, so a filled submenu is 1 however many entries it holds.
        if (count <= 0)
            break;
        ++written;
    }
    return written;
}

// ---------------------------------------------------------------- CLeafTreeItem

CLeafTreeItem::CLeafTreeItem(const char* name, int imageCode, int commandId)
    : CGroupTreeItem(name, imageCode), m_nCommandId(commandId)
{
    // This flag makes the group code treat the node as an entry: it gets its own image and a menu
    // command instead of a submenu.
    m_bSelectable = TRUE;
}

int CLeafTreeItem::InsertIntoMenu(CMenuEx& menu, int position, UINT flags)
{
    if (!(flags & MF_BYPOSITION)) {
        position = menu.FindItem(UINT(position));
        if (position < 0)
            return -1;
        flags |= MF_BYPOSITION;
    }
    const UINT itemFlags = flags | MF_STRING | (m_bChecked ? MF_CHECKED : 0);
    if (!menu.InsertItem(UINT(position), itemFlags, UINT_PTR(m_nCommandId), MenuText(m_strName), -1,
                         ImageCommand(m_nImageCode)))
        return 0;
    return 1;
}

// ---------------------------------------------------------------- CGroupedItemList

CGroupedItemList::CGroupedItemList(int firstCommandId) : m_nFirstCommandId(firstCommandId) { }

CGroupedItemList::~CGroupedItemList() = default;

void CGroupedItemList::Reset()
{
    // Deletes the entries owned by the tree, so pointers from GetItemByCommand and item data left
    // by FillTree are no longer valid.
    m_pRoot.reset();
    m_entries.clear();
    m_bGrouped = FALSE;
}

CGroupTreeItem& CGroupedItemList::Root()
{
    if (!m_pRoot)
        m_pRoot = std::make_unique<CGroupTreeItem>(nullptr, -1);
    return *m_pRoot;
}

// Ownership goes to the folder, or to the root when none is given. Each entry takes the next index
// in m_entries whichever folder it is in, so the order of the calls must match the order of the
// command ids.
void CGroupedItemList::Add(CGroupTreeItem* entry, CGroupTreeItem* folder)
{
    if (!entry)
        return;
    (folder ? *folder : Root()).AddChild(entry);
    m_entries.push_back(entry);
}

void CGroupedItemList::Prepare()
{
    // Grouping happens once; entries added later stay where Add put them, unsorted.
    if (m_pRoot && !m_bGrouped) {
        m_pRoot->GroupChildren();
        m_bGrouped = TRUE;
    }
}

int CGroupedItemList::InsertIntoMenu(CMenuEx& menu, UINT flags)
{
    return m_pRoot ? m_pRoot->InsertIntoMenu(menu, -1, flags | MF_BYPOSITION) : 0;
}

void CGroupedItemList::FillTree(CTreeCtrlEx& tree)
{
    tree.DeleteItem(TVI_ROOT);
    if (!m_pRoot)
        return;
    // The root has no name and is not shown; its children become the top level.
    for (int i = 0; i < m_pRoot->GetChildCount(); ++i)
        m_pRoot->GetChild(i)->InsertIntoTree(tree, TVI_ROOT);
}

CGroupTreeItem* CGroupedItemList::GetItemByCommand(int commandId) const
{
    // The offset from the first command is the index in Add order, unaffected by sorting: with a
    // first command of 500, 502 is the third entry added. The wider type keeps the subtraction
    // from overflowing.
    const long long at = static_cast<long long>(commandId) - m_nFirstCommandId;
    if (at < 0 || at >= static_cast<long long>(m_entries.size()))
        return nullptr;
    return m_entries[std::size_t(at)];
}

// ---------------------------------------------------------------- sortable entries

int CompareSortableItems(const CSortableListItem* a, const CSortableListItem* b, DWORD keyWord)
{
    // Each byte of keyWord is one key, the highest byte first, and zero bytes are skipped. Bit
    // 0x20 picks the first text, 0x10 the second, 0x08 the first number, and none of these the
    // second number; 0x40 makes text case-sensitive and 0x80 reverses the order. 0xA0080000
    // therefore sorts by first text descending, then by first number ascending.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned key = (keyWord >> shift) & 0xFF;
        if (!key)
            continue;
        int c = 0;
        if (key & 0x20 || key & 0x10) {
            const CString& x = key & 0x20 ? a->m_strFirst : a->m_strSecond;
            const CString& y = key & 0x20 ? b->m_strFirst : b->m_strSecond;
            c = key & 0x40 ? x.Compare(y) : x.CompareNoCase(y);
            c = c < 0 ? -1 : c > 0 ? 1 : 0;
        } else {
            const LONG x = key & 0x08 ? a->m_nFirst : a->m_nSecond;
            const LONG y = key & 0x08 ? b->m_nFirst : b->m_nSecond;
            // Compared rather than subtracted, since the difference of two LONGs can overflow.
            c = x < y ? -1 : x > y ? 1 : 0;
        }
        if (c != 0)
            return key & 0x80 ? -c : c;
    }
    return 0;
}

namespace {

int CompareSortableAt(void* collection, int i, int j, DWORD keyWord)
{
    auto& items = *static_cast<CObArray*>(collection);
    // The casts are unchecked, so the array must hold nothing but CSortableListItem objects.
    return CompareSortableItems(static_cast<const CSortableListItem*>(items[i]),
                                static_cast<const CSortableListItem*>(items[j]), keyWord);
}

void SwapAt(void* collection, int i, int j)
{
    auto& items = *static_cast<CObArray*>(collection);
    // Only the pointers trade places; the objects stay where they are in memory.
    CObject* t = items[i];
    items[i] = items[j];
    items[j] = t;
}

} // namespace

void SortItems(CObArray& items, DWORD keyWord)
{
    // With a keyWord of 0 every pair compares equal, so no order is defined.
    QuickSortArray(&items, int(items.GetSize()), CompareSortableAt, SwapAt, keyWord);
}
