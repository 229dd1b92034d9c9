#include "forms/printing/print_info_dlg.h"

#include "platform/windows/messages.h"
#include "shell/main_app.h"
#include "shell/main_database_doc.h"
#include "ui/commands/command_object.h"
#include "ui/messages/message_box_dlg.h"

IMPLEMENT_DYNAMIC(CPrintInfoDlg, CPrintableDlg)

namespace {
// Printing the message and closing the window, as one command: available while there is a
// text to print.
class CPrintInfoCommand : public CCommandObject {
public:
    CPrintInfoCommand(CPrintInfoDlg* dialog, UINT id) : CCommandObject(dialog, id), m_pDialog(dialog) { }
    BOOL IsEnabled() override { return CCommandObject::IsEnabled() && !m_pDialog->m_strText.IsEmpty(); }
    void Execute() override
    {
        // A printer that could not be made ready has already said why; it is not asked again.
        if (m_pDialog->m_bPrinterReady)
            m_pDialog->Print();
        m_pDialog->EndDialog(IDOK);
    }
    CPrintInfoDlg* m_pDialog;
};
} // namespace

CPrintInfoDlg::CPrintInfoDlg(CDatabaseDoc* document, CWnd* parent) : CPrintableDlg(document, IDD_PRINT_INFO, parent)
{
    // The window prints by itself: no control of it is a print button.
    m_nPrintButton = 0;
    MapCommand(ID_PRINT_INFO_PRINT, [this] {
        CPrintInfoCommand command(this, ID_PRINT_INFO_PRINT);
        RunCommand(command);
    });
    MapUpdateCommandUI(ID_PRINT_INFO_PRINT, [this](CCmdUI* ui) {
        CPrintInfoCommand command(this, ID_PRINT_INFO_PRINT);
        UpdateCommandUI(command, ui);
    });
}

BOOL CPrintInfoDlg::OnInitDialog()
{
    const BOOL result = CPrintableDlg::OnInitDialog();
    PostMessage(WM_COMMAND, ID_PRINT_INFO_PRINT, 0);
    return result;
}

CString CPrintInfoDlg::GetPrintTitle()
{
    return m_bUseTitle ? m_strTitle : GetCaption();
}

namespace {
CDatabaseDoc* (*g_printDocument)() = nullptr;

CDatabaseDoc* OpenDatabase()
{
    return GetMainDatabaseDoc();
}
} // namespace

void InstallMessageBoxPrintInfo(CDatabaseDoc* (*printDocument)())
{
    g_printDocument = printDocument ? printDocument : OpenDatabase;
    SetPrintInfoHandler([](CWnd* box, const char* caption, const char* text) {
        CPrintInfoDlg dialog(g_printDocument(), box);
        dialog.SetDialogCaption(caption);
        dialog.m_strText = text ? text : "";
        dialog.DoModal();
    });
}
