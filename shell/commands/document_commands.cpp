/*
 * Turns a menu id into a command object that knows whether it is available and what to run.
 * MapDocumentCommands gives each id a run handler and an update handler, and both call
 * MakeDocumentCommand at the moment of use, so a handler or editor installed after the mapping
 * still takes effect. MakeDocumentCommand tries the Go To table, then the commands with installed
 * handlers, then the organised lists, then a switch over the rest. The installed handlers and the
 * terminology editor live in function-local statics, shared by all documents.
 */
#include "shell/commands/document_commands.h"

#include "database/document/database_commands.h"
#include "database/repair/database_inconsistencies.h"
#include "database/formats/field_format_list.h"
#include "database/document/record_list_host.h"
#include "shell/backup_restore.h"
#include "shell/commands/config_data_commands.h"
#include "shell/main_database_doc.h"
#include "shell/recent_contacts.h"
#include "shell/record_types.h"
#include "store/records/record.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/formats/field_formats.h"
#include "values/terms/term_tables.h"
#include "values/terms_service.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// A record type number as used in kGoToCommands, not a position among the document's registers.
constexpr int kAnimalRegister = 1;

std::map<UINT, DocumentCommandHandler>& Handlers()
{
    // Built on the first call, so a handler can be installed even while other files' static
    // objects are still being constructed.
    static std::map<UINT, DocumentCommandHandler> handlers;
    return handlers;
}

TerminologyEditor& Terminology()
{
    // Empty until SetTerminologyEditor fills it. The reference returned is used both to assign the
    // editor and to test and call it.
    static TerminologyEditor editor;
    return editor;
}

// A template rather than the final text: OrganiseFieldFormats passes it through ExpandedTerms
// before showing it. The same holds for the address message.
const char kPhoneFormatsOff[] =
    "Before you can ~customise~ the phone field formats, you need to enable the overall use of field formats.\n\n"
    "To do this, select Preferences from the Configure menu, click on the Misc tab, and then tick the 'Enable "
    "field formats' option.";
const char kAddressFormatsOff[] =
    "Before you can ~customise~ the address field formats, you need to enable the overall use of field formats."
    "\n\nTo do this, select Preferences from the Configure menu, click on the Misc tab, and then tick the "
    "'Enable field formats' option.";

// The commands of later parts of the program: each runs its installed handler.
constexpr UINT kHandledCommands[] = {
    ID_IMPORT_TEXT_PEDIGREE,      ID_IMPORT_TEXT_ANIMALS,     ID_IMPORT_TEXT_CONTACTS,
    ID_IMPORT_TEXT_MATINGS,       ID_IMPORT_TEXT_VACCINATIONS, ID_IMPORT_TEXT_VET_RECORDS,
    ID_IMPORT_TEXT_TRIAL_MATINGS, ID_IMPORT_TEXT_APPOINTMENTS, ID_IMPORT_TEXT_ACCOUNTS,
    ID_IMPORT_TEXT_SHOW_RECORDS,  ID_IMPORT_DATABASE,          ID_IMPORT_OLD_FORMAT,
    ID_IMPORT_GEDCOM,             ID_IMPORT_XML,               ID_EXPORT_WEB_DATABASE,
    ID_EXPORT_XML,                ID_CONFIGURE_GENETICS,       ID_CONFIGURE_ACCOUNTS_SETUP,
    ID_ADD_LITTER,                ID_SHOW_RECORDS_WIZARD,
};

