// Fields that hold the name of a folder or a file: an edit followed by a button that opens
// the folder browser or the open/save dialog and writes the choice back into the edit. The
// file dialog here is also the one the rest of the program uses: it builds its filter list
// from the program's file type codes.
#pragma once

#include "controls/browse_button.h"
#include "platform/dialogs/commondlg.h"
#include "platform/collections/containers.h"

#include <functional>
#include <string>

class CDataExchange;
class CHintManager;

// The open or save dialog with the filter list built from file type codes.
class CFileDialogEx : public CFileDialog {
    DECLARE_DYNAMIC(CFileDialogEx)
public:
    // The owner is the parent, or the main window when none is given.
    explicit CFileDialogEx(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                           DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                           CWnd* pParentWnd = nullptr);
    ~CFileDialogEx() override;

    // Adds "<Name> files (<patterns>)" for the type: a group's entry lists the patterns of
    // its own extensions and then of its members (last member first), and is followed by
    // one entry per member. Code 0 is "All files (*.*)".
    void SetFileTypes(int fileType);
    void AddFileTypes(const CUIntArray& fileTypes);
    // An entry "<text>" whose patterns are the text between its last "(" and the next ")".
    // The first entry with a "(*.<ext>)" other than "*" gives the default extension.
    void AddFilterEntry(LPCSTR text);

    void SetTitle(LPCSTR title);
    void SetInitialFolder(LPCSTR folder);
    void SetFileName(LPCSTR fileName);
    void SetOkText(LPCSTR text) { m_strOkText = text ? text : ""; }

    // Runs the dialog; on IDOK the chosen path is in GetChosenPath() (and GetPathName()).
    INT_PTR DoModal() override;
    // The file type code of the chosen file by its extension (0 when unknown).
    int GetFileType() const;

    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetChosenPath() const { return m_strFileName; }
    const CString& GetInitialFolder() const { return m_strInitialFolder; }
    const CString& GetOkText() const { return m_strOkText; }
    const CString& GetDefaultExtension() const { return m_strDefaultExt; }
    // The filter list as the dialog gets it: text, NUL, patterns, NUL for each entry.
    const std::string& GetFilterList() const { return m_filter; }

protected:
    CString m_strTitle;
    std::string m_filter;
    CString m_strFileName;
    CString m_strInitialFolder;
    CString m_strOkText;
    CString m_strDefaultExt;
};

// The dialog of the file browse button.
class CBrowseFileDialog : public CFileDialogEx {
    DECLARE_DYNAMIC(CBrowseFileDialog)
public:
    // Title default "Select File", OK text default "Select"; the initial file, when given,
    // wins over the initial folder. Help ids are kept for the caller; the platform's dialog
    // has no help button.
    CBrowseFileDialog(BOOL bOpen, LPCSTR title, LPCSTR initialFile, LPCSTR initialFolder, const CUIntArray& fileTypes,
                      LPCSTR okText, int helpId, DWORD flags, CWnd* pParentWnd);
    ~CBrowseFileDialog() override;

    int GetHelpId() const { return m_nHelpId; }

private:
    int m_nHelpId;
};

// The folder browser, started at a folder; Browse answers IDOK with the chosen folder.
class CFolderBrowser {
public:
    CFolderBrowser(LPCSTR initialFolder, CWnd* owner, UINT flags);
    virtual ~CFolderBrowser();
    CFolderBrowser(const CFolderBrowser&) = delete;
    CFolderBrowser& operator=(const CFolderBrowser&) = delete;

    // IDOK (the chosen folder is then GetChosenFolder()) or IDCANCEL.
    virtual int Browse();
    virtual void OnInitialized();
    virtual void OnSelChanged(LPCITEMIDLIST pidl);
    virtual int OnBrowseCallback(HWND hWnd, UINT message, LPARAM param);

    const CString& GetChosenFolder() const { return m_strChosenFolder; }
    const CString& GetInitialFolder() const { return m_strInitialFolder; }
    const CString& GetTitle() const { return m_strTitle; }

