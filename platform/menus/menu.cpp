/*
 * Keeps menus and accelerator tables in memory, shows menus as Qt popup windows and turns keys and
 * clicks into commands. A menu handle is the address of a MenuData and counts as valid only while
 * Menus() lists it; CMenu objects and popups hold handles and look the data up through DataOf. An
 * open menu is a chain of MenuPopup windows whose root reports the outcome to a session through
 * Finish, and TrackPopupMenuEx waits on such a session. Messages sent to the owner on the way can
 * change or destroy menus, so the handle is looked up again after several of them.
 */
#include "platform/menus/menu.h"
#include "platform/menus/menu_qt.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/dc_qt.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd_qt.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

IMPLEMENT_DYNCREATE(CMenu, CObject)


namespace {
// The menu whose owner-drawn items are being measured. MEASUREITEMSTRUCT has no field for the
// menu, so a WM_MEASUREITEM handler can ask for it through VlGetMeasuringMenu.
HMENU g_measuringMenu = nullptr;

// One entry of a menu. The flags decide which fields count: data for owner-drawn items, text for
// plain ones, sub for submenus.
struct MenuItem {
    UINT flags = 0; // type and state bits as given (MF_POPUP, MF_SEPARATOR, MF_OWNERDRAW, MF_CHECKED, MF_GRAYED...)
    // The command id; MakeItem stores -1 for a submenu item, which has no command.
    UINT_PTR id = 0;
    CString text;
    ULONG_PTR data = 0; // owner-drawn items: the pointer given in place of the text
    // Meaningful only with MF_POPUP. The submenu belongs to this item's menu and is destroyed with
    // it.
    HMENU sub = nullptr;
};

// What a menu handle points at. Made by NewMenu and deleted by DestroyMenuTree, which both keep
// Menus() in step.
struct MenuData {
    bool popup = false;
    std::vector<MenuItem> items;
    // Position of the default item within this menu, -1 while none was set.
    int defaultItem = -1;
    // The texts of owner-drawn items made from a template: their item data points here, so
    // they live as long as the menu.
    std::vector<std::unique_ptr<char[]>> keptTexts;
};

// Popups nest at most this deep in a menu template; a deeper one is damage.
constexpr std::size_t kMaxTemplateDepth = 64;

// The live menus. A function-local static is built on first use, so menus can be made during the
// start-up of other globals.
std::unordered_set<MenuData*>& Menus()
{
    static std::unordered_set<MenuData*> set;
    return set;
}

// Finds the CMenu object attached to a handle, one at most. Objects that merely borrow a handle
// for a moment are not entered here.
std::unordered_map<HMENU, CMenu*>& MenuObjects()
{
    static std::unordered_map<HMENU, CMenu*> map;
    return map;
}

MenuData* DataOf(HMENU h)
{
    // The pointer is compared with the set and never read first, so a null or destroyed handle
    // gives null instead of a bad access.
    auto* d = reinterpret_cast<MenuData*>(h);
    return Menus().count(d) ? d : nullptr;
}

HMENU NewMenu(bool popup)
{
    auto* d = new MenuData;
    d->popup = popup;
    Menus().insert(d);
    return reinterpret_cast<HMENU>(d);
}

// The menu and every submenu below it, walked with a list of its own so that no nesting
// reaches the call stack.
void DestroyMenuTree(HMENU top)
{
    std::vector<HMENU> pending{top};
    while (!pending.empty()) {
        const HMENU h = pending.back();
        pending.pop_back();
        MenuData* d = DataOf(h);
        // A handle that is already gone is passed over, so a submenu listed twice is deleted once.
        if (!d)
            continue;
        // Taken off the list before its submenus are visited, so meeting this handle again finds
        // nothing to delete.
        Menus().erase(d);
        for (MenuItem& it : d->items)
            if (it.flags & MF_POPUP)
                pending.push_back(it.sub);
        auto obj = MenuObjects().find(h);
        if (obj != MenuObjects().end()) {
            // An attached object loses its handle here; otherwise its destructor would go on to
            // destroy a menu that no longer exists.
            obj->second->m_hMenu = nullptr;
            MenuObjects().erase(obj);
        }
        delete d;
    }
}

// A copy of the text that lives as long as the menu.
LPCSTR KeepText(HMENU h, const std::string& text)
{
    // The menu must be live: the result of the look-up is used without a test.
    MenuData* d = DataOf(h);
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    // When the list grows, only the owning pointers move; the characters stay where they are, so
    // pointers handed out earlier remain good.
    d->keptTexts.push_back(std::move(copy));
    return d->keptTexts.back().get();
}

// By position, or the first item with the command id anywhere in the tree.
bool Locate(HMENU h, UINT pos, UINT flags, MenuData*& owner, int& index)
{
    // On success owner is the menu that directly holds the item, which may be a submenu of h, and
    // index is the place in it. On failure both are left as they were.
    MenuData* d = DataOf(h);
    if (!d)
        return false;
    if (flags & MF_BYPOSITION) {
        // pos is unsigned, so a -1 passed by a caller is a huge number and is refused here as
        // well.
        if (pos >= d->items.size())
            return false;
        owner = d, index = static_cast<int>(pos);
        return true;
    }
    // Direct items go first: with id 100 in a submenu at position 0 and also at position 3 of this
    // menu, position 3 is found. Submenu items never match by id.
    for (size_t i = 0; i < d->items.size(); ++i) {
        MenuItem& it = d->items[i];
        if (!(it.flags & MF_POPUP) && it.id == pos) {
            owner = d, index = static_cast<int>(i);
            return true;
        }
    }
    for (MenuItem& it : d->items)
        if ((it.flags & MF_POPUP) && Locate(it.sub, pos, flags, owner, index))
            return true;
    return false;
}

MenuItem MakeItem(UINT nFlags, UINT_PTR id, LPCSTR text)
{
    MenuItem it;
    // MF_BYPOSITION says how the call names its place, not what the item is, so it is not stored.
    it.flags = nFlags & ~MF_BYPOSITION;
    // For an owner-drawn item the pointer itself is stored and the characters are not read. The
    // caller must keep whatever it points at alive as long as the item uses it.
    if (nFlags & MF_OWNERDRAW)
        it.data = reinterpret_cast<ULONG_PTR>(text);
    else if (!(nFlags & (MF_SEPARATOR | MF_BITMAP)) && text)
        it.text = text;
    // With MF_POPUP the id argument carries the submenu's handle.
    if (nFlags & MF_POPUP) {
        it.sub = reinterpret_cast<HMENU>(id);
        it.id = static_cast<UINT_PTR>(-1);
    } else {
        it.id = id;
    }
    return it;
}

} // namespace

BOOL IsMenu(HMENU hMenu) { return DataOf(hMenu) != nullptr; }

HMENU VlGetMeasuringMenu() { return g_measuringMenu; }

HMENU VlSetMeasuringMenu(HMENU hMenu)
{
    // The old value is returned so that nested measuring can put it back.
    HMENU previous = g_measuringMenu;
    g_measuringMenu = hMenu;
    return previous;
}

CMenu::CMenu() : m_hMenu(nullptr) {}

// Destroys the menu the object still holds. Code that lends a handle to a temporary CMenu must
// therefore set m_hMenu back to null before the object goes away.
CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    auto it = MenuObjects().find(hMenu);
    return it == MenuObjects().end() ? nullptr : it->second;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // An object that already holds a menu is refused, since taking another would lose the first
    // one. Dead handles are refused too.
    if (m_hMenu || !DataOf(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    MenuObjects()[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h) {
        // The entry is removed only when it names this object, so another object attached to the
        // same handle keeps its entry.
        auto it = MenuObjects().find(h);
        if (it != MenuObjects().end() && it->second == this)
            MenuObjects().erase(it);
    }
    m_hMenu = nullptr;
    return h;
}

// A menu object holds one menu: asked again, it keeps the one it has (and makes none).
BOOL CMenu::CreateMenu() { return m_hMenu ? FALSE : Attach(NewMenu(false)); }
BOOL CMenu::CreatePopupMenu() { return m_hMenu ? FALSE : Attach(NewMenu(true)); }

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detached first, so the walk below does not find this object; objects attached to submenus
    // are found and lose their handles.
    HMENU h = Detach();
    DestroyMenuTree(h);
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }

