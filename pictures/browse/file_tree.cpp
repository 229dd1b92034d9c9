/*
 * Shows folders, and files if wanted, as a tree that is read from disk one level at a time. Create
 * posts a message whose handler installs the icons and calls Refresh, which rebuilds the top level
 * and walks back to the wanted path. Opening an item sends a notification that OnChildNotify
 * answers by filling it, and SelectPath relies on this to load each level on its way down. An item
 * stores no path: GetItemPath puts it together from the item texts and m_places, so both must
 * belong to the same fill. While m_nFilling is above zero, selection changes are held back, and
 * OnRefreshed reports the outcome once.
 */
#include "pictures/browse/file_tree.h"

#include "core/files/paths.h"
#include "platform/collections/containers.h"
#include "platform/drawing/imagelist.h"
#include "platform/files/file_icons.h"
#include "platform/windows/cursor.h"
#include "platform/windows/messages.h"

#include <algorithm>
#include <cctype>

// Dynamic creation uses the default constructor, so the root folder, the configured path and the
// owner are given later through their setters.
IMPLEMENT_DYNCREATE(CFileTreeCtrl, CTreeCtrlEx)
IMPLEMENT_DYNCREATE(CThumbnailTree, CFileTreeCtrl)

namespace {

// The trees share the desktop's small-icon list; it is never theirs to destroy.
HIMAGELIST SystemSmallImageList()
{
    // With these flags the return value is the handle of the system image list itself. The path is
    // only there to make the call, and the icon index put in info is not used.
    SHFILEINFO info{};
    return reinterpret_cast<HIMAGELIST>(SHGetFileInfo("/", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

bool LessNoCase(const CString& a, const CString& b)
{
    // Names that differ only in case, such as "Pics" and "pics", are put in a fixed order by the
    // second comparison. Identical names give false both ways, as std::sort requires.
    const int order = a.CompareNoCase(b);
    return order != 0 ? order < 0 : a.Compare(b) < 0;
}

// The components of an absolute path ("/a/b" gives "a", "b").
void SplitComponents(const CString& path, CStringArray& parts)
{
    parts.RemoveAll();
    int start = 0;
    while (start < path.GetLength()) {
        int slash = path.Find('/', start);
        if (slash < 0)
            slash = path.GetLength();
        // Empty components are dropped, so "/a//b/" gives just "a" and "b", and "/" gives none.
        if (slash > start)
            parts.Add(path.Mid(start, slash - start));
        start = slash + 1;
    }
}

} // namespace

CString NormaliseBrowsePath(const char* path)
{
    CString text = NormalisePath(path);
    // "C:", "C:/..." (and the lower-case letter): the drive means the root here.
    if (text.GetLength() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
        // "C:/Pics" becomes "/Pics", "C:" becomes "/" and "C:Pics" becomes "/Pics". A path without
        // a drive letter is not made absolute here, and SelectPath turns a relative one down when
        // no root is set.
        text = text.Mid(2);
        if (text.IsEmpty() || text[0] != '/')
            text = "/" + text;
        text = NormalisePath(text);
    }
    return text;
}

// ---------------------------------------------------------------- CFileTreeCtrl

CFileTreeCtrl::CFileTreeCtrl() = default;
CFileTreeCtrl::~CFileTreeCtrl() = default;

BOOL CFileTreeCtrl::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, void* pContext)
{
    if (!CWnd::Create(lpszClassName ? lpszClassName : WC_TREEVIEW, lpszWindowName, dwStyle, rect, pParentWnd, nID,
                      pContext))
        return FALSE;
    // Posting puts the first fill off until messages are next handled, so a root folder or
    // selected path set straight after Create still counts for it.
    PostMessage(WM_FILETREE_ATTACHED);
    return TRUE;
}

std::vector<VlPlace> CFileTreeCtrl::ListPlaces() const { return VlListPlaces(); }

void CFileTreeCtrl::OnSelectionChanged(HTREEITEM) {}

void CFileTreeCtrl::SetShowFiles(BOOL show)
{
    // Any nonzero value is stored as TRUE. Items already in the tree were listed under the old
    // setting, so a full refresh is needed.
    m_bShowFiles = show ? TRUE : FALSE;
    if (GetSafeHwnd())
        Refresh();
}

// SelectPath compares this text with a path normalised in the same way, so it must not be stored
// raw. An empty result brings back the places as the top level.
void CFileTreeCtrl::SetRootFolder(const char* folder) { m_strRootFolder = NormaliseBrowsePath(folder); }

void CFileTreeCtrl::SetSelectedPath(const char* path, BOOL expand)
{
    m_strConfiguredPath = path ? path : "";
    m_bConfiguredExpand = expand;
    // Clearing m_bFilled makes Refresh use the configured path instead of the item selected now.
    // Before the first fill nothing more is needed, since that fill reads the same fields.
    if (m_bFilled) {
        m_bFilled = FALSE;
        Refresh();
    }
}

void CFileTreeCtrl::Refresh()
{
    if (!GetSafeHwnd())
        return;
    SetRedraw(FALSE);
    CString path;
    BOOL expand = FALSE;
    // The selection has to be turned into a path before FillTopLevel runs, because that deletes
    // the items and replaces the places from which the path is built.
    if (m_bFilled) {
        const HTREEITEM selected = GetSelectedItem();
        path = selected ? GetItemPath(selected) : CString();
        expand = selected && ItemHasChildren(selected) && (GetItemState(selected, TVIS_EXPANDED) & TVIS_EXPANDED);
    } else {
        path = m_strConfiguredPath;
        expand = m_bConfiguredExpand;
        m_bFilled = TRUE;
    }
    // Deleting items and walking down to the path each move the selection. The counter keeps those
    // steps from being reported.
    ++m_nFilling;
    FillTopLevel();
    if (!path.IsEmpty())
        SelectPath(path, expand);
    // The counter goes down before OnRefreshed is called, otherwise an override that checks
    // IsFilling would drop the final report as well.
    --m_nFilling;
    SetRedraw(TRUE);
    Invalidate();
    OnRefreshed(GetSelectedItem());
}

void CFileTreeCtrl::OnRefreshed(HTREEITEM selected) { OnSelectionChanged(selected); }

void CFileTreeCtrl::FillTopLevel()
{
    CWaitCursor wait;
    DeleteAllItems();
    if (!m_strRootFolder.IsEmpty()) {
        // With a root no item stands for a place, and the empty list makes GetItemPath use the
        // root folder instead.
        m_places.clear();
        FillFolder(m_strRootFolder, TVI_ROOT);
        return;
    }
    m_places = ListPlaces();
    // Items carry their place's index plus one, as zero marks an ordinary file or folder. The
    // number follows the list and not the position in the tree: if the second of three places
    // cannot be inserted, the remaining items still carry 1 and 3.
    for (size_t i = 0; i < m_places.size(); ++i)
        InsertPathItem(TVI_ROOT, m_places[i].path, m_places[i].name, static_cast<LPARAM>(i + 1));
}

void CFileTreeCtrl::FillFolder(const CString& path, HTREEITEM parent)
{
    CWaitCursor wait;
    if (parent && parent != TVI_ROOT)
        for (HTREEITEM child = GetChildItem(parent); child;) {
            // The next sibling is fetched first, since the handle of a deleted item can no longer
            // be asked for it.
            const HTREEITEM next = GetNextSiblingItem(child);
            DeleteItem(child);
            child = next;
        }
    CStringArray folders, files;
    CFileFindList entries;
    if (FindFilesInFolder(entries, JoinPath(path, "*.*"))) {
        for (int i = 0; i < entries.GetCount(); ++i) {
            if (entries[i].dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                folders.Add(entries[i].cFileName);
            else if (m_bShowFiles)
                files.Add(entries[i].cFileName);
        }
    }
    // Two separately sorted lists put all folders above the files. InsertPathItem appends at the
    // end, so the order of these calls is the order on screen.
    for (CStringArray* list : {&folders, &files}) {
        std::vector<CString> sorted(list->GetData(), list->GetData() + list->GetSize());
        std::sort(sorted.begin(), sorted.end(), LessNoCase);
        for (const CString& name : sorted)
            InsertPathItem(parent, JoinPath(path, name), name, 0);
    }
}

HTREEITEM CFileTreeCtrl::InsertPathItem(HTREEITEM parent, const CString& fullPath, const CString& text, LPARAM data)
{
    SHFILEINFO normal{}, open{};
    // A path whose normal or open icon cannot be found gets no item at all, and the caller simply
    // goes on with the next name.
    if (!SHGetFileInfo(fullPath, 0, &normal, sizeof normal, SHGFI_SYSICONINDEX | SHGFI_SMALLICON) ||
        !SHGetFileInfo(fullPath, 0, &open, sizeof open, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON))
        return nullptr;
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
    insert.item.pszText = const_cast<LPSTR>(text.GetString());
    insert.item.iImage = normal.iIcon;
    insert.item.iSelectedImage = open.iIcon;
    // This gives the item its expand button without reading its contents into the tree; they are
    // inserted when the item is first opened.
    insert.item.cChildren = PathHasChildren(fullPath) ? 1 : 0;
    insert.item.lParam = data;
    return InsertItem(&insert);
}

BOOL CFileTreeCtrl::PathHasChildren(const CString& path) const
{
    // The first folder, or visible file when files are shown, answers; the rest of a long
    // folder is not read until it is opened.
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(JoinPath(path, "*.*"), &data);
    if (find == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL found = FALSE;
    do {
        // Names beginning with a dot, which include "." and "..", and hidden or system entries do
        // not count. In a do-while loop, continue goes to the condition, so the search still moves
        // on to the next entry.
        if (data.cFileName[0] == '.' || (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            continue;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || m_bShowFiles)
            found = TRUE;
    } while (!found && FindNextFile(find, &data));
    FindClose(find);
    return found;
}

CString CFileTreeCtrl::GetItemPath(HTREEITEM item) const
{
    if (!item)
        return CString();
    CString path;
    // The path grows from the item upwards. For "2020" inside "Pics" under a place at "/mnt/disk"
    // it is "2020", then "Pics/2020", and the place completes it as "/mnt/disk/Pics/2020". The
    // place's stored path is used because its item shows a name, not a path. Without a place, the
    // root folder goes in front.
    for (HTREEITEM h = item; h; h = GetParentItem(h)) {
        const LPARAM data = static_cast<LPARAM>(GetItemData(h));
        if (!GetParentItem(h) && IsPlaceItemData(data) && static_cast<size_t>(data) <= m_places.size()) {
            const CString& place = m_places[static_cast<size_t>(data) - 1].path;
            return path.IsEmpty() ? place : JoinPath(place, path);
        }
        path = path.IsEmpty() ? GetItemText(h) : JoinPath(GetItemText(h), path);
    }
    return m_strRootFolder.IsEmpty() ? path : JoinPath(m_strRootFolder, path);
}

CString CFileTreeCtrl::GetSelectedPath() const { return GetItemPath(GetSelectedItem()); }

HTREEITEM CFileTreeCtrl::FindChild(HTREEITEM parent, const CString& component)
{
    // Only items already in the tree are searched, so a folder must have been filled before a
    // child can be found in it.
    for (HTREEITEM h = parent ? GetChildItem(parent) : GetRootItem(); h; h = GetNextSiblingItem(h))
        if (GetItemText(h).CompareNoCase(component) == 0)
            return h;
    return nullptr;
}

HTREEITEM CFileTreeCtrl::SelectPath(const char* path, BOOL expand)
{
    const CString normal = NormaliseBrowsePath(path);
    if (normal.IsEmpty())
        return nullptr;
    HTREEITEM start = nullptr; // the top level
    CString rest;
    if (!m_strRootFolder.IsEmpty()) {
        // The root folder itself has no item, so asking for it gives null, just as a path outside
        // it does.
        if (normal == m_strRootFolder || !IsPathInFolder(normal, m_strRootFolder))
            return nullptr;
        rest = StripFolderPrefix(normal, m_strRootFolder);
    } else {
        if (normal[0] != '/')
            return nullptr;
        // The place that holds the path most closely: "/home/ann/Pictures/x" goes through
        // the pictures folder rather than home or "/".
        size_t best = m_places.size();
        // The longest matching place wins, and the first of two equally long ones. "/" accepts
        // every absolute path but is the shortest, so it is used only when nothing closer fits. A
        // best equal to the size of the list means that no place has matched yet.
        for (size_t i = 0; i < m_places.size(); ++i) {
            const CString& place = m_places[i].path;
            if (normal != place && !IsPathInFolder(normal, place) && place != "/")
                continue;
            if (best == m_places.size() || place.GetLength() > m_places[best].path.GetLength())
                best = i;
        }
        if (best == m_places.size())
            return nullptr;
        // The item is looked up by its number, because a place that could not be inserted leaves
        // the tree shorter than m_places.
        for (HTREEITEM h = GetRootItem(); h; h = GetNextSiblingItem(h))
            if (static_cast<size_t>(GetItemData(h)) == best + 1)
                start = h;
        if (!start)
            return nullptr;
        // If the path is the place itself, rest stays empty, the walk below has no steps and the
        // place's own item is selected.
        if (normal != m_places[best].path)
            rest = m_places[best].path == "/" ? normal.Mid(1) : StripFolderPrefix(normal, m_places[best].path);
    }
    SetRedraw(FALSE);
    CStringArray parts;
    SplitComponents(rest, parts);
    HTREEITEM reached = start;
    bool found = true;
    for (INT_PTR i = 0; i < parts.GetSize() && found; ++i) {
        // Expanding is what loads the children, through the notification handled in OnChildNotify,
        // so it must come before FindChild. On the first step below a root folder reached is null,
        // and the search is made in the top level, which is already filled.
        if (reached)
            Expand(reached, TVE_EXPAND);
        const HTREEITEM child = FindChild(reached, parts[i]);
        found = child != nullptr;
        if (found)
            reached = child;
    }
    if (!found || !reached) {
        // A folder on the way is missing: the deepest one found keeps the selection.
        if (reached)
            SelectItem(reached);
        SetRedraw(TRUE);
        return nullptr;
    }
    // When SelectPath is called outside a refresh, m_nFilling is zero, so this selection is
    // reported like one made by the user.
    SelectItem(reached);
    if (expand)
        Expand(reached, TVE_EXPAND);
    EnsureVisible(reached);
    SetRedraw(TRUE);
    return reached;
}

BOOL CFileTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        // NMTREEVIEW begins with an NMHDR, so both pointers may look at the same data, but the
        // tree's fields are read only after the code shows that it is a tree notification.
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        auto* tree = reinterpret_cast<NMTREEVIEW*>(lParam);
        if (header->code == TVN_ITEMEXPANDING && tree->action == TVE_EXPAND) {
            const HTREEITEM item = tree->itemNew.hItem;
            // An item that has children is not read again on opening. A folder that turned out
            // empty has none, so it is read each time it is expanded.
            if (item && !GetChildItem(item)) {
                SetRedraw(FALSE);
                FillFolder(GetItemPath(item), item);
                SetRedraw(TRUE);
            }
            if (pResult)
                *pResult = 0;
            return FALSE; // the dialog may hear it too
        }
        if (header->code == TVN_SELCHANGED) {
            if (!IsFilling())
                OnSelectionChanged(tree->itemNew.hItem);
            return FALSE;
        }
    }
    return CTreeCtrlEx::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CFileTreeCtrl::PreTranslateMessage(MSG* pMsg)
{
    const bool down = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    // Messages for other windows go to the base untouched. Key releases are let through to the
    // switch, so that a key taken on the way down is taken on the way up too.
    if (pMsg->hwnd != GetSafeHwnd() || !(down || pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP))
        return CTreeCtrlEx::PreTranslateMessage(pMsg);
    const UINT key = static_cast<UINT>(pMsg->wParam);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_F10:
        // Shift+F10 would ask for a menu: the tree has none.
        if (shift)
            return TRUE;
        break;
    case VK_APPS: return TRUE;
    case VK_RETURN: // open (Alt+Enter: properties), not offered
    case VK_DELETE:
    case VK_F2: return TRUE;
    case VK_BACK:
        // Only the plain key press acts. The release and the Alt combination are swallowed without
        // effect, and an item at the top level has no parent to move to.
        if (pMsg->message == WM_KEYDOWN)
            if (const HTREEITEM selected = GetSelectedItem())
                if (const HTREEITEM parent = GetParentItem(selected))
                    SelectItem(parent);
        return TRUE;
    case VK_F5:
        if (pMsg->message == WM_KEYDOWN)
            Refresh();
        return TRUE;
    default: break;
    }
    return CTreeCtrlEx::PreTranslateMessage(pMsg);
}

LRESULT CFileTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_FILETREE_ATTACHED:
        // The items hold indices into the system's icon list, so that list is installed before the
        // first items are shown.
        if (HIMAGELIST icons = SystemSmallImageList())
            SetImageList(CImageList::FromHandle(icons), TVSIL_NORMAL);
        Refresh();
        return 0;
    // There is no menu to show: a right click changes nothing.
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 0;
    default: break;
    }
    return CTreeCtrlEx::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- CThumbnailTree

CThumbnailTree::CThumbnailTree() { m_bShowFiles = FALSE; }

void CThumbnailTree::OnRefreshed(HTREEITEM selected)
{
    // This replaces the base version, which would report an ordinary change. The owner is called
    // with reload set even if the selected path is the same as before, and with an empty path if
    // nothing is selected.
    if (m_pOwnerSink)
        m_pOwnerSink->OnFolderSelected(GetItemPath(selected), TRUE);
}

void CThumbnailTree::OnSelectionChanged(HTREEITEM item)
{
    // The refresh reports its own outcome (with the request to read the folder again).
    if (m_pOwnerSink && !IsFilling())
        m_pOwnerSink->OnFolderSelected(GetItemPath(item), FALSE);
}
