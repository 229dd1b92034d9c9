// Choosing a picture by looking at it: a resizable dialog with the folder tree on the left,
// a pane of pictures on the right, the folder and its count in the status bar, and Select
// (or a double click on a picture) handing back the file, by its name alone when it lies in
// one of the picture folders. The picture fields' browse buttons open it (the chooser hook
// of controls/file_choosers.h, installed with the picture services).
#pragma once

#include "controls/browse_button.h"
#include "controls/status_bar_dlg.h"
#include "pictures/browse/file_tree.h"
#include "ui/windows/saved_splitter.h"

class CThumbnailGrid;

// The dialog with the tree and a right pane of a class given at construction.
class CThumbnailViewerDlg : public CStatusBarDlg, public CFolderSelectionSink {
    DECLARE_DYNAMIC(CThumbnailViewerDlg)
public:
    CThumbnailViewerDlg(UINT templateId, CWnd* parent, const CRuntimeClass* paneClass);
    ~CThumbnailViewerDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void LayoutChildren() override;
    // The base shows the path in the status bar.
    void OnFolderSelected(const char* path, BOOL reload) override;

    // The splitter's right pane; null before the panes exist.
    CWnd* GetPicturePane() const;
    CThumbnailTree* GetTree() const;
    CSavedSplitterWnd& GetSplitter() { return m_splitter; }
    const CString& GetInitialFolder() const { return m_strInitialFolder; }
    void SetInitialFolder(const char* folder) { m_strInitialFolder = folder ? folder : ""; }

    // The tree column's width when none is stored: a third of the work area, at least 200
    // pixels (more than 200 wide, that is).
    static int DefaultTreeWidth(int workAreaWidth);

protected:
    void BuildPanes();

    CString m_strInitialFolder;
    const CRuntimeClass* m_pPaneClass;
    CSavedSplitterWnd m_splitter;
    CBrowseButton m_selectButton;
    CBrowseButton m_cancelButton;
    CBrowseButton m_helpButton;
};

class CSelectPictureDlg : public CThumbnailViewerDlg {
    DECLARE_DYNAMIC(CSelectPictureDlg)
public:
    explicit CSelectPictureDlg(CWnd* parent);
    ~CSelectPictureDlg() override;

    // The text of the picture field: a name in a picture folder, or a path. The folder it
    // lies in is shown first, with the file selected. A path with a drive letter (from a
    // record written on another system) whose file is not there is looked for by its name
    // in the picture folders. Nothing happens for an empty text.
    void SetInitialFile(const char* text);
    BOOL OnInitDialog() override;
    void OnFolderSelected(const char* path, BOOL reload) override;

    CThumbnailGrid* GetGrid() const;
    // Whether Select may run now: a picture is selected.
    BOOL CanSelect() const;
    // Sets the result (short when the file lies in a picture folder) and the folder the
    // next opening starts in, and ends the dialog with IDOK.
    void ExecuteSelect();
    const CString& GetResultPath() const { return m_strResultPath; }
    const CString& GetPendingFileName() const { return m_strPendingFile; }

    // The folder the next dialog starts in; lives until the program ends (never stored).
    static CString& LastFolder();
    // The result of choosing the path: the path without the first picture folder it lies in
    // (a name or a relative path), or the whole path when it lies in none.
    static CString ShortenToPictureFolders(const char* path, const char* searchFolders);

private:
    CString m_strResultPath;
    CString m_strPendingFile;
};

// The chooser the browse buttons of picture fields open: the dialog with the caption over
// the owner, starting at the file; IDOK puts the choice in file.
int ChoosePictureFile(CWnd* owner, const CString& caption, CString& file);
