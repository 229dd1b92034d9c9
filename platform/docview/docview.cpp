/*
 * Keeps documents, the views that show them, the templates that build both, and the application's
 * part in opening, saving and closing files. New and Open go from CWinApp to its first template,
 * which reuses its one document or creates a document with a frame, lets the document load itself
 * and then starts the frame's initial update. Documents and views point at each other, and both
 * ends are unlinked when either goes. A command that a view does not handle passes to its document
 * and then to the document's template.
 */
#include "platform/docview/docview.h"
#include "platform/docview/doc_release.h"

#include "platform/base/codepage.h"
#include "platform/base/exceptions.h"
#include "platform/base/path_escape.h"
#include "platform/dialogs/commondlg.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/files/file.h"
#include "platform/files/safe_files.h"
#include "platform/resources/resources.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CFormView, CView)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace {

VlFileNamePromptHook& PromptHook()
{
    // A static inside the function is built on first use, so the hook can be set even while other
    // static objects are still being constructed.
    static VlFileNamePromptHook hook;
    return hook;
}

// The name part of a path ("/a/b/c.vdb" -> "c.vdb"); "\" separates too.
CString FileNameOf(const CString& path)
{
    // Stays -1 without a separator, so Mid(cut + 1) starts at 0 and returns the whole text. A path
    // that ends in a separator gives an empty name.
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '/' || path[i] == '\\')
            cut = i;
    return path.Mid(cut + 1);
}

// The folder part of a path, in a form that "/name" can follow: "/a/b.vdb" gives "/a", "/b.vdb"
// gives "/" and a bare "b.vdb" gives ".".
CString FolderOf(const CString& path)
{
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '/' || path[i] == '\\')
            cut = i;
    return cut < 0 ? CString(".") : (cut == 0 ? CString("/") : path.Left(cut));
}

// A fresh name beside the target for the file being written.
CString NewTempNameBeside(const CString& target)
{
    static std::mt19937 rng(std::random_device{}());
    const CString folder = FolderOf(target);
    // A name counts only once VlCreateNewFile has made the file. After 100 refusals, as in a
    // folder that cannot be written, the empty result tells the caller to give up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        CString name;
        // For "/a/b.vdb" this gives a name such as "/a/.~b.vdb.03fa1c.tmp". It lies in the
        // target's own folder so that the later rename stays within one file system.
        name.Format("%s/.~%s.%06x.tmp", folder.GetString(), FileNameOf(target).GetString(),
                    static_cast<unsigned>(rng() & 0xFFFFFF));
        if (VlCreateNewFile(name))
            return name;
    }
    return CString();
}

// What CWinApp keeps behind its untyped m_docState. The templates and the recent list are owned
// here; CWinApp::m_pRecentFileList is only a plain pointer to the latter.
struct AppDocState {
    std::vector<std::unique_ptr<CDocTemplate>> templates;
    std::unique_ptr<CRecentFileList> recent;
};

} // namespace

// Returns the previous hook so that a caller can put it back. An empty hook makes DoPromptFileName
// show the real dialog again.
VlFileNamePromptHook VlSetFileNamePromptHook(VlFileNamePromptHook hook)
{
    VlFileNamePromptHook old = std::move(PromptHook());
    PromptHook() = std::move(hook);
    return old;
}

// ================================================================ CDocument

CDocument::CDocument()
{
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    MapCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
}

CDocument::~CDocument()
{
    // Views outliving their document forget it.
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
    // Unless the template forgets this document, the next New or Open would try to reuse a deleted
    // object.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

// Sets the title and has the frame of each view refresh its caption. A null text counts as empty.
void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame())
            f->OnUpdateFrameTitle(TRUE);
}

// Stores the path and takes the title from its name part, so "/a/b/c.vdb" gives "c.vdb". An empty
// path also empties the title and is not offered to the recent list.
void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName ? lpszPathName : "";
    SetTitle(FileNameOf(m_strPathName));
    if (bAddToMRU && !m_strPathName.IsEmpty())
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

// Links view and document in both directions. A view already in the list is ignored, so RemoveView
// has at most one entry to erase.
void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

// Undoes both halves of AddView. A view that is not in the list is left alone, its document
// pointer included.
void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_views.begin(), m_views.end(), pView);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    pView->m_pDocument = nullptr;
}

// Positions are 1-based indexes into the view list.
POSITION CDocument::GetFirstViewPosition() const
{
    // The first position is 1 because a null POSITION means the end, and index 0 could not be told
    // from it.
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

// Returns the view at the position and moves the position on. With two views, 1 gives m_views[0]
// and leaves 2; 2 gives m_views[1] and leaves null. A position beyond the list, as after a
// removal, gives null and ends the walk.
CView* CDocument::GetNextView(POSITION& rPosition) const
{
    const auto i = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(rPosition));
    if (i == 0 || i > m_views.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    rPosition = i < m_views.size() ? reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(i + 1)) : nullptr;
    return m_views[i - 1];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // Copy: a view may close itself while updating.
    const std::vector<CView*> views = m_views;
    // Each view is looked up in the live list before it is called, so one that left during an
    // earlier update is compared by address but not followed. With a null sender no view is
    // skipped.
    for (CView* v : views)
        if (v != pSender && std::find(m_views.begin(), m_views.end(), v) != m_views.end())
            v->OnUpdate(pSender, lHint, pHint);
}

// A derived document drops its data here. This runs for New, before a load, after a failed load
// and on closing, so it must cope with a document that is already empty.
void CDocument::DeleteContents()
{
}