    // How the status line shows a path: up to 35 characters, a longer one cut to its
    // first 35 followed by "...".
    static CString StatusText(LPCSTR path);

protected:
    BROWSEINFO m_bi;
    CString m_strInitialFolder;
    CString m_strChosenFolder;
    char m_szDisplayName[MAX_PATH];
    char m_szPath[MAX_PATH];
    HWND m_hWndBrowser;
    CString m_strTitle;
};

class CFolderBrowseButton : public CBrowseButton {
    DECLARE_DYNAMIC(CFolderBrowseButton)
public:
    CFolderBrowseButton();
    ~CFolderBrowseButton() override;

    // Binds the button window, takes the window before it as the buddy, gives the button
    // the GUI font, the open-folder image and the hints (the given hint, or the standard
    // one, for the buddy). FALSE when the window cannot be bound.
    BOOL Attach(CHintManager* hints, LPCSTR hint, HWND hWndButton);
    HWND GetBuddy() const { return m_hWndBuddy; }

protected:
    BOOL OnClicked() override;

    HWND m_hWndBuddy;
};

class CFileBrowseButton : public CBrowseButton {
    DECLARE_DYNAMIC(CFileBrowseButton)
public:
    CFileBrowseButton();
    ~CFileBrowseButton() override;

    // One file type (appended to the button's types); a picture kind shows the picture
    // image. Null texts leave the stored title, default file, initial folder and OK text.
    BOOL Attach(CHintManager* hints, LPCSTR hint, HWND hWndButton, BOOL open, LPCSTR title, LPCSTR defaultFile,
                LPCSTR initialFolder, int fileType, LPCSTR okText, int helpId, DWORD flags);
    // The types become a copy of the array.
    BOOL AttachTypes(CHintManager* hints, LPCSTR hint, HWND hWndButton, BOOL open, LPCSTR title, LPCSTR defaultFile,
                     LPCSTR initialFolder, const CUIntArray& fileTypes, LPCSTR okText, int helpId, DWORD flags);

    HWND GetBuddy() const { return m_hWndBuddy; }
    const CUIntArray& GetFileTypes() const { return m_fileTypes; }

    CString m_strTitle;
    CString m_strDefaultFile;
    CString m_strInitialFolder;
    CString m_strOkText;
    int m_nHelpId;
    DWORD m_dwFlags; // OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST by default
    BOOL m_bOpen;

protected:
    BOOL OnClicked() override;
    BOOL AttachCommon(CHintManager* hints, LPCSTR hint, HWND hWndButton, BOOL open, LPCSTR title, LPCSTR defaultFile,
                      LPCSTR initialFolder, LPCSTR okText, int helpId, DWORD flags, int imageCode);

    HWND m_hWndBuddy;
    CUIntArray m_fileTypes;
};

// The folder of the database open in the main window; empty when none is open or it has
// not been saved yet.
CString GetOpenDatabaseFolder();
// Where a file or picture dialog starts when its caller names a folder: that folder, unless
// it names none or the program's own folder (where the picture folder setting points until
// the user chooses one, and which holds none of the user's files); then the open database's
// folder (empty when there is none).
CString ChooseStartFolder(const char* folder);

// The picture chooser belongs to the pictures layer: it installs this so that a field of
// pictures alone opens it (owner, caption, the file in and the chosen file out; IDOK or
// IDCANCEL). Without it such a field opens the file dialog with the picture types.
using PictureChooserHook = std::function<int(CWnd* owner, const CString& caption, CString& file)>;
PictureChooserHook SetPictureChooserHook(PictureChooserHook hook);

// Attach the button in the window after the edit, once (nothing when it has a window).
void DDX_FolderBrowseButton(CDataExchange* pDX, int nIDC, CFolderBrowseButton& button, LPCSTR hint);
void DDX_FileBrowseButton(CDataExchange* pDX, int nIDC, CFileBrowseButton& button, LPCSTR hint, BOOL open,
                          LPCSTR title, LPCSTR defaultFile, LPCSTR initialFolder, int fileType, LPCSTR okText,
                          int helpId, DWORD flags);
void DDX_FileBrowseButtonTypes(CDataExchange* pDX, int nIDC, CFileBrowseButton& button, LPCSTR hint, BOOL open,
                               LPCSTR title, LPCSTR defaultFile, LPCSTR initialFolder, const CUIntArray& fileTypes,
                               LPCSTR okText, int helpId, DWORD flags);
