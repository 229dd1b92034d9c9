// The Show Records Wizard: the shows found in the show records, the classes of the
// selected show, and the commands that create a show or class, change its details in all
// its records at once (merging it into another when the new details name one), delete all
// its records, or open the entries of a class. A show or class made here lives only in the
// wizard's lists until it has an entry.
#pragma once

#include "health/show_wizard/show_class_records.h"
#include "platform/controls/listbox.h"
#include "ui/windows/my_dialog.h"

#include <functional>
#include <vector>

class CRecordRegister;
class CDatabaseDoc;

constexpr UINT kShowRecordsWizardTemplate = 873;

enum : int {
    IDC_WIZARD_CLASS_ENTRIES = 41683,
    IDC_WIZARD_CLASS_INFO = 41684,
    IDC_WIZARD_CLASSES = 41685,
    IDC_WIZARD_DELETE_CLASS = 41686,
    IDC_WIZARD_DELETE_SHOW = 41687,
    IDC_WIZARD_NEW_CLASS = 41688,
    IDC_WIZARD_NEW_SHOW = 41689,
    IDC_WIZARD_SHOW_INFO = 41690,
    IDC_WIZARD_SHOWS = 41691,
};

class CShowRecordsWizardDlg : public CMyDialog {
public:
    CShowRecordsWizardDlg(CWnd* parent, CRecordRegister* shows, CRecordRegister* contacts);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The classes of the selected show again from its records.
    void RefreshClassList();
    void ApplyShowInfo(const ShowInfo& oldShow, const ShowInfo& newShow);
    void DeleteShowRecords(const ShowInfo& show);
    void ApplyClassInfo(const ShowInfo& show, const ClassInfo& oldClass, const ClassInfo& newClass);
    void DeleteClassRecords(const ShowInfo& show, const ClassInfo& cls);

    void OnNewShow();
    void OnShowInfo();
    void OnDeleteShow();
    void OnNewClass();
    void OnClassInfo();
    void OnDeleteClass();
    void OnClassEntries();

    // The selected line of each list; -1 for none.
    int GetSelectedShow() const;
    int GetSelectedClass() const;
    // Whether a command's button may be used now.
    BOOL IsCommandEnabled(UINT id) const;

    CRecordRegister* m_pShows;
    CRecordRegister* m_pContacts;
    std::vector<ShowInfo> m_shows;
    std::vector<ClassInfo> m_classes;
    // Above 0 while the wizard changes the show list itself: its selection changes then
    // leave the class list alone.
    int m_nShowListGuard = 0;
    CListBox m_showList;
    CListBox m_classList;


private:
    CDatabaseDoc* GetDocument() const;
    // The details dialogs, run inside a change bracket of the database: a contact added
    // through a selector stays only after OK. TRUE on OK, with the details changed.
    BOOL RunShowInfoDialog(ShowInfo& show);
    BOOL RunClassInfoDialog(ClassInfo& cls);
    // The line of the list after a line was removed at index: the same index, or the last.
    static void SelectAfterRemoval(CListBox& list, int index);
    static void FitList(CListBox& list);
};

// The wizard over a database's show and contact registers: the show records' list is
// brought to the front, the wizard runs, and the views are updated quietly afterwards.
void RunShowRecordsWizard(CDatabaseDoc& doc);
// Puts the wizard behind the command "Show Records Wizard...". Called once at start-up.
void InstallShowRecordsWizardCommand();
