// The commands of the main database for the database as a whole: when each is available
// (a file name, a selected animal, terms, an installed handler, an organiser, a command
// handler set), the Go To commands with their check mark, the Terminology command's
// "Save with database" choice and the field format organisers behind their preference.
#include "app_fixture.h"

#include "controls/value_list_dlg.h"
#include "database/document/database_commands.h"
#include "database/document/database_properties_dlg.h"
#include "database/formats/field_format_dlgs.h"
#include "platform/testing/testing_dialogs.h"
#include "shell/backup_restore.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "ui/commands/command_object.h"
#include "ui/preferences/preferences.h"
#include "values/terms/term_tables.h"

#include <string>

namespace {

using apptest::StartedApp;

class DocumentCommands : public StartedApp {
protected:
    BOOL Enabled(UINT id)
    {
        std::unique_ptr<CCommandObject> command = MakeDocumentCommand(*GetMainDatabaseDoc(), id);
        return command && command->IsEnabled();
    }
    int Checked(UINT id)
    {
        std::unique_ptr<CCommandObject> command = MakeDocumentCommand(*GetMainDatabaseDoc(), id);
        return command ? command->GetCheck() : -1;
    }
    void Run(UINT id)
    {
        std::unique_ptr<CCommandObject> command = MakeDocumentCommand(*GetMainDatabaseDoc(), id);
        ASSERT_NE(command, nullptr);
        RunCommand(*command);
    }
};

// A handler set that answers "unavailable" for the ids it holds.
class CUnavailableSet : public CCommandHandlerSet {
public:
    BOOL IsEnabled(UINT) override { return FALSE; }
};

} // namespace

TEST_F(DocumentCommands, EachCommandIsAvailableByItsRule)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->GetPathName().IsEmpty());
    SetTerminologyEditor([](CDatabaseDoc&, BOOL&) { return FALSE; });

    struct Case {
        UINT id;
        BOOL enabled;
        const char* why;
    };
    const Case cases[] = {
        {ID_DATABASE_BACKUP, FALSE, "a database never saved has no file to back up"},
        {ID_DATABASE_RESTORE, TRUE, "restore needs no file"},
        {ID_DATABASE_TEST_BACKUP, TRUE, "test backup needs no file"},
        {ID_IMPORT_OLD_VERSION, FALSE, "never available"},
        {ID_IMPORT_TEXT_PEDIGREE, FALSE, "no import is installed"},
        {ID_IMPORT_TEXT_ANIMALS, FALSE, "no import is installed"},
        {ID_EXPORT_XML, FALSE, "no export is installed"},
        {ID_ADD_LITTER, FALSE, "nothing adds litters yet"},
        {ID_CONFIGURE_GENETICS, FALSE, "no genetics dialog is installed"},
        {ID_CONFIGURE_EXPENSE_TYPES, TRUE, "the expense types have their organiser"},
        {ID_CONFIGURE_CLASS_PLACINGS, TRUE, "the class placings have their organiser"},
        {ID_CONFIGURE_VACCINATION_TYPES, TRUE, "the vaccination types have their organiser"},
        {ID_CONFIGURE_TEXT_PEDIGREE_FORMATS, TRUE, "the formats have their organiser"},
        {ID_CONFIGURE_PHONE_FORMATS, TRUE, "the message or the organiser"},
        {ID_CONFIGURE_TERMINOLOGY, TRUE, "the terms are there"},
        {ID_ASSERT_DOCUMENT_VALID, TRUE, "the Debug menu's item is always there"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Enabled(c.id), c.enabled) << c.id << ": " << c.why;

    // The Debug menu's check leaves the database as it was.
    const BOOL modifiedBefore = doc->IsModified();
    Run(ID_ASSERT_DOCUMENT_VALID);
    EXPECT_EQ(doc->IsModified(), modifiedBefore);

    // A handler installed for an import makes it available and runs on the database.
    CDatabaseDoc* ranOn = nullptr;
    SetDocumentCommandHandler(ID_IMPORT_TEXT_PEDIGREE, [&](CDatabaseDoc& d) { ranOn = &d; });
    EXPECT_TRUE(Enabled(ID_IMPORT_TEXT_PEDIGREE));
    Run(ID_IMPORT_TEXT_PEDIGREE);
    EXPECT_EQ(ranOn, doc);
    SetDocumentCommandHandler(ID_IMPORT_TEXT_PEDIGREE, nullptr);
    EXPECT_FALSE(Enabled(ID_IMPORT_TEXT_PEDIGREE));

    // An installed export still wants a selected animal; a new database has none.
    BOOL exported = FALSE;
    SetDocumentCommandHandler(ID_EXPORT_WEB_DATABASE, [&](CDatabaseDoc&) { exported = TRUE; });
    EXPECT_FALSE(Enabled(ID_EXPORT_WEB_DATABASE));
    Run(ID_EXPORT_WEB_DATABASE);
    EXPECT_FALSE(exported);
    SetDocumentCommandHandler(ID_EXPORT_WEB_DATABASE, nullptr);

    // Without terms there is nothing to configure.
    CTermTable saved = TermTable();
    TermTable().RemoveAll();
    EXPECT_FALSE(Enabled(ID_CONFIGURE_TERMINOLOGY));
    TermTable() = saved;
    EXPECT_TRUE(Enabled(ID_CONFIGURE_TERMINOLOGY));
    SetTerminologyEditor(nullptr);
    EXPECT_FALSE(Enabled(ID_CONFIGURE_TERMINOLOGY));

    // A registered handler set that holds the id decides first. (Database Properties is one
    // of the few commands that start-up leaves out of the design-mode set, which would
    // otherwise answer first.)
    {
        CUnavailableSet set;
        set.AddId(ID_DATABASE_PROPERTIES);
        EXPECT_FALSE(Enabled(ID_DATABASE_PROPERTIES));
    }
    EXPECT_TRUE(Enabled(ID_DATABASE_PROPERTIES));

    // Once saved, the database can be backed up.
    fileAnswers.push_back(Path("Herd.hdf"));
    doc->OnFileSaveAs();
    ASSERT_FALSE(doc->GetPathName().IsEmpty());
    EXPECT_TRUE(Enabled(ID_DATABASE_BACKUP));
}

