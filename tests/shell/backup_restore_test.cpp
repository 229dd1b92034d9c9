// Backup, Restore and Test Backup on a started program: a backup restored gives back the
// database byte for byte and opens it; a damaged backup is refused with every file left as
// it was; the questions before a backup or a database file is overwritten; and the names a
// backup may and may not have.
#include "app_fixture.h"
#include "backup_fixture.h"

#include "shell/backup_restore.h"
#include "shell/main_doc_settings.h"
#include "shell/temp_save.h"
#include "ui/preferences/preferences.h"
#include "values/dates/date_value.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using backuptest::BoxScript;
using backuptest::Bytes;
using backuptest::Put;
using backuptest::Snapshot;

class BackupRestore : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        m_saved = {BackupDeviceDir, RestoreDir, BackupBreedsAndTitles, WarnWhenOverwritingBackups, BackupCount};
        backupFolder = folder / "backups";
        databaseFolder = folder / "databases";
        fs::create_directories(backupFolder);
        fs::create_directories(databaseFolder);
        BackupDeviceDir = "/no such folder";
        RestoreDir = "/no such folder";
        WarnWhenOverwritingBackups = 1;
        BackupCount = 2;
    }
    void TearDown() override
    {
        BackupDeviceDir = m_saved.device;
        RestoreDir = m_saved.restore;
        BackupBreedsAndTitles = m_saved.lookups;
        WarnWhenOverwritingBackups = m_saved.warn;
        BackupCount = m_saved.count;
        StartedApp::TearDown();
    }

    // The started database, given a value of its own and saved as databases/<name>.
    CMainDatabaseDoc* SavedDatabase(const char* name, const char* vatNumber)
    {
        CMainDatabaseDoc* doc = GetMainDatabaseDoc();
        if (!doc)
            return nullptr;
        doc->m_accounting.vatNumber = vatNumber;
        doc->SetModifiedFlag(TRUE);
        const std::string path = (databaseFolder / name).string();
        if (!doc->DoSave(path.c_str()))
            return nullptr;
        return doc;
    }

    // The backup dialog: the folder typed in, then OK.
    static std::function<void(CDialog*)> BackupTo(const fs::path& where)
    {
        return [where](CDialog* d) {
            vl::testing::SetText(d, IDC_BACKUP_FOLDER, where.string().c_str());
            d->SendMessage(WM_COMMAND, IDOK, 0);
        };
    }
    // The restore dialog: both folders typed in, then OK.
    static std::function<void(CDialog*)> RestoreFrom(const fs::path& from, const fs::path& to)
    {
        return [from, to](CDialog* d) {
            vl::testing::SetText(d, IDC_BACKUP_FOLDER, from.string().c_str());
            vl::testing::SetText(d, IDC_RESTORE_FOLDER, to.string().c_str());
            d->SendMessage(WM_COMMAND, IDOK, 0);
        };
    }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }

    fs::path backupFolder;
    fs::path databaseFolder;

private:
    struct {
        CString device, restore;
        int lookups, warn, count;
    } m_saved;
};

TEST_F(BackupRestore, BackupThenRestoreGivesBackTheDatabaseByteForByte)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = SavedDatabase("Stud.hdf", "GB 111");
    ASSERT_NE(doc, nullptr);
    const fs::path database = databaseFolder / "Stud.hdf";
    const std::string original = Bytes(database);

    {
        BoxScript script;
        script.dialogs = {BackupTo(backupFolder)};
        script.answers = {IDOK, IDOK}; // ready to start; completed
        Command(ID_DATABASE_BACKUP);
        EXPECT_TRUE(script.unexpected.empty()) << script.unexpected.size();
        ASSERT_EQ(script.boxes.size(), 2u);
        EXPECT_EQ(script.boxes[0], "Click OK when you are ready to start backing up to " + backupFolder.string());
        EXPECT_EQ(script.boxes[1],
                  "Backup completed.\n\nWritten to the folder " + backupFolder.string() + ":\nStud.bak");
    }
    EXPECT_EQ(Bytes(backupFolder / "Stud.bak"), original);
    EXPECT_EQ(backuptest::FileTimeTicks(backupFolder / "Stud.bak"), backuptest::FileTimeTicks(database));
    // The folder typed in is remembered, and the database notes the day of its backup.
    EXPECT_EQ(BackupDeviceDir, backupFolder.string().c_str());
    DateValue today;
    today.SetToday();
    ASSERT_NE(GetMainDatabaseDoc()->GetMainSettings(), nullptr);
    const DateValue& last = GetMainDatabaseDoc()->GetMainSettings()->m_dateLastBackup;
    EXPECT_EQ(last.year, today.year);
    EXPECT_EQ(last.month, today.month);
    EXPECT_EQ(last.day, today.day);

    // A later change, saved.
    doc->m_accounting.vatNumber = "GB 222";
    doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc->DoFileSave());
    const std::string changed = Bytes(database);
    ASSERT_NE(changed, original);

    {
        BoxScript script;
        script.dialogs = {RestoreFrom(backupFolder, databaseFolder)};
        // Overwrite Stud.hdf? Yes; the kept copy is named; and nothing asks a second time
        // whether to overwrite it.
        script.answers = {IDYES, IDOK};
        Command(ID_DATABASE_RESTORE);
        EXPECT_TRUE(script.unexpected.empty()) << script.unexpected.size();
        ASSERT_EQ(script.boxes.size(), 2u);
        EXPECT_EQ(script.boxes[0],
                  "There is already a database file Stud.hdf in the folder " + databaseFolder.string() +
                      ".\n\nAre you sure you want to overwrite it?");
        EXPECT_EQ(script.boxes[1],
                  "The existing database, " + database.string() + ", has been saved as " +
                      (databaseFolder / "Stud.hd1").string() + " should you need to recover it.");
    }
    EXPECT_EQ(Bytes(database), original);
    EXPECT_EQ(Bytes(databaseFolder / "Stud.hd1"), changed);
    // The restored file is what is open now, under its own name and unmodified.
    CMainDatabaseDoc* reopened = GetMainDatabaseDoc();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetPathName(), database.string().c_str());
    EXPECT_EQ(reopened->m_accounting.vatNumber, "GB 111");
    EXPECT_FALSE(reopened->IsModified());
}

