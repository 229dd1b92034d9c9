/*
 * Shows a stored text in a modal dialog, either for reading or as a question answered with Yes or
 * No. The constructor fixes the template from the flags or the caller's id, and from then on the
 * template alone tells whether it is a question. SetText and SetPrompt keep their strings in
 * members and copy them to the controls once the window exists; the data exchange writes them when
 * the dialog opens. Clicks and idle updates both go through short-lived command objects that read
 * the dialog's members, so Copy and Print work from the stored text and not from the edit control.
 */
#include "forms/printing/text_display_dlg.h"

#include "core/desktop/clipboard_text.h"
#include "core/process/shared_objects.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "ui/commands/command_object.h"
#include "ui/messages/text_display_hook.h"

namespace {
// The dialog's buttons as command objects, so that the idle update and the click agree.
class CTextDisplayCommand : public CCommandObject {
public:
    // Keeps the dialog under its own type as well, because the cases below need members of
    // CTextDisplayDlg. The pointer is not owned; the command lives on the stack of one handler
    // call.
    CTextDisplayCommand(CTextDisplayDlg* dialog, UINT id) : CCommandObject(dialog, id), m_pDialog(dialog) { }
    // The base class has the first word: when it refuses, the tests per button are not reached.
    // Yes and No have no test of their own and follow the base class alone.
    BOOL IsEnabled() override
    {
        if (!CCommandObject::IsEnabled())
            return FALSE;
        switch (m_nID) {
        case IDC_TEXT_DISPLAY_PRINT:
            return m_pDialog->m_bPrinterReady && m_pDialog->m_bControlsEnabled;
        case IDC_TEXT_DISPLAY_COPY:
            // Copy needs a text and the absence of TDF_NO_COPY. With flags 0x12 (TDF_OK_ONLY and
            // TDF_NO_COPY) the mask 0x10 leaves a bit set, so the answer is FALSE whatever the
            // text is.
            return !m_pDialog->m_strText.IsEmpty() && !(m_pDialog->m_nFlags & TDF_NO_COPY);
        default:
            return TRUE;
        }
    }
    void Execute() override
    {
        switch (m_nID) {
        case IDC_TEXT_DISPLAY_PRINT:
            m_pDialog->Print();
            break;
        case IDC_TEXT_DISPLAY_COPY:
            // Copies the whole stored text, whatever part of it is selected in the edit control.
            SetClipboardText(m_pDialog->GetSafeHwnd(), m_pDialog->m_strText);
            break;
        case IDC_TEXT_DISPLAY_YES:
            // Ends the dialog directly, without passing through OnOK, whose result depends on
            // TDF_DEFAULT_YES.
            m_pDialog->EndDialog(IDYES);
            break;
        // No is handled by the default case. A further button mapped in the constructor needs a
        // case of its own here, or a click on it would close the dialog with IDNO.
        default:
            m_pDialog->EndDialog(IDNO);
            break;
        }
    }
    CTextDisplayDlg* m_pDialog;
};
} // namespace

// Without TDF_OK_ONLY or TDF_CLOSE the dialog is a question, so flags of 0 give 642. It is static
// and depends on its argument alone, because the constructor needs it before the object is built.
UINT CTextDisplayDlg::ChooseTemplate(UINT flags)
{
    UINT id = (flags & (TDF_OK_ONLY | TDF_CLOSE)) ? IDD_TEXT_DISPLAY : IDD_TEXT_DISPLAY_QUESTION;
    // One offset serves both kinds: 654 - 641 = 13 turns 641 into 654 and 642 into 655. The wide
    // templates must therefore keep the same distance from their narrow ones; renumbering just one
    // of the pairs would open the wrong dialog.
    if (flags & TDF_WIDE)
        id += IDD_TEXT_DISPLAY_WIDE - IDD_TEXT_DISPLAY;
    return id;
}

