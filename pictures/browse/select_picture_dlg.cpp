#include "pictures/browse/select_picture_dlg.h"

#include "controls/browse_button.h"
#include "controls/file_choosers.h"
#include "core/desktop/shared_drawing.h"
#include "core/files/paths.h"
#include "pictures/browse/thumbnail_grid.h"
#include "pictures/picture_object.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/command_ids.h"
#include "ui/commands/command_object.h"
#include "ui/preferences/preferences.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CThumbnailViewerDlg, CStatusBarDlg)
IMPLEMENT_DYNAMIC(CSelectPictureDlg, CThumbnailViewerDlg)

namespace {

constexpr UINT kSelectPictureTemplate = 645;
constexpr UINT kStatusPanes[] = {ID_SEPARATOR};
constexpr int kLeastTreeWidth = 40;

CSize WindowSize(CWnd* window)
{
    CRect r;
    window->GetWindowRect(&r);
    return r.Size();
}

// Select is enabled only while a picture is selected, so the dialog cannot end with IDOK
// and no file.
class CSelectPictureCommand : public CCommandObject {
public:
    explicit CSelectPictureCommand(CSelectPictureDlg* dialog) : CCommandObject(dialog, IDOK), m_pDialog(dialog) {}
    BOOL IsEnabled() override { return CCommandObject::IsEnabled() && m_pDialog->CanSelect(); }
    void Execute() override { m_pDialog->ExecuteSelect(); }

private:
    CSelectPictureDlg* m_pDialog;
};

} // namespace

// ---------------------------------------------------------------- CThumbnailViewerDlg

CThumbnailViewerDlg::CThumbnailViewerDlg(UINT templateId, CWnd* parent, const CRuntimeClass* paneClass)
    : CStatusBarDlg(templateId, parent, kStatusPanes, 1), m_strInitialFolder(GetPictureDataFolder()),
      m_pPaneClass(paneClass)
{
}

CThumbnailViewerDlg::~CThumbnailViewerDlg() = default;

int CThumbnailViewerDlg::DefaultTreeWidth(int workAreaWidth)
{
    const int width = workAreaWidth / 3;
    return width <= 200 ? 200 : width;
}

void CThumbnailViewerDlg::DoDataExchange(CDataExchange* pDX)
{
    CStatusBarDlg::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate && !m_splitter.GetSafeHwnd())
        BuildPanes();
    DDX_ControlButton(pDX, IDOK, m_selectButton);
    DDX_ControlButton(pDX, IDCANCEL, m_cancelButton);
    DDX_ControlButton(pDX, ID_HELP, m_helpButton);
}

void CThumbnailViewerDlg::BuildPanes()
{
    const int defaultWidth = DefaultTreeWidth(GetWorkArea().Width());
    if (!m_splitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return;
    // The tree and the grid come first in the tab order, before the buttons, and Tab goes
    // into the splitter's panes.
    m_splitter.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_splitter.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(CThumbnailTree), CSize(defaultWidth, 0), nullptr) ||
        !m_splitter.CreateView(0, 1, m_pPaneClass, CSize(0, 0), nullptr))
        return;
    // A stored width of 0 or less, or none, gives the default.
    const int width = m_splitter.SetPositionKey("Preferences", "ThumbnailViewerSplitterPosition", defaultWidth);
    // The user may make the tree narrower than the default, not make it vanish.
    m_splitter.SetColumnInfo(0, width, kLeastTreeWidth);
    m_splitter.RecalcLayout();
    if (auto* grid = dynamic_cast<CMyWnd*>(m_splitter.GetPane(0, 1))) {
        grid->m_bAutoDelete = TRUE;
        grid->ModifyStyle(0, WS_TABSTOP);
    }
    if (CThumbnailTree* tree = GetTree()) {
        tree->SetOwnerSink(this);
        tree->m_bDeleteOnDestroy = 1;
        // No label editing: renaming files is not offered here.
        tree->ModifyStyle(0, WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
        tree->SetSelectedPath(m_strInitialFolder, FALSE);
    }
}

CThumbnailTree* CThumbnailViewerDlg::GetTree() const
{
    return m_splitter.GetSafeHwnd() ? dynamic_cast<CThumbnailTree*>(m_splitter.GetPane(0, 0)) : nullptr;
}

CWnd* CThumbnailViewerDlg::GetPicturePane() const
{
    return m_splitter.GetSafeHwnd() ? m_splitter.GetPane(0, 1) : nullptr;
}

BOOL CThumbnailViewerDlg::OnInitDialog()
{
    // Without a stored placement the dialog opens at its least size, centred on the work
    // area.
    const CRect work = GetWorkArea();
    CRect window;
    GetWindowRect(&window);
    const CSize size = MinimumTrackSize(work.Size(), window.Size());
    m_placement.m_rectDefault = CRect(CPoint(work.left + (work.Width() - size.cx) / 2, work.top + (work.Height() - size.cy) / 2), size);
    const BOOL result = CStatusBarDlg::OnInitDialog();
    // A placement saved smaller than the least size the dialog may have opens at that size.
    EnforceMinTrackSize();
    RepositionBars();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    return result;
}

void CThumbnailViewerDlg::LayoutChildren()
{
    CWnd* help = GetDlgItem(ID_HELP);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* select = GetDlgItem(IDOK);
    if (!help || !cancel || !select)
        return;
    const CRect& area = GetFreeArea();
    const CSize helpSize = WindowSize(help), cancelSize = WindowSize(cancel), selectSize = WindowSize(select);
    const int gap = helpSize.cy / 8;
    int right = area.right - gap;
    const int bottom = area.bottom - gap;
    auto place = [&](CWnd* button, CSize size) {
        button->MoveWindow(right - size.cx, bottom - size.cy, size.cx, size.cy);
        right -= size.cx + gap;
        return bottom - size.cy;
    };
    int top = place(help, helpSize);
    top = std::min(top, place(cancel, cancelSize));
    top = std::min(top, place(select, selectSize));
    if (m_splitter.GetSafeHwnd())
        m_splitter.MoveWindow(area.left, area.top, area.Width(), std::max(0, std::min<int>(area.bottom, top) - gap - area.top));
}