TEST_F(DocumentCommands, GoToIsGreyedForRecordTypesTheProgramLacks)
{
    // No record type is in this program: no list to go to, and none in front to check.
    ASSERT_TRUE(Start());
    for (const GoToCommand& go : kGoToCommands) {
        EXPECT_FALSE(Enabled(go.id)) << go.id;
        EXPECT_EQ(Checked(go.id), 0) << go.id;
    }
    // The table's registers, by the menu's order: Animals, Contacts, Matings, Vaccination
    // Records, Vet Records, Trial Matings, Appointments/Tasks, Accounts, Show Records.
    const int expected[] = {1, 0, 2, 3, 5, 4, 6, 7, 8};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(kGoToCommands[i].reg, expected[i]);
}

TEST_F(DocumentCommands, TerminologyMarksTheDatabaseModifiedByItsSaveWithDatabaseChoice)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    BOOL shownChoice = -1;
    BOOL answer = TRUE;
    BOOL tick = FALSE;
    SetTerminologyEditor([&](CDatabaseDoc&, BOOL& saveWithDatabase) {
        shownChoice = saveWithDatabase;
        saveWithDatabase = tick;
        return answer;
    });
    struct Step {
        BOOL ok;
        BOOL tick;
        BOOL shownBefore;
        BOOL storedAfter;
        BOOL modifiedAfter;
        const char* why;
    };
    const Step steps[] = {
        {TRUE, FALSE, FALSE, FALSE, FALSE, "neither set before nor after: the flag stays as it was"},
        {TRUE, TRUE, FALSE, TRUE, TRUE, "ticked: the database is modified"},
        {TRUE, TRUE, TRUE, TRUE, TRUE, "ticked again: modified again, the terms may have changed"},
        {FALSE, FALSE, TRUE, TRUE, FALSE, "cancelled: nothing changes"},
        {TRUE, FALSE, TRUE, FALSE, TRUE, "unticked when it was set: modified once"},
        {TRUE, FALSE, FALSE, FALSE, FALSE, "unticked again: nothing to change"},
    };
    for (const Step& s : steps) {
        doc->SetModifiedFlag(FALSE);
        answer = s.ok;
        tick = s.tick;
        Run(ID_CONFIGURE_TERMINOLOGY);
        EXPECT_EQ(shownChoice, s.shownBefore) << s.why;
        EXPECT_EQ(doc->m_bHasStoredTerms, s.storedAfter) << s.why;
        EXPECT_EQ(doc->IsModified(), s.modifiedAfter) << s.why;
    }
    SetTerminologyEditor(nullptr);
}