void CDocument::Serialize(CArchive&)
{
}

// Makes this object an untitled document. The changed mark is cleared last, so nothing
// DeleteContents does can leave it set. The title is not touched here: OpenDocumentFile sets it
// before the call.
BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Tells the user which file failed, with the exception's own text on a second line when it has
// any. Both the path and the exception may be null.
void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT)
{
    CString reason = e ? e->GetMessageText() : CString();
    CString text;
    if (bSaving)
        text.Format("The file %s could not be saved.", lpszPathName ? lpszPathName : "");
    else
        text.Format("The file %s could not be opened.", lpszPathName ? lpszPathName : "");
    if (!reason.IsEmpty())
        text += "\n" + reason;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

namespace {
// The document that let go of its file during the open under way, if any.
const CDocument* g_letGoDuringOpen = nullptr;
} // namespace

void VlLetGoOfDocumentFile(CDocument& doc)
{
    // The path is emptied directly because SetPathName would also blank the title. A document
    // without a template keeps its old title.
    doc.m_strPathName.Empty();
    if (CDocTemplate* docTemplate = doc.GetDocTemplate())
        docTemplate->SetDefaultTitle(&doc);
    doc.SetModifiedFlag(FALSE);
    // Only the address is kept, for OpenDocumentFile to compare with its own document once
    // OnOpenDocument has returned.
    g_letGoDuringOpen = &doc;
}

// Loads the document from a file. The file is opened before anything is dropped, so one that
// cannot be opened leaves the contents and the changed mark alone. A failure during reading
// empties the document, after which the old contents cannot come back.
BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName)
{
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE); // a failure part way leaves contents that were not saved
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        SerializeFile(ar);
        ar.Close();
    } catch (CException& e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Writes the document to a temporary file beside the target and then renames it over the target.
// Until that rename the old file is not touched, so a failed write costs the user nothing already
// saved. Messages name the target, not the temporary file.
BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName)
{
    const CString target = lpszPathName ? lpszPathName : "";
    const CString temp = NewTempNameBeside(target);
    // An empty name is all that NewTempNameBeside reports, so an exception is filled in by hand to
    // give the message a reason.
    if (temp.IsEmpty()) {
        CFileException fe;
        fe.m_cause = CFileException::accessDenied;
        fe.m_strFileName = target;
        ReportSaveLoadException(target, &fe, TRUE, 0);
        return FALSE;
    }
    CFile file;
    CFileException fe;
    // The file already exists, made by NewTempNameBeside, so it is opened for writing without
    // asking for it to be created.
    if (!file.Open(temp, CFile::modeWrite | CFile::shareExclusive, &fe)) {
        CFile::Remove(temp);
        ReportSaveLoadException(target, &fe, TRUE, 0);
        return FALSE;
    }
    try {
        // With bNoFlushOnDelete the archive's destructor writes nothing while an exception unwinds
        // it; on the good path Close does the flushing.
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        SerializeFile(ar);
        // Both closes belong inside the try block. Buffered bytes may reach the disk only now, and
        // a full disk has to be noticed before the rename replaces the good file.
        ar.Close();
        file.Close();
    } catch (CException& e) {
        file.Abort();
        // A failure to remove the temporary file is swallowed, so that the user is told why the
        // save failed and not why the clean-up did.
        try {
            CFile::Remove(temp);
        } catch (CException&) {
        }
        ReportSaveLoadException(target, &e, TRUE, 0);
        return FALSE;
    }
    if (!VlReplaceFileByRename(temp, target)) {
        try {
            CFile::Remove(temp);
        } catch (CException&) {
        }
        CFileException re;
        re.m_cause = CFileException::accessDenied;
        re.m_strFileName = target;
        ReportSaveLoadException(target, &re, TRUE, 0);
        return FALSE;
    }
    // Cleared only once the target itself holds the new contents.
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Destroys the frames that show the document, empties it and, with m_bAutoDelete set, deletes it.
// A caller must not touch the document afterwards unless it knows that flag is off.
void CDocument::OnCloseDocument()
{
    // Frames of the views go first (each takes its views with it).
    std::vector<CFrameWnd*> frames;
    // The frames are gathered first because destroying one also removes its views from m_views. A
    // frame with two views is listed once, so it is not destroyed twice.
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame(); f && std::find(frames.begin(), frames.end(), f) == frames.end())
            frames.push_back(f);
    // The flag is put away while the frames go, so that code reacting to a closing window does not
    // delete this object under the loop. It is restored before it is tested below.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // not while the frames go
    for (CFrameWnd* f : frames) {
        PreCloseFrame(f);
        f->DestroyWindow();
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// Asks about unsaved changes; TRUE means the caller may go on and drop the contents. Yes goes on
// only if the save worked, No goes on without saving, and Cancel or an unexpected answer stops.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty())
        name = "Untitled";
    CString prompt;
    prompt.Format("Save changes to %s?", name.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

// The frame is ignored, so the question is put even when another frame would still show the
// document.
BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

// Saves under the given path, or asks for one when it is null or empty. bReplace decides whether
// the document then takes on that path; without it the path and title stay as they were.
BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName ? lpszPathName : "";
    if (newName.IsEmpty()) {
        newName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        CString ext;
        if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty() &&
            newName.Find('.') < 0)
            newName += ext;
        CWinApp* app = AfxGetApp();
        // The prompt changes newName in place. Without an application, or when the user cancels,
        // nothing is written.
        if (!app || !app->DoPromptFileName(newName, AFX_IDS_SAVEFILE, 0, FALSE, m_pDocTemplate))
            return FALSE;
    }
    // The path is taken over only after the write succeeded, so a failed Save As leaves the
    // document tied to its old file.
    if (!OnSaveDocument(newName))
        return FALSE;
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    if (m_strPathName.IsEmpty())
        return DoSave(nullptr);
    // A file the user may not write is not overwritten: Save asks for another name, as
    // Save As does, once the user knows why the file's own name will not do.
    const DWORD attributes = GetFileAttributes(m_strPathName);
    // Attributes that cannot be read, as when the file has since been deleted, do not stop the
    // save; it goes on to the same path.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        CString text;
        text.Format("The file %s is read-only, so the changes cannot be saved in it.\n\nChoose another name to "
                    "save them under.",
                    m_strPathName.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return DoSave(nullptr);
    }
    return DoSave(m_strPathName);
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // This may delete the document, so nothing may use it after the call.
    OnCloseDocument();
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The template's handlers (shared by its documents) come next.
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ================================================================ CView

CView::CView() = default;

CView::~CView()
{
    // Code that set m_pDeletedFlag before a call that might destroy the view learns here that it
    // must not touch the view again.
    if (m_pDeletedFlag)
        *m_pDeletedFlag = true;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                   UINT nID, void* pContext)
{
    auto* context = static_cast<CCreateContext*>(pContext);
    // The view joins its document before the window is created, so code that runs during creation
    // can already reach m_pDocument. Without a context the view starts with no document.
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return CWnd::CreateEx(0, lpszClassName ? lpszClassName : "VlView", lpszWindowName, dwStyle | WS_CHILD, rect,
                          pParentWnd, nID);
}

void CView::OnDraw(CDC*)
{
}

void CView::OnPrepareDC(CDC*, void*)
{
}

// The first update comes with no sender and no hint, so an override of OnUpdate must take a zero
// hint to mean that everything needs refreshing.
void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

// The hint is ignored and the whole view repainted. A derived view can use the hint to redraw
// less.
void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // The focus is left alone when a child of the view has it. Otherwise activating a form would
    // pull the keyboard out of the field the user is typing in.
    if (bActivate && pActivateView == this && GetFocus() != this && !IsChild(GetFocus()))
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*)
{
}

CFrameWnd* CView::GetParentFrame() const
{
    return VlGetParentFrame(GetParent());
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    return CWnd::OnCreate(lpcs);
}

void CView::OnDestroy()
{
    // The frame must not keep a destroyed view as its active one. This is done now, while the
    // parent chain that leads to the frame still exists.
    if (CFrameWnd* f = GetParentFrame())
        if (f->GetActiveView() == this)
            f->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // Runs before OnDraw so that a derived view can set up the origin or mapping its drawing
    // relies on.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

// Views belong to their windows: they go when the window goes.
void CView::PostNcDestroy()
{
    // RemoveView clears m_pDocument, so the destructor does not unlink a second time. As the view
    // deletes itself here, it has to be created with new, and no pointer to it may be used once
    // its window is gone.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    delete this;
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITIALUPDATE) {
        OnInitialUpdate();
        return 0;
    }
    // The active view changes before the click is passed on, so the click's own handler already
    // finds this view active.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
        // A click makes the view the frame's active view.
        if (CFrameWnd* f = GetParentFrame(); f && f->GetActiveView() != this)
            f->SetActiveView(this);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ================================================================ CFormView

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate)
{
}

// A template is given by name or by a number packed into the pointer, as MAKEINTRESOURCE does. A
// name is copied, since the caller's buffer may be gone by the time Create looks it up; a number
// also becomes the help id.
CFormView::CFormView(LPCSTR lpszTemplateName)
{
    if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName.GetString();
    } else {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    }
}

