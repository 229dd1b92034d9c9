// The trial mating entry sheet: the General page with the father's and the mother's
// selectors, then the shared Notes, User Fields and Admin pages. The sheet has no checks of
// its own: both parents are required fields, which the store refuses to leave empty.
#pragma once

#include "animals/ancestor_selector.h"
#include "records/entry/record_shared_pages.h"
#include "records/entry/record_sheet.h"

constexpr UINT IDD_TRIAL_MATING_PAGE = 883;

class CTrialMatingPage : public CRecordPage {
    DECLARE_DYNAMIC(CTrialMatingPage)
public:
    static constexpr int IDC_FATHER = 41710;
    static constexpr int IDC_MOTHER = 41711;

    explicit CTrialMatingPage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CAncestorSelector m_father;
    CAncestorSelector m_mother;
};

class CTrialMatingSheet : public CRecordSheet {
    DECLARE_DYNAMIC(CTrialMatingSheet)
public:
    CTrialMatingSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent);
    ~CTrialMatingSheet() override;

    CTrialMatingPage m_trialMatingPage;
    CRecordNotesPage m_notesPage;
    CRecordUserFieldsPage m_userFieldsPage;
    CRecordAdminPage m_adminPage;
};
