// Saving through a temporary file: the earlier versions kept, and what is left
// on disk when any step of a save fails.
#include "shell/temp_save.h"

#include "save_fixture.h"

#include "platform/base/exceptions.h"
#include "ui/preferences/preferences.h"

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace savetest;
using Names = std::vector<std::string>;

class TempSave : public SaveFolder {
protected:
    BOOL Save(const std::string& name, const std::string& content, int versions = 2, bool replace = false,
              const SaveProgressProc& progress = {})
    {
        SaveOptions options;
        options.earlierVersions = versions;
        options.replaceWithoutRotation = replace;
        return SaveThroughTemporaryFile(Path(name).c_str(), Writes(content), options, progress);
    }
};

TEST_F(TempSave, FirstSaveMakesTheFileAndNothingElse)
{
    ASSERT_TRUE(Save("Stud.abc", "first"));
    EXPECT_EQ(ReadFile(Path("Stud.abc")), "first");
    EXPECT_EQ(Listing(), (Names{"Stud.abc"}));
    EXPECT_TRUE(Shown().empty());
}

unsigned ModeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xFFFFu;
}

// A database saved again keeps who may read it: the mode of the file it replaces, kept
// versions included; a new database gets the user's default. With and without earlier
// versions, and after an autosave's plain replace.
TEST_F(TempSave, TheSavedFileKeepsItsPermissions)
{
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(Save("New.abc", "first"));
    EXPECT_EQ(ModeOf(Path("New.abc")), 0644u);

    for (const mode_t mode : {mode_t(0644), mode_t(0640), mode_t(0600), mode_t(0660)}) {
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::oct << mode << (replace ? " replaced" : " rotated"));
            PutFile(Path("Stud.abc"), "database");
            ASSERT_EQ(::chmod(Path("Stud.abc").c_str(), mode), 0);
            ASSERT_TRUE(Save("Stud.abc", "saved", 2, replace));
            EXPECT_EQ(ReadFile(Path("Stud.abc")), "saved");
            EXPECT_EQ(ModeOf(Path("Stud.abc")), unsigned(mode)) << std::oct << ModeOf(Path("Stud.abc"));
            if (!replace) {
                EXPECT_EQ(ModeOf(Path("Stud.ab1")), unsigned(mode));
            }
        }
    }
    ::umask(oldMask);
}

TEST_F(TempSave, EarlierVersionsMoveUpOneNumberAndTheOldestGoes)
{
    PutFile(Path("Stud.abc"), "database");
    PutFile(Path("Stud.ab1"), "former 1");
    PutFile(Path("Stud.ab2"), "former 2");
    ASSERT_TRUE(Save("Stud.abc", "saved"));
    EXPECT_EQ(ReadFile(Path("Stud.abc")), "saved");
    EXPECT_EQ(ReadFile(Path("Stud.ab1")), "database");
    EXPECT_EQ(ReadFile(Path("Stud.ab2")), "former 1");
    EXPECT_EQ(Listing(), (Names{"Stud.ab1", "Stud.ab2", "Stud.abc"}));

    ASSERT_TRUE(Save("Stud.abc", "saved again"));
    EXPECT_EQ(ReadFile(Path("Stud.ab1")), "saved");
    EXPECT_EQ(ReadFile(Path("Stud.ab2")), "database");
    // The version is a file of its own: a later save does not change it.
    EXPECT_EQ(ReadFile(Path("Stud.abc")), "saved again");
}

TEST_F(TempSave, NoMoreThanNineEarlierVersions)
{
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(Save("Stud.abc", "save " + std::to_string(i), 12));
    EXPECT_EQ(ReadFile(Path("Stud.abc")), "save 11");
    for (int v = 1; v <= 9; ++v)
        EXPECT_EQ(ReadFile(Path("Stud.ab" + std::to_string(v))), "save " + std::to_string(11 - v));
    EXPECT_EQ(Listing().size(), 10u);
}

