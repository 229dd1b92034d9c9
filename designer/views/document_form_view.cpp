/*
 * Shows one form of a record type on a drawing canvas, filled with the view's current record, and
 * prints, exports or edits it. Menu commands arrive in OnCmdMsg, are wrapped in a command object
 * that decides whether they may run, and end in the view's own methods; mouse and key events come
 * from the canvas as a window message and go to OnCanvasNotify. Design mode is a global flag, and
 * while it is on the edits live in m_designCopy, whose text is handed to the canvas after a
 * change. Nothing reaches the stored form list until design mode is left and the user agrees.
 */
#include "designer/views/document_form_view.h"
#include "designer/views/form_view_base.h"

#include "core/desktop/shared_drawing.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "forms/printing/form_bitmap_export_dlg.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/printing/printer_paper_config.h"
#include "forms/types/form_lists.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/msgbox.h"
#include "platform/menus/menu.h"
#include "records/common/record_menus.h"
#include "records/common/record_scope.h"
#include "shell/main_frame.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/commands/command_object.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_functions.h"
#include "values/drawing/menu_picture_codes.h"
#include "values/terms_service.h"

#include <algorithm>

// MFC creates the view through its runtime class, so the constructor must stay callable without
// arguments.
IMPLEMENT_DYNCREATE(CDocumentFormView, CFormViewBase)

namespace {

constexpr char kZoomHint[] =
    "Click here to zoom in and out of the displayed form. TIP: if you can't see all of a form on screen, try "
    "'dragging' the form: press and HOLD DOWN the left mouse button anywhere on the displayed form, then move the "
    "mouse. You'll soon get the idea!";

// Null when there is no register or its document is not a CDatabaseDoc, so callers test the result
// before reading or storing a setting.
CDocSettings* SettingsOf(CRecordRegister* reg)
{
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->GetSettings() : nullptr;
}

// The view's commands: those of the form views (a record shown, forms of the kind there)
// with what each asks of the view besides.
class CDocumentFormViewCommand : public CFormViewCommand {
public:
    CDocumentFormViewCommand(CDocumentFormView* view, UINT id) : CFormViewCommand(view, id), m_pDocView(view)
    {
        if (id == ID_FORM_DESIGN_MODE)
            m_nUIMode = 2;
    }
    // The tests run from general to particular, and their order matters: the printer/paper command
    // is answered before the IsFormShown test, so it stays available for a named form that the
    // canvas could not lay out.
    BOOL IsEnabled() override
    {
        if (!CFormViewCommand::IsEnabled())
            return FALSE;
        // The configuration is edited without the form laid out, but never while designing.
        if (m_nID == ID_FORM_PRINTER_PAPER)
            return !g_designMode && !m_pDocView->GetFormName().IsEmpty();
        if (!m_pDocView->IsFormShown())
            return FALSE;
        // Needs a selected box as well as design mode, since EditBoxProperties finds its box by
        // the selected name.
        if (m_nID == ID_FORM_BOX_PROPERTIES)
            return m_pDocView->IsDesigning() && !m_pDocView->GetCanvas().GetSelectedName().IsEmpty();
        return TRUE;
    }
    // The check mark follows the global flag rather than this view's canvas.
    int GetCheck() override { return m_nID == ID_FORM_DESIGN_MODE && g_designMode ? 1 : 0; }
    void Execute() override
    {
        switch (m_nID) {
        case ID_FORM_VIEW_PRINT: m_pDocView->PrintForm(); break;
        case ID_FORM_VIEW_PRINT_RECENT: m_pDocView->PrintRecentForm(); break;
        case ID_FORM_VIEW_SAVE_AS: m_pDocView->SaveFormAs(); break;
        case ID_FORM_PRINTER_PAPER: m_pDocView->EditPrinterPaper(); break;
        case ID_FORM_BOX_PROPERTIES: m_pDocView->EditBoxProperties(); break;
        case ID_FORM_DESIGN_MODE: m_pDocView->ToggleDesignMode(); break;
        default: break;
        }
    }

private:
    CDocumentFormView* m_pDocView;
};

} // namespace

CDocumentFormView::CDocumentFormView() : CFormViewBase(IDD_DOCUMENT_FORM_VIEW), m_canvas(TRUE) { }

CDocumentFormView::~CDocumentFormView() = default;

