#include "designer/views/document_form_view.h"
#include "designer/views/form_view_base.h"

#include "core/desktop/shared_drawing.h"
#include "database/database_doc.h"
#include "database/doc_settings.h"
#include "forms/printing/form_bitmap_export_dlg.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/types/form_lists.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/msgbox.h"
#include "platform/menus/menu.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/commands/command_object.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDocumentFormView, CStatusBarFormView)

namespace {

constexpr char kZoomHint[] =
    "Click here to zoom in and out of the displayed form. TIP: if you can't see all of a form on screen, try "
    "'dragging' the form: press and HOLD DOWN the left mouse button anywhere on the displayed form, then move the "
    "mouse. You'll soon get the idea!";

CDocSettings* SettingsOf(CRecordRegister* reg)
{
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->GetSettings() : nullptr;
}

// The view's commands: each asks the view whether it can run.
class CDocumentFormViewCommand : public CCommandObject {
public:
    CDocumentFormViewCommand(CDocumentFormView* view, UINT id) : CCommandObject(view, id, id == ID_FORM_DESIGN_MODE ? 2 : 0), m_pView(view) {}
    BOOL IsEnabled() override
    {
        if (!CCommandObject::IsEnabled() || !m_pView->IsRecordValid() || !m_pView->IsFormShown())
            return FALSE;
        if (m_nID == ID_FORM_BOX_PROPERTIES)
            return m_pView->IsDesigning() && !m_pView->GetCanvas().GetSelectedName().IsEmpty();
        return TRUE;
    }
    int GetCheck() override { return m_nID == ID_FORM_DESIGN_MODE && g_designMode ? 1 : 0; }
    void Execute() override
    {
        switch (m_nID) {
        case ID_FORM_VIEW_PRINT: m_pView->PrintForm(); break;
        case ID_FORM_VIEW_SAVE_AS: m_pView->SaveFormAs(); break;
        case ID_FORM_BOX_PROPERTIES: m_pView->EditBoxProperties(); break;
        case ID_FORM_DESIGN_MODE: m_pView->ToggleDesignMode(); break;
        default: break;
        }
    }

private:
    CDocumentFormView* m_pView;
};

} // namespace

CDocumentFormView::CDocumentFormView() : CStatusBarFormView(IDD_DOCUMENT_FORM_VIEW), m_canvas(TRUE)
{
    m_bWantStatusBar = 1;
    m_nPaneIds[0] = ID_FORM_KIND_PANE;
    m_nPanes = 1;
}

CDocumentFormView::~CDocumentFormView() = default;

int CDocumentFormView::TypeIndex() const
{
    return m_pRegister ? static_cast<int>(m_pRegister->m_nIndex) : -1;
}

void CDocumentFormView::DoDataExchange(CDataExchange* pDX)
{
    CStatusBarFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DOCFORM_ZOOM_LABEL, m_zoomLabel);
    if (!m_canvas.GetSafeHwnd()) {
        m_canvas.CreateEx(WS_EX_CLIENTEDGE, CFormPreviewWnd::GetWindowClassName(), "docform",
                          WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, IDC_DOCFORM_CANVAS);
        m_canvas.SetScrollSizes(1, 1, SIZE{0, 0}, SIZE{0, 0});
        ++m_bZoomUpdate;
        m_canvas.FillZoomCombo(this, IDC_DOCFORM_ZOOM, kZoomPageWidth);
        --m_bZoomUpdate;
        m_canvas.AttachDescription(this, IDC_DOCFORM_DESCRIPTION, 0, 1);
        if (CWnd* zoom = GetDlgItem(IDC_DOCFORM_ZOOM))
            m_hints.SetHint(zoom, kZoomHint);
        m_hints.ApplyTipsEnabled();
    }
}

void CDocumentFormView::OnInitialUpdate()
{
    CStatusBarFormView::OnInitialUpdate();
    OnRecordChanged();
}

BOOL CDocumentFormView::LayoutControls(int left, int top, int right, int bottom)
{
    CWnd* zoom = GetDlgItem(IDC_DOCFORM_ZOOM);
    CWnd* description = GetDlgItem(IDC_DOCFORM_DESCRIPTION);
    if (!m_canvas.GetSafeHwnd() || !zoom || !m_zoomLabel.GetSafeHwnd() || !description)
        return FALSE;
    auto placeOf = [this](CWnd* w) {
        CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    };
    CRect zoomRect = placeOf(zoom);
    zoomRect.OffsetRect(right - zoomRect.right, top - zoomRect.top);
    zoom->MoveWindow(&zoomRect);
    CRect label = placeOf(&m_zoomLabel);
    const int labelTop = zoomRect.top + std::max(0, (zoomRect.Height() - label.Height()) / 2);
    label.OffsetRect(zoomRect.left - 4 - label.right, labelTop - label.top);
    m_zoomLabel.MoveWindow(&label);
    // The description runs from the left to just before the label, as high as it.
    int descriptionLeft = left;
    if (CWnd* parent = GetParent()) {
        // The caption of the page window above, when there is one, in this view's place.
        (void)parent;
    }
    CRect line(descriptionLeft, label.top, std::max(descriptionLeft, label.left - 8), label.bottom);
    description->MoveWindow(&line);
    const int canvasTop = std::max<int>(label.bottom, zoomRect.bottom) + 2;
    m_canvas.MoveWindow(CRect(left, canvasTop, right, std::max(canvasTop, bottom)));
    return TRUE;
}

