/*
 * Builds owner-drawn menus in which each item is a CMenuExItem, listed in m_items and also
 * attached to the platform's menu item as its data. Other code can put plain items into the same
 * platform menu, so an index into m_items and a shown position may differ; ShownPositionOf and
 * IndexOfShownPosition translate between them. A parent owns the submenus hung into it and deletes
 * them with itself. Registries shared by all menus supply texts, icons and aliases; texts and
 * submenu icons must be registered before the menus that use them are built, because they are
 * looked up at that moment.
 */
#include "ui/commands/menu_ex.h"

#include "core/process/services.h"
#include "platform/base/codepage.h"
#include "platform/resources/resources.h"

#include <algorithm>
#include <cstdarg>
#include <map>
#include <memory>

IMPLEMENT_DYNAMIC(CMenuExItem, CObject)
IMPLEMENT_DYNCREATE(CMenuEx, CMenu)
IMPLEMENT_DYNCREATE(CPopupMenuEx, CMenuEx)

namespace {

// Searched in the order of registration: the first bitmap that has a command supplies its icon.
std::vector<UINT> g_iconBitmaps;
// Items remember a source by its place in this list, so entries must not be removed or reordered.
std::vector<MenuIconSource> g_iconCache;
// Menu texts by command, with their term names still unexpanded.
std::map<UINT, CString> g_itemTexts;
// Maps a command to another command whose icon it borrows when it has none of its own.
std::map<UINT, UINT> g_iconAliases;
// Maps a command inside a submenu to the icon command shown on the item that opens that submenu.
std::map<UINT, UINT> g_subMenuIcons;
// Makes the image list for a bitmap id; until it is set, new icon sources cannot be loaded.
std::function<HIMAGELIST(UINT)> g_imageListFactory;

// The command ids of a toolbar resource, separators left out; false when the resource
// is missing, too short for its count, or not version 1.
bool ReadToolbarCommands(UINT id, std::vector<UINT>& out)
{
    out.clear();
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(id), RT_TOOLBAR);
    if (!res)
        return false;
    HGLOBAL g = LoadResource(nullptr, res);
    const auto* data = static_cast<const BYTE*>(g ? LockResource(g) : nullptr);
    const DWORD size = SizeofResource(nullptr, res);
    if (!data || size < 8)
        return false;
    // Puts each word together from two bytes, low byte first, so the resource needs no particular
    // alignment.
    auto word = [&](DWORD at) { return static_cast<WORD>(data[at] | (data[at + 1] << 8)); };
    if (word(0) != 1)
        return false;
    const DWORD count = word(6);
    // The header takes 8 bytes and each entry 2, so a count of 3 needs 14 bytes. Without this
    // check a wrong count would read past the resource.
    if (8 + 2 * count > size)
        return false;
    // Zero entries are separators and have no image. Leaving them out makes a command's place in
    // the list equal to its image index: 10, 0, 20 becomes {10, 20}, and 20 has image 1.
    for (DWORD i = 0; i < count; ++i)
        if (const WORD cmd = word(8 + 2 * i))
            out.push_back(cmd);
    return true;
}

} // namespace

namespace {
// Set while a menu is read only for its texts: the items keep their term names.
bool g_keepTermNames = false;
} // namespace

CString ExpandMenuTerms(const CString& text)
{
    if (g_keepTermNames)
        return text;
    CString out;
    vl::services::ExpandTerms(text, out);
    return out;
}

void SetMenuImageListFactory(std::function<HIMAGELIST(UINT)> factory) { g_imageListFactory = std::move(factory); }

const std::vector<UINT>& GetRegisteredMenuIconBitmaps() { return g_iconBitmaps; }
const std::vector<MenuIconSource>& GetGlobalMenuIconCache() { return g_iconCache; }

// ---------------------------------------------------------------- CMenuEx

CMenuEx::CMenuEx() = default;

CMenuEx::~CMenuEx() { DestroyAll(); }

// Shared by the destructor, DestroyMenu and the loader's failure path.
void CMenuEx::DestroyAll()
{
    for (CMenuExItem* item : m_items)
        delete item;
    m_items.clear();
    // Submenu objects go first, each taking its own handle with it; the items of this
    // menu then no longer name them.
    std::vector<CMenuEx*> subs;
    subs.swap(m_subMenus);
    for (CMenuEx* sub : subs) {
        // Unhook it from this menu's handle so destroying ours does not destroy it twice.
        const int n = CMenu::GetMenuItemCount();
        // Walks backwards, so that taking an entry out does not shift those still to be looked at.
        for (int i = n - 1; i >= 0; --i)
            if (CMenu::GetSubMenuHandle(i) == sub->m_hMenu)
                CMenu::RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
        delete sub;
    }
    m_ownSources.clear();
    CMenu::DestroyMenu();
}

BOOL CMenuEx::DestroyMenu()
{
    // Noted beforehand, because DestroyAll gives the handle up.
    const BOOL had = m_hMenu != nullptr;
    DestroyAll();
    return had;
}