// The register's index, under which the zoom and the recently printed forms are kept in the
// document settings; -1 without a register.
int CDocumentFormView::TypeIndex() const
{
    return GetRegister() ? static_cast<int>(GetRegister()->m_nIndex) : -1;
}

// Besides binding the label, the first exchange creates the canvas and fills the zoom box. The
// window handle test makes that happen once, as data exchange can run again during the life of the
// view.
void CDocumentFormView::DoDataExchange(CDataExchange* pDX)
{
    CFormViewBase::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DOCFORM_ZOOM_LABEL, m_zoomLabel);
    if (!m_canvas.GetSafeHwnd()) {
        // Created with an empty rectangle, because LayoutControls gives the canvas its real place
        // later.
        m_canvas.CreateEx(WS_EX_CLIENTEDGE, CFormPreviewWnd::GetWindowClassName(), "docform",
                          WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, IDC_DOCFORM_CANVAS);
        m_canvas.SetScrollSizes(1, 1, SIZE{0, 0}, SIZE{0, 0});
        // While this counter is above zero, OnCommand does not store zoom changes, so filling the
        // box with its default cannot overwrite the zoom the user chose earlier. Each increment
        // needs its matching decrement, or later choices would no longer be remembered.
        ++m_bZoomUpdate;
        m_canvas.FillZoomCombo(this, IDC_DOCFORM_ZOOM, kZoomPageWidth);
        --m_bZoomUpdate;
        m_canvas.AttachDescription(this, IDC_DOCFORM_DESCRIPTION, 0, 1);
        if (CWnd* zoom = GetDlgItem(IDC_DOCFORM_ZOOM))
            m_hints.SetHint(zoom, kZoomHint);
        m_hints.ApplyTipsEnabled();
    }
}

// Works from the right edge inwards: zoom box, then its label, then the description in what is
// left, with the canvas below them. Returns FALSE without moving anything while one of the four
// windows does not exist yet.
BOOL CDocumentFormView::LayoutControls(int left, int top, int right, int bottom)
{
    CWnd* zoom = GetDlgItem(IDC_DOCFORM_ZOOM);
    CWnd* description = GetDlgItem(IDC_DOCFORM_DESCRIPTION);
    if (!m_canvas.GetSafeHwnd() || !zoom || !m_zoomLabel.GetSafeHwnd() || !description)
        return FALSE;
    // Gives a control's present place in this view's client coordinates, so that the code below
    // can move it by a difference and keep its size.
    auto placeOf = [this](CWnd* w) {
        CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    };
    CRect zoomRect = placeOf(zoom);
    // Shifts the box to the right edge without resizing it: with right at 800 and the box ending
    // at 300, it moves by 500.
    zoomRect.OffsetRect(right - zoomRect.right, top - zoomRect.top);
    zoom->MoveWindow(&zoomRect);
    CRect label = placeOf(&m_zoomLabel);
    // Centres the label on the zoom box: heights of 24 and 14 put it 5 pixels below the top of the
    // box. A label taller than the box starts level with it instead of above the area.
    const int labelTop = zoomRect.top + std::max(0, (zoomRect.Height() - label.Height()) / 2);
    label.OffsetRect(zoomRect.left - 4 - label.right, labelTop - label.top);
    m_zoomLabel.MoveWindow(&label);
    // The description runs from under the caption of the display view above (the form's
    // name) to just before the label, as high as it.
    int descriptionLeft = left;
    if (auto* parent = dynamic_cast<CFormViewParent*>(GetParent())) {
        CRect caption = parent->GetCaptionRect();
        if (!caption.IsRectEmpty()) {
            // The caption rectangle is in the parent's client coordinates, so it goes through
            // screen coordinates to reach this view's.
            GetParent()->ClientToScreen(&caption);
            ScreenToClient(&caption);
            descriptionLeft = caption.left;
        }
    }
    // In a narrow window the label can lie left of the description's start; the maximum then gives
    // a line of zero width instead of a reversed rectangle.
    CRect line(descriptionLeft, label.top, std::max(descriptionLeft, label.left - 8), label.bottom);
    description->MoveWindow(&line);
    const int canvasTop = std::max<int>(label.bottom, zoomRect.bottom) + 2;
    // The bottom is never above the top, so a view too low for the controls leaves a canvas of
    // zero height.
    m_canvas.MoveWindow(CRect(left, canvasTop, right, std::max(canvasTop, bottom)));
    return TRUE;
}

// ---------------------------------------------------------------- record and form

