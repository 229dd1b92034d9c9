// Documents, views and frames: the document holds the data and its file, views show it,
// the frame window carries the menu bar, the bars along its top (toolbars plug in there),
// the status bar and the views (alone or in a splitter); a document template ties the three
// classes together, and the application opens documents through it and keeps the list of
// recently used files. Commands travel view -> document -> template -> frame -> application.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/coll_base.h"
#include "platform/drawing/dc.h"
#include "platform/files/archive.h"
#include "platform/menus/menu.h"
#include "platform/windows/command_ids.h"
#include "platform/windows/winapp.h"
#include "platform/windows/wnd.h"

#include <functional>
#include <vector>

class CDocument;
class CView;
class CFrameWnd;
class CDocTemplate;

// What a frame needs to build its views.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// ---------------------------------------------------------------- document

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Also makes the title the file's name and, with bAddToMRU, puts it on the recent list.
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    // Tells every view but the sender (OnUpdate).
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual void DeleteContents();
    virtual void Serialize(CArchive& ar) override;
    // The whole file through the archive that OnOpenDocument and OnSaveDocument made:
    // Serialize, unless a document needs more of the archive first (a checksum that must
    // stay attached while the archive lives).
    virtual void SerializeFile(CArchive& ar) { Serialize(ar); }
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    // Writes into a new temporary file beside the target, then puts it in the target's
    // place by rename: the old file stays whole until the new one is complete.
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    virtual void OnCloseDocument();
    // Asks "Save changes to ...?" when modified: TRUE to go on (saved or not), FALSE to stop.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // Save under a name; with no name asks for one. bReplace: the document takes the name.
    virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    // Reports a failed open or save to the user.
    virtual void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

protected:
    std::vector<CView*> m_views;
    friend class CDocTemplate;
};

// ---------------------------------------------------------------- views

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Child window of a frame (or splitter); the context names the document.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;

    virtual void OnDraw(CDC* pDC);
    virtual void OnPrepareDC(CDC* pDC, void* pInfo = nullptr);
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    CFrameWnd* GetParentFrame() const;

    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void OnPaint() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CDocument* m_pDocument = nullptr;
    // Set to true when the view is deleted; lets whoever made the view learn that a
    // failed creation destroyed its window and, with it, the view.
    bool* m_pDeletedFlag = nullptr;
};

// A view laid out from a dialog template: its controls, data exchange and the dialog's
// Tab and Shift+Tab between them. It does not scroll.
class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCSTR lpszTemplateName);

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;
    virtual void DoDataExchange(class CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    virtual BOOL OnInitDialog();

    LPCSTR m_lpszTemplateName;
    UINT m_nIDHelp = 0;

protected:
    CString m_strTemplateName;
    HWND m_hWndFocus = nullptr;
};

// ---------------------------------------------------------------- templates

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    // The resource's string "\nDocName\nFileNewName\nFilter\n.ext\n..." parts.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    // Opens (or with null, makes) a document. Null when that failed.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

// One document at a time, in one frame that stays.
class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    CDocument* m_pOnlyDoc = nullptr;
};

// ---------------------------------------------------------------- recent files

// The most recently used files, newest first, kept in the profile as "File1".."FileN"
// under a section ("Recent File List").
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen = 0);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_names.size()); }
    CString operator[](int nIndex) const;
    // Moves (or puts) the file to the front; paths compare without regard to case.
    virtual void Add(LPCSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // The menu text of an entry: "&1 name" (the file name, folder dropped when it is long).
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Replaces the items from ID nStart in the menu with the list (or a grey "Recent File").
    virtual void UpdateMenu(CCmdUI* pCmdUI);

    UINT m_nStart;
    CString m_strSectionName;
    // The profile entry's name with "%d" where the number goes ("File%d").
    CString m_strEntryFormat;
    int m_nSize;
    int m_nMaxDisplayLength;
    CString m_strOriginal;

protected:
    // The profile entry of the nth file: the entry format with the number in place of its
    // "%d" (after it when there is none). The format is a name pattern, never a printf format.
    CString EntryName(int n) const;
    std::vector<CString> m_names;
};

// ---------------------------------------------------------------- command line

class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };
    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;
    // One argument; bFlag when it is a switch: it began with "/" or "-" (then given without
    // it), the rest is one of IsSwitch's words and it names no existing file.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
    // TRUE when word (the argument without its "/" or "-") is a switch this command line
    // knows; any other marked argument is a file name ("/Stud.hdf" in the root folder).
    virtual BOOL IsSwitch(const char* word) const;

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
};

// ---------------------------------------------------------------- status bar

constexpr UINT SB_SETTEXT = WM_USER + 1;
constexpr UINT SB_GETTEXT = WM_USER + 2;
constexpr UINT SB_GETTEXTLENGTH = WM_USER + 3;
constexpr UINT SB_SETPARTS = WM_USER + 4;
constexpr UINT SB_GETPARTS = WM_USER + 6;
constexpr UINT SB_SETMINHEIGHT = WM_USER + 8;
constexpr UINT SB_SIMPLE = WM_USER + 9;
constexpr UINT SB_GETRECT = WM_USER + 10;
constexpr UINT SB_ISSIMPLE = WM_USER + 14;
constexpr UINT SBT_NOBORDERS = 0x0100;
constexpr UINT SBT_POPOUT = 0x0200;
constexpr UINT SB_SIMPLEID = 0x00FF;
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;
// The window class of status bars.
inline constexpr const char* STATUSCLASSNAME = "msctls_statusbar32";