TEST_F(DocumentCommands, PhoneFormatsNeedFieldFormatsSwitchedOn)
{
    ASSERT_TRUE(Start());
    const int saved = MaskFieldsEnabled;
    MaskFieldsEnabled = 0;
    boxes.clear();
    Run(ID_CONFIGURE_PHONE_FORMATS);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("the phone field formats, you need to enable the overall use of field formats."),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("tick the 'Enable field formats' option."), std::string::npos);

    MaskFieldsEnabled = 1;
    std::string caption;
    UINT templateId = 0;
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CString text;
            d->GetWindowText(text);
            caption = text.GetString();
            templateId = d->m_nIDHelp;
            vl::testing::Click(d, IDCANCEL);
        });
        Run(ID_CONFIGURE_PHONE_FORMATS);
    }
    EXPECT_EQ(caption, "Configure Formats");
    EXPECT_EQ(templateId, IDD_FIELD_FORMAT_LIST);
    MaskFieldsEnabled = saved;
}

// The autocompletion terms: greyed while autocompletion is off; OK without a change leaves
// the database unmodified, OK after adding a term keeps it, Cancel drops it.
TEST_F(DocumentCommands, AutocompletionTermsAreKeptOnlyWhenChanged)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    const int saved = EnableAutoCompletion;
    EnableAutoCompletion = 0;
    EXPECT_FALSE(Enabled(ID_AUTOCOMPLETION_TERMS));
    EnableAutoCompletion = 1;
    EXPECT_TRUE(Enabled(ID_AUTOCOMPLETION_TERMS));

    doc->m_autoCompletionTerms.RemoveAll();
    doc->m_autoCompletionTerms.Add("Grand");
    struct Step {
        const char* added;
        int button;
        BOOL modified;
        int count;
        const char* why;
    };
    const Step steps[] = {
        {nullptr, IDOK, FALSE, 1, "OK without a change"},
        {"Champion", IDCANCEL, FALSE, 1, "a term added, then Cancel"},
        {"Champion", IDOK, TRUE, 2, "a term added, then OK"},
    };
    for (const Step& s : steps) {
        doc->SetModifiedFlag(FALSE);
        UINT templateId = 0;
        {
            VlDialogScript script;
            script.OnDialog([&](CDialog* d) {
                templateId = d->m_nIDHelp;
                if (s.added)
                    static_cast<CValueListDlg*>(d)->m_list.AddString(s.added);
                vl::testing::Click(d, s.button);
            });
            Run(ID_AUTOCOMPLETION_TERMS);
        }
        EXPECT_EQ(templateId, IDD_AUTOCOMPLETION_TERMS) << s.why;
        EXPECT_EQ(doc->IsModified(), s.modified) << s.why;
        EXPECT_EQ(doc->m_autoCompletionTerms.GetSize(), s.count) << s.why;
    }
    bool kept = false;
    for (int i = 0; i < doc->m_autoCompletionTerms.GetSize(); ++i)
        kept = kept || doc->m_autoCompletionTerms[i] == "Champion";
    EXPECT_TRUE(kept);
    EnableAutoCompletion = saved;
}

// Database Properties opens its window; Clear History Fields and F10 are always offered,
// and F10 does nothing while no list is shown.
TEST_F(DocumentCommands, DatabasePropertiesClearHistoryAndTheQuickSearchKey)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    for (UINT id : {ID_DATABASE_PROPERTIES, ID_CLEAR_HISTORY_FIELDS, ID_FOCUS_QUICK_SEARCH})
        EXPECT_TRUE(Enabled(id)) << id;
    UINT templateId = 0;
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            templateId = d->m_nIDHelp;
            vl::testing::Click(d, IDOK);
        });
        Run(ID_DATABASE_PROPERTIES);
    }
    EXPECT_EQ(templateId, CDatabasePropertiesDlg::kTemplateId);

    ASSERT_LT(doc->GetActiveRegisterIndex(), 0);
    CWnd* focusBefore = CWnd::GetFocus();
    EXPECT_FALSE(FocusShownQuickSearch(*doc));
    Run(ID_FOCUS_QUICK_SEARCH);
    EXPECT_EQ(CWnd::GetFocus(), focusBefore);
}
