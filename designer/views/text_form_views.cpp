/*
 * Shows the current record through a text or HTML form in a child window of lines, and carries out
 * the commands on those lines: copy, save, print and preview. Form names and record changes go to
 * that window, and copy, save and preview read the lines back from it. Command ids pass through
 * OnCmdMsg to OnViewCommand, which wraps its own in a short-lived CTextualViewCommand that decides
 * whether they are available and calls the view. Clicks and menu requests come the other way, as
 * event messages to WindowProc. DoDataExchange must have created the window before layout or focus
 * can reach it.
 */
#include "designer/views/text_form_views.h"

#include "controls/file_choosers.h"
#include "core/desktop/clipboard_text.h"
#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/printing/text/print_text_form_dlg.h"
#include "forms/types/form_lists.h"
#include "forms/types/text/text_form_expansion.h"
#include "platform/dialogs/msgbox.h"
#include "platform/menus/menu.h"
#include "records/common/record_scope.h"
#include "shell/main_frame.h"
#include "store/registers/record_register.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_functions.h"
#include "values/drawing/menu_picture_codes.h"

#include <algorithm>

// The shared class has pure virtual functions, so it gets run-time type information only; the two
// concrete views can also be created from their run-time class.
IMPLEMENT_DYNAMIC(CTextualFormView, CFormViewBase)
IMPLEMENT_DYNCREATE(CTextFormView, CTextualFormView)
IMPLEMENT_DYNCREATE(CHtmlFormView, CTextualFormView)

static_assert(kFormCopyCommand == ID_FORM_COPY, "the page's Ctrl+C sends Copy To Clipboard");

namespace {

// Null without a register, or when the register's document is no CDatabaseDoc, so callers test the
// result before using it.
CDocSettings* SettingsOf(CRecordRegister* reg)
{
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->GetSettings() : nullptr;
}

// The commands of the two views: those of the form views, and only while the window's text
// is there to work with.
class CTextualViewCommand : public CFormViewCommand {
public:
    CTextualViewCommand(CTextualFormView* view, UINT nID) : CFormViewCommand(view, nID), m_pTextView(view) { }
    // The base's test comes first; the window is asked only when there are a valid record and a
    // form to show.
    BOOL IsEnabled() override { return CFormViewCommand::IsEnabled() && m_pTextView->GetTextWnd().IsBuilt(); }
    // Printing belongs to the text view and the preview to the HTML view. The casts make such an
    // id do nothing when the command was made for the other view.
    void Execute() override
    {
        switch (m_nID) {
        case ID_FORM_COPY: m_pTextView->CopyToClipboard(); break;
        case ID_FORM_SAVE_AS: m_pTextView->SaveAs(); break;
        case ID_FORM_PRINT:
            if (auto* text = dynamic_cast<CTextFormView*>(m_pTextView))
                text->Print();
            break;
        case ID_FORM_PRINT_RECENT:
            if (auto* text = dynamic_cast<CTextFormView*>(m_pTextView))
                text->PrintRecent();
            break;
        case ID_FORM_HTML_PREVIEW:
            if (auto* html = dynamic_cast<CHtmlFormView*>(m_pTextView))
                html->Preview();
            break;
        default: break;
        }
    }

private:
    // The same view as the base's m_pView, held under its own type so that the text functions can
    // be called without a cast. It is not owned.
    CTextualFormView* m_pTextView;
};

} // namespace

// ---- What the two views share ----------------------------------------------------------------

CTextualFormView::CTextualFormView(UINT nIDTemplate, UINT windowId, const char* windowName)
    : CFormViewBase(nIDTemplate), m_nWindowId(windowId), m_strWindowName(windowName)
{
}

CTextualFormView::~CTextualFormView() = default;

// Data exchange can run many times in a view's life. The window is made on the first run that
// finds the view with a handle, and later runs leave it alone.
void CTextualFormView::DoDataExchange(CDataExchange* pDX)
{
    CFormViewBase::DoDataExchange(pDX);
    CFormTextWnd& wnd = GetTextWnd();
    if (!wnd.GetSafeHwnd() && GetSafeHwnd()) {
        // The empty rectangle is only a start; LayoutControls gives the window its place and size.
        wnd.CreateEx(WS_EX_CLIENTEDGE, CFormPreviewWnd::GetWindowClassName(), m_strWindowName,
                     WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, m_nWindowId);
        wnd.SetScrollSizes(1, 1, SIZE{0, 0}, SIZE{0, 0});
    }
}