void CDocumentFormView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The base handles the update first, and the zoom is then read for the register the view has
    // afterwards.
    CFormViewBase::OnUpdate(pSender, lHint, pHint);
    SelectStoredZoom();
}

// An empty or null name clears the canvas. In design mode the name does not choose what is drawn:
// the canvas gets the design copy, so unsaved edits survive a refresh.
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

// Brings the pane text, the canvas record and the zoom box into line with the present state.
// ToggleDesignMode relies on it too, and must set the global flag before the call for the pane to
// show the right word.
void CDocumentFormView::OnRecordChanged()
{
    SetPaneText(ID_FORM_KIND_PANE, g_designMode ? "Design" : "Document");
    CFormViewBase::OnRecordChanged();
    // An invalid record is passed as the canvas's own "no record" value rather than as the view's
    // number.
    m_canvas.SetRecord(GetRegister(), IsRecordValid() ? GetRecord() : kFormCanvasNoRecord);
    if (CWnd* zoom = GetDlgItem(IDC_DOCFORM_ZOOM))
        zoom->EnableWindow(IsRecordValid() && GetFormCount() > 0);
}

// Applies the zoom remembered for this record type. An index outside 0 to kZoomCount - 1 is
// ignored and the present zoom stays.
void CDocumentFormView::SelectStoredZoom()
{
    CDocSettings* settings = SettingsOf(GetRegister());
    if (!settings || !m_canvas.GetZoomCombo().GetSafeHwnd())
        return;
    const int zoom = settings->GetZoom(TypeIndex());
    if (zoom < 0 || zoom >= kZoomCount)
        return;
    // Guarded so that selecting the stored zoom is not taken for a choice by the user and written
    // back to the settings.
    ++m_bZoomUpdate;
    m_canvas.SetZoomIndex(zoom);
    --m_bZoomUpdate;
}

// Looks among forms of kind 0, the kind this view works with. Callers treat an empty result as an
// unknown or unusable form.
CString CDocumentFormView::LookUpDefinition(const char* name) const
{
    return LookUpFormText(GetRegister(), 0, name);
}

// Having forms is not enough: the canvas must also have managed to lay one out.
BOOL CDocumentFormView::IsFormShown() { return GetFormCount() > 0 && m_canvas.HasLayout(); }

// ---------------------------------------------------------------- design mode

void CDocumentFormView::ToggleDesignMode()
{
    // Entering: the stored text must be present and readable, otherwise the view beeps and stays
    // in display mode with the flag unchanged.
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
        // Selects the first box, so that commands that need a selection can be used at once; a
        // form without boxes starts with none.
        if (m_designCopy.GetBoxCount() > 0)
            m_canvas.SelectBox(m_designCopy.GetBox(0)->m_props.m_strName);
        OnRecordChanged();
        return;
    }
    // Leaving: the question is asked only if the canvas text differs from the starting text.
    // Cancel returns before anything is changed, so the design session goes on as it was.
    if (m_canvas.GetFormDefinition() != m_strStartingText) {
        const int answer = ShowAppMessage("Do you want to keep the changes have been made to the active form?", "",
                                          MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES) {
            if (CFormList* list = GetFormList()) {
                // SetAt takes the text and the icon together, so the form's present icon is looked
                // up first to be kept; -1 is the value passed when the lookup finds none.
                LONG icon = -1;
                list->m_pictures.Lookup(m_canvas.GetFormName(), icon);
                list->SetAt(m_canvas.GetFormName(), m_canvas.GetFormDefinition(), icon);
            }
            if (auto* doc = GetRegister() ? dynamic_cast<CDatabaseDoc*>(GetRegister()->m_pDocument) : nullptr)
                doc->SetModifiedFlag(TRUE);
        }
    }
    m_canvas.SetMode(kFormCanvasDisplay, FALSE);
    m_canvas.ClearSelection();
    // Setting the name again takes the canvas off the design text and back to the form as stored.
    // After Yes that is the edited form, after No the one from before the session.
    m_canvas.SetFormName(m_canvas.GetFormName(), TRUE);
    g_designMode = 0;
    OnRecordChanged();
}

// Must be called before the design copy is altered, because CommitDesignChange goes back to this
// text. There is one level: each call replaces the previous point.
CString CDocumentFormView::SaveUndoPoint()
{
    m_strUndoText = m_designCopy.GetSettingsString();
    return m_strUndoText;
}

