/*
 * Lets the user edit whole shows and classes, whose details are repeated in many show records. Two
 * vectors stand behind the two list boxes, and a line number in a box is used directly as an index
 * into its vector, so insertions and removals are made in both at the same place. A button or a
 * double click becomes a CWizardCommand, which asks IsCommandEnabled and calls the matching
 * method. Changing details follows one path: dialog on a copy, search in the vector, question
 * before a merge, lists, then records. Selecting another show reads its classes anew from the
 * records.
 */
#include "health/show_wizard/show_records_wizard_dlg.h"

#include "database/document/database_doc.h"
#include "health/show_wizard/class_entries_dlg.h"
#include "health/show_wizard/show_info_dlgs.h"
#include "health/show_wizard/show_wizard_actions.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/cursor.h"
#include "platform/windows/messages.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/commands/command_object.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/messages/message_functions.h"

namespace {

// The same number picks the register, its view and the field table of its record type.
constexpr int kShowRegister = 8;
constexpr int kContactRegister = 0;

// A button of the wizard as a command: its update and its click ask the same question,
// and a double click on a list runs the same object.
class CWizardCommand : public CCommandObject {
public:
    // Made on the stack for a single click or update, so it keeps nothing between uses; the wizard
    // outlives it.
    CWizardCommand(CShowRecordsWizardDlg* wizard, UINT id) : CCommandObject(wizard, id), m_pWizard(wizard) {}
    BOOL IsEnabled() override { return CCommandObject::IsEnabled() && m_pWizard->IsCommandEnabled(m_nID); }
    // Makes no test of its own. The methods that need a selected line look for it again and return
    // when there is none, or beep in the case of OnClassEntries.
    void Execute() override
    {
        switch (m_nID) {
        case IDC_WIZARD_NEW_SHOW: m_pWizard->OnNewShow(); break;
        case IDC_WIZARD_SHOW_INFO: m_pWizard->OnShowInfo(); break;
        case IDC_WIZARD_DELETE_SHOW: m_pWizard->OnDeleteShow(); break;
        case IDC_WIZARD_NEW_CLASS: m_pWizard->OnNewClass(); break;
        case IDC_WIZARD_CLASS_INFO: m_pWizard->OnClassInfo(); break;
        case IDC_WIZARD_DELETE_CLASS: m_pWizard->OnDeleteClass(); break;
        case IDC_WIZARD_CLASS_ENTRIES: m_pWizard->OnClassEntries(); break;
        default: break;
        }
    }
    CShowRecordsWizardDlg* m_pWizard;
};

// The constructor connects the buttons listed here. A further command also needs a case in Execute
// and one in IsCommandEnabled, where an unknown number counts as disabled.
constexpr UINT kWizardCommands[] = {IDC_WIZARD_NEW_SHOW,  IDC_WIZARD_SHOW_INFO,    IDC_WIZARD_DELETE_SHOW,
                                    IDC_WIZARD_NEW_CLASS, IDC_WIZARD_CLASS_INFO,   IDC_WIZARD_DELETE_CLASS,
                                    IDC_WIZARD_CLASS_ENTRIES};

// Runs a details dialog in a change bracket of the database: kept on OK, taken back on
// Cancel or when the dialog fails.
template <typename Dialog, typename Info>
BOOL RunDetailsDialog(CShowRecordsWizardDlg* wizard, CDatabaseDoc* doc, CRecordRegister* contacts, Info& info)
{
    // Declared before the bracket is opened, so it is destroyed after the changes have been kept
    // or taken back.
    CDeferRedraw redraw(doc);
    if (doc)
        doc->BeginChanges(kChangeInteractive);
    // The dialog edits its own copy of the details; the caller's info changes only after OK.
    Dialog dialog(wizard, contacts);
    dialog.m_info = info;
    BOOL ok = FALSE;
    try {
        ok = dialog.DoModal() == IDOK;
    } catch (...) {
        // Without this the exception would leave the bracket open, and later changes to the
        // database would fall into it.
        if (doc)
            doc->CommitChanges(FALSE, nullptr);
        throw;
    }
    if (doc)
        doc->CommitChanges(ok, nullptr);
    if (ok)
        info = dialog.m_info;
    return ok;
}

} // namespace