CMenuEx* CMenuEx::CreateSubMenu()
{
    // The caller owns the new menu until an insert or append succeeds. CPopupMenuEx overrides this
    // to hand out its own kind.
    auto* sub = new CMenuEx;
    sub->CreateMenu();
    return sub;
}

CMenuEx* CMenuEx::GetRootMenu()
{
    CMenuEx* m = this;
    while (m->m_pParent)
        m = m->m_pParent;
    return m;
}

// Answers an index into m_items, not a shown position, or -1 when nothing fits. With three items,
// an insert by position accepts 0 to 3 and -1, where 3 and -1 both mean the end; other uses accept
// 0 to 2. Without MF_BYPOSITION the number is a command id.
int CMenuEx::PositionOf(UINT nPosition, UINT nFlags, bool forInsert) const
{
    const int count = static_cast<int>(m_items.size());
    if (nFlags & MF_BYPOSITION) {
        const int pos = static_cast<int>(nPosition);
        if (forInsert && (pos == -1 || pos == count))
            return count;
        return (pos >= 0 && pos < count) ? pos : -1;
    }
    return FindItem(nPosition);
}

// Finds the item by its pointer in the platform's item data. If a foreign entry stands between our
// items 0 and 1, index 1 is shown at position 2. When the pointer is not found, the index itself
// is the answer.
int CMenuEx::ShownPositionOf(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return -1;
    const auto data = reinterpret_cast<ULONG_PTR>(m_items[static_cast<size_t>(index)]);
    const int count = CMenu::GetMenuItemCount();
    for (int pos = 0; pos < count; ++pos)
        if (CMenu::GetMenuItemData(static_cast<UINT>(pos), MF_BYPOSITION) == data)
            return pos;
    return index;
}

int CMenuEx::IndexOfShownPosition(int position) const
{
    // The value may belong to a foreign item, so it is compared with our pointers and not
    // dereferenced.
    const auto* data = reinterpret_cast<const CMenuExItem*>(CMenu::GetMenuItemData(static_cast<UINT>(position), MF_BYPOSITION));
    if (!data)
        return -1;
    const auto it = std::find(m_items.begin(), m_items.end(), data);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

int CMenuEx::FindItem(UINT nCommand) const
{
    // Popups are passed over because their m_nID holds a menu handle, which could happen to equal
    // a command id.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!(m_items[i]->m_nFlags & MF_POPUP) && m_items[i]->m_nID == nCommand)
            return static_cast<int>(i);
    return -1;
}

// Adds one item to both the platform's menu and m_items. On success a popup passes into this
// menu's ownership; on failure nothing changes and the caller still owns the submenu.
BOOL CMenuEx::InsertItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCSTR lpszText, int nIconSource,
                         int nIconCommand)
{
    if (!m_hMenu)
        return FALSE;
    const int pos = PositionOf(nPosition, nFlags, true);
    if (pos < 0)
        return FALSE;
    UINT flags = nFlags | MF_BYPOSITION;
    // An id of 0 makes a separator whatever flags were passed, even MF_POPUP.
    if (nID == 0)
        flags = MF_BYPOSITION | MF_SEPARATOR;
    CMenuEx* sub = nullptr;
    if (flags & MF_POPUP) {
        // Only menus with an object of this kind can hang here.
        sub = dynamic_cast<CMenuEx*>(CMenu::FromHandle(reinterpret_cast<HMENU>(nID)));
        if (!sub)
            return FALSE;
    }
    auto* item = new CMenuExItem;
    // MF_BYPOSITION only says how the position argument is read, so it is not kept with the item.
    item->m_nFlags = (flags & ~MF_BYPOSITION) | MF_OWNERDRAW;
    item->m_nID = nID;
    item->m_strText = ExpandMenuTerms(CString(lpszText ? lpszText : ""));
    item->m_nIconSource = nIconSource;
    item->m_nIconCommand = nIconCommand;
    item->m_pOwner = this;
    const bool append = pos == static_cast<int>(m_items.size());
    // For an owner-drawn item the text argument carries the item's pointer, which the platform
    // keeps as item data. The insert needs the shown position because foreign entries count there.
    const BOOL ok = append ? CMenu::AppendMenu((flags & ~MF_BYPOSITION) | MF_OWNERDRAW, nID,
                                               reinterpret_cast<LPCSTR>(item))
                           : CMenu::InsertMenu(static_cast<UINT>(ShownPositionOf(pos)), flags | MF_OWNERDRAW, nID,
                                               reinterpret_cast<LPCSTR>(item));
    if (!ok) {
        delete item;
        return FALSE;
    }
    // Entered once the platform has accepted the item, so a refusal leaves no stray entry in the
    // list.
    m_items.insert(m_items.begin() + pos, item);
    if (sub) {
        m_subMenus.push_back(sub);
        sub->m_pParent = this;
    }
    return TRUE;
}

