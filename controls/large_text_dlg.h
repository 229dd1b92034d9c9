// A long text in a large, resizable multi-line edit: a field's text opened at full size
// from its edit, the genetics configuration, a decoded pedigree shown for checking before
// it is imported. The text is kept twice: as the edit shows it (lines end with CR LF) and
// as it is stored (lines end with LF).
#pragma once

#include "controls/word_list_edit.h"
#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "ui/windows/my_dialog.h"

#include <initializer_list>

constexpr UINT IDD_TEXT_EDIT = 567;
constexpr UINT IDD_TEXT_EDIT_LARGE = 568;
constexpr UINT IDD_VERIFY_PEDIGREE = 851;
constexpr int IDC_TEXT_EDIT = 39904;

class CTextEditDlg : public CMyDialog {
    DECLARE_DYNAMIC(CTextEditDlg)
public:
    CTextEditDlg(UINT templateId, CWnd* parent);

    // Text with CR LF line ends.
    void SetEditText(const char* text);
    // Text with LF line ends.
    void SetText(const char* text);
    void SetLines(const CStringArray& lines);
    // The edit text cut at every CR LF; no lines for an empty text.
    void GetLines(CStringArray& lines) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CWordListEdit m_edit;
    CFont* m_pFont = nullptr;
    CString m_strEditText;
    CString m_strText;
    int m_bReadOnly = 0;
};

// The array gets the values up to, not including, the first 0.
void SetDWordArray(CDWordArray& array, std::initializer_list<DWORD> values);
void SetDWordArrayFrom(CDWordArray& array, const DWORD* values, int count);
