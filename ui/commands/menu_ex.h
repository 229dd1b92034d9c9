// Owner-drawn menus: every item of every menu carries a record with its flags, command,
// text (terms expanded) and the rules for finding its icon among the registered toolbar
// bitmaps, so a command shows the same picture on the toolbar and in every menu.
#pragma once

#include "platform/menus/menu.h"

#include <functional>
#include <vector>

constexpr int kMenuIconWidth = 16;
constexpr int kMenuIconHeight = 15;

class CMenuEx;

class CMenuExItem : public CObject {
    DECLARE_DYNAMIC(CMenuExItem)
public:
    UINT m_nFlags = 0;        // always with MF_OWNERDRAW
    UINT_PTR m_nID = 0;       // the command, or for a submenu item its menu handle
    CString m_strText;        // after term expansion; a tab starts the accelerator text
    int m_nIconSource = -1;   // a bitmap id named for this item alone, or -1
    int m_nIconCommand = -1;  // the command whose icon is shown, or -1 for m_nID
    CMenuEx* m_pOwner = nullptr;
    bool m_bResolved = false;
    int m_nSourceIndex = 0;   // n > 0: root's own source n-1; n < 0: global cache -n-1; 0: none
    int m_nIconIndex = -1;
};

// One icon source: the command ids of its toolbar resource (separators left out) and the
// image list made from its bitmap.
struct MenuIconSource {
    UINT bitmapId = 0;
    std::vector<UINT> commands;
    HIMAGELIST images = nullptr;
};

class CMenuEx : public CMenu {
    DECLARE_DYNCREATE(CMenuEx)
public:
    CMenuEx();
    ~CMenuEx() override;

    // Destroys the items and submenus with the menu, so the object can load another menu.
    BOOL DestroyMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCSTR lpszResourceName);
    // From a menu template in memory (what LoadMenu reads from the resources).
    BOOL LoadMenuTemplate(const void* lpTemplate, std::size_t size);

    BOOL InsertItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCSTR lpszText, int nIconSource = -1,
                    int nIconCommand = -1);
    BOOL AppendItem(UINT nFlags, UINT_PTR nID, LPCSTR lpszText, int nIconSource = -1, int nIconCommand = -1);
    BOOL ModifyItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCSTR lpszText, int nIconSource = -1,
                    int nIconCommand = -1);
    BOOL AppendSeparator();
    BOOL InsertSeparator(UINT nPosition, UINT nFlags);
    virtual BOOL AppendCommand(UINT nFlags, UINT nID, UINT nTextCommand = 0, LPCSTR lpszText = nullptr,
                               int nIconSource = -1, int nIconCommand = -1);
    virtual BOOL InsertCommand(UINT nPosition, UINT nFlags, UINT nID, UINT nTextCommand = 0,
                               LPCSTR lpszText = nullptr, int nIconSource = -1, int nIconCommand = -1);
    BOOL AppendSubMenu(UINT nFlags, CMenuEx* pSubMenu, LPCSTR lpszText, int nIconSource = -1, int nIconCommand = -1);
    BOOL InsertSubMenu(UINT nPosition, UINT nFlags, CMenuEx* pSubMenu, LPCSTR lpszText, int nIconSource = -1,
                       int nIconCommand = -1);
    // The submenu gets one command per id of the list (0 = separator), ended by -1.
    BOOL AppendSubMenuCommands(UINT nFlags, CMenuEx* pSubMenu, LPCSTR lpszText, int nIconSource, int nIconCommand,
                               ...);
    BOOL DeleteItem(UINT nPosition, UINT nFlags);
    BOOL RemoveItem(UINT nPosition, UINT nFlags);
    int GetItemText(UINT nPosition, CString& rText, UINT nFlags) const;
    CMenuEx* GetSubMenu(int nPos) const;
    int FindItem(UINT nCommand) const;
    // Where the item of the given index shows in the menu: items put in by others (the
    // recent files the class library inserts into the File menu) stand between ours.
    int ShownPositionOf(int index) const;
    // The index of our item at a shown position; -1 for an item that is not ours.
    int IndexOfShownPosition(int position) const;
    BOOL SetItemIconCommand(UINT nPosition, UINT nFlags, int nIconCommand);
    virtual CMenuEx* CreateSubMenu();

    void ResolveItemIcon(CMenuExItem* pItem);
    // The source index (0 on failure) and the source's command list.
    int LoadIconSource(UINT nBitmapId, BOOL bGlobal, const std::vector<UINT>** ppCommands);
    CMenuEx* GetRootMenu();
    const MenuIconSource* GetIconSource(int nSourceIndex);

    // Measuring and drawing of the items.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    std::vector<CMenuExItem*> m_items;
    std::vector<CMenuEx*> m_subMenus;
    std::vector<MenuIconSource> m_ownSources;
    CMenuEx* m_pParent = nullptr;
    BOOL m_bMenuBar = FALSE;

