/*
 * Puts a button and a caption above a set of form views, one per form kind, and keeps the caption,
 * the stored settings and the active page in agreement. The register is not held by the pane
 * itself: it is read from the active page's view, so what the menu and the commands act on follows
 * page changes. The button builds a menu into m_formsMenu and posts the chosen id to the menu's
 * owner window; when that id is routed to OnCmdMsg here, it is resolved against the same
 * m_formsMenu and ends in ShowForm. ShowForm writes the settings first and then has the view
 * reload. The free functions at the end find the pane for a register and fall back to another
 * route when it has none.
 */
#include "designer/views/form_display_view.h"

#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "designer/organise/form_organiser.h"
#include "designer/views/document_form_view.h"
#include "designer/views/form_view_base.h"
#include "designer/views/text_form_views.h"
#include "forms/printing/form_output_dlg.h"
#include "forms/types/form_base.h"
#include "forms/types/form_lists.h"
#include "forms/types/form_type.h"
#include "platform/docview/docview.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/msgloop.h"
#include "records/common/form_options.h"
#include "shell/main_frame.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "ui/commands/command_object.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFormDisplayView, CRecordPagesWnd)

namespace {

// The pages, one per form kind. A kind's view joins the pane by its row here.
const FormDisplayPage kPages[] = {
    {0, "Document", RUNTIME_CLASS(CDocumentFormView),
     "Click here to display 'Document' forms, suitable for high quality printout."},
    {1, "Text", RUNTIME_CLASS(CTextFormView), "Click here to display 'Text' forms, e.g. for emailing a pedigree."},
    {2, "HTML", RUNTIME_CLASS(CHtmlFormView),
     "Click here to display 'HTML' forms, e.g. to publish a pedigree on the world wide web."},
};

constexpr UINT kButtonStrip = 1351;
constexpr int kDisplayImage = 31 * 256;

// Posted to itself by ShowForm for an HTML form: the reminder comes once the switch is done.
constexpr UINT WM_SHOW_HTML_REMINDER = WM_USER + 0x2F1;

const char kDisplayHint[] =
    "Click this button to display a different form. To ~customise~ the displayed form, use the Form Properties "
    "and/or Design Mode options on the Form menu. Or to add a completely new form, select New Form... from the "
    "Form menu.";

// Holds a term between tildes, so both places that show it pass it through ExpandedTerms first.
const char kHtmlReminder[] =
    "Please note that HTML forms are shown within ~AppName~ as the raw HTML text.\n\nTo see how an HTML form will "
    "appear in a browser, simply select HTML Preview from the Form menu.\n\nThis facility is also available on a "
    "popup menu - just right-click anywhere over the displayed HTML.";

// Null for a null register and for one whose document is not a CDatabaseDoc; callers test the
// result before using it.
CDocSettings* SettingsOf(CRecordRegister* reg)
{
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->GetSettings() : nullptr;
}

// What the pane asks of the view on a page: every page is a form view.
int KindOfView(const CWnd* view)
{
    // The cast gives null for a null view as well as for a window of another class, so both cases
    // yield -1 and no caller has to test the pointer first. The helpers below rely on the same
    // behaviour.
    auto* base = dynamic_cast<const CFormViewBase*>(view);
    return base ? base->GetFormKind() : -1;
}

CRecordRegister* RegisterOfView(const CWnd* view)
{
    auto* base = dynamic_cast<const CFormViewBase*>(view);
    return base ? base->m_recordContext.m_pRegister : nullptr;
}

BOOL ViewHasRecord(CWnd* view)
{
    auto* base = dynamic_cast<CFormViewBase*>(view);
    return base && base->m_recordContext.IsRecordValid();
}

CString FormNameOfView(CWnd* view)
{
    auto* base = dynamic_cast<CFormViewBase*>(view);
    return base ? base->m_strFormName : CString();
}

// The view loads the record type's current form of its kind and shows it, keeping the
// forms menu.
void ShowCurrentFormIn(CWnd* view)
{
    if (auto* base = dynamic_cast<CFormViewBase*>(view))
        base->OnUpdate(nullptr, 1, nullptr);
}

// New Form and Organise Forms from the pane, and the Display button, as commands: always
// available (the Display button says itself why it does nothing in design mode).
class CDisplayViewCommand : public CCommandObject {
public:
    CDisplayViewCommand(CFormDisplayView* view, UINT id) : CCommandObject(view, id), m_pView(view) { }
    void Execute() override
    {
        // Tested before the register, because OnDisplayButton makes its own checks and must still
        // be able to show its design mode message when there is no register.
        if (m_nID == IDC_FORM_DISPLAY_BUTTON) {
            m_pView->OnDisplayButton();
            return;
        }
        CRecordRegister* reg = m_pView->GetRegister();
        if (!reg)
            return;
        CWnd* owner = AfxGetMainWnd();
        if (m_nID == ID_FORM_NEW)
            NewRegisterForm(owner, reg);
        else
            OrganiseRegisterForms(owner, reg);
    }
    CFormDisplayView* m_pView;
};

} // namespace

