// The commands the main database answers for the database as a whole: the Import and
// Export items of the File menu, the Configure menu's lists and settings, the Go To menu,
// and the commands of later parts of the program (imports, exports, Add Litter and the
// others), which those parts install as handlers at start-up. Each command is a command
// object built by both its handler and its update handler, so the menu and the action
// agree on whether it is available; a command whose handler is not installed, or whose
// list has no organiser yet, stays greyed.
#pragma once

#include "ui/commands/command_object.h"

#include <functional>
#include <memory>

class CDatabaseDoc;
class CMainDatabaseDoc;

// When a command is available (beside the registered command handler sets).
enum class DocumentCommandRule {
    Always,
    // The database has a file name (it was saved or opened).
    HasPath,
    // The term table holds at least one term.
    HasTerms,
    // The animal list exists and has a selected record.
    AnimalSelected,
    // The "EnableAutoCompletion" preference is on.
    AutoCompletionOn,
    // The contact list holds contacts with an e-mail address (with a web site).
    HasEmailContacts,
    HasWebSiteContacts,
    // Never available.
    Never,
};

class CDocumentCommand : public CCommandObject {
public:
    // needsHandler: the command runs an installed handler and is greyed while none is.
    CDocumentCommand(CMainDatabaseDoc* doc, UINT id, DocumentCommandRule rule, std::function<void()> action,
                     BOOL available = TRUE);
    BOOL IsEnabled() override;
    void Execute() override;

    CMainDatabaseDoc* m_pDoc;
    DocumentCommandRule m_rule;
    std::function<void()> m_action;
    // FALSE while what the command needs is missing (a handler, an organiser).
    BOOL m_bAvailable;
};

// A Go To command: checked while its record type's list is in front, and bringing that list
// to the front. A record type the program is built without has no list: its item is greyed.
class CShowRegisterCommand : public CCommandObject {
public:
    CShowRegisterCommand(CMainDatabaseDoc* doc, UINT id, int reg);
    BOOL IsEnabled() override;
    int GetCheck() override;
    void Execute() override;

    CMainDatabaseDoc* m_pDoc;
    int m_nRegister;
};

// ---- Handlers of later parts of the program ---------------------------------------------------

// A command's handler, given the database. Each is installed once at start-up by its owner.
using DocumentCommandHandler = std::function<void(CDatabaseDoc& doc)>;
void SetDocumentCommandHandler(UINT id, DocumentCommandHandler handler);
BOOL HasDocumentCommandHandler(UINT id);

// The Terminology dialog of the program: shows the terms and the "Save with database"
// choice; TRUE on OK, after it has put the edited terms in place. saveWithDatabase comes in
// as the database's choice and goes out as the user's.
using TerminologyEditor = std::function<BOOL(CDatabaseDoc& doc, BOOL& saveWithDatabase)>;
void SetTerminologyEditor(TerminologyEditor editor);

// ---- Command ids ------------------------------------------------------------------------------

constexpr UINT ID_IMPORT_TEXT_PEDIGREE = 35300;
constexpr UINT ID_IMPORT_TEXT_ANIMALS = 33279;
constexpr UINT ID_IMPORT_TEXT_CONTACTS = 33281;
constexpr UINT ID_IMPORT_TEXT_MATINGS = 35296;
constexpr UINT ID_IMPORT_TEXT_VACCINATIONS = 35295;
constexpr UINT ID_IMPORT_TEXT_VET_RECORDS = 35299;
constexpr UINT ID_IMPORT_TEXT_TRIAL_MATINGS = 35298;
constexpr UINT ID_IMPORT_TEXT_APPOINTMENTS = 33280;
constexpr UINT ID_IMPORT_TEXT_ACCOUNTS = 35294;
constexpr UINT ID_IMPORT_TEXT_SHOW_RECORDS = 35297;
constexpr UINT ID_IMPORT_DATABASE = 33278;
constexpr UINT ID_IMPORT_OLD_FORMAT = 35293;
constexpr UINT ID_IMPORT_GEDCOM = 35331;
constexpr UINT ID_IMPORT_XML = 35301;
constexpr UINT ID_IMPORT_OLD_VERSION = 35290;
constexpr UINT ID_EXPORT_WEB_DATABASE = 35221;
constexpr UINT ID_EXPORT_XML = 35222;
constexpr UINT ID_CONFIGURE_TERMINOLOGY = 33122;
constexpr UINT ID_CONFIGURE_GENETICS = 35191;
constexpr UINT ID_CONFIGURE_ACCOUNTS_SETUP = 35188;
constexpr UINT ID_CONFIGURE_EXPENSE_TYPES = 35190;
constexpr UINT ID_CONFIGURE_INCOME_TYPES = 35192;
constexpr UINT ID_CONFIGURE_VAT_CODES = 35202;
constexpr UINT ID_CONFIGURE_VACCINATION_TYPES = 35193;
constexpr UINT ID_CONFIGURE_CLASS_PLACINGS = 35195;
constexpr UINT ID_CONFIGURE_SHOW_STATUSES = 35198;
constexpr UINT ID_CONFIGURE_KINDS_OF_SHOW = 35197;
constexpr UINT ID_CONFIGURE_CLASS_TYPES = 35196;
constexpr UINT ID_CONFIGURE_CONTACT_TITLES = 33112;
constexpr UINT ID_CONFIGURE_TEXT_PEDIGREE_FORMATS = 35199;
constexpr UINT ID_CONFIGURE_PHONE_FORMATS = 33124;
constexpr UINT ID_CONFIGURE_ADDRESS_FORMATS = 33123;
constexpr UINT ID_ADD_LITTER = 35284;
constexpr UINT ID_DETECT_INCONSISTENCIES = 35287;
constexpr UINT ID_DATABASE_PROPERTIES = 33138;
constexpr UINT ID_AUTOCOMPLETION_TERMS = 33111;
constexpr UINT ID_CLEAR_HISTORY_FIELDS = 33284;
// F10: into the quick search of the shown list.
constexpr UINT ID_FOCUS_QUICK_SEARCH = 34461;
constexpr UINT ID_SHOW_RECORDS_WIZARD = 35302;
constexpr UINT ID_RECENT_EMAIL_ADDRESSES = 33205;
constexpr UINT ID_RECENT_EMAIL_MENU = 33206;
constexpr UINT ID_RECENT_WEB_SITES = 33207;
constexpr UINT ID_RECENT_WEB_SITES_MENU = 33208;
// The Debug menu's "Assert Document Valid": kept enabled so the menu item works, with
// nothing to check beyond what opening and saving already check.
constexpr UINT ID_ASSERT_DOCUMENT_VALID = 33110;

// The Go To commands and the register each shows.
struct GoToCommand {
    UINT id;
    int reg;
};
extern const GoToCommand kGoToCommands[9];

// Puts the handler pairs of every command above into the document's command map.
void MapDocumentCommands(CMainDatabaseDoc& doc);
// The command object of a command id of the table, for the handlers and the tests; null for
// an id that is not one of them.
std::unique_ptr<CCommandObject> MakeDocumentCommand(CMainDatabaseDoc& doc, UINT id);
// Shows the message that field formats are switched off, or organises the list.
void OrganiseFieldFormats(CMainDatabaseDoc& doc, int category);
// What the Terminology command does with the database's "Save with database" choice once
// the dialog closed with OK: a ticked choice marks the database modified every time, since
// the terms saved with it may have changed; clearing a set choice marks it once.
void ApplyTerminologyChoice(CMainDatabaseDoc& doc, BOOL saveWithDatabase);
