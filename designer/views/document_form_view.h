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

#include "forms/ui/form_canvas.h"
#include "forms/ui/form_design_host.h"
#include "platform/controls/controls.h"
#include "ui/windows/form_views.h"
#include "ui/windows/record_pages_wnd.h"

class CMenu;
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
    ID_FORM_VIEW_SAVE_AS = 33167,
};
// The status pane that names what the view shows ("Document" or "Design").
constexpr UINT ID_FORM_KIND_PANE = 33149;

class CDocumentFormView : public CStatusBarFormView, public CRecordShowingPage, public CFormDesignHost {
    DECLARE_DYNCREATE(CDocumentFormView)
public:
    CDocumentFormView();
    ~CDocumentFormView() override;

    // --- The record and the form
    void ShowRecordOf(CRecordRegister* reg, CRecordIndex* index, DWORD record) override;
    BOOL IsRecordValid() const;
    int GetFormKind() const { return 0; }
    // Chooses the form to show (the type's current document form, else the first), and
    // shows it.
    void ChooseForm();
    void ShowForm(const char* name);
    void OnRecordChanged();
    const CString& GetFormName() const { return m_strFormName; }
    CFormCanvas& GetCanvas() { return m_canvas; }

    // --- Design mode
    BOOL IsDesigning() const { return m_canvas.GetMode() == kFormCanvasDesign; }
    // Enters design mode (beeps for a form that cannot be designed) or leaves it, asking
    // whether to keep a changed form.
    void ToggleDesignMode();
    void EditBoxProperties();
    CString SaveUndoPoint() override;
    int CommitDesignChange(int changed) override;
    CDocumentForm* GetDesignForm() override { return &m_designCopy; }
    CRecordRegister* GetDesignRegister() const override { return m_pRegister; }
    DWORD GetDesignRecord() const override { return m_nRecord; }
    // The definition text of a form of the type: the stored one, else the built-in one.
    CString LookUpDefinition(const char* name) const;

    // --- Commands
    BOOL IsFormShown();
    void PrintForm();
    void SaveFormAs();
    void AddContextMenuItems(CMenu* menu);

    // --- Canvas notifications
    LRESULT OnCanvasNotify(CFormCanvasNotification* n);
    // The record a link path leads to from the current record.
    BOOL ResolveLink(const char* linkText, CRecordRegister*& reg, DWORD& record) const;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL LayoutControls(int left, int top, int right, int bottom) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnInitialUpdate() override;

    CFormCanvas m_canvas;
    CStatic m_zoomLabel;
    int m_bZoomUpdate = 0;
    CString m_strStartingText;
    CDocumentForm m_designCopy;
    CString m_strUndoText;

    CRecordRegister* m_pRegister = nullptr;
    CRecordIndex* m_pIndex = nullptr;
    DWORD m_nRecord = kFormCanvasNoRecord;
    CString m_strFormName;

private:
    int TypeIndex() const;
    void SelectStoredZoom();
};