// ---------------------------------------------------------------- record and form

void CDocumentFormView::ShowRecordOf(CRecordRegister* reg, CRecordIndex* index, DWORD record)
{
    const bool first = reg && !m_pRegister;
    if (first)
        m_pRegister = reg;
    m_pIndex = index;
    m_nRecord = record;
    if (first) {
        ChooseForm();
        SelectStoredZoom();
    }
    m_canvas.SetRecord(m_pRegister, m_nRecord);
    if (CWnd* zoom = GetDlgItem(IDC_DOCFORM_ZOOM)) {
        CFormList* list = m_pRegister ? GetRegisterFormList(*m_pRegister, 0, TRUE) : nullptr;
        zoom->EnableWindow(IsRecordValid() && list && list->GetCount() > 0);
    }
    OnRecordChanged();
}

BOOL CDocumentFormView::IsRecordValid() const
{
    return m_pRegister && m_nRecord < kFormCanvasNoRecord && m_pRegister->IsAllocated(static_cast<LONG>(m_nRecord));
}

void CDocumentFormView::ChooseForm()
{
    if (!m_pRegister)
        return;
    CFormList* list = GetRegisterFormList(*m_pRegister, 0, TRUE);
    if (!list) {
        ShowForm("");
        return;
    }
    // The list fills itself from the record type's built-in forms the first time.
    list->Refresh();
    CString name = m_pRegister->GetLastFormName(0);
    CString text;
    if (name.IsEmpty() || !list->m_settings.Lookup(name, text)) {
        CString first;
        for (POSITION pos = list->m_settings.GetStartPosition(); pos;) {
            CString key;
            list->m_settings.GetNextAssoc(pos, key, text);
            if (first.IsEmpty() || key.CompareNoCase(first) < 0)
                first = key;
        }
        name = first;
        if (!name.IsEmpty())
            m_pRegister->SetLastFormName(0, name);
    }
    if (!name.IsEmpty())
        m_strFormName = name;
    ShowForm(name);
}

void CDocumentFormView::ShowForm(const char* name)
{
    if (!name || !*name) {
        m_canvas.SetFormName("", TRUE);
    } else if (IsDesigning()) {
        m_canvas.SetFormDefinition(m_designCopy.GetSettingsString(), TRUE);
    } else {
        m_canvas.SetFormName(name, TRUE);
    }
    OnRecordChanged();
}

void CDocumentFormView::OnRecordChanged()
{
    SetPaneText(ID_FORM_KIND_PANE, g_designMode ? "Design" : "Document");
    CString name;
    if (IsRecordValid())
        m_pRegister->GetRecordName(name, static_cast<LONG>(m_nRecord));
    SetMessageText(name);
}

void CDocumentFormView::SelectStoredZoom()
{
    CDocSettings* settings = SettingsOf(m_pRegister);
    if (!settings || !m_canvas.GetZoomCombo().GetSafeHwnd())
        return;
    const int zoom = settings->GetZoom(TypeIndex());
    if (zoom < 0 || zoom >= kZoomCount)
        return;
    ++m_bZoomUpdate;
    m_canvas.SetZoomIndex(zoom);
    --m_bZoomUpdate;
}

CString CDocumentFormView::LookUpDefinition(const char* name) const
{
    return LookUpFormText(m_pRegister, 0, name);
}

BOOL CDocumentFormView::IsFormShown()
{
    CFormList* list = m_pRegister ? GetRegisterFormList(*m_pRegister, 0, TRUE) : nullptr;
    return list && list->GetCount() > 0 && m_canvas.HasLayout();
}

// ---------------------------------------------------------------- design mode