BOOL CTextualFormView::LayoutControls(int left, int top, int right, int bottom)
{
    CFormTextWnd& wnd = GetTextWnd();
    if (!wnd.GetSafeHwnd())
        return FALSE;
    // Keeps the rectangle from turning inside out when the view is very small: left 10 and right 4
    // give a right edge of 10, a width of zero.
    wnd.MoveWindow(CRect(left, top, std::max(left, right), std::max(top, bottom)));
    return TRUE;
}

// A null name counts as the empty one, and the empty name is passed on each time, even if the
// window has none already. The record is handed over last in every case, so a kept form still
// follows a change of record.
void CTextualFormView::ShowForm(const char* name)
{
    CFormTextWnd& wnd = GetTextWnd();
    const CString newName = name ? name : "";
    // The same form again keeps what was built: the record or the database changing is
    // what makes the window build again.
    if (!wnd.IsByName() || newName != wnd.GetFormName() || newName.IsEmpty())
        wnd.SetFormName(newName, TRUE);
    OnRecordChanged();
}

void CTextualFormView::OnRecordChanged()
{
    SetPaneText(IDS_FORM_KIND_PANE, GetKindWord());
    CFormViewBase::OnRecordChanged();
    // The context's own number for no record is not the window's, so any invalid record is
    // translated here. The register goes along even then, and is null until a first record has
    // been reported.
    GetTextWnd().SetRecord(m_recordContext.m_pRegister,
                           m_recordContext.IsRecordValid() ? DWORD(m_recordContext.m_nRecord) : kFormPreviewNoRecord);
}

// Makes a Copy command just to ask it, so the answer cannot drift from the rule that enables the
// menu item.
BOOL CTextualFormView::CanUseText()
{
    CTextualViewCommand command(this, ID_FORM_COPY);
    return command.IsEnabled();
}

void CTextualFormView::CopyToClipboard()
{
    SetClipboardText(GetSafeHwnd(), JoinLinesForClipboard(GetTextWnd().GetLines()));
}

BOOL CTextualFormView::SaveAs()
{
    CRecordRegister* reg = m_recordContext.m_pRegister;
    if (!reg)
        return FALSE;
    // The last path is stored by the register's position and the form kind, so text and HTML saves
    // of one record type are remembered apart.
    const int position = int(reg->m_nIndex);
    const int kind = GetFormKind();
    CDocSettings* settings = SettingsOf(reg);
    // The file saved last is only where the dialog starts: nothing is written until the
    // user has chosen, and the dialog asks before an existing file is replaced.
    const CString remembered = settings ? settings->GetFormSavedAs(position, kind) : CString();
    CUIntArray types;
    GetSaveFileTypes(types);
    CFileDialogEx dialog(FALSE, nullptr, remembered, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr,
                         AfxGetMainWnd());
    dialog.AddFileTypes(types);
    dialog.SetTitle(kind == 2 ? "Save Form HTML As" : "Save Form Text As");
    if (!remembered.IsEmpty())
        dialog.SetFileName(remembered);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    const CString path = dialog.GetChosenPath();
    if (path.IsEmpty())
        return FALSE;
    // Stored before the file is written: if the writing fails, the next dialog still starts from
    // this choice.
    if (settings)
        settings->SetFormSavedAs(position, kind, path);
    // An extension that gives type 0 falls back to the first type offered: HTML in the HTML view,
    // and in the text view the form's own type if it has one, else plain text.
    int type = GetFileTypeFromExtension(path);
    if (type == 0 && types.GetSize() > 0)
        type = int(types[0]);
    return WriteFormTextLines(GetTextWnd().GetLines(), path, type, nullptr);
}

// A right click comes in the text window's client coordinates and is converted to the screen. The
// point of any other event is used unconverted, unless a coordinate is negative, as in (-1, -1);
// then the menu opens at the centre of the view.
void CTextualFormView::ShowViewMenu(int code, int x, int y)
{
    CPoint point(x, y);
    if (code == kFormTextRButtonDown) {
        GetTextWnd().ClientToScreen(&point);
    } else if (x < 0 || y < 0) {
        CRect client;
        GetClientRect(&client);
        point = client.CenterPoint();
        ClientToScreen(&point);
    }
    CMenu popup;
    if (!popup.CreatePopupMenu())
        return;
    // Has to come before ShowContextMenu, which relies on the place and the command table set
    // here. The popup is still empty at this point; the items are added while it is being shown.
    m_recordContext.PrepareContextMenu(&popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point);
    m_recordContext.ShowContextMenu(&popup, 0);
}

// Derived views test their own ids first and then call this one, so FALSE here means that no level
// of the view knows the id. The command object lives for a single dispatch, in which nCode tells a
// menu update from an execution.
BOOL CTextualFormView::OnViewCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID != ID_FORM_COPY && nID != ID_FORM_SAVE_AS)
        return FALSE;
    CTextualViewCommand command(this, nID);
    return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
}