void CThumbnailViewerDlg::OnFolderSelected(const char* path, BOOL) { SetStatusText(path); }

// ---------------------------------------------------------------- CSelectPictureDlg

CString& CSelectPictureDlg::LastFolder()
{
    static CString folder;
    return folder;
}

CSelectPictureDlg::CSelectPictureDlg(CWnd* parent)
    : CThumbnailViewerDlg(kSelectPictureTemplate, parent, RUNTIME_CLASS(CThumbnailGrid))
{
    m_strPlacementKey = "\\Preferences\\ThumbnailViewerWindowPosition";
    m_nPlacementMode = 2;
    m_bSavePlacementOnDestroy = TRUE;
    // The last folder, else the picture folder the user chose; with neither the dialog starts
    // beside the open database, and without one in the program's data folder: never in the
    // program's own folder, never with nothing selected.
    m_strInitialFolder = ChooseStartFolder(LastFolder().IsEmpty() ? DefaultPictureFolder : LastFolder());
    if (m_strInitialFolder.IsEmpty())
        m_strInitialFolder = GetPictureDataFolder();
    MapCommand(IDOK, [this] {
        CSelectPictureCommand command(this);
        RunCommand(command);
    });
    MapUpdateCommandUI(IDOK, [this](CCmdUI* ui) {
        CSelectPictureCommand command(this);
        UpdateCommandUI(command, ui);
    });
}

CSelectPictureDlg::~CSelectPictureDlg() = default;

void CSelectPictureDlg::SetInitialFile(const char* text)
{
    CString file = text ? text : "";
    file.Trim();
    if (file.IsEmpty())
        return;
    const CString folders = GetPictureSearchFolders();
    const bool absolute =
        file[0] == '/' || file[0] == '\\' || (file.GetLength() >= 2 && file[1] == ':');
    CString path;
    if (!absolute) {
        path = ResolvePathInSearchList(NormalisePath(file), folders);
    } else {
        path = NormaliseBrowsePath(file);
        // A drive letter's path from another system: the picture may have come along into
        // one of the picture folders.
        if (!FileExists(path)) {
            const CString found = ResolvePathInSearchList(PathFileNamePart(path), folders);
            if (FileExists(found))
                path = found;
        }
    }
    path = NormaliseBrowsePath(path);
    CString folder, name;
    SplitPathParts(path, &folder, &name);
    // A bare name found in no picture folder keeps the folder the dialog starts in; the name
    // is selected if it is there.
    if (!folder.IsEmpty())
        m_strInitialFolder = folder;
    m_strPendingFile = name.IsEmpty() ? path : name;
    if (CThumbnailTree* tree = GetTree())
        tree->SetSelectedPath(m_strInitialFolder, FALSE);
}

BOOL CSelectPictureDlg::OnInitDialog()
{
    const BOOL result = CThumbnailViewerDlg::OnInitDialog();
    if (CThumbnailGrid* grid = GetGrid()) {
        grid->m_bAutoDelete = TRUE;
        grid->SetCommandOwner(this);
    }
    return result;
}

CThumbnailGrid* CSelectPictureDlg::GetGrid() const { return dynamic_cast<CThumbnailGrid*>(GetPicturePane()); }

void CSelectPictureDlg::OnFolderSelected(const char* path, BOOL reload)
{
    CThumbnailGrid* grid = GetGrid();
    if (!grid) {
        CThumbnailViewerDlg::OnFolderSelected(path, reload);
        return;
    }
    grid->SetFolder(path, reload);
    CString status;
    status.Format("%s, %d picture(s)", path ? path : "", grid->GetCount());
    SetStatusText(status);
    if (!m_strPendingFile.IsEmpty() && NormaliseBrowsePath(path) == NormaliseBrowsePath(m_strInitialFolder)) {
        grid->SelectByName(m_strPendingFile);
        m_strPendingFile.Empty();
    }
}

BOOL CSelectPictureDlg::CanSelect() const
{
    const CThumbnailGrid* grid = GetGrid();
    return grid && !grid->GetSelectedPath().IsEmpty();
}

CString CSelectPictureDlg::ShortenToPictureFolders(const char* path, const char* searchFolders)
{
    return MakePathRelativeToSearchList(path, searchFolders);
}

void CSelectPictureDlg::ExecuteSelect()
{
    const CThumbnailGrid* grid = GetGrid();
    if (!grid)
        return;
    const CString chosen = grid->GetSelectedPath();
    m_strResultPath = ShortenToPictureFolders(chosen, GetPictureSearchFolders());
    // A bare name leaves the next opening to the default picture folder; a name in a
    // sub-folder of a picture folder starts the next opening in that sub-folder.
    if (PathFileNamePart(m_strResultPath) == m_strResultPath)
        LastFolder().Empty();
    else
        LastFolder() = PathFolderPart(chosen);
    EndDialog(IDOK);
}

int ChoosePictureFile(CWnd* owner, const CString& caption, CString& file)
{
    CSelectPictureDlg dialog(owner);
    if (!caption.IsEmpty())
        dialog.SetDialogCaption(caption);
    dialog.SetInitialFile(file);
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    file = dialog.GetResultPath();
    return IDOK;
}