TEST_F(BackupRestore, ADamagedBackupIsRefusedAndNoFileChanges)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = SavedDatabase("Stud.hdf", "GB 333");
    ASSERT_NE(doc, nullptr);
    // A backup cut short, and one that is no database at all.
    const std::string whole = Bytes(databaseFolder / "Stud.hdf");
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string("not a database at all")}) {
        Put(backupFolder / "Stud.bak", damaged);
        const auto before = Snapshot(folder);
        BoxScript script;
        script.dialogs = {RestoreFrom(backupFolder, databaseFolder)};
        script.answers = {IDOK, IDOK, IDOK};
        Command(ID_DATABASE_RESTORE);
        EXPECT_NE(script.Find("The backup " + (backupFolder / "Stud.bak").string() +
                              " cannot be read, so nothing has been restored."),
                  -1);
        // Every message about the damage names the file, the reader's own included.
        for (const std::string& box : script.boxes)
            EXPECT_NE(box.find((backupFolder / "Stud.bak").string()), std::string::npos) << box;
        EXPECT_EQ(script.Find("Are you sure you want to overwrite it?"), -1);
        EXPECT_EQ(Snapshot(folder), before);
        EXPECT_EQ(GetMainDatabaseDoc(), doc);
        EXPECT_EQ(doc->m_accounting.vatNumber, "GB 333");
    }
}

TEST_F(BackupRestore, NoToTheOverwriteQuestionsLeavesTheFilesAlone)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(SavedDatabase("Stud.hdf", "GB 444"), nullptr);
    Put(backupFolder / "Stud.bak", "an earlier backup");

    // The backup asks before replacing Stud.bak; No keeps it.
    {
        BoxScript script;
        script.dialogs = {BackupTo(backupFolder)};
        script.answers = {IDOK, IDNO};
        Command(ID_DATABASE_BACKUP);
        ASSERT_EQ(script.boxes.size(), 2u);
        EXPECT_EQ(script.boxes[1],
                  (backupFolder / "Stud.bak").string() + " already exists.\n\nDo you want to overwrite it?");
        EXPECT_EQ(Bytes(backupFolder / "Stud.bak"), "an earlier backup");
    }
    // Without the warning it is replaced without a question.
    WarnWhenOverwritingBackups = 0;
    {
        BoxScript script;
        script.dialogs = {BackupTo(backupFolder)};
        script.answers = {IDOK, IDOK};
        Command(ID_DATABASE_BACKUP);
        ASSERT_EQ(script.boxes.size(), 2u);
        EXPECT_EQ(script.boxes[1],
                  "Backup completed.\n\nWritten to the folder " + backupFolder.string() + ":\nStud.bak");
        EXPECT_EQ(Bytes(backupFolder / "Stud.bak"), Bytes(databaseFolder / "Stud.hdf"));
    }
    // The restore over the open database: No to its question changes nothing.
    {
        const auto before = Snapshot(folder);
        BoxScript script;
        script.dialogs = {RestoreFrom(backupFolder, databaseFolder)};
        script.answers = {IDNO};
        Command(ID_DATABASE_RESTORE);
        ASSERT_EQ(script.boxes.size(), 1u);
        EXPECT_NE(script.boxes[0].find("There is already a database file Stud.hdf"), std::string::npos);
        EXPECT_EQ(Snapshot(folder), before);
    }
}

