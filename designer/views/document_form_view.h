// The "Document" page beside a record list: the current record of the record type shown
// through the type's current document form on a zoomable canvas, with a line naming the
// printer set-up and the zoom box above it. The zoom is remembered per record type.
//
// Design Mode turns the canvas into the form designer: the form is copied (the design
// copy), the first box is selected, and every design action follows one protocol:
// SaveUndoPoint, the change to the design copy, then CommitDesignChange, which lays the
// form out again, checks the layout and, when the check finds problems, asks whether to
// keep the change and otherwise puts the saved text back. The canvas only selects boxes and
// reports mouse and keys; the view hands them to the selected box (a box with items of its
// own acts on them) or opens the box's property sheet. Leaving design mode asks whether the
// changed form replaces the stored one.
#pragma once

#include "designer/views/form_view_base.h"
#include "forms/ui/form_canvas.h"
#include "forms/ui/form_design_host.h"
#include "platform/controls/controls.h"
#include "ui/windows/form_views.h"
#include "ui/windows/record_pages_wnd.h"

class CMenu;
class CMenuEx;
class CRecordIndex;
class CRecordRegister;

constexpr UINT IDD_DOCUMENT_FORM_VIEW = 466;
enum DocumentFormViewControl : UINT {
    IDC_DOCFORM_CANVAS = 39248,
    IDC_DOCFORM_DESCRIPTION = 39249,
    IDC_DOCFORM_ZOOM = 39250,
    IDC_DOCFORM_ZOOM_LABEL = 39251,
};
enum DocumentFormCommand : UINT {
    ID_FORM_BOX_PROPERTIES = 33152,
    ID_FORM_DESIGN_MODE = 33154,
    ID_FORM_VIEW_PRINT = 33163,
    ID_FORM_PRINTER_PAPER = 33164,
    ID_FORM_VIEW_PRINT_RECENT = 33165,
    ID_FORM_VIEW_SAVE_AS = 33167,
    ID_FORM_GO_TO_RECORD = 33220,
    // The form's properties sheet opened at one page alone.
    ID_FORM_SETTINGS_PRINTER = 34470,
    ID_FORM_SETTINGS_WATERMARK = 34471,
    ID_FORM_SETTINGS_BORDER = 34472,
};
// The status pane that names what the view shows ("Document" or "Design").
constexpr UINT ID_FORM_KIND_PANE = 33149;
// The recently printed forms' popup items.
constexpr UINT ID_RECENT_DOCUMENT_FORM_FIRST = 56000;

class CDocumentFormView : public CFormViewBase, public CFormDesignHost {
    DECLARE_DYNCREATE(CDocumentFormView)
public:
    CDocumentFormView();
    ~CDocumentFormView() override;

    // --- The record and the form (the record and the form's name are the base's)
    BOOL IsRecordValid() const { return m_recordContext.IsRecordValid(); }
    int GetFormKind() const override { return 0; }
    void ShowForm(const char* name) override;
    void OnRecordChanged() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    const CString& GetFormName() const { return m_strFormName; }
    CFormCanvas& GetCanvas() { return m_canvas; }
    CRecordRegister* GetRegister() const { return m_recordContext.m_pRegister; }
    DWORD GetRecord() const
    {
        return m_recordContext.m_nRecord < 0 ? kFormCanvasNoRecord : DWORD(m_recordContext.m_nRecord);
    }

    // --- Design mode
    BOOL IsDesigning() const { return m_canvas.GetMode() == kFormCanvasDesign; }
    // Enters design mode (beeps for a form that cannot be designed) or leaves it, asking
    // whether to keep a changed form.
    void ToggleDesignMode();
    void EditBoxProperties();
    CString SaveUndoPoint() override;
    int CommitDesignChange(int changed) override;
    CDocumentForm* GetDesignForm() override { return &m_designCopy; }
    CRecordRegister* GetDesignRegister() const override { return GetRegister(); }
    DWORD GetDesignRecord() const override { return GetRecord(); }
    // The definition text of a form of the type: the stored one, else the built-in one.
    CString LookUpDefinition(const char* name) const;

    // --- Commands
    BOOL IsFormShown();
    void PrintForm();
    // The popup of the record type's recently printed document forms that still exist; the
    // one chosen prints at once with its remembered choices. With none, Print.
    void PrintRecentForm();
    // The recently printed names still among the record type's document forms.
    void GetRecentNames(CStringArray& names);
    // The popup's items: the names in order, ids from ID_RECENT_DOCUMENT_FORM_FIRST, each
    // with the picture its form's icon number stands for (none where it stands for none).
    void FillRecentFormsMenu(CMenuEx& menu, const CStringArray& names);
    // Prints the named form at once on its own printer. TRUE when printed.
    BOOL PrintNamedAtOnce(const char* name);
    void SaveFormAs();
    // Edits the printer/paper configuration the shown form uses (shared by every form that
    // names it). TRUE when a changed configuration was stored.
    BOOL EditPrinterPaper();
    void AddContextMenuItems(CMenu* menu, CRecordCommandMap* table) override;

    // --- Canvas notifications
    LRESULT OnCanvasNotify(CFormCanvasNotification* n);
    // The record a link path leads to from the current record, one link name at a time.
    BOOL ResolveLink(const char* linkText, CRecordRegister*& reg, DWORD& record) const;
    // Outside design mode, when the link leads to a record: a submenu under that record's
    // name with its own commands (go to it, tag it, update it and its type's commands), which
    // act on that record, not on the record shown. FALSE when nothing was appended.
    BOOL AppendLinkedRecordMenu(CMenu* menu, const char* linkText);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL LayoutControls(int left, int top, int right, int bottom) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* pOldWnd) override;

    CFormCanvas m_canvas;
    CStatic m_zoomLabel;
    int m_bZoomUpdate = 0;
    CString m_strStartingText;
    CDocumentForm m_designCopy;
    CString m_strUndoText;

private:
    int TypeIndex() const;
    void SelectStoredZoom();
};