// Builds the form from its dialog template: a hidden view window, one child for each template
// item, then OnInitDialog, and only then is the form shown. The class name argument is not used.
BOOL CFormView::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       void* pContext)
{
    HRSRC res = FindResource(nullptr, m_lpszTemplateName, RT_DIALOG);
    const void* data = res ? LockResource(LoadResource(nullptr, res)) : nullptr;
    VlDialogTemplate t;
    CString error;
    // A missing resource and one that does not parse end alike, before any window exists.
    if (!data || !VlParseDialogTemplate(data, SizeofResource(nullptr, res), t, &error)) {
        std::fprintf(stderr, "Vellory: the template of a form view is missing or damaged %s\n", error.GetString());
        return FALSE;
    }
    if (dwStyle == 0)
        dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
    DWORD exStyle = 0;
    if (dwStyle & WS_BORDER) {
        // A form view shows a sunken edge in place of the plain border.
        exStyle |= WS_EX_CLIENTEDGE;
        dwStyle &= ~WS_BORDER;
    }
    // WS_VISIBLE is held back so that the controls are not seen appearing one by one. dwStyle
    // keeps the flag for the ShowWindow at the end.
    if (!CView::Create("VlFormView", lpszWindowName, (dwStyle & ~WS_VISIBLE) | WS_CHILD, rect, pParentWnd, nID,
                       pContext))
        return FALSE;
    // WS_EX_CONTROLPARENT lets dialog keyboard navigation step into the form's children instead of
    // treating the form as a single control.
    ModifyStyleEx(0, exStyle | WS_EX_CONTROLPARENT);
    VlEnsureStandardControls();
    CFont* font = VlGetDialogFont();
    const CSize base = VlMeasureDialogBaseUnits(font);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const VlDialogItem& item : t.items) {
        // Template units are quarters of the base width and eighths of the base height. With a
        // base of 8 by 16, an item at 10, 20 sized 50 by 14 becomes left 20, top 40, right 120,
        // bottom 68. The far edges are scaled as positions, so items that touch in the template
        // still touch after rounding.
        CRect r(MulDiv(item.x, base.cx, 4), MulDiv(item.y, base.cy, 8), MulDiv(item.x + item.cx, base.cx, 4),
                MulDiv(item.y + item.cy, base.cy, 8));
        CString text = item.text;
        // A numbered text reaches the control as "#" and the number, 12 as "#12". Real text goes
        // through the filter only when it holds a "~".
        if (item.textOrdinal >= 0)
            text.Format("#%d", item.textOrdinal);
        else if (g_pfnDialogTextFilter && text.Find('~') >= 0)
            g_pfnDialogTextFilter(text);
        DWORD itemEx = item.exStyle;
        if (item.classOrdinal == 0x81)
            itemEx |= WS_EX_CLIENTEDGE;
        // An id of -1 gets the same value, 0xFFFF, whether the template stored it in 16 or 32
        // bits.
        const UINT id = item.id == 0xFFFFFFFFu ? 0xFFFFu : item.id;
        HWND h = VlCreateControlWindow(itemEx, item.className.GetString(), text, item.style | WS_CHILD, r, this, id);
        if (!h) {
            // Destroying the window runs PostNcDestroy, which deletes this view, so no member may
            // be used from here on.
            DestroyWindow();
            return FALSE;
        }
        ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // The controls exist by now, so an override can reach them. Its answer is not looked at.
    OnInitDialog();
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CFormView::OnInitDialog()
{
    return FALSE;
}

void CFormView::DoDataExchange(CDataExchange*)
{
}

// TRUE reads the controls into the members, FALSE fills the controls. A CUserException from
// DoDataExchange ends the exchange at that field and becomes FALSE; fields handled before it keep
// what they received. Other exceptions pass through to the caller.
BOOL CFormView::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException&) {
        return FALSE;
    }
}