TEST_F(BackupRestore, ARestoreWithNoEarlierVersionsStillKeepsTheReplacedFile)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(SavedDatabase("Herd.hdf", "GB 555"), nullptr);
    WarnWhenOverwritingBackups = 0;
    {
        BoxScript script;
        script.dialogs = {BackupTo(backupFolder)};
        script.answers = {IDOK, IDOK};
        Command(ID_DATABASE_BACKUP);
    }
    const std::string backup = Bytes(backupFolder / "Herd.bak");
    // Another file already at the target, in a folder of its own.
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    Put(elsewhere / "Herd.hdf", "whatever was here");
    BackupCount = 0;
    BoxScript script;
    script.dialogs = {RestoreFrom(backupFolder, elsewhere)};
    script.answers = {IDYES, IDOK};
    Command(ID_DATABASE_RESTORE);
    EXPECT_TRUE(script.unexpected.empty()) << script.unexpected.size();
    EXPECT_EQ(Bytes(elsewhere / "Herd.hdf"), backup);
    EXPECT_EQ(Bytes(elsewhere / "Herd.hd1"), "whatever was here");
    EXPECT_EQ(GetMainDatabaseDoc()->GetPathName(), (elsewhere / "Herd.hdf").string().c_str());
}

TEST_F(BackupRestore, TheBackupNameIsTheFileNameUpToItsFirstDot)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(SavedDatabase("Stud.2005.hdf", "GB 666"), nullptr);
    BoxScript script;
    script.dialogs = {BackupTo(backupFolder)};
    script.answers = {IDOK, IDOK};
    Command(ID_DATABASE_BACKUP);
    EXPECT_TRUE(fs::exists(backupFolder / "Stud.bak"));
    EXPECT_FALSE(fs::exists(backupFolder / "Stud.2005.bak"));
}

TEST_F(BackupRestore, FindingBackups)
{
    ASSERT_TRUE(Start());
    // Only the lookup backups, a name whose part after the first dot is not "bak", a
    // folder: no backup of a database.
    Put(backupFolder / (std::string(kBreedDatabaseBaseName) + ".bak"), "b");
    Put(backupFolder / (std::string(kAnimalTitleDatabaseBaseName) + ".BAK"), "t");
    Put(backupFolder / "Stud.2005.bak", "x");
    fs::create_directory(backupFolder / "Kennel.bak");
    {
        BoxScript script;
        script.answers = {IDOK};
        CRestoreDlg dlg;
        dlg.m_strBackupFolder = backupFolder.string().c_str();
        EXPECT_FALSE(dlg.FindBackups());
        ASSERT_EQ(script.boxes.size(), 1u);
        EXPECT_EQ(script.boxes[0], "No backups were found in " + backupFolder.string());
        EXPECT_TRUE(dlg.m_bFoundBreedBackup);
        EXPECT_TRUE(dlg.m_bFoundTitleBackup);
        EXPECT_EQ(dlg.m_strTitleBackupFile, (std::string(kAnimalTitleDatabaseBaseName) + ".BAK").c_str());
    }
    // Two backups: the list offers them sorted without regard to case, the first chosen
    // beforehand; the choice comes back with the file's own name.
    Put(backupFolder / "stud.bak", "s");
    Put(backupFolder / "Kennel.BAK", "k");
    {
        BoxScript script;
        std::vector<std::string> offered;
        std::string preselected;
        script.dialogs = {[&](CDialog* d) {
            auto* list = static_cast<CListBox*>(d->GetDlgItem(IDC_BACKUP_LIST));
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->GetCount(); ++i) {
                CString text;
                list->GetText(i, text);
                offered.push_back(text.GetString());
            }
            CString text;
            list->GetText(list->GetCurSel(), text);
            preselected = text.GetString();
            list->SetCurSel(1);
            d->SendMessage(WM_COMMAND, IDOK, 0);
        }};
        CRestoreDlg dlg;
        dlg.m_strBackupFolder = backupFolder.string().c_str();
        EXPECT_TRUE(dlg.FindBackups());
        EXPECT_EQ(offered, (std::vector<std::string>{"Kennel", "stud"}));
        EXPECT_EQ(preselected, "Kennel");
        EXPECT_EQ(dlg.m_strChosenBase, "stud");
        EXPECT_EQ(dlg.m_strChosenFile, "stud.bak");
    }
    // A folder that does not exist.
    {
        BoxScript script;
        script.answers = {IDOK};
        CRestoreDlg dlg;
        dlg.m_strBackupFolder = (folder / "missing").string().c_str();
        EXPECT_FALSE(dlg.FindBackups());
        ASSERT_EQ(script.boxes.size(), 1u);
        EXPECT_EQ(script.boxes[0], "Could not find any files in " + (folder / "missing").string());
    }
}

