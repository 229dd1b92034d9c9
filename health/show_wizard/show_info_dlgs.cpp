/*
 * Moves the details of a show or of a class between an info structure and the controls of a
 * dialog. Opening a dialog first prepares the contact selectors, then lets the base class fill the
 * controls through DoDataExchange; OK runs the same DoDataExchange the other way and ends with the
 * structure's own Validate. The three lookup lists come from the contacts register's document, so
 * a register without a main database document leaves those choosers unattached and their stored
 * values unchanged. The organise buttons work on the same lists and refill their chooser
 * afterwards.
 */
#include "health/show_wizard/show_info_dlgs.h"

#include "core/desktop/ddx_helpers.h"
#include "database/document/database_doc.h"
#include "lists/items/named_item_list.h"
#include "platform/dialogs/ddx.h"
#include "shell/main_database_doc.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

namespace {

// The contact selectors: the details command offered and new contacts allowed (the role
// of the selector goes to a contact made there).
constexpr DWORD kContactSelectorFlags = kSelectorDetails | kSelectorCanAdd;
// Contact roles given to a contact made through a selector.
constexpr DWORD kRoleJudge = 2;
constexpr DWORD kRoleShowManager = 8;
constexpr DWORD kRoleOrganisingBody = 16;

// Null for a missing register and also for one whose document is absent or of another class, so
// callers test the result before using it.
CDatabaseDoc* DocOf(CRecordRegister* reg)
{
    return reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
}

// A selector over the contacts, choosing from the named index when the register has it.
void InitContactSelector(CWnd* dialog, CRecordSelectorField& selector, int controlId, CRecordRegister* contacts,
                         DWORD role, const char* index, const char* hint)
{
    selector.m_strHintText = ExpandedTerms(hint);
    // A null contacts register is passed on as it is; the test before GetIndex keeps the index
    // lookup from being made through it. Without the named index the selector gets a null index
    // name.
    selector.Init(dialog, controlId, contacts, kContactSelectorFlags, role, 0, nullptr, "d-uniq",
                  contacts && contacts->GetIndex(index) ? index : nullptr);
}

void AttachWordList(CDataExchange* pDX, int controlId, CWordListEdit& edit, CRecordRegister* contacts)
{
    // DoDataExchange runs again for later transfers, but a window can be attached to a control
    // object once only, so an edit that already has its window is left alone. Saving has nothing
    // to attach.
    if (pDX->m_bSaveAndValidate || edit.GetSafeHwnd())
        return;
    DDX_Control(pDX, controlId, edit);
    // Completion from the database's words only: the dialog teaches the list nothing.
    if (CDatabaseDoc* doc = DocOf(contacts))
        edit.SetWordList(&doc->m_autoCompletionTerms, FALSE);
}

// A chooser of one of the show lists. A stored value the list no longer has stays as it
// is unless the user chooses another.
void ExchangeListChooser(CDataExchange* pDX, int controlId, CItemChooser& chooser, CString& value,
                         CRecordRegister* contacts, int which)
{
    CNamedItemList* list = GetShowLookupList(contacts, which);
    // A database without the list has nothing to choose from: the value stays as it is.
    if (!list)
        return;
    const CString before = value;
    // The chooser exchanges a copy, so that value still holds the stored text until the result has
    // been checked below.
    CString chosen = value;
    list->AttachChooser(pDX, controlId, 0, chooser, chosen, DocOf(contacts), 0,
                        ITEMCHOOSER_ALLOW_EMPTY | ITEMCHOOSER_PLAIN);
    if (!pDX->m_bSaveAndValidate)
        return;
    CString settings;
    chosen.Trim();
    // An empty choice has two meanings. If the stored value is "Regional" and the list has no such
    // item, the chooser could not show it, so empty means untouched and "Regional" stays. If the
    // list does have "Regional", the user cleared it, and the empty text is stored.
    if (chosen.IsEmpty() && !before.IsEmpty() && !list->Lookup(before, settings))
        return;
    value = chosen;
}

// The organise button of a show list: the list's organiser, then the chooser refilled with
// the item the organiser left selected.
void OrganiseShowList(CItemChooser& chooser, CRecordRegister* contacts, int which)
{
    CNamedItemList* list = GetShowLookupList(contacts, which);
    if (!list)
        return;
    CString selected;
    const CString current = chooser.GetSelectedName();
    // The current name is read before the organiser runs, because it both opens the organiser on
    // that item and is the fallback when the organiser leaves nothing selected. When the organiser
    // reports no change, neither the document nor the chooser is touched.
    if (list->RunEditor(DocOf(contacts), &selected, current)) {
        if (CDatabaseDoc* doc = DocOf(contacts))
            doc->SetModifiedFlag(TRUE);
        chooser.Fill(selected.IsEmpty() ? CString(current) : selected);
    }
}

} // namespace

