// What a started program tells the user when a database command meets a file or folder it
// cannot use: something that is no ordinary file given to File > Open, the recent-file
// list, the command line, the reopening of the last database and Restore; Save of a file
// that is read-only; a save into a folder that takes no new file; and which files a backup
// wrote where. Every message says why, naming what the user chose.
#include "app_fixture.h"
#include "backup_fixture.h"
#include "tests/support/blocked_fifo_writer.h"

#include "shell/app_commands.h"
#include "shell/backup_restore.h"
#include "shell/record_types.h"
#include "ui/preferences/preferences.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A socket bound to a path: the name stays in the folder after the socket is closed.
bool MakeSocketFile(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

class FileRefusalMessages : public apptest::StartedApp {
protected:
    struct Special {
        std::string path;
        const char* what;
    };

    // A pipe nobody writes to, a device, a link to the device and a socket, all named as
    // databases.
    std::vector<Special> SpecialFiles()
    {
        std::vector<Special> files;
        const std::string pipe = Path("Pipe.hdf");
        EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        files.push_back({pipe, "a pipe"});
        files.push_back({"/dev/zero", "a device"});
        const std::string link = Path("Zero.hdf");
        fs::create_symlink("/dev/zero", link);
        files.push_back({link, "a device"});
        // A socket's name must be short: made under the short temporary folder.
        const std::string socket =
            (fs::path(::testing::TempDir()) / ("vl" + std::to_string(::getpid()) + ".hdf")).string();
        fs::remove(socket);
        if (MakeSocketFile(socket)) {
            files.push_back({socket, "a socket"});
            m_socket = socket;
        }
        return files;
    }
    // Not in TearDown: a test may start the program again part way.
    ~FileRefusalMessages() override
    {
        if (!m_socket.empty())
            fs::remove(m_socket);
    }

    static std::string Refusal(const Special& file)
    {
        return "The file " + file.path + " could not be opened.\nOnly an ordinary file can be read, and this is " +
            file.what + ".";
    }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }

    std::string m_socket;
};

TEST_F(FileRefusalMessages, NoOrdinaryFileOpenedFromTheMenuOrTheRecentListSaysWhatItIs)
{
    ASSERT_TRUE(Start());
    for (const Special& file : SpecialFiles()) {
        SCOPED_TRACE(file.path);
        // File > Open with the file chosen.
        boxes.clear();
        fileAnswers.push_back(file.path);
        Command(ID_APP_OPEN_DATABASE);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Refusal(file));
        ASSERT_NE(GetMainDatabaseDoc(), nullptr);
        EXPECT_TRUE(GetMainDatabaseDoc()->GetPathName().IsEmpty());

        // The same name first in the recent-file list, chosen there.
        ASSERT_NE(app->m_pRecentFileList, nullptr);
        app->AddToRecentFileList(file.path.c_str());
        boxes.clear();
        Command(ID_APP_RECENT_FIRST);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Refusal(file));
    }
}

TEST_F(FileRefusalMessages, NoOrdinaryFileNamedOnTheCommandLineOrReopenedAtTheStartSaysWhatItIs)
{
    const std::vector<Special> files = SpecialFiles();
    bool first = true;
    for (const Special& file : files) {
        SCOPED_TRACE(file.path);
        for (const bool reopened : {false, true}) {
            // Every start but the first is a new run of the program. The recent-file list is
            // written between runs, as the run before would have left it.
            if (!first) {
                TearDown();
                if (reopened) {
                    CWinApp profile("VelloryTestProfile");
                    profile.SetRegistryKey("Quenmar", "Vellory");
                    profile.WriteProfileString("Recent File List", "File1", file.path.c_str());
                }
                SetUp();
            }
            first = false;
            boxes.clear();
            ASSERT_TRUE(reopened ? Start() : Start({file.path}));
            ASSERT_NE(GetMainDatabaseDoc(), nullptr);
            EXPECT_TRUE(GetMainDatabaseDoc()->GetPathName().IsEmpty());
            EXPECT_NE(std::find(boxes.begin(), boxes.end(), Refusal(file)), boxes.end())
                << (reopened ? "reopened: " : "command line: ") << (boxes.empty() ? "no message" : boxes[0]);
        }
    }
}