TEST_F(BackupRestore, ADatabaseWithoutADotInItsNameCannotBeBackedUp)
{
    ASSERT_TRUE(Start());
    // A new database has no file name at all: the menu's Backup is greyed and does nothing.
    {
        BoxScript untouched;
        Command(ID_DATABASE_BACKUP);
        EXPECT_TRUE(untouched.boxes.empty());
        EXPECT_TRUE(untouched.unexpected.empty());
    }
    // Asked all the same, the backup refuses the name.
    BoxScript script;
    script.dialogs = {BackupTo(backupFolder)};
    script.answers = {IDOK};
    BackupDatabase(*GetMainDatabaseDoc());
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0], "Filename  not in expected format");
    EXPECT_TRUE(fs::is_empty(backupFolder));
}

TEST_F(BackupRestore, TestBackupReadsTheBackupAndChangesNothing)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(SavedDatabase("Stud.hdf", "GB 777"), nullptr);
    fs::copy_file(databaseFolder / "Stud.hdf", backupFolder / "Stud.bak");
    const CString restoreDir = RestoreDir;
    {
        const auto before = Snapshot(folder);
        BoxScript script;
        script.dialogs = {RestoreFrom(backupFolder, databaseFolder)};
        script.answers = {IDOK};
        Command(ID_DATABASE_TEST_BACKUP);
        ASSERT_EQ(script.boxes.size(), 1u);
        EXPECT_EQ(script.boxes[0],
                  "The backup appears to be OK.\n\nNOTE: an exhaustive test of the database has "
                  "not been performed, but the file(s) can be read successfully.");
        EXPECT_EQ(Snapshot(folder), before);
        // The restore folder is neither asked for nor stored.
        EXPECT_EQ(RestoreDir, restoreDir);
    }
    Put(backupFolder / "Stud.bak", "garbage");
    {
        BoxScript script;
        script.dialogs = {RestoreFrom(backupFolder, databaseFolder)};
        script.answers = {IDOK, IDOK, IDOK};
        Command(ID_DATABASE_TEST_BACKUP);
        ASSERT_GE(script.boxes.size(), 2u);
        EXPECT_EQ(script.boxes.back(), "One or more errors occurred");
        // What was found wrong names the file it was found in.
        const std::string bak = (backupFolder / "Stud.bak").string();
        for (std::size_t i = 0; i + 1 < script.boxes.size(); ++i)
            EXPECT_NE(script.boxes[i].find(bak), std::string::npos) << script.boxes[i];
    }
}

} // namespace

namespace {

// A dialog step that notes what the folder edits hold, then presses OK.
std::function<void(CDialog*)> NoteFoldersThenOk(std::string* backup, std::string* restore)
{
    return [backup, restore](CDialog* d) {
        CString text;
        d->GetDlgItemText(IDC_BACKUP_FOLDER, text);
        *backup = text.GetString();
        if (restore) {
            d->GetDlgItemText(IDC_RESTORE_FOLDER, text);
            *restore = text.GetString();
        }
        d->SendMessage(WM_COMMAND, IDOK, 0);
    };
}

} // namespace

TEST_F(BackupRestore, UnchosenFoldersAreABackupsFolderBesideTheDatabaseAndItsOwnFolder)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(SavedDatabase("Stud.hdf", "GB 111"), nullptr);
    const fs::path backups = databaseFolder / "Backups";
    // Never chosen (empty), or still the floppy drive older versions offered.
    for (const char* unchosen : {"", "A:\\"}) {
        SCOPED_TRACE(unchosen);
        fs::remove_all(backups);
        BackupDeviceDir = unchosen;
        RestoreDir = unchosen;
        std::string offered;
        {
            BoxScript script;
            script.dialogs = {NoteFoldersThenOk(&offered, nullptr)};
            script.answers = {IDOK, IDOK}; // ready to start; completed
            Command(ID_DATABASE_BACKUP);
            EXPECT_EQ(offered, backups.string());
            ASSERT_EQ(script.boxes.size(), 2u);
            EXPECT_EQ(script.boxes[1],
                      "Backup completed.\n\nWritten to the folder " + backups.string() + ":\nStud.bak");
        }
        // The offered folder was made by the backup, which went into it.
        EXPECT_TRUE(fs::is_regular_file(backups / "Stud.bak"));
        EXPECT_EQ(BackupDeviceDir, backups.string().c_str());

        BackupDeviceDir = unchosen;
        std::string from, to;
        {
            BoxScript script;
            script.dialogs = {NoteFoldersThenOk(&from, &to)};
            script.answers = {IDNO}; // the database is there already: not overwritten
            Command(ID_DATABASE_RESTORE);
        }
        EXPECT_EQ(from, backups.string());
        EXPECT_EQ(to, databaseFolder.string());
    }
}