// Goes through CMainDatabaseDoc rather than DocOf because the configuration lists belong to that
// class; a document of another kind gives null, which the callers take as having no list.
CNamedItemList* GetShowLookupList(CRecordRegister* contacts, int which)
{
    auto* doc = contacts ? dynamic_cast<CMainDatabaseDoc*>(contacts->m_pDocument) : nullptr;
    return doc ? doc->GetConfigDataItem(which) : nullptr;
}

// --- Show Info.

CShowInfoDlg::CShowInfoDlg(CWnd* parent, CRecordRegister* contacts)
    : CRecordSelectorDlg(kShowInfoTemplate, parent), m_pContacts(contacts)
{
    MapCommand(IDC_SHOW_INFO_KINDS_BUTTON, [this] { OrganiseShowList(m_kindChooser, m_pContacts, kKindsOfShowList); });
    MapCommand(IDC_SHOW_INFO_STATUSES_BUTTON,
               [this] { OrganiseShowList(m_statusChooser, m_pContacts, kShowStatusesList); });
}

BOOL CShowInfoDlg::OnInitDialog()
{
    InitContactSelector(this, m_manager, IDC_SHOW_INFO_MANAGER, m_pContacts, kRoleShowManager, "d-c-showmanagers",
                        "Click here to select the ~showmanager~ of the show.");
    // The base class gets pointers to the members, so the selectors must live as long as the
    // dialog and be entered here before its OnInitDialog runs.
    m_selectors.push_back(&m_manager);
    InitContactSelector(this, m_organisingBody, IDC_SHOW_INFO_ORGANISING_BODY, m_pContacts, kRoleOrganisingBody,
                        "d-c-showorganisingbodies", "Click here to select the ~organising~ body of the show.");
    m_selectors.push_back(&m_organisingBody);
    InitContactSelector(this, m_bisJudge, IDC_SHOW_INFO_BIS_JUDGE, m_pContacts, kRoleJudge, "d-c-judges",
                        "Click here to select the Best In Show judge.");
    m_selectors.push_back(&m_bisJudge);
    // Stands between the two halves of the selectors' set-up: Init comes before it, AfterInit
    // after it.
    CRecordSelectorDlg::OnInitDialog();
    m_manager.AfterInit(this, IDC_SHOW_INFO_MANAGER);
    m_organisingBody.AfterInit(this, IDC_SHOW_INFO_ORGANISING_BODY);
    m_bisJudge.AfterInit(this, IDC_SHOW_INFO_BIS_JUDGE);
    // The name is selected, so that typing replaces it.
    if (CWnd* name = GetDlgItem(IDC_SHOW_INFO_NAME))
        GotoDlgCtrl(name);
    // FALSE tells Windows that the focus has been set here; TRUE would move it to the first
    // control.
    return FALSE;
}

// Runs in both directions. When saving, the fields reach m_info one after another before Validate
// sees them together, so a failed save can leave m_info partly changed; RunDetailsDialog copies it
// back only after OK.
void CShowInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordSelectorDlg::DoDataExchange(pDX);
    DDX_DateButton(pDX, IDC_SHOW_INFO_DATE, m_showDateButton, "Enter the date of the show here. This is required.");
    DDX_Date(pDX, IDC_SHOW_INFO_DATE, m_info.showDate, pDX->m_bSaveAndValidate ? 1 | 2 : 1);
    DDX_DateButton(pDX, IDC_SHOW_INFO_CLOSING_DATE, m_closingDateButton,
                   "Enter the closing date for show entries here. This is optional.");
    DDX_Date(pDX, IDC_SHOW_INFO_CLOSING_DATE, m_info.closingDate, 1);
    AttachWordList(pDX, IDC_SHOW_INFO_NAME, m_nameEdit, m_pContacts);
    // The name is exchanged with a lower limit of 1 and the location with 0, which lets the
    // location stay empty.
    DDX_TrimmedText(pDX, IDC_SHOW_INFO_NAME, m_info.name, 1, 32767);
    AttachWordList(pDX, IDC_SHOW_INFO_LOCATION, m_locationEdit, m_pContacts);
    DDX_TrimmedText(pDX, IDC_SHOW_INFO_LOCATION, m_info.location, 0, 32767);
    m_manager.Exchange(pDX, IDC_SHOW_INFO_MANAGER, m_info.showManager, ExpandedTerms("~showmanager~"));
    m_organisingBody.Exchange(pDX, IDC_SHOW_INFO_ORGANISING_BODY, m_info.organisingBody,
                              ExpandedTerms("~organising~ body"));
    m_bisJudge.Exchange(pDX, IDC_SHOW_INFO_BIS_JUDGE, m_info.bisJudge, "Best In Show judge");
    ExchangeListChooser(pDX, IDC_SHOW_INFO_STATUS, m_statusChooser, m_info.status, m_pContacts, kShowStatusesList);
    ExchangeListChooser(pDX, IDC_SHOW_INFO_KIND, m_kindChooser, m_info.kind, m_pContacts, kKindsOfShowList);
    if (pDX->m_bSaveAndValidate) {
        CString message;
        if (!m_info.Validate(message)) {
            ErrorBox(nullptr, 0, "%s", message.GetString());
            // Fail throws and gives the focus to the control prepared last. Without this line that
            // would be whichever control was exchanged last, not the name.
            pDX->PrepareEditCtrl(IDC_SHOW_INFO_NAME);
            pDX->Fail();
        }
    }
}

