// The settings dialog of one field of an import: the starting column and width of a
// fixed-width column, or the GEDCOM tag a value comes from. Each field kind's own import
// settings dialog derives from it and adds its controls below these, so one class carries
// the position rules for every kind; the settings text of the field travels through it
// untouched unless the kind's dialog edits it.
#pragma once

#include "platform/base/cstring.h"
#include "ui/windows/my_dialog.h"

constexpr UINT IDD_IMPORT_FIELD = 533;
constexpr int IDC_IMPORT_COLUMN = 39741;
constexpr int IDC_IMPORT_COLUMN_LABEL = 39742;
constexpr int IDC_IMPORT_COLUMN_SPIN = 39743;
constexpr int IDC_IMPORT_WIDTH_LABEL = 39753;
constexpr int IDC_IMPORT_WIDTH = 39752;
constexpr int IDC_IMPORT_WIDTH_SPIN = 39754;

// Bits of the dialog's flags.
constexpr DWORD kImportFieldEditPosition = 0x1; // the column and width are edited
constexpr DWORD kImportFieldEditTag = 0x2;      // the GEDCOM tag is edited

// The longest line a fixed-width import reads; a column may not reach beyond it.
constexpr int kImportLineLimit = 2048;
constexpr int kImportMaxWidth = 1024;

class CImportFieldDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportFieldDlg)
public:
    explicit CImportFieldDlg(UINT templateId = IDD_IMPORT_FIELD, CWnd* parent = nullptr);

    DWORD m_nFlags = 0;
    int m_nColumn = 1;
    int m_nWidth = 1;
    // The kind's import settings of the field, which derived dialogs read and write.
    CString m_strSettings;
    CString m_strTag;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// Whether a fixed-width column lies within a line: column from 1, width 1 to 1024, and
// column + width at most 2048.
BOOL IsImportPositionValid(int column, int width);