// The Configure items that organise one of the database's standard lists.
CNamedItemList* OrganisedList(CMainDatabaseDoc& doc, UINT id)
{
    // A null list member has the same effect as an unknown id: MakeDocumentCommand goes on to its
    // own switch, which has no case for these ids, and returns no command object.
    switch (id) {
    case ID_CONFIGURE_EXPENSE_TYPES: return doc.m_pExpenseTypes;
    case ID_CONFIGURE_INCOME_TYPES: return doc.m_pIncomeTypes;
    case ID_CONFIGURE_VAT_CODES: return doc.m_pVatCodes;
    case ID_CONFIGURE_VACCINATION_TYPES: return doc.m_pVaccinationTypes;
    case ID_CONFIGURE_CLASS_PLACINGS: return doc.m_pPlacings;
    case ID_CONFIGURE_SHOW_STATUSES: return doc.m_pShowStatuses;
    case ID_CONFIGURE_KINDS_OF_SHOW: return doc.m_pKindsOfShow;
    case ID_CONFIGURE_CLASS_TYPES: return doc.m_pClassTypes;
    case ID_CONFIGURE_CONTACT_TITLES: return doc.m_pContactTitles;
    case ID_CONFIGURE_TEXT_PEDIGREE_FORMATS: return doc.m_pTextPedigreeFormats;
    default: return nullptr;
    }
}

// Asks whether the id belongs to the fixed table, not whether a handler is installed. A handler
// installed under an id outside this table is not looked up by MakeDocumentCommand.
BOOL IsHandledCommand(UINT id)
{
    for (UINT handled : kHandledCommands)
        if (handled == id)
            return TRUE;
    return FALSE;
}

// The rule is only one of the conditions. The two export ids, for example, need a selected animal
// and also an installed handler, which MakeDocumentCommand passes separately as the availability
// flag. An id without a case here gets Always, as restore and test backup do, so these two need no
// file name while backup does.
DocumentCommandRule RuleOf(UINT id)
{
    switch (id) {
    case ID_EXPORT_WEB_DATABASE:
    case ID_EXPORT_XML:
        return DocumentCommandRule::AnimalSelected;
    case ID_CONFIGURE_TERMINOLOGY:
        return DocumentCommandRule::HasTerms;
    case ID_RECENT_EMAIL_ADDRESSES:
    case ID_RECENT_EMAIL_MENU:
        return DocumentCommandRule::HasEmailContacts;
    case ID_RECENT_WEB_SITES:
    case ID_RECENT_WEB_SITES_MENU:
        return DocumentCommandRule::HasWebSiteContacts;
    case ID_IMPORT_OLD_VERSION:
        return DocumentCommandRule::Never;
    case ID_DATABASE_BACKUP:
        return DocumentCommandRule::HasPath;
    case ID_AUTOCOMPLETION_TERMS:
        return DocumentCommandRule::AutoCompletionOn;
    default:
        return DocumentCommandRule::Always;
    }
}

// The recent e-mail and web-site commands pick contacts through the dialog the contact lists
// install.
BOOL ContactChooserInstalled()
{
    // Combined with the contact rules: with the dialog installed but no contact having an e-mail
    // address, the e-mail commands are still unavailable, and the other way round.
    return GetRecentContactServices().chooseContact != nullptr;
}

void RunTerminology(CMainDatabaseDoc& doc)
{
    // Calling an empty std::function throws, so a missing editor ends the command here.
    if (!Terminology())
        return;
    // The editor writes to this local copy. When it returns FALSE, the document's own flag and its
    // modified state stay as they were.
    BOOL saveWithDatabase = doc.m_bHasStoredTerms;
    if (Terminology()(doc, saveWithDatabase))
        ApplyTerminologyChoice(doc, saveWithDatabase);
}

} // namespace

// Pairs each id with a record type number from 0 to 8, each used once. The ids do not follow the
// type order: 33180 shows type 1 and 33182 shows type 0.
const GoToCommand kGoToCommands[9] = {
    {33180, 1}, {33182, 0}, {35226, 2}, {35225, 3}, {35229, 5}, {35228, 4}, {33181, 6}, {35224, 7}, {35227, 8},
};

// ---- The command objects ---------------------------------------------------------------------

CDocumentCommand::CDocumentCommand(CMainDatabaseDoc* doc, UINT id, DocumentCommandRule rule,
                                   std::function<void()> action, BOOL available)
    : CCommandObject(doc, id), m_pDoc(doc), m_rule(rule), m_action(std::move(action)), m_bAvailable(available)
{
}