// A templateId other than 0 wins over the flags. The choice is worked out twice, since the base
// class needs it before m_nTemplate exists; both times the flags are the same, so the two ids
// agree.
CTextDisplayDlg::CTextDisplayDlg(CDatabaseDoc* document, UINT flags, CWnd* parent, UINT templateId)
    : CPrintableDlg(document, templateId ? templateId : ChooseTemplate(flags), parent), m_nFlags(flags),
      m_nTemplate(templateId ? templateId : ChooseTemplate(flags))
{
    m_nPrintButton = IDC_TEXT_DISPLAY_PRINT;
    // The handlers outlive the loop, so they capture id by value and each keeps its own button.
    // They also hold this, and so are usable only as long as the dialog exists.
    for (UINT id : {IDC_TEXT_DISPLAY_PRINT, IDC_TEXT_DISPLAY_COPY, IDC_TEXT_DISPLAY_YES, IDC_TEXT_DISPLAY_NO}) {
        // The command is made anew for every click and every update. It caches nothing, so a text
        // or printer state that has changed in the meantime counts at once.
        MapCommand(id, [this, id] {
            CTextDisplayCommand command(this, id);
            RunCommand(command);
        });
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            CTextDisplayCommand command(this, id);
            UpdateCommandUI(command, ui);
        });
    }
}

// Goes by the template and not by the flags, so a template id given by the caller decides: 642 is
// a question even with TDF_OK_ONLY. An id other than 642 and 655 counts as a plain display.
BOOL CTextDisplayDlg::IsQuestion() const
{
    return m_nTemplate == IDD_TEXT_DISPLAY_QUESTION || m_nTemplate == IDD_TEXT_DISPLAY_WIDE_QUESTION;
}

// Before the window exists only the member is set, and DoDataExchange shows it later. Whether the
// prompt gets room is settled once, in OnInitDialog, so a prompt has to be set before the dialog
// opens. Null counts as an empty prompt.
void CTextDisplayDlg::SetPrompt(const char* text)
{
    m_strPrompt = text ? text : "";
    // The window has to be tested first, since looking up a control needs one; the second test
    // allows for a template without a prompt line.
    if (GetSafeHwnd() && GetDlgItem(IDC_TEXT_DISPLAY_PROMPT))
        SetDlgItemText(IDC_TEXT_DISPLAY_PROMPT, m_strPrompt);
}

// Besides the edit control this changes what Copy and Print deliver, as both read m_strText. An
// empty or null text also turns the Copy button off at its next update.
void CTextDisplayDlg::SetText(const char* text)
{
    m_strText = text ? text : "";
    if (GetSafeHwnd() && GetDlgItem(IDC_TEXT_DISPLAY_TEXT))
        SetDlgItemText(IDC_TEXT_DISPLAY_TEXT, m_strText);
}

// The flag tells an empty title from no title: after a call with null or an empty string
// GetHeaderLeft returns an empty header, while without a call it returns the caption.
void CTextDisplayDlg::SetPrintTitle(const char* title)
{
    m_strPrintTitle = title ? title : "";
    m_bPrintTitle = TRUE;
}