// Returns the static table itself, which the caller must not free; count is derived from the array
// size, so a new row is counted without a change here.
const FormDisplayPage* GetFormDisplayPages(int& count)
{
    count = int(sizeof(kPages) / sizeof(kPages[0]));
    return kPages;
}

CFormDisplayView::CFormDisplayView() = default;
CFormDisplayView::~CFormDisplayView() = default;

void CFormDisplayView::GetPageRect(LPRECT lpRect)
{
    CRect client;
    GetClientRect(&client);
    // The pages get what lies below the strip. In a pane only 10 high with a strip of 23, top
    // becomes 10, giving an empty rectangle instead of an inverted one. Until CreateControls has
    // run the strip height is 0 and the pages would take the whole client area.
    client.top = std::min<LONG>(client.bottom, m_nStripHeight);
    *lpRect = client;
}

BOOL CFormDisplayView::CreateControls()
{
    CFont* font = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    // The size given here is provisional; RepositionPages applies the measured one. The same holds
    // for the caption's rectangle below.
    if (!m_displayButton.Create(" Display ", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 20), this,
                                IDC_FORM_DISPLAY_BUTTON))
        return FALSE;
    m_displayButton.SetFont(font);
    // The picture at the right, the text just before it.
    m_displayButton.SetImageAlignment(3);
    m_displayButton.SetTextAlignment(3);
    m_displayButton.SetImagePlacement(3);
    m_displayButton.SetBitmap(kButtonStrip, RGB(255, 0, 255), 16, 15, kDisplayImage, kDisplayImage);
    // "&" in a form's name shows as it is.
    if (!m_caption.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, CRect(64, 0, 74, 10), this,
                          IDC_FORM_DISPLAY_CAPTION))
        return FALSE;
    m_caption.SetFont(font);
    // Measured on a memory context: a window's own context exists only while it paints.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(font);
    const CSize text = dc.GetTextExtent(CString(" Display "));
    // The old font goes back before the context is destroyed, so the shared stock font is not left
    // selected in it.
    dc.SelectObject(old);
    // The strip must hold the picture as well as the text, and the picture is 15 high, so a lower
    // font does not shrink it.
    const int textHeight = std::max<int>(text.cy, 15);
    CRect window, client;
    m_displayButton.GetWindowRect(&window);
    m_displayButton.GetClientRect(&client);
    // Text width, 20 for picture and margins, and whatever border the button window has outside
    // its client area. A text of 45 by 13 on a borderless button gives a width of 45 + 20 + 0 = 65
    // and a strip height of 15 + 8 + 0 = 23.
    m_nButtonWidth = int(text.cx) + 20 + std::max<int>(window.Width() - client.Width(), 0);
    m_nStripHeight = textHeight + 8 + std::max<int>(window.Height() - client.Height(), 0);
    m_hints.SetHint(&m_displayButton, ExpandedTerms(kDisplayHint));
    m_hints.ApplyTipsEnabled();
    return TRUE;
}