// The status bar control: parts (right edges, -1 = to the end), texts, a simple mode
// that shows one text across the whole bar.
class CStatusBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CStatusBarCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL SetParts(int nParts, const int* pWidths);
    int GetParts(int nParts, int* pParts) const;
    BOOL SetText(LPCSTR lpszText, int nPane, int nType);
    CString GetText(int nPane, int* pType = nullptr) const;
    void SetSimple(BOOL bSimple = TRUE);
    BOOL IsSimple() const;
    void SetMinHeight(int nMin);
    BOOL GetRect(int nPane, LPRECT lpRect) const;
    // The height the bar wants: its minimum, or the font's line and borders.
    int GetWantedHeight() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

protected:
    std::vector<int> m_parts{-1};
    std::vector<CString> m_texts{CString()};
    std::vector<UINT> m_types{0};
    CString m_simpleText;
    bool m_simple = false;
    int m_minHeight = 0;

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CWnd::Create;
};

// The frame's status bar: panes named by indicator ids; pane 0 (ID_SEPARATOR) stretches
// and shows the messages; the others show the string of their id when enabled.
class CStatusBar : public CStatusBarCtrl {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    CStatusBarCtrl& GetStatusBarCtrl() { return *this; }
    // Brings indicator panes up to date through their update handlers (idle time).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    void OnSize(UINT nType, int cx, int cy) override;

protected:
    struct Pane {
        UINT id;
        UINT style;
        int cx;
        CString text;
    };
    std::vector<Pane> m_panes;
    void ApplyParts();

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CStatusBarCtrl::Create;
};

// ---------------------------------------------------------------- splitter

// Panes in rows and columns separated by bars the user drags. Static splitters only:
// the panes are made once with CreateView.
class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    int IdFromRowCol(int row, int col) const;
    virtual void RecalcLayout();

    enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    // Hit codes: 101.. vertical bars (between columns), 201.. horizontal bars.
    virtual void StartTracking(int ht);
    virtual void StopTracking(BOOL bAccept);
    int HitTest(CPoint pt) const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

    // Bar width in pixels.
    int m_cxSplitter = 6;
    int m_cySplitter = 6;

protected:
    struct RowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<RowColInfo> m_rows;
    std::vector<RowColInfo> m_cols;
    int m_htTrack = 0;
    bool m_bTracking = false;
    CPoint m_ptTrackOffset{0, 0};
    void LayoutInfo(std::vector<RowColInfo>& info, int total, int bar);
};

// ---------------------------------------------------------------- frame

constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;

// The main window: menu bar (the window's menu, shown by platform/menus/menubar.h), bars stacked along the top (toolbars dock there), status bar
// at the bottom, and the view (or a splitter of views) in what is left.
class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Builds the frame with the menu, accelerators and title of resource nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = CRect(0, 0, 800, 600), CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // The client area's contents: the view of the context (or, overridden, a splitter).
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    CString GetTitle() const { return m_strTitle; }

    // The bars along the top: a bar is any child window; it keeps its own height and gets
    // the frame's width. Order of docking is order from the top.
    void DockControlBar(CWnd* pBar);
    void RemoveControlBar(CWnd* pBar);
    void ShowControlBar(CWnd* pBar, BOOL bShow, BOOL bDelay = FALSE);
    const std::vector<CWnd*>& GetDockedBars() const { return m_topBars; }
    // The status bar the frame lays out at its bottom (AFX_IDW_STATUS_BAR by default).
    CWnd* GetMessageBar();
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The area left for the views, in client coordinates.
    CRect GetViewArea() const { return m_rcView; }
    // Shows the menu bar again after changes to the menu.
    void RefreshMenuBar();

    // Status text: pane 0 of the status bar; AFX_IDS_IDLEMESSAGE when idle.
    virtual void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    // Menu prompts: while a menu is open the status bar shows the item's prompt in its
    // simple mode (the text before "\n" of the string with the command's id).
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    // Command routing: active view (then its document and template), the frame, the app.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Brings every item of a popup up to date through the update handlers.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    // Idle update of the status bar (and of bars that answer WM_IDLEUPDATECMDUI).
    virtual void OnUpdateCmdUIOnIdle();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnClose() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    // Tells the active view (OnActivateFrame) when the frame is activated or deactivated.
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;

    BOOL m_bAutoMenuEnable = TRUE;
    // TRUE while the frame is in its Shift+F1 help mode (the next click asks for help on
    // what it hits); windows then leave keys and clicks to that mode.
    BOOL m_bHelpMode = FALSE;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    CString m_strTitle;
    BOOL m_bAutoDelete = TRUE;

protected:
    CView* m_pViewActive = nullptr;
    std::vector<CWnd*> m_topBars;
    CRect m_rcView;
    CMenu m_menuDefault;
    UINT m_nIDTracking = 0;
    bool m_bInRecalc = false;
    CCreateContext* m_pPendingContext = nullptr;

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CWnd::Create;
};

// The frame that holds a window (itself, when it is one); null when none.
CFrameWnd* VlGetParentFrame(const CWnd* pWnd);

// The prompt the application uses for file names (open and save dialogs). Tests and the
// program's own file dialogs put their answer here; without a hook a desktop file dialog
// shows, and headless nobody could answer, so the answer is "cancelled".
using VlFileNamePromptHook = std::function<BOOL(CString& fileName, BOOL bOpen, LPCSTR lpszTitle)>;
VlFileNamePromptHook VlSetFileNamePromptHook(VlFileNamePromptHook hook);

// The Open and Save As dialogs' filter ("Name|patterns|...||"): the document type of
// pTemplate first, then the other templates' types, then "All Files (*)".
CString VlDocumentFileFilter(const CWinApp& app, CDocTemplate* pTemplate);
