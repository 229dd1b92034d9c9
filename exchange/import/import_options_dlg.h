// The base of every reader's "Options..." dialog, which edits the options all imports
// share, and the "Import Record Range" dialog with which "Add Range..." asks for the
// records to import.
#pragma once

#include "controls/file_choosers.h"
#include "ui/windows/my_dialog.h"

#include <set>

class CImportDlg;
class CImportOptions;

class CImportOptionsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportOptionsDlg)
public:
    // The owning import dialog is also the parent.
    CImportOptionsDlg(UINT templateId, CImportDlg* owner);

    // Several controls that each choose a target field may not choose the same one twice
    // ("Ignore Field", id 1, excepted): a repeated id fails the exchange on that control.
    static void CheckTargetNotRepeated(CDataExchange* pDX, std::set<int>& chosen, int fieldId, int controlId);

    CImportDlg* m_pOwner;
    // The copy of the options this dialog edits; each subclass points it at its own.
    CImportOptions* m_pOptions = nullptr;
    CFileBrowseButton m_lookupTableButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CImportRecordRangeDlg : public CMyDialog {
public:
    explicit CImportRecordRangeDlg(CWnd* parent);

    // Record numbers of the source, counted from 1; an end of 0 means to the end.
    int m_nStart = 1;
    int m_nEnd = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