void CFormView::OnInitialUpdate()
{
    // The controls are filled first, so the OnUpdate that follows finds them set.
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

void CFormView::OnDraw(CDC*)
{
}

// The form hands the focus to a control: the remembered one while it is still a child, otherwise
// the first that is visible, enabled and has a tab stop. When there is none, the focus is not
// passed on.
void CFormView::OnSetFocus(CWnd*)
{
    CWnd* target = m_hWndFocus ? CWnd::FromHandle(m_hWndFocus) : nullptr;
    if (!target || !IsChild(target)) {
        m_hWndFocus = nullptr;
        for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
            if ((c->GetStyle() & WS_TABSTOP) && (c->GetStyle() & WS_VISIBLE) && c->IsWindowEnabled()) {
                target = c;
                break;
            }
    }
    if (target)
        target->SetFocus();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_TAB || (GetKeyState(VK_CONTROL) & 0x8000))
        return FALSE;
    // Tab and Shift+Tab step through the controls with a tab stop, as in a dialog.
    std::vector<CWnd*> stops;
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        if ((c->GetStyle() & WS_TABSTOP) && (c->GetStyle() & WS_VISIBLE) && c->IsWindowEnabled())
            stops.push_back(c);
    if (stops.empty())
        return FALSE;
    // The focus may be on a window inside a compound control. Climbing to the form's direct child
    // gives something that can be found in stops, which holds only direct children.
    CWnd* focus = CWnd::GetFocus();
    while (focus && focus->GetParent() && focus->GetParent() != this)
        focus = focus->GetParent();
    // Stays -1 when the focus is on none of the stops; Tab then goes to the first and Shift+Tab to
    // the last.
    int pos = -1;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == focus)
            pos = static_cast<int>(i);
    const int n = static_cast<int>(stops.size());
    const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // The added n keeps a step back from the first stop in range: with n 3 and pos 0, -1 % 3 is
    // -1, plus 3 is 2, the last stop.
    const int next = pos < 0 ? (back ? n - 1 : 0) : ((pos + (back ? -1 : 1)) % n + n) % n;
    stops[static_cast<size_t>(next)]->SetFocus();
    // Remembered so that OnSetFocus comes back to this control when the form regains the focus.
    m_hWndFocus = stops[static_cast<size_t>(next)]->GetSafeHwnd();
    return TRUE;
}

// ================================================================ templates

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // A single string resource holds all the document strings, separated by newlines; GetDocString
    // picks them apart.
    if (nIDResource)
        m_strDocStrings.LoadString(nIDResource);
}

CDocTemplate::~CDocTemplate() = default;

// Steps over as many newlines as index says and returns the text up to the next one. From
// "A\nB\nC", 1 gives "B", 2 gives "C", and 3 gives FALSE because there is no third newline. An
// empty entry still answers TRUE, so callers also test the text.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int start = 0;
    for (int i = 0; i < static_cast<int>(index); ++i) {
        const int nl = m_strDocStrings.Find('\n', start);
        if (nl < 0)
            return FALSE;
        start = nl + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    if (end < 0)
        end = m_strDocStrings.GetLength();
    rString = m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass || !m_pDocClass->m_pfnCreateObject)
        return nullptr;
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    // The call is virtual: in a single-document template it also makes this the one document that
    // later opens reuse.
    if (doc)
        AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (!m_pFrameClass || !m_pFrameClass->m_pfnCreateObject)
        return nullptr;
    // The context travels through LoadFrame to the creation of the view, where CView::Create uses
    // it to join the document.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!frame)
        return nullptr;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame that failed to build has freed itself when its window existed.
        if (!frame->GetSafeHwnd() && frame->m_bAutoDelete)
            delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