TEST_F(TempSave, NoEarlierVersionsReplacesTheFileAndLeavesNumberedOnesAlone)
{
    PutFile(Path("Stud.abc"), "database");
    PutFile(Path("Stud.ab1"), "kept from before");
    ASSERT_TRUE(Save("Stud.abc", "saved", 0));
    EXPECT_EQ(ReadFile(Path("Stud.abc")), "saved");
    EXPECT_EQ(ReadFile(Path("Stud.ab1")), "kept from before");
    EXPECT_EQ(Listing(), (Names{"Stud.ab1", "Stud.abc"}));
    ASSERT_TRUE(Save("Other.abc", "new", 0));
    EXPECT_EQ(Listing(), (Names{"Other.abc", "Stud.ab1", "Stud.abc"}));
}

TEST_F(TempSave, ReplaceWithoutRotationKeepsTheVersionsAsTheyAre)
{
    PutFile(Path("Stud.abc"), "database");
    PutFile(Path("Stud.ab1"), "former 1");
    ASSERT_TRUE(Save("Stud.abc", "autosaved", 2, true));
    EXPECT_EQ(ReadFile(Path("Stud.abc")), "autosaved");
    EXPECT_EQ(ReadFile(Path("Stud.ab1")), "former 1");
    EXPECT_EQ(Listing(), (Names{"Stud.ab1", "Stud.abc"}));
}

TEST_F(TempSave, ANameEndingInAVersionDigitKeepsNoVersionsRatherThanMovingItself)
{
    PutFile(Path("Stud.ab1"), "database");
    ASSERT_TRUE(Save("Stud.ab1", "saved"));
    EXPECT_EQ(ReadFile(Path("Stud.ab1")), "saved");
    EXPECT_EQ(Listing(), (Names{"Stud.ab1"}));
    // A digit above the count is no version name: the versions are kept as usual.
    PutFile(Path("Stud.ab7"), "database");
    ASSERT_TRUE(Save("Stud.ab7", "saved"));
    EXPECT_EQ(ReadFile(Path("Stud.ab1")), "database");
}

TEST_F(TempSave, NamesWithoutAnExtensionOrOfTheLookupDatabasesAreRefused)
{
    EXPECT_FALSE(Save("Stud", "x"));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("Filename must have an extension", 0), 0u) << Shown()[0];

    Shown().clear();
    EXPECT_FALSE(Save("DazadezIduziv.abc", "x"));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("Filename may not be DazadezIduziv.abc as this clashes with the ", 0), 0u) << Shown()[0];
    Shown().clear();
    EXPECT_FALSE(Save("dovizaruvevor.x.abc", "x"));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("dovizaruvevor.x.abc as this clashes with"), std::string::npos);
    EXPECT_TRUE(Listing().empty());

    // The extension is everything after the first ".".
    Shown().clear();
    EXPECT_TRUE(Save("Stud.2005.abc", "x"));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Save("dazadeziduzivs.abc", "x"));

    EXPECT_FALSE(SaveThroughTemporaryFile("", Writes("x"), SaveOptions{}));
    EXPECT_FALSE(SaveThroughTemporaryFile(nullptr, Writes("x"), SaveOptions{}));
    EXPECT_EQ(Shown().size(), 0u);
}