BOOL CDocumentCommand::IsEnabled()
{
    // The registered handler sets are asked first, also for a command that is never
    // available.
    if (!CCommandObject::IsEnabled() || !m_bAvailable)
        return FALSE;
    // Each rule is worked out from the current state when asked, so the answer can change between
    // two calls on the same object.
    switch (m_rule) {
    case DocumentCommandRule::Always:
        return TRUE;
    case DocumentCommandRule::HasPath:
        return !m_pDoc->GetPathName().IsEmpty();
    case DocumentCommandRule::HasTerms:
        return TermTable().GetCount() > 0;
    case DocumentCommandRule::AnimalSelected: {
        // Two cases disable the command: the animal register has no list view, or its list reports
        // the no-record marker as its selection.
        CRecordListHost* list = m_pDoc->FindListView(&m_pDoc->GetMainRegister(kAnimalRegister));
        return list && DWORD(list->GetSelectedRecord()) != CRecord::kNoRecord;
    }
    case DocumentCommandRule::AutoCompletionOn:
        return EnableAutoCompletion != 0;
    case DocumentCommandRule::HasEmailContacts:
        return m_pDoc->HasContactsWithEmailAddresses();
    case DocumentCommandRule::HasWebSiteContacts:
        return m_pDoc->HasContactsWithWebSites();
    case DocumentCommandRule::Never:
        return FALSE;
    }
    // Every case above returns, so this is reached only by a value that is none of the
    // enumerators.
    return FALSE;
}

void CDocumentCommand::Execute()
{
    // Two commands are built with a null action, ID_IMPORT_OLD_VERSION and
    // ID_ASSERT_DOCUMENT_VALID; for them running does nothing, where calling the empty function
    // would throw.
    if (m_action)
        m_action();
}

CShowRegisterCommand::CShowRegisterCommand(CMainDatabaseDoc* doc, UINT id, int reg)
    : CCommandObject(doc, id, 2), m_pDoc(doc), m_nRegister(reg)
{
}

BOOL CShowRegisterCommand::IsEnabled()
{
    // Only the type's field table is tested. The list need not be open already, since Execute asks
    // the document to show it.
    return CCommandObject::IsEnabled() && GetRecordTypeFieldTable(m_nRegister) != nullptr;
}

// The command names a record type by its number; the document holds the type's register
// at its own position, which differs from the number when some type is not built in.
int CShowRegisterCommand::GetCheck()
{
    const LONG position = m_pDoc->GetMainRegister(m_nRegister).m_nIndex;
    // A type numbered 5 whose register stands at position 4 is checked while the active index is
    // 4. The test for a negative position keeps a register without a valid place from matching an
    // equally negative active index.
    return position >= 0 && m_pDoc->GetActiveRegisterIndex() == int(position) ? 1 : 0;
}

void CShowRegisterCommand::Execute()
{
    // The view is asked for by record type: the type's register may stand at another
    // position in a program built without some types.
    m_pDoc->ShowRegisterView(m_nRegister);
}

// ---- Handlers ----------------------------------------------------------------------------------

void SetDocumentCommandHandler(UINT id, DocumentCommandHandler handler)
{
    // An empty handler removes the entry instead of being stored, so finding an id in the map
    // means there is something to call. Installing a second handler for an id replaces the first.
    if (handler)
        Handlers()[id] = std::move(handler);
    else
        Handlers().erase(id);
}

BOOL HasDocumentCommandHandler(UINT id)
{
    return Handlers().count(id) != 0;
}

void SetTerminologyEditor(TerminologyEditor editor)
{
    // An empty editor is accepted and makes the Terminology command unavailable the next time it
    // is built.
    Terminology() = std::move(editor);
}

// ---- The table -----------------------------------------------------------------------------------

