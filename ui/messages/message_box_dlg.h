// The program's own message box: the platform's style bits (buttons, icon, default button)
// plus the extended button sets with answers for all remaining items, a Print Info button,
// an escape answer taken from the button row, an optional "don't ask again" check box and a
// layout that widens the box until the message reads comfortably.
#pragma once

#include "platform/controls/controls.h"
#include "platform/base/types.h"
#include "ui/messages/message_box_buttons.h"
#include "ui/windows/my_dialog.h"

class CWnd;

constexpr UINT IDD_MESSAGE_BOX = 570;
constexpr UINT IDD_MESSAGE_BOX_ASK = 571;
constexpr int IDC_MSGBOX_ICON = 39918;
constexpr int IDC_MSGBOX_TEXT = 40454;
constexpr int IDC_MSGBOX_TEMPLATE_CANCEL = 39916;
constexpr int IDC_MSGBOX_TEMPLATE_OK = 39917;
constexpr int IDC_MSGBOX_LINE = 39919;
constexpr int IDC_MSGBOX_ASK_AGAIN = 39921;

class CMyMessageBoxDlg : public CMyDialog {
    DECLARE_DYNAMIC(CMyMessageBoxDlg)
public:
    // askAgain -1: no check box; otherwise 1 while unticked, 0 once the user ticked it.
    CMyMessageBoxDlg(CWnd* owner, const char* text, const char* caption, UINT style, UINT extended, int askAgain);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    void OnPrintInfo();

    int m_nAskAgain;
    int m_nDefaultId = 0;
    UINT m_nStyle;
    UINT m_nExtended;
    CString m_strBoxCaption;
    int m_nEscapeId = 0;
    CStatic m_textCtrl;
    CString m_strText;
    // The button that ended the box; 0 while it is open.
    int m_nAnswer = 0;

private:
    void End(int id);
    void OnAnswer(int id);
};

// Runs the box modally and returns the id of the button that ended it. askAgain null: no
// check box; otherwise it carries the check box state in (1 unticked) and out (0 when the
// user ticked "don't ask again").
int RunMyMessageBox(CWnd* owner, const char* text, const char* caption, UINT style, UINT extended, int* askAgain);

// Print Info prints the message through the forms layer's printing, which installs the
// printer (owner box, caption, text with "\r\n" line ends). Without one nothing is printed.
void SetPrintInfoHandler(void (*handler)(CWnd* box, const char* caption, const char* text));