// A failure at each stage of a save, with earlier versions in place: the
// database file is the one from before, byte for byte; no temporary file stays;
// the user is told.
TEST_F(TempSave, AFailureAtAnyStageLeavesThePreviousFileWhole)
{
    const SaveStage stages[] = {SaveStage::CreateTemporary, SaveStage::WriteContent, SaveStage::FinishTemporary,
                                SaveStage::ShiftVersions,   SaveStage::KeepVersion1, SaveStage::Replace};
    const std::string old(9000, 'o'); // more than the archive's buffer
    for (SaveStage failing : stages) {
        SCOPED_TRACE(static_cast<int>(failing));
        PutFile(Path("Stud.abc"), old);
        PutFile(Path("Stud.ab1"), "former 1");
        PutFile(Path("Stud.ab2"), "former 2");
        Shown().clear();
        const BOOL saved = Save("Stud.abc", std::string(20000, 'n'), 2, false, [&](SaveStage stage) {
            if (stage == failing)
                AfxThrowFileException(CFileException::diskFull, 28, Path("Stud.abc").c_str());
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadFile(Path("Stud.abc")), old);
        EXPECT_EQ(Shown().size(), 1u);
        // The versions are as before until they move; once moved they stay moved.
        if (failing < SaveStage::KeepVersion1) {
            EXPECT_EQ(Listing(), (Names{"Stud.ab1", "Stud.ab2", "Stud.abc"}));
            EXPECT_EQ(ReadFile(Path("Stud.ab1")), "former 1");
            EXPECT_EQ(ReadFile(Path("Stud.ab2")), "former 2");
        } else if (failing == SaveStage::KeepVersion1) {
            EXPECT_EQ(Listing(), (Names{"Stud.ab2", "Stud.abc"}));
            EXPECT_EQ(ReadFile(Path("Stud.ab2")), "former 1");
        } else {
            EXPECT_EQ(Listing(), (Names{"Stud.ab1", "Stud.ab2", "Stud.abc"}));
            EXPECT_EQ(ReadFile(Path("Stud.ab1")), old);
            EXPECT_EQ(ReadFile(Path("Stud.ab2")), "former 1");
        }
        std::filesystem::remove(Path("Stud.ab1"));
    }
}

TEST_F(TempSave, AWriterThatFailsHalfwayLeavesThePreviousFileAndNoTemporary)
{
    PutFile(Path("Stud.abc"), "database");
    const BOOL saved = SaveThroughTemporaryFile(
        Path("Stud.abc").c_str(),
        [](CArchive& ar) {
            const std::string half(10000, 'h');
            ar.Write(half.data(), static_cast<UINT>(half.size()));
            AfxThrowArchiveException(CArchiveException::genericException);
        },
        SaveOptions{});
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile(Path("Stud.abc")), "database");
    EXPECT_EQ(Listing(), (Names{"Stud.abc"}));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("Error saving " + Path("Stud.abc") + ".", 0), 0u) << Shown()[0];
}

TEST_F(TempSave, AVersionThatCannotBeDeletedStopsTheSaveBeforeTheFileIsTouched)
{
    PutFile(Path("Stud.abc"), "database");
    std::filesystem::create_directory(Path("Stud.ab2"));
    PutFile(Path("Stud.ab2/inside"), "x");
    EXPECT_FALSE(Save("Stud.abc", "saved"));
    EXPECT_EQ(ReadFile(Path("Stud.abc")), "database");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "Failed to delete file " + Path("Stud.ab2") + ".");
    EXPECT_EQ(Listing(), (Names{"Stud.ab2", "Stud.abc"}));
}

TEST_F(TempSave, AFolderThatDoesNotExistIsReportedAndNothingIsMade)
{
    EXPECT_FALSE(SaveThroughTemporaryFile(Path("missing/Stud.abc").c_str(), Writes("x"), SaveOptions{}));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("Error saving " + Path("missing/Stud.abc") + ".", 0), 0u) << Shown()[0];
    EXPECT_TRUE(Listing().empty());
}

// The new content is written into a file of its own in the database's folder,
// made new and private, never into a name someone may have prepared.
TEST_F(TempSave, TheTemporaryFileIsNewPrivateAndBesideTheDatabase)
{
    PutFile(Path("_$x9e0c9.789"), "someone else's");
    Names during;
    mode_t mode = 0;
    ASSERT_TRUE(Save("Stud.abc", "saved", 2, false, [&](SaveStage stage) {
        if (stage != SaveStage::FinishTemporary)
            return;
        during = Listing();
        for (const std::string& name : during) {
            struct stat st;
            if (name.rfind("_$x9e0c9.", 0) == 0 && name != "_$x9e0c9.789" && ::lstat(Path(name).c_str(), &st) == 0)
                mode = st.st_mode;
        }
    }));
    ASSERT_EQ(during.size(), 2u);
    EXPECT_TRUE(S_ISREG(mode));
    EXPECT_EQ(mode & 0777, 0600u);
    EXPECT_EQ(ReadFile(Path("_$x9e0c9.789")), "someone else's");
    EXPECT_EQ(Listing(), (Names{"Stud.abc", "_$x9e0c9.789"}));
}

