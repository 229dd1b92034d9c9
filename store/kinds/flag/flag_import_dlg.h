// "Import Field" of a flag field: besides the column and width of the base, the patterns
// that mean each of the field's values in the imported data ("No,N" for No, "Yes,Y" for
// Yes, and optionally the words for no value). The field's import settings are the three
// pattern texts joined by ':', so a pattern may not hold a colon itself.
#pragma once

#include "platform/base/cstring.h"
#include "store/fields/import_field_dlg.h"

class CStringArray;

constexpr UINT IDD_IMPORT_FLAG_FIELD = 534;
constexpr int IDC_IMPORT_FLAG_LABEL_FIRST = 39737; // 39737 to 39739
constexpr int IDC_IMPORT_FLAG_PATTERNS_1 = 39749;
constexpr int IDC_IMPORT_FLAG_PATTERNS_2 = 39750;
constexpr int IDC_IMPORT_FLAG_PATTERNS_3 = 39756;

class CFlagImportFieldDlg : public CImportFieldDlg {
    DECLARE_DYNAMIC(CFlagImportFieldDlg)
public:
    // The value names and default patterns of the field; a third of either is taken only
    // when its list holds more than two entries.
    CFlagImportFieldDlg(CWnd* parent, const CStringArray* valueNames, const CStringArray* defaultPatterns);

    CString m_names[3];
    CString m_defaults[3];
    CString m_patterns[3];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// Joins the three pattern texts into a flag field's import settings: the first, ':', the
// second, and ':' and the third when it is not empty.
CString JoinFlagImportPatterns(const CString patterns[3]);