// Stops at the first document that refuses. Documents asked before it may already have been saved.
BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos)
        if (CDocument* doc = GetNextDoc(pos); doc && !doc->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    // The documents are collected first, because closing one can delete it and unlink it from the
    // template.
    std::vector<CDocument*> docs;
    while (pos)
        if (CDocument* doc = GetNextDoc(pos))
            docs.push_back(doc);
    for (CDocument* doc : docs)
        doc->OnCloseDocument();
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // Both links are cut before the document closes. Otherwise its destructor would call
    // RemoveDocument on a template that is already being destroyed.
    if (m_pOnlyDoc) {
        CDocument* doc = m_pOnlyDoc;
        m_pOnlyDoc = nullptr;
        doc->m_pDocTemplate = nullptr;
        // Its frame (if still there) goes with it.
        doc->OnCloseDocument();
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

// With at most one document, the pointer itself serves as the position. Null means there is none,
// and GetNextDoc hands the pointer back and ends the walk.
POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    return reinterpret_cast<POSITION>(m_pOnlyDoc);
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* doc = reinterpret_cast<CDocument*>(rPos);
    rPos = nullptr;
    return doc;
}

// Takes the template's fileNewName text, or "Untitled" when that is missing or empty.
void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (!GetDocString(title, fileNewName) || title.IsEmpty())
        title = "Untitled";
    pDocument->SetTitle(title);
}

// A null or empty path means New, anything else Open. The existing document and its frame are
// reused; only when there is none are both created, and a failure then removes both. Null is
// returned when nothing was opened, including when the user cancels the question about unsaved
// changes.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    bool created = false;
    CFrameWnd* frame = nullptr;
    if (doc) {
        // A file that cannot be opened at all (missing, a folder, a pipe, no permission) is
        // refused before the document is asked to let go of anything: the database that is
        // open stays as it was, unsaved changes and all, and nothing asks to save them.
        if (lpszPathName && *lpszPathName) {
            // The probe closes the file again at the end of this block, before OnOpenDocument
            // opens it for reading.
            CFile probe;
            CFileException fe;
            if (!probe.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
                doc->ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
                return nullptr;
            }
        }
        // The one document is reused: it must let go of its contents first.
        if (!doc->SaveModified())
            return nullptr;
        // The frame is found through the first view. A document without views leaves it null, and
        // the initial update at the end is skipped.
        POSITION pos = doc->GetFirstViewPosition();
        if (CView* v = doc->GetNextView(pos))
            frame = v->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc) {
            AfxMessageBox("The document could not be created.", MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
        created = true;
        frame = CreateNewFrame(doc, nullptr);
        if (!frame) {
            AfxMessageBox("The window of the document could not be created.", MB_OK | MB_ICONEXCLAMATION);
            RemoveDocument(doc);
            delete doc;
            return nullptr;
        }
    }
    if (!lpszPathName || !*lpszPathName) {
        // Set before OnNewDocument, so an override of that can still choose another title.
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            if (created) {
                // The window goes with its views; the document, which no view holds any
                // more, goes too, so the next New or Open starts over.
                if (frame)
                    frame->DestroyWindow();
                delete doc;
            }
            return nullptr;
        }
    } else {
        const BOOL wasModified = doc->IsModified();
        // Cleared before the call so that only a release made during this open counts, and again
        // after it so that no pointer to a document stays behind.
        g_letGoDuringOpen = nullptr;
        const BOOL opened = doc->OnOpenDocument(lpszPathName);
        const bool letGo = g_letGoDuringOpen == doc;
        g_letGoDuringOpen = nullptr;
        if (!opened) {
            if (created) {
                frame->DestroyWindow();
                delete doc;
            } else if (letGo) {
                // The document let go of its file and contents itself: it stands as it left
                // itself, a fresh untitled document with nothing to save, even where it was an
                // untitled one whose changes the user chose not to keep.
            } else if (!doc->IsModified()) {
                // Untouched: it keeps its contents and whether they were changed.
                doc->SetModifiedFlag(wasModified);
            } else {
                // The old contents are gone: start over with an empty document.
                SetDefaultTitle(doc);
                doc->OnNewDocument();
            }
            return nullptr;
        }
        // The document takes the new path only now that the load has succeeded.
        doc->SetPathName(lpszPathName);
    }
    CWinThread* thread = AfxGetThread();
    // The first frame becomes the main window unless the program has already chosen one.
    // ProcessShellCommand relies on this to judge whether New worked.
    if (created && thread && !thread->m_pMainWnd)
        thread->m_pMainWnd = frame;
    // Comes after the contents are in place, so the views start from the finished document. A
    // reused frame needs it too, as its views still show the old contents.
    if (frame)
        InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

// ================================================================ CRecentFileList

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_nStart(nStart), m_strSectionName(lpszSection ? lpszSection : ""),
      m_strEntryFormat(lpszEntryFormat ? lpszEntryFormat : "File%d"), m_nSize(vl_max(nSize, 0)),
      m_nMaxDisplayLength(nMaxDispLen)
{
}