protected:
    virtual void DestroyAll();
    // By position (MF_BYPOSITION) or the first item with the command; -1 when neither.
    int PositionOf(UINT nPosition, UINT nFlags, bool forInsert) const;
    void DetachSubMenu(CMenuEx* pSub, bool destroy);
    BOOL TakeOutItem(UINT nPosition, UINT nFlags, bool destroySubMenu);
};

class CPopupMenuEx : public CMenuEx {
    DECLARE_DYNCREATE(CPopupMenuEx)
public:
    CPopupMenuEx();
    ~CPopupMenuEx() override;

    void SetPosition(CWnd* pWnd, int x, int y, UINT nKeyFlags);
    UINT Track(UINT nFlags);
    UINT TrackEx(UINT nFlags, LPTPMPARAMS lptpm);
    BOOL AddCommand(UINT nFlags, UINT nID, UINT nTextCommand = 0, LPCSTR lpszText = nullptr, int nIconSource = -1,
                    int nIconCommand = -1)
    {
        return AppendCommand(nFlags, nID, nTextCommand, lpszText, nIconSource, nIconCommand);
    }
    CMenuEx* CreateSubMenu() override;

    CWnd* m_pOwnerWnd = nullptr;
    BOOL m_bRelative = TRUE;
    int m_x = 0;
    int m_y = 0;
    CPopupMenuEx* m_pRoot = nullptr;
};

void RegisterMenuIconBitmap(UINT nBitmapId);
void RegisterMenuItemTexts(UINT nMenuId);
BOOL GetRegisteredMenuItemText(UINT nCommand, CString& rText);
void RegisterMenuIconAlias(UINT nCommand, UINT nIconCommand);
void RegisterSubMenuIcon(UINT nCommand, UINT nIconCommand);
BOOL IsMenuEx(const CMenu* pMenu);
BOOL IsMenuExHandle(HMENU hMenu);
LRESULT HandleMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);

// Menus that the program changes each time they open (the Record, Tag and Tools menus take
// the selected record's entries) are the program's owner-drawn menus on the screen and
// plain menus in some callers; these change either kind and keep a CMenuEx's records of
// its items in step with what it shows, so that its items are measured, drawn and found
// by their access keys. Positions are positions as the menu shows.
// Deletes the item at the position with the submenu it opens.
BOOL DeleteMenuItemAt(CMenu& menu, int position);
// Puts a command (or, with MF_SEPARATOR, a separator) in at the position.
BOOL InsertMenuItemAt(CMenu& menu, int position, UINT flags, UINT_PTR id, const char* text);
// Puts copies of the items of a plain menu (one a record type filled) in at the position,
// submenus as copies of the menu's own kind; the number of items put in.
int InsertMenuItemsFrom(CMenu& menu, int position, const CMenu& source);

// The registered icon sources in order, and the global icon cache.
const std::vector<UINT>& GetRegisteredMenuIconBitmaps();
const std::vector<MenuIconSource>& GetGlobalMenuIconCache();

// Term expansion of item texts ("~" delimiters) through the term service.
CString ExpandMenuTerms(const CString& text);

// Makes the image list of an icon source from its bitmap resource (16 x 15 images with
// the button-face colour as mask). Installed by the image-list layer; without it no icon
// source can be loaded and items show no icon.
void SetMenuImageListFactory(std::function<HIMAGELIST(UINT nBitmapId)> factory);

class CDC;
// Draws image `index` of an icon source's image list at (x, y), embossed when disabled.
// Installed by the image-list layer together with the image-list factory.
void SetMenuIconDrawer(std::function<void(HIMAGELIST, int, CDC*, int, int, bool)> drawer);
