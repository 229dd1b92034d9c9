// Answers the program's message boxes in tests as the user would: each box that opens is
// recorded (text, caption, style, buttons, default, escape answer, check box caption), its
// check box ticked when asked, and then a button clicked or Escape pressed. Other modal
// dialogs go to the hook installed before the driver (a dialog script), else are cancelled.
#pragma once

#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "platform/testing/testing_dialogs.h"
#include "ui/messages/message_box_dlg.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct BoxSeen {
    std::string text;
    std::string caption;
    std::string check; // the check box caption; empty without one
    UINT style = 0;
    UINT extended = 0;
    std::vector<int> buttons;
    std::vector<std::string> captions;
    int defaultId = 0;
    int escapeId = 0;
    int focusId = 0;
};

struct BoxAction {
    int click = 0;        // the button to click; 0: the default button
    bool tick = false;    // tick "don't ask again" first
    bool escape = false;  // press Escape first
};

class CBoxDriver {
public:
    CBoxDriver()
    {
        VlEnsureGuiEngine();
        m_old = VlSetModalDialogHook([this](CDialog* dialog) { Handle(dialog); });
    }
    ~CBoxDriver() { VlSetModalDialogHook(m_old); }

    std::deque<BoxAction> actions;
    std::vector<BoxSeen> seen;
    // Runs inside each box before it is answered (screenshots, extra checks).
    std::function<void(CMyMessageBoxDlg*)> inspect;
    // When no action is queued: the button to click (0: the default).
    int answer = 0;

private:
    void Handle(CDialog* dialog)
    {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog);
        if (!box) {
            // Other dialogs go to the script installed before the driver, if any.
            if (m_old)
                m_old(dialog);
            else
                dialog->EndDialog(IDCANCEL);
            return;
        }
        BoxSeen s;
        s.text = (const char*)box->m_strText;
        s.caption = (const char*)box->GetCaption();
        s.style = box->m_nStyle;
        s.extended = box->m_nExtended;
        s.defaultId = box->m_nDefaultId;
        s.escapeId = box->m_nEscapeId;
        s.focusId = vl::testing::FocusId(box);
        for (int id : GetMessageBoxButtons(box->m_nStyle, box->m_nExtended)->buttons) {
            if (id && box->GetDlgItem(id)) {
                s.buttons.push_back(id);
                CString caption;
                box->GetDlgItem(id)->GetWindowText(caption);
                s.captions.push_back((const char*)caption);
            }
        }
        if (CWnd* check = box->GetDlgItem(IDC_MSGBOX_ASK_AGAIN)) {
            CString caption;
            check->GetWindowText(caption);
            s.check = (const char*)caption;
        }
        seen.push_back(s);
        if (inspect)
            inspect(box);
        BoxAction action;
        if (!actions.empty()) {
            action = actions.front();
            actions.pop_front();
        } else {
            action.click = answer;
        }
        if (action.tick)
            vl::testing::Click(box, IDC_MSGBOX_ASK_AGAIN);
        if (action.escape)
            vl::testing::PressKey(box, VK_ESCAPE);
        if (box->m_nAnswer != 0)
            return; // Escape ended it
        int id = action.click ? action.click : box->m_nDefaultId;
        if (box->GetDlgItem(id))
            vl::testing::Click(box, id);
        else
            box->EndDialog(id); // an answer the row does not offer: the caller's fake
    }
    VlModalDialogHook m_old;
};
