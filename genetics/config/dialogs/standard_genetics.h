// Ready-made genetics configurations shipped in a folder beside the program: the window
// that lists the valid ones with their descriptions and versions, installing one as the
// user's configuration (its notes shown afterwards), and the text of those notes.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "ui/windows/my_dialog.h"

class CDatabaseDoc;

constexpr UINT IDD_SELECT_STANDARD_GENETICS = 843;
constexpr int IDC_STANDARD_GENETICS_COMMENTS = 41429;
constexpr int IDC_STANDARD_GENETICS_LIST = 41430;
constexpr int IDC_STANDARD_GENETICS_VERSION = 41433;
// Posted by the dialog to itself so that the scan's errors show once it is on screen.
constexpr UINT WM_SHOW_STANDARD_GENETICS_ERRORS = WM_USER + 29;
// The result of a dialog that ended by itself while it started (nothing valid found, or
// the one configuration installed without asking).
constexpr int IDSTANDARDGENETICSDONE = 3;

class CSelectStandardGeneticsDlg : public CMyDialog {
public:
    CSelectStandardGeneticsDlg(CDatabaseDoc* document, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Reads every configuration of the folder; FALSE when the user cancelled the scan.
    BOOL Scan();
    void ShowErrors();
    void OnSelectionChanged();

    CDatabaseDoc* m_pDocument;
    int m_nOpenedOnRequest = 0;
    CStringArray m_fileNames, m_descriptions, m_notes, m_versions, m_errors;
    int m_nGuard = 0;
};

// Copies the standard configuration over the user's one, reloads it and shows its notes;
// TRUE when the file was copied. A copy that fails leaves the user's configuration as it
// was, still loaded.
BOOL InstallStandardGeneticsConfiguration(CWnd* dialog, CDatabaseDoc* document, const char* fileName,
                                          const char* notes);
// The notes window's text: a word on the notes, one on the kind of file, then the notes.
CString BuildGeneticsNotesText(const char* notes, int type);