void CFormDisplayView::RepositionPages()
{
    // Skipped while either control is missing, but the base class still lays out its pages below.
    if (m_displayButton.GetSafeHwnd() && m_caption.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* old = dc.SelectObject(m_caption.GetFont());
        const int height = dc.GetTextExtent(CString("Xy")).cy;
        dc.SelectObject(old);
        m_displayButton.MoveWindow(0, 0, m_nButtonWidth, m_nStripHeight);
        const int x = m_nButtonWidth + 4;
        // Centres one line of text in the strip: with a strip of 23 and a line of 13 the top is
        // (23 - 13) / 2 = 5. The width is held at 0 when the pane is narrower than the button and
        // gap, where the subtraction would go negative.
        m_caption.MoveWindow(x, std::max(0, (m_nStripHeight - height) / 2), std::max<int>(client.Width() - x, 0),
                             height);
    }
    CRecordPagesWnd::RepositionPages();
}

void CFormDisplayView::AddInitialPages(void* pContext)
{
    // A page that cannot be added is skipped, which shifts the ones after it. A page's index
    // therefore need not equal its kind, and code looking for a kind must go through FindKindPage.
    for (const FormDisplayPage& row : kPages)
        if (CTabPage* page = AddPage(-1, row.title, row.viewClass, pContext))
            page->m_strTooltip = row.tooltip;
}

void CFormDisplayView::OnPageChanged(int, int)
{
    // The indexes are not needed, as the caption is read from whichever page is active now.
    RefreshCaption();
}

void CFormDisplayView::SetRecord(CRecordRegister* reg, CRecordIndex* index, DWORD record)
{
    // The base class comes first: the caption asks the view whether it has a valid record, so
    // refreshing earlier would describe the previous one.
    CRecordPagesWnd::SetRecord(reg, index, record);
    RefreshCaption();
}

CDocumentFormView* CFormDisplayView::GetDocumentView() const
{
    const int page = FindKindPage(0);
    return page >= 0 ? dynamic_cast<CDocumentFormView*>(GetPageWnd(page)) : nullptr;
}

CWnd* CFormDisplayView::GetCurrentFormView() const
{
    return GetActivePageWnd();
}

CRecordRegister* CFormDisplayView::GetRegister() const
{
    // Asks the active view each time instead of keeping a copy, so the answer can change when
    // another page is selected.
    return RegisterOfView(GetCurrentFormView());
}

int CFormDisplayView::GetCurrentKind() const
{
    return KindOfView(GetCurrentFormView());
}

int CFormDisplayView::FindKindPage(int kind) const
{
    // Asks each view for its kind and returns the first match.
    for (int i = 0; i < GetPageCount(); ++i)
        if (KindOfView(GetPageWnd(i)) == kind)
            return i;
    return -1;
}

CRect CFormDisplayView::GetCaptionRect() const
{
    CRect r;
    if (!m_caption.GetSafeHwnd())
        return r;
    m_caption.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
}

void CFormDisplayView::RefreshCaption()
{
    CWnd* view = GetCurrentFormView();
    // With no caption window or no active view the text already shown is left as it is.
    if (!m_caption.GetSafeHwnd() || !view)
        return;
    CString text = FormNameOfView(view);
    if (!ViewHasRecord(view))
        text += " (no record to display)";
    m_caption.SetWindowText(text);
}