// Reads a binary menu template: a 4-byte header, then items that each have a flags word, an id
// word unless they open a submenu, and zero-terminated UTF-16 text. A submenu's items follow its
// own entry directly, and MF_END marks the last item of a menu. Truncated data or too deep nesting
// destroys everything built so far and gives FALSE.
BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate, std::size_t size)
{
    if (m_hMenu || !lpMenuTemplate || size < 4)
        return FALSE;
    const auto* bytes = static_cast<const BYTE*>(lpMenuTemplate);
    // Reads a little-endian word without any bounds test, so at + 2 must be checked against the
    // size beforehand.
    auto word = [&](std::size_t at) { return static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8)); };
    // The header's second word counts extra bytes after the 4-byte header: 0 puts the first item
    // at byte 4.
    std::size_t at = 4 + word(2);
    HMENU root = NewMenu(false);
    // The menus still being filled, innermost last, each with a flag telling that its last item
    // has been read.
    std::vector<std::pair<HMENU, bool>> stack{{root, false}};
    bool ok = true;
    while (!stack.empty()) {
        if (at + 2 > size) {
            ok = false;
            break;
        }
        UINT flags = word(at);
        at += 2;
        UINT id = 0;
        if (!(flags & MF_POPUP)) {
            if (at + 2 > size) {
                ok = false;
                break;
            }
            id = word(at);
            at += 2;
        }
        std::u16string text;
        for (;;) {
            if (at + 2 > size) {
                ok = false;
                break;
            }
            const char16_t ch = static_cast<char16_t>(word(at));
            at += 2;
            if (!ch)
                break;
            text.push_back(ch);
        }
        if (!ok)
            break;
        // MF_END belongs to the template, so it is taken out of the flags before the item is
        // stored.
        const bool last = (flags & MF_END) != 0;
        flags &= ~MF_END;
        const std::string ansi = vl::Utf16ToCp1252(text);
        // An owner-drawn item's data is its text, so the text must outlive this loop.
        const LPCSTR itemText = (flags & MF_OWNERDRAW) ? KeepText(stack.back().first, ansi) : ansi.c_str();
        CMenu top;
        top.m_hMenu = stack.back().first; // borrowed, not attached
        // Noted before a submenu is pushed: when the submenu is finished, its parent must be known
        // to be finished as well.
        if (last)
            stack.back().second = true;
        if (flags & MF_POPUP) {
            // The stack counts the root too, so 64 submenus can nest below it.
            if (stack.size() > kMaxTemplateDepth) {
                // Lets go of the borrowed menu, which the temporary's destructor would otherwise
                // destroy.
                top.m_hMenu = nullptr;
                ok = false;
                break;
            }
            // The submenu is hung into its parent before it is filled, so destroying the root
            // after a later failure frees it too.
            HMENU sub = NewMenu(true);
            top.AppendMenu(flags, reinterpret_cast<UINT_PTR>(sub), itemText);
            top.m_hMenu = nullptr;
            stack.push_back({sub, false});
            // The next bytes are the new submenu's items, so no menu is closed yet.
            continue;
        }
        // An entry with id 0 and no text is the template's way of writing a separator.
        top.AppendMenu(id == 0 && ansi.empty() ? MF_SEPARATOR : flags, id, itemText);
        top.m_hMenu = nullptr;
        // One item can end several menus: the last command of a submenu that is itself the root's
        // last item pops both, and the outer loop ends.
        while (!stack.empty() && stack.back().second)
            stack.pop_back();
    }
    if (!ok) {
        DestroyMenuTree(root);
        return FALSE;
    }
    return Attach(root);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    MenuData* d = DataOf(m_hMenu);
    if (!d)
        return FALSE;
    // Only a live submenu may be hung in. From then on it belongs to this menu and is destroyed
    // with it.
    if ((nFlags & MF_POPUP) && !DataOf(reinterpret_cast<HMENU>(nIDNewItem)))
        return FALSE;
    d->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

// By position the item goes into this menu; by id it goes in front of the item found, which may
// lie in a submenu. In that case owner changes from this menu to the submenu.
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    MenuData* d = DataOf(m_hMenu);
    if (!d)
        return FALSE;
    if ((nFlags & MF_POPUP) && !DataOf(reinterpret_cast<HMENU>(nIDNewItem)))
        return FALSE;
    MenuData* owner = d;
    int index = static_cast<int>(d->items.size());
    if (nFlags & MF_BYPOSITION) {
        if (nPosition < d->items.size())
            index = static_cast<int>(nPosition); // beyond the end (and -1) appends
    } else if (!Locate(m_hMenu, nPosition, nFlags, owner, index)) {
        return FALSE;
    }
    owner->items.insert(owner->items.begin() + index, MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    MenuData* owner = nullptr;
    int index = -1;
    if (!Locate(m_hMenu, nPosition, nFlags, owner, index))
        return FALSE;
    // Tested before anything is touched, so a bad submenu handle leaves the old item whole.
    if ((nFlags & MF_POPUP) && !DataOf(reinterpret_cast<HMENU>(nIDNewItem)))
        return FALSE;
    MenuItem& it = owner->items[static_cast<size_t>(index)];
    // A submenu replaced by something else is destroyed, as the system does.
    if ((it.flags & MF_POPUP) && it.sub != reinterpret_cast<HMENU>(nIDNewItem))
        DestroyMenuTree(it.sub);
    // The whole item is replaced, check and grey bits included. A caller that wants to keep its
    // state has to pass those bits in nFlags.
    it = MakeItem(nFlags, nIDNewItem, lpszNewItem);
    return TRUE;
}

// Takes the item out but leaves its submenu alive, unlike DeleteMenu. The caller must keep the
// submenu's handle if it is to be used or destroyed later.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    MenuData* owner = nullptr;
    int index = -1;
    if (!Locate(m_hMenu, nPosition, nFlags, owner, index))
        return FALSE;
    owner->items.erase(owner->items.begin() + index);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    MenuData* owner = nullptr;
    int index = -1;
    if (!Locate(m_hMenu, nPosition, nFlags, owner, index))
        return FALSE;
    // Read before the erase, which destroys the item holding the handle.
    HMENU sub = (owner->items[static_cast<size_t>(index)].flags & MF_POPUP) ? owner->items[static_cast<size_t>(index)].sub
                                                                            : nullptr;
    owner->items.erase(owner->items.begin() + index);
    if (sub)
        DestroyMenuTree(sub);
    return TRUE;
}

// nEnable carries both the new state and, through MF_BYPOSITION, how the item is named. MF_ENABLED
// is 0, so enabling means clearing both bits. The old bits come back, or -1 when there is no such
// item.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    MenuData* owner = nullptr;
    int index = -1;
    if (!Locate(m_hMenu, nIDEnableItem, nEnable, owner, index))
        return static_cast<UINT>(-1);
    MenuItem& it = owner->items[static_cast<size_t>(index)];
    const UINT old = it.flags & (MF_GRAYED | MF_DISABLED);
    it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

// Changes the check bit alone; MFT_RADIOCHECK stays, so an item keeps its kind of mark. Returns
// the old check bit, or -1 when the item is not found.
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    MenuData* owner = nullptr;
    int index = -1;
    if (!Locate(m_hMenu, nIDCheckItem, nCheck, owner, index))
        return static_cast<UINT>(-1);
    MenuItem& it = owner->items[static_cast<size_t>(index)];
    const UINT old = it.flags & MF_CHECKED;
    it.flags = (it.flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return old;
}