BOOL CTextualFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The virtual call starts at the most derived view. Ids it refuses go on to the base, which
    // has the record's commands and Form Properties.
    if (OnViewCommand(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFormViewBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CTextualFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TEXTFORMWND_EVENT || message == WM_HTMLFORMWND_EVENT) {
        // The event belongs to the sender and is read during this call only, so the message has to
        // be sent while the structure is alive.
        const auto* event = reinterpret_cast<const CFormTextWndEvent*>(lParam);
        // Activation precedes the menu, so the command chosen from it finds this view active. A
        // menu request without a click does not activate.
        if (event && (event->code == kFormTextLButtonDown || event->code == kFormTextRButtonDown))
            ActivateInFrame();
        if (event && (event->code == kFormTextRButtonDown || event->code == kFormTextContextMenu))
            ShowViewMenu(event->code, event->x, event->y);
        return 0;
    }
    return CFormViewBase::WindowProc(message, wParam, lParam);
}

// Hands the focus on to the lines, so that keys such as Ctrl+C act there. The base is used only
// while the window does not exist.
void CTextualFormView::OnSetFocus(CWnd* pOldWnd)
{
    if (GetTextWnd().GetSafeHwnd()) {
        GetTextWnd().SetFocus();
        return;
    }
    CFormViewBase::OnSetFocus(pOldWnd);
}

// ---- The text form view ----------------------------------------------------------------------

CTextFormView::CTextFormView() : CTextualFormView(IDD_TEXT_FORM_VIEW, CTextFormWnd::kControlId, "textform") { }

void CTextFormView::GetSaveFileTypes(CUIntArray& types)
{
    // The form's own file type first, then plain text when that is another.
    const int own = m_wnd.GetForm().m_settings.m_nFileType;
    types.RemoveAll();
    // A file type of zero or less means none is set, and plain text is then the only type offered.
    // A form whose own type is plain text also gets a single entry.
    if (own > 0)
        types.Add(UINT(own));
    if (own != CTextFormSettings::kPlainTextFileType)
        types.Add(UINT(CTextFormSettings::kPlainTextFileType));
}

void CTextFormView::AppendMenuItems(CMenu* menu)
{
    // The text after the tab only displays the key; the key itself has to be bound elsewhere.
    menu->AppendMenu(MF_STRING, ID_FORM_PRINT, "&Print...\tCtrl+P");
    menu->AppendMenu(MF_STRING, ID_FORM_COPY, "&Copy To Clipboard\tCtrl+C");
    menu->AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "&Save As...");
    // The cast picks the string overload of AppendMenu; a bare nullptr would fit the bitmap
    // overload as well.
    menu->AppendMenu(MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
    menu->AppendMenu(MF_STRING, ID_FORM_PROPERTIES, "Form Properties...");
}

BOOL CTextFormView::OnViewCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == ID_FORM_PRINT || nID == ID_FORM_PRINT_RECENT) {
        CTextualViewCommand command(this, nID);
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    return CTextualFormView::OnViewCommand(nID, nCode, pExtra, pHandlerInfo);
}

void CTextFormView::Print()
{
    CRecordRegister* reg = m_recordContext.m_pRegister;
    const CString name = m_wnd.GetFormName();
    // Looked up by kind 1, the text forms. A form that exists but has an empty text is refused
    // just like an unknown name.
    const CString text = LookUpFormText(reg, 1, name);
    if (text.IsEmpty()) {
        ErrorBox(nullptr, 0, "Invalid text form name '%s'", name.GetString());
        return;
    }
    CPrintTextFormDlg dialog(reg, nullptr, name, text, m_recordContext.m_pIndex, m_recordContext.m_nRecord,
                             CRecordScope::kCurrent);
    dialog.DoModal();
}

// The list is emptied first, so a missing register, settings or list leaves no names, which
// PrintRecent takes as a reason to open the print dialog.
void CTextFormView::GetRecentNames(CStringArray& names)
{
    names.RemoveAll();
    CRecordRegister* reg = m_recordContext.m_pRegister;
    CDocSettings* settings = SettingsOf(reg);
    CFormList* forms = GetFormList();
    if (!settings || !forms)
        return;
    const CRecentList* recent = settings->GetTextFormPrintList(int(reg->m_nIndex));
    if (!recent)
        return;
    for (int i = 0; i < recent->GetCount(); ++i) {
        CString text;
        // Forms given another name or deleted since they were printed are left out.
        if (forms->Lookup(recent->GetAt(i), text))
            names.Add(recent->GetAt(i));
    }
}

