/*
 * Finds dialog controls by id and feeds them keys, clicks and text, and answers modal dialogs and
 * message boxes from a queue of steps. Helpers that take a control id share one lookup, so a
 * missing control is reported on stderr and the call does nothing. A script hooks itself in when
 * built, and both hooks take from the front of the same queue, so steps must be queued in the
 * order the windows open. Its destructor puts the earlier hooks back.
 */
#include "platform/testing/testing_dialogs.h"

#include "platform/windows/wnd_qt.h"
#include "platform/dialogs/msgbox.h"
#include "platform/testing/testing.h"

#include <cstdio>

namespace vl::testing {

namespace {
CWnd* Item(CWnd* pDialog, int nID)
{
    CWnd* c = pDialog ? pDialog->GetDlgItem(nID) : nullptr;
    if (!c)
        std::fprintf(stderr, "Vellory test driver: the dialog has no control %d\n", nID);
    return c;
}
} // namespace

void TypeInto(CWnd* pDialog, int nID, const char* text)
{
    CWnd* c = Item(pDialog, nID);
    if (!c)
        return;
    if (auto* dlg = dynamic_cast<CDialog*>(pDialog))
        dlg->GotoDlgCtrl(c);
    else
        c->SetFocus();
    // The whole text is selected so that the first character typed replaces it; with empty text no
    // key follows and the old text stays.
    c->SendMessage(EM_SETSEL, 0, -1);
    // A keystroke may destroy the control, so the handle is read beforehand and IsWindow is asked
    // before c is used again.
    HWND h = c->GetSafeHwnd();
    for (const char* p = text ? text : ""; *p && IsWindow(h); ++p) {
        const char one[2] = {*p, 0};
        VlSendKey(c, 0, one);
    }
}

void SetText(CWnd* pDialog, int nID, const char* text)
{
    if (CWnd* c = Item(pDialog, nID))
        c->SetWindowText(text);
}

CString GetText(CWnd* pDialog, int nID)
{
    CString s;
    if (CWnd* c = Item(pDialog, nID))
        c->GetWindowText(s);
    return s;
}

void Click(CWnd* pDialog, int nID)
{
    CWnd* c = Item(pDialog, nID);
    if (!c)
        return;
    CRect rc;
    c->GetClientRect(&rc);
    VlSendMouseClick(c, rc.CenterPoint());
}

void PressKey(CWnd* pDialog, UINT vk, bool shift, bool ctrl, bool alt, const char* text)
{
    CWnd* target = CWnd::GetFocus();
    if (!target || (target != pDialog && !pDialog->IsChild(target)))
        target = pDialog;
    // The modifiers are down for the length of the key, as GetKeyState reports them.
    if (shift)
        VlSetKeyState(VK_SHIFT, true);
    if (ctrl)
        VlSetKeyState(VK_CONTROL, true);
    if (alt)
        VlSetKeyState(VK_MENU, true);
    VlSendKey(target, vk, text, shift, ctrl, alt);
    if (shift)
        VlSetKeyState(VK_SHIFT, false);
    if (ctrl)
        VlSetKeyState(VK_CONTROL, false);
    if (alt)
        VlSetKeyState(VK_MENU, false);
}

int FocusId(CWnd* pDialog)
{
    CWnd* f = CWnd::GetFocus();
    // Climbs to the dialog's direct child, so focus on an edit inside a combo box gives the combo
    // box's id; focus outside the dialog gives 0.
    while (f && f->GetParent() && f->GetParent() != pDialog)
        f = f->GetParent();
    return f && f->GetParent() == pDialog ? f->GetDlgCtrlID() : 0;
}

BOOL Grab(CWnd* pWnd, const char* path) { return VlGrabWindowToPng(pWnd, path); }

} // namespace vl::testing

VlDialogScript::VlDialogScript()
{
    m_oldDialogHook = VlSetModalDialogHook([this](CDialog* dlg) {
        CString caption;
        dlg->GetWindowText(caption);
        m_seen.emplace_back(caption.GetString());
        // A step of the other kind stays at the front: with a message box step queued first, a
        // dialog is cancelled as unexpected and Done() stays false.
        if (m_steps.empty() || m_steps.front().messageBox) {
            m_errors.push_back("unexpected dialog \"" + std::string(caption.GetString()) + "\"");
            dlg->EndDialog(IDCANCEL);
            return;
        }
        // The step leaves the queue before it runs, because it may itself open a dialog or box
        // that needs the next step.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step.dialog(dlg);
    });
    m_oldBoxHook = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
        m_seen.emplace_back(text ? text : "");
        if (m_steps.empty() || !m_steps.front().messageBox) {
            m_errors.push_back("unexpected message box \"" + std::string(text ? text : "") + "\"");
            return VlMessageBoxDefaultId(type);
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        // A mismatch is only recorded; the scripted answer is still returned. An empty expected
        // text accepts any box.
        if (!step.expected.empty() && std::string(text ? text : "").find(step.expected) == std::string::npos)
            m_errors.push_back("message box \"" + std::string(text ? text : "") + "\" does not say \"" +
                               step.expected + "\"");
        return step.answer;
    });
}

VlDialogScript::~VlDialogScript()
{
    // The hooks capture this, so they must be gone before the object is. Nested scripts have to
    // end in reverse order for the right hooks to return.
    VlSetModalDialogHook(std::move(m_oldDialogHook));
    VlSetMessageBoxHook(std::move(m_oldBoxHook));
}

VlDialogScript& VlDialogScript::OnDialog(std::function<void(CDialog*)> step)
{
    m_steps.push_back(Step{false, std::move(step), 0, {}});
    return *this;
}

VlDialogScript& VlDialogScript::AnswerMessageBox(int answer, const char* expectedText)
{
    m_steps.push_back(Step{true, nullptr, answer, expectedText ? expectedText : ""});
    return *this;
}
