// A save stopped dead (the process killed) at any point never leaves a database
// path that does not open: the path holds the whole previous file or the whole
// new one.
#include "shell/file_header.h"
#include "shell/temp_save.h"

#include "save_fixture.h"

#include "platform/testing/child_process.h"

namespace {

using namespace savetest;

constexpr std::size_t kBodySize = 30000; // several archive buffers

// A database as a save writes it: the header, then a body of one repeated
// letter.
void WriteDatabase(CArchive& ar, char letter, const std::function<void()>& midway)
{
    MainFileHeader header;
    WriteMainFileHeader(ar, header);
    const std::string half(kBodySize / 2, letter);
    ar.Write(half.data(), static_cast<UINT>(half.size()));
    ar.Flush(); // the first half reaches the file before the stop
    midway();
    ar.Write(half.data(), static_cast<UINT>(half.size()));
}

// The letter of the database at path when it opens: its header reads and its
// body is one whole version; 0 when it does not open.
char OpenedVersion(const std::string& path)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
        return 0;
    try {
        CArchive ar(&file, CArchive::load);
        MainFileHeader header;
        ReadMainFileHeader(ar, header);
        std::string body(kBodySize + 1, '\0');
        const UINT got = ar.Read(body.data(), static_cast<UINT>(body.size()));
        if (got != kBodySize || body.find_first_not_of(body[0], 0) != kBodySize)
            return 0;
        return body[0];
    } catch (CException&) {
        return 0;
    }
}

class SaveKilled : public SaveFolder { };

TEST_F(SaveKilled, AtEveryPointThePathOpensAsTheOldOrTheNewDatabase)
{
    const std::string path = Path("Stud.abc");
    SaveOptions options;
    options.earlierVersions = 2;
    ASSERT_TRUE(SaveThroughTemporaryFile(
        path.c_str(), [](CArchive& ar) { WriteDatabase(ar, 'a', [] {}); }, options));
    ASSERT_EQ(OpenedVersion(path), 'a');

    // Checkpoints: the six stages, the middle of the content, and the moment
    // after the save.
    constexpr int kCheckpoints = 8;
    char expectedOld = 'a';
    for (int killAt = 1; killAt <= kCheckpoints + 1; ++killAt) {
        SCOPED_TRACE(killAt);
        const char letter = static_cast<char>('a' + killAt);
        const VlChildOutcome outcome = VlRunChildKilledAt(
            [&](const std::function<void()>& checkpoint) {
                const BOOL saved = SaveThroughTemporaryFile(
                    path.c_str(), [&](CArchive& ar) { WriteDatabase(ar, letter, checkpoint); }, options,
                    [&](SaveStage) { checkpoint(); });
                if (!saved)
                    throw std::runtime_error("save failed");
                checkpoint();
            },
            killAt);
        const char opened = OpenedVersion(path);
        if (killAt <= kCheckpoints) {
            ASSERT_EQ(outcome, VlChildOutcome::KilledAtCheckpoint);
            // Up to the replacing rename the old database is there; after it the new
            // one.
            EXPECT_EQ(opened, killAt == kCheckpoints ? letter : expectedOld);
        } else {
            ASSERT_EQ(outcome, VlChildOutcome::Finished);
            EXPECT_EQ(opened, letter);
        }
        if (opened == letter)
            expectedOld = letter;
        // Whatever version 1 there is opens too.
        if (std::filesystem::exists(Path("Stud.ab1"))) {
            EXPECT_NE(OpenedVersion(Path("Stud.ab1")), 0);
        }
    }
}

} // namespace
