// The Tag Ancestors and Tag Descendants dialogs of the animal list: the subjects (a record
// scope of the list), how many generations, for ancestors all of them or the common ones
// only, and which of the relatives found are tagged in the animal register.
#pragma once

#include "pedigree/relative_tagging.h"
#include "records/common/record_scope.h"
#include "ui/commands/command_object.h"

#include <memory>

class CProgressWnd;

class CTagRelativesDlg : public CRecordScopeDlg {
public:
    static constexpr UINT IDD_TAG_ANCESTORS = 874;
    static constexpr UINT IDD_TAG_DESCENDANTS = 875;
    static constexpr int IDC_SUBJECTS_TEXT = 41697;
    static constexpr int IDC_GENERATIONS_TEXT = 41698;
    static constexpr int IDC_GENERATIONS = 41696;
    static constexpr int IDC_ALL_LOCATED = 41695;
    static constexpr int IDC_SHARED_BY_TWO = 41700;
    static constexpr int IDC_SHARED_BY_ALL = 41699;
    static constexpr int IDC_ALL_ANCESTORS = 41701;

    // mode 1 ancestors, 0 descendants.
    CTagRelativesDlg(int mode, CWnd* parent, CRecordIndex* index, LONG current);

    int m_nGenerations = 8;
    int m_nMode;
    int m_nWhich = TagAllLocated;
    int m_nCommonOnly = 0;
    // The summary of the last run, as shown.
    CString m_strSummary;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

// The relatives of one subject of the list's register (an animal, or a mating's or trial
// mating's pair) added to the set: FALSE when the ancestors could not be collected (a
// circular pedigree, or more ancestors than the walk holds).
BOOL CollectSubjectRelatives(CRecordRegister& listRegister, CRecordRegister& animals, LONG subject, int mode,
                             int generations, BOOL commonOnly, CRecordBitset& relatives);

// The run over the subjects of the scope: relatives combined, then tagged. FALSE, nothing
// tagged, on an error (its message shown) or when the user cancelled in the progress
// window; otherwise the counts. The progress window may be null.
BOOL TagRelativesOfScope(CRecordScope& scope, CRecordRegister& animals, int mode, int generations, BOOL commonOnly,
                         int which, CProgressWnd* progress, TagCounts& counts);

// "Tag Ancestors..." and "Tag Descendants..." of a record of the animal list.
constexpr UINT kCmdTagAncestors = 35261;
constexpr UINT kCmdTagDescendants = 35262;

class CRecord;
class CCommandObject;

class CTagRelativesCommand : public CCommandObject {
public:
    CTagRelativesCommand(CRecord* record, UINT id);
    // A real record (not the register's prototype) shown in its register's list.
    BOOL IsEnabled() override;
    void Execute() override;

    CRecord* m_pRecord;
};

// The command object of 35261 or 35262; null for any other id.
std::unique_ptr<CCommandObject> MakeTagRelativesCommand(CRecord* record, UINT id);