CShowRecordsWizardDlg::CShowRecordsWizardDlg(CWnd* parent, CRecordRegister* shows, CRecordRegister* contacts)
    : CMyDialog(kShowRecordsWizardTemplate, parent), m_pShows(shows), m_pContacts(contacts)
{
    // The number is captured by value, since the handlers run long after the loop variable is
    // gone.
    for (UINT id : kWizardCommands) {
        MapCommand(id, [this, id] {
            CWizardCommand command(this, id);
            RunCommand(command);
        });
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            CWizardCommand command(this, id);
            UpdateCommandUI(command, ui);
        });
    }
}

// The details dialogs open their bracket on this document although the contacts are added to
// m_pContacts, so both registers must belong to one database for Cancel to take a new contact
// back.
CDatabaseDoc* CShowRecordsWizardDlg::GetDocument() const
{
    return m_pShows ? dynamic_cast<CDatabaseDoc*>(m_pShows->m_pDocument) : nullptr;
}

void CShowRecordsWizardDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // The lists are attached at the first exchange; later ones find the window already there and
    // must not attach it again.
    if (!m_showList.GetSafeHwnd())
        DDX_Control(pDX, IDC_WIZARD_SHOWS, m_showList);
    if (!m_classList.GetSafeHwnd())
        DDX_Control(pDX, IDC_WIZARD_CLASSES, m_classList);
}