// Settles the layout, the default button and the focus. The result follows the dialog manager's
// rule: FALSE when this method has set the focus itself, TRUE to let the system give it to the
// first control.
BOOL CTextDisplayDlg::OnInitDialog()
{
    // The button is disabled as well as hidden, because a hidden button that is still enabled can
    // answer its access key.
    if (m_nFlags & TDF_NO_COPY)
        if (CWnd* copy = GetDlgItem(IDC_TEXT_DISPLAY_COPY)) {
            copy->EnableWindow(FALSE);
            copy->ShowWindow(SW_HIDE);
        }
    CPrintableDlg::OnInitDialog();
    CWnd* prompt = GetDlgItem(IDC_TEXT_DISPLAY_PROMPT);
    CWnd* text = GetDlgItem(IDC_TEXT_DISPLAY_TEXT);
    if (m_strPrompt.IsEmpty() && prompt && text) {
        // Without a prompt the text takes its place.
        CRect promptRect, textRect;
        // The rectangles come in screen coordinates, while MoveWindow places a child in the client
        // coordinates of its parent, hence the two conversions.
        prompt->GetWindowRect(&promptRect);
        text->GetWindowRect(&textRect);
        ScreenToClient(&promptRect);
        ScreenToClient(&textRect);
        // Only the top edge moves, so the text box grows upwards and keeps its bottom. With a
        // prompt at 10 and a text from 40 to 200 the height goes from 160 to 190.
        textRect.top = promptRect.top;
        text->MoveWindow(&textRect);
    }
    // A question is finished in this branch. The fixed font, the Close caption and the caret
    // placing below it apply to plain displays only.
    if (IsQuestion()) {
        // No is the default unless TDF_DEFAULT_YES asks for Yes, so a stray Enter does not agree
        // to anything by itself.
        const int def = (m_nFlags & TDF_DEFAULT_YES) ? IDC_TEXT_DISPLAY_YES : IDC_TEXT_DISPLAY_NO;
        // The default id alone is not enough: a push button that has the focus takes Enter for
        // itself, so the focus goes to the same button. Returning FALSE then keeps it there.
        SendMessage(DM_SETDEFID, static_cast<WPARAM>(def));
        if (CWnd* button = GetDlgItem(def))
            button->SetFocus();
        return FALSE;
    }
    // The control uses the font without owning it, so it gets the shared font object and not a
    // local one that would be gone when this method returns.
    if ((m_nFlags & TDF_FIXED_FONT) && text)
        text->SetFont(&g_fontFixedGui);
    // Only the caption changes. The button keeps the id IDOK, so a click still arrives in OnOK.
    if (m_nFlags & TDF_CLOSE)
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->SetWindowText("&Close");
    if (text) {
        // The text is read from its first line: it opens at its top, its caret there and
        // nothing selected (the focus a dialog gives its first edit would select it whole,
        // leaving it scrolled to its end).
        text->SetFocus();
        text->SendMessage(EM_SETSEL, 0, 0);
        // EM_SETSEL moves the caret but does not scroll to it, so this message has to come second.
        text->SendMessage(EM_SCROLLCARET, 0, 0);
        return FALSE;
    }
    return TRUE;
}

// Data goes one way only, from the members to the controls; on saving, nothing is read back from
// the text or the prompt. The edit control is attached before the text is written to it.
void CTextDisplayDlg::DoDataExchange(CDataExchange* pDX)
{
    CPrintableDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXT_DISPLAY_TEXT, m_textEdit);
    if (!pDX->m_bSaveAndValidate) {
        SetDlgItemText(IDC_TEXT_DISPLAY_TEXT, m_strText);
        if (!m_strPrompt.IsEmpty() && GetDlgItem(IDC_TEXT_DISPLAY_PROMPT))
            SetDlgItemText(IDC_TEXT_DISPLAY_PROMPT, m_strPrompt);
    }
}

// The result is IDYES or IDNO and not IDOK, even when the dialog has just an OK button. Callers
// that test the answer see IDNO unless TDF_DEFAULT_YES was given.
void CTextDisplayDlg::OnOK()
{
    EndDialog((m_nFlags & TDF_DEFAULT_YES) ? IDYES : IDNO);
}

// Escape and the close box count as No, even where TDF_DEFAULT_YES makes Yes the default.
void CTextDisplayDlg::OnCancel()
{
    EndDialog(IDNO);
}

void InstallTextDisplayDialog()
{
    SetTextDisplayHandler([](CWnd* parent, const char* caption, const char* text) {
        // The flags give 0x12, for which ChooseTemplate returns 641, the narrow display without a
        // question. There is no document behind the text, so the dialog gets null for it.
        CTextDisplayDlg dialog(nullptr, TDF_OK_ONLY | TDF_NO_COPY, parent);
        dialog.SetDialogCaption(caption);
        // With the prompt empty, OnInitDialog moves the text up into its place. The strings are
        // set before DoModal so that they are there when the window is filled.
        dialog.SetPrompt("");
        dialog.SetText(text);
        dialog.DoModal();
    });
}