// Works on this menu's direct items only. With the range 10 to 12 and item 11, item 11 is checked,
// 10 and 12 are cleared, and an item 13 is left alone.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    MenuData* d = DataOf(m_hMenu);
    if (!d)
        return FALSE;
    bool found = false;
    for (size_t i = 0; i < d->items.size(); ++i) {
        MenuItem& it = d->items[i];
        const UINT key = (nFlags & MF_BYPOSITION) ? static_cast<UINT>(i) : static_cast<UINT>(it.id);
        if ((it.flags & MF_POPUP) || key < nIDFirst || key > nIDLast)
            continue;
        if (key == nIDItem) {
            it.flags |= MF_CHECKED | MFT_RADIOCHECK;
            found = true;
        } else {
            // The radio bit may stay, since a mark is drawn only when MF_CHECKED is set.
            it.flags &= ~MF_CHECKED;
        }
    }
    return found;
}

int CMenu::GetMenuItemCount() const
{
    MenuData* d = DataOf(m_hMenu);
    // -1 tells a dead handle from an empty menu, which gives 0.
    return d ? static_cast<int>(d->items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    MenuData* d = DataOf(m_hMenu);
    if (!d || nPos < 0 || nPos >= static_cast<int>(d->items.size()))
        return static_cast<UINT>(-1);
    const MenuItem& it = d->items[static_cast<size_t>(nPos)];
    // A submenu gives the same -1 as a position outside the menu.
    return (it.flags & MF_POPUP) ? static_cast<UINT>(-1) : static_cast<UINT>(it.id);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    MenuData* owner = nullptr;
    int index = -1;
    if (!Locate(m_hMenu, nID, nFlags, owner, index))
        return static_cast<UINT>(-1);
    const MenuItem& it = owner->items[static_cast<size_t>(index)];
    UINT state = it.flags & ~(MF_BYPOSITION);
    if (it.flags & MF_POPUP) {
        // A popup's item count in the high byte, as callers expect.
        const MenuData* sub = DataOf(it.sub);
        // Flags 0x10 (MF_POPUP) with three items give 0x310. Masking to the low byte first keeps
        // higher flag bits from mixing with the count.
        state = (state & 0xFF) | (static_cast<UINT>(sub ? sub->items.size() : 0) << 8);
    }
    return state;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    rString.Empty();
    MenuData* owner = nullptr;
    int index = -1;
    if (!Locate(m_hMenu, nIDItem, nFlags, owner, index))
        return 0;
    const MenuItem& it = owner->items[static_cast<size_t>(index)];
    // An owner-drawn item has no text of its own, only a pointer for its owner, so the string
    // stays empty.
    if (!(it.flags & MF_OWNERDRAW))
        rString = it.text;
    return rString.GetLength();
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const
{
    CString s;
    GetMenuString(nIDItem, s, nFlags);
    // Without a buffer the answer is the length the text has, not counting the zero.
    if (!lpString || nMaxCount <= 0)
        return s.GetLength();
    // One place is kept for the zero: "Open" into a buffer of 4 gives "Ope" and returns 3.
    const int n = vl_min(s.GetLength(), nMaxCount - 1);
    std::memcpy(lpString, s.GetString(), static_cast<size_t>(n));
    lpString[n] = 0;
    return n;
}

HMENU CMenu::GetSubMenuHandle(int nPos) const
{
    MenuData* d = DataOf(m_hMenu);
    if (!d || nPos < 0 || nPos >= static_cast<int>(d->items.size()))
        return nullptr;
    const MenuItem& it = d->items[static_cast<size_t>(nPos)];
    return (it.flags & MF_POPUP) ? it.sub : nullptr;
}

// Returns the object attached to the submenu, making one when there is none. The caller must not
// delete a wrapper made here, as the table below owns it.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    HMENU h = GetSubMenuHandle(nPos);
    if (!h)
        return nullptr;
    if (CMenu* m = FromHandle(h))
        return m;
    // A submenu without an object of its own gets a permanent wrapper, freed with the menu.
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> wrappers;
    // A destroyed menu leaves its wrapper with a null handle. Those wrappers are dropped on the
    // next call that has to make one, not at the moment the menu goes.
    for (auto it = wrappers.begin(); it != wrappers.end();)
        it = (it->second->m_hMenu == nullptr) ? wrappers.erase(it) : std::next(it);
    auto w = std::make_unique<CMenu>();
    // Attaching enters the wrapper among the menu objects, so the next call finds it through
    // FromHandle.
    w->Attach(h);
    CMenu* raw = w.get();
    wrappers[h] = std::move(w);
    return raw;
}

ULONG_PTR CMenu::GetMenuItemData(UINT nItem, UINT nFlags) const
{
    MenuData* owner = nullptr;
    int index = -1;
    if (!Locate(m_hMenu, nItem, nFlags, owner, index))
        return 0;
    // 0 also comes back for a text item, so it does not prove that the item is missing.
    return owner->items[static_cast<size_t>(index)].data;
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    MenuData* owner = nullptr;
    int index = -1;
    if (!Locate(m_hMenu, uItem, fByPos ? MF_BYPOSITION : 0, owner, index))
        return FALSE;
    // Stored in the menu that holds the item, which may be a submenu when the item was named by
    // id.
    owner->defaultItem = index;
    return TRUE;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

// ---------------------------------------------------------------- popup

namespace {

// Room of a text item's check mark before its label, between its label and its shortcut,
// and of the submenu arrow after everything.
constexpr int kCheckColumn = 25;
constexpr int kShortcutGap = 24;
constexpr int kArrowColumn = 16;

QColor SysColour(int index)
{
    const COLORREF c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QString ScreenText(const CString& s) { return QString::fromStdString(vl::TextToScreenUtf8(s.GetString())); }

// Text without its "&" marks, as it shows ("&&" shows one "&").
QString ShownText(const QString& s)
{
    QString out;
    // "&File" gives "File" and "A && B" gives "A & B". Widths are measured on this form because
    // the marks are not drawn as characters.
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

class MenuPopup;
// Every popup from its constructor to its destructor, hidden ones included. VlShownMenuPopups
// picks the visible ones from it.
std::vector<MenuPopup*>& LivePopups()
{
    static std::vector<MenuPopup*> popups;
    return popups;
}

// One window of an open menu. A submenu is the m_child of the popup that opened it, so the open
// popups form a chain with one child each. The outcome (m_done, m_chosen) is settled on the root,
// and events handled in a submenu go up to it through Root().
class MenuPopup : public QWidget {
public:
    MenuPopup(HMENU menu, CWnd* owner, VlMenuSession* session, MenuPopup* parentPopup)
        : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_menu(menu), m_owner(owner),
          m_hOwner(owner ? owner->GetSafeHwnd() : nullptr), m_session(session), m_parentPopup(parentPopup)
    {
        // Without tracking, move events arrive only while a button is down and hovering would not
        // highlight.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        // A click outside that closes the menu is the menu's, not the window's below it.
        setAttribute(Qt::WA_NoMouseReplay);
        // Measured in the constructor, so the size is known before the popup is placed. Any update
        // of the items has to happen before that.
        Measure();
        LivePopups().push_back(this);
    }
    ~MenuPopup() override
    {
        m_child.reset();
        std::erase(LivePopups(), this);
    }

    // index is the place in the menu's items; rect is in the popup's own coordinates.
    struct Row {
        int index;
        QRect rect;
    };

    HMENU m_menu;
    CWnd* m_owner;
    // Kept beside the pointer so that Owner() can ask whether the window still exists before the
    // pointer is used.
    HWND m_hOwner;
    // Null for popups made without one and after a popup is dismissed, so it is tested before use.
    VlMenuSession* m_session;
    MenuPopup* m_parentPopup;
    std::vector<Row> m_rows;
    // The highlighted item's position in the menu, or -1 for none.
    int m_hot = -1;
    int m_childRow = -1; // the item whose submenu m_child shows
    UINT m_chosen = 0;
    // Set before the popup is hidden on purpose; hideEvent takes a hidden root without it for a
    // cancelled menu.
    bool m_done = false;
    bool m_moved = false; // the pointer left the place where the opening press went down
    std::unique_ptr<MenuPopup> m_child;

    // Looked up afresh at each call, so a menu destroyed while its popup is open gives null and
    // the popup does nothing.
    MenuData* Data() const { return DataOf(m_menu); }
    CWnd* Owner() const { return m_hOwner && IsWindow(m_hOwner) ? m_owner : nullptr; }
    MenuPopup* Root()
    {
        MenuPopup* p = this;
        while (p->m_parentPopup)
            p = p->m_parentPopup;
        return p;
    }
    // Follows the children that are visible; a hidden child does not count as open.
    MenuPopup* Deepest()
    {
        MenuPopup* p = this;
        while (p->m_child && p->m_child->isVisible())
            p = p->m_child.get();
        return p;
    }

    // Lays the rows out from top to bottom and sizes the window. The owner is asked for the size
    // of each owner-drawn item, while the other rows are sized from the font.
    void Measure()
    {
        m_rows.clear();
        MenuData* d = Data();
        if (!d)
            return;
        const QFontMetrics fm(font());
        // What the system adds to an owner-drawn item: room for a check mark and for the
        // submenu arrow it draws over the item.
        const int ownerExtra = GetSystemMetrics(SM_CXMENUCHECK) + kArrowColumn;
        // The width is the largest need of the rows and at least 60. With a longest label of 80
        // and a longest shortcut of 40, text items need 25 + 80 + 24 + 40 + 16 = 185. y starts at
        // 2 to clear the frame.
        int y = 2, width = 60, labels = 0, shortcuts = 0;
        for (size_t i = 0; i < d->items.size(); ++i) {
            const MenuItem& it = d->items[i];
            int w = 0, h = 0;
            if (it.flags & MF_OWNERDRAW) {
                MEASUREITEMSTRUCT mis{ODT_MENU, 0, static_cast<UINT>(it.id), 0, 0, it.data};
                if (CWnd* owner = Owner()) {
                    // Saved and put back, because a handler may itself cause another menu to be
                    // measured.
                    HMENU saved = g_measuringMenu;
                    g_measuringMenu = m_menu;
                    owner->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
                    g_measuringMenu = saved;
                }
                w = static_cast<int>(mis.itemWidth) + ownerExtra;
                h = static_cast<int>(mis.itemHeight);
            } else if (it.flags & MF_SEPARATOR) {
                h = 8;
            } else {
                // A tab divides the label from the shortcut shown at its right.
                const QStringList parts = ScreenText(it.text).split('\t');
                labels = std::max(labels, fm.horizontalAdvance(ShownText(parts.value(0))));
                if (parts.size() > 1)
                    shortcuts = std::max(shortcuts, fm.horizontalAdvance(parts.value(1)));
                h = fm.height() + 6;
            }
            m_rows.push_back({static_cast<int>(i), QRect(2, y, w, h)});
            width = std::max(width, w);
            y += h;
        }
        // Text items line their shortcuts up in one column after the longest label.
        width = std::max(width, kCheckColumn + labels + (shortcuts ? kShortcutGap + shortcuts : 0) + kArrowColumn);
        m_labelWidth = labels;
        // The common width is known only after the last row, so the rows are widened now. Each can
        // then be hit across the whole menu.
        for (Row& r : m_rows)
            r.rect.setWidth(width);
        // Leaves 2 pixels for the frame on each side.
        resize(width + 4, y + 2);
    }
    // The longest label found by Measure; paintEvent starts the shortcut column from it.
    int m_labelWidth = 0;

    bool Selectable(const MenuItem& it) const { return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }
    // Includes the range test, so -1 or a position past the end simply gives false.
    bool Selectable(int index) const
    {
        MenuData* d = Data();
        return d && index >= 0 && index < static_cast<int>(d->items.size()) &&
               Selectable(d->items[static_cast<size_t>(index)]);
    }
    bool IsSubmenu(int index) const
    {
        MenuData* d = Data();
        return d && index >= 0 && index < static_cast<int>(d->items.size()) &&
               (d->items[static_cast<size_t>(index)].flags & MF_POPUP);
    }

    void DrawArrow(QPainter& p, const QRect& row, const QColor& colour)
    {
        const int cx = row.right() - kArrowColumn / 2, cy = row.center().y();
        const QPoint tri[3] = {QPoint(cx - 2, cy - 4), QPoint(cx + 2, cy), QPoint(cx - 2, cy + 4)};
        // Saving the painter's state keeps the arrow's pen and brush from colouring what is drawn
        // next.
        p.save();
        p.setPen(colour);
        p.setBrush(colour);
        p.drawPolygon(tri, 3);
        p.restore();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), SysColour(COLOR_MENU));
        p.setPen(SysColour(COLOR_BTNSHADOW));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        MenuData* d = Data();
        if (!d)
            return;
        for (const Row& row : m_rows) {
            // The menu may have lost items since it was measured, and a row beyond the end has
            // nothing left to draw.
            if (row.index >= static_cast<int>(d->items.size()))
                break;
            const MenuItem& it = d->items[static_cast<size_t>(row.index)];
            const bool hot = row.index == m_hot && Selectable(it);
            const QColor ink = !Selectable(it) ? SysColour(COLOR_GRAYTEXT)
                               : hot           ? SysColour(COLOR_HIGHLIGHTTEXT)
                                               : SysColour(COLOR_MENUTEXT);
            if (it.flags & MF_OWNERDRAW) {
                DRAWITEMSTRUCT dis{};
                dis.CtlType = ODT_MENU;
                dis.itemID = static_cast<UINT>(it.id);
                dis.itemAction = ODA_DRAWENTIRE;
                // Unlike the highlight of text items, ODS_SELECTED is also given for a greyed item
                // under the pointer; the owner decides how that looks.
                dis.itemState = (row.index == m_hot ? ODS_SELECTED : 0) | ((it.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                                ((it.flags & MF_DISABLED) ? ODS_DISABLED : 0) | ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0);
                // For menus the Windows convention is to pass the menu handle in the window field.
                dis.hwndItem = reinterpret_cast<HWND>(m_menu);
                // RECT's right and bottom lie one past the last pixel, while QRect::right() is the
                // last pixel itself. Left 2 with width 100 must give 102, not 101.
                dis.rcItem = RECT{row.rect.left(), row.rect.top(), row.rect.left() + row.rect.width(),
                                  row.rect.top() + row.rect.height()};
                dis.itemData = it.data;
                // Whatever the owner does to the painter is undone before the arrow and the rows
                // after it are drawn.
                p.save();
                CDC dc;
                VlAttachPainter(dc, &p, this, 96);
                dis.hDC = dc.GetSafeHdc();
                if (CWnd* owner = Owner())
                    owner->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
                // The device context only borrows the painter, so it is detached before dc goes
                // out of scope.
                VlDetachPainter(dc);
                p.restore();
                // The system draws the arrow of a submenu over the owner's drawing.
                if (it.flags & MF_POPUP)
                    DrawArrow(p, row.rect, ink);
                continue;
            }
            if (it.flags & MF_SEPARATOR) {
                p.setPen(SysColour(COLOR_BTNSHADOW));
                const int y = row.rect.center().y();
                p.drawLine(row.rect.left() + 2, y, row.rect.right() - 2, y);
                continue;
            }
            if (hot)
                p.fillRect(row.rect, SysColour(COLOR_HIGHLIGHT));
            p.setPen(ink);
            const QStringList parts = ScreenText(it.text).split('\t');
            p.drawText(row.rect.adjusted(kCheckColumn, 0, 0, 0), Qt::AlignVCenter | Qt::TextShowMnemonic, parts.value(0));
            if (parts.size() > 1) {
                // Starts where the longest label ends plus the gap, so the shortcuts of the rows
                // line up.
                const QRect shortcut(row.rect.left() + kCheckColumn + m_labelWidth + kShortcutGap, row.rect.top(),
                                     row.rect.width() - kCheckColumn - m_labelWidth - kShortcutGap - kArrowColumn,
                                     row.rect.height());
                p.drawText(shortcut, Qt::AlignVCenter | Qt::AlignLeft, parts.value(1));
            }
            if (it.flags & MF_CHECKED)
                p.drawText(QRect(row.rect.left(), row.rect.top(), kCheckColumn - 2, row.rect.height()), Qt::AlignCenter,
                           (it.flags & MFT_RADIOCHECK) ? QString(QChar(0x2022)) : QString(QChar(0x2713)));
            if (it.flags & MF_POPUP)
                DrawArrow(p, row.rect, ink);
        }
    }

    int RowAt(QPoint pos) const
    {
        for (const Row& r : m_rows)
            if (r.rect.contains(pos))
                return r.index;
        // The frame around the rows belongs to no item.
        return -1;
    }

    // Shows the popup with its top-left corner at the point, moved so it stays on the
    // screen; `avoidLeft` is where a submenu goes instead when there is no room on the right.
    void ShowAt(QPoint at, int avoidLeft = -1)
    {
        QRect r(at, size());
        // A point outside every screen falls back to the primary one.
        if (QScreen* screen = QGuiApplication::screenAt(at) ? QGuiApplication::screenAt(at)
                                                            : QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // With the area ending at 1919, a menu 200 wide asked for at 1800 moves to 1719. A
            // submenu whose parent starts at 1600 goes to 1400 instead, beside its parent.
            if (r.right() > area.right())
                r.moveLeft(avoidLeft >= 0 ? avoidLeft - r.width() : area.right() - r.width());
            if (r.bottom() > area.bottom())
                r.moveTop(std::max(area.top(), area.bottom() - r.height()));
            // Corrected last, so a menu wider than the room left still shows its left edge, where
            // the labels begin.
            if (r.left() < area.left())
                r.moveLeft(area.left());
        }
        move(r.topLeft());
        show();
        setFocus();
    }

    void SetHot(int index)
    {
        // Mouse moves within one row end here, so the owner gets one WM_MENUSELECT per change and
        // not one per move.
        if (index == m_hot)
            return;
        m_hot = index;
        update();
        MenuData* d = Data();
        CWnd* owner = Owner();
        if (m_session && m_session->m_notify && owner && d && index >= 0 && index < static_cast<int>(d->items.size())) {
            const MenuItem& it = d->items[static_cast<size_t>(index)];
            // A submenu item has no command id, so WM_MENUSELECT names it by position.
            const UINT id = (it.flags & MF_POPUP) ? static_cast<UINT>(index) : static_cast<UINT>(it.id);
            owner->SendMessage(WM_MENUSELECT, MAKEWPARAM(id, it.flags & 0xFFFF), reinterpret_cast<LPARAM>(m_menu));
        }
    }

    void CloseChild()
    {
        if (!m_child)
            return;
        m_child->m_done = true; // hidden on purpose: not a cancelled menu
        // Goes down the chain first, so the submenus further in are closed and marked as done too.
        m_child->CloseChild();
        m_child->hide();
        // Its events may be on the stack: let the loop delete it.
        m_child.release()->deleteLater();
        m_childRow = -1;
    }

    // Opens the submenu of the item; with selectFirst its first item is highlighted.
    void OpenChild(int index, bool selectFirst)
    {
        MenuData* d = Data();
        if (!d || !IsSubmenu(index) || !Selectable(index))
            return;
        // Hovering over the same item calls this again and again; the open submenu is kept and not
        // rebuilt.
        if (m_childRow == index && m_child) {
            if (selectFirst)
                m_child->SelectFirst();
            return;
        }
        CloseChild();
        // Remembered so that, after the owner's handler has run, the item can be checked to lead
        // to the same submenu.
        const HMENU sub = d->items[static_cast<size_t>(index)].sub;
        if (!DataOf(sub))
            return;
        if (m_session && m_session->m_notify)
            if (CWnd* owner = Owner()) {
                // GetSubMenu needs a CMenu, and this popup may have only a handle. The temporary
                // borrows it and gives it back before its destructor could destroy the menu.
                CMenu view;
                view.m_hMenu = m_menu; // borrowed, not attached
                CMenu* subObject = view.GetSubMenu(index);
                view.m_hMenu = nullptr;
                // Sent before the child popup is built, because building it measures the items and
                // they must be up to date by then.
                owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(subObject),
                                   MAKELPARAM(static_cast<unsigned>(index), 0));
            }
        // The update may have changed the menus.
        d = Data();
        // Nothing opens when the handler destroyed the menu, left something else at this position
        // or emptied the submenu.
        if (!d || !IsSubmenu(index) || d->items[static_cast<size_t>(index)].sub != sub || !DataOf(sub) ||
            DataOf(sub)->items.empty())
            return;
        auto child = std::make_unique<MenuPopup>(sub, m_owner, m_session, this);
        // A drag that began in the parent goes on in the child.
        child->m_moved = m_moved;
        const Row* row = nullptr;
        for (const Row& r : m_rows)
            if (r.index == index)
                row = &r;
        if (!row)
            return;
        m_child = std::move(child);
        m_childRow = index;
        // One pixel past the row's right end. The child's first row starts 2 pixels down, so
        // taking 2 off the top lines it up with this row. The second argument is this popup's left
        // edge, for opening on the other side.
        m_child->ShowAt(mapToGlobal(QPoint(row->rect.right() + 1, row->rect.top() - 2)), mapToGlobal(QPoint(0, 0)).x());
        if (selectFirst)
            m_child->SelectFirst();
    }

    // Stops at the first item that can be chosen; when there is none, the highlight stays as it
    // is.
    void SelectFirst()
    {
        MenuData* d = Data();
        for (int i = 0; d && i < static_cast<int>(d->items.size()); ++i)
            if (Selectable(i)) {
                SetHot(i);
                return;
            }
    }

    // Ends the whole menu from any popup in the chain, with the command id or 0 for nothing
    // chosen. Only the first call counts.
    void Finish(UINT id)
    {
        MenuPopup* root = Root();
        if (root->m_done)
            return;
        // Must come before hide(), which leads to hideEvent and from there back into this method.
        root->m_done = true;
        root->m_chosen = id;
        root->CloseChild();
        root->hide();
        if (root->m_session)
            root->m_session->Finished(id);
        // A loop waiting for events would not notice by itself that the session has ended; this
        // makes it return and look.
        if (auto* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    }

    // Chooses the item: a command ends the menu, a submenu opens.
    void Choose(int index, bool selectFirst)
    {
        MenuData* d = Data();
        // A click on a separator or a greyed item ends here, so the menu stays open.
        if (!d || !Selectable(index))
            return;
        if (IsSubmenu(index)) {
            SetHot(index);
            OpenChild(index, selectFirst);
            return;
        }
        Finish(static_cast<UINT>(d->items[static_cast<size_t>(index)].id));
    }

    // The popup of the tree under a screen point, deepest first; null outside them all.
    MenuPopup* PopupAt(QPoint global)
    {
        // Collects the visible popups from the root down, 64 at most.
        MenuPopup* chain[64];
        int n = 0;
        for (MenuPopup* p = Root(); p && n < 64; p = (p->m_child && p->m_child->isVisible()) ? p->m_child.get() : nullptr)
            chain[n++] = p;
        // Searched from the innermost popup outwards, because a submenu can overlap its parent and
        // lies on top.
        for (int i = n - 1; i >= 0; --i)
            if (chain[i]->isVisible() && chain[i]->geometry().contains(global))
                return chain[i];
        return nullptr;
    }

    void NoteMove(QPoint global)
    {
        // The flag is kept on the root, since the pointer may have moved on to a submenu by the
        // time the button is let go. With a drag distance of 10, a move of 6 across and 7 down (13
        // in all) counts.
        MenuPopup* root = Root();
        if (root->m_session && root->m_session->m_hasPressOrigin &&
            (global - root->m_session->m_pressOrigin).manhattanLength() > QApplication::startDragDistance())
            root->m_moved = true;
    }

    // Mouse input arrives at the deepest popup (it holds the grab) wherever the pointer is.
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint global = e->globalPosition().toPoint();
        NoteMove(global);
        MenuPopup* over = PopupAt(global);
        if (!over) {
            MenuPopup* deepest = Deepest();
            // Only the innermost popup loses its highlight; the popups above keep theirs, which
            // mark the way to the open submenu.
            if (!(deepest->m_child && deepest->m_child->isVisible()))
                deepest->SetHot(-1);
            if (m_session)
                m_session->OutsideMouse(QEvent::MouseMove, global);
            return;
        }
        const int row = over->RowAt(over->mapFromGlobal(global));
        // On the frame between rows nothing changes, so a submenu is not closed by crossing it.
        if (row < 0)
            return;
        over->SetHot(row);
        // Hovering opens a submenu and closes one the pointer has left for another item.
        if (over->IsSubmenu(row) && over->Selectable(row))
            over->OpenChild(row, false);
        else
            over->CloseChild();
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint global = e->globalPosition().toPoint();
        MenuPopup* over = PopupAt(global);
        if (over) {
            const int row = over->RowAt(over->mapFromGlobal(global));
            // A submenu opens on the press already; a command waits for the release, so the
            // pointer can still slide to another item.
            if (row >= 0 && over->IsSubmenu(row))
                over->Choose(row, false);
            return;
        }
        // The session's handler may delete this popup, and the QPointer then turns null.
        QPointer<MenuPopup> self(this);
        // True means the session dealt with the press itself, so the menu is not cancelled here.
        if (m_session && m_session->OutsideMouse(QEvent::MouseButtonPress, global))
            return;
        if (self)
            Finish(0); // a press anywhere else closes the menu
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const QPoint global = e->globalPosition().toPoint();
        NoteMove(global);
        MenuPopup* over = PopupAt(global);
        MenuPopup* root = Root();
        if (over) {
            const int row = over->RowAt(over->mapFromGlobal(global));
            if (row >= 0)
                over->Choose(row, false);
            if (root->m_session)
                root->m_session->m_hasPressOrigin = false;
            return;
        }
        QPointer<MenuPopup> self(this);
        if (m_session && m_session->OutsideMouse(QEvent::MouseButtonRelease, global)) {
            if (self && root->m_session)
                root->m_session->m_hasPressOrigin = false;
            return;
        }
        if (!self)
            return;
        // Dragged from where the menu was opened and let go on nothing: the menu closes. A
        // click leaves it open.
        const bool dragged = root->m_session && root->m_session->m_hasPressOrigin && root->m_moved;
        // The press that opened the menu is used up by the first release; later clicks are not
        // measured against it.
        if (root->m_session)
            root->m_session->m_hasPressOrigin = false;
        if (dragged)
            Finish(0);
    }

    // The key table follows the keys the menu gets, as the windows' does: a modifier let
    // go while a menu is open is no longer held afterwards.
    void keyReleaseEvent(QKeyEvent* e) override
    {
        VlNoteKeyEvent(VlVirtualKeyFromQt(e->key()), false, e->modifiers());
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        VlNoteKeyEvent(VlVirtualKeyFromQt(e->key()), true, e->modifiers());
        // Keys arrive at the deepest popup.
        MenuData* d = Data();
        if (!d)
            return;
        const int n = static_cast<int>(d->items.size());
        // Moves the highlight to the next item that can be chosen, wrapping at the ends. With 5
        // items and none highlighted, down starts from -1 and gives (-1 + 1 + 10) % 5 = 0, and up
        // starts from 0 and gives (0 - 1 + 10) % 5 = 4. Adding n * 2 keeps the sum from going
        // negative, and after n steps without a hit the highlight stays.
        auto step = [&](int dir) {
            for (int k = 1; k <= n; ++k) {
                const int i = ((m_hot < 0 ? (dir > 0 ? -1 : 0) : m_hot) + dir * k + n * 2) % n;
                if (Selectable(i)) {
                    SetHot(i);
                    return;
                }
            }
        };
        QPointer<MenuPopup> self(this);
        switch (e->key()) {
        case Qt::Key_Escape:
            // Back to the menu that opened this one; the first menu closes altogether.
            if (m_parentPopup)
                m_parentPopup->CloseChild();
            else
                Finish(0);
            return;
        case Qt::Key_Down: step(1); return;
        case Qt::Key_Up: step(-1); return;
        // Clearing m_hot directly makes the step start from outside the list without a redraw or
        // message for the cleared state.
        case Qt::Key_Home: m_hot = -1, step(1); return;
        case Qt::Key_End: m_hot = -1, step(-1); return;
        case Qt::Key_Right:
            if (IsSubmenu(m_hot) && Selectable(m_hot)) {
                OpenChild(m_hot, true);
                return;
            }
            // No submenu to enter: the session decides whether there is a neighbouring menu to
            // move to.
            if (m_session)
                m_session->MoveAcross(1);
            return;
        case Qt::Key_Left:
            if (m_parentPopup) {
                m_parentPopup->CloseChild();
                return;
            }
            if (m_session)
                m_session->MoveAcross(-1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Passing true highlights the first item of a submenu opened by key, so the arrow keys
            // have a starting point.
            if (m_hot >= 0)
                Choose(m_hot, true);
            return;
        default: break;
        }
        // Access keys: the owner answers for owner-drawn menus (WM_MENUCHAR), else "&x".
        const QString t = e->text();
        if (t.isEmpty())
            return;
        const std::string ch = vl::Utf8ToCp1252(t.toStdString());
        // Control characters, such as those typed with Ctrl held, are no access keys.
        if (ch.empty() || static_cast<unsigned char>(ch[0]) < 0x20)
            return;
        int target = -1;
        if (CWnd* owner = Owner()) {
            // The message passes a CMenu object: the one attached to this menu or, failing that, a
            // temporary that borrows the handle.
            CMenu* obj = CMenu::FromHandle(m_menu);
            CMenu view;
            if (!obj) {
                view.m_hMenu = m_menu; // borrowed, not attached
                obj = &view;
            }
            const LRESULT r = owner->SendMessage(WM_MENUCHAR, MAKEWPARAM(static_cast<BYTE>(ch[0]), MF_POPUP),
                                                 reinterpret_cast<LPARAM>(obj));
            view.m_hMenu = nullptr;
            // The handler may have closed the menu and deleted this popup, after which no member
            // may be touched.
            if (!self)
                return;
            // The high word of the answer says what to do and the low word which position:
            // position 3 with MNC_EXECUTE chooses the fourth item.
            const UINT how = HIWORD(static_cast<UINT_PTR>(r));
            if (how == MNC_CLOSE) {
                Finish(0);
                return;
            }
            if (how == MNC_EXECUTE || how == MNC_SELECT)
                target = LOWORD(static_cast<UINT_PTR>(r));
            // MNC_SELECT only moves the highlight; the item is not run.
            if (how == MNC_SELECT) {
                if (target < n)
                    SetHot(target);
                return;
            }
        }
        // The handler may have destroyed the menu, so the pointer taken before the message is not
        // used again.
        d = Data();
        if (!d)
            return;
        // The owner named no item, so the labels are searched without regard to case: typing "o"
        // looks for "&O", which is found in "&Open".
        if (target < 0) {
            const std::string key = std::string("&") + static_cast<char>(std::toupper(static_cast<unsigned char>(ch[0])));
            for (int i = 0; i < n && target < 0; ++i) {
                std::string up = d->items[static_cast<size_t>(i)].text.StdString();
                for (char& c : up)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (up.find(key) != std::string::npos)
                    target = i;
            }
        }
        if (target >= 0 && target < n)
            Choose(target, true);
    }

    void hideEvent(QHideEvent*) override
    {
        // Closed from outside (the window system took the grab away): a cancelled menu.
        if (!m_done && !m_parentPopup)
            Finish(0);
    }
};

} // namespace

// Makes a measured and placed but hidden popup with no session, so no one is told of a choice.
// Gives null for a dead or empty menu. The caller frees it with VlDestroyMenuPopup.
void* VlCreateMenuPopup(HMENU hMenu, CWnd* pOwner, int x, int y)
{
    MenuData* d = DataOf(hMenu);
    if (!d || d->items.empty())
        return nullptr;
    VlEnsureGuiEngine();
    auto* popup = new MenuPopup(hMenu, pOwner, nullptr, nullptr);
    popup->move(x, y);
    return popup;
}

void VlDestroyMenuPopup(void* popup) { delete static_cast<MenuPopup*>(popup); }

// Shows a popup and returns at once; the outcome reaches the session later. The session must stay
// alive until the popup is dismissed, as the popup keeps a plain pointer to it.
QWidget* VlOpenMenuPopup(HMENU hMenu, CWnd* pOwner, QPoint at, VlMenuSession* session, bool selectFirst)
{
    MenuData* d = DataOf(hMenu);
    if (!d || d->items.empty())
        return nullptr;
    VlEnsureGuiEngine();
    auto* popup = new MenuPopup(hMenu, pOwner, session, nullptr);
    popup->ShowAt(at);
    if (selectFirst)
        popup->SelectFirst();
    return popup;
}

void VlDismissMenuPopup(QWidget* popup)
{
    auto* p = static_cast<MenuPopup*>(popup);
    if (!p)
        return;
    // Marked done and cut from its session before it is hidden, so closing from outside is not
    // reported as a cancelled menu.
    p->m_done = true;
    p->m_session = nullptr;
    p->CloseChild();
    p->hide();
    // Left to the event loop, because the call may come from one of the popup's own event
    // handlers.
    p->deleteLater();
}

int VlMenuPopupHotItem(QWidget* popup, HMENU* pMenu)
{
    auto* p = static_cast<MenuPopup*>(popup);
    if (!p)
        return -1;
    // The highlight that counts is in the innermost open submenu, so pMenu may come back as
    // another menu than the one that was opened.
    p = p->Deepest();
    if (pMenu)
        *pMenu = p->m_menu;
    return p->m_hot;
}

std::vector<VlMenuPopupView> VlShownMenuPopups()
{
    std::vector<VlMenuPopupView> out;
    for (MenuPopup* p : LivePopups()) {
        // Submenus are skipped here because the inner loop reaches them from their root, which
        // also lists each parent before its child.
        if (p->m_parentPopup || !p->isVisible())
            continue;
        for (MenuPopup* q = p; q && q->isVisible(); q = q->m_child.get()) {
            VlMenuPopupView view{q, q->m_menu, q->m_hot, {}};
            for (const MenuPopup::Row& r : q->m_rows)
                view.items.push_back(r.rect);
            out.push_back(std::move(view));
        }
    }
    return out;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    return TrackPopupMenuEx(nFlags, x, y, pWnd, nullptr);
}

namespace {
// TrackPopupMenu's own session: waits for the tree to close.
class WaitingSession : public VlMenuSession {
public:
    // Set by Finished and watched by the loop in TrackPopupMenuEx.
    bool done = false;
    UINT chosen = 0;
    void Finished(UINT id) override
    {
        done = true;
        chosen = id;
    }
};
} // namespace

// Shows the menu and does not return until it is closed. The owner gets its update messages first,
// then the popup is measured and placed, and a nested loop keeps messages flowing. The choice is
// returned, or posted to the owner as WM_COMMAND.
BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    if (!DataOf(m_hMenu) || GetMenuItemCount() <= 0)
        return FALSE;
    HWND owner = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (owner && !(fuFlags & TPM_NONOTIFY)) {
        pWnd->SendMessage(WM_ENTERMENULOOP, TRUE);
        pWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(this), 0);
    }
    // Asked again because the handlers just called may have destroyed or emptied the menu.
    if (!DataOf(m_hMenu) || GetMenuItemCount() <= 0)
        return FALSE;
    VlEnsureGuiEngine();
    WaitingSession session;
    session.m_notify = !(fuFlags & TPM_NONOTIFY);
    // The menu may open while the button is still down. The starting point lets the release tell a
    // drag from a click.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        session.m_hasPressOrigin = true;
        session.m_pressOrigin = QCursor::pos();
    }
    auto popup = std::make_unique<MenuPopup>(m_hMenu, pWnd, &session, nullptr);
    // Alignment needs the finished size. For x = 500 and a width of 120, right alignment starts
    // the menu at 380 and centring at 440.
    QSize sz = popup->size();
    int px = x, py = y;
    if (fuFlags & TPM_RIGHTALIGN)
        px -= sz.width();
    else if (fuFlags & TPM_CENTERALIGN)
        px -= sz.width() / 2;
    if (fuFlags & TPM_BOTTOMALIGN)
        py -= sz.height();
    else if (fuFlags & TPM_VCENTERALIGN)
        py -= sz.height() / 2;
    if (lptpm) {
        // Keep clear of the excluded rectangle: below it, or above when there is no room.
        const CRect ex(lptpm->rcExclude);
        const QRect menuRect(px, py, sz.width(), sz.height());
        if (menuRect.intersects(QRect(ex.left, ex.top, ex.Width(), ex.Height())))
            py = ex.bottom;
    }
    popup->ShowAt(QPoint(px, py));
    // The menu's own loop: posted messages and timers keep being delivered meanwhile.
    while (!session.done) {
        MSG msg;
        // Takes one message at a time and sleeps in Qt only when the queue is empty; the session
        // is looked at again after each round.
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // This loop has swallowed the quit message, so it is posted again for the loop
                // outside.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (!(msg.hwnd == nullptr && msg.message == WM_NULL))
                DispatchMessage(&msg);
        } else if (!session.done) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    const UINT chosen = session.chosen;
    // After a quit message the popup may still be open. It is cut from the session and marked
    // done, so that destroying it does not report to the session.
    popup->m_session = nullptr;
    popup->m_done = true;
    popup->CloseChild();
    popup.reset();
    if (owner && IsWindow(owner) && !(fuFlags & TPM_NONOTIFY))
        pWnd->SendMessage(WM_EXITMENULOOP, TRUE);
    // With TPM_RETURNCMD the caller gets the id itself and no WM_COMMAND is posted.
    if (fuFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    // Posted rather than sent, so the command runs from a later message loop, when the menu is
    // already gone. The owner is tested again because it may have closed meanwhile.
    if (chosen && owner && IsWindow(owner))
        ::PostMessage(owner, WM_COMMAND, chosen, 0);
    return chosen != 0;
}

// ---------------------------------------------------------------- CCmdUI

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pMenu(nullptr), m_pSubMenu(nullptr), m_pParentMenu(nullptr), m_pOther(nullptr),
      m_bEnableChanged(FALSE), m_bContinueRouting(FALSE), m_nIndexMax(0)
{
}

void CCmdUI::Enable(BOOL bOn)
{
    // The item is a menu entry or a control, with the menu going first. When m_pSubMenu is set,
    // the entry's state is left alone.
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        if (!bOn && CWnd::GetFocus() == m_pOther) {
            // Move the focus on before the control goes grey.
            if (CWnd* parent = m_pOther->GetParent())
                parent->SendMessage(0x0028 /* WM_NEXTDLGCTL */, 0, 0);
        }
        m_pOther->EnableWindow(bOn);
    }
    // Tells DoUpdate that the state has been decided, so it does not work one out itself.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        // Buttons answer BM_SETCHECK; other windows ignore it.
        m_pOther->SendMessage(0x00F1 /* BM_SETCHECK */, static_cast<WPARAM>(nCheck), 0);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    // The plain check comes first; CheckMenuItem alters only MF_CHECKED, so the radio mark has to
    // be added to the item separately.
    SetCheck(bOn ? 1 : 0);
    if (m_pMenu && !m_pSubMenu && bOn) {
        MenuData* owner = nullptr;
        int index = -1;
        if (Locate(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION, owner, index))
            owner->items[static_cast<size_t>(index)].flags |= MFT_RADIOCHECK;
    }
}