CString CRecentFileList::operator[](int nIndex) const
{
    return nIndex >= 0 && nIndex < GetSize() ? m_names[static_cast<size_t>(nIndex)] : CString();
}

// Puts a path at the front. An entry that differs at most in case is taken out first, so the path
// moves up instead of appearing twice. With room for three and a, b, c in the list, adding B gives
// B, a, c.
void CRecentFileList::Add(LPCSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize <= 0)
        return;
    // Copied before the list changes, because the argument may point into one of the list's own
    // strings.
    const CString path = lpszPathName;
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i].CompareNoCase(path) == 0) {
            m_names.erase(m_names.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    m_names.insert(m_names.begin(), path);
    if (static_cast<int>(m_names.size()) > m_nSize)
        m_names.resize(static_cast<size_t>(m_nSize));
}

// The number is put in by hand, so nothing else in the entry format is read as a format code. With
// "File%d", 3 gives "File3"; a format without "%d" gets the number at its end.
CString CRecentFileList::EntryName(int n) const
{
    CString number;
    number.Format("%d", n);
    const int at = m_strEntryFormat.Find("%d");
    if (at < 0)
        return m_strEntryFormat + number;
    return m_strEntryFormat.Left(at) + number + m_strEntryFormat.Mid(at + 2);
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetSize())
        m_names.erase(m_names.begin() + nIndex);
}

// Empty entries are skipped and the rest close up: if only the first and third are stored, they
// become indexes 0 and 1.
void CRecentFileList::ReadList()
{
    m_names.clear();
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        const CString entry = EntryName(i + 1);
        CString name = app->GetProfileString(m_strSectionName, entry);
        if (!name.IsEmpty())
            m_names.push_back(name);
    }
}

// Entries are numbered from 1 in list order, most recent first, which is the order ReadList
// restores.
void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // The section is rewritten whole, so entries past the list's end go.
    app->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < GetSize(); ++i) {
        const CString entry = EntryName(i + 1);
        app->WriteProfileString(m_strSectionName, entry, m_names[static_cast<size_t>(i)]);
    }
}

namespace {

// The path from its nth last separator on, "..." before it: with parts 1 the file name
// alone, with 2 its folder and the name (".../Shows/Kennel.hdf"); the whole path when it
// has no more parts.
CString PathTail(const CString& path, int parts)
{
    // Each separator met from the end uses up one part. For "/tv/Shows/Kennel.hdf" and parts 2,
    // the second one met is at index 3, so the tail is "Shows/Kennel.hdf". With parts left over,
    // the path is too short to cut.
    int cut = path.GetLength();
    for (int i = path.GetLength() - 1; i >= 0 && parts > 0; --i)
        if (path[i] == '/' || path[i] == '\\') {
            cut = i;
            --parts;
        }
    if (parts > 0)
        return path;
    const CString tail = path.Mid(cut + 1);
    // A cut at 0 would drop only the root's separator, so the whole path is returned instead.
    return cut > 0 ? ".../" + tail : path;
}

} // namespace

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCSTR, int, BOOL) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        return FALSE;
    const CString& path = m_names[static_cast<size_t>(nIndex)];
    strName = path;
    if (m_nMaxDisplayLength > 0 && path.GetLength() > m_nMaxDisplayLength) {
        // Only the file name shows, unless another file of the list has the same name: then
        // as many of its folders as set the two apart.
        strName = FileNameOf(path);
        // Each round compares one more trailing part with the other entries. For two long paths
        // that end in "/r/a/x/K.hdf" and "/r/b/x/K.hdf", one and two parts clash, and three give
        // ".../a/x/K.hdf".
        for (int parts = 1;; ++parts) {
            bool clash = false;
            for (int other = 0; other < GetSize() && !clash; ++other)
                clash =
                    other != nIndex && PathTail(m_names[static_cast<size_t>(other)], parts) == PathTail(path, parts);
            if (!clash)
                break;
            const CString longer = PathTail(path, parts + 1);
            // This also ends the loop for two identical paths, which would clash at any length.
            if (longer == strName)
                break; // the whole path already shows
            strName = longer;
        }
    }
    // Ampersands in names are doubled so they do not become mnemonics.
    strName.Replace("&", "&&");
    return TRUE;
}

// Replaces the menu's placeholder item, or the entries of an earlier call, with the current list,
// starting at the index the caller is updating.
void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* menu = pCmdUI->m_pMenu;
    if (!menu)
        return;
    // The placeholder's text is saved on the first call, because the deletion below removes that
    // item and an empty list has to show it again.
    if (m_strOriginal.IsEmpty())
        menu->GetMenuString(pCmdUI->m_nIndex, m_strOriginal, MF_BYPOSITION);
    // Take out the old entries.
    for (int i = 0; i < m_nSize; ++i)
        menu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    if (GetSize() == 0) {
        menu->InsertMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart,
                         m_strOriginal.IsEmpty() ? "Recent File" : m_strOriginal.GetString());
        pCmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
        // The placeholder stays grey: the update pass must not enable it for its handler.
        pCmdUI->m_bEnableChanged = TRUE;
        return;
    }
    for (int i = 0; i < GetSize(); ++i) {
        CString name;
        GetDisplayName(name, i, nullptr, 0);
        CString text;
        // The first nine entries get their digit as a mnemonic; from 10 on, one key could no
        // longer name the entry.
        if (i < 9)
            text.Format("&%d %s", i + 1, name.GetString());
        else
            text.Format("%d %s", i + 1, name.GetString());
        menu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                         m_nStart + static_cast<UINT>(i), text);
    }
    // The caller's loop continues after the inserted items.
    pCmdUI->m_nIndex += static_cast<UINT>(GetSize()) - 1;
    pCmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}

