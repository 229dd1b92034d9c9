// A tree of the file system for choosing a folder. Where a Windows program would list the
// drive letters, the top level holds the places of the desktop (home, the pictures folder,
// mounted volumes and "/", see platform/files/places.h), or the contents of a root folder
// when one is set. Folders are read when they are first opened and kept until the tree is
// refreshed (F5); each item shows the desktop's icon of its path.
//
// The file operations a shell tree could offer (open, properties, delete, rename, moving by
// drag and drop) are not offered: nothing taken from a path in the tree is ever run or
// handed to the desktop. Their keys are still taken by the tree, so Enter or Delete never
// reach the dialog around it.
#pragma once

#include "controls/tree_controls.h"
#include "platform/files/places.h"

#include <vector>

// A path as the tree and the picture browser use it: "\" become "/", a drive letter and
// colon in front ("C:\Pics" from a record written on another system) stand for the root, so
// the path is never used with its drive letter; blanks at the ends and a trailing separator
// go. Empty for null or blank text.
CString NormaliseBrowsePath(const char* path);

class CFileTreeCtrl : public CTreeCtrlEx {
    DECLARE_DYNCREATE(CFileTreeCtrl)
public:
    CFileTreeCtrl();
    ~CFileTreeCtrl() override;

    // Without a class name the window is a tree view; when it exists the tree posts itself
    // the message that installs the icons and fills it for the first time.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;
    using CTreeCtrlEx::Create;

    // Files are shown beside the folders (on at construction); refills a tree that has a
    // window.
    void SetShowFiles(BOOL show);
    BOOL GetShowFiles() const { return m_bShowFiles; }
    // With a root, the top level is that folder's contents and paths below it are found
    // relative to it. Takes effect with the next fill.
    void SetRootFolder(const char* folder);
    const CString& GetRootFolder() const { return m_strRootFolder; }
    // The path selected when the tree is filled; a filled tree is filled again at once.
    void SetSelectedPath(const char* path, BOOL expand);
    // Rebuilds the top level and selects again what was selected (or, the first time, the
    // configured path).
    virtual void Refresh();
    // Opens the way to the path and selects it. The item reached, or null: a path outside
    // the places (or the root), or with a missing folder on the way, selects the deepest
    // folder found above it and answers null.
    HTREEITEM SelectPath(const char* path, BOOL expand);
    CString GetItemPath(HTREEITEM item) const;
    CString GetSelectedPath() const;
    BOOL IsFilled() const { return m_bFilled; }
    const std::vector<VlPlace>& GetPlaces() const { return m_places; }

    // The private message that finishes the set-up once the window exists.
    static constexpr UINT WM_FILETREE_ATTACHED = WM_USER + 30;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The places of the top level without a root (the platform's; tests may give others).
    virtual std::vector<VlPlace> ListPlaces() const;
    // The selection moved to the item (null: none). The base does nothing.
    virtual void OnSelectionChanged(HTREEITEM item);
    // A fill or refresh ended with the item selected; the base reports it as a change.
    virtual void OnRefreshed(HTREEITEM selected);
    // Filling happens in steps that each change the selection; a derived tree reports only
    // the selection the fill ends with.
    BOOL IsFilling() const { return m_nFilling > 0; }

    void FillTopLevel();
    void FillFolder(const CString& path, HTREEITEM parent);
    HTREEITEM InsertPathItem(HTREEITEM parent, const CString& fullPath, const CString& text, LPARAM data);
    BOOL PathHasChildren(const CString& path) const;
    // The child of parent (null: the top level) whose text is the component, ignoring case.
    HTREEITEM FindChild(HTREEITEM parent, const CString& component);
    static bool IsPlaceItemData(LPARAM data) { return data > 0; }

    std::vector<VlPlace> m_places;
    CString m_strRootFolder;
    BOOL m_bShowFiles = TRUE;
    CString m_strConfiguredPath;
    BOOL m_bConfiguredExpand = FALSE;
    BOOL m_bFilled = FALSE;
    int m_nFilling = 0;
    // The switchable file operations; all stay off (see above).
    BOOL m_bAllowDragDrop = FALSE;
    BOOL m_bAllowRename = FALSE;
    BOOL m_bAllowOpen = FALSE;
    BOOL m_bAllowProperties = FALSE;
    BOOL m_bAllowDelete = FALSE;
};

// What the tree of the picture dialogs reports to its dialog.
class CFolderSelectionSink {
public:
    virtual ~CFolderSelectionSink() = default;
    // The folder now selected ("" for none); reload when the user asked for the folders to
    // be read again (F5).
    virtual void OnFolderSelected(const char* path, BOOL reload) = 0;
};

// The folder tree of the picture dialogs: folders only, and every change of selection
// goes to its owner.
class CThumbnailTree : public CFileTreeCtrl {
    DECLARE_DYNCREATE(CThumbnailTree)
public:
    CThumbnailTree();

    void SetOwnerSink(CFolderSelectionSink* owner) { m_pOwnerSink = owner; }

protected:
    void OnSelectionChanged(HTREEITEM item) override;
    void OnRefreshed(HTREEITEM selected) override;

    CFolderSelectionSink* m_pOwnerSink = nullptr;
};