// --- Class Info.

CClassInfoDlg::CClassInfoDlg(CWnd* parent, CRecordRegister* contacts)
    : CRecordSelectorDlg(kClassInfoTemplate, parent), m_pContacts(contacts)
{
    MapCommand(IDC_CLASS_INFO_TYPES_BUTTON, [this] { OrganiseShowList(m_typeChooser, m_pContacts, kClassTypesList); });
}

// The same order as in the show dialog: selector, base class, AfterInit, and then the focus on the
// name.
BOOL CClassInfoDlg::OnInitDialog()
{
    InitContactSelector(this, m_judge, IDC_CLASS_INFO_JUDGE, m_pContacts, kRoleJudge, "d-c-judges",
                        "Click here to select the judge of the class.");
    m_selectors.push_back(&m_judge);
    CRecordSelectorDlg::OnInitDialog();
    m_judge.AfterInit(this, IDC_CLASS_INFO_JUDGE);
    if (CWnd* name = GetDlgItem(IDC_CLASS_INFO_NAME))
        GotoDlgCtrl(name);
    return FALSE;
}

void CClassInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordSelectorDlg::DoDataExchange(pDX);
    AttachWordList(pDX, IDC_CLASS_INFO_NAME, m_nameEdit, m_pContacts);
    DDX_TrimmedText(pDX, IDC_CLASS_INFO_NAME, m_info.name, 1, 32767);
    DDX_TrimmedText(pDX, IDC_CLASS_INFO_NUMBER, m_info.number, 0, 32767);
    DDX_TrimmedText(pDX, IDC_CLASS_INFO_ENTERED, m_info.numberEntered, 0, 32767);
    DDX_TrimmedText(pDX, IDC_CLASS_INFO_SHOWN, m_info.numberShown, 0, 32767);
    AttachWordList(pDX, IDC_CLASS_INFO_SPONSOR, m_sponsorEdit, m_pContacts);
    DDX_TrimmedText(pDX, IDC_CLASS_INFO_SPONSOR, m_info.sponsor, 0, 32767);
    m_judge.Exchange(pDX, IDC_CLASS_INFO_JUDGE, m_info.judge, "judge");
    // The radio group works with an index counted from its first button, so a stored sex outside
    // kFemale to kEither is shown as index 2, the third button.
    int sex = m_info.sex >= ClassInfo::kFemale && m_info.sex <= ClassInfo::kEither ? int(m_info.sex) : 2;
    DDX_Radio(pDX, IDC_CLASS_INFO_FEMALE, sex);
    // With no button checked the index is -1, which is stored as kEither; index 1 is stored as 1.
    // When the dialog is being filled, m_info.sex keeps its stored value even if it was out of
    // range.
    if (pDX->m_bSaveAndValidate)
        m_info.sex = sex >= 0 && sex <= 2 ? LONG(sex) : LONG(ClassInfo::kEither);
    ExchangeListChooser(pDX, IDC_CLASS_INFO_TYPE, m_typeChooser, m_info.type, m_pContacts, kClassTypesList);
    if (pDX->m_bSaveAndValidate) {
        CString message;
        if (!m_info.Validate(message)) {
            ErrorBox(nullptr, 0, "%s", message.GetString());
            pDX->PrepareEditCtrl(IDC_CLASS_INFO_NAME);
            pDX->Fail();
        }
    }
}