TEST_F(FileRefusalMessages, ABackupThatIsNoOrdinaryFileIsRefusedByRestoreSayingWhatItIs)
{
    ASSERT_TRUE(Start());
    const fs::path backups = folder / "backups";
    const fs::path databases = folder / "databases";
    fs::create_directories(backups);
    fs::create_directories(databases);
    const fs::path pipe = backups / "Stud.bak";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto before = backuptest::Snapshot(folder);
    backuptest::BoxScript script;
    script.dialogs = {[&](CDialog* d) {
        vl::testing::SetText(d, IDC_BACKUP_FOLDER, backups.string().c_str());
        vl::testing::SetText(d, IDC_RESTORE_FOLDER, databases.string().c_str());
        d->SendMessage(WM_COMMAND, IDOK, 0);
    }};
    script.answers = {IDOK, IDOK};
    Command(ID_DATABASE_RESTORE);
    EXPECT_TRUE(script.unexpected.empty()) << script.unexpected.size();
    ASSERT_EQ(script.boxes.size(), 2u);
    EXPECT_EQ(script.boxes[0], Refusal({pipe.string(), "a pipe"}));
    EXPECT_EQ(script.boxes[1], "The backup " + pipe.string() + " cannot be read, so nothing has been restored.");
    EXPECT_EQ(backuptest::Snapshot(folder), before);
}

// File > Open of something that cannot be opened at all leaves the database that is open as
// it was: its file, its records, its unsaved changes (nothing asks to save them first). A
// pipe is refused before anything opens it, so a writer waiting on it stays waiting.
TEST_F(FileRefusalMessages, ARefusedOpenLeavesTheOpenDatabaseAsItWas)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    const std::string stud = Path("Stud.hdf");
    doc->m_accounting.vatNumber = "GB 555";
    ASSERT_TRUE(doc->DoSave(stud.c_str()));
    const LONG contacts = doc->GetMainRegister(kRegContact).m_allocated.CountBits();
    const std::string pipe = Path("Pipe.hdf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path herd = folder / "Herd.hdf";
    fs::create_directories(herd);
    struct Case {
        std::string path;
        std::string reason;
    } const cases[] = {
        {pipe, "Only an ordinary file can be read, and this is a pipe."},
        {herd.string(), herd.string() + " is a folder, not a file."},
        {Path("Missing.hdf"), Path("Missing.hdf") + " was not found."},
    };
    for (const bool changed : {false, true}) {
        doc->m_accounting.vatNumber = changed ? "GB 777" : "GB 555";
        doc->SetModifiedFlag(changed);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path + (changed ? ", with unsaved changes" : ""));
            vl::testing::BlockedFifoWriter writer(pipe);
            ASSERT_TRUE(writer.WaitUntilWaiting());
            boxes.clear();
            fileAnswers.push_back(c.path);
            Command(ID_APP_OPEN_DATABASE);
            EXPECT_EQ(boxes, std::vector<std::string>{"The file " + c.path + " could not be opened.\n" + c.reason});
            EXPECT_TRUE(writer.StillWaiting()) << "the pipe was opened";
            ASSERT_EQ(GetMainDatabaseDoc(), doc);
            EXPECT_EQ(doc->GetPathName(), stud.c_str());
            EXPECT_EQ(doc->m_accounting.vatNumber, changed ? "GB 777" : "GB 555");
            EXPECT_EQ(doc->GetMainRegister(kRegContact).m_allocated.CountBits(), contacts);
            EXPECT_EQ(doc->IsModified() != FALSE, changed);
        }
    }
}

// A folder given where the database file belongs is no matter of permission: every path
// that opens the database says the name is a folder, and names it.
TEST_F(FileRefusalMessages, AFolderGivenAsTheDatabaseSaysItIsAFolderAndNamesIt)
{
    const fs::path herd = folder / "Herd.hdf";
    fs::create_directories(herd);
    const std::string refusal =
        "The file " + herd.string() + " could not be opened.\n" + herd.string() + " is a folder, not a file.";

    // On the command line.
    ASSERT_TRUE(Start({herd.string()}));
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), refusal), boxes.end()) << (boxes.empty() ? "no message" : boxes[0]);

    // File > Open, and the same name first in the recent-file list.
    boxes.clear();
    fileAnswers.push_back(herd.string());
    Command(ID_APP_OPEN_DATABASE);
    EXPECT_EQ(boxes, std::vector<std::string>{refusal});
    app->AddToRecentFileList(herd.string().c_str());
    boxes.clear();
    Command(ID_APP_RECENT_FIRST);
    EXPECT_EQ(boxes, std::vector<std::string>{refusal});

    // A backup folder that holds a folder of the backup's name: no backup is found there.
    const fs::path backups = folder / "backups";
    fs::create_directories(backups / "Stud.bak");
    backuptest::BoxScript script;
    script.dialogs = {[&](CDialog* d) {
        vl::testing::SetText(d, IDC_BACKUP_FOLDER, backups.string().c_str());
        vl::testing::SetText(d, IDC_RESTORE_FOLDER, folder.string().c_str());
        d->SendMessage(WM_COMMAND, IDOK, 0);
    }};
    script.answers = {IDOK};
    Command(ID_DATABASE_RESTORE);
    EXPECT_EQ(script.boxes, std::vector<std::string>{"No backups were found in " + backups.string()});
}