BOOL CMenuEx::AppendItem(UINT nFlags, UINT_PTR nID, LPCSTR lpszText, int nIconSource, int nIconCommand)
{
    return InsertItem(static_cast<UINT>(-1), nFlags | MF_BYPOSITION, nID, lpszText, nIconSource, nIconCommand);
}

// Changes an item in place: the CMenuExItem object stays the same, so its pointer in the
// platform's item data remains valid.
BOOL CMenuEx::ModifyItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCSTR lpszText, int nIconSource,
                         int nIconCommand)
{
    const int pos = PositionOf(nPosition, nFlags, false);
    if (pos < 0)
        return FALSE;
    CMenuExItem* item = m_items[static_cast<size_t>(pos)];
    UINT flags = nFlags | MF_BYPOSITION;
    if (nID == 0)
        flags = MF_BYPOSITION | MF_SEPARATOR;
    CMenuEx* newSub = nullptr;
    if (flags & MF_POPUP) {
        newSub = dynamic_cast<CMenuEx*>(CMenu::FromHandle(reinterpret_cast<HMENU>(nID)));
        if (!newSub)
            return FALSE;
    }
    if (item->m_nFlags & MF_POPUP) {
        if (CMenuEx* old = dynamic_cast<CMenuEx*>(CMenu::FromHandle(reinterpret_cast<HMENU>(item->m_nID)))) {
            // When the same submenu is set again it stays attached and its ownership does not
            // change.
            if (old != newSub) {
                // Taken out, not deleted: detach it from the handle first so the
                // platform's modify does not destroy the old submenu.
                const UINT shown = static_cast<UINT>(ShownPositionOf(pos));
                CMenu::RemoveMenu(shown, MF_BYPOSITION);
                // The placeholder carries the same item pointer, so ShownPositionOf still finds
                // the place for the final ModifyMenu.
                CMenu::InsertMenu(shown, MF_BYPOSITION | MF_SEPARATOR | MF_OWNERDRAW, 0,
                                  reinterpret_cast<LPCSTR>(item));
                // The old submenu no longer has a parent here; deleting it is now up to the
                // caller.
                DetachSubMenu(old, false);
            }
        }
    }
    item->m_nFlags = (flags & ~MF_BYPOSITION) | MF_OWNERDRAW;
    item->m_nID = nID;
    item->m_strText = ExpandMenuTerms(CString(lpszText ? lpszText : ""));
    item->m_nIconSource = nIconSource;
    item->m_nIconCommand = nIconCommand;
    // Id and icon command may have changed, so the icon has to be looked up again.
    item->m_bResolved = false;
    // A submenu listed twice would be deleted twice in DestroyAll.
    if (newSub && std::find(m_subMenus.begin(), m_subMenus.end(), newSub) == m_subMenus.end()) {
        m_subMenus.push_back(newSub);
        newSub->m_pParent = this;
    }
    return CMenu::ModifyMenu(static_cast<UINT>(ShownPositionOf(pos)), flags | MF_OWNERDRAW, nID,
                             reinterpret_cast<LPCSTR>(item));
}

BOOL CMenuEx::AppendSeparator() { return AppendItem(MF_SEPARATOR, 0, nullptr, -1, -1); }

BOOL CMenuEx::InsertSeparator(UINT nPosition, UINT nFlags)
{
    return InsertItem(nPosition, nFlags | MF_SEPARATOR, 0, nullptr, -1, -1);
}

BOOL CMenuEx::AppendCommand(UINT nFlags, UINT nID, UINT nTextCommand, LPCSTR lpszText, int nIconSource,
                            int nIconCommand)
{
    // Text and icon may come from another command: with nID 100 and nTextCommand 200, choosing the
    // item sends 100 while it shows the registered text and icon of 200. A text passed in goes
    // before the registered one; if neither exists, the text stays empty.
    const UINT textCommand = nTextCommand ? nTextCommand : nID;
    CString text = lpszText ? lpszText : "";
    if (text.IsEmpty())
        GetRegisteredMenuItemText(textCommand, text);
    const int iconCommand = nIconCommand != -1 ? nIconCommand : static_cast<int>(textCommand);
    return AppendItem(nFlags, nID, text, nIconSource, iconCommand);
}

BOOL CMenuEx::InsertCommand(UINT nPosition, UINT nFlags, UINT nID, UINT nTextCommand, LPCSTR lpszText,
                            int nIconSource, int nIconCommand)
{
    const UINT textCommand = nTextCommand ? nTextCommand : nID;
    CString text = lpszText ? lpszText : "";
    if (text.IsEmpty())
        GetRegisteredMenuItemText(textCommand, text);
    const int iconCommand = nIconCommand != -1 ? nIconCommand : static_cast<int>(textCommand);
    return InsertItem(nPosition, nFlags, nID, text, nIconSource, iconCommand);
}

