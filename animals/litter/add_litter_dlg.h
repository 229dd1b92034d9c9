// Add Litter: the father, the mother and the date of birth of a litter, asked before its
// animals are entered in the litter-mates dialog. The dialog itself creates nothing; an
// animal added through one of its selectors belongs to the caller's change bracket.
#pragma once

#include "animals/ancestor_selector.h"
#include "controls/date_button.h"
#include "records/entry/record_selector_dlg.h"
#include "values/dates/date_value.h"

class CRecordRegister;
class CRegisterSet;

constexpr UINT kAddLitterTemplate = 805;
constexpr UINT kCmdAddLitter = 35284;

enum : int {
    IDC_ADD_LITTER_BORN = 41032,
    IDC_ADD_LITTER_FATHER = 41033,
    IDC_ADD_LITTER_MOTHER = 41034,
};

class CAddLitterDlg : public CRecordSelectorDlg {
public:
    explicit CAddLitterDlg(CRecordRegister* animals, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    DateValue m_born;
    DWORD m_nFather = 0x100000;
    DWORD m_nMother = 0x100000;
    CRecordRegister* m_pAnimals;
    CDateBrowseButton m_dateButton;
    CAncestorSelector m_father;
    CAncestorSelector m_mother;
};

// The Add Litter command over the animal register: the dialog (the selected animal, when
// its sex is known, preset as the father or the mother) in a change bracket, committed on
// OK and dropped on Cancel, then the litter-mates dialog of the chosen litter. selected is
// the animal selected in the list, 0x100000 for none. TRUE when the dialog ended with OK.
BOOL RunAddLitter(CRecordRegister* animals, DWORD selected);

// Puts Add Litter behind the database's Tools > "Add ~Litter~..." command: the animal register
// of the database the command runs on, the animal selected in its list preset. Called once
// at start-up.
void InstallAddLitterCommand();