// A name that holds a "~" (an editor's copy "Herd.hdf~", a folder "~old") is quoted whole
// in the refusal: the message takes it as the user's text, not as the start of a term.
TEST_F(FileRefusalMessages, ARefusalQuotesANameHoldingATildeWhole)
{
    const fs::path herd = folder / "~old" / "Herd.hdf~";
    fs::create_directories(herd);
    ASSERT_TRUE(Start({}));
    boxes.clear();
    fileAnswers.push_back(herd.string());
    Command(ID_APP_OPEN_DATABASE);
    EXPECT_EQ(boxes, std::vector<std::string>{"The file " + herd.string() + " could not be opened.\n" + herd.string() +
                                              " is a folder, not a file."});
}

// Restore writes the database under the backup's name in the folder chosen: a folder of
// that name there is said to be one before anything is written, lookup databases included.
TEST_F(FileRefusalMessages, ARestoreOntoAFolderOfTheDatabasesNameSaysItIsAFolderAndRestoresNothing)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(GetMainDatabaseDoc()->DoSave(Path("Stud.hdf").c_str()));
    const fs::path backups = folder / "backups";
    const fs::path databases = folder / "databases";
    fs::create_directories(backups);
    fs::copy_file(Path("Stud.hdf"), backups / "Stud.bak");
    fs::create_directories(databases / "Stud.hdf");
    const auto before = backuptest::Snapshot(folder);
    backuptest::BoxScript script;
    script.dialogs = {[&](CDialog* d) {
        vl::testing::SetText(d, IDC_BACKUP_FOLDER, backups.string().c_str());
        vl::testing::SetText(d, IDC_RESTORE_FOLDER, databases.string().c_str());
        d->SendMessage(WM_COMMAND, IDOK, 0);
    }};
    script.answers = {IDYES, IDOK};
    Command(ID_DATABASE_RESTORE);
    EXPECT_TRUE(script.unexpected.empty()) << script.unexpected.size();
    const std::string target = (databases / "Stud.hdf").string();
    EXPECT_EQ(script.boxes,
              std::vector<std::string>{target + " is a folder, not a database file, so nothing has been restored."});
    EXPECT_EQ(backuptest::Snapshot(folder), before);
    EXPECT_TRUE(fs::is_directory(target));
}

// The program takes a file whose owner may not write it (no owner's write permission) for
// read-only, whoever runs it: Save says so before it asks for another name, and the file
// itself is left as it was.
TEST_F(FileRefusalMessages, SaveOfAReadOnlyFileSaysSoBeforeAskingForAnotherName)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    const std::string path = Path("Stud.hdf");
    ASSERT_TRUE(doc->DoSave(path.c_str()));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string saved = Bytes(path);
    doc->m_accounting.vatNumber = "GB 555";
    doc->SetModifiedFlag(TRUE);

    std::size_t boxesWhenAsked = 0;
    const std::string other = Path("Stud copy.hdf");
    const VlFileNamePromptHook old = VlSetFileNamePromptHook([&](CString& fileName, BOOL open, LPCSTR) {
        prompts.push_back(open ? "open" : "save");
        boxesWhenAsked = boxes.size();
        fileName = other.c_str();
        return TRUE;
    });
    Command(ID_FILE_SAVE);
    VlSetFileNamePromptHook(old);

    ASSERT_EQ(prompts, std::vector<std::string>{"save"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxesWhenAsked, 1u) << "the reason must come before the question for a name";
    EXPECT_EQ(boxes[0],
              "The file " + path +
                  " is read-only, so the changes cannot be saved in it.\n\nChoose another name to save them "
                  "under.");
    EXPECT_EQ(Bytes(path), saved);
    EXPECT_EQ(doc->GetPathName(), other.c_str());
    EXPECT_FALSE(doc->IsModified());
    ::chmod(path.c_str(), 0644);
}

// A save into a folder that takes no new file names the folder and the database, never the
// temporary file the save would have written first.
TEST_F(FileRefusalMessages, ASaveIntoAFolderThatTakesNoNewFileNamesTheFolderAndTheDatabase)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    struct Case {
        std::string folder;
        std::string reason;
    };
    std::vector<Case> cases = {
        {(folder / "missing").string(), "All or part of the path " + (folder / "missing").string() + " is not valid."}};
    // The system's folder of kernel settings takes no new file, not even from root.
    if (fs::is_directory("/sys/kernel"))
        cases.push_back({"/sys/kernel", "Access to /sys/kernel was denied."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string path = c.folder + "/Stud.hdf";
        boxes.clear();
        prompts.clear();
        fileAnswers.push_back(path);
        Command(ID_FILE_SAVE_AS);
        ASSERT_EQ(prompts, std::vector<std::string>{"save"});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Error saving " + path + ". " + c.reason);
        EXPECT_EQ(boxes[0].find("_$x"), std::string::npos) << boxes[0];
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(doc->GetPathName().IsEmpty());
    }
}

} // namespace
