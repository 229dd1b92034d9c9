// "Export %s": writes the records of a chosen scope of one record type as lines of text,
// through one of its export layouts, to a file or to the clipboard. The dialog remembers
// its choices per record type in the database's settings ("ExportData").
#pragma once

#include "controls/file_choosers.h"
#include "exchange/export/layouts/export_layout.h"
#include "lists/items/item_chooser.h"
#include "records/common/record_scope.h"

class CExportLayoutList;

constexpr UINT IDD_TEXT_EXPORT = 489;
constexpr int IDC_TEXT_EXPORT_TO_FILE = 39448;
constexpr int IDC_TEXT_EXPORT_TO_CLIPBOARD = 39447;
constexpr int IDC_TEXT_EXPORT_FILE = 39446;
constexpr int IDC_TEXT_EXPORT_NOTE = 39449;
constexpr int IDC_TEXT_EXPORT_LAYOUT = 39443;
constexpr int IDC_TEXT_EXPORT_LAYOUT_BUTTON = 39444;
constexpr int IDC_TEXT_EXPORT_LAYOUTS = 39445;

// The dialog's remembered choices.
struct TextExportSettings {
    CString layoutName;
    CString fileName;
    int toClipboard = 0;

    // "a", the layout, the file name and the clipboard flag's tri-state letter.
    CString ToString() const;
    // Exactly four elements beginning with "a" whose flag reads; anything else resets.
    BOOL FromString(const char* text);
};

class CTextExportDlg : public CRecordScopeDlg {
    DECLARE_DYNAMIC(CTextExportDlg)
public:
    CTextExportDlg(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    CExportLayoutList* GetLayoutList() const;
    // The export itself, after the dialog's input was taken: TRUE when it ran to its end
    // or was cancelled (the dialog then closes), FALSE when it stopped on a failure.
    BOOL RunExport();

    TextExportSettings m_settings;
    CExportLayout m_layout;
    CRecordTypeItemChooser m_layoutChooser;
    CFileBrowseButton m_fileButton;
    // The text of the last export to the clipboard (for the tests and the logs).
    CString m_strClipboardText;
    // Set by a test to stop the walk after that many records, as a click on Cancel would.
    LONG m_nCancelAfter = -1;

private:
    void OnDestinationChanged();
    BOOL m_bInitialising = TRUE;
};

// Gives the record lists' "Export > Text File (CSV)..." its dialog; start-up calls it once
// (the export layout lists are installed with it).
void InstallTextExport();