void CDocumentFormView::ToggleDesignMode()
{
    if (!g_designMode) {
        const CString text = LookUpDefinition(m_canvas.GetFormName());
        if (text.IsEmpty() || !m_designCopy.SetFromSettingsString(text)) {
            RefusalBeep();
            return;
        }
        // The starting text as the design copy writes it, so that a change taken back, or
        // undone by hand, compares equal to it.
        m_strStartingText = m_designCopy.GetSettingsString();
        g_designMode = 1;
        m_canvas.SetFormDefinition(m_strStartingText, FALSE);
        m_canvas.SetMode(kFormCanvasDesign, TRUE);
        if (m_designCopy.GetBoxCount() > 0)
            m_canvas.SelectBox(m_designCopy.GetBox(0)->m_props.m_strName);
        OnRecordChanged();
        return;
    }
    if (m_canvas.GetFormDefinition() != m_strStartingText) {
        const int answer = ShowAppMessage("Do you want to keep the changes have been made to the active form?", "",
                                          MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES) {
            if (CFormList* list = m_pRegister ? GetRegisterFormList(*m_pRegister, 0, TRUE) : nullptr) {
                LONG icon = -1;
                list->m_pictures.Lookup(m_canvas.GetFormName(), icon);
                list->SetAt(m_canvas.GetFormName(), m_canvas.GetFormDefinition(), icon);
            }
            if (auto* doc = m_pRegister ? dynamic_cast<CDatabaseDoc*>(m_pRegister->m_pDocument) : nullptr)
                doc->SetModifiedFlag(TRUE);
        }
    }
    m_canvas.SetMode(kFormCanvasDisplay, FALSE);
    m_canvas.ClearSelection();
    m_canvas.SetFormName(m_canvas.GetFormName(), TRUE);
    g_designMode = 0;
    OnRecordChanged();
}

CString CDocumentFormView::SaveUndoPoint()
{
    m_strUndoText = m_designCopy.GetSettingsString();
    return m_strUndoText;
}