BOOL CShowRecordsWizardDlg::OnInitDialog()
{
    // The guard stays up until the list is filled and its first line selected, so the classes are
    // read once, by the call below, and not during the filling.
    ++m_nShowListGuard;
    {
        CWaitCursor wait;
        if (m_pShows)
            CollectShows(*m_pShows, m_shows);
    }
    CMyDialog::OnInitDialog();
    CStringArray lines;
    for (const ShowInfo& show : m_shows)
        lines.Add(show.GetListText());
    FillListOrCombo(CListOrCombo(&m_showList, nullptr), &lines, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    FitList(m_showList);
    m_showList.SetFocus();
    if (!m_shows.empty())
        m_showList.SetCurSel(0);
    m_classList.EnableWindow(!m_shows.empty());
    --m_nShowListGuard;
    RefreshClassList();
    UpdateControlsUI();
    // The focus was put on the show list above, and TRUE would let Windows move it.
    return FALSE;
}

// Takes the selection changes and double clicks of the two lists; the buttons and the lists' other
// notifications go on to the base class.
BOOL CShowRecordsWizardDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == UINT(IDC_WIZARD_SHOWS) || id == UINT(IDC_WIZARD_CLASSES)) {
        if (code == LBN_SELCHANGE) {
            if (id == UINT(IDC_WIZARD_SHOWS) && m_nShowListGuard == 0)
                RefreshClassList();
            UpdateControlsUI();
            return TRUE;
        }
        if (code == LBN_DBLCLK) {
            // A double click opens the details of a show but the entries of a class. It goes
            // through the command object, so it is subject to the same enabling test as the
            // button.
            CWizardCommand command(this, id == UINT(IDC_WIZARD_SHOWS) ? IDC_WIZARD_SHOW_INFO : IDC_WIZARD_CLASS_ENTRIES);
            RunCommand(command);
            UpdateControlsUI();
            return TRUE;
        }
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

int CShowRecordsWizardDlg::GetSelectedShow() const
{
    if (!m_showList.GetSafeHwnd())
        return -1;
    const int s = m_showList.GetCurSel();
    // GetCurSel gives -1 with nothing selected. The upper limit also turns away a line with no
    // element in m_shows, so callers may index the vector with any result from 0 up.
    return s >= 0 && s < int(m_shows.size()) ? s : -1;
}

int CShowRecordsWizardDlg::GetSelectedClass() const
{
    // A class has meaning only within its show, so without a selected show no class counts as
    // selected, whatever the list box says.
    if (!m_classList.GetSafeHwnd() || GetSelectedShow() < 0)
        return -1;
    const int c = m_classList.GetCurSel();
    return c >= 0 && c < int(m_classes.size()) ? c : -1;
}

BOOL CShowRecordsWizardDlg::IsCommandEnabled(UINT id) const
{
    switch (id) {
    case IDC_WIZARD_NEW_SHOW:
        // A new show needs no selection, only a register; the other commands work on a selected
        // line.
        return m_pShows != nullptr;
    case IDC_WIZARD_SHOW_INFO:
    case IDC_WIZARD_DELETE_SHOW:
    case IDC_WIZARD_NEW_CLASS:
        return GetSelectedShow() >= 0;
    case IDC_WIZARD_CLASS_INFO:
    case IDC_WIZARD_DELETE_CLASS:
    case IDC_WIZARD_CLASS_ENTRIES:
        return GetSelectedClass() >= 0;
    default:
        return FALSE;
    }
}

void CShowRecordsWizardDlg::FitList(CListBox& list)
{
    if (list.GetSafeHwnd())
        UpdateListHorizontalExtent(CListOrCombo(&list, nullptr));
}

void CShowRecordsWizardDlg::SelectAfterRemoval(CListBox& list, int index)
{
    const int count = list.GetCount();
    if (count <= 0)
        return;
    const int select = index < count ? index : count - 1;
    list.SetCurSel(select);
    EnsureListItemVisible(CListOrCombo(&list, nullptr), select);
}

// Reads the records, so it must come after any change to them. A class made here that has no entry
// yet disappears from the list, and the selection goes back to the first class.
void CShowRecordsWizardDlg::RefreshClassList()
{
    m_classes.clear();
    const int s = GetSelectedShow();
    if (s >= 0 && m_pShows) {
        CWaitCursor wait;
        CollectClasses(*m_pShows, m_shows[std::size_t(s)], m_classes);
    }
    if (!m_classList.GetSafeHwnd())
        return;
    CStringArray lines;
    for (const ClassInfo& cls : m_classes)
        lines.Add(cls.GetDescription(m_pShows));
    FillListOrCombo(CListOrCombo(&m_classList, nullptr), &lines, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    AutoSizeListTabStops(&m_classList);
    if (!m_classes.empty())
        m_classList.SetCurSel(0);
}

// Changes the records and leaves the lists to the caller. The old details are needed because the
// records still carry them at this point.
void CShowRecordsWizardDlg::ApplyShowInfo(const ShowInfo& oldShow, const ShowInfo& newShow)
{
    if (m_pShows)
        ApplyShowDetails(*m_pShows, oldShow, newShow);
}

void CShowRecordsWizardDlg::DeleteShowRecords(const ShowInfo& show)
{
    if (m_pShows)
        DeleteShowRecordsOf(*m_pShows, show);
}

void CShowRecordsWizardDlg::ApplyClassInfo(const ShowInfo& show, const ClassInfo& oldClass, const ClassInfo& newClass)
{
    if (m_pShows)
        ApplyClassDetails(*m_pShows, show, oldClass, newClass);
}

// The show is passed with the class because another show may have a class with the same details.
void CShowRecordsWizardDlg::DeleteClassRecords(const ShowInfo& show, const ClassInfo& cls)
{
    if (m_pShows)
        DeleteClassRecordsOf(*m_pShows, show, cls);
}

BOOL CShowRecordsWizardDlg::RunShowInfoDialog(ShowInfo& show)
{
    return RunDetailsDialog<CShowInfoDlg>(this, GetDocument(), m_pContacts, show);
}

BOOL CShowRecordsWizardDlg::RunClassInfoDialog(ClassInfo& cls)
{
    return RunDetailsDialog<CClassInfoDlg>(this, GetDocument(), m_pContacts, cls);
}

// Writes no show record. A show that is already listed is just selected, and its listed details
// stay as they were.
void CShowRecordsWizardDlg::OnNewShow()
{
    ShowInfo show;
    if (!RunShowInfoDialog(show))
        return;
    const int found = FindShowInList(m_shows, show);
    ++m_nShowListGuard;
    int select = found;
    if (found < 0) {
        // A negative result carries the place for insertion as -place - 1: -1 means place 0 and -3
        // means place 2. The extra 1 keeps place 0 apart from a show found at index 0.
        select = -found - 1;
        m_shows.insert(m_shows.begin() + select, show);
        // InsertString puts the line exactly where it is told, even in a sorted list box, which
        // keeps the box in step with m_shows.
        m_showList.InsertString(select, show.GetListText());
    }
    m_showList.SetCurSel(select);
    EnsureListItemVisible(CListOrCombo(&m_showList, nullptr), select);
    FitList(m_showList);
    --m_nShowListGuard;
    RefreshClassList();
}

// Three outcomes are possible: the show keeps its name and date and is updated in place, it moves
// to a new place in the order, or it merges into another listed show and loses its own line.
void CShowRecordsWizardDlg::OnShowInfo()
{
    int s = GetSelectedShow();
    if (s < 0)
        return;
    // Copied, because the insertions and removals below move the elements of m_shows while the old
    // details are still needed for the records.
    const ShowInfo oldShow = m_shows[std::size_t(s)];
    ShowInfo newShow = oldShow;
    if (!RunShowInfoDialog(newShow))
        return;
    const int found = FindShowInList(m_shows, newShow);
    // The new name and date are those of another listed show: its records and these
    // become one show.
    if (found >= 0 && !newShow.IsSameShow(oldShow) &&
        !AskYesNoDefaultNo(nullptr, 0,
                           "There are already records for the show '%s'.\n\nDo you mean to merge the records for the "
                           "two shows together?",
                           newShow.GetCaption().GetString()))
        return;
    ++m_nShowListGuard;
    int select = found;
    if (found < 0) {
        select = -found - 1;
        m_shows.insert(m_shows.begin() + select, newShow);
        m_showList.InsertString(select, newShow.GetListText());
        if (select <= s)
            ++s;
    } else if (found == s) {
        m_shows[std::size_t(s)] = newShow;
    }
    // The two are equal only when the show kept its identity; then there is no second line to
    // remove. In a merge the edited show's line goes and the other show's line is selected.
    if (select != s) {
        m_shows.erase(m_shows.begin() + s);
        m_showList.DeleteString(UINT(s));
        if (s < select)
            --select;
    }
    m_showList.SetCurSel(select);
    EnsureListItemVisible(CListOrCombo(&m_showList, nullptr), select);
    FitList(m_showList);
    --m_nShowListGuard;
    // The records must carry the new name and date before the refresh, which looks for classes
    // under the details now in the list.
    ApplyShowInfo(oldShow, newShow);
    RefreshClassList();
}

void CShowRecordsWizardDlg::OnDeleteShow()
{
    const int s = GetSelectedShow();
    if (s < 0)
        return;
    // A copy, since the element is erased before its records are deleted.
    const ShowInfo show = m_shows[std::size_t(s)];
    if (!AskYesNoDefaultNo(nullptr, 0,
                           "You are about to delete all show records for the show '%s'.\n\nAre you sure you want to do "
                           "this?",
                           show.GetCaption().GetString()))
        return;
    ++m_nShowListGuard;
    m_shows.erase(m_shows.begin() + s);
    m_showList.DeleteString(UINT(s));
    // The selection made here decides whose classes the refresh at the end reads; with no show
    // left the class list comes out empty.
    SelectAfterRemoval(m_showList, s);
    FitList(m_showList);
    --m_nShowListGuard;
    DeleteShowRecords(show);
    RefreshClassList();
}

void CShowRecordsWizardDlg::OnNewClass()
{
    if (GetSelectedShow() < 0)
        return;
    ClassInfo cls;
    if (!RunClassInfoDialog(cls))
        return;
    const int found = FindClassInList(m_classes, cls);
    // A class already listed is selected, but its entries are not opened and its listed details
    // are not replaced.
    if (found >= 0) {
        m_classList.SetCurSel(found);
        return;
    }
    const int at = -found - 1;
    m_classes.insert(m_classes.begin() + at, cls);
    m_classList.InsertString(at, cls.GetDescription(m_pShows));
    // OnClassEntries works on the selected line, so the new class must be selected before it is
    // called. If the user adds no entry there, that method takes the class out of the list again.
    m_classList.SetCurSel(at);
    EnsureListItemVisible(CListOrCombo(&m_classList, nullptr), at);
    AutoSizeListTabStops(&m_classList);
    // The new class's first entries at once.
    OnClassEntries();
}

// Follows the steps of OnShowInfo within one show. The guard is not needed, because a change of
// the selected class only affects which buttons are enabled.
void CShowRecordsWizardDlg::OnClassInfo()
{
    const int showIndex = GetSelectedShow();
    int c = GetSelectedClass();
    if (showIndex < 0 || c < 0)
        return;
    const ShowInfo show = m_shows[std::size_t(showIndex)];
    const ClassInfo oldClass = m_classes[std::size_t(c)];
    ClassInfo newClass = oldClass;
    if (!RunClassInfoDialog(newClass))
        return;
    const int found = FindClassInList(m_classes, newClass);
    if (found >= 0 && !newClass.IsSameClass(oldClass) &&
        !AskYesNoDefaultNo(nullptr, 0,
                           "There are already records for the class '%s' in show '%s'.\n\nDo you mean to merge the "
                           "records for the two classes together?",
                           newClass.GetDescription(m_pShows).GetString(), show.GetCaption().GetString()))
        return;
    int select = found;
    if (found < 0) {
        select = -found - 1;
        m_classes.insert(m_classes.begin() + select, newClass);
        m_classList.InsertString(select, newClass.GetDescription(m_pShows));
        if (select <= c)
            ++c;
    } else if (found == c) {
        m_classes[std::size_t(c)] = newClass;
    }
    if (select != c) {
        m_classes.erase(m_classes.begin() + c);
        m_classList.DeleteString(UINT(c));
        if (c < select)
            --select;
    }
    m_classList.SetCurSel(select);
    EnsureListItemVisible(CListOrCombo(&m_classList, nullptr), select);
    AutoSizeListTabStops(&m_classList);
    // The class list is not read again here: that would select the first class and drop an edited
    // class that has no entries yet.
    ApplyClassInfo(show, oldClass, newClass);
}

void CShowRecordsWizardDlg::OnDeleteClass()
{
    const int showIndex = GetSelectedShow();
    const int c = GetSelectedClass();
    if (showIndex < 0 || c < 0)
        return;
    const ShowInfo show = m_shows[std::size_t(showIndex)];
    const ClassInfo cls = m_classes[std::size_t(c)];
    if (!AskYesNoDefaultNo(nullptr, 0,
                           "You are about to delete all show records for class '%s' in the show '%s'.\n\nAre you sure "
                           "you want to do this?",
                           cls.GetDescription(m_pShows).GetString(), show.GetCaption().GetString()))
        return;
    // The show keeps its line even when this was its last class, so new classes can still be added
    // to it.
    m_classes.erase(m_classes.begin() + c);
    m_classList.DeleteString(UINT(c));
    SelectAfterRemoval(m_classList, c);
    AutoSizeListTabStops(&m_classList);
    DeleteClassRecords(show, cls);
}

void CShowRecordsWizardDlg::OnClassEntries()
{
    const int showIndex = GetSelectedShow();
    const int c = GetSelectedClass();
    // Tested here as well as in IsCommandEnabled, because OnNewClass calls this method directly.
    if (showIndex < 0 || c < 0 || !m_pShows) {
        MessageBeep(UINT(-1));
        return;
    }
    const ShowInfo show = m_shows[std::size_t(showIndex)];
    const ClassInfo cls = m_classes[std::size_t(c)];
    {
        // The block destroys the entries dialog before the records are searched. The result of
        // DoModal is not used; the register itself shows whether entries remain.
        CClassEntriesDlg entries(this, m_pShows, show, cls);
        entries.DoModal();
    }
    // A class left without entries is no class any more.
    if (HasShowRecords(*m_pShows, CShowClassCriteria(show, cls)))
        return;
    // The index was taken before the dialog ran, so nothing may change m_classes while the dialog
    // is open.
    m_classes.erase(m_classes.begin() + c);
    m_classList.DeleteString(UINT(c));
    SelectAfterRemoval(m_classList, c);
    AutoSizeListTabStops(&m_classList);
}

void RunShowRecordsWizard(CDatabaseDoc& doc)
{
    auto* main = dynamic_cast<CMainDatabaseDoc*>(&doc);
    // A program built without show records has no register to work on.
    if (!main || !GetRecordTypeFieldTable(kShowRegister))
        return;
    doc.ShowRegisterView(kShowRegister);
    // Both registers come from one document, as the details dialogs' bracket requires.
    CShowRecordsWizardDlg wizard(nullptr, &main->GetMainRegister(kShowRegister),
                                 &main->GetMainRegister(kContactRegister));
    // The result is not used: each command has already applied its changes, and closing the wizard
    // takes nothing back.
    wizard.DoModal();
    doc.UpdateViewsQuietly();
}

// The handler keeps no document of its own; it works on the one passed in when the command is run.
void InstallShowRecordsWizardCommand()
{
    SetDocumentCommandHandler(ID_SHOW_RECORDS_WIZARD, [](CDatabaseDoc& doc) { RunShowRecordsWizard(doc); });
}
