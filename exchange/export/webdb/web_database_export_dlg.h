// "Export Web Database": the animals of a chosen scope, the records file and the options of
// the web database files. "Export..." saves the options in the database's settings and runs
// the export; the dialog then closes, whatever came of it.
#pragma once

#include "controls/file_choosers.h"
#include "exchange/export/webdb/web_database_settings.h"
#include "records/common/record_scope.h"

constexpr UINT IDD_WEB_DATABASE_EXPORT = 806;
constexpr int IDC_WEBDB_FILE = 41045;
constexpr int IDC_WEBDB_BREEDINGS = 41036;
constexpr int IDC_WEBDB_KEYWORDS = 41042;
constexpr int IDC_WEBDB_MISSING_PARENTS = 41047;
constexpr int IDC_WEBDB_WINDOWS = 41044;
constexpr int IDC_WEBDB_UNIX = 41058;
constexpr int IDC_WEBDB_ACCENTS_MAIN = 41723;
constexpr int IDC_WEBDB_ACCENTS_KEYWORDS = 41724;
constexpr int IDC_WEBDB_NAME = 41043;
constexpr int IDC_WEBDB_REGNO = 41046;
constexpr int IDC_WEBDB_DOB = 41039;
constexpr int IDC_WEBDB_BREED = 41038;
constexpr int IDC_WEBDB_TITLE = 41048;
constexpr int IDC_WEBDB_AWARDS = 41035;
constexpr int IDC_WEBDB_EMAIL = 41040;
constexpr int IDC_WEBDB_WEB = 41057;
constexpr int IDC_WEBDB_EXTRA = 41041;
constexpr int IDC_WEBDB_NO_URL = 41054;
constexpr int IDC_WEBDB_PICTURE_URL = 41052;
constexpr int IDC_WEBDB_OTHER_URL = 41053;
constexpr int IDC_WEBDB_PICTURE_NUMBER = 41049;
constexpr int IDC_WEBDB_PICTURE_SPIN = 41059;
constexpr int IDC_WEBDB_USE_PREFIX = 41051;
constexpr int IDC_WEBDB_PREFIX = 41050;
constexpr int IDC_WEBDB_OTHER_URL_TEMPLATE = 41055;
constexpr int IDC_WEBDB_USE_CUSTOM = 41056;
constexpr int IDC_WEBDB_CUSTOM = 41037;

class CWebDatabaseExportDlg : public CRecordScopeDlg {
    DECLARE_DYNAMIC(CWebDatabaseExportDlg)
public:
    CWebDatabaseExportDlg(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // Enables the controls as the check boxes and the URL choice stand.
    void UpdateEnabling();

    CWebDatabaseExportSettings m_settings;
    CFileBrowseButton m_fileButton;
    // For the tests: passed to the run (see CWebDatabaseWriter).
    int m_nCancelAtPosition = -1;
    // What the last run came to: 1 written, 0 failed or cancelled, -1 not run.
    int m_nLastRunResult = -1;

private:
    BOOL m_bInitialising = TRUE;
};

// Gives Database > Export > Web Database... its dialog; called once at start-up.
void InstallWebDatabaseExport();
