// The compact entry dialog of an animal ("Quick Data Entry"): one window with the dozen
// fields a breeder fills in most often, the breed and title chosen from the standard
// lists, the breeder and owner read from the name as it is typed and the registering body
// from the registration number.
#pragma once

#include "animals/ancestor_selector.h"
#include "controls/date_button.h"
#include "controls/word_list_edit.h"
#include "lists/items/item_chooser.h"
#include "lookups/lookupdb/lookup_select_button.h"
#include "records/entry/record_entry_windows.h"
#include "records/entry/record_selector_field.h"

constexpr UINT IDD_ANIMAL_COMPACT_ENTRY = 892;

// The breed button of the compact dialog: the breed it writes into the dialog never counts
// as the user typing a registration number.
class CAnimalEntCompactDlg_VlBreedSelectButton : public CLookupSelectButton {
public:
    void OnRecordChosen(LONG n) override;
    int* m_pSuppress = nullptr;
};

class CAnimalEntCompactDlg_Vl : public CRecordEntryDlg {
    DECLARE_DYNAMIC(CAnimalEntCompactDlg_Vl)
public:
    static constexpr int IDC_NAME = 39016;
    static constexpr int IDC_FEMALE = 39014;
    static constexpr int IDC_DATE_OF_BIRTH = 39012;
    static constexpr int IDC_WEIGHT = 41238;
    static constexpr int IDC_GC_NUMBER = 41242;
    static constexpr int IDC_LEGS = 41245;
    static constexpr int IDC_FATHER = 41726;
    static constexpr int IDC_MOTHER = 41727;
    static constexpr int IDC_FULL_BREED = 41166;
    static constexpr int IDC_BREED_BUTTON = 41181;
    static constexpr int IDC_BREEDER = 41192;
    static constexpr int IDC_OWNER = 39018;
    static constexpr int IDC_REG_NO = 41256;
    static constexpr int IDC_REG_BODY = 41249;
    static constexpr int IDC_FULL_TITLE = 41207;
    static constexpr int IDC_TITLE_BUTTON = 41196;

    CAnimalEntCompactDlg_Vl(CRecord* record, BOOL newRecord, DWORD entryFlags, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The caption the caller gives (empty keeps the template's).
    CString m_strCaption;
    // 1 until the end of the initialisation, raised during every exchange and breed choice:
    // the registration number handler acts only at 0.
    int m_nSuppress = 1;
    CWordListEdit m_nameEdit;
    CDateBrowseButton m_dateButton;
    CRecordSelectorField m_breeder;
    CRecordSelectorField m_owner;
    CAncestorSelector m_father;
    CAncestorSelector m_mother;
    CLookupSelectButton m_titleButton;
    CAnimalEntCompactDlg_VlBreedSelectButton m_breedButton;
    CDocItemChooser m_regBodyChooser;
    // The questions of OK the user has said Yes to.
    CStringArray m_confirmedQuestions;

private:
    void MarkFields();
    // FALSE, after telling the user, when the father or mother chosen descends from the
    // animal (or is the animal).
    BOOL CheckNoCircularParents(CDataExchange* pDX);
    void LabelFields();
};