// ================================================================ CCommandLineInfo

BOOL CCommandLineInfo::IsSwitch(const char* word) const
{
    if (!word)
        return FALSE;
    // A word in this list is kept from being read as a file name even where ParseParam does
    // nothing with it, as with "dde".
    static const char* const kWords[] = {"p", "pt", "dde", "Embedding", "Automation", "Unregister", "Unregserver"};
    for (const char* w : kWords)
        if (CString(word).CompareNoCase(w) == 0)
            return TRUE;
    return FALSE;
}

// Takes one argument, without its mark when bFlag is set. The first plain one is the file and
// turns New into Open, but leaves a print command standing. A second counts only after "pt": "-pt
// a.hdf P1" gives FilePrintTo, file a.hdf and printer P1.
void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    if (!pszParam)
        return;
    if (bFlag) {
        const CString flag = pszParam;
        if (flag.CompareNoCase("p") == 0)
            m_nShellCommand = FilePrint;
        else if (flag.CompareNoCase("pt") == 0)
            m_nShellCommand = FilePrintTo;
        else if (flag.CompareNoCase("Unregister") == 0 || flag.CompareNoCase("Unregserver") == 0)
            m_nShellCommand = AppUnregister;
        else if (flag.CompareNoCase("Embedding") == 0) {
            m_bRunEmbedded = TRUE;
            m_bShowSplash = FALSE;
        } else if (flag.CompareNoCase("Automation") == 0) {
            m_bRunAutomated = TRUE;
            m_bShowSplash = FALSE;
        }
        return;
    }
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = pszParam;
    }
}

// ================================================================ CWinApp: documents

namespace {
// Creates the state on first use. The shared_ptr<void> remembers how to destroy an AppDocState, so
// the class that holds it need not know the type.
AppDocState& StateOf(std::shared_ptr<void>& holder)
{
    if (!holder)
        holder = std::make_shared<AppDocState>();
    return *static_cast<AppDocState*>(holder.get());
}
} // namespace

// Takes ownership, so the template must come from new and must not be deleted by the caller. The
// first one added is the one that New and Open use.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        StateOf(m_docState).templates.emplace_back(pTemplate);
}

int CWinApp::GetDocTemplateCount() const
{
    // Reads m_docState without creating it, as StateOf would; before the first template is added
    // the count is simply 0.
    return m_docState ? static_cast<int>(static_cast<AppDocState*>(m_docState.get())->templates.size()) : 0;
}

CDocTemplate* CWinApp::GetDocTemplate(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetDocTemplateCount())
        return nullptr;
    return static_cast<AppDocState*>(m_docState.get())->templates[static_cast<size_t>(nIndex)].get();
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName)
{
    CDocTemplate* t = GetDocTemplate(0);
    return t ? t->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* t = GetDocTemplate(0))
        t->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString name;
    if (!DoPromptFileName(name, 0, 0, TRUE, nullptr))
        return;
    OpenDocumentFile(name);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    // The ids of the entries follow one another from ID_FILE_MRU_FILE1, so the distance from it is
    // the index in the list.
    const int index = static_cast<int>(nID) - static_cast<int>(ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize())
        return FALSE;
    // A copy is needed because opening the file can reorder the list while the name is still in
    // use.
    const CString name = (*m_pRecentFileList)[index];
    if (!OpenDocumentFile(name))
        m_pRecentFileList->Remove(index);
    // TRUE says that the command was handled, not that the file opened.
    return TRUE;
}

void CWinApp::AddToRecentFileList(const char* lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

// Replaces the recent list with one of at most 16 entries, read from the profile. With 0 there is
// no list, which the other methods recognise by the null m_pRecentFileList.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    AppDocState& state = StateOf(m_docState);
    state.recent.reset();
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    state.recent = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                     static_cast<int>(vl_min<UINT>(nMaxMRU, 16)), 40);
    m_pRecentFileList = state.recent.get();
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    std::vector<std::string> args;
    if (QCoreApplication::instance())
        for (const QString& a : QCoreApplication::arguments())
            args.push_back(vl::PathFromSystem(a.toStdString())); // file names mostly: escaped
    // The pointers are taken only after args is complete, since a growing vector moves its strings
    // and would leave earlier pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    ParseCommandLine(rCmdInfo, static_cast<int>(argv.size()), argv.data());
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, const char* const* argv)
{
    // Argument 0 is the program itself.
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!a)
            continue;
        // A switch is one of the command line's own words after its mark. Anything else is a
        // file name, and so is an argument that names an existing file, whatever it looks
        // like: "/Stud.hdf" in the root folder, "-install" in the current one.
        const DWORD attributes = GetFileAttributes(a);
        const bool existingFile = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        // When no such file exists, "-p" is a switch, while "-x" and a lone "-" are handed on
        // whole as file names.
        const BOOL flag = (a[0] == '-' || a[0] == '/') && a[1] != 0 && rCmdInfo.IsSwitch(a + 1) && !existingFile;
        rCmdInfo.ParseParam(flag ? a + 1 : a, flag, i == argc - 1);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so the main window, which the first successful New provides,
        // stands for its result.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        return FALSE;
    }
}