std::unique_ptr<CCommandObject> MakeDocumentCommand(CMainDatabaseDoc& doc, UINT id)
{
    // The register commands need a check mark as well as an enabled state, so they get their own
    // class and are sorted out before the rest.
    for (const GoToCommand& go : kGoToCommands)
        if (go.id == id)
            return std::make_unique<CShowRegisterCommand>(&doc, id, go.reg);
    CMainDatabaseDoc* d = &doc;
    if (IsHandledCommand(id)) {
        auto found = Handlers().find(id);
        const BOOL installed = found != Handlers().end();
        // The object holds its own copy of the handler, so replacing or removing the entry while
        // the command runs does not affect it. Without an entry the copy is empty but the lambda
        // around it is not, so the test in Execute does not catch it: IsEnabled, FALSE through the
        // availability flag, has to be asked first.
        DocumentCommandHandler handler = installed ? found->second : DocumentCommandHandler();
        return std::make_unique<CDocumentCommand>(
            d, id, RuleOf(id), [d, handler] { handler(*d); }, installed);
    }
    // The list pointer is captured for this one command object only; the next use of the menu item
    // reads it from the document again.
    if (CNamedItemList* list = OrganisedList(doc, id)) {
        // A list whose organiser comes with a later part of the program stays greyed.
        return std::make_unique<CDocumentCommand>(
            d, id, RuleOf(id), [d, list] { list->RunEditor(d, nullptr, nullptr); }, list->HasEditor(d));
    }
    switch (id) {
    case ID_CONFIGURE_PHONE_FORMATS:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id),
                                                  [d] { OrganiseFieldFormats(*d, FIELD_FORMAT_PHONE); });
    case ID_CONFIGURE_ADDRESS_FORMATS:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id),
                                                  [d] { OrganiseFieldFormats(*d, FIELD_FORMAT_ADDRESS); });
    // Needs both an installed editor and, through its rule, at least one term in the term table.
    case ID_CONFIGURE_TERMINOLOGY:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), [d] { RunTerminology(*d); },
                                                  Terminology() != nullptr);
    case ID_RECENT_EMAIL_ADDRESSES:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), [d] { d->ChooseContactToMail(); },
                                                  ContactChooserInstalled());
    case ID_RECENT_EMAIL_MENU:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), [d] { d->SendMailToRecentAddress(); },
                                                  ContactChooserInstalled());
    case ID_RECENT_WEB_SITES:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), [d] { d->ChooseContactWebSite(); },
                                                  ContactChooserInstalled());
    case ID_RECENT_WEB_SITES_MENU:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), [d] { d->VisitRecentWebSite(); },
                                                  ContactChooserInstalled());
    // Both have nothing to run and differ only by rule: the first is Never and stays greyed, the
    // second falls under Always and can be chosen without effect.
    case ID_IMPORT_OLD_VERSION:
    case ID_ASSERT_DOCUMENT_VALID:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), nullptr);
    case ID_DATABASE_BACKUP:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), [d] { BackupDatabase(*d); });
    case ID_DATABASE_RESTORE:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), [d] { RestoreDatabase(*d); });
    case ID_DATABASE_TEST_BACKUP:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), [d] { TestBackup(*d); });
    case ID_DETECT_INCONSISTENCIES:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id),
                                                  [d] { DetectDatabaseInconsistencies(*d, nullptr); });
    case ID_DATABASE_PROPERTIES:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id),
                                                  [d] { ShowDatabaseProperties(*d, AfxGetMainWnd()); });
    case ID_AUTOCOMPLETION_TERMS:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id),
                                                  [d] { EditAutocompletionTerms(*d, AfxGetMainWnd()); });
    case ID_CLEAR_HISTORY_FIELDS:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), [d] { d->ClearHistoryFields(); });
    case ID_FOCUS_QUICK_SEARCH:
        return std::make_unique<CDocumentCommand>(d, id, RuleOf(id), [d] { FocusShownQuickSearch(*d); });
    default:
        // The mapped handlers test for null and then do nothing, so an unknown id is harmless to
        // them.
        return nullptr;
    }
}