void CFormDisplayView::ShowForm(int kind, const char* name)
{
    CRecordRegister* reg = GetRegister();
    // The register comes from the page active now, before any switch, and stays the one used
    // throughout. Kinds outside 0 to 2 are ignored.
    if (!reg || kind < 0 || kind > 2)
        return;
    CDocSettings* settings = SettingsOf(reg);
    const int position = int(reg->m_nIndex);
    // Must precede the page switch and the reload, since the view loads the type's current form by
    // itself and would otherwise show the former one. A null name is stored as an empty text.
    if (settings)
        settings->SetFormName(position, kind, name ? name : "");
    const int page = FindKindPage(kind);
    if (page >= 0 && page != GetCurrentPage())
        SelectPage(page);
    if (settings)
        settings->SetDataView(position, kind);
    // False when the kind has no page or the switch did not take place; the page still in front is
    // then not reloaded for a form of another kind.
    if (GetCurrentKind() == kind)
        ShowCurrentFormIn(GetCurrentFormView());
    RefreshCaption();
    // The reminder about HTML forms comes once the switch is done: queued with the main
    // window's messages under its prompt key, else posted to this window.
    if (kind == 2) {
        if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); frame && frame->GetSafeHwnd())
            frame->QueueMessage("HTMLFormPreviewReminder", ExpandedTerms(kHtmlReminder));
        else if (GetSafeHwnd())
            PostMessage(WM_SHOW_HTML_REMINDER, 0, 0);
    }
}

int CFormDisplayView::BuildDisplayMenu(CPopupMenuEx& menu)
{
    CRecordRegister* reg = GetRegister();
    // Cleared before the register is tested, so that entries of an earlier menu cannot be resolved
    // after a build that stops early.
    m_formsMenu.Clear();
    m_pMenuRegister = reg;
    if (!reg)
        return 0;
    // The forms lists fill themselves with the record type's built-in forms when first used.
    for (int kind = 0; kind < 3; ++kind)
        if (CFormList* list = GetRegisterFormList(*reg, kind, TRUE); list && list->GetCount() == 0)
            list->Refresh();
    m_formsMenu.Rebuild(*reg, RegisterRecordForms(*reg), FormTypeNouns);
    if (m_formsMenu.GetItemCount() == 0)
        return 0;
    // Without a form view the kind is -1, which is treated as 0, the document kind, when marking
    // the current form.
    const int kind = std::max(GetCurrentKind(), 0);
    CDocSettings* settings = SettingsOf(reg);
    m_formsMenu.MarkCurrentForm(kind, settings ? settings->GetFormName(int(reg->m_nIndex), kind) : CString());
    const int written = m_formsMenu.AddToPopup(menu);
    menu.AppendSeparator();
    menu.AddCommand(0, ID_FORM_NEW);
    menu.AddCommand(0, ID_FORM_ORGANISE);
    // Counts the forms entries alone; the separator and the two commands after it are not
    // included.
    return written;
}

void CFormDisplayView::OnDisplayButton()
{
    // The design mode test comes first, so the user gets an explanation even when there is nothing
    // to list.
    if (IsFormDesignMode()) {
        InfoBox(nullptr, 0, "%s", "Forms button not available in Design Mode.");
        return;
    }
    if (!GetCurrentFormView())
        return;
    CPopupMenuEx menu;
    CWnd* owner = AfxGetMainWnd();
    menu.m_pOwnerWnd = owner ? owner : this;
    CRect button;
    m_displayButton.GetWindowRect(&button);
    // The position is in screen coordinates, as GetWindowRect delivers it: the menu's corner goes
    // to the button's lower left.
    menu.m_bRelative = FALSE;
    menu.SetPosition(&m_displayButton, button.left, button.bottom, 0);
    if (BuildDisplayMenu(menu) == 0)
        return;
    const UINT chosen = menu.Track(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON);
    // Posted, not sent, so the command runs after this handler has returned and its local menu
    // object is gone. Zero means there is no command to post.
    if (chosen && menu.m_pOwnerWnd->GetSafeHwnd())
        menu.m_pOwnerWnd->PostMessage(WM_COMMAND, WPARAM(chosen), 0);
}