// Second half of an edit, after SaveUndoPoint and the change to m_designCopy. Returns 1 when the
// change stays and 0 when there was none or it was taken back, so the caller knows whether its new
// state holds.
int CDocumentFormView::CommitDesignChange(int changed)
{
    if (!changed)
        return 0;
    // The new text goes to the canvas before the check, as it is the canvas's layout that
    // CheckLayout examines.
    m_canvas.SetFormDefinition(m_designCopy.GetSettingsString(), TRUE);
    const CString problems = m_canvas.CheckLayout();
    if (problems.IsEmpty())
        return 1;
    CString question = "The following errors have been detected in the form layout:\n\n";
    question += problems;
    question += "\n\nDo you wish to keep the changes you just made?";
    // No is the default button, so pressing Enter takes the faulty change back.
    if (ShowAppMessage(question, "", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        return 1;
    // Canvas and design copy are both restored; with only one of them put back, the next edit
    // would start from a form other than the one on screen.
    m_canvas.SetFormDefinition(m_strUndoText, TRUE);
    m_designCopy.SetFromSettingsString(m_strUndoText);
    return 0;
}

// Edits the selected box in the design copy, between an undo point and a commit. Does nothing when
// the selected name matches no box.
void CDocumentFormView::EditBoxProperties()
{
    CFormBox* box = m_designCopy.FindBoxByName(m_canvas.GetSelectedName());
    if (!box)
        return;
    // Two parallel lists, with the name and the id of the same box at the same index. They include
    // the box being edited.
    CStringArray names;
    CArray<int, int> ids;
    for (int i = 0; i < m_designCopy.GetBoxCount(); ++i) {
        names.Add(m_designCopy.GetBox(i)->m_props.m_strName);
        ids.Add(m_designCopy.GetBox(i)->m_props.m_nId);
    }
    const CString undo = SaveUndoPoint();
    const BOOL changed =
        box->EditProperties(&m_designCopy, GetRegister(), GetRecord(), AfxGetMainWnd(), m_canvas.GetFormName(), undo,
                            names, ids);
    // Read after the dialog, which may have renamed the box, and before the commit, which may
    // reload the design copy. The selection by name then finds the box under its new name.
    const CString name = box->m_props.m_strName;
    if (CommitDesignChange(changed))
        m_canvas.SelectBox(name);
}

// ---------------------------------------------------------------- printing

void CDocumentFormView::PrintForm()
{
    const CString name = m_canvas.GetFormName();
    // While designing, the form is printed as it stands on the canvas, unsaved edits included;
    // otherwise the stored definition is used.
    const CString text = IsDesigning() ? m_designCopy.GetSettingsString() : LookUpDefinition(name);
    if (text.IsEmpty()) {
        ErrorBox(nullptr, 0, "Invalid form name '%s'", name.GetString());
        return;
    }
    CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, GetRegister(), AfxGetMainWnd(), name, text, m_recordContext.m_pIndex,
                      m_recordContext.m_nRecord, CRecordScope::kCurrent);
    dlg.DoModal();
}

void CDocumentFormView::SaveFormAs()
{
    const CString name = m_canvas.GetFormName();
    // Chooses the text as PrintForm does, so an export made while designing also shows the unsaved
    // edits.
    const CString text = IsDesigning() ? m_designCopy.GetSettingsString() : LookUpDefinition(name);
    if (text.IsEmpty()) {
        ErrorBox(nullptr, 0, "Invalid form name '%s'", name.GetString());
        return;
    }
    CFormBitmapExportDlg dlg(GetRegister(), AfxGetMainWnd(), name, text, m_recordContext.m_pIndex,
                             m_recordContext.m_nRecord, CRecordScope::kCurrent);
    dlg.DoModal();
}

// Fills names in the order of the stored list. It is emptied first and stays empty when the
// register, its settings or its form list is missing, which PrintRecentForm takes as nothing
// printed yet.
void CDocumentFormView::GetRecentNames(CStringArray& names)
{
    names.RemoveAll();
    CRecordRegister* reg = GetRegister();
    CDocSettings* settings = SettingsOf(reg);
    CFormList* forms = GetFormList();
    const CRecentList* recent = settings && forms ? settings->GetDocFormPrintList(TypeIndex()) : nullptr;
    if (!recent)
        return;
    for (int i = 0; i < recent->GetCount(); ++i) {
        CString text;
        // Forms given another name or deleted since they were printed are left out.
        if (forms->Lookup(recent->GetAt(i), text))
            names.Add(recent->GetAt(i));
    }
}

// Prints without showing the dialog, using the dialog object only for its checks and its printing.
// It takes the stored definition even in design mode, unlike PrintForm.
BOOL CDocumentFormView::PrintNamedAtOnce(const char* name)
{
    const CString text = LookUpDefinition(name);
    if (text.IsEmpty()) {
        ErrorBox(nullptr, 0, "Invalid form name '%s'", name ? name : "");
        return FALSE;
    }
    CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, GetRegister(), AfxGetMainWnd(), name, text, m_recordContext.m_pIndex,
                      m_recordContext.m_nRecord, CRecordScope::kCurrent);
    // A form that does not read has said so and prints nothing.
    if (!dlg.CheckFormData() || !dlg.CheckPrinter() || !dlg.PrintForm())
        return FALSE;
    // Reached only after a successful print, so a failed attempt does not enter the recent list.
    dlg.RememberPrintedForm();
    return TRUE;
}