void MapDocumentCommands(CMainDatabaseDoc& doc)
{
    // An id has to be known in two places: in this collection, to be mapped at all, and in
    // MakeDocumentCommand, to have an effect. The collection holds 20 handled commands, 9 Go To
    // commands and the 27 ids listed below, 56 in all; their order does not matter.
    std::vector<UINT> ids(std::begin(kHandledCommands), std::end(kHandledCommands));
    for (const GoToCommand& go : kGoToCommands)
        ids.push_back(go.id);
    for (UINT id : {ID_CONFIGURE_EXPENSE_TYPES, ID_CONFIGURE_INCOME_TYPES, ID_CONFIGURE_VAT_CODES,
                    ID_CONFIGURE_VACCINATION_TYPES, ID_CONFIGURE_CLASS_PLACINGS, ID_CONFIGURE_SHOW_STATUSES,
                    ID_CONFIGURE_KINDS_OF_SHOW, ID_CONFIGURE_CLASS_TYPES, ID_CONFIGURE_CONTACT_TITLES,
                    ID_CONFIGURE_TEXT_PEDIGREE_FORMATS, ID_CONFIGURE_PHONE_FORMATS, ID_CONFIGURE_ADDRESS_FORMATS,
                    ID_CONFIGURE_TERMINOLOGY, ID_IMPORT_OLD_VERSION, ID_DATABASE_BACKUP, ID_DATABASE_RESTORE,
                    ID_DATABASE_TEST_BACKUP, ID_ASSERT_DOCUMENT_VALID, ID_DETECT_INCONSISTENCIES,
                    ID_DATABASE_PROPERTIES, ID_AUTOCOMPLETION_TERMS, ID_CLEAR_HISTORY_FIELDS,
                    ID_FOCUS_QUICK_SEARCH, ID_RECENT_EMAIL_ADDRESSES, ID_RECENT_EMAIL_MENU, ID_RECENT_WEB_SITES,
                    ID_RECENT_WEB_SITES_MENU})
        ids.push_back(id);
    // Reset and Import of configuration data, one handler pair per category and family.
    MapConfigDataCommands(doc);
    // The lambdas hold this bare address, so the document must outlive the handlers mapped here.
    CMainDatabaseDoc* d = &doc;
    for (UINT id : ids) {
        doc.MapCommand(id, [d, id] {
            // The object lives only for this call. Building it anew picks up the handlers, lists
            // and editor as they are now.
            if (std::unique_ptr<CCommandObject> command = MakeDocumentCommand(*d, id))
                RunCommand(*command);
        });
        // When no object is made, the menu item's state is left untouched.
        doc.MapUpdateCommandUI(id, [d, id](CCmdUI* ui) {
            if (std::unique_ptr<CCommandObject> command = MakeDocumentCommand(*d, id))
                UpdateCommandUI(*command, ui);
        });
    }
}

void OrganiseFieldFormats(CMainDatabaseDoc& doc, int category)
{
    // Any category other than FIELD_FORMAT_PHONE is taken as the address formats, here and in the
    // choice of message below.
    CFieldFormatList* list = category == FIELD_FORMAT_PHONE ? doc.m_pPhoneFormats : doc.m_pAddressFormats;
    // Tested before the list pointer, so the user gets the explanation even when the document has
    // no such list.
    if (!MaskFieldsEnabled) {
        const CString text = ExpandedTerms(category == FIELD_FORMAT_PHONE ? kPhoneFormatsOff : kAddressFormatsOff);
        // The text goes in as an argument of "%s", so a percent sign in an expanded term is not
        // read as a format code.
        ErrorBox(nullptr, 0, "%s", text.GetString());
        return;
    }
    // With field formats on but no list in the document, the command ends silently.
    if (list)
        list->RunEditor(&doc, nullptr, nullptr);
}

void ApplyTerminologyChoice(CMainDatabaseDoc& doc, BOOL saveWithDatabase)
{
    // Of the four combinations only one changes nothing: a choice of FALSE where the flag is
    // already FALSE leaves the database unmodified.
    if (saveWithDatabase) {
        doc.m_bHasStoredTerms = TRUE;
        doc.SetModifiedFlag(TRUE);
    } else if (doc.m_bHasStoredTerms) {
        doc.m_bHasStoredTerms = FALSE;
        doc.SetModifiedFlag(TRUE);
    }
}
