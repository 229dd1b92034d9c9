// "Edit Field" of a flag field: three radio buttons, the word for 0, the word for 1 and the
// word for no value. The value is 0, 1, or 2 for no value.
#pragma once

#include "platform/base/cstring.h"
#include "ui/windows/my_dialog.h"

class CStringArray;

constexpr UINT IDD_FLAG_EDIT_FIELD = 412;
constexpr int IDC_FLAG_EDIT_FIRST = 39071;

class CFlagEditDlg : public CMyDialog {
public:
    // The display words of the field; without a third word the no-value button shows
    // noValueWord.
    CFlagEditDlg(CWnd* parent, const CStringArray* displayWords, const char* noValueWord = "Unknown");

    int m_nValue = 2;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_words[3];
};
