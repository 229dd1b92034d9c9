// Driving dialogs in tests, headless: type into and click controls by id, press keys as
// the user would, answer the modal dialogs and message boxes that open from a script, and
// grab a dialog to PNG.
#pragma once

#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Input to a dialog's controls, through the same path as the user's.
namespace vl::testing {
// Focuses the control, selects its text and types `text` key by key (WM_CHAR each).
void TypeInto(CWnd* pDialog, int nID, const char* text);
// Replaces the control's text as the program would (WM_SETTEXT).
void SetText(CWnd* pDialog, int nID, const char* text);
CString GetText(CWnd* pDialog, int nID);
// A mouse click in the middle of the control.
void Click(CWnd* pDialog, int nID);
// A key pressed on the window that has the focus (or on the dialog itself).
void PressKey(CWnd* pDialog, UINT vk, bool shift = false, bool ctrl = false, bool alt = false, const char* text = "");
int FocusId(CWnd* pDialog);
BOOL Grab(CWnd* pWnd, const char* path);
} // namespace vl::testing

// A script of answers for the modal dialogs and message boxes that open while it is
// installed. Each modal dialog takes the next dialog step when its loop starts; each message
// box the next answer. Anything unexpected ends that dialog with IDCANCEL (a message box
// with its default button) and is recorded in Errors().
class VlDialogScript {
public:
    VlDialogScript();
    ~VlDialogScript();
    VlDialogScript(const VlDialogScript&) = delete;
    VlDialogScript& operator=(const VlDialogScript&) = delete;

    // The step runs inside the dialog's modal loop; it normally ends the dialog (a click
    // on OK, EndDialog...). A step that leaves the dialog open must end it later itself.
    VlDialogScript& OnDialog(std::function<void(CDialog*)> step);
    // Answers the next message box; when `expectedText` is given, the box's text must
    // contain it.
    VlDialogScript& AnswerMessageBox(int answer, const char* expectedText = nullptr);

    // Texts of the message boxes and captions of the dialogs seen, in order.
    const std::vector<std::string>& Seen() const { return m_seen; }
    const std::vector<std::string>& Errors() const { return m_errors; }
    bool Done() const { return m_steps.empty(); }

private:
    struct Step {
        bool messageBox;
        std::function<void(CDialog*)> dialog;
        int answer;
        std::string expected;
    };
    std::deque<Step> m_steps;
    std::vector<std::string> m_seen;
    std::vector<std::string> m_errors;
    VlModalDialogHook m_oldDialogHook;
    VlMessageBoxHook m_oldBoxHook;
};