BOOL CFormDisplayView::RunFormsMenuCommand(UINT nID)
{
    // Command ids have a meaning only within the menu they were built for. If the active view now
    // shows another register, the same id could name a form of the wrong record type, so it is
    // refused.
    if (!m_pMenuRegister || m_pMenuRegister != GetRegister())
        return FALSE;
    CString name, caption, text;
    int kind = -1;
    if (!m_formsMenu.ResolveCommand(int(nID), name, kind, caption, text))
        return FALSE;
    // A form name takes precedence; an entry without one shows its explanation, passed through %s
    // so that a percent sign in it is not read as a format. A resolved id counts as handled even
    // if it has neither.
    if (!name.IsEmpty())
        ShowForm(kind, name);
    else if (!caption.IsEmpty() && !text.IsEmpty())
        InfoBoxPrintableCaption(nullptr, caption, "%s", text.GetString());
    return TRUE;
}

BOOL CFormDisplayView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The forms menu's entries, while no form is designed.
    if (nID >= ID_FORMS_MENU_FIRST && nID <= ID_FORMS_MENU_LAST && !IsFormDesignMode() &&
        GetCurrentFormView()) {
        // An id in the range that is not in the last menu, or belongs to another register's menu,
        // falls through to the base class at the end.
        if (m_pMenuRegister && m_pMenuRegister == GetRegister() && m_formsMenu.GetItemByCommand(int(nID))) {
            if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (nCode == CN_COMMAND) {
                // A non-null pHandlerInfo means the caller only asks whether a handler exists, so
                // the answer is TRUE but the command must not run.
                if (!pHandlerInfo)
                    RunFormsMenuCommand(nID);
                return TRUE;
            }
        }
    }
    if (nID == IDC_FORM_DISPLAY_BUTTON || nID == ID_FORM_NEW || nID == ID_FORM_ORGANISE) {
        // The current page first: a view that handles New Form or Organise Forms itself keeps them.
        if (nID != IDC_FORM_DISPLAY_BUTTON && CRecordPagesWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        // Lives on the stack, for this one dispatch only.
        CDisplayViewCommand command(this, nID);
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    return CRecordPagesWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CFormDisplayView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SHOW_HTML_REMINDER) {
        // Uses the same prompt key as the message queued on the main frame in ShowForm, so both
        // routes share one reminder.
        InfoBox("HTMLFormPreviewReminder", 0, "%s", ExpandedTerms(kHtmlReminder).GetString());
        return 0;
    }
    return CRecordPagesWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- the pane of the main window

BOOL FormTypeNouns(const CRecordFormType* type, CString& singular, CString& plural)
{
    // For a type of another class, or null, both output strings are left untouched.
    auto* formType = dynamic_cast<const CFormType*>(type);
    if (!formType)
        return FALSE;
    singular = formType->m_strSingular;
    plural = formType->m_strPlural;
    return TRUE;
}

const CRecordTypeForms* RegisterRecordForms(CRecordRegister& reg)
{
    // The document list, kind 0, answers for the record type whatever kind the caller is
    // interested in; the field table serves when that list is missing or names no forms.
    if (CFormList* list = GetRegisterFormList(reg, 0, TRUE); list && list->m_pRecordForms)
        return list->m_pRecordForms;
    return reg.m_pFieldTable;
}

CFormDisplayView* FindFormDisplayView(const CRecordRegister* reg)
{
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    auto* pane = frame ? dynamic_cast<CTabContainerWnd*>(frame->GetRightPane()) : nullptr;
    if (!pane || !reg)
        return nullptr;
    // The blank page comes first; then one page per register.
    return dynamic_cast<CFormDisplayView*>(pane->GetPageWnd(int(reg->m_nIndex) + 1));
}

void ShowFormInPane(CRecordRegister& reg, int kind, const char* name)
{
    // ShowForm acts on the view's own register and returns without storing anything when it has
    // none. Comparing the registers first sends a page not yet given its register to
    // ShowRegisterForm, so the request is not lost.
    if (CFormDisplayView* view = FindFormDisplayView(&reg); view && view->GetRegister() == &reg) {
        view->ShowForm(kind, name);
        return;
    }
    ShowRegisterForm(reg, kind, name);
}
