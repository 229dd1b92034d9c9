// The Show Info and Class Info dialogs: one ShowInfo or ClassInfo each, filled by the
// caller before the dialog runs and read back after OK. The contact selectors may add a
// contact at once, so the caller opens a change bracket of the database around the dialog
// and closes it with the dialog's outcome.
#pragma once

#include "contacts/contact_link.h"
#include "controls/date_button.h"
#include "controls/word_list_edit.h"
#include "health/show_wizard/show_class_records.h"
#include "lists/items/item_chooser.h"
#include "records/entry/record_selector_dlg.h"
#include "records/entry/record_selector_field.h"

class CNamedItemList;
class CRecordRegister;

constexpr UINT kShowInfoTemplate = 864;
constexpr UINT kClassInfoTemplate = 831;

enum : int {
    IDC_SHOW_INFO_BIS_JUDGE = 41579,
    IDC_SHOW_INFO_CLOSING_DATE = 41580,
    IDC_SHOW_INFO_DATE = 41581,
    IDC_SHOW_INFO_LOCATION = 41582,
    IDC_SHOW_INFO_MANAGER = 41583,
    IDC_SHOW_INFO_ORGANISING_BODY = 41584,
    IDC_SHOW_INFO_KIND = 41586,
    IDC_SHOW_INFO_KINDS_BUTTON = 41587,
    IDC_SHOW_INFO_NAME = 41588,
    IDC_SHOW_INFO_STATUS = 41589,
    IDC_SHOW_INFO_STATUSES_BUTTON = 41590,

    IDC_CLASS_INFO_FEMALE = 41319,
    IDC_CLASS_INFO_MALE = 41320,
    IDC_CLASS_INFO_BOTH = 41321,
    IDC_CLASS_INFO_JUDGE = 41322,
    IDC_CLASS_INFO_NAME = 41323,
    IDC_CLASS_INFO_NUMBER = 41324,
    IDC_CLASS_INFO_ENTERED = 41325,
    IDC_CLASS_INFO_SHOWN = 41326,
    IDC_CLASS_INFO_SPONSOR = 41327,
    IDC_CLASS_INFO_TYPE = 41328,
    IDC_CLASS_INFO_TYPES_BUTTON = 41329,
};

// The database's show lists, by their configuration numbers: show statuses 23, kinds of
// show 24, class types 25. Null when the contacts' database keeps none.
CNamedItemList* GetShowLookupList(CRecordRegister* contacts, int which);
constexpr int kShowStatusesList = 23;
constexpr int kKindsOfShowList = 24;
constexpr int kClassTypesList = 25;

class CShowInfoDlg : public CRecordSelectorDlg {
public:
    CShowInfoDlg(CWnd* parent, CRecordRegister* contacts);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    ShowInfo m_info;
    CRecordRegister* m_pContacts;
    CWordListEdit m_nameEdit;
    CWordListEdit m_locationEdit;
    CDateBrowseButton m_showDateButton;
    CDateBrowseButton m_closingDateButton;
    CContactLink m_manager;
    CContactLink m_organisingBody;
    CContactLink m_bisJudge;
    CDocItemChooser m_kindChooser;
    CDocItemChooser m_statusChooser;
};

class CClassInfoDlg : public CRecordSelectorDlg {
public:
    CClassInfoDlg(CWnd* parent, CRecordRegister* contacts);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    ClassInfo m_info;
    CRecordRegister* m_pContacts;
    CWordListEdit m_nameEdit;
    CWordListEdit m_sponsorEdit;
    CContactLink m_judge;
    CDocItemChooser m_typeChooser;
};