BOOL CTextFormView::PrintNamedAtOnce(const char* name)
{
    CRecordRegister* reg = m_recordContext.m_pRegister;
    const CString text = LookUpFormText(reg, 1, name);
    if (text.IsEmpty()) {
        ErrorBox(nullptr, 0, "Invalid form name '%s'", name ? name : "");
        return FALSE;
    }
    CPrintTextFormDlg dialog(reg, nullptr, name, text, m_recordContext.m_pIndex, LONG(m_wnd.GetRecord()),
                             CRecordScope::kCurrent);
    // Runs the dialog's steps without showing it. Each step needs the one before, and the first
    // that fails ends the job.
    if (!dialog.LoadForm() || !dialog.InitPrinter(FALSE) || !dialog.RunPrintJob())
        return FALSE;
    // Reached only after a successful print, so a failed job does not change the recent list.
    dialog.AddToRecentList();
    return TRUE;
}

void CTextFormView::FillRecentFormsMenu(CMenuEx& menu, const CStringArray& names)
{
    // Item ids count up from 56000, so the third name gets 56002. The Form menu's ids begin at
    // 56200, which leaves room for 200 names.
    FillRecentFormsMenuFrom(menu, names, ID_RECENT_FORM_FIRST);
}

void CTextFormView::PrintRecent()
{
    CStringArray names;
    GetRecentNames(names);
    if (names.GetSize() == 0) {
        Print();
        return;
    }
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!frame)
        return;
    CPopupMenuEx menu;
    frame->ShowPopupMenu(menu);
    FillRecentFormsMenu(menu, names);
    // The result is used as an index into names: with three names 0 to 2 are accepted, and a
    // negative value means that nothing was chosen. The menu must therefore keep the order of
    // names.
    const int chosen = frame->ChooseFromPopupMenu(menu);
    if (chosen < 0 || chosen >= names.GetSize())
        return;
    PrintNamedAtOnce(names[chosen]);
}

// ---- The HTML form view ----------------------------------------------------------------------

CHtmlFormView::CHtmlFormView() : CTextualFormView(IDD_HTML_FORM_VIEW, CHtmlFormWnd::kControlId, "htmlform") { }

// Defined here because the header only declares CTempFile, and destroying m_previews needs the
// complete type.
CHtmlFormView::~CHtmlFormView() = default;

// HTML has to stay first, since SaveAs falls back on the first entry.
void CHtmlFormView::GetSaveFileTypes(CUIntArray& types)
{
    types.RemoveAll();
    types.Add(FILETYPE_HTML);
    types.Add(FILETYPE_TEXT);
}

void CHtmlFormView::AppendMenuItems(CMenu* menu)
{
    menu->AppendMenu(MF_STRING, ID_FORM_COPY, "&Copy To Clipboard\tCtrl+C");
    menu->AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "&Save As...");
    menu->AppendMenu(MF_STRING, ID_FORM_HTML_PREVIEW, "&HTML Preview...");
}

BOOL CHtmlFormView::OnViewCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == ID_FORM_HTML_PREVIEW) {
        CTextualViewCommand command(this, nID);
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    return CTextualFormView::OnViewCommand(nID, nCode, pExtra, pHandlerInfo);
}

CString CHtmlFormView::Preview()
{
    // A new file of our own for every preview, in the program's private temporary folder
    // and made only when the name is free: the browser may still be reading the last one,
    // and nobody else can put a file or a link in its place.
    if (TempFilesFolder().IsEmpty()) {
        ErrorBox(nullptr, 0, "%s", "Unable to determine temporary files folder.");
        return CString();
    }
    auto file = std::make_unique<CTempFile>();
    file->SetName("html");
    if (!file->Create()) {
        const CString text = FileErrorText(2, file->GetName(), FILETYPE_HTML);
        ErrorBox(nullptr, 0, "%s", text.GetString());
        file->m_strName.Empty(); // never ours: nothing to remove
        return CString();
    }
    // Copied before the move, after which file is null. The view takes the file over before
    // anything is written, so one whose writing fails is still cleaned up with the others.
    const CString path = file->GetName();
    m_previews.push_back(std::move(file));
    if (!WriteFormTextLines(m_wnd.GetLines(), path, FILETYPE_HTML, nullptr))
        return CString();
    OpenFileWithAssociatedProgram(path);
    return path;
}

// The text and HTML pages get their menus' items through the base's right-button menu.
void CTextualFormView::AddContextMenuItems(CMenu* menu, CRecordCommandMap* table)
{
    CFormViewBase::AddContextMenuItems(menu, table);
    if (!menu)
        return;
    // Items may already be there, such as the record's commands; on an empty menu a separator
    // would stand at the top.
    if (menu->GetMenuItemCount() > 0)
        menu->AppendMenu(MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
    AppendMenuItems(menu);
}
