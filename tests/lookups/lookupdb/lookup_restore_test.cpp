// The breed and animal-title databases in the program's Backup and Restore: backed up with
// the database when the user asks for it, and after a restore the open breed database is
// the restored file, read again.
#include "../../shell/app_fixture.h"
#include "../../shell/backup_fixture.h"

#include "database/document/register_parts.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/lookup_records.h"
#include "lookups/lookupdb/title_record.h"
#include "shell/backup_restore.h"
#include "shell/lookup_services.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using backuptest::BoxScript;
using backuptest::Bytes;

class LookupRestore : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        m_services = GetLookupDatabaseServices();
        InstallLookupDatabaseServices();
        fs::create_directories(folder / "program");
        fs::create_directories(folder / "user");
        fs::create_directories(folder / "backups");
        fs::create_directories(folder / "databases");
        SetLookupDatabaseFolders((folder / "program").string().c_str(), (folder / "user").string().c_str());
        // The user's two files exist already, so the start asks nothing about setting them up:
        // a breed file with one breed and the standard titles.
        RegisterBreedRecordType();
        RegisterTitleRecordType();
        {
            CBreedDatabaseDoc breeds((folder / "program").string().c_str(), (folder / "user").string().c_str());
            breeds.OnNewDocument();
            CBreedRecord type;
            type.CreateStandardIndexes(&breeds.m_register);
            breeds.BeginChanges(0);
            CRecord* r = breeds.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
            ASSERT_NE(r, nullptr);
            r->SetText(kBreedFullName, "Dutch");
            r->SetText(kBreedShortName, "Dutch");
            breeds.m_register.FinishNewRecord(r, TRUE);
            breeds.CommitChanges(TRUE, nullptr);
            ASSERT_TRUE(breeds.OnSaveDocument(breeds.GetFilePath()));
        }
        OpenTitleDatabase();
        CloseTitleDatabase();
        m_saved = {BackupBreedsAndTitles, WarnWhenOverwritingBackups};
        BackupBreedsAndTitles = 1;
        WarnWhenOverwritingBackups = 0;
    }
    void TearDown() override
    {
        StartedApp::TearDown();
        CloseBreedDatabase();
        CloseTitleDatabase();
        SetLookupDatabaseFolders("", "");
        SetLookupDatabaseServices(m_services);
        BackupBreedsAndTitles = m_saved.first;
        WarnWhenOverwritingBackups = m_saved.second;
    }
    fs::path BreedFile() const { return folder / "user" / BreedDatabaseFileName().GetString(); }
    fs::path TitleFile() const { return folder / "user" / TitleDatabaseFileName().GetString(); }

    LookupDatabaseServices m_services;
    std::pair<int, int> m_saved;
};

TEST_F(LookupRestore, TheBreedDatabaseIsBackedUpAndRestoredAndReadAgain)
{
    ASSERT_TRUE(Start());
    OpenBreedDatabase();
    OpenTitleDatabase();
    ASSERT_NE(g_breedDatabase, nullptr);
    ASSERT_NE(g_titleDatabase, nullptr);
    ASSERT_TRUE(fs::exists(BreedFile()));
    ASSERT_TRUE(fs::exists(TitleFile()));
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->DoSave((folder / "databases" / "Stud.hdf").string().c_str()));

    {
        BoxScript script;
        script.dialogs = {[&](CDialog* d) {
            vl::testing::SetText(d, IDC_BACKUP_FOLDER, (folder / "backups").string().c_str());
            d->SendMessage(WM_COMMAND, IDOK, 0);
        }};
        script.answers = {IDOK, IDOK};
        Frame()->SendMessage(WM_COMMAND, ID_DATABASE_BACKUP, 0);
        ASSERT_EQ(script.boxes.size(), 2u);
        // The folder and every file the backup wrote there, the breed and title databases too.
        EXPECT_EQ(script.boxes[1],
                  "Backup completed.\n\nWritten to the folder " + (folder / "backups").string() +
                      ":\nStud.bak\ndazadeziduziv.bak\ndovizaruvevor.bak");
    }
    const std::string breedBackup = Bytes(folder / "backups" / "dazadeziduziv.bak");
    EXPECT_EQ(breedBackup, Bytes(BreedFile()));
    EXPECT_EQ(Bytes(folder / "backups" / "dovizaruvevor.bak"), Bytes(TitleFile()));

    // A breed added afterwards is in the file and in the open database.
    ASSERT_TRUE(AddBreedRecord("Vellory Blue", "VB", 0, nullptr));
    ASSERT_NE(FindLookupRecord(*g_breedDatabase, kBreedFullName, "Vellory Blue"), CLookupDataDoc::kNoRecord);
    const std::string titles = Bytes(TitleFile());

    {
        BoxScript script;
        script.dialogs = {[&](CDialog* d) {
            vl::testing::SetText(d, IDC_BACKUP_FOLDER, (folder / "backups").string().c_str());
            vl::testing::SetText(d, IDC_RESTORE_FOLDER, (folder / "databases").string().c_str());
            d->SendMessage(WM_COMMAND, IDOK, 0);
        }};
        // Breeds: restore? Yes; kept copy named; restored (the yes to restoring it is the
        // answer to overwriting it: no second question). Titles: No. The database:
        // overwrite? No.
        script.answers = {IDYES, IDOK, IDOK, IDNO, IDNO};
        Frame()->SendMessage(WM_COMMAND, ID_DATABASE_RESTORE, 0);
        EXPECT_TRUE(script.unexpected.empty()) << script.unexpected.size();
        ASSERT_EQ(script.boxes.size(), 5u);
        EXPECT_EQ(script.boxes[0].rfind(
                      "There is a backup of the breed database in " + (folder / "backups").string() + ", dated ", 0),
                  0u)
            << script.boxes[0];
        EXPECT_EQ(script.boxes[1],
                  "The existing breed database, dazadeziduziv.dat, has been saved as "
                  "dazadeziduziv.da1 should you need to recover it.\n\n(in the Vellory data folder, " +
                      (folder / "user").string() + ")");
        EXPECT_EQ(script.boxes[2], "Breed database has been restored from backup");
        EXPECT_EQ(script.boxes[3].rfind("There is a backup of the title database", 0), 0u) << script.boxes[3];
        EXPECT_EQ(script.Find("already exists"), -1) << "asked twice";
    }
    EXPECT_EQ(Bytes(BreedFile()), breedBackup);
    EXPECT_TRUE(fs::exists(folder / "user" / "dazadeziduziv.da1"));
    // The open breed database is the restored file: the later breed is gone.
    ASSERT_NE(g_breedDatabase, nullptr);
    EXPECT_EQ(FindLookupRecord(*g_breedDatabase, kBreedFullName, "Vellory Blue"), CLookupDataDoc::kNoRecord);
    // The titles were declined and the program folder never written.
    EXPECT_EQ(Bytes(TitleFile()), titles);
    EXPECT_TRUE(fs::is_empty(folder / "program"));
}

} // namespace