void CCmdUI::SetText(LPCSTR lpszText)
{
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        CString text(lpszText ? lpszText : "");
        if (g_pfnCmdUITextFilter)
            g_pfnCmdUITextFilter(text);
        // ModifyMenu replaces all flags, so the grey and check state is read first and handed back
        // with the new text.
        const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        // The item becomes a plain text item, as the system's menus do.
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
    } else if (m_pOther) {
        CString current;
        m_pOther->GetWindowText(current);
        // A control that already shows this text is not written again.
        if (current != lpszText)
            m_pOther->SetWindowText(lpszText);
    }
}

// Asks the target to update the item and returns whether a handler took it. If none set the
// enabled state, the item can be enabled or greyed by whether its command has a handler.
BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Separators have id 0 and submenu items -1, whose low word is 0xFFFF; neither has a command
    // to ask about.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;
    // Cleared for each round, so that a call to Enable during an earlier update does not count for
    // this one.
    m_bEnableChanged = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr};
        // By the MFC convention, passing the info structure makes OnCmdMsg only look for a command
        // handler without running it.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    if (m_pMenu && !m_pSubMenu && g_pfnCmdUITextFilter) {
        CString text;
        m_pMenu->GetMenuString(m_nIndex, text, MF_BYPOSITION);
        // Only texts holding "~" are filtered and written back; other items are not rebuilt on
        // each update.
        if (text.Find('~') >= 0) {
            const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
            g_pfnCmdUITextFilter(text);
            m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
        }
    }
    return handled;
}