BOOL CMenuEx::AppendSubMenu(UINT nFlags, CMenuEx* pSubMenu, LPCSTR lpszText, int nIconSource, int nIconCommand)
{
    if (!pSubMenu || !pSubMenu->m_hMenu)
        return FALSE;
    // Emptiness is judged now, not when the menu opens, so fill a submenu before hanging it in;
    // one filled later stays greyed.
    const UINT flags = pSubMenu->m_items.empty() ? (MF_POPUP | MF_GRAYED | MF_DISABLED) : MF_POPUP;
    return AppendItem(nFlags | flags, reinterpret_cast<UINT_PTR>(pSubMenu->m_hMenu), lpszText, nIconSource,
                      nIconCommand);
}

BOOL CMenuEx::InsertSubMenu(UINT nPosition, UINT nFlags, CMenuEx* pSubMenu, LPCSTR lpszText, int nIconSource,
                            int nIconCommand)
{
    if (!pSubMenu || !pSubMenu->m_hMenu)
        return FALSE;
    const UINT flags = pSubMenu->m_items.empty() ? (MF_POPUP | MF_GRAYED | MF_DISABLED) : MF_POPUP;
    return InsertItem(nPosition, nFlags | flags, reinterpret_cast<UINT_PTR>(pSubMenu->m_hMenu), lpszText,
                      nIconSource, nIconCommand);
}

// The trailing arguments are ints: a command id adds a command, 0 a separator, and -1 ends the
// list. So 101, 0, 102, -1 adds two commands with a line between them. The closing -1 is required,
// as nothing else stops the reading.
BOOL CMenuEx::AppendSubMenuCommands(UINT nFlags, CMenuEx* pSubMenu, LPCSTR lpszText, int nIconSource,
                                    int nIconCommand, ...)
{
    if (!pSubMenu)
        return FALSE;
    va_list args;
    va_start(args, nIconCommand);
    for (;;) {
        const int id = va_arg(args, int);
        if (id == -1)
            break;
        if (id == 0)
            pSubMenu->AppendSeparator();
        else
            pSubMenu->AppendCommand(nFlags, static_cast<UINT>(id), 0, nullptr, -1, -1);
    }
    va_end(args);
    // Attached after filling, so that the check for an empty submenu sees its commands.
    return AppendSubMenu(nFlags, pSubMenu, lpszText, nIconSource, nIconCommand);
}

void CMenuEx::DetachSubMenu(CMenuEx* pSub, bool destroy)
{
    auto it = std::find(m_subMenus.begin(), m_subMenus.end(), pSub);
    if (it != m_subMenus.end())
        m_subMenus.erase(it);
    // Cleared so that GetRootMenu on a detached submenu stops at that submenu instead of climbing
    // into this menu.
    pSub->m_pParent = nullptr;
    if (destroy)
        delete pSub;
}

// Takes the item out of the menu; a popup it held is destroyed or only detached.
BOOL CMenuEx::TakeOutItem(UINT nPosition, UINT nFlags, bool destroySubMenu)
{
    const int pos = PositionOf(nPosition, nFlags, false);
    if (pos < 0)
        return FALSE;
    CMenuExItem* item = m_items[static_cast<size_t>(pos)];
    CMenuEx* sub = (item->m_nFlags & MF_POPUP)
                       ? dynamic_cast<CMenuEx*>(CMenu::FromHandle(reinterpret_cast<HMENU>(item->m_nID)))
                       : nullptr;
    // The submenu and the shown position are both worked out from the item, so this must come
    // before the item is deleted.
    const UINT shown = static_cast<UINT>(ShownPositionOf(pos));
    delete item;
    m_items.erase(m_items.begin() + pos);
    // RemoveMenu leaves a popup's handle alive, where DeleteMenu would destroy it; the submenu
    // object still holds that handle.
    const BOOL ok = CMenu::RemoveMenu(shown, MF_BYPOSITION);
    if (sub)
        DetachSubMenu(sub, destroySubMenu);
    return ok;
}

BOOL CMenuEx::DeleteItem(UINT nPosition, UINT nFlags) { return TakeOutItem(nPosition, nFlags, true); }

BOOL CMenuEx::RemoveItem(UINT nPosition, UINT nFlags) { return TakeOutItem(nPosition, nFlags, false); }

// Answers the text's length, so 0 means either no such item or an item without text. A position
// here counts our own items, not the shown ones.
int CMenuEx::GetItemText(UINT nPosition, CString& rText, UINT nFlags) const
{
    rText.Empty();
    const int pos = PositionOf(nPosition, nFlags, false);
    if (pos < 0)
        return 0;
    rText = m_items[static_cast<size_t>(pos)]->m_strText;
    return rText.GetLength();
}

CMenuEx* CMenuEx::GetSubMenu(int nPos) const
{
    // This position is a shown one, unlike in GetItemText. A popup that is not a CMenuEx gives
    // null.
    HMENU h = CMenu::GetSubMenuHandle(nPos);
    return h ? dynamic_cast<CMenuEx*>(CMenu::FromHandle(h)) : nullptr;
}