// Builds the dialog's filter from pairs of name and pattern, for example "Shows|*.hdf;*.hdb|All
// Files (*)|*||". A template without a name or extension adds no pair.
CString VlDocumentFileFilter(const CWinApp& app, CDocTemplate* pTemplate)
{
    CString filter;
    auto add = [&filter](CDocTemplate* t) {
        CString name, ext;
        if (!t || !t->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
            !t->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty())
            return;
        // ".hdf" or ".hdf;.hdb": each extension becomes a pattern.
        CString patterns;
        int start = 0;
        // Each pass handles the text up to the next ";" and moves past it. ".hdf; .hdb" gives
        // "*.hdf;*.hdb", and a part without a leading dot is used as a pattern unchanged.
        while (start <= ext.GetLength()) {
            int end = ext.Find(';', start);
            if (end < 0)
                end = ext.GetLength();
            CString one = ext.Mid(start, end - start);
            one.Trim();
            if (!one.IsEmpty()) {
                if (!patterns.IsEmpty())
                    patterns += ";";
                patterns += one[0] == '.' ? "*" + one : one;
            }
            start = end + 1;
        }
        // As "|" separates the fields, a name or pattern that holds one would shift all the pairs
        // after it, so such a type is left out.
        if (patterns.IsEmpty() || name.Find('|') >= 0 || patterns.Find('|') >= 0)
            return;
        filter += name + "|" + patterns + "|";
    };
    // The document's own type first (Save As names it), then every other the program knows.
    add(pTemplate);
    for (int i = 0; i < app.GetDocTemplateCount(); ++i)
        if (app.GetDocTemplate(i) != pTemplate)
            add(app.GetDocTemplate(i));
    filter += "All Files (*)|*||";
    return filter;
}

// Asks for a file name, starting from fileName. The dialog's choice is written back only on OK; a
// cancelled dialog leaves fileName as it was.
BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    CString title;
    if (nIDSTitle)
        title.LoadString(nIDSTitle);
    if (title.IsEmpty())
        title = bOpenFileDialog ? "Open" : "Save As";
    // An installed hook answers instead of the dialog. It gets neither the flags nor the template.
    if (PromptHook())
        return PromptHook()(fileName, bOpenFileDialog, title);
    if (!pTemplate && GetDocTemplateCount() > 0)
        pTemplate = GetDocTemplate(0);
    const CString filter = VlDocumentFileFilter(*this, pTemplate);
    // A saved name without an extension gets the document type's.
    CString defExt;
    // The dialog wants one extension without its dot, so ".hdf;.hdb" becomes "hdf".
    if (!bOpenFileDialog && pTemplate && pTemplate->GetDocString(defExt, CDocTemplate::filterExt)) {
        defExt.Trim();
        if (defExt.Find(';') >= 0)
            defExt = defExt.Left(defExt.Find(';'));
        if (!defExt.IsEmpty() && defExt[0] == '.')
            defExt = defExt.Mid(1);
    }
    // Open insists that the file and its folder exist, while Save asks before an existing file is
    // replaced.
    const DWORD flags =
        lFlags | OFN_HIDEREADONLY | (bOpenFileDialog ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : OFN_OVERWRITEPROMPT);
    CFileDialog dlg(bOpenFileDialog, defExt.IsEmpty() ? nullptr : defExt.GetString(), fileName, flags, filter,
                    m_pMainWnd);
    // This points into title, which therefore has to live until DoModal returns.
    dlg.m_ofn.lpstrTitle = title;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    fileName = dlg.GetPathName();
    return TRUE;
}

BOOL CWinApp::SaveAllModified()
{
    for (int i = 0; i < GetDocTemplateCount(); ++i)
        if (!GetDocTemplate(i)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (int i = 0; i < GetDocTemplateCount(); ++i)
        GetDocTemplate(i)->CloseAllDocuments(bEndSession);
}

// Handles New, Open, the recent files and Exit once the thread's own handlers have passed. The
// same call may ask who handles a command, ask for its menu state, or run it; the order of the
// tests below keeps the first two from running anything.
BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWinThread::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    const bool update = nCode == CN_UPDATE_COMMAND_UI;
    if (!update && nCode != CN_COMMAND)
        return FALSE;
    // Recent-file ids are claimed only while there is a list, and New and Open only with a
    // template; otherwise the command counts as not handled.
    const bool mru = nID >= ID_FILE_MRU_FIRST && nID <= ID_FILE_MRU_LAST && m_pRecentFileList;
    const bool known = (nID == ID_FILE_NEW || nID == ID_FILE_OPEN) && GetDocTemplateCount() > 0;
    const bool exit = nID == ID_APP_EXIT;
    if (!mru && !known && !exit)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    if (update) {
        auto* cmdUI = static_cast<CCmdUI*>(pExtra);
        // The item with the first recent-file id stands for the whole list and is rebuilt. The
        // other ids, and an item outside a menu, are simply enabled.
        if (mru && nID == ID_FILE_MRU_FILE1 && cmdUI->m_pMenu)
            m_pRecentFileList->UpdateMenu(cmdUI);
        else
            cmdUI->Enable(TRUE);
        return TRUE;
    }
    if (mru)
        return OnOpenRecentFile(nID);
    // Exit, the last case, sends the main window WM_CLOSE, so the program ends the way it does
    // when the user closes that window. Without a main window nothing happens.
    if (nID == ID_FILE_NEW)
        OnFileNew();
    else if (nID == ID_FILE_OPEN)
        OnFileOpen();
    else if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // Done before the base class shuts down, while WriteList can still reach the application and
    // its profile.
    SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}