void CDocumentFormView::FillRecentFormsMenu(CMenuEx& menu, const CStringArray& names)
{
    FillRecentFormsMenuFrom(menu, names, ID_RECENT_DOCUMENT_FORM_FIRST);
}

void CDocumentFormView::PrintRecentForm()
{
    // The menu is filled from this array and the choice comes back as an index into it, so it must
    // not change in between. With three names, a result of 1 prints the second.
    CStringArray names;
    GetRecentNames(names);
    if (names.GetSize() == 0) {
        PrintForm();
        return;
    }
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!frame)
        return;
    CPopupMenuEx menu;
    frame->ShowPopupMenu(menu);
    FillRecentFormsMenu(menu, names);
    const int chosen = frame->ChooseFromPopupMenu(menu);
    // A result outside the array, such as a negative one, prints nothing.
    if (chosen >= 0 && chosen < names.GetSize())
        PrintNamedAtOnce(names[chosen]);
}

// Follows the form's text to the name of its printer/paper configuration and edits that entry in
// the document, not the form itself. Returns TRUE only if a changed configuration was stored;
// Cancel, an error and OK without a change all give FALSE.
BOOL CDocumentFormView::EditPrinterPaper()
{
    CRecordRegister* reg = GetRegister();
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    if (!doc)
        return FALSE;
    // Uses the view's form name and the stored text, so it does not need the canvas to have a
    // layout.
    const CString text = LookUpDefinition(m_strFormName);
    if (text.IsEmpty()) {
        ErrorBox(nullptr, 0, "Unknown form '%s'", m_strFormName.GetString());
        return FALSE;
    }
    CDocumentForm form;
    if (!form.SetFromSettingsString(text)) {
        ErrorBox(nullptr, 0, "Invalid form '%s'", m_strFormName.GetString());
        return FALSE;
    }
    const CString configName = form.m_pageSettings.m_strPrinterConfig;
    CNamedItemList& configs = doc->GetPrinterPaperConfigs();
    CString stored;
    if (!configs.m_settings.Lookup(configName, stored)) {
        ErrorBox(nullptr, 0, "Unknown printer/paper configuration '%s'", configName.GetString());
        return FALSE;
    }
    CPrinterPaperConfig config;
    if (!config.SetFromSettingsString(stored)) {
        ErrorBox(nullptr, 0, "Invalid printer/paper configuration '%s'", configName.GetString());
        return FALSE;
    }
    CString caption = " '";
    caption += configName;
    caption += "' Printer/Paper Configuration Properties";
    if (!config.EditProperties(AfxGetMainWnd(), caption, FALSE, doc, 0))
        return FALSE;
    const CString changed = config.GetSettingsString();
    // Comparing the texts keeps an OK without changes from marking the document as modified and
    // refreshing the views.
    if (changed == stored)
        return FALSE;
    // The entry's picture is read and passed back, so that only the settings text changes.
    configs.SetAt(configName, changed, configs.GetPicture(configName));
    doc->SetModifiedFlag(TRUE);
    doc->UpdateViewsQuietly();
    return TRUE;
}

// ---------------------------------------------------------------- canvas events