// What a killed save left behind goes with the next save, however recently it was written;
// what a save still running holds (marked in use, as every save marks its file) stays, and
// so does every name the saves never give (another ending, capital letters, one more
// character, another prefix).
TEST_F(TempSave, LeftoversOfAStoppedSaveGoWithTheNextSave)
{
    PutFile(Path("_$x9e0c9.0123abcd"), "stopped an hour ago");
    std::filesystem::last_write_time(Path("_$x9e0c9.0123abcd"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    PutFile(Path("_$x9e0c9.4567cdef"), "stopped a moment ago");
    PutFile(Path("_$x9e0c9.89abcdef"), "being written");
    const int held = ::open(Path("_$x9e0c9.89abcdef").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    for (const char* name :
         {"Stud.ab1x", "_$x9e0c9.789", "_$x9e0c9.0123ABCD", "_$x9e0c9.0123abcd0", "_$x9e0c8.0123abcd"})
        PutFile(Path(name), "not ours");
    ASSERT_TRUE(Save("Stud.abc", "saved"));
    EXPECT_EQ(Listing(),
              (Names{"Stud.ab1x", "Stud.abc", "_$x9e0c8.0123abcd", "_$x9e0c9.0123ABCD", "_$x9e0c9.0123abcd0",
                     "_$x9e0c9.789", "_$x9e0c9.89abcdef"}));
    ::close(held);
    // Let go of, it is a leftover like any other.
    EXPECT_EQ(RemoveLeftoverSaveFiles(Path("").c_str()), 1);
    EXPECT_EQ(Listing(),
              (Names{"Stud.ab1x", "Stud.abc", "_$x9e0c8.0123abcd", "_$x9e0c9.0123ABCD", "_$x9e0c9.0123abcd0",
                     "_$x9e0c9.789"}));
}

TEST_F(TempSave, RotationKeepsTheFileInPlace)
{
    PutFile(Path("Stud.abc"), "database");
    PutFile(Path("Stud.ab1"), "former 1");
    ASSERT_TRUE(RotateEarlierVersions(Path("Stud.abc").c_str(), 3));
    EXPECT_EQ(ReadFile(Path("Stud.abc")), "database");
    EXPECT_EQ(ReadFile(Path("Stud.ab1")), "database");
    EXPECT_EQ(ReadFile(Path("Stud.ab2")), "former 1");
    EXPECT_TRUE(RotateEarlierVersions(Path("Stud.abc").c_str(), 0));
    EXPECT_EQ(Listing(), (Names{"Stud.ab1", "Stud.ab2", "Stud.abc"}));
}

TEST(EarlierVersionName, ReplacesTheLastCharacter)
{
    EXPECT_STREQ(EarlierVersionName("/herd/Stud.abc", 1).GetString(), "/herd/Stud.ab1");
    EXPECT_STREQ(EarlierVersionName("Stud.2005.abc", 9).GetString(), "Stud.2005.ab9");
    EXPECT_STREQ(EarlierVersionName("Stud.x", 2).GetString(), "Stud.2");
    // An escaped last character is one character, however many bytes its escape
    // takes.
    EXPECT_STREQ(EarlierVersionName("Stud.ab\x81"
                                    "416-443\x81",
                                    1)
                     .GetString(),
                 "Stud.ab\x81"
                 "416\x81"
                 "1");
    EXPECT_STREQ(EarlierVersionName("Stud.\x81"
                                    "1F415\x81",
                                    3)
                     .GetString(),
                 "Stud.3");
    // A lone mark is a plain character.
    EXPECT_STREQ(EarlierVersionName("Stud.a\x81", 1).GetString(), "Stud.a1");
}

TEST(EarlierVersionName, PreferenceIsHeldToNine)
{
    const int saved = BackupCount;
    BackupCount = 12;
    EXPECT_EQ(EarlierVersionsPreference(), 9);
    BackupCount = -3;
    EXPECT_EQ(EarlierVersionsPreference(), 0);
    BackupCount = 2;
    EXPECT_EQ(EarlierVersionsPreference(), 2);
    BackupCount = saved;
}

} // namespace