BOOL CMenuEx::SetItemIconCommand(UINT nPosition, UINT nFlags, int nIconCommand)
{
    const int pos = PositionOf(nPosition, nFlags, false);
    if (pos < 0)
        return FALSE;
    m_items[static_cast<size_t>(pos)]->m_nIconCommand = nIconCommand;
    return TRUE;
}

// ---------------------------------------------------------------- loading

BOOL CMenuEx::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource & 0xFFFF)); }

BOOL CMenuEx::LoadMenu(LPCSTR lpszResourceName)
{
    HRSRC res = FindResource(nullptr, lpszResourceName, RT_MENU);
    if (!res)
        return FALSE;
    HGLOBAL g = LoadResource(nullptr, res);
    const void* data = g ? LockResource(g) : nullptr;
    if (!data)
        return FALSE;
    return LoadMenuTemplate(data, SizeofResource(nullptr, res));
}

BOOL CMenuEx::LoadMenuTemplate(const void* lpTemplate, std::size_t size)
{
    // Refuses a menu that already has a handle; loading does not add to an existing menu.
    if (m_hMenu || !lpTemplate || size < 4)
        return FALSE;
    const auto* bytes = static_cast<const BYTE*>(lpTemplate);
    auto word = [&](std::size_t at) { return static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8)); };
    // The second header word gives the number of extra bytes before the first item: with 0 the
    // items start at byte 4.
    std::size_t at = 4 + word(2);
    if (!CreateMenu())
        return FALSE;
    struct Level {
        CMenuEx* menu;
        bool end;
    };
    // One level for each menu still being filled, the innermost last; "end" records that the
    // level's last item has been read.
    std::vector<Level> stack{{this, false}};
    while (!stack.empty()) {
        if (at + 2 > size)
            break;
        UINT flags = word(at);
        at += 2;
        UINT id = 0;
        // A popup entry has no id word; its text follows the flags directly.
        if (!(flags & MF_POPUP)) {
            if (at + 2 > size)
                break;
            id = word(at);
            at += 2;
        }
        std::u16string wide;
        bool terminated = false;
        // Reads 16-bit characters up to the closing zero. If the data runs out first, loading
        // stops and counts as failed.
        while (at + 2 <= size) {
            const char16_t ch = static_cast<char16_t>(word(at));
            at += 2;
            if (!ch) {
                terminated = true;
                break;
            }
            wide.push_back(ch);
        }
        if (!terminated)
            break;
        const CString text(vl::Utf16ToCp1252(wide).c_str());
        // Marked before a popup's own level is pushed, so the mark lands on the menu holding the
        // popup, which closes once the popup's items are done.
        if (flags & MF_END)
            stack.back().end = true;
        flags &= ~MF_END;
        CMenuEx* top = stack.back().menu;
        if (flags & MF_POPUP) {
            auto* sub = new CMenuEx;
            sub->CreatePopupMenu();
            // AppendItem is used directly because the submenu is still empty, and AppendSubMenu
            // would grey it. Once attached, the submenu is freed by its parent; if refused, it
            // must be deleted here.
            if (!top->AppendItem(flags, reinterpret_cast<UINT_PTR>(sub->m_hMenu), text, -1, -1)) {
                delete sub;
                break;
            }
            stack.push_back({sub, false});
            continue;
        }
        top->AppendItem(flags, id, text, -1, -1);
        // Three levels mean a submenu inside a drop-down of the bar. For bar, File, Recent, a
        // command in Recent finds File at the second-last level, and the last item of File is the
        // one that opened Recent. Drop-downs directly on the bar get no icon this way.
        if (stack.size() >= 3 && id != 0) {
            // The submenu item that opened this level shows the icon registered for
            // the first of its commands that has one.
            CMenuEx* opener = stack[stack.size() - 2].menu;
            if (!opener->m_items.empty()) {
                CMenuExItem* openerItem = opener->m_items.back();
                auto icon = g_subMenuIcons.find(id);
                if (openerItem->m_nIconCommand == -1 && icon != g_subMenuIcons.end())
                    openerItem->m_nIconCommand = static_cast<int>(icon->second);
            }
        }
        // One item can close several levels: the last command of the bar's last drop-down ends
        // both the drop-down and the bar.
        while (!stack.empty() && stack.back().end)
            stack.pop_back();
    }
    // A complete template closes each level it opened, so a level left over means that reading
    // broke off early.
    if (!stack.empty()) {
        // A damaged template: nothing half-built is kept.
        DestroyAll();
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------- icons

int CMenuEx::LoadIconSource(UINT nBitmapId, BOOL bGlobal, const std::vector<UINT>** ppCommands)
{
    // The answer encodes where the source lives: 3 is the third of this menu's own, -2 the second
    // in the shared cache, and 0 a failure. The command list handed out points into a vector that
    // may move when another source is loaded, so use it at once.
    if (ppCommands)
        *ppCommands = nullptr;
    for (size_t i = 0; i < m_ownSources.size(); ++i)
        if (m_ownSources[i].bitmapId == nBitmapId) {
            if (ppCommands)
                *ppCommands = &m_ownSources[i].commands;
            return static_cast<int>(i) + 1;
        }
    // The shared cache is searched even when bGlobal is FALSE, so a bitmap already there is not
    // loaded again for one menu.
    for (size_t i = 0; i < g_iconCache.size(); ++i)
        if (g_iconCache[i].bitmapId == nBitmapId) {
            if (ppCommands)
                *ppCommands = &g_iconCache[i].commands;
            return -(static_cast<int>(i) + 1);
        }
    MenuIconSource source;
    source.bitmapId = nBitmapId;
    // A failure is not remembered; the next request for this bitmap tries again.
    if (!ReadToolbarCommands(nBitmapId, source.commands))
        return 0;
    source.images = g_imageListFactory ? g_imageListFactory(nBitmapId) : nullptr;
    if (!source.images)
        return 0;
    if (bGlobal) {
        g_iconCache.push_back(std::move(source));
        if (ppCommands)
            *ppCommands = &g_iconCache.back().commands;
        return -static_cast<int>(g_iconCache.size());
    }
    m_ownSources.push_back(std::move(source));
    if (ppCommands)
        *ppCommands = &m_ownSources.back().commands;
    return static_cast<int>(m_ownSources.size());
}

// Undoes the numbering of LoadIconSource: 1 is the first own source, -1 the first shared one, and
// 0 or a number out of range gives null.
const MenuIconSource* CMenuEx::GetIconSource(int nSourceIndex)
{
    if (nSourceIndex > 0 && static_cast<size_t>(nSourceIndex) <= m_ownSources.size())
        return &m_ownSources[static_cast<size_t>(nSourceIndex - 1)];
    if (nSourceIndex < 0 && static_cast<size_t>(-nSourceIndex) <= g_iconCache.size())
        return &g_iconCache[static_cast<size_t>(-nSourceIndex - 1)];
    return nullptr;
}

void CMenuEx::ResolveItemIcon(CMenuExItem* pItem)
{
    // Set before the search, so an item without an icon counts as resolved too.
    pItem->m_bResolved = true;
    pItem->m_nSourceIndex = 0;
    pItem->m_nIconIndex = -1;
    // An icon command of -1 means the item's own id decides.
    UINT id = pItem->m_nIconCommand != -1 ? static_cast<UINT>(pItem->m_nIconCommand) : static_cast<UINT>(pItem->m_nID);
    if (id == 0)
        return;
    int chosen = pItem->m_nIconSource;
    // A source of -1 means that no bitmap was named, so the registered ones are searched.
    if (chosen == -1) {
        bool aliasTried = false;
        // Runs at most twice: first for the id itself, then for its alias. An alias of an alias is
        // not followed.
        for (;;) {
            for (UINT bitmap : g_iconBitmaps) {
                const std::vector<UINT>* commands = nullptr;
                if (LoadIconSource(bitmap, TRUE, &commands) == 0 || !commands)
                    continue;
                if (std::find(commands->begin(), commands->end(), id) != commands->end()) {
                    chosen = static_cast<int>(bitmap);
                    break;
                }
            }
            if (chosen != -1 || aliasTried)
                break;
            aliasTried = true;
            auto alias = g_iconAliases.find(id);
            if (alias == g_iconAliases.end())
                break;
            // The changed id also serves the final lookup below, which must find the aliased
            // command and not the original one.
            id = alias->second;
        }
        if (chosen == -1)
            return;
    }
    const std::vector<UINT>* commands = nullptr;
    // A bitmap found by the search is in the shared cache already and comes back as a negative
    // index; a named bitmap not cached there is loaded into this menu's own sources.
    const int index = LoadIconSource(static_cast<UINT>(chosen), FALSE, &commands);
    if (index == 0 || !commands)
        return;
    auto it = std::find(commands->begin(), commands->end(), id);
    if (it == commands->end())
        return;
    pItem->m_nSourceIndex = index;
    // The place in the command list is the image index: in {10, 20, 30}, command 20 has image 1.
    pItem->m_nIconIndex = static_cast<int>(it - commands->begin());
}

// ---------------------------------------------------------------- registries

void RegisterMenuIconBitmap(UINT nBitmapId)
{
    // A repeated registration is ignored and keeps its first place in the search order.
    if (std::find(g_iconBitmaps.begin(), g_iconBitmaps.end(), nBitmapId) == g_iconBitmaps.end())
        g_iconBitmaps.push_back(nBitmapId);
}

namespace {
void RegisterTextsOf(CMenuEx& menu)
{
    for (int i = 0; i < static_cast<int>(menu.m_items.size()); ++i) {
        // The platform answers -1 for an entry that opens a submenu and 0 for a separator; the
        // first is descended into and the second is skipped further down.
        const UINT id = menu.GetMenuItemID(i);
        if (id == static_cast<UINT>(-1)) {
            if (CMenuEx* sub = menu.GetSubMenu(i))
                RegisterTextsOf(*sub);
            continue;
        }
        CString text;
        menu.GetItemText(static_cast<UINT>(i), text, MF_BYPOSITION);
        // Kept as written: the words are put in when the text is asked for, so the texts
        // follow the vocabulary in force then, not the one of the moment a record type
        // registered them.
        if (id > 0 && !text.IsEmpty())
            g_itemTexts[id] = text;
    }
}
} // namespace

// Loads the menu into a temporary object just to collect its texts. A command registered before
// gets the newer text.
void RegisterMenuItemTexts(UINT nMenuId)
{
    CMenuEx temp;
    // Must be on during the load, since InsertItem expands terms as it stores each text, and off
    // again afterwards so that real menus get their expanded words.
    g_keepTermNames = true;
    const BOOL loaded = temp.LoadMenu(nMenuId);
    g_keepTermNames = false;
    if (loaded)
        RegisterTextsOf(temp);
}

// Leaves rText untouched when the command has no registered text.
BOOL GetRegisteredMenuItemText(UINT nCommand, CString& rText)
{
    auto it = g_itemTexts.find(nCommand);
    if (it == g_itemTexts.end())
        return FALSE;
    rText = ExpandMenuTerms(it->second);
    return TRUE;
}

void RegisterMenuIconAlias(UINT nCommand, UINT nIconCommand) { g_iconAliases[nCommand] = nIconCommand; }
void RegisterSubMenuIcon(UINT nCommand, UINT nIconCommand) { g_subMenuIcons[nCommand] = nIconCommand; }

BOOL IsMenuEx(const CMenu* pMenu) { return pMenu && pMenu->IsKindOf(RUNTIME_CLASS(CMenuEx)); }

BOOL IsMenuExHandle(HMENU hMenu) { return hMenu && IsMenuEx(CMenu::FromHandle(hMenu)); }

// Owner-drawn items give the system no text to search for a mnemonic, so the key is matched here.
// Pressing f makes "&F", which is found in "&File" once both are in upper case; the first match in
// shown order is executed.
LRESULT HandleMenuChar(UINT nChar, UINT, CMenu* pMenu)
{
    if (!IsMenuEx(pMenu))
        return 0;
    auto* menu = static_cast<CMenuEx*>(pMenu);
    CString key("&");
    key += static_cast<char>(nChar);
    key.MakeUpper();
    // The answer is a position in the menu as it shows, so the menu's own items are walked
    // in that order: items put in by others (the recent files the class library inserts
    // into the File menu) stand between them and count with their plain texts.
    const int count = menu->GetMenuItemCount();
    for (int pos = 0; pos < count; ++pos) {
        const int own = menu->IndexOfShownPosition(pos);
        CString text;
        if (own >= 0)
            text = menu->m_items[static_cast<size_t>(own)]->m_strText;
        else
            menu->GetMenuString(UINT(pos), text, MF_BYPOSITION);
        text.MakeUpper();
        if (text.Find(key) >= 0)
            return MAKELRESULT(static_cast<unsigned>(pos), MNC_EXECUTE);
    }
    return 0;
}

// ---------------------------------------------------------------- CPopupMenuEx

CPopupMenuEx::CPopupMenuEx() : m_pRoot(this) { CreatePopupMenu(); }

CPopupMenuEx::~CPopupMenuEx() = default;

CMenuEx* CPopupMenuEx::CreateSubMenu()
{
    // The constructor has already created the popup handle, unlike in the base version. Owner
    // window and root are passed down so that nested popups share them.
    auto* sub = new CPopupMenuEx;
    sub->m_pOwnerWnd = m_pOwnerWnd;
    sub->m_pRoot = m_pRoot;
    return sub;
}

void CPopupMenuEx::SetPosition(CWnd* pWnd, int x, int y, UINT)
{
    // The first window given stays the owner; later calls only change the position.
    if (!m_pOwnerWnd)
        m_pOwnerWnd = pWnd;
    // Relative coordinates count from the window's top left corner: with the window at (200, 100),
    // the point (5, 10) becomes (205, 110).
    if (m_bRelative && pWnd) {
        CRect r;
        pWnd->GetWindowRect(&r);
        x += r.left;
        y += r.top;
    }
    m_x = x;
    m_y = y;
}

UINT CPopupMenuEx::Track(UINT nFlags)
{
    // An empty menu is not shown and answers 0, the same as a menu closed without a choice.
    if (m_items.empty())
        return 0;
    // TPM_RETURNCMD makes the call answer the chosen command id.
    return static_cast<UINT>(TrackPopupMenu(nFlags | TPM_RETURNCMD, m_x, m_y, m_pOwnerWnd));
}

UINT CPopupMenuEx::TrackEx(UINT nFlags, LPTPMPARAMS lptpm)
{
    if (m_items.empty())
        return 0;
    return static_cast<UINT>(TrackPopupMenuEx(nFlags | TPM_RETURNCMD, m_x, m_y, m_pOwnerWnd, lptpm));
}

// ---------------------------------------------------------------- menus changed as they open

BOOL DeleteMenuItemAt(CMenu& menu, int position)
{
    // One of our items must go through DeleteItem, so that its object, its place in m_items and
    // any submenu go with it. A foreign item has none of these and is left to the platform.
    if (IsMenuEx(&menu)) {
        auto& ex = static_cast<CMenuEx&>(menu);
        const int own = ex.IndexOfShownPosition(position);
        if (own >= 0)
            return ex.DeleteItem(static_cast<UINT>(own), MF_BYPOSITION);
    }
    return menu.DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
}

namespace {

// Our item index before which an item at the shown position goes: the first of our items
// shown there or after it.
int InsertIndexFor(const CMenuEx& menu, int position)
{
    // With A, a foreign entry and B shown, position 1 gives the index of B, so a new item lands
    // between the foreign entry and B. When none of our items follows, the answer is the end of
    // the list.
    const int count = menu.GetMenuItemCount();
    for (int pos = position; pos < count; ++pos) {
        const int own = menu.IndexOfShownPosition(pos);
        if (own >= 0)
            return own;
    }
    return static_cast<int>(menu.m_items.size());
}

} // namespace

BOOL InsertMenuItemAt(CMenu& menu, int position, UINT flags, UINT_PTR id, const char* text)
{
    if (IsMenuEx(&menu)) {
        auto& ex = static_cast<CMenuEx&>(menu);
        const int index = InsertIndexFor(ex, position);
        // MF_POPUP is masked out because the id here is a command, not a menu handle. The command
        // also serves as the icon command, except for separators.
        if (!ex.InsertItem(static_cast<UINT>(index), (flags & ~MF_POPUP) | MF_BYPOSITION, id, text, -1,
                           (flags & MF_SEPARATOR) ? -1 : static_cast<int>(id)))
            return FALSE;
        // The text may hold a record's name: shown as it stands, never expanded.
        ex.m_items[static_cast<size_t>(index)]->m_strText = text ? text : "";
        return TRUE;
    }
    return menu.InsertMenu(static_cast<UINT>(position), (flags & ~MF_POPUP) | MF_BYPOSITION, id, text);
}

// Copies the source's items, submenus included, and leaves the source as it was. Answers how many
// top-level items went in, which may be fewer than the source has.
int InsertMenuItemsFrom(CMenu& menu, int position, const CMenu& source)
{
    const int count = source.GetMenuItemCount();
    int put = 0;
    for (int i = 0; i < count; ++i) {
        const UINT state = source.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        // Keeps just the greyed, disabled and checked bits; for a popup the platform's state also
        // carries an item count, which must not be passed on as flags.
        const UINT kept = state & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        CString text;
        source.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        // Counts the items really put in, so a refused one leaves no gap: from position 4, after
        // two successes, the next goes to 6.
        const int at = position + put;
        BOOL ok = FALSE;
        if (CMenu* sourceSub = source.GetSubMenu(i)) {
            // A copy of the submenu, of the same kind as the menu it goes into.
            if (IsMenuEx(&menu)) {
                auto& ex = static_cast<CMenuEx&>(menu);
                CMenuEx* sub = ex.CreateSubMenu();
                // Filled before it is inserted, because InsertSubMenu greys a submenu that is
                // empty at that moment.
                InsertMenuItemsFrom(*sub, 0, *sourceSub);
                const int index = InsertIndexFor(ex, at);
                ok = ex.InsertSubMenu(static_cast<UINT>(index), MF_BYPOSITION | kept, sub, text);
                // Inserting expanded the terms in the text; the source's text is put back as it
                // stands. A refused submenu still belongs to this function and is deleted.
                if (ok)
                    ex.m_items[static_cast<size_t>(index)]->m_strText = text;
                else
                    delete sub;
            } else {
                CMenu sub;
                sub.CreatePopupMenu();
                InsertMenuItemsFrom(sub, 0, *sourceSub);
                ok = menu.InsertMenu(static_cast<UINT>(at), MF_BYPOSITION | MF_POPUP | kept,
                                     reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()), text);
                // The handle now belongs to the menu it was inserted into; without Detach, the
                // local object would destroy it at the end of the block.
                if (ok)
                    sub.Detach();
            }
        } else if (source.GetMenuItemID(i) == 0) {
            ok = InsertMenuItemAt(menu, at, MF_SEPARATOR, 0, nullptr);
        } else {
            ok = InsertMenuItemAt(menu, at, MF_STRING | kept, source.GetMenuItemID(i), text);
        }
        if (ok)
            ++put;
    }
    return put;
}