void CDocumentFormView::AddContextMenuItems(CMenu* menu, CRecordCommandMap* table)
{
    CFormViewBase::AddContextMenuItems(menu, table);
    if (!menu)
        return;
    // The separator is added only when the base has put something in the menu, so the menu never
    // begins with one.
    if (menu->GetMenuItemCount() > 0)
        menu->AppendMenu(MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
    menu->AppendMenu(MF_STRING, ID_FORM_VIEW_PRINT, "&Print...");
    menu->AppendMenu(MF_STRING, ID_FORM_VIEW_SAVE_AS, "&Save As...");
    menu->AppendMenu(MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
    menu->AppendMenu(MF_STRING, ID_FORM_PROPERTIES, "Form Properties...");
    menu->AppendMenu(MF_STRING, ID_FORM_PRINTER_PAPER, "Printer/Paper Properties...");
    menu->AppendMenu(MF_STRING, ID_FORM_DESIGN_MODE, "&Design Mode");
    if (IsDesigning()) {
        menu->AppendMenu(MF_STRING, ID_FORM_BOX_PROPERTIES, "Box Properties...");
        // The selected box adds its own commands last; OnCmdMsg later offers commands to that same
        // box first.
        if (CFormBox* box = m_designCopy.FindBoxByName(m_canvas.GetSelectedName()))
            box->AddContextCommands(menu);
    }
}

// Walks a link path from the current record, one register per step. A path of two steps might lead
// from record 5 to record 12 of a second register and on to record 3 of a third, giving that third
// register and 3. The outputs are written only on success, so after FALSE they keep the caller's
// values.
BOOL CDocumentFormView::ResolveLink(const char* linkText, CRecordRegister*& reg, DWORD& record) const
{
    CRecordRegister* current = GetRegister();
    LONG n = m_recordContext.m_nRecord;
    if (!linkText || !*linkText || !current || n < 0 || n > 0xFFFFF)
        return FALSE;
    CString rest = linkText;
    // Every step uses up at least one character of the path, so the walk ends.
    while (!rest.IsEmpty()) {
        if (!current->m_pFieldTable || !current->IsAllocated(n))
            return FALSE;
        // ResolveLinkPrefix takes the part it has used off the front of rest; the old length is
        // kept to prove that it did.
        const int before = rest.GetLength();
        CRecordRegister* next = nullptr;
        LONG nextRecord = kFormViewNoRecord;
        if (!current->m_pFieldTable->ResolveLinkPrefix(current, n, rest, &next, &nextRecord) || !next ||
            rest.GetLength() >= before || nextRecord < 0 || nextRecord > 0xFFFFF)
            return FALSE;
        current = next;
        n = nextRecord;
    }
    // The loop checks a record before stepping from it, so the last one reached has not been
    // checked yet.
    if (!current->IsAllocated(n))
        return FALSE;
    reg = current;
    record = DWORD(n);
    return TRUE;
}

// Adds a submenu for the record a link leads to. Returns FALSE and leaves the menu alone in design
// mode, or when the link does not resolve to a record that can be fetched.
BOOL CDocumentFormView::AppendLinkedRecordMenu(CMenu* menu, const char* linkText)
{
    CRecordRegister* reg = nullptr;
    DWORD number = kFormCanvasNoRecord;
    if (!menu || IsDesigning() || !ResolveLink(linkText, reg, number))
        return FALSE;
    CRecord* record = reg->GetRecord(LONG(number));
    if (!record)
        return FALSE;
    // Named items ("Go To %s", "Tag %s", "Update %s") and the type's own commands, entered
    // in the context's command table, so that each acts on the linked record.
    constexpr DWORD kNamedItems = 1, kGoTo = 2, kTag = 8, kTypeCommands = 16;
    return AppendRecordContextSubmenu(*record, *menu, &m_recordContext.m_commandTable,
                                      kNamedItems | kGoTo | kTag | kTypeCommands, record->GetTitle(),
                                      int(ID_FORM_GO_TO_RECORD));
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
    if (n->code == kCanvasLButtonDown || n->code == kCanvasRButtonDown)
        ActivateInFrame();
    switch (n->code) {
    case kCanvasLButtonDown: return box ? box->OnMouseDown() : 0;
    case kCanvasLButtonUp: return box ? box->OnMouseUp() : 0;
    case kCanvasDoubleClick:
        if (IsDesigning()) {
            // The box gets the double click first; if it does not use it, or no box is selected,
            // the Box Properties command runs instead.
            if (!box || !box->OnDoubleClick()) {
                CDocumentFormViewCommand command(this, ID_FORM_BOX_PROPERTIES);
                RunCommand(command);
            }
        } else {
            // Outside design mode a double click on a link goes to the record it names.
            CRecordRegister* reg = nullptr;
            DWORD record = kFormCanvasNoRecord;
            if (ResolveLink(n->linkText, reg, record))
                if (auto* doc = dynamic_cast<CDatabaseDoc*>(reg->m_pDocument))
                    doc->GoToRecord(int(reg->m_nIndex), nullptr, LONG(record));
        }
        return 1;
    // Answers 1 only for a link that can be followed to an existing record, by the same walk that
    // a double click uses.
    case kCanvasLinkQuery: {
        CRecordRegister* reg = nullptr;
        DWORD record = kFormCanvasNoRecord;
        return ResolveLink(n->linkText, reg, record) ? 1 : 0;
    }
    case kCanvasDelete: return box ? box->OnDeleteKey() : 0;
    case kCanvasRButtonDown:
    case kCanvasContextMenu: {
        CPoint point(n->x, n->y);
        // A right click carries canvas client coordinates and needs converting, while the context
        // menu event is taken as screen coordinates. A negative coordinate there, as Windows sends
        // when the menu is asked for from the keyboard, puts the menu at the centre of the view.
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
        // The order matters: the linked record's commands go into the context's command table, so
        // they are added after the menu is prepared and before it is shown.
        m_recordContext.PrepareContextMenu(&menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point);
        // A link under the mouse offers the commands of the record it leads to.
        AppendLinkedRecordMenu(&menu, n->linkText);
        m_recordContext.ShowContextMenu(&menu, 0);
        return 1;
    }
    default: return 0;
    }
}

// ---------------------------------------------------------------- routing

BOOL CDocumentFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // In design mode the selected box sees each command before the view does, with the view as its
    // host only for the duration of the call. What it does not handle goes on below.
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
    case ID_FORM_VIEW_PRINT_RECENT:
    case ID_FORM_VIEW_SAVE_AS:
    case ID_FORM_PRINTER_PAPER:
    case ID_FORM_BOX_PROPERTIES:
    case ID_FORM_DESIGN_MODE: {
        CDocumentFormViewCommand command(this, nID);
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    case ID_FORM_SETTINGS_PRINTER:
    case ID_FORM_SETTINGS_WATERMARK:
    case ID_FORM_SETTINGS_BORDER: {
        // Form Properties opened at one page alone.
        const DWORD page = nID == ID_FORM_SETTINGS_PRINTER ? 0x1000 : nID == ID_FORM_SETTINGS_WATERMARK ? 0x2000 : 0x4000;
        // The page bit is combined with 1, so the border command, for example, passes 0x4001.
        CFormPropertiesCommand command(this, nID, page | 1);
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    default: break;
    }
    // Form Properties, Export Form and the record's own commands are the base's.
    return CFormViewBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDocumentFormView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_DOCFORM_ZOOM && HIWORD(wParam) == CBN_SELCHANGE) {
        // The new index is read before the base handles the message, so it can be compared with
        // the canvas's zoom afterwards.
        const int zoom = m_canvas.GetZoomCombo().GetZoomIndex();
        if (!m_bZoomUpdate)
            if (CDocSettings* settings = SettingsOf(GetRegister()))
                settings->SetZoom(TypeIndex(), zoom);
        // The zoom box tells the canvas itself; when the notification did not come back
        // to it, the canvas is told here.
        const BOOL handled = CFormViewBase::OnCommand(wParam, lParam);
        if (m_canvas.GetZoomIndex() != zoom)
            m_canvas.OnZoomChanged();
        // The zoom change counts as handled whatever the base answered.
        return handled || TRUE;
    }
    return CFormViewBase::OnCommand(wParam, lParam);
}

LRESULT CDocumentFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The canvas passes its event as a pointer in lParam, and the result of OnCanvasNotify goes
    // straight back to it as the answer.
    if (message == WM_FORMCANVAS_NOTIFY)
        return OnCanvasNotify(reinterpret_cast<CFormCanvasNotification*>(lParam));
    return CFormViewBase::WindowProc(message, wParam, lParam);
}

// Passes the focus on to the canvas, so that keys such as Delete reach it; before the canvas
// exists, the base handles the focus.
void CDocumentFormView::OnSetFocus(CWnd* pOldWnd)
{
    if (m_canvas.GetSafeHwnd()) {
        m_canvas.SetFocus();
        return;
    }
    CFormViewBase::OnSetFocus(pOldWnd);
}