// ---------------------------------------------------------------- accelerators

namespace {
// What an accelerator handle points at; as with menus, the handle counts only while Tables() lists
// it.
struct AccelTable {
    std::vector<ACCEL> entries;
};
std::unordered_set<AccelTable*>& Tables()
{
    static std::unordered_set<AccelTable*> set;
    return set;
}
AccelTable* TableOf(HACCEL h)
{
    // Compared with the set without being read, so a stale or null handle gives null.
    auto* t = reinterpret_cast<AccelTable*>(h);
    return Tables().count(t) ? t : nullptr;
}
} // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    auto* t = new AccelTable;
    t->entries.assign(entries, entries + count);
    // The top bit marks the last entry in stored tables. Here the list knows its own length, so
    // the bit is dropped.
    for (ACCEL& a : t->entries)
        a.fVirt &= 0x7F;
    Tables().insert(t);
    return reinterpret_cast<HACCEL>(t);
}

// Reads entries of 8 bytes: flags in byte 0, the key in bytes 2 and 3, the command in bytes 4 and
// 5, low byte first. If the second of three entries has the 0x80 mark, the table gets two entries
// and the rest is ignored.
HACCEL LoadAcceleratorsFromBytes(const void* data, std::size_t size)
{
    if (!data || size < 8)
        return nullptr;
    const auto* b = static_cast<const BYTE*>(data);
    std::vector<ACCEL> entries;
    // Goes on only while a whole entry is left, so trailing bytes are never read as half an entry.
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
        ACCEL a{b[at], static_cast<WORD>(b[at + 2] | (b[at + 3] << 8)), static_cast<WORD>(b[at + 4] | (b[at + 5] << 8))};
        entries.push_back(a);
        if (b[at] & 0x80)
            return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
    }
    return nullptr; // no entry marked last: a damaged table
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    AccelTable* t = TableOf(hAccel);
    if (!t)
        return FALSE;
    Tables().erase(t);
    delete t;
    return TRUE;
}