int CDocumentFormView::CommitDesignChange(int changed)
{
    if (!changed)
        return 0;
    m_canvas.SetFormDefinition(m_designCopy.GetSettingsString(), TRUE);
    const CString problems = m_canvas.CheckLayout();
    if (problems.IsEmpty())
        return 1;
    CString question = "The following errors have been detected in the form layout:\n\n";
    question += problems;
    question += "\n\nDo you wish to keep the changes you just made?";
    if (ShowAppMessage(question, "", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        return 1;
    m_canvas.SetFormDefinition(m_strUndoText, TRUE);
    m_designCopy.SetFromSettingsString(m_strUndoText);
    return 0;
}

void CDocumentFormView::EditBoxProperties()
{
    CFormBox* box = m_designCopy.FindBoxByName(m_canvas.GetSelectedName());
    if (!box)
        return;
    CStringArray names;
    CArray<int, int> ids;
    for (int i = 0; i < m_designCopy.GetBoxCount(); ++i) {
        names.Add(m_designCopy.GetBox(i)->m_props.m_strName);
        ids.Add(m_designCopy.GetBox(i)->m_props.m_nId);
    }
    const CString undo = SaveUndoPoint();
    const BOOL changed =
        box->EditProperties(&m_designCopy, m_pRegister, m_nRecord, AfxGetMainWnd(), m_canvas.GetFormName(), undo,
                            names, ids);
    const CString name = box->m_props.m_strName;
    if (CommitDesignChange(changed))
        m_canvas.SelectBox(name);
}

// ---------------------------------------------------------------- printing

void CDocumentFormView::PrintForm()
{
    const CString name = m_canvas.GetFormName();
    const CString text = IsDesigning() ? m_designCopy.GetSettingsString() : LookUpDefinition(name);
    if (text.IsEmpty()) {
        ErrorBox(nullptr, 0, "Invalid form name '%s'", name.GetString());
        return;
    }
    CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, m_pRegister, AfxGetMainWnd(), name, text, m_pIndex,
                      static_cast<LONG>(m_nRecord), CRecordScope::kCurrent);
    dlg.DoModal();
}

void CDocumentFormView::SaveFormAs()
{
    const CString name = m_canvas.GetFormName();
    const CString text = IsDesigning() ? m_designCopy.GetSettingsString() : LookUpDefinition(name);
    if (text.IsEmpty()) {
        ErrorBox(nullptr, 0, "Invalid form name '%s'", name.GetString());
        return;
    }
    CFormBitmapExportDlg dlg(m_pRegister, AfxGetMainWnd(), name, text, m_pIndex, static_cast<LONG>(m_nRecord),
                             CRecordScope::kCurrent);
    dlg.DoModal();
}

// ---------------------------------------------------------------- canvas events

void CDocumentFormView::AddContextMenuItems(CMenu* menu)
{
    if (!menu)
        return;
    if (menu->GetMenuItemCount() > 0)
        menu->AppendMenu(MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
    menu->AppendMenu(MF_STRING, ID_FORM_VIEW_PRINT, "&Print...");
    menu->AppendMenu(MF_STRING, ID_FORM_VIEW_SAVE_AS, "&Save As...");
    menu->AppendMenu(MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
    menu->AppendMenu(MF_STRING, ID_FORM_DESIGN_MODE, "&Design Mode");
    if (IsDesigning()) {
        menu->AppendMenu(MF_STRING, ID_FORM_BOX_PROPERTIES, "Box Properties...");
        if (CFormBox* box = m_designCopy.FindBoxByName(m_canvas.GetSelectedName()))
            box->AddContextCommands(menu);
    }
}

LRESULT CDocumentFormView::OnCanvasNotify(CFormCanvasNotification* n)
{
    if (!n)
        return 0;
    CFormBox* box = IsDesigning() ? m_designCopy.FindBoxByName(m_canvas.GetSelectedName()) : nullptr;
    // While the box handles the event it can reach the event and this view.
    struct Link {
        CFormBox* box;
        ~Link()
        {
            if (box) {
                box->m_pNotification = nullptr;
                box->m_pDesignHost = nullptr;
            }
        }
    } link{box};
    if (box) {
        box->m_pNotification = n;
        box->m_pDesignHost = this;
    }
    switch (n->code) {
    case kCanvasLButtonDown: return box ? box->OnMouseDown() : 0;
    case kCanvasLButtonUp: return box ? box->OnMouseUp() : 0;
    case kCanvasDoubleClick:
        if (IsDesigning()) {
            if (!box || !box->OnDoubleClick()) {
                CDocumentFormViewCommand command(this, ID_FORM_BOX_PROPERTIES);
                RunCommand(command);
            }
        }
        return 1;
    case kCanvasDelete: return box ? box->OnDeleteKey() : 0;
    case kCanvasRButtonDown:
    case kCanvasContextMenu: {
        CPoint point(n->x, n->y);
        if (n->code == kCanvasRButtonDown) {
            m_canvas.ClientToScreen(&point);
        } else if (point.x < 0 || point.y < 0) {
            CRect client;
            GetClientRect(&client);
            point = client.CenterPoint();
            ClientToScreen(&point);
        }
        CMenu menu;
        if (!menu.CreatePopupMenu())
            return 0;
        AddContextMenuItems(&menu);
        const UINT chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y,
                                                AfxGetMainWnd());
        if (chosen && AfxGetMainWnd())
            AfxGetMainWnd()->SendMessage(WM_COMMAND, chosen, 0);
        return 1;
    }
    default: return 0;
    }
}

// ---------------------------------------------------------------- routing

BOOL CDocumentFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (IsDesigning())
        if (CFormBox* box = m_designCopy.FindBoxByName(m_canvas.GetSelectedName())) {
            box->m_pDesignHost = this;
            const BOOL handled = box->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
            box->m_pDesignHost = nullptr;
            if (handled)
                return TRUE;
        }
    switch (nID) {
    case ID_FORM_VIEW_PRINT:
    case ID_FORM_VIEW_SAVE_AS:
    case ID_FORM_BOX_PROPERTIES:
    case ID_FORM_DESIGN_MODE: {
        CDocumentFormViewCommand command(this, nID);
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    case ID_FORM_EXPORT_DISPLAYED: {
        CExportShownFormCommand command(this, nID, m_pRegister, GetFormKind(), m_strFormName);
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    case ID_FORM_PROPERTIES: {
        CShownFormPropertiesCommand command(this, nID, m_pRegister, GetFormKind(), m_strFormName, IsRecordValid(),
                                            [this] { ChooseForm(); });
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    default: break;
    }
    return CStatusBarFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDocumentFormView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_DOCFORM_ZOOM && HIWORD(wParam) == CBN_SELCHANGE) {
        const int zoom = m_canvas.GetZoomCombo().GetZoomIndex();
        if (!m_bZoomUpdate)
            if (CDocSettings* settings = SettingsOf(m_pRegister))
                settings->SetZoom(TypeIndex(), zoom);
        // The zoom box tells the canvas itself; when the notification did not come back
        // to it, the canvas is told here.
        const BOOL handled = CStatusBarFormView::OnCommand(wParam, lParam);
        if (m_canvas.GetZoomIndex() != zoom)
            m_canvas.OnZoomChanged();
        return handled || TRUE;
    }
    return CStatusBarFormView::OnCommand(wParam, lParam);
}

LRESULT CDocumentFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_FORMCANVAS_NOTIFY)
        return OnCanvasNotify(reinterpret_cast<CFormCanvasNotification*>(lParam));
    return CStatusBarFormView::WindowProc(message, wParam, lParam);
}

void CDocumentFormView::OnSetFocus(CWnd* pOldWnd)
{
    if (m_canvas.GetSafeHwnd()) {
        m_canvas.SetFocus();
        return;
    }
    CStatusBarFormView::OnSetFocus(pOldWnd);
}