int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    AccelTable* t = TableOf(hAccelSrc);
    if (!t)
        return 0;
    const int n = static_cast<int>(t->entries.size());
    // Without a destination only the count is answered, so the caller can make room first.
    if (!lpAccelDst)
        return n;
    const int copy = vl_min(n, cAccelEntries);
    for (int i = 0; i < copy; ++i)
        lpAccelDst[i] = t->entries[static_cast<size_t>(i)];
    return copy;
}

// Sends the command of the first entry that matches the key message and returns 1; 0 means the
// caller should handle the message as usual. The window must exist.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    AccelTable* t = TableOf(hAccTable);
    if (!t || !lpMsg || !IsWindow(hWnd))
        return 0;
    const UINT m = lpMsg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR)
        return 0;
    // A negative key state means the key is down.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // F10 alone comes as a system key as well (it opens the menu bar when no accelerator
    // takes it); every other system key means Alt is held.
    const bool plainF10 = m == WM_SYSKEYDOWN && lpMsg->wParam == VK_F10;
    const bool alt = GetKeyState(VK_MENU) < 0 || (m == WM_SYSKEYDOWN && !plainF10) || m == WM_SYSCHAR;
    for (const ACCEL& a : t->entries) {
        const bool virt = (a.fVirt & FVIRTKEY) != 0;
        if (virt) {
            // Virtual-key entries match key-down messages only, and all three modifiers must
            // agree: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
            if ((m != WM_KEYDOWN && m != WM_SYSKEYDOWN) || lpMsg->wParam != a.key)
                continue;
            if (shift != ((a.fVirt & FSHIFT) != 0) || ctrl != ((a.fVirt & FCONTROL) != 0) ||
                alt != ((a.fVirt & FALT) != 0))
                continue;
        } else {
            // Character entries match the typed character. Shift and Ctrl are not compared, since
            // they have already had their effect on it; Alt still has to agree.
            if ((m != WM_CHAR && m != WM_SYSCHAR) || lpMsg->wParam != a.key)
                continue;
            if (((a.fVirt & FALT) != 0) != alt)
                continue;
        }
        // The 1 in the high word marks the command as coming from an accelerator. It is sent, so
        // the handler has finished by the time 1 is returned.
        SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    // Menu resources come from the resource layer; see menu_resources.cpp.
    extern bool VlLoadMenuResourceBytes(LPCSTR name, const void*& data, std::size_t& size);
    const void* data = nullptr;
    std::size_t size = 0;
    if (!VlLoadMenuResourceBytes(lpszResourceName, data, size))
        return FALSE;
    return LoadMenuIndirect(data, size);
}

// The instance is not used; the name alone selects the table. Null means either that no bytes were
// found or that they hold no complete table. A table returned is freed with
// DestroyAcceleratorTable.
HACCEL LoadAccelerators(HINSTANCE, LPCSTR lpTableName)
{
    extern bool VlLoadAcceleratorResourceBytes(LPCSTR name, const void*& data, std::size_t& size);
    const void* data = nullptr;
    std::size_t size = 0;
    if (!VlLoadAcceleratorResourceBytes(lpTableName, data, size))
        return nullptr;
    return LoadAcceleratorsFromBytes(data, size);
}
